// A tutorial's script: reading it with every check of its format, and writing its canonical form.

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "core/json_writer.h"
#include "hosting/tutorials/script_reader.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_wire.h"

namespace quennath::hosting {
namespace {

using json::Kind;
using json::Value;
using script::AllowOnly;
using script::Entry;
using script::Inside;
using script::Optional;
using script::OptionalString;
using script::Required;
using script::RequiredString;

constexpr std::string_view kDocument = "the document";

// Callers in a catch block pass std::current_exception(), so the parser's own error travels inside
// the format error. Because this never returns, functions such as SideNamed can end on it without
// a return value.
[[noreturn]] void Fail(std::string message, std::exception_ptr cause = nullptr) {
  throw TutorialFormatError(message, std::move(cause));
}

std::string_view KindName(Kind kind) {
  switch (kind) {
    case Kind::Array: return "Array";
    case Kind::String: return "String";
    case Kind::Number: return "Number";
    case Kind::Null: return "Null";
    default: return "Object";
  }
}

// A boolean root is named by its value, "True" or "False". It is handled before KindName, which
// has no case for booleans and would answer "Object".
std::string_view RootKindName(const Value& root) {
  if (root.Kind() == Kind::Bool) return *root.Bool() ? "True" : "False";
  return KindName(root.Kind());
}

// Whatever is not "One" becomes seat Two here, so SeatName has to check the word first. The value
// must already be known to be a string, which both callers settle with RequiredString.
wire::PlayerId SeatOf(const Value& name, std::string_view place) {
  script::SeatName(name, place);
  return *name.String() == "One" ? wire::PlayerId::One : wire::PlayerId::Two;
}

// Each value of the opening outlives the script's text, and is written back as it was spelt.
json::Document Kept(const Value& value) { return json::Document::Parse(value.Raw()); }

// A repeated code or a missing `en` would also be refused by the TutorialText constructor, but as
// an ArgumentError about "said". Checking here first reports a format error that names the place
// in the script.
TutorialText ReadText(const Value& object, std::string_view place) {
  std::vector<TutorialText::Pair> said;
  for (const Value& member : object.Children()) {
    const std::string_view code = member.Name();
    if (member.Kind() != Kind::String)
      Fail(fmt::format("{}.{} is a string: {}", place, code, member.Raw()));
    // Members are walked one by one rather than looked up by key, so a repeated code is seen
    // twice. For a title {"en": "Hi", "en": "Hello"}, the second member finds the first in `said`
    // and fails with "title says `en` twice".
    for (const TutorialText::Pair& earlier : said)
      if (earlier.first == code) Fail(fmt::format("{} says `{}` twice", place, code));
    said.emplace_back(std::string(code), std::string(*member.String()));
  }
  const bool english = std::ranges::any_of(
      said, [](const TutorialText::Pair& pair) { return pair.first == TutorialText::English; });
  if (!english) Fail(fmt::format("{} has no `en`, and English is required", place));
  return TutorialText(std::move(said));
}

// The root's texts are placed by their keys alone: "title", not "the document.title".
std::optional<TutorialText> ReadOptionalText(const Value& object, std::string_view place,
                                             std::string_view key, std::string_view textPlace) {
  const Value* text = Optional(object, place, key, Kind::Object);
  if (!text) return std::nullopt;
  return ReadText(*text, textPlace);
}

// The comparison is exact, so "Near" is refused. WriteTarget writes the same two words.
TutorialSide SideNamed(const Value& zone, std::string_view place) {
  const std::string_view side = RequiredString(zone, place, "side");
  if (side == "near") return TutorialSide::Near;
  if (side == "far") return TutorialSide::Far;
  Fail(fmt::format("{}.side is \"near\" or \"far\", and this is \"{}\"", place, side));
}

// The names come from presentation::NameOf, as they do in WriteTarget, so what is written can be
// read back. The loop needs the zone kinds to be numbered from 0 to kZoneKinds - 1 without gaps.
presentation::ZoneKind KindNamed(const Value& zone, std::string_view place) {
  const std::string_view kind = RequiredString(zone, place, "kind");
  std::vector<std::string> names;
  for (int number = 0; number < presentation::kZoneKinds; ++number) {
    // Each name is kept as it is tried, so when none matches, the error can list every kind.
    names.push_back(presentation::NameOf(static_cast<presentation::ZoneKind>(number)));
    if (names.back() == kind) return static_cast<presentation::ZoneKind>(number);
  }
  Fail(fmt::format("{}.kind is a zone kind — {} — and this is \"{}\"", place,
                   fmt::join(names, ", "), kind));
}

TutorialTarget ReadTarget(const Value& target, std::string_view place) {
  AllowOnly(target, place, {"card", "zone", "element"});
  // The count is of members: {} has none and {"card": 3, "element": "hand"} has two, and both are
  // refused. Past this line a single key is present, which lets the branches below test for one
  // after another.
  if (target.Children().size() != 1)
    Fail(fmt::format("{} is exactly one of `card`, `zone` and `element`", place));
  if (const Value* card = Optional(target, place, "card", Kind::Number)) {
    // Int32 has no value for a number outside the 32-bit integers, such as 3000000000, and that
    // becomes a format error rather than a truncated id.
    const auto number = card->Int32();
    if (!number) Fail(fmt::format("{}.card is a card instance id: {}", place, card->Raw()));
    return TutorialTarget::OnCard(wire::CardInstanceId{*number});
  }
  if (const Value* element = OptionalString(target, place, "element")) {
    if (element->String()->empty()) Fail(fmt::format("{}.element names an element", place));
    return TutorialTarget::OnElement(std::string(*element->String()));
  }
  // With `card` and `element` ruled out, the one member left is `zone`.
  const Value& zone = Required(target, place, "zone", Kind::Object);
  const std::string zonePlace = Inside(place, "zone");
  AllowOnly(zone, zonePlace, {"side", "kind"});
  // Both are required strings before either is read for what it says.
  RequiredString(zone, zonePlace, "side");
  RequiredString(zone, zonePlace, "kind");
  // The side is read in its own statement because the order in which two arguments of one call are
  // evaluated is unspecified. A zone wrong in both members thus reports its side first.
  const TutorialSide side = SideNamed(zone, zonePlace);
  return TutorialTarget::OnZone(side, KindNamed(zone, zonePlace));
}

// A callout is an entry of the `say` array, and its kind has not been checked by a Required or
// Optional call, so that comes before its members are looked at.
TutorialCallout ReadCallout(const Value& callout, std::string_view place) {
  if (!callout.IsObject()) Fail(fmt::format("{} is a callout object: {}", place, callout.Raw()));
  AllowOnly(callout, place, {"text", "touch", "target"});
  TutorialText text =
      ReadText(Required(callout, place, "text", Kind::Object), Inside(place, "text"));
  std::optional<TutorialText> touch =
      ReadOptionalText(callout, place, "touch", Inside(place, "touch"));
  std::optional<TutorialTarget> target;
  if (const Value* pointed = Optional(callout, place, "target", Kind::Object))
    target = ReadTarget(*pointed, Inside(place, "target"));
  return {std::move(text), std::move(touch), std::move(target)};
}

// Runs a TutorialWire decoder over the exact JSON text of one move and turns its two expected
// failures into a format error that names the place. Other exceptions pass through unchanged. It
// serves both `action` and the entries of `answer`, and its result type is whatever the decoder
// returns.
template <class Decode>
auto Move(const Value& move, std::string_view place, Decode decode) {
  try {
    return decode(move.Raw());
  } catch (const json::JsonError& error) {
    Fail(fmt::format("{} is not a move in the engine's wire form: {}", place, error.what()),
         std::current_exception());
  } catch (const NotSupportedError& error) {
    Fail(fmt::format("{} is not a move in the engine's wire form: {}", place, error.what()),
         std::current_exception());
  }
}

// Holds either Start alone or both decklists, never a mixture: ReadOpening fills it in one of
// these two ways or fails.
struct OpeningForm {
  std::optional<json::Document> Start;
  std::optional<json::Document> PlayerOne;
  std::optional<json::Document> PlayerTwo;
};

// Used once the case of both decklists has been dealt with. Given both, it would wrongly say "only
// `playerOne`", so keep that order in ReadOpening.
std::string_view WhatItHas(bool one, bool two) {
  if (one) return "only `playerOne`";
  if (two) return "only `playerTwo`";
  return "none of them";
}

// Presence is tested first and kinds afterwards, so a wrong combination is reported before a wrong
// value. `start` with even one decklist is a conflict, one decklist alone is incomplete, and no
// opening at all fails with "none of them".
OpeningForm ReadOpening(const Value& root) {
  const bool one = root.Find("playerOne") != nullptr;
  const bool two = root.Find("playerTwo") != nullptr;
  const bool start = root.Find("start") != nullptr;
  if (start && (one || two))
    Fail(
        "the document holds both `start` and decklists (`playerOne`, `playerTwo`); a tutorial "
        "opens its duel one way or the other, so remove one");
  if (start) {
    const Value& board = Required(root, kDocument, "start", Kind::Object);
    // The board is checked before a copy is kept. The decklists below are only required to be
    // objects at this point.
    script::CheckStart(board, "start");
    return {.Start = Kept(board)};
  }
  if (one && two) {
    const Value& playerOne = Required(root, kDocument, "playerOne", Kind::Object);
    const Value& playerTwo = Required(root, kDocument, "playerTwo", Kind::Object);
    return {.PlayerOne = Kept(playerOne), .PlayerTwo = Kept(playerTwo)};
  }
  Fail(fmt::format(
      "the document holds neither `start` nor both decklists, `playerOne` and `playerTwo` (it "
      "has {}); a tutorial opens its duel from one or the other",
      WhatItHas(one, two)));
}

// The avatar may be missing and then stays nullopt, which Tutorial::Write turns back into a
// missing member.
TutorialOpponent ReadOpponent(const Value& root) {
  const Value& opponent = Required(root, kDocument, "opponent", Kind::Object);
  constexpr std::string_view place = "opponent";
  AllowOnly(opponent, place, {"name", "avatar"});
  TutorialText name = ReadText(Required(opponent, place, "name", Kind::Object), "opponent.name");
  std::optional<std::string> avatar;
  if (const Value* portrait = OptionalString(opponent, place, "avatar"))
    avatar = std::string(*portrait->String());
  return {std::move(name), std::move(avatar)};
}

// Pairs are written in the order they are held, which is the order they were read, so the
// languages of a text are not rearranged by a round trip.
void WriteText(json::Writer& writer, const TutorialText& text) {
  writer.BeginObject();
  for (const auto& [code, words] : text.Said()) writer.Name(code).String(words);
  writer.EndObject();
}

// Writes the one member that ReadTarget expects. The last branch dereferences the element
// unchecked, so a target with neither card nor zone must have one.
void WriteTarget(json::Writer& writer, const TutorialTarget& target) {
  writer.BeginObject();
  if (target.Card()) {
    writer.Name("card").Int(target.Card()->Value);
  } else if (target.Zone()) {
    writer.Name("zone").BeginObject();
    writer.Name("side").String(target.Side() == TutorialSide::Near ? "near" : "far");
    writer.Name("kind").String(presentation::NameOf(*target.Zone()));
    writer.EndObject();
  } else {
    writer.Name("element").String(*target.Element());
  }
  writer.EndObject();
}

// Name returns the writer, so a member's name can be written in the same expression that passes
// the writer on for its value. A missing touch or target leaves no member behind, which
// ReadCallout reads as missing again.
void WriteCallout(json::Writer& writer, const TutorialCallout& callout) {
  writer.BeginObject().Name("text");
  WriteText(writer, callout.Text);
  if (callout.Touch) WriteText(writer.Name("touch"), *callout.Touch);
  if (callout.Target) WriteTarget(writer.Name("target"), *callout.Target);
  writer.EndObject();
}

// The reverse of SeatOf, used for both the person's seat and the seat of each step.
std::string_view SeatWord(wire::PlayerId seat) {
  return seat == wire::PlayerId::One ? "One" : "Two";
}

}  // namespace

// Reads the members that both kinds of step share, then branches on the move: `action` is decoded
// as one DuelAction, `answer` as a list of OfferedOption. `where` is the step's place in the
// script and begins each complaint.
TutorialStep TutorialStep::Read(const Value& element, std::string_view where) {
  if (!element.IsObject()) Fail(fmt::format("{} is a step object: {}", where, element.Raw()));
  AllowOnly(element, where, {"seat", "action", "answer", "label", "taken", "say"});
  RequiredString(element, where, "seat");
  const wire::PlayerId seat = SeatOf(*element.Find("seat"), Inside(where, "seat"));
  std::string label(RequiredString(element, where, "label"));
  bool taken = false;
  // A missing `taken` and an explicit false both give false, and Write leaves the member out for
  // either.
  if (const Value* flag = element.Find("taken")) {
    if (flag->Kind() != Kind::Bool)
      Fail(fmt::format("{}'s `taken` is true or false: {}", where, flag->Raw()));
    taken = *flag->Bool();
  }
  std::vector<TutorialCallout> say;
  if (const Value* callouts = Optional(element, where, "say", Kind::Array)) {
    const std::string sayPlace = Inside(where, "say");
    for (std::size_t i = 0; i < callouts->Children().size(); ++i)
      say.push_back(ReadCallout(callouts->Children()[i], Entry(sayPlace, i)));
  }
  const Value* action = element.Find("action");
  const Value* answer = element.Find("answer");
  // The two presence tests are equal exactly when both members are there or neither is, so one
  // comparison catches both mistakes.
  if ((action != nullptr) == (answer != nullptr))
    Fail(fmt::format("{} holds exactly one of `action` and `answer`, and it holds {}", where,
                     action ? "both" : "neither"));
  if (action) {
    wire::DuelAction move = Move(*action, Inside(where, "action"), &TutorialWire::DecodeAction);
    return Acting(seat, std::move(move), std::move(label), taken, std::move(say));
  }
  // `answer` cannot be null here, since exactly one of the two members is present and `action` was
  // handled above. An empty list is refused, because a step has to answer with something.
  if (!answer->IsArray() || answer->Children().empty())
    Fail(fmt::format("{}'s `answer` is a list of one or more options: {}", where, answer->Raw()));
  std::vector<wire::OfferedOption> options;
  const std::string answerPlace = Inside(where, "answer");
  // Every option is decoded under its own entry place, so a bad one is named by its position
  // instead of the whole list being blamed.
  for (std::size_t i = 0; i < answer->Children().size(); ++i)
    options.push_back(
        Move(answer->Children()[i], Entry(answerPlace, i), &TutorialWire::DecodeOption));
  return Answering(seat, std::move(options), std::move(label), taken, std::move(say));
}

// The move is held as JSON text in actionWire_ or answerWire_, so it goes out through Raw; String
// would quote it a second time. Without an action the answer is dereferenced unchecked.
void TutorialStep::Write(json::Writer& writer) const {
  writer.BeginObject().Name("seat").String(SeatWord(seat_));
  if (actionWire_) {
    writer.Name("action").Raw(*actionWire_);
  } else {
    writer.Name("answer").BeginArray();
    for (const std::string& option : *answerWire_) writer.Raw(option);
    writer.EndArray();
  }
  writer.Name("label").String(label_);
  // Defaults are left out: a false `taken` and an empty `say` produce no member, and Read restores
  // the same values.
  if (taken_) writer.Name("taken").Bool(true);
  if (!say_->empty()) {
    writer.Name("say").BeginArray();
    for (const TutorialCallout& callout : *say_) WriteCallout(writer, callout);
    writer.EndArray();
  }
  writer.EndObject();
}

// Checks run in a fixed order, which decides what a file with several mistakes reports: the root
// and its member names, format, seed, steps, opening, person, opponent, and last the title and
// description. The tutorial is assembled once the parts before the texts have been read.
Tutorial Tutorial::Read(std::string_view text) {
  // Declared outside the try block because `root` and the values found under it refer into this
  // document until the end of the function.
  std::optional<json::Document> document;
  try {
    document = json::Document::Parse(text);
  } catch (const json::JsonError& error) {
    Fail(std::string("a tutorial file is one JSON document, and this is not: ") + error.what(),
         std::current_exception());
  }
  const Value& root = document->Root();
  if (!root.IsObject())
    Fail(fmt::format("a tutorial file is one JSON object, and this is {}", RootKindName(root)));
  AllowOnly(root, kDocument,
            {"format", "title", "description", "seed", "person", "playerOne", "playerTwo", "start",
             "opponent", "steps"});

  const Value& format = Required(root, kDocument, "format", Kind::Number);
  // Int32 gives an optional, and an empty one never equals Format, so a number that is not a
  // 32-bit integer fails here along with a wrong format number.
  if (format.Int32() != Format)
    Fail(fmt::format("this reader reads tutorial format {}, and the file says `format` {}", Format,
                     format.Raw()));
  const Value& seed = Required(root, kDocument, "seed", Kind::Number);
  if (!seed.Int64()) Fail(fmt::format("`seed` is a whole number: {}", seed.Raw()));

  const Value& listed = Required(root, kDocument, "steps", Kind::Array);
  std::vector<TutorialStep> steps;
  steps.reserve(listed.Children().size());
  for (std::size_t i = 0; i < listed.Children().size(); ++i)
    steps.push_back(TutorialStep::Read(listed.Children()[i], Entry("steps", i)));

  OpeningForm opening = ReadOpening(root);
  RequiredString(root, kDocument, "person");
  const wire::PlayerId person = SeatOf(*root.Find("person"), "person");
  TutorialOpponent opponent = ReadOpponent(root);

  Tutorial tutorial;
  tutorial.seed_ = *seed.Int64();
  tutorial.person_ = person;
  tutorial.start_ = std::move(opening.Start);
  tutorial.playerOne_ = std::move(opening.PlayerOne);
  tutorial.playerTwo_ = std::move(opening.PlayerTwo);
  tutorial.opponent_ = std::move(opponent);
  // The steps become a shared constant vector, so copies of the tutorial can share one list
  // without any of them changing it.
  tutorial.steps_ = std::make_shared<const std::vector<TutorialStep>>(std::move(steps));

  std::optional<TutorialText> title = ReadOptionalText(root, kDocument, "title", "title");
  std::optional<TutorialText> description =
      ReadOptionalText(root, kDocument, "description", "description");
  return tutorial.Named(std::move(title), std::move(description));
}

// Builds a tutorial in code from a set board, under the same CheckStart that Read applies. No
// title or description is set, and the decklists stay empty, so Write takes its `start` branch.
Tutorial Tutorial::Starting(std::int64_t seed, wire::PlayerId person, json::Document start,
                            TutorialOpponent opponent, std::vector<TutorialStep> steps) {
  script::CheckStart(start.Root(), "start");
  Tutorial tutorial;
  tutorial.seed_ = seed;
  tutorial.person_ = person;
  tutorial.start_ = std::move(start);
  tutorial.opponent_ = std::move(opponent);
  tutorial.steps_ = std::make_shared<const std::vector<TutorialStep>>(std::move(steps));
  return tutorial;
}

// Members go out in this fixed order whatever order they were read in, so two files that differ
// only in the order of their root members are written alike.
std::string Tutorial::Write() const {
  json::Writer writer({.Indented = true, .EscapeForHtml = false});
  writer.BeginObject().Name("format").Int(Format);
  if (title_) WriteText(writer.Name("title"), *title_);
  if (description_) WriteText(writer.Name("description"), *description_);
  writer.Name("seed").Int(seed_).Name("person").String(SeatWord(person_));
  // Without a start both decklists are dereferenced unchecked, so a tutorial needs one complete
  // opening before it is written. ReadOpening and Starting each provide one.
  if (start_) {
    writer.Name("start").Copy(start_->Root());
  } else {
    writer.Name("playerOne").Copy(playerOne_->Root());
    writer.Name("playerTwo").Copy(playerTwo_->Root());
  }
  writer.Name("opponent").BeginObject().Name("name");
  WriteText(writer, opponent_.Name);
  if (opponent_.Avatar) writer.Name("avatar").String(*opponent_.Avatar);
  writer.EndObject();
  writer.Name("steps").BeginArray();
  for (const TutorialStep& step : *steps_) step.Write(writer);
  writer.EndArray().EndObject();
  return writer.Take() + "\n";
}

}  // namespace quennath::hosting
