/*
 * Decodes the engine's answers and turns JSON failures into protocol exceptions that quote an
 * excerpt of the answer. `DecodeInto` fills a value whose type the caller already knows, while
 * `DiscriminatorOf` only reads which kind an answer names.
 */
#include "wire/protocol_json.h"

#include <fmt/format.h>

#include <exception>

#include "core/json.h"
#include "core/strings.h"

namespace quennath::wire {
namespace {

json::Document ParseAnswer(std::string_view text) {
  try {
    return json::Document::Parse(text);
  } catch (const json::JsonError&) {
    // Passing on the current exception keeps the parser's own error as the cause.
    throw QuennathProtocolException(
        fmt::format("the engine answered something that is not JSON at all: {}", Excerpt(text)),
        std::current_exception());
  }
}

}  // namespace

void ProtocolJson::DecodeInto(const record::Type& type, std::string_view text, void* value) {
  try {
    const auto document = json::Document::Parse(text);
    // A null is refused before the reader sees it, so it gets a message of its own.
    if (document.Root().IsNull()) {
      throw QuennathProtocolException(
          fmt::format("the engine answered a bare null: {}", Excerpt(text)));
    }
    record::ReadRoot(type, document.Root(), value);
  } catch (const json::JsonError& error) {
    // The `try` spans both parsing and reading, so text that is not JSON is reported with this
    // message too.
    throw QuennathProtocolException(
        fmt::format("this client and the engine disagree about the shape of a {}. That is a "
                    "version disagreement or a field this client does not model, and either way "
                    "it is not something a caller can act on: {}. The message was: {}",
                    type.Name(), error.what(), Excerpt(text)),
        std::current_exception());
  }
}

// For {"type":"Won"} this gives "Won"; a missing or null member gives an empty string, and a
// member of another type throws.
std::string ProtocolJson::DiscriminatorOf(std::string_view text) {
  const auto document = ParseAnswer(text);
  if (!document.Root().IsObject()) {
    throw InvalidOperationError("only a JSON object can name its kind");
  }
  const json::Value* discriminator = document.Root().Find(Discriminator);
  if (!discriminator || discriminator->IsNull()) return {};
  const auto name = discriminator->String();
  if (!name) throw InvalidOperationError("the member \"type\" is neither a string nor null");
  // Copied because `document` is destroyed on return.
  return std::string(*name);
}

}  // namespace quennath::wire
