/*
 * Drives the rulebook screen in a running game against a fake transport that serves Markdown
 * wrapped in JSON, and checks what the reader would see. A test sets the server's answer first and
 * then loads, which starts a refresh and steps the game until the task is done; after that it
 * reads or acts on the outline, the anchors, the scroll offset and the status line. Screen,
 * session and server last for a whole test, so a second load works on the book that the first one
 * built. The last test does without the fixture and constructs the screen with parts missing.
 */
#include "menus/collection/rulebook/rulebook_screen.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/http.h"
#include "decks/deck_store.h"
#include "menus/account/menu_session.h"
#include "platform/host/browser.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/panel_host.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "support/driver/driver.h"
#include "support/held_session_settings.h"
#include "support/temporary_folder.h"

namespace quennath::menus {
namespace {

/// The web API's rulebook route, played by the test: each request takes the answer set last, and
/// waits while the test holds the door. Any thread.
class BookServer final : public HttpTransport {
 public:
  // Builds the JSON answer by hand, escaping just the newline, the quote and the backslash: a
  // quote goes out as backslash and quote, a line break as backslash and n. Text with another
  // control character, such as a tab, would make the body invalid JSON.
  void Publish(std::string markdown) {
    std::string escaped;
    for (const char c : markdown) {
      if (c == '\n')
        escaped += "\\n";
      else if (c == '"' || c == '\\')
        escaped += std::string("\\") + c;
      else
        escaped += c;
    }
    Set({.Status = 200, .Body = R"({"body":")" + escaped + R"("})"});
  }
  void Refuse(std::string code) { Set({.Status = 404, .Body = R"({"error":")" + code + R"("})"}); }
  void Garble() { Set({.Status = 200, .Body = "not json"}); }
  // Leaves the stored answer alone; Send throws before it gets to it, until Set clears the flag.
  void GoDown() {
    const std::lock_guard hold(lock_);
    down_ = true;
  }
  void Hold(bool held) {
    const std::lock_guard hold(lock_);
    held_ = held;
    changed_.notify_all();
  }

  // The wait gives up the lock, so the test can change the answer while a request is held, and the
  // request takes whatever is set when it is let go. The wait returns false if a stop is requested
  // while the door is still held, which becomes a cancellation.
  HttpResponse Send(const HttpRequest&, Seconds, std::stop_token stop) override {
    std::unique_lock hold(lock_);
    if (!changed_.wait(hold, stop, [this] { return !held_; })) throw CancelledError();
    if (down_) throw HttpUnreachableError("nobody is there");
    return answer_;
  }

 private:
  void Set(HttpResponse answer) {
    const std::lock_guard hold(lock_);
    // Publish, Refuse and Garble come through here, so each of them also brings the server back
    // after GoDown.
    down_ = false;
    answer_ = std::move(answer);
  }

  std::mutex lock_;
  // The wait in Send takes a stop token, which std::condition_variable has no overload for.
  std::condition_variable_any changed_;
  HttpResponse answer_;
  bool down_ = false;
  bool held_ = false;
};

/// Filler enough that each chapter lies well below the one before.
std::string Filler() {
  std::string text;
  // Twelve paragraphs, since the blank line at the end of each string keeps Markdown from joining
  // them.
  for (int i = 0; i < 12; ++i)
    text += "Words to read, enough to fill a line of the book and then some more of it.\n\n";
  return text;
}

// Covers the forms that the tests tell apart: a section as a heading (1.2), titled rules in bold
// (1.1 and 1.2a), a rule without a title (2.1), a chapter without a number, and links to an
// anchor, to the web and to neither. Anchors come from this text, so an edit here can break
// lookups: the heading "1.2 Hands" is 12-hands, while the rule 1.2a is rule-1-2a.
const std::string kBook =
    "# Rulebook\n\n## Contents\n\n- [Setup](#1-setup)\n- [Turns](#2-turns)\n\n"
    "---\n\n## 1. Setup\n\n" +
    Filler() + "**1.1 Decks.** Each player brings a deck.\n\n" + Filler() + "### 1.2 Hands\n\n" +
    Filler() + "**1.2a Drawing:** You draw five.\n\n" + Filler() +
    "## 2. Turns\n\nSee [drawing](#rule-1-2a), [the site](https://example.com/"
    "rules) and [nowhere](other-page).\n\n**2.1** An untitled rule.\n\n" +
    Filler() + "## Glossary\n\n" + Filler();

// Members are built in declaration order and the session takes the settings, the server and the
// decks, so those three must stay above it. The tree and the screen are made later, inside the
// launch callback.
class RulebookTest : public testing::Test {
 protected:
  explicit RulebookTest(host::DeviceProfile device = {}) : game(device) {
    host::Browser::Replace([this](const std::string& address) { opened.push_back(address); });
    game.Launch([this] {
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      tree = ui::Instantiate(RulebookScreen::LayoutPath);
      tree->Style().Set(ui::style::FlexGrow, 1);
      root.Add(tree);
      screen.emplace(tree.get(), &session, [this] {
        ++backs;
        return true;
      });
    });
    game.Step();
  }
  // Ends the screen while everything it was given still exists. Left to member order, the counter
  // that its callback changes would go first, as it is declared after the screen.
  ~RulebookTest() override { screen.reset(); }

  // Steps the game until the refresh is done, whether it built the book or failed, so the failure
  // test can use it too. Two more frames pass before a caller reads offsets and positions.
  void Load() {
    const Task<> loading = screen->Refresh();
    game.WaitUntil("the rulebook has loaded", [&] { return loading.IsDone(); });
    game.Step(2);
  }
  std::vector<std::string> Marked() const {
    std::vector<std::string> on;
    for (const auto& [anchor, entry] : screen->Entries())
      if (entry->HasClass(RulebookScreen::EntryOnClass)) on.push_back(anchor);
    return on;
  }
  float Offset() const { return screen->Document().Offset().y; }

  Driver game;
  // BookServer ignores the request it is given, so the address matters here for the unreachable
  // sentence, which quotes it.
  HeldSessionSettings settings{{{"webServer", "http://127.0.0.1:9"}}};
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path()};
  std::shared_ptr<BookServer> server = std::make_shared<BookServer>();
  MenuSession session{settings, SessionVault("rulebook-test"), server, decks};
  ui::Ref<> tree;
  std::optional<RulebookScreen> screen;
  std::vector<std::string> opened;
  int backs = 0;
};

TEST_F(RulebookTest, OutlinesChaptersSectionsAndTitledRulesButNotTheContents) {
  server->Publish(kBook);
  Load();
  struct Row {
    const char* anchor;
    const char* kind;
    const char* number;
    const char* name;
  };
  // Depth goes by the rule's number and not by its Markdown form: the bold 1.1 and the heading 1.2
  // are both depth 1, and 1.2a is depth 2. The size check below proves what is absent, namely the
  // Contents heading and the untitled rule 2.1.
  const Row rows[] = {
      {"1-setup", "rulebook__entry--chapter", "1", "Setup"},
      {"rule-1-1", "rulebook__entry--depth-1", "1.1", "Decks"},
      {"12-hands", "rulebook__entry--depth-1", "1.2", "Hands"},
      {"rule-1-2a", "rulebook__entry--depth-2", "1.2a", "Drawing"},
      {"2-turns", "rulebook__entry--chapter", "2", "Turns"},
      {"glossary", "rulebook__entry--chapter", "", "Glossary"},
  };
  const auto entries = screen->Entries();
  ASSERT_EQ(entries.size(), std::size(rows));
  for (const Row& row : rows) {
    const ui::Ref<>& entry = entries.at(row.anchor);
    EXPECT_EQ(entry->Name(), std::string("to-") + row.anchor);
    EXPECT_TRUE(entry->HasClass(row.kind)) << row.anchor;
    EXPECT_EQ(entry->Find<ui::Label>()->Text(), row.number) << row.anchor;
    EXPECT_EQ(entry->FindByClass<ui::Label>("rulebook__entry-name")->Text(), row.name);
  }
  // The contents' links still work in the book.
  EXPECT_TRUE(screen->Anchors().contains("contents"));
  EXPECT_TRUE(screen->Follow("2-turns"));

  // Chapter 2 holds just the untitled rule, which gets no entry, so there is nothing to fold and
  // its toggle must not take the pointer.
  const ui::Ref<ui::Label> bare = tree->Find<ui::Label>("toggle-2-turns");
  EXPECT_TRUE(bare->HasClass(RulebookScreen::NoToggleClass));
  EXPECT_EQ(bare->Picking(), ui::Picking::Ignore);
  EXPECT_FALSE(tree->Find<ui::Label>("toggle-1-setup")->HasClass(RulebookScreen::NoToggleClass));
}

TEST_F(RulebookTest, LoadsWithTheContentsButtonDisabledAndKeepsABuiltBookInView) {
  server->Publish(kBook);
  // Held before the refresh starts, or the answer could arrive before the loading state is looked
  // at.
  server->Hold(true);
  Task<> loading = screen->Refresh();
  game.Step(2);
  EXPECT_TRUE(screen->Status().IsShown());
  EXPECT_EQ(screen->Status().Text(), "LOADING THE RULEBOOK");
  EXPECT_FALSE(screen->Drawer().IsEnabledSelf());
  EXPECT_FALSE(screen->Document().IsShown());
  server->Hold(false);
  game.WaitUntil("the rulebook has loaded", [&] { return loading.IsDone(); });
  EXPECT_EQ(screen->Outcome(), LegalOutcome::Published);
  EXPECT_FALSE(screen->Status().IsShown());
  EXPECT_TRUE(screen->Drawer().IsEnabledSelf());
  // At the top the first entry is the place.
  EXPECT_EQ(screen->Current(), "1-setup");
  EXPECT_EQ(screen->CurrentSection(), std::nullopt);

  server->Hold(true);
  loading = screen->Refresh();
  game.Step(2);
  EXPECT_FALSE(screen->Status().IsShown());
  EXPECT_TRUE(screen->Document().IsShown());
  server->Hold(false);
  // Lets the second request end before the fixture takes the screen down.
  game.WaitUntil("the rulebook has loaded again", [&] { return loading.IsDone(); });
}

TEST_F(RulebookTest, TheSameTextServedAgainKeepsThePlaceAndTheOpenChapters) {
  server->Publish(kBook);
  Load();
  // Compared by address after the second load: the same element means that the book was not built
  // again.
  const ui::Element* first = screen->Document().Content().Children()[0].get();
  screen->Follow("12-hands");
  screen->Toggle("1-setup");
  ASSERT_FALSE(screen->IsOpen("1-setup"));
  const float offset = Offset();
  // A newly built book starts at zero, so without this the comparison of offsets below could pass
  // for a lost place.
  ASSERT_GT(offset, 0);
  Load();
  EXPECT_EQ(screen->Document().Content().Children()[0].get(), first);
  EXPECT_FLOAT_EQ(Offset(), offset);
  EXPECT_FALSE(screen->IsOpen("1-setup"));
}

// The current place has two sources: an anchor just followed, and otherwise the scroll offset. The
// half unit of movement below is too little to pass from the first to the second.
TEST_F(RulebookTest, FollowingARuleMarksItUntilTheReaderScrollsAway) {
  server->Publish(kBook);
  Load();
  ASSERT_TRUE(screen->Follow("rule-1-2a"));
  game.Step();
  const float landed = Offset();
  EXPECT_GT(landed, 0);
  EXPECT_EQ(screen->Current(), "1-setup");
  EXPECT_EQ(screen->CurrentSection(), "rule-1-2a");
  EXPECT_TRUE(screen->IsOpen("1-setup"));
  EXPECT_EQ(Marked(), (std::vector<std::string>{"1-setup", "rule-1-2a"}));

  screen->Document().SetOffset({0, landed + 0.5F});
  EXPECT_EQ(screen->CurrentSection(), "rule-1-2a");
  // Far enough back, the place follows the scroll again: the section above.
  screen->Document().SetOffset({0, screen->Anchors().at("12-hands")->Layout().Y + 2});
  // Two units past its heading, 1.2 is the last section reached and 1.2a still lies below.
  EXPECT_EQ(screen->CurrentSection(), "12-hands");
  screen->Document().SetOffset({0, 0});
  EXPECT_EQ(screen->Current(), "1-setup");
  EXPECT_EQ(screen->CurrentSection(), std::nullopt);

  EXPECT_FALSE(screen->Follow("no-such-anchor"));
  EXPECT_FALSE(screen->Follow(std::nullopt));
  // An untitled rule marks the entry above it.
  ASSERT_TRUE(screen->Follow("rule-2-1"));
  EXPECT_EQ(screen->Current(), "2-turns");
  EXPECT_EQ(screen->CurrentSection(), std::nullopt);
}

TEST_F(RulebookTest, LinksJumpToAnchorsOrOpenWebAddressesAndOtherwiseDoNothing) {
  server->Publish(kBook);
  Load();
  // The lower-case word finds the sentence in chapter 2, as the title of rule 1.2a is written
  // "Drawing".
  ui::Ref<ui::Label> see;
  for (const ui::Ref<ui::Label>& label : screen->Document().FindAll<ui::Label>("rulebook__linked"))
    if (label->Text().find("drawing") != std::string::npos) see = label;
  ASSERT_NE(see, nullptr);
  // All three are sent before anything is checked, so the last two must also leave alone the
  // section that the first one set.
  for (const char* target : {"rule-1-2a", "https://example.com/rules", "other-page"}) {
    ui::LinkEvent link;
    link.Link = target;
    ui::Send(*see, link);
  }
  EXPECT_EQ(screen->CurrentSection(), "rule-1-2a");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/rules"}));
}

TEST_F(RulebookTest, AFailureEmptiesTheBookAndSaysWhy) {
  server->Publish(kBook);
  Load();
  struct Case {
    std::function<void()> serve;
    LegalOutcome outcome;
    std::string sentence;
  };
  const Case cases[] = {
      {[this] { server->Refuse("rulebook_not_published"); }, LegalOutcome::NotPublished,
       "This document hasn't been published on the web server this client is pointed at."},
      {[this] { server->GoDown(); }, LegalOutcome::Unreachable,
       "The web server at http://127.0.0.1:9 didn't answer. Check that it is running, and the "
       "address under Settings."},
      {[this] { server->Garble(); }, LegalOutcome::Unreadable,
       "The web server answered something this client can't read. Try again, or check the "
       "address under Settings."},
  };
  game.AllowError("the web server refused");
  for (const Case& c : cases) {
    // Only the first case finds a built book to empty; the other two start from an empty screen
    // and show that a new failure replaces the sentence before it. The third also relies on Garble
    // lifting the down state, or it would still come out as Unreachable.
    c.serve();
    Load();
    EXPECT_EQ(screen->Outcome(), c.outcome);
    EXPECT_EQ(screen->Status().Text(), c.sentence);
    EXPECT_TRUE(screen->Status().IsShown());
    EXPECT_FALSE(screen->Document().IsShown());
    EXPECT_FALSE(screen->Sidebar().IsShown());
    EXPECT_FALSE(tree->Find("side")->IsDisplayed()) << "the outline's frame stands empty";
    EXPECT_FALSE(screen->Drawer().IsEnabledSelf());
    EXPECT_TRUE(screen->Document().Content().Children().empty());
    EXPECT_TRUE(screen->Sidebar().Content().Children().empty());
    EXPECT_TRUE(screen->Anchors().empty());
    EXPECT_EQ(screen->Current(), std::nullopt);
  }
  // The next answer builds the book again from scratch.
  server->Publish(kBook);
  Load();
  EXPECT_EQ(screen->Entries().size(), 6U);
  EXPECT_TRUE(tree->Find("side")->IsDisplayed());
}

TEST_F(RulebookTest, TheContentsButtonOpensTheDrawerAndAnEntryClosesIt) {
  server->Publish(kBook);
  Load();
  EXPECT_EQ(screen->Drawer().Name(), "contents");
  // The result tells whether there was a drawer to close: false here, true further down once it is
  // open.
  EXPECT_FALSE(screen->CloseDrawer());
  screen->Drawer().Clicked().emit();
  EXPECT_TRUE(screen->DrawerOpen());
  EXPECT_TRUE(tree->Find("rulebook")->HasClass(RulebookScreen::DrawerClass));
  screen->Drawer().Clicked().emit();
  EXPECT_FALSE(screen->DrawerOpen());

  screen->OpenDrawer();
  ui::Send(*screen->Entries().at("rule-1-1"), ui::ClickEvent{});
  EXPECT_FALSE(screen->DrawerOpen());
  EXPECT_EQ(screen->CurrentSection(), "rule-1-1");

  screen->OpenDrawer();
  EXPECT_TRUE(screen->CloseDrawer());
  screen->OpenDrawer();
  // The same text keeps the book and the place, yet a load still closes the drawer.
  Load();
  EXPECT_FALSE(screen->DrawerOpen());
}

TEST_F(RulebookTest, TogglesOpenAndCloseChaptersByAnchor) {
  server->Publish(kBook);
  Load();
  EXPECT_TRUE(screen->IsOpen("1-setup"));
  screen->Toggle("1-setup");
  EXPECT_FALSE(screen->IsOpen("1-setup"));
  screen->Toggle("1-setup");
  EXPECT_TRUE(screen->IsOpen("1-setup"));
  // An anchor that is no chapter can be toggled without an error, but it doesn't read as open
  // afterwards.
  screen->Toggle("rule-1-1");
  EXPECT_FALSE(screen->IsOpen("rule-1-1"));
  EXPECT_FALSE(screen->IsOpen("nothing"));
}

TEST_F(RulebookTest, TwoChaptersUnderOneAnchorEachKeepTheirOwnEntriesAndTheFirstKeepsTheAnchor) {
  // «Setup», «Setup» and «Setup 1» are anchored setup, setup-1 and setup-1.
  server->Publish(
      "## Setup\n\nFirst.\n\n## Setup\n\n### Decks\n\nSecond.\n\n## Setup 1\n\n"
      "### Hands\n\nThird.\n");
  Load();
  const std::vector<ui::Ref<>> chapters = tree->FindAll<ui::Element>("rulebook__chapter");
  ASSERT_EQ(chapters.size(), 3u);
  EXPECT_TRUE(chapters[1]->Find("to-decks"));
  EXPECT_FALSE(chapters[1]->Find("to-hands"));
  EXPECT_TRUE(chapters[2]->Find("to-hands"));

  // Each toggle opens and closes its own chapter.
  for (const std::size_t at : {1u, 2u}) {
    const bool open = chapters[at]->HasClass(RulebookScreen::OpenClass);
    // With at as 1 this is chapter 2, and with at as 2 it is chapter 1. Chapter 0 has no sections
    // and is left out.
    const bool other = chapters[3 - at]->HasClass(RulebookScreen::OpenClass);
    ui::Send(*chapters[at]->FindByClass<ui::Label>("rulebook__toggle"), ui::ClickEvent{});
    EXPECT_NE(chapters[at]->HasClass(RulebookScreen::OpenClass), open) << at;
    EXPECT_EQ(chapters[3 - at]->HasClass(RulebookScreen::OpenClass), other) << at;
  }

  // A section is marked within the chapter that holds it; the anchor itself is the first's.
  ASSERT_TRUE(screen->Follow("hands"));
  // Whatever state the click above left this chapter in, following its section leaves it open.
  EXPECT_TRUE(chapters[2]->HasClass(RulebookScreen::OpenClass));
  EXPECT_EQ(screen->Current(), "setup-1");
  EXPECT_EQ(screen->Entries().at("setup-1"), chapters[1]->Find("to-setup-1"));
}

TEST(RulebookScreen, RefusesAMissingRootSessionOrElement) {
  Driver game;
  HeldSessionSettings settings;
  TemporaryFolder folder;
  decks::DeckStore decks{folder.Path()};
  // No transport is needed, as nothing here asks for the rulebook.
  MenuSession session{settings, SessionVault("rulebook-test"), nullptr, decks};
  game.Launch([&] {
    const ui::Ref<> tree = ui::Instantiate(RulebookScreen::LayoutPath);
    EXPECT_THROW(RulebookScreen(nullptr, &session, [] { return true; }), ArgumentError);
    EXPECT_THROW(RulebookScreen(tree.get(), nullptr, [] { return true; }), ArgumentError);
    // Comes last because it damages the tree that the missing-session check above needs whole.
    tree->Find("sidebar")->RemoveFromParent();
    try {
      RulebookScreen screen(tree.get(), &session, [] { return true; });
      ADD_FAILURE() << "a layout without its sidebar was taken";
    } catch (const InvalidOperationError& refused) {
      EXPECT_STREQ(refused.what(), "screens/Rulebook has no ScrollView named 'sidebar'");
    }
  });
}

}  // namespace
}  // namespace quennath::menus
