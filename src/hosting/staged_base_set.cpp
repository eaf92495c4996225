/*
 * Turns the text of a staged opening document into the values the client needs, parsing it afresh
 * on each call and keeping no state. The card set's name feeds a small JSON request, and that
 * request goes to the in-process session for the catalogue. A seat's decklist takes a separate
 * path, through a shared helper that copies one zone's ids at a time. Members other than the ones
 * read here are ignored.
 */
#include "hosting/staged_base_set.h"

#include <fmt/format.h>

#include <cstddef>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "hosting/staged_document.h"
#include "session/native/in_process_duel_session.h"

namespace quennath::hosting {
namespace {

constexpr std::string_view kWrittenBy =
    "It is written by `quennath-stage-openings` when the `staged-openings` target is built";

std::string_view KindName(json::Kind kind) {
  switch (kind) {
    case json::Kind::Null: return "null";
    case json::Kind::Bool: return "a boolean";
    case json::Kind::Number: return "a number";
    case json::Kind::String: return "a string";
    case json::Kind::Array: return "an array";
    case json::Kind::Object: return "an object";
  }
  return "a value";
}

/// The ids in the array `zone` of one seat object; `named` is the seat's key, for the messages.
wire::List<std::string> Cards(const json::Value& seat, std::string_view zone,
                              std::string_view named) {
  // An absent zone and one that is not an array end in the same error, while an empty array passes
  // and gives an empty deck.
  const json::Value* cards = seat.Find(zone);
  if (!cards || !cards->IsArray()) {
    throw InvalidOperationError(
        fmt::format("the staged document's `{}` carries no `{}` array", named, zone));
  }
  std::vector<std::string> ids;
  ids.reserve(cards->Children().size());
  for (std::size_t i = 0; i < cards->Children().size(); ++i) {
    const json::Value& card = cards->Children()[i];
    const auto id = card.String();
    if (!id) {
      // The index counts from zero, so a number in third place reads "entry 2 of `playerOne`'s
      // `mainDeck` is a number, not a string".
      throw json::JsonError(fmt::format("entry {} of `{}`'s `{}` is {}, not a string", i, named,
                                        zone, KindName(card.Kind())));
    }
    ids.emplace_back(*id);
  }
  return ids;
}

}  // namespace

std::string StagedBaseSet::CardSet(std::string_view openingDocument) {
  const json::Document document = json::Document::Parse(openingDocument);
  const json::Value* cardSet = document.Root().Find("cardSet");
  // A `cardSet` that is present but not a string falls through to the same error as a missing one.
  // The name is copied because `document` is destroyed on return.
  if (const auto name = cardSet ? cardSet->String() : std::nullopt) return std::string(*name);
  // The messages name the base set's resource whatever text was passed: it is the one staged.
  throw InvalidOperationError(fmt::format(
      "the staged document at Resources/{} names no card set, so it does not open the compiled "
      "set at all. {}",
      BaseSetOpening::ResourcePath, kWrittenBy));
}

std::string StagedBaseSet::RequestFor(std::string_view openingDocument) {
  // The writer quotes and escapes the name, so a quotation mark in it cannot break the request.
  return json::Writer({.EscapeForHtml = false})
      .BeginObject()
      .Name("cardSet")
      .String(CardSet(openingDocument))
      .EndObject()
      .Take();
}

wire::CataloguedCardSet StagedBaseSet::Describe(std::string_view openingDocument) {
  // The name is read before the session is called, so a document without one fails here first.
  return session::InProcessDuelSession::Catalogue(RequestFor(openingDocument));
}

wire::DecklistDocument StagedBaseSet::Decklist(std::string_view openingDocument,
                                               std::string_view named) {
  // `seat` points into this document, which must therefore stay alive until both decks are copied.
  const json::Document document = json::Document::Parse(openingDocument);
  const json::Value* seat = document.Root().Find(named);
  if (!seat) {
    throw InvalidOperationError(fmt::format(
        "the staged document at Resources/{} carries no `{}`, so it opens a duel between nobody. "
        "{}",
        BaseSetOpening::ResourcePath, named, kWrittenBy));
  }
  wire::DecklistDocument decklist;
  decklist.MainDeck = Cards(*seat, "mainDeck", named);
  decklist.NexusDeck = Cards(*seat, "nexusDeck", named);
  return decklist;
}

}  // namespace quennath::hosting
