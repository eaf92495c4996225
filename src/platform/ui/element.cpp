/*
 * Carries out changes to an element's identity, state, style and painting, and passes their
 * effects through the tree. Names, classes and state bits change through `ChangeFeature`, which
 * marks the styles that depend on them as stale. `ResolvedNow` and `IsDisplayed` make the panel
 * resolve styles before they answer, while `Resolved` returns what is already there. Disabling
 * travels down to the children; repaint revisions travel up to the parents.
 */
#include "platform/ui/element.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/errors.h"
#include "platform/ui/detail/css_text.h"
#include "platform/ui/detail/element_style.h"
#include "platform/ui/detail/layout_box.h"
#include "platform/ui/detail/restyler.h"
#include "platform/ui/detail/value_parser.h"
#include "platform/ui/element_kinds.h"
#include "platform/ui/panel.h"

namespace quennath::ui {
namespace {

/// Makes `change`, and restyles whatever `dependencies` matched before it or match after it.
void ChangeFeature(Element& element, auto dependencies, auto change) {
  // Outside a panel there is no index of dependencies to consult, so only the change itself is
  // made.
  if (!element.Panel()) return change();
  const detail::Dependencies& index = element.Panel()->Styles().Dependencies();
  element.Styling().Invalidate(dependencies(index));
  change();
  element.Styling().Invalidate(dependencies(index));
}

Picking PickingAttribute(std::string_view value) {
  if (value != "position" && value != "ignore") detail::Refuse(value, "one of position, ignore");
  return value == "ignore" ? Picking::Ignore : Picking::Position;
}

}  // namespace

Element::Element()
    : styling_(std::make_unique<detail::ElementStyle>(*this)),
      box_(std::make_unique<detail::LayoutBox>(*this)) {}

Element::~Element() {
  attachments_.Clear();
  MarkEnds(false);
  for (const Ref<>& child : children_) {
    // A child may outlive this element through another `Ref`. Its parent pointer must be cleared
    // before `InheritEnabled`, which reads it; a child disabled only by this element then becomes
    // enabled again.
    child->parent_ = nullptr;
    child->InheritEnabled();
  }
}

void Element::SetName(std::string name) {
  if (name == name_) return;
  // The first lambda runs twice and reads `name_` each time, so it looks up the old name before
  // the change and the new one after it.
  ChangeFeature(
      *this, [&](const auto& index) { return index.OnName(name_); },
      [&] { name_ = std::move(name); });
}

bool Element::SetAttribute(std::string_view name, std::string_view value) {
  if (name == "name") {
    SetName(std::string(value));
  } else if (name == "class") {
    // Adds to the classes already there and removes none.
    for (const auto className : detail::Words(value)) AddClass(className);
  } else if (name == "picking") {
    SetPicking(PickingAttribute(value));
  } else if (name == "enabled") {
    SetEnabled(FlagAttribute(value));
  } else if (name == "focusable") {
    SetFocusable(FlagAttribute(value));
  } else {
    return false;
  }
  return true;
}

bool Element::HasClass(std::string_view className) const {
  return std::ranges::find(classes_, className) != classes_.end();
}

bool Element::IsUnderClass(std::string_view className) const {
  return HasClass(className) || (parent_ && parent_->IsUnderClass(className));
}

void Element::SetClass(std::string_view className, bool on) {
  // Also keeps `classes_` free of duplicates, as a class is added only when absent.
  if (HasClass(className) == on) return;
  // A copy, since `className` may be the very string that is about to be erased.
  const std::string changing(className);
  ChangeFeature(
      *this, [&](const auto& index) { return index.OnClass(changing); },
      [&] {
        if (on) return classes_.push_back(changing);
        std::erase(classes_, changing);
      });
}

void Element::SetState(PseudoState state, bool on) {
  // Relies on the order of the enumeration: the states that follow from the tree must stay last,
  // from `Disabled` on.
  if (state >= PseudoState::Disabled)
    throw ArgumentError("state", "This state follows from the tree and cannot be set.");
  WriteState(state, on);
}

void Element::WriteState(PseudoState state, bool on) {
  if (Has(state) == on) return;
  // Flipping the bit is enough, since the check above has shown that it differs. `Focus` is 2, so
  // its mask is 4 and `states_` goes from 1 to 5.
  ChangeFeature(
      *this, [&](const auto& index) { return index.OnState(state); },
      [&] { states_ ^= 1u << static_cast<unsigned>(state); });
}

void Element::AddSheet(std::shared_ptr<const StyleSheet> sheet) {
  if (!sheet) throw ArgumentError("sheet", "There is no style sheet to add.");
  // Compares pointers, not contents: the same sheet object is added once.
  if (std::ranges::count(styling_->Sheets, sheet) > 0) return;
  styling_->Sheets.push_back(std::move(sheet));
  styling_->Invalidate(detail::Stale::Subtree);
}

std::span<const std::shared_ptr<const StyleSheet>> Element::Sheets() const {
  return styling_->Sheets;
}

const ComputedStyle& Element::Resolved() const { return *styling_->Shown; }

const ComputedStyle& Element::ResolvedNow() const {
  if (panel_) panel_->Styles().ResolveFor(styling_->Owner());
  return Resolved();
}

std::optional<Color> Element::CustomColor(std::string_view name) const {
  const std::string* value = styling_->Cascaded.Variables->Find(name);
  return value ? detail::TryColor(*value) : std::nullopt;
}

void Element::SetShown(bool shown) {
  inlineStyle_.Set(style::Display, shown ? Display::Flex : Display::None);
}

bool Element::IsShown() const { return inlineStyle_.Get(style::Display) != Display::None; }

bool Element::IsDisplayed() const {
  if (!panel_) return false;
  panel_->ResolveStyles();
  return styling_->IsDisplayed;
}

void Element::SetEnabled(bool enabled) {
  if (enabledSelf_ == enabled) return;
  enabledSelf_ = enabled;
  // The new state is in place before `ReleaseInput` runs.
  InheritEnabled();
  if (!enabled) ReleaseInput();
}

void Element::InheritEnabled() {
  const bool enabled = enabledSelf_ && (!parent_ || parent_->IsEnabled());
  // Children depend on this element only through `IsEnabled`, so when that stays the same the walk
  // can stop here.
  if (enabled == IsEnabled()) return;
  // Must come before the loop, because each child reads its parent's state. A child disabled in
  // its own right stays so when the parent is enabled again.
  WriteState(PseudoState::Disabled, !enabled);
  for (const Ref<>& child : children_) child->InheritEnabled();
}

void Element::Paint(Canvas& canvas) {
  // The local copy keeps the function alive while it runs, even if it calls `SetPainter`.
  if (const auto painter = painter_) (*painter)(canvas);
}

void Element::SetPainter(std::function<void(Canvas&)> painter) {
  // An empty function is stored as null, so the test in `Paint` suffices; calling an empty
  // `std::function` would throw.
  painter_ = painter ? std::make_shared<decltype(painter)>(std::move(painter)) : nullptr;
  Repaint();
}

void Element::Repaint() {
  // Only this element's paint revision rises. The ancestors get a new subtree revision through
  // `Recompose`, so their own drawing still counts as unchanged.
  ++paintRevision_;
  Recompose();
}

void Element::Recompose() {
  ++subtreeRevision_;
  // What is not displayed changes nothing above it; showing it does.
  if (parent_ && styling_->IsDisplayed) parent_->Recompose();
}

Vec2 Element::Measure(Vec2) { return Vec2{0}; }

// By default the baseline is the bottom edge of the content.
float Element::Baseline(Vec2 size) { return size.y; }

void Element::MeasuresItself() { box_->MeasureOwner(); }

void Element::Remeasure() { box_->Remeasure(); }

void Element::ThrowMissing(std::string_view layoutName, std::string_view type,
                           std::string_view name) {
  throw InvalidOperationError(fmt::format("{} has no {} named {}", layoutName, type, name));
}

}  // namespace quennath::ui
