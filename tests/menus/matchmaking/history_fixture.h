/*
 * Builds a DuelRecord on the real matchmaking layout and wires its hooks to members a test can
 * read, so that rows are checked against a played server and a fixed clock. The record's labels
 * and its history list come out of one element tree, and its account hook hands out a link that
 * sends through the played web. Tests script answers, drive the record or a class built beside it,
 * then look up the row's elements by name. Teardown has an order: waiting requests are released
 * first, then the record goes, then the process-wide state is reset.
 */
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/process_state.h"
#include "flow_fixture.h"
#include "menus/matchmaking/duel_record.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "web/account_link.h"
#include "web/web_link.h"

namespace quennath::menus {

/// A record over the real screen layout and row template and a web server the test plays, signed in
/// as "ann", at 2026-03-01T12:00:00Z on the record's clock.
class HistoryFixture : public testing::Test {
 protected:
  // Runs after the member initialisers, so the tree and the signed-in link exist before the record
  // takes parts from them. The hooks capture `this` and read the members when called, so a test
  // that changes `player` or `signedIn` midway is heard at the next call.
  HistoryFixture() {
    record = std::make_unique<DuelRecord>(
        DuelRecord::Parts{.Badge = badge,
                          .BadgeRank = badge->Require<ui::Label>("rank", "test"),
                          .BadgeElo = badge->Require<ui::Label>("elo", "test"),
                          .BadgeNext = badge->Require<ui::Label>("next", "test"),
                          .BadgeRatio = badge->Require<ui::Label>("ratio", "test"),
                          .BadgeProgress = badge->Require("progress", "test"),
                          .BadgeFill = badge->Require("fill", "test"),
                          .WinsStat = tree->Require("wins", "test"),
                          .LossesStat = tree->Require("losses", "test"),
                          .DrawsStat = tree->Require("draws", "test"),
                          .History = history},
        DuelRecord::Hooks{
            .Account = [this] { return signedIn; },
            .Player = [this] { return player; },
            .Failed = [this](std::exception_ptr failure) { failed.push_back(failure); },
            .ShowResume = [this](bool shown) { resume.push_back(shown); },
            .ReadLockout =
                [this] {
                  ++lockoutReads;
                  return CompletedTask();
                },
            .ShowCount = [this] { ++countsShown; },
            .Watch = [this](int at) { watched.push_back(at); }},
        ui::LayoutDocument::Load(DuelRecord::RowTemplate));
    // A fixed clock keeps relative times stable: a duel that ended at 11:50 is always ten minutes
    // old.
    record->SetClock([] { return Noon(); });
  }
  // Close comes first because a request still waiting in Send would otherwise stay blocked; it now
  // ends as unreachable.
  ~HistoryFixture() override {
    played->Close();
    record.reset();
    ProcessState::Reset();
  }

 public:
  static UtcTime Noon() { return web::OffsetTime::Parse("2026-03-01T12:00:00Z")->Utc; }
  static Task<> CompletedTask() { co_return; }

  static web::DuelSeatView Seat(web::DuelSeat seat, std::string account,
                                std::optional<std::int32_t> before = std::nullopt,
                                std::optional<std::int32_t> after = std::nullopt,
                                std::optional<web::Rank> rank = std::nullopt) {
    return {.Seat = seat,
            .Account = std::move(account),
            .RatingBefore = before,
            .RatingAfter = after,
            .Rank = std::move(rank)};
  }
  /// A rated duel between ann on seat One and bo on seat Two that ended ten minutes before noon.
  static web::DuelView Duel(std::string id, web::DuelOutcome outcome, bool replayable = true) {
    // Ann gains 12 (1500 to 1512) and bo loses 12 (1490 to 1478), whatever `outcome` says. Only bo
    // has a rank, so one duel covers both a ranked and an unranked seat.
    return {.Duel = std::move(id),
            .Seats = wire::List<web::DuelSeatView>{Seat(web::DuelSeat::One, "ann", 1500, 1512),
                                                   Seat(web::DuelSeat::Two, "bo", 1490, 1478,
                                                        web::Rank{"Gold", 2})},
            .Outcome = outcome,
            .Rated = true,
            .StartedAt = *web::OffsetTime::Parse("2026-03-01T11:40:00Z"),
            .EndedAt = *web::OffsetTime::Parse("2026-03-01T11:50:00Z"),
            .Replayable = replayable};
  }

 protected:
  std::string Text(int at, std::string_view name) {
    return record->RowAt(at)->Instance->Require<ui::Label>(name, "row")->Text();
  }
  bool Shown(int at, std::string_view name) {
    return record->RowAt(at)->Instance->Require(name, "row")->IsShown();
  }
  // Looks at the classes of the row's body, not of the instance that Text and Shown search.
  bool Has(int at, std::string_view className) {
    return record->RowAt(at)->Body->HasClass(className);
  }

  /// The screen's own layout, so that the record and the replays dress what the player sees.
  std::shared_ptr<ui::Element> tree = ui::Instantiate(MatchmakingScreen::Document);
  // Initialised from `tree`, as `history` is, so both must stay declared after it.
  std::shared_ptr<ui::Element> badge = tree->Require("rank", "test");
  std::shared_ptr<ui::Element> history = tree->Require("history", "test");
  std::shared_ptr<PlayedWeb> played = std::make_shared<PlayedWeb>();
  std::optional<web::AccountLink> signedIn =
      web::WebLink("http://played.test", played).SignedIn(LongSession("tok"));
  std::optional<web::PlayerView> player = web::PlayerView{.Username = "ann", .Rating = 1500};
  std::vector<std::exception_ptr> failed;
  std::vector<bool> resume;
  std::vector<int> watched;
  int lockoutReads = 0;
  int countsShown = 0;
  // Declared last, so that it is destroyed before the members its hooks reach, even without the
  // explicit reset.
  std::unique_ptr<DuelRecord> record;
};

}  // namespace quennath::menus
