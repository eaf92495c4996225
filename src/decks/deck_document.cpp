/*
 * Holds one deck in memory and turns it into JSON text and back. A part keeps card ids and
 * finishes in two vectors matched by index, so whatever adds, removes or replaces a copy touches
 * both. Parsing fills the cards first and then lays the finishes over them, and it gives up on the
 * whole deck when either list is malformed. Writing leaves out what parsing would restore by
 * default, such as the finishes of an entirely plain part. Dress is optional and read leniently: a
 * bad value there is dropped, not a reason to refuse the deck.
 */
#include "decks/deck_document.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"

namespace quennath::decks {
namespace {

constexpr json::WriterOptions kIndented{.Indented = true, .EscapeForHtml = false};

// Orders finishes for `Finest`. A value outside the enumeration ranks 0 like a plain copy, so it
// can't displace one under the strict comparison there.
int Rank(Finish finish) {
  switch (finish) {
    case Finish::Foil: return 1;
    case Finish::Signature: return 2;
    default: return 0;
  }
}

[[noreturn]] void NoCopyAt(std::size_t index, std::size_t count, std::string_view message) {
  throw ArgumentOutOfRangeError(
      "index", std::to_string(index),
      message.empty() ? fmt::format("a deck part of {} copies has no copy {}", count, index)
                      : std::string(message));
}

void WriteCards(json::Writer& writer, const DeckCopies& part) {
  writer.BeginArray();
  for (const std::string& card : part) writer.String(card);
  writer.EndArray();
}

// Writes one word per copy, plain ones included, because `Finishes` matches words to cards by
// position. Three cards with only the second in foil give "nonfoil", "foil", "nonfoil".
void WriteWords(json::Writer& writer, const DeckCopies& part) {
  writer.BeginArray();
  for (const Finish finish : part.Finishes()) writer.String(DeckDocument::Word(finish));
  writer.EndArray();
}

void WriteOptional(json::Writer& writer, const std::optional<std::string>& text) {
  if (text)
    writer.String(*text);
  else
    writer.Null();
}

/// A present member that is not JSON null.
const json::Value* Present(const json::Value& object, std::string_view name) {
  const json::Value* member = object.Find(name);
  return member && !member->IsNull() ? member : nullptr;
}

/// A string that is not empty; none for anything else.
std::optional<std::string> Word(const json::Value* value) {
  if (!value) return std::nullopt;
  const auto text = value->String();
  if (!text || text->empty()) return std::nullopt;
  return std::string(*text);
}

// An absent or null member counts as success and leaves the part empty. On false the part may
// already hold the cards before the bad entry, so the caller must discard it, as `Parse` does.
bool Fill(DeckCopies& part, const json::Value& root, std::string_view name) {
  const json::Value* cards = Present(root, name);
  if (!cards) return true;
  if (!cards->IsArray()) return false;
  for (const json::Value& card : cards->Children()) {
    const auto id = card.String();
    if (!id) return false;
    part.Add(std::string(*id));
  }
  return true;
}

// Needs the part's cards in place already, since it compares lengths with them. An absent, null or
// empty list is accepted, and the copies then keep the plain finish that `Add` gave them.
bool Finishes(DeckCopies& part, const json::Value& root, std::string_view name) {
  const json::Value* words = Present(root, name);
  if (!words) return true;
  if (!words->IsArray()) return false;
  const auto entries = words->Children();
  if (entries.empty()) return true;
  // Equal lengths also keep each index passed to `Refinish` below within the part, so a bad file
  // ends in false and not in an exception.
  if (entries.size() != part.Count()) return false;
  for (std::size_t index = 0; index < entries.size(); ++index) {
    const auto word = entries[index].String();
    const auto finish = word ? DeckDocument::FinishOf(*word) : std::nullopt;
    if (!finish) return false;
    part.Refinish(index, *finish);
  }
  return true;
}

// A member that is missing, empty or not a string becomes none, unlike in `Fill`, where an entry
// that is not a string fails the parse.
DeckPresentation Dressing(const json::Value& object) {
  DeckPresentation presentation;
  presentation.Sleeve = Word(object.Find(DeckDocument::SleeveKey));
  presentation.Playmat = Word(object.Find(DeckDocument::PlaymatKey));
  presentation.Arena = Word(object.Find(DeckDocument::ArenaKey));
  const json::Value* featured = object.Find(DeckDocument::FeaturedKey);
  if (featured && featured->IsArray()) {
    const auto slots = featured->Children();
    // Stops at the shorter of the two: five entries fill three slots and the rest are ignored,
    // while one entry leaves slots 1 and 2 empty. Going further would make `Feature` throw.
    for (std::size_t slot = 0; slot < DeckPresentation::FeaturedSlots && slot < slots.size();
         ++slot)
      presentation.Feature(slot, Word(&slots[slot]));
  }
  return presentation;
}

}  // namespace

std::vector<DeckCopy> DeckCopies::Copies() const {
  std::vector<DeckCopy> copies;
  copies.reserve(cards_.size());
  for (std::size_t index = 0; index < cards_.size(); ++index)
    copies.push_back({cards_[index], finishes_[index]});
  return copies;
}

void DeckCopies::RequireCopy(std::size_t index, std::string_view message) const {
  if (index >= cards_.size()) NoCopyAt(index, cards_.size(), message);
}

const std::string& DeckCopies::operator[](std::size_t index) const {
  RequireCopy(index);
  return cards_[index];
}

Finish DeckCopies::FinishOf(std::size_t index) const {
  RequireCopy(index);
  return finishes_[index];
}

// The finish belonged to the card that was there, so it is reset. To give the new card another
// finish, call `Refinish` afterwards.
void DeckCopies::Set(std::size_t index, std::string card) {
  RequireCopy(index);
  cards_[index] = std::move(card);
  finishes_[index] = Finish::NonFoil;
}

void DeckCopies::Refinish(std::size_t index, Finish finish) {
  RequireCopy(index, "there is no copy there");
  finishes_[index] = finish;
}

void DeckCopies::Insert(std::size_t index, std::string card, Finish finish) {
  // Does not use `RequireCopy`, because an index equal to the count is valid here and appends.
  // With 3 copies, 3 is accepted and 4 throws.
  if (index > cards_.size()) NoCopyAt(index, cards_.size(), {});
  const auto at = static_cast<std::ptrdiff_t>(index);
  cards_.insert(cards_.begin() + at, std::move(card));
  finishes_.insert(finishes_.begin() + at, finish);
}

void DeckCopies::RemoveAt(std::size_t index) {
  RequireCopy(index);
  const auto at = static_cast<std::ptrdiff_t>(index);
  cards_.erase(cards_.begin() + at);
  finishes_.erase(finishes_.begin() + at);
}

void DeckCopies::Add(std::string card, Finish finish) {
  cards_.push_back(std::move(card));
  finishes_.push_back(finish);
}

void DeckCopies::Clear() {
  cards_.clear();
  finishes_.clear();
}

std::ptrdiff_t DeckCopies::IndexOf(std::string_view card) const {
  const auto found = std::ranges::find(cards_, card);
  return found == cards_.end() ? -1 : found - cards_.begin();
}

// With duplicates, only the earliest copy goes; later ones move down one place and keep their own
// finishes.
bool DeckCopies::Remove(std::string_view card) {
  const std::ptrdiff_t index = IndexOf(card);
  if (index < 0) return false;
  RemoveAt(static_cast<std::size_t>(index));
  return true;
}

bool DeckCopies::AllNonFoil() const {
  return std::ranges::all_of(finishes_, [](Finish finish) { return finish == Finish::NonFoil; });
}

void DeckPresentation::Feature(std::size_t slot, std::optional<std::string_view> definitionId) {
  if (slot >= FeaturedSlots)
    throw ArgumentOutOfRangeError("slot", std::to_string(slot),
                                  fmt::format("the display case fans {} cards", FeaturedSlots));
  // Stores its own string, so the caller's text need only last for the call. Empty text becomes
  // none, which matches how `Word` reads a file.
  featured_[slot] = definitionId && !definitionId->empty()
                        ? std::optional<std::string>(*definitionId)
                        : std::nullopt;
}

bool DeckPresentation::Empty() const {
  return !Sleeve && !Playmat && !Arena &&
         std::ranges::none_of(featured_, [](const auto& slot) { return slot.has_value(); });
}

DeckDocument::DeckDocument(std::string id, std::string name)
    : Name(std::move(name)), id_(std::move(id)) {
  // Tests the member, not the parameter, whose text has already been moved away by the initialiser
  // list.
  if (id_.empty()) throw ArgumentError("id", "a deck document needs an id");
}

std::string_view DeckDocument::Word(Finish finish) {
  switch (finish) {
    case Finish::Foil: return "foil";
    case Finish::Signature: return "signature";
    default: return "nonfoil";
  }
}

std::optional<Finish> DeckDocument::FinishOf(std::string_view word) {
  if (word == "nonfoil") return Finish::NonFoil;
  if (word == "foil") return Finish::Foil;
  if (word == "signature") return Finish::Signature;
  return std::nullopt;
}

// Scans both parts in full, as copies of one card may differ. Plain, signature and foil copies
// rank 0, 2 and 1, so the result is signature.
Finish DeckDocument::Finest(std::string_view definitionId) const {
  Finish finest = Finish::NonFoil;
  for (const DeckCopies* part : {&mainDeck_, &nexusDeck_}) {
    for (std::size_t index = 0; index < part->Count(); ++index) {
      const Finish finish = part->Finishes()[index];
      if (part->Cards()[index] == definitionId && Rank(finish) > Rank(finest)) finest = finish;
    }
  }
  return finest;
}

std::vector<std::string> DeckDocument::Printings() const {
  std::vector<std::string> printings;
  // The views point at the deck's own strings, not at those in `printings`, which may move when
  // that vector grows.
  std::unordered_set<std::string_view> seen;
  for (const DeckCopies* part : {&mainDeck_, &nexusDeck_}) {
    for (const std::string& card : *part)
      if (seen.insert(card).second) printings.push_back(card);
  }
  return printings;
}

// Goes through the constructor, so an empty new id throws here too. The copy shares nothing with
// this deck, and later changes to one leave the other alone.
DeckDocument DeckDocument::CopyAs(std::string id, std::string name) const {
  DeckDocument copy(std::move(id), std::move(name));
  copy.mainDeck_ = mainDeck_;
  copy.nexusDeck_ = nexusDeck_;
  copy.Presentation = Presentation;
  return copy;
}

// Calling this is itself a change: an undressed deck gains a presentation, compares unequal to its
// former self and has the member written. To look without attaching, read `Presentation`.
DeckPresentation& DeckDocument::Dress() {
  if (!Presentation) Presentation.emplace();
  return *Presentation;
}

std::string DeckDocument::Write() const {
  json::Writer writer(kIndented);
  writer.BeginObject();
  writer.Name(IdKey).String(id_);
  writer.Name(NameKey).String(Name);
  writer.Name(MainDeckKey);
  WriteCards(writer, mainDeck_);
  writer.Name(NexusDeckKey);
  WriteCards(writer, nexusDeck_);
  // A part without this list reads back as all plain, so nothing is lost by omitting it. An empty
  // part omits it as well.
  if (!mainDeck_.AllNonFoil()) {
    writer.Name(MainFinishesKey);
    WriteWords(writer, mainDeck_);
  }
  if (!nexusDeck_.AllNonFoil()) {
    writer.Name(NexusFinishesKey);
    WriteWords(writer, nexusDeck_);
  }
  if (Presentation) {
    writer.Name(PresentationKey).BeginObject();
    writer.Name(SleeveKey);
    WriteOptional(writer, Presentation->Sleeve);
    writer.Name(PlaymatKey);
    WriteOptional(writer, Presentation->Playmat);
    writer.Name(ArenaKey);
    WriteOptional(writer, Presentation->Arena);
    writer.Name(FeaturedKey).BeginArray();
    // Empty slots are written as null to hold their places. A card in the middle slot alone gives
    // null, the id, null, and returns to slot 1.
    for (const auto& slot : Presentation->Featured()) WriteOptional(writer, slot);
    writer.EndArray().EndObject();
  }
  writer.EndObject();
  return writer.Take();
}

std::optional<DeckDocument> DeckDocument::Parse(std::string_view json) {
  // `root` refers into this document, so it must stay alive until the deck has been built.
  const auto document = json::Document::TryParse(json);
  if (!document || !document->Root().IsObject()) return std::nullopt;
  const json::Value& root = document->Root();

  const json::Value* idMember = root.Find(IdKey);
  const auto id = idMember ? idMember->String() : std::nullopt;
  // Refusing an empty id here keeps the constructor below from throwing. A missing name, or one
  // that is not a string, is tolerated and becomes empty text.
  if (!id || id->empty()) return std::nullopt;
  const json::Value* nameMember = root.Find(NameKey);
  const auto name = nameMember ? nameMember->String() : std::nullopt;

  DeckDocument deck{std::string(*id), std::string(name.value_or(""))};
  // Both card lists must be filled before any finishes are read, or the length check in `Finishes`
  // would compare against an empty part.
  if (!Fill(deck.mainDeck_, root, MainDeckKey) || !Fill(deck.nexusDeck_, root, NexusDeckKey))
    return std::nullopt;
  if (!Finishes(deck.mainDeck_, root, MainFinishesKey) ||
      !Finishes(deck.nexusDeck_, root, NexusFinishesKey))
    return std::nullopt;
  // A value of another kind leaves the deck undressed. An empty object still attaches an empty
  // presentation, so a deck that was dressed with nothing survives a round trip.
  if (const json::Value* presentation = root.Find(PresentationKey);
      presentation && presentation->IsObject())
    deck.Presentation = Dressing(*presentation);
  return deck;
}

}  // namespace quennath::decks
