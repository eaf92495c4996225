#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/record/type.h"

namespace quennath::wire {

namespace record {

std::string Printed(const Type& type, const void* value);
std::ostream& Streamed(std::ostream& stream, const Type& type, const void* value);
void ReadRoot(const Type& type, const json::Value& source, void* value);
std::string Written(const Type& type, const void* value);

/// Member by member, in declaration order. Lists and maps compare by identity.
template <class T>
  requires std::is_same_v<decltype(T::TypeTable()), const RecordType&>
bool operator==(const T& left, const T& right) {
  return T::TypeTable().Equal(&left, &right);
}

template <Described T>
std::ostream& operator<<(std::ostream& stream, const T& value) {
  return Streamed(stream, TableOf<T>(), &value);
}

}  // namespace record

/// The form for diagnostics, as in `Won { Player = One }`. Formatting with fmt gives the same.
template <record::Described T>
std::string Print(const T& value) {
  return record::Printed(record::TableOf<T>(), &value);
}

/// Alike for equal values. Never stored or sent.
template <record::Described T>
std::int32_t Hash(const T& value) {
  return static_cast<std::int32_t>(record::TableOf<T>().Hash(&value));
}

/// Strictly: throws `json::JsonError` for an unknown or missing member, an unknown kind or a value
/// of the wrong sort, and `NotSupportedError` for a union whose first member is not "type". A null
/// in place of a string, list, map, record or union reads as an empty one.
template <record::Described T>
T Read(const json::Value& source) {
  T value{};
  record::ReadRoot(record::TableOf<T>(), source, &value);
  return value;
}

template <record::Described T>
void Write(json::Writer& writer, const T& value) {
  static_assert(!record::UnionKind<T>, "a bare kind has no \"type\": write it as its union");
  record::TableOf<T>().Write(writer, &value);
}

/// Compact JSON. Values with the same members, list entries included, give the same text.
template <record::Described T>
std::string Write(const T& value) {
  static_assert(!record::UnionKind<T>, "a bare kind has no \"type\": write it as its union");
  return record::Written(record::TableOf<T>(), &value);
}

/// An enumeration read from outside can hold any number.
template <record::Enumeration E>
bool IsDeclared(E value) {
  return record::TableOf<E>().Declares(static_cast<std::int32_t>(value));
}

/// The member's name as declared, or the number when no member carries it.
template <record::Enumeration E>
std::string Name(E value) {
  return Print(value);
}

/// The member with exactly that name.
template <record::Enumeration E>
std::optional<E> ParseName(std::string_view name) {
  const auto names = record::TableOf<E>().Names();
  for (std::size_t number = 0; number < names.size(); ++number) {
    if (names[number] == name) return static_cast<E>(number);
  }
  return std::nullopt;
}

/// Every member, in the order of their numbers.
template <record::Enumeration E>
std::vector<E> ValuesOf() {
  std::vector<E> values(record::TableOf<E>().Names().size());
  for (std::size_t number = 0; number < values.size(); ++number) {
    values[number] = static_cast<E>(number);
  }
  return values;
}

}  // namespace quennath::wire

template <quennath::wire::record::Described T>
struct fmt::formatter<T, char> : fmt::formatter<fmt::string_view> {
  template <class Context>
  auto format(const T& value, Context& context) const {
    return fmt::formatter<fmt::string_view>::format(quennath::wire::Print(value), context);
  }
};
