#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "menus/delivery/device_locale.h"
#include "menus/kit/menu_screen.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"

namespace quennath::menus {

class MenuShell;

/// How the menus lead a new player in, once the build is done: on the very first launch the
/// interface language comes from the device and the first-run setup opens over the menus; a player
/// who finished the setup but never saw the placeholder-art step gets that notice alone; and each
/// screen with a guide shows it once, the first time the player stands on it with nothing else in
/// the way. The settings' "setupDone", "placeholderArtNoticed" and "guidesSeen" carry all of it
/// across launches, and a save that fails only costs that memory: it is a warning, and the
/// onboarding goes on.
///
/// Part of the menu shell, which owns it; the overlays it makes live in the shell's parts until
/// the teardown. Main thread: the guide's watch runs on the built root's scheduler.
class ShellOnboarding {
 public:
  static constexpr std::string_view SetupDone = "setupDone";
  static constexpr std::string_view PlaceholderArtNoticed = "placeholderArtNoticed";

  explicit ShellOnboarding(MenuShell& shell);
  ShellOnboarding(const ShellOnboarding&) = delete;
  ShellOnboarding& operator=(const ShellOnboarding&) = delete;
  ~ShellOnboarding();

  /// Reads the device's language and country; the device's own by default.
  std::function<DeviceLocale()> Locale;
  /// The start-up loading screen's root while it is open, which stays over the setup and holds the
  /// guides back; the loading screen's owner plugs it in.
  std::function<ui::Element*()> Warmup;
  /// Whether the card-art loading screen is open; its owner plugs it in.
  std::function<bool()> CardArtLoading;

  /// Right after the build. Throws `InvalidOperationError` "this shell has not been built" on a
  /// shell without screens.
  void StartOnboarding();
  void StartGuides();
  void OpenSetup();
  void OpenNotice();
  void BuildSetup();
  /// Whether the player has seen the placeholder-art step.
  bool Noticed() const;

  /// What a change of screen means here: the dashboard may complete the setup, and the screen's
  /// guide may fall due.
  void Arrived(MenuScreen screen);
  void Due(MenuScreen screen);
  /// Each panel update: keeps an open guide placed, or opens the due one once nothing covers it.
  void KeepGuide();
  /// Something stands over the screens: a transition, the warm-up, the setup, the card-art
  /// loading screen, the update plate, the dialog or the avatar picker.
  bool Covered() const;
  /// Laid out with a size, and neither it nor anything up to `screenRoot` hidden.
  static bool Displayed(const ui::Element* element, const ui::Element& screenRoot);
  bool Placeholder(MenuScreen screen, std::string_view name) const;

  /// The guide overlay saw a screen's guide through.
  void GuideSeen(MenuScreen screen);
  /// The setup overlay closed.
  void SetupClosed();
  /// The dashboard is shown: the setup, once closed, counts as done.
  void Reached();

  bool Onboarding() const { return onboarding_; }
  std::optional<MenuScreen> GuideDue() const { return guideDue_; }
  /// Ends the guide's watch; for the shell's teardown.
  void TakeDown();

 private:
  void Save();
  void Apply();

  MenuShell& shell_;
  bool onboarding_ = false;
  std::optional<MenuScreen> guideDue_;
  ui::Timer guideWatch_;
};

}  // namespace quennath::menus
