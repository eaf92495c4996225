/*
 * Drives an update plate through offers, messages and downloads, and checks its words, focus,
 * sounds and callbacks. The fixture puts a menu button and the plate's layout in one panel;
 * injected keys and text reach that panel only when a frame pumps and dispatches them. Answers to
 * an offer land in `calls` and cues in `heard`, so a test sees both what happened and how often.
 * Focus is compared by element name, and the menu button is where it has to return once the plate
 * closes or folds.
 */
#include "menus/delivery/update_plate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/errors.h"
#include "platform/host/input.h"
#include "platform/ui/frame.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel.h"
#include "platform/ui/panel_input.h"
#include "platform/ui/style_values.h"
#include "presentation/services/sounds.h"

namespace quennath::menus {
namespace {

using host::Key;
using presentation::SoundCue;

// Keeps the cues in the order they were played and drops the two numbers that come with them, so a
// test can compare a whole sequence of openings and closings.
class Heard final : public presentation::ISoundOutput {
 public:
  void Play(SoundCue cue, float, float) override { cues.push_back(cue); }
  std::vector<SoundCue> cues;
};

/// The plate's layout in a panel of its own, beside a button of the menus that holds the focus
/// before the plate opens, played through the host's input.
class UpdatePlateTest : public testing::Test {
 protected:
  // The order matters. The button goes in before the overlay, so a showing plate covers it, and it
  // takes the focus before any plate opens, which gives the plate a place to hand the focus back
  // to. The final update lays the panel out, because the first test picks a point without running
  // a frame.
  UpdatePlateTest() {
    presentation::Sounds::SetOutput(heard);
    menuButton->SetName("menu-button");
    panel.Root().Add(menuButton);
    overlay = ui::Instantiate("components/UpdatePlate.xml");
    panel.Root().Add(overlay);
    plate = std::make_unique<UpdatePlate>(overlay.get());
    menuButton->Focus();
    panel.Update();
  }

  // One turn of the program's loop. The pump has to come before the events are read, and the
  // panels update last so that the layout already reflects whatever the input changed.
  void Frame() {
    clock.Advance(Seconds{0.01});
    host::Input::Pump();
    ui::DispatchInput(host::Input::Events());
    ui::UpdatePanels();
  }

  // The key goes down and comes up in separate frames, so every press is a complete stroke and the
  // key is no longer held when the next one begins.
  void Press(Key key) {
    host::Input::Inject(host::KeyInput{.Key = key});
    Frame();
    host::Input::Inject(host::KeyInput{.Key = key, .Down = false});
    Frame();
  }

  // Gives an empty name when nothing holds the focus, so that a failed comparison reports a name
  // instead of dereferencing null.
  std::string Focused() {
    const ui::Ref<> focused = panel.Input().Focused();
    return focused ? focused->Name() : "";
  }

  // Opens the usual offer and runs a frame, so the buttons are laid out before a test clicks them.
  // Both answers append to `calls`, which keeps their order across several offers.
  void Offer() {
    plate->Offering(
        "UPDATE AVAILABLE", "Version 0.2.0 is ready.", "UPDATE", "LATER",
        [this] { calls.push_back("accepted"); }, [this] { calls.push_back("declined"); });
    Frame();
  }

  // Returns the bare number of the inline width and loses its unit, so a caller that cares about
  // percent has to check the unit separately.
  static float WidthOf(const ui::Ref<>& element) {
    return element->Style().Get(ui::style::Width).value_or(ui::Length::Auto()).Value;
  }

  // Members are built in this order and destroyed in reverse. The plate works on a raw pointer to
  // the overlay, so it is declared after the overlay and the panel and goes before them.
  DrivenClock clock;
  std::shared_ptr<Heard> heard = std::make_shared<Heard>();
  ui::Panel panel{{.Mode = ui::ScaleMode::ConstantPixels}};
  ui::Ref<ui::Button> menuButton = ui::Make<ui::Button>("PLAY");
  ui::Ref<> overlay;
  // Held by pointer because it can be made only once the constructor body has instantiated the
  // overlay.
  std::unique_ptr<UpdatePlate> plate;
  std::vector<std::string> calls;
};

TEST_F(UpdatePlateTest, ItStartsHiddenAndLetsThePointerThrough) {
  EXPECT_FALSE(plate->Showing());
  EXPECT_FALSE(plate->IsCollapsed());
  EXPECT_FALSE(plate->Plate()->IsShown());
  EXPECT_FALSE(plate->Collapsed()->IsShown());
  EXPECT_EQ(plate->Root()->Picking(), ui::Picking::Ignore);
  // While the plate is hidden, its root is passed over and the button beneath is picked. Once a
  // message shows, the same point has to hit the scrim instead, after an update that lays the
  // message out.
  EXPECT_EQ(panel.Input().Pick({5, 5})->Name(), "menu-button");
  plate->Reading("UPDATE FAILED", "The download was cut short.");
  panel.Update();
  EXPECT_EQ(panel.Input().Pick({5, 5})->Name(), "update-scrim");
}

TEST_F(UpdatePlateTest, AnOfferShowsItsWordsAndTakesTheFocus) {
  Offer();
  EXPECT_TRUE(plate->Showing());
  EXPECT_EQ(plate->Mode(), UpdatePlateMode::Offering);
  EXPECT_EQ(plate->Title()->Text(), "UPDATE AVAILABLE");
  EXPECT_EQ(plate->Text()->Text(), "Version 0.2.0 is ready.");
  EXPECT_EQ(plate->AcceptButton()->FindByClass<ui::Label>("btn__label")->Text(), "UPDATE");
  EXPECT_EQ(plate->DeclineButton()->FindByClass<ui::Label>("btn__label")->Text(), "LATER");
  EXPECT_TRUE(plate->AcceptButton()->IsShown());
  EXPECT_FALSE(overlay->Find("update-bar")->IsShown());
  EXPECT_EQ(Focused(), "update-accept");
  EXPECT_EQ(heard->cues, std::vector{SoundCue::DialogOpen});
}

TEST_F(UpdatePlateTest, TheBackActionDeclinesAnOfferOnceAndLeavingCallsNothing) {
  Offer();
  plate->Decline();
  // The second call finds the plate already hidden. It must add neither a second answer nor a
  // second closing cue, which the lists below would show.
  plate->Decline();
  EXPECT_EQ(calls, std::vector<std::string>{"declined"});
  EXPECT_FALSE(plate->Showing());
  EXPECT_FALSE(plate->Plate()->IsShown());
  EXPECT_EQ(Focused(), "menu-button");

  Offer();
  // Leaving closes the offer with the usual sound but answers nothing, so `calls` still holds just
  // the first refusal.
  plate->Left();
  EXPECT_FALSE(plate->Showing());
  EXPECT_EQ(calls, std::vector<std::string>{"declined"});
  EXPECT_EQ(heard->cues, (std::vector{SoundCue::DialogOpen, SoundCue::DialogClose,
                                      SoundCue::DialogOpen, SoundCue::DialogClose}));
}

TEST_F(UpdatePlateTest, ATabOrLineBreakTypedByAnotherKeyGoesNoFurtherThanThePlate) {
  std::vector<std::string> reached;
  // Listens on the panel's root in the bubble phase, so it hears only the typed text that the
  // plate beneath has let pass: of the six strings, the letter and the space.
  sigc::connection beyond = panel.Root().On<ui::TextEvent>(
      [&](ui::TextEvent& typed) { reached.push_back(typed.Text); }, ui::Phase::Bubble);
  Offer();
  for (const char* text : {"\t", "\n", "\r", "\r\n", "a", " "}) {
    host::Input::Inject(host::TextInput{.Text = text});
    Frame();
  }
  EXPECT_EQ(reached, (std::vector<std::string>{"a", " "}));
  EXPECT_EQ(Focused(), "update-accept");
  EXPECT_TRUE(calls.empty());
  // The listener captures a local vector, while the panel lives on until the fixture is destroyed,
  // so the connection must end within the test.
  beyond.disconnect();
}

TEST_F(UpdatePlateTest, TheKeyboardAnswersAnOfferWithoutLeavingThePlate) {
  Offer();
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "update-decline");
  Press(Key::Tab);
  EXPECT_EQ(Focused(), "update-accept");
  // The focus is on the accept button again after two tabs, and an arrow in any direction must
  // leave it there rather than move it to the other button or the menu.
  for (const Key arrow : {Key::Left, Key::Up, Key::Down, Key::Right}) {
    Press(arrow);
    EXPECT_EQ(Focused(), "update-accept");
  }
  Press(Key::Space);
  EXPECT_TRUE(calls.empty()) << "navigation does not press a button of the plate";
  Press(Key::Tab);
  Press(Key::Return);
  EXPECT_EQ(calls, std::vector<std::string>{"declined"});
  EXPECT_EQ(Focused(), "menu-button");

  // A new offer puts the focus back on accept, so Enter without a Tab accepts this time.
  Offer();
  Press(Key::KeypadEnter);
  EXPECT_EQ(calls, (std::vector<std::string>{"declined", "accepted"}));
  EXPECT_FALSE(plate->Showing());
}

TEST_F(UpdatePlateTest, TheButtonsAnswerByClick) {
  Offer();
  panel.Input().ClickAt(plate->AcceptButton()->WorldRect().Center());
  EXPECT_EQ(calls, std::vector<std::string>{"accepted"});
  plate->Reading("UPDATE READY", "Restart to finish.");
  // The message hides the accept button, so the layout is refreshed before the centre of the
  // remaining button is read for the click.
  panel.Update();
  EXPECT_FALSE(plate->AcceptButton()->IsShown());
  panel.Input().ClickAt(plate->DeclineButton()->WorldRect().Center());
  EXPECT_FALSE(plate->Showing());
}

// A message that replaces an open offer must forget both callbacks: Return then closes the plate
// and neither answer is recorded.
TEST_F(UpdatePlateTest, ReadingOverAnOfferDropsItsAnswers) {
  Offer();
  plate->Reading("UPDATE FAILED", "The package did not match its signature.");
  EXPECT_EQ(plate->DeclineButton()->FindByClass<ui::Label>("btn__label")->Text(), "CLOSE");
  EXPECT_EQ(Focused(), "update-decline");
  plate->Accept();
  EXPECT_TRUE(plate->Showing()) << "accept means nothing to a message";
  Press(Key::Return);
  EXPECT_FALSE(plate->Showing());
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(heard->cues, (std::vector{SoundCue::DialogOpen, SoundCue::DialogClose}))
      << "a plate that shows already opens without a sound";
  // When the message took over, the focus was on update-accept, inside the plate. The place
  // remembered must therefore still be the one from before the offer.
  EXPECT_EQ(Focused(), "menu-button") << "the focus goes back to where it was before the offer";
}

TEST_F(UpdatePlateTest, ProgressFillsTheBarAndThePill) {
  struct Case {
    std::int64_t done, bytes;
    float share;
    const char* pill;
  };
  plate->Downloading("DOWNLOADING UPDATE");
  // The share is done over total, held between 0 and 100: 512 of 2048 is 25, 3000 of 2048 stops at
  // 100 and -5 gives 0. For 1 of 3 the bars keep the fraction while the pill reads 33%. A total of
  // zero or less counts as no progress instead of being divided by.
  for (const Case& c :
       {Case{512, 2048, 25, "25%"}, Case{3000, 2048, 100, "100%"}, Case{-5, 2048, 0, "0%"},
        Case{1, 3, 100.0f / 3, "33%"}, Case{700, 0, 0, "0%"}, Case{5, -1, 0, "0%"}}) {
    plate->Progress(c.done, c.bytes, "Downloading the update", "1.2 MB of 4.8 MB");
    EXPECT_FLOAT_EQ(WidthOf(plate->Fill()), c.share) << c.done << " of " << c.bytes;
    EXPECT_FLOAT_EQ(WidthOf(plate->CollapsedFill()), c.share) << c.done << " of " << c.bytes;
    EXPECT_EQ(plate->Fill()->Style().Get(ui::style::Width)->In, ui::Length::Unit::Percent);
    EXPECT_EQ(plate->CollapsedCount()->Text(), c.pill) << c.done << " of " << c.bytes;
  }
  EXPECT_EQ(plate->Text()->Text(), "Downloading the update");
  EXPECT_EQ(plate->Count()->Text(), "1.2 MB of 4.8 MB");
}

TEST_F(UpdatePlateTest, ADownloadFoldsIntoThePillAndComesBackWithItsWords) {
  plate->Downloading("DOWNLOADING UPDATE");
  EXPECT_TRUE(overlay->Find("update-bar")->IsShown());
  EXPECT_EQ(plate->Text()->Text(), "");
  EXPECT_EQ(plate->CollapsedCount()->Text(), "0%");
  EXPECT_EQ(Focused(), "update-decline");
  plate->Progress(512, 2048, "A quarter of the way", "512 B of 2 KB");
  // For a download the focused decline button folds the plate into the pill instead of ending
  // anything: the mode stays Downloading and the focus returns to the menu.
  Press(Key::Return);
  EXPECT_FALSE(plate->Showing());
  EXPECT_TRUE(plate->IsCollapsed());
  EXPECT_EQ(plate->Mode(), UpdatePlateMode::Downloading);
  EXPECT_TRUE(plate->Collapsed()->IsShown());
  EXPECT_FALSE(plate->Plate()->IsShown());
  EXPECT_EQ(Focused(), "menu-button");

  plate->Left();
  plate->Decline();
  EXPECT_TRUE(plate->IsCollapsed()) << "a folded plate is not showing, so nothing closes it";
  // Progress still reaches a folded plate. 1024 of 2048 gives 50% on the pill, and these are the
  // words that must stand on the plate once it unfolds.
  plate->Progress(1024, 2048, "Half of the way", "1 KB of 2 KB");
  EXPECT_EQ(plate->CollapsedCount()->Text(), "50%");

  panel.Update();
  panel.Input().ClickAt(plate->Collapsed()->WorldRect().Center());
  EXPECT_TRUE(plate->Showing());
  EXPECT_FALSE(plate->IsCollapsed());
  EXPECT_FALSE(plate->Collapsed()->IsShown());
  EXPECT_EQ(plate->Title()->Text(), "DOWNLOADING UPDATE");
  EXPECT_EQ(plate->Text()->Text(), "Half of the way");
  EXPECT_EQ(plate->Count()->Text(), "1 KB of 2 KB");
  EXPECT_FLOAT_EQ(WidthOf(plate->Fill()), 50);

  plate->Left();
  EXPECT_TRUE(plate->IsCollapsed()) << "another screen folds a download";
}

TEST_F(UpdatePlateTest, TitlesAndBodiesShowAsGiven) {
  plate->Reading("<b>v2</b>", "[link]");
  EXPECT_EQ(plate->Title()->Text(), "<b>v2</b>");
  EXPECT_FALSE(plate->Title()->Markup());
  EXPECT_FALSE(plate->Text()->Markup());
}

TEST(UpdatePlateMaking, ItNamesWhatIsMissing) {
  EXPECT_THROW(UpdatePlate(nullptr), ArgumentError);
  // Stays intact for the checks at the end; each round of the loop instantiates a layout of its
  // own because it removes an element from it.
  const ui::Ref<> whole = ui::Instantiate("components/UpdatePlate.xml");
  for (const char* name : {"update-fill", "update-collapsed"}) {
    const ui::Ref<> overlay = ui::Instantiate("components/UpdatePlate.xml");
    overlay->Find(name)->RemoveFromParent();
    try {
      UpdatePlate plate(overlay.get());
      ADD_FAILURE() << name;
    } catch (const InvalidOperationError& error) {
      // The message names the kind of element looked for as well as its name: a plain Element for
      // the fill, a Button for the folded pill.
      EXPECT_EQ(error.what(), std::string("components/Dialog.xml has no ") +
                                  (std::string(name) == "update-fill" ? "Element" : "Button") +
                                  " named " + name);
    }
  }
  UpdatePlate plate(whole.get());
  // An offer needs both answers. Lacking either one it is refused before anything opens, so the
  // plate is still not showing afterwards.
  EXPECT_THROW(plate.Offering("T", "B", "UPDATE", "LATER", nullptr, [] {}), ArgumentError);
  EXPECT_THROW(plate.Offering("T", "B", "UPDATE", "LATER", [] {}, nullptr), ArgumentError);
  EXPECT_FALSE(plate.Showing());
}

}  // namespace
}  // namespace quennath::menus
