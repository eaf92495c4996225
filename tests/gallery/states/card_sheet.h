#pragma once

#include <string_view>

#include "platform/scene/scene.h"
#include "platform/ui/element.h"
#include "presentation/cards/live/live_card_element.h"
#include "wire/catalogue.h"

namespace quennath::gallery {

/// The layout of the card states: rows of card slots on the dark ground.
inline constexpr std::string_view kCardSheet = "screens/Cards.xml";
/// The moment every foil of a card state is stilled at, so that the pictures come out alike however
/// many frames the state waited for.
inline constexpr float kFoilMoment = 2.4F;

/// From the stand-in card set; throws for a name it does not have.
const wire::CatalogueEntry& CardNamed(std::string_view name);
/// A further slot at the end of the rows.
ui::Element& AddSlot(ui::Element& rows);
/// A whole live card of that printing filling `holder`, over its built-in art.
presentation::LiveCardElement& AddCard(ui::Element& holder, std::string_view name,
                                       wire::Finish finish);

}  // namespace quennath::gallery
