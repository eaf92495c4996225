#pragma once

#include <optional>

#include <string>
#include <string_view>

#include "platform/math/color.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/style_values.h"

namespace quennath::presentation {

/// How the duel overlay finds and dresses the elements of its layout document and of the
/// templates it is handed. A missing element is a fault of the document, not of the duel, so each
/// look-up throws with a sentence that sends the reader to the names the screen reads. Main thread.
class ScreenElements {
 public:
  /// The document the duel overlay is built over, as its errors name it.
  static constexpr std::string_view kLayout = "assets/UI/screens/Duel.xml";

  /// The first `T` named `name` beneath `root`. Throws `InvalidOperationError` when there is none.
  template <class T = ui::Element>
  static ui::Ref<T> Found(ui::Element& root, std::string_view name) {
    ui::Ref<T> found = root.Find<T>(name);
    if (!found) ThrowMissing(T::kType, name);
    return found;
  }

  /// The same inside one instance of a component template, whose errors name the component.
  template <class T = ui::Element>
  static ui::Ref<T> InEntry(ui::Element& made, std::string_view name, std::string_view component) {
    ui::Ref<T> found = made.Find<T>(name);
    if (!found) ThrowMissingInEntry(T::kType, name, component);
    return found;
  }

  /// Writes `words` into the button's label classed "btn__label". Throws `InvalidOperationError`
  /// for a button without one.
  static void Labelled(ui::Element& button, std::string words);
  /// Tints the mark by `ink` and makes the picture at `icon` its background; false, with the style
  /// sheet's picture left showing, when no such picture ships.
  static bool Marked(ui::Element& mark, std::string_view icon, Color ink);
  /// The picture at `icon` as a background; nothing when no such picture ships.
  static ui::Picture Picture(std::string_view icon);
  /// In upper case by the invariant rules, for titles that the style shows in capitals.
  static std::string Upper(std::string_view text);
  /// The element's world rectangle when it is displayed with some area, else none. Styles must
  /// be resolved first (`ui::Panel::ResolveStyles`).
  static std::optional<Rect> Showing(const ui::Element& element);

 private:
  [[noreturn]] static void ThrowMissing(std::string_view kind, std::string_view name);
  [[noreturn]] static void ThrowMissingInEntry(std::string_view kind, std::string_view name,
                                               std::string_view component);
};

}  // namespace quennath::presentation
