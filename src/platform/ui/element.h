#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/ui/events.h"
#include "platform/ui/style_properties.h"

namespace quennath::ui {

class Canvas;
class Panel;
struct PaintCache;

template <class T = Element>
using Ref = std::shared_ptr<T>;

template <class T = Element, class... Args>
Ref<T> Make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

/// The values written on one element, which hold over its style sheets.
class InlineStyle {
 public:
  /// Writing the value that is already there does nothing.
  template <class T>
  void Set(Property<T> property, std::type_identity_t<T> value);
  /// None while the style sheets decide.
  template <class T>
  std::optional<T> Get(Property<T> property) const;
  template <class T>
  void Clear(Property<T> property);
};

/// What `:hover` and its like select on.
enum class PseudoState { Hover, Active, Focus, Disabled, Checked };

/// Whether the pointer can land on an element. Its children decide for themselves.
enum class Picking { Position, Ignore };

/// A box in an interface tree: a plain container, and the base of every control.
///
/// Main thread. Elements are shared, and a parent owns its children.
class Element : public EventTarget, public std::enable_shared_from_this<Element> {
 public:
  static constexpr std::string_view kType = "Element";

  Element();
  virtual ~Element();

  /// Its tag in layout documents and its type selector in style sheets.
  virtual std::string_view Type() const;
  const std::string& Name() const;
  void SetName(std::string name);
  /// Takes one attribute of a layout document; false for one that this kind does not have.
  virtual bool SetAttribute(std::string_view name, std::string_view value);

  // The tree. Adding an element takes it from wherever it was.
  Element* Parent() const;
  ui::Panel* Panel() const;
  std::span<const Ref<>> Children() const;
  /// Where `Add`, `Insert` and `Clear` work: itself, except in a control that wraps its content.
  virtual Element& Content();
  void Add(Ref<> child);
  void Insert(std::size_t index, Ref<> child);
  void RemoveFromParent();
  void Clear();
  void BringToFront();
  void SendToBack();
  /// Itself included.
  bool Contains(const Element& other) const;

  // Queries: the first match in tree order, starting with itself. An empty name matches any.
  template <class T = Element>
  Ref<T> Find(std::string_view name = {});
  template <class T = Element>
  Ref<T> FindByClass(std::string_view className);
  template <class T = Element>
  std::vector<Ref<T>> FindAll(std::string_view className = {});

  // Style.
  bool HasClass(std::string_view className) const;
  void AddClass(std::string_view className);
  void RemoveClass(std::string_view className);
  void SetClass(std::string_view className, bool on);
  bool Has(PseudoState state) const;
  void SetState(PseudoState state, bool on);
  InlineStyle& Style();
  /// As of the panel's last update; in mid-transition, the value shown.
  const ComputedStyle& Resolved() const;
  std::optional<Color> CustomColor(std::string_view name) const;
  /// Writes the inline `display`.
  void SetShown(bool shown);

  // Geometry, in panel units with y down. Not a number before the first layout.
  /// The border box within the parent's, before transforms.
  const Rect& Layout() const;
  /// Inside the border and the padding, from its own top-left corner.
  Rect ContentRect() const;
  Edges ResolvedPadding() const;
  /// From its own coordinates to its parent's, and to the panel's.
  Affine LocalTransform() const;
  Affine WorldTransform() const;
  Rect WorldRect() const;
  /// What its ancestors' clipping leaves of the panel.
  Rect WorldClip() const;
  Vec2 ToLocal(Vec2 panelPoint) const;
  Vec2 ToWorld(Vec2 localPoint) const;

  // Input.
  bool IsEnabledSelf() const;
  /// False also beneath a disabled element.
  bool IsEnabled() const;
  void SetEnabled(bool enabled);
  ui::Picking Picking() const;
  void SetPicking(ui::Picking picking);
  bool IsFocusable() const;
  void SetFocusable(bool focusable);

  // Attachments: at most one of each type, destroyed with the element.
  template <class T, class... Args>
  T& Attach(Args&&... args);
  template <class T>
  T* Attachment() const;
  template <class T>
  void Detach();

  // Painting.
  /// Draws above the background and beneath the children; kept until `Repaint` or a change of
  /// size or style. The default calls the painter, if there is one.
  virtual void Paint(Canvas& canvas);
  void SetPainter(std::function<void(Canvas&)> painter);
  void Repaint();
  /// Rises when what the element itself draws may have changed.
  unsigned PaintRevision() const;
  /// Rises when anything at or beneath it may look different: paint, place, opacity or children.
  unsigned SubtreeRevision() const;
  /// The renderer's own notes on this element.
  std::shared_ptr<PaintCache>& Painted();

 protected:
  /// The size that its own content wants within `room` (infinite where unbounded), for kinds that
  /// have called `MeasuresItself`. Asked only while it has no children.
  virtual Vec2 Measure(Vec2 room);
  void MeasuresItself();
  void Remeasure();
};

}  // namespace quennath::ui
