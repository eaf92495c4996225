/*
 * Sets up a MatchSearch over a small hand-made element tree, without the whole screen, for tests
 * to drive. The rig builds the flow, notices, standing and duel step first and the search last,
 * joining them through callbacks that read or write its own plain fields. A test steers the search
 * by setting format, deck, player or uploading, and reads the effects from locked, the counters
 * and the crossing's notes. The rig starts with no notification host; a test that wants one sets a
 * NotedNotifications on notices.
 */
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/task.h"
#include "decks/deck_document.h"
#include "flow_fixture.h"
#include "menus/kit/duel_scene_step.h"
#include "menus/matchmaking/duel_record.h"
#include "menus/matchmaking/match_format.h"
#include "menus/matchmaking/match_notifications.h"
#include "menus/matchmaking/match_search.h"
#include "menus/matchmaking/matchmaking_flow.h"
#include "menus/matchmaking/search_notices.h"
#include "menus/matchmaking/search_standing.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "presentation/services/scene_crossing.h"

namespace quennath::menus {

/// The screen's centre, found panel and message line as a small tree of the test's own, with the
/// element names the screen's layout gives them.
struct SearchTree {
  // Adds to root as a side effect, so these elements lie flat under it in the order they are made.
  // The member initialisers below call it, so root has to be declared before them.
  template <class T = ui::Element>
  ui::Ref<T> Named(std::string_view name) {
    auto element = ui::Make<T>();
    element->SetName(std::string(name));
    root->Add(element);
    return element;
  }

  ui::Ref<> root = ui::Make<ui::Element>();
  /// Filled while `found` is made, so declared before it.
  ui::Ref<> you;
  ui::Ref<> them;
  // Braced initialisers run in order, so CopyLabel can hang its word on the CopyButton set just
  // before it. Placed ahead of that, it would read a button not yet made.
  StandingElements standing{
      .Centre = Named("centre"),
      .Idle = Named("state-idle"),
      .Searching = Named("state-searching"),
      .Found = Named("state-found"),
      .Offer = Named("state-offer"),
      .OfferChoices = Named("offer-choices"),
      .OfferWaiting = Named<ui::Label>("offer-waiting"),
      .OfferNotice = Named<ui::Label>("offer-notice"),
      .OfferRing = Named("offer-ring"),
      .OfferSeconds = Named<ui::Label>("offer-seconds"),
      .Accept = Named<ui::Button>("accept"),
      .Decline = Named<ui::Button>("decline"),
      .Timer = Named<ui::Label>("timer"),
      .QueueCount = Named<ui::Label>("queue-pos"),
      .EstimatedWait = Named<ui::Label>("est-wait"),
      .OpenCode = Named<ui::Label>("open-code"),
      .CodeOpen = Named("code-open"),
      .CopyButton = Named<ui::Button>("copy-code"),
      .CopyLabel = Word(standing.CopyButton),
      .Code = Named<ui::TextField>("code-field"),
      .Find = Named<ui::Button>("find"),
      .FindLabel = Named<ui::Label>("btn__label"),
      .Cancel = Named<ui::Button>("cancel"),
      .Resume = Named<ui::Button>("resume"),
      .Lockout = Named<ui::Label>("lockout"),
      .Tip = Named("tip"),
      .Status = Named<ui::Label>("status"),
  };
  // You and Them come before their labels because Side fills the members you and them, which the
  // Label calls then add to. Code is the Ref that standing holds, so both work on one text field.
  FoundElements found{
      .Countdown = Named<ui::Label>("countdown"),
      .You = Side("you"),
      .YourName = Label(you, "name"),
      .YourRank = Label(you, "rank-line"),
      .YourDeck = Label(you, "deck-line"),
      .Them = Side("them"),
      .TheirName = Label(them, "name"),
      .TheirRank = Label(them, "rank-line"),
      .TheirDeck = Label(them, "deck-line"),
      .Message = Named<ui::Label>("message"),
      .Code = standing.Code,
  };

 private:
  ui::Ref<> Side(std::string_view name) {
    ui::Ref<> side = Named(name);
    for (const char* part : {"pips", "avatar", "ring"}) {
      auto child = ui::Make<ui::Element>();
      child->SetName(part);
      side->Add(child);
    }
    (name == "you" ? you : them) = side;
    return side;
  }
  /// A button's word, as the layout gives every button: a child label of class "btn__label".
  static ui::Ref<ui::TextElement> Word(const ui::Ref<ui::Button>& button) {
    auto label = ui::Make<ui::Label>();
    label->AddClass("btn__label");
    button->Add(label);
    return label;
  }
  // Goes under the side and not the root, so you and them can each hold a rank-line without the
  // two players being mixed up.
  static ui::Ref<ui::TextElement> Label(const ui::Ref<>& side, std::string_view name) {
    auto label = ui::Make<ui::Label>();
    label->SetName(std::string(name));
    side->Add(label);
    return label;
  }
};

/// Notes what the duel step asked of the crossing.
class NotedCrossing final : public presentation::ISceneCrossing {
 public:
  void Preload(std::string_view scene) override {
    asked.push_back("preload " + std::string(scene));
  }
  void Abandon() override { asked.push_back("abandon"); }
  void Enter(std::string_view scene, std::optional<presentation::CrossingSide> leftSide,
             std::optional<presentation::CrossingSide> rightSide) override {
    asked.push_back("enter " + std::string(scene));
    left = std::move(leftSide);
    right = std::move(rightSide);
  }
  void Return(std::string_view scene) override { asked.push_back("return " + std::string(scene)); }

  std::vector<std::string> asked;
  std::optional<presentation::CrossingSide> left;
  std::optional<presentation::CrossingSide> right;
};

/// A notification host that notes every call, and can fail each one.
class NotedNotifications final : public IMatchNotifications {
 public:
  // Hands out the task of the one ready promise, so the answer stays open until the test settles
  // it. With failing set, the call throws instead of returning a failed task.
  Task<std::optional<std::string>> ReadyAsync(bool ask) override {
    Note(ask ? "ready asking" : "ready");
    return ready.GetTask();
  }
  void SearchStarted(std::shared_ptr<const MatchWatchStart> start) override {
    // Stored ahead of Note, which may throw, so the start can be read even from a failing host.
    started = start;
    Note("search started");
  }
  void SearchEnded() override { Note("search ended"); }
  void Paused(bool pausing) override { Note(pausing ? "paused" : "resumed"); }
  void Offered(std::int32_t offer, std::string title, std::string) override {
    Note("offered " + std::to_string(offer) + " " + title);
  }
  void OfferEnded() override { Note("offer ended"); }

  void Note(std::string call) {
    // Recorded before the throw, so a failed call still appears in calls.
    calls.push_back(std::move(call));
    if (failing) throw InvalidOperationError("the host is broken");
  }

  std::vector<std::string> calls;
  std::shared_ptr<const MatchWatchStart> started;
  Promise<std::optional<std::string>> ready;
  bool failing = false;
};

/// The search's collaborators over a tree of the test's own, with the deck choice played by
/// plain fields: the format, the chosen deck and the lock.
struct SearchRig {
  // Members are built in the order they are declared, so the tree and plain fields exist before
  // the parts that use them. The callbacks hold this, so a rig has to stay where it was made.
  SearchRig(MatchmakingFlow::Account account, std::function<std::string()> fingerprint)
      : flow(account, fingerprint),
        notices({.WebServer = [] { return std::string("http://web.test"); },
                 .Bearer = [] { return std::optional<std::string>("bearer"); }}),
        standing(tree.standing,
                 {.Format = [this] { return format; },
                  .Selected = [this] { return deck.has_value(); },
                  .Lock = [this](bool on) { locked = on; },
                  .VsAiReady = [] { return true; },
                  .Account = account,
                  .SearchToken = [this]() -> std::optional<std::stop_token> {
                    // The standing is built before the search, so an empty search reads as no
                    // token, as does one without a token source at the moment.
                    if (!search || !search->SearchToken()) return std::nullopt;
                    return search->SearchToken()->get_token();
                  },
                  .Cancel = [this] { return search->CancelAsync(); }},
                 notices),
        step(DuelSceneStep::Carry([this] { ++carried; })) {
    notices.SetNotifications(nullptr);
    step.SetCrossing(crossing);
    MatchSearch::Needs needs{
        .Player = [this] { return player; },
        .Account = account,
        .WebServer = [] { return std::string("http://web.test"); },
        .Tickets = [] { return std::optional<hosting::SeatedPlay::TicketSource>(); },
        .GameServer = [] { return std::string("game.test:9001"); },
        .Fingerprint = fingerprint,
        .Upload =
            [this] {
              // Counted before the outcome is known, so an upload that fails or never ends counts
              // too. Later uploads get the same held task until the test changes it.
              ++uploads;
              return uploading ? *uploading : CompletedTask();
            },
        .Format = [this] { return format; },
        .ChosenDeck = [this] { return deck; },
        .Lock = [this](bool on) { locked = on; },
        .StartVsAi = [this] { ++vsAi; },
        .Rating = &DuelRecord::Rating,
        .Record = &DuelRecord::Record};
    search.emplace(tree.found, std::move(needs), flow, standing, notices, step);
  }

  /// A wait that ends at the next frame, or with a cancellation once its token stops.
  static Task<> NextFrameWait(std::chrono::milliseconds, std::stop_token token) {
    // The duration is ignored, so a wait of any length takes one frame. The token is read only
    // after that frame, so a stop is noticed then and not at once.
    co_await NextFrame();
    if (token.stop_requested()) throw CancelledError();
  }

  SearchTree tree;
  MatchFormat format = MatchFormat::Ranked;
  std::optional<decks::DeckDocument> deck;
  std::optional<web::PlayerView> player;
  bool locked = false;
  int uploads = 0;
  /// What the next uploads give; a completed task when none.
  std::optional<Task<>> uploading;
  int vsAi = 0;
  int carried = 0;
  // Declared before step, which is given it, and so destroyed after step.
  NotedCrossing crossing;
  MatchmakingFlow flow;
  SearchNotices notices;
  SearchStanding standing;
  DuelSceneStep step;
  // Declared last and so destroyed first, while the tree, flow, standing, notices and step it was
  // given still exist.
  std::optional<MatchSearch> search;
};

}  // namespace quennath::menus
