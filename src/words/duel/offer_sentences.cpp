// The sentences of a whole offer and of a follow-up question.

#include <vector>

#include "words/duel/detail/card_words.h"
#include "words/duel/detail/logic_words.h"
#include "words/duel/narration.h"
#include "words/duel/play_words.h"
#include "words/text_forms.h"

namespace quennath::words {
namespace {

using detail::CardWords;
using detail::LogicWords;
using wire::DuelAction;
using Arms = std::span<const DuelAction>;
using Clauses = std::vector<std::string>;

// Tells whether an offer contains at least one action of the given kind, by comparing tags. An
// empty offer holds none. The clause builders below rest on this, so ten actions of one kind still
// give a single clause.
template <class Kind>
bool Holds(Arms arms) {
  for (const DuelAction& arm : arms) {
    if (arm.Kind() == Kind::kTag) return true;
  }
  return false;
}

// Adds one clause however many actions of the kind are offered. The phrase must have no slots,
// because it is said without fills.
template <class Kind>
void Single(Arms arms, Clauses& clauses, Phrase clause) {
  if (Holds<Kind>(arms)) clauses.push_back(Narration::Say(clause));
}

/// One clause for a pair of kinds: the one that does something and the one that declines it.
template <class Doing, class Declining>
void Paired(Arms arms, Clauses& clauses, Phrase both, Phrase doing, Phrase declining,
            const std::optional<std::string>& attack = std::nullopt) {
  // With both kinds present the joint phrase is used, and with one present that kind's own phrase:
  // KeepHand alone gives the keep phrase, and KeepHand with MulliganHand gives the one for both.
  // With neither, nothing is added.
  const bool does = Holds<Doing>(arms);
  const bool declines = Holds<Declining>(arms);
  if (!does && !declines) return;
  const Phrase chosen = does && declines ? both : does ? doing : declining;
  // When an attack text is given, whichever phrase was chosen must have exactly the slot "attack";
  // without one, the phrase must have no slots. Otherwise Say throws.
  clauses.push_back(attack ? Narration::Say(chosen, "attack", *attack) : Narration::Say(chosen));
}

// Returns the words of the first action that carries them, be it the taking or the declining one.
// None means that Expected falls back to its general phrases.
std::optional<wire::OptionalWords> OptionalStepWords(Arms arms) {
  for (const DuelAction& arm : arms) {
    if (const auto* take = arm.As<DuelAction::TakeOptionalStep>(); take && take->Words) {
      return take->Words;
    }
    if (const auto* decline = arm.As<DuelAction::DeclineOptionalStep>();
        decline && decline->Words) {
      return decline->Words;
    }
  }
  return std::nullopt;
}

// Only a declining action marked UpTo counts. Expected uses the answer to choose cancel phrases in
// place of the ones for finding no card.
bool CancelsUpTo(Arms arms) {
  for (const DuelAction& arm : arms) {
    if (const auto* decline = arm.As<DuelAction::DeclineFoundCard>(); decline && decline->UpTo) {
      return true;
    }
  }
  return false;
}

// The attacker is named only when there is a board and it reports one; otherwise the general
// phrase for the attack is used. The result becomes the "attack" slot of the blocking phrases.
std::string Attacked(const IBoardWords* board) {
  const auto attacker = board ? board->Attacker() : std::nullopt;
  if (!attacker) return Narration::Say(Phrase::ExpectTheAttack);
  return Narration::Say(Phrase::ExpectTheAttackBy, "card", CardWords::Named(*attacker, board));
}

// True only for a card that the board knows and that stands in the viewer's own hand. An unknown
// card, or one in another player's hand, gives false.
bool InHand(wire::CardInstanceId id, const IBoardWords& board) {
  const auto card = board.CardFor(id);
  if (!card) return false;
  const auto* hand = card->Standing.As<wire::ZoneRef::Hand>();
  return hand && hand->Player == board.Viewer();
}

// One play from elsewhere is enough to make this false, since the sentence must hold for all the
// plays offered. Without a board the place of a card cannot be told, so the answer is false. An
// offer without plays would give true, so the caller checks for a play first.
bool FromTheHand(Arms arms, const IBoardWords* board) {
  if (!board) return false;
  for (const DuelAction& arm : arms) {
    if (const auto* play = arm.As<DuelAction::PlayCard>(); play && !InHand(play->Card, *board)) {
      return false;
    }
  }
  return true;
}

// Needs at least one clause; Expected returns before calling it with none. Two clauses have their
// own phrase. With three, the first two are joined by the separator into "leading" and the third
// becomes "last", so each language decides how the final alternative is attached.
std::string Alternatives(const Clauses& clauses) {
  if (clauses.size() == 1) return clauses.front();
  if (clauses.size() == 2) {
    return Narration::Say(Phrase::ChoiceOfTwo, "first", clauses[0], "second", clauses[1]);
  }
  const std::string separator = Narration::Say(Phrase::ChoiceSeparator);
  std::string leading;
  for (std::size_t index = 0; index + 1 < clauses.size(); ++index) {
    if (index > 0) leading += separator;
    leading += clauses[index];
  }
  return Narration::Say(Phrase::ChoiceOfMany, "leading", leading, "last", clauses.back());
}

}  // namespace

std::optional<std::string> PlayWords::Expected(const session::ActionOffer& offer,
                                               const IBoardWords& board) {
  // Gathers the actions into one contiguous vector, because the other overload takes a span of
  // actions and not of offer entries. The vector outlives that call.
  std::vector<DuelAction> arms;
  for (const session::OfferedAction& entry : offer.Actions()) arms.push_back(entry.Action());
  return Expected(arms, &board);
}

// The order of the steps below is the order of the alternatives in the sentence, so moving one
// changes the text. The board may be null; then the attacker is not named and plays are not said
// to come from the hand.
std::optional<std::string> PlayWords::Expected(Arms arms, const IBoardWords* board) {
  Clauses clauses;
  Single<DuelAction::ChooseTurnOrder>(arms, clauses, Phrase::ExpectTurnOrder);
  Paired<DuelAction::KeepHand, DuelAction::MulliganHand>(
      arms, clauses, Phrase::ExpectKeepOrMulligan, Phrase::ExpectKeep, Phrase::ExpectMulligan);
  Single<DuelAction::DrawCompensation>(arms, clauses, Phrase::ExpectCompensation);
  Single<DuelAction::ChooseBranch>(arms, clauses, Phrase::ExpectBranch);
  if (const auto words = OptionalStepWords(arms)) {
    // The step's own question replaces the general pair of phrases. It goes through Card, so it
    // appears in the card-text language, or in English when that has no translation.
    clauses.push_back(*Narration::Card(words->Ask));
  } else {
    Paired<DuelAction::TakeOptionalStep, DuelAction::DeclineOptionalStep>(
        arms, clauses, Phrase::ExpectOptionalStepOrDecline, Phrase::ExpectOptionalStep,
        Phrase::ExpectDeclineOptionalStep);
  }
  if (CancelsUpTo(arms)) {
    // Since an UpTo decline is known to be present, the only open question is whether a card can
    // also be taken.
    clauses.push_back(Narration::Say(Holds<DuelAction::TakeFoundCard>(arms)
                                         ? Phrase::ExpectFoundCardOrCancel
                                         : Phrase::ExpectCancelUpTo));
  } else {
    Paired<DuelAction::TakeFoundCard, DuelAction::DeclineFoundCard>(
        arms, clauses, Phrase::ExpectFoundCardOrNone, Phrase::ExpectFoundCard,
        Phrase::ExpectNoFoundCard);
  }
  Single<DuelAction::TakeScriedCard>(arms, clauses, Phrase::ExpectRevealedCard);
  Single<DuelAction::ReorderRevealedCards>(arms, clauses, Phrase::ExpectReorderRevealed);
  Single<DuelAction::PickCardsInOrder>(arms, clauses, Phrase::ExpectPickCardsInOrder);
  Single<DuelAction::ChooseDiscard>(arms, clauses, Phrase::ExpectDiscard);
  Single<DuelAction::ChoosePassOn>(arms, clauses, Phrase::ExpectPassOn);
  Single<DuelAction::ChooseHandPlays>(arms, clauses, Phrase::ExpectHandSet);
  Single<DuelAction::ChooseRefund>(arms, clauses, Phrase::ExpectRefund);
  Single<DuelAction::ReturnStolenCreature>(arms, clauses, Phrase::ExpectStolenCreature);
  // Paired would add nothing without either kind, but its arguments are evaluated first; this test
  // avoids looking up and naming an attacker that no clause needs.
  if (Holds<DuelAction::Block>(arms) || Holds<DuelAction::LetAttackThrough>(arms)) {
    Paired<DuelAction::Block, DuelAction::LetAttackThrough>(
        arms, clauses, Phrase::ExpectBlockOrLetThrough, Phrase::ExpectBlock,
        Phrase::ExpectLetThrough, Attacked(board));
  }
  Paired<DuelAction::SetTrap, DuelAction::FinishSettingTraps>(
      arms, clauses, Phrase::ExpectSetTrapOrStop, Phrase::ExpectSetTrap, Phrase::ExpectNoMoreTraps);
  Paired<DuelAction::Equip, DuelAction::FinishEquipping>(
      arms, clauses, Phrase::ExpectEquipOrStop, Phrase::ExpectEquip, Phrase::ExpectNoMoreEquipment);
  if (Holds<DuelAction::PlayCard>(arms)) {
    // The phrase for playing from the hand is used only if each offered play is of a card in the
    // viewer's hand; a single play from elsewhere, or a null board, gives the general one.
    clauses.push_back(
        Narration::Say(FromTheHand(arms, board) ? Phrase::ExpectPlayFromHand : Phrase::ExpectPlay));
  }
  Single<DuelAction::Attack>(arms, clauses, Phrase::ExpectAttack);
  // Firing and declining share one phrase, so either of them, or both together, give the same
  // clause.
  if (Holds<DuelAction::FireTrigger>(arms) || Holds<DuelAction::DeclineTrigger>(arms)) {
    clauses.push_back(Narration::Say(Phrase::ExpectTrigger));
  }
  Single<DuelAction::UseQuickEffect>(arms, clauses, Phrase::ExpectFastEffect);
  Single<DuelAction::Interrupt>(arms, clauses, Phrase::ExpectInterrupt);
  Single<DuelAction::EndPhase>(arms, clauses, Phrase::ExpectEndPhase);
  // Must stay after the other clauses, because an empty list here is what shows that passing is
  // the only thing to say. With an attack also offered, the list already holds a clause and the
  // ordinary pass phrase is used.
  if (Holds<DuelAction::Pass>(arms)) {
    clauses.push_back(
        Narration::Say(clauses.empty() ? Phrase::ExpectOnlyPass : Phrase::ExpectPass));
  }
  // Reached with an empty offer, or with one whose actions have no clause above. Returning here
  // also keeps Alternatives from getting an empty list.
  if (clauses.empty()) return std::nullopt;
  // The clauses are joined before capitalizing, so only the start of the whole sentence is
  // affected and not each alternative.
  return Capitalized(Alternatives(clauses));
}

// Picks one phrase by the kind of question and fills its slots from that kind's payload. Each Get
// must name the type that belongs to the case it stands in.
std::string PlayWords::Asked(const wire::OfferedQuestion& question) {
  using wire::Asking;
  const Asking& asks = question.Asks;
  switch (asks.Kind()) {
    case Asking::Tag::PayloadChoice: {
      const wire::OfferedChoice& slot = asks.Get<Asking::PayloadChoice>().Slot;
      // A target choice is described by its filter and a discard has its own phrase; other kinds
      // of choice share one general question.
      if (const auto* target = slot.As<wire::OfferedChoice::Target>()) {
        return Narration::Say(Phrase::AskTarget, "filter", LogicWords::Filtered(target->Spec));
      }
      if (slot.Is<wire::OfferedChoice::DiscardedCard>()) return Narration::Say(Phrase::AskDiscard);
      return Narration::Say(Phrase::AskEffectChoice);
    }
    case Asking::Tag::ResourcePayment: {
      const auto& payment = asks.Get<Asking::ResourcePayment>();
      // The amount is filled in as plain text through Say and not Counted, so the phrase keeps one
      // form whatever the amount. The resource is named in the interface language by Word.
      return Narration::Say(Phrase::AskResourcePayment, "owed", Number(payment.Owed), "resource",
                            Narration::Word(payment.Resource));
    }
    case Asking::Tag::PaymentSubstitution: return Narration::Say(Phrase::AskHpSubstitution);
    case Asking::Tag::CostArm: return Narration::Say(Phrase::AskCostArm);
    case Asking::Tag::VariableValue:
      // The variable is shown by its member name as declared, not by a translated word.
      return Narration::Say(Phrase::AskVariable, "variable",
                            wire::Name(asks.Get<Asking::VariableValue>().Variable));
    case Asking::Tag::CostCard:
      return Narration::Say(Phrase::AskCostCard, "cost",
                            LogicWords::CostWords(asks.Get<Asking::CostCard>().Cost));
    case Asking::Tag::ArmySlot: return Narration::Say(Phrase::AskArmySlot);
    case Asking::Tag::EquipmentWearer: return Narration::Say(Phrase::AskEquipmentWearer);
    case Asking::Tag::TrapZone: return Narration::Say(Phrase::AskTrapZone);
    case Asking::Tag::FoundCard: return Narration::Say(Phrase::AskFoundCard);
    case Asking::Tag::RevealedCard: return Narration::Say(Phrase::AskRevealedCard);
    case Asking::Tag::PickedCard: {
      const auto& picked = asks.Get<Asking::PickedCard>();
      return Narration::Say(Phrase::AskPickedCard, "position", Number(picked.Position), "of",
                            Number(picked.Of));
    }
    case Asking::Tag::InterruptedAction: return Narration::Say(Phrase::AskInterrupted);
    case Asking::Tag::RedirectedTarget: return Narration::Say(Phrase::AskRedirectedTarget);
    case Asking::Tag::Substitute: return Narration::Say(Phrase::AskSubstitute);
    case Asking::Tag::RefundedCard: {
      const int count = asks.Get<Asking::RefundedCard>().Count;
      // One card has a phrase without a slot; zero and the numbers above one take the phrase with
      // the count.
      if (count == 1) return Narration::Say(Phrase::AskRefundedCard);
      // A plain slot: the phrase is written for any number of cards but one.
      return Narration::Say(Phrase::AskRefundedCards, "count", Number(count));
    }
    case Asking::Tag::CompensationDraws: return Narration::Say(Phrase::AskCompensationDraws);
    // A kind without a phrase is shown as its own name split into words, so the player still sees
    // some text, though not a translated one.
    default: return Spaced(asks.KindName());
  }
}

}  // namespace quennath::words
