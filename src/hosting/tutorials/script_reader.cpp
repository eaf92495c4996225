/*
 * Checks the shape of a tutorial script's parsed JSON and throws at the first fault, with the path
 * to it in the message. Small checks for one member each are combined into checks for a status, a
 * card, a side and finally a whole start. Each level extends the `place` it was given before
 * passing it down, so a deep fault still names its full path. Nothing is converted or stored: a
 * check that returns has only shown that the shape is right, not that a card id or phase exists.
 */
#include "hosting/tutorials/script_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "hosting/tutorials/tutorial.h"

namespace quennath::hosting::script {
namespace {

// Because this never returns, callers may use a value straight after the test that would have
// failed.
[[noreturn]] void Fail(std::string message) { throw TutorialFormatError(message); }

// A card entry's message carries what else may stand in its place.
constexpr std::string_view kNoAddition;
// These are spliced in right after "is a card id", hence the leading comma.
constexpr std::string_view kOrNone = ", or null for none";
constexpr std::string_view kOrEmptySlot = ", or null for an empty slot";

// Declared ahead because the card checks are mutually recursive: a card object holds equipment,
// which is a list of card entries, each of which may be a card object again.
void CheckCardEntries(const json::Value& object, std::string_view place, std::string_view key,
                      bool emptySlots);

void CheckCardEntry(const json::Value& entry, std::string_view place, std::string_view addition);

// Lists of entries other than cards say "is a list" with the member's path rather than the
// member's sentence; their entries are objects described by `what`.
template <class CheckOne>
void CheckEntryObjects(const json::Value& object, std::string_view place, std::string_view key,
                       std::string_view what, CheckOne checkOne) {
  // Only an absent member is skipped. An explicit null is not an array, so it fails.
  const json::Value* list = object.Find(key);
  if (!list) return;
  if (!list->IsArray()) Fail(fmt::format("{}.{} is a list: {}", place, key, list->Raw()));
  const std::string listPlace = Inside(place, key);
  for (std::size_t i = 0; i < list->Children().size(); ++i) {
    const json::Value& entry = list->Children()[i];
    // For the first status of a side this gives "start.playerOne.statuses[0]", which the callback
    // extends further.
    const std::string entryPlace = Entry(listPlace, i);
    if (!entry.IsObject()) Fail(fmt::format("{} is {}: {}", entryPlace, what, entry.Raw()));
    checkOne(entry, entryPlace);
  }
}

void CheckStatuses(const json::Value& object, std::string_view place) {
  CheckEntryObjects(object, place, "statuses", "a status, its `name` and its `value`",
                    [](const json::Value& status, std::string_view at) {
                      AllowOnly(status, at, {"name", "value", "permanent", "source"});
                      RequiredString(status, at, "name");
                      RequiredWhole(status, at, "value");
                      Flag(status, at, "permanent");
                      OptionalString(status, at, "source");
                    });
}

void CheckCardObject(const json::Value& card, std::string_view place) {
  // Unknown keys are refused before required ones are looked for, so a misspelt `card` is reported
  // as the unknown key it is, not as a missing `card`.
  AllowOnly(card, place,
            {"card", "finish", "damage", "equipment", "statuses", "arrivedThisTurn",
             "attacksThisTurn", "spent", "faceDown", "setThisTurn", "revealed"});
  RequiredString(card, place, "card");
  OptionalString(card, place, "finish");
  OptionalWhole(card, place, "damage");
  // Equipment may carry equipment of its own, to whatever depth the script nests it. A null entry
  // is refused here.
  CheckCardEntries(card, place, "equipment", false);
  CheckStatuses(card, place);
  Flag(card, place, "arrivedThisTurn");
  OptionalWhole(card, place, "attacksThisTurn");
  for (std::string_view flag : {"spent", "faceDown", "setThisTurn", "revealed"})
    Flag(card, place, flag);
}

void CheckCardEntry(const json::Value& entry, std::string_view place, std::string_view addition) {
  // Any string passes, even an empty one, as the id is not looked up.
  if (entry.Kind() == json::Kind::String) return;
  if (entry.IsObject()) {
    CheckCardObject(entry, place);
    return;
  }
  Fail(fmt::format(
      "{} is a card id{}: {} — a card entry is a definition id, or an object whose `card` is one",
      place, addition, entry.Raw()));
}

void CheckCardEntries(const json::Value& object, std::string_view place, std::string_view key,
                      bool emptySlots) {
  const json::Value* list = Optional(object, place, key, json::Kind::Array);
  if (!list) return;
  const std::string listPlace = Inside(place, key);
  for (std::size_t i = 0; i < list->Children().size(); ++i) {
    const json::Value& entry = list->Children()[i];
    // Skipped slots still count towards the index, so in ["a", null, 5] the fault is reported at
    // [2], the entry's real position.
    if (emptySlots && entry.IsNull()) continue;
    CheckCardEntry(entry, Entry(listPlace, i), emptySlots ? kOrEmptySlot : kNoAddition);
  }
}

// Unlike a list of cards, a single card may be written as null, which means the same as leaving it
// out.
void CheckSingleCard(const json::Value& object, std::string_view place, std::string_view key) {
  const json::Value* card = object.Find(key);
  if (!card || card->IsNull()) return;
  CheckCardEntry(*card, Inside(place, key), kOrNone);
}

void CheckSide(const json::Value& side, std::string_view place) {
  AllowOnly(side, place,
            {"life", "maxHp", "hand", "army", "legend", "reserve", "traps", "mainDeck", "nexusDeck",
             "discard", "exile", "deckOutDamage", "wishesUsedThisTurn", "effectUsagesThisTurn",
             "paymentSubstitutions", "restrictionFacts", "statuses"});
  // `life` is the one member a side must have; the others are checked only when present.
  RequiredWhole(side, place, "life");
  OptionalWhole(side, place, "maxHp");
  CheckCardEntries(side, place, "hand", false);
  // `army` and `traps` are the two zones where null may stand for an empty slot. In the other card
  // lists of a side a null is an error.
  CheckCardEntries(side, place, "army", true);
  CheckSingleCard(side, place, "legend");
  CheckCardEntries(side, place, "reserve", false);
  CheckCardEntries(side, place, "traps", true);
  for (std::string_view pile : {"mainDeck", "nexusDeck", "discard", "exile"})
    CheckCardEntries(side, place, pile, false);
  OptionalWhole(side, place, "deckOutDamage");
  OptionalWhole(side, place, "wishesUsedThisTurn");
  CheckEntryObjects(side, place, "effectUsagesThisTurn", "an effect use, `cardName` and `effectId`",
                    [](const json::Value& use, std::string_view at) {
                      AllowOnly(use, at, {"cardName", "effectId"});
                      RequiredString(use, at, "cardName");
                      RequiredWhole(use, at, "effectId");
                    });
  CheckEntryObjects(side, place, "paymentSubstitutions",
                    "a payment substitution, `hpPerIncrement` and `maxIncrements`",
                    [](const json::Value& substitution, std::string_view at) {
                      AllowOnly(substitution, at,
                                {"hpPerIncrement", "maxIncrements", "spent", "henceforth"});
                      RequiredWhole(substitution, at, "hpPerIncrement");
                      RequiredWhole(substitution, at, "maxIncrements");
                      Flag(substitution, at, "spent");
                      Flag(substitution, at, "henceforth");
                    });
  // Facts are plain strings, so they need a loop of their own: `CheckEntryObjects` would refuse an
  // entry that is not an object.
  if (const json::Value* facts = side.Find("restrictionFacts")) {
    if (!facts->IsArray())
      Fail(fmt::format("{}.restrictionFacts is a list: {}", place, facts->Raw()));
    const std::string factsPlace = Inside(place, "restrictionFacts");
    for (std::size_t i = 0; i < facts->Children().size(); ++i) {
      const json::Value& fact = facts->Children()[i];
      if (fact.Kind() != json::Kind::String)
        Fail(fmt::format("{} is a string: {}", Entry(factsPlace, i), fact.Raw()));
    }
  }
  CheckStatuses(side, place);
}

}  // namespace

std::string_view KindWord(json::Kind kind) {
  switch (kind) {
    case json::Kind::Object: return "an object";
    case json::Kind::Array: return "a list";
    case json::Kind::String: return "a string";
    case json::Kind::Number: return "a number";
    // Covers Null as well as Bool, so it reads properly only for an expected boolean.
    default: return "true or false";
  }
}

std::string Entry(std::string_view place, std::size_t index) {
  return fmt::format("{}[{}]", place, index);
}

// Paths are built by nesting the two helpers: `Entry(Inside("start.playerOne", "hand"), 1)` gives
// "start.playerOne.hand[1]".
std::string Inside(std::string_view place, std::string_view key) {
  return fmt::format("{}.{}", place, key);
}

void AllowOnly(const json::Value& object, std::string_view place,
               std::initializer_list<std::string_view> allowed) {
  std::vector<std::string_view> seen;
  for (const json::Value& member : object.Children()) {
    const std::string_view name = member.Name();
    // This test comes before the one for repeats, so an unknown key written twice is reported as
    // unknown. Names match exactly, including case.
    if (std::ranges::find(allowed, name) == allowed.end())
      Fail(fmt::format("{} has a key the contract does not name: `{}`. It may hold {}", place, name,
                       fmt::join(allowed, ", ")));
    // Repeats have to be caught here, since a lookup by key hands back a single member and would
    // leave the other unchecked.
    if (std::ranges::find(seen, name) != seen.end())
      Fail(fmt::format("{} says `{}` twice", place, name));
    seen.push_back(name);
  }
}

const json::Value* Optional(const json::Value& object, std::string_view place, std::string_view key,
                            json::Kind kind) {
  const json::Value* member = object.Find(key);
  // A member written as null has the kind Null, so it fails here and does not count as absent.
  if (member && member->Kind() != kind)
    Fail(fmt::format("{}'s `{}` is {}: {}", place, key, KindWord(kind), member->Raw()));
  return member;
}

const json::Value& Required(const json::Value& object, std::string_view place, std::string_view key,
                            json::Kind kind) {
  const json::Value* member = Optional(object, place, key, kind);
  // Reached with null only when the key is absent, because a wrong kind has already thrown in
  // `Optional`.
  if (!member) Fail(fmt::format("{} has no `{}`", place, key));
  return *member;
}

const json::Value* OptionalString(const json::Value& object, std::string_view place,
                                  std::string_view key) {
  const json::Value* member = object.Find(key);
  if (member && member->Kind() != json::Kind::String)
    Fail(fmt::format("{}.{} is a string: {}", place, key, member->Raw()));
  return member;
}

std::string_view RequiredString(const json::Value& object, std::string_view place,
                                std::string_view key) {
  const json::Value* member = OptionalString(object, place, key);
  if (!member) Fail(fmt::format("{} has no `{}`", place, key));
  // The dereference relies on `OptionalString` having refused every other kind.
  return *member->String();
}

void OptionalWhole(const json::Value& object, std::string_view place, std::string_view key) {
  // The kind is settled first, so "3" in quotes is told it should be a number, while 2.5 passes
  // this line and fails the next as not whole.
  const json::Value* number = Optional(object, place, key, json::Kind::Number);
  if (number && !number->Int32())
    Fail(fmt::format("{}.{} is a whole number: {}", place, key, number->Raw()));
}

void RequiredWhole(const json::Value& object, std::string_view place, std::string_view key) {
  // Called for its failures alone. It rules out an absent member, which `OptionalWhole` would let
  // through, and leaves the range to that check.
  Required(object, place, key, json::Kind::Number);
  OptionalWhole(object, place, key);
}

void Flag(const json::Value& object, std::string_view place, std::string_view key) {
  const json::Value* flag = object.Find(key);
  // Numbers and strings such as 1 or "true" are not taken as booleans, and neither is null.
  if (flag && flag->Kind() != json::Kind::Bool)
    Fail(fmt::format("{}.{} is true or false: {}", place, key, flag->Raw()));
}

void SeatName(const json::Value& name, std::string_view place) {
  // For a value that is not a string `text` is empty and compares unequal to both names, so it
  // fails with the same message. "one" in lower case fails too.
  const auto text = name.String();
  if (text != "One" && text != "Two")
    Fail(fmt::format("{} is \"One\" or \"Two\", and this is {}", place, name.Raw()));
}

void CheckStart(const json::Value& start, std::string_view place) {
  // Tested first because the caller may pass a value of any kind, and the checks below look up
  // members.
  if (!start.IsObject()) Fail(fmt::format("{} is an object: {}", place, start.Raw()));
  AllowOnly(start, place, {"turn", "phase", "activePlayer", "arena", "playerOne", "playerTwo"});
  RequiredWhole(start, place, "turn");
  RequiredString(start, place, "phase");
  RequiredString(start, place, "activePlayer");
  // `RequiredString` on the line above must run first: it guarantees that `Find` does not return
  // null here.
  SeatName(*start.Find("activePlayer"), Inside(place, "activePlayer"));
  CheckSingleCard(start, place, "arena");
  // Both sides are required and go through the same check. `playerOne` is checked in full first,
  // so a fault there hides any in `playerTwo` until it is mended.
  for (std::string_view key : {"playerOne", "playerTwo"})
    CheckSide(Required(start, place, key, json::Kind::Object), Inside(place, key));
}

}  // namespace quennath::hosting::script
