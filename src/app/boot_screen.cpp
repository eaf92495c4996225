#include "app/boot_screen.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/math/color.h"
#include "platform/math/interpolation.h"
#include "platform/scene/frame.h"
#include "platform/text/text_image.h"
#include "platform/text/text_layout.h"

namespace quennath::app {
namespace {

constexpr Color kGround = Color::FromBytes(12, 8, 6);
constexpr Color kPlate = Color::FromBytes(11, 9, 8);
constexpr Color kTrack = Color::FromBytes(255, 255, 255, 20);
constexpr Color kAccent = Color::FromBytes(255, 140, 0);

constexpr std::string_view kTitle = "LOADING";
constexpr Vec2 kReferenceSize{1344, 840};
constexpr int kSmallestFontSize = 10;
constexpr Seconds kSweepPeriod{1.6};
constexpr float kSweepShare = 0.2f;

/// The sweep's left edge, as a share of the track.
float SweepOffset(Seconds clock) {
  return BackAndForth(static_cast<float>(2 * clock / kSweepPeriod), 1) * (1 - kSweepShare);
}

}  // namespace

void BootScreen::OnUpdate() { clock_ += scene::Time::UnscaledStep(); }

void BootScreen::OnDrawOverlay() {
  render::Immediate screen;
  const Vec2 size = screen.Size();
  const float scale = std::sqrt(size.x / kReferenceSize.x * size.y / kReferenceSize.y);
  const float width = 508 * scale;
  const float baseLine = size.y - 71 * scale;
  const Rect track{(size.x - width) / 2, baseLine - 4 * scale, width, 4 * scale};

  screen.Fill(Rect::Between(Vec2{0}, size), kGround);
  screen.Fill({track.X - 26 * scale, baseLine - 98 * scale, width + 52 * scale, 112 * scale},
              kPlate);
  screen.Fill(track, kTrack);
  screen.Fill({track.X + width * SweepOffset(clock_), track.Y, width * kSweepShare, track.Height},
              kAccent);
  DrawTitle(screen, {track.X, track.Y - 40 * scale},
            std::max(RoundToEven(20 * scale), kSmallestFontSize));
}

void BootScreen::DrawTitle(render::Immediate& screen, Vec2 bottomLeft, int fontSize) {
  if (std::exchange(titleFontSize_, fontSize) != fontSize) {
    const text::TextStyle style{
        .Family = "Source Sans 3", .Weight = 700, .Size = static_cast<float>(fontSize)};
    title_ = render::Texture::FromImage(text::DrawToImage(kTitle, style), {.Name = "boot title"});
    titleTextSize_ = text::TextLayout(kTitle, style).Size();
  }
  const Vec2 pictureSize = title_->Size();
  const Vec2 middle = bottomLeft + titleTextSize_ * Vec2{0.5f, -0.5f};
  const Vec2 corner = glm::round(middle - pictureSize / 2.f);
  screen.Label(Rect::Between(corner, corner + pictureSize), title_, Color::White());
}

}  // namespace quennath::app
