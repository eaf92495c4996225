/*
 * Builds the controls that edit a setting and turns clicks, drags and typing into reported values.
 * Constructors wire input events to the same public methods that code can call, so both take one
 * path: the toggle, chips, dropdown and slider update themselves through `Set` and then emit,
 * while the field only emits what was typed. The dropdown's list is the one part that lives
 * outside its control, in the overlay, so `Close` and the destructor have to take it out again.
 */
#include "menus/settings/setting_controls.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "menus/kit/phone_typing.h"
#include "menus/kit/touch_targets.h"
#include "platform/host/device.h"
#include "platform/host/text_entry.h"
#include "platform/math/color.h"
#include "presentation/services/sound_cue.h"
#include "presentation/services/sounds.h"
#include "presentation/services/touch_layout.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;
namespace style = ui::style;

constexpr Color kWordColour{0.91f, 0.86f, 0.80f, 1};
constexpr Color kChosenColour{0.83f, 0.78f, 0.72f, 1};
// Width of the dropdown and its button, and the fallback for the open list when the button has no
// usable width yet.
constexpr float kDropdownWidth = 200;
/// What the list keeps clear of the overlay's and the bounds' edges.
constexpr float kMargin = 8;

/// The class through which a phone's layout enlarges an element's touch area.
void Pressable(ui::Element& element) { TouchTargets::Pressable(element); }

// Turns NaN and infinities into 0, so that one unusable coordinate does not spread through the
// sums and comparisons in `Place`.
float FiniteOr0(float value) { return std::isfinite(value) ? value : 0; }

// The function holds its own copy of the option, so the label does not depend on the list the
// option came from; `SettingDropdown::Options` can replace that list while the label stays.
void BindOption(ui::TextElement& label, const SettingOption& option) {
  MenuWords::Put(label, [option] { return option.Shown(); });
}

/// Invariant digits with at most one decimal, and none when it is zero.
std::string OneDecimal(double value) {
  // Works in whole tenths so that the rounding happens once: 2.25 becomes 22.5, then 22, and reads
  // "2.2", while 3.0 becomes 30 and reads "3".
  const auto tenths = static_cast<long long>(RoundHalfEven(value * 10));
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(std::llabs(tenths % 10));
  // Integer division drops the sign between -0.9 and -0.1: -5 tenths gives 0 and ".5", so the
  // minus is put back here. From -10 tenths down, the whole part carries it already.
  if (tenths < 0 && tenths > -10) text = "-" + text;
  return text;
}

}  // namespace

// `nearbyint` follows the thread's current rounding mode, so the mode is set to nearest for the
// one call and then restored, leaving the caller's arithmetic unchanged. 2.5 gives 2 and 3.5 gives
// 4.
double RoundHalfEven(double value) {
  // Without this the optimiser may round before the mode is set, in whatever mode it finds.
#pragma STDC FENV_ACCESS ON
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(mode);
  return rounded;
}

SettingOption::SettingOption(std::string value, std::string label, bool phrase)
    : Value(std::move(value)), Label(std::move(label)), Phrase(phrase) {}

SettingOption SettingOption::Worded(std::string value, std::string english) {
  return {std::move(value), std::move(english), true};
}

std::string SettingOption::Shown() const {
  return Phrase ? std::string(MenuWords::Say(Label)) : Label;
}

// The toggle.

SettingToggle::SettingToggle() {
  AddClass("toggle");
  Style().Set(style::Width, ui::Length(62));
  Style().Set(style::FlexDirection, ui::FlexDirection::Row);
  Style().Set(style::JustifyContent, ui::Justify::SpaceBetween);
  const auto knob = ui::Make();
  knob->SetName("knob");
  knob->AddClass("toggle__knob");
  knob->SetPicking(ui::Picking::Ignore);
  Add(knob);
  word_ = ui::Make<ui::Label>();
  word_->SetName("word");
  word_->AddClass("t-display");
  word_->AddClass("t-caption");
  word_->Style().Set(style::Color, kWordColour);
  word_->SetPicking(ui::Picking::Ignore);
  Add(word_);
  Pressable(*this);
  // Goes through `Flip`, so a click on a disabled toggle does nothing.
  EventTarget::On<ui::ClickEvent>([this] { Flip(); });
  // `on_` is already false, but the word is still blank; this call writes OFF into it. It has to
  // come after `word_` is made.
  Set(false);
}

void SettingToggle::Set(bool on) {
  on_ = on;
  SetClass("toggle--on", on);
  MenuWords::Put(*word_, on ? "ON" : "OFF");
}

// The state changes before the signal goes out, so a listener that reads `On()` sees the new
// value.
void SettingToggle::Flip() {
  if (!IsEnabled()) return;
  Set(!on_);
  changed_.emit(on_);
  Sounds::Play(SoundCue::UiToggle);
}

// The chip row.

SettingChoice::SettingChoice(std::vector<SettingOption> choices) : options_(std::move(choices)) {
  Style().Set(style::FlexDirection, ui::FlexDirection::Row);
  Style().Set(style::AlignItems, ui::Align::Center);
  for (const SettingOption& option : options_) {
    const auto chip = ui::Make<ui::Label>();
    // The name is built from the stored value, not the label, so it stays the same in every
    // language.
    chip->SetName("chip-" + option.Value);
    chip->AddClass("chip");
    chip->AddClass("t-display");
    chip->Style().Set(style::MarginLeft, ui::Length(4));
    BindOption(*chip, option);
    Pressable(*chip);
    chip->On<ui::ClickEvent>([this, value = option.Value] { Choose(value); });
    chips_.push_back(chip);
    Add(chip);
  }
}

// `chips_` and `options_` are filled together and share their indexes. A value that no option has
// is still kept in `value_`, with every chip off.
void SettingChoice::Set(std::string_view value) {
  value_ = std::string(value);
  for (std::size_t i = 0; i < options_.size(); ++i)
    chips_[i]->SetClass("chip--on", options_[i].Value == value_);
}

// Choosing the chip that is already on reports and sounds again; there is no check for an
// unchanged value.
void SettingChoice::Choose(std::string_view value) {
  if (!IsEnabled()) return;
  Set(value);
  changed_.emit(value_);
  Sounds::Play(SoundCue::UiToggle);
}

// The dropdown.

SettingDropdown::SettingDropdown(const ui::Ref<>& overlay, std::vector<SettingOption> choices) {
  if (!overlay) throw ArgumentError("overlay", "a dropdown needs an overlay to open its list on");
  // Held weakly, so the dropdown does not extend the overlay's life; `Open` has to lock it and
  // does nothing once it is gone.
  overlay_ = overlay;
  Style().Set(style::Width, ui::Length(kDropdownWidth));
  button_ = ui::Make<ui::Button>();
  button_->SetName("dropdown");
  button_->AddClass("dropdown");
  button_->AddClass("t-display");
  button_->Style().Set(style::Width, ui::Length(kDropdownWidth));
  button_->Style().Set(style::FlexDirection, ui::FlexDirection::Row);
  button_->Style().Set(style::JustifyContent, ui::Justify::SpaceBetween);
  chosen_ = ui::Make<ui::Label>();
  chosen_->SetName("chosen");
  chosen_->AddClass("t-display");
  chosen_->Style().Set(style::FontSize, 10.5f);
  chosen_->Style().Set(style::LetterSpacing, 1.7f);
  chosen_->Style().Set(style::Color, kChosenColour);
  chosen_->SetPicking(ui::Picking::Ignore);
  button_->Add(chosen_);
  const auto chevron = ui::Make<ui::Label>("\u25BE");
  chevron->SetName("chevron");
  chevron->Style().Set(style::FontSize, 10.f);
  chevron->Style().Set(style::Color, kChosenColour);
  chevron->SetPicking(ui::Picking::Ignore);
  button_->Add(chevron);
  button_->Clicked().connect([this] { Toggle(); });
  Add(button_);
  // Fills the options through the public method, which also sets the button's label. That needs
  // `chosen_`, so it comes last; the `Close` inside it returns at once because no list exists yet.
  Options(std::move(choices));
}

// The layout handler captures `this`, so it is disconnected first. The list hangs in the overlay
// and would stay on screen after the dropdown was gone if it were not removed here.
SettingDropdown::~SettingDropdown() {
  revealing_.disconnect();
  if (list_) list_->RemoveFromParent();
}

std::vector<ui::Ref<ui::Button>> SettingDropdown::Rows() const {
  if (!list_) return {};
  return list_->FindAll<ui::Button>("dropdown__row");
}

// Closes first because the open rows were built from the old options. The stored value survives
// the change and is matched against the new ones.
void SettingDropdown::Options(std::vector<SettingOption> choices) {
  Close();
  options_ = std::move(choices);
  Set(std::string(value_));
}

// The loop does not stop at a match, so if two options share a value, the later one's label is
// shown.
void SettingDropdown::Set(std::string_view value) {
  value_ = std::string(value);
  const SettingOption* match = nullptr;
  for (const SettingOption& option : options_)
    if (option.Value == value_) match = &option;
  if (match)
    BindOption(*chosen_, *match);
  else
    MenuWords::Put(*chosen_, [] { return std::string(); });
}

// Leaves `value_` alone: the phrase only covers the label until the next `Set` or `Options`.
void SettingDropdown::Say(std::string_view english) { MenuWords::Put(*chosen_, english); }

void SettingDropdown::Toggle() {
  if (IsOpen())
    Close();
  else
    Open();
}

// Does nothing if the list is open, the control is disabled or the overlay is gone. Rows are made
// anew on each opening, so the list always reflects the current options and value.
void SettingDropdown::Open() {
  const ui::Ref<> overlay = overlay_.lock();
  if (IsOpen() || !IsEnabled() || !overlay) return;
  list_ = ui::Make();
  list_->SetName("dropdown-list");
  list_->AddClass("dropdown__panel");
  list_->Style().Set(style::Position, ui::Position::Absolute);
  scroll_ = ui::Make<ui::ScrollView>(ui::ScrollMode::Vertical);
  scroll_->SetName("dropdown-scroll");
  scroll_->HorizontalScroller().SetVisibility(ui::ScrollerVisibility::Never);
  scroll_->VerticalScroller().SetVisibility(ui::ScrollerVisibility::WhenNeeded);
  list_->Add(scroll_);

  // `weak_from_this` gives an empty pointer unless a shared pointer owns the dropdown, and the
  // rows' clicks would then do nothing.
  const std::weak_ptr<ui::Element> self = weak_from_this();
  ui::Ref<ui::Button> current;
  for (const SettingOption& option : options_) {
    const auto row = ui::Make<ui::Button>();
    row->SetName("row-" + option.Value);
    row->AddClass("dropdown__row");
    row->AddClass("t-display");
    BindOption(*row, option);
    // The row lives in the overlay, which may outlast the dropdown.
    row->Clicked().connect([self, value = option.Value] {
      if (const auto dropdown = std::static_pointer_cast<SettingDropdown>(self.lock()))
        dropdown->Choose(value);
    });
    if (option.Value == value_) current = row;
    scroll_->Add(row);
  }

  // Placed before it joins the overlay, so its position and height limit are already set when it
  // is first laid out.
  Place(*overlay);
  overlay->Add(list_);
  button_->AddClass("dropdown--active");

  if (current) {
    ui::ScrollView* scroll = scroll_.get();
    const std::weak_ptr<ui::Button> row = current;
    // Scrolling to the current row needs the row's laid-out position, which does not exist yet, so
    // it waits for the scroll view's first change of size. The handler disconnects itself then, so
    // later layouts do not pull the list back while the player scrolls.
    revealing_ = scroll_->On<ui::GeometryEvent>([this, scroll, row](ui::GeometryEvent& change) {
      if (change.New.Size() == change.Old.Size()) return;
      revealing_.disconnect();
      if (const auto shown = row.lock()) scroll->ScrollTo(*shown);
    });
  }
}

float SettingDropdown::RowHeightHere() const {
  return presentation::TouchLayout::On(*this) ? TouchRowHeight : RowHeight;
}

// Opens the list below the button unless it does not fit there and there is more room above.
// Example: overlay 600 high, button from 500 to 530, ten rows of 30. `wanted` is 312 cut to 280,
// `below` is 62 and `above` 492, so it opens upwards with its bottom at 104 and a scroll height of
// 268.
void SettingDropdown::Place(ui::Element& overlay) {
  const float rowHeight = RowHeightHere();
  const Rect origin = overlay.WorldRect();
  const Rect shown = button_->WorldRect();
  // World positions are made relative to the overlay, since the list is positioned as its child.
  const float left = shown.X - origin.X;
  const float top = FiniteOr0(shown.Y - origin.Y);
  const float bottom = FiniteOr0(shown.Y - origin.Y + shown.Height);
  const float height = FiniteOr0(overlay.Layout().Height);

  float above = top - kMargin;
  // An overlay with no height yet counts as unlimited room below, so the list opens downwards
  // unless the bounds say otherwise.
  float below = height > 0 ? height - bottom - kMargin : std::numeric_limits<float>::infinity();
  if (const ui::Ref<> bounds = bounds_.lock()) {
    const Rect limit = bounds->WorldRect();
    const float boundsTop = FiniteOr0(limit.Y - origin.Y);
    const float boundsBottom = FiniteOr0(limit.Y - origin.Y + limit.Height);
    // Bounds can only narrow the room the overlay leaves, never widen it.
    above = std::min(above, top - boundsTop - kMargin);
    below = std::min(below, boundsBottom - bottom - kMargin);
  }

  const float wanted =
      std::min(static_cast<float>(options_.size()) * rowHeight + PanelEdges, LongestList);
  float room;
  // When neither side is large enough the roomier one wins, and a tie goes below. Each branch sets
  // the opposite edge to auto, so that only one edge fixes the list and its height follows its
  // content.
  if (below < wanted && above > below) {
    list_->Style().Set(style::Top, ui::Length::Auto());
    list_->Style().Set(style::Bottom, ui::Length(height - top + Gap));
    room = above;
  } else {
    list_->Style().Set(style::Top, ui::Length(bottom + Gap));
    list_->Style().Set(style::Bottom, ui::Length::Auto());
    room = below;
  }
  list_->Style().Set(style::Left, ui::Length(std::isfinite(left) ? left : 0));
  list_->Style().Set(style::Right, ui::Length::Auto());
  list_->Style().Set(
      style::Width,
      ui::Length(std::isfinite(shown.Width) && shown.Width > 0 ? shown.Width : kDropdownWidth));
  // The limit applies to the scroll view inside the panel, so the panel's own edges are taken off.
  // At least one row stays visible, however little room there is.
  scroll_->Style().Set(style::MaxHeight,
                       ui::Length(std::max(rowHeight, std::min(room, LongestList) - PanelEdges)));
}

// Does nothing when already closed, so callers need not check first.
void SettingDropdown::Close() {
  if (!list_) return;
  revealing_.disconnect();
  // The members are cleared before the removal, so code that runs because of it finds the dropdown
  // closed and a nested `Close` returns at once. The local reference keeps the list alive until it
  // is out of the overlay.
  const ui::Ref<> list = std::move(list_);
  list_ = nullptr;
  scroll_ = nullptr;
  list->RemoveFromParent();
  button_->RemoveClass("dropdown--active");
}

void SettingDropdown::Choose(std::string_view value) {
  // Copied before `Close`, because the view may point at the text held by the clicked row's
  // handler, and closing lets go of the rows.
  const std::string chosen(value);
  Close();
  Set(chosen);
  changed_.emit(chosen);
}

// The slider.

SettingSlider::SettingSlider(double minimum, double maximum, Format format, double step)
    : format_(std::move(format)), minimum_(minimum), maximum_(maximum), step_(std::max(0.0, step)) {
  // Written as a negated comparison so that NaN at either end is refused as well. The accepted
  // range is what lets `Set` and `NotchOf` divide by it.
  if (!(minimum < maximum)) throw ArgumentError("maximum", "a slider needs a range");
  // Checks the member because the parameter was moved from in the initialiser list.
  if (!format_) throw ArgumentError("format", "a slider needs a format for its readout");
  Style().Set(style::FlexDirection, ui::FlexDirection::Row);
  Style().Set(style::AlignItems, ui::Align::Center);

  hit_ = ui::Make();
  hit_->SetName("track-hit");
  hit_->AddClass("slider-hit");
  Pressable(*hit_);
  track_ = ui::Make();
  track_->SetName("track");
  track_->AddClass("slider-track");
  track_->Style().Set(style::Width, ui::Length(TrackWidth));
  track_->Style().Set(style::JustifyContent, ui::Justify::Center);
  // Track, fill and knob ignore the pointer, so `hit_` alone receives presses and a drag can start
  // anywhere on it.
  track_->SetPicking(ui::Picking::Ignore);
  fill_ = ui::Make();
  fill_->SetName("fill");
  fill_->AddClass("slider-fill");
  fill_->SetPicking(ui::Picking::Ignore);
  fill_->Style().Set(style::Position, ui::Position::Absolute);
  fill_->Style().Set(style::Left, ui::Length(0));
  fill_->Style().Set(style::Top, ui::Length(0));
  fill_->Style().Set(style::Bottom, ui::Length(0));
  knob_ = ui::Make();
  knob_->SetName("knob");
  knob_->AddClass("slider-knob");
  knob_->SetPicking(ui::Picking::Ignore);
  knob_->Style().Set(style::Position, ui::Position::Absolute);
  knob_->Style().Set(style::Top, ui::Length(-6));
  knob_->Style().Set(style::MarginLeft, ui::Length(-4.5f));
  track_->Add(fill_);
  track_->Add(knob_);
  hit_->Add(track_);
  Add(hit_);

  readout_ = ui::Make<ui::Label>();
  readout_->SetName("readout");
  readout_->AddClass("t-body");
  readout_->Style().Set(style::Width, ui::Length(44));
  readout_->Style().Set(style::MarginLeft, ui::Length(10));
  readout_->Style().Set(style::TextAlign, ui::TextAlign::Right);
  readout_->Style().Set(style::VerticalAlign, ui::VerticalAlign::Middle);
  readout_->Style().Set(style::FontSize, 12.f);
  readout_->Style().Set(style::Color, kWordColour);
  Add(readout_);

  hit_->On<ui::PointerDownEvent>([this](ui::PointerDownEvent& press) {
    if (!press.IsPrimary()) return;
    // Capturing the pointer keeps the moves coming after the finger or mouse leaves the track;
    // `Drag` holds such positions to the ends.
    hit_->CapturePointer(press.Id);
    dragging_ = true;
    Drag(track_->ToLocal(press.Position).x);
  });
  hit_->On<ui::PointerMoveEvent>([this](ui::PointerMoveEvent& move) {
    if (dragging_) Drag(track_->ToLocal(move.Position).x);
  });
  hit_->On<ui::PointerUpEvent>([this](ui::PointerUpEvent& release) {
    if (!dragging_) return;
    hit_->ReleasePointer(release.Id);
    EndDrag();
  });
  hit_->On<ui::PointerCancelEvent>([this] { EndDrag(); });
  // A drag may end by release, cancellation or lost capture, and more than one can arrive for the
  // same drag. `EndDrag` only clears a flag, so repeats do no harm.
  hit_->On<ui::CaptureLostEvent>([this] { EndDrag(); });
  // Comes last because `Set` writes to the fill, the knob and the readout.
  Set(minimum);
}

void SettingSlider::EndDrag() { dragging_ = false; }

// Steps are counted from the minimum, not from zero. The clamp follows the snap because rounding
// can pass the end: from 0 to 11 in steps of 4, a value of 11 snaps to 12 and is held to 11.
void SettingSlider::Set(double value) {
  if (step_ > 0) value = minimum_ + RoundHalfEven((value - minimum_) / step_) * step_;
  value_ = std::clamp(value, minimum_, maximum_);
  const float fraction =
      static_cast<float>(value_ - minimum_) / static_cast<float>(maximum_ - minimum_);
  fill_->Style().Set(style::Width, ui::Length::Percent(fraction * 100));
  knob_->Style().Set(style::Left, ui::Length::Percent(fraction * 100));
  // The function holds copies of the format and the value, so the readout does not refer back to
  // the slider.
  MenuWords::Put(*readout_, [format = format_, shown = value_] { return format(shown); });
}

// Before the first layout the track has no width, so the nominal `TrackWidth` stands in: 95 of 190
// gives a share of 0.5, the middle of the range.
void SettingSlider::Drag(float x) {
  const float width = track_->Layout().Width;
  const float across = width > 0 ? x / width : x / TrackWidth;
  const double share = std::clamp(static_cast<double>(across), 0.0, 1.0);
  Choose(minimum_ + (maximum_ - minimum_) * share);
}

// A free slider from 0 to 1 has notches of 0.05, so 0.52 falls in notch 10 and 0.53 in notch 11;
// moving between them ticks.
int SettingSlider::NotchOf(double value) const {
  const double notch = step_ > 0 ? step_ : (maximum_ - minimum_) / FreeNotches;
  return static_cast<int>(RoundHalfEven((value - minimum_) / notch));
}

void SettingSlider::Choose(double value) {
  if (!IsEnabled()) return;
  // Read before `Set` replaces the value, or there would be nothing to compare with. The signal
  // goes out on every call, the tick only when the notch changes.
  const int before = NotchOf(value_);
  Set(value);
  changed_.emit(value_);
  if (NotchOf(value_) != before) Sounds::Play(SoundCue::UiSliderTick);
}

// Rounds half to even like the other readouts: 0.125 gives 12.5 and reads "12%".
std::string SettingSlider::Percent(double value) {
  return std::to_string(static_cast<long long>(RoundHalfEven(value * 100))) + "%";
}

std::string SettingSlider::Seconds(double value) {
  // Tests the rounded tenths, not the value itself, so 0.04 reads OFF instead of "0s".
  const double tenths = RoundHalfEven(value * 10);
  if (tenths <= 0) return std::string(MenuWords::Say("OFF"));
  return OneDecimal(value) + "s";
}

// The field.

SettingField::SettingField() {
  Style().Set(style::Width, ui::Length(230));
  field_ = ui::Make<ui::TextField>();
  field_->SetName("field");
  field_->AddClass("field");
  field_->AddClass("t-body");
  field_->Style().Set(style::Height, ui::Length(32));
  field_->Style().Set(style::FontSize, 12.f);
  field_->Style().SetMargin(ui::Length(0));
  // A tap focuses it on a phone and the lift keeps it above the keyboard; its Done key lets go of
  // the field, which commits it.
  PhoneTyping::Field(field_.get(), host::KeyboardKind::Url);
  // Leaving the field commits whether or not the text changed, and also after Enter has committed
  // it, so listeners must accept the same text twice.
  field_->On<ui::BlurEvent>([this] { Commit(field_->Value()); });
  field_->On<ui::KeyDownEvent>([this](ui::KeyDownEvent& key) {
    if (key.IsEnter()) Commit(field_->Value());
  });
  Add(field_);
}

// Uses the silent setter, so showing a stored text does not raise the field's own change events.
void SettingField::Set(std::string_view text) { field_->SetValueSilently(text); }

// Takes the text as an argument, so code can commit a text without typing it; the field's display
// is not touched.
void SettingField::Commit(std::string_view text) {
  if (!IsEnabled() || committed_.empty()) return;
  committed_.emit(std::string(text));
}

}  // namespace quennath::menus
