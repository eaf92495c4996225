/*
 * Carries texts to one duel in the library by its handle, and closes that handle at most once.
 */
#include "session/native/native_channel.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "session/native/native_methods.h"

namespace quennath::session {

NativeChannel::~NativeChannel() {
  log::Contain("Closing a duel", [this] { Dispose(); });
}

std::int64_t NativeChannel::Handle() const {
  if (closed_) throw ObjectDisposedError("NativeChannel");
  return duel_;
}

std::string NativeChannel::Exchange(const std::string& message) {
  // Taking the handle through `Handle` makes an exchange after the close throw before it reaches
  // the library.
  return NativeMethods::DuelRespond(Handle(), message);
}

void NativeChannel::Dispose() {
  if (!std::exchange(closed_, true)) NativeMethods::DuelClose(duel_);
}

}  // namespace quennath::session
