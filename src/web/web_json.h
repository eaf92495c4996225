#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json.h"
#include "web/matchmaking_answers.h"
#include "web/offset_time.h"
#include "web/player_answers.h"
#include "wire/record/list.h"
#include "wire/record/operations.h"

namespace quennath::web {

/// The web API client's one set of JSON rules: strict readers of answers and writers of request
/// bodies. Stateless; any thread.
///
/// A reader asks only for what it needs, and members it does not ask for are never looked at. What
/// it asks for must be there with its documented kind: texts not null, numbers whole and in range,
/// enumerations by their exact member names, instants as ISO 8601. An optional member that is null
/// reads as one that is absent. Every fault is one `WebProtocolException` whose sentence names the
/// member at fault.
class WebJson {
 public:
  static constexpr std::string_view MediaType = "application/json";

  /// A body's member: its name and its text, left out when there is none.
  using Pair = std::pair<std::string_view, std::optional<std::string>>;

  /// Parses `text` and gives what `reader` makes of its root.
  template <class Reader>
  static auto Read(std::string_view text, Reader&& reader) {
    const json::Document document = Parse(text);
    return std::forward<Reader>(reader)(document.Root());
  }

  /// The member, whatever its kind, Null included.
  static const json::Value& Field(const json::Value& element, std::string_view name);
  /// The member when `element` is an Object that has it and it is not Null. Never fails.
  static const json::Value* Optional(const json::Value& element, std::string_view name);

  static std::string Text(const json::Value& element, std::string_view name);
  static std::int32_t Number(const json::Value& element, std::string_view name);
  static std::int64_t Long(const json::Value& element, std::string_view name);
  static bool Flag(const json::Value& element, std::string_view name);
  static OffsetTime Instant(const json::Value& element, std::string_view name);
  /// A whole number of milliseconds of 32 bits.
  static std::chrono::milliseconds Milliseconds(const json::Value& element, std::string_view name);

  template <wire::record::Enumeration E>
  static E Named(const json::Value& element, std::string_view name) {
    return NameIn<E>(Text(element, name), name);
  }

  static std::optional<std::string> OptionalText(const json::Value& element, std::string_view name);
  static std::optional<std::int32_t> OptionalNumber(const json::Value& element,
                                                    std::string_view name);
  static std::optional<std::int64_t> OptionalLong(const json::Value& element,
                                                  std::string_view name);
  static std::optional<bool> OptionalFlag(const json::Value& element, std::string_view name);
  static std::optional<OffsetTime> OptionalInstant(const json::Value& element,
                                                   std::string_view name);
  /// A whole number of milliseconds of 64 bits.
  static std::optional<std::chrono::milliseconds> OptionalMilliseconds(const json::Value& element,
                                                                       std::string_view name);

  template <wire::record::Enumeration E>
  static std::optional<E> OptionalNamed(const json::Value& element, std::string_view name) {
    const json::Value* value = Optional(element, name);
    if (!value) return std::nullopt;
    return NameIn<E>(StringOf(*value), name);
  }

  /// A value in hand that must be a String.
  static std::string StringOf(const json::Value& value);

  /// The member's raw JSON text, exactly as the answer wrote it.
  static std::optional<std::string> OpaqueText(const json::Value& element, std::string_view name);

  /// Each entry of an Array, read by `reader`, in order.
  template <class Reader>
  static auto List(const json::Value& element, Reader&& reader) {
    using Entry = std::remove_cvref_t<std::invoke_result_t<Reader&, const json::Value&>>;
    const auto entries = EntriesOf(element);
    std::vector<Entry> read;
    read.reserve(entries.size());
    for (const json::Value& entry : entries) read.push_back(reader(entry));
    return wire::List<Entry>(std::move(read));
  }

  static wire::List<std::string> Texts(const json::Value& element, std::string_view name);
  static std::optional<wire::List<std::string>> OptionalTexts(const json::Value& element,
                                                              std::string_view name);
  /// An Object of whole 32-bit counts; a name given twice keeps its last count.
  static CardCounts Counts(const json::Value& element, std::string_view name);

  /// The code of a refusal body {"error":"<code>"}, or none. Never fails.
  static std::optional<std::string> Refusal(std::string_view text);

  /// One string member per pair whose text is given, in order.
  static std::string Body(std::span<const Pair> pairs);
  static std::string Body(std::initializer_list<Pair> pairs) {
    return Body(std::span<const Pair>(pairs.begin(), pairs.size()));
  }
  /// `Body(pairs)`, then a member named `flag`'s name holding its value, always written.
  static std::string Body(std::pair<std::string_view, bool> flag,
                          std::initializer_list<Pair> pairs);
  /// A ranked queue entry: "cardSetFingerprint", "deck", "acceptsMatchOffers": true, and "notify"
  /// when one is given, whose missing texts are written as null.
  static std::string RankedEntry(std::optional<std::string> cardSetFingerprint,
                                 std::optional<std::string> deck,
                                 const std::optional<MatchNotify>& notify);
  /// A deck as the deck route stores it.
  static std::string Body(const Deck& deck);

 private:
  static json::Document Parse(std::string_view text);
  static std::span<const json::Value> EntriesOf(const json::Value& element);
  [[noreturn]] static void ThrowNotAMember(std::string_view name, std::string_view text,
                                           std::string_view enumeration,
                                           std::span<const std::string_view> names);

  template <wire::record::Enumeration E>
  static E NameIn(const std::string& text, std::string_view name) {
    if (const auto member = wire::ParseName<E>(text)) return *member;
    const auto& table = wire::record::TableOf<E>();
    ThrowNotAMember(name, text, table.Name(), table.Names());
  }
};

}  // namespace quennath::web
