/*
 * Makes the handles, strings and failure answers that the boundary gives out, and checks the text
 * it takes in.
 */
#include "rules/boundary/answers.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "core/errors.h"
#include "rules/boundary/handle_table.h"
#include "wire/boundary_messages.h"
#include "wire/protocol_json.h"

namespace quennath::rules::boundary {

// The first handle is 1, so 0 never names anything; the atomic step keeps two threads from getting
// the same one.
std::int64_t FreshHandle() {
  static std::atomic<std::int64_t> last{0};
  return ++last;
}

// Uses malloc because `quennath_string_free` releases the copy with std::free.
char* Given(std::string_view text) noexcept {
  auto* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

std::string FailureText(std::string_view doing, const std::exception_ptr& failure) {
  try {
    return wire::ProtocolJson::Encode<wire::BoundaryAnswer>(wire::BoundaryAnswer::Failed{
        .Detail = fmt::format("the rules library could not {}: {}", doing, MessageOf(failure))});
  } catch (...) {
    // A fixed text, because formatting or encoding may be what just failed.
    return R"({"type":"BoundaryFailure","detail":"the rules library ran out of memory"})";
  }
}

std::string_view Required(const char* text, std::string_view what) {
  if (!text) throw ArgumentError(what, fmt::format("no {} was given", what));
  return text;
}

}  // namespace quennath::rules::boundary
