/*
 * Builds the veil, ring and callout once, then keeps them placed. Geometry events on the root and
 * the callout, `Restart` and its delayed step all run `Place`, which lays the veil round the hole,
 * takes a width and a corner from the static helpers and writes them through `Put`. Since those
 * writes can raise the next geometry event, `Steady` and `Put` swallow small changes so that the
 * loop comes to rest. `settled_`, `crowded_` and `placed_` carry one step's progress between
 * passes, and `Restart` clears them.
 */
#include "presentation/motion/guide_look.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "platform/ui/events.h"
#include "platform/ui/panel.h"
#include "platform/ui/style_properties.h"

namespace quennath::presentation {
namespace {

using ui::Element;
using ui::Make;
using ui::Ref;

Ref<> Part(std::string_view name, std::initializer_list<std::string_view> classes,
           bool ignoring = false) {
  const auto made = Make<Element>();
  made->SetName(std::string(name));
  for (const std::string_view each : classes) made->AddClass(each);
  if (ignoring) made->SetPicking(ui::Picking::Ignore);
  return made;
}

Ref<ui::Label> Text(std::string_view name, std::initializer_list<std::string_view> classes) {
  const auto label = Make<ui::Label>();
  label->SetName(std::string(name));
  for (const std::string_view each : classes) label->AddClass(each);
  return label;
}

template <class Function>
void Require(const Function& function, std::string_view parameter) {
  if (!function)
    throw ArgumentError(parameter, "A guide needs its " + std::string(parameter) + " function.");
}

/// One place the callout may take beside the hole.
struct Candidate {
  Vec2 At{0};
  bool Fits = false;
  float Score = 0;
  bool Sideways = false;
};

}  // namespace

GuideLook::GuideLook(std::string rootName, std::string fieldName, std::string fieldClass,
                     std::function<bool()> quiet, std::function<bool()> showing,
                     std::function<std::optional<Rect>()> cutOut, float still)
    : quiet_(std::move(quiet)),
      showing_(std::move(showing)),
      cutOut_(std::move(cutOut)),
      still_(still),
      self_(std::make_shared<GuideLook*>(this)) {
  Require(quiet_, "quiet");
  Require(showing_, "showing");
  Require(cutOut_, "cutOut");

  root_ = Part(rootName, {RootClass});
  field_ = Part(fieldName, {fieldClass});
  root_->Add(field_);
  for (Ref<>& dim : dims_) {
    dim = Part({}, {DimClass}, true);
    field_->Add(dim);
  }
  ring_ = Part(RingName, {RingClass}, true);
  field_->Add(ring_);

  callout_ = Part("callout", {"panel", "panel--cut", "guide__callout"});
  callout_->Add(Part({}, {"plate", "plate--panel-12", "depth-panel"}, true));
  callout_->Add(Part({}, {"plate", "plate--panel-12"}, true));
  callout_->Add(Part({}, {"plate", "plate--keyline", "plate--keyline-12"}, true));
  words_ = Part("words", {"guide__words"});
  count_ = Text("count", {"t-display", "t-caption", "guide__count"});
  title_ = Text("title", {"t-display", "t-gold", "guide__title"});
  body_ = Text("body", {"t-body", "guide__body"});
  words_->Add(count_);
  words_->Add(title_);
  words_->Add(body_);
  callout_->Add(words_);
  foot_ = Part("footer", {"guide__foot"});
  callout_->Add(foot_);
  root_->Add(callout_);

  // These handlers hold `this` bare, so they must not outlast the look; `connections_` is declared
  // last and so is destroyed first.
  connections_ += root_->On<ui::GeometryEvent>([this] { Place(); });
  connections_ += callout_->On<ui::GeometryEvent>([this] { Place(); });
}

GuideLook::~GuideLook() { pulse_.Pause(); }

void GuideLook::Restart() {
  placed_ = settled_ = crowded_ = false;
  placedBy_.reset();
  callout_->Style().Set(ui::style::Visibility, ui::Visibility::Hidden);
  // Off the touch layout this call can already reveal the callout; on it `settled_` is still
  // false, so the reveal waits.
  Place();

  // Two ticks of the scheduler let the layout answer the first placement before it is trusted.
  const int mine = ++generation_;
  const std::weak_ptr<GuideLook*> self = self_;
  ui::NextUpdate(*callout_, [self, mine] {
    const auto look = self.lock();
    if (!look) return;
    ui::NextUpdate(*(*look)->callout_, [self, mine] {
      const auto again = self.lock();
      if (!again) return;
      GuideLook& guide = **again;
      // A newer `Restart` has its own pair of steps under way; without the generation test this
      // older pair would settle it too early.
      if (guide.generation_ != mine || !guide.showing_()) return;
      guide.settled_ = true;
      guide.Place();
    });
  });
}

void GuideLook::Place() {
  if (!showing_()) return;
  const Rect safe = root_->WorldRect();
  const Rect veil = field_->WorldRect();
  if (!safe.HasArea() || !veil.HasArea()) return;
  const std::optional<Rect> cut = cutOut_();
  Dim(veil, cut);
  const Rect laid = callout_->Layout();
  if (!laid.HasArea()) return;

  const bool touch = Touch();
  const Vec2 size = Steady(laid.Size());

  const std::optional<float> beside = touch && cut ? BesideWidth(safe, *cut) : std::nullopt;
  const std::optional<ui::Length> width = callout_->Style().Get(ui::style::Width);
  bool widthChanged = false;
  if (beside) {
    if (!width || !width->IsPoints() || width->Value != *beside) {
      callout_->Style().Set(ui::style::Width, ui::Length(*beside));
      widthChanged = true;
    }
  } else if (width) {
    callout_->Style().Clear(ui::style::Width);
    widthChanged = true;
  }

  const Vec2 at = beside ? BesideAt(safe, *cut, *beside) : Where(safe, cut, size, touch);

  // `size` was measured before a width change, so stacking is judged on the pass that the new
  // layout brings.
  if (touch && !widthChanged) {
    const bool stackedNow = callout_->HasClass(StackedClass);
    // `crowded_` stays set until `Restart`: the stacked callout may well fit, and judging it
    // afresh would unstack it, find it crowded and stack it again without end.
    if (settled_ && !stackedNow && !Fits(safe, cut, {at.x, at.y, size.x, size.y})) crowded_ = true;
    const bool stacked = crowded_ || Narrow();
    if (stackedNow != stacked) {
      // The class lays the callout out again, and that places it once more.
      callout_->SetClass(StackedClass, stacked);
      return;
    }
  } else if (!touch && callout_->HasClass(StackedClass)) {
    // Left over from a touch layout that has since gone: off it, the callout never stacks.
    callout_->RemoveClass(StackedClass);
  }

  // `at` is in world coordinates while the callout is placed inside the root, so the root's corner
  // comes off: 64 in a root starting at 40 is written as 24. NaN leaves the size alone.
  Put(*callout_, at.x - safe.X, at.y - safe.Y, kNotANumber, kNotANumber);

  if (placed_) return;
  if (touch && (widthChanged || !settled_)) return;
  placed_ = true;
  callout_->Style().Clear(ui::style::Visibility);
}

void GuideLook::Pulse() {
  pulse_.Pause();
  ring_->RemoveClass(RingLowClass);
  // The scheduler's beat starts at once; the ring's first beat is one period away.
  auto first = std::make_shared<bool>(true);
  const std::weak_ptr<GuideLook*> self = self_;
  // The decimal point matters: 1100 / 1000.0 is 1.1 seconds, where integer division would give 1.
  // The flag is shared because the lambda cannot change its own copy.
  pulse_ = ui::Every(*ring_, Seconds{PulseMilliseconds / 1000.0}, [self, first] {
    if (std::exchange(*first, false)) return;
    if (const auto look = self.lock()) (*look)->Beat();
  });
}

// Leaves a pending settling step alone; that step gives up by itself if `showing_` is false when
// it runs.
void GuideLook::Stop() {
  pulse_.Pause();
  pulse_ = {};
  ring_->RemoveClass(RingLowClass);
  placed_ = false;
}

void GuideLook::Beat() {
  // The timer keeps running while quiet, so the pulse resumes by itself; dropping the class keeps
  // the ring from resting in its low state.
  if (quiet_())
    ring_->RemoveClass(RingLowClass);
  else
    ring_->SetClass(RingLowClass, !ring_->HasClass(RingLowClass));
}

bool GuideLook::Touch() const { return root_->IsUnderClass(TouchClass); }

std::optional<Rect> GuideLook::Around(std::span<const Rect> bounds) {
  std::optional<Rect> around;
  for (const Rect& each : bounds) {
    // An empty rectangle would gain an area from `Grown` and stretch the union towards wherever it
    // lies.
    if (!each.HasArea()) continue;
    const Rect grown = each.Grown(Pad);
    around = around ? around->Union(grown) : grown;
  }
  return around;
}

ui::Ref<ui::Button> GuideLook::FooterButton(std::string name, bool primary) {
  const auto button = Make<ui::Button>();
  button->SetName(std::move(name));
  button->AddClass("btn");
  const auto label = Make<ui::Label>();
  label->AddClass("btn__label");
  label->AddClass("t-display");
  label->SetPicking(ui::Picking::Ignore);
  button->Add(label);
  Dress(button.get(), primary);
  return button;
}

void GuideLook::Dress(ui::Button* button, bool primary) {
  if (!button) throw ArgumentError("button", "There is no button to dress.");
  if (button->HasClass(primary ? "btn--primary" : "btn--glass") && button->FindByClass("plate"))
    return;
  const std::vector<Ref<>> children(button->Children().begin(), button->Children().end());
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if ((*child)->HasClass("plate")) (*child)->RemoveFromParent();
  button->SetClass("btn--primary", primary);
  button->SetClass("btn--glass", !primary);
  if (primary) {
    button->Insert(0, Part({}, {"plate", "plate--primary"}, true));
  } else {
    button->Insert(0, Part({}, {"plate", "plate--glass-edge"}, true));
    button->Insert(1, Part({}, {"plate", "plate--glass", "plate--inset-1"}, true));
  }
}

ui::Ref<ui::Label> GuideLook::LabelOf(ui::Element& button) {
  for (const Ref<ui::Label>& label : button.FindAll<ui::Label>("btn__label")) return label;
  return nullptr;
}

ui::Ref<> GuideLook::Spacer() { return Part({}, {GapClass}); }

float GuideLook::Within(float value, float least, float most) {
  // With `least` above `most`, as for a sheet larger than its room, `least` wins: Within(50, 24,
  // 10) is 24, so the sheet keeps its top-left corner in view. std::clamp would be undefined
  // there.
  return std::max(least, std::min(value, most));
}

Vec2 GuideLook::Where(const Rect& safe, const std::optional<Rect>& cut, Vec2 size) {
  return Beside(safe, cut, size, Margin);
}

Vec2 GuideLook::Where(const Rect& safe, const std::optional<Rect>& cut, Vec2 size, bool docked) {
  if (!docked) return Beside(safe, cut, size, Margin);
  const Vec2 lo = safe.Min() + TouchMargin;
  const Vec2 hi = safe.Max() - TouchMargin;
  const float x = Within(safe.Center().x - size.x / 2, lo.x, hi.x - size.x);
  const float top = lo.y;
  const float bottom = hi.y - size.y;
  if (!cut) return {x, bottom};
  // The end farther from the hole is tried first. With margins at 24 and 776 and a hole from 100
  // to 200, a sheet 200 high goes to 576, well below 214, where the hole's gap ends.
  const bool upper = cut->Center().y < (lo.y + hi.y) / 2;
  for (const float y : upper ? std::array{bottom, top} : std::array{top, bottom}) {
    const bool inside = y >= lo.y - 0.01f && y + size.y <= hi.y + 0.01f;
    const bool clear = y >= cut->Max().y + Gap || y + size.y <= cut->Y - Gap;
    if (inside && clear) return {x, y};
  }
  return Beside(safe, cut, size, TouchMargin);
}

Vec2 GuideLook::Beside(const Rect& safe, const std::optional<Rect>& cut, Vec2 size, float margin) {
  const Vec2 lo = safe.Min() + margin;
  const Vec2 hi = safe.Max() - margin;
  const Vec2 room = hi - lo;
  const Vec2 far = hi - size;
  const auto held = [&](Vec2 at) {
    return Vec2{Within(at.x, lo.x, far.x), Within(at.y, lo.y, far.y)};
  };
  if (!cut) return held(safe.Center() - size / 2.f);

  const float cy = Within(cut->Center().y - size.y / 2, lo.y, far.y);
  const float cx = Within(cut->Center().x - size.x / 2, lo.x, far.x);
  const float right = cut->Max().x + Gap;
  const float left = cut->X - Gap - size.x;
  const float below = cut->Max().y + Gap;
  const float above = cut->Y - Gap - size.y;
  const std::array<Candidate, 4> candidates{{
      {{right, cy},
       right + size.x <= hi.x && size.y <= room.y,
       (hi.x - cut->Max().x) / room.x,
       true},
      {{left, cy}, left >= lo.x && size.y <= room.y, (cut->X - lo.x) / room.x, true},
      {{cx, below},
       below + size.y <= hi.y && size.x <= room.x,
       (hi.y - cut->Max().y) / room.y,
       false},
      {{cx, above}, above >= lo.y && size.x <= room.x, (cut->Y - lo.y) / room.y, false},
  }};

  const Candidate* chosen = nullptr;
  // The sides come first in the array, so above or below is taken only when neither side fits;
  // within an axis the roomier one wins and a tie keeps the earlier. With margins at 12 and 988, a
  // hole from 600 to 700 and a sheet 250 wide, both sides fit: right scores 288 / 976, left 588 /
  // 976, so left is taken.
  for (const Candidate& each : candidates) {
    if (!each.Fits) continue;
    if (!chosen)
      chosen = &each;
    else if (each.Sideways == chosen->Sideways && each.Score > chosen->Score)
      chosen = &each;
  }
  if (chosen) return chosen->At;

  // Nothing fits, so the roomiest of the four is held inside the margins, even where that covers
  // part of the hole.
  const Candidate* best = &candidates[0];
  for (const Candidate& each : candidates)
    if (each.Score > best->Score) best = &each;
  return held(best->At);
}

std::optional<float> GuideLook::BesideWidth(const Rect& safe, const Rect& cut) {
  if (!(cut.Height > safe.Height / 2)) return std::nullopt;
  const float innerLeft = safe.X + TouchMargin;
  const float innerRight = safe.Max().x - TouchMargin;
  const float roomRight = innerRight - (cut.Max().x + Gap);
  const float roomLeft = (cut.X - Gap) - innerLeft;
  // With inner edges at 24 and 976 and a hole from 500 to 700, the right leaves 976 - 714 = 262
  // and the left 486 - 24 = 462, so the width is 462.
  const float width = std::floor(std::max(roomRight, roomLeft));
  if (!(width > 0)) return std::nullopt;
  return width;
}

Vec2 GuideLook::BesideAt(const Rect& safe, const Rect& cut, float width) {
  const float innerLeft = safe.X + TouchMargin;
  const float innerRight = safe.Max().x - TouchMargin;
  // Must pick the side `BesideWidth` measured. Leaving `Gap` out of both terms does not alter the
  // comparison; in the example there 276 < 476 gives the left, at 500 - 14 - 462 = 24.
  const float x =
      innerRight - cut.Max().x >= cut.X - innerLeft ? cut.Max().x + Gap : cut.X - Gap - width;
  return {x, safe.Y + TouchMargin};
}

bool GuideLook::Fits(const Rect& safe, const std::optional<Rect>& cut, const Rect& sheet) {
  constexpr float slack = 0.5f;
  if (sheet.X < safe.X - slack || sheet.Y < safe.Y - slack ||
      sheet.Max().x > safe.Max().x + slack || sheet.Max().y > safe.Max().y + slack)
    return false;
  if (!cut) return true;
  return !sheet.Overlaps(cut->Grown(-slack));
}

void GuideLook::Dim(const Rect& veil, const std::optional<Rect>& cut) {
  if (!cut) {
    Put(*dims_[0], 0, 0, veil.Width, veil.Height);
    for (std::size_t i = 1; i < dims_.size(); ++i) Put(*dims_[i], 0, 0, 0, 0);
    ring_->SetShown(false);
    return;
  }
  const float w = veil.Width;
  const float h = veil.Height;
  // The layout rounds a placed element's corner and its size each to whole pixels, so two pieces
  // that meet a fraction of a pixel into a row would be rounded a pixel apart, and that row would
  // show undimmed: a bright line across the whole screen at the cut-out's edge. The pieces meet on
  // whole pixels instead (the veil's own corner is on the grid).
  const ui::Panel* panel = field_->Panel();
  const float perUnit = panel ? panel->PixelsPerUnit() : 0;
  const auto onGrid = [perUnit](float units) {
    // With no panel the scale is 0 and the value passes unrounded. At 1.5 pixels per unit, 10.5
    // units are 15.75 pixels, which becomes 16, or about 10.67 units.
    return perUnit > 0 ? std::round(units * perUnit) / perUnit : units;
  };
  // Each far edge is clamped from its near one, so a hole partly or wholly off the veil gives
  // pieces of zero size, never negative: from -20 to 80, `l` is 0 and `r` is 80.
  const float l = std::clamp(onGrid(cut->X - veil.X), 0.f, w);
  const float t = std::clamp(onGrid(cut->Y - veil.Y), 0.f, h);
  const float r = std::clamp(onGrid(cut->Max().x - veil.X), l, w);
  const float b = std::clamp(onGrid(cut->Max().y - veil.Y), t, h);
  Put(*dims_[0], 0, 0, w, t);
  Put(*dims_[1], 0, b, w, h - b);
  Put(*dims_[2], 0, t, l, b - t);
  Put(*dims_[3], r, t, w - r, b - t);
  ring_->SetShown(true);
  Put(*ring_, cut->X - veil.X, cut->Y - veil.Y, cut->Width, cut->Height);
}

Vec2 GuideLook::Steady(Vec2 size) {
  const float shiver = 6 * still_;
  // Compared with the size last accepted, not last seen, so a slow creep still gets through. With
  // `still_` at 0.5 the limit is 3: after 200, 202 counts as 200 and 204 is taken.
  if (placedBy_ && std::abs(placedBy_->x - size.x) <= shiver &&
      std::abs(placedBy_->y - size.y) <= shiver)
    return *placedBy_;
  placedBy_ = size;
  return size;
}

bool GuideLook::Narrow() const {
  const Rect laid = callout_->Layout();
  const ui::ComputedStyle& style = callout_->Resolved();
  const ui::Edges padding = callout_->ResolvedPadding();
  // What is left for the words if they shared one row with the footer. A content width of 640 less
  // 28 and two buttons of 160 leaves 292, under 305, so the callout is narrow.
  float room = laid.Width - padding.Left - padding.Right - style.BorderLeftWidth -
               style.BorderRightWidth - FootGap;
  const std::vector<Ref<>> feet(foot_->Children().begin(), foot_->Children().end());
  for (const Ref<>& child : feet) {
    // A spacer fills only what the buttons leave, and once stacked that is the whole footer:
    // counted, it would keep the callout stacked through every later step.
    if (!child->IsDisplayed() || child->HasClass(GapClass)) continue;
    const ui::Edges margin = child->ResolvedMargin();
    room -= child->Layout().Width + margin.Left + margin.Right;
  }
  return room < WordsLeast;
}

void GuideLook::Put(ui::Element& element, float left, float top, float width, float height) const {
  const auto write = [&](ui::Property<ui::Length> property, float value) {
    const std::optional<ui::Length> now = element.Style().Get(property);
    // The negated test also writes over a stored NaN, which a plain "greater than" would leave in
    // place.
    if (!now || !now->IsPoints() || !(std::abs(now->Value - value) <= still_))
      element.Style().Set(property, ui::Length(value));
  };
  write(ui::style::Left, left);
  write(ui::style::Top, top);
  if (std::isnan(width)) return;
  write(ui::style::Width, width);
  write(ui::style::Height, height);
}

}  // namespace quennath::presentation
