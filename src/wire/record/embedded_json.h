#pragma once

#include <string>
#include <string_view>

#include "wire/record/type.h"

namespace quennath::wire {

/// Any JSON value, carried inside a record as JSON rather than as a string. Null by default.
class EmbeddedJson {
 public:
  EmbeddedJson() = default;
  explicit EmbeddedJson(const json::Value& value);
  /// Throws `json::JsonError` for a text that is not one JSON value.
  static EmbeddedJson Parse(std::string_view text);

  bool IsNull() const { return text_ == "null"; }
  /// The value as compact JSON.
  const std::string& Text() const { return text_; }

  bool operator==(const EmbeddedJson&) const = default;
  static const record::Type& TypeTable();

 private:
  std::string text_ = "null";
};

}  // namespace quennath::wire
