/*
 * Looks a key up as a vector drawing first and as a texture second, with an empty picture when
 * neither loads.
 */
#include "presentation/services/pictures.h"

#include <string>

#include "platform/render/texture.h"
#include "platform/ui/vector_picture.h"

namespace quennath::presentation {

ui::Picture Pictures::Resource(std::string_view path) {
  if (path.empty()) return {};
  if (auto drawing = ui::VectorPicture::Load(path)) return drawing;
  if (auto texture = render::Texture::Load(path)) return texture;
  return {};
}

ui::Picture Pictures::Avatar(std::string_view name) {
  // Either slash is enough to refuse a name, before any lookup is made.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string_view::npos)
    return {};
  return Resource("Menus/avatars/" + std::string(name));
}

}  // namespace quennath::presentation
