/*
 * Runs the menus' dialog in a launched game and answers it as a player would, with clicks, keys
 * and the wheel. The fixture puts a screen with one button beneath the dialog's layer, so the
 * tests can tell whether input or focus leaks through. Each request (an offer, an agreement, a
 * text to read) opens the same dialog anew, and answers and sounds are collected in order for
 * comparison. Much of the state, such as whether a document has been read, depends on layout, so a
 * test steps the game between a request and its checks.
 */
#include "menus/kit/menu_dialog.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/services/sounds.h"
#include "sound_fixtures.h"
#include "support/driver/driver.h"

namespace quennath::menus {
namespace {

using host::Key;
using presentation::SoundCue;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(DialogReading, ABodyIsReadWhenItFitsOrIsScrolledToWithinHalfAUnitOfItsEnd) {
  // The end is reached when offset + viewport is within 0.5 of the content: with 100 of 300 shown,
  // 199.5 is enough and 199.4 is not. Sizes that are NaN, zero or negative never count as read,
  // even though an empty content would otherwise fit.
  const std::tuple<float, float, float, bool> cases[] = {
      {kNaN, 100, 0, false},    {100, kNaN, 0, false},     {0, 0, 0, false},
      {-5, 0, 0, false},        {100, 40, 0, true},        {100, 100.5f, 0, true},
      {100, 100.6f, 0, false},  {100, 100.6f, 0.1f, true}, {100, 300, 199.4f, false},
      {100, 300, 199.5f, true}, {100, 300, 200, true},
  };
  for (const auto& [viewport, content, offset, read] : cases)
    EXPECT_EQ(ReadToTheEnd(viewport, content, offset), read)
        << viewport << " " << content << " " << offset;
}

std::string LongDocument() {
  std::string text;
  // Sixty clauses are far more than the dialog shows at once, which the agreement test needs in
  // order to have something to scroll.
  for (int clause = 1; clause <= 60; ++clause)
    text += "<b>" + std::to_string(clause) +
            ".</b> The player keeps their account to themselves and plays fair at every table.\n";
  return text;
}

/// A screen with a button and a field, and the menus' dialog over it, as the shell lays them.
class Dialog : public testing::Test {
 protected:
  Dialog() {
    game.Launch([this] {
      // Listening starts before the dialog exists, so that its first sound is heard too.
      heard = presentation::ListenToSounds();
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      const auto screen = ui::Make();
      screen->Style().Set(ui::style::FlexGrow, 1);
      beneath = ui::Make<ui::Button>("PLAY");
      beneath->SetName("beneath");
      beneath->Clicked().connect([this] { ++beneathClicks; });
      screen->Add(beneath);
      root.Add(screen);
      const ui::Ref<> layer = ui::Instantiate(MenuDialog::Document);
      root.Add(layer);
      // The dialog wraps elements of a finished tree, so it can be made only once the layer has
      // been instantiated. That is why the member is an optional.
      dialog.emplace(layer.get());
    });
    game.Step();
  }

  // Opens an offer whose two answers are written to the list, then steps so that its layout and
  // focus are in place when the test goes on.
  void Offer(DialogSize size = DialogSize::Brief) {
    dialog->Offering(
        "IMPORT YOUR DECKS", "Two decks are on this device.", "IMPORT", "NOT NOW",
        [this] { answers.push_back("accepted"); }, [this] { answers.push_back("declined"); }, size);
    game.Step();
  }

  // Takes no step, unlike Offer, so that a test can look at the dialog before its first layout.
  void Agreeing(std::string body) {
    dialog->Agreeing("TERMS OF SERVICE", body, [this] { answers.push_back("agreed"); });
  }

  std::string Word(ui::Button& button) {
    return button.FindByClass<ui::Label>("btn__label")->Text();
  }
  bool Focused(std::string_view name) { return game.Find(name)->HasFocus(); }

  Driver game;
  std::shared_ptr<presentation::HeardSounds> heard;
  ui::Ref<ui::Button> beneath;
  int beneathClicks = 0;
  std::vector<std::string> answers;
  // Declared last and so destroyed first, while the game is still there.
  std::optional<MenuDialog> dialog;
};

TEST_F(Dialog, StartsClosedAndOpensOverEverythingWithItsFocusOnTheFirstButton) {
  EXPECT_FALSE(dialog->Showing());
  EXPECT_FALSE(game.IsShown("dialog"));
  // This click shows that the button can be reached while the dialog is closed, which gives
  // meaning to the refused click further down.
  game.Click("beneath");
  EXPECT_EQ(beneathClicks, 1);

  Offer();
  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(dialog->Mode(), DialogMode::Offering);
  EXPECT_TRUE(game.IsShown("dialog"));
  EXPECT_EQ(dialog->Title().Text(), "IMPORT YOUR DECKS");
  EXPECT_EQ(Word(dialog->AgreeButton()), "IMPORT");
  EXPECT_EQ(Word(dialog->CancelButton()), "NOT NOW");
  EXPECT_FALSE(dialog->CloseButton().IsShown());
  EXPECT_TRUE(Focused("cancel"));
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogOpen));
  // The driver refuses to click an element that something else covers, and throws with that
  // element's name.
  EXPECT_THAT([&] { game.Click("beneath"); }, ThrowsMessage<DriverError>(HasSubstr("beneath")))
      << "the scrim covers the screen";
  EXPECT_EQ(beneathClicks, 1);
}

TEST_F(Dialog, AnAgreementWaitsUntilTheDocumentIsReadToItsEnd) {
  Agreeing(LongDocument());
  EXPECT_FALSE(dialog->AgreeButton().IsEnabledSelf()) << "nothing is laid out yet";
  game.Step();
  EXPECT_FALSE(dialog->Read());
  EXPECT_FALSE(dialog->AgreeButton().IsEnabledSelf());
  EXPECT_EQ(Word(dialog->AgreeButton()), "AGREE");
  EXPECT_EQ(Word(dialog->CancelButton()), "CANCEL");

  // Disabled, AGREE is passed over by Tab either way.
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused("cancel"));
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(Focused("cancel"));

  // The turns are capped, so a dialog that never counts as read fails at the assertion instead of
  // looping forever.
  for (int turn = 0; turn < 200 && !dialog->Read(); ++turn) game.Wheel("body", {0, 5});
  ASSERT_TRUE(dialog->Read());
  EXPECT_TRUE(dialog->AgreeButton().IsEnabledSelf());
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused("agree"));

  // Scrolling back up takes AGREE away again: Return on it does nothing, and Tab moves on.
  game.Wheel("body", {0, -5});
  // AGREE follows the present scroll position, not the fact that the end was once reached. It
  // keeps the focus while disabled, which is why Return has to be tried on it.
  EXPECT_FALSE(dialog->AgreeButton().IsEnabledSelf());
  game.PressKey(Key::Return);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(dialog->Showing());
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused("cancel"));
  game.Wheel("body", {0, 50});
  game.Click("agree");
  EXPECT_THAT(answers, ElementsAre("agreed"));
  EXPECT_FALSE(dialog->Showing());
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogOpen, SoundCue::DialogClose));
}

TEST_F(Dialog, AShortDocumentCanBeAgreedToOnceLaidOut) {
  Agreeing("Play fair.");
  EXPECT_FALSE(dialog->AgreeButton().IsEnabledSelf());
  // Until this step the sizes are unknown, and unknown does not count as read. Afterwards the text
  // fits and needs no scrolling.
  game.Step();
  EXPECT_TRUE(dialog->AgreeButton().IsEnabledSelf());
  game.PressKey(Key::Tab);
  game.PressKey(Key::KeypadEnter);
  EXPECT_THAT(answers, ElementsAre("agreed"));
}

TEST_F(Dialog, AnOfferIsAnsweredByItsButtonsAndCancelledWithoutAnAnswer) {
  Offer();
  // Cancel closes without running either callback, while the CANCEL button below runs the
  // declining one.
  dialog->Cancel();
  EXPECT_FALSE(dialog->Showing());
  EXPECT_TRUE(answers.empty()) << "Escape, through the shell, answers nothing";

  Offer();
  game.Click("cancel");
  Offer();
  // The focus starts on the declining button, so a bare Return declines.
  game.PressKey(Key::Return);
  Offer();
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused("agree"));
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused("cancel")) << "Tab goes round";
  // Going back from the first button wraps to the last, so this Return accepts.
  game.PressKey(Key::Tab, {.Shift = true});
  game.PressKey(Key::Return);
  EXPECT_THAT(answers, ElementsAre("declined", "declined", "accepted"));

  // Space and the toolkit's own navigation do nothing inside the dialog.
  Offer();
  game.PressKey(Key::Space);
  game.PressKey(Key::Right);
  EXPECT_TRUE(Focused("cancel"));
  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(answers.size(), 3U);
}

TEST_F(Dialog, ANewRequestReplacesTheOpenOneWhoseAnswersNeverCome) {
  Offer();
  // The offer is still open here. It is dropped without running a callback and without a closing
  // sound, hence two opening sounds and one closing sound at the end.
  dialog->Reading("PRIVACY POLICY", "We keep <i>nothing</i> we need not.");
  game.Step();
  EXPECT_EQ(dialog->Mode(), DialogMode::Reading);
  EXPECT_EQ(dialog->Size(), DialogSize::Document);
  EXPECT_TRUE(dialog->Text().Markup());
  EXPECT_FALSE(dialog->CancelButton().IsShown());
  EXPECT_FALSE(dialog->AgreeButton().IsShown());
  EXPECT_TRUE(Focused("close"));

  dialog->Agree();
  EXPECT_TRUE(dialog->Showing()) << "a text to read has nothing to agree to";
  // The close button is the only one shown, so Tab comes back to it.
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused("close"));
  game.PressKey(Key::Return);
  EXPECT_FALSE(dialog->Showing());
  EXPECT_TRUE(answers.empty());
  EXPECT_THAT(heard->Cues(),
              ElementsAre(SoundCue::DialogOpen, SoundCue::DialogOpen, SoundCue::DialogClose));
}

TEST_F(Dialog, ACallbackMayOpenTheDialogAgain) {
  dialog->Offering(
      "YOU'RE OFFLINE", "Try again.", "RETRY", "CANCEL",
      [this] { dialog->Reading("YOU'RE OFFLINE", "Still nothing."); }, [] {}, DialogSize::Brief);
  game.Step();
  game.Click("agree");
  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(dialog->Mode(), DialogMode::Reading);
  EXPECT_EQ(dialog->Text().Text(), "Still nothing.");
}

TEST_F(Dialog, FocusGoesBackWhereItWasEvenAfterAReplacement) {
  beneath->Focus();
  Offer();
  EXPECT_FALSE(beneath->HasFocus());
  // At this point the focus is on the offer's own button. The place to return to must remain the
  // one noted at the first opening, or the focus would go to a button that is hidden by then.
  dialog->Reading("NEWS", "More.");
  game.Step();
  game.PressKey(Key::Return);
  EXPECT_TRUE(beneath->HasFocus());
  // The Return that closes the dialog also hands the focus back, but must not press the button
  // that receives it.
  EXPECT_EQ(beneathClicks, 0);
}

TEST_F(Dialog, TheKeyboardStaysWithTheDialogWhereverTheFocusWasLeft) {
  Offer();
  // A press on the scrim keeps the focus in the dialog, and Tab comes back to its buttons.
  game.Click(Vec2{20, 20});
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(Focused("agree"));

  // Focus taken beneath the dialog by some other code is no way to the screen's buttons.
  beneath->Focus();
  game.PressKey(Key::Return);
  EXPECT_EQ(beneathClicks, 0);
  game.PressKey(Key::Space);
  EXPECT_EQ(beneathClicks, 0);
  game.PressKey(Key::Tab);
  EXPECT_TRUE(Focused("cancel"));

  // Once it closes, the screen has its keyboard back.
  dialog->Cancel();
  beneath->Focus();
  game.PressKey(Key::Return);
  EXPECT_EQ(beneathClicks, 1);
}

TEST_F(Dialog, EachSizeIsWrittenAfreshAtEachOpening) {
  Offer(DialogSize::Brief);
  // One plate serves each opening, so a value left over from an earlier size would show up here.
  // The sizes follow each other without a close between them for the same reason.
  ui::InlineStyle& plate = dialog->Plate().Style();
  EXPECT_EQ(plate.Get(ui::style::Width), ui::Length::Percent(46));
  EXPECT_EQ(plate.Get(ui::style::MaxWidth), ui::Length(620));
  EXPECT_EQ(plate.Get(ui::style::MinHeight), ui::Length(0));
  EXPECT_EQ(dialog->Body().Style().Get(ui::style::FlexGrow), 0);

  Agreeing("Short.");
  // No inline value means that the style sheet decides again. A document writes none of the
  // plate's sizes, so those of the brief offer have to be removed, not just replaced.
  EXPECT_EQ(plate.Get(ui::style::Width), std::nullopt);
  EXPECT_EQ(plate.Get(ui::style::MaxWidth), std::nullopt);
  EXPECT_EQ(plate.Get(ui::style::Height), std::nullopt);
  EXPECT_EQ(plate.Get(ui::style::MinHeight), std::nullopt);
  EXPECT_EQ(dialog->Body().Style().Get(ui::style::FlexGrow), 1);
  EXPECT_EQ(dialog->Body().Style().Get(ui::style::FlexBasis), std::nullopt);

  dialog->ReadingPlain("Rise of the <b>Phoenix</b>", "Two <b>starter</b> decks wait.");
  game.Step();
  EXPECT_EQ(dialog->Size(), DialogSize::Wide);
  EXPECT_EQ(plate.Get(ui::style::Width), ui::Length::Percent(86));
  EXPECT_EQ(plate.Get(ui::style::MaxWidth), ui::Length(1160));
  EXPECT_EQ(plate.Get(ui::style::Height), ui::Length::Percent(88));
  // The plate spans the window's 86 % less the dialog's padding, within its cap.
  EXPECT_GT(dialog->Plate().Layout().Width, 1000);
  // ...and reads larger than a document, under a title in capitals like every other dialog's,
  // in one column centred in the plate; a document drops the reader's look again.
  EXPECT_TRUE(dialog->Plate().HasClass("menu-dialog__plate--reader"));
  // Kept as a number, since the next request restyles the same text element.
  const float reading = dialog->Text().Resolved().FontSize;
  EXPECT_GE(reading, 18);
  EXPECT_EQ(dialog->Title().Resolved().TextTransform, ui::TextTransform::Uppercase);
  const Rect plateRect = dialog->Plate().WorldRect();
  const Rect column = dialog->Text().WorldRect();
  EXPECT_LT(column.Width, plateRect.Width * 0.8F) << "lines short enough to follow back";
  EXPECT_NEAR(column.X + column.Width / 2, plateRect.X + plateRect.Width / 2, 2);
  dialog->Reading("TERMS OF SERVICE", "Short.");
  game.Step();
  EXPECT_FALSE(dialog->Plate().HasClass("menu-dialog__plate--reader"));
  EXPECT_LT(dialog->Text().Resolved().FontSize, reading);
  EXPECT_EQ(dialog->Title().Resolved().TextTransform, ui::TextTransform::None);
}

TEST_F(Dialog, APlainTextShowsItsMarkupAsTypedAndWraps) {
  dialog->ReadingPlain("Rise of the <b>Phoenix</b>", "Two <b>starter</b> decks wait.");
  game.Step();
  // The same string is shown twice: as typed here, and with its tags read as markup by Reading
  // below. A flag left over from the first request would show in the second.
  EXPECT_FALSE(dialog->Text().Markup());
  EXPECT_FALSE(dialog->Title().Markup());
  EXPECT_EQ(dialog->Text().LaidText().ShownText(), "Two <b>starter</b> decks wait.");
  // A plain title may wrap. The inline value is taken off again by the next request, which has
  // none.
  EXPECT_EQ(dialog->Title().Style().Get(ui::style::WhiteSpace), ui::WhiteSpace::Normal);

  dialog->Reading("TERMS OF SERVICE", "Two <b>starter</b> decks wait.");
  game.Step();
  EXPECT_EQ(dialog->Text().LaidText().ShownText(), "Two starter decks wait.");
  EXPECT_EQ(dialog->Title().Style().Get(ui::style::WhiteSpace), std::nullopt);
}

TEST_F(Dialog, RefusesWhatItCannotAnswer) {
  try {
    // A missing callback is refused at the call, before anything opens, and the error names the
    // parameter. That is why the dialog still counts as closed at the end.
    dialog->Agreeing("TERMS OF SERVICE", "", nullptr);
    FAIL() << "an agreement without its callback opened";
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "agreed");
  }
  // With both callbacks missing, the accepting one is reported, so it is checked first. The second
  // case has that one and reaches the check of the other.
  for (const auto& [accepted, declined, parameter] :
       {std::tuple<std::function<void()>, std::function<void()>, std::string>{nullptr, nullptr,
                                                                              "accepted"},
        {[] {}, nullptr, "declined"}}) {
    try {
      dialog->Offering("QUIT THE GAME?", "", "QUIT", "CANCEL", accepted, declined,
                       DialogSize::Brief);
      FAIL() << parameter;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.Parameter(), parameter);
    }
  }
  EXPECT_FALSE(dialog->Showing());
  EXPECT_THROW(MenuDialog(nullptr), ArgumentError);
}

TEST_F(Dialog, ALayoutWithoutOneOfItsElementsNamesIt) {
  // The body is there by name but is a plain Element, so the lookup goes by type as well as by
  // name. The buttons are missing too, yet the body is the one reported.
  const auto document = ui::LayoutDocument::Parse(
      R"(<Layout><Element name="dialog"><Element name="plate"><Label name="title"/>
           <Element name="body"><Label name="text"/></Element></Element></Element></Layout>)",
      "components/Dialog.xml");
  const ui::Ref<> tree = document->Instantiate();
  EXPECT_THAT([&] { MenuDialog{tree.get()}; },
              ThrowsMessage<InvalidOperationError>(
                  testing::StrEq("components/Dialog.xml has no ScrollView named body")));
}

TEST(DialogTitles, NameTheLegalDocuments) {
  EXPECT_EQ(MenuDialog::TitleOf(web::LegalDocumentName::Privacy), "PRIVACY POLICY");
  EXPECT_EQ(MenuDialog::TitleOf(web::LegalDocumentName::Terms), "TERMS OF SERVICE");
}

}  // namespace
}  // namespace quennath::menus
