#pragma once
// Run-time description of a component type: its name, base, factory, which per-frame callbacks it
// overrides (so that components without an Update cost nothing per frame), its authored fields and
// the operations that scenes may call by name (buttons, timed calls).
//
// A component declares itself once:
//   class Cannon : public Behaviour {
//     NAVAL_COMPONENT(Cannon, Behaviour)
//    public:
//     float fireRate = 1;  // shots per second
//     void Fire();
//   };
// and in Cannon.cpp:
//   NAVAL_REFLECT(Cannon) { r.Field("fireRate", &Cannon::fireRate); r.Method("Fire", &Cannon::Fire); }
// That single list drives scene loading, copying by Instantiate and the scene dump.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class LoadContext;
class SaveContext;

// Maps objects of a copied tree to their copies, so that references inside the copy point into it.
using RefRemap = std::unordered_map<ObjectId, Object*, ObjectIdHash>;

// One authored field. `object` points at the declaring type (a component or a reflected struct).
struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(const void* src, void* dst, const RefRemap& remap)> copy;
  std::function<void(const void* object, nlohmann::json& out, SaveContext& ctx)> save;
  std::function<void(void* object, const nlohmann::json& in, LoadContext& ctx)> load;
};

// The argument of an operation called by name: none, a bool, an int, a float or a string.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodInfo {
  std::string name;
  size_t argIndex = 0;  // which alternative of MethodArg it takes (0: none)
  std::function<void(Component*, const MethodArg&)> call;
};

// Bits of the per-frame and contact callbacks a type overrides.
enum Callback : uint32_t {
  kFixedUpdate = 1u << 0,
  kUpdate = 1u << 1,
  kLateUpdate = 1u << 2,
  kAnimatorMove = 1u << 3,
  kAnimatorIK = 1u << 4,
  kTriggerEnter = 1u << 5,
  kTriggerStay = 1u << 6,
  kTriggerExit = 1u << 7,
  kCollisionEnter = 1u << 8,
  kCollisionStay = 1u << 9,
  kCollisionExit = 1u << 10,
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  void* (*cast)(Component*) = nullptr;                  // to the declaring type, for fields
  const void* (*castConst)(const Component*) = nullptr;
  uint32_t callbacks = 0;
  uint32_t size = 0;  // bytes of one object of the type (the frame loop asks for them ahead)
  std::vector<FieldInfo> fields;  // this type's own, bases' are on `base`
  std::vector<MethodInfo> methods;
  bool reflected = false;

  bool IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
      if (t == &other) return true;
    return false;
  }
  // Own and inherited fields, base first.
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
 public:
  static void Add(TypeInfo* type);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

// Builder handed to a type's reflection list.
template <class T>
class Reflector {
 public:
  explicit Reflector(std::vector<FieldInfo>& fields, std::vector<MethodInfo>* methods = nullptr)
      : fields_(fields), methods_(methods) {}

  // Defined in ReflectionImpl.h, which the reflecting .cpp includes.
  template <class F>
  Reflector& Field(const char* name, F T::*member);

  Reflector& Method(const char* name, void (T::*m)()) { return AddMethod(name, 0, [m](T* t, const MethodArg&) { (t->*m)(); }); }
  Reflector& Method(const char* name, void (T::*m)(bool)) {
    return AddMethod(name, 1, [m](T* t, const MethodArg& a) { (t->*m)(std::get<bool>(a)); });
  }
  Reflector& Method(const char* name, void (T::*m)(int)) {
    return AddMethod(name, 2, [m](T* t, const MethodArg& a) { (t->*m)(std::get<int>(a)); });
  }
  Reflector& Method(const char* name, void (T::*m)(float)) {
    return AddMethod(name, 3, [m](T* t, const MethodArg& a) { (t->*m)(std::get<float>(a)); });
  }
  Reflector& Method(const char* name, void (T::*m)(std::string)) {
    return AddMethod(name, 4, [m](T* t, const MethodArg& a) { (t->*m)(std::get<std::string>(a)); });
  }
  Reflector& Method(const char* name, void (T::*m)(const std::string&)) {
    return AddMethod(name, 4, [m](T* t, const MethodArg& a) { (t->*m)(std::get<std::string>(a)); });
  }

 private:
  template <class Fn>
  Reflector& AddMethod(const char* name, size_t argIndex, Fn fn) {
    if (methods_) {
      methods_->push_back({name, argIndex, [fn](Component* c, const MethodArg& a) {
                             fn(static_cast<T*>(c), a);
                           }});
    }
    return *this;
  }
  std::vector<FieldInfo>& fields_;
  std::vector<MethodInfo>* methods_;
};

namespace detail {
// True when T declares its own version of a callback rather than inheriting the empty default.
template <class T, class Default, class Actual>
constexpr bool Overrides(Actual) {
  return !std::is_same_v<Actual, Default>;
}

template <class T, class Base>
TypeInfo MakeTypeInfo(const char* name, void (*reflect)(Reflector<T>&));
}  // namespace detail

}  // namespace engine

// Inside the class body of every component type.
#define NAVAL_COMPONENT(Type, Base)                                           \
 public:                                                                      \
  using Super = Base;                                                         \
  using DeclaredType = Type;                                                  \
  static const ::engine::TypeInfo& StaticType();                              \
  const ::engine::TypeInfo& type() const override { return StaticType(); }    \
  static void Reflect(::engine::Reflector<Type>& r);                          \
                                                                              \
 private:

// In exactly one .cpp per component type, followed by the body of its reflection list, which
// names the builder `r`. Include "engine/core/ReflectionImpl.h" first.
#define NAVAL_REFLECT(Type)                                                              \
  const ::engine::TypeInfo& Type::StaticType() {                                         \
    static ::engine::TypeInfo info = ::engine::detail::MakeTypeInfo<Type, Type::Super>(  \
        #Type, &Type::Reflect);                                                          \
    return info;                                                                         \
  }                                                                                      \
  namespace {                                                                            \
  [[maybe_unused]] const bool naval_registered_##Type = [] {                             \
    ::engine::TypeRegistry::Add(const_cast<::engine::TypeInfo*>(&Type::StaticType()));   \
    return true;                                                                         \
  }();                                                                                   \
  }                                                                                      \
  void Type::Reflect([[maybe_unused]] ::engine::Reflector<Type>& r)

// Namespaced types: NAVAL_REFLECT_NAMED(MTP::Weapon, "MTP.Weapon", MTP_Weapon).
#define NAVAL_REFLECT_NAMED(Type, NameText, Token)                                       \
  const ::engine::TypeInfo& Type::StaticType() {                                         \
    static ::engine::TypeInfo info = ::engine::detail::MakeTypeInfo<Type, Type::Super>(  \
        NameText, &Type::Reflect);                                                       \
    return info;                                                                         \
  }                                                                                      \
  namespace {                                                                            \
  [[maybe_unused]] const bool naval_registered_##Token = [] {                            \
    ::engine::TypeRegistry::Add(const_cast<::engine::TypeInfo*>(&Type::StaticType()));   \
    return true;                                                                         \
  }();                                                                                   \
  }                                                                                      \
  void Type::Reflect([[maybe_unused]] ::engine::Reflector<Type>& r)
