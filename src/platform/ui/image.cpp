/*
 * Fits a picture into an element's content box. The picture's own size decides how much room
 * Measure asks for, where PictureRect puts it, and whether a new picture needs a new layout or
 * just a repaint.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <variant>

#include <fmt/core.h>

#include "core/errors.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/vector_picture.h"

namespace quennath::ui {
namespace {

/// Zero for what has no size of its own.
Vec2 SizeOf(const Picture& picture) {
  // Either pointer may be null, which counts as having no size.
  const auto* texture = std::get_if<std::shared_ptr<render::Texture>>(&picture);
  if (texture && *texture) return (*texture)->Size();
  const auto* vector = std::get_if<std::shared_ptr<const VectorPicture>>(&picture);
  return vector && *vector ? (*vector)->Size() : Vec2{0};
}

Picture LoadPicture(std::string_view path) {
  // The vector form is tried first, and a texture is loaded where there is none.
  if (auto vector = VectorPicture::Load(path)) return vector;
  if (auto texture = render::Texture::Load(path)) return texture;
  throw ArgumentError("value", fmt::format("there is no picture \"{}\"", path));
}

}  // namespace

Image::Image(ui::Picture picture) : picture_(std::move(picture)) { MeasuresItself(); }

bool Image::SetAttribute(std::string_view name, std::string_view value) {
  if (name != "source") return Element::SetAttribute(name, value);
  SetPicture(LoadPicture(value));
  return true;
}

void Image::SetPicture(ui::Picture picture) {
  if (picture == picture_) return;
  // Compared before the move below, while the old picture is still at hand.
  if (SizeOf(picture) != SizeOf(picture_)) Remeasure();
  picture_ = std::move(picture);
  Repaint();
}

Rect Image::PictureRect() const {
  const Rect room = ContentRect();
  const Vec2 own = SizeOf(picture_);
  if (own.x <= 0 || own.y <= 0) return room;
  // The tighter side decides: a 200 by 100 picture in a 100 by 100 room is scaled by 0.5 to 100 by
  // 50. A small picture grows to fill the room.
  const Vec2 size = own * std::min(room.Width / own.x, room.Height / own.y);
  return Rect::Between(room.Center() - size / 2.f, room.Center() + size / 2.f);
}

void Image::Paint(Canvas& canvas) {
  canvas.Picture(picture_, PictureRect(), Resolved().BackgroundTint);
  Element::Paint(canvas);
}

Vec2 Image::Measure(Vec2 room) {
  const Vec2 own = SizeOf(picture_);
  if (own.x <= 0 || own.y <= 0) return Vec2{0};
  // The 1 keeps the picture from asking for more than its own size, though PictureRect may still
  // enlarge it.
  return own * std::min({1.f, room.x / own.x, room.y / own.y});
}

}  // namespace quennath::ui
