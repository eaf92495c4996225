#include "menus/decks/deck_share_overlay.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "decks/deck_code.h"
#include "decks/starter_decks.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/text_element.h"
#include "rules/cards/card_set.h"
#include "support/driver/driver.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps every write in order, so a test can tell two equal copies from one. Reading gives the
// latest write, or an empty text before the first.
class HeldClipboard final : public ITextClipboard {
 public:
  std::string Read() override { return writes.empty() ? std::string() : writes.back(); }
  void Write(std::string_view text) override { writes.emplace_back(text); }

  std::vector<std::string> writes;
};

/// Keeps each request's callback, so that a test answers when it likes.
class HeldRenderer final : public IDeckPictureRenderer {
 public:
  // Never calls `done` itself, which leaves the dialog working until the test answers. Both
  // vectors grow together, so one index names the same request in each.
  void Render(const decks::DeckDocument& deck, const decks::DeckGuidance&, Done done) override {
    asked.push_back(deck.Name);
    pending.push_back(std::move(done));
  }

  // Requests are numbered from zero over the whole test and are not removed once answered. An
  // index the dialog never asked for throws from `at`.
  void Answer(std::size_t request, DeckPictureResult result) { pending.at(request)(result); }

  std::vector<std::string> asked;
  std::vector<Done> pending;
};

class HeldDestination final : public IImageDestination {
 public:
  ImageHandoff Save(std::span<const std::byte> png,
                    const std::optional<std::string>& suggestedName) override {
    // The call is recorded before the throw, so a failed attempt can still be seen. Three bytes
    // saved under the name deck.png are noted as `save deck.png 3`.
    calls.push_back("save " + suggestedName.value_or("(none)") + " " + std::to_string(png.size()));
    if (throws) throw IoError("the disk is full");
    return answer;
  }
  ImageHandoff Copy(std::span<const std::byte> png) override {
    calls.push_back("copy " + std::to_string(png.size()));
    if (throws) throw IoError("the disk is full");
    return answer;
  }

  ImageHandoff answer = ImageHandoff::Done;
  // Takes precedence over `answer`: when set, both methods throw and return nothing.
  bool throws = false;
  std::vector<std::string> calls;
};

DeckPictureResult ThreeBytes() {
  // These bytes are no real PNG. The dialog passes them on without decoding them, and their count
  // is the 3 at the end of the recorded calls.
  return DeckPictureResult::Of({std::byte{1}, std::byte{2}, std::byte{3}});
}

/// A screen and its share dialog over the stand-in card set's rules.
class ShareDialog : public testing::Test {
 protected:
  ShareDialog() {
    game.Launch([this] {
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      screen = ui::Make();
      screen->Style().Set(ui::style::FlexGrow, 1);
      root.Add(screen);
      dialog = std::make_unique<DeckShareOverlay>(screen);
      dialog->SetClipboard(clipboard);
      dialog->SetRenderer(renderer);
      dialog->SetDestination(destination);
    });
    game.Step();
    deck = decks::StarterDecks::Read(guidance).at(0);
  }

  // The dialog goes while the driver and the screen are still there. If a test has already reset
  // it, this does nothing.
  ~ShareDialog() override { dialog.reset(); }

  void Open(const decks::DeckDocument& offered) {
    dialog->Offer(offered, guidance);
    // The frame lets the offered dialog be laid out before a test clicks in it.
    game.Step();
  }

  std::string Text(const ui::Ref<ui::Label>& label) const { return label->Text(); }
  std::string CancelSays() const {
    return dialog->CancelButton()->FindByClass<ui::Label>("btn__label")->Text();
  }
  // Leaves out the cancel button, which stays enabled while a picture is being drawn.
  bool ActionsEnabled() const {
    return dialog->SaveImageButton()->IsEnabled() && dialog->CopyImageButton()->IsEnabled() &&
           dialog->CopyCodeButton()->IsEnabled();
  }
  // Tells a hidden message line, which gives no value, from one that is displayed, whatever its
  // text.
  std::optional<std::string> Said() const {
    if (!dialog->Said()->IsDisplayed()) return std::nullopt;
    return dialog->Said()->Text();
  }

  Driver game;
  const decks::DeckGuidance guidance{rules::Catalogue()};
  std::optional<decks::DeckDocument> deck;
  ui::Ref<> screen;
  std::shared_ptr<HeldClipboard> clipboard = std::make_shared<HeldClipboard>();
  std::shared_ptr<HeldRenderer> renderer = std::make_shared<HeldRenderer>();
  std::shared_ptr<HeldDestination> destination = std::make_shared<HeldDestination>();
  std::unique_ptr<DeckShareOverlay> dialog;
};

TEST_F(ShareDialog, StandsHiddenAsTheLastChildOfItsScreen) {
  ASSERT_FALSE(screen->Children().empty());
  EXPECT_EQ(screen->Children().back(), dialog->Root());
  EXPECT_EQ(dialog->Root()->Name(), "deck-share");
  EXPECT_FALSE(dialog->Showing());
  EXPECT_THROW(DeckShareOverlay(nullptr), ArgumentError);
}

// The title is put in capitals, but the suggested file name keeps the deck's own letters and
// changes only the colon, which file names may not hold on Windows: `SD: Mercenaries` becomes `SD_
// Mercenaries.png`.
TEST_F(ShareDialog, OffersADeckWithItsCodeAndTheFourActions) {
  dialog->Offer(*deck, guidance);
  game.Step();

  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(Text(dialog->Title()), "SHARE \u201cSD: MERCENARIES\u201d");
  EXPECT_EQ(dialog->Code(), decks::DeckCode::Encode(*deck, guidance));
  EXPECT_EQ(dialog->SuggestedName(), "SD_ Mercenaries.png");
  EXPECT_EQ(Said(), std::nullopt);
  EXPECT_EQ(CancelSays(), "CANCEL");
  EXPECT_TRUE(dialog->CancelButton()->IsDisplayed());
  EXPECT_TRUE(dialog->SaveImageButton()->IsDisplayed());
  EXPECT_TRUE(dialog->CopyImageButton()->IsDisplayed());
  EXPECT_TRUE(dialog->CopyCodeButton()->IsDisplayed());
  EXPECT_FALSE(dialog->DismissButton()->IsDisplayed());
  EXPECT_TRUE(ActionsEnabled());
}

TEST_F(ShareDialog, ShowsANameFromACodeAsItStands) {
  deck->Name = "<b>Bold</b> [x]";
  dialog->Offer(*deck, guidance);
  game.Step();
  EXPECT_FALSE(dialog->Title()->Markup());
  EXPECT_EQ(Text(dialog->Title()), "SHARE \u201c<B>BOLD</B> [X]\u201d");
}

// Once something has been copied there is nothing left to cancel, so the button reads CLOSE.
// Closing then clears both the code and the copied state.
TEST_F(ShareDialog, CopyingTheCodeTwiceWritesItTwiceAndKeepsTheDialogOpen) {
  Open(*deck);
  game.Click("share-copy-code");
  game.Click("share-copy-code");

  // The code is read while the dialog is open, because closing it leaves no value to read.
  const std::string code = *dialog->Code();
  EXPECT_THAT(clipboard->writes, ElementsAre(code, code));
  EXPECT_TRUE(dialog->Copied());
  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(CancelSays(), "CLOSE");
  EXPECT_EQ(Said(), std::string(DeckShareOverlay::CopiedMessage));

  game.Click("share-cancel");
  EXPECT_FALSE(dialog->Showing());
  EXPECT_EQ(dialog->Code(), std::nullopt);
  EXPECT_FALSE(dialog->Copied());
}

TEST_F(ShareDialog, TellsWithOKAloneAndCopiesNothing) {
  dialog->Tell([] { return std::string("IMPORT"); },
               [] { return std::string("The clipboard is empty. Copy a deck code."); });
  game.Step();

  EXPECT_TRUE(dialog->Showing());
  EXPECT_EQ(Text(dialog->Title()), "IMPORT");
  EXPECT_EQ(Said(), "The clipboard is empty. Copy a deck code.");
  EXPECT_FALSE(game.Find("share-image-choices")->IsDisplayed());
  EXPECT_FALSE(dialog->CancelButton()->IsDisplayed());
  EXPECT_FALSE(dialog->CopyCodeButton()->IsDisplayed());
  EXPECT_TRUE(dialog->DismissButton()->IsDisplayed());
  // The buttons are hidden here, so the methods are called directly. They must check for
  // themselves that a deck is on offer.
  dialog->CopyCode();
  dialog->SaveImage();
  EXPECT_TRUE(clipboard->writes.empty());
  EXPECT_TRUE(renderer->asked.empty());

  game.Click("share-dismiss");
  EXPECT_FALSE(dialog->Showing());
  EXPECT_THROW(dialog->Tell(nullptr, [] { return std::string("x"); }), ArgumentError);
  EXPECT_THROW(dialog->Tell([] { return std::string("x"); }, nullptr), ArgumentError);
}

TEST_F(ShareDialog, WorksWhileThePictureIsDrawnAndAsksOnceAtATime) {
  Open(*deck);
  game.Click("share-save-image");

  EXPECT_TRUE(dialog->Working());
  EXPECT_FALSE(dialog->SaveImageButton()->IsEnabled());
  EXPECT_FALSE(dialog->CopyImageButton()->IsEnabled());
  EXPECT_FALSE(dialog->CopyCodeButton()->IsEnabled());
  EXPECT_TRUE(dialog->CancelButton()->IsEnabled());
  EXPECT_EQ(Said(), std::string(DeckShareOverlay::WorkingMessage));
  // Called directly because the buttons are disabled. The methods must refuse on their own while a
  // picture is pending, or a second request or a clipboard write would show up below.
  dialog->CopyImage();
  dialog->CopyCode();
  EXPECT_THAT(renderer->asked, ElementsAre("SD: Mercenaries"));
  EXPECT_TRUE(clipboard->writes.empty());
}

TEST_F(ShareDialog, SaysWhatTheDestinationAnswered) {
  struct Case {
    bool copying;
    ImageHandoff answer;
    bool showing;
    std::optional<std::string_view> said;
    std::string_view cancel;
  };
  // A finished save closes the dialog, while a finished copy keeps it open with a message and
  // CLOSE. Cancelling counts as no error and says nothing. The value 9 lies outside the named
  // answers and must be treated as a failure.
  const Case cases[] = {
      {false, ImageHandoff::Done, false, std::nullopt, "CANCEL"},
      {false, ImageHandoff::Cancelled, true, std::nullopt, "CANCEL"},
      {false, ImageHandoff::Unavailable, true, DeckShareOverlay::ImageUnavailableMessage, "CANCEL"},
      {false, ImageHandoff::Failed, true, DeckShareOverlay::ImageFailedMessage, "CANCEL"},
      {false, static_cast<ImageHandoff>(9), true, DeckShareOverlay::ImageFailedMessage, "CANCEL"},
      {true, ImageHandoff::Done, true, DeckShareOverlay::ImageCopiedMessage, "CLOSE"},
      {true, ImageHandoff::Unavailable, true, DeckShareOverlay::ImageUnavailableMessage, "CANCEL"},
      {true, ImageHandoff::Cancelled, true, std::nullopt, "CANCEL"},
  };
  // Runs on across the cases, since the renderer keeps answered requests: each case makes one
  // request, so the third case answers number 2.
  std::size_t request = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "copying " << c.copying << ", answer " << static_cast<int>(c.answer));
    destination->answer = c.answer;
    // Some cases leave the dialog open, so offering the deck again must clear the last message and
    // wording. The case after the finished copy expects CANCEL, although the button had just read
    // CLOSE.
    Open(*deck);
    game.Click(c.copying ? "share-copy-image" : "share-save-image");
    renderer->Answer(request++, ThreeBytes());
    game.Step();

    EXPECT_EQ(destination->calls.back(), c.copying ? "copy 3" : "save SD_ Mercenaries.png 3");
    EXPECT_EQ(dialog->Showing(), c.showing);
    EXPECT_FALSE(dialog->Working());
    if (c.showing) {
      EXPECT_EQ(Said(), c.said ? std::optional<std::string>(*c.said) : std::nullopt);
      EXPECT_EQ(CancelSays(), c.cancel);
      EXPECT_TRUE(ActionsEnabled());
    }
  }
}

// Cancelling frees the dialog for a new request even though the first was never answered. The late
// answer to request 0 must neither hand over the old deck's picture nor end the work on request 1.
TEST_F(ShareDialog, DropsThePictureOfAnEarlierOpening) {
  Open(*deck);
  game.Click("share-save-image");
  game.Click("share-cancel");
  decks::DeckDocument other = decks::StarterDecks::Read(guidance).at(1);
  Open(other);
  game.Click("share-copy-image");

  renderer->Answer(0, ThreeBytes());
  EXPECT_TRUE(destination->calls.empty());
  EXPECT_TRUE(dialog->Working());

  renderer->Answer(1, ThreeBytes());
  EXPECT_THAT(destination->calls, ElementsAre("copy 3"));
  EXPECT_EQ(Said(), std::string(DeckShareOverlay::ImageCopiedMessage));
}

// The renderer still holds the callback after the dialog is destroyed, so the callback must notice
// that its dialog is gone before it touches it.
TEST_F(ShareDialog, ALateAnswerAfterTheDialogIsGoneIsHarmless) {
  Open(*deck);
  game.Click("share-save-image");
  dialog.reset();
  renderer->Answer(0, ThreeBytes());
  EXPECT_TRUE(destination->calls.empty());
}

TEST_F(ShareDialog, APictureNotDrawnIsLoggedAndSaid) {
  // Created before the dialog is used, so that it is listening when the failure is logged.
  const LogCapture logged;
  Open(*deck);
  game.Click("share-copy-image");
  // The reason goes to the log, while the dialog shows one fixed message whatever the reason was.
  renderer->Answer(0, DeckPictureResult::Failure("a deck picture is already being drawn"));
  EXPECT_TRUE(
      logged.Contains("the deck's picture was not drawn: a deck picture is already being drawn"));
  EXPECT_EQ(Said(), std::string(DeckShareOverlay::PictureFailedMessage));
  EXPECT_TRUE(ActionsEnabled());

  // With no renderer there is no answer to wait for, so the failure is said during the click and
  // the dialog does not stay working.
  dialog->SetRenderer(nullptr);
  game.Click("share-save-image");
  EXPECT_TRUE(logged.Contains("the deck's picture was not drawn: no picture renderer is supplied"));
  EXPECT_EQ(Said(), std::string(DeckShareOverlay::PictureFailedMessage));
  EXPECT_FALSE(dialog->Working());
  EXPECT_TRUE(destination->calls.empty());
}

// The exception must not escape through the renderer's callback. The dialog turns it into the same
// message as a failed answer, stops working and stays open.
TEST_F(ShareDialog, ADestinationThatThrowsFails) {
  game.AllowError("the disk is full");
  destination->throws = true;
  Open(*deck);
  game.Click("share-save-image");
  renderer->Answer(0, ThreeBytes());
  EXPECT_EQ(Said(), std::string(DeckShareOverlay::ImageFailedMessage));
  EXPECT_FALSE(dialog->Working());
  EXPECT_TRUE(dialog->Showing());
}

TEST(ShareImageName, MakesAFileNameThatEverySystemTakes) {
  // Trailing dots and spaces go first, then the name is checked against the device names Windows
  // reserves, in either case. So `COM1.` shrinks to `COM1` and gains an underscore, while `lpt10`
  // is not reserved and stays. Three dots shrink to nothing and fall back to `deck`. A control
  // character becomes one underscore even when it takes two bytes, as in the C1 example, and other
  // letters beyond ASCII are kept.
  const std::tuple<std::optional<std::string_view>, std::string_view> cases[] = {
      {"My Deck: draft?", "My Deck_ draft_.png"},
      {"con", "con_.png"},
      {"LPT9", "LPT9_.png"},
      {"lpt10", "lpt10.png"},
      {"COM1.", "COM1_.png"},
      {"...", "deck.png"},
      {std::nullopt, "deck.png"},
      {"", "deck.png"},
      {"  Ember . . ", "Ember.png"},
      {"a\\b/c*d\"e<f>g|h", "a_b_c_d_e_f_g_h.png"},
      {"tab\there\x7f", "tab_here_.png"},
      {"C1 \xc2\x85 line", "C1 _ line.png"},
      {"Zoë's — deck", "Zoë's — deck.png"},
  };
  for (const auto& [name, file] : cases)
    EXPECT_EQ(DeckShareOverlay::ImageName(name), file) << name.value_or("(none)");
}

// A result holds either bytes or a problem and never both, so a caller can decide by testing Png
// alone. Making a drawn result from no bytes throws, which means a picture that is present has at
// least one byte.
TEST(ShareResult, HoldsBytesOrAProblem) {
  const DeckPictureResult drawn = ThreeBytes();
  ASSERT_TRUE(drawn.Png());
  EXPECT_EQ(drawn.Png()->size(), 3u);
  EXPECT_FALSE(drawn.Problem());

  EXPECT_EQ(DeckPictureResult::Failure("").Problem(), "the picture was not drawn");
  EXPECT_EQ(DeckPictureResult::Failure("lost").Problem(), "lost");
  EXPECT_FALSE(DeckPictureResult::Failure("lost").Png());
  EXPECT_THAT([] { DeckPictureResult::Of({}); },
              testing::ThrowsMessage<ArgumentError>(HasSubstr("a drawn picture has bytes")));
}

}  // namespace
}  // namespace quennath::menus
