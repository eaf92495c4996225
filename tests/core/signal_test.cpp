#include "core/signal.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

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
}  // namespace quennath
