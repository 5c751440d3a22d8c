/*
 * Turns a pointer to a data member into three functions that copy, save and load it.
 * Reflector::Field picks the FieldTraits specialisation for the member's type and wraps it in
 * lambdas over void pointers, kept in a FieldInfo; lists and structs pass the work on to the
 * traits of their elements and fields. MakeTypeInfo gathers the fields of a component type
 * together with how to create it, cast to it and which callbacks it has. Loaders report bad input
 * to the LoadContext and return. References are bound later through DeferRef, so a loaded object
 * must stay at its address until then.
 */
#pragma once
// How each kind of field is copied, written and read. Included only by the .cpp files that hold
// reflection lists (it brings in the JSON library).
//
// Authored forms: numbers, booleans and strings as themselves; vectors as [x, y, z]; rotations as
// Euler degrees [x, y, z] (or a quaternion [x, y, z, w]); colours as [r, g, b, a] or "#rrggbb";
// lists as arrays; structs as objects; references as "Object/Path" or
// {"object": "Object/Path", "component": "Type"} or {"template": "PrefabName"}; assets by name;
// layer masks as a list of layer names.
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/Tags.h"
#include "engine/core/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Has no general definition, so reflecting a field of a type without a specialisation fails to
// compile. The second parameter exists for the partial specialisations that switch themselves on
// with enable_if.
template <class T, class = void>
struct FieldTraits;

namespace detail {
inline std::string JsonKind(const nlohmann::json& j) { return j.type_name(); }

// May have filled part of `out` when it returns false, so callers read into a local array and
// assign the field only on success. N comes from the array passed in: float f[3] accepts exactly
// three elements.
template <size_t N>
bool ReadFloats(const nlohmann::json& in, float (&out)[N], LoadContext& ctx, const char* what) {
  if (!in.is_array() || in.size() != N) {
    ctx.Error(std::string("expected ") + what + " as an array of " + std::to_string(N) + " numbers, got " +
              JsonKind(in));
    return false;
  }
  for (size_t i = 0; i < N; ++i) {
    if (!in[i].is_number()) {
      ctx.Error(std::string("expected a number at [") + std::to_string(i) + "], got " + JsonKind(in[i]));
      return false;
    }
    out[i] = in[i].get<float>();
    // Tested after the conversion, because a number such as 1e39 is finite as a double but
    // typically becomes infinity as a float.
    if (!std::isfinite(out[i])) {
      ctx.Error("value is not a finite number");
      return false;
    }
  }
  return true;
}

// A whole number that fits T. A value out of T's range is refused rather than cut (a float
// outside the range of T cannot even be converted).
template <class T>
bool ReadWhole(const nlohmann::json& in, T& out, LoadContext& ctx, const char* what) {
  using L = std::numeric_limits<T>;
  bool fits = false;
  // This test comes first because is_number_integer is also true for unsigned numbers, and one
  // above the int64_t maximum would come out wrong in the signed branch. For a uint8_t, 300 fails
  // here since 300 > 255.
  if (in.is_number_unsigned()) {
    fits = in.get<uint64_t>() <= static_cast<uint64_t>(L::max());
  } else if (in.is_number_integer()) {
    int64_t i = in.get<int64_t>();
    // For an int8_t, -200 fails against the minimum of -128, while -5 passes. The i < 0 test must
    // stay in front of the last cast, which would turn -5 into a huge unsigned number and refuse
    // it. An unsigned T refuses any negative value.
    fits = (L::is_signed || i >= 0) &&
           (!L::is_signed || i >= static_cast<int64_t>(L::min())) &&
           (i < 0 || static_cast<uint64_t>(i) <= static_cast<uint64_t>(L::max()));
  } else if (in.is_number_float() && std::floor(in.get<double>()) == in.get<double>()) {
    // The JSON library stores text such as 2.0 or 1e3 as a float, so whole floats are accepted,
    // while 2.5 falls to the branch below as the wrong kind. For a uint8_t the limits become d >=
    // 0 and d < 256. Infinity passes the floor test but fails the upper limit.
    double d = in.get<double>();
    // max() + 1 is a power of two, exact as a double, where max() itself may round up.
    fits = d >= static_cast<double>(L::min()) && d < static_cast<double>(L::max()) + 1.0;
    if (fits) {
      out = static_cast<T>(d);
      return true;
    }
  } else {
    ctx.Error(std::string("expected ") + what + ", got " + JsonKind(in));
    return false;
  }
  if (!fits) {
    ctx.Error("value " + in.dump() + " is out of range (" + std::to_string(L::min()) + ".." +
              std::to_string(L::max()) + ")");
    return false;
  }
  // `out` is written only on success, here or in the float branch, so callers can pass the field
  // itself and keep its old value on failure.
  out = in.get<T>();
  return true;
}

// The target of a reference seen as T: the object itself, its transform, or its first T component.
template <class T>
T* ResolveAs(Object* o) {
  if (!o) return nullptr;
  // A reference typed as GameObject may be authored by naming one of its components; it then
  // yields the object that owns the component.
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
  } else {
    // The object itself is tried before its components. The dynamic_cast also lets T be an
    // interface that does not derive from Object.
    if (T* t = dynamic_cast<T*>(o)) return t;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<T>();
    return nullptr;
  }
}

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T, class = void>
struct IsReflectedStruct : std::false_type {};
// Chosen when T::Reflect can be called with a Reflector<T>&. Components have such a function too,
// but are excluded so that they are not treated as structs held by value.
template <class T>
struct IsReflectedStruct<T, std::void_t<decltype(T::Reflect(std::declval<Reflector<T>&>()))>>
    : std::bool_constant<!std::is_base_of_v<Component, T>> {};

// Builds the field list of S on first use and keeps it for the rest of the program, so callers may
// hold the returned reference. The null second argument means that no method list is supplied,
// unlike in MakeTypeInfo.
template <class S>
const std::vector<FieldInfo>& StructFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> f;
    Reflector<S> r(f, nullptr);
    S::Reflect(r);
    return f;
  }();
  return fields;
}
}  // namespace detail

// ---- plain values -------------------------------------------------------------------------

template <>
struct FieldTraits<bool> {
  static const char* Name() { return "bool"; }
  static void Copy(const bool& s, bool& d, const RefRemap&) { d = s; }
  static void Save(const bool& v, nlohmann::json& out, SaveContext&) { out = v; }
  static void Load(bool& v, const nlohmann::json& in, LoadContext& ctx) {
    // Numbers are not taken as booleans: 1 is an error and leaves the field unchanged.
    if (in.is_boolean()) v = in.get<bool>();
    else ctx.Error("expected true or false, got " + detail::JsonKind(in));
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const char* Name() { return "int"; }
  static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
  static void Save(const T& v, nlohmann::json& out, SaveContext&) { out = v; }
  static void Load(T& v, const nlohmann::json& in, LoadContext& ctx) {
    detail::ReadWhole(in, v, ctx, "a whole number");
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static const char* Name() { return "enum"; }
  static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
  static void Save(const T& v, nlohmann::json& out, SaveContext&) { out = static_cast<int>(v); }
  static void Load(T& v, const nlohmann::json& in, LoadContext& ctx) {
    // Read through a temporary of the underlying type, so the range check follows the enum's
    // storage: with uint8_t storage, 256 is refused. The check does not look at which values have
    // enumerators.
    std::underlying_type_t<T> raw{};
    if (detail::ReadWhole(in, raw, ctx, "a whole number (enumeration value)")) v = static_cast<T>(raw);
  }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* Name() { return "float"; }
  static void Copy(const T& s, T& d, const RefRemap&) { d = s; }
  static void Save(const T& v, nlohmann::json& out, SaveContext&) { out = v; }
  static void Load(T& v, const nlohmann::json& in, LoadContext& ctx) {
    // Integers count as numbers here, so an authored 3 is accepted for a float field.
    if (!in.is_number()) {
      ctx.Error("expected a number, got " + detail::JsonKind(in));
    } else if (!std::isfinite(in.get<double>())) {
      ctx.Error("value is not a finite number");
    } else {
      v = in.get<T>();
    }
  }
};

template <>
struct FieldTraits<std::string> {
  static const char* Name() { return "string"; }
  static void Copy(const std::string& s, std::string& d, const RefRemap&) { d = s; }
  static void Save(const std::string& v, nlohmann::json& out, SaveContext&) { out = v; }
  static void Load(std::string& v, const nlohmann::json& in, LoadContext& ctx) {
    if (in.is_string()) v = in.get<std::string>();
    else ctx.Error("expected a string, got " + detail::JsonKind(in));
  }
};

template <>
struct FieldTraits<Vector2> {
  static const char* Name() { return "Vector2"; }
  static void Copy(const Vector2& s, Vector2& d, const RefRemap&) { d = s; }
  static void Save(const Vector2& v, nlohmann::json& out, SaveContext&) { out = {v.x, v.y}; }
  static void Load(Vector2& v, const nlohmann::json& in, LoadContext& ctx) {
    float f[2];
    if (detail::ReadFloats(in, f, ctx, "a 2D vector")) v = {f[0], f[1]};
  }
};

template <>
struct FieldTraits<Vector3> {
  static const char* Name() { return "Vector3"; }
  static void Copy(const Vector3& s, Vector3& d, const RefRemap&) { d = s; }
  static void Save(const Vector3& v, nlohmann::json& out, SaveContext&) { out = {v.x, v.y, v.z}; }
  static void Load(Vector3& v, const nlohmann::json& in, LoadContext& ctx) {
    float f[3];
    if (detail::ReadFloats(in, f, ctx, "a vector")) v = {f[0], f[1], f[2]};
  }
};

template <>
struct FieldTraits<Vector4> {
  static const char* Name() { return "Vector4"; }
  static void Copy(const Vector4& s, Vector4& d, const RefRemap&) { d = s; }
  static void Save(const Vector4& v, nlohmann::json& out, SaveContext&) { out = {v.x, v.y, v.z, v.w}; }
  static void Load(Vector4& v, const nlohmann::json& in, LoadContext& ctx) {
    float f[4];
    if (detail::ReadFloats(in, f, ctx, "a 4D vector")) v = {f[0], f[1], f[2], f[3]};
  }
};

template <>
struct FieldTraits<Quaternion> {
  static const char* Name() { return "Quaternion"; }
  static void Copy(const Quaternion& s, Quaternion& d, const RefRemap&) { d = s; }
  // Written as four components, which Load recognises by their count, so a saved rotation is read
  // back without passing through Euler angles.
  static void Save(const Quaternion& q, nlohmann::json& out, SaveContext&) { out = {q.x, q.y, q.z, q.w}; }
  static void Load(Quaternion& q, const nlohmann::json& in, LoadContext& ctx) {
    // The number of elements decides the form: four mean a quaternion. Anything else goes to the
    // Euler branch, whose error message then covers wrong lengths and wrong kinds.
    if (in.is_array() && in.size() == 4) {
      float f[4];
      // Normalised because authored components need not have unit length: [0, 0, 0, 2] becomes [0,
      // 0, 0, 1].
      if (detail::ReadFloats(in, f, ctx, "a rotation")) q = Quaternion(f[0], f[1], f[2], f[3]).normalized();
    } else {
      float f[3];
      if (detail::ReadFloats(in, f, ctx, "a rotation in Euler degrees")) q = Quaternion::Euler(f[0], f[1], f[2]);
    }
  }
};

template <>
struct FieldTraits<Color> {
  static const char* Name() { return "Color"; }
  static void Copy(const Color& s, Color& d, const RefRemap&) { d = s; }
  static void Save(const Color& c, nlohmann::json& out, SaveContext&) { out = {c.r, c.g, c.b, c.a}; }
  static void Load(Color& c, const nlohmann::json& in, LoadContext& ctx) {
    if (in.is_string()) {
      std::string s = in.get<std::string>();
      unsigned rgb = 0;
      if (s.size() == 7 && s[0] == '#' && std::sscanf(s.c_str() + 1, "%6x", &rgb) == 1) {
        // Each pair of hex digits is one channel, scaled from 0..255 to 0..1, with alpha fixed at
        // 1. "#ff8000" gives 255, 128 and 0, so red 1, green about 0.502 and blue 0.
        c = {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
      } else {
        ctx.Error("expected a colour \"#rrggbb\", got \"" + s + "\"");
      }
      return;
    }
    // Three numbers are a colour without alpha, which becomes 1. Other lengths fall through to the
    // four-number read, which reports them if they do not fit.
    if (in.is_array() && in.size() == 3) {
      float f[3];
      if (detail::ReadFloats(in, f, ctx, "a colour")) c = {f[0], f[1], f[2], 1};
      return;
    }
    float f[4];
    if (detail::ReadFloats(in, f, ctx, "a colour [r, g, b, a]")) c = {f[0], f[1], f[2], f[3]};
  }
};

template <>
struct FieldTraits<LayerMask> {
  static const char* Name() { return "LayerMask"; }
  static void Copy(const LayerMask& s, LayerMask& d, const RefRemap&) { d = s; }
  static void Save(const LayerMask& m, nlohmann::json& out, SaveContext&) {
    out = nlohmann::json::array();
    for (int i = 0; i < 32; ++i)
      if (m.Contains(i)) {
        // A layer without a name is written as its number, so its bit is not lost; Load accepts
        // names and numbers mixed in one list.
        std::string n = LayerMask::LayerToName(i);
        out.push_back(n.empty() ? nlohmann::json(i) : nlohmann::json(n));
      }
  }
  static void Load(LayerMask& m, const nlohmann::json& in, LoadContext& ctx) {
    // A bare integer is the whole bit mask, whereas an integer inside a list is a layer number: 5
    // selects layers 0 and 2, but [5] selects layer 5 alone.
    if (in.is_number_integer()) {
      m = LayerMask(static_cast<uint32_t>(in.get<int64_t>()));
      return;
    }
    if (!in.is_array()) {
      ctx.Error("expected a list of layer names, got " + detail::JsonKind(in));
      return;
    }
    uint32_t bits = 0;
    for (const auto& e : in) {
      // An entry that is neither a string nor an integer becomes -1 and is reported by the same
      // range check as an unknown name.
      int layer = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>())
                                : (e.is_number_integer() ? e.get<int>() : -1);
      // The range must be checked before the shift below, which is undefined for a negative count
      // or for 32 and above. One bad entry abandons the whole list and leaves the mask unchanged.
      if (layer < 0 || layer > 31) {
        ctx.Error("unknown layer " + e.dump());
        return;
      }
      // Layers 0 and 3 give 1 | 8 = 9. Repeated layers change nothing, and an empty list ends as
      // an empty mask.
      bits |= 1u << layer;
    }
    m = LayerMask(bits);
  }
};

// ---- references and assets ----------------------------------------------------------------

template <class T>
struct FieldTraits<Ref<T>> {
  static const char* Name() { return "reference"; }
  static void Copy(const Ref<T>& s, Ref<T>& d, const RefRemap& remap) {
    // The remap is keyed by the id of the original target. When it has an entry, the copy refers
    // to the replacement object; otherwise it keeps the same target as the source.
    auto it = remap.find(s.id());
    d = it != remap.end() ? Ref<T>(detail::ResolveAs<T>(it->second)) : s;
  }
  static void Save(const Ref<T>& v, nlohmann::json& out, SaveContext& ctx) {
    T* t = v.get();
    const Object* o = nullptr;
    if (t) {
      // An interface type has no static conversion to Object, so the object behind it is found
      // with a dynamic_cast. A destroyed target makes get() return null, and `o` then stays null.
      if constexpr (std::is_base_of_v<Object, T>) o = t;
      else o = dynamic_cast<const Object*>(t);
    }
    out = ctx.RefToJson(o);
  }
  static void Load(Ref<T>& v, const nlohmann::json& in, LoadContext& ctx) {
    if (in.is_null()) {
      v = nullptr;
      return;
    }
    // The deferred callback keeps the field's raw address, so the object or list element holding
    // it must not move or be freed before the callback has run.
    Ref<T>* target = &v;
    ctx.DeferRef(in, TypeNameOf(), [target](Object* o) {
      // The object found may be of another kind than T, for instance a game object where a
      // component is wanted. If no T can be reached from it, the callback returns false and the
      // field keeps its value.
      T* t = detail::ResolveAs<T>(o);
      if (!t) return false;
      *target = Ref<T>(t);
      return true;
    });
  }
  // Names the wanted type for DeferRef. Types with StaticType use their reflected name; interfaces
  // fall back to typeid, whose text depends on the compiler.
  static std::string TypeNameOf() {
    if constexpr (requires { T::StaticType(); }) return T::StaticType().name;
    else if constexpr (std::is_same_v<T, GameObject>) return "GameObject";
    else return typeid(T).name();
  }
};

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static const char* Name() { return "asset"; }
  // Copies share the asset: only the pointer is copied, never what it points to.
  static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const RefRemap&) { d = s; }
  static void Save(const std::shared_ptr<T>& v, nlohmann::json& out, SaveContext&) {
    out = v ? nlohmann::json(v->name) : nlohmann::json(nullptr);
  }
  static void Load(std::shared_ptr<T>& v, const nlohmann::json& in, LoadContext& ctx) {
    if (in.is_null()) {
      v.reset();
    } else if (!in.is_string()) {
      ctx.Error(std::string("expected the name of a ") + T::AssetTypeName() + ", got " + detail::JsonKind(in));
    } else {
      // The cast is unchecked, so LoadAsset must return an asset whose class matches the type name
      // passed to it. A null result stays null.
      v = std::static_pointer_cast<T>(ctx.LoadAsset(T::AssetTypeName(), in.get<std::string>()));
    }
  }
};

// ---- containers and structs ---------------------------------------------------------------

template <class T>
struct FieldTraits<std::vector<T>> {
  static const char* Name() { return "list"; }
  static void Copy(const std::vector<T>& s, std::vector<T>& d, const RefRemap& remap) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
      // Starts as a full copy of the source element, then goes through the element's own traits so
      // that references inside it are remapped. Assigning s[i] directly would leave them pointing
      // at the original targets.
      T tmp = s[i];
      FieldTraits<T>::Copy(s[i], tmp, remap);
      d[i] = std::move(tmp);
    }
  }
  static void Save(const std::vector<T>& v, nlohmann::json& out, SaveContext& ctx) {
    out = nlohmann::json::array();
    for (const T& e : v) {
      nlohmann::json j;
      FieldTraits<T>::Save(e, j, ctx);
      out.push_back(std::move(j));
    }
  }
  static void Load(std::vector<T>& v, const nlohmann::json& in, LoadContext& ctx) {
    if (!in.is_array()) {
      ctx.Error("expected a list, got " + detail::JsonKind(in));
      return;
    }
    // Elements may hold references resolved later, so the list is sized once, before reading.
    v.clear();
    // After the clear, elements are made afresh, so fields missing from the JSON get the defaults
    // of T instead of values from the old list. Growing the list element by element could move it
    // and break addresses held by deferred references.
    v.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      // Puts the index, such as "[2]", on the context's field path while the element is read. Each
      // push needs its pop, or later fields would be reported under the wrong path.
      ctx.PushField("[" + std::to_string(i) + "]");
      FieldTraits<T>::Load(v[i], in[i], ctx);
      ctx.PopField();
    }
  }
};

template <class S>
struct FieldTraits<S, std::enable_if_t<detail::IsReflectedStruct<S>::value>> {
  static const char* Name() { return "struct"; }
  static void Copy(const S& s, S& d, const RefRemap& remap) {
    // The plain assignment carries over members that Reflect does not list. The loop must come
    // after it, since it replaces the listed fields with remapped copies that the assignment would
    // overwrite.
    d = s;
    for (const FieldInfo& f : detail::StructFields<S>()) f.copy(&s, &d, remap);
  }
  static void Save(const S& v, nlohmann::json& out, SaveContext& ctx) {
    out = nlohmann::json::object();
    // Indexing with the name creates the key, and the field's save function fills in the value.
    for (const FieldInfo& f : detail::StructFields<S>()) f.save(&v, out[f.name], ctx);
  }
  static void Load(S& v, const nlohmann::json& in, LoadContext& ctx) {
    if (!in.is_object()) {
      ctx.Error("expected an object, got " + detail::JsonKind(in));
      return;
    }
    const auto& fields = detail::StructFields<S>();
    // Walks the keys of the input, not the fields of the struct, so a field absent from the JSON
    // keeps the value it had.
    for (auto it = in.begin(); it != in.end(); ++it) {
      const FieldInfo* field = nullptr;
      for (const FieldInfo& f : fields)
        if (f.name == it.key()) field = &f;
      ctx.PushField(it.key());
      // An unknown key is reported without ending the loop, so the remaining keys are still
      // loaded.
      if (!field) ctx.Error("unknown field");
      else field->load(&v, it.value(), ctx);
      ctx.PopField();
    }
  }
};

// ---- the builder --------------------------------------------------------------------------

template <class T>
template <class F>
Reflector<T>& Reflector<T>::Field(const char* name, F T::*member) {
  using Traits = FieldTraits<F>;
  // The traits are chosen at compile time from the member's type F. What is stored has the same
  // signature for every field, which lets fields of different types share one list.
  FieldInfo info;
  info.name = name;
  info.typeName = Traits::Name();
  // The lambda captures the member pointer, not an object. Both void pointers must address a T
  // exactly; a pointer to a base or derived object converted to void* could give a wrong address.
  info.copy = [member](const void* src, void* dst, const RefRemap& remap) {
    Traits::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, remap);
  };
  info.save = [member](const void* obj, nlohmann::json& out, SaveContext& ctx) {
    Traits::Save(static_cast<const T*>(obj)->*member, out, ctx);
  };
  info.load = [member](void* obj, const nlohmann::json& in, LoadContext& ctx) {
    Traits::Load(static_cast<T*>(obj)->*member, in, ctx);
  };
  // Fields are kept in the order of the Field calls, and returning *this lets those calls be
  // chained.
  fields_.push_back(std::move(info));
  return *this;
}

namespace detail {
// Builds the description of component type T, whose parent in the type chain is Base. Only the
// address of Base::StaticType() is kept, so that must refer to an object that outlives this info.
template <class T, class Base>
TypeInfo MakeTypeInfo(const char* name, void (*reflect)(Reflector<T>&)) {
  TypeInfo info;
  info.name = name;
  info.base = &Base::StaticType();
  // Abstract types and those without a default constructor get no `create` function, because `new
  // T()` would not compile for them.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  }
  info.size = sizeof(T);
  // The static_cast applies any offset between Component and T before the type is erased, giving
  // the pointer that the field functions expect. It checks nothing, so the caller must already
  // know that the component is a T.
  info.cast = [](Component* c) -> void* { return static_cast<T*>(c); };
  info.castConst = [](const Component* c) -> const void* { return static_cast<const T*>(c); };
  using Plain = void (Component::*)();
  using IK = void (Component::*)(int);
  using Touch = void (Component::*)(Collider*);
  using Hit = void (Component::*)(const Collision&);
  // The type of &T::Update names the class that declares it. If T inherits it untouched from
  // Component, that is void (Component::*)() and the bit stays 0; if T or a class between them
  // declares its own, the type differs and the bit is set. The same test serves the other
  // callbacks, each with its own signature.
  constexpr uint32_t none = 0;
  info.callbacks = (std::is_same_v<decltype(&T::FixedUpdate), Plain> ? none : uint32_t{kFixedUpdate}) |
                   (std::is_same_v<decltype(&T::Update), Plain> ? none : uint32_t{kUpdate}) |
                   (std::is_same_v<decltype(&T::LateUpdate), Plain> ? none : uint32_t{kLateUpdate}) |
                   (std::is_same_v<decltype(&T::OnAnimatorMove), Plain> ? none : uint32_t{kAnimatorMove}) |
                   (std::is_same_v<decltype(&T::OnAnimatorIK), IK> ? none : uint32_t{kAnimatorIK}) |
                   (std::is_same_v<decltype(&T::OnTriggerEnter), Touch> ? none : uint32_t{kTriggerEnter}) |
                   (std::is_same_v<decltype(&T::OnTriggerStay), Touch> ? none : uint32_t{kTriggerStay}) |
                   (std::is_same_v<decltype(&T::OnTriggerExit), Touch> ? none : uint32_t{kTriggerExit}) |
                   (std::is_same_v<decltype(&T::OnCollisionEnter), Hit> ? none : uint32_t{kCollisionEnter}) |
                   (std::is_same_v<decltype(&T::OnCollisionStay), Hit> ? none : uint32_t{kCollisionStay}) |
                   (std::is_same_v<decltype(&T::OnCollisionExit), Hit> ? none : uint32_t{kCollisionExit});
  // The reflector writes straight into this info's field and method lists, so `info` must exist
  // before `reflect` runs and be returned only afterwards.
  Reflector<T> r(info.fields, &info.methods);
  reflect(r);
  info.reflected = true;
  return info;
}
}  // namespace detail

}  // namespace engine
