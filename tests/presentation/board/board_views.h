#pragma once

#include <optional>
#include <string>
#include <vector>

#include "presentation/board/view_zones.h"
#include "presentation/board/zone_address.h"
#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/views.h"

namespace quennath::presentation {

/// A known card printed as `definition`, with the effective values the engine always fills.
wire::CardView Card(int id, wire::PlayerId owner = wire::PlayerId::One,
                    std::string definition = "boar");
/// `wearer` with `equipment` attached.
wire::CardView Wearing(wire::CardView wearer, std::vector<wire::CardView> equipment);

/// The printings "boar" and "blade", and the keyword "Haunt".
wire::CardCatalogue SmallCatalogue();

/// Views of an empty table on turn 1: no cards anywhere, and nobody to act.
wire::PlayerView SeatView(wire::PlayerId viewer = wire::PlayerId::One);
wire::SpectatorView SpectatorOf(wire::PlayerId seat = wire::PlayerId::One);
wire::OmniscientView ReplayOf(wire::PlayerId seat = wire::PlayerId::One);

/// "One Army 2: #5 #6 | blank", one line for a zone: its cards by id, blanks as "blank", a count.
std::string Describe(const ZoneContents& zone);
/// Every zone's line, in order.
std::vector<std::string> Describe(const std::vector<ZoneContents>& zones);

inline ZoneAddress At(std::optional<wire::PlayerId> owner, ZoneKind kind, int slot = 0) {
  return {owner, kind, slot};
}

}  // namespace quennath::presentation
