/*
 * Walks the tree from the root and brings stale elements up to date in stages: match rules,
 * cascade them, lay inline values on top, set up transitions and show the blended result. Visit
 * works out what an element must redo, Restyle runs the stages, and the Descent it returns says
 * what the children must redo. Tick marks the elements in transition as stale, so that the next
 * Resolve samples them at the one time it reads for its walk. Boxes, repaints and queued events
 * are kept in step along the way.
 */
#include "platform/ui/detail/restyler.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/ui/detail/layout_box.h"
#include "platform/ui/detail/property_table.h"
#include "platform/ui/events.h"
#include "platform/ui/style_sheet.h"

namespace quennath::ui::detail {
namespace {

constexpr std::string_view kToolkitSheet = "styles/toolkit.css";

// Children inherit from what the parent shows now, not from its target, so they take part in the
// parent's transitions step by step.
StyleAndVariables ParentStyleOf(const Element& element) {
  if (!element.Parent()) return InitialStyle();
  const ElementStyle& parent = element.Parent()->Styling();
  return {parent.Shown, parent.Cascaded.Variables};
}

// The cascaded style may be shared, so it is copied before inline values are written over it.
// Without inline values the same pointer is returned, which keeps the sharing.
SharedStyle WithInlineValues(const SharedStyle& cascaded, const InlineStyle& values) {
  if (values.Entries().empty()) return cascaded;
  auto style = std::make_shared<ComputedStyle>(*cascaded);
  for (const auto& [property, value] : values.Entries()) InfoOf(property).Write(*style, value);
  return style;
}

/// One that has just changed parent is not displayed yet, but still has its old rectangle.
bool WasInView(const Element& element) {
  return element.Styling().IsDisplayed || element.Layout().HasArea();
}

}  // namespace

Restyler::Restyler(Element& root, EventQueue& events) : root_(root), events_(events) {
  auto foundation = std::make_shared<SheetScope>();
  // If the sheet does not load, the scope is merely empty; the root still gets one to match
  // against.
  if (const auto sheet = StyleSheet::Load(kToolkitSheet)) foundation->Add(*sheet, root, true);
  for (const auto& sheet : foundation->Sheets()) dependencies_.Learn(sheet.Rules);
  foundation_ = std::move(foundation);
  // Makes the first Resolve style the entire tree.
  root.Styling().Invalidate(Stale::Subtree);
}

void Restyler::Tick() {
  replaced_.clear();
  // The list is taken out whole; Show puts back the elements whose transitions still run. Elements
  // destroyed since then fail to lock and are skipped.
  for (const auto& entry : std::exchange(inTransition_, {}))
    if (const Ref<> element = entry.lock()) element->Styling().Invalidate(Stale::Time);
}

void Restyler::Resolve() {
  // Work stops here unless the root itself has a mark, so whatever marks a descendant must leave
  // one at the root too.
  if (root_.Styling().Pending.IsEmpty()) return;
  now_ = Clock::Now();
  Visit(root_, {});
  cascade_.Clear();
}

// When Resolve finds nothing to do, the time is left from an earlier walk. That has no bearing on
// the hidden elements, because Fresh drops their transitions.
void Restyler::ResolveFor(Element& element) {
  Resolve();
  RestyleHidden(element);
  cascade_.Clear();
}

// Nothing tracks what goes stale in a hidden tree, so the way down to the element is styled afresh.
void Restyler::RestyleHidden(Element& element) {
  // The climb ends at the nearest displayed ancestor, which Resolve has just brought up to date.
  // Parents are then restyled before children, which need their scope and shown style.
  if (element.Styling().IsDisplayed) return;
  if (element.Parent()) RestyleHidden(*element.Parent());
  // IsDisplayed stays false, so a further call styles the element anew.
  Restyle(element, {}, {.Rematch = true, .Reinherit = true, .Fresh = true});
}

void Restyler::Visit(Element& element, Descent descent) {
  ElementStyle& style = element.Styling();
  // Emptied before the restyle, so that a mark made during it is kept for a later walk.
  const StaleSet pending = std::exchange(style.Pending, {});
  // An element not displayed so far has to redo everything, as marks beneath it were not followed.
  descent.Fresh |= !style.IsDisplayed;
  descent.Rematch |= descent.Fresh || pending.Has(Stale::Subtree);
  descent.Reinherit |= descent.Fresh;
  descent = Restyle(element, pending, descent);

  const bool displayed = style.Shown->Display != Display::None;
  if (displayed && !style.IsDisplayed) {
    style.IsDisplayed = true;
    element.Box().Enter();
  } else if (!displayed) {
    Hide(element);
  }

  // subjects_ works as a stack. With 2 from the ancestors and 1 pending here, the children are
  // tested against 3, and the resize at the end leaves 2 for the siblings. The element's own are
  // pushed after its restyle, so they concern only what lies beneath it.
  const std::size_t inheritedSubjects = subjects_.size();
  for (const Compound* subject : std::exchange(style.PendingSubjects, {}))
    subjects_.push_back(subject);
  const bool reachesChildren =
      descent.Rematch || descent.Reinherit || !subjects_.empty() || pending.Has(Stale::Descendant);
  if (displayed && reachesChildren) VisitChildren(element, descent);
  subjects_.resize(inheritedSubjects);
}

void Restyler::VisitChildren(Element& element, Descent descent) {
  const bool all = descent.Rematch || descent.Reinherit || !subjects_.empty();
  for (const Ref<>& child : element.Children())
    if (all || !child->Styling().Pending.IsEmpty()) Visit(*child, descent);
  // Comes after the visits, in which the children's boxes enter or leave.
  element.Box().SeatChildren();
}

Restyler::Descent Restyler::Restyle(Element& element, StaleSet pending, Descent descent) {
  ElementStyle& style = element.Styling();
  // The scope must be renewed first, because Rematch looks rules up in it.
  if (descent.Rematch) Rescope(element);
  const bool mayMatchOthers = descent.Rematch || pending.Has(Stale::Rules) || IsSubject(element);
  // Rematch stands on the left so that it runs even when Reinherit is set; the other way round,
  // Matched would go stale.
  const bool recascade = (mayMatchOthers && Rematch(element)) || descent.Reinherit;
  const bool retarget = recascade || pending.Has(Stale::Inline);
  if (!retarget && !pending.Has(Stale::Time)) return descent;

  ++restyles_;
  // Read before Retarget, which can start or cancel transitions.
  const bool wasInTransition = !style.Transitions.IsEmpty();
  const bool variablesChanged = recascade && Recascade(element);
  if (retarget) Retarget(element, descent);
  // Show must run each time, hence its place on the left. The flag is replaced rather than added
  // to, so inheritance stops travelling down where no inherited value or variable changed.
  descent.Reinherit = Show(element) || variablesChanged || descent.Fresh;
  descent.InTransition |= wasInTransition;
  return descent;
}

void Restyler::Rescope(Element& element) {
  ElementStyle& style = element.Styling();
  style.Scope = element.Parent() ? element.Parent()->Styling().Scope : foundation_;
  // Without sheets of its own, an element shares its parent's scope object; otherwise it extends a
  // copy, leaving the parent's alone.
  if (style.Sheets.empty()) return;

  auto scope = std::make_shared<SheetScope>(*style.Scope);
  for (const auto& sheet : style.Sheets) scope->Add(*sheet, element);
  for (const auto& sheet : scope->Sheets()) dependencies_.Learn(sheet.Rules);
  style.Scope = std::move(scope);
}

bool Restyler::IsSubject(const Element& element) const {
  return std::ranges::any_of(subjects_,
                             [&](const Compound* subject) { return subject->Admits(element); });
}

bool Restyler::Rematch(Element& element) {
  ElementStyle& style = element.Styling();
  std::vector<const Block*> matched = style.Scope->Match(element);
  for (const auto& block : style.OwnBlocks) matched.push_back(block.get());
  // After the swap `matched` holds the previous list. Blocks are compared by address and order, so
  // the same blocks in another order count as a change.
  style.Matched.swap(matched);
  return style.Matched != matched;
}

bool Restyler::Recascade(Element& element) {
  ElementStyle& style = element.Styling();
  const StyleAndVariables& cascaded = cascade_.Resolve(ParentStyleOf(element), style.Matched);
  // The style is replaced in any case; the answer returned concerns only the variables.
  style.Cascaded.Style = cascaded.Style;
  // Equal variables keep their identity, which keeps comparing those beneath them cheap.
  if (*style.Cascaded.Variables == *cascaded.Variables) return false;

  style.Cascaded.Variables = cascaded.Variables;
  element.Repaint();
  events_.Post(element, CustomStyleEvent{});
  return true;
}

void Restyler::Retarget(Element& element, const Descent& descent) {
  ElementStyle& style = element.Styling();
  const SharedStyle old =
      std::exchange(style.Target, WithInlineValues(style.Cascaded.Style, element.Style()));
  // Something that has just come into view, or is going out of it, changes at once.
  if (descent.Fresh || style.Target->Display == Display::None) {
    PostEach<TransitionCancelEvent>(element, style.Transitions.RemoveAll());
    return;
  }
  // InTransition is only ever set by an ancestor's restyle, so there is a parent here.
  const ComputedStyle* leader = descent.InTransition ? &element.Parent()->Resolved() : nullptr;
  PostEach<TransitionCancelEvent>(
      element, style.Transitions.Retarget({style.Shown, old, *style.Target, leader}, now_));
}

bool Restyler::Show(Element& element) {
  ElementStyle& style = element.Styling();
  // Finished transitions go before sampling, so that their properties land exactly on the target.
  PostEach<TransitionEndEvent>(element, style.Transitions.RemoveFinished(now_));
  if (!style.Transitions.IsEmpty()) inTransition_.push_back(element.weak_from_this());

  SharedStyle old = std::exchange(style.Shown, style.Transitions.Sample(style.Target, now_));
  const StyleDifference difference(*old, *style.Shown);
  replaced_.push_back(std::move(old));
  if (difference.Has(Effect::Layout)) element.Box().Apply(*style.Shown);
  if (difference.Has(Effect::Text)) element.Box().Remeasure();
  if (difference.Has(Effect::Paint) || difference.Has(Effect::Text) ||
      difference.Has(PropertyId::Overflow)) {
    // A repaint takes the place of recomposing, so only one of the two is asked for.
    element.Repaint();
  } else if (difference.Has(Effect::Compose)) {
    element.Recompose();
  }
  if (difference.Has(PropertyId::Visibility) && style.Shown->Visibility == Visibility::Hidden)
    events_.PostHidden(element);
  return difference.ReachesChildren();
}

void Restyler::Hide(Element& element) {
  element.Box().Leave();
  // A hidden element may be visited again; this keeps its events from being posted twice.
  if (!WasInView(element)) return;
  // Must precede Conceal, which collapses the box whose old rectangle is reported here.
  events_.PostGeometry(element, element.Layout(), {});
  events_.PostHidden(element);
  element.Recompose();
  Conceal(element);
}

void Restyler::Conceal(Element& element) {
  if (!WasInView(element)) return;
  ElementStyle& style = element.Styling();
  // Makes the next visit treat the element as fresh.
  style.IsDisplayed = false;
  PostEach<TransitionCancelEvent>(element, style.Transitions.RemoveAll());
  element.Box().Collapse();
  for (const Ref<>& child : element.Children()) Conceal(*child);
}

template <class E>
void Restyler::PostEach(Element& element, const std::vector<PropertyId>& properties) {
  for (const PropertyId property : properties) {
    E event;
    event.Property = property;
    events_.Post(element, event);
  }
}

}  // namespace quennath::ui::detail
