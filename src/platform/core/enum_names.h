#pragma once
// The names of an enumeration's values, for enumerations whose values run
// 0..n-1 in the order of their names. One line beside the enumeration, in
// its own namespace, gives it its table:
//
//   STORYHUNT_ENUM_NAMES(Image::Type, "Simple", "Sliced", "Filled");
//
// Screen files then accept the names (or the numbers) for fields of that
// type, and EnumFromName / EnumName convert both ways.
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Declares the table of E, found by argument-dependent lookup.
#define STORYHUNT_ENUM_NAMES(E, ...)                             \
  inline std::span<const std::string_view> EnumNamesOf(E) {      \
    static constexpr std::string_view names[] = {__VA_ARGS__};   \
    return names;                                                \
  }                                                              \
  static_assert(true, "")

namespace platform {

using EnumNameTable = std::span<const std::string_view>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumNamesOf(e) } -> std::convertible_to<EnumNameTable>;
};

namespace enum_names {
// Position of name in the table (exact, case-sensitive), or -1.
int Find(EnumNameTable names, std::string_view name);
// The same, ignoring ASCII case.
int FindIgnoringCase(EnumNameTable names, std::string_view name);
// The name at value, or "?<value>" outside the table.
std::string At(EnumNameTable names, int value);
// "A, B or C" for messages.
std::string List(EnumNameTable names, std::string_view lastJoin = " or ");
}  // namespace enum_names

template <NamedEnum E>
EnumNameTable EnumNames() {
  return EnumNamesOf(E{});
}

// The value named name (exact), or nothing.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  const int i = enum_names::Find(EnumNames<E>(), name);
  if (i < 0) return std::nullopt;
  return static_cast<E>(i);
}

// The name of a value, or "?<number>" for one outside the enumeration.
template <NamedEnum E>
std::string EnumName(E value) {
  return enum_names::At(EnumNames<E>(), static_cast<int>(value));
}

// True when the value is one of the named values.
template <NamedEnum E>
bool IsNamedValue(E value) {
  const auto v = static_cast<long long>(value);
  return v >= 0 && v < static_cast<long long>(EnumNames<E>().size());
}

}  // namespace platform
