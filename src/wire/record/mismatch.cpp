#include "wire/record/mismatch.h"

#include <fmt/format.h>

namespace quennath::wire::record {
namespace {

// A string is never quoted: it may be a secret.
std::string_view Told(const json::Value& value) {
  switch (value.Kind()) {
    case json::Kind::String: return "a string";
    case json::Kind::Array: return "an array";
    case json::Kind::Object: return "an object";
    default: return value.Raw();
  }
}

}  // namespace

Mismatch::Mismatch(std::string_view wanted, const json::Value& found)
    : JsonError(fmt::format("expected {} but found {}", wanted, Told(found))) {}

}  // namespace quennath::wire::record
