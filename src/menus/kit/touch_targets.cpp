/*
 * Enlarges the area in which a control can be pressed without changing the control: pads fill the
 * ring around it and forward their clicks. `Keep` walks the tree once, picks the controls that
 * show, grows a rectangle for each, settles overlaps and lays the pads. Each stage reads what the
 * one before left in the targets, so their order matters. The pad handlers work later, from the
 * target attached to the pad and one shared record of the current press. `TouchScroll::Wrap`
 * stands apart and moves a column's content into a scroll view.
 */
#include "menus/kit/touch_targets.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/button.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/scroller.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "presentation/services/touch_layout.h"

namespace quennath::menus {
namespace {

using Target = TouchTarget;
using Shared = std::shared_ptr<TouchTarget>;

// Tolerance in panel units, so that edges meant to coincide still do after float rounding.
constexpr float Slack = 0.01f;
// These double as indexes into `Stops`, so their values matter and not just that they differ.
constexpr int Left = 0, Top = 1, Right = 2, Bottom = 3;

float XMax(const Rect& r) { return r.X + r.Width; }
float YMax(const Rect& r) { return r.Y + r.Height; }

/// The overlap, or the zero rectangle when there is none.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x = std::max(a.X, b.X), y = std::max(a.Y, b.Y);
  const float w = std::min(XMax(a), XMax(b)) - x, h = std::min(YMax(a), YMax(b)) - y;
  // Written as negations so that a NaN extent, too, ends in the zero rectangle.
  if (!(w > 0) || !(h > 0)) return {};
  return {x, y, w, h};
}

// An inner edge may stick out by up to `Slack`: 0.005 outside still counts as contained, 0.02 does
// not.
bool Contains(const Rect& outer, const Rect& inner) {
  return outer.X <= inner.X + Slack && outer.Y <= inner.Y + Slack &&
         XMax(outer) >= XMax(inner) - Slack && YMax(outer) >= YMax(inner) - Slack;
}

// One element of the walk, in tree order. Its subtree fills the entries from its own index to
// `Last`, so whatever starts at `Last + 1` comes later in the tree and can lie over it. `Takes`
// tells whether the element itself can be picked.
struct Seen {
  ui::Element* Element = nullptr;
  int Last = 0;
  Rect Shown;
  bool Takes = false;
};

/// What a root keeps of its last pass.
struct Holding {
  std::vector<Shared> Targets;
  bool Held = false;
};

// Attached to a control that a pass left without a target; `WhySkipped` reads it back.
struct SkipReason {
  std::string Why;
};

/// A pad's user data.
struct PadOf {
  Shared Target;
};

// `Down` stays where the press began, for the slop test, while `Last` follows the pointer so that
// each move scrolls by its own difference alone. `Pad` is weak, so a record whose pad is gone
// simply matches no pad.
struct Press {
  std::weak_ptr<ui::Element> Pad;
  int PointerId = 0;
  Vec2 Down{0};
  Vec2 Last{0};
  bool Dragged = false;
};

// One press is followed at a time across all pads: a later press replaces the record, and moves of
// the earlier pointer then no longer match it.
std::optional<Press>& Pressing() {
  static std::optional<Press> pressing;
  return pressing;
}

bool IsViewport(const ui::Element& element) {
  const auto* view = dynamic_cast<const ui::ScrollView*>(element.Parent());
  return view && &view->Viewport() == &element;
}

/// The element's own clip, in panel units, when it clips its content.
std::optional<Rect> OwnClip(const ui::Element& element) {
  if (element.Resolved().Overflow == ui::Overflow::Visible) return std::nullopt;
  const ui::ComputedStyle& style = element.Resolved();
  const Rect box = element.WorldRect();
  return Rect{box.X + style.BorderLeftWidth, box.Y + style.BorderTopWidth,
              box.Width - style.BorderLeftWidth - style.BorderRightWidth,
              box.Height - style.BorderTopWidth - style.BorderBottomWidth};
}

// The clip that `element` hands to its children. A scroll view's viewport clips by its whole box,
// whatever its style says. Any other element's clip counts only when it has an area and lies
// within the box grown by half a unit; otherwise the inherited clip stays as it is.
Rect ChildClip(const ui::Element& element, const Rect& inherited) {
  if (IsViewport(element)) return Intersect(inherited, element.WorldRect());
  const std::optional<Rect> own = OwnClip(element);
  if (own && own->Width > 0 && own->Height > 0 && Contains(element.WorldRect().Grown(0.5f), *own))
    return Intersect(inherited, *own);
  return inherited;
}

// Records elements depth first, each parent before its children. The pad layer is left out
// together with what is not displayed, so the pads of the last pass cannot count as covering the
// controls of this one.
void Walk(ui::Element& element, const Rect& clip, std::vector<Seen>& seen) {
  if (element.Resolved().Display == ui::Display::None || element.Name() == TouchTargets::LayerName)
    return;
  const Rect bounds = element.WorldRect();
  // A hidden element still gets an entry, with an empty rectangle and `Takes` false, and its
  // children are walked and judged by their own style.
  const bool hidden =
      std::isnan(bounds.Width) || element.Resolved().Visibility == ui::Visibility::Hidden;
  // Kept as an index because the recursion grows the vector, which can invalidate a reference to
  // this entry.
  const std::size_t index = seen.size();
  seen.push_back({.Element = &element,
                  .Shown = hidden ? Rect{} : Intersect(bounds, clip),
                  .Takes = !hidden && element.Picking() == ui::Picking::Position});
  const Rect inner = ChildClip(element, clip);
  for (const ui::Ref<>& child : element.Children()) Walk(*child, inner, seen);
  // Known only once the children are in: an element at index 4 with three descendants gets 7, one
  // without any gets 4.
  seen[index].Last = static_cast<int>(seen.size()) - 1;
}

bool InAScrollBar(const ui::Element& element) {
  for (const ui::Element* at = &element; at; at = at->Parent())
    if (dynamic_cast<const ui::Scroller*>(at)) return true;
  return false;
}

bool IsControl(const ui::Element& element) {
  return dynamic_cast<const ui::Button*>(&element) || dynamic_cast<const ui::Toggle*>(&element) ||
         dynamic_cast<const ui::TextField*>(&element) ||
         element.HasClass(TouchTargets::PressableClass);
}

// The root's box inside its borders. Clips start from it, so no pad reaches into a border: a root
// 800 high with a top border of 40 and none below leaves 760, from 40 down.
Rect SafeRect(const ui::Element& root) {
  const ui::ComputedStyle& style = root.Resolved();
  const Rect box = root.WorldRect();
  return {box.X + style.BorderLeftWidth, box.Y + style.BorderTopWidth,
          box.Width - style.BorderLeftWidth - style.BorderRightWidth,
          box.Height - style.BorderTopWidth - style.BorderBottomWidth};
}

/// Where the control can be seen: the safe rectangle clipped by every ancestor, outermost first.
Rect Visible(const ui::Element& control, const Rect& safe) {
  // Starts at the parent, because a control's own clip bounds its content and not the ground its
  // target may grow into.
  std::vector<const ui::Element*> above;
  for (const ui::Element* at = control.Parent(); at; at = at->Parent()) above.push_back(at);
  Rect clip = safe;
  for (auto at = above.rbegin(); at != above.rend(); ++at) clip = ChildClip(**at, clip);
  return clip;
}

// Looks for a single later element that hides the whole control; two that hide half each do not
// count. Starting after `Last` passes over the control's own descendants.
std::optional<std::string> Covered(const std::vector<Seen>& seen, std::size_t index) {
  const Seen& control = seen[index];
  for (std::size_t above = control.Last + 1; above < seen.size(); ++above)
    if (seen[above].Takes && Contains(seen[above].Shown, control.Shown))
      return "covered by " + TouchTargets::Describe(*seen[above].Element);
  return std::nullopt;
}

// Something that limits growth. A neighbour grows too, so the gap to it is shared; anything else
// gives up the gap as far as its edge.
struct Blocker {
  Rect Area;
  const ui::Element* Element;
  bool Neighbour;
};

bool Nested(const ui::Element& a, const ui::Element& b) { return a.Contains(b) || b.Contains(a); }

struct Room {
  float Value;
  std::string Why;
};

// Tells how far one side of `rect` can move outwards and what stops it. The distance to the clip
// is the start, and each blocker lying that way can lower it. With the clip 30 away, a cover 12
// away and a neighbour 16 away, the neighbour allows 8, so the room is 8.
Room RoomOn(const Rect& rect, int side, const std::vector<Blocker>& blockers, const Rect& clip) {
  float best = side == Left    ? rect.X - clip.X
               : side == Top   ? rect.Y - clip.Y
               : side == Right ? XMax(clip) - XMax(rect)
                               : YMax(clip) - YMax(rect);
  const Blocker* by = nullptr;
  const bool across = side == Left || side == Right;
  for (const Blocker& blocker : blockers) {
    const Rect& b = blocker.Area;
    // A blocker has to share some extent on the other axis; one that merely touches the edge of
    // the row or column does not stop growth.
    const bool overlaps = across ? b.Y < YMax(rect) - Slack && YMax(b) > rect.Y + Slack
                                 : b.X < XMax(rect) - Slack && XMax(b) > rect.X + Slack;
    const bool beyond = side == Left    ? b.X < rect.X
                        : side == Top   ? b.Y < rect.Y
                        : side == Right ? XMax(b) > XMax(rect)
                                        : YMax(b) > YMax(rect);
    if (!overlaps || !beyond) continue;
    float gap = side == Left    ? rect.X - XMax(b)
                : side == Top   ? rect.Y - YMax(b)
                : side == Right ? b.X - XMax(rect)
                                : b.Y - YMax(rect);
    // A blocker that already overlaps the rectangle gives a negative gap, which means no room.
    gap = std::max(gap, 0.f);
    if (blocker.Neighbour) gap /= 2;
    if (gap < best) {
      best = gap;
      by = &blocker;
    }
  }
  std::string why = "the edge";
  if (by)
    why = (by->Neighbour ? "neighbour " : "covered by ") + TouchTargets::Describe(*by->Element);
  return {std::max(best, 0.f), std::move(why)};
}

/// How a need is split between a first side with room `a` and a second with room `b`.
std::pair<float, float> Share(float need, float a, float b) {
  // The halves are equal where both sides have room, and one side makes up for the other. A need
  // of 20 with rooms 30 and 30 gives 10 and 10, with 4 and 30 gives 4 and 16, and with 4 and 5
  // gives 4 and 5, which falls short.
  const float second = std::min(b, need - std::min(a, need / 2));
  const float first = std::min(a, need - second);
  return {first, second};
}

// Extends the drawn rectangle towards `want` on both axes and stores the result in `Touch`. The
// other targets block with their drawn rectangles, not their grown ones, so the outcome does not
// depend on which target grows first. `seenIndex` must be this target's own entry in `seen`.
void Grow(Target& target, float want, const std::vector<Shared>& targets,
          const std::vector<Seen>& seen, int seenIndex) {
  target.Want = want;
  const ui::Ref<> control = target.Control.lock();
  std::vector<Blocker> blockers;
  for (const Shared& other : targets) {
    const ui::Ref<> them = other->Control.lock();
    if (other.get() == &target || !them || Nested(*control, *them)) continue;
    blockers.push_back({other->Drawn, them.get(), true});
  }
  for (std::size_t above = seen[seenIndex].Last + 1; above < seen.size(); ++above) {
    const Seen& entry = seen[above];
    if (!entry.Takes || entry.Shown.Width < 0.5f || entry.Shown.Height < 0.5f) continue;
    if (Contains(entry.Shown, target.Drawn)) continue;
    // Controls with a target are already listed as neighbours and must not come in again with the
    // full gap. Parts of a scroll bar never become targets, so they block here.
    if (IsControl(*entry.Element) && !InAScrollBar(*entry.Element)) continue;
    blockers.push_back({entry.Shown, entry.Element, false});
  }
  Rect rect = target.Drawn;
  // A control 30 wide that wants 48 needs 18 and, with room on both sides, gets 9 on each.
  if (const float need = std::max(0.f, target.Want - rect.Width); need > 0) {
    Room left = RoomOn(rect, Left, blockers, target.Clip);
    Room right = RoomOn(rect, Right, blockers, target.Clip);
    const auto [l, r] = Share(need, left.Value, right.Value);
    const float x = rect.X - l;
    rect.Width = XMax(rect) + r - x;
    rect.X = x;
    // The reasons are kept only when the wanted size was missed; the small margin keeps rounding
    // from counting as a miss.
    if (rect.Width < target.Want - 0.05f) {
      target.Stops[Left] = std::move(left.Why);
      target.Stops[Right] = std::move(right.Why);
    }
  }
  // Height is worked out from the rectangle as already widened, so something beside the drawn box
  // can now stop growth upwards or downwards.
  if (const float need = std::max(0.f, target.Want - rect.Height); need > 0) {
    Room top = RoomOn(rect, Top, blockers, target.Clip);
    Room bottom = RoomOn(rect, Bottom, blockers, target.Clip);
    const auto [t, b] = Share(need, top.Value, bottom.Value);
    const float y = rect.Y - t;
    rect.Height = YMax(rect) + b - y;
    rect.Y = y;
    if (rect.Height < target.Want - 0.05f) {
      target.Stops[Top] = std::move(top.Why);
      target.Stops[Bottom] = std::move(bottom.Why);
    }
  }
  target.Touch = rect;
}

std::string NameOf(const Target& target) {
  const ui::Ref<> control = target.Control.lock();
  return control ? TouchTargets::Describe(*control) : std::string();
}

// Pulls one edge of the touch rectangle back to `line` and never pushes it out: an edge already
// within the line returns early and keeps the stop recorded for it.
void Cut(Target& target, int side, float line, const Target& by) {
  Rect& t = target.Touch;
  switch (side) {
    case Left:
      if (!(line > t.X)) return;
      // The size comes before the position, since `XMax` reads both and would shift with a new
      // `X`.
      t.Width = XMax(t) - line;
      t.X = line;
      break;
    case Right:
      if (!(line < XMax(t))) return;
      t.Width = line - t.X;
      break;
    case Top:
      if (!(line > t.Y)) return;
      t.Height = YMax(t) - line;
      t.Y = line;
      break;
    default:
      if (!(line < YMax(t))) return;
      t.Height = line - t.Y;
  }
  target.Stops[side] = "neighbour " + NameOf(by) + " (the midline)";
}

// Moves one edge and holds the opposite one: setting the left edge of a rectangle at 10, 30 wide,
// to 15 leaves it 25 wide.
void SetEdge(Rect& r, int side, float value) {
  switch (side) {
    case Left: {
      const float xmax = XMax(r);
      r.X = value;
      r.Width = xmax - value;
      break;
    }
    case Right: r.Width = value - r.X; break;
    case Top: {
      const float ymax = YMax(r);
      r.Y = value;
      r.Height = ymax - value;
      break;
    }
    default: r.Height = value - r.Y;
  }
}

// Parts two controls whose drawn boxes overlap, along a line midway between their centres. It
// narrows `Allowed` and leaves `Touch` alone, so `Pad` trims the strips at the line while the
// drawn boxes stay whole. With centres at 100 and 140 on one row, the line is at 120: `a` gets no
// pad to the right of it and `b` none to the left.
void Halve(Target& a, Target& b) {
  const Vec2 ca = a.Drawn.Center(), cb = b.Drawn.Center();
  const Vec2 d = cb - ca;
  // Which side of `a` gives way, and the opposite side of `b`.
  int aSide, bSide;
  float line;
  if (std::abs(d.x) >= std::abs(d.y)) {
    line = (ca.x + cb.x) / 2;
    aSide = d.x < 0 ? Left : Right;
    bSide = d.x < 0 ? Right : Left;
  } else {
    line = (ca.y + cb.y) / 2;
    aSide = d.y < 0 ? Top : Bottom;
    bSide = d.y < 0 ? Bottom : Top;
  }
  // Only tightens, so when several neighbours halve the same target the narrowest limit holds.
  const auto narrow = [line](Rect& allowed, int side) {
    if (side == Left || side == Top)
      SetEdge(allowed, side, std::max(side == Left ? allowed.X : allowed.Y, line));
    else
      SetEdge(allowed, side, std::min(side == Right ? XMax(allowed) : YMax(allowed), line));
  };
  narrow(a.Allowed, aSide);
  narrow(b.Allowed, bSide);
  a.Stops[aSide] = "drawn over neighbour " + NameOf(b);
  b.Stops[bSide] = "drawn over neighbour " + NameOf(a);
}

// Settles what growth leaves overlapping. `Grow` shares the straight gaps, but neighbours that lie
// diagonally need not block each other and can still meet at a corner.
void Midlines(const std::vector<Shared>& targets) {
  for (std::size_t i = 0; i < targets.size(); ++i) {
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      Target& a = *targets[i];
      Target& b = *targets[j];
      // References, so a cut made for an earlier pair is seen here and targets that it has already
      // parted are skipped.
      const Rect &ti = a.Touch, &tj = b.Touch;
      if (!(XMax(ti) > tj.X && YMax(ti) > tj.Y && XMax(tj) > ti.X && YMax(tj) > ti.Y)) continue;
      const ui::Ref<> ca = a.Control.lock(), cb = b.Control.lock();
      if (!ca || !cb || Nested(*ca, *cb)) continue;
      const Rect &di = a.Drawn, &dj = b.Drawn;
      const float gx = std::max(dj.X - XMax(di), di.X - XMax(dj));
      const float gy = std::max(dj.Y - YMax(di), di.Y - YMax(dj));
      if (gx < 0 && gy < 0) {
        Halve(a, b);
      } else if (gx >= gy) {
        Target& left = dj.X >= XMax(di) ? a : b;
        Target& right = &left == &a ? b : a;
        const float line = (XMax(left.Drawn) + right.Drawn.X) / 2;
        Cut(left, Right, line, right);
        Cut(right, Left, line, left);
      } else {
        Target& upper = dj.Y >= YMax(di) ? a : b;
        Target& lower = &upper == &a ? b : a;
        const float line = (YMax(upper.Drawn) + lower.Drawn.Y) / 2;
        Cut(upper, Bottom, line, lower);
        Cut(lower, Top, line, upper);
      }
    }
  }
}

bool Displayed(const ui::Element& control) {
  for (const ui::Element* at = &control; at; at = at->Parent()) {
    const ui::ComputedStyle& style = at->Resolved();
    if (style.Display == ui::Display::None || style.Visibility == ui::Visibility::Hidden)
      return false;
  }
  return true;
}

// Turns a lift on a pad into a click on the control. The point moves to the nearest one a unit
// inside the box, or to the middle of a side under two units long: for a box from 100 to 130, a
// lift at 90 aims at 101. If something else would be hit there, the centre is used.
void Forward(ui::Element& control, Vec2 at) {
  ui::Panel* panel = control.Panel();
  // Asked at the lift, since the control may have been disabled or hidden after the pads were
  // laid.
  if (!panel || !control.IsEnabled() || !Displayed(control)) return;
  const Rect box = control.WorldRect();
  const float inset = std::min({1.f, box.Width / 2, box.Height / 2});
  Vec2 aim{std::clamp(at.x, box.X + inset, XMax(box) - inset),
           std::clamp(at.y, box.Y + inset, YMax(box) - inset)};
  const ui::Ref<> picked = panel->Input().Pick(aim);
  if (!picked || !control.Contains(*picked)) aim = box.Center();
  // A pad laid before the control moved can lie over it; the click forwarded then lands on that
  // pad, which must not forward it again, or the press would go round for good.
  static bool forwarding = false;
  if (forwarding) return;
  forwarding = true;
  panel->Input().ClickAt(aim);
  forwarding = false;
}

bool IsCurrent(const ui::Element& pad, int pointer) {
  const std::optional<Press>& press = Pressing();
  return press && press->Pad.lock().get() == &pad && press->PointerId == pointer;
}

void PadPressed(ui::Element& pad, ui::PointerDownEvent& down) {
  const PadOf* of = pad.Attachment<PadOf>();
  if (!of || !of->Target) return;
  if (down.Type == host::PointerType::Mouse && !down.IsPrimary()) return;
  Pressing() = Press{.Pad = pad.weak_from_this(),
                     .PointerId = down.Id,
                     .Down = down.Position,
                     .Last = down.Position};
  // Capture keeps the moves and the lift coming to this pad once the pointer has left its narrow
  // strip, which a drag soon does.
  pad.CapturePointer(down.Id);
  down.Stop();
}

// Moves the content with the pointer: 12 units down lower `offset.y` by 12. An axis that the
// view's mode does not scroll is left alone.
void Scroll(ui::Element& control, Vec2 moved) {
  auto* view = control.Ancestor<ui::ScrollView>();
  if (!view) return;
  Vec2 offset = view->Offset();
  if (view->Mode() != ui::ScrollMode::Horizontal) offset.y -= moved.y;
  if (view->Mode() != ui::ScrollMode::Vertical) offset.x -= moved.x;
  view->SetOffset(offset);
}

void PadMoved(ui::Element& pad, ui::PointerMoveEvent& move) {
  if (!IsCurrent(pad, move.Id)) return;
  Press& press = *Pressing();
  // Until the pointer is the slop distance away from `Down`, the press can still become a click;
  // after that it stays a drag, even if the pointer returns. `Last` is kept up to date meanwhile,
  // so the content does not jump: with a slop of 10, going from 8 to 11 away scrolls by 3.
  if (!press.Dragged) {
    const float slop = presentation::TouchLayout::SlopUnitsHere(pad.Panel());
    if (glm::distance(move.Position, press.Down) < slop) {
      press.Last = move.Position;
      move.Stop();
      return;
    }
    press.Dragged = true;
  }
  if (const PadOf* of = pad.Attachment<PadOf>(); of && of->Target)
    if (const ui::Ref<> control = of->Target->Control.lock())
      Scroll(*control, move.Position - press.Last);
  press.Last = move.Position;
  move.Stop();
}

void PadLifted(ui::Element& pad, ui::PointerUpEvent& up) {
  // Taken out first, because releasing the capture can raise the lost-capture event, whose handler
  // clears the shared record; the local copy stays usable.
  const std::optional<Press> press = std::exchange(Pressing(), std::nullopt);
  if (!press || press->Pad.lock().get() != &pad || press->PointerId != up.Id) return;
  if (pad.HasCapture(up.Id)) pad.ReleasePointer(up.Id);
  up.Stop();
  if (press->Dragged) return;
  // A lift off the strip clicks nothing, even when the pointer moved less than the slop.
  if (!pad.WorldRect().Contains(up.Position)) return;
  const PadOf* of = pad.Attachment<PadOf>();
  if (!of || !of->Target) return;
  // The click may take the pad's tree down: hold what it needs.
  if (const ui::Ref<> control = of->Target->Control.lock()) Forward(*control, up.Position);
}

ui::Ref<> NewPad(ui::Element& layer) {
  ui::Ref<> pad = ui::Make<ui::Element>();
  pad->AddClass(TouchTargets::PadClass);
  pad->Style().Set(ui::style::Position, ui::Position::Absolute);
  // The handlers hold the pad by plain reference: a counted one, kept inside the pad's own
  // handlers, would keep the pad alive for good.
  ui::Element& self = *pad;
  pad->On<ui::PointerDownEvent>([&self](ui::PointerDownEvent& e) { PadPressed(self, e); });
  pad->On<ui::PointerMoveEvent>([&self](ui::PointerMoveEvent& e) { PadMoved(self, e); });
  pad->On<ui::PointerUpEvent>([&self](ui::PointerUpEvent& e) { PadLifted(self, e); });
  // A cancelled press must not leave a record for a later event to match. The comparison leaves a
  // press on another pad alone.
  const auto forget = [&self] {
    if (Pressing() && Pressing()->Pad.lock().get() == &self) Pressing().reset();
  };
  pad->On<ui::PointerCancelEvent>(forget);
  pad->On<ui::CaptureLostEvent>(forget);
  layer.Add(pad);
  return pad;
}

ui::Element& Layer(ui::Element& root) {
  const auto children = root.Children();
  // Searched from the end, because `Pad` keeps the layer in front of its siblings.
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if ((*child)->Name() == TouchTargets::LayerName) return **child;
  ui::Ref<> layer = ui::Make<ui::Element>();
  layer->SetName(std::string(TouchTargets::LayerName));
  // The layer spans the whole root, so it has to ignore picking itself or it would take the
  // presses meant for the screen below; the pads in it turn picking on one by one.
  layer->SetPicking(ui::Picking::Ignore);
  auto& style = layer->Style();
  style.Set(ui::style::Position, ui::Position::Absolute);
  style.Set(ui::style::Left, ui::Length(0));
  style.Set(ui::style::Top, ui::Length(0));
  style.Set(ui::style::Right, ui::Length(0));
  style.Set(ui::style::Bottom, ui::Length(0));
  root.AddPart(layer);
  return *layer;
}

void Pad(ui::Element& root, const std::vector<Shared>& targets) {
  ui::Element& layer = Layer(root);
  const Rect box = root.WorldRect();
  // Offsets of an absolutely placed element count from inside the borders, while the rectangles
  // are in panel units, so this origin is subtracted when a pad is placed.
  const Vec2 origin{box.X + root.Resolved().BorderLeftWidth,
                    box.Y + root.Resolved().BorderTopWidth};
  std::size_t used = 0;
  for (const Shared& target : targets) {
    const Rect &t = target->Touch, &d = target->Drawn;
    // The side strips take the full height and with it the corners, the other two only the drawn
    // width. A control of 30 by 30 with a touch area of 48 by 48, centred, gets two strips of 9 by
    // 48 and two of 30 by 9. None lies over the control, so presses on it reach it directly.
    const std::array<Rect, 4> strips{
        Rect::Between({t.X, t.Y}, {d.X, YMax(t)}),
        Rect::Between({d.X, t.Y}, {XMax(d), d.Y}),
        Rect::Between({XMax(d), t.Y}, {XMax(t), YMax(t)}),
        Rect::Between({d.X, YMax(d)}, {XMax(d), YMax(t)}),
    };
    // Rebuilt from the drawn box and the strips really laid, since `Allowed` or the minimum size
    // can drop part of the growth.
    Rect touch = d;
    for (const Rect& strip : strips) {
      const Rect kept = Intersect(strip, target->Allowed);
      if (kept.Width < 0.25f || kept.Height < 0.25f) continue;
      // Pads of the last pass are used again in order, so one may now serve another target; those
      // left over are removed after the loop.
      const ui::Ref<> pad = used < layer.Children().size() ? layer.Children()[used] : NewPad(layer);
      ++used;
      pad->Attach<PadOf>(target);
      pad->SetPicking(ui::Picking::Position);
      auto& style = pad->Style();
      style.Set(ui::style::Left, ui::Length(kept.X - origin.x));
      style.Set(ui::style::Top, ui::Length(kept.Y - origin.y));
      style.Set(ui::style::Width, ui::Length(kept.Width));
      style.Set(ui::style::Height, ui::Length(kept.Height));
      touch = touch.Union(kept);
    }
    target->Touch = touch;
  }
  while (layer.Children().size() > used) layer.Children().back()->RemoveFromParent();
  // A sibling added to the root since the last pass would lie over the pads, so the layer goes
  // back to the front, but only when it is not there already.
  const auto children = root.Children();
  if (!children.empty() && children.back().get() != &layer) layer.BringToFront();
}

void DropLayer(ui::Element& root) {
  // Walks a copy, because removing a child changes the list of children.
  for (const ui::Ref<>& child :
       std::vector<ui::Ref<>>(root.Children().begin(), root.Children().end()))
    if (child->Name() == TouchTargets::LayerName) child->RemoveFromParent();
}

}  // namespace

void TouchTargets::Pressable(ui::Element* element) {
  if (element) element->AddClass(PressableClass);
}

bool TouchTargets::On(const ui::Element* root) {
  return root && root->HasClass(presentation::TouchLayout::PhoneMenusClass);
}

TouchTargets::Targets TouchTargets::Keep(ui::Element* root, float dpPerUnit) {
  if (!root || !root->Panel()) return {};
  // The negated comparison also turns away NaN, and it keeps the division by `dpPerUnit` below
  // from meeting zero. Pads and targets of an earlier pass go at once.
  if (!On(root) || !(dpPerUnit > 0)) {
    DropLayer(*root);
    if (Holding* holding = root->Attachment<Holding>()) holding->Targets.clear();
    return {};
  }
  const Rect safe = SafeRect(*root);
  std::vector<Seen> seen;
  Walk(*root, safe, seen);

  std::vector<Shared> targets;
  std::vector<int> seenOf;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ui::Element& element = *seen[i].Element;
    if (!IsControl(element) || InAScrollBar(element)) continue;
    const Rect& shown = seen[i].Shown;
    std::optional<std::string> why;
    // The tests run from cheap to costly, and the first that applies gives the reason. In a safe
    // area of 400 by 800, a control of 390 by 780 passes both nine-tenths marks, 360 and 720, and
    // counts as the whole screen.
    if (shown.Width < 0.5f || shown.Height < 0.5f)
      why = "not shown";
    else if (shown.Width >= 0.9f * safe.Width && shown.Height >= 0.9f * safe.Height)
      why = "the whole screen";
    else
      why = Covered(seen, i);
    // Removed on each pass before a new reason is set, so a control that has a target again does
    // not answer with an old one.
    element.Detach<SkipReason>();
    if (why) {
      element.Attach<SkipReason>(std::move(*why));
      continue;
    }
    const Rect visible = Visible(element, safe);
    // `Clip` and `Allowed` start out equal: `Grow` measures its room by the first, and `Halve` may
    // narrow the second.
    targets.push_back(std::make_shared<Target>(Target{.Control = element.weak_from_this(),
                                                      .Drawn = shown,
                                                      .Touch = shown,
                                                      .Clip = visible,
                                                      .Allowed = visible}));
    // Runs parallel to `targets` and gives each one's place in `seen`, which differs because not
    // every element seen becomes a target.
    seenOf.push_back(static_cast<int>(i));
  }
  // Turns the wanted size into panel units: at 0.5 dp to a unit, twice as many units are needed.
  const float want = TargetDp / dpPerUnit;
  // Starts only when the list is complete, because each target is a neighbour to the others.
  for (std::size_t i = 0; i < targets.size(); ++i)
    Grow(*targets[i], want, targets, seen, seenOf[i]);
  Midlines(targets);
  Pad(*root, targets);

  Holding* holding = root->Attachment<Holding>();
  if (!holding) holding = &root->Attach<Holding>();
  holding->Targets = targets;
  holding->Held = true;
  return {targets.begin(), targets.end()};
}

// Returns what the latest pass kept and lays nothing out. An empty list can mean that no pass has
// run, or that it found no targets.
TouchTargets::Targets TouchTargets::Last(const ui::Element* root) {
  const Holding* holding = root ? root->Attachment<Holding>() : nullptr;
  if (!holding) return {};
  return {holding->Targets.begin(), holding->Targets.end()};
}

std::optional<std::string> TouchTargets::WhySkipped(const ui::Element* control) {
  const SkipReason* reason = control ? control->Attachment<SkipReason>() : nullptr;
  if (!reason) return std::nullopt;
  return reason->Why;
}

// Builds the label used in stops and skip reasons: type "Button", name "play", first class "big"
// and text "Go" give `Button#play.big "Go"`. Parts that are empty are left out.
std::string TouchTargets::Describe(const ui::Element& element) {
  std::string said(element.Type());
  if (!element.Name().empty()) said += "#" + element.Name();
  if (!element.Classes().empty()) said += "." + element.Classes().front();
  if (const auto* text = dynamic_cast<const ui::TextElement*>(&element);
      text && !text->Text().empty()) {
    // Twenty characters, not bytes: count the starts of UTF-8 sequences.
    const std::string& whole = text->Text();
    std::size_t end = 0;
    int characters = 0;
    // The cut falls between characters: 25 times "é" is 50 bytes and is cut after byte 40.
    while (end < whole.size() && characters < 20) {
      ++end;
      while (end < whole.size() && (static_cast<unsigned char>(whole[end]) & 0xC0) == 0x80) ++end;
      ++characters;
    }
    std::string shown = whole.substr(0, end);
    if (end < whole.size()) shown += "…";
    std::ranges::replace(shown, '\n', ' ');
    said += " \"" + shown + "\"";
  }
  return said;
}

// Puts a vertical scroll view into `column` and moves its children there, apart from those with
// the class "plate", which stay in the column itself. Returns null and changes nothing when there
// is no column or it is not under the density class.
ui::Ref<> TouchScroll::Wrap(ui::Element* column) {
  if (!column || !column->IsUnderClass(presentation::TouchLayout::DensityClass)) return nullptr;
  auto view = ui::Make<ui::ScrollView>(ui::ScrollMode::Vertical);
  view->SetName(column->Name() + "-scroll");
  view->AddClass(Class);
  view->HorizontalScroller().SetVisibility(ui::ScrollerVisibility::Never);
  // Gathered first, since moving a child while walking the column's own list would change that
  // list under the loop.
  std::vector<ui::Ref<>> moving;
  for (const ui::Ref<>& child : column->Content().Children())
    if (!child->HasClass("plate")) moving.push_back(child);
  for (const ui::Ref<>& child : moving) view->Add(child);
  column->Add(view);
  return view;
}

}  // namespace quennath::menus
