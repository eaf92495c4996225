#include "hosting/seat_ended.h"

#include <string>
#include <utility>

namespace quennath::hosting {

SeatEndedException::SeatEndedException(SeatEnd reason, std::exception_ptr cause)
    : Error(std::string(Explain(reason)), std::move(cause)), reason_(reason) {}

std::string_view SeatEndedException::Explain(SeatEnd reason) {
  switch (reason) {
    case SeatEnd::DuelEndedWhileAway:
      return "the duel ended while this seat was away, so there is no seat to take back";
    case SeatEnd::DidNotReturnInTime:
      return "this seat did not come back within its reconnect allowance and has abandoned the "
             "duel, so it cannot be taken back";
  }
  // An enumeration can hold any number; the nearer reading of an unknown one is the first.
  return Explain(SeatEnd::DuelEndedWhileAway);
}

}  // namespace quennath::hosting
