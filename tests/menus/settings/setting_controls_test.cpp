/*
 * Drives the toggle, chip row, dropdown, slider and text field of the settings menu, by direct
 * calls and by simulated pointer and key input on a laid-out panel. The Controls fixture launches
 * that panel, listens for sound cues and offers an overlay on which Put places a control and steps
 * a frame. The tests hold the controls to one split: Set shows a value silently, while acts of the
 * player such as Flip, Choose, Drag and Commit report it through a signal. The arithmetic and
 * readout tests need no panel and build their sliders directly.
 */
#include "menus/settings/setting_controls.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"
#include "presentation/services/sounds.h"
#include "sound_fixtures.h"
#include "support/driver/driver.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using testing::ElementsAre;
using testing::IsEmpty;
namespace style = ui::style;

// Values are indexes and labels are ten times them, so a test can tell which of the two came
// through: Numbered(3) gives 0 as "0", 1 as "10" and 2 as "20".
std::vector<SettingOption> Numbered(int count) {
  std::vector<SettingOption> options;
  for (int i = 0; i < count; ++i) options.emplace_back(std::to_string(i), std::to_string(i * 10));
  return options;
}

/// A menus panel with a 600 by 400 overlay at its corner, where the controls stand.
class Controls : public testing::Test {
 protected:
  Controls() {
    game.Launch([this] {
      // Listening starts before any control exists, so the recorded cues cover a control's whole
      // life.
      heard = presentation::ListenToSounds();
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      overlay = ui::Make();
      overlay->SetName("overlay");
      overlay->Style().Set(style::Position, ui::Position::Absolute);
      overlay->Style().SetRect({0, 0, 600, 400});
      root.Add(overlay);
      // Sits at 500, below the 400-high overlay and left of where Put places controls by default.
      // A press here therefore lands outside them, and a pointer moved here is past the start of a
      // slider's track.
      aside = ui::Make<ui::Button>("ASIDE");
      aside->SetName("aside");
      aside->Style().Set(style::Position, ui::Position::Absolute);
      aside->Style().SetRect({0, 500, 40, 30});
      root.Add(aside);
    });
    game.Step();
  }

  /// Places `control` with its top left corner at (left, top) of the overlay.
  template <class T>
  T& Put(ui::Ref<T> control, float left = 100, float top = 20) {
    // Absolute placement keeps a control where the test puts it whatever else is on the overlay.
    // The closing Step lays it out, which clicks and measurements depend on.
    control->Style().Set(style::Position, ui::Position::Absolute);
    control->Style().Set(style::Left, ui::Length(left));
    control->Style().Set(style::Top, ui::Length(top));
    overlay->Add(control);
    game.Step();
    return *control;
  }

  std::vector<SoundCue> Cues() const { return heard->Cues(); }

  // Declared first and so destroyed last, after the element references and the heard sounds have
  // been released.
  Driver game;
  std::shared_ptr<presentation::HeardSounds> heard;
  ui::Ref<> overlay;
  ui::Ref<ui::Button> aside;
};

TEST_F(Controls, AToggleShowsWithoutReportingAndFlipsOnAPressWithItsSound) {
  auto& toggle = Put(ui::Make<SettingToggle>());
  std::vector<bool> heardOn;
  toggle.Changed().connect([&](bool on) { heardOn.push_back(on); });
  EXPECT_FALSE(toggle.On());
  EXPECT_FALSE(toggle.HasClass("toggle--on"));
  EXPECT_EQ(toggle.Find<ui::Label>("word")->Text(), "OFF");
  EXPECT_TRUE(toggle.HasClass("pressable"));

  // Set changes both the class and the word but must reach neither the signal nor the sounds,
  // otherwise loading stored settings would look like the player changing them.
  toggle.Set(true);
  EXPECT_TRUE(toggle.HasClass("toggle--on"));
  EXPECT_EQ(toggle.Find<ui::Label>("word")->Text(), "ON");
  EXPECT_THAT(heardOn, IsEmpty());
  EXPECT_THAT(Cues(), IsEmpty());

  // The toggle is on from Set, so the click turns it off and Flip turns it on again. Both take the
  // same path, with one report and one cue each.
  game.Click(toggle.shared_from_this());
  EXPECT_FALSE(toggle.On());
  EXPECT_EQ(toggle.Find<ui::Label>("word")->Text(), "OFF");
  toggle.Flip();
  EXPECT_THAT(heardOn, ElementsAre(false, true));
  EXPECT_THAT(Cues(), ElementsAre(SoundCue::UiToggle, SoundCue::UiToggle));
}

TEST_F(Controls, AChipRowMarksTheChosenChipAndAnUnknownValueMarksNone) {
  auto& chips = Put(ui::Make<SettingChoice>(std::vector<SettingOption>{
      SettingOption::Worded("slow", "SLOW"), SettingOption("normal", "NORMAL"),
      SettingOption("fast", "FAST")}));
  std::vector<std::string> chosen;
  chips.Changed().connect([&](const std::string& value) { chosen.push_back(value); });
  // Reads the mark of every chip, so an old mark left beside a new one would show.
  const auto marked = [&] {
    std::vector<bool> on;
    for (const auto& chip : chips.Chips()) on.push_back(chip->HasClass("chip--on"));
    return on;
  };
  ASSERT_EQ(chips.Chips().size(), 3u);
  EXPECT_EQ(chips.Chips()[0]->Name(), "chip-slow");
  EXPECT_EQ(chips.Chips()[0]->Text(), "SLOW");
  EXPECT_TRUE(chips.Chips()[2]->HasClass("pressable"));
  EXPECT_THAT(marked(), ElementsAre(false, false, false));

  chips.Set("normal");
  EXPECT_THAT(marked(), ElementsAre(false, true, false));
  EXPECT_THAT(chosen, IsEmpty());

  game.Click(chips.Chips()[2]);
  EXPECT_EQ(chips.Value(), "fast");
  EXPECT_THAT(marked(), ElementsAre(false, false, true));
  EXPECT_THAT(chosen, ElementsAre("fast"));
  EXPECT_THAT(Cues(), ElementsAre(SoundCue::UiToggle));

  // An unknown value is kept as it is and merely clears the marks; it is not swapped for one of
  // the options.
  chips.Set("turbo");
  EXPECT_EQ(chips.Value(), "turbo");
  EXPECT_THAT(marked(), ElementsAre(false, false, false));
}

TEST_F(Controls, ADisabledControlIgnoresThePlayerWhereverTheDisablingComesFrom) {
  auto& toggle = Put(ui::Make<SettingToggle>(), 10, 10);
  auto& chips = Put(ui::Make<SettingChoice>(Numbered(2)), 10, 50);
  auto& dropdown = Put(ui::Make<SettingDropdown>(overlay, Numbered(2)), 10, 90);
  auto& slider = Put(ui::Make<SettingSlider>(0, 1, &SettingSlider::Percent), 10, 130);
  auto& field = Put(ui::Make<SettingField>(), 10, 170);
  // The dropdown has no listener here; whether it obeyed is read from IsOpen instead.
  int reports = 0;
  toggle.Changed().connect([&](bool) { ++reports; });
  chips.Changed().connect([&](const std::string&) { ++reports; });
  slider.Changed().connect([&](double) { ++reports; });
  field.Committed().connect([&](const std::string&) { ++reports; });

  // Only the common ancestor is disabled, so each control has to heed the state it inherits and
  // not just its own flag. The direct calls below must be ignored just as a click would be.
  overlay->SetEnabled(false);
  game.Step();
  toggle.Flip();
  chips.Choose("1");
  slider.Choose(0.5);
  slider.Drag(150);
  field.Commit("http://example.test");
  dropdown.Open();
  dropdown.Toggle();
  EXPECT_EQ(reports, 0);
  EXPECT_FALSE(toggle.On());
  EXPECT_EQ(chips.Value(), "");
  EXPECT_EQ(slider.Value(), 0);
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_THAT(Cues(), IsEmpty());

  overlay->SetEnabled(true);
  game.Step();
  toggle.Flip();
  dropdown.Open();
  // The one report is the Flip. Opening the dropdown shows that enabling the ancestor again is
  // enough for it too.
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(dropdown.IsOpen());
}

TEST_F(Controls, AFieldCommitsOnLeavingEvenUnchangedAndOnEitherEnterWithoutLeaving) {
  auto& control = Put(ui::Make<SettingField>());
  std::vector<std::string> committed;
  // Committing with no listener must simply pass. It leaves no trace in the list, which is
  // connected afterwards.
  control.Commit("nobody listens yet");
  control.Committed().connect([&](const std::string& text) { committed.push_back(text); });
  control.Set("localhost:9001");
  EXPECT_EQ(control.Field().Value(), "localhost:9001");
  EXPECT_THAT(committed, IsEmpty());

  game.Click(control.Find("field"));
  // Both enter keys commit and leave the focus in the field, so the click on the other button is
  // what takes the focus away and commits a third time. The text never changed, hence three equal
  // entries.
  game.PressKey(host::Key::Return);
  game.PressKey(host::Key::KeypadEnter);
  EXPECT_TRUE(control.Field().HasFocus());
  game.Click("aside");
  EXPECT_THAT(committed, ElementsAre("localhost:9001", "localhost:9001", "localhost:9001"));
  EXPECT_THAT(Cues(), IsEmpty());
}

TEST_F(Controls, ADropdownShowsTheLastMatchingOptionOrNothingAndKeepsItsValue) {
  auto& dropdown = Put(ui::Make<SettingDropdown>(
      overlay, std::vector<SettingOption>{SettingOption("a", "FIRST"), SettingOption("b", "B"),
                                          SettingOption("a", "SECOND")}));
  EXPECT_EQ(dropdown.Button().Name(), "dropdown");
  EXPECT_TRUE(dropdown.Button().HasClass("dropdown"));
  // Two options share the value "a", and the later one supplies the text.
  dropdown.Set("a");
  EXPECT_EQ(dropdown.Chosen().Text(), "SECOND");
  dropdown.Set("z");
  EXPECT_EQ(dropdown.Value(), "z");
  EXPECT_EQ(dropdown.Chosen().Text(), "");
  // Say replaces only the shown text. The value is still "z", which is why the new options below
  // are matched against it and show "ZED".
  dropdown.Say("NO DECKS YET");
  EXPECT_EQ(dropdown.Chosen().Text(), "NO DECKS YET");
  dropdown.Options({SettingOption("z", "ZED")});
  EXPECT_EQ(dropdown.Chosen().Text(), "ZED");

  EXPECT_THROW(SettingDropdown(nullptr, {}), ArgumentError);
}

TEST_F(Controls, ADropdownListsItsOptionsOverTheOverlayAndClosesOnlyWhenTold) {
  auto& dropdown = Put(ui::Make<SettingDropdown>(overlay, Numbered(3)));
  std::vector<std::string> chosen;
  dropdown.Changed().connect([&](const std::string& value) { chosen.push_back(value); });
  dropdown.Set("1");
  game.Click(dropdown.Button().shared_from_this());
  ASSERT_TRUE(dropdown.IsOpen());
  // The list hangs from the overlay and not from the dropdown, so closing has to remove it from
  // there.
  EXPECT_EQ(dropdown.List()->Parent(), overlay.get());
  EXPECT_EQ(dropdown.List()->Name(), "dropdown-list");
  EXPECT_TRUE(dropdown.Button().HasClass("dropdown--active"));
  std::vector<std::string> rows;
  // Rows are named by position and show the label, so the second reads "row-1 10".
  for (const auto& row : dropdown.Rows()) rows.push_back(row->Name() + " " + row->Text());
  EXPECT_THAT(rows, ElementsAre("row-0 0", "row-1 10", "row-2 20"));

  game.Click("aside");
  EXPECT_TRUE(dropdown.IsOpen()) << "a press elsewhere leaves it open";
  game.Click(dropdown.Rows()[2]);
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_FALSE(dropdown.Button().HasClass("dropdown--active"));
  EXPECT_EQ(overlay->Find("dropdown-list"), nullptr);
  EXPECT_EQ(dropdown.Chosen().Text(), "20");
  EXPECT_THAT(chosen, ElementsAre("2"));
  EXPECT_THAT(Cues(), IsEmpty()) << "the dropdown has no sound of its own";

  // New options close an open list, whose rows would otherwise stand for options that are gone.
  dropdown.Toggle();
  dropdown.Options(Numbered(1));
  EXPECT_FALSE(dropdown.IsOpen());
  dropdown.Open();
  game.Click(dropdown.Button().shared_from_this());
  EXPECT_FALSE(dropdown.IsOpen());
  EXPECT_THAT(dropdown.Rows(), IsEmpty());
}

TEST_F(Controls, ADropdownDiscardedWhileOpenTakesItsListWithIt) {
  // The test keeps its own reference so that it can let go of it. Taking the dropdown off its
  // parent and then resetting this reference discards the control, while its list is still a child
  // of the overlay and must be removed separately.
  auto dropdown = ui::Make<SettingDropdown>(overlay, Numbered(3));
  Put(dropdown);
  dropdown->Open();
  ASSERT_NE(overlay->Find("dropdown-list"), nullptr);
  dropdown->RemoveFromParent();
  dropdown.reset();
  game.Step();
  EXPECT_EQ(overlay->Find("dropdown-list"), nullptr);
}

// One situation to open a dropdown in, and the styles its list should get. In each case just one
// of listTop and listBottom is set, as the list is anchored at the edge facing the button, 4 away
// from it.
struct Placement {
  const char* what;
  int options;
  float top;
  float overlayHeight;
  bool touch;
  /// The list's top or its bottom from the overlay's bottom; the other is automatic.
  std::optional<float> listTop, listBottom;
  // The cap on the scrolling part. For equal room the button spans 185 to 215, leaving 400 - 215 -
  // 8 = 177 below and 185 - 8 = 177 above. The tie goes down, and 177 less 12 gives 165.
  float scrollMost;
};

TEST_F(Controls, ADropdownOpensWhereThereIsRoomAndHoldsItsListToIt) {
  // The button is 30 high, so its bottom is its top plus 30.
  const Placement cases[] = {
      {"room below", 7, 20, 400, false, 54, {}, 268},
      {"more room above", 7, 300, 400, false, {}, 104, 268},
      {"equal room goes down", 7, 185, 400, false, 219, {}, 165},
      {"no options still show a row", 0, 20, 60, false, {}, 44, 30},
      {"short list fits below", 3, 200, 400, false, 234, {}, 150},
      {"touch rows do not", 3, 200, 400, true, {}, 204, 180},
  };
  // With the top at 200 there is 162 below and 192 above. Three plain rows fit below, so the list
  // starts at 234 with a cap of 162 - 12 = 150. Three touch rows do not, so it opens upwards with
  // its bottom at 400 - 200 + 4 = 204 and a cap of 192 - 12 = 180. In the 60-high overlay only 12
  // is left above, yet the cap stays at 30.
  for (const Placement& c : cases) {
    overlay->Style().Set(style::Height, ui::Length(c.overlayHeight));
    // The cases share the overlay, so height and class are set in every round, also to clear what
    // the round before left. Both must be in place before Open, which picks the side.
    overlay->SetClass("touch--density", c.touch);
    auto dropdown = ui::Make<SettingDropdown>(overlay, Numbered(c.options));
    dropdown->Button().Style().Set(style::Height, ui::Length(30));
    Put(dropdown, 100, c.top);
    dropdown->Open();
    ASSERT_TRUE(dropdown->IsOpen()) << c.what;
    const ui::InlineStyle& list = dropdown->List()->Style();
    // Turns a keyword such as auto into no value, so the automatic side compares equal to an empty
    // expectation.
    const auto length = [](std::optional<ui::Length> value) -> std::optional<float> {
      if (!value || value->IsKeyword()) return std::nullopt;
      return value->Value;
    };
    EXPECT_EQ(length(list.Get(style::Top)), c.listTop) << c.what;
    EXPECT_EQ(length(list.Get(style::Bottom)), c.listBottom) << c.what;
    EXPECT_EQ(length(list.Get(style::Left)), 100.f) << c.what;
    EXPECT_EQ(length(list.Get(style::Width)), 200.f) << c.what;
    EXPECT_EQ(length(dropdown->Scroll()->Style().Get(style::MaxHeight)), c.scrollMost) << c.what;
    dropdown->Close();
    dropdown->RemoveFromParent();
  }
}

TEST_F(Controls, ADropdownKeepsItsListInsideItsBounds) {
  const auto bounds = ui::Make();
  bounds->Style().Set(style::Position, ui::Position::Absolute);
  // These bounds run from 100 to 380 of the overlay and cut the room at both ends: from 292 to 192
  // above the button and from 62 to 42 below it.
  bounds->Style().SetRect({0, 100, 600, 280});
  overlay->Add(bounds);
  auto& dropdown = Put(ui::Make<SettingDropdown>(overlay, Numbered(7)), 100, 300);
  dropdown.Button().Style().Set(style::Height, ui::Length(30));
  dropdown.SetBounds(bounds);
  game.Step();
  dropdown.Open();
  // Above: the smaller of 292 and 300 - 100 - 8; below: of 62 and 380 - 330 - 8.
  EXPECT_EQ(dropdown.List()->Style().Get(style::Bottom), ui::Length(104));
  // The 192 left above, less 12, gives 180; without the bounds the cap would be higher.
  EXPECT_EQ(dropdown.Scroll()->Style().Get(style::MaxHeight), ui::Length(180));
}

TEST_F(Controls, OpeningScrollsTheCurrentRowIntoViewOnceLaidOut) {
  auto& dropdown = Put(ui::Make<SettingDropdown>(overlay, Numbered(20)), 100, 20);
  dropdown.Set("19");
  dropdown.Open();
  // Rows have no positions until they are laid out, so the scrolling comes some frames after Open.
  game.Step(3);
  EXPECT_GT(dropdown.Scroll()->Offset().y, 0);
  dropdown.Close();

  // A value that no row has leaves the list at its top, which also shows that the earlier offset
  // is not carried over.
  dropdown.Set("none of them");
  dropdown.Open();
  game.Step(3);
  EXPECT_EQ(dropdown.Scroll()->Offset().y, 0);
}

TEST(SliderArithmetic, SnapsToItsStepHalfToEvenAndHoldsToItsRange) {
  const std::tuple<double, double, double, double, double> cases[] = {
      // minimum, maximum, step, set, shown
      {0, 5, 1, 2.5, 2},       {0, 5, 1, 3.5, 4},      {0, 5, 1, 7, 5},         {0, 5, 1, -2, 0},
      {0, 1, 0, 0.333, 0.333}, {0.85, 1.3, 0, 2, 1.3}, {0.85, 1.3, 0, 0, 0.85},
  };
  // With a step of 1, 2.5 lies midway and goes to the even 2, while 3.5 goes to 4. A step of 0
  // leaves 0.333 untouched, and values outside the range stop at its nearer end.
  for (const auto& [minimum, maximum, step, set, shown] : cases) {
    SettingSlider slider(minimum, maximum, &SettingSlider::Percent, step);
    slider.Set(set);
    EXPECT_DOUBLE_EQ(slider.Value(), shown) << minimum << ".." << maximum << " " << set;
  }
  // A negative step counts as 0, that is, as a free range.
  SettingSlider slider(0, 1, &SettingSlider::Percent, -3);
  EXPECT_EQ(slider.Step(), 0);
  EXPECT_EQ(slider.Value(), 0);
  EXPECT_EQ(slider.Readout().Text(), "0%");
  slider.Set(0.25);
  EXPECT_EQ(slider.Track().Find("fill")->Style().Get(style::Width), ui::Length::Percent(25));
  EXPECT_EQ(slider.Track().Find("knob")->Style().Get(style::Left), ui::Length::Percent(25));
  EXPECT_EQ(slider.Readout().Text(), "25%");

  // An empty or reversed range is refused, since a share of it could not be worked out; so is a
  // missing formatter.
  EXPECT_THROW(SettingSlider(1, 1, &SettingSlider::Percent), ArgumentError);
  EXPECT_THROW(SettingSlider(2, 1, &SettingSlider::Percent), ArgumentError);
  EXPECT_THROW(SettingSlider(0, 1, nullptr), ArgumentError);
}

TEST(RoundHalfEven, RoundsHalvesToEvenWhateverModeTheThreadIsInAndKeepsThatMode) {
  const int was = std::fegetround();
  // Rounding upwards would turn 0.5 into 1 and 2.4 into 3 in code that relied on the thread's
  // mode, so this mode exposes such a dependence. The old mode is put back at the end because
  // later tests run in the same thread.
  std::fesetround(FE_UPWARD);
  const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2},
                                             {-2.5, -2}, {2.4, 2}, {2.6, 3}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  std::fesetround(was);
}

TEST(SliderReadouts, ReadPercentsAndSecondsHalfToEven) {
  const std::pair<double, const char*> percents[] = {
      {0.125, "12%"}, {0.135, "14%"}, {0.5, "50%"}, {1, "100%"}, {0, "0%"}};
  // 0.125 is 12.5 percent and goes to the even 12.
  for (const auto& [value, text] : percents) EXPECT_EQ(SettingSlider::Percent(value), text);
  const std::pair<double, const char*> seconds[] = {
      {0, "OFF"}, {-1, "OFF"}, {1, "1s"}, {3, "3s"}, {2.25, "2.2s"}, {2.35, "2.4s"}, {0.5, "0.5s"}};
  // Seconds are rounded to tenths: 2.25 is 22.5 tenths and reads "2.2s". Whole numbers lose their
  // decimal, and zero or less reads "OFF".
  for (const auto& [value, text] : seconds) EXPECT_EQ(SettingSlider::Seconds(value), text) << value;
}

TEST_F(Controls, ASliderReportsEveryDragMoveAndTicksAsItsNotchChanges) {
  auto slider = ui::Make<SettingSlider>(0, 1, &SettingSlider::Percent);
  slider->Hit().Style().Set(style::Height, ui::Length(28));
  Put(slider, 100, 20);
  std::vector<double> values;
  slider->Changed().connect([&](double value) { values.push_back(value); });

  // The notches of a free range are its twentieths: 0.02 rounds to the first, 0.07 to the second.
  slider->Choose(0.02);
  slider->Choose(0.03);
  slider->Choose(0.07);
  slider->Choose(0.08);
  // Times twenty the four values are 0.4, 0.6, 1.4 and 1.6, which round to 0, 1, 1 and 2. Starting
  // from 0, the ticks therefore come with 0.03 and 0.08, while all four values are reported.
  EXPECT_THAT(Cues(), ElementsAre(SoundCue::UiSliderTick, SoundCue::UiSliderTick));
  EXPECT_THAT(values, ElementsAre(0.02, 0.03, 0.07, 0.08));

  values.clear();
  // Both records are emptied so that only the drag is counted, but the slider still stands at
  // 0.08.
  heard->requests.clear();
  game.Press(slider->Find("track-hit"));
  EXPECT_TRUE(slider->Dragging());
  game.MoveTo(slider->Find("readout"));
  game.MoveTo(slider->Find("readout"));
  game.MoveTo(ui::Ref<>(aside));
  game.Release();
  EXPECT_FALSE(slider->Dragging());
  const std::size_t dragged = values.size();
  game.MoveTo(slider->Find("track-hit"));
  EXPECT_EQ(values.size(), dragged) << "a move after the release is no drag";

  // The driver moves the pointer in steps: out over the readout, where the value rests at the top,
  // and back past the track's start.
  ASSERT_GE(values.size(), 4u);
  // The press itself reports, landing in the middle of the track. The last value is 0 because the
  // pointer ended to the left of the track's start.
  EXPECT_EQ(values.front(), 0.5);
  EXPECT_EQ(values.back(), 0);
  EXPECT_GE(std::count(values.begin(), values.end(), 1.0), 2) << "an unchanged move reports too";
  // Recounts the expected ticks from the reported values, so the test does not depend on how many
  // steps the driver takes between two points. The count starts from 0.08, where the slider stood
  // before the press.
  int ticks = 0;
  double notch = 0.08 * 20;
  for (double value : values) {
    if (std::nearbyint(value * 20) != std::nearbyint(notch)) ++ticks;
    notch = value * 20;
  }
  EXPECT_EQ(Cues().size(), static_cast<std::size_t>(ticks));
  EXPECT_THAT(Cues(), testing::Each(SoundCue::UiSliderTick));
  EXPECT_EQ(slider->Readout().Text(), "0%");
}

TEST(SliderDrag, ATrackNotLaidOutYetDividesBy190) {
  SettingSlider slider(0, 5, &SettingSlider::Seconds, 1);
  std::vector<double> values;
  slider.Changed().connect([&](double value) { values.push_back(value); });
  // Without a layout, 95 / 190 is half of the range, or 2.5, which the step of 1 turns into 2.
  // Positions past either end give the end values.
  slider.Drag(95);
  slider.Drag(400);
  slider.Drag(-10);
  EXPECT_THAT(values, ElementsAre(2.0, 5.0, 0.0)) << "2.5 snaps to the even 2";
}

}  // namespace
}  // namespace quennath::menus
