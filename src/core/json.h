#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/errors.h"

namespace quennath::json {

/// Text that is not JSON, or a value that is not of the kind its reader asked for.
class JsonError : public Error {
 public:
  using Error::Error;
};

enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };

/// One value inside a `Document`, valid while a copy of that document lives.
///
/// Nothing is normalised: members keep their order and their duplicates, and `1` is not `1.0`.
class Value {
 public:
  json::Kind Kind() const { return kind_; }
  bool IsNull() const { return kind_ == json::Kind::Null; }
  bool IsArray() const { return kind_ == json::Kind::Array; }
  bool IsObject() const { return kind_ == json::Kind::Object; }

  /// Each is none for a value of another kind.
  std::optional<bool> Bool() const;
  std::optional<std::string_view> String() const;
  /// Also none for a number beyond the range of a double.
  std::optional<double> Double() const;
  /// Also none for a number with a fraction or an exponent, and for one that does not fit.
  std::optional<std::int32_t> Int32() const;
  std::optional<std::int64_t> Int64() const;

  /// The entries of an array or the members of an object, in order. Empty for any other kind.
  std::span<const Value> Children() const { return {children_, count_}; }
  /// The name under which this value stands in its object.
  std::string_view Name() const { return name_; }
  /// The last member called `name`; null when there is none or this is not an object.
  const Value* Find(std::string_view name) const;

  /// The value exactly as the text spelt it.
  std::string_view Raw() const { return raw_; }

 private:
  friend class Parser;

  json::Kind kind_ = json::Kind::Null;
  std::uint32_t count_ = 0;
  const Value* children_ = nullptr;
  std::string_view name_;
  std::string_view string_;
  std::string_view raw_;
};

/// A parsed JSON text. Immutable; copies share it and may be read on any thread.
class Document {
 public:
  static constexpr int kMaximumDepth = 64;
  /// The most values one text may hold: the root, each entry of an array and each member of an
  /// object. A value takes some 130 bytes while it is read, so that the sixteen mebibytes that an
  /// answer may run to, written as small numbers, would take more than a gibibyte. The texts of
  /// play hold fewer than 20,000; a deck whose share code expanded to the most copies holds some
  /// 65,500, so that four of them still read in one deck list.
  static constexpr std::size_t kMostValues = 300'000;

  /// Exactly one value: no comments, no trailing commas, at most `kMaximumDepth` levels of objects
  /// and arrays, at most `kMostValues` values. Throws `JsonError` otherwise; a text of too many
  /// values before any of it is read.
  static Document Parse(std::string_view text);
  static std::optional<Document> TryParse(std::string_view text);

  const Value& Root() const { return *root_; }

 private:
  explicit Document(std::shared_ptr<const Value> root) : root_(std::move(root)) {}

  std::shared_ptr<const Value> root_;
};

}  // namespace quennath::json
