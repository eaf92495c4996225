/*
 * Checks that a sound component beside a presenter turns what a new drawing brings, its events and
 * its new statuses, into cues. A recording output takes the cues and a driven clock decides when a
 * held one is due.
 */
#include "presentation/board/duel_sound_cues.h"

#include <memory>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "core/clock.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/services/sounds.h"

namespace quennath::presentation {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using wire::DisclosedEvent;
using wire::EventView;

// Keeps the cues in the order they were played and ignores the two numbers passed with them.
class Heard : public ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

// Runs one frame by hand; components get their update only when this is called.
void Frame() {
  scene::BeginFrame();
  scene::UpdateComponents();
}

TEST(DuelSoundCues, SoundWhatEachDrawingBrings) {
  DrivenClock clock;
  const auto heard = std::make_shared<Heard>();
  Sounds::SetOutput(heard);
  scene::Object& object = scene::Scenes::Add("board");
  DuelPresenter& board = object.Add<DuelPresenter>();
  object.Add<DuelSoundCues>();
  const wire::CardCatalogue printed = SmallCatalogue();

  wire::PlayerView view = SeatView();
  board.Show(view, std::nullopt, printed, {EventView::Disclosed{DisclosedEvent::CoinFlipped{}}});
  Frame();
  EXPECT_THAT(heard->cues, IsEmpty()) << "the first drawing only takes its place";

  view.Own.Board.Statuses =
      wire::List<wire::StatusInstance>({{.Name = wire::StatusName::Golden, .Order = 0},
                                        {.Name = wire::StatusName::Ignite, .Order = 1}});
  board.Show(
      view, std::nullopt, printed,
      {EventView::Disclosed{DisclosedEvent::TurnAdvanced{.ActivePlayer = wire::PlayerId::One}}});
  Frame();
  // A second frame with no time passed must add nothing: the drawing is not sounded twice, and
  // Ignite waits for the clock rather than for a frame.
  Frame();
  EXPECT_THAT(heard->cues, ElementsAre(SoundCue::TurnStartMine, SoundCue::StatusGolden));
  clock.Advance(Seconds(0.2));
  Frame();
  EXPECT_THAT(heard->cues,
              ElementsAre(SoundCue::TurnStartMine, SoundCue::StatusGolden, SoundCue::StatusIgnite));
}

}  // namespace
}  // namespace quennath::presentation
