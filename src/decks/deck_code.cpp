/*
 * Turns a deck into a line of text that can be shared, and such a line back into a deck. Encode
 * writes the name and the three lanes as JSON, and Deflate compresses that behind a version byte;
 * ToDigits then spells the bytes as one large base-62 number. Decode undoes these steps in
 * reverse, checking each result before the next step uses it, and reports the first fault as an
 * outcome. Body and Section rebuild the deck, and its cards are checked against the guidance last.
 * The limits, keys and alphabet come from DeckCode, so both directions share one format.
 */
#include "decks/deck_code.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "core/unicode.h"
#include "decks/deck_names.h"
#include "decks/deck_store.h"
#include "words/menus/menu_words.h"

namespace quennath::decks {
namespace {

using words::MenuWords;
using Bytes = std::vector<std::uint8_t>;

// A negative window size tells zlib to use a raw stream, without its header and checksum, over a
// 32 KB window. Deflate and Inflate must pass the same value, or codes stop reading back.
constexpr int kRawDeflate = -15;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kInflateChunk = 4096;
constexpr int kBase = 62;

DeckCodeReading Failed(DeckCodeOutcome outcome) { return {.Outcome = outcome}; }

/// Each distinct card of a lane with its number of copies, in order of its first copy.
void WriteCounts(json::Writer& writer, const std::vector<DeckCopy>& lane) {
  std::vector<std::pair<std::string_view, std::int64_t>> counts;
  // Maps a card to its index in counts, since the map itself has no useful order. Copies A, B, A
  // become [["A",2],["B",1]].
  std::unordered_map<std::string_view, std::size_t> places;
  for (const DeckCopy& copy : lane) {
    const auto [place, isNew] = places.try_emplace(copy.Card, counts.size());
    if (isNew)
      counts.emplace_back(copy.Card, 1);
    else
      ++counts[place->second].second;
  }
  writer.BeginArray();
  for (const auto& [card, count] : counts) writer.BeginArray().String(card).Int(count).EndArray();
  writer.EndArray();
}

Bytes Deflate(std::string_view body) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRawDeflate, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw InvalidOperationError("the deck code's compressor could not be started");
  // Parentheses matter: this is one byte holding the version, where braces would make two bytes.
  // It also has to be nonzero, because ToDigits drops leading zero bytes and FromDigits cannot
  // bring them back.
  Bytes compressed(1, DeckCode::Version);
  std::array<std::uint8_t, kInflateChunk> chunk{};
  // zlib takes a non-const pointer but does not write through it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    // avail_in is a uInt, so a longer body is fed in steps. Only the last step asks for Z_FINISH,
    // and an empty body goes straight to it.
    const std::size_t step = std::min<std::size_t>(body.size(), UINT_MAX);
    const bool last = step == body.size();
    stream.avail_in = static_cast<uInt>(step);
    body.remove_prefix(step);
    // A full chunk means more output may be waiting, so deflate is called again. On the last step
    // Z_OK also means unfinished; the loop goes on until Z_STREAM_END.
    do {
      stream.next_out = chunk.data();
      stream.avail_out = static_cast<uInt>(chunk.size());
      result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      compressed.insert(compressed.end(), chunk.data(), stream.next_out);
    } while (stream.avail_out == 0 || (last && result == Z_OK));
  }
  deflateEnd(&stream);
  return compressed;
}

/// None for a stream that is invalid, that ends early, or that inflates past the limit.
std::optional<std::string> Inflate(std::span<const std::uint8_t> compressed) {
  z_stream stream{};
  if (inflateInit2(&stream, kRawDeflate) != Z_OK) return std::nullopt;
  // Frees zlib's state on every way out below, including an exception from append. It is declared
  // only after inflateInit2 has succeeded.
  struct Ending {
    z_stream& Stream;
    ~Ending() { inflateEnd(&Stream); }
  } ending{stream};

  // The text is at most `MostCharacters` digits, so its bytes fit one call.
  stream.next_in = const_cast<Bytef*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  std::string body;
  std::array<char, kInflateChunk> chunk{};
  for (;;) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    const int result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) return std::nullopt;
    const std::size_t produced = chunk.size() - stream.avail_out;
    // Tested before the append, so a small code that inflates enormously is given up within one
    // chunk of the limit.
    if (body.size() + produced > DeckCode::MostBodyBytes) return std::nullopt;
    body.append(chunk.data(), produced);
    if (result == Z_STREAM_END) return body;
    // A stream that runs out of input before its last block never ends.
    if (stream.avail_in == 0 && stream.avail_out != 0) return std::nullopt;
  }
}

/// The bytes as a big-endian number, written in base 62 without leading zeros.
std::string ToDigits(Bytes number) {
  std::size_t start = 0;
  while (start < number.size() && number[start] == 0) ++start;
  std::string digits;
  while (start < number.size()) {
    int remainder = 0;
    // One long division by 62, whose remainder is the next digit from the right. Bytes {1, 0} are
    // 256: the first pass leaves {0, 4} and remainder 8, the second leaves remainder 4, and the
    // reversed digits are "48". The value is at most 61 * 256 + 255, so each quotient fits a byte.
    for (std::size_t index = start; index < number.size(); ++index) {
      const int value = remainder * 256 + number[index];
      number[index] = static_cast<std::uint8_t>(value / kBase);
      remainder = value % kBase;
    }
    digits += DeckCode::Digits[static_cast<std::size_t>(remainder)];
    while (start < number.size() && number[start] == 0) ++start;
  }
  std::ranges::reverse(digits);
  return digits;
}

std::optional<int> ValueOf(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'A' && digit <= 'Z') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'z') return digit - 'a' + 36;
  return std::nullopt;
}

/// The big-endian bytes of the number that the digits write; none for a text that has a
/// character that is not a digit, or no character at all.
std::optional<Bytes> FromDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  Bytes littleEndian;
  for (const char digit : digits) {
    const auto value = ValueOf(digit);
    if (!value) return std::nullopt;
    int carry = *value;
    // Multiplies the number so far by 62 and adds the digit, lowest byte first so that it grows at
    // the end. For "48" the first digit leaves {4}; then 4 * 62 + 8 is 256, which leaves {0, 1},
    // reversed to {1, 0}.
    for (std::uint8_t& byte : littleEndian) {
      const int product = byte * kBase + carry;
      byte = static_cast<std::uint8_t>(product & 0xFF);
      carry = product >> 8;
    }
    // Leading "0" digits add no byte, so "0" alone gives an empty result, which Decode turns away
    // by its size.
    for (; carry != 0; carry >>= 8) littleEndian.push_back(static_cast<std::uint8_t>(carry & 0xFF));
  }
  std::ranges::reverse(littleEndian);
  return littleEndian;
}

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char each : text)
    if (each != ' ' && (each < '\t' || each > '\r')) kept += each;
  return kept;
}

bool StartsWithPrefix(std::string_view text) {
  if (text.size() < DeckCode::Prefix.size()) return false;
  return std::ranges::equal(text.substr(0, DeckCode::Prefix.size()), DeckCode::Prefix,
                            [](char left, char right) {
                              // Folds ASCII letters only, and only for the prefix: in the digits
                              // "A" is 10 and "a" is 36.
                              const auto lower = [](char each) {
                                return each >= 'A' && each <= 'Z' ? char(each - 'A' + 'a') : each;
                              };
                              return lower(left) == lower(right);
                            });
}

/// One lane of the body into a part; false for any break of the pairs' rules.
bool Section(const json::Value& body, std::string_view name, DeckCopies& part,
             std::int64_t& total) {
  const json::Value* lane = body.Find(name);
  if (!lane || !lane->IsArray()) return false;
  for (const json::Value& pair : lane->Children()) {
    if (!pair.IsArray() || pair.Children().size() != 2) return false;
    const auto card = pair.Children()[0].String();
    const auto count = pair.Children()[1].Int32();
    if (!card || !count || *count < 1) return false;
    total += *count;
    // The total runs on across all three lanes and is checked before any copy is added, so a pair
    // claiming two billion copies costs nothing. On false the part may be half filled; Body then
    // drops the whole deck.
    if (total > DeckCode::MostCopies) return false;
    for (std::int32_t copy = 0; copy < *count; ++copy) part.Add(std::string(*card));
  }
  return true;
}

/// The deck that the body describes, under a fresh id and the name it gives, possibly empty.
std::optional<DeckDocument> Body(std::string_view text) {
  if (!unicode::IsValid(text)) return std::nullopt;
  const auto document = json::Document::TryParse(text);
  if (!document || !document->Root().IsObject()) return std::nullopt;
  const json::Value& root = document->Root();
  const json::Value* name = root.Find(DeckCode::NameKey);
  if (!name || !name->String()) return std::nullopt;

  DeckDocument deck(NewId(), std::string(*name->String()));
  std::int64_t total = 0;
  // All three lanes must be present, even if empty. Legends and wishes both go into the Nexus
  // Deck, legends first; Encode relies on the guidance to split them again.
  if (!Section(root, DeckCode::MainKey, deck.MainDeck(), total) ||
      !Section(root, DeckCode::LegendsKey, deck.NexusDeck(), total) ||
      !Section(root, DeckCode::WishesKey, deck.NexusDeck(), total))
    return std::nullopt;
  return deck;
}

std::int64_t CountUnknown(const DeckDocument& deck, const DeckGuidance& guidance) {
  // A set, so three copies of one missing card count once, even when spread over both parts. Its
  // views point into the deck's own strings.
  std::unordered_set<std::string_view> unknown;
  for (const DeckCopies* part : {&deck.MainDeck(), &deck.NexusDeck()})
    for (const std::string& card : *part)
      if (!guidance.Printing(card)) unknown.insert(card);
  return static_cast<std::int64_t>(unknown.size());
}

}  // namespace

std::string DeckCodeReading::Message() const { return DeckCode::Say(Outcome, Unknown); }

std::string DeckCode::Encode(const DeckDocument& deck, const DeckGuidance& guidance) {
  const DeckLanes lanes = guidance.Lanes(deck);
  json::Writer writer(json::WriterOptions{.Indented = false, .EscapeForHtml = false});
  writer.BeginObject().Name(NameKey).String(deck.Name);
  writer.Name(MainKey);
  WriteCounts(writer, lanes.Main);
  writer.Name(LegendsKey);
  WriteCounts(writer, lanes.Legends);
  writer.Name(WishesKey);
  WriteCounts(writer, lanes.Wishes);
  writer.EndObject();
  return std::string(Prefix) + ToDigits(Deflate(writer.Take()));
}

DeckCodeReading DeckCode::Decode(std::string_view text, const DeckGuidance& guidance) {
  const std::string code = WithoutSpaces(text);
  if (code.empty()) return Failed(DeckCodeOutcome::Empty);
  if (!StartsWithPrefix(code)) return Failed(DeckCodeOutcome::NotACode);
  // Comes before FromDigits, whose work grows with the square of the length.
  if (code.size() > MostCharacters) return Failed(DeckCodeOutcome::Damaged);

  const auto bytes = FromDigits(std::string_view(code).substr(Prefix.size()));
  // The size test comes first because front needs a byte, and at least one must follow the version
  // for Inflate.
  if (!bytes || bytes->size() < 2 || bytes->front() != Version)
    return Failed(DeckCodeOutcome::Damaged);
  const auto body = Inflate(std::span(*bytes).subspan(1));
  if (!body) return Failed(DeckCodeOutcome::Damaged);
  auto deck = Body(*body);
  if (!deck) return Failed(DeckCodeOutcome::Damaged);

  if (const std::int64_t unknown = CountUnknown(*deck, guidance); unknown > 0)
    return {.Outcome = DeckCodeOutcome::UnknownCards, .Deck = std::nullopt, .Unknown = unknown};
  // An empty name is valid in a code, so the deck gets the menu's wording for a new one.
  if (deck->Name.empty()) deck->Name = std::string(MenuWords::Say("NEW DECK"));
  return {.Outcome = DeckCodeOutcome::Read, .Deck = std::move(deck), .Unknown = 0};
}

std::string DeckCode::Say(DeckCodeOutcome outcome, std::int64_t unknown) {
  switch (outcome) {
    case DeckCodeOutcome::Empty: return std::string(MenuWords::Say(EmptyMessage));
    case DeckCodeOutcome::NotACode: return std::string(MenuWords::Say(NotACodeMessage));
    case DeckCodeOutcome::Damaged: return std::string(MenuWords::Say(DamagedMessage));
    case DeckCodeOutcome::UnknownCards:
      return MenuWords::Counted(unknown, OneUnknownMessage, ManyUnknownMessage);
    case DeckCodeOutcome::AccountFull:
      return MenuWords::Format(FullMessage, MenuWords::Number(DeckStore::MostDecks));
    // Read ends here with no sentence, and so would a new outcome until it gets a case of its own.
    default: return {};
  }
}

std::string_view DeckCode::NameOf(DeckCodeOutcome outcome) {
  switch (outcome) {
    case DeckCodeOutcome::Read: return "Read";
    case DeckCodeOutcome::Empty: return "Empty";
    case DeckCodeOutcome::NotACode: return "NotACode";
    case DeckCodeOutcome::Damaged: return "Damaged";
    case DeckCodeOutcome::UnknownCards: return "UnknownCards";
    case DeckCodeOutcome::AccountFull: return "AccountFull";
  }
  // Reached only by a value outside the enumerators, such as one cast from a number.
  return "an outcome without a name";
}

}  // namespace quennath::decks
