// Any text is either refused with one of the codec's own errors, or read into records that print,
// hash, and write a text which reads back to the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"
#include "wire/server_messages.h"
#include "wire/session_messages.h"

namespace quennath::wire {
namespace {

template <class T>
std::optional<T> TryDecode(std::string_view text) {
  try {
    return ProtocolJson::Decode<T>(text);
  } catch (const QuennathProtocolException&) {
  } catch (const NotSupportedError&) {
  }
  return std::nullopt;
}

template <class T>
void CheckRoundTrip(std::string_view text) {
  const std::optional<T> value = TryDecode<T>(text);
  if (!value) return;
  if (Print(*value).empty() || Hash(*value) != Hash(T(*value))) std::abort();

  const std::string written = ProtocolJson::Encode(*value);
  if (ProtocolJson::Encode(ProtocolJson::Decode<T>(written)) != written) std::abort();
}

}  // namespace
}  // namespace quennath::wire

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath::wire;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip<SessionRequest>(text);
  CheckRoundTrip<SessionResponse>(text);
  CheckRoundTrip<BoundaryAnswer>(text);
  CheckRoundTrip<ServerEnvelope>(text);
  CheckRoundTrip<ServerResponse>(text);
  return 0;
}
