#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <sigc++/connection.h>

#include "menus/kit/menu_screen.h"
#include "menus/shell/shell_parts.h"
#include "platform/host/device.h"
#include "platform/ui/events.h"
#include "presentation/services/duel_return.h"

namespace quennath::menus {

/// How the menus change screen: one screen of the placed trees shows at a time. `Display` leaves
/// the old screen, shows the new one and starts its arrival work; `Show` is the guarded step that
/// every button uses, which shows nothing past the sign-in screens while no session is signed in.
/// It also holds the back key, with its fixed order of what it closes first, and quitting.
///
/// Main thread; it works on the shell's parts, which outlive it.
class ShellNavigator {
 public:
  static constexpr std::string_view QuitTitle = "QUIT THE GAME?";
  static constexpr std::string_view QuitSentence = "Are you sure you want to close Quennath TCG?";
  static constexpr std::string_view QuitWord = "QUIT";
  static constexpr std::string_view KeepPlayingWord = "CANCEL";

  explicit ShellNavigator(ShellParts& parts);
  ~ShellNavigator();
  ShellNavigator(const ShellNavigator&) = delete;
  ShellNavigator& operator=(const ShellNavigator&) = delete;

  /// None before the first `Display`.
  std::optional<MenuScreen> Showing() const { return showing_; }
  /// Forgets the screen shown, ahead of the build's first `Display`.
  void Forget() { showing_.reset(); }

  /// Throws `InvalidOperationError` "this shell has not been built" before the build. Login and
  /// Register show always; the others only while signed in, and otherwise nothing changes.
  bool Show(MenuScreen screen);
  void Display(MenuScreen screen);
  /// Runs the store's whole filling at once; a store already filled has nothing left to fill.
  void FillStore();
  /// Where a finished duel said to go; only after the carried session was taken back.
  void Arrive(presentation::DuelDestination destination);
  /// Registers the elements that fly between screens.
  void Share();

  /// Subscribes the back key and the withholding of keys while something covers the screens.
  void ListenForBack(ui::Element& root);
  void StopListening();
  void Escape();
  bool CloseWhatIsOpen();
  /// The back action of every screen with a top bar: home when signed in, else the sign-in screen.
  bool Back();
  /// The sign-in screen's duel against the computer, past the sign-in guard.
  bool PlayVsAi();
  /// Opens the deck in the deck builder, which then goes back to matchmaking; false while the
  /// deck builder is not offered.
  bool EditDeckFromMatchmaking(const std::string& id);
  /// The deck manager's edit: the deck builder opens on the deck chosen there, if any, and goes
  /// back to the deck manager.
  void EditCards();

  bool BackFromTheDeckBuilder();
  bool SavedInTheDeckBuilder();
  bool BackToTheDeckManager();
  MenuScreen DeckBuilderReturn() const { return deckBuilderReturn_; }

  void ConfirmQuit();
  /// Every platform but the iPhone offers quitting.
  static bool Quits(host::Platform platform);
  void QuitGame();
  void ShowDialog(std::string_view title, std::string_view body, std::function<void()> agreed);
  void ShowDialog(std::string_view title, std::string_view body);

  /// Replaces quitting the application.
  std::function<void()> Quit;
  /// Replaces the running platform in the decision whether the game offers quitting.
  std::optional<host::Platform> Platform;
  /// Whether a scene crossing's plate covers the screens; the shared crossing's by default.
  std::function<bool()> Blocked;
  /// Hears each screen displayed, once it shows: the onboarding's hook.
  std::function<void(MenuScreen)> Displayed;

 private:
  void BackKey(ui::KeyDownEvent& event);
  /// The collection's page keys, while nothing covers it.
  void TurnKey(ui::KeyDownEvent& event);
  void BackNavigation(ui::NavigationCancelEvent& event);
  void BackPressed(ui::Event& event, bool byKey);
  void Withhold(ui::Event& event);
  void Leave(MenuScreen from, MenuScreen to);
  void ArriveAt(MenuScreen screen);
  bool Covered() const;

  ShellParts& parts_;
  std::optional<MenuScreen> showing_;
  MenuScreen deckBuilderReturn_ = MenuScreen::DeckManager;
  bool backwards_ = false;
  ui::Element* backListener_ = nullptr;
  std::int64_t backFrame_ = -1;
  bool backByKey_ = false;
  std::vector<sigc::connection> backConnections_;
};

}  // namespace quennath::menus
