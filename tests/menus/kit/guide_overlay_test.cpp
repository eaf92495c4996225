/*
 * Drives the step-by-step guide through a running game with real key presses and checks what it
 * shows, where the focus goes, which sounds it makes and what it reports as seen. The fixture
 * launches a scene with a small screen of buttons and a layer above it, and builds the guide in
 * that layer with two callbacks, one for reduced motion and one for a finished screen. Opening a
 * guide takes the focus once its callout is placed, and closing it gives the focus back. Finishing
 * and skipping report the screen, while leaving does not.
 */
#include "menus/kit/guide_overlay.h"

#include <optional>
#include <string>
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

using host::Key;
using presentation::SoundCue;
using testing::ElementsAre;
using testing::IsEmpty;
namespace style = ui::style;

// The body text is the same for all steps made here, as the tests that use it tell steps apart by
// title and target.
GuideStep Step(std::optional<std::string> element, std::string title) {
  return GuideStep(std::move(element), std::move(title),
                   "Find a duel here, with the deck you have chosen to queue with.");
}

/// A screen of two named buttons, a button holding the focus before the guide, and the guide in a
/// full-size layer over them.
class Guide : public testing::Test {
 protected:
  Guide() {
    game.Launch([this] {
      heard = presentation::ListenToSounds();
      ui::Element& root = scene::Scenes::Add("menus").Add<ui::PanelHost>().Root();
      screen = ui::Make();
      screen->SetName("screen");
      for (const char* name : {"nav-play", "nav-decks", "before"}) {
        const auto button = ui::Make<ui::Button>("PLAY");
        button->SetName(name);
        button->Style().Set(style::Width, ui::Length(120));
        button->Style().Set(style::Height, ui::Length(40));
        screen->Add(button);
      }
      root.Add(screen);
      layer = ui::Make();
      // Taken out of the flow with all insets at zero, the layer covers the whole root, and being
      // added last it lies above the screen.
      layer->Style().Set(style::Position, ui::Position::Absolute);
      layer->Style().SetInset(ui::Length(0));
      root.Add(layer);
      // Built here and not with the members because the layer exists only from this point on. The
      // first callback reads the flag anew at each call, so a test can change it while the guide
      // is open.
      guide.emplace(
          layer.get(), [this] { return quiet; },
          [this](MenuScreen seen) { reported.push_back(seen); });
    });
    game.Step();
  }

  // Even steps point at nav-play and odd ones at nav-decks, so moving by one step always changes
  // the target.
  void Open(int steps, MenuScreen on = MenuScreen::Dashboard) {
    std::vector<GuideStep> shown;
    for (int i = 0; i < steps; ++i)
      shown.push_back(Step(i % 2 == 0 ? "nav-play" : "nav-decks", i == 0 ? "PLAY" : "DECKS"));
    guide->Open(on, screen.get(), std::move(shown));
    Settle();
  }
  /// The callout shows, and takes the focus, once its placement has settled.
  void Settle() {
    // A failed assertion in a helper ends the helper and not the test that called it, so the test
    // would go on after a guide that was not placed.
    game.Step(3);
    ASSERT_TRUE(guide->Placed());
  }
  std::string Word(ui::Button& button) {
    // The word sits in a label inside the button, and that label must be there, as the result is
    // used without a check.
    return button.FindByClass<ui::Label>("btn__label")->Text();
  }
  bool Focused(std::string_view name) { return game.Find(name)->HasFocus(); }

  // Declared first and so destroyed last: the guide goes before the layer it was built in, and
  // both go before the game.
  Driver game;
  std::shared_ptr<presentation::HeardSounds> heard;
  ui::Ref<> screen;
  ui::Ref<> layer;
  bool quiet = false;
  std::vector<MenuScreen> reported;
  std::optional<GuideOverlay> guide;
};

TEST_F(Guide, AOneStepGuideFinishesAtOnceAndIsReportedSeen) {
  EXPECT_FALSE(game.IsShown("guide"));
  // The focus is put on a known button before opening, so the last checks can tell giving it back
  // from merely dropping it.
  game.Find("before")->Focus();
  Open(1);
  EXPECT_TRUE(guide->Showing());
  EXPECT_EQ(guide->Screen(), MenuScreen::Dashboard);
  EXPECT_TRUE(game.IsShown("guide"));
  EXPECT_EQ(guide->Count()->Text(), "STEP 1 OF 1");
  EXPECT_EQ(guide->Title()->Text(), "PLAY");
  EXPECT_FALSE(guide->BackButton().IsShown());
  EXPECT_EQ(Word(guide->NextButton()), "FINISH");
  EXPECT_EQ(Word(guide->SkipButton()), "SKIP");
  EXPECT_TRUE(guide->NextButton().HasFocus());
  EXPECT_EQ(guide->Target(), game.Find("screen/nav-play").get());

  // The focus is already on FINISH, so Return alone closes the guide. With a single step there is
  // no BACK to show.
  game.PressKey(Key::Return);
  EXPECT_FALSE(guide->Showing());
  EXPECT_FALSE(game.IsShown("guide"));
  EXPECT_THAT(reported, ElementsAre(MenuScreen::Dashboard));
  EXPECT_TRUE(Focused("before")) << "the focus goes back where it was";
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogOpen, SoundCue::DialogClose));
}

TEST_F(Guide, TabGoesRoundTheFooterAndBackFromTheSecondStepLandsOnNext) {
  Open(3);
  game.PressKey(Key::Return);
  // A Return handled both as a key and as a button press would move two steps. With three steps in
  // the guide that shows as step 2, whereas a shorter guide would simply have closed. Steps count
  // from 0 here and from 1 in the text.
  ASSERT_EQ(guide->Step(), 1) << "one Return moves one step";
  Settle();
  EXPECT_EQ(guide->Count()->Text(), "STEP 2 OF 3");
  EXPECT_EQ(Word(guide->NextButton()), "NEXT");
  EXPECT_THAT(guide->FocusOrder(),
              ElementsAre(&guide->SkipButton(), &guide->BackButton(), &guide->NextButton()));
  EXPECT_TRUE(guide->NextButton().HasFocus());
  game.PressKey(Key::Tab);
  EXPECT_TRUE(guide->SkipButton().HasFocus()) << "Tab wraps from NEXT";
  game.PressKey(Key::Tab, {.Shift = true});
  EXPECT_TRUE(guide->NextButton().HasFocus()) << "Shift+Tab wraps from SKIP";
  game.PressKey(Key::Tab, {.Shift = true});
  ASSERT_TRUE(guide->BackButton().HasFocus());
  // The arrow would move the focus on to NEXT if the toolkit's own navigation still saw it. Tab
  // and Shift+Tab are the ways round the footer.
  game.PressKey(Key::Right);
  EXPECT_TRUE(guide->BackButton().HasFocus()) << "the toolkit's navigation is swallowed";

  // The keypad's Enter presses the focused button just as Return does. BACK had the focus and is
  // hidden on the first step, so the focus has to move to NEXT instead of staying on a hidden
  // button.
  game.PressKey(Key::KeypadEnter);
  EXPECT_EQ(guide->Step(), 0);
  Settle();
  EXPECT_FALSE(guide->BackButton().IsShown());
  EXPECT_TRUE(guide->NextButton().HasFocus());
  EXPECT_THAT(reported, IsEmpty());

  // With BACK hidden, one Tab from NEXT wraps straight to SKIP.
  game.PressKey(Key::Tab);
  game.PressKey(Key::Return);
  EXPECT_FALSE(guide->Showing()) << "SKIP closes";
  EXPECT_THAT(reported, ElementsAre(MenuScreen::Dashboard)) << "and counts as seen";
}

TEST_F(Guide, LeavingHidesItQuietlyWithoutReportingIt) {
  game.Find("before")->Focus();
  Open(2, MenuScreen::Matchmaking);
  // Leaving is not the same as finishing: there is no report and no closing sound, but the focus
  // is still given back and the screen and targets are cleared.
  guide->Leave();
  EXPECT_FALSE(guide->Showing());
  EXPECT_FALSE(game.IsShown("guide"));
  EXPECT_EQ(guide->Screen(), std::nullopt);
  EXPECT_THAT(guide->Targets(), IsEmpty());
  EXPECT_THAT(reported, IsEmpty());
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogOpen));
  EXPECT_TRUE(Focused("before"));
  // Late calls after closing must not report the screen as seen.
  guide->Next();
  guide->Skip();
  EXPECT_THAT(reported, IsEmpty()) << "a closed guide does nothing";
}

TEST_F(Guide, OpeningOverAnOpenGuideStartsAfreshAndKeepsTheFocusToGiveBack) {
  game.Find("before")->Focus();
  Open(3);
  game.PressKey(Key::Return);
  // At this point the focus is on one of the guide's own buttons. If opening again remembered that
  // one, closing would hand the focus to a hidden button, so the one from the first opening is
  // kept.
  Open(2, MenuScreen::Settings);
  EXPECT_EQ(guide->Step(), 0);
  EXPECT_EQ(guide->Screen(), MenuScreen::Settings);
  EXPECT_EQ(guide->Count()->Text(), "STEP 1 OF 2");
  EXPECT_THAT(heard->Cues(), ElementsAre(SoundCue::DialogOpen)) << "no second sound";
  guide->Finish();
  EXPECT_TRUE(Focused("before"));
  // The first screen was replaced before it was finished, so it is not reported.
  EXPECT_THAT(reported, ElementsAre(MenuScreen::Settings));
}

TEST_F(Guide, AStepPointsAtTheElementsItFindsAndDimsAllWhenItFindsNone) {
  // The step is given the addresses of these locals, so they are kept alive for the whole test.
  // The missing name in the middle is passed over and the other two keep their order.
  const std::vector<std::string> both = {"nav-play", "missing", "nav-decks"};
  const std::string title = "FORMAT";
  const std::string body = "Every card you own, in a binder for each set.";
  guide->Open(MenuScreen::Matchmaking, screen.get(),
              {GuideStep(&both, &title, &body, std::nullopt), Step("missing", "PLAY")});
  game.Step();
  EXPECT_THAT(guide->Targets(),
              ElementsAre(game.Find("screen/nav-play"), game.Find("screen/nav-decks")));
  guide->Next();
  game.Step();
  EXPECT_THAT(guide->Targets(), IsEmpty());
  EXPECT_TRUE(guide->Showing()) << "a step with nothing to point at still shows";
}

TEST_F(Guide, TheRingBeatsUnlessMotionIsReduced) {
  Open(1);
  const auto low = [&] { return guide->Ring()->HasClass(GuideOverlay::RingLowClass); };
  EXPECT_FALSE(low());
  // The looks fall at 1.15 and 2.25 seconds after opening settled, each with one more change of
  // the class behind it: on, then off.
  game.Advance(Seconds(1.15));
  EXPECT_TRUE(low());
  game.Advance(Seconds(1.1));
  EXPECT_FALSE(low());
  // Switched while the guide is open, so it must take effect without opening again. Three more
  // stretches as long as the last one pass without a beat, since a single look could fall on an
  // off beat by luck.
  quiet = true;
  for (int beat = 0; beat < 3; ++beat) {
    game.Advance(Seconds(1.1));
    EXPECT_FALSE(low()) << beat;
  }
}

TEST_F(Guide, RefusesWhatItCannotOpenOrShow) {
  // Gives the name of the refused parameter, or "nothing" if the call went through, which matches
  // none of the names expected below.
  const auto refused = [](auto make) -> std::string {
    try {
      make();
    } catch (const ArgumentError& error) {
      return error.Parameter();
    }
    return "nothing";
  };
  const auto done = [](MenuScreen) {};
  // All three arguments are null here and the layer is the one named, so it is checked first. The
  // next two lines fill in one more argument each to reach the following check.
  EXPECT_EQ(refused([&] { GuideOverlay(nullptr, nullptr, nullptr); }), "layer");
  EXPECT_EQ(refused([&] { GuideOverlay(layer.get(), nullptr, nullptr); }), "quiet");
  EXPECT_EQ(refused([&] { GuideOverlay(layer.get(), [] { return false; }, nullptr); }), "done");
  EXPECT_EQ(refused([&] { guide->Open(MenuScreen::Dashboard, screen.get(), {}); }), "steps");
  EXPECT_EQ(refused([&] { guide->Open(MenuScreen::Dashboard, nullptr, {Step({}, "PLAY")}); }),
            "screenTree");
  Open(2);
  // Two steps have indices 0 and 1, so 2 is just past the end and -1 just before the start.
  EXPECT_EQ(refused([&] { guide->Show(2); }), "step");
  EXPECT_EQ(refused([&] { guide->Show(-1); }), "step");
  (void)done;
}

}  // namespace
}  // namespace quennath::menus
