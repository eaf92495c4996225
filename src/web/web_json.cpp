#include "web/web_json.h"

#include <exception>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/json_writer.h"
#include "core/strings.h"
#include "web/web_errors.h"

namespace quennath::web {
namespace {

constexpr std::string_view kContract = "`docs/WEB_SERVER.md` §10";
/// The most of a server's text that a sentence quotes.
constexpr std::size_t kMostQuoted = 200;

std::string_view KindName(const json::Value& value) {
  switch (value.Kind()) {
    case json::Kind::Null: return "Null";
    case json::Kind::Bool: return *value.Bool() ? "True" : "False";
    case json::Kind::Number: return "Number";
    case json::Kind::String: return "String";
    case json::Kind::Array: return "Array";
    case json::Kind::Object: return "Object";
  }
  return "Null";
}

/// What an element carried, for the sentence of a missing member.
// A sentence quotes what a server wrote in a bounded excerpt: an answer may run to 64 MiB, and the
// sentence is logged at every failure that it explains.
std::string Carried(const json::Value& element) {
  if (!element.IsObject()) return std::string(KindName(element));
  if (element.Children().empty()) return "an object with no fields at all";
  std::string names;
  for (const json::Value& member : element.Children()) {
    if (!names.empty()) names += ", ";
    names += member.Name();
  }
  return Excerpt(names, kMostQuoted);
}

/// A value of another kind than the reader's, where no sentence of the reader's own covers it.
[[noreturn]] void ThrowMismatch(std::string_view asked, const json::Value& found) {
  const json::JsonError mismatch(
      fmt::format("the value asked for is a {}, and the answer's is {}", asked, KindName(found)));
  throw WebProtocolException(
      fmt::format(
          "the web server's answer carried a field as a type {} does not document for it: {}",
          kContract, mismatch.what()),
      std::make_exception_ptr(mismatch));
}

[[noreturn]] void ThrowNotWhole(std::string_view name) {
  throw WebProtocolException(
      fmt::format("the web server answered `{}` as something that is not a whole number", name));
}

template <class Whole>
Whole WholeNumber(const json::Value& value, std::string_view name,
                  std::optional<Whole> (json::Value::*read)() const) {
  if (value.Kind() != json::Kind::Number) ThrowMismatch("Number", value);
  const auto whole = (value.*read)();
  if (!whole) ThrowNotWhole(name);
  return *whole;
}

bool FlagOf(const json::Value& value, std::string_view name) {
  const auto flag = value.Bool();
  if (!flag) {
    throw WebProtocolException(
        fmt::format("the web server answered `{}` as something that is not true or false", name));
  }
  return *flag;
}

OffsetTime InstantOf(const std::string& text, std::string_view name) {
  const auto instant = OffsetTime::Parse(text);
  if (!instant) {
    throw WebProtocolException(
        fmt::format("the web server answered `{}` as `{}`, which is not the ISO-8601 instant §10's "
                    "conventions state",
                    name, Excerpt(text, kMostQuoted)));
  }
  return *instant;
}

wire::List<std::string> TextsOf(const json::Value& value, std::string_view name) {
  if (!value.IsArray()) {
    throw WebProtocolException(fmt::format(
        "the web server answered {}, where the contract carries a list", KindName(value)));
  }
  std::vector<std::string> texts;
  texts.reserve(value.Children().size());
  for (const json::Value& entry : value.Children()) {
    if (entry.IsNull()) {
      throw WebProtocolException(fmt::format(
          "the web server answered a null inside `{}`, where the contract carries strings", name));
    }
    const auto text = entry.String();
    if (!text) ThrowMismatch("String", entry);
    texts.emplace_back(*text);
  }
  return texts;
}

json::Writer CompactWriter() { return json::Writer({.Indented = false, .EscapeForHtml = false}); }

void WriteText(json::Writer& writer, const std::optional<std::string>& text) {
  if (text) {
    writer.String(*text);
  } else {
    writer.Null();
  }
}

void WritePairs(json::Writer& writer, std::span<const WebJson::Pair> pairs) {
  for (const auto& [name, text] : pairs) {
    if (text) writer.Name(name).String(*text);
  }
}

void WriteTexts(json::Writer& writer, const wire::List<std::string>& texts) {
  writer.BeginArray();
  for (const std::string& text : texts) writer.String(text);
  writer.EndArray();
}

}  // namespace

json::Document WebJson::Parse(std::string_view text) {
  try {
    return json::Document::Parse(text);
  } catch (const json::JsonError& error) {
    throw WebProtocolException(
        fmt::format("the web server's answer was not JSON this library could read: {}",
                    error.what()),
        std::current_exception());
  }
}

const json::Value& WebJson::Field(const json::Value& element, std::string_view name) {
  if (const json::Value* member = element.Find(name)) return *member;
  throw WebProtocolException(
      fmt::format("the web server's answer carries no `{}`, which {} says one of these answers "
                  "carries. What it did carry: {}",
                  name, kContract, Carried(element)));
}

const json::Value* WebJson::Optional(const json::Value& element, std::string_view name) {
  const json::Value* member = element.Find(name);
  return member && !member->IsNull() ? member : nullptr;
}

std::string WebJson::StringOf(const json::Value& value) {
  const auto text = value.String();
  if (!text) ThrowMismatch("String", value);
  return std::string(*text);
}

std::string WebJson::Text(const json::Value& element, std::string_view name) {
  const json::Value& value = Field(element, name);
  if (value.IsNull()) {
    throw WebProtocolException(fmt::format(
        "the web server answered a null `{}`, where the contract carries a string", name));
  }
  return StringOf(value);
}

std::int32_t WebJson::Number(const json::Value& element, std::string_view name) {
  return WholeNumber(Field(element, name), name, &json::Value::Int32);
}

std::int64_t WebJson::Long(const json::Value& element, std::string_view name) {
  return WholeNumber(Field(element, name), name, &json::Value::Int64);
}

bool WebJson::Flag(const json::Value& element, std::string_view name) {
  return FlagOf(Field(element, name), name);
}

OffsetTime WebJson::Instant(const json::Value& element, std::string_view name) {
  return InstantOf(Text(element, name), name);
}

std::chrono::milliseconds WebJson::Milliseconds(const json::Value& element, std::string_view name) {
  return std::chrono::milliseconds(Number(element, name));
}

std::optional<std::string> WebJson::OptionalText(const json::Value& element,
                                                 std::string_view name) {
  const json::Value* value = Optional(element, name);
  if (!value) return std::nullopt;
  return StringOf(*value);
}

std::optional<std::int32_t> WebJson::OptionalNumber(const json::Value& element,
                                                    std::string_view name) {
  const json::Value* value = Optional(element, name);
  if (!value) return std::nullopt;
  return WholeNumber(*value, name, &json::Value::Int32);
}

std::optional<std::int64_t> WebJson::OptionalLong(const json::Value& element,
                                                  std::string_view name) {
  const json::Value* value = Optional(element, name);
  if (!value) return std::nullopt;
  return WholeNumber(*value, name, &json::Value::Int64);
}

std::optional<bool> WebJson::OptionalFlag(const json::Value& element, std::string_view name) {
  const json::Value* value = Optional(element, name);
  if (!value) return std::nullopt;
  return FlagOf(*value, name);
}

std::optional<OffsetTime> WebJson::OptionalInstant(const json::Value& element,
                                                   std::string_view name) {
  const json::Value* value = Optional(element, name);
  if (!value) return std::nullopt;
  return InstantOf(StringOf(*value), name);
}

std::optional<std::chrono::milliseconds> WebJson::OptionalMilliseconds(const json::Value& element,
                                                                       std::string_view name) {
  const auto whole = OptionalLong(element, name);
  if (!whole) return std::nullopt;
  return std::chrono::milliseconds(*whole);
}

std::optional<std::string> WebJson::OpaqueText(const json::Value& element, std::string_view name) {
  const json::Value* value = Optional(element, name);
  if (!value) return std::nullopt;
  return std::string(value->Raw());
}

std::span<const json::Value> WebJson::EntriesOf(const json::Value& element) {
  if (!element.IsArray()) {
    throw WebProtocolException(fmt::format(
        "the web server answered {}, where the contract carries a list", KindName(element)));
  }
  return element.Children();
}

wire::List<std::string> WebJson::Texts(const json::Value& element, std::string_view name) {
  return TextsOf(Field(element, name), name);
}

std::optional<wire::List<std::string>> WebJson::OptionalTexts(const json::Value& element,
                                                              std::string_view name) {
  const json::Value* value = Optional(element, name);
  if (!value) return std::nullopt;
  return TextsOf(*value, name);
}

CardCounts WebJson::Counts(const json::Value& element, std::string_view name) {
  const json::Value& value = Field(element, name);
  if (!value.IsObject()) {
    throw WebProtocolException(
        fmt::format("the web server answered `{}` as {}, where the contract carries an object of "
                    "counts",
                    name, KindName(value)));
  }
  std::map<std::string, std::int32_t> counts;
  for (const json::Value& member : value.Children()) {
    if (member.Kind() != json::Kind::Number) ThrowMismatch("Number", member);
    const auto count = member.Int32();
    if (!count) {
      throw WebProtocolException(fmt::format(
          "the web server answered a count inside `{}` as something that is not a whole number",
          name));
    }
    counts[std::string(member.Name())] = *count;
  }
  return counts;
}

std::optional<std::string> WebJson::Refusal(std::string_view text) {
  const auto document = json::Document::TryParse(text);
  if (!document || !document->Root().IsObject()) return std::nullopt;
  const json::Value* error = document->Root().Find("error");
  if (!error) return std::nullopt;
  const auto code = error->String();
  if (!code) return std::nullopt;
  // No code that the client knows is long; a long one is kept as an excerpt, since it is logged.
  return Excerpt(*code, kMostQuoted);
}

void WebJson::ThrowNotAMember(std::string_view name, std::string_view text,
                              std::string_view enumeration,
                              std::span<const std::string_view> names) {
  throw WebProtocolException(fmt::format(
      "the web server answered `{}` as `{}`, which is not one of the {} values {} documents: {}",
      name, Excerpt(text, kMostQuoted), enumeration, kContract, fmt::join(names, ", ")));
}

std::string WebJson::Body(std::span<const Pair> pairs) {
  json::Writer writer = CompactWriter();
  writer.BeginObject();
  WritePairs(writer, pairs);
  writer.EndObject();
  return writer.Take();
}

std::string WebJson::Body(std::pair<std::string_view, bool> flag,
                          std::initializer_list<Pair> pairs) {
  json::Writer writer = CompactWriter();
  writer.BeginObject();
  WritePairs(writer, std::span<const Pair>(pairs.begin(), pairs.size()));
  writer.Name(flag.first).Bool(flag.second);
  writer.EndObject();
  return writer.Take();
}

std::string WebJson::RankedEntry(std::optional<std::string> cardSetFingerprint,
                                 std::optional<std::string> deck,
                                 const std::optional<MatchNotify>& notify) {
  const Pair pairs[] = {{"cardSetFingerprint", std::move(cardSetFingerprint)},
                        {"deck", std::move(deck)}};
  json::Writer writer = CompactWriter();
  writer.BeginObject();
  WritePairs(writer, pairs);
  writer.Name("acceptsMatchOffers").Bool(true);
  if (notify) {
    writer.Name("notify").BeginObject();
    WriteText(writer.Name("apnsToken"), notify->ApnsToken);
    WriteText(writer.Name("title"), notify->Title);
    WriteText(writer.Name("body"), notify->Body);
    writer.EndObject();
  }
  writer.EndObject();
  return writer.Take();
}

std::string WebJson::Body(const Deck& deck) {
  json::Writer writer = CompactWriter();
  writer.BeginObject();
  writer.Name("id").String(deck.Id);
  writer.Name("name").String(deck.Name);
  WriteTexts(writer.Name("mainDeck"), deck.MainDeck);
  WriteTexts(writer.Name("nexusDeck"), deck.NexusDeck);
  if (deck.MainFinishes) WriteTexts(writer.Name("mainFinishes"), *deck.MainFinishes);
  if (deck.NexusFinishes) WriteTexts(writer.Name("nexusFinishes"), *deck.NexusFinishes);
  if (const auto& presentation = deck.Presentation) {
    writer.Name("presentation").BeginObject();
    WriteText(writer.Name("sleeve"), presentation->Sleeve);
    WriteText(writer.Name("playmat"), presentation->Playmat);
    WriteText(writer.Name("arena"), presentation->Arena);
    writer.Name("featured").BeginArray();
    for (const auto& card : presentation->Featured) WriteText(writer, card);
    writer.EndArray();
    writer.EndObject();
  }
  writer.EndObject();
  return writer.Take();
}

}  // namespace quennath::web
