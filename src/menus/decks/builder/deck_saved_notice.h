#pragma once

#include "core/clock.h"
#include "platform/ui/element.h"
#include "platform/ui/scheduler.h"

namespace quennath::ui {
class Label;
}

namespace quennath::menus {

/// The "DECK SAVED" notice in the deck builder's top bar: shown at a save, fading after 1.6 s
/// (the style sheet's "save-notice--fading" fades it over 0.5 s) and hidden once the fade is done.
/// A second save starts the timing afresh. Main thread; owned by `DeckBuilderScreen`, its steps
/// scheduled on the label itself.
class DeckSavedNotice {
 public:
  static constexpr Seconds Shown{1.6};
  static constexpr Seconds Fade{0.5};
  static constexpr std::string_view FadingClass = "save-notice--fading";

  explicit DeckSavedNotice(ui::Ref<ui::Label> label);

  void ShowSaved();
  /// Stops any pending fade and hide, and hides the notice.
  void Hide();

  bool Showing() const;
  bool Fading() const;

 private:
  void Stop();

  ui::Ref<ui::Label> label_;
  ui::Timer fading_, going_;
};

}  // namespace quennath::menus
