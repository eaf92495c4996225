// The rulebook's road through the whole program against a sandbox web API of the test's own: opened
// from the dashboard's link, read by its outline down to a chapter and a rule, by a link to a rule
// inside the text and by a link that leaves for the web; withdrawn by the sandbox and unreachable
// once the web API has gone; and on a phone, with the outline as a drawer that the back key closes
// first. The player uses the pointer, or the finger, on named elements.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "app/composition.h"
#include "menu_journey.h"
#include "platform/host/browser.h"
#include "platform/host/input_event.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "support/driver/driver.h"

namespace quennath {
namespace {

class RulebookJourneys : public MenuJourney {
 protected:
  /// Launches the program with the system browser replaced by a list of the pages it was asked to
  /// open, and signs in, on a phone too, where the dashboard shows less.
  void SignInReading() {
    SignUp("reader", std::string(kPassword));
    game.Launch([this] {
      app::Start();
      host::Browser::Replace([this](const std::string& page) { opened.push_back(page); });
    });
    AwaitTheSignInScreen();
    game.Click("Login/username");
    game.Type("reader");
    game.Click("Login/password");
    game.Type(std::string(kPassword));
    // Return, or a phone keyboard's Done, from the last field logs in.
    game.PressKey(host::Key::Return);
    game.WaitUntilShown("Dashboard/rulebook");
    CloseTheWelcome();
  }

  /// Scrolls the outline by the wheel until the entry at `path` is in its window.
  void Reach(const std::string& path) {
    const ui::Element& window = game.Find<ui::ScrollView>("Rulebook/sidebar")->Viewport();
    for (int notch = 0; notch < 40; ++notch) {
      const Rect entry = game.Find(path)->WorldRect();
      const Rect shown = window.WorldRect();
      if (entry.Y >= shown.Y && entry.Y + entry.Height <= shown.Y + shown.Height) return;
      game.Wheel("Rulebook/sidebar", Vec2(0, entry.Y < shown.Y ? -1 : 1));
      game.Step();
    }
    FAIL() << "The wheel never brought " << path << " into the outline's window";
  }

  /// From the dashboard, by its link, until the book is shown.
  void OpenTheRulebook() {
    game.Click("Dashboard/rulebook");
    game.WaitUntilShown("Rulebook/h-how-to-play");
  }

  /// Back to the dashboard, and into the rulebook again: every display reloads the book.
  void ComeBack() {
    game.PressKey(host::Key::Escape);
    game.WaitUntilShown("Dashboard/rulebook");
    game.Click("Dashboard/rulebook");
  }

  ui::ScrollView& Book() { return *game.Find<ui::ScrollView>("Rulebook/document"); }

  /// How far below the top of the book's window `element` stands, in panel units.
  float BelowTheTop(const ui::Element& element) {
    return element.WorldRect().Y - Book().Viewport().WorldRect().Y;
  }

  /// The book's first paragraph whose words open with `opening`, as the player reads them.
  ui::Ref<ui::TextElement> Paragraph(std::string_view opening) {
    for (const auto& text : Book().Content().FindAll<ui::TextElement>("rulebook__p"))
      if (text->LaidText().ShownText().starts_with(opening)) return text;
    ADD_FAILURE() << "The book has no paragraph that opens with \"" << opening << "\"";
    return nullptr;
  }

  /// Clicks the words of the link to `target` inside `text`, wherever they were laid.
  void ClickLink(const ui::Ref<ui::TextElement>& text, std::string_view target) {
    ASSERT_TRUE(text);
    const text::TextLayout& laid = text->LaidText();
    int link = -1;
    for (std::size_t at = 0; at < laid.Links().size(); ++at)
      if (laid.Links()[at] == target) link = static_cast<int>(at);
    ASSERT_GE(link, 0) << "No link to " << target;
    for (const text::PlacedGlyph& glyph : laid.Glyphs()) {
      if (glyph.Link != link) continue;
      // A little into the first letter and above its baseline.
      const Vec2 point = text->ToWorld(text->TextOrigin() + glyph.Pen + Vec2(2, -5));
      game.Click(game.Beside(ui::Ref<>(text), point - text->WorldRect().Center()));
      return;
    }
    FAIL() << "The link to " << target << " was laid without letters";
  }

  /// Whether the screen holds an element of that name at all, shown or not.
  bool Holds(std::string_view name) {
    return game.Find("Rulebook/rulebook")->Find(name) != nullptr;
  }

  bool Marked(std::string_view entry) {
    return game.Find("Rulebook/" + std::string(entry))->HasClass("rulebook__entry--on");
  }

  std::vector<std::string> opened;
};

TEST_F(RulebookJourneys, TheOutlineAndTheLinksLeadThroughTheBook) {
  SignInReading();
  OpenTheRulebook();
  EXPECT_TRUE(game.IsShown("Rulebook/side"));
  EXPECT_TRUE(Marked("to-1-the-duel"));

  // A chapter, from the outline: the book turns to its heading, and the outline marks it.
  game.Click("Rulebook/to-6-battle");
  game.Step(2);
  EXPECT_NEAR(BelowTheTop(*game.Find("Rulebook/h-6-battle")), 0, 1.5f);
  EXPECT_TRUE(Marked("to-6-battle"));
  EXPECT_FALSE(Marked("to-1-the-duel"));

  // A rule, inside a chapter that the player opens first.
  EXPECT_FALSE(game.IsShown("Rulebook/to-rule-4-2-3"));
  game.Click("Rulebook/toggle-4-turn-structure");
  game.WaitUntilShown("Rulebook/to-rule-4-2-3");
  game.Click("Rulebook/to-rule-4-2-3");
  game.Step(2);
  EXPECT_NEAR(BelowTheTop(*Paragraph("4.2.3 Wishes.")), 0, 1.5f);
  EXPECT_TRUE(Marked("to-4-turn-structure"));
  EXPECT_TRUE(Marked("to-rule-4-2-3"));
  EXPECT_FALSE(Marked("to-6-battle"));

  // A link to a rule in the glossary's words takes the reader to that rule.
  Reach("Rulebook/to-glossary");
  game.Click("Rulebook/to-glossary");
  game.Step(2);
  ClickLink(Paragraph("Bounty: what a Legend"), "rule-5-2-1");
  game.Step(2);
  EXPECT_NEAR(BelowTheTop(*Paragraph("5.2.1 Bounty.")), 0, 1.5f);
  EXPECT_TRUE(Marked("to-rule-5-2-1"));
  EXPECT_TRUE(Marked("to-5-paying-costs"));
  EXPECT_TRUE(game.IsShown("Rulebook/to-rule-5-2-2")) << "following a rule opens its chapter";

  // A web address leaves for the browser and leaves the book where it was.
  Reach("Rulebook/to-glossary");
  game.Click("Rulebook/to-glossary");
  game.Step(2);
  const float before = Book().Offset().y;
  ClickLink(Paragraph("The pictures of this rulebook"), "https://game-icons.net");
  game.Step(2);
  EXPECT_EQ(opened, std::vector<std::string>{"https://game-icons.net"});
  EXPECT_EQ(Book().Offset().y, before);
  EXPECT_TRUE(Marked("to-glossary"));

  // The contents at the book's head are links too, pressed anywhere on their words, though the
  // outline leaves them out.
  for (int notch = 0; notch < 200 && Book().Offset().y > 0; ++notch)
    game.Wheel("Rulebook/document", Vec2(0, -5));
  game.Step();
  EXPECT_FALSE(Holds("to-contents"));
  game.Click(ui::Ref<>(Paragraph("4. Turn Structure")));
  game.Step(2);
  EXPECT_NEAR(BelowTheTop(*game.Find("Rulebook/h-4-turn-structure")), 0, 1.5f);
  EXPECT_TRUE(Marked("to-4-turn-structure"));
}

TEST_F(RulebookJourneys, AWithdrawnBookAndAnAbsentServerAreSaidInsteadOfTheBook) {
  SignInReading();
  OpenTheRulebook();

  ASSERT_EQ(Send("PUT", "/sandbox/rulebook", R"({"published":false})").Status, 204);
  ComeBack();
  EXPECT_TRUE(Says("Rulebook/notice",
                   "This document hasn't been published on the web server this "
                   "client is pointed at."));
  EXPECT_FALSE(game.IsShown("Rulebook/document"));
  EXPECT_FALSE(game.IsShown("Rulebook/sidebar"));
  EXPECT_FALSE(Holds("to-1-the-duel")) << "the withdrawn book is emptied";

  // Published again, it is read from the start.
  ASSERT_EQ(Send("PUT", "/sandbox/rulebook", R"({"published":true})").Status, 204);
  ComeBack();
  game.WaitUntilShown("Rulebook/to-1-the-duel");
  EXPECT_FALSE(game.IsShown("Rulebook/notice"));

  const std::string address = web_->Url();
  Stop();
  ComeBack();
  EXPECT_TRUE(Says("Rulebook/notice", "The web server at " + address +
                                          " didn't answer. Check that it is running, and the "
                                          "address under Settings."));
  EXPECT_FALSE(game.IsShown("Rulebook/document"));
  EXPECT_FALSE(Holds("to-1-the-duel"));
}

TEST_F(RulebookJourneys, OnAPhoneTheOutlineIsADrawerThatTheBackKeyClosesFirst) {
  host::DeviceProfile phone = Driver::Phone();
  phone.Storage = device_.Path();
  game.ChangeDevice(phone);
  SignInReading();
  OpenTheRulebook();
  EXPECT_FALSE(game.IsShown("Rulebook/side"));

  game.Tap("Rulebook/contents");
  game.WaitUntilShown("Rulebook/side");
  // The back key closes the drawer and keeps the book.
  game.PressKey(host::Key::Escape);
  game.WaitUntilHidden("Rulebook/side");
  EXPECT_TRUE(game.IsShown("Rulebook/document"));

  // So does a tap on the dimmed book beside it.
  game.Tap("Rulebook/contents");
  game.WaitUntilShown("Rulebook/side");
  game.Tap(game.Beside("Rulebook/document", Vec2(300, 0)));
  game.WaitUntilHidden("Rulebook/side");
  EXPECT_TRUE(game.IsShown("Rulebook/document"));

  // A chapter tapped in the drawer is turned to, and the drawer gets out of the way.
  game.Tap("Rulebook/contents");
  game.WaitUntilShown("Rulebook/to-3-beginning-a-duel");
  game.Tap("Rulebook/to-3-beginning-a-duel");
  game.WaitUntilHidden("Rulebook/side");
  EXPECT_NEAR(BelowTheTop(*game.Find("Rulebook/h-3-beginning-a-duel")), 0, 1.5f);

  // With the drawer closed, the back key leaves the rulebook.
  game.PressKey(host::Key::Escape);
  game.WaitUntilShown("Dashboard/rulebook");
}

}  // namespace
}  // namespace quennath
