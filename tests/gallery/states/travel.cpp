// The duel scene's cards in flight: seat One's board is shown the views and events of a duel of
// the stand-in rules library revision by revision, as the duel behaviours hand them in, and card
// travel moves the cards between the drawings. Each picture is taken while cards fly.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gallery/gallery.h"
#include "platform/scene/component.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/chair_names.h"
#include "presentation/motion/travel/card_travel.h"
#include "presentation/scene/duel_scene.h"
#include "presentation/table/staged_table.h"
#include "rules/staging/staged_openings.h"
#include "session/native/in_process_duel_session.h"
#include "session/runner/duel_runner.h"
#include "session/runner/seeded_duel_choices.h"
#include "support/driver/driver.h"

namespace quennath::gallery {
namespace {

using presentation::CardTravel;
using presentation::DuelPresenter;
using wire::PlayerId;

std::string Opening(std::string_view name) {
  for (const rules::StagedOpening& opening : rules::StagedOpenings())
    if (opening.Name == name) return opening.Text;
  throw DriverError("the stand-in stages no opening " + std::string(name));
}

/// A duel of the starter decks before the turn order is chosen, on a seed whose own flip of the
/// coin lets seat One choose it.
std::string BeforeTheDeal() {
  std::string text = Opening("QuennathBaseSetOpeningSeed1");
  constexpr std::string_view kSeed = R"("seed": 1,)";
  const std::size_t at = text.find(kSeed);
  if (at == std::string::npos) throw DriverError("the staged opening no longer holds its seed");
  return text.replace(at, kSeed.size(), R"("seed": 6,)");
}

const wire::List<wire::EventView>& EventsOf(const session::Recount& recount) {
  const auto* since = recount.As<session::Recount::Since>();
  if (!since) throw DriverError("the duel told no events since the last showing");
  return since->Events;
}

/// Seat One's board in the duel scene, shown a duel of this process as a duel behaviour shows it.
struct Travelling {
  DuelPresenter* Board = nullptr;
  CardTravel* Travel = nullptr;
  std::shared_ptr<session::IDuelSession> Duel;
  wire::CardCatalogue Printed;
  int Heard = 0;

  /// What seat One sees now, with the events since the last showing.
  void Show() {
    const int revision = Duel->ToAct().Revision;
    Board->Show(Duel->View(PlayerId::One), Duel->Revealed(PlayerId::One), Printed,
                EventsOf(Duel->EventsSince(Heard, PlayerId::One)));
    Heard = revision;
  }

  /// One command of the seeded choosers, shown, and a frame for card travel to see it.
  void PlayOne(Driver& game, session::SeededDuelChoices& choices) {
    if (!session::DuelRunner::Advance(*Duel, choices))
      throw DriverError("the seeded duel ended before the moment wanted");
    Show();
    game.Step(1);
  }
};

Travelling Launch(Driver& game, const std::string& opening) {
  scene::Scene* scene = LaunchLaidOut(game, presentation::kStagedScene, presentation::BuildDuel);
  Travelling at;
  presentation::ChairNames* names = nullptr;
  if (scene) {
    at.Board = scene->Find<DuelPresenter>();
    at.Travel = scene->Find<CardTravel>();
    names = scene->Find<presentation::ChairNames>();
  }
  if (!at.Board || !at.Travel || !names)
    throw DriverError("the duel scene has no board, no card travel or no seat names");
  names->Write(PlayerId::One, "Ashwalker");
  names->Write(PlayerId::Two, "Mirelle");
  at.Board->SetBadges(wire::SeatBadge("Gold", 3, "p1-avatar"),
                      wire::SeatBadge("Silver", 2, "p2-avatar"));
  at.Duel = session::InProcessDuelSession::Open(opening);
  at.Printed = session::InProcessDuelSession::Catalogue(R"({"cardSet":"baseset"})").Catalogue;
  at.Show();
  game.Step(2);
  return at;
}

/// The turn order is chosen: both decks are shuffled and both opening hands dealt, in one drawing.
Travelling Dealt(Driver& game) {
  Travelling at = Launch(game, BeforeTheDeal());
  if (!at.Duel->View(PlayerId::One).Own.Hand.empty())
    throw DriverError("the new duel has dealt before the turn order is chosen");
  session::SeededDuelChoices choices(7, 11);
  for (int command = 0; at.Duel->View(PlayerId::One).Own.Hand.empty(); ++command) {
    if (command > 4) throw DriverError("the new duel never dealt the opening hands");
    if (!session::DuelRunner::Advance(*at.Duel, choices))
      throw DriverError("the new duel ended before its deal");
  }
  at.Show();
  return at;
}

/// Whenever the board's cards are at rest, and at most once a riffle's time, the last drawing is
/// shown again with only its shuffles, so that the decks riffle on while the state is looked at.
class KeepRiffling final : public scene::Component {
 public:
  KeepRiffling(Travelling at, wire::PlayerView view, std::optional<wire::ControllerReveal> reveal,
               wire::List<wire::EventView> shuffles)
      : at_(std::move(at)),
        view_(std::move(view)),
        reveal_(std::move(reveal)),
        shuffles_(std::move(shuffles)) {}

 private:
  /// As long as one riffle takes at the default pace.
  static constexpr Seconds kRiffle{0.8};

  void OnUpdate() override {
    if (!at_.Travel->Flying().Travels.Empty()) return;
    const Seconds now = scene::Time::Now();
    if (shuffledAt_ && now - *shuffledAt_ < kRiffle) return;
    shuffledAt_ = now;
    at_.Board->Show(view_, reveal_, at_.Printed, shuffles_);
  }

  Travelling at_;
  wire::PlayerView view_;
  std::optional<wire::ControllerReveal> reveal_;
  wire::List<wire::EventView> shuffles_;
  std::optional<Seconds> shuffledAt_;
};

/// The shuffled events of a list.
wire::List<wire::EventView> ShufflesOf(const wire::List<wire::EventView>& events) {
  std::vector<wire::EventView> shuffles;
  for (const wire::EventView& event : events) {
    const auto* disclosed = event.As<wire::EventView::Disclosed>();
    if (disclosed && disclosed->Event.As<wire::DisclosedEvent::Shuffled>())
      shuffles.push_back(event);
  }
  if (shuffles.empty()) throw DriverError("the deal shuffled no deck");
  return wire::List<wire::EventView>(std::move(shuffles));
}

/// Once the opening hands are in, both decks riffle as they did before the deal, and go on
/// riffling.
void Riffle(Driver& game) {
  Travelling at = Dealt(game);
  const wire::List<wire::EventView> shuffles = ShufflesOf(*at.Board->Since());
  game.Advance(Seconds(3));
  at.Board->Owner().Add<KeepRiffling>(at, at.Duel->View(PlayerId::One),
                                      at.Duel->Revealed(PlayerId::One), shuffles);
  game.Advance(Seconds(0.3));
}

/// The opening hands dealt to both seats at once, after the riffle.
void Deal(Driver& game) {
  Dealt(game);
  game.Advance(Seconds(1.3));
}

/// The middle of the starter decks' duel played on until a battle is over: its fighters trade
/// their blows before the board settles.
void Clash(Driver& game) {
  Travelling at = Launch(game, Opening("QuennathOpeningSeed1"));
  session::SeededDuelChoices choices(7, 11);
  for (int command = 0;; ++command) {
    if (command > 600) throw DriverError("the seeded duel fought no battle to its end");
    const bool fighting = at.Board->Battle().has_value();
    at.PlayOne(game, choices);
    if (fighting && !at.Board->Battle()) break;
  }
  game.Advance(Seconds(0.15));
}

const State kTravelDeal("travel-deal", Deal);
const State kTravelRiffle("travel-riffle", Riffle);
const State kTravelClash("travel-clash", Clash);

}  // namespace
}  // namespace quennath::gallery
