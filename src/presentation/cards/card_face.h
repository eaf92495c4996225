#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/render/texture.h"

namespace quennath::presentation {

enum class CardFaceKind { Image = 0, Colour = 1, Live = 2 };

/// What one face of a card shows. An immutable value; main thread, as its texture is.
struct CardFace {
  CardFaceKind Kind = CardFaceKind::Image;
  std::shared_ptr<render::Texture> Texture;
  std::optional<std::string> ResourceName;

  static CardFace OfImage(std::shared_ptr<render::Texture> texture, std::string resource) {
    return {CardFaceKind::Image, std::move(texture), std::move(resource)};
  }

  bool operator==(const CardFace&) const = default;
};

}  // namespace quennath::presentation
