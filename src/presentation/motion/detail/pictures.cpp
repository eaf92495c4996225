/*
 * Finds pictures by resource path, and turns an avatar name into a path in one fixed folder before
 * the same lookup.
 */
#include "presentation/motion/detail/pictures.h"

#include <string>

#include "platform/render/texture.h"
#include "platform/ui/vector_picture.h"

namespace quennath::presentation::detail {

ui::Picture ResourcePicture(std::string_view path) {
  if (path.empty()) return {};
  // The vector drawing wins when a path has both kinds.
  if (auto drawing = ui::VectorPicture::Load(path)) return drawing;
  if (auto texture = render::Texture::Load(path)) return texture;
  return {};
}

ui::Picture AvatarPicture(std::string_view name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string_view::npos)
    return {};
  return ResourcePicture("Menus/avatars/" + std::string(name));
}

}  // namespace quennath::presentation::detail
