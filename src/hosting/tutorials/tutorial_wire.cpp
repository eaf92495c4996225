#include "hosting/tutorials/tutorial_wire.h"

#include "core/json.h"
#include "wire/record/operations.h"

namespace quennath::hosting {

namespace {

// The record tables already speak this form: they refuse undeclared members and numbers spelt as
// strings, and write compactly in declaration order. The engine protocol's codec wraps the JSON
// reader's errors in a disagreement with the engine, which is not what a script's reader reports,
// so moves go through the tables directly.
template <class T>
T Decoded(std::string_view json, std::string_view type) {
  const json::Document document = json::Document::Parse(json);
  if (document.Root().IsNull())
    throw json::JsonError("a " + std::string(type) +
                          " is an object, and this is a null: " + std::string(json));
  return wire::Read<T>(document.Root());
}

}  // namespace

std::string TutorialWire::Encode(const wire::DuelAction& action) { return wire::Write(action); }

std::string TutorialWire::Encode(const wire::OfferedOption& option) { return wire::Write(option); }

wire::DuelAction TutorialWire::DecodeAction(std::string_view json) {
  return Decoded<wire::DuelAction>(json, "DuelAction");
}

wire::OfferedOption TutorialWire::DecodeOption(std::string_view json) {
  return Decoded<wire::OfferedOption>(json, "OfferedOption");
}

}  // namespace quennath::hosting
