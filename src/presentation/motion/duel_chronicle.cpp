/*
 * Turns the events of a duel into the rows of a text log and keeps what it needs to word later
 * ones. `Hear` walks the history and passes each event with its successor to `Heard`; sentences
 * are filled by `Filled`, with `Say` and `Said` settling the capital, and rows are appended by
 * `Line` or, for a turn's heading, by `TurnBegan`. The `Learn` overloads and `Toss` append
 * nothing: they store side knowledge, which has to arrive before `Hear` to be at hand for the same
 * events. Rows written while a chain is open share one `ChronicleChain`, which `Unchained` closes
 * once the stack is empty.
 */
#include "presentation/motion/duel_chronicle.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/unicode.h"
#include "session/offers.h"
#include "words/duel/board_words.h"
#include "words/duel/narration.h"
#include "words/duel/play_words.h"

namespace quennath::presentation {
namespace {

using words::Narration;
using words::Phrase;

// Zones that belong to no single seat, such as the arena, fall to the default and give none, so
// callers need a fallback for the seat.
std::optional<wire::PlayerId> SeatOfZone(const wire::ZoneRef& zone) {
  using Tag = wire::ZoneRef::Tag;
  switch (zone.Kind()) {
    case Tag::Hand: return zone.As<wire::ZoneRef::Hand>()->Player;
    case Tag::Army: return zone.As<wire::ZoneRef::Army>()->Player;
    case Tag::TrapZone: return zone.As<wire::ZoneRef::TrapZone>()->Player;
    case Tag::Legend: return zone.As<wire::ZoneRef::Legend>()->Player;
    case Tag::Discard: return zone.As<wire::ZoneRef::Discard>()->Player;
    case Tag::Exile: return zone.As<wire::ZoneRef::Exile>()->Player;
    case Tag::Reserve: return zone.As<wire::ZoneRef::Reserve>()->Player;
    case Tag::MainDeck: return zone.As<wire::ZoneRef::MainDeck>()->Player;
    case Tag::NexusDeck: return zone.As<wire::ZoneRef::NexusDeck>()->Player;
    default: return std::nullopt;
  }
}

// A name without a card-text translation stays in English rather than becoming empty.
std::string Translated(std::string_view english) {
  return Narration::Card(english).value_or(std::string(english));
}

/// The verbs a card search names, by `PileKeyword`.
constexpr std::pair<wire::PileKeyword, Phrase> kVerbs[12] = {
    {wire::PileKeyword::Search, Phrase::KeywordSearched},
    {wire::PileKeyword::Recruit, Phrase::KeywordRecruited},
    {wire::PileKeyword::Resurrect, Phrase::KeywordResurrected},
    {wire::PileKeyword::Recycle, Phrase::KeywordRecycled},
    {wire::PileKeyword::Bounce, Phrase::KeywordBounced},
    {wire::PileKeyword::Spin, Phrase::KeywordSpun},
    {wire::PileKeyword::Steal, Phrase::KeywordStole},
    {wire::PileKeyword::FreeEquip, Phrase::KeywordEquipped},
    {wire::PileKeyword::Refund, Phrase::KeywordRefunded},
    {wire::PileKeyword::Dump, Phrase::KeywordDumped},
    {wire::PileKeyword::PlayLegend, Phrase::KeywordPlayedLegend},
    {wire::PileKeyword::Swap, Phrase::KeywordSwapped},
};

}  // namespace

ChronicleEntry::ChronicleEntry(std::string text, std::optional<std::string> notice,
                               std::optional<wire::PlayerId> actor, bool heading,
                               std::shared_ptr<const ChronicleChain> chain, std::optional<int> link)
    : text_(std::move(text)),
      notice_(std::move(notice)),
      actor_(actor),
      heading_(heading),
      chain_(std::move(chain)),
      link_(link) {}

// Replaces only the text. The chain pointer and link number carry over, so the row keeps its place
// in a bracket, and the notice keeps the words it was first given.
ChronicleEntry ChronicleEntry::Reworded(std::string text) const {
  return ChronicleEntry(std::move(text), notice_, actor_, heading_, chain_, link_);
}

DuelChronicle::DuelChronicle(wire::PlayerId viewer, CardLookup cards, SeatNames names,
                             bool replaying)
    : viewer_(viewer), cards_(std::move(cards)), names_(std::move(names)), replaying_(replaying) {
  // Tests the members, since the parameters have already been moved from. Checking here makes an
  // empty function fail at construction instead of at the first event that needs a name.
  if (!cards_) throw ArgumentError("cards", "the duel log needs a card lookup");
  if (!names_) throw ArgumentError("names", "the duel log needs the seats' names");
}

DuelChronicle::CardLookup DuelChronicle::Looking(const words::IBoardWords& board) {
  // Captures the board by reference and asks it anew on every call, so the answer follows the
  // board's present state and not the state when the event happened.
  return [&board](wire::CardInstanceId id) -> std::optional<ChronicledCard> {
    const std::optional<words::ShownCard> shown = board.CardFor(id);
    if (!shown) return std::nullopt;
    ChronicledCard card{.Name = Translated(shown->DisplayName)};
    if (shown->Printing) {
      // Left in English on purpose of matching: `Name` is translated for display, while this one
      // can be compared with English constants such as `CurseFiredUnsaid`.
      card.PrintedName = shown->Printing->Name;
      card.RulesText = shown->Printing->RulesText;
    }
    card.Controller = SeatOfZone(shown->Standing);
    // Reached for a card in a zone without a seat, where the owner is the best answer left.
    if (!card.Controller && shown->Card) card.Controller = shown->Card->Owner;
    return card;
  };
}

// Hearing.

int DuelChronicle::Hear(std::span<const wire::EventView> history, int from) {
  const std::size_t before = entries_.size();
  // A negative `from` starts at 0, and one at or past the end tells nothing and returns 0.
  for (std::size_t at = static_cast<std::size_t>(std::max(0, from)); at < history.size(); ++at) {
    // Points into `history`, so it is good only during this call. The last event of a batch gets
    // null even if its successor arrives in the next batch.
    const wire::EventView* next = at + 1 < history.size() ? &history[at + 1] : nullptr;
    Heard(history[at], next);
    // A copy, not a pointer, because it must outlive the caller's span: the first event of the
    // next batch can then still be told in the light of the last one of this batch.
    previous_ = history[at];
  }
  // Counts rows, not events: one event may add none, or two when its line also brings the opening
  // heading.
  return static_cast<int>(entries_.size() - before);
}

void DuelChronicle::Learn(const session::ActionOffer* offer) {
  if (!offer) return;
  for (const session::OfferedAction& offered : offer->Actions()) {
    const wire::DuelAction& action = offered.Action();
    const wire::PendingTrigger* pending = nullptr;
    if (const auto* fire = action.As<wire::DuelAction::FireTrigger>()) pending = &fire->Trigger;
    if (const auto* decline = action.As<wire::DuelAction::DeclineTrigger>())
      pending = &decline->Trigger;
    if (const auto* quick = action.As<wire::DuelAction::UseQuickEffect>()) pending = &quick->Effect;
    // Without a card name the key would be just "#" and the effect number, shared by unrelated
    // cards.
    if (!pending || pending->CardName.empty()) continue;
    // The same card and effect offered again overwrites the earlier trigger kind.
    learned_[Key(pending->CardName, pending->EffectId)] = pending->Trigger;
  }
}

void DuelChronicle::Learn(const std::optional<wire::BattleView>& battle) {
  if (!battle) {
    aimedAt_.clear();
    aimSaid_.clear();
    return;
  }
  // Once an attacker is in `aimSaid_`, its remembered target is frozen until a call without a
  // battle clears both collections.
  if (battle->Target && !aimSaid_.contains(battle->Attacker))
    aimedAt_[battle->Attacker] = *battle->Target;
}

bool DuelChronicle::Toss(const std::optional<wire::CoinToss>& toss) {
  // Stored even while there is no coin line, so that `CoinSentence` uses the record whenever it is
  // next called.
  tossed_ = toss;
  if (coinAt_ < 0) return false;
  const auto at = static_cast<std::size_t>(coinAt_);
  std::string sentence = CoinSentence();
  // Comparing the finished sentences lets the same record come in on every refresh without
  // reporting a change.
  if (sentence == entries_[at].Text()) return false;
  entries_[at] = entries_[at].Reworded(std::move(sentence));
  return true;
}

// Writing.

void DuelChronicle::Line(std::string text, std::optional<wire::PlayerId> actor, bool notable) {
  // The opening heading is written lazily, just before the first line. A log whose first row is a
  // turn heading never gets one, since `TurnBegan` sets the flag itself.
  if (!headed_) {
    headed_ = true;
    entries_.emplace_back(Narration::Say(Phrase::LogOpening), std::nullopt, std::nullopt, true,
                          nullptr, std::nullopt);
  }
  std::optional<std::string> notice;
  // Must copy before `text` is moved into the entry below.
  if (notable) notice = text;
  entries_.emplace_back(std::move(text), std::move(notice), actor, false, chain_, linking_);
}

std::string DuelChronicle::Say(Phrase phrase, std::span<const std::string> fills) {
  std::string said = Filled(phrase, fills);
  // A sentence that opens with a name keeps that name's own spelling. The empty check also keeps
  // `Next` from reading a character that isn't there.
  if (said.empty() || Narration::Template(phrase).starts_with("{name}")) return said;
  std::size_t after = 0;
  // Works on a whole code point, since the first letter may take several bytes in UTF-8; `after`
  // then marks where the rest begins.
  const char32_t first = unicode::Next(said, after);
  std::string cased;
  unicode::Append(cased, unicode::ToUpper(first));
  return cased + said.substr(after);
}

std::string DuelChronicle::Filled(Phrase phrase, std::span<const std::string> fills) {
  std::string said;
  // Fills come in pairs of slot and value: {"n", "3", "name", "Ann"} has size 4 and fills two
  // slots. An odd or larger count throws.
  switch (fills.size()) {
    case 2: said = Narration::Say(phrase, fills[0], fills[1]); break;
    case 4: said = Narration::Say(phrase, fills[0], fills[1], fills[2], fills[3]); break;
    case 6:
      said = Narration::Say(phrase, fills[0], fills[1], fills[2], fills[3], fills[4], fills[5]);
      break;
    default:
      throw ArgumentError("fills", fmt::format("{} was said with {} fills, which is no number of "
                                               "slots and values this knows",
                                               Narration::NameOf(phrase), fills.size()));
  }
  return said;
}

std::string DuelChronicle::Said(Phrase phrase, std::initializer_list<std::string> fills) const {
  const std::vector<std::string> filled(fills);
  const std::string_view pattern = Narration::Template(phrase);
  for (std::size_t slot = 0; slot + 1 < filled.size(); slot += 2) {
    // Only the slot that opens the template matters, as only its value can stand at the start of
    // the sentence.
    if (!pattern.starts_with("{" + filled[slot] + "}")) continue;
    const std::string& value = filled[slot + 1];
    // Seats are recognised by their text, so a value spelled exactly like a seat's name is also
    // left as written.
    if (value == Name(wire::PlayerId::One) || value == Name(wire::PlayerId::Two)) {
      return Filled(phrase, filled);
    }
  }
  return Say(phrase, filled);
}

// A toss record outranks the face heard in the events: with a landed face it names that face,
// without one it says only that the coin was tossed. `coinFace_` serves while there is no record.
std::string DuelChronicle::CoinSentence() const {
  if (tossed_) {
    if (const auto face = tossed_->LandedFace())
      return Said(Phrase::LogCoin, {"face", Narration::Word(*face)});
    return Narration::Say(Phrase::LogCoinTossed);
  }
  return Said(Phrase::LogCoin, {"face", Narration::Word(coinFace_)});
}

void DuelChronicle::TurnBegan(wire::PlayerId player) {
  // Comes first so that a finished chain is closed before the heading, and lines of the new turn
  // don't join it.
  Unchained();
  active_ = player;
  doing_ = player;
  // Raised before the heading is worded: after `BeganAfter(4)` the next turn reads as 5.
  ++turn_;
  headed_ = true;
  const std::string name = Name(player);
  entries_.emplace_back(Said(Phrase::LogTurn, {"n", Number(turn_), "name", name}),
                        Said(Phrase::LogTurnBegan, {"name", name}), player, true, nullptr,
                        std::nullopt);
}

void DuelChronicle::Unchained() {
  // Effects still on the stack keep the chain open, so calling this at any boundary is harmless.
  if (!chain_ || !stack_.empty()) return;
  // Rows already written hold the same object and see it closed through their own pointers; the
  // reset below only makes the log let go of it, so later lines carry no chain.
  chain_->closed_ = true;
  chain_.reset();
}

void DuelChronicle::Ordered(wire::PlayerId hand) {
  // Told at most once, only after the coin was heard and before the first turn. A log started with
  // `BeganAfter` above 0 never tells it.
  if (orderSaid_ || !coinHeard_ || turn_ > 0) return;
  orderSaid_ = true;
  Line(Said(Phrase::LogGoesFirst, {"name", Name(hand)}), hand, true);
}

// Naming.

std::string DuelChronicle::Card(wire::CardInstanceId id) {
  // A visible name also refreshes the memory, so a renamed card is later recalled by its latest
  // name. If the lookup has no name, the remembered one is used, and a card never named is told in
  // general words.
  if (const auto known = cards_(id); known && !known->Name.empty()) {
    remembered_[id] = known->Name;
    return known->Name;
  }
  if (const auto told = remembered_.find(id); told != remembered_.end()) return told->second;
  return Narration::Say(Phrase::LogSomeCard);
}

std::string DuelChronicle::Cards(std::span<const wire::CardInstanceId> ids) {
  std::string joined;
  const std::string separator = Narration::Say(Phrase::ChoiceSeparator);
  for (std::size_t at = 0; at < ids.size(); ++at) {
    if (at > 0) joined += separator;
    joined += Card(ids[at]);
  }
  return joined;
}

std::string DuelChronicle::Unit(const wire::UnitRef& unit) {
  if (const auto* card = unit.As<wire::UnitRef::OfCard>()) return Card(card->Card);
  if (const auto* player = unit.As<wire::UnitRef::OfPlayer>()) return Name(player->Player);
  return Narration::Say(Phrase::LogSomeCard);
}

std::string DuelChronicle::Name(wire::PlayerId seat) const { return names_(seat); }

std::optional<wire::PlayerId> DuelChronicle::Controller(wire::CardInstanceId id) const {
  if (const auto known = cards_(id); known && known->Controller) return known->Controller;
  // With no controller known, the line goes to the seat held in `doing_`, which may itself be
  // none.
  return doing_;
}

std::string DuelChronicle::Where(const wire::ZoneRef& zone) {
  using Tag = wire::ZoneRef::Tag;
  switch (zone.Kind()) {
    case Tag::Hand: return Narration::Say(Phrase::ZoneHand);
    case Tag::Army: return Narration::Say(Phrase::ZoneArmy);
    case Tag::TrapZone: return Narration::Say(Phrase::ZoneTrapZone);
    case Tag::Legend: return Narration::Say(Phrase::ZoneLegend);
    // The discard zone is spoken of with the archive phrase; the two names mean the same zone
    // here.
    case Tag::Discard: return Narration::Say(Phrase::ZoneArchive);
    case Tag::Exile: return Narration::Say(Phrase::ZoneExile);
    case Tag::Reserve: return Narration::Say(Phrase::ZoneReserve);
    case Tag::MainDeck: return Narration::Say(Phrase::ZoneMainDeck);
    case Tag::NexusDeck: return Narration::Say(Phrase::ZoneNexusDeck);
    case Tag::Arena: return Narration::Say(Phrase::ZoneArena);
    // Takes any zone kind not listed above, not just attached cards.
    default: return Narration::Say(Phrase::ZoneAttached);
  }
}

std::optional<wire::PlayerId> DuelChronicle::PlayerOf(const wire::ZoneRef& zone) {
  return SeatOfZone(zone);
}

// The prefixes keep a card and a player apart in one map, and going through `CardKey` makes a unit
// and a bare card id reach the same statuses.
std::string DuelChronicle::UnitKey(const wire::UnitRef& unit) {
  if (const auto* card = unit.As<wire::UnitRef::OfCard>()) return CardKey(card->Card);
  if (const auto* player = unit.As<wire::UnitRef::OfPlayer>())
    return "player " + wire::Name(player->Player);
  return "unit";
}

std::string DuelChronicle::CardKey(wire::CardInstanceId card) {
  return "card " + Number(card.Value);
}

// Effect numbers are told apart by card, so effect 2 of a card named "Ember" becomes "Ember#2".
// Storing and looking up must both use the printed name.
std::string DuelChronicle::Key(std::string_view printedName, int effectId) {
  return fmt::format("{}#{}", printedName, effectId);
}

std::string DuelChronicle::Number(std::int64_t value) { return fmt::format("{}", value); }

std::span<const std::pair<wire::PileKeyword, Phrase>> DuelChronicle::Verbs() { return kVerbs; }

bool DuelChronicle::Tells(wire::PileKeyword keyword) {
  return std::ranges::any_of(kVerbs, [&](const auto& verb) { return verb.first == keyword; });
}

std::string DuelChronicle::Verb(wire::PileKeyword keyword) {
  for (const auto& [pile, phrase] : kVerbs)
    if (pile == keyword) return Narration::Say(phrase);
  // A keyword missing from the table still gets a readable word, made from its wire name split
  // into words and lowercased; it is not translated.
  return unicode::ToLower(words::PlayWords::Spaced(wire::Name(keyword)));
}

std::string DuelChronicle::Progress(std::span<const int> progress) {
  std::string joined;
  for (std::size_t at = 0; at < progress.size(); ++at) {
    // The separator goes before all but the first number, so 2 and 5 give "2 · 5" and a single
    // number stands alone.
    if (at > 0) joined += " \u00b7 ";
    joined += Number(progress[at]);
  }
  return joined;
}

}  // namespace quennath::presentation
