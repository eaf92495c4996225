// What the duel log writes for each kind of event: the phrase, what fills its slots, whose line it
// is and whether it pops up as a notice.

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "presentation/motion/duel_chronicle.h"
#include "wire/rules_markup.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

using words::Narration;
using words::Phrase;
using ZoneTag = wire::ZoneRef::Tag;

// The card words in the card language, or the English itself when there is no translation, so a
// slot is not left blank for want of one.
std::string Translated(std::string_view english) {
  return Narration::Card(english).value_or(std::string(english));
}

std::optional<std::string> RenamedTo(std::string_view grant) {
  constexpr std::string_view kHead = "Renamed ";
  constexpr std::string_view kTail = " in battle";
  // The length test keeps the name from being empty and the head and tail from sharing a
  // character. They take 8 and 10 characters, so "Renamed Rex in battle", with 21, leaves the 3 of
  // "Rex". "Renamed in battle", with 17, would pass both tests below by using one space twice, and
  // is turned away here.
  if (grant.size() <= kHead.size() + kTail.size()) return std::nullopt;
  if (!grant.starts_with(kHead) || !grant.ends_with(kTail)) return std::nullopt;
  const std::string_view name =
      grant.substr(kHead.size(), grant.size() - kHead.size() - kTail.size());
  // As a regular expression's "." would, the name stays on one line.
  for (const std::string_view breaks : {"\n", "\r", "\u2028", "\u2029"})
    if (name.find(breaks) != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

// The zones where a card keeps the statuses the log has heard of. This is narrower than the
// ontoBoard test in Moved, which also takes in the arena and attached cards.
bool OnBoard(const wire::ZoneRef& zone) {
  return zone.Kind() == ZoneTag::Army || zone.Kind() == ZoneTag::Legend;
}

}  // namespace

// Writes the line for one event as the viewer received it. Disclosed events go on to Told; the
// hidden and shown kinds are worded here, the hidden ones without naming the unseen card. `next`
// is the event that follows, or null, and serves only as a look ahead: a move stays unsaid when
// the next event tells the same thing better.
void DuelChronicle::Heard(const wire::EventView& event, const wire::EventView* next) {
  using Tag = wire::EventView::Tag;
  switch (event.Kind()) {
    case Tag::Disclosed: {
      // A following event of another kind counts as none, so Told looks ahead only to a disclosed
      // one.
      const auto* following = next ? next->As<wire::EventView::Disclosed>() : nullptr;
      Told(event.As<wire::EventView::Disclosed>()->Event, following ? &following->Event : nullptr);
      return;
    }
    case Tag::HiddenCardMoved:
      MovedHidden(*event.As<wire::EventView::HiddenCardMoved>(), next);
      return;
    case Tag::HiddenTrapSet: {
      // The event itself is not asked who set the trap: MovedHidden has noted the seat from the
      // move into the trap zone. Without such a move, the seat opposite the viewer is taken.
      const wire::PlayerId setter = hiddenSetter_.value_or(wire::Other(viewer_));
      doing_ = setter;
      Line(Said(Phrase::LogSetHidden, {"name", Name(setter)}), setter, true);
      return;
    }
    case Tag::HiddenModifierGranted:
      Line(Narration::Say(Phrase::LogGrantedHidden), doing_, false);
      return;
    case Tag::HiddenModifierExpired:
      Line(Narration::Say(Phrase::LogGrantEndedHidden), doing_, false);
      return;
    case Tag::ShownModifierGranted:
      Granted(event.As<wire::EventView::ShownModifierGranted>()->Grant);
      return;
    case Tag::ShownModifierExpired: {
      const wire::GrantView& grant = event.As<wire::EventView::ShownModifierExpired>()->Grant;
      Line(Said(Phrase::LogGrantEnded,
                {"grant", Translated(grant.Name), "card", Card(grant.Target)}),
           doing_, false);
      return;
    }
    case Tag::HiddenCardTargeted: {
      const auto& targeted = *event.As<wire::EventView::HiddenCardTargeted>();
      Line(Said(Phrase::LogTargetedHidden, {"by", Card(targeted.By)}), Controller(targeted.By),
           false);
      return;
    }
    case Tag::ShownCardFound: {
      const auto& found = *event.As<wire::EventView::ShownCardFound>();
      if (found.Card) {
        Line(Said(Phrase::LogFound, {"name", Name(found.Player), "keyword", Verb(found.Keyword),
                                     "card", Card(*found.Card)}),
             found.Player, true);
      } else {
        Line(Said(Phrase::LogFoundNothing,
                  {"name", Name(found.Player), "keyword", Verb(found.Keyword)}),
             found.Player, true);
      }
      return;
    }
    case Tag::HiddenCardFound: {
      const auto& found = *event.As<wire::EventView::HiddenCardFound>();
      Line(Said(Phrase::LogFoundHidden,
                {"name", Name(found.Player), "keyword", Verb(found.Keyword)}),
           found.Player, true);
      return;
    }
    case Tag::HiddenCurseFired: CurseFired(std::nullopt); return;
    case Tag::ShownCardsLookedAt: {
      const auto& looked = *event.As<wire::EventView::ShownCardsLookedAt>();
      // An empty list would leave the "cards" slot blank, so it is worded by count, as 0.
      if (!looked.Cards.empty()) {
        const std::vector<wire::CardInstanceId> ids(looked.Cards.begin(), looked.Cards.end());
        Line(Said(Phrase::LogLookedAt, {"name", Name(looked.Player), "cards", Cards(ids)}),
             looked.Player, true);
      } else {
        Line(Said(Phrase::LogLookedAtMany, {"name", Name(looked.Player), "n", "0"}), looked.Player,
             true);
      }
      return;
    }
    case Tag::HiddenCardsLookedAt: {
      const auto& looked = *event.As<wire::EventView::HiddenCardsLookedAt>();
      // Only a count of exactly 1 takes the singular phrase; 0 goes with the plural.
      if (looked.Count == 1) {
        Line(Said(Phrase::LogLookedAtOne, {"name", Name(looked.Player)}), looked.Player, true);
      } else {
        Line(
            Said(Phrase::LogLookedAtMany, {"name", Name(looked.Player), "n", Number(looked.Count)}),
            looked.Player, true);
      }
      return;
    }
    default: return;  // a card standing unseen, and kinds this log does not know
  }
}

// Writes the line for a disclosed event. doing_ is the seat whose act is under way: cases that
// begin an act, such as a block or a trap being set, store it before writing, and cases that tell
// a consequence, such as healing or a sacrifice, put their line down to it. A new case must choose
// between the two, because a wrong doing_ also credits the lines that follow to the wrong seat.
void DuelChronicle::Told(const wire::DisclosedEvent& event, const wire::DisclosedEvent* next) {
  using E = wire::DisclosedEvent;
  using Tag = E::Tag;
  switch (event.Kind()) {
    case Tag::CardMoved: Moved(*event.As<E::CardMoved>(), next); return;
    case Tag::Shuffled: {
      const wire::ZoneRef& zone = event.As<E::Shuffled>()->Zone;
      // A shuffle names no player, so its line goes to whoever is acting, and to the zone's owner
      // when nobody is.
      Line(Said(Phrase::LogShuffled, {"zone", Where(zone)}), doing_ ? doing_ : PlayerOf(zone),
           false);
      return;
    }
    case Tag::CardRevealed: {
      const wire::CardInstanceId card = event.As<E::CardRevealed>()->Card;
      Line(Said(Phrase::LogRevealed, {"card", Card(card)}), Controller(card), false);
      return;
    }
    case Tag::ReserveCardFlipped: Flipped(*event.As<E::ReserveCardFlipped>()); return;
    case Tag::TrapSet: {
      const wire::CardInstanceId card = event.As<E::TrapSet>()->Card;
      const std::optional<wire::PlayerId> controller = Controller(card);
      // An unknown controller leaves doing_ as it was, so the current actor is not lost.
      if (controller) doing_ = controller;
      // A replay words the set trap as a hidden one, naming the player and not the card, although
      // the event discloses it. Moved does the same for its moves into the trap zone and the
      // reserve.
      if (replaying_) {
        Line(Said(Phrase::LogSetHidden, {"name", Name(doing_.value_or(wire::Other(viewer_)))}),
             controller, true);
      } else {
        Line(Said(Phrase::LogSet, {"card", Card(card)}), controller, true);
      }
      return;
    }
    case Tag::EquipmentAttached: {
      const auto& attached = *event.As<E::EquipmentAttached>();
      const std::optional<wire::PlayerId> controller = Controller(attached.Equipment);
      if (controller) doing_ = controller;
      Line(Said(Phrase::LogAttached,
                {"equipment", Card(attached.Equipment), "creature", Card(attached.Creature)}),
           controller, true);
      return;
    }
    case Tag::CreatureSacrificed:
      Line(Said(Phrase::LogSacrificed, {"card", Card(event.As<E::CreatureSacrificed>()->Card)}),
           doing_, false);
      return;
    case Tag::CreatureStolen: {
      const auto& stolen = *event.As<E::CreatureStolen>();
      Line(Said(stolen.UntilEndOfTurn ? Phrase::LogStolenForTheTurn : Phrase::LogStolen,
                {"name", Name(stolen.Thief), "card", Card(stolen.Card)}),
           stolen.Thief, false);
      return;
    }
    case Tag::DamageMarked: {
      const auto& marked = *event.As<E::DamageMarked>();
      // Ordinary damage is the starting phrase, and poison or frostbite replaces it. The line
      // belongs to the controller of the source and not of the damaged creature.
      Phrase phrase = Phrase::LogCreatureDamaged;
      if (marked.StatusType == wire::StatusDamageType::Poison) phrase = Phrase::LogPoisonDamaged;
      if (marked.StatusType == wire::StatusDamageType::Frostbite)
        phrase = Phrase::LogFrostbiteDamaged;
      Line(Said(phrase, {"card", Card(marked.Creature), "n", Number(marked.Amount), "source",
                         Card(marked.Source)}),
           Controller(marked.Source), false);
      return;
    }
    case Tag::DamageHealed: {
      const auto& healed = *event.As<E::DamageHealed>();
      Line(Said(Phrase::LogCreatureHealed,
                {"card", Card(healed.Creature), "n", Number(healed.Amount)}),
           doing_, false);
      return;
    }
    case Tag::StatusApplied: Applied(*event.As<E::StatusApplied>()); return;
    case Tag::StatusAdjusted: Adjusted(*event.As<E::StatusAdjusted>()); return;
    case Tag::StatusRemoved: Removed(*event.As<E::StatusRemoved>()); return;
    case Tag::PlayerHpChanged: HpChanged(*event.As<E::PlayerHpChanged>()); return;
    case Tag::PlayerHpSet: {
      const auto& set = *event.As<E::PlayerHpSet>();
      Line(Said(Phrase::LogHpSet, {"name", Name(set.Player), "n", Number(set.Hp)}),
           doing_.value_or(set.Player), false);
      return;
    }
    case Tag::PlayerMaxHpSet: {
      const auto& set = *event.As<E::PlayerMaxHpSet>();
      Line(Said(Phrase::LogMaxHpSet, {"name", Name(set.Player), "n", Number(set.MaxHp)}),
           doing_.value_or(set.Player), false);
      return;
    }
    case Tag::DeckOutDamageDealt: {
      const wire::PlayerId player = event.As<E::DeckOutDamageDealt>()->Player;
      Line(Said(Phrase::LogDeckOut, {"name", Name(player)}), doing_.value_or(player), false);
      return;
    }
    case Tag::AttacksDeclaredChanged: Attacked(*event.As<E::AttacksDeclaredChanged>()); return;
    case Tag::CreatureBlocked: {
      const auto& blocked = *event.As<E::CreatureBlocked>();
      doing_ = blocked.Player;
      Line(Said(Phrase::LogBlocked,
                {"blocker", Card(blocked.Blocker), "attacker", Card(blocked.Attacker)}),
           blocked.Player, true);
      return;
    }
    case Tag::DuelResultDeclared: {
      const auto& declared = *event.As<E::DuelResultDeclared>();
      // A declared result other than a win or a loss writes no line.
      if (declared.Result == wire::DuelResult::Win) {
        Line(Said(Phrase::LogWillWin, {"name", Name(declared.Player)}), doing_, false);
      } else if (declared.Result == wire::DuelResult::Lose) {
        Line(Said(Phrase::LogWillLose, {"name", Name(declared.Player)}), doing_, false);
      }
      return;
    }
    case Tag::TurnEndDeclared: Line(Narration::Say(Phrase::LogTurnEnding), doing_, false); return;
    case Tag::PhaseChanged:
      Unchained();
      // A new phase hands the action back to the active player. Without this, lines that rely on
      // doing_ would still be credited to whoever acted last in the phase before.
      doing_ = active_;
      Line(Said(Phrase::LogPhaseBegan,
                {"phase", Narration::Word(event.As<E::PhaseChanged>()->Phase)}),
           active_, false);
      return;
    case Tag::TurnAdvanced: TurnBegan(event.As<E::TurnAdvanced>()->ActivePlayer); return;
    case Tag::CoinFlipped:
      // The face is stored before CoinSentence is called, since that is given no arguments and can
      // find it only in the object's state. coinAt_ is read after Line, so that it points at the
      // last entry of the log: with five entries it is 4.
      coinHeard_ = true;
      coinFace_ = event.As<E::CoinFlipped>()->Result;
      Line(CoinSentence(), std::nullopt, false);
      coinAt_ = static_cast<int>(entries_.size()) - 1;
      return;
    case Tag::StackPushed: Pushed(*event.As<E::StackPushed>()); return;
    case Tag::StackPopped: Popped(); return;
    case Tag::StackTargetSubstituted:
      Line(Said(Phrase::LogRedirected, {"unit", Unit(event.As<E::StackTargetSubstituted>()->To)}),
           doing_, true);
      return;
    case Tag::StackEntryRemoved: {
      const int index = event.As<E::StackEntryRemoved>()->Entry;
      // Entries are counted from the bottom of the stack, as Pushed adds at the back. Removing the
      // right one keeps later pops matched with their controllers. An index out of range leaves
      // the stack alone, and the line is written all the same.
      if (index >= 0 && static_cast<std::size_t>(index) < stack_.size())
        stack_.erase(stack_.begin() + index);
      Line(Narration::Say(Phrase::LogEffectRemoved), doing_, false);
      return;
    }
    case Tag::ActionCountered:
      Line(Said(Phrase::LogCountered, {"card", Card(event.As<E::ActionCountered>()->Card)}), doing_,
           true);
      return;
    case Tag::CardTargeted: {
      const auto& targeted = *event.As<E::CardTargeted>();
      Line(Said(Phrase::LogTargeted, {"by", Card(targeted.By), "card", Card(targeted.Card)}),
           Controller(targeted.By), false);
      return;
    }
    case Tag::WindowOpened: Unchained(); return;
    case Tag::Conceded: {
      const wire::PlayerId player = event.As<E::Conceded>()->Player;
      Line(Said(Phrase::LogConceded, {"name", Name(player)}), player, true);
      return;
    }
    case Tag::TimedOut: {
      const wire::PlayerId player = event.As<E::TimedOut>()->Player;
      Line(Said(Phrase::LogTimedOut, {"name", Name(player)}), player, true);
      return;
    }
    case Tag::Abandoned: {
      const wire::PlayerId player = event.As<E::Abandoned>()->Player;
      Line(Said(Phrase::LogAbandoned, {"name", Name(player)}), player, true);
      return;
    }
    case Tag::MulliganDecided: {
      const auto& decided = *event.As<E::MulliganDecided>();
      Line(Said(decided.Mulligan ? Phrase::LogMulliganed : Phrase::LogKeptHand,
                {"name", Name(decided.Player)}),
           decided.Player, true);
      return;
    }
    case Tag::AttackLetThrough: {
      const wire::PlayerId player = event.As<E::AttackLetThrough>()->Player;
      // Letting an attack through is an act of the defender, so what follows is put down to that
      // seat until doing_ changes again.
      doing_ = player;
      Line(Said(Phrase::LogLetThrough, {"name", Name(player)}), player, true);
      return;
    }
    case Tag::TrapSettingFinished: {
      const wire::PlayerId player = event.As<E::TrapSettingFinished>()->Player;
      Line(Said(Phrase::LogTrapsDone, {"name", Name(player)}), player, false);
      return;
    }
    case Tag::EquippingFinished: {
      const wire::PlayerId player = event.As<E::EquippingFinished>()->Player;
      Line(Said(Phrase::LogEquippingDone, {"name", Name(player)}), player, false);
      return;
    }
    case Tag::RevealedCardsReordered: {
      const auto& reordered = *event.As<E::RevealedCardsReordered>();
      Line(Said(Phrase::LogReordered,
                {"name", Name(reordered.Player), "n", Number(reordered.Cards)}),
           reordered.Player, false);
      return;
    }
    case Tag::BranchChosen: {
      const auto& chosen = *event.As<E::BranchChosen>();
      // A branch without words is named by its number, counted from 1 for the reader: branch 0 is
      // said as 1. The sum is made in 64 bits, so the largest 32-bit index does not overflow.
      if (chosen.Words) {
        Line(Said(Phrase::LogBranchChosen, {"name", Name(chosen.Player), "words",
                                            Translated(*chosen.Words), "card", Card(chosen.Card)}),
             chosen.Player, true);
      } else {
        Line(Said(Phrase::LogBranchChosenUnnamed,
                  {"name", Name(chosen.Player), "n", Number(std::int64_t{chosen.Branch} + 1),
                   "card", Card(chosen.Card)}),
             chosen.Player, true);
      }
      return;
    }
    case Tag::GameEnded: {
      Unchained();
      const wire::GameResult& result = event.As<E::GameEnded>()->Result;
      // A result that is neither a win nor a draw closes the duel without a line.
      if (const auto* won = result.As<wire::GameResult::Won>()) {
        Line(Said(Phrase::LogWon, {"name", Name(won->Player)}), won->Player, true);
      } else if (result.Is<wire::GameResult::Draw>()) {
        Line(Narration::Say(Phrase::LogDrawnDuel), std::nullopt, true);
      }
      return;
    }
    case Tag::CurseFired: CurseFired(event.As<E::CurseFired>()->Card); return;
    case Tag::QuestStarted: {
      const auto& started = *event.As<E::QuestStarted>();
      Line(
          Said(Phrase::LogQuestStarted, {"name", Name(started.Player), "card", Card(started.Card)}),
          started.Player, true);
      return;
    }
    case Tag::QuestProgressed: {
      const auto& progressed = *event.As<E::QuestProgressed>();
      const std::vector<int> counts(progressed.Progress.begin(), progressed.Progress.end());
      Line(Said(Phrase::LogQuestProgressed,
                {"name", Name(progressed.Player), "progress", Progress(counts)}),
           progressed.Player, false);
      return;
    }
    case Tag::QuestCompleted: {
      const wire::PlayerId player = event.As<E::QuestCompleted>()->Player;
      Line(Said(Phrase::LogQuestCompleted, {"name", Name(player)}), player, true);
      return;
    }
    default: return;  // the kinds with nothing to tell: damage set, usage marks, windows passed...
  }
}

// Words a move whose card is known. The tests run from the particular to the general, and the
// first that fits ends the method: moves that the next event tells, replay wording, plays, draws,
// a legend changing sides, and at last the plain "from, to" line. A new case must stand above the
// plain line to be reached.
void DuelChronicle::Moved(const wire::DisclosedEvent::CardMoved& moved,
                          const wire::DisclosedEvent* next) {
  using E = wire::DisclosedEvent;
  // This comes before the early returns, so that a move left unsaid still forgets the statuses. If
  // they were kept, a card that came back to the board would go on counting from its old orders,
  // and Adjusted and Removed would look up the wrong status.
  if (!OnBoard(moved.To)) statuses_.erase(CardKey(moved.Card));
  if (next) {
    const auto* set = next->As<E::TrapSet>();
    const auto* sacrificed = next->As<E::CreatureSacrificed>();
    // Setting a trap and sacrificing a creature have events of their own, which write the line.
    // The card must be the same one, or an unrelated move just before them would be lost.
    if ((set && set->Card == moved.Card) || (sacrificed && sacrificed->Card == moved.Card)) return;
  }
  const std::optional<wire::PlayerId> from = PlayerOf(moved.From);
  const std::optional<wire::PlayerId> to = PlayerOf(moved.To);
  const ZoneTag into = moved.To.Kind();
  // `to` is dereferenced here and in the cases below, so PlayerOf must name a seat for a trap
  // zone, a reserve, a hand and a legend zone.
  if (replaying_ && into == ZoneTag::TrapZone) {
    doing_ = to;
    Line(Said(Phrase::LogSetHidden, {"name", Name(*to)}), to, true);
    return;
  }
  if (replaying_ && into == ZoneTag::Reserve) {
    Line(Said(Phrase::LogReservedHidden, {"name", Name(*to)}), doing_ ? doing_ : to, false);
    return;
  }
  const bool ontoBoard = into == ZoneTag::Army || into == ZoneTag::Legend ||
                         into == ZoneTag::Arena || into == ZoneTag::AttachedTo;
  // A cast counts as a play wherever the card goes; without one, only a move from the hand onto
  // the board does. The player is the owner of the zone the card left, and the card's controller
  // when that zone has no owner.
  if (moved.Cast || (moved.From.Kind() == ZoneTag::Hand && ontoBoard)) {
    const std::optional<wire::PlayerId> player = from ? from : Controller(moved.Card);
    if (player) doing_ = player;
    Line(Said(Phrase::LogPlayed, {"card", Card(moved.Card)}), player, true);
    return;
  }
  if (moved.From.Kind() == ZoneTag::MainDeck && into == ZoneTag::Hand) {
    Ordered(*to);
    Line(Said(Phrase::LogDrawn, {"card", Card(moved.Card)}), doing_ ? doing_ : to, false);
    return;
  }
  // The giver is the one who acts, so both doing_ and the line take the seat the legend left,
  // while the name in the text is the receiver's.
  if (moved.From.Kind() == ZoneTag::Legend && into == ZoneTag::Legend && from != to) {
    doing_ = from;
    Line(Said(Phrase::LogControlGiven, {"name", Name(*to), "card", Card(moved.Card)}), from, true);
    return;
  }
  // A move within one army says nothing. One between two armies goes on to the plain line below.
  if (moved.From.Kind() == ZoneTag::Army && into == ZoneTag::Army && from == to) return;
  // The line goes to the acting seat, then to the owner of the zone entered, then to the owner of
  // the zone left.
  Line(Said(Phrase::LogMoved,
            {"card", Card(moved.Card), "from", Where(moved.From), "to", Where(moved.To)}),
       doing_ ? doing_ : (to ? to : from), false);
}

void DuelChronicle::MovedHidden(const wire::EventView::HiddenCardMoved& moved,
                                const wire::EventView* next) {
  const std::optional<wire::PlayerId> to = PlayerOf(moved.To);
  const std::optional<wire::PlayerId> seat = to ? to : PlayerOf(moved.From);
  if (moved.To.Kind() == ZoneTag::TrapZone) {
    // The seat is noted before the look ahead returns, because the HiddenTrapSet that follows
    // reads it in Heard. When no such event follows, the move is told by the plain line at the
    // end.
    hiddenSetter_ = to;
    if (next && next->Is<wire::EventView::HiddenTrapSet>()) return;
  }
  const std::optional<wire::PlayerId> actor = doing_ ? doing_ : seat;
  if (moved.From.Kind() == ZoneTag::MainDeck && moved.To.Kind() == ZoneTag::Hand) {
    Ordered(*to);
    Line(Said(Phrase::LogDrewHidden, {"name", Name(*to)}), actor, false);
    return;
  }
  if (moved.To.Kind() == ZoneTag::Reserve) {
    Line(Said(Phrase::LogReservedHidden, {"name", Name(*to)}), actor, false);
    return;
  }
  Line(Said(Phrase::LogMovedHidden, {"from", Where(moved.From), "to", Where(moved.To)}), actor,
       false);
}

void DuelChronicle::Flipped(const wire::DisclosedEvent::ReserveCardFlipped& flipped) {
  const auto known = cards_(flipped.Card);
  const std::optional<wire::PlayerId> controller = known ? known->Controller : std::nullopt;
  const std::optional<wire::PlayerId> actor = doing_ ? doing_ : Controller(flipped.Card);
  if (flipped.Direction == wire::FlipDirection::FaceDown) {
    // The name in the replay's line is that of the card's controller, and of the acting seat when
    // the controller is not known. With neither, the line falls back to naming the card.
    const std::optional<wire::PlayerId> seat = controller ? controller : actor;
    if (replaying_ && seat) {
      Line(Said(Phrase::LogTurnedDownHidden, {"name", Name(*seat)}), actor, false);
    } else {
      Line(Said(Phrase::LogTurnedDown, {"card", Card(flipped.Card)}), actor, false);
    }
    return;
  }
  // A card turned face up is named even in a replay; only turning it down hides the name there.
  if (flipped.PaidFor) {
    Line(
        Said(Phrase::LogFlippedToPay, {"card", Card(flipped.Card), "paid", Card(*flipped.PaidFor)}),
        actor, false);
  } else {
    Line(Said(Phrase::LogFlipped, {"card", Card(flipped.Card)}), actor, false);
  }
}

void DuelChronicle::Applied(const wire::DisclosedEvent::StatusApplied& applied) {
  std::map<int, HeardStatus>& told = statuses_[UnitKey(applied.Unit)];
  // Each status on a unit is known by its order number, which later events use to point at it. A
  // new one takes the highest number held plus one: with 0 and 2 held it becomes 3, and the gap at
  // 1 stays open. The first on a unit is 0.
  const int order = told.empty() ? 0 : told.rbegin()->first + 1;
  told[order] = HeardStatus{.Name = applied.Name, .Value = applied.Value};
  const std::string unit = Unit(applied.Unit);
  const std::string n = Number(applied.Value);
  std::string text;
  switch (applied.Name) {
    case wire::StatusName::Frozen: text = Said(Phrase::LogFrozen, {"unit", unit, "n", n}); break;
    case wire::StatusName::Frostbite:
      text = Said(Phrase::LogFrostbitten, {"unit", unit, "n", n});
      break;
    case wire::StatusName::Poison: text = Said(Phrase::LogPoisoned, {"unit", unit, "n", n}); break;
    default:
      text = Said(Phrase::LogStatusApplied,
                  {"unit", unit, "status", Narration::Word(applied.Name), "n", n});
  }
  Line(std::move(text), Controller(applied.Source), false);
}

void DuelChronicle::Adjusted(const wire::DisclosedEvent::StatusAdjusted& adjusted) {
  std::map<int, HeardStatus>& told = statuses_[UnitKey(adjusted.Unit)];
  Phrase phrase = Phrase::LogStatusChanged;
  // An order the log has not heard of keeps the neutral phrase, and nothing is stored for it.
  if (const auto found = told.find(adjusted.Order); found != told.end()) {
    // The comparison must come before the new value is stored. Frozen going from 2 to 3 is told as
    // frozen longer, and from 3 to 2 as thawing; an unchanged value also counts as thawing. Poison
    // has a phrase of its own only when it rises.
    const bool rose = adjusted.Value > found->second.Value;
    if (found->second.Name == wire::StatusName::Frozen)
      phrase = rose ? Phrase::LogFrozenLonger : Phrase::LogThawing;
    if (found->second.Name == wire::StatusName::Poison && rose) phrase = Phrase::LogPoisonRose;
    found->second.Value = adjusted.Value;
  }
  Line(Said(phrase, {"unit", Unit(adjusted.Unit), "n", Number(adjusted.Value)}), doing_, false);
}

void DuelChronicle::Removed(const wire::DisclosedEvent::StatusRemoved& removed) {
  std::map<int, HeardStatus>& told = statuses_[UnitKey(removed.Unit)];
  Phrase phrase = Phrase::LogStatusRemoved;
  if (const auto found = told.find(removed.Order); found != told.end()) {
    if (found->second.Name == wire::StatusName::Frozen) phrase = Phrase::LogThawed;
    if (found->second.Name == wire::StatusName::Frostbite) phrase = Phrase::LogFrostbiteEnded;
    if (found->second.Name == wire::StatusName::Poison) phrase = Phrase::LogPoisonEnded;
    // The name is read before the entry goes, since erasing ends the iterator. The other statuses
    // keep their order numbers, which is why this is a map and not a list that would close up.
    told.erase(found);
  }
  Line(Said(phrase, {"unit", Unit(removed.Unit)}), doing_, false);
}

void DuelChronicle::HpChanged(const wire::DisclosedEvent::PlayerHpChanged& changed) {
  // In 64 bits, so that the least 32-bit delta has an absolute value too.
  const std::string n = Number(std::llabs(std::int64_t{changed.Delta}));
  const std::string name = Name(changed.Player);
  // The number is said without its sign, so a delta of -3 reads as 3 and the cause alone decides
  // whether the words tell of a gain or a loss. A payment belongs to the player who paid, whoever
  // is acting; damage belongs to the controller of its source.
  switch (changed.Cause) {
    case wire::HpChangeCause::Healing:
      Line(Said(Phrase::LogHpHealed, {"name", name, "n", n}), doing_.value_or(changed.Player),
           false);
      return;
    case wire::HpChangeCause::Paid:
      Line(Said(Phrase::LogHpPaid, {"name", name, "n", n}), changed.Player, false);
      return;
    default:
      if (changed.Source) {
        const Phrase phrase = changed.StatusType == wire::StatusDamageType::Poison
                                  ? Phrase::LogHpPoisoned
                                  : Phrase::LogHpDamaged;
        Line(Said(phrase, {"name", name, "n", n, "source", Card(*changed.Source)}),
             Controller(*changed.Source), false);
      } else {
        Line(Said(Phrase::LogHpLost, {"name", name, "n", n}), doing_, false);
      }
  }
}

void DuelChronicle::Attacked(const wire::DisclosedEvent::AttacksDeclaredChanged& attack) {
  // A count that falls back to 0 is no attack and is not told.
  if (attack.Value < 1) return;
  if (previous_) {
    const auto* disclosed = previous_->As<wire::EventView::Disclosed>();
    const auto* before =
        disclosed ? disclosed->Event.As<wire::DisclosedEvent::AttacksDeclaredChanged>() : nullptr;
    // When the event just before set the same creature's count to 0, this one is not told as a new
    // attack: 0 and then 1 for one creature writes nothing. Any event between the two breaks the
    // pair, and the attack is told.
    if (before && before->Creature == attack.Creature && before->Value == 0) return;
  }
  doing_ = attack.Player;
  std::string text;
  if (const auto aimed = aimedAt_.find(attack.Creature); aimed != aimedAt_.end()) {
    // The target is copied out before the erase, which ends the iterator. Erasing it keeps the
    // creature's next attack from naming the same target again, and aimSaid_ records that this one
    // has been told.
    const wire::CardInstanceId target = aimed->second;
    aimedAt_.erase(aimed);
    aimSaid_.insert(attack.Creature);
    text = Said(Phrase::LogAttackedFrozen, {"card", Card(attack.Creature), "target", Card(target)});
  } else {
    text = Said(Phrase::LogAttacked, {"card", Card(attack.Creature)});
  }
  Line(std::move(text), attack.Player, true);
}

// Follows an entry onto the stack and tells the effect it brings. stack_ mirrors the duel's stack,
// so an entry that writes no line must still be pushed, or Popped would take the wrong one. Each
// push also counts as one link of the chain, which the first push creates.
void DuelChronicle::Pushed(const wire::DisclosedEvent::StackPushed& pushed) {
  resolving_.reset();
  if (!chain_) chain_ = std::make_shared<ChronicleChain>();
  ++chain_->links_;
  const auto* effect = pushed.Entry.As<wire::Resolvable::PendingEffect>();
  if (!effect) {
    // An entry that is no pending effect has no source card to ask, so the acting seat stands as
    // its controller.
    stack_.push_back({.Controller = doing_});
    return;
  }
  const std::optional<wire::PlayerId> controller = Controller(effect->Card);
  const std::optional<ChronicledCard> known = cards_(effect->Card);
  // The printed name is kept with the entry as it was known at the push, so that UnsaidCurse can
  // use it when the entry resolves.
  stack_.push_back({.Controller = controller,
                    .Source = effect->Card,
                    .PrintedName = known ? known->PrintedName : std::nullopt});
  if (controller) doing_ = controller;

  const std::string card = Card(effect->Card);
  std::string text;
  if (!known) {
    text = pushed.Trigger ? Said(Phrase::LogEffectOf,
                                 {"card", card, "trigger", Narration::Word(*pushed.Trigger)})
                          : Said(Phrase::LogEffectUnnamed, {"card", card});
  } else {
    const wire::PrintedText printed = wire::RulesMarkup::Parse(
        Narration::CardText(known->RulesText.value_or(std::string())).value_or(std::string()));
    // The trigger is looked for in three places: the event, then what was learned for this printed
    // name and effect, then the card's text when it has a single effect. A card with two effects,
    // no trigger in the event and nothing learned is told without naming the trigger.
    std::optional<wire::Trigger> trigger = pushed.Trigger;
    if (!trigger && known->PrintedName) {
      if (const auto learned = learned_.find(Key(*known->PrintedName, effect->EffectId));
          learned != learned_.end())
        trigger = learned->second;
    }
    if (!trigger && printed.Effects.size() == 1) trigger = printed.Effects.front().Trigger;
    if (!trigger) {
      text = Said(Phrase::LogEffectUnnamed, {"card", card});
    } else if (const wire::PrintedEffect* words = printed.EffectOf(*trigger);
               words && !words->Lines.empty()) {
      std::string joined;
      // The effect's lines are joined with spaces, as the log writes them into one sentence; no
      // space comes before the first.
      for (const std::string& line : words->Lines) joined += (joined.empty() ? "" : " ") + line;
      text = Said(Phrase::LogEffect,
                  {"card", card, "trigger", Narration::Word(*trigger), "text", joined});
    } else {
      text = Said(Phrase::LogEffectOf, {"card", card, "trigger", Narration::Word(*trigger)});
    }
  }
  // The link number is set for this one line and cleared straight after, so that the target lines
  // below are written without it.
  linking_ = chain_->links_;
  Line(std::move(text), doing_, true);
  linking_.reset();
  for (const wire::UnitRef& target : effect->Targets) {
    // Only players are told as targets here. Targeted cards have events of their own, CardTargeted
    // and HiddenCardTargeted, and would be said twice.
    if (const auto* player = target.As<wire::UnitRef::OfPlayer>())
      Line(Said(Phrase::LogTargeted, {"by", card, "card", Name(player->Player)}), controller,
           false);
  }
}

void DuelChronicle::Popped() {
  // Whatever was resolving is over at the next pop, even when the stack turns out to be empty.
  // Otherwise UnsaidCurse would judge a later curse by an old entry.
  resolving_.reset();
  if (stack_.empty()) return;
  Stacked top = std::move(stack_.back());
  stack_.pop_back();
  // The lines that tell what the entry does go to its controller; an entry without one leaves the
  // acting seat as it was.
  if (top.Controller) doing_ = top.Controller;
  resolving_ = std::move(top);
}

void DuelChronicle::Granted(const wire::GrantView& grant) {
  const std::optional<std::string> renamed = RenamedTo(grant.Name);
  if (!renamed) {
    Line(Said(Phrase::LogGranted, {"card", Card(grant.Target), "grant", Translated(grant.Name)}),
         doing_, false);
    return;
  }
  const std::string becomes = Translated(*renamed);
  std::string was;
  // The old name is the one the log last gave the card, else its printed name, else whatever Card
  // calls it. A card printed A that becomes B and then C is told as "A" to "B", then "B" to "C". A
  // remembered name equal to the new one is passed over, or the line would say that B becomes B.
  // Both sides of the comparison are already translated.
  if (const auto told = remembered_.find(grant.Target);
      told != remembered_.end() && told->second != becomes) {
    was = told->second;
  } else if (const auto known = cards_(grant.Target);
             known && known->PrintedName && !known->PrintedName->empty()) {
    was = Translated(*known->PrintedName);
  } else {
    was = Card(grant.Target);
  }
  remembered_[grant.Target] = becomes;
  Line(Said(Phrase::LogRenamed, {"card", was, "becomes", becomes}), doing_, true);
}

void DuelChronicle::CurseFired(std::optional<wire::CardInstanceId> card) {
  // The check covers hidden and shown curses alike, as both arrive here, the hidden ones with no
  // card.
  if (UnsaidCurse()) return;
  if (card) {
    Line(Said(Phrase::LogCurseFired, {"card", Card(*card)}), doing_, true);
  } else {
    Line(Narration::Say(Phrase::LogCurseFiredHidden), doing_, true);
  }
}

// True when the entry now resolving comes from the one card whose curse line is left out. The name
// kept at the push is preferred, and the card is looked up only when there was none. The
// comparison is with the printed name before translation, so it holds in every card language.
bool DuelChronicle::UnsaidCurse() const {
  if (!resolving_ || !resolving_->Source) return false;
  std::optional<std::string> printed = resolving_->PrintedName;
  if (!printed) {
    if (const auto known = cards_(*resolving_->Source)) printed = known->PrintedName;
  }
  // An empty optional equals no name, so a card that is still unknown has its curse told.
  return printed == CurseFiredUnsaid;
}

}  // namespace quennath::presentation
