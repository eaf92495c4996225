/*
 * Drives the pointer and keyboard through Driver against small layouts and checks which elements
 * hear of it. Show puts a layout on a panel of its own and records each click on a "control"
 * element as its name plus the panel's sort order, so "ok0" and "ok1" tell two buttons of one name
 * apart. The tests then compare that record, or the reason with which the Driver refuses to click
 * what is hidden, covered or scrolled away.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/text_entry.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_field.h"
#include "support/driver/driver.h"

namespace quennath {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// The filler may not shrink, so "last" lies 500 to 540 pixels down a list that shows only its
// first 100.
constexpr char kForm[] = R"(<Layout>
  <Element name="form" style="width: 400px">
    <Element name="username" style="height: 40px"/>
    <Element class="control" name="ok" style="height: 40px"/>
    <Element name="list" style="height: 100px; overflow: hidden">
      <Element style="height: 500px; flex-shrink: 0"/>
      <Element class="control" name="last" style="height: 40px; flex-shrink: 0"/>
    </Element>
  </Element>
</Layout>)";

// The dialog grows to fill its panel, so it lies over the form even where it shows nothing. Its
// button sits at the far end.
constexpr char kDialog[] = R"(<Layout>
  <Element name="dialog" style="flex-grow: 1; align-items: flex-end">
    <Element class="control" name="ok" style="width: 100px; height: 40px"/>
  </Element>
</Layout>)";

// The content is 300 + 40 = 340 pixels high in a view of 100, so the furthest offset is 240, and
// "save" is out of view until it is scrolled to.
constexpr char kControls[] = R"(<Layout>
  <TextField name="deck-name" style="width: 300px; height: 40px"/>
  <ScrollView name="decks" style="width: 300px; height: 100px">
    <Element style="height: 300px; flex-shrink: 0"/>
    <Button name="save" text="Save" style="height: 40px; flex-shrink: 0"/>
  </ScrollView>
</Layout>)";

class DriverPointing : public testing::Test {
 protected:
  // The form is on sort order 0 in each test, so whatever a test shows with 1 lies above it.
  DriverPointing() { Show(kForm, 0); }

  scene::Object& Show(const char* layout, int sortOrder) {
    scene::Object& object = scene::Scenes::Add("screen");
    ui::Element& root = object.Add<ui::PanelHost>(ui::PanelSettings{.SortOrder = sortOrder}).Root();
    ui::LayoutDocument::Parse(layout, "test.xml")->InstantiateInto(root);
    for (const auto& button : root.FindAll("control")) {
      // The name is copied into the handler, which writes to clicks through the fixture.
      button->On<ui::ClickEvent>(
          [this, name = button->Name() + std::to_string(sortOrder)] { clicks.push_back(name); });
    }
    // One step lays the panel out; before that the elements have no place to be clicked at.
    game.Step();
    return object;
  }

  void ExpectRefusal(const std::string& path, const std::string& reason) {
    EXPECT_THAT([&] { game.Click(path); }, ThrowsMessage<DriverError>(HasSubstr(reason)));
  }

  // Declared ahead of the Driver and so destroyed after it, since the handlers in its scenes write
  // here.
  std::vector<std::string> clicks;
  Driver game;
};

TEST_F(DriverPointing, ClicksTapsAndTypes) {
  EXPECT_THROW(game.Type("lost"), DriverError);
  const ui::Ref<> field = game.Find("username");
  // A plain element has to be made focusable before the click can give it the keys.
  field->SetFocusable(true);
  std::string typed;
  field->On<ui::ClickEvent>([] { host::TextEntry::Start(); });
  field->On<ui::TextEvent>([&](ui::TextEvent& event) { typed += event.Text; });
  // Any key press but Enter would add a question mark, so the expected text also shows that typing
  // arrives as text alone.
  field->On<ui::KeyDownEvent>(
      [&](ui::KeyDownEvent& event) { typed += event.IsEnter() ? "⏎" : "?"; });
  game.Click(field);
  game.Type("ashé");
  game.PressKey(host::Key::Return);
  EXPECT_EQ(typed, "ashé⏎");

  game.Click("ok");
  game.Tap("ok");
  // The release falls far from the button, so this adds no click: the three expected come from the
  // click, the tap and the click on the phone.
  game.Drag("ok", Vec2{900, 100});
  game.ChangeDevice(Driver::Phone());
  game.Click("ok");
  EXPECT_THAT(clicks, ElementsAre("ok0", "ok0", "ok0"));
}

TEST_F(DriverPointing, ADragMovesWhatThePressCapturedAllTheWay) {
  const ui::Ref<> handle = game.Find("username");
  std::vector<Vec2> moves;
  bool released = false, lost = false;
  handle->On<ui::PointerDownEvent>(
      [&](ui::PointerDownEvent& event) { handle->CapturePointer(event.Id); });
  handle->On<ui::PointerMoveEvent>([&](ui::PointerMoveEvent& event) {
    // Only moves made under capture count. The drag ends well outside the 400 pixel wide form,
    // where the element would hear nothing without it.
    if (handle->HasCapture(event.Id)) moves.push_back(event.Position);
  });
  handle->On<ui::PointerUpEvent>([&] { released = true; });
  handle->On<ui::CaptureLostEvent>([&] { lost = true; });

  game.Drag("username", Vec2{900, 500});

  ASSERT_FALSE(moves.empty());
  // The Driver's screen of 840 pixels counts from the bottom, the panel from the top.
  EXPECT_EQ(moves.back(), (Vec2{900, 340}));
  EXPECT_GT(moves.size(), 1u) << "a drag travels, rather than jumping to its end";
  EXPECT_TRUE(released) << "the release reaches the element that holds the capture";
  EXPECT_TRUE(lost);
  EXPECT_THAT(clicks, testing::IsEmpty());
}

TEST_F(DriverPointing, WorksTheToolkitsControls) {
  Show(kControls, 1);
  const auto field = game.Find<ui::TextField>("deck-name");
  game.Find<ui::Button>("save")->Clicked().connect([&] { clicks.push_back(field->Value()); });

  game.Click("deck-name");
  game.Type("Embersé");
  // Takes away the whole last letter, which is two bytes in UTF-8.
  game.PressKey(host::Key::Backspace);
  ExpectRefusal("save", "out of view");
  game.Wheel("decks", {0, 20});
  // Gives the scrolling time to bring the button into view before it is clicked.
  game.WaitUntilShown("save");
  game.Click("save");
  EXPECT_THAT(clicks, ElementsAre("Embers"));
  EXPECT_EQ(game.Find<ui::ScrollView>("decks")->Offset().y, 240);
  // The click on the button took the focus from the field, so there is nowhere left to type.
  EXPECT_THROW(game.Type("lost"), DriverError);

  game.Find("save")->SetEnabled(false);
  // A disabled button may be clicked without a refusal, but it does not answer.
  game.Click("save");
  EXPECT_THAT(clicks, ElementsAre("Embers"));
}

TEST_F(DriverPointing, ReachesOnlyWhatAPlayerCould) {
  scene::Object& dialog = Show(kDialog, 1);
  // Both panels have an "ok", and the bare name finds the one on top. A path through "form" picks
  // the lower one, which the dialog covers.
  game.Click("ok");
  ExpectRefusal("form/ok", "Element \"ok\" is covered by Element \"dialog\"");
  dialog.SetActive(false);
  game.Click("ok");

  ExpectRefusal("last", "out of view");
  const ui::Ref<> filler = game.Find("list")->Children().front();
  filler->On<ui::WheelEvent>([&](ui::WheelEvent& wheel) {
    // A wheel of 5 gives a margin of -500, which pulls the filler up by its full height and brings
    // "last" to the top of the list.
    filler->Style().Set(ui::style::MarginTop, -100 * wheel.Delta.y);
  });
  game.Wheel("list", {0, 5});
  game.Click("last");
  EXPECT_THAT(clicks, ElementsAre("ok1", "ok0", "last0"));

  ExpectRefusal("cancel", "No active panel has an element \"cancel\"");
  // Hiding the form hides the button within it, and the refusal names the ancestor that is to
  // blame.
  game.Find("form")->SetShown(false);
  game.WaitUntilHidden("ok");
  ExpectRefusal("ok", "display: none on Element \"form\"");
  EXPECT_THAT([&] { game.WaitUntilShown("ok", Seconds{1}); },
              ThrowsMessage<DriverError>(HasSubstr("display: none")));
}

}  // namespace
}  // namespace quennath
