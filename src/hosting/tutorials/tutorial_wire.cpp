#include "hosting/tutorials/tutorial_wire.h"

#include "core/json.h"
#include "wire/protocol_json.h"

namespace quennath::hosting {

namespace {

template <class T>
T Decoded(std::string_view json, std::string_view type) {
  const json::Document document = json::Document::Parse(json);
  if (document.Root().IsNull())
    throw json::JsonError("a " + std::string(type) +
                          " is an object, and this is a null: " + std::string(json));
  return wire::ProtocolJson::Decode<T>(json);
}

}  // namespace

std::string TutorialWire::Encode(const wire::DuelAction& action) {
  return wire::ProtocolJson::Encode(action);
}

std::string TutorialWire::Encode(const wire::OfferedOption& option) {
  return wire::ProtocolJson::Encode(option);
}

wire::DuelAction TutorialWire::DecodeAction(std::string_view json) {
  return Decoded<wire::DuelAction>(json, "DuelAction");
}

wire::OfferedOption TutorialWire::DecodeOption(std::string_view json) {
  return Decoded<wire::OfferedOption>(json, "OfferedOption");
}

}  // namespace quennath::hosting
