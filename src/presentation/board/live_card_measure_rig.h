#pragma once

#include <memory>
#include <span>

#include "platform/render/texture.h"
#include "platform/ui/element.h"
#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;

/// Many live cards at once, for measuring what they cost on screen: a grid of cards on a board of
/// their own, or a wrapping row of interface card elements. The bench and the tests call it; what
/// it makes belongs to the scene or the element tree it was made in. Main thread.
class LiveCardMeasureRig {
 public:
  /// Shared by every card the rig makes.
  static const wire::List<wire::CardView> NoCards;
  static const wire::List<wire::StatusInstance> NoStatuses;

  /// A new object "measure board" holding `count` cards in rows of `across`, centred on its
  /// origin, the first row at the top; every printing shows `art`. The printings repeat in order.
  /// Throws `ArgumentError` for no printings or fewer than one card across.
  static DuelPresenter& Board(std::span<const wire::CatalogueEntry> printings,
                              std::shared_ptr<render::Texture> art, int count, int across,
                              wire::Finish finish);
  /// One card of `presenter`'s, standing in the army and drawn by its model.
  static CardEntity& Card(DuelPresenter& presenter, const wire::CatalogueEntry& printing, int id,
                          wire::Finish finish);
  /// A wrapping row of `count` card elements `width` wide, under `root`. Throws `ArgumentError`
  /// for no printings.
  static ui::Ref<ui::Element> Tiles(ui::Element& root,
                                    std::span<const wire::CatalogueEntry> printings,
                                    std::shared_ptr<render::Texture> art, int count, float width,
                                    float margin, wire::Finish finish);
};

}  // namespace quennath::presentation
