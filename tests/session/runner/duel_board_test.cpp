/*
 * Compares the text that `DuelBoard` renders with complete expected strings, for boards, actions
 * and options. The small builders return JSON fragments that nest into a whole view, which is
 * decoded through `ProtocolJson` before it is rendered. A change to a builder therefore shows up
 * in the long expected board, where each card can be traced by its id.
 */
#include "session/runner/duel_board.h"

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/view_texts.h"
#include "wire/protocol_json.h"

namespace quennath::session {
namespace {

using wire::ProtocolJson;

// With `effective` null a card has no name to show, and is worded by its ids alone, as in "#2
// (d2)".
constexpr auto kPlain = R"("faceDown":false,"statuses":[],"attachedEquipment":[],"effective":null)";

// Doubled braces are literal ones in the format string. `state` goes in as an argument, so its own
// braces are not read as placeholders. It must supply all the members of `kPlain`.
std::string Card(int id, std::string_view state = kPlain) {
  return fmt::format(R"({{"id":{0},"definitionId":"d{0}","finish":"nonfoil","owner":"One",)"
                     R"("damage":0,"turnSet":null,{1}}})",
                     id, state);
}

// Rendered as "#1 Wolf [3/4 of 5] (d1) Poison=2 +#2 (d2)": attack 3, 4 of 5 hit points left, one
// status with its value, and card 2 as its equipment.
std::string Wolf() {
  return Card(1, R"("faceDown":false,"attachedEquipment":[)" + Card(2) + R"(],"statuses":[)" +
                     R"({"name":"Poison","value":2,"source":9,"order":0,"permanent":false}],)"
                     R"("effective":{"name":"Wolf","subtypes":[],"heldStatuses":[],"stats":)"
                     R"({"atk":3,"maxHp":5,"currentHp":4,"abilities":[],"contributions":[]}})");
}

// It has a name but null stats, so the rendered text has no bracket after "Snare".
std::string Snare() {
  return Card(3, R"("faceDown":true,"statuses":[],"attachedEquipment":[],)"
                 R"("effective":{"name":"Snare","subtypes":[],"heldStatuses":[],"stats":null})");
}

std::string BusyView() {
  // Card 5 is repeated in the hand, the reserve and the Nexus deck. The last two are rendered as
  // counts only, here 1 and 3, so the repeats do not matter there. Discard and exile reuse card 4
  // in the same way.
  const std::string own = fmt::format(
      R"({{"board":{0},"hand":[{1},{2}],"trapZones":[{3},null],)"
      R"("reserve":[{{"card":{1},"spent":false}}],"nexusDeck":[{1},{1},{1}]}})",
      view_texts::Board(12, fmt::format(R"("army":[null,{0}],"legendZone":{1},"discard":[{1}],)"
                                        R"("exile":[{1},{1}])",
                                        Wolf(), Card(4))),
      Card(5), Card(6), Snare());
  // The other side gives counts where the own side gives cards. Its three trap zones cover an
  // empty one, a hidden trap and a known one, worded "- set #7 (d7)".
  const std::string opponent = fmt::format(
      R"({{"board":{},"handCount":5,"reserveCount":2,"faceUpReserve":[],"nexusDeckCount":6,)"
      R"("revealed":[],"trapZones":[null,{{"type":"HiddenTrap"}},{{"type":"KnownTrap","card":{}}}]}})",
      view_texts::Board(-1), Card(7));
  // Viewer, active player and seat to act are not all the same, so a mix-up would show. The stack
  // holds an effect with a card, a player and a null as targets, and then a null entry; both nulls
  // become "-".
  return fmt::format(
      R"({{"viewer":"Two","turnNumber":1200,"phase":"Cleanup","activePlayer":"One","toAct":"Two",)"
      R"("result":{{"type":"Won","player":"Two"}},"prompt":"Window","pendingDuelResults":[],)"
      R"("window":{{"step":"QuickEffects","priority":"Two","passes":1}},)"
      R"("battle":{{"attackingPlayer":"One","attacker":1,"blocker":null,"step":"Blocking",)"
      R"("finishedEquipping":[],"eligible":[],"delayed":[],"target":null}},)"
      R"("stack":[{{"type":"PendingEffect","card":3,"effectId":2,"targets":[)"
      R"({{"type":"CardUnit","card":1}},{{"type":"PlayerUnit","player":"One"}},null]}},null],)"
      R"("arena":{},"own":{},"opponent":{}}})",
      Card(8), own, opponent);
}

TEST(DuelBoard, AQuietBoardIsItsHeadAndItsTwoSides) {
  // Nothing is revealed and no prompt, window, battle, arena or stack is present, so none of them
  // gets a line. Only the viewer's own side has a hand line.
  EXPECT_EQ(
      DuelBoard::Render(ProtocolJson::Decode<wire::PlayerView>(view_texts::PlayerView(3)), {}),
      "turn 3  phase Action  active Two  viewer One  to act nobody\n"
      "result ongoing\n"
      "you: 20 hp, 30 in deck, 0 in hand, 0 in reserve, 0 in the Nexus deck\n"
      "  legend -\n"
      "  army\n"
      "  traps\n"
      "  hand\n"
      "  discard 0, exile 0\n"
      "them: 17 hp, 30 in deck, 5 in hand, 2 in reserve, 6 in the Nexus deck\n"
      "  legend -\n"
      "  army\n"
      "  traps\n"
      "  discard 0, exile 0\n");
}

TEST(DuelBoard, ABusyBoardShowsEverythingInItsOrder) {
  const auto reveal = ProtocolJson::Decode<wire::ControllerReveal>(
      R"({"controller":"Two","cards":[)" + Card(9) + "]}");

  // One string for the whole board, so the order of the lines is checked along with their words.
  EXPECT_EQ(DuelBoard::Render(ProtocolJson::Decode<wire::PlayerView>(BusyView()), reveal),
            "turn 1200  phase Cleanup  active One  viewer Two  to act Two\n"
            "result Two won\n"
            "prompt Window\n"
            "window QuickEffects, priority Two, passes 1\n"
            "battle Blocking: 1 attacking, blocked by nobody\n"
            "arena #8 (d8)\n"
            "stack 0 effect 2 of #3 -> #1 -> One -> -\n"
            "stack 1 -\n"
            "you: 12 hp, 30 in deck, 2 in hand, 1 in reserve, 3 in the Nexus deck\n"
            "  legend #4 (d4)\n"
            "  army - #1 Wolf [3/4 of 5] (d1) Poison=2 +#2 (d2)\n"
            "  traps #3 face-down Snare (d3) -\n"
            "  hand #5 (d5) #6 (d6)\n"
            "  discard 1, exile 2\n"
            "them: -1 hp, 30 in deck, 5 in hand, 2 in reserve, 6 in the Nexus deck\n"
            "  legend -\n"
            "  army\n"
            "  traps - set #7 (d7)\n"
            "  discard 0, exile 0\n"
            "revealed to Two: #9 (d9)\n");
}

TEST(DuelBoard, WordsEachAction) {
  // A complete object, unlike the member lists below that it is appended to.
  const std::string trigger =
      R"({"controller":"One","card":4,"cardName":"Wolf","effectId":2,"trigger":"Haunt",)"
      R"("mandatory":false,"component":null,"deathCause":null})";
  // Each first text starts with the value of "type" and leaves its object open. The target of an
  // attack is not worded, and `KeepHand` shows an action that is worded by its type name.
  const std::pair<std::string, std::string_view> cases[] = {
      {R"("PlayCard","card":4)", "play #4"},
      {R"("Attack","attacker":4,"target":5)", "attack with #4"},
      {R"("Block","blocker":4)", "block with #4"},
      {R"("Equip","equipment":4)", "equip #4"},
      {R"("SetTrap","card":4)", "set #4"},
      {R"("FireTrigger","trigger":)" + trigger, "fire Wolf effect 2"},
      {R"("DeclineTrigger","trigger":)" + trigger, "decline Wolf effect 2"},
      {R"("UseQuickEffect","effect":)" + trigger, "use Wolf effect 2"},
      {R"("ChooseTurnOrder","goFirst":true)", "go first"},
      {R"("ChooseTurnOrder","goFirst":false)", "go second"},
      {R"("ChooseBranch","branch":0,"words":null)", "take branch 0"},
      {R"("KeepHand")", "KeepHand"},
  };
  for (const auto& [members, words] : cases) {
    // Closes the case into an object: "KeepHand" becomes {"type":"KeepHand","player":"One"}.
    const std::string text = R"({"type":)" + members + R"(,"player":"One"})";
    EXPECT_EQ(DuelBoard::Render(ProtocolJson::Decode<wire::DuelAction>(text)), words);
  }
  // An action that holds no case is worded like an empty place on the board.
  EXPECT_EQ(DuelBoard::Render(wire::DuelAction()), "-");
}

TEST(DuelBoard, WordsEachOption) {
  // The worth of a flip and the attacker of a pending action are left out of the words, and a
  // count is the bare number.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"type":"OfferedCard","card":12})", "#12"},
      {R"({"type":"OfferedFlip","card":12,"worth":2})", "#12"},
      {R"({"type":"OfferedPlayer","player":"Two"})", "Two"},
      {R"({"type":"OfferedPosition","position":1})", "position 1"},
      {R"({"type":"OfferedCount","value":3})", "3"},
      {R"({"type":"OfferedPendingAction","action":{"type":"PendingAttack","attacker":1}})",
       "Attack"},
  };
  for (const auto& [text, words] : cases)
    EXPECT_EQ(DuelBoard::Render(ProtocolJson::Decode<wire::OfferedOption>(text)), words);
}

}  // namespace
}  // namespace quennath::session
