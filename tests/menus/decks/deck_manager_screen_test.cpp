/*
 * Drives the Deck Manager from the outside, by clicks on its elements and calls to its methods,
 * and checks what it shows against what the deck store holds. Tests sign in and store their decks
 * before making the screen, which reads the list as it is built; files added behind its back are
 * seen after Refresh. Renaming, creating and deleting take two steps: an Ask call or a click opens
 * the prompt, and Answer or its confirm button carries it out. The last tests construct the screen
 * themselves, to give it a failing card set, missing arguments or an incomplete layout.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/errors.h"
#include "decks/deck_code.h"
#include "manager_fixture.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_field.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// With no deck there is nothing to choose, so the screen must stand without a selection: the
// controls that need a deck are disabled, and the fan shows empty slots.
TEST_F(ManagerTest, AnAccountWithoutDecksOffersOnlyANewDeckAndAnImport) {
  SignIn();
  DeckManagerScreen& manager = Make();
  EXPECT_EQ(manager.Subject().Text(), "NO DECKS YET");
  EXPECT_EQ(manager.DeckName().Text(), "NO DECKS YET");
  EXPECT_FALSE(manager.Status().IsShown());
  EXPECT_FALSE(manager.EditCardsButton().IsEnabledSelf());
  EXPECT_FALSE(manager.Case().PreviewButton().IsEnabledSelf());
  EXPECT_FALSE(manager.Active().IsEnabledSelf());
  EXPECT_EQ(manager.ActiveLabel().Text(), "SET ACTIVE");
  for (const ui::Ref<>& slot : manager.Case().Fan())
    EXPECT_TRUE(slot->HasClass("card-slot--empty")) << slot->Name();
  EXPECT_EQ(tree->Find("new-deck").get(), manager.List().NewDeckButton());
  EXPECT_EQ(tree->Find("import").get(), manager.List().ImportButton());
  EXPECT_EQ(Text("count"), "0");
  EXPECT_EQ(manager.Case().Lit(), nullptr);
  // Called directly, because a disabled button stops a click but not a call. Both must cope with
  // there being no chosen deck, and Preview must not ask for a crossing.
  manager.MakeActive();
  manager.Preview();
  EXPECT_TRUE(crossing.asked.empty());
}

TEST_F(ManagerTest, ListsTheDecksAndChoosesTheActiveDeckFirst) {
  SignIn();
  Store(Legal("d-fire", "Fire"));
  Store(Small("d-ash", "ash"));
  decks.SetActiveDeck("d-fire");
  DeckManagerScreen& manager = Make();
  // Names sort without regard to case. By character code the capital F would put "Fire" before
  // "ash", and so would the order in which the two were stored.
  EXPECT_THAT(Names(), ElementsAre("ash", "Fire"));
  ASSERT_NE(manager.Selected(), nullptr);
  // The active deck is chosen although it is not first in the list.
  EXPECT_EQ(manager.Selected()->Id(), "d-fire");
  EXPECT_TRUE(Row("d-fire").HasClass("mm-deck--selected"));
  EXPECT_TRUE(Row("d-fire").HasClass("deck-cell"));
  EXPECT_FALSE(Row("d-ash").HasClass("mm-deck--selected"));
  EXPECT_EQ(Row("d-fire").Find<ui::Label>("name")->Text(), "FIRE");
  EXPECT_EQ(Row("d-fire").Find("active")->Style().Get(ui::style::BackgroundColor),
            DeckManagerList::Live);
  EXPECT_EQ(Row("d-ash").Find("active")->Style().Get(ui::style::BackgroundColor),
            DeckManagerList::Dormant);
  EXPECT_EQ(manager.Subject().Text(), "FIRE");
  EXPECT_TRUE(manager.Status().IsShown());
  EXPECT_TRUE(manager.Status().HasClass("status--ok"));
  EXPECT_EQ(manager.ActiveLabel().Text(), "ACTIVE DECK");
  // A deck that is already active offers nothing to press, so the button turns into a plain label
  // in the glass style. Choosing another deck turns it back into the primary button.
  EXPECT_FALSE(manager.Active().IsEnabledSelf());
  EXPECT_TRUE(manager.Active().HasClass("btn--glass"));

  // The click lands on a child of the row and must still choose the row's deck.
  Click(*Row("d-ash").Find("words"));
  EXPECT_EQ(manager.Selected()->Id(), "d-ash");
  EXPECT_TRUE(manager.Status().HasClass("status--warn"));
  EXPECT_FALSE(manager.Status().HasClass("status--ok"));
  EXPECT_TRUE(manager.Active().IsEnabledSelf());
  EXPECT_TRUE(manager.Active().HasClass("btn--primary"));

  // The choice outlives a refresh while its deck is listed.
  manager.Refresh();
  EXPECT_EQ(manager.Selected()->Id(), "d-ash");
  // An id that is not listed leaves the choice alone instead of clearing it.
  manager.Select("d-none");
  EXPECT_EQ(manager.Selected()->Id(), "d-ash");
}

// Deck names are player text. With markup switched on, a label would take the tags in this name
// for styling and hide them; here they must come out as letters, upper-cased with the rest.
TEST_F(ManagerTest, ANameFromElsewhereShowsAsItStands) {
  SignIn();
  Store(Small("d-odd", "[b]<i>bold</i>[/b]"));
  DeckManagerScreen& manager = Make();
  // Opens the prompt so that its title, which quotes the deck's name, can be checked with the
  // other labels.
  manager.AskDelete("d-odd");
  // The row keeps its label alive, so the plain pointer stays good after the reference returned by
  // Find is gone. The loop must not rebuild the list for that reason.
  for (ui::Label* label : {&manager.Subject(), &manager.DeckName(),
                           Row("d-odd").Find<ui::Label>("name").get(), &manager.Prompt().Title()}) {
    EXPECT_FALSE(label->Markup()) << label->Name();
    // A substring, because the prompt's title puts its own words around the name.
    EXPECT_THAT(label->Text(), HasSubstr("[B]<I>BOLD</I>[/B]")) << label->Name();
  }
}

TEST_F(ManagerTest, SetActiveMakesTheChosenDeckTheActiveDeck) {
  SignIn();
  Store(Small("d-a", "A"));
  Store(Small("d-b", "B"));
  decks.SetActiveDeck("d-a");
  DeckManagerScreen& manager = Make();
  manager.Select("d-b");
  // One press must update everything that depends on the active deck: the store, the button's text
  // and style, and the marks of both rows, the one that gains it and the one that loses it.
  Click(manager.Active());
  EXPECT_EQ(decks.ActiveDeck(), "d-b");
  EXPECT_EQ(manager.ActiveLabel().Text(), "ACTIVE DECK");
  EXPECT_FALSE(manager.Active().IsEnabledSelf());
  EXPECT_TRUE(manager.Active().HasClass("btn--glass"));
  EXPECT_FALSE(manager.Active().HasClass("btn--primary"));
  EXPECT_TRUE(manager.Active().FindByClass("plate--glass"));
  EXPECT_EQ(Row("d-b").Find("active")->Style().Get(ui::style::BackgroundColor),
            DeckManagerList::Live);
  EXPECT_EQ(Row("d-a").Find("active")->Style().Get(ui::style::BackgroundColor),
            DeckManagerList::Dormant);
}

TEST_F(ManagerTest, ANewDeckIsProposedAFreeNameAndChosen) {
  SignIn();
  Store(Small("d-new", "New Deck"));
  DeckManagerScreen& manager = Make();
  Click(*tree->Find("new-deck"));
  EXPECT_EQ(manager.Asking(), DeckPrompt::NewDeck);
  EXPECT_TRUE(manager.Prompt().Layer().IsShown());
  EXPECT_EQ(manager.Prompt().Title().Text(), "NAME YOUR NEW DECK");
  EXPECT_EQ(manager.Prompt().ConfirmLabel().Text(), "CREATE");
  EXPECT_TRUE(manager.Field().IsShown());
  // "New Deck" already takes the name, whatever its case, so the proposal moves on to the number
  // 2.
  EXPECT_EQ(manager.Field().Value(), "NEW DECK 2");

  // Only spaces take the proposed name.
  manager.Field().SetValue("   ");
  Click(manager.Prompt().Confirm());
  EXPECT_EQ(manager.Asking(), DeckPrompt::None);
  EXPECT_FALSE(manager.Prompt().Layer().IsShown());
  EXPECT_THAT(Names(), ElementsAre("New Deck", "NEW DECK 2"));
  EXPECT_EQ(manager.Selected()->Name, "NEW DECK 2");

  // A typed name is kept as typed, trimmed, even when another deck bears it.
  manager.AskNewDeck();
  manager.Field().SetValue("  new deck  ");
  manager.Answer();
  EXPECT_EQ(manager.Selected()->Name, "new deck");
  EXPECT_EQ(screen->Decks().size(), 3U);
}

TEST_F(ManagerTest, RenamingTrimsTheNameAndRefusesAnEmptyOne) {
  SignIn();
  Store(Small("d-a", "Old"));
  DeckManagerScreen& manager = Make();
  Click(*Row("d-a").Find("rename"));
  EXPECT_EQ(manager.Asking(), DeckPrompt::Rename);
  EXPECT_EQ(manager.Prompt().Title().Text(), "RENAME THIS DECK");
  // Renaming starts from the stored spelling, not from the upper-cased form that the row shows.
  EXPECT_EQ(manager.Field().Value(), "Old");
  // Each round asks again, because an answer is given to an open prompt. Both inputs are empty
  // once trimmed, and unlike a new deck, which falls back on a proposed name, a renamed one keeps
  // the name it had.
  for (const char* empty : {"", "    "}) {
    manager.AskRename("d-a");
    manager.Field().SetValue(empty);
    manager.Answer();
    EXPECT_EQ(decks.Get("d-a")->Name, "Old") << '"' << empty << '"';
  }
  manager.AskRename("d-a");
  manager.Field().SetValue("  Fire Deck ");
  manager.Answer();
  EXPECT_EQ(decks.Get("d-a")->Name, "Fire Deck");
  EXPECT_EQ(Row("d-a").Find<ui::Label>("name")->Text(), "FIRE DECK");
  // Return is the field's own key: only the confirm button and the Done key of touch typing answer.
  manager.AskRename("d-a");
  manager.Field().SetValue("Ash");
  // Sent straight to the field, as a key press would be while typing. The prompt must stay open
  // and the name must stay unchanged.
  ui::KeyDownEvent enter;
  enter.Key = host::Key::Return;
  ui::Send(manager.Field(), enter);
  EXPECT_EQ(manager.Asking(), DeckPrompt::Rename);
  EXPECT_EQ(decks.Get("d-a")->Name, "Fire Deck");
  // Closes the prompt left open by the key check. Otherwise the question still standing would hide
  // whether the next call was turned down.
  manager.Cancel();
  // A deck that is not listed is not asked about.
  manager.AskRename("d-gone");
  EXPECT_EQ(manager.Asking(), DeckPrompt::None);
}

TEST_F(ManagerTest, CancellingClosesThePromptAndChangesNothing) {
  SignIn();
  Store(Small("d-a", "Old"));
  DeckManagerScreen& manager = Make();
  manager.AskRename("d-a");
  manager.Field().SetValue("New");
  Click(manager.Prompt().CancelButton());
  EXPECT_EQ(manager.Asking(), DeckPrompt::None);
  EXPECT_FALSE(manager.Prompt().Layer().IsShown());
  // The typed "New" has no question left to belong to, so an answer after cancelling must do
  // nothing.
  manager.Answer();
  EXPECT_EQ(decks.Get("d-a")->Name, "Old");
}

TEST_F(ManagerTest, DeletingTheChosenDeckChoosesTheNewActiveDeck) {
  SignIn();
  Store(Small("d-a", "A"));
  Store(Small("d-b", "B"));
  Store(Small("d-c", "C"));
  decks.SetActiveDeck("d-b");
  DeckManagerScreen& manager = Make();
  manager.Select("d-c");
  // This deck is neither chosen nor active, so removing it must leave the choice on d-c.
  manager.AskDelete("d-a");
  EXPECT_EQ(manager.Prompt().Title().Text(), "DELETE A?");
  EXPECT_FALSE(manager.Field().IsShown());
  manager.Answer();
  EXPECT_THAT(Names(), ElementsAre("B", "C"));
  EXPECT_EQ(manager.Selected()->Id(), "d-c");

  Click(*Row("d-b").Find("delete"));
  // Now the chosen deck and the active deck are the same one. Removing it forces both to move: the
  // store makes the remaining deck active, and the screen chooses it.
  manager.Select("d-b");
  manager.AskDelete("d-b");
  Click(manager.Prompt().Confirm());
  EXPECT_THAT(Names(), ElementsAre("C"));
  EXPECT_EQ(decks.ActiveDeck(), "d-c");
  EXPECT_EQ(manager.Selected()->Id(), "d-c");
}

TEST_F(ManagerTest, DuplicatingMakesAFreeCopyAndChoosesIt) {
  SignIn();
  Store(Small("d-fire", "FIRE"));
  Store(Small("d-copy", "FIRE COPY"));
  DeckManagerScreen& manager = Make();
  manager.Select("d-fire");
  // The link alone acts: the press does not also choose the row it was on.
  Click(*Row("d-fire").Find("duplicate"));
  // "FIRE COPY" is taken, so the copy gets the next free number. The deck that bore the name first
  // is not touched.
  EXPECT_THAT(Names(), ElementsAre("FIRE", "FIRE COPY", "FIRE COPY 2"));
  EXPECT_EQ(manager.Selected()->Name, "FIRE COPY 2");
  EXPECT_EQ(manager.Selected()->MainDeck().Count(), 3U);
  // An id that is not listed makes no copy and raises no error.
  manager.Duplicate("d-gone");
  EXPECT_EQ(manager.Decks().size(), 3U);
}

struct ImportCase {
  // A plain pointer, so the text must outlive the case. The damaged code is therefore held in a
  // string of its own for as long as the loop runs.
  const char* clipboard;
  std::string_view sentence;
};

TEST_F(ManagerTest, AnImportThatAddsNoDeckSaysWhy) {
  SignIn();
  DeckManagerScreen& manager = Make();
  // The right prefix gets the text past the question whether it is a deck code at all, so that
  // what fails is the reading of the rest. Without the prefix it would be the "hello" case again.
  const std::string damaged = std::string(decks::DeckCode::Prefix) + "zz";
  for (const auto& [text, sentence] :
       {ImportCase{"", decks::DeckCode::EmptyMessage},
        ImportCase{"  \n", decks::DeckCode::EmptyMessage},
        ImportCase{"hello", decks::DeckCode::NotACodeMessage},
        ImportCase{damaged.c_str(), decks::DeckCode::DamagedMessage}}) {
    clipboard->held = text;
    Click(*tree->Find("import"));
    EXPECT_TRUE(manager.Share().Showing()) << text;
    EXPECT_EQ(manager.Share().Title()->Text(), "IMPORT") << text;
    EXPECT_EQ(manager.Share().Said()->Text(), sentence) << text;
    // Closed after each case, so that finding the panel open in the next one proves that the next
    // import opened it.
    manager.Share().Close();
  }
  decks::DeckDocument unknown("x", "Strange");
  // A card id that the card set does not know. The code itself is sound, so the import gets as far
  // as looking up the cards, and the sentence counts the one it cannot find.
  unknown.MainDeck().Add("nowhere");
  clipboard->held = decks::DeckCode::Encode(unknown, manager.Guidance());
  manager.Import();
  EXPECT_EQ(manager.Share().Said()->Text(),
            "That deck uses 1 card this version of Quennath doesn't have.");
  // Covers all the imports above, since none of them may leave a deck behind.
  EXPECT_TRUE(manager.Decks().empty());
}

TEST_F(ManagerTest, AnImportedCodeAddsTheDeckAndChoosesIt) {
  SignIn();
  Store(Small("d-a", "Fire"));
  DeckManagerScreen& manager = Make();
  // The encoded deck is not in the store, so what is added can have come only from the code. Its
  // name clashes with the stored "Fire" and becomes "Fire 2", while the stored deck keeps its own.
  clipboard->held = decks::DeckCode::Encode(Legal("elsewhere", "Fire"), manager.Guidance());
  manager.Import();
  EXPECT_FALSE(manager.Share().Showing());
  ASSERT_EQ(manager.Decks().size(), 2U);
  ASSERT_NE(manager.Selected(), nullptr);
  EXPECT_NE(manager.Selected()->Id(), "d-a");
  EXPECT_EQ(manager.Selected()->Name, "Fire 2");
  EXPECT_TRUE(manager.Summary()->Legal());
}

TEST_F(ManagerTest, AFullAccountTakesNoImport) {
  SignIn();
  // Fills the account exactly to the limit. The code imported afterwards is for a legal deck, so
  // the limit is the one thing that can turn it away. The expected sentence and count spell out
  // 100 and must change along with the constant.
  for (int deck = 0; deck < decks::DeckStore::MostDecks; ++deck)
    Store(Small("d-" + std::to_string(deck), "Deck " + std::to_string(deck)));
  DeckManagerScreen& manager = Make();
  clipboard->held = decks::DeckCode::Encode(Legal("elsewhere", "One more"), manager.Guidance());
  manager.Import();
  EXPECT_EQ(manager.Share().Title()->Text(), "IMPORT");
  EXPECT_EQ(manager.Share().Said()->Text(),
            "You already have 100 decks, the most an account can hold. Delete one to make room.");
  EXPECT_EQ(manager.Decks().size(), 100U);
}

TEST_F(ManagerTest, DeckFilesThatDoNotReadAreCountedUnderTheList) {
  SignIn();
  Store(Small("d-a", "A"));
  const std::filesystem::path folder = *decks.Directory();
  const auto broken = [&folder](const char* name) {
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the screen looks at the folder.
    std::ofstream(folder / name) << "{ not a deck";
  };
  broken("broken-1.json");
  DeckManagerScreen& manager = Make();
  EXPECT_EQ(manager.Unreadable(), 1);
  EXPECT_EQ(Text("unreadable"), "1 DECK FILE COULD NOT BE READ AND WAS LEFT ALONE");
  broken("broken-2.json");
  // The second file arrives after the screen was made, so Refresh has to count again. Two files
  // also bring out the plural wording.
  manager.Refresh();
  EXPECT_EQ(Text("unreadable"), "2 DECK FILES COULD NOT BE READ AND WERE LEFT ALONE");
  // Refreshing must not delete or tidy away a file that it cannot read.
  EXPECT_TRUE(std::filesystem::exists(folder / "broken-1.json"));
}

TEST_F(ManagerTest, EditCardsOpensTheChosenDeck) {
  SignIn();
  Store(Small("d-a", "A"));
  DeckManagerScreen& manager = Make();
  Click(manager.EditCardsButton());
  EXPECT_THAT(edited, ElementsAre("d-a"));
}

TEST_F(ManagerTest, AnUnreadableCardSetShowsCardsByTheirIds) {
  SignIn();
  Store(Small("d-a", "A"));
  AllowLoggedErrors();
  // Stands before the screen is made, so that it catches the message whenever the card set is
  // first asked for.
  const LogCapture logged;
  int asked = 0;
  // Built here rather than with Make, to pass in a card set that fails and counts how often it is
  // asked.
  screen = std::make_unique<DeckManagerScreen>(
      tree.get(), &decks,
      [&asked]() -> wire::CardCatalogue {
        ++asked;
        throw IoError("no card set here");
      },
      &session, [] {}, [] { return true; });
  screen->Refresh();
  screen->Refresh();
  // The failure is remembered: two refreshes ask once, so a broken card set is not read again, nor
  // its error raised, at every redraw.
  EXPECT_EQ(asked, 1);
  // Without a card set no deck can be shown to be legal, so the summary must not claim it.
  EXPECT_FALSE(screen->Summary()->Legal());
  EXPECT_TRUE(logged.Contains(
      "the Deck Manager could not read this build's card set, so every card is shown by its "
      "definition id: no card set here"));
}

TEST_F(ManagerTest, MissingPartsAreRefusedByName) {
  ui::Element* root = tree.get();
  const auto store = &decks;
  // An empty card set is accepted as an argument; what the checks below refuse is having no
  // function to ask.
  const auto none = [] { return wire::CardCatalogue(); };
  const auto edit = [] {};
  const auto back = [] { return true; };
  // Builds a screen that must throw, and looks for the missing part's name in the message. Getting
  // past the construction counts as a failure, since otherwise a missing check would go unnoticed.
  const auto refused = [&](auto make, std::string_view name) {
    try {
      make();
      ADD_FAILURE() << name;
    } catch (const ArgumentError& error) {
      EXPECT_THAT(error.what(), HasSubstr(std::string(name)));
    }
  };
  // Each call leaves out one part and gives all the others, so the name in the message can be
  // traced to that one part.
  refused([&] { DeckManagerScreen(nullptr, store, none, &session, edit, back); }, "root");
  refused([&] { DeckManagerScreen(root, nullptr, none, &session, edit, back); }, "store");
  refused([&] { DeckManagerScreen(root, store, nullptr, &session, edit, back); }, "catalogue");
  refused([&] { DeckManagerScreen(root, store, none, nullptr, edit, back); }, "session");
  refused([&] { DeckManagerScreen(root, store, none, &session, nullptr, back); }, "editCards");
}

TEST_F(ManagerTest, ALayoutWithoutAnElementItFillsIsRefused) {
  SignIn();
  for (const char* name : {"decks", "fan", "slots", "edit-cards", "actions"}) {
    // A fresh layout for each name, because the round before took an element out of its own.
    ui::Ref<> layout = ui::Instantiate(DeckManagerScreen::Document);
    layout->Find(name)->RemoveFromParent();
    EXPECT_THROW(
        DeckManagerScreen(
            layout.get(), &decks, [] { return Cards(); }, &session, [] {}, [] { return true; }),
        InvalidOperationError)
        << name;
  }
  // A missing slot inside the fan is reported apart from a missing fan. The whole message is
  // compared, so it must name both the layout and the slot that is gone.
  ui::Ref<> layout = ui::Instantiate(DeckManagerScreen::Document);
  layout->Find("feature-1")->RemoveFromParent();
  try {
    DeckManagerScreen(
        layout.get(), &decks, [] { return Cards(); }, &session, [] {}, [] { return true; });
    ADD_FAILURE();
  } catch (const InvalidOperationError& error) {
    EXPECT_STREQ(error.what(), "screens/DeckManager's fan has no slot named feature-1");
  }
}

}  // namespace
}  // namespace quennath::menus
