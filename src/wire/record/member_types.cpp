#include "wire/record/member_types.h"

#include <cmath>

#include "core/errors.h"
#include "wire/record/mismatch.h"

namespace quennath::wire::record {
namespace {

template <class T>
T Required(std::optional<T> value, std::string_view wanted, const json::Value& source) {
  if (!value) throw Mismatch(wanted, source);
  return *value;
}

struct BoolConverter {
  static bool Read(const json::Value& source) {
    return Required(source.Bool(), "true or false", source);
  }
  static void Write(json::Writer& writer, bool value) { writer.Bool(value); }
  static std::string_view Print(bool value) { return value ? "True" : "False"; }
};

struct IntConverter {
  static std::int32_t Read(const json::Value& source) {
    return Required(source.Int32(), "a whole number of 32 bits", source);
  }
  static void Write(json::Writer& writer, std::int32_t value) { writer.Int(value); }
  static std::string Print(std::int32_t value) { return fmt::to_string(value); }
};

struct LongConverter {
  static std::int64_t Read(const json::Value& source) {
    return Required(source.Int64(), "a whole number of 64 bits", source);
  }
  static void Write(json::Writer& writer, std::int64_t value) { writer.Int(value); }
  static std::string Print(std::int64_t value) { return fmt::to_string(value); }
};

struct DoubleConverter {
  static double Read(const json::Value& source) {
    return Required(source.Double(), "a number", source);
  }
  static void Write(json::Writer& writer, double value) {
    if (!std::isfinite(value)) throw NotSupportedError(fmt::format("JSON cannot hold {}", value));
    writer.Double(value);
  }
  static std::string Print(double value) { return fmt::to_string(value); }
};

struct StringConverter {
  static std::string Read(const json::Value& source) {
    if (source.IsNull()) return {};
    return std::string(Required(source.String(), "a string", source));
  }
  static void Write(json::Writer& writer, const std::string& value) { writer.String(value); }
  static const std::string& Print(const std::string& value) { return value; }
};

constexpr ConvertedType<bool, BoolConverter> kBool("bool");
constexpr ConvertedType<std::int32_t, IntConverter> kInt("int");
constexpr ConvertedType<std::int64_t, LongConverter> kLong("long");
constexpr ConvertedType<double, DoubleConverter> kDouble("double");
constexpr ConvertedType<std::string, StringConverter> kString("string");

}  // namespace

template <>
const Type& TypeOf<bool>() {
  return kBool;
}

template <>
const Type& TypeOf<std::int32_t>() {
  return kInt;
}

template <>
const Type& TypeOf<std::int64_t>() {
  return kLong;
}

template <>
const Type& TypeOf<double>() {
  return kDouble;
}

template <>
const Type& TypeOf<std::string>() {
  return kString;
}

std::span<const json::Value> EntriesOf(const json::Value& array) {
  if (!array.IsArray()) throw Mismatch("an array", array);
  return array.Children();
}

std::span<const json::Value> MembersOf(const json::Value& object) {
  if (!object.IsObject()) throw Mismatch("an object", object);
  return object.Children();
}

void ReadEntry(const Type& type, const json::Value& entry, std::size_t index, void* value) {
  try {
    type.Read(entry, value);
  } catch (Mismatch& mismatch) {
    mismatch.Inside(fmt::format("[{}]", index));
    throw;
  }
}

void ReadMember(const Type& type, const json::Value& member, void* value) {
  try {
    type.Read(member, value);
  } catch (Mismatch& mismatch) {
    mismatch.Inside(fmt::format(".{}", member.Name()));
    throw;
  }
}

void ThrowNeverJson() { throw NotSupportedError("this record holds a member that is never JSON"); }

void ThrowNoSuchEntry(std::size_t index, std::size_t size) {
  throw ArgumentOutOfRangeError("index", fmt::to_string(index),
                                fmt::format("a list of {} has no entry {}", size, index));
}

}  // namespace quennath::wire::record
