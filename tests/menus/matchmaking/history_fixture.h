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
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "web/account_link.h"
#include "web/web_link.h"

namespace quennath::menus {

/// The parts of the matchmaking screen that the record and the replay opener show in, as the
/// screen's layout nests them, without its looks.
constexpr std::string_view HistoryScreen = R"(<Layout>
  <Element name="rank">
    <Element name="avatar"/>
    <Element name="ring" class="rank-ring"/>
    <Element name="pips"><Element/><Element/><Element/></Element>
    <Label name="rank"/>
    <Label name="elo"/>
    <Element name="progress"><Element name="fill"/></Element>
    <Label name="next"/>
    <Label name="ratio"/>
  </Element>
  <Element name="wins"><Label name="value"/><Label name="word"/></Element>
  <Element name="losses"><Label name="value"/><Label name="word"/></Element>
  <Element name="draws"><Label name="value"/><Label name="word"/></Element>
  <Element name="history"/>
  <Element name="replay-loading">
    <Element name="avatar"/>
    <Element name="ring"/>
    <Element name="pips"><Element/><Element/><Element/></Element>
    <Label name="replay-loading-opponent"/>
    <Label name="replay-loading-when"/>
    <Element name="replay-loading-bar"><Element name="replay-loading-fill"/></Element>
    <Label name="replay-loading-count"/>
    <Button name="replay-loading-cancel" focusable="true"/>
  </Element>
</Layout>)";

/// A record over the real row template and a web server the test plays, signed in as "ann", at
/// 2026-03-01T12:00:00Z on the record's clock.
class HistoryFixture : public testing::Test {
 protected:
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
    record->SetClock([] { return Noon(); });
  }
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
  bool Has(int at, std::string_view className) {
    return record->RowAt(at)->Body->HasClass(className);
  }

  std::shared_ptr<ui::Element> tree =
      ui::LayoutDocument::Parse(HistoryScreen, "history screen")->Instantiate();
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
  std::unique_ptr<DuelRecord> record;
};

}  // namespace quennath::menus
