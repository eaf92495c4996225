#pragma once

#include <cstdint>
#include <string>

#include "session/duel_channel.h"

namespace quennath::session {

/// Carries the texts of one duel inside the rules library, and closes that duel when it is disposed
/// or destroyed. Owned by its `InProcessDuelSession`; one thread at a time.
class NativeChannel final : public IDuelChannel {
 public:
  explicit NativeChannel(std::int64_t duel) : duel_(duel) {}
  ~NativeChannel() override;

  /// Both throw `ObjectDisposedError` once the duel is closed.
  std::int64_t Handle() const;
  std::string Exchange(const std::string& message) override;

  void Dispose() override;

 private:
  const std::int64_t duel_;
  bool closed_ = false;
};

}  // namespace quennath::session
