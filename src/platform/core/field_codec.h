#pragma once
// How a field's value is read from a screen file and how a method argument is
// converted from a Value. Other engine modules specialise FieldCodec for
// their own types (sprites, fonts, clips ...).
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/value.h"

namespace platform {

// Builds prefab templates when a field first asks for them rather than
// while the file naming them is built (see LazyNode). A loader keeps one
// and lets go of it when it goes.
class DeferredPrefabs {
 public:
  virtual ~DeferredPrefabs() = default;
  // True when there is a prefab file at path.
  virtual bool Exists(std::string_view path) = 0;
  // The template, built once and kept; null with every fault in error.
  virtual Node* Build(std::string_view path, std::string& error) = 0;
  // The name the template's top node takes, read from its file without
  // building it: the name attribute of the file's one top-level element.
  // Nothing when the file does not say so plainly (only building tells).
  virtual std::optional<std::string> TopName(std::string_view path) = 0;
};

// Resolves the node paths and prefab paths of a screen file being built.
struct RefResolver {
  // A path from the screen's top-level nodes; "." and "./a/b" start at the holder.
  std::function<Node*(std::string_view path, Node* holder)> node;
  // A prefab template (a detached tree kept by the loader).
  std::function<Node*(std::string_view path, std::string& error)> prefab;
  // The same templates, built later.
  std::weak_ptr<DeferredPrefabs> deferred;
};

struct FieldInput {
  std::string text;     // value="..." or the path of ref="..."
  bool isRef = false;   // ref="..."
  bool isPrefab = false;  // prefab="..."
  bool isList = false;  // <item> children
  std::vector<FieldInput> items;
  Node* holder = nullptr;
  const RefResolver* resolver = nullptr;
  // Where a codec tells what it made do without (a missing picture shown as
  // a placeholder), one message each; null when nobody listens.
  std::vector<std::string>* notices = nullptr;
};

using RefRemap = std::unordered_map<const Object*, Object*>;

namespace codec {
// A finite decimal number, surrounding spaces and one leading '+' allowed.
bool ParseNumber(std::string_view text, double& out);
bool ParseBool(std::string_view text, bool& out);
// "x,y" / "x,y,z" / "r,g,b[,a]" or "#rrggbb[aa]".
bool ParseFloats(std::string_view text, float* out, int minCount, int maxCount, int& count);
bool ParseColor(std::string_view text, Color& out);
Node* ResolveNode(const FieldInput& in, std::string& error);
// A name of the table, or its position written as a number.
bool ParseEnumName(std::string_view text, EnumNameTable names, int& out, std::string& error);

enum class NumberFit { Ok, NotWhole, OutOfRange };
// Converts a finite number to T: integers (and enums, through their
// underlying type) must be whole unless truncate is set, and every type must
// hold the value. out is left alone unless the result is Ok.
template <class T>
NumberFit FitNumber(double d, T& out, bool truncate = false) {
  if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> u{};
    const NumberFit fit = FitNumber(d, u, truncate);
    if (fit == NumberFit::Ok) out = static_cast<T>(u);
    return fit;
  } else if constexpr (std::is_same_v<T, bool>) {
    out = d != 0;
    return NumberFit::Ok;
  } else if constexpr (std::is_integral_v<T>) {
    if (!std::isfinite(d)) return NumberFit::OutOfRange;
    const double whole = std::trunc(d);
    if (whole != d && !truncate) return NumberFit::NotWhole;
    // Both bounds are powers of two, so exact as doubles.
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (whole < low || whole >= high) return NumberFit::OutOfRange;
    out = static_cast<T>(whole);
    return NumberFit::Ok;
  } else {
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return NumberFit::OutOfRange;
    out = static_cast<T>(d);
    return NumberFit::Ok;
  }
}
}  // namespace codec

template <class T, class Enable = void>
struct FieldCodec {
  static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || (std::is_enum_v<T> && !NamedEnum<T>)>> {
  static bool Parse(const FieldInput& in, T& out, std::string& error) {
    if constexpr (std::is_same_v<T, bool>) {
      if (codec::ParseBool(in.text, out)) return true;
      error = "not a bool: '" + in.text + "'";
      return false;
    } else {
      double d;
      if (!codec::ParseNumber(in.text, d)) {
        error = "not a number: '" + in.text + "'";
        return false;
      }
      switch (codec::FitNumber(d, out)) {
        case codec::NumberFit::Ok: return true;
        case codec::NumberFit::NotWhole: error = "not a whole number: '" + in.text + "'"; break;
        case codec::NumberFit::OutOfRange: error = "out of range: '" + in.text + "'"; break;
      }
      return false;
    }
  }
  static void Remap(T&, const RefRemap&) {}
};

// Enumerations with a name table are written by name or by number.
template <NamedEnum E>
struct FieldCodec<E> {
  static bool Parse(const FieldInput& in, E& out, std::string& error) {
    int v = 0;
    if (!codec::ParseEnumName(in.text, EnumNames<E>(), v, error)) return false;
    out = static_cast<E>(v);
    return true;
  }
  static void Remap(E&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
  static bool Parse(const FieldInput& in, std::string& out, std::string&) {
    out = in.text;
    return true;
  }
  static void Remap(std::string&, const RefRemap&) {}
};

template <>
struct FieldCodec<Vec2> {
  static bool Parse(const FieldInput& in, Vec2& out, std::string& error);
  static void Remap(Vec2&, const RefRemap&) {}
};
template <>
struct FieldCodec<Vec3> {
  static bool Parse(const FieldInput& in, Vec3& out, std::string& error);
  static void Remap(Vec3&, const RefRemap&) {}
};
template <>
struct FieldCodec<Color> {
  static bool Parse(const FieldInput& in, Color& out, std::string& error);
  static void Remap(Color&, const RefRemap&) {}
};

template <class T>
void RemapRef(Ref<T>& ref, const RefRemap& map) {
  T* target = ref.get();
  if (!target) return;
  auto it = map.find(target);
  if (it != map.end()) ref = Ref<T>(static_cast<T*>(it->second));
}

template <>
struct FieldCodec<Ref<Node>> {
  static bool Parse(const FieldInput& in, Ref<Node>& out, std::string& error) {
    Node* n = codec::ResolveNode(in, error);
    out = n;
    return n != nullptr;
  }
  static void Remap(Ref<Node>& ref, const RefRemap& map) { RemapRef(ref, map); }
};

// A node field whose prefab="..." is built the first time get() asks for it,
// not when the file naming it is built; ref="..." is resolved at once, as for
// Ref<Node>. Copies share what was built.
class LazyNode {
 public:
  LazyNode() = default;
  explicit LazyNode(Node* node) : node_(node) {}
  LazyNode(std::string prefabPath, std::weak_ptr<DeferredPrefabs> prefabs);

  // The node, a prefab built on the first call. Null when a referenced node
  // is gone, or when the prefab cannot be built or its loader is gone (the
  // reason logged once, and kept in fault()).
  Node* get() const;
  // The node's name without building a prefab whose file states it (see
  // DeferredPrefabs::TopName), else get()'s name; empty when get() is null.
  // A prefab that turns out not to build keeps the name its file states.
  std::string name() const;
  // The prefab path; empty for a referenced node.
  std::string prefabPath() const;
  // False for a prefab not built yet (or that failed to build).
  bool built() const;
  // Why get() gave null; empty before that or when it did not.
  const std::string& fault() const;
  // A referenced node of a copied tree now names its copy; a prefab stays.
  void Remap(const RefRemap& map);

 private:
  struct Deferred {
    std::string path;
    std::weak_ptr<DeferredPrefabs> prefabs;
    Ref<Node> node;
    bool tried = false;
    std::string fault;
    std::optional<std::optional<std::string>> topName;  // outer: asked yet
  };
  Ref<Node> node_;
  std::shared_ptr<Deferred> deferred_;
};

// prefab="path" needs a loader that defers (a missing file is a fault at
// once); ref="path" is a node of the file or a lasting one.
template <>
struct FieldCodec<LazyNode> {
  static bool Parse(const FieldInput& in, LazyNode& out, std::string& error);
  static void Remap(LazyNode& lazy, const RefRemap& map) { lazy.Remap(map); }
};

template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool Parse(const FieldInput& in, Ref<T>& out, std::string& error) {
    Node* n = codec::ResolveNode(in, error);
    if (!n) return false;
    T* c = n->GetComponent<T>();
    if (!c) {
      error = "node '" + in.text + "' has no component of the field's type";
      return false;
    }
    out = c;
    return true;
  }
  static void Remap(Ref<T>& ref, const RefRemap& map) { RemapRef(ref, map); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Parse(const FieldInput& in, std::vector<T>& out, std::string& error) {
    out.clear();
    if (!in.isList) {
      // A single value is a list of one; an empty value is an empty list.
      if (in.text.empty() && !in.isRef) return true;
      out.emplace_back();
      return FieldCodec<T>::Parse(in, out.back(), error);
    }
    for (const FieldInput& item : in.items) {
      out.emplace_back();
      if (!FieldCodec<T>::Parse(item, out.back(), error)) return false;
    }
    return true;
  }
  static void Remap(std::vector<T>& list, const RefRemap& map) {
    for (T& item : list) FieldCodec<T>::Remap(item, map);
  }
};

// Method arguments.
template <class A, class Enable = void>
struct ArgCodec {
  static_assert(sizeof(A) == 0, "no ArgCodec for this argument type");
};

template <>
struct ArgCodec<Value> {
  static bool From(const Value& v, Value& out, std::string&) {
    out = v;
    return true;
  }
};

template <class A>
struct ArgCodec<A, std::enable_if_t<std::is_arithmetic_v<A> || std::is_enum_v<A>>> {
  static bool From(const Value& v, A& out, std::string& error) {
    double d = 0;
    if (auto* b = std::get_if<bool>(&v)) {
      d = *b ? 1 : 0;
    } else if (auto* n = std::get_if<double>(&v)) {
      d = *n;
    } else if (auto* s = std::get_if<std::string>(&v)) {
      if constexpr (std::is_same_v<A, bool>) {
        bool bv;
        if (codec::ParseBool(*s, bv)) {
          out = bv;
          return true;
        }
      }
      if (!codec::ParseNumber(*s, d)) {
        error = "argument '" + *s + "' is not a number";
        return false;
      }
    } else {
      error = "argument is not a number";
      return false;
    }
    // A fraction passed to a whole-number argument is cut, as a cast would.
    if (codec::FitNumber(d, out, true) == codec::NumberFit::Ok) return true;
    error = "argument is out of range";
    return false;
  }
};

template <>
struct ArgCodec<std::string> {
  static bool From(const Value& v, std::string& out, std::string& error);
};

template <>
struct ArgCodec<Node*> {
  static bool From(const Value& v, Node*& out, std::string& error);
};

template <class T>
struct ArgCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static bool From(const Value& v, T*& out, std::string& error) {
    out = nullptr;
    if (auto* c = std::get_if<Ref<Component>>(&v)) out = dynamic_cast<T*>(c->get());
    if (auto* n = std::get_if<Ref<Node>>(&v); n && n->get()) out = (*n)->GetComponent<T>();
    if (!out) error = "argument is not a component of the expected type";
    return out != nullptr;
  }
};

}  // namespace platform
