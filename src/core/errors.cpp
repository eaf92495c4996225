/*
 * Gives the error types their messages and turns a captured failure into text for the log.
 * `Describe` follows the chain of causes from the outermost failure inwards, taking each sentence
 * from `MessageOf` and each next link from `CauseOf`.
 */
#include "core/errors.h"

#include <utility>

#include <fmt/format.h>

namespace quennath {
namespace {

// A captured exception shows its type only when it is rethrown and caught. One that is not an
// `Error` carries no cause, so the chain ends there.
std::exception_ptr CauseOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const Error& error) {
    return error.Cause();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

Error::Error(const std::string& message, std::exception_ptr cause)
    : std::runtime_error(message), cause_(std::move(cause)) {}

ArgumentError::ArgumentError(std::string_view parameter, const std::string& message)
    : Error(message), parameter_(parameter) {}

ArgumentOutOfRangeError::ArgumentOutOfRangeError(std::string_view parameter, std::string value,
                                                 const std::string& message)
    : ArgumentError(parameter, message), value_(std::move(value)) {}

ObjectDisposedError::ObjectDisposedError(std::string_view typeName)
    : InvalidOperationError(fmt::format("This {} has been disposed.", typeName)) {}

CancelledError::CancelledError() : Error("The operation was cancelled.") {}

std::string MessageOf(const std::exception_ptr& failure) {
  if (!failure) return {};
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Something that is not an exception was thrown.";
  }
}

std::string Describe(const std::exception_ptr& failure) {
  if (!failure) return {};
  std::string text = MessageOf(failure);
  // A failure A caused by B gives "A", then an indented line "caused by: B".
  for (auto cause = CauseOf(failure); cause; cause = CauseOf(cause))
    text += "\n  caused by: " + MessageOf(cause);
  return text;
}

}  // namespace quennath
