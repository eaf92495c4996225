#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decks/deck_document.h"
#include "decks/deck_guidance.h"

namespace quennath::decks {

enum class DeckCodeOutcome : std::int32_t {
  Read = 0,
  /// Nothing but white space.
  Empty = 1,
  /// It does not begin with the prefix.
  NotACode = 2,
  /// It begins with the prefix but is not a whole, valid code.
  Damaged = 3,
  /// It reads, but names cards that this build's card set lacks.
  UnknownCards = 4,
  /// Never read from a code: the deck store would not take the deck, the account being full.
  AccountFull = 5,
};

/// What reading a share code gave. The deck is there only when it was read.
struct DeckCodeReading {
  DeckCodeOutcome Outcome = DeckCodeOutcome::Damaged;
  std::optional<DeckDocument> Deck;
  /// How many distinct card ids the card set lacks, for `UnknownCards`.
  std::int64_t Unknown = 0;

  bool Succeeded() const { return Outcome == DeckCodeOutcome::Read; }
  std::string Message() const;
};

/// The deck share code: "quennath://" and base-62 digits of a version byte followed by the raw
/// DEFLATE stream of the deck's name and its cards with counts, lane by lane, as compact JSON.
/// Finishes, the dress and the id stay home: a deck read from a code is new and all plain.
///
/// Static and stateless; any thread, though the sentences follow the interface language.
class DeckCode {
 public:
  static constexpr std::string_view Prefix = "quennath://";
  static constexpr std::uint8_t Version = 1;
  /// The longest text read, prefix included, once white space is gone.
  static constexpr std::size_t MostCharacters = 8192;
  /// The largest body inflated.
  static constexpr std::size_t MostBodyBytes = 65536;
  /// The most copies over all three lanes.
  static constexpr std::int64_t MostCopies = 65536;
  static constexpr std::string_view NameKey = "name";
  static constexpr std::string_view MainKey = "main";
  static constexpr std::string_view LegendsKey = "legends";
  static constexpr std::string_view WishesKey = "wishes";
  static constexpr std::string_view Digits =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static constexpr std::string_view EmptyMessage =
      "The clipboard is empty. Copy a deck code, then press IMPORT.";
  static constexpr std::string_view NotACodeMessage =
      "The clipboard doesn't hold a Quennath deck code.";
  static constexpr std::string_view DamagedMessage =
      "That deck code is damaged or incomplete. Copy the whole code and try again.";
  static constexpr std::string_view OneUnknownMessage =
      "That deck uses {0} card this version of Quennath doesn't have.";
  static constexpr std::string_view ManyUnknownMessage =
      "That deck uses {0} cards this version of Quennath doesn't have.";
  static constexpr std::string_view FullMessage =
      "You already have {0} decks, the most an account can hold. Delete one to make room.";

  /// The code of `deck`, whose Nexus Deck `guidance` splits into Legends and Wishes.
  static std::string Encode(const DeckDocument& deck, const DeckGuidance& guidance);
  /// Never throws for what the text holds: every fault is an outcome.
  static DeckCodeReading Decode(std::string_view text, const DeckGuidance& guidance);
  /// The sentence for the player; empty for `Read`.
  static std::string Say(DeckCodeOutcome outcome, std::int64_t unknown);
  /// The member's name, for the log.
  static std::string_view NameOf(DeckCodeOutcome outcome);
};

}  // namespace quennath::decks
