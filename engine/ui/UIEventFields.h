/*
 * Lets reflection copy, save and load a UIEvent as its list of authored calls; listeners added in
 * code take no part. Loading has two steps: the list is sized and its plain fields are filled at
 * once, while targets are deferred and later written through pointers into that list.
 */
#pragma once
// How a UIEvent field is written in scene files (see UIEvent.h for the form). Included only by the
// reflection lists of the controls, after ReflectionImpl.h.
#include <nlohmann/json.hpp>

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/UIEvent.h"

namespace engine {

template <class... A>
struct FieldTraits<UIEvent<A...>> {
  static const char* Name() { return "event"; }

  static void Copy(const UIEvent<A...>& s, UIEvent<A...>& d, const RefRemap& remap) {
    d.calls = s.calls;  // code listeners belong to the original and are not copied
    // The assignment brings the targets over as they are; this pass then puts each one through the
    // remap, index by index.
    for (size_t i = 0; i < s.calls.size(); ++i)
      FieldTraits<Ref<Object>>::Copy(s.calls[i].target, d.calls[i].target, remap);
  }

  static void Save(const UIEvent<A...>& v, nlohmann::json& out, SaveContext& ctx) {
    out = nlohmann::json::array();
    for (const PersistentCall& c : v.calls) {
      nlohmann::json j = nlohmann::json::object();
      j["target"] = ctx.RefToJson(c.target.get());
      // An empty component and a false dynamic are left out because they equal the defaults of
      // PersistentCall, so loading restores the same call.
      if (!c.component.empty()) j["component"] = c.component;
      j["method"] = c.method;
      if (c.dynamic) j["dynamic"] = true;
      // The argument is written in the type it holds, and monostate writes no key, so no argument
      // stays distinct from 0, false or an empty string. A float of 3 is written as 3.0 and comes
      // back as a float.
      std::visit(
          [&j](const auto& a) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(a)>, std::monostate>) j["arg"] = a;
          },
          c.argument);
      out.push_back(std::move(j));
    }
  }

  static void Load(UIEvent<A...>& v, const nlohmann::json& in, LoadContext& ctx) {
    if (!in.is_array()) {
      ctx.Error(std::string("expected a list of calls, got ") + in.type_name());
      return;
    }
    // Targets are resolved after the whole file is read and point into this list: size it once.
    v.calls.clear();
    // With the list emptied first, resize builds default calls, so no argument or flag from an
    // earlier load survives.
    v.calls.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      ctx.PushField("[" + std::to_string(i) + "]");
      // A malformed entry keeps its default slot, so index i still matches the file. LoadCall can
      // return early, which is why the push and pop of the error path sit around it.
      LoadCall(v.calls[i], in[i], ctx);
      ctx.PopField();
    }
  }

 private:
  static void LoadCall(PersistentCall& c, const nlohmann::json& in, LoadContext& ctx) {
    if (!in.is_object()) {
      ctx.Error(std::string("expected a call {\"target\", \"method\", ...}, got ") + in.type_name());
      return;
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
      const std::string& key = it.key();
      const nlohmann::json& val = it.value();
      ctx.PushField(key);
      if (key == "target") {
        // The callback runs after this function has returned, so it captures the address of the
        // slot in the list. Resizing the list before then would leave that address dangling.
        Ref<Object>* target = &c.target;
        if (!val.is_null())
          ctx.DeferRef(val, "object or component", [target](Object* o) {
            *target = Ref<Object>(o);
            return o != nullptr;
          });
      } else if (key == "component" || key == "method") {
        if (val.is_string()) (key == "method" ? c.method : c.component) = val.get<std::string>();
        else ctx.Error(std::string("expected a string, got ") + val.type_name());
      } else if (key == "arg") {
        if (val.is_boolean()) c.argument = val.get<bool>();
        else if (val.is_number_integer()) c.argument = val.get<int>();
        else if (val.is_number_float()) c.argument = val.get<float>();
        else if (val.is_string()) c.argument = val.get<std::string>();
        else ctx.Error(std::string("expected true/false, a number or a string, got ") + val.type_name());
      } else if (key == "dynamic") {
        // An event without a value rejects this key whatever is written, even false.
        if (sizeof...(A) == 0) ctx.Error("this event carries no value to pass on");
        else if (val.is_boolean()) c.dynamic = val.get<bool>();
        else ctx.Error(std::string("expected true or false, got ") + val.type_name());
      } else {
        ctx.Error("unknown field");
      }
      ctx.PopField();
    }
    // Checked once all keys are read; a missing, empty or wrongly typed method ends here alike.
    if (c.method.empty()) ctx.Error("the call names no method");
  }
};

}  // namespace engine
