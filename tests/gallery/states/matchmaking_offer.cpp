#include <chrono>

#include "gallery/gallery.h"
#include "matchmaking_scene.h"

namespace quennath::gallery {
namespace {

using namespace std::chrono_literals;

menus::MatchmakingScreen* shown = nullptr;

void Build(scene::Scene& scene) { shown = &BuildMatchmaking(scene, {}); }

/// A ranked match offered to Ashwalker three and a half seconds ago: the countdown ring at 7 of
/// its ten seconds, with accept and decline.
const State kMatchmakingOffer("matchmaking-offer", [](Driver& game) {
  LaunchMenus(game, "Matchmaking", Build);
  ShowAnswered(*shown);
  game.WaitUntilShown("queue-decks");
  shown->Record().ShowHistory(RecentDuels());
  menus::SearchStanding& standing = shown->StandingOf();
  standing.Offered({.State = web::MatchmakingState::Offered,
                    .PollAfter = 1000ms,
                    .Opponent = "Kestrel Vane",
                    .PlayersInQueue = 37,
                    .AcceptWithin = 10000ms});
  // What the offer's clock would have shown by now; it runs only under a search of the flow's.
  standing.SetClock([] { return PictureTime() + 3500ms; });
  standing.ShowOfferTime();
  standing.Elements().Offer->SetClass(menus::SearchStanding::ArrivingClass, false);
  game.WaitUntilShown("accept");
  game.Step(3);
  game.Advance(Seconds{1});
});

}  // namespace
}  // namespace quennath::gallery
