/*
 * These elements draw themselves from shapes whose sizes are fractions of one radius, so a mark
 * keeps its proportions at whatever size the layout gives it. Each `Paint` first asks `Measured`
 * for the centre and radius and draws nothing without them. The badge's setters store what they
 * are given and ask for a repaint, and `Paint` reads it back, while a mark's kind is fixed when it
 * is made.
 */
#include "presentation/motion/quest_marks.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/path.h"

namespace quennath::presentation {
namespace {

/// Where a self-drawn mark stands: the centre of the content box and half its smaller side.
struct Dial {
  Vec2 Centre{0};
  float Radius = 0;
};

/// None while the element has no size of its own yet.
bool Measured(const ui::Element& element, Dial& dial) {
  const Rect box = element.ContentRect();
  // Written as "not greater than zero" so that a NaN height fails too. `dial` is left as it was on
  // failure.
  if (std::isnan(box.Width) || !(box.Width > 0) || !(box.Height > 0)) return false;
  dial = {box.Center(), std::min(box.Width, box.Height) / 2};
  return true;
}

void Disc(ui::Canvas& canvas, Vec2 centre, float radius, Color fill, Color rim, float width) {
  const ui::Path circle = ui::Path().Arc(centre, radius, 0, 360).Close();
  canvas.Fill(circle, fill);
  canvas.Stroke(circle, rim, {.Width = width});
}

void Tick(ui::Canvas& canvas, const Dial& dial, Color ink, float width) {
  // Points are given in radii from the centre, with y downwards, so the stroke dips to its lowest
  // point and then rises to the right.
  const auto at = [&](float x, float y) { return dial.Centre + Vec2{x, y} * dial.Radius; };
  canvas.Stroke(
      ui::Path().MoveTo(at(-0.46f, 0.02f)).LineTo(at(-0.13f, 0.35f)).LineTo(at(0.49f, -0.33f)), ink,
      {.Width = width, .Cap = ui::LineCap::Round, .Join = ui::LineJoin::Round});
}

/// A rolled sheet with two lines of writing, drawn on a grid of 19 units scaled to `scale`.
void Scroll(ui::Canvas& canvas, Vec2 centre, float scale, Color ink) {
  // With a `scale` of 0.82, one grid unit comes to about 0.82 and the pen to about 1.67. The pen
  // never goes below 1, which keeps the lines visible on a small badge.
  const float unit = scale * 14 / 19 * 1.36f;
  const auto at = [&](float x, float y) { return centre + Vec2{x, y} * unit; };
  const ui::Pen pen{.Width = std::max(1.f, scale * 1.5f * 1.36f),
                    .Cap = ui::LineCap::Round,
                    .Join = ui::LineJoin::Round};
  canvas.Stroke(ui::Path()
                    .MoveTo(at(-5, -6))
                    .LineTo(at(5, -6))
                    .Arc(at(5, -4), 2 * unit, -90, 90)
                    .LineTo(at(-3, -2))
                    .LineTo(at(-3, 6))
                    .Arc(at(-5, 6), 2 * unit, 0, 180)
                    .LineTo(at(-7, -4))
                    .Arc(at(-5, -4), 2 * unit, 180, 270)
                    .Close(),
                ink, pen);
  canvas.Stroke(ui::Path()
                    .MoveTo(at(5, -2))
                    .LineTo(at(5, 5))
                    .Arc(at(3, 5), 2 * unit, 0, 90)
                    .LineTo(at(-5, 7)),
                ink, pen);
  canvas.Stroke(ui::Path().MoveTo(at(-1, 0)).LineTo(at(3, 0)).MoveTo(at(-1, 3)).LineTo(at(3, 3)),
                ink, pen);
}

}  // namespace

void QuestBadge::SetFractions(std::span<const float> fractions) {
  // Copied, so the caller's span need not outlive the call.
  fractions_.assign(fractions.begin(), fractions.end());
  Repaint();
}

void QuestBadge::SetSealed(bool sealed) {
  sealed_ = sealed;
  // The class serves the style sheet and the flag above serves `Paint`; both must change together.
  SetClass(SealedClass, sealed);
  Repaint();
}

void QuestBadge::Paint(ui::Canvas& canvas) {
  Dial dial;
  if (!Measured(*this, dial)) return;
  const Vec2 c = dial.Centre;
  const float r = dial.Radius;

  if (sealed_) {
    // The halo reaches 15% beyond the radius, outside the square that the dial was measured from.
    canvas.Fill(ui::Path().Arc(c, 1.15f * r, 0, 360).Close(), QuestInks::Gold.WithAlpha(0.35f));
    Disc(canvas, c, r, QuestInks::Gold, QuestInks::GoldLight, 0.12f * r);
    canvas.Fill(ui::Path().Arc(c + Vec2{-0.25f, -0.25f} * r, 0.45f * r, 0, 360).Close(),
                Color{1, 0.92f, 0.69f, 0.55f});
    Scroll(canvas, c, 0.82f * r / 14, QuestInks::GoldDark);
    return;
  }

  Disc(canvas, c, r, Ground, Rim, 0.08f * r);
  if (const auto n = static_cast<float>(fractions_.size()); n > 0) {
    const float segment = 360 / n;
    // Three objectives give segments of 120 degrees, a gap of 24 and arcs of 96; eight give 45,
    // 11.25 and 33.75. A single objective has no gap, so its track closes into a full ring.
    const float gap = fractions_.size() == 1 ? 0 : std::min(24.f, segment / 4);
    const float arc = segment - gap;
    const ui::Pen pen{.Width = 0.28f * r, .Cap = ui::LineCap::Round};
    for (std::size_t i = 0; i < fractions_.size(); ++i) {
      // Angles run clockwise from the right, so taking 90 away starts at the top. Half a gap on
      // either side centres the gap there: with three objectives the first arc runs from -78 to 18
      // degrees.
      const float from = gap / 2 + segment * static_cast<float>(i) - 90;
      canvas.Stroke(ui::Path().Arc(c, 0.9f * r, from, from + arc), Track, pen);
      const float done = arc * std::clamp(fractions_[i], 0.f, 1.f);
      // A round cap would show as a dot of gold even on an arc of no length, so next to no
      // progress draws only the track.
      if (done > 0.5f)
        canvas.Stroke(ui::Path().Arc(c, 0.9f * r, from, from + done), QuestInks::Gold, pen);
    }
  }
  Scroll(canvas, c, 0.74f * r / 14, Ink);
}

void QuestMark::Paint(ui::Canvas& canvas) {
  Dial dial;
  if (!Measured(*this, dial)) return;
  const Vec2 c = dial.Centre;
  float r = dial.Radius;
  switch (mark_) {
    case Kind::Chip:
      Disc(canvas, c, 0.95f * r, ChipGround, QuestInks::Met, 0.16f * r);
      Tick(canvas, dial, QuestInks::Met, 0.28f * r);
      break;
    case Kind::CheckDisc:
      Disc(canvas, c, 0.95f * r, QuestInks::GoldLight, QuestInks::Hairline, 0.1f * r);
      Tick(canvas, dial, QuestInks::GoldDark, 0.2f * r);
      break;
    case Kind::Ring:
      canvas.Stroke(ui::Path().Arc(c, 0.9f * r, 0, 360).Close(), QuestInks::GoldLight,
                    {.Width = std::max(1.f, 0.12f * r)});
      break;
    case Kind::Chevron:
      // The chevron stops growing at a radius of 11: in a box of 40 by 30 the radius falls from 15
      // to 11 and the disc's to about 8.
      r = std::min(r, 11.f);
      Disc(canvas, c, 0.73f * r, ChevronGround, ChevronRim, 1);
      canvas.Stroke(ui::Path()
                        .MoveTo(c + Vec2{-0.36f, 0.2f} * r)
                        .LineTo(c + Vec2{0, -0.2f} * r)
                        .LineTo(c + Vec2{0.36f, 0.2f} * r),
                    ChevronInk,
                    {.Width = 1.4f, .Cap = ui::LineCap::Round, .Join = ui::LineJoin::Round});
      break;
  }
}

}  // namespace quennath::presentation
