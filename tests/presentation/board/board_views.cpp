/*
 * Builds small card and duel views for the board tests and turns zone contents into short lines
 * that are easy to compare. The view makers share one starting state, and a test then fills in
 * just the fields it needs.
 */
#include "board_views.h"

#include <utility>

namespace quennath::presentation {

wire::CardView Card(int id, wire::PlayerId owner, std::string definition) {
  wire::CardView card;
  card.Id = {id};
  card.DefinitionId = {std::move(definition)};
  card.Owner = owner;
  // Set even for a plain card, so tests can change the effective name without first creating the
  // value.
  card.Effective = wire::EffectiveView{.Name = "Card"};
  return card;
}

wire::CardView Wearing(wire::CardView wearer, std::vector<wire::CardView> equipment) {
  wearer.AttachedEquipment = std::move(equipment);
  return wearer;
}

wire::CardCatalogue SmallCatalogue() {
  wire::CatalogueEntry boar{.Id = {"boar"}, .Name = "Wild Boar", .Kind = wire::CardKind::Creature};
  wire::CatalogueEntry blade{
      .Id = {"blade"}, .Name = "Old Blade", .Kind = wire::CardKind::Equipment};
  return {.Printings = {boar, blade}, .Keywords = {"Haunt"}};
}

namespace {

// A template because the three view types are filled through field names they have in common.
template <class View>
void Start(View& view) {
  view.TurnNumber = 1;
  view.Phase = wire::TurnPhase::Action;
  view.ActivePlayer = wire::PlayerId::One;
  view.Result = wire::GameResult::Ongoing{};
}

}  // namespace

wire::PlayerView SeatView(wire::PlayerId viewer) {
  wire::PlayerView view;
  Start(view);
  view.Viewer = viewer;
  return view;
}

wire::SpectatorView SpectatorOf(wire::PlayerId seat) {
  wire::SpectatorView view;
  Start(view);
  view.Seat = seat;
  return view;
}

wire::OmniscientView ReplayOf(wire::PlayerId seat) {
  wire::OmniscientView view;
  Start(view);
  view.Seat = seat;
  return view;
}

// A zone holding spent card 5 and a blank, with a count of 3, ends in ": #5(spent) blank count 3".
std::string Describe(const ZoneContents& zone) {
  std::string line = zone.Address.Print() + ":";
  for (const PlacedCard& placed : zone.Cards) {
    line += placed.Card ? " #" + std::to_string(placed.Card->Id.Value) : std::string(" blank");
    // Spent has three states: when it is unset nothing is printed, which differs from "(ready)".
    if (placed.Spent) line += *placed.Spent ? "(spent)" : "(ready)";
  }
  if (zone.Count) line += " count " + std::to_string(*zone.Count);
  return line;
}

std::vector<std::string> Describe(const std::vector<ZoneContents>& zones) {
  std::vector<std::string> lines;
  for (const ZoneContents& zone : zones) lines.push_back(Describe(zone));
  return lines;
}

}  // namespace quennath::presentation
