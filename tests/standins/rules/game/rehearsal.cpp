/*
 * Lets card tests be written as short texts. `BoardOf` builds an opening from two lists of words,
 * `Run` finds each scripted step among the actions on offer by its label, and `Summary` writes the
 * position back as text. Between the steps it takes routine actions by itself, so a script names
 * just the choices that matter. `Run`, `Find` and `Take` share the one game in `Played`, which
 * moves on with each action taken.
 */
#include "rehearsal.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ranges>
#include <vector>

#include "rules/cards/card_set.h"
#include "rules/game/queries.h"

namespace quennath::rules {
namespace {

using wire::CardKind;
using wire::OfferedOption;

constexpr std::string_view kPrefix = "baseset-";

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> pieces;
  // Empty text gives no pieces, which is how an empty board or script comes to mean nothing to do.
  for (const auto piece : std::views::split(text, separator))
    pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

OpeningCard CopyOf(std::string_view name) { return {.Id = fmt::format("{}{}", kPrefix, name)}; }

void PutInPlay(const OpeningCard& card, OpeningSide& side, AuthoredStart& start) {
  // The result is used unchecked, so the name has to be that of a known card.
  switch (FindCard(card.Id)->Kind) {
    case CardKind::Creature: side.Army.push_back(card); break;
    case CardKind::LegendaryCreature: side.Legend = card; break;
    // Goes to the creature named last, so a creature has to stand before its equipment, as in
    // `blacksmith dragonsteel-sword`.
    case CardKind::Equipment: side.Army.back().Equipment.push_back(card); break;
    case CardKind::Trap: side.Traps.push_back(card); break;
    case CardKind::Arena: start.Arena = card; break;
    case CardKind::Spell: side.Hand.push_back(card); break;
    case CardKind::Wish: side.NexusDeck.push_back(card); break;
  }
}

OpeningSide SideOf(std::string_view words, AuthoredStart& start) {
  OpeningSide side;
  for (const std::string& word : Split(words, " ")) {
    const auto parts = Split(word, ":");
    // For `hp:9` this builds a card that goes unused; no lookup takes place, so it does no harm.
    const OpeningCard card = CopyOf(parts.back());
    if (parts.size() == 1) {
      PutInPlay(card, side, start);
      continue;
    }
    if (parts[0] == "hand") side.Hand.push_back(card);
    if (parts[0] == "deck") side.MainDeck.push_back(card);
    if (parts[0] == "nexus") side.NexusDeck.push_back(card);
    if (parts[0] == "archive") side.Discard.push_back(card);
    if (parts[0] == "reserve") side.Reserve.push_back(card);
    if (parts[0] == "hp") side.Life = std::stoi(parts[1]);
    if (parts[0] == "damage") side.Army.back().Damage = std::stoi(parts[1]);
  }
  // Fills the Reserve to seven, so `reserve:golden-idol` gives the idol and six Wild Boars. More
  // than seven named cards would be cut.
  side.Reserve.resize(7, CopyOf("wild-boar"));
  // Four boars follow the named cards, so there is something to draw in the later turns of a
  // script.
  side.MainDeck.resize(side.MainDeck.size() + 4, CopyOf("wild-boar"));
  return side;
}

std::string NameOf(const State& state, int card) {
  return state.Cards[card].Definition->Id.substr(kPrefix.size());
}

std::string LabelOf(const State& state, const OfferedOption& option) {
  if (const auto* card = option.As<OfferedOption::NamedCard>())
    return NameOf(state, card->Card.Value);
  if (const auto* count = option.As<OfferedOption::Counted>()) return std::to_string(count->Value);
  if (const auto* seat = option.As<OfferedOption::NamedPlayer>())
    return seat->Player == wire::PlayerId::One ? "One" : "Two";
  // Other options, such as cards to flip for payment, have no label. A script cannot name them,
  // and `Take` answers with the first.
  return "";
}

std::string LabelOf(const State& state, const wire::DuelAction& action) {
  // The label is the kind, then the card, then what sets it apart: `Attack wild-boar blacksmith`,
  // `ChooseBranch 1`, or `ChooseHandPlays 2` for a set of two cards.
  std::string label(action.KindName());
  if (const auto card = CardOf(action)) label += " " + NameOf(state, card->Value);
  if (const auto* attack = action.As<wire::DuelAction::Attack>(); attack && attack->Target) {
    label += " " + NameOf(state, attack->Target->Value);
  }
  if (const auto* branch = action.As<wire::DuelAction::ChooseBranch>())
    label += fmt::format(" {}", branch->Branch);
  if (const auto* set = action.As<wire::DuelAction::ChooseHandPlays>())
    label += fmt::format(" {}", set->Cards.size());
  return label;
}

std::string SummaryOf(const State& state, wire::PlayerId seat) {
  std::string summary = std::to_string(state[seat].Hp);
  const auto addStatuses = [&](Unit unit) {
    // Indexed by the value of the status, so the names have to keep the order of that enumeration.
    constexpr std::array kNames{"Ignite", "Golden", "Frozen", "Frostbite", "Poison"};
    for (const Status& status : state.Statuses) {
      if (status.On == unit)
        summary += fmt::format(" {}:{}", kNames[static_cast<int>(status.Name)], status.Value);
    }
  };
  // The seat's own statuses come before its hand and creatures, so in `20 Ignite:1 blacksmith 1/3
  // Ignite:1` the first belongs to the player.
  addStatuses(Unit::Of(seat));
  if (!state[seat].Hand.empty()) summary += fmt::format(" hand:{}", state[seat].Hand.size());
  if (state[seat].Reserve.size() != 7)
    summary += fmt::format(" reserve:{}", state[seat].Reserve.size());
  for (CardId creature : CreaturesOf(state, seat)) {
    const Stats stats = StatsOf(state, creature);
    summary += fmt::format(" {} {}/{}", NameOf(state, creature), stats.Atk, stats.Hp);
    addStatuses(Unit::Of(creature));
  }
  return summary;
}

}  // namespace

Opening BoardOf(std::string_view one, std::string_view two) {
  AuthoredStart start{.Turn = 5};
  // Both calls may write the arena into `start`, so this has to come before `start` is copied
  // below. An arena of Two would replace that of One.
  const std::array sides{SideOf(one, start), SideOf(two, start)};
  return {.Seed = 1, .Sides = sides, .Start = start};
}

void Rehearsal::Run(std::string_view script) {
  // The step is tried before any routine action, so a script can take a routine one itself and
  // choose its answers, as with `Interrupt > One`.
  for (const std::string& step : Split(script, "; ")) {
    while (!Take(step)) ASSERT_TRUE(TakeRoutine()) << step << " is not on offer at " << Summary();
  }
  // Settles what the last step set off, so that the summary shows a position at rest.
  while (TakeRoutine()) {
  }
}

bool Rehearsal::Offers(std::string_view action) const { return Find(action) >= 0; }

std::string Rehearsal::Summary() const {
  return SummaryOf(Played.Position(), kSeats[0]) + " | " + SummaryOf(Played.Position(), kSeats[1]);
}

int Rehearsal::Find(std::string_view action) const {
  if (!Played.ToAct()) return -1;
  const auto actions = Played.Actions(*Played.ToAct());
  const auto found = std::ranges::find_if(actions, [&](const wire::DuelAction& offered) {
    // A beginning is enough, and the first match wins: `PlayCard wild` takes the first Wild Boar
    // on offer.
    return LabelOf(Played.Position(), offered).starts_with(action);
  });
  return found == actions.end() ? -1 : static_cast<int>(found - actions.begin());
}

bool Rehearsal::Take(std::string_view step) {
  std::vector<std::string> words = Split(step, " > ");
  if (!Offers(words[0])) return false;
  Move move{.Player = *Played.ToAct(), .Action = Find(words[0])};
  std::size_t next = 1;
  Verdict verdict = Played.Play(move, &Told);
  while (const auto* question = std::get_if<wire::OfferedQuestion>(&verdict)) {
    const auto named = std::ranges::find_if(question->Options, [&](const OfferedOption& option) {
      // When no option fits, the name is kept for a later question and this one gets option 0. In
      // `PlayCard rune > Two` a payment is thus made with the first card, and `Two` waits for the
      // target.
      return next < words.size() && LabelOf(Played.Position(), option) == words[next];
    });
    const bool isNamed = named != question->Options.end();
    next += isNamed;
    move.Answers.push_back({isNamed ? static_cast<int>(named - question->Options.begin()) : 0});
    verdict = Played.Play(move, &Told);
  }
  // Catches a misspelt answer, which would otherwise pass unnoticed as a row of first options.
  EXPECT_EQ(next, words.size()) << "an answer was never on offer: " << step;
  return std::holds_alternative<Taken>(verdict);
}

bool Rehearsal::TakeRoutine() {
  // The order is the order of preference, and the entries match by their beginning, so `Take`
  // covers `TakeScriedCard`. Playing cards, attacking, blocking and ending the phase are missing
  // here, so they happen just when a script says so.
  constexpr std::array kRoutine{"Pass",         "FireTrigger", "Finish",          "Take",
                                "Interrupt",    "Reorder",     "ChooseDiscard",   "ChoosePassOn",
                                "ChooseRefund", "Return",      "LetAttackThrough"};
  return std::ranges::any_of(kRoutine, [this](const char* action) { return Take(action); });
}

}  // namespace quennath::rules
