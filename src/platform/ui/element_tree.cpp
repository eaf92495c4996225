// Changes to the tree. Each is made whole before any handler hears of it, and what handlers are
// told is read from the tree as it stands at that moment, so they may change it again.

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "platform/ui/detail/element_style.h"
#include "platform/ui/detail/layout_box.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"

namespace quennath::ui {
namespace {

// The parent must exist as well as match, since two elements without one would compare equal and
// the callers go on to use parent_ unchecked.
std::size_t IndexOfSibling(const Element& element, const Element& sibling) {
  if (!element.Parent() || element.Parent() != sibling.Parent())
    throw ArgumentError("sibling", "The two elements do not have the same parent.");
  return *element.Parent()->IndexOf(sibling);
}

}  // namespace

std::optional<std::size_t> Element::IndexOf(const Element& child) const {
  if (child.parent_ != this) return std::nullopt;
  // From the back, where children are mostly added and removed.
  const auto found = std::ranges::find(children_.rbegin(), children_.rend(), &child, &Ref<>::get);
  // Turns the reverse position into a forward index: for the last of three children the distance
  // to the end is 3, which gives 2.
  return children_.rend() - found - 1;
}

// The child goes into whatever element Content() names, whereas AddPart puts it directly into this
// one.
void Element::Add(Ref<> child) { Content().AddPart(std::move(child)); }

void Element::Insert(std::size_t index, Ref<> child) { Content().Adopt(index, std::move(child)); }

void Element::AddPart(Ref<> child) { Adopt(children_.size(), std::move(child)); }

void Element::RemoveFromParent() {
  if (!parent_) return;
  // The parent's list may hold the last Ref, and the steps after Unlink still use this element.
  const Ref<> pinned = shared_from_this();
  ReleaseInput();
  // Handlers that hear of the released input may already have taken the element out.
  if (!parent_) return;
  parent_->Unlink(*this);
  JoinPanel(nullptr);
  InheritEnabled();
  Announce();
}

void Element::Clear() {
  const Ref<> pinned = weak_from_this().lock();
  const Element& content = Content();
  // Walks a copy, since each removal changes the list and may run handlers. A child that a handler
  // has moved elsewhere in the meantime is left where it now is.
  for (auto leaving = content.children_; !leaving.empty(); leaving.pop_back())
    if (leaving.back()->parent_ == &content) leaving.back()->RemoveFromParent();
}

void Element::BringToFront() {
  if (parent_) parent_->MoveChild(*this, parent_->children_.size());
}

void Element::SendToBack() {
  if (parent_) parent_->MoveChild(*this, 0);
}

void Element::PlaceBehind(const Element& sibling) {
  const std::size_t index = IndexOfSibling(*this, sibling);
  // MoveChild wants the index after the move. In A B C D, placing A behind C finds 2, but C slides
  // down once A is lifted out, so A goes to 1: B A C D.
  parent_->MoveChild(*this, parent_->IndexOf(*this) < index ? index - 1 : index);
}

void Element::PlaceInFront(const Element& sibling) {
  const std::size_t index = IndexOfSibling(*this, sibling);
  // Placing D in front of B in A B C D finds 1 and moves D to 2: A B D C. An element that comes
  // from below needs no step, as the sibling slides down by itself.
  parent_->MoveChild(*this, parent_->IndexOf(*this) > index ? index + 1 : index);
}

bool Element::Contains(const Element& other) const {
  for (const Element* element = &other; element; element = element->parent_)
    if (element == this) return true;
  return false;
}

bool Element::Search(const std::function<bool(Element&)>& visit) {
  return visit(*this) ||
         std::ranges::any_of(children_, [&](const Ref<>& child) { return child->Search(visit); });
}

void Element::Adopt(std::size_t index, Ref<> child) {
  if (!child) throw ArgumentError("child", "There is no element to add.");
  // Yields null where shared_from_this would throw, so children can be added while no Ref owns
  // this element yet, as in its constructor.
  const Ref<> pinned = weak_from_this().lock();
  // Comes before the checks below, because handlers may change the tree and the checks must judge
  // it as they left it.
  if (child->parent_ != this) child->ReleaseInput();
  if (child->Contains(*this)) throw ArgumentError("child", "An element cannot hold itself.");
  if (child->panel_ && !child->parent_)
    throw ArgumentError("child", "The root of a panel stays where it is.");
  // An element that is already a child here changes its place and skips leaving and joining, so it
  // gets no attach or detach events.
  if (child->parent_ == this) return MoveChild(*child, index);

  if (child->parent_) child->parent_->Unlink(*child);
  Link(index, child);
  child->JoinPanel(panel_);
  child->InheritEnabled();
  child->Announce();
}

void Element::Link(std::size_t index, Ref<> child) {
  // The marks come off the old ends before the list changes and go on the new ones afterwards;
  // otherwise a former last child would keep its mark.
  MarkEnds(false);
  child->parent_ = this;
  child->styling_->Invalidate(detail::Stale::Subtree);
  // An index past the end adds the child at the end.
  children_.insert(children_.begin() + std::min(index, children_.size()), std::move(child));
  MarkEnds(true);
}

// The caller must hold a Ref to the child: erasing it may drop the list's last one, and parent_ is
// written after that.
void Element::Unlink(Element& child) {
  MarkEnds(false);
  child.box_->Leave();
  children_.erase(children_.begin() + *IndexOf(child));
  child.parent_ = nullptr;
  MarkEnds(true);
}

// Unlike a change of parent, this keeps the child's focus and its transitions.
void Element::MoveChild(Element& child, std::size_t index) {
  const auto from = children_.begin() + *IndexOf(child);
  const auto to = children_.begin() + std::min(index, children_.size() - 1);
  if (from == to) return;

  MarkEnds(false);
  // Slides the children in between by one place and keeps their order: moving index 0 to 2 turns A
  // B C D into B C A D.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  MarkEnds(true);
  child.box_->Leave();
  child.box_->Enter();
  child.styling_->Invalidate(detail::Stale::Descendant);
}

// A lone child carries both marks.
void Element::MarkEnds(bool on) {
  if (children_.empty()) return;
  children_.front()->WriteState(PseudoState::FirstChild, on);
  children_.back()->WriteState(PseudoState::LastChild, on);
}

void Element::JoinPanel(ui::Panel* panel) {
  // Everything in a tree that is in no panel is in this state already.
  if (!panel && !panel_) return;
  // A move to another parent in the same panel comes through here too, so it also resets what
  // follows for the whole subtree.
  panel_ = panel;
  // Or it would hold on to the textures and materials that it last painted with.
  painted_.reset();
  styling_->IsDisplayed = false;
  styling_->PendingSubjects.clear();
  styling_->Transitions.RemoveAll();
  for (const Ref<>& child : children_) child->JoinPanel(panel);
}

void Element::ReleaseInput() {
  if (!panel_) return;
  // A handler may drop the last Ref while Forget is still working with this element.
  const Ref<> pinned = shared_from_this();
  panel_->Input().Forget(*this);
}

void Element::Announce() {
  if (!panel_ && !announced_) return;
  // announced_ is the panel that the element was last told of. A move from one panel to another
  // sends a detach and then an attach; a move within one panel sends neither.
  for (const Ref<>& element : FindAll()) {
    if (element->announced_ && element->announced_ != element->panel_) {
      // Written before the event is sent, so a handler that changes the tree again does not cause
      // the same news twice.
      element->announced_ = nullptr;
      Send(*element, DetachEvent{});
    }
    // Reads panel_ anew, as the detach handler may have moved the element.
    if (!element->announced_ && element->panel_) {
      element->announced_ = element->panel_;
      Send(*element, AttachEvent{});
    }
  }
}

}  // namespace quennath::ui
