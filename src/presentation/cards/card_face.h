#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

enum class CardFaceKind { Image = 0, Colour = 1, Live = 2 };

/// What one face of a card shows: a picture, a flat colour, or a live face composed from a printing
/// over its art. An immutable value; main thread, as its texture is.
struct CardFace {
  CardFaceKind Kind = CardFaceKind::Image;
  /// The picture of an image face, or the art under a live face.
  std::shared_ptr<render::Texture> Texture;
  /// The resource an image face was loaded from.
  std::optional<std::string> ResourceName;
  /// Of a colour face; all zero otherwise.
  Color Colour{0, 0, 0, 0};
  /// Of a live face.
  std::optional<wire::CatalogueEntry> Printing;
  wire::Finish Finish = wire::Finish::NonFoil;

  static CardFace OfImage(std::shared_ptr<render::Texture> texture, std::string resource) {
    return {.Kind = CardFaceKind::Image,
            .Texture = std::move(texture),
            .ResourceName = std::move(resource)};
  }
  static CardFace OfLive(wire::CatalogueEntry printing, std::shared_ptr<render::Texture> art,
                         wire::Finish finish) {
    return {.Kind = CardFaceKind::Live,
            .Texture = std::move(art),
            .Printing = std::move(printing),
            .Finish = finish};
  }
  static CardFace OfColour(Color colour) {
    return {.Kind = CardFaceKind::Colour, .Colour = colour};
  }

  bool operator==(const CardFace&) const = default;
};

}  // namespace quennath::presentation
