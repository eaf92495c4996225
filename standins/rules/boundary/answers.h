#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace quennath::rules::boundary {

/// A copy of `text` that the caller gives back through `quennath_string_free`; null only when
/// there was no memory for it.
char* Given(std::string_view text) noexcept;

/// The encoded `BoundaryFailure` for what went wrong while the library tried `doing`.
std::string FailureText(std::string_view doing, const std::exception_ptr& failure);

/// The answer that `work` writes, or a `BoundaryFailure` for whatever it throws: nothing that goes
/// wrong inside the library crosses the boundary.
template <class Work>
char* Answered(std::string_view doing, Work work) noexcept {
  try {
    return Given(work());
  } catch (...) {
    try {
      return Given(FailureText(doing, std::current_exception()));
    } catch (...) {
      return nullptr;
    }
  }
}

/// `text` as given, or an `ArgumentError` naming `what` when it is null.
std::string_view Required(const char* text, std::string_view what);

}  // namespace quennath::rules::boundary
