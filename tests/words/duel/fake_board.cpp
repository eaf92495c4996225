/*
 * Holds the hand-made board that the word tests read, plus short builders for printings and stats.
 * Put files a card under its id, and CardFor hands out a view that points into the stored entry.
 */
#include "fake_board.h"

#include <utility>

#include "core/errors.h"

namespace quennath::words {

FakeBoard& FakeBoard::Put(int id, std::string name, std::optional<wire::CatalogueEntry> printing,
                          wire::ZoneRef standing, std::optional<wire::CardStatsView> stats) {
  wire::CardView view{.Id = {id}};
  // The effective view is set even without stats, because CardFor dereferences it unchecked to get
  // the name.
  view.Effective = wire::EffectiveView{.Name = std::move(name), .Stats = std::move(stats)};
  // Putting an id a second time replaces the earlier card.
  Cards[id] = {std::move(view), std::move(printing), std::move(standing)};
  return *this;
}

std::optional<ShownCard> FakeBoard::CardFor(wire::CardInstanceId id) const {
  const auto found = Cards.find(id.Value);
  if (found == Cards.end()) return std::nullopt;
  const Card& card = found->second;
  // View and printing are pointers into the map entry, so they last as long as that entry and its
  // board.
  return ShownCard{.DisplayName = card.View.Effective->Name,
                   .Card = &card.View,
                   .Printing = card.Printing ? &*card.Printing : nullptr,
                   .Standing = card.Standing};
}

wire::PlayerId FakeBoard::Viewer() const {
  if (!Seat) {
    throw InvalidOperationError(
        "this presenter has been shown no view, so there is no viewer whose board it is yet");
  }
  return *Seat;
}

wire::CatalogueEntry Printed(wire::CardKind kind, int value, wire::ResourceType resource,
                             std::string rules, std::optional<wire::CreatureStats> stats) {
  return {.Kind = kind,
          .ResourceValue = value,
          .ResourceType = resource,
          .Stats = std::move(stats),
          .RulesText = std::move(rules)};
}

wire::CardStatsView Stats(int atk, int maxHp, int currentHp) {
  return {.Atk = atk, .MaxHp = maxHp, .CurrentHp = currentHp};
}

}  // namespace quennath::words
