#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "menus/settings/setting_row.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/events.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {

class SettingsLender;

/// The steps of the first-run setup.
enum class SetupStep : std::int32_t {
  Language = 0,
  Sound = 1,
  Readability = 2,
  PlaceholderArt = 3
};

/// The panel that walks a new player through a few settings at the first launch: the interface
/// language, the sound, readability and the AI placeholder art, one step at a time with a counter,
/// pips, a title, a line and that step's settings rows, over SKIP, BACK and NEXT (FINISH on the
/// last). Its notice-only mode shows the placeholder-art step alone.
///
/// It keeps no settings: its rows are lent by the settings screen, so a change in one is stored,
/// applied and saved exactly as there, and every phrase is said again when the language changes.
/// The menu shell makes it on first need in its "Setup" layer, sends it the back key while it
/// shows, and hears `closed`. It runs its own focus: Tab and Shift+Tab go round the step's toggles
/// and dropdowns and the footer, Return presses, and the toolkit's navigation is swallowed. Main
/// thread.
class SetupOverlay {
 public:
  static constexpr std::array<SetupStep, 4> Order = {
      SetupStep::Language, SetupStep::Sound, SetupStep::Readability, SetupStep::PlaceholderArt};
  static constexpr std::array<SetupStep, 1> Notice = {SetupStep::PlaceholderArt};
  static constexpr std::string_view CountWords = "STEP {0} OF {1}";
  static constexpr std::string_view WelcomeWords = "WELCOME TO QUENNATH TCG";
  static constexpr std::string_view LaterWords = "You can change all of this later under Settings.";
  static constexpr std::string_view PipOnClass = "setup__pip--on";
  static constexpr std::string_view Sheet = "styles/setup.css";

  /// Lends every row at once, so the settings screen comes first. Throws `ArgumentError` on
  /// "layer", "settings" or "closed", the first one missing, and passes on the lender's refusal of
  /// a key, building nothing.
  SetupOverlay(ui::Element* layer, SettingsLender* settings, std::function<void()> closed);
  SetupOverlay(const SetupOverlay&) = delete;
  SetupOverlay& operator=(const SetupOverlay&) = delete;
  ~SetupOverlay();

  /// The full setup on its first step.
  void Open();
  /// The placeholder-art step alone.
  void OpenNotice();
  void Show(SetupStep step);
  void Next();
  void Previous();
  void Skip() { Close(); }
  void Finish() { Close(); }
  /// The back key: closes an open list, or else steps back.
  void GoBack();
  /// Closes the first open dropdown list among the rows; whether there was one.
  bool CloseList();
  /// Throws `ArgumentError` on "key" for a key the setup has no row of.
  SettingRow& Row(std::string_view key);
  /// Moves the focus `step` places round `FocusOrder`.
  void Move(int step);

  /// The row keys of a step; the readability step's are the settings screen's Accessibility tab.
  std::vector<std::string> KeysOf(SetupStep step) const;
  static std::string_view TitleOf(SetupStep step);
  static std::string_view LineOf(SetupStep step);
  /// "step-" and the step's name in lower case.
  static std::string PageName(SetupStep step);

  bool Showing() const { return showing_; }
  /// Gives the keys back to NEXT, as opening does: a loading screen that closed over the setup
  /// hands them on here rather than to the screen beneath.
  void TakeTheKeys() {
    if (showing_) next_->Focus();
  }
  SetupStep Step() const { return step_; }
  bool NoticeOnly() const { return taken_.size() == 1; }
  /// The placeholder-art step has shown, in either mode; never cleared.
  bool SawPlaceholderArt() const { return sawPlaceholderArt_; }
  std::span<const SettingRow> Rows() const { return rows_; }
  /// The current step's toggles and dropdown buttons, then SKIP unless notice-only, BACK past the
  /// first step, and NEXT.
  std::vector<ui::Element*> FocusOrder() const;
  SettingsLender& Settings() const { return *settings_; }

  const ui::Ref<>& Root() const { return root_; }
  const ui::Ref<>& Plate() const { return plate_; }
  const ui::Ref<>& Head() const { return head_; }
  ui::Label& Steps() const { return *steps_; }
  ui::Label& Welcome() const { return *welcome_; }
  ui::Label& Title() const { return *title_; }
  ui::Label& Line() const { return *line_; }
  ui::Label& Later() const { return *later_; }
  ui::Element& Page(SetupStep step) const { return *pages_.at(step); }
  std::span<const ui::Ref<>> Pips() const { return pips_; }
  ui::Button& SkipButton() const { return *skip_; }
  ui::Button& BackButton() const { return *back_; }
  ui::Button& NextButton() const { return *next_; }

 private:
  void Raise(SetupStep step);
  void Close();
  int At() const;
  int Holding() const;
  void Typed(ui::KeyDownEvent& key);
  void Pressed();

  std::vector<SetupStep> taken_{Order.begin(), Order.end()};
  SettingsLender* settings_;
  std::function<void()> closed_;
  std::vector<SettingRow> rows_;
  std::map<SetupStep, ui::Ref<>> pages_;
  std::vector<ui::Ref<>> pips_;

  ui::Ref<> root_;
  ui::Ref<> plate_;
  ui::Ref<> head_;
  ui::Ref<ui::Label> steps_;
  ui::Ref<ui::Label> welcome_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Label> line_;
  ui::Ref<ui::Label> later_;
  ui::Ref<ui::Button> skip_;
  ui::Ref<ui::Button> back_;
  ui::Ref<ui::Button> next_;
  ui::Ref<ui::Label> nextLabel_;

  SetupStep step_ = SetupStep::Language;
  bool showing_ = false;
  bool sawPlaceholderArt_ = false;
  std::weak_ptr<ui::Element> caretWas_;
  Connections connections_;
};

}  // namespace quennath::menus
