/*
 * Turns a DuelRecord into its JSON text and back again. Writing streams the fields in a fixed
 * order, while reading looks members up by name, so their order in the text does not matter. The
 * small getters throw through Reject at the first member that is absent or of the wrong kind,
 * which means a bad text gives no partial record. A step has one of two shapes, a move or a
 * forfeit, and StepOf and WriteStep have to agree on both.
 */
#include "rules/duel/record.h"

#include <fmt/format.h>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "wire/enumerations.h"

namespace quennath::rules {
namespace {

// Shared by StepOf and WriteStep, so that a forfeit that was written can be read back.
constexpr std::string_view kTimedOut = "TimedOut";
constexpr std::string_view kAbandoned = "Abandoned";

[[noreturn]] void Reject(const std::string& why) {
  throw ArgumentError("record", fmt::format("that is not a replay record: {}", why));
}

const json::Value& Member(const json::Value& object, std::string_view name) {
  const json::Value* member = object.Find(name);
  if (!member) Reject(fmt::format("it has no `{}`", name));
  return *member;
}

std::string StringOf(const json::Value& value) {
  const auto text = value.String();
  if (!text) Reject(fmt::format("`{}` is not a string", value.Name()));
  return std::string(*text);
}

int IntOf(const json::Value& value) {
  const auto number = value.Int32();
  if (!number) Reject(fmt::format("`{}` is not a whole number", value.Name()));
  return *number;
}

wire::PlayerId SeatOf(const json::Value& value) {
  const std::string name = StringOf(value);
  if (name == "One") return wire::PlayerId::One;
  if (name == "Two") return wire::PlayerId::Two;
  Reject(fmt::format("there is no seat '{}'", name));
}

// The outer list holds one entry per answer and the inner one that answer's options: [[0],[2,1]]
// becomes {0} and {2,1}. Empty lists are accepted at both levels.
std::vector<std::vector<int>> AnswersOf(const json::Value& value) {
  if (!value.IsArray()) Reject("`answers` is not a list");
  std::vector<std::vector<int>> answers;
  for (const json::Value& answer : value.Children()) {
    if (!answer.IsArray()) Reject("an answer is not a list");
    std::vector<int>& options = answers.emplace_back();
    for (const json::Value& option : answer.Children()) options.push_back(IntOf(option));
  }
  return answers;
}

RecordedStep StepOf(const json::Value& value) {
  if (!value.IsObject()) Reject("a step is not an object");
  RecordedStep step{.Taken = {.Player = SeatOf(Member(value, "player"))}};
  // The presence of `forfeit` decides the shape. `action` and `answers` are then not looked at,
  // and Taken keeps its defaults for them.
  if (const json::Value* forfeit = value.Find("forfeit")) {
    const std::string reason = StringOf(*forfeit);
    // Has to come before the next line, which would take any word other than TimedOut for
    // Abandoned.
    if (reason != kTimedOut && reason != kAbandoned) Reject("a forfeit is TimedOut or Abandoned");
    step.Forfeited = reason == kTimedOut ? Forfeit::TimedOut : Forfeit::Abandoned;
  } else {
    step.Taken.Action = IntOf(Member(value, "action"));
    step.Taken.Answers = AnswersOf(Member(value, "answers"));
  }
  return step;
}

void WriteStep(json::Writer& writer, const RecordedStep& step) {
  writer.BeginObject().Name("player").String(wire::Name(step.Taken.Player));
  if (step.Forfeited) {
    writer.Name("forfeit").String(*step.Forfeited == Forfeit::TimedOut ? kTimedOut : kAbandoned);
  } else {
    writer.Name("action").Int(step.Taken.Action).Name("answers").BeginArray();
    for (const std::vector<int>& answer : step.Taken.Answers) {
      writer.BeginArray();
      for (int option : answer) writer.Int(option);
      writer.EndArray();
    }
    writer.EndArray();
  }
  writer.EndObject();
}

}  // namespace

// Opening goes in raw, so it must already be valid JSON text; Read leaves it that way. Format is
// written from the field, not from kFormat.
std::string DuelRecord::Write() const {
  json::Writer writer;
  writer.BeginObject()
      .Name("format")
      .Int(Format)
      .Name("cardSet")
      .String(CardSet)
      .Name("fingerprint")
      .String(Fingerprint)
      .Name("rules")
      .Int(Rules)
      .Name("opening")
      .Raw(Opening)
      .Name("steps")
      .BeginArray();
  for (const RecordedStep& step : Steps) WriteStep(writer, step);
  return writer.EndArray().EndObject().Take();
}

DuelRecord DuelRecord::Read(std::string_view text) {
  const auto parsed = json::Document::TryParse(text);
  if (!parsed || !parsed->Root().IsObject()) Reject("it is not one JSON object");
  const json::Value& root = parsed->Root();
  DuelRecord record{.Format = IntOf(Member(root, "format"))};
  // A record of another format comes back with nothing but Format filled in, because its other
  // members may differ. Callers have to compare Format with kFormat before they use the rest.
  if (record.Format != kFormat) return record;
  record.CardSet = StringOf(Member(root, "cardSet"));
  record.Fingerprint = StringOf(Member(root, "fingerprint"));
  record.Rules = IntOf(Member(root, "rules"));
  const json::Value& opening = Member(root, "opening");
  if (!opening.IsObject()) Reject("`opening` is not an object");
  record.Opening = json::Compact(opening);
  const json::Value& steps = Member(root, "steps");
  if (!steps.IsArray()) Reject("`steps` is not a list");
  for (const json::Value& step : steps.Children()) record.Steps.push_back(StepOf(step));
  return record;
}

}  // namespace quennath::rules
