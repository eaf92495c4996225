#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "menus/kit/guide_step.h"
#include "menus/kit/menu_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/events.h"
#include "platform/ui/scheduler.h"
#include "platform/ui/text_element.h"
#include "presentation/motion/guide_look.h"

namespace quennath::menus {

/// Shows a menu screen's guide over it, one step at a time: the screen dimmed but for a hole
/// around what the step is about, a pulsing ring round the hole, and a callout with the step
/// count, the title, the body and SKIP, BACK and NEXT (FINISH on the last step). Tab, Shift+Tab
/// and Return go round and press the footer; the toolkit's own navigation is swallowed.
///
/// The menu shell makes one in its "Guide" layer, opens it when a screen's guide is due, places it
/// each frame while it shows and records the guide once `done` hears of it. Finishing and skipping
/// report the guide seen; leaving does not. Main thread.
class GuideOverlay {
 public:
  static constexpr std::string_view RootName = "guide";
  static constexpr std::string_view VeilName = "guide-veil";
  static constexpr std::string_view ScrimClass = "guide__veil";
  static constexpr std::string_view DimClass = presentation::GuideLook::DimClass;
  static constexpr std::string_view RingClass = presentation::GuideLook::RingClass;
  static constexpr std::string_view RingLowClass = presentation::GuideLook::RingLowClass;
  static constexpr std::string_view StackedClass = presentation::GuideLook::StackedClass;
  static constexpr std::string_view NextClass = "guide__next";
  static constexpr int PulseMilliseconds = presentation::GuideLook::PulseMilliseconds;
  static constexpr float Still = 0.01f;
  static constexpr std::string_view CountWords = "STEP {0} OF {1}";
  static constexpr std::string_view Sheet = "styles/guide.css";

  /// `quiet` tells whether the ring must stay still; `done` hears each guide finished or skipped.
  /// Throws `ArgumentError` on "layer", "quiet" or "done", the first one missing.
  GuideOverlay(ui::Element* layer, std::function<bool()> quiet,
               std::function<void(MenuScreen)> done);
  GuideOverlay(const GuideOverlay&) = delete;
  GuideOverlay& operator=(const GuideOverlay&) = delete;
  ~GuideOverlay();

  /// Opens the screen's guide on its first step; while one shows, replaces it without a sound and
  /// keeps the focus it will give back. Throws `ArgumentError` on "steps" for none and on
  /// "screenTree" for a missing tree.
  void Open(MenuScreen screen, ui::Element* screenTree, std::vector<GuideStep> steps);
  /// Throws `ArgumentError` on "step" outside the open guide.
  void Show(int step);
  void Next();
  void Previous();
  void Finish() { Close(true); }
  void Skip() { Close(true); }
  /// Closes without reporting the guide seen, as when the screen changes.
  void Leave() { Close(false); }
  /// Keeps the veil and the callout on what the step points at.
  void Place() { look_.Place(); }

  bool Showing() const { return showing_; }
  std::optional<MenuScreen> Screen() const { return screen_; }
  int Step() const { return step_; }
  const std::vector<GuideStep>& Shown() const { return shown_; }
  const std::vector<ui::Ref<>>& Targets() const { return targets_; }
  ui::Element* Target() const { return targets_.empty() ? nullptr : targets_.front().get(); }
  bool Placed() const { return look_.Placed(); }

  const ui::Ref<>& Root() const { return look_.Root(); }
  const ui::Ref<>& Veil() const { return look_.Field(); }
  const ui::Ref<>& Ring() const { return look_.Ring(); }
  const ui::Ref<>& Callout() const { return look_.Callout(); }
  const ui::Ref<ui::Label>& Count() const { return look_.Count(); }
  const ui::Ref<ui::Label>& Title() const { return look_.Title(); }
  const ui::Ref<ui::Label>& Body() const { return look_.Body(); }
  const ui::Ref<>& Foot() const { return look_.Foot(); }
  ui::Button& SkipButton() const { return *skip_; }
  ui::Button& BackButton() const { return *back_; }
  ui::Button& NextButton() const { return *next_; }

  /// Skip, Back from the second step on, then Next.
  std::vector<ui::Button*> FocusOrder() const;

 private:
  void Close(bool seen);
  /// Focuses `button` now, or as soon as the callout is revealed: a hidden callout takes no focus.
  void Focus(ui::Button& button);
  void FocusWhenRevealed();
  std::optional<Rect> Cut() const;
  int Holding() const;
  void Move(int step);
  void Typed(ui::KeyDownEvent& key);
  void Pressed();

  presentation::GuideLook look_;
  std::function<void(MenuScreen)> done_;
  ui::Ref<ui::Button> skip_;
  ui::Ref<ui::Button> back_;
  ui::Ref<ui::Button> next_;
  ui::Ref<ui::Label> nextLabel_;

  std::vector<GuideStep> shown_;
  std::vector<ui::Ref<>> targets_;
  std::weak_ptr<ui::Element> tree_;
  std::weak_ptr<ui::Element> caretWas_;
  bool showing_ = false;
  std::optional<MenuScreen> screen_;
  int step_ = 0;
  std::weak_ptr<ui::Element> focusDue_;
  ui::Timer focusing_;
  Connections connections_;
};

}  // namespace quennath::menus
