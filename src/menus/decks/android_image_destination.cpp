/*
 * Hands a deck's picture, as encoded bytes, to a Java plug-in through one static call over the
 * host bridge. Save and Copy differ in the plug-in method and the file name they pass to Handed.
 * Handed makes the call and turns its boolean answer, or a standard exception, into an
 * ImageHandoff, so such a failure of the bridge does not reach the caller.
 */
#include "menus/decks/android_image_destination.h"

#include <exception>

#include "core/log.h"
#include "platform/host/java_bridge.h"

namespace quennath::menus {

using host::Java;
using host::JavaType;
using host::JavaValue;

ImageHandoff AndroidImageDestination::Save(std::span<const std::byte> png,
                                           const std::optional<std::string>& suggestedName) {
  // An empty name counts as no name, so a suggestion of "" is shared as deck.png.
  const bool named = suggestedName && !suggestedName->empty();
  return Handed("share", png, named ? *suggestedName : std::string(DefaultName));
}

ImageHandoff AndroidImageDestination::Copy(std::span<const std::byte> png) {
  return Handed("copy", png, std::string(CopyName));
}

ImageHandoff AndroidImageDestination::Handed(std::string_view method,
                                             std::span<const std::byte> png,
                                             const std::string& fileName) {
  if (png.empty()) return ImageHandoff::Failed;
  try {
    const host::JavaRef activity = Java::CurrentActivity();
    const host::JavaRef plugIn = Java::Class(PlugIn);
    const bool handed = Java::CallStatic(plugIn, method, JavaType::Boolean,
                                         {JavaValue::Object(activity), JavaValue::Bytes(png),
                                          JavaValue::String(fileName)})
                            .AsBoolean();
    return handed ? ImageHandoff::Done : ImageHandoff::Failed;
  } catch (const std::exception& error) {
    log::Warning("The deck's picture was not handed on ({}): {}", method, error.what());
    return ImageHandoff::Failed;
  }
}

}  // namespace quennath::menus
