#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/json.h"

namespace quennath::json {

struct WriterOptions {
  /// One member or entry on each line, indented by two spaces. Otherwise no white space at all.
  bool Indented = false;
  /// Writes everything outside ASCII, and < > & ' + " and the backquote, as upper-case \u escapes.
  /// Otherwise only what JSON demands is escaped.
  bool EscapeForHtml = true;
};

/// Writes one JSON text from left to right, and puts in the commas and colons.
class Writer {
 public:
  explicit Writer(WriterOptions options = {}) : options_(options) {}

  Writer& BeginObject();
  Writer& EndObject();
  Writer& BeginArray();
  Writer& EndArray();
  /// Names the member whose value comes next.
  Writer& Name(std::string_view name);

  Writer& Null();
  Writer& Bool(bool value);
  Writer& Int(std::int64_t value);
  /// The shortest digits that read back as `value`, which must be finite.
  Writer& Double(double value);
  Writer& String(std::string_view value);
  /// A parsed value under this writer's options; numbers keep their spelling.
  Writer& Copy(const Value& value);
  /// A text that is already one JSON value, unchanged.
  Writer& Raw(std::string_view json);

  /// The text so far. The writer is spent.
  std::string Take() { return std::move(text_); }

 private:
  Writer& Open(char bracket);
  Writer& Close(char bracket);
  void Separate();
  void BreakLine();

  WriterOptions options_;
  std::string text_;
  std::size_t depth_ = 0;
  bool containerIsEmpty_ = true;
  bool afterName_ = false;
};

/// `value` written again without white space.
std::string Compact(const Value& value);

}  // namespace quennath::json
