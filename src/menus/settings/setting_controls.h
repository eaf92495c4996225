#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"

namespace quennath::menus {

/// `value` to the nearest whole number, a half to the even one, whatever rounding mode the thread
/// was left in.
double RoundHalfEven(double value);

/// One choice of a chip row or a dropdown: what is stored, and what is shown. A value, copied.
struct SettingOption {
  SettingOption(std::string value, std::string label, bool phrase = false);
  /// An option whose label is an English menu phrase, shown in the interface language.
  static SettingOption Worded(std::string value, std::string english);

  /// The label as the player reads it: translated when it is a phrase, else as it stands.
  std::string Shown() const;

  std::string Value;
  std::string Label;
  /// Whether `Label` is a menu phrase. Numbers, languages' own names, decks and resolutions are
  /// not.
  bool Phrase = false;
};

// The five controls through which the settings screen, the first-run setup and the in-duel panel
// edit the settings. Each builds its own children; style classes carry the look. `Set` shows a
// value without reporting it; the player's action (`Flip`, `Choose`, `Commit`) reports it, unless
// the control or something above it is disabled. They know no settings keys: their owner stores
// what they report. Owned by the tree they are added to; main thread.

/// An on/off switch: "toggle", "toggle--on" while on, a "knob" and a "word" that says ON or OFF.
class SettingToggle : public ui::Element {
 public:
  SettingToggle();

  bool On() const { return on_; }
  void Set(bool on);
  /// Inverts and reports, then sounds.
  void Flip();
  Signal<bool>& Changed() { return changed_; }

 private:
  ui::Ref<ui::Label> word_;
  bool on_ = false;
  Signal<bool> changed_;
};

/// A row of chips, one for each option, the chosen one "chip--on".
class SettingChoice : public ui::Element {
 public:
  explicit SettingChoice(std::vector<SettingOption> choices);

  const std::string& Value() const { return value_; }
  std::span<const SettingOption> Options() const { return options_; }
  std::span<const ui::Ref<ui::Label>> Chips() const { return chips_; }
  void Set(std::string_view value);
  void Choose(std::string_view value);
  Signal<const std::string&>& Changed() { return changed_; }

 private:
  std::vector<SettingOption> options_;
  std::vector<ui::Ref<ui::Label>> chips_;
  std::string value_;
  Signal<const std::string&> changed_;
};

/// A button that opens a list of the options over `overlay`, above or below itself as there is
/// room. Only choosing, the button, new options and `Close` close the list; a press elsewhere
/// does not. The list lives in the overlay, which the dropdown does not keep alive.
class SettingDropdown : public ui::Element {
 public:
  static constexpr float LongestList = 280;
  static constexpr float RowHeight = 30;
  static constexpr float TouchRowHeight = 66;
  static constexpr float PanelEdges = 12;
  static constexpr float Gap = 4;

  /// Throws `ArgumentError` for a null overlay.
  SettingDropdown(const ui::Ref<>& overlay, std::vector<SettingOption> choices);
  ~SettingDropdown() override;

  const std::string& Value() const { return value_; }
  /// Where the list may reach; none for the overlay's whole height.
  ui::Element* Bounds() const { return bounds_.lock().get(); }
  void SetBounds(const ui::Ref<>& bounds) { bounds_ = bounds; }
  bool IsOpen() const { return list_ != nullptr; }
  ui::Button& Button() const { return *button_; }
  ui::Label& Chosen() const { return *chosen_; }
  std::span<const SettingOption> Choices() const { return options_; }
  /// The open list's rows, in order; empty while closed.
  std::vector<ui::Ref<ui::Button>> Rows() const;
  ui::ScrollView* Scroll() const { return scroll_.get(); }
  ui::Element* List() const { return list_.get(); }

  /// Closes the list and shows the current value among the new options.
  void Options(std::vector<SettingOption> choices);
  /// Keeps the value even when no option has it; the label is then empty.
  void Set(std::string_view value);
  /// Shows a menu phrase in the button in place of the chosen option's label.
  void Say(std::string_view english);
  void Toggle();
  void Open();
  void Close();
  void Choose(std::string_view value);
  Signal<const std::string&>& Changed() { return changed_; }

 private:
  float RowHeightHere() const;
  void Place(ui::Element& overlay);

  std::weak_ptr<ui::Element> overlay_;
  ui::Ref<ui::Button> button_;
  ui::Ref<ui::Label> chosen_;
  std::vector<SettingOption> options_;
  ui::Ref<> list_;
  ui::Ref<ui::ScrollView> scroll_;
  std::string value_;
  std::weak_ptr<ui::Element> bounds_;
  Signal<const std::string&> changed_;
  /// The wait for the open list's first layout, to bring the current row into view.
  sigc::connection revealing_;
};

/// A track with a knob and a readout. A drag reports on every move; a tick sounds each time the
/// value crosses into another notch: a step, or a twentieth of a free range.
class SettingSlider : public ui::Element {
 public:
  using Format = std::function<std::string(double)>;

  static constexpr float TrackWidth = 190;
  static constexpr int FreeNotches = 20;

  /// Throws `ArgumentError` for a range that is empty or reversed, or a null format. A step of 0
  /// or below leaves the value free. Starts at the minimum.
  SettingSlider(double minimum, double maximum, Format format, double step = 0);

  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }
  double Step() const { return step_; }
  double Value() const { return value_; }
  bool Dragging() const { return dragging_; }
  ui::Label& Readout() const { return *readout_; }
  ui::Element& Hit() const { return *hit_; }
  ui::Element& Track() const { return *track_; }

  /// Snapped to the step, half to even, then held to the range.
  void Set(double value);
  /// `x` across the track, in its own coordinates.
  void Drag(float x);
  void Choose(double value);
  Signal<double>& Changed() { return changed_; }

  /// "50%" for 0.5.
  static std::string Percent(double value);
  /// "3s", "2.2s" for 2.25, and the phrase "OFF" for 0 and below.
  static std::string Seconds(double value);

 private:
  int NotchOf(double value) const;
  void EndDrag();

  ui::Ref<> hit_;
  ui::Ref<> track_;
  ui::Ref<> fill_;
  ui::Ref<> knob_;
  ui::Ref<ui::Label> readout_;
  Format format_;
  bool dragging_ = false;
  double minimum_;
  double maximum_;
  double step_;
  double value_ = 0;
  Signal<double> changed_;
};

/// A one-line field that commits its text on leaving it and on Return or keypad Enter.
class SettingField : public ui::Element {
 public:
  SettingField();

  ui::TextField& Field() const { return *field_; }
  void Set(std::string_view text);
  void Commit(std::string_view text);
  Signal<const std::string&>& Committed() { return committed_; }

 private:
  ui::Ref<ui::TextField> field_;
  Signal<const std::string&> committed_;
};

}  // namespace quennath::menus
