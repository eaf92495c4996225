/*
 * Builds JSON texts by splicing fragments into one another: the exported views wrap a shared run
 * of table members and one or two sides, and each side wraps a board. Braces doubled in the format
 * strings come out as single JSON braces. The arguments go in as they are, with no JSON escaping.
 */
#include "session/view_texts.h"

#include <fmt/format.h>

namespace quennath::session::view_texts {
namespace {

// Bare members without outer braces, so that each view can splice them between its own. The active
// player stays "Two" whatever seat the view is for.
std::string Table(int turn) {
  return fmt::format(R"("turnNumber":{},"phase":"Action","activePlayer":"Two",)"
                     R"("result":{{"type":"Ongoing"}},"toAct":null,"prompt":null,"window":null,)"
                     R"("arena":null,"stack":[],"battle":null,"pendingDuelResults":[])",
                     turn);
}

std::string OwnSide() {
  return fmt::format(R"({{"board":{},"hand":[],"trapZones":[],"reserve":[],"nexusDeck":[]}})",
                     Board(20));
}

std::string OpponentSide() {
  return fmt::format(R"({{"board":{},"handCount":5,"trapZones":[],"reserveCount":2,)"
                     R"("faceUpReserve":[],"nexusDeckCount":6,"revealed":[]}})",
                     Board(17));
}

}  // namespace

// `cards` lands between two commas, so it must be a non-empty run of members without a trailing
// comma.
std::string Board(int hp, const std::string& cards) {
  return fmt::format(
      R"({{"hp":{},{},"mainDeckSize":30,"statuses":[],"heldStatuses":[],"counters":{{)"
      R"("deckOutDamage":0,"wishesUsedThisTurn":0,"attacksDeclaredThisTurn":{{}},)"
      R"("effectUsagesThisTurn":[],"paymentSubstitutions":[],"restrictionFacts":[]}}}})",
      hp, cards);
}

std::string PlayerView(int turn, const std::string& seat) {
  return fmt::format(R"({{"viewer":"{}",{},"own":{},"opponent":{}}})", seat, Table(turn), OwnSide(),
                     OpponentSide());
}

// Index 2 is used twice, so both sides carry the same text, each with hidden cards as counts.
std::string SpectatorView(int turn, const std::string& seat) {
  return fmt::format(R"({{"seat":"{0}",{1},"near":{2},"far":{2}}})", seat, Table(turn),
                     OpponentSide());
}

std::string OmniscientView(int turn) {
  const std::string side = fmt::format(R"({{"own":{},"revealed":[],"shown":[]}})", OwnSide());
  return fmt::format(R"({{"seat":"One",{0},"near":{1},"far":{1}}})", Table(turn), side);
}

}  // namespace quennath::session::view_texts
