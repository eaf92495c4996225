/*
 * Turns the tags and attribute texts of layout documents into elements and values. Add and Create
 * share one process-wide map from a tag to the function that makes its element.
 */
#include "platform/ui/element_kinds.h"

#include <map>
#include <string>
#include <utility>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "core/strings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"

namespace quennath::ui {
namespace {

using Makers = std::map<std::string, std::function<Ref<>()>, std::less<>>;

// The pack expands to one entry for each kind, so a kind listed here needs a kType and must be
// makeable without arguments.
template <class... Kinds>
Makers MakersOf() {
  return {{std::string(Kinds::kType), [] { return Make<Kinds>(); }}...};
}

struct KnownKinds {
  Makers ByTag = MakersOf<Element, Label, Button, Toggle, Image, TextField, ScrollView>();
};

}  // namespace

void ElementKinds::Add(std::string_view tag, std::function<Ref<>()> make) {
  // A tag that is already known gets the new maker, even if it is one of the toolkit's own.
  ProcessState::Get<KnownKinds>().ByTag[std::string(tag)] = std::move(make);
}

Ref<> ElementKinds::Create(std::string_view tag) {
  const Makers& makers = ProcessState::Get<KnownKinds>().ByTag;
  const auto maker = makers.find(tag);
  return maker == makers.end() ? nullptr : maker->second();
}

bool FlagAttribute(std::string_view value) {
  if (value != "true" && value != "false")
    throw ArgumentError("value", fmt::format("\"{}\" is neither true nor false", value));
  return value == "true";
}

int IntegerAttribute(std::string_view value) {
  // Tests whether there is a number, not its value, so 0 is accepted.
  if (const auto number = ParseInt32(value)) return *number;
  throw ArgumentError("value", fmt::format("\"{}\" is not a whole number", value));
}

}  // namespace quennath::ui
