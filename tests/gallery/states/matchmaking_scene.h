#pragma once

#include <vector>

#include "core/clock.h"
#include "menus/matchmaking/live_pane.h"
#include "menus/matchmaking/matchmaking_screen.h"
#include "platform/scene/scene.h"
#include "web/duel_answers.h"

namespace quennath::gallery {

/// Whom the pictured matchmaking screen is shown to, and on which tab of its lower pane.
struct MatchmakingViewer {
  /// Ashwalker, a ranked player in GOLD II with three decks; otherwise nobody is signed in.
  bool SignedIn = true;
  menus::RecentTab Tab = menus::RecentTab::Recent;
};

/// Builds the matchmaking screen into `scene` over the real layout and row templates, as the
/// menu shell does, and gives it; it lives as long as the scene. For a state's build function.
///
/// The gallery has no web server, so nothing here asks one: the screen is never refreshed, and
/// its clocks read `PictureTime`. A state fills it through its parts, as their reads would once
/// answered (`ShowAnswered`, the record's history, the live pane's list).
menus::MatchmakingScreen& BuildMatchmaking(scene::Scene& scene, MatchmakingViewer viewer);

/// The moment every matchmaking picture is taken at, so that "how long ago" and start times read
/// the same on every run.
UtcTime PictureTime();

/// What a refresh shows once every read has answered: the deck choice, the computer's panel, the
/// player's record and a ping of 38 ms, but no rows.
void ShowAnswered(menus::MatchmakingScreen& screen);

/// Six of Ashwalker's recent duels, newest first: wins, losses, a draw and an unrated one, the
/// first three replayable.
wire::List<web::DuelView> RecentDuels();

/// Four duels being played now, the first begun yesterday.
std::vector<menus::LiveMatch> LiveDuels();

}  // namespace quennath::gallery
