/*
 * Builds the matchmaking screen that several gallery states share and supplies the fixed player,
 * decks and duels it displays. BuildMatchmaking lays out the tree, creates the screen inside a
 * component that also owns what the screen points to, pins its clocks and then signs the player
 * in. The states call ShowAnswered once the scene is launched, then pass the recent and live lists
 * to the screen's own parts. Every age in those lists is counted back from PictureTime, which is
 * also the screen's clock, so a picture does not change with the day it is taken.
 */
#include "matchmaking_scene.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "decks/deck_guidance.h"
#include "decks/starter_decks.h"
#include "idle_session.h"
#include "menus/account/menu_session.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/settings/settings_store.h"
#include "menus/settings/settings_targets.h"
#include "menus/shell/shell_layouts.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "rules/cards/card_set.h"
#include "support/temporary_folder.h"
#include "web/web_session.h"

namespace quennath::gallery {
namespace {

using namespace std::chrono_literals;
using menus::MatchmakingScreen;
using web::DuelOutcome;
using web::DuelSeat;

/// The screen and what it stands on, for as long as the scene lives.
class HeldMatchmaking final : public scene::Component {
 public:
  IdleSession idle;
  TemporaryFolder settingsFolder;
  // Must follow settingsFolder, whose path initialises it; members are built in declared order and
  // destroyed in reverse, so the folder also outlives the store.
  menus::SettingsStore settings{settingsFolder.Path(), menus::SettingsTargets::Running()};
  menus::PlaceholderRegistry placeholders;
  // Declared last so that it is destroyed first, while the members it holds pointers to still
  // exist. It is optional because those members need their final addresses before the screen can
  // be constructed.
  std::optional<MatchmakingScreen> screen;
};

// The figures agree with each other and with RecentDuels: 52 wins, 31 losses and 4 draws make the
// 87 rated duels, and 1642 is where the newest duel leaves the rating (1624 + 18), 42 points into
// the span from 1600 to 1700.
web::PlayerView Ashwalker() {
  return {.Username = "ashwalker",
          .DisplayName = "Ashwalker",
          .Rating = 1642,
          .Rank = {.Tier = "Gold", .Division = 2},
          .Progress =
              web::RankProgress{
                  .Next = web::Rank{.Tier = "Gold", .Division = 1}, .From = 1600, .To = 1700},
          .RatedDuels = 87,
          .Wins = 52,
          .Losses = 31,
          .Draws = 4,
          .Avatar = "p1-avatar"};
}

/// Ashwalker's three decks: the two starters, dressed, and a copy of the first under another name.
void StockDecks(decks::DeckStore& store) {
  const decks::DeckGuidance rules(rules::Catalogue());
  std::vector<decks::DeckDocument> starters = decks::StarterDecks::Read(rules);
  const char* sleeves[] = {"gilded", "tidal"};
  const char* playmats[] = {"temple-of-the-phoenix", "sky-palace"};
  const char* arenas[] = {"temple-of-the-phoenix", "the-colosseum"};
  // The bound of 2 is the length of the three dress arrays, so further starters are neither
  // dressed nor saved, and fewer than two starters cause no overrun.
  for (std::size_t at = 0; at < starters.size() && at < 2; ++at) {
    decks::DeckDocument& deck = starters[at];
    deck.Dress().Sleeve = sleeves[at];
    deck.Dress().Playmat = playmats[at];
    deck.Dress().Arena = arenas[at];
    store.Save(deck);
  }
  if (!starters.empty()) {
    decks::DeckDocument copy = starters.front().CopyAs("ember-tide", "Ember Tide");
    copy.Dress().Playmat = "the-dark-woods";
    store.Save(copy);
    // The active deck is named by id, so this comes after the loop has saved that deck. With no
    // starters there is neither a copy nor an active deck.
    store.SetActiveDeck(starters.front().Id());
  }
}

void SignIn(HeldMatchmaking& held) {
  menus::MenuSession::Hand(
      {.Web = web::WebSession("gallery", *web::OffsetTime::Parse("2099-01-01T00:00:00Z")),
       .Player = Ashwalker(),
       .Inventory = std::nullopt});
  // Picks up what Hand left just above, so the two calls must keep this order.
  held.idle.session.TakeBack(true);
  // Nothing is sent: the deck store has no link.
  held.idle.decks.Open("ashwalker", nullptr);
  // Stocking waits until the store has been opened under the player's account name, so that the
  // saves and the active choice land in the opened store.
  StockDecks(held.idle.decks);
}

web::OffsetTime Ago(std::chrono::seconds span) { return {.Utc = PictureTime() - span}; }

web::DuelSeatView Seat(DuelSeat seat, std::string account, std::optional<std::string> display,
                       std::optional<std::int32_t> before, std::optional<std::int32_t> after,
                       std::optional<web::Rank> rank, std::optional<std::string> avatar) {
  return {.Seat = seat,
          .Account = std::move(account),
          .Connected = true,
          .DisplayName = std::move(display),
          .Avatar = std::move(avatar),
          .RatingBefore = before,
          .RatingAfter = after,
          .Rank = std::move(rank)};
}

/// One of Ashwalker's duels from seat One, `shift` moving a rating of `before` when rated.
web::DuelView Duel(std::string id, DuelOutcome outcome, web::DuelSeatView them, bool rated,
                   std::int32_t before, std::int32_t shift, std::chrono::seconds endedAgo,
                   std::chrono::seconds length, bool replayable) {
  // An unrated duel leaves both ratings and the rank empty, and `before` and `shift` go unread;
  // that is why d3 can pass 0 for both.
  web::DuelSeatView mine =
      rated ? Seat(DuelSeat::One, "ashwalker", "Ashwalker", before, before + shift,
                   web::Rank{.Tier = "Gold", .Division = 2}, "p1-avatar")
            : Seat(DuelSeat::One, "ashwalker", "Ashwalker", std::nullopt, std::nullopt,
                   std::nullopt, "p1-avatar");
  // Overrides whatever seat the caller gave, so Ashwalker is One in each duel and WonByOne means a
  // win for the player.
  them.Seat = DuelSeat::Two;
  // The start is the end pushed back by the length: d6 ended 14 min ago after 11 min 42 s, so it
  // started 25 min 42 s ago.
  return {.Duel = std::move(id),
          .ServerId = "gallery",
          .Seats = {std::move(mine), std::move(them)},
          .Outcome = outcome,
          .Rated = rated,
          .StartedAt = Ago(endedAgo + length),
          .EndedAt = Ago(endedAgo),
          .Yours = true,
          .Record = replayable ? web::ReplayRecord::Kept : web::ReplayRecord::None,
          .Replayable = replayable};
}

menus::LiveSeat Live(std::string account, std::int32_t rating, std::string tier,
                     std::int32_t division, std::int32_t hp, std::optional<std::string> avatar) {
  return {.Rank = web::Rank{.Tier = std::move(tier), .Division = division},
          .Avatar = std::move(avatar),
          .Account = std::move(account),
          .Rating = rating,
          .HitPoints = hp};
}

}  // namespace

// The parsed value is dereferenced unchecked, so the literal must stay a valid time. The offer
// state derives its own clock from this one by adding 3.5 seconds.
UtcTime PictureTime() { return web::OffsetTime::Parse("2026-03-14T19:30:00Z")->Utc; }

// The returned reference points into a component of the scene, so callers may use it only while
// that scene lives.
menus::MatchmakingScreen& BuildMatchmaking(scene::Scene& scene, MatchmakingViewer viewer) {
  scene::Object& object = scene.Add("matchmaking");
  ui::Element& root = object.Add<ui::PanelHost>().Root();
  const ui::Ref<> tree = menus::ShellLayouts::Instantiated(
      *ui::LayoutDocument::Load(MatchmakingScreen::Document), "Matchmaking");
  root.Add(tree);
  // The component is added before the screen is emplaced, because the screen is given the
  // addresses of its members.
  HeldMatchmaking& held = object.Add<HeldMatchmaking>();
  MatchmakingScreen& screen = held.screen.emplace(
      tree.get(), &held.placeholders, &held.idle.session, &held.idle.decks, &held.settings,
      [] { return std::string("gallery"); }, [] { return rules::Catalogue(); },
      ui::LayoutDocument::Load(MatchmakingScreen::HistoryRowDocument),
      ui::LayoutDocument::Load(MatchmakingScreen::LiveRowDocument), [] {},
      [](std::string) { return true; }, [] { return true; });
  // The clocks are pinned before the tab is chosen and the player signed in, so that anything
  // those steps draw already measures from PictureTime.
  screen.StandingOf().SetClock(&PictureTime);
  screen.Record().SetClock(&PictureTime);
  screen.Live().SetClock(&PictureTime);
  // A zero offset keeps the machine's own time zone out of the picture.
  screen.Live().SetZone([](UtcTime) { return std::chrono::minutes{0}; });
  // The tab is chosen before anyone signs in, since on a signed-in screen the Live tab starts
  // reading the list at once; the state shows the list that reading would bring.
  screen.ShowTab(viewer.Tab);
  if (viewer.SignedIn) SignIn(held);
  return screen;
}

// Call it after the launch has run BuildMatchmaking, since the decks and the player it displays
// are put in place there.
void ShowAnswered(menus::MatchmakingScreen& screen) {
  screen.ShowDeck();
  screen.VsAi().ShowVsAi();
  screen.ShowRecord();
  screen.Ping().ShowPing(menus::PingTime{38});
}

// Newest first, with the player's rating running unbroken from the bottom up: 1644, 1627, 1640,
// 1640 after the draw, 1624, 1642. Change one shift and the later duels and Ashwalker's rating
// must follow. The history state opens index 1 and waits for its replay button, so Kestrel Vane's
// duel must stay second and replayable.
wire::List<web::DuelView> RecentDuels() {
  const web::Rank gold1{.Tier = "Gold", .Division = 1};
  const web::Rank gold3{.Tier = "Gold", .Division = 3};
  const web::Rank silver1{.Tier = "Silver", .Division = 1};
  const web::Rank diamond3{.Tier = "Diamond", .Division = 3};
  return {
      Duel("d6", DuelOutcome::WonByOne,
           Seat(DuelSeat::Two, "mirelle", "Mirelle", 1655, 1641, gold1, "p2-avatar"), true, 1624,
           18, 14min, 11min + 42s, true),
      Duel("d5", DuelOutcome::WonByTwo,
           Seat(DuelSeat::Two, "kestrel", "Kestrel Vane", 1720, 1736, diamond3, std::nullopt), true,
           1640, -16, 2h + 5min, 8min + 3s, true),
      Duel("d4", DuelOutcome::Draw,
           Seat(DuelSeat::Two, "oakheart", "Oakheart", 1610, 1610, gold3, "p2-avatar"), true, 1640,
           0, 5h, 19min + 27s, true),
      Duel("d3", DuelOutcome::WonByOne,
           Seat(DuelSeat::Two, "tamsin", "Tamsin", std::nullopt, std::nullopt, std::nullopt,
                std::nullopt),
           false, 0, 0, 26h, 6min + 50s, false),
      Duel("d2", DuelOutcome::WonByOne,
           Seat(DuelSeat::Two, "brannoc", "Brannoc", 1548, 1535, silver1, std::nullopt), true, 1627,
           13, 49h, 14min + 9s, false),
      Duel("d1", DuelOutcome::WonByTwo,
           Seat(DuelSeat::Two, "mirelle", "Mirelle", 1633, 1650, gold1, "p2-avatar"), true, 1644,
           -17, 73h, 22min + 31s, false),
  };
}

// Players who also appear in RecentDuels carry the rating their latest duel there left them, such
// as 1736 for Kestrel Vane and 1641 for Mirelle. The last match started 20 hours ago, so the list
// shows an age in hours beside those in minutes.
std::vector<menus::LiveMatch> LiveDuels() {
  const auto started = [](std::chrono::seconds ago) { return Ago(ago); };
  return {
      {.Match = 2041,
       .Server = "127.0.0.1:9001",
       .One = Live("Kestrel Vane", 1736, "Diamond", 3, 14, std::nullopt),
       .Two = Live("Sorrel", 1802, "Diamond", 2, 9, "p2-avatar"),
       .StartedAt = started(6min)},
      {.Match = 2039,
       .Server = "127.0.0.1:9001",
       .One = Live("Mirelle", 1641, "Gold", 1, 20, "p2-avatar"),
       .Two = Live("Oakheart", 1610, "Gold", 3, 17, std::nullopt),
       .StartedAt = started(13min)},
      {.Match = 2036,
       .Server = "127.0.0.1:9001",
       .One = Live("Brannoc", 1535, "Silver", 1, 6, std::nullopt),
       .Two = Live("Hollis", 1512, "Silver", 2, 11, "p1-avatar"),
       .StartedAt = started(21min)},
      {.Match = 2030,
       .Server = "127.0.0.1:9001",
       .One = Live("Tamsin", 1398, "Bronze", 1, 3, std::nullopt),
       .Two = Live("Wrenna", 1420, "Silver", 3, 4, "p2-avatar"),
       .StartedAt = started(20h)},
  };
}

}  // namespace quennath::gallery
