// The tutorial's model as code makes it; reading and writing scripts is in tutorial_script.cpp.

#include <utility>

#include "core/errors.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_wire.h"

namespace quennath::hosting {

// This and the next two factories fill in their own fields and leave the rest at their defaults,
// so the fields that are set tell the kind of target.
TutorialTarget TutorialTarget::OnCard(wire::CardInstanceId card) {
  TutorialTarget target;
  target.card_ = card;
  return target;
}

TutorialTarget TutorialTarget::OnZone(TutorialSide side, presentation::ZoneKind kind) {
  TutorialTarget target;
  target.side_ = side;
  target.zone_ = kind;
  return target;
}

TutorialTarget TutorialTarget::OnElement(std::string name) {
  if (name.empty()) throw ArgumentError("name", "an element target names an element");
  TutorialTarget target;
  target.element_ = std::move(name);
  return target;
}

// One empty list is shared by the steps without callouts, so `say_` points at a list even when
// there is nothing to say.
const TutorialStep::Callouts& TutorialStep::Silent() {
  static const Callouts silent = std::make_shared<const std::vector<TutorialCallout>>();
  return silent;
}

namespace {

TutorialStep::Callouts Shared(std::vector<TutorialCallout> say) {
  if (say.empty()) return TutorialStep::Silent();
  return std::make_shared<const std::vector<TutorialCallout>>(std::move(say));
}

}  // namespace

TutorialStep TutorialStep::Acting(wire::PlayerId seat, wire::DuelAction action, std::string label,
                                  bool taken, std::vector<TutorialCallout> say) {
  TutorialStep step;
  step.seat_ = seat;
  // Encoded before the next line moves the action away. `TutorialChoices` compares this text with
  // the encoded offers, so the text and the action must describe the same move.
  step.actionWire_ = TutorialWire::Encode(action);
  step.action_ = std::move(action);
  step.label_ = std::move(label);
  step.taken_ = taken;
  step.say_ = Shared(std::move(say));
  return step;
}

TutorialStep TutorialStep::Answering(wire::PlayerId seat, std::vector<wire::OfferedOption> answer,
                                     std::string label, bool taken,
                                     std::vector<TutorialCallout> say) {
  // `TutorialChoices::Choose` takes the front of the matched indices, so an answer without options
  // would leave it nothing to return.
  if (answer.empty())
    throw ArgumentError("answer", "a step answers a question with at least one option");
  TutorialStep step;
  step.seat_ = seat;
  std::vector<std::string> wire;
  wire.reserve(answer.size());
  // The texts keep the order of the options, and that is the order in which the matched indices go
  // back to the duel. The loop has to run before `answer` is moved from.
  for (const wire::OfferedOption& option : answer) wire.push_back(TutorialWire::Encode(option));
  step.answerWire_ = std::move(wire);
  step.answer_ = std::move(answer);
  step.label_ = std::move(label);
  step.taken_ = taken;
  step.say_ = Shared(std::move(say));
  return step;
}

TutorialStep TutorialStep::Saying(std::vector<TutorialCallout> say) const {
  // The callouts are replaced, not added to; the seat, the move and its wire text stay as they
  // were, and so does the step this is called on.
  TutorialStep copy = *this;
  copy.say_ = Shared(std::move(say));
  return copy;
}

Tutorial::Tutorial(std::int64_t seed, wire::PlayerId person, json::Document playerOne,
                   json::Document playerTwo, TutorialOpponent opponent,
                   std::vector<TutorialStep> steps)
    : seed_(seed),
      person_(person),
      opponent_(std::move(opponent)),
      steps_(std::make_shared<const std::vector<TutorialStep>>(std::move(steps))) {
  // Both documents are checked before either is moved into its member, and a throw here leaves no
  // tutorial behind. No start is given, so `Opening` writes the decklists for a tutorial made this
  // way.
  if (!playerOne.Root().IsObject())
    throw ArgumentError("playerOne", "`playerOne` is a decklist object");
  if (!playerTwo.Root().IsObject())
    throw ArgumentError("playerTwo", "`playerTwo` is a decklist object");
  playerOne_ = std::move(playerOne);
  playerTwo_ = std::move(playerTwo);
}

const json::Value& Tutorial::Start() const {
  // A tutorial opens either from a start or from decklists, so asking for the kind it lacks is an
  // error of the caller and throws; there is no empty value to test for.
  if (!start_)
    throw InvalidOperationError("this tutorial opens from its decklists and has no authored start");
  return start_->Root();
}

const json::Value& Tutorial::PlayerOne() const {
  if (!playerOne_)
    throw InvalidOperationError("this tutorial opens on an authored board and has no decklists");
  return playerOne_->Root();
}

const json::Value& Tutorial::PlayerTwo() const {
  if (!playerTwo_)
    throw InvalidOperationError("this tutorial opens on an authored board and has no decklists");
  return playerTwo_->Root();
}

// The list of steps is immutable and shared between copies. Giving the copy a new list therefore
// leaves this tutorial, and others that share the old one, unchanged.
Tutorial Tutorial::WithSteps(std::vector<TutorialStep> steps) const {
  Tutorial copy = *this;
  copy.steps_ = std::make_shared<const std::vector<TutorialStep>>(std::move(steps));
  return copy;
}

Tutorial Tutorial::Seated(wire::PlayerId person) const {
  Tutorial copy = *this;
  copy.person_ = person;
  return copy;
}

Tutorial Tutorial::Seeded(std::int64_t seed) const {
  // Copies the tutorial and changes the seed alone, so the same script can be tried over another
  // seed without touching the original.
  Tutorial copy = *this;
  copy.seed_ = seed;
  return copy;
}

Tutorial Tutorial::Against(TutorialOpponent opponent) const {
  Tutorial copy = *this;
  copy.opponent_ = std::move(opponent);
  return copy;
}

Tutorial Tutorial::Named(std::optional<TutorialText> title,
                         std::optional<TutorialText> description) const {
  Tutorial copy = *this;
  // Both texts are replaced together: passing none for one of them clears it in the copy and does
  // not keep the old text.
  copy.title_ = std::move(title);
  copy.description_ = std::move(description);
  return copy;
}

std::string Tutorial::Opening(std::string_view cardSet) const {
  if (cardSet.empty())
    throw ArgumentError("cardSet", "a tutorial opens a duel over a named card set");
  json::Writer writer({.Indented = false, .EscapeForHtml = false});
  writer.BeginObject().Name("cardSet").String(cardSet);
  // An authored start takes precedence and the decklists are then not written. Without one both
  // decklists must be present, as the constructor above ensures, because both are dereferenced
  // here.
  if (start_) {
    writer.Name("start").Copy(start_->Root());
  } else {
    writer.Name("playerOne").Copy(playerOne_->Root());
    writer.Name("playerTwo").Copy(playerTwo_->Root());
  }
  writer.Name("seed").Int(seed_).Name("untimed").Bool(true).EndObject();
  std::string text = writer.Take();
  // Turns CRLF pairs into single newlines, so line endings carried over from a copied document do
  // not make the opening differ. The search resumes at the newline just written, so the text
  // before it is not scanned again.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace quennath::hosting
