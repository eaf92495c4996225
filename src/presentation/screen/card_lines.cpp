/*
 * Turns what the board and the wire say about a card into finished sentences. OnThisCard runs the
 * whole path: it reads equipment from the entity, statuses from the two optional views, then stat
 * shares and abilities, and returns one string per line. Contribution builds on Effect for what
 * changed, and on SourceName, Granter and Lasting for where it came from and how long it stays.
 * Nothing is stored between calls: names and the turn are looked up on the board each time, so a
 * line describes the table at the moment of the call.
 */
#include "presentation/screen/card_lines.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "presentation/board/card_entity.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/duel_presenter.h"
#include "words/duel/narration.h"
#include "words/duel/play_words.h"
#include "words/text_forms.h"

namespace quennath::presentation {

using words::Narration;
using words::Phrase;

namespace {

/// The translated name of a card the table shows; "a face-down card" for one it shows by its back.
std::string Named(const CardEntity& card) {
  if (auto name = Narration::Card(card.DisplayName())) return *std::move(name);
  return Narration::Say(Phrase::FaceDownCard);
}

// The separator goes in only once something has been joined: two parts give first, separator,
// second, and an empty list gives an empty string.
std::string ListOf(const std::vector<std::string>& parts) {
  const std::string separator = Narration::Say(Phrase::InspectListSeparator);
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

}  // namespace

std::vector<std::string> CardLines::OnThisCard(
    const CardEntity& card, const std::optional<wire::CardView>& view,
    const std::optional<wire::EffectiveView>& effective) const {
  std::vector<std::string> lines;
  // Equipment is held by handle, and one that no longer resolves is passed over instead of named.
  for (const auto& attached : card.AttachedEquipment()) {
    if (const CardEntity* equipment = attached.Get())
      lines.push_back(Narration::Say(Phrase::InspectEquippedWith, "card", Named(*equipment)));
  }
  if (view) {
    for (const wire::StatusInstance& status : ByOrder(view->Statuses))
      lines.push_back(Status(status, false));
  }
  // The plain view and the effective view are independent: either may be missing, and the lines
  // gathered so far are still returned.
  if (!effective) return lines;
  for (const wire::StatusInstance& status : ByOrder(effective->HeldStatuses))
    lines.push_back(Status(status, true));
  if (!effective->Stats) return lines;
  for (const wire::StatContribution& share : effective->Stats->Contributions) {
    if (auto line = Contribution(share)) lines.push_back(*std::move(line));
  }
  if (!effective->Stats->Abilities.empty()) {
    lines.push_back(
        Narration::Say(Phrase::InspectAbilities, "list", Joined(effective->Stats->Abilities)));
  }
  return lines;
}

// The endings are appended straight to the sentence, permanent before held, and a status may carry
// both.
std::string CardLines::Status(const wire::StatusInstance& status, bool held) const {
  std::string line =
      Narration::Say(Phrase::InspectStatus, "status", Narration::Word(status.Name), "n",
                     words::Number(status.Value), "source", SourceName(status.Source));
  if (status.Permanent) line += Narration::Say(Phrase::InspectPermanent);
  if (held) line += Narration::Say(Phrase::InspectHeldByPassive);
  return line;
}

// The effect is worked out first, so a share that changes nothing gives no line whatever its
// source is. A source neither printed on a card nor granted by one is named by its spaced kind
// name.
std::optional<std::string> CardLines::Contribution(const wire::StatContribution& share) const {
  const std::optional<std::string> effect = Effect(share);
  if (!effect) return std::nullopt;
  if (const auto* printed = share.Source.As<wire::ContributionSource::PrintedOn>())
    return Narration::Say(Phrase::InspectEffect, "card", SourceName(printed->Card), "effect",
                          *effect);
  if (const auto* granted = share.Source.As<wire::ContributionSource::GrantedBy>())
    return Narration::Say(Phrase::InspectEffectFor, "card", Granter(*granted), "effect", *effect,
                          "duration", Lasting(*granted));
  return Narration::Say(Phrase::InspectEffect, "card",
                        words::PlayWords::Spaced(share.Source.KindName()), "effect", *effect);
}

// Zero deltas are left out. A share of +2 attack and -1 health gives two parts in that order, and
// one with both at zero and no abilities gives nullopt, which Contribution passes on.
std::optional<std::string> CardLines::Effect(const wire::StatContribution& share) {
  std::vector<std::string> parts;
  if (share.AtkDelta != 0)
    parts.push_back(Narration::Say(Phrase::InspectAtkChange, "n", Signed(share.AtkDelta)));
  if (share.MaxHpDelta != 0)
    parts.push_back(Narration::Say(Phrase::InspectMaxHpChange, "n", Signed(share.MaxHpDelta)));
  for (const wire::AbilityFlag ability : share.Abilities) parts.push_back(Narration::Word(ability));
  if (parts.empty()) return std::nullopt;
  return ListOf(parts);
}

std::string CardLines::SourceName(wire::CardInstanceId card) const {
  if (const CardEntity* entity = board_ ? board_->EntityFor(card) : nullptr) return Named(*entity);
  return Narration::Say(Phrase::InspectLeftPlay);
}

std::string CardLines::Granter(const wire::ContributionSource::GrantedBy& granted) const {
  if (board_ && granted.Source) {
    const CardEntity* entity = board_->EntityFor(*granted.Source);
    // A blank entity would only be called a face-down card, so it falls through to the name the
    // grant carries, which is used untranslated if no translation is found.
    if (entity && !entity->IsBlank()) return Named(*entity);
  }
  return Narration::Card(granted.Name).value_or(granted.Name);
}

// The order of the tests decides: Forever wins over the battle ending, and both win over counting
// turns. On turn 5, a grant expiring after turn 6 leaves 0 and reads as until end of turn, 7
// leaves 1 and reads as until the end of the next, and 8 leaves 2 and is counted.
std::string CardLines::Lasting(const wire::ContributionSource::GrantedBy& granted) const {
  if (granted.ExpiresAfterTurn == Forever) return Narration::Say(Phrase::InspectLastsForever);
  if (granted.EndsWithBattle) return Narration::Say(Phrase::InspectUntilEndOfBattle);
  const int left = TurnsLeft(granted.ExpiresAfterTurn, Turn());
  if (left < 1) return Narration::Say(Phrase::InspectUntilEndOfTurn);
  if (left == 1) return Narration::Say(Phrase::InspectUntilEndOfNextTurn);
  return Narration::Counted(Phrase::InspectForMoreTurns, left, words::Number(left));
}

std::string CardLines::Joined(std::span<const wire::AbilityFlag> abilities) {
  std::vector<std::string> words;
  for (const wire::AbilityFlag ability : abilities) words.push_back(Narration::Word(ability));
  return ListOf(words);
}

std::string CardLines::Signed(int n) { return n >= 0 ? "+" + words::Number(n) : words::Number(n); }

int CardLines::TurnsLeft(int expiresAfterTurn, int turn) {
  // Both come from the wire; a far-off pair must not wrap round into a plausible count.
  const std::int64_t left = std::int64_t{expiresAfterTurn} - turn - 1;
  // The subtraction is done in 64 bits and then clamped: 2147483647 with turn -5 gives 2147483651,
  // which becomes 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

int CardLines::Turn() const { return board_ && board_->HasView() ? board_->TurnNumber() : 0; }

}  // namespace quennath::presentation
