#pragma once

#include <functional>
#include <string_view>

#include "core/signal.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
class Label;
}  // namespace quennath::ui

namespace quennath::menus {

/// The strip at the top of a menu screen with the screen's title and a back button, from the
/// shared layout component "components/TopBar.xml" that the screen's document includes. What
/// "back" means is the owning screen's decision, handed in as a function.
///
/// Main thread. Made by each screen that has one (matchmaking, the deck manager and builder, the
/// store, settings, the rulebook, the tutorials and the collection) in its constructor and kept as
/// long as the screen; it owns nothing but the binding of its title and its back button.
class TopBarScreen {
 public:
  static constexpr std::string_view Document = "components/TopBar.xml";
  static constexpr std::string_view BarName = "topbar";
  static constexpr std::string_view TitleName = "title";
  static constexpr std::string_view BackName = "back";
  static constexpr std::string_view MissingSentence =
      "a screen given a TopBarScreen has no TopBar: components/TopBar names a label 'title' and a "
      "button 'back'";

  /// Answers whether the request was handled: something closed, or the screen moved.
  using BackFunction = std::function<bool()>;

  /// Finds the first "topbar", label "title" and button "back" of `root`'s tree, in tree order,
  /// binds the title to the English phrase `title` and the back button to `back`. Throws
  /// `ArgumentError` on "root" or "back" when either is missing, and `InvalidOperationError`
  /// with `MissingSentence` when the title or the back button is; a missing "topbar" leaves
  /// `Bar` empty.
  TopBarScreen(ui::Element* root, std::string_view title, BackFunction back);
  TopBarScreen(const TopBarScreen&) = delete;
  TopBarScreen& operator=(const TopBarScreen&) = delete;

  /// The strip itself, which the shell carries across a transition; null when there is none.
  ui::Element* Bar() const { return bar_.get(); }
  ui::Label& Title() const { return *title_; }
  ui::Button& Back() const { return *back_; }

  /// Runs the back function once; its answer is not used.
  void GoBack();

 private:
  BackFunction goBack_;
  ui::Ref<> bar_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Button> back_;
  Connections connections_;
};

}  // namespace quennath::menus
