/*
 * Feeds invented pointer and key events into the static Input state and checks what code that
 * polls once a frame sees afterwards. Each Frame call stands for one frame: it queues its events,
 * then pumps them. State carries over from one Frame to the next, so the order of the steps inside
 * a test matters. The last two tests watch the on-screen keyboard and the application's
 * announcements in the same way.
 */
#include "platform/host/input.h"

#include <initializer_list>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/application.h"
#include "platform/host/simulation.h"
#include "platform/host/text_entry.h"

namespace quennath::host {
namespace {

using enum PointerPhase;
using testing::ElementsAre;

// A move carries no button whatever the argument says; other phases keep the one given. All events
// lie at y = 0, so x alone tells one position from another.
PointerInput Mouse(PointerPhase phase, float x, PointerButton button = PointerButton::Primary) {
  return {.Phase = phase, .Button = phase == Move ? PointerButton::None : button, .Position{x, 0}};
}

PointerInput Finger(int id, PointerPhase phase, float x) {
  return {.Phase = phase, .Id = id, .Type = PointerType::Touch, .Position{x, 0}};
}

// With no events it still pumps, giving a frame in which nothing happened. That shows whether a
// state lasts or was true for one frame.
void Frame(std::initializer_list<InputEvent> events = {}) {
  for (const InputEvent& event : events) Input::Inject(event);
  Input::Pump();
}

// Gives the phases of the last pumped events in order and skips events of other kinds, so a test
// can see which events were let through as well as the polled summary.
std::vector<PointerPhase> Phases() {
  std::vector<PointerPhase> phases;
  for (const InputEvent& event : Input::Events())
    if (const auto* pointer = std::get_if<PointerInput>(&event)) phases.push_back(pointer->Phase);
  return phases;
}

TEST(Input, AClickWithinOneFrameIsStillSeenByThoseWhoPoll) {
  EXPECT_FALSE(Input::Pointer());
  Frame({Mouse(Down, 5), Mouse(Move, 40), Mouse(Up, 60)});
  EXPECT_TRUE(Input::Pointer()->WentDown && Input::Pointer()->WentUp);
  EXPECT_FALSE(Input::Pointer()->IsDown);
  // The press began where the button went down, wherever the pointer is by the frame's end.
  EXPECT_EQ(Input::Pointer()->PressedAt.x, 5);
  EXPECT_EQ(Input::Pointer()->Position.x, 60);

  // A secondary press still moves the polled position to 7 but sets none of the press flags.
  Frame({Mouse(Down, 7, PointerButton::Secondary)});
  EXPECT_FALSE(Input::Pointer()->WentDown || Input::Pointer()->WentUp || Input::Pointer()->IsDown);
  EXPECT_EQ(Input::Pointer()->Position.x, 7);
}

TEST(Input, TheMouseIsOutOfTheWindowFromLeavingItUntilItMovesOverItAgain) {
  Frame({Mouse(Move, 5)});
  EXPECT_TRUE(Input::Pointer()->InWindow);
  Frame({Mouse(LeftWindow, 5)});
  EXPECT_FALSE(Input::Pointer()->InWindow);
  Frame();
  EXPECT_FALSE(Input::Pointer()->InWindow);
  Frame({Mouse(Move, 6)});
  EXPECT_TRUE(Input::Pointer()->InWindow);
}

TEST(Input, ThePolledPointerStaysWithTheFirstFinger) {
  // Finger 1 owns the polled pointer from its press, so finger 2 at 90 and the mouse at 50 leave
  // no trace and x ends at 11.
  Frame({Finger(1, Down, 10), Finger(2, Down, 90), Mouse(Move, 50), Finger(1, Move, 11)});
  EXPECT_EQ(Input::Pointer()->Position.x, 11);
  Frame({Finger(1, Up, 12), Mouse(Move, 51)});
  EXPECT_TRUE(Input::Pointer()->WentUp);
  // Finger 2 was already down when finger 1 lifted. Its move does not take the pointer over, so x
  // stays where finger 1 let go, at 12.
  Frame({Finger(2, Move, 91)});
  EXPECT_EQ(Input::Pointer()->Position.x, 12);
  Frame({Mouse(Move, 52)});
  EXPECT_EQ(Input::Pointer()->Type, PointerType::Mouse);
}

TEST(Input, AKeyGoesDownOnceHoweverLongItRepeats) {
  Frame({KeyInput{.Key = Key::Escape}});
  EXPECT_TRUE(Input::WentDown(Key::Escape));
  Frame({KeyInput{.Key = Key::Escape, .Repeat = true}});
  EXPECT_FALSE(Input::WentDown(Key::Escape));
  EXPECT_TRUE(Input::IsDown(Key::Escape));
  Frame({KeyInput{.Key = Key::Escape, .Down = false}});
  EXPECT_FALSE(Input::IsDown(Key::Escape));
}

TEST(Input, LosingTheFocusLetsGoOfEverything) {
  Frame({KeyInput{.Key = Key::Alt, .Held{.Alt = true}}, Mouse(Down, 1), Mouse(Move, 8)});
  EXPECT_TRUE(Input::Held().Alt);
  // The release shows up in the events of the next pump, as one Cancel that keeps the last
  // position, 8.
  Application::ReportFocus(false);
  Frame();
  EXPECT_THAT(Phases(), ElementsAre(Cancel));
  EXPECT_EQ(Input::Held(), Modifiers{});
  EXPECT_FALSE(Input::Pointer()->IsDown);
  EXPECT_EQ(Input::Pointer()->Position.x, 8);
}

TEST(Input, OnAPhoneTheMouseIsAFingerThatNeverHovers) {
  const SimulatedDevice phone(DeviceProfile::Of(Platform::Android));
  // The hover at 1, the secondary press and the move after the release are dropped, which leaves
  // the press at 2 and the move and release at 3.
  Frame({Mouse(Move, 1), Mouse(Down, 1, PointerButton::Secondary), Mouse(Down, 2), Mouse(Move, 3),
         Mouse(Up, 3), Mouse(Move, 4)});
  EXPECT_THAT(Phases(), ElementsAre(Down, Move, Up));
  EXPECT_EQ(std::get<PointerInput>(Input::Events()[0]).Id, 1);
  EXPECT_EQ(Input::Pointer()->Type, PointerType::Touch);
}

TEST(TextEntry, OnlyAPhoneRaisesAKeyboardAndItsKeysCloseIt) {
  TextEntry::Start();
  EXPECT_FALSE(TextEntry::Status());

  const SimulatedDevice phone({.ScreenSize{800, 400}, .KeyboardShare = 0.5f});
  for (const auto& [key, status] : {std::pair(Key::Return, KeyboardStatus::Done),
                                    std::pair(Key::Escape, KeyboardStatus::Cancelled)}) {
    TextEntry::Start();
    // The keyboard takes half of the 400 units of height, starting at y = 0.
    EXPECT_EQ(TextEntry::KeyboardArea(), (Rect{0, 0, 800, 200}));
    Frame({KeyInput{.Key = key}});
    // The open keyboard consumes the key, so the game does not also react to it.
    EXPECT_TRUE(Input::Events().empty());
    EXPECT_FALSE(TextEntry::KeyboardArea().HasArea());
    TextEntry::Stop();
    EXPECT_EQ(TextEntry::Status(), status);
  }
}

TEST(Application, AnnouncesOnlyWhatIsNewsAndKeepsTheFirstExitCode) {
  // Declared before the connections, so it outlives them and the callback's reference to it stays
  // valid.
  std::vector<bool> pauses;
  Connections connections;
  connections.Add(Application::PauseChanged(), [&](bool paused) { pauses.push_back(paused); });
  // The first false is no news because nothing was paused, and the second true repeats the first.
  for (const bool paused : {false, true, true, false}) Application::ReportPause(paused);
  EXPECT_THAT(pauses, ElementsAre(true, false));

  EXPECT_FALSE(Application::ExitCode());
  Application::Quit(3);
  Application::Quit();
  EXPECT_EQ(Application::ExitCode(), 3);
}

}  // namespace
}  // namespace quennath::host
