#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "hosting/tutorials/tutorial_text.h"
#include "presentation/board/zone_address.h"
#include "wire/actions.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/questions.h"

namespace quennath::hosting {

/// A tutorial file that breaks its format. The message is one sentence, without a final full
/// stop, that names the place in the file; a JSON reader's error stands behind it as the cause
/// where there is one.
class TutorialFormatError : public Error {
 public:
  using Error::Error;
};

/// Which side of the table a zone target means: the person's (`Near`) or the opponent's.
enum class TutorialSide : std::int32_t { Near = 0, Far = 1 };

/// What a callout points at: a card of the duel, a zone group on one side, or an interface element
/// of the duel screen by name. Immutable.
class TutorialTarget {
 public:
  static TutorialTarget OnCard(wire::CardInstanceId card);
  static TutorialTarget OnZone(TutorialSide side, presentation::ZoneKind kind);
  /// Throws `ArgumentError` on "name" with "an element target names an element" for an empty name.
  static TutorialTarget OnElement(std::string name);

  std::optional<wire::CardInstanceId> Card() const { return card_; }
  /// Meaningful only with `Zone`.
  TutorialSide Side() const { return side_; }
  std::optional<presentation::ZoneKind> Zone() const { return zone_; }
  const std::optional<std::string>& Element() const { return element_; }

  bool operator==(const TutorialTarget&) const = default;

 private:
  TutorialTarget() = default;

  std::optional<wire::CardInstanceId> card_;
  TutorialSide side_ = TutorialSide::Near;
  std::optional<presentation::ZoneKind> zone_;
  std::optional<std::string> element_;
};

/// One speech bubble of a step: its words, other words for touch screens, and what it points at.
struct TutorialCallout {
  TutorialText Text;
  std::optional<TutorialText> Touch;
  std::optional<TutorialTarget> Target;

  bool operator==(const TutorialCallout&) const = default;
};

/// The scripted opponent: a name in several languages and the id of an avatar portrait.
struct TutorialOpponent {
  TutorialText Name;
  std::optional<std::string> Avatar;

  bool operator==(const TutorialOpponent&) const = default;
};

/// One move of one seat, an action or the answer to a question, stored with its wire text
/// (`TutorialWire`), which is what the chooser compares. Immutable.
class TutorialStep {
 public:
  using Callouts = std::shared_ptr<const std::vector<TutorialCallout>>;

  /// The one shared list of a step without callouts.
  static const Callouts& Silent();

  static TutorialStep Acting(wire::PlayerId seat, wire::DuelAction action, std::string label,
                             bool taken = false, std::vector<TutorialCallout> say = {});
  /// Throws `ArgumentError` on "answer" with "a step answers a question with at least one option"
  /// for no option.
  static TutorialStep Answering(wire::PlayerId seat, std::vector<wire::OfferedOption> answer,
                                std::string label, bool taken = false,
                                std::vector<TutorialCallout> say = {});

  /// The step at `where` ("steps[3]") of a script. Throws `TutorialFormatError`.
  static TutorialStep Read(const json::Value& element, std::string_view where);
  /// The step as an object of the written script.
  void Write(json::Writer& writer) const;

  /// A copy with other callouts.
  TutorialStep Saying(std::vector<TutorialCallout> say) const;

  wire::PlayerId Seat() const { return seat_; }
  const std::optional<wire::DuelAction>& Action() const { return action_; }
  /// Present exactly when `Action` is.
  const std::optional<std::string>& ActionWire() const { return actionWire_; }
  const std::optional<std::vector<wire::OfferedOption>>& Answer() const { return answer_; }
  /// Each option of `Answer` in the wire form, in the same order.
  const std::optional<std::vector<std::string>>& AnswerWire() const { return answerWire_; }
  const std::string& Label() const { return label_; }
  /// The script makes this move even when it is the person's seat.
  bool Taken() const { return taken_; }
  const std::vector<TutorialCallout>& Say() const { return *say_; }

 private:
  TutorialStep() = default;

  wire::PlayerId seat_ = wire::PlayerId::One;
  std::optional<wire::DuelAction> action_;
  std::optional<std::string> actionWire_;
  std::optional<std::vector<wire::OfferedOption>> answer_;
  std::optional<std::vector<std::string>> answerWire_;
  std::string label_;
  bool taken_ = false;
  Callouts say_;
};

/// A scripted duel: how it opens (an authored board, or two decklists), the seed, the person's
/// seat, the opponent, a title and description, and the steps in order. Immutable and shared
/// freely between threads; every variation is a new object.
///
/// The opening's JSON objects are kept as parsed and written back unchanged, members, order and
/// values, into the engine's opening document and by `Write`.
class Tutorial {
 public:
  /// The only format that is read, and the one that is written.
  static constexpr std::int32_t Format = 1;

  /// Reads a script. Throws `TutorialFormatError` for every broken rule of the format (the first
  /// one found), and `ArgumentError` where the words' own rules break.
  static Tutorial Read(std::string_view json);

  /// Opens from two decklists. Throws `ArgumentError` on "playerOne" ("`playerOne` is a decklist
  /// object") or "playerTwo" for a value that is not a JSON object.
  Tutorial(std::int64_t seed, wire::PlayerId person, json::Document playerOne,
           json::Document playerTwo, TutorialOpponent opponent, std::vector<TutorialStep> steps);
  /// Opens on an authored start, checked as the reader checks "start" (format errors at "start").
  static Tutorial Starting(std::int64_t seed, wire::PlayerId person, json::Document start,
                           TutorialOpponent opponent, std::vector<TutorialStep> steps);

  /// The script in its written, canonical form: indented by two spaces, "\n" line ends and a
  /// final "\n". Reading it again gives a tutorial with the same values.
  std::string Write() const;
  /// The engine's opening document over `cardSet`: compact, with "cardSet", the opening, "seed"
  /// and "untimed": true. Throws `ArgumentError` on "cardSet" with "a tutorial opens a duel over a
  /// named card set" for an empty name.
  std::string Opening(std::string_view cardSet) const;

  std::int64_t Seed() const { return seed_; }
  wire::PlayerId Person() const { return person_; }
  bool HasStart() const { return start_.has_value(); }
  /// Throws `InvalidOperationError` ("this tutorial opens from its decklists and has no authored
  /// start") when it opens from decklists.
  const json::Value& Start() const;
  /// Each throws `InvalidOperationError` ("this tutorial opens on an authored board and has no
  /// decklists") when it opens on an authored start.
  const json::Value& PlayerOne() const;
  const json::Value& PlayerTwo() const;
  const TutorialOpponent& Opponent() const { return opponent_; }
  const std::vector<TutorialStep>& Steps() const { return *steps_; }
  const std::optional<TutorialText>& Title() const { return title_; }
  const std::optional<TutorialText>& Description() const { return description_; }

  Tutorial WithSteps(std::vector<TutorialStep> steps) const;
  Tutorial Seated(wire::PlayerId person) const;
  Tutorial Seeded(std::int64_t seed) const;
  Tutorial Against(TutorialOpponent opponent) const;
  Tutorial Named(std::optional<TutorialText> title, std::optional<TutorialText> description) const;

 private:
  Tutorial() = default;

  std::int64_t seed_ = 0;
  wire::PlayerId person_ = wire::PlayerId::One;
  std::optional<json::Document> start_;
  std::optional<json::Document> playerOne_;
  std::optional<json::Document> playerTwo_;
  TutorialOpponent opponent_{TutorialText::InEnglish({}), std::nullopt};
  std::shared_ptr<const std::vector<TutorialStep>> steps_;
  std::optional<TutorialText> title_;
  std::optional<TutorialText> description_;
};

}  // namespace quennath::hosting
