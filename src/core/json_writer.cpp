/*
 * Builds one JSON text by appending to a single string. Each value, name or opening bracket first
 * passes `Separate`, which works out from the writer's state whether a comma and a line break are
 * due. Strings are copied in unescaped runs, with the special characters between them rewritten.
 * The caller pairs its brackets and gives each member a name before its value.
 */
#include "core/json_writer.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/unicode.h"

namespace quennath::json {
namespace {

constexpr std::size_t kIndentWidth = 2;

// Bytes from 0x80 up are refused under either option, so `AppendQuoted` takes them through the
// decoder as whole characters.
bool StandsForItself(unsigned char byte, bool forHtml) {
  switch (byte) {
    case '"':
    case '\\': return false;
    case '<':
    case '>':
    case '&':
    case '\'':
    case '+':
    case '`':
    case 0x7F: return !forHtml;
    default: return byte >= 0x20 && byte < 0x80;
  }
}

std::string_view ShortEscape(char32_t codePoint, bool forHtml) {
  switch (codePoint) {
    case '\b': return "\\b";
    case '\f': return "\\f";
    case '\n': return "\\n";
    case '\r': return "\\r";
    case '\t': return "\\t";
    case '\\': return "\\\\";
    case '"': return forHtml ? "" : "\\\"";
    default: return "";
  }
}

void AppendSpecial(std::string& text, char32_t codePoint, bool forHtml) {
  if (const auto escape = ShortEscape(codePoint, forHtml); !escape.empty()) {
    text += escape;
  } else if (codePoint >= 0x80 && !forHtml) {
    unicode::Append(text, codePoint);
  } else {
    for (const char16_t unit : unicode::ToUtf16(unicode::FromUtf32({&codePoint, 1})))
      fmt::format_to(std::back_inserter(text), "\\u{:04X}", static_cast<unsigned>(unit));
  }
}

void AppendQuoted(std::string& text, std::string_view value, bool forHtml) {
  text += '"';
  for (std::size_t offset = 0; offset < value.size();) {
    const std::size_t start = offset;
    while (offset < value.size() && StandsForItself(value[offset], forHtml)) ++offset;
    text += value.substr(start, offset - start);
    if (offset < value.size()) AppendSpecial(text, unicode::Next(value, offset), forHtml);
  }
  text += '"';
}

}  // namespace

Writer& Writer::BeginObject() { return Open('{'); }
Writer& Writer::EndObject() { return Close('}'); }
Writer& Writer::BeginArray() { return Open('['); }
Writer& Writer::EndArray() { return Close(']'); }

Writer& Writer::Name(std::string_view name) {
  String(name);
  text_ += options_.Indented ? ": " : ":";
  // Set after `String`, whose own `Separate` clears it; the value that follows then gets no comma.
  afterName_ = true;
  return *this;
}

Writer& Writer::Null() { return Raw("null"); }
Writer& Writer::Bool(bool value) { return Raw(value ? "true" : "false"); }
Writer& Writer::Int(std::int64_t value) { return Raw(fmt::format_int(value).c_str()); }

Writer& Writer::Double(double value) {
  if (!std::isfinite(value)) throw ArgumentError("value", "JSON has only finite numbers.");
  return Raw(fmt::format("{}", value));
}

Writer& Writer::String(std::string_view value) {
  Separate();
  AppendQuoted(text_, value, options_.EscapeForHtml);
  return *this;
}

Writer& Writer::Copy(const Value& value) {
  switch (value.Kind()) {
    case Kind::Object:
      BeginObject();
      for (const Value& member : value.Children()) Name(member.Name()).Copy(member);
      return EndObject();
    case Kind::Array:
      BeginArray();
      for (const Value& entry : value.Children()) Copy(entry);
      return EndArray();
    // Decoded and quoted afresh, since the escapes in the source text may not suit this writer's
    // options.
    case Kind::String: return String(*value.String());
    case Kind::Null: return Null();
    default: return Raw(value.Raw());
  }
}

Writer& Writer::Raw(std::string_view json) {
  Separate();
  text_ += json;
  return *this;
}

Writer& Writer::Open(char bracket) {
  Separate();
  text_ += bracket;
  ++depth_;
  containerIsEmpty_ = true;
  return *this;
}

Writer& Writer::Close(char bracket) {
  if (depth_ == 0) throw InvalidOperationError("No object or array is open.");
  --depth_;
  // Leaves the flag false for the parent, which now holds this container. An empty one closes on
  // the same line, as {}.
  if (!std::exchange(containerIsEmpty_, false)) BreakLine();
  text_ += bracket;
  return *this;
}

void Writer::Separate() {
  if (std::exchange(afterName_, false) || depth_ == 0) return;
  // For [1,2], `Open` sets the flag, 1 clears it without a comma, and 2 finds it cleared and
  // writes one.
  if (!std::exchange(containerIsEmpty_, false)) text_ += ',';
  BreakLine();
}

void Writer::BreakLine() {
  if (!options_.Indented) return;
  text_ += '\n';
  text_.append(depth_ * kIndentWidth, ' ');
}

// The default options also escape for HTML.
std::string Compact(const Value& value) { return Writer().Copy(value).Take(); }

}  // namespace quennath::json
