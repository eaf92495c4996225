#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
class Label;
}  // namespace quennath::ui

namespace quennath::menus {

/// The small builders that the store's panels are made of: labels bound to the menu words, price
/// buttons, and pictures with a faint frame where a picture is missing. Static; main thread.
class StorePanels {
 public:
  using Producer = std::function<std::string()>;

  /// No padding and no margin on any side.
  static ui::Label& Tight(ui::Label& label);
  /// Small display capitals in `ink`.
  static ui::Ref<ui::Label> Caption(std::string name, std::string_view english, Color ink);
  static ui::Ref<ui::Label> Caption(std::string name, Producer words, Color ink);
  /// White display words of `size` that wrap.
  static ui::Ref<ui::Label> Display(std::string name, std::string_view english, float size);
  static ui::Ref<ui::Label> Display(std::string name, Producer words, float size);
  /// Body text that wraps.
  static ui::Ref<ui::Label> Body(std::string name, std::string_view english);
  static ui::Ref<ui::Label> Body(std::string name, Producer words);
  /// A primary button showing `words`; the caller adds it and registers it.
  static ui::Ref<ui::Button> Price(std::string name, Producer words);
  /// An equal share of its row.
  static void Share(ui::Element& promo);
  /// The column of words of a promotion, added to it and named after it with "-words".
  static ui::Ref<> Words(ui::Element& promo);

  /// Dresses the element in `materialClass` and shows `resource` over it, stretched over a card's
  /// shape or covering it otherwise; without a picture, the `Empty` frame.
  static void Paint(ui::Element& element, const std::optional<std::string>& resource,
                    std::optional<std::string_view> materialClass, bool card);
  /// The faint frame where a picture is missing.
  static void Empty(ui::Element& element);
  static void Round(ui::Element& element, float percent);

  static constexpr Color White = Color::FromBytes(255, 255, 255, 255);
  static constexpr Color Gold = Color::FromBytes(255, 209, 102, 255);
  static constexpr Color Ember = Color::FromBytes(232, 119, 106, 255);
  static constexpr Color Faint = Color::FromBytes(140, 127, 114, 255);
  static constexpr Color BadgeInk = Color::FromBytes(42, 8, 6, 255);
  static constexpr Color BadgeFill = Color::FromBytes(255, 140, 0, 235);
  static constexpr Color EmptyFill = Color::FromBytes(255, 232, 200, 13);
  static constexpr Color EmptyLine = Color::FromBytes(255, 232, 200, 20);
};

}  // namespace quennath::menus
