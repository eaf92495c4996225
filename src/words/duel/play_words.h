#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "session/offers.h"
#include "wire/actions.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/questions.h"
#include "words/duel/board_words.h"

namespace quennath::words {

/// The words of one offered action or answer: its caption, and a second text that explains the
/// choice or describes its card, empty when there is nothing more to say. A plain value.
struct Wording {
  std::string Label;
  std::string Detail;

  bool operator==(const Wording&) const = default;
};

/// The words of everything the rules engine offers the player: each action and answer, the
/// sentence of a whole offer and of a follow-up question. Static and stateless: each call reads
/// the records and the board it is handed and says its phrases in the languages of that moment, so
/// nothing is cached across a change of language. Main thread, like the board it reads.
///
/// It never fails on what the engine sends: a card the board does not show face up is "a face-down
/// card", and a kind outside the known vocabulary is said by its record name split into words.
/// Faults of the phrase tables pass through, and so does the board's refusal to name a viewer
/// before it was shown a view.
class PlayWords {
 public:
  /// The label and detail of an offered action.
  static Wording Action(const wire::DuelAction& action, const IBoardWords& board);
  /// The label and detail of an answer, in the light of what its question asks (none when unknown).
  static Wording Option(const wire::OfferedOption& option, const wire::Asking& asks,
                        const IBoardWords& board);

  /// One sentence of what the seat may do, its clauses joined as alternatives; none when no action
  /// but conceding is on offer. Every action counts, also those a tutorial's narrowing leaves out.
  static std::optional<std::string> Expected(const session::ActionOffer& offer,
                                             const IBoardWords& board);
  static std::optional<std::string> Expected(std::span<const wire::DuelAction> arms,
                                             const IBoardWords* board);
  /// The sentence that asks the follow-up question.
  static std::string Asked(const wire::OfferedQuestion& question);

  // Shared with the duel overlay, the duel log and the term words.

  /// "ChooseBranch" reads "Choose Branch".
  static std::string Spaced(std::string_view pascal);
  /// A legendary creature says the legend words and a creature; any other kind its term word.
  static std::string KindWords(wire::CardKind kind);
  /// "2 Mana", or "Bounty 3" for a legendary creature.
  static std::string Economy(const wire::CatalogueEntry& printing);
};

}  // namespace quennath::words
