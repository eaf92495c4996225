#include "session/scripted_server.h"

#include <chrono>

namespace quennath::session {
namespace {

/// Unlike any span that the code under test waits for, and beyond any that a test advances by.
constexpr Seconds kPatience = std::chrono::hours(1);

}  // namespace

std::shared_ptr<ServerLink> ScriptedServer::Connect() {
  auto link = ServerLink::Connect({.Host = "127.0.0.1", .Port = listener_.Port()});
  stream_ = listener_.Accept({});
  return link;
}

void ScriptedServer::Answer(std::string_view line) { Send(std::string(line) + '\n'); }

void ScriptedServer::Send(std::string_view bytes) { stream_->Send(bytes, kPatience); }

std::optional<std::string> ScriptedServer::NextRequest() {
  std::string line;
  char byte = 0;
  while (stream_->Receive({&byte, 1}, kPatience) > 0) {
    if (byte == '\n') return line;
    line += byte;
  }
  return std::nullopt;
}

void ScriptedServer::HangUp() { stream_.reset(); }

}  // namespace quennath::session
