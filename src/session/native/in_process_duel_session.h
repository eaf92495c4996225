#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "session/duel_protocol.h"
#include "session/native/native_channel.h"
#include "wire/catalogue.h"

namespace quennath::session {

/// A duel inside the rules library, open until it is disposed or destroyed. One thread at a time,
/// though not always the same one.
class InProcessDuelSession final : public DuelProtocol {
 public:
  /// The document (card set, decks or starting position, seed) reaches the library as it is.
  static std::unique_ptr<InProcessDuelSession> Open(const std::string& openingDocument);

  /// The card set that the request names in its member "cardSet". Needs no duel; any thread.
  static wire::CataloguedCardSet Catalogue(const std::string& catalogueRequest);

  /// For opening a bot over this duel. Throws `ObjectDisposedError` once the duel is closed.
  std::int64_t Handle() const { return channel_->Handle(); }

  void Dispose() override { channel_->Dispose(); }

 private:
  explicit InProcessDuelSession(std::unique_ptr<NativeChannel> channel);

  const std::unique_ptr<NativeChannel> channel_;
};

}  // namespace quennath::session
