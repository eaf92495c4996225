/*
 * Draws a moving bar and a title while it steps through three stages: waiting for a first frame,
 * loading the menu scene, and done. The update advances the stage and the bar's clock; the overlay
 * pass only reads that clock, so the bar moves for as long as frames come. The title's texture is
 * kept between frames and made again only when its font size changes.
 */
#include "app/boot_screen.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <utility>

#include "core/log.h"
#include "hosting/staged_document.h"
#include "menus/kit/loading_indicator.h"
#include "menus/kit/startup_clock.h"
#include "menus/kit/startup_links.h"
#include "menus/kit/startup_pictures.h"
#include "menus/shell/card_set_ahead.h"
#include "platform/math/color.h"
#include "platform/math/interpolation.h"
#include "platform/scene/frame.h"
#include "platform/text/text_image.h"
#include "platform/text/text_layout.h"
#include "presentation/cards/live/live_card_face.h"

namespace quennath::app {
namespace {

constexpr Color kGround = Color::FromBytes(12, 8, 6);
constexpr Color kPlate = Color::FromBytes(11, 9, 8);
constexpr Color kTrack = Color::FromBytes(255, 255, 255, 20);
constexpr Color kAccent = Color::FromBytes(255, 140, 0);

constexpr std::string_view kTitle = "LOADING";
constexpr Vec2 kReferenceSize{1344, 840};
constexpr int kSmallestFontSize = 10;
}  // namespace

void BootScreen::OnWake() {
  // Taken from the same clock as the two later readings in the log line, so the three can be
  // compared directly.
  awoke_ = Clock::Now().count();
  // What the last start loaded is decoded on the pool while this scene shows and the menus build,
  // and so are the card faces' templates, which the warm-up's random cards may need afresh.
  menus::StartupPictures::Ahead();
  presentation::LiveCardFace::DecodeAhead();
  menus::StartupLinks::Listen();
  menus::StartupClock::Doing("boot");
}

void BootScreen::OnUpdate() {
  const Seconds step = scene::Time::UnscaledStep();
  menus::StartupClock::Frame(step.count());
  clock_ += step;
  switch (stage_) {
    case Stage::Waking:
      // The first frame is drawn before anything else is asked of this one.
      if (++frames_ >= 2) Begin();
      break;
    case Stage::Loading:
      // An empty handle counts as finished, so this stage never reads the progress of a scene that
      // is not there.
      if (!loading_ || loading_->IsLoaded()) {
        stage_ = Stage::Done;
        break;
      }
      menus::StartupClock::Doing(loading_->Progress() < scene::Scene::kPrepared
                                     ? "boot: loading the menus"
                                     : "boot: opening the menus");
      break;
    case Stage::Done: break;
  }
}

// Called on the second update, when frames_ goes from 1 to 2. Setting the stage at the end keeps
// later updates from calling it again.
void BootScreen::Begin() {
  menus::StartupClock::FirstFrame();
  log::Info(
      "Quennath boot: scene awake at {:.2f} s, drawing its first frame at {:.2f} s, second "
      "frame at {:.2f} s",
      awoke_, drawn_, Clock::Now().count());
  menus::StartupClock::Doing("boot: describe ahead");
  // Describing the cards early only saves time, so a failure is logged and the menus still load.
  try {
    menus::CardSetAhead::DescribeAhead(hosting::BaseSetOpening::Document());
  } catch (const std::exception& failure) {
    log::Warning("Quennath boot: the card set is described in the menus instead — {}",
                 failure.what());
  }
  menus::StartupClock::Doing("boot: loading the menus");
  loading_ = scene::Scenes::Load(MenusScene);
  stage_ = Stage::Loading;
}

void BootScreen::OnDrawOverlay() {
  menus::StartupClock::FirstFrame();
  // The field starts at -1, so only the first draw stores a time and later frames leave it alone.
  if (drawn_ < 0) drawn_ = Clock::Now().count();
  render::Immediate screen;
  const Vec2 size = screen.Size();
  // The geometric mean of the two side ratios: 1344 by 840 gives 1, and 2688 by 840 gives the root
  // of 2, about 1.41, which makes the bar about 718 wide instead of 508.
  const float scale = std::sqrt(size.x / kReferenceSize.x * size.y / kReferenceSize.y);
  const float width = 508 * scale;
  const float baseLine = size.y - 71 * scale;
  const Rect track{(size.x - width) / 2, baseLine - 4 * scale, width, 4 * scale};

  // Painted from back to front, each fill over the one before: ground, plate, track, then the
  // moving accent.
  screen.Fill(Rect::Between(Vec2{0}, size), kGround);
  screen.Fill({track.X - 26 * scale, baseLine - 98 * scale, width + 52 * scale, 112 * scale},
              kPlate);
  screen.Fill(track, kTrack);
  screen.Fill(
      {track.X + width * static_cast<float>(menus::LoadingIndicator::Offset(clock_.count())),
       track.Y, width * static_cast<float>(menus::LoadingIndicator::Width), track.Height},
      kAccent);
  DrawTitle(screen, {track.X, track.Y - 40 * scale},
            std::max(RoundToEven(20 * scale), kSmallestFontSize));
}

void BootScreen::DrawTitle(render::Immediate& screen, Vec2 bottomLeft, int fontSize) {
  // The stored size starts at 0 and the caller asks for at least 10, so the first call always
  // makes the texture that is used below.
  if (std::exchange(titleFontSize_, fontSize) != fontSize) {
    const text::TextStyle style{
        .Family = "Source Sans 3", .Weight = 700, .Size = static_cast<float>(fontSize)};
    title_ = render::Texture::FromImage(text::DrawToImage(kTitle, style), {.Name = "boot title"});
    titleTextSize_ = text::TextLayout(kTitle, style).Size();
  }
  const Vec2 pictureSize = title_->Size();
  const Vec2 middle = bottomLeft + titleTextSize_ * Vec2{0.5f, -0.5f};
  // Whole pixels keep the picture, drawn at its own size, from being blurred by resampling.
  const Vec2 corner = glm::round(middle - pictureSize / 2.f);
  screen.Label(Rect::Between(corner, corner + pictureSize), title_, Color::White());
}

}  // namespace quennath::app
