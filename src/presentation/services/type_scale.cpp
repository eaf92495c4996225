#include "presentation/services/type_scale.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/ui/style_properties.h"
#include "presentation/services/touch_layout.h"

namespace quennath::presentation {
namespace {

/// Equal within a millionth of the larger of 1 and either value, as float sizes come back from
/// the style.
bool Near(float a, float b) {
  const float difference = std::abs(a - b);
  return difference < 1e-6f * std::max({1.f, std::abs(a), std::abs(b)}) ||
         difference < std::numeric_limits<float>::denorm_min() * 8;
}

bool Identity(float factor, float floor) { return floor <= 0 && Near(factor, 1); }

/// The font size written on the element itself, or 0.
float OwnSize(const ui::Element& element) {
  const std::optional<float> own = element.Style().Get(ui::style::FontSize);
  return own && *own > 0 ? *own : 0;
}

void Visit(ui::Element& element, const std::function<void(ui::TextElement&)>& visit) {
  if (auto* text = dynamic_cast<ui::TextElement*>(&element)) visit(*text);
  const std::vector<ui::Ref<>> children(element.Children().begin(), element.Children().end());
  for (const ui::Ref<>& child : children) Visit(*child, visit);
}

}  // namespace

TypeScale::~TypeScale() { watch_.Pause(); }

void TypeScale::Apply(ui::Element& root, float factor) {
  const float floor = Floor(root);
  const bool identity = Identity(factor, floor);
  if (identity && !any_) return;

  // Every size is read before any is written: a size written on one element is inherited by the
  // text beneath it, which would otherwise be scaled twice.
  std::vector<Pending> pending;
  Visit(root,
        [&](ui::TextElement& text) { pending.push_back({&text, Record(text, identity, false)}); });
  for (const Pending& each : pending) Write(*each.Element, each.Unscaled, factor, floor);
  Forget();
}

void TypeScale::Watch(ui::Element* root, std::function<float()> factor) {
  watch_.Pause();
  watch_ = {};
  watched_ = root ? root->weak_from_this() : std::weak_ptr<ui::Element>{};
  watchedFactor_ = std::move(factor);
  if (root) watch_ = ui::Every(*root, Seconds{0}, [this] { Keep(); });
}

float TypeScale::Unscaled(const ui::TextElement& element) const {
  const Sized* sized = Find(element);
  return sized && sized->Unscaled > 0 ? sized->Unscaled : std::numeric_limits<float>::quiet_NaN();
}

// The class goes on the panel's root, and an owner may scale a tree within it, as the menus do.
float TypeScale::Floor(const ui::Element& root) {
  return TouchLayout::On(root) ? TouchLayout::SmallestType : 0;
}

void TypeScale::Keep() {
  const ui::Ref<> root = watched_.lock();
  if (!root || !root->Panel() || !watchedFactor_) return;
  const float factor = watchedFactor_();
  const float floor = Floor(*root);
  if (Identity(factor, floor)) return;

  std::vector<Pending> pending;
  Kept(*root, factor, floor, pending);
  for (const Pending& each : pending) Write(*each.Element, each.Unscaled, factor, floor);
  Forget();
}

void TypeScale::Kept(ui::Element& element, float factor, float floor,
                     std::vector<Pending>& pending) {
  if (element.Style().Get(ui::style::Display) == ui::Display::None) return;

  if (auto* text = dynamic_cast<ui::TextElement*>(&element)) {
    if (Sized* sized = Find(*text)) {
      const float own = OwnSize(*text);
      // Somebody else wrote a new size since: that is the size to scale from now on.
      if (own > 0 && !Near(own, sized->Written)) {
        sized->Unscaled = own;
        pending.push_back({text, own});
      }
    } else if (!std::isnan(text->Layout().Width)) {
      pending.push_back({text, Record(*text, false, true)});
    }
  }
  for (const ui::Ref<>& child : element.Children()) Kept(*child, factor, floor, pending);
}

float TypeScale::Record(ui::TextElement& element, bool identity, bool laidOut) {
  if (const Sized* sized = Find(element)) return sized->Unscaled;
  if (identity) return 0;

  float size = OwnSize(element);
  // A size inherited from text that this scale already wrote is scaled already.
  if (size <= 0 && InheritsWritten(element)) return 0;
  if (size <= 0 && element.Panel()) {
    const float resolved = laidOut ? element.Resolved().FontSize : element.ResolvedNow().FontSize;
    if (resolved > 0) size = resolved;
  }
  if (size > 0) {
    sized_[element.weak_from_this()] = {.Unscaled = size, .Written = 0};
    any_ = true;
  }
  return size;
}

bool TypeScale::InheritsWritten(const ui::Element& element) const {
  for (const ui::Element* above = element.Parent(); above; above = above->Parent()) {
    if (OwnSize(*above) > 0) {
      const Sized* sized = Find(*above);
      return sized && sized->Written > 0;
    }
  }
  return false;
}

void TypeScale::Write(ui::TextElement& element, float unscaled, float factor, float floor) {
  if (unscaled <= 0) return;
  const float size = std::max(unscaled, floor) * factor;
  element.Style().Set(ui::style::FontSize, size);
  if (Sized* sized = Find(element)) sized->Written = size;
}

TypeScale::Sized* TypeScale::Find(const ui::Element& element) {
  const auto found = sized_.find(element.weak_from_this());
  return found == sized_.end() ? nullptr : &found->second;
}

const TypeScale::Sized* TypeScale::Find(const ui::Element& element) const {
  const auto found = sized_.find(element.weak_from_this());
  return found == sized_.end() ? nullptr : &found->second;
}

void TypeScale::Forget() {
  if (sized_.size() < forgetAt_) return;
  std::erase_if(sized_, [](const auto& entry) { return entry.first.expired(); });
  forgetAt_ = std::max<std::size_t>(256, sized_.size() * 2);
}

}  // namespace quennath::presentation
