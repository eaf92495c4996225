/*
 * Picks the image destination for the platform the program runs on, and supplies the one for
 * platforms without any, which answers Unavailable without looking at the picture.
 */
#include "menus/decks/image_destination.h"

#include "menus/decks/android_image_destination.h"
#include "menus/decks/linux_image_destination.h"
#include "menus/decks/mac_image_destination.h"
#include "platform/host/device.h"

namespace quennath::menus {

ImageHandoff NoImageDestination::Save(std::span<const std::byte>,
                                      const std::optional<std::string>&) {
  return ImageHandoff::Unavailable;
}

ImageHandoff NoImageDestination::Copy(std::span<const std::byte>) {
  return ImageHandoff::Unavailable;
}

std::shared_ptr<IImageDestination> ImageDestination::ForThisDevice() {
  switch (host::Device::Platform()) {
    case host::Platform::Linux: return std::make_shared<LinuxImageDestination>();
    case host::Platform::MacOs: return std::make_shared<MacImageDestination>();
    case host::Platform::Android: return std::make_shared<AndroidImageDestination>();
    // A platform not named above still gets an object and not null, so the dialog can call it
    // without a check.
    default: return std::make_shared<NoImageDestination>();
  }
}

}  // namespace quennath::menus
