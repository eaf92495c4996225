// A sealed session as the settings file keeps it. Input that begins with "=" is taken as a sealed
// text from the file: it opens to nothing, or to a session, without throwing. Any other input is
// "<expiry>\n<token>": a session with a valid token seals into a text that opens to the same
// session, and into nothing once any one byte of it is changed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/unicode.h"
#include "menus/account/session_vault.h"
#include "web/offset_time.h"
#include "web/web_session.h"

namespace quennath::menus {
namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

void SealAndOpen(const SessionVault& vault, std::string_view input) {
  const std::size_t feed = input.find('\n');
  if (feed == std::string_view::npos) return;
  const auto expiry = web::OffsetTime::Parse(input.substr(0, feed));
  const std::string_view token = input.substr(feed + 1);
  if (!expiry || token.empty() || !unicode::IsValid(token)) return;

  const std::string sealed = vault.Seal(web::WebSession(std::string(token), *expiry));
  const auto opened = vault.Open(sealed);
  // The seal keeps the expiry in its written form, to 100 ns.
  Require(opened && opened->Token() == token &&
          opened->ExpiresAt().ToString() == expiry->ToString());

  std::string damaged = sealed;
  // In the first half every character's bits count; the last may carry unused ones.
  const std::size_t at = token.size() % (damaged.size() / 2);
  damaged[at] = damaged[at] == 'A' ? 'B' : 'A';
  Require(!vault.Open(damaged));
}

}  // namespace
}  // namespace quennath::menus

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath::menus;
  static const SessionVault vault("fuzzing-device-7c1e");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.starts_with('='))
    static_cast<void>(vault.Open(input.substr(1)));
  else
    SealAndOpen(vault, input);
  return 0;
}
