/*
 * Turns the JSON text of an opening into an `Opening` and throws `ArgumentError` at the first
 * thing that does not fit. `Opening::Read` checks the card set, then reads either an authored
 * start or two decklists. Below it, `Required` and `Optional` find a member by name and hand it to
 * the `Read` overload for the destination's type, which may look up further members in the same
 * way. Values are written straight into the structs, so a member left out keeps the default its
 * struct declares.
 */
#include "rules/game/opening.h"

#include <fmt/format.h>

#include <cstddef>
#include <type_traits>

#include "core/errors.h"
#include "core/json.h"
#include "rules/cards/card_set.h"
#include "wire/protocol_json.h"

namespace quennath::rules {
namespace {

[[noreturn]] void Reject(const std::string& why) { throw ArgumentError("document", why); }

// Unwraps what a typed accessor returned. An empty result means the JSON value has another type or
// does not fit, and the message quotes the raw text.
template <class T>
T Expect(const std::optional<T>& read, const json::Value& value, std::string_view what) {
  if (!read) Reject(fmt::format("`{}` holds {} where {} belongs", value.Name(), value.Raw(), what));
  return *read;
}

void Read(const json::Value& value, int& into) {
  into = Expect(value.Int32(), value, "a whole number");
}
void Read(const json::Value& value, std::int64_t& into) {
  into = Expect(value.Int64(), value, "a whole number");
}
void Read(const json::Value& value, bool& into) {
  into = Expect(value.Bool(), value, "true or false");
}
void Read(const json::Value& value, std::string& into) {
  into = Expect(value.String(), value, "a string");
}
// These must be declared before the templates below. A template's call to `Read` finds overloads
// declared above it, or else those in the namespaces of its argument types, and that second lookup
// does not enter this unnamed namespace.
void Read(const json::Value& value, OpeningStatus& into);
void Read(const json::Value& value, OpeningCard& into);
void Read(const json::Value& value, OpeningSide& into);
void Read(const json::Value& value, wire::EffectUsageView& into);
void Read(const json::Value& value, wire::PaymentSubstitution& into);

template <class Enum>
  requires std::is_enum_v<Enum>
void Read(const json::Value& value, Enum& into) {
  // The result is dropped on purpose: this only makes sure that the value is a string, so a number
  // never reaches the decoder. `Decode` then takes the raw JSON, not the unwrapped text.
  Expect(value.String(), value, "a name");
  try {
    into = wire::ProtocolJson::Decode<Enum>(value.Raw());
  } catch (const wire::QuennathProtocolException& failure) {
    // Callers are promised `ArgumentError`, so the decoder's own exception is translated.
    Reject(failure.what());
  }
  if (!wire::IsDeclared(into)) Reject(fmt::format("`{}` cannot be {}", value.Name(), value.Raw()));
}

template <class T>
void Read(const json::Value& value, std::vector<T>& into) {
  if (!value.IsArray()) Reject(fmt::format("`{}` is a list", value.Name()));
  // Each entry is built in place, in document order. For cards a null entry still adds an element,
  // so `[null, "x"]` gives two cards, the first with an empty `Id`, and "x" keeps its slot.
  for (const json::Value& entry : value.Children()) Read(entry, into.emplace_back());
}

// An absent member and an explicit null mean the same: `into` keeps its value.
template <class T>
void Optional(const json::Value& object, std::string_view name, T& into) {
  const json::Value* member = object.Find(name);
  if (member && !member->IsNull()) Read(*member, into);
}

// Only absence is refused here. A null is passed on, and the `Read` for the destination type
// decides what it means.
template <class T>
void Required(const json::Value& object, std::string_view name, T& into) {
  const json::Value* member = object.Find(name);
  if (!member) Reject(fmt::format("the opening lacks a `{}`", name));
  Read(*member, into);
}

void Read(const json::Value& value, OpeningStatus& into) {
  Required(value, "name", into.Name);
  Required(value, "value", into.Value);
  Optional(value, "permanent", into.Permanent);
  Optional(value, "source", into.Source);
}

// A card comes in three forms: null for an empty slot, a bare string for a plain copy, or an
// object with details. Equipment is itself a list of cards, so this function recurses through the
// list overload.
void Read(const json::Value& value, OpeningCard& into) {
  if (value.IsNull()) return;
  if (!value.IsObject()) return Read(value, into.Id);
  Required(value, "card", into.Id);
  Optional(value, "finish", into.Finish);
  Optional(value, "damage", into.Damage);
  Optional(value, "equipment", into.Equipment);
  Optional(value, "statuses", into.Statuses);
  Optional(value, "arrivedThisTurn", into.ArrivedThisTurn);
  Optional(value, "attacksThisTurn", into.AttacksThisTurn);
  Optional(value, "spent", into.Spent);
  // Written out because the field is a `std::optional`: it is filled only when the author says
  // something, which keeps "not said" apart from false.
  if (const json::Value* faceDown = value.Find("faceDown"); faceDown && !faceDown->IsNull())
    Read(*faceDown, into.FaceDown.emplace());
  Optional(value, "setThisTurn", into.SetThisTurn);
  Optional(value, "revealed", into.Revealed);
}

void Read(const json::Value& value, wire::EffectUsageView& into) {
  Required(value, "cardName", into.CardName);
  Required(value, "effectId", into.EffectId);
}

void Read(const json::Value& value, wire::PaymentSubstitution& into) {
  Required(value, "hpPerIncrement", into.HpPerIncrement);
  Required(value, "maxIncrements", into.MaxIncrements);
  Optional(value, "spent", into.Spent);
  Optional(value, "henceforth", into.Henceforth);
}

// Only `life` must be given. `legend` is a single card and not a list, so leaving it out or giving
// null both mean an empty zone.
void Read(const json::Value& value, OpeningSide& into) {
  Required(value, "life", into.Life);
  Optional(value, "maxHp", into.MaxHp);
  Optional(value, "hand", into.Hand);
  Optional(value, "army", into.Army);
  Optional(value, "legend", into.Legend);
  Optional(value, "reserve", into.Reserve);
  Optional(value, "traps", into.Traps);
  Optional(value, "mainDeck", into.MainDeck);
  Optional(value, "nexusDeck", into.NexusDeck);
  Optional(value, "discard", into.Discard);
  Optional(value, "exile", into.Exile);
  Optional(value, "deckOutDamage", into.DeckOutDamage);
  Optional(value, "wishesUsedThisTurn", into.WishesUsedThisTurn);
  Optional(value, "effectUsagesThisTurn", into.EffectUsagesThisTurn);
  Optional(value, "paymentSubstitutions", into.PaymentSubstitutions);
  Optional(value, "restrictionFacts", into.RestrictionFacts);
  Optional(value, "statuses", into.Statuses);
}

std::vector<OpeningCard> CardsOf(std::span<const std::string> ids) {
  std::vector<OpeningCard> cards;
  for (const std::string& id : ids) cards.push_back({.Id = id});
  return cards;
}

// Cards and finishes are two parallel lists. With no finishes, or an empty list, every card keeps
// the default finish.
std::vector<OpeningCard> ReadDeck(const json::Value& decklist, std::string_view cardsName,
                                  std::string_view finishesName) {
  std::vector<std::string> ids;
  Required(decklist, cardsName, ids);
  std::vector<wire::Finish> finishes;
  Optional(decklist, finishesName, finishes);
  // The loop below indexes `cards` by positions in `finishes`, so the lengths must agree: three
  // cards with two finishes are refused, and three with none are accepted.
  if (!finishes.empty() && finishes.size() != ids.size()) {
    Reject(fmt::format("`{}` names one finish for each card of `{}`", finishesName, cardsName));
  }
  std::vector<OpeningCard> cards = CardsOf(ids);
  for (std::size_t index = 0; index < finishes.size(); ++index)
    cards[index].Finish = finishes[index];
  return cards;
}

// Called only when the document has no `start`, which is why the message names both ways to begin.
// All but the two decks stays at the defaults of `OpeningSide`.
OpeningSide ReadDecklist(const json::Value& root, std::string_view seat) {
  const json::Value* decklist = root.Find(seat);
  if (!decklist) Reject(fmt::format("the opening has neither a `start` nor a `{}`", seat));
  return {.MainDeck = ReadDeck(*decklist, "mainDeck", "mainFinishes"),
          .NexusDeck = ReadDeck(*decklist, "nexusDeck", "nexusFinishes")};
}

// The sides are stored directly in `into`, the rest in `start`. Setting `into.Start` is what marks
// the opening as authored, since decklists fill the same `Sides`.
void ReadStart(const json::Value& value, Opening& into) {
  AuthoredStart start;
  Required(value, "turn", start.Turn);
  Required(value, "phase", start.Phase);
  Required(value, "activePlayer", start.ActivePlayer);
  Optional(value, "arena", start.Arena);
  Required(value, "playerOne", into.Sides[0]);
  Required(value, "playerTwo", into.Sides[1]);
  into.Start = start;
}

}  // namespace

OpeningSide OpeningSide::OfDeck(std::span<const std::string> main,
                                std::span<const std::string> nexus) {
  return {.MainDeck = CardsOf(main), .NexusDeck = CardsOf(nexus)};
}

Opening Opening::Read(std::string_view document) {
  const auto parsed = json::Document::TryParse(document);
  if (!parsed || !parsed->Root().IsObject()) Reject("an opening is one JSON object");
  // `root` refers into `parsed`, which must therefore live until the reading is done. The result
  // holds its own strings.
  const json::Value& root = parsed->Root();
  std::string cardSet;
  Required(root, "cardSet", cardSet);
  // Tested before the seed and the decks, so that a document for another set is refused for this
  // reason and not over some other member. Card ids are copied as plain strings and not looked up
  // here.
  if (cardSet != kCardSetName) Reject(fmt::format("there is no card set named '{}'", cardSet));
  Opening opening;
  Required(root, "seed", opening.Seed);
  Optional(root, "untimed", opening.Untimed);
  // The presence of `start` alone decides. When it is there, decklists beside it at the root are
  // ignored, and the players are read from inside `start`.
  if (const json::Value* start = root.Find("start")) {
    ReadStart(*start, opening);
  } else {
    opening.Sides = {ReadDecklist(root, "playerOne"), ReadDecklist(root, "playerTwo")};
  }
  return opening;
}

}  // namespace quennath::rules
