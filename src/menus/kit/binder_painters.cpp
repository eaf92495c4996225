/*
 * Draws the still parts of a binder, from leather light and seams to ring holes, sheen and shelf
 * wood, as vector paths measured from each element's content rectangle. The constructors do little
 * more than make an element ignore the pointer; the work is in `Paint`, which reads the public
 * fields at that moment and draws nothing for a rectangle without area. Later fills lie over
 * earlier ones, so shadows are issued first. `Gloss` also reads its page's rectangle and cuts its
 * streaks to the pocket by itself.
 */
#include "menus/kit/binder_painters.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "platform/ui/canvas.h"
#include "platform/ui/path.h"

namespace quennath::menus {

// The covers, pages and shelf. The rings and the page turn's art are in binder_rings.cpp.

namespace {

void Quiet(ui::Element& element) { element.SetPicking(ui::Picking::Ignore); }

void Covering(ui::Element& element) {
  Quiet(element);
  BinderArt::Cover(element);
}

ui::Path Rounded(const Rect& box, float radius) {
  ui::Path path;
  BinderArt::Round(path, box, radius);
  return path;
}

ui::Path Polygon(std::initializer_list<Vec2> corners) {
  ui::Path path;
  bool first = true;
  for (const Vec2 corner : corners) {
    if (first)
      path.MoveTo(corner);
    else
      path.LineTo(corner);
    first = false;
  }
  path.Close();
  return path;
}

ui::Path Line(Vec2 from, Vec2 to) {
  ui::Path path;
  path.MoveTo(from).LineTo(to);
  return path;
}

constexpr ui::Beyond kClamp = ui::Beyond::Clamp;

/// What of the convex polygon `corners` lies within `box`, clipped edge by edge.
std::vector<Vec2> Within(std::vector<Vec2> corners, const Rect& box) {
  // Walks the sides a to b, wrapping round to the first corner, and cuts away one half-plane: a
  // corner inside is kept, and a side that passes through the line adds its crossing. The result
  // replaces `corners`, so each cut works on what the last one left, even if that is nothing.
  const auto clip = [&corners](auto inside, auto cross) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      const Vec2 a = corners[i];
      const Vec2 b = corners[(i + 1) % corners.size()];
      if (inside(a)) kept.push_back(a);
      if (inside(a) != inside(b)) kept.push_back(cross(a, b));
    }
    corners = std::move(kept);
  };
  // Called only for a side whose ends lie on opposite sides of the line, so `b.x - a.x` is not
  // zero. `atY` relies on the same for y.
  const auto atX = [](float x) {
    return [x](Vec2 a, Vec2 b) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
  };
  const auto atY = [](float y) {
    return [y](Vec2 a, Vec2 b) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
  };
  const float right = box.X + box.Width;
  const float bottom = box.Y + box.Height;
  clip([&](Vec2 p) { return p.x >= box.X; }, atX(box.X));
  clip([&](Vec2 p) { return p.x <= right; }, atX(right));
  clip([&](Vec2 p) { return p.y >= box.Y; }, atY(box.Y));
  clip([&](Vec2 p) { return p.y <= bottom; }, atY(bottom));
  return corners;
}

}  // namespace

BinderArt::Shading::Shading() { Covering(*this); }

void BinderArt::Shading::Paint(ui::Canvas& canvas) {
  const Rect r = ContentRect();
  if (!r.HasArea()) return;
  const float right = r.X + r.Width;
  const float bottom = r.Y + r.Height;
  // A warm light at the top-left corner turning into shadow at the bottom-right one.
  canvas.Fill(Rounded(r, 6), Linear(Color(1, 0.95F, 0.85F, 0.10F), Color(0, 0, 0, 0.38F),
                                    {r.X, r.Y}, {right, bottom}, kClamp));
  // The cap keeps the side bands apart on small surfaces: 60 by 90 gives min(26, 60 / 3) = 20. The
  // bottom band crosses both side bands, so the lower corners get darker still.
  const float e = std::min(Edge, std::min(r.Width, r.Height) / 3);
  Band(canvas, {r.X, r.Y, e, r.Height}, {r.X, 0}, {r.X + e, 0});
  Band(canvas, {right - e, r.Y, e, r.Height}, {right, 0}, {right - e, 0});
  Band(canvas, {r.X, bottom - e, r.Width, e}, {0, bottom}, {0, bottom - e});
}

void BinderArt::Shading::Band(ui::Canvas& canvas, const Rect& band, Vec2 from, Vec2 to) {
  canvas.Fill(ui::Path::Box(band),
              Linear(Color(0, 0, 0, 0.32F), Color(0, 0, 0, 0), from, to, kClamp));
}

BinderArt::Stitches::Stitches() { Covering(*this); }

void BinderArt::Stitches::Paint(ui::Canvas& canvas) {
  const Rect r = ContentRect();
  if (!r.HasArea()) return;
  const float i = Inset;
  const Rect seam{r.X + i, r.Y + i, r.Width - 2 * i, r.Height - 2 * i};
  const ui::Pen pen{
      .Width = 1.6F, .Cap = ui::LineCap::Round, .Join = ui::LineJoin::Miter, .Dashes = {5, 4}};
  // The same size and radius as the seam, so both dash patterns run in step and each stitch has
  // its own shadow.
  const Rect shadow{seam.X + 0.8F, seam.Y + 1, seam.Width, seam.Height};
  canvas.Stroke(Rounded(shadow, 4), Color(0, 0, 0, 0.45F), pen);
  canvas.Stroke(Rounded(seam, 4), Color(0.93F, 0.84F, 0.66F, 0.62F), pen);
}

BinderArt::Corners::Corners() { Covering(*this); }

void BinderArt::Corners::Paint(ui::Canvas& canvas) {
  const Rect r = ContentRect();
  if (!r.HasArea()) return;
  const float cornerX = Left ? r.X : r.X + r.Width;
  const float across = Left ? 1.F : -1.F;
  Cap(canvas, {cornerX, r.Y}, across, 1);
  Cap(canvas, {cornerX, r.Y + r.Height}, across, -1);
}

// `across` and `down` are 1 or -1 and point into the cover. The gradient ends at the far corner of
// the cap's square, twice as far off as the long side, so the brass only gets halfway there: red
// falls from 0.98 to about 0.77, not to 0.55.
void BinderArt::Corners::Cap(ui::Canvas& canvas, Vec2 corner, float across, float down) const {
  const float reach = Reach;
  const Vec2 along{corner.x + reach * across, corner.y};
  const Vec2 below{corner.x, corner.y + reach * down};
  // Bright brass at the corner, darker along the long side.
  canvas.Fill(Polygon({corner, along, below}),
              Linear(Color(0.98F, 0.86F, 0.56F, 1), Color(0.55F, 0.40F, 0.16F, 1), corner,
                     {corner.x + reach * across, corner.y + reach * down}, kClamp));
  canvas.Stroke(Line(along, below), Color(0.25F, 0.16F, 0.05F, 0.7F), {.Width = 1});
}

BinderArt::Emblem::Emblem() { Quiet(*this); }

void BinderArt::Emblem::Paint(ui::Canvas& canvas) {
  const Rect r = ContentRect();
  if (!r.HasArea()) return;
  const float hw = r.Width / 2;
  const float hh = r.Height / 2;
  const Vec2 c{r.X + hw, r.Y + hh};
  const float s = 0.05F * hw;
  const auto pen = [](float width) {
    return ui::Pen{.Width = width, .Cap = ui::LineCap::Butt, .Join = ui::LineJoin::Miter};
  };
  ui::Path outer;
  Lozenge(outer, c, 0.92F * hw, 0.92F * hh);
  canvas.Stroke(std::move(outer), Gold, pen(std::max(1.5F, 0.08F * hw)));
  ui::Path inner;
  Lozenge(inner, c, 0.62F * hw, 0.62F * hh);
  canvas.Stroke(std::move(inner), Gold, pen(std::max(1.F, s)));
  ui::Path heart;
  Lozenge(heart, c, 0.22F * hw, 0.22F * hh);
  canvas.Fill(std::move(heart), Gold);
  // The rules reach well beyond the element's own rectangle, out to the title's sides.
  const float rule = std::max(1.F, 0.04F * hw);
  const float right = r.X + r.Width;
  canvas.Stroke(Line({r.X - 1.6F * hw, c.y}, {r.X + s, c.y}), Gold, pen(rule));
  canvas.Stroke(Line({right - s, c.y}, {right + 1.6F * hw, c.y}), Gold, pen(rule));
}

void BinderArt::Emblem::Lozenge(ui::Path& path, Vec2 c, float rx, float ry) {
  path = ui::Path();
  path.MoveTo({c.x, c.y - ry})
      .LineTo({c.x + rx, c.y})
      .LineTo({c.x, c.y + ry})
      .LineTo({c.x - rx, c.y})
      .Close();
}

BinderArt::Holes::Holes() { Covering(*this); }

void BinderArt::Holes::Paint(ui::Canvas& canvas) {
  const Rect r = ContentRect();
  if (!r.HasArea()) return;
  // Where the rings pass through the page: as far from the spine edge as the rods end.
  const float x = Left ? r.X + Rings::HoleInset : r.X + r.Width - Rings::HoleInset;
  // The holes lie at 1/6, 1/2 and 5/6 of the height: 100, 300 and 500 on a page 600 tall. `Rings`,
  // at its default `Count`, and `Threads` use the same fractions, and the rods miss the holes if
  // one changes alone.
  for (int i = 0; i < 3; ++i) {
    const Vec2 c{x, r.Y + r.Height * (static_cast<float>(i) + 0.5F) / 3};
    canvas.Fill(ui::Path::Circle(c, 4.5F), Color(0.02F, 0.01F, 0.01F, 0.85F));
    ui::Path rim;
    // Angles grow clockwise from the right, so 200 to 340 passes over the top and lights the upper
    // lip of the hole.
    rim.Arc(c, 5.5F, 200, 340);
    canvas.Stroke(std::move(rim), Color(1, 1, 1, 0.22F), {.Width = 1});
  }
}

// Keeps a plain pointer to the page and reads it at every paint, so the page must outlive the
// gloss.
BinderArt::Gloss::Gloss(ui::Element* page) : page_(page) {
  if (!page) throw ArgumentError("page", "a gloss is laid out on a page");
  Covering(*this);
}

void BinderArt::Gloss::Paint(ui::Canvas& canvas) {
  const Rect box = ContentRect();
  const Rect sheet = page_->ContentRect();
  if (!box.HasArea() || !sheet.HasArea()) return;
  const Vec2 origin = page_->ToLocal(ToWorld({0, 0}));
  Band(canvas, box, sheet, origin, 0.2F, 0.17F, 0.11F);
  Band(canvas, box, sheet, origin, 0.5F, 0.05F, 0.07F);
}

// `at` and `wide` are shares of the page's width. On a page 400 wide, the first streak for an 80
// by 100 pocket at (100, 50) has b = 80 - 100 = -20 and a width of 68. Its right edge runs from x
// 25.5 at the top to -19.5 at the bottom, so the pocket shows a triangle with corners (0, 0),
// (25.5, 0) and about (0, 56.7).
void BinderArt::Gloss::Band(ui::Canvas& canvas, const Rect& box, const Rect& sheet, Vec2 origin,
                            float at, float wide, float alpha) {
  // The band leans 0.45 to the left for every unit down the page, so each pocket shows its own
  // piece of one streak across the whole page.
  const float b = sheet.Width * at - origin.x;
  const float width = sheet.Width * wide;
  const float top = box.Y;
  const float bottom = box.Y + box.Height;
  const float xt = b - (top + origin.y) * 0.45F;
  const float xb = b - (bottom + origin.y) * 0.45F;
  // Leaning left, the streak reaches furthest right at its top and furthest left at its bottom, so
  // these two ends tell whether it can touch the pocket.
  if (xt + width <= box.X || xb >= box.X + box.Width) return;
  // Only the pocket's piece: a pocket need not clip what it holds for its streaks to stay on it.
  const std::vector<Vec2> piece =
      Within({{xt, top}, {xt + width, top}, {xb + width, bottom}, {xb, bottom}}, box);
  if (piece.size() < 3) return;
  // The ramp spans half the streak and mirrors back: along the top edge it is clear at `xt`,
  // brightest in the middle and clear again at `xt + width`.
  canvas.Fill(ui::Path::Polygon(piece), Linear(Color(1, 1, 1, 0), Color(1, 1, 1, alpha), {xt, top},
                                               {xt + width / 2, top}, ui::Beyond::Mirror));
}

BinderArt::Plank::Plank() { Quiet(*this); }

void BinderArt::Plank::Paint(ui::Canvas& canvas) {
  const Rect r = ContentRect();
  if (!r.HasArea()) return;
  const float t = 0.32F * r.Height;
  const float bottom = r.Y + r.Height;
  ui::Path face;
  Quad(face, {r.X, r.Y, r.Width, t});
  canvas.Fill(std::move(face), Linear(Color(0.55F, 0.36F, 0.20F, 1), Color(0.38F, 0.23F, 0.12F, 1),
                                      {0, r.Y}, {0, r.Y + t}, kClamp));
  ui::Path front;
  Quad(front, {r.X, r.Y + t, r.Width, r.Height - t});
  canvas.Fill(std::move(front), Linear(Color(0.30F, 0.17F, 0.08F, 1), Color(0.16F, 0.08F, 0.04F, 1),
                                       {0, r.Y + t}, {0, bottom}, kClamp));
  // Half a unit down, so that the one-unit line lies wholly inside the plank.
  canvas.Stroke(Line({r.X, r.Y + 0.5F}, {r.X + r.Width, r.Y + 0.5F}), Color(1, 0.82F, 0.55F, 0.35F),
                {.Width = 1});
}

void BinderArt::Plank::Quad(ui::Path& path, const Rect& r) {
  path = ui::Path();
  path.MoveTo({r.X, r.Y})
      .LineTo({r.X + r.Width, r.Y})
      .LineTo({r.X + r.Width, r.Y + r.Height})
      .LineTo({r.X, r.Y + r.Height})
      .Close();
}

BinderArt::MoreBelow::MoreBelow() { Quiet(*this); }

void BinderArt::MoreBelow::Paint(ui::Canvas& canvas) {
  Draw(canvas, ContentRect(), Resolved().Color, 0.75F);
}

// Everything scales with half the smaller side: a 40 by 24 box gets a disc of radius 12 and a
// chevron about 10 wide, with its line held at 2 because 0.16 * 12 is less.
void BinderArt::MoreBelow::Draw(ui::Canvas& canvas, const Rect& box, Color ink, float discAlpha) {
  if (!box.HasArea()) return;
  const float radius = std::min(box.Width, box.Height) / 2;
  const Vec2 c = box.Center();
  canvas.Fill(ui::Path::Circle(c, radius), Color(0.03F, 0.02F, 0.01F, discAlpha));
  ui::Path chevron;
  chevron.MoveTo({c.x - 0.42F * radius, c.y - 0.16F * radius})
      .LineTo({c.x, c.y + 0.26F * radius})
      .LineTo({c.x + 0.42F * radius, c.y - 0.16F * radius});
  canvas.Stroke(std::move(chevron), ink,
                {.Width = std::max(2.F, 0.16F * radius),
                 .Cap = ui::LineCap::Round,
                 .Join = ui::LineJoin::Round});
}

}  // namespace quennath::menus
