/*
 * Looks up avatar pictures by key and puts them on badges; `Wear` relies on `Portrait` for the
 * lookup and its warning.
 */
#include "menus/kit/avatar_portraits.h"

#include <variant>

#include "core/log.h"
#include "platform/ui/element.h"
#include "presentation/services/pictures.h"

namespace quennath::menus {

ui::Picture Avatars::Portrait(std::string_view key) {
  if (key.empty()) return {};
  ui::Picture portrait = presentation::Pictures::Avatar(key);
  if (std::holds_alternative<std::monostate>(portrait))
    log::Warning("there is no avatar named {} at Resources/{}", key, Folder);
  return portrait;
}

void Avatars::Wear(ui::Element& badge, std::string_view key) {
  const ui::Ref<> face = badge.Find(FaceName);
  // Returning before the lookup means a badge without a face loads nothing and logs no warning.
  if (!face) return;
  ui::Picture portrait = Portrait(key);
  // An empty key lands here too, and clears the earlier portrait.
  if (std::holds_alternative<std::monostate>(portrait))
    face->Style().Clear(ui::style::BackgroundImage);
  else
    face->Style().Set(ui::style::BackgroundImage, std::move(portrait));
}

}  // namespace quennath::menus
