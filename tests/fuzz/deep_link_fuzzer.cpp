// Any bytes, cut at NUL bytes into a launch's arguments, give the first that is one of our links,
// or none. That link goes the way the desktop's links go, through the activation that the boot
// scene holds until the menus take it, and arrives unchanged; it is a provider's return link only
// when it begins with the return scheme and a colon.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/process_state.h"
#include "core/unicode.h"
#include "menus/account/login_screen.h"
#include "menus/kit/startup_links.h"
#include "platform/host/deep_links.h"

namespace quennath::menus {
namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

std::vector<std::string> Arguments(std::string_view bytes) {
  std::vector<std::string> arguments;
  while (true) {
    const std::size_t end = bytes.find('\0');
    arguments.emplace_back(bytes.substr(0, end));
    if (end == std::string_view::npos) return arguments;
    bytes.remove_prefix(end + 1);
  }
}

bool BeginsWith(std::string_view link, std::string_view scheme) {
  return unicode::ToLower(link.substr(0, scheme.size())) == scheme;
}

}  // namespace
}  // namespace quennath::menus

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath;
  using namespace quennath::menus;
  const auto arguments = Arguments(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<std::string> link = host::DeepLinks::Among(arguments);
  for (const std::string& argument : arguments) {
    if (LoginScreen::IsReturnLink(argument))
      Require(BeginsWith(argument, std::string(LoginScreen::ReturnScheme) + ":"));
  }
  if (!link) return 0;
  Require(BeginsWith(*link, "quennath:") || BeginsWith(*link, "quennathtcg:"));

  StartupLinks::Listen();
  host::DeepLinks::Inject(*link);
  host::DeepLinks::Deliver();
  std::optional<std::string> arrived;
  StartupLinks::HandOver([&](const std::string& handed) { arrived = handed; });
  Require(arrived == link);
  ProcessState::Reset();
  return 0;
}
