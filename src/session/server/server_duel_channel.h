#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "session/duel_channel.h"
#include "session/server/server_link.h"

namespace quennath::session {

/// What a seat and a watch share: a duel that the server has opened already.
///
/// A session begins by sending an opening document, so the channel has a small document of its own
/// to stand in for one, and answers that first exchange itself. Every later one goes to the server.
/// The first exchange happens before the channel is shared; `Dispose` may come from any thread.
class ServerDuelChannel : public IDuelChannel {
 public:
  /// The number that the server gave, which need not be the one asked for.
  std::int64_t Match() const { return match_; }

  std::string Exchange(const std::string& message) final;
  /// Disposes the link.
  void Dispose() final { link_->Dispose(); }

 protected:
  struct OwnDocument {
    std::string Text;
    /// What any other first message is told, ahead of that message itself.
    std::string_view Refusal;
  };

  ServerDuelChannel(std::shared_ptr<ServerLink> link, std::int64_t match, OwnDocument document);

  const ServerLink& Link() const { return *link_; }
  const std::string& Document() const { return document_.Text; }
  virtual std::string Play(const std::string& message) { return link_->Play(message); }

 private:
  std::string AnswerOpening(const std::string& message) const;

  const std::shared_ptr<ServerLink> link_;
  const std::int64_t match_;
  const OwnDocument document_;
  bool opened_ = false;
};

}  // namespace quennath::session
