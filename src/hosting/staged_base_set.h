#pragma once

#include <string>
#include <string_view>

#include "wire/catalogue.h"
#include "wire/server_messages.h"

namespace quennath::hosting {

/// Reads what the client needs out of a staged opening document: the card set's name, the request
/// for its catalogue and a seat's decklist. Every other member of the document is the rules
/// library's. Plain functions of the text; any thread.
///
/// A document that is not JSON, or a deck entry that is not a string, throws `json::JsonError`.
/// A missing member throws `InvalidOperationError`, since a document without it is a fault of the
/// build that staged it.
class StagedBaseSet {
 public:
  /// The member "cardSet", which must be a string.
  static std::string CardSet(std::string_view openingDocument);

  /// {"cardSet":NAME}, without white space.
  static std::string RequestFor(std::string_view openingDocument);

  /// The rules library's catalogue of the document's card set, with its fingerprint. Loads the
  /// library; a refusal is its `QuennathBoundaryException`.
  static wire::CataloguedCardSet Describe(std::string_view openingDocument);

  /// The main and nexus decks of the seat object under `named` ("playerOne"), in document order.
  static wire::DecklistDocument Decklist(std::string_view openingDocument, std::string_view named);
};

}  // namespace quennath::hosting
