#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/attachments.h"
#include "platform/ui/events.h"
#include "platform/ui/inline_style.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui {

class Canvas;
class Panel;
class StyleSheet;
struct PaintCache;

namespace detail {
class ElementStyle;
class LayoutBox;
}  // namespace detail

template <class T = Element>
using Ref = std::shared_ptr<T>;

template <class T = Element, class... Args>
Ref<T> Make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

/// What `:hover` and its like select on. The last three follow from the tree and cannot be set.
enum class PseudoState {
  Hover,
  Active,
  Focus,
  FocusVisible,
  Checked,
  Disabled,
  FirstChild,
  LastChild
};

/// Whether the pointer can land on an element. Its children decide for themselves.
enum class Picking { Position, Ignore };

/// A box in an interface tree: a plain container, and the base of every control.
///
/// Main thread. Elements are shared (make them with `Make`), and a parent owns its children.
class Element : public EventTarget, public std::enable_shared_from_this<Element> {
 public:
  static constexpr std::string_view kType = "Element";

  Element();
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  /// Its tag in layout documents and its type selector in style sheets.
  virtual std::string_view Type() const { return kType; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  /// Takes one attribute of a layout document; false for one that this kind does not have. Throws
  /// for a value that it cannot take.
  virtual bool SetAttribute(std::string_view name, std::string_view value);

  // The tree. Adding an element takes it from wherever it was. Those that join or leave a panel
  // hear `AttachEvent` or `DetachEvent` once the tree has changed; a move within a panel is
  // neither.
  Element* Parent() const { return parent_; }
  ui::Panel* Panel() const { return panel_; }
  /// Valid until the children change: copy it before a loop that may run handlers.
  std::span<const Ref<>> Children() const { return children_; }
  std::optional<std::size_t> IndexOf(const Element& child) const;
  /// Where `Add`, `Insert` and `Clear` work: itself, except in a control that wraps its content.
  virtual Element& Content() { return *this; }
  void Add(Ref<> child);
  /// `index` is the place that it has afterwards; past the end means last.
  void Insert(std::size_t index, Ref<> child);
  /// Adds to its own children, whatever `Content` is: for the parts of a control.
  void AddPart(Ref<> child);
  void RemoveFromParent();
  void Clear();
  void BringToFront();
  void SendToBack();
  void PlaceBehind(const Element& sibling);
  void PlaceInFront(const Element& sibling);
  /// Itself included.
  bool Contains(const Element& other) const;

  // Queries: the first match in tree order, starting with itself. An empty name matches any.
  // Within its own constructor an element does not find itself.
  template <class T = Element>
  Ref<T> Find(std::string_view name = {});
  /// As `Find`, or throws `InvalidOperationError`: "screens/Login.xml has no Button named submit".
  template <class T = Element>
  Ref<T> Require(std::string_view name, std::string_view layoutName);
  template <class T = Element>
  Ref<T> FindByClass(std::string_view className);
  template <class T = Element>
  std::vector<Ref<T>> FindAll(std::string_view className = {});
  /// The nearest `T` above it.
  template <class T>
  T* Ancestor() const;

  // Style.
  std::span<const std::string> Classes() const { return classes_; }
  bool HasClass(std::string_view className) const;
  /// Whether it or anything above it has the class.
  bool IsUnderClass(std::string_view className) const;
  void AddClass(std::string_view className) { SetClass(className, true); }
  void RemoveClass(std::string_view className) { SetClass(className, false); }
  void SetClass(std::string_view className, bool on);
  bool Has(PseudoState state) const { return (states_ >> static_cast<unsigned>(state) & 1) != 0; }
  void SetState(PseudoState state, bool on);
  /// The sheet applies to this element and everything beneath it.
  void AddSheet(std::shared_ptr<const StyleSheet> sheet);
  std::span<const std::shared_ptr<const StyleSheet>> Sheets() const;
  InlineStyle& Style() { return inlineStyle_; }
  const InlineStyle& Style() const { return inlineStyle_; }
  /// As of the panel's last update, and valid until its next; in mid-transition, the value shown.
  /// Nothing is kept up to date beneath `display: none`.
  const ComputedStyle& Resolved() const;
  /// The same after every change so far, for any element in a panel, displayed or not. It costs a
  /// restyle, so it is not for every frame; it is valid until the next one.
  const ComputedStyle& ResolvedNow() const;
  /// The custom property `name` ("--cut-fill"), when it is set here or above and is a colour.
  std::optional<Color> CustomColor(std::string_view name) const;
  /// Writes the inline `display`.
  void SetShown(bool shown);
  /// Whether the inline `display` is anything but `none`.
  bool IsShown() const;
  /// In a panel, and neither it nor anything above it has `display: none`. Brings the panel's
  /// styles up to date first, so it holds in the very call that shows the element.
  bool IsDisplayed() const;

  // Geometry, in panel units with y down. Not a number before the first layout, and empty once it
  // is no longer displayed.
  /// The border box within the parent's, before transforms, on whole pixels.
  const Rect& Layout() const;
  /// Inside the border and the padding, from its own top-left corner.
  Rect ContentRect() const;
  Edges ResolvedPadding() const;
  Edges ResolvedMargin() const;
  /// From its own coordinates to its parent's, and to the panel's.
  Affine LocalTransform() const;
  Affine WorldTransform() const;
  Rect WorldRect() const;
  /// What its ancestors' clipping leaves of the panel.
  Rect WorldClip() const;
  Vec2 ToLocal(Vec2 panelPoint) const;
  Vec2 ToWorld(Vec2 localPoint) const;

  // Input.
  bool IsEnabledSelf() const { return enabledSelf_; }
  /// False also beneath a disabled element.
  bool IsEnabled() const { return !Has(PseudoState::Disabled); }
  void SetEnabled(bool enabled);
  ui::Picking Picking() const { return picking_; }
  void SetPicking(ui::Picking picking) { picking_ = picking; }
  bool IsFocusable() const { return focusable_; }
  void SetFocusable(bool focusable) { focusable_ = focusable; }
  /// Does nothing unless it is focusable, enabled and displayed, which it may have just become.
  void Focus();
  /// Takes the focus from it or from whatever within it has it.
  void Blur();
  bool HasFocus() const { return Has(PseudoState::Focus); }
  /// Sends it that pointer's events wherever they happen, until the press ends, another element
  /// captures it or it is released; then it hears `CaptureLostEvent`.
  void CapturePointer(int id);
  void ReleasePointer(int id);
  bool HasCapture(int id) const;

  // Attachments: at most one of each type, destroyed with the element. User data goes here too.
  template <class T, class... Args>
  T& Attach(Args&&... args) {
    return attachments_.Emplace<T>(std::forward<Args>(args)...);
  }
  template <class T>
  T* Attachment() const {
    return attachments_.Find<T>();
  }
  template <class T>
  void Detach() {
    attachments_.Remove<T>();
  }

  // Painting.
  /// Draws above the background and beneath the children; kept until `Repaint` or a change of
  /// size or style. The default calls the painter, if there is one.
  virtual void Paint(Canvas& canvas);
  void SetPainter(std::function<void(Canvas&)> painter);
  void Repaint();
  /// Rises when what the element itself draws may have changed.
  unsigned PaintRevision() const { return paintRevision_; }
  /// Rises when anything at or beneath it may look different: paint, place, opacity or children.
  unsigned SubtreeRevision() const { return subtreeRevision_; }
  /// The renderer's own notes on this element.
  std::shared_ptr<PaintCache>& Painted() { return painted_; }

  // For the toolkit's own machinery.
  detail::ElementStyle& Styling() const { return *styling_; }
  detail::LayoutBox& Box() const { return *box_; }
  /// It draws the same, but elsewhere or with another opacity.
  void Recompose();

 protected:
  /// The size that its own content wants within `room` (infinite where unbounded), for kinds that
  /// have called `MeasuresItself`. Asked only while it displays no children.
  virtual Vec2 Measure(Vec2 room);
  /// How far below the top of that content its first line stands, when the content gets `size`.
  virtual float Baseline(Vec2 size);
  void MeasuresItself();
  void Remeasure();

 private:
  friend class ui::Panel;
  friend class detail::LayoutBox;

  /// Visits in tree order until `visit` answers true.
  bool Search(const std::function<bool(Element&)>& visit);
  [[noreturn]] static void ThrowMissing(std::string_view layoutName, std::string_view type,
                                        std::string_view name);

  void Adopt(std::size_t index, Ref<> child);
  void Link(std::size_t index, Ref<> child);
  void Unlink(Element& child);
  void MoveChild(Element& child, std::size_t index);
  void MarkEnds(bool on);
  void JoinPanel(ui::Panel* panel);
  void InheritEnabled();
  void ReleaseInput();
  void Announce();
  void WriteState(PseudoState state, bool on);

  std::string name_;
  std::vector<std::string> classes_;
  unsigned states_ = 0;
  bool enabledSelf_ = true;
  bool focusable_ = false;
  ui::Picking picking_ = ui::Picking::Position;

  Element* parent_ = nullptr;
  ui::Panel* panel_ = nullptr;
  /// The panel that it last heard it had joined.
  const ui::Panel* announced_ = nullptr;
  std::vector<Ref<>> children_;

  InlineStyle inlineStyle_{*this};
  std::unique_ptr<detail::ElementStyle> styling_;
  std::unique_ptr<detail::LayoutBox> box_;

  /// Shared, so that a painter may replace itself.
  std::shared_ptr<const std::function<void(Canvas&)>> painter_;
  unsigned paintRevision_ = 1;
  unsigned subtreeRevision_ = 1;
  std::shared_ptr<PaintCache> painted_;

  Attachments attachments_;
};

template <class T>
Ref<T> Element::Find(std::string_view name) {
  Ref<T> found;
  Search([&](Element& element) {
    if (name.empty() || element.name_ == name)
      found = std::dynamic_pointer_cast<T>(element.weak_from_this().lock());
    return found != nullptr;
  });
  return found;
}

template <class T>
Ref<T> Element::Require(std::string_view name, std::string_view layoutName) {
  Ref<T> found = Find<T>(name);
  if (!found) ThrowMissing(layoutName, T::kType, name);
  return found;
}

template <class T>
Ref<T> Element::FindByClass(std::string_view className) {
  Ref<T> found;
  Search([&](Element& element) {
    if (element.HasClass(className))
      found = std::dynamic_pointer_cast<T>(element.weak_from_this().lock());
    return found != nullptr;
  });
  return found;
}

template <class T>
std::vector<Ref<T>> Element::FindAll(std::string_view className) {
  std::vector<Ref<T>> all;
  Search([&](Element& element) {
    if (!className.empty() && !element.HasClass(className)) return false;
    if (auto found = std::dynamic_pointer_cast<T>(element.weak_from_this().lock()))
      all.push_back(std::move(found));
    return false;
  });
  return all;
}

template <class T>
T* Element::Ancestor() const {
  for (Element* above = parent_; above; above = above->parent_)
    if (T* found = dynamic_cast<T*>(above)) return found;
  return nullptr;
}

}  // namespace quennath::ui
