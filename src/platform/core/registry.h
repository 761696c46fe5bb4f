#pragma once
// The registry of component types: a factory per type name, fields settable
// from screen files, and methods callable by name with zero or one argument.
// Button listeners, animation events, messages sent by method name and screen
// files all go through it.
//
//   const bool registered = RegisterType<Mover>("Game.Mover", [](TypeBuilder<Mover>& t) {
//     t.Field("speed", &Mover::speed);
//     t.Method("Stop", &Mover::Stop);
//   });
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/value.h"

namespace platform {

class Node;

struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const FieldInput&, std::string& error)> set;
  // Points the field's references that target the source tree at the copy.
  std::function<void(Component&, const RefRemap&)> remap;
};

struct MethodInfo {
  std::string name;
  bool takesArgument = false;
  std::function<bool(Component&, const Value&, std::string& error)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> create;
  // Null when the type cannot be copied.
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, MethodInfo, std::less<>> methods;
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

class Registry {
 public:
  static TypeInfo& Add(std::string name, std::type_index type);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  // Full name ("TemplateStory.StoryManager") or, when unique, the last part ("StoryManager").
  static const TypeInfo* FindByShortOrFull(std::string_view name);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.set = [member](Component& c, const FieldInput& in, std::string& error) {
      return FieldCodec<F>::Parse(in, static_cast<T&>(c).*member, error);
    };
    f.remap = [member](Component& c, const RefRemap& map) { FieldCodec<F>::Remap(static_cast<T&>(c).*member, map); };
    info_.fields[std::move(name)] = std::move(f);
    return *this;
  }

  template <class R>
  TypeBuilder& Method(std::string name, R (T::*method)()) {
    MethodInfo m;
    m.name = name;
    m.call = [method](Component& c, const Value&, std::string&) {
      (static_cast<T&>(c).*method)();
      return true;
    };
    info_.methods[std::move(name)] = std::move(m);
    return *this;
  }

  template <class R, class A>
  TypeBuilder& Method(std::string name, R (T::*method)(A)) {
    MethodInfo m;
    m.name = name;
    m.takesArgument = true;
    m.call = [method](Component& c, const Value& v, std::string& error) {
      std::decay_t<A> arg{};
      if (!ArgCodec<std::decay_t<A>>::From(v, arg, error)) return false;
      (static_cast<T&>(c).*method)(arg);
      return true;
    };
    info_.methods[std::move(name)] = std::move(m);
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
bool RegisterType(std::string name, const std::function<void(TypeBuilder<T>&)>& describe = {}) {
  TypeInfo& info = Registry::Add(std::move(name), typeid(T));
  if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_unique<T>(); };
  if constexpr (std::is_copy_constructible_v<T>)
    info.clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
  TypeBuilder<T> builder(info);
  if (describe) describe(builder);
  return true;
}

// Calls a method by name on one component; false (and the reason) when the
// type has no such method or the argument does not fit.
bool CallMethod(Component& component, std::string_view method, const Value& arg, std::string& error);

// Calls the method on every component of the node that has it; returns how
// many had it. Logs an error when none had it and requireReceiver is set.
int SendMessage(Node& node, std::string_view method, const Value& arg = {}, bool requireReceiver = false);
// The same for the node and every node below it, active or not.
int BroadcastMessage(Node& node, std::string_view method, const Value& arg = {});

}  // namespace platform
