#include "core/signal.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/dispatch.h"

namespace quennath {
namespace {

TEST(Signal, AHandlerMayEndItsSubscriberAndSubscribeAnother) {
  Signal<> signal;
  std::string heard;
  auto leaving = std::make_unique<Connections>();
  Connections joining;
  leaving->Add(signal, [&, name = std::make_shared<std::string>("leaving ")] {
    leaving.reset();
    joining.Add(signal, [&] { heard += "joining"; });
    heard += *name;
  });
  leaving->Add(signal, [&] { heard += "disconnected "; });

  signal.emit();
  EXPECT_EQ(heard, "leaving ");
  signal.emit();
  EXPECT_EQ(heard, "leaving joining");
}

TEST(Signal, AHandlerMayRaiseItAgainAndDestroyTheSender) {
  auto signal = std::make_unique<Signal<int>>();
  std::string heard;
  Connections connections;
  connections.Add(*signal, [&](int depth) { depth == 0 ? signal->emit(1) : signal.reset(); });
  connections.Add(*signal, [&](int depth) { heard += std::to_string(depth); });

  signal->emit(0);
  EXPECT_EQ(heard, "10");
}

}  // namespace
TEST(PostedConnection, IsMadeAndEndedFromAnyThreadAndCalledOnlyOnTheMainThread) {
  MainQueue::Adopt();
  Signal<> changed;
  constexpr int Threads = 8;
  std::array<std::atomic<int>, Threads> calls{};
  std::array<std::atomic<bool>, Threads> offMain{};
  std::array<PostedConnection, Threads> following;
  const auto onThreads = [&](auto step) {
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i) threads.emplace_back(step, i);
    for (std::thread& thread : threads) thread.join();
  };
  onThreads([&](int i) {
    following[i] = PostedConnection::Connect(changed, [&, i] {
      ++calls[i];
      if (!MainQueue::IsMainThread()) offMain[i] = true;
    });
  });
  // Connected only once the main thread has taken them over.
  EXPECT_EQ(changed.size(), 0U);
  MainQueue::Drain();
  changed.emit();
  onThreads([&](int i) { following[i].End(); });
  // Ended before the main thread has disconnected them: still not called.
  changed.emit();
  MainQueue::Drain();
  EXPECT_EQ(changed.size(), 0U);
  for (int i = 0; i < Threads; ++i) {
    EXPECT_EQ(calls[i], 1) << i;
    EXPECT_FALSE(offMain[i]) << i;
  }
}

TEST(PostedConnection, OneEndedBeforeItsHandOverIsNeverConnected) {
  MainQueue::Adopt();
  Signal<> changed;
  int calls = 0;
  std::thread([&] {
    PostedConnection brief = PostedConnection::Connect(changed, [&] { ++calls; });
  }).join();
  MainQueue::Drain();
  changed.emit();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(changed.size(), 0U);

  // On the main thread it connects and ends at once.
  PostedConnection here = PostedConnection::Connect(changed, [&] { ++calls; });
  changed.emit();
  here.End();
  changed.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(changed.size(), 0U);
}

}  // namespace quennath
