/*
 * Passes web addresses to an opener kept in the process state, by default `xdg-open` started as a
 * child process. Each address is checked first, whichever opener is in place, and an `IoError`
 * from the opener becomes a warning and false.
 */
#include "platform/host/browser.h"

#include <strings.h>

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/child_process.h"

namespace quennath::host {
namespace {

struct Opener {
  std::function<void(const std::string&)> Open = [](const std::string& address) {
    ChildProcess::Launch({.Program = "xdg-open", .Arguments = {address}});
  };
};

// Takes an unsigned byte because a plain char may be negative for UTF-8 text and would then count
// as a control character.
bool IsSpaceOrControl(unsigned char byte) { return byte <= ' ' || byte == 0x7f; }

// The size is tested first, so that the comparison and the index stay inside the view. A bare
// prefix fails, and so does one followed by a third slash, since neither names a host.
bool NamesAHostAfter(std::string_view prefix, std::string_view address) {
  return address.size() > prefix.size() &&
         strncasecmp(address.data(), prefix.data(), prefix.size()) == 0 &&
         std::string_view("/\\?#:@").find(address[prefix.size()]) == std::string_view::npos;
}

}  // namespace

bool Browser::CanOpen(std::string_view address) {
  return (NamesAHostAfter("http://", address) || NamesAHostAfter("https://", address)) &&
         std::none_of(address.begin(), address.end(), IsSpaceOrControl);
}

// The warnings leave the address out: a sign-in's carries a secret.
bool Browser::Open(std::string_view address) {
  if (!CanOpen(address)) {
    log::Warning("A link was not opened because it is not an absolute http or https address.");
    return false;
  }
  try {
    ProcessState::Get<Opener>().Open(std::string(address));
    return true;
  } catch (const IoError& error) {
    log::Warning("A link was not opened. {}", error.what());
    return false;
  }
}

void Browser::Replace(std::function<void(const std::string&)> open) {
  ProcessState::Get<Opener>().Open = std::move(open);
}

}  // namespace quennath::host
