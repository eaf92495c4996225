#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "core/errors.h"

namespace quennath::hosting {

/// Why a seat that dropped cannot be taken back.
enum class SeatEnd : std::int32_t {
  /// The web server no longer has a seat for the account.
  DuelEndedWhileAway = 0,
  /// The game server says the seat stayed away too long and abandoned the duel.
  DidNotReturnInTime = 1,
};

/// Ends a seat that cannot be taken back after a drop. Its sentence is fixed by the reason, and the
/// refusal or answer that told us rides along as the cause. Any thread.
class SeatEndedException : public Error {
 public:
  explicit SeatEndedException(SeatEnd reason, std::exception_ptr cause = nullptr);

  static std::string_view Explain(SeatEnd reason);

  SeatEnd Reason() const { return reason_; }

 private:
  SeatEnd reason_;
};

}  // namespace quennath::hosting
