#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"

namespace quennath::presentation {

/// Multiplies the font sizes of every text element of an interface tree by the player's text-size
/// factor, with a smallest size on density-scaled touch panels, and remembers each element's
/// unscaled size, so that the factor can change again and again without compounding.
///
/// One for each owner of an interface tree (the menus' settings, the duel scene); main thread. A
/// tree that has never been scaled is never touched by a factor of 1.
class TypeScale {
 public:
  TypeScale() = default;
  ~TypeScale();
  TypeScale(const TypeScale&) = delete;
  TypeScale& operator=(const TypeScale&) = delete;

  /// Scales every text element at or beneath `root` now.
  void Apply(ui::Element& root, float factor);
  /// Re-applies `factor()` to the tree at every update of its panel, taking up text elements as
  /// they are laid out and sizes that other code writes. A null root stops watching.
  void Watch(ui::Element* root, std::function<float()> factor);
  /// The size the element was authored at, or last given by other code; not a number when none
  /// is remembered.
  float Unscaled(const ui::TextElement& element) const;

  /// 11.6 on a density-scaled touch panel, else 0.
  static float Floor(const ui::Element& root);

 private:
  struct Sized {
    float Unscaled = 0;
    float Written = 0;
  };
  /// A text element and the size it is to get.
  struct Pending {
    ui::TextElement* Element;
    float Unscaled;
  };
  using Table = std::map<std::weak_ptr<ui::Element>, Sized, std::owner_less<>>;

  void Keep();
  void Kept(ui::Element& element, float factor, float floor, std::vector<Pending>& pending);
  float Record(ui::TextElement& element, bool identity, bool laidOut);
  bool InheritsWritten(const ui::Element& element) const;
  void Write(ui::TextElement& element, float unscaled, float factor, float floor);
  Sized* Find(const ui::Element& element);
  const Sized* Find(const ui::Element& element) const;
  void Forget();

  Table sized_;
  bool any_ = false;
  std::weak_ptr<ui::Element> watched_;
  std::function<float()> watchedFactor_;
  ui::Timer watch_;
  std::size_t forgetAt_ = 256;
};

}  // namespace quennath::presentation
