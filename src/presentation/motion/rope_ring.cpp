/*
 * Draws the remaining turn time as an arc through a painter installed on the ring element. `Show`
 * stores the share of the circle and requests a repaint, and `Paint` later reads that share
 * together with the element's current layout and style.
 */
#include "presentation/motion/rope_ring.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "platform/ui/canvas.h"

namespace quennath::presentation {
namespace {

bool Near(float a, float b) {
  const float larger = std::max(std::abs(a), std::abs(b));
  // Relative tolerance: a sixtieth of a second moves the share by about 0.00006, far above the
  // 0.000001 allowed near a full circle.
  return std::abs(a - b) <= std::max(larger * 1e-6f, 1e-12f);
}

}  // namespace

RopeRing::RopeRing(ui::Ref<> ring, ui::Ref<ui::TextElement> seconds)
    : ring_(std::move(ring)), seconds_(std::move(seconds)) {
  if (!ring_) throw ArgumentError("ring", "A rope ring needs its ring element.");
  if (!seconds_) throw ArgumentError("seconds", "A rope ring needs its seconds label.");
  // The painter captures `this`, so the widget must stay at one address and detach the painter
  // when destroyed.
  ring_->SetPainter([this](ui::Canvas& canvas) { Paint(canvas); });
  Show(std::nullopt);
}

void RopeRing::Show(std::optional<double> left) {
  if (!left) {
    ring_->Style().Set(ui::style::Display, ui::Display::None);
    seconds_->SetText({});
    // Reset so that the next positive value differs from it and repaints.
    fraction_ = 0;
    return;
  }
  ring_->Style().Set(ui::style::Display, ui::Display::Flex);
  std::string said = Said(*left);
  if (said != seconds_->Text()) seconds_->SetText(std::move(said));
  const auto fraction = static_cast<float>(std::clamp(*left / FullSeconds, 0.0, 1.0));
  // Compared with the last stored share, so steps too small to repaint add up instead of being
  // lost.
  if (!Near(fraction, fraction_)) {
    fraction_ = fraction;
    ring_->Repaint();
  }
}

std::string RopeRing::Said(double left) {
  return fmt::format("{}", static_cast<long long>(std::ceil(std::max(0.0, left))));
}

void RopeRing::Hover(bool over) { ring_->SetClass(HoveredClass, over); }
bool RopeRing::Hovered() const { return ring_->HasClass(HoveredClass); }
void RopeRing::Count(bool counting) { ring_->SetClass(CountedClass, counting); }
bool RopeRing::Counted() const { return ring_->HasClass(CountedClass); }

void RopeRing::Paint(ui::Canvas& canvas) const {
  const Rect& box = ring_->Layout();
  const ui::ComputedStyle& style = ring_->Resolved();
  const float border = style.BorderTopWidth;
  // Written as negated comparisons so that NaN is rejected too.
  if (!(border > 0) || !(fraction_ > 0) || !(box.Width >= 1)) return;
  // With 75 seconds left the share is 0.25, so the arc runs from -90 to 0 degrees.
  canvas.Arc({box.Width / 2, box.Height / 2}, box.Width / 2 - border / 2, Top, fraction_ * 360 - 90,
             border, style.Color);
}

// The element may outlive the widget: its painting must not call back into it.
RopeRing::~RopeRing() { ring_->SetPainter({}); }

}  // namespace quennath::presentation
