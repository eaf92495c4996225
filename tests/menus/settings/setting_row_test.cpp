/*
 * Lays out setting rows from SettingRow::Template on a real panel and measures the result. Row
 * instantiates the template in the fixture's column and wraps it; a test then fills the label,
 * hint and slot and steps the game, since the rectangles mean nothing before that. One test guards
 * the space between words and control, the other the height of a dropdown's list rows.
 */
#include "menus/settings/setting_row.h"

#include <string>

#include <gtest/gtest.h>

#include "menus/settings/setting_controls.h"
#include "platform/scene/scene.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "support/driver/driver.h"

namespace quennath::menus {
namespace {

namespace style = ui::style;

/// Rows made from the template, on a menus panel, in a column of a given width.
class RowTemplate : public testing::Test {
 protected:
  RowTemplate() {
    game.Launch([this] {
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      column = ui::Make();
      column->Style().Set(style::Position, ui::Position::Absolute);
      // At 420 wide, a field of 230 leaves less than half the row for the words, which forces the
      // long hint to wrap.
      column->Style().SetRect({0, 0, 420, 800});
      root.Add(column);
    });
    game.Step();
  }

  // The key is moved from only in the last statement, after SetName has used it.
  SettingRow Row(std::string key, SettingKind kind) {
    ui::Ref<> element = ui::Instantiate(SettingRow::Template);
    element->SetName(key);
    column->Add(element);
    return SettingRow(std::move(key), SettingsTab::Gameplay, kind, element, false);
  }

  // Allows half a pixel on each side for layout rounding. An inner element without width fails, so
  // one that was not laid out cannot pass.
  static bool Inside(const ui::Element& inner, const ui::Element& outer) {
    const Rect a = inner.WorldRect(), b = outer.WorldRect();
    return a.Width > 0 && a.X >= b.X - 0.5f && a.Y >= b.Y - 0.5f &&
           a.X + a.Width <= b.X + b.Width + 0.5f && a.Y + a.Height <= b.Y + b.Height + 0.5f;
  }

  Driver game;
  ui::Ref<> column;
};

TEST_F(RowTemplate, NamesTheWordsAndTheSlotAndKeepsALongHintFromPushingTheControlOut) {
  SettingRow row = Row("webServer", SettingKind::Field);
  ASSERT_TRUE(row.Label);
  ASSERT_TRUE(row.Hint);
  ASSERT_TRUE(row.Slot);
  EXPECT_FALSE(row.Control);
  row.Label->SetText("Web server");
  row.Hint->SetText(
      "BASE URL OF THE ACCOUNT SERVER, WHICH THE MENUS SIGN IN AGAINST AND READ THE NEWS FROM");
  const auto field = ui::Make<SettingField>();
  row.Slot->Add(field);
  row.Control = field;

  SettingRow toggleRow = Row("vsync", SettingKind::Toggle);
  toggleRow.Label->SetText("Limit resources while backgrounded");
  toggleRow.Hint->SetText("SLOWER BEHIND OTHER APPS OR MINIMISED");
  toggleRow.Slot->Add(ui::Make<SettingToggle>());
  game.Step(2);

  for (const SettingRow* shown : {&row, &toggleRow}) {
    EXPECT_TRUE(Inside(*shown->Slot, *shown->Element)) << shown->Key;
    EXPECT_TRUE(Inside(*shown->Label, *shown->Element)) << shown->Key;
    EXPECT_TRUE(Inside(*shown->Hint, *shown->Element)) << shown->Key;
    EXPECT_LE(shown->Hint->WorldRect().X + shown->Hint->WorldRect().Width,
              shown->Slot->WorldRect().X)
        << shown->Key << ": the words stop short of the control";
  }
  // A second line roughly doubles the height, so 1.5 times the short hint separates wrapped from
  // unwrapped without relying on exact line heights.
  EXPECT_GT(row.Hint->Layout().Height, 1.5f * toggleRow.Hint->Layout().Height)
      << "the long hint wraps";
  EXPECT_EQ(field->Layout().Width, 230);
}

TEST_F(RowTemplate, AListsRowsAreAsTallAsTheDropdownCountsThemOnAndOffTouch) {
  for (bool touch : {false, true}) {
    SettingRow row = Row(touch ? "touch" : "desk", SettingKind::Dropdown);
    // The row element also serves as the dropdown's overlay, so the list hangs inside it and takes
    // on this class. It has to be set before Open.
    row.Element->SetClass("touch--density", touch);
    const auto dropdown = ui::Make<SettingDropdown>(
        row.Element, std::vector<SettingOption>{SettingOption("30", "30"), {"60", "60"}});
    row.Slot->Add(dropdown);
    game.Step();
    dropdown->Open();
    game.Step(2);
    ASSERT_EQ(dropdown->Rows().size(), 2u);
    // The dropdown works out its room from these constants, so a template with other row heights
    // would make it choose the wrong side or cap.
    EXPECT_EQ(dropdown->Rows()[0]->Layout().Height,
              touch ? SettingDropdown::TouchRowHeight : SettingDropdown::RowHeight)
        << touch;
    dropdown->Close();
  }
}

}  // namespace
}  // namespace quennath::menus
