#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "session/duel_channel.h"
#include "session/remote_duel_session.h"

namespace quennath::session {

/// A channel that gives prepared answers in order, and keeps what it was sent.
struct ScriptedChannel final : IDuelChannel {
  void Answer(std::initializer_list<std::string> texts) { Answers.insert(Answers.end(), texts); }

  std::string Exchange(const std::string& message) override {
    if (Answers.empty()) throw std::logic_error("The script has no answer to " + message);
    Sent.push_back(message);
    std::string answer = std::move(Answers.front());
    Answers.pop_front();
    return answer;
  }

  void Dispose() override { ++Disposals; }

  std::deque<std::string> Answers;
  std::vector<std::string> Sent;
  int Disposals = 0;
};

/// A session over `channel`, whose opening exchange is forgotten.
inline std::unique_ptr<RemoteDuelSession> OpenOver(
    const std::shared_ptr<ScriptedChannel>& channel) {
  channel->Answer({R"({"type":"DuelOpened","duel":1})"});
  auto session = RemoteDuelSession::Open(channel, "{}");
  channel->Sent.clear();
  return session;
}

}  // namespace quennath::session
