#include <fmt/format.h>

#include <algorithm>
#include <cstring>

#include "core/json.h"
#include "core/json_writer.h"
#include "core/unicode.h"
#include "wire/record/mismatch.h"
#include "wire/record/type.h"

namespace quennath::wire::record {
namespace {

// Copied, because an enumeration may not be read through a pointer to its underlying type.
std::int32_t NumberOf(const void* value) {
  std::int32_t number = 0;
  std::memcpy(&number, value, sizeof number);
  return number;
}

}  // namespace

bool EnumType::Declares(std::int32_t number) const {
  return number >= 0 && number < std::ssize(names_);
}

void EnumType::Read(const json::Value& source, void* value) const {
  const std::int32_t number = converter_.Read ? converter_.Read(source) : NumberIn(source);
  std::memcpy(value, &number, sizeof number);
}

std::int32_t EnumType::NumberIn(const json::Value& source) const {
  const auto text = source.String();
  if (!text) {
    if (const auto number = source.Int32()) return *number;
    throw Mismatch(fmt::format("a member of {}", Name()), source);
  }
  auto found = std::ranges::find(names_, *text);
  if (found == names_.end()) {
    found = std::ranges::find_if(
        names_, [&](std::string_view name) { return unicode::EqualsIgnoringCase(name, *text); });
  }
  if (found == names_.end()) throw Mismatch(fmt::format("{} has no member \"{}\"", Name(), *text));
  return static_cast<std::int32_t>(found - names_.begin());
}

void EnumType::Write(json::Writer& writer, const void* value) const {
  const std::int32_t number = NumberOf(value);
  if (converter_.Write) {
    converter_.Write(writer, number);
  } else if (Declares(number)) {
    writer.String(names_[number]);
  } else {
    writer.Int(number);
  }
}

void EnumType::Print(std::string& text, const void* value) const {
  const std::int32_t number = NumberOf(value);
  if (Declares(number)) {
    text += names_[number];
  } else {
    text += fmt::to_string(number);
  }
}

bool EnumType::Equal(const void* left, const void* right) const {
  return NumberOf(left) == NumberOf(right);
}

std::uint32_t EnumType::Hash(const void* value) const {
  return static_cast<std::uint32_t>(NumberOf(value));
}

}  // namespace quennath::wire::record
