#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/json.h"
#include "hosting/tutorials/shipped_tutorial.h"
#include "hosting/tutorials/tutorial.h"
#include "hosting/tutorials/tutorial_wire.h"

namespace quennath::hosting {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

constexpr const char* kDecklists =
    R"("playerOne": {"mainDeck": ["ember-wolf"], "nexusDeck": []},
       "playerTwo": {"mainDeck": ["tide-crab"], "nexusDeck": [], "weight": 1.50})";
constexpr const char* kOpponent = R"({"name": {"en": "Mora"}})";
constexpr const char* kStep = R"({"seat": "One", "action": {"type": "Pass", "player": "One"},
                                  "label": "pass"})";
constexpr const char* kSide = R"({"life": 20})";

// A script whose one member `key` is replaced by `value`, or left out when `value` is empty. The
// others are a small tutorial that reads.
std::string Script(const std::string& key = {}, const std::string& value = {}) {
  const auto member = [&](const std::string& name, const std::string& usual) {
    if (name != key) return "\"" + name + "\": " + usual + ",\n";
    return value.empty() ? std::string() : "\"" + name + "\": " + value + ",\n";
  };
  std::string text = "{\n";
  text += member("format", "1");
  text += member("seed", "7");
  text += member("person", "\"One\"");
  text += member("opponent", kOpponent);
  if (key == "start") text += "\"start\": " + value + ",\n";
  if (key != "start") text += std::string(kDecklists) + ",\n";
  text += member("steps", std::string("[") + kStep + "]");
  const bool usual = key.empty() || key == "format" || key == "seed" || key == "person" ||
                     key == "opponent" || key == "start" || key == "steps";
  if (!usual) text += "\"" + key + "\": " + value + ",\n";
  text.erase(text.size() - 2);
  return text + "\n}";
}

std::string WithStep(const std::string& step) { return Script("steps", "[" + step + "]"); }

std::string StartOn(const std::string& sideOne, const std::string& extra = {}) {
  return Script("start", R"({"turn": 1, "phase": "Main", "activePlayer": "One",)" + extra +
                             R"( "playerOne": )" + sideOne + R"(, "playerTwo": )" + kSide + "}");
}

std::string Callout(const std::string& callout) {
  return WithStep(
      R"({"seat": "One", "action": {"type": "Pass", "player": "One"}, "label": "pass", "say": [)" +
      callout + "]}");
}

std::string Target(const std::string& target) {
  return Callout(R"({"text": {"en": "Look"}, "target": )" + target + "}");
}

std::string MessageOfReading(const std::string& text) {
  try {
    Tutorial::Read(text);
  } catch (const TutorialFormatError& error) {
    return error.what();
  }
  return "(it read)";
}

struct Broken {
  std::string Script;
  std::string Sentence;
};

TEST(TutorialScript, ABrokenScriptSaysWhereAndWhatInItsOwnSentence) {
  const std::string cardEntry =
      " — a card entry is a definition id, or an object whose `card` is one";
  const std::vector<Broken> cases = {
      {"[]", "a tutorial file is one JSON object, and this is Array"},
      {"\"tutorial\"", "a tutorial file is one JSON object, and this is String"},
      {"false", "a tutorial file is one JSON object, and this is False"},
      {Script("Seed", "7"),
       "the document has a key the contract does not name: `Seed`. It may hold format, title, "
       "description, seed, person, playerOne, playerTwo, start, opponent, steps"},
      {R"({"format": 1, "format": 1})", "the document says `format` twice"},
      {Script("format"), "the document has no `format`"},
      {Script("format", "\"1\""), "the document's `format` is a number: \"1\""},
      {Script("format", "1.0"),
       "this reader reads tutorial format 1, and the file says `format` 1.0"},
      {Script("format", "2"), "this reader reads tutorial format 1, and the file says `format` 2"},
      {Script("seed", "7.5"), "`seed` is a whole number: 7.5"},
      {Script("seed", "9223372036854775808"), "`seed` is a whole number: 9223372036854775808"},
      {Script("steps"), "the document has no `steps`"},
      {Script("steps", "{}"), "the document's `steps` is a list: {}"},
      {Script("person", "\"Three\""), "person is \"One\" or \"Two\", and this is \"Three\""},
      {Script("person", "2"), "the document.person is a string: 2"},
      {Script("opponent"), "the document has no `opponent`"},
      {Script("opponent", R"({"name": {"fr": "Mora"}})"),
       "opponent.name has no `en`, and English is required"},
      {Script("opponent", R"({"name": {"en": "Mora"}, "face": "x"})"),
       "opponent has a key the contract does not name: `face`. It may hold name, avatar"},
      {Script("opponent", R"({"name": {"en": "Mora"}, "avatar": 3})"),
       "opponent.avatar is a string: 3"},
      {Script("title", R"({"en": "A", "en": "B"})"), "title says `en` twice"},
      {Script("description", R"({"en": 5})"), "description.en is a string: 5"},
      {Script("title", "\"First duel\""), "the document's `title` is an object: \"First duel\""},
      {WithStep("3"), "steps[0] is a step object: 3"},
      {WithStep(R"({"seat": "One", "label": "x", "action": {"type": "Pass", "player": "One"},
                    "answer": [{"type": "OfferedCount", "value": 1}]})"),
       "steps[0] holds exactly one of `action` and `answer`, and it holds both"},
      {WithStep(R"({"seat": "One", "label": "x"})"),
       "steps[0] holds exactly one of `action` and `answer`, and it holds neither"},
      {WithStep(R"({"seat": "One", "label": "x", "answer": []})"),
       "steps[0]'s `answer` is a list of one or more options: []"},
      {WithStep(R"({"seat": "One", "label": "x", "answer": {"type": "OfferedCount"}})"),
       "steps[0]'s `answer` is a list of one or more options: {\"type\": \"OfferedCount\"}"},
      {WithStep(R"({"seat": "One", "label": "x", "action": null})"),
       "steps[0].action is not a move in the engine's wire form: a DuelAction is an object, and "
       "this is a null: null"},
      {WithStep(R"({"seat": "One", "label": "x", "answer": [{"type": "OfferedCount", "value": 1},
                    null]})"),
       "steps[0].answer[1] is not a move in the engine's wire form: a OfferedOption is an object, "
       "and this is a null: null"},
      {WithStep(R"({"seat": "Three", "label": "x", "action": {"type": "Pass", "player": "One"}})"),
       "steps[0].seat is \"One\" or \"Two\", and this is \"Three\""},
      {WithStep(R"({"seat": "One", "action": {"type": "Pass", "player": "One"}})"),
       "steps[0] has no `label`"},
      {WithStep(R"({"seat": "One", "label": 4, "action": {"type": "Pass", "player": "One"}})"),
       "steps[0].label is a string: 4"},
      {WithStep(R"({"seat": "One", "label": "x", "taken": "yes",
                    "action": {"type": "Pass", "player": "One"}})"),
       "steps[0]'s `taken` is true or false: \"yes\""},
      {WithStep(R"({"seat": "One", "label": "x", "says": []})"),
       "steps[0] has a key the contract does not name: `says`. It may hold seat, action, answer, "
       "label, taken, say"},
      {Callout("5"), "steps[0].say[0] is a callout object: 5"},
      {Callout(R"({"touch": {"en": "Tap"}})"), "steps[0].say[0] has no `text`"},
      {Target(R"({"card": 3, "element": "pass-button"})"),
       "steps[0].say[0].target is exactly one of `card`, `zone` and `element`"},
      {Target("{}"), "steps[0].say[0].target is exactly one of `card`, `zone` and `element`"},
      {Target(R"({"card": "3"})"), "steps[0].say[0].target's `card` is a number: \"3\""},
      {Target(R"({"card": 3.5})"), "steps[0].say[0].target.card is a card instance id: 3.5"},
      {Target(R"({"element": ""})"), "steps[0].say[0].target.element names an element"},
      {Target(R"({"zone": {"side": "left", "kind": "Hand"}})"),
       "steps[0].say[0].target.zone.side is \"near\" or \"far\", and this is \"left\""},
      {Target(R"({"zone": {"side": "near", "kind": "hand"}})"),
       "steps[0].say[0].target.zone.kind is a zone kind — Hand, Army, TrapZone, Legend, Discard, "
       "Exile, Reserve, MainDeck, NexusDeck, Arena, Revealed — and this is \"hand\""},
      {Target(R"({"zone": {"side": "near"}})"), "steps[0].say[0].target.zone has no `kind`"},
      {Target(R"({"zone": {"side": "left"}})"), "steps[0].say[0].target.zone has no `kind`"},
      {Target(R"({"zone": {"side": "near", "kind": "Hand", "slot": 1}})"),
       "steps[0].say[0].target.zone has a key the contract does not name: `slot`. It may hold "
       "side, kind"},
      // The authored start.
      {Script("start", "[]"), "the document's `start` is an object: []"},
      {StartOn(R"({"life": 20, "army": ["a", null, "b"], "hand": ["a", null]})"),
       "start.playerOne.hand[1] is a card id: null" + cardEntry},
      {StartOn(R"({"life": 20, "army": [5]})"),
       "start.playerOne.army[0] is a card id, or null for an empty slot: 5" + cardEntry},
      {StartOn(kSide, R"( "arena": 5,)"),
       "start.arena is a card id, or null for none: 5" + cardEntry},
      {StartOn(R"({"life": 20, "legend": true})"),
       "start.playerOne.legend is a card id, or null for none: true" + cardEntry},
      {StartOn(R"({"life": 20, "hand": "a"})"), "start.playerOne's `hand` is a list: \"a\""},
      {StartOn(R"({"life": 20, "army": [{"card": "a", "equipment": [null]}]})"),
       "start.playerOne.army[0].equipment[0] is a card id: null" + cardEntry},
      {StartOn(R"({"life": 20, "hand": [{"card": "a", "spent": 1}]})"),
       "start.playerOne.hand[0].spent is true or false: 1"},
      {StartOn(R"({"life": 20, "hand": [{"finish": "foil"}]})"),
       "start.playerOne.hand[0] has no `card`"},
      {StartOn(R"({"life": 20, "hand": [{"card": "a", "damage": 1.5}]})"),
       "start.playerOne.hand[0].damage is a whole number: 1.5"},
      {StartOn(R"({"life": 20, "hand": [{"card": "a", "foil": true}]})"),
       "start.playerOne.hand[0] has a key the contract does not name: `foil`. It may hold card, "
       "finish, damage, equipment, statuses, arrivedThisTurn, attacksThisTurn, spent, faceDown, "
       "setThisTurn, revealed"},
      {StartOn(R"({})"), "start.playerOne has no `life`"},
      {StartOn(R"({"life": "20"})"), "start.playerOne's `life` is a number: \"20\""},
      {StartOn(R"({"life": 3000000000})"), "start.playerOne.life is a whole number: 3000000000"},
      {StartOn(R"({"life": 20, "maxHp": 20.5})"), "start.playerOne.maxHp is a whole number: 20.5"},
      {StartOn(R"({"life": 20, "hp": 20})"),
       "start.playerOne has a key the contract does not name: `hp`. It may hold life, maxHp, hand, "
       "army, legend, reserve, traps, mainDeck, nexusDeck, discard, exile, deckOutDamage, "
       "wishesUsedThisTurn, effectUsagesThisTurn, paymentSubstitutions, restrictionFacts, "
       "statuses"},
      {StartOn(R"({"life": 20, "statuses": 3})"), "start.playerOne.statuses is a list: 3"},
      {StartOn(R"({"life": 20, "statuses": [3]})"),
       "start.playerOne.statuses[0] is a status, its `name` and its `value`: 3"},
      {StartOn(R"({"life": 20, "statuses": [{"name": "Frozen"}]})"),
       "start.playerOne.statuses[0] has no `value`"},
      {StartOn(R"({"life": 20, "restrictionFacts": ["NoDraw", 1]})"),
       "start.playerOne.restrictionFacts[1] is a string: 1"},
      {StartOn(R"({"life": 20, "effectUsagesThisTurn": [{"cardName": "a"}]})"),
       "start.playerOne.effectUsagesThisTurn[0] has no `effectId`"},
      {StartOn(R"({"life": 20, "paymentSubstitutions": ["x"]})"),
       "start.playerOne.paymentSubstitutions[0] is a payment substitution, `hpPerIncrement` and "
       "`maxIncrements`: \"x\""},
      {StartOn(R"({"life": 20, "paymentSubstitutions": [{"hpPerIncrement": 2}]})"),
       "start.playerOne.paymentSubstitutions[0] has no `maxIncrements`"},
      {Script("start", R"({"turn": 1, "phase": "Main", "activePlayer": "Three",
                           "playerOne": {"life": 20}, "playerTwo": {"life": 20}})"),
       "start.activePlayer is \"One\" or \"Two\", and this is \"Three\""},
      {Script("start", R"({"turn": 1, "phase": "Main", "activePlayer": "One",
                           "playerOne": {"life": 20}})"),
       "start has no `playerTwo`"},
      {Script("start", R"({"phase": "Main"})"), "start has no `turn`"},
  };
  for (const Broken& broken : cases) {
    EXPECT_EQ(MessageOfReading(broken.Script), broken.Sentence) << broken.Script;
  }
}

TEST(TutorialScript, ATutorialOpensOneWayOrTheOther) {
  const std::string both =
      "{\"format\": 1, \"seed\": 1, \"person\": \"One\", \"opponent\": " + std::string(kOpponent) +
      ", \"steps\": [], \"start\": {}, \"playerOne\": {}}";
  EXPECT_EQ(MessageOfReading(both),
            "the document holds both `start` and decklists (`playerOne`, `playerTwo`); a tutorial "
            "opens its duel one way or the other, so remove one");
  const std::string head =
      "{\"format\": 1, \"seed\": 1, \"person\": \"One\", \"opponent\": " + std::string(kOpponent) +
      ", \"steps\": []";
  EXPECT_EQ(MessageOfReading(head + ", \"playerOne\": {}}"),
            "the document holds neither `start` nor both decklists, `playerOne` and `playerTwo` "
            "(it has only `playerOne`); a tutorial opens its duel from one or the other");
  EXPECT_EQ(MessageOfReading(head + ", \"playerTwo\": {}}"),
            "the document holds neither `start` nor both decklists, `playerOne` and `playerTwo` "
            "(it has only `playerTwo`); a tutorial opens its duel from one or the other");
  EXPECT_EQ(MessageOfReading(head + "}"),
            "the document holds neither `start` nor both decklists, `playerOne` and `playerTwo` "
            "(it has none of them); a tutorial opens its duel from one or the other");
  EXPECT_EQ(MessageOfReading(head + ", \"playerOne\": {}, \"playerTwo\": []}"),
            "the document's `playerTwo` is an object: []");
}

TEST(TutorialScript, TextThatIsNotJsonKeepsTheParsersErrorAsTheCause) {
  try {
    Tutorial::Read(R"({"format": 1,})");
    FAIL() << "it read";
  } catch (const TutorialFormatError& error) {
    EXPECT_THAT(error.what(),
                StartsWith("a tutorial file is one JSON document, and this is not: "));
    ASSERT_TRUE(error.Cause());
    EXPECT_THROW(std::rethrow_exception(error.Cause()), json::JsonError);
  }
}

TEST(TutorialScript, AMoveOutsideTheWireFormSaysSoAndKeepsTheDecodersError) {
  const std::string text = WithStep(
      R"({"seat": "One", "label": "x", "action": {"type": "Pass", "player": "One", "loudly": true}})");
  try {
    Tutorial::Read(text);
    FAIL() << "it read";
  } catch (const TutorialFormatError& error) {
    EXPECT_THAT(error.what(),
                StartsWith("steps[0].action is not a move in the engine's wire form: "));
    EXPECT_THAT(error.what(), HasSubstr("\"loudly\""));
    ASSERT_TRUE(error.Cause());
    EXPECT_THROW(std::rethrow_exception(error.Cause()), json::JsonError);
  }
  EXPECT_THAT(MessageOfReading(WithStep(
                  R"({"seat": "One", "label": "x", "action": {"player": "One", "type": "Pass"}})")),
              StartsWith("steps[0].action is not a move in the engine's wire form: "));
}

TEST(TutorialScript, TheWordsOwnRulesAreArgumentErrors) {
  const std::string emptyCode = Callout(R"({"text": {"en": "Look", "": "?"}})");
  EXPECT_THAT(
      [&] { Tutorial::Read(emptyCode); },
      testing::ThrowsMessage<ArgumentError>("a text holds each language once, by its code"));
}

TEST(TutorialScript, AScriptWithoutStepsReads) {
  const Tutorial tutorial = Tutorial::Read(Script("steps", "[]"));
  EXPECT_TRUE(tutorial.Steps().empty());
  EXPECT_EQ(tutorial.Seed(), 7);
  EXPECT_EQ(tutorial.Person(), wire::PlayerId::One);
  EXPECT_FALSE(tutorial.HasStart());
  EXPECT_FALSE(tutorial.Title());
  EXPECT_EQ(tutorial.Opponent().Name.In("en"), "Mora");
}

TEST(TutorialScript, EmptySlotsPassOnlyWhereAListHasSlots) {
  const Tutorial tutorial = Tutorial::Read(StartOn(
      R"({"life": 20, "army": ["a", null, {"card": "b", "equipment": ["c"], "spent": true,
          "statuses": [{"name": "Frozen", "value": 1, "permanent": false, "source": "d"}]}],
          "traps": [null, "e"], "legend": null, "maxHp": 30,
          "paymentSubstitutions": [{"hpPerIncrement": 2, "maxIncrements": 3, "henceforth": true}],
          "effectUsagesThisTurn": [{"cardName": "f", "effectId": 0}],
          "restrictionFacts": ["NoDraw"]})",
      R"( "arena": null,)"));
  EXPECT_TRUE(tutorial.HasStart());
  EXPECT_EQ(tutorial.Start().Find("playerOne")->Find("army")->Children().size(), 3u);
}

TEST(TutorialScript, TheStartOfCodeIsCheckedAsTheReaderChecksIt) {
  const TutorialOpponent opponent{TutorialText::InEnglish("Mora"), std::nullopt};
  EXPECT_THAT(
      [&] {
        Tutorial::Starting(1, wire::PlayerId::One,
                           json::Document::Parse(R"({"turn": 1, "phase": "Main",
                               "activePlayer": "One", "playerOne": {"life": 20},
                               "playerTwo": {"life": 20, "traps": [7]}})"),
                           opponent, {});
      },
      testing::ThrowsMessage<TutorialFormatError>(
          "start.playerTwo.traps[0] is a card id, or null for an empty slot: 7 — a card entry is "
          "a definition id, or an object whose `card` is one"));
  EXPECT_THAT(
      [&] {
        Tutorial::Starting(1, wire::PlayerId::One, json::Document::Parse("[]"), opponent, {});
      },
      testing::ThrowsMessage<TutorialFormatError>("start is an object: []"));
  const Tutorial started = Tutorial::Starting(
      1, wire::PlayerId::Two,
      json::Document::Parse(
          R"({"turn": 2, "phase": "Main", "activePlayer": "Two", "playerOne": {"life": 5},
              "playerTwo": {"life": 6}})"),
      opponent, {});
  EXPECT_TRUE(started.HasStart());
  EXPECT_EQ(started.Person(), wire::PlayerId::Two);
}

// Moves are compared by their wire texts, so the script's spelling of a move must not matter.
TEST(TutorialWireForm, AMoveHasOneTextWhateverItsSpelling) {
  const Tutorial spread = Tutorial::Read(WithStep(R"({"seat": "Two", "label": "play",
      "action": {
        "type": "PlayCard",
        "player": "Two",
        "card": 12
      }})"));
  const Tutorial tight = Tutorial::Read(WithStep(
      R"({"seat": "Two", "label": "play", "action": {"type":"PlayCard","card":12,"player":"two"}})"));
  ASSERT_EQ(spread.Steps().size(), 1u);
  EXPECT_EQ(*spread.Steps()[0].ActionWire(), R"({"type":"PlayCard","player":"Two","card":12})");
  EXPECT_EQ(spread.Steps()[0].ActionWire(), tight.Steps()[0].ActionWire());

  const Tutorial answered = Tutorial::Read(WithStep(R"({"seat": "One", "label": "pick",
      "answer": [ { "type" : "OfferedCard", "card" : 4 }, {"type": "OfferedPlayer", "player": "Two"} ]})"));
  EXPECT_EQ(*answered.Steps()[0].AnswerWire(),
            (std::vector<std::string>{R"({"type":"OfferedCard","card":4})",
                                      R"({"type":"OfferedPlayer","player":"Two"})"}));
}

TEST(TutorialWireForm, RefusesWhatTheTypeDoesNotDeclareAndNumbersSpeltAsText) {
  for (const char* text : {R"({"type":"PlayCard","player":"One","card":"12"})",
                           R"({"type":"PlayCard","player":"One","card":12,"from":"Hand"})",
                           R"({"type":"Dance","player":"One"})", R"({"type":"PlayCard",)"})
    EXPECT_THROW(TutorialWire::DecodeAction(text), json::JsonError) << text;
  EXPECT_THROW(TutorialWire::DecodeOption(R"({"type":"OfferedCount","value":"1"})"),
               json::JsonError);
  EXPECT_THROW(TutorialWire::DecodeAction(R"({"player":"One","type":"Pass"})"), NotSupportedError);
  EXPECT_THAT([] { TutorialWire::DecodeOption("null"); },
              testing::ThrowsMessage<json::JsonError>(
                  "a OfferedOption is an object, and this is a null: null"));
}

constexpr const char* kWrittenScript = R"({
  "format": 1,
  "title": {
    "en": "Combat",
    "fr": "Combat"
  },
  "description": {
    "en": "Win with an attack."
  },
  "seed": -12,
  "person": "Two",
  "start": {
    "turn": 3,
    "phase": "Main",
    "activePlayer": "Two",
    "arena": null,
    "playerOne": {
      "life": 10,
      "army": [
        "a",
        null
      ]
    },
    "playerTwo": {
      "life": 20,
      "hand": [
        {
          "card": "Élan",
          "spent": false
        }
      ]
    }
  },
  "opponent": {
    "name": {
      "en": "Mora"
    },
    "avatar": "portrait-7"
  },
  "steps": [
    {
      "seat": "Two",
      "action": {"type":"Attack","player":"Two","attacker":31,"target":null},
      "label": "attack",
      "say": [
        {
          "text": {
            "en": "Attack now."
          },
          "touch": {
            "en": "Tap to attack."
          },
          "target": {
            "card": 31
          }
        },
        {
          "text": {
            "en": "Their life."
          },
          "target": {
            "zone": {
              "side": "far",
              "kind": "TrapZone"
            }
          }
        },
        {
          "text": {
            "en": "Or end."
          },
          "target": {
            "element": "end-phase"
          }
        },
        {
          "text": {
            "en": "No arrow."
          }
        }
      ]
    },
    {
      "seat": "One",
      "answer": [
        {"type":"OfferedCount","value":2},
        {"type":"OfferedCard","card":4}
      ],
      "label": "answer",
      "taken": true
    }
  ]
}
)";

TEST(TutorialScript, WritesItsCanonicalFormAndReadsItBack) {
  const std::string messy = R"({"steps": [
      {"label": "attack", "seat": "Two", "taken": false,
       "action": {"type": "Attack", "player": "Two", "attacker": 31, "target": null},
       "say": [{"target": {"card": 31}, "touch": {"en": "Tap to attack."}, "text": {"en": "Attack now."}},
               {"text": {"en": "Their life."}, "target": {"zone": {"kind": "TrapZone", "side": "far"}}},
               {"text": {"en": "Or end."}, "target": {"element": "end-phase"}},
               {"text": {"en": "No arrow."}}]},
      {"seat": "One", "answer": [{"type": "OfferedCount", "value": 2}, {"type": "OfferedCard", "card": 4}],
       "label": "answer", "taken": true, "say": []}],
    "opponent": {"avatar": "portrait-7", "name": {"en": "Mora"}},
    "start": {"turn": 3, "phase": "Main", "activePlayer": "Two", "arena": null,
              "playerOne": {"life": 10, "army": ["a", null]},
              "playerTwo": {"life": 20, "hand": [{"card": "Élan", "spent": false}]}},
    "person": "Two", "seed": -12,
    "description": {"en": "Win with an attack."}, "title": {"en": "Combat", "fr": "Combat"},
    "format": 1})";
  const Tutorial read = Tutorial::Read(messy);
  EXPECT_EQ(read.Write(), kWrittenScript);

  const Tutorial again = Tutorial::Read(read.Write());
  EXPECT_EQ(again.Write(), kWrittenScript);
  EXPECT_EQ(again.Seed(), -12);
  EXPECT_EQ(again.Person(), wire::PlayerId::Two);
  EXPECT_EQ(again.Opponent(), read.Opponent());
  EXPECT_EQ(again.Title(), read.Title());
  EXPECT_EQ(again.Description(), read.Description());
  ASSERT_EQ(again.Steps().size(), 2u);
  EXPECT_EQ(again.Steps()[0].Say(), read.Steps()[0].Say());
  EXPECT_EQ(again.Steps()[0].Say()[1].Target,
            TutorialTarget::OnZone(TutorialSide::Far, presentation::ZoneKind::TrapZone));
  EXPECT_FALSE(again.Steps()[0].Taken());
  EXPECT_TRUE(again.Steps()[1].Taken());
  EXPECT_EQ(again.Steps()[1].AnswerWire(), read.Steps()[1].AnswerWire());
  EXPECT_EQ(&again.Steps()[1].Say(), TutorialStep::Silent().get());
}

TEST(TutorialScript, TheOpeningDocumentCarriesTheOpeningAsWritten) {
  const Tutorial decklists = Tutorial::Read(Script());
  EXPECT_EQ(
      decklists.Opening("Quennath Base"),
      R"({"cardSet":"Quennath Base","playerOne":{"mainDeck":["ember-wolf"],"nexusDeck":[]},)"
      R"("playerTwo":{"mainDeck":["tide-crab"],"nexusDeck":[],"weight":1.50},"seed":7,"untimed":true})");

  const Tutorial started = Tutorial::Read(kWrittenScript);
  EXPECT_EQ(started.Opening("base"),
            R"({"cardSet":"base","start":{"turn":3,"phase":"Main","activePlayer":"Two",)"
            R"("arena":null,"playerOne":{"life":10,"army":["a",null]},)"
            R"("playerTwo":{"life":20,"hand":[{"card":"Élan","spent":false}]}},)"
            R"("seed":-12,"untimed":true})");
  EXPECT_THAT([&] { started.Opening(""); }, testing::ThrowsMessage<ArgumentError>(
                                                "a tutorial opens a duel over a named card set"));
}

TEST(TutorialText, SaysEachLanguageOnceAndFallsBackToEnglish) {
  const TutorialText text({{"en", "Attack"}, {"fr", "Attaque"}});
  EXPECT_EQ(text.In("fr"), "Attaque");
  EXPECT_EQ(text.In("de"), "Attack");
  EXPECT_EQ(text.In(std::nullopt), "Attack");
  EXPECT_THAT([] { TutorialText({{"fr", "Attaque"}}); },
              testing::ThrowsMessage<ArgumentError>("a text says English, whatever else it says"));
  EXPECT_THAT(
      [] { TutorialText({{"en", "a"}, {"en", "b"}}); },
      testing::ThrowsMessage<ArgumentError>("a text holds each language once, by its code"));
}

TEST(ShippedTutorial, ReadsOnceAndKeepsTheSentenceOfAScriptThatDoesNotRead) {
  const ShippedTutorial broken("01-first", R"({"format": 2})");
  EXPECT_EQ(broken.Unreadable(),
            "this reader reads tutorial format 1, and the file says `format` 2");
  EXPECT_FALSE(broken.Document());
  EXPECT_FALSE(broken.Title());

  const ShippedTutorial badWords("02-combat", Callout(R"({"text": {"en": "Look", "": "?"}})"));
  EXPECT_EQ(badWords.Unreadable(), "a text holds each language once, by its code");

  const ShippedTutorial good("03-traps", Script("title", R"({"en": "Traps"})"));
  const ShippedTutorial copy = good;
  ASSERT_TRUE(good.Document());
  EXPECT_EQ(copy.Document(), good.Document());
  EXPECT_FALSE(good.Unreadable());
  EXPECT_EQ(good.Title(), TutorialText::InEnglish("Traps"));
  EXPECT_FALSE(good.Description());

  EXPECT_THAT([] { ShippedTutorial("", "{}"); },
              testing::ThrowsMessage<ArgumentError>("a tutorial is shipped under its id"));
}

}  // namespace
}  // namespace quennath::hosting
