/*
 * Drives a focused text field with keys, typed text, mouse, touch and the clipboard, and checks
 * its value, its selection and what it shows. The fixture builds a 300 by 40 field with a button
 * after it, and records each value that the field's change signal reports. Typed text and key
 * presses are separate inputs here: Type delivers characters, while Press sends a key that edits,
 * moves or submits. Tests that compare the recorded values therefore also check that nothing was
 * signalled in between.
 */
#include "platform/ui/text_field.h"

#include "platform/host/clipboard.h"
#include "platform/host/simulation.h"
#include "platform/ui/detail/edited_line.h"
#include "played_panel.h"

namespace quennath::ui {
namespace {

constexpr host::Modifiers kShift{.Shift = true};
constexpr host::Modifiers kControl{.Control = true};

class TextFieldTest : public PlayedPanel {
 protected:
  TextFieldTest() {
    Show("TextField { width: 300px; height: 40px; font-size: 20px; }",
         R"(<TextField name="field" placeholder="Name"/><Button name="next" text="Next"/>)");
    // Connected before the first input, so the list holds each signalled value in order from the
    // start.
    Field().Changed().connect([this](const std::string& value) { changes.push_back(value); });
    Field().Focus();
  }

  TextField& Field() { return Named<TextField>("field"); }
  detail::EditedLine& Line() { return *Field().Find<detail::EditedLine>(); }

  Notes changes;
};

TEST_F(TextFieldTest, KeysEditWholeCharactersAndWords) {
  // The accent is a separate code point, yet one Backspace removes it together with its e.
  // Backspace at the start of the line changes nothing and so signals nothing. Shift and Right
  // select the n, which the typed letter then replaces.
  Type("one two e\u0301");
  Press(Key::Backspace);
  Press(Key::Backspace, kControl);
  Press(Key::Home);
  Press(Key::Backspace);
  Press(Key::Delete);
  Press(Key::Right, kShift);
  Type("Я");
  EXPECT_EQ(changes, (Notes{"one two e\u0301", "one two ", "one ", "ne ", "Яe "}));
  EXPECT_TRUE(Field().HasFocus());
}

TEST_F(TextFieldTest, ThePlaceholderShowsWhileItIsEmpty) {
  const Ref<> placeholder = Field().FindByClass("text-field__placeholder");
  // Taken before the placeholder is hidden: it changes its visibility and keeps its place, so
  // hiding it must cost no layout.
  const int relayouts = panel.Relayouts();
  EXPECT_EQ(placeholder->Resolved().Visibility, Visibility::Visible);
  // Setting the value silently still hides the placeholder but signals nothing, so "loud" is the
  // only change recorded.
  Field().SetValueSilently("quiet");
  Frame();
  EXPECT_EQ(placeholder->Resolved().Visibility, Visibility::Hidden);
  Field().SetValue("loud");
  EXPECT_EQ(changes, Notes{"loud"});
  EXPECT_EQ(panel.Relayouts(), relayouts);
}

TEST_F(TextFieldTest, WhatIsPastedIsOneLineAndFitsTheLimit) {
  Field().SetMaxLength(5);
  // The tab and the line break are dropped. After abcd one place of the five is left; the emoji
  // needs more than that, so the paste ends before it, and the e behind it is not taken either.
  host::Clipboard::SetText("a\tb\r\ncd😀e");
  Press(Key::V, kControl);
  EXPECT_EQ(Field().Value(), "abcd");
  Type("ef");
  Type("g");
  EXPECT_EQ(Field().Value(), "abcde");
  Press(Key::A, kControl);
  Press(Key::X, kControl);
  EXPECT_EQ(host::Clipboard::Text(), "abcde");
  EXPECT_EQ(Field().Value(), "");
}

TEST_F(TextFieldTest, AMaskedTextIsNeitherShownNorCopied) {
  host::Clipboard::SetText("before");
  Field().SetMasked(true);
  // Four characters, the space among them, give four bullets.
  Type("sé c");
  EXPECT_EQ(Field().ShownText(), "••••");
  Press(Key::A, kControl);
  Press(Key::C, kControl);
  Press(Key::X, kControl);
  EXPECT_EQ(host::Clipboard::Text(), "before");
  // The click drops the selection and puts the caret at the end. That the "!" is appended to the
  // full text shows that the cut removed nothing.
  Click({250, 20});
  Type("!");
  EXPECT_EQ(Field().Value(), "sé c!");
}

TEST_F(TextFieldTest, TheMouseSelects) {
  Type("first second third");
  // The press lands behind the end of the text and the drag leaves the field to the left and
  // below, yet the selection still runs to the first character.
  Mouse(Down, {290, 20});
  Mouse(Move, {-20, 300});
  Mouse(Up, {-20, 300});
  EXPECT_EQ(Field().Selection(), "first second third");
  Click({70, 20});
  EXPECT_EQ(Field().Selection(), "");
  // A second click in the same place selects the word under it.
  Click({70, 20});
  EXPECT_EQ(Field().Selection(), "second");
}

TEST_F(TextFieldTest, ACompositionShowsButIsNoValueUntilItIsTyped) {
  Type("a");
  Play(host::CompositionInput{"にほ", 2});
  // While a composition is open, Backspace must not reach the "a" before it.
  Press(Key::Backspace);
  EXPECT_EQ(Field().ShownText(), "aにほ");
  Type("日本");
  EXPECT_EQ(Field().ShownText(), "a日本");
  EXPECT_EQ(changes, (Notes{"a", "a日本"}));
}

TEST_F(TextFieldTest, TheCaretStaysInViewAndBlinks) {
  Type(std::string(100, 'w'));
  // The text is far wider than the field, so the line scrolls until the caret's right edge meets
  // the field's, at 300.
  EXPECT_NEAR(Line().CaretRect().Max().x, 300, 0.1);
  Press(Key::Home);
  EXPECT_EQ(Line().CaretRect().X, 0);

  const unsigned painted = Line().PaintRevision();
  // No repaint is due 0.2 seconds after the key; by 0.7 seconds the caret has blinked, which needs
  // one.
  Frame(0.2);
  EXPECT_EQ(Line().PaintRevision(), painted);
  Frame(0.5);
  EXPECT_GT(Line().PaintRevision(), painted);
}

TEST_F(TextFieldTest, EnterAndTabPassThroughAndAPreventedKeyTypesNothing) {
  Note<NavigationSubmitEvent>("field", "submit");
  // Press brings no text, so Space neither submits nor leaves a blank in the value.
  Press(Key::Space);
  Press(Key::Return);
  EXPECT_EQ(TakeNotes(), Notes{"submit"});

  Field().On<KeyDownEvent>([](KeyDownEvent& key) {
    if (key.Key == Key::Q) key.PreventDefault();
  });
  // The key and its character arrive as two inputs; preventing the first must also swallow the
  // second.
  host::Input::Inject(host::KeyInput{.Key = Key::Q});
  Type("q");
  EXPECT_EQ(Field().Value(), "");
  Press(Key::Tab);
  EXPECT_TRUE(Named("next").HasFocus());
  EXPECT_FALSE(host::TextEntry::IsActive());
}

TEST_F(TextFieldTest, ItGivesUpTheFocusWhenItsScreenKeyboardCloses) {
  // The constructor has already focused the field, before the phone is simulated. Only a new
  // focus, from the tap, opens the keyboard with the options set here.
  Field().Blur();
  const host::SimulatedDevice phone(host::DeviceProfile::Of(host::Platform::Android));
  Field().SetKeyboard({.Keyboard = host::KeyboardKind::EmailAddress});
  Finger(Down, {20, 20});
  Finger(Up, {20, 20});
  EXPECT_EQ(host::TextEntry::Options().Keyboard, host::KeyboardKind::EmailAddress);

  // Read inside the handler, because the status has to be known at the moment the focus goes. If
  // the focus never left, this would stay empty and the comparison would fail.
  std::optional<host::KeyboardStatus> status;
  Field().On<FocusOutEvent>([&] { status = host::TextEntry::Status(); });
  Press(Key::Return);
  EXPECT_EQ(status, host::KeyboardStatus::Done);
}

}  // namespace
}  // namespace quennath::ui
