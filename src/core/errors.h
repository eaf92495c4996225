#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quennath {

/// The base of everything we throw: a whole sentence, and the failure that led to it, if any.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, std::exception_ptr cause = nullptr);

  const std::exception_ptr& Cause() const { return cause_; }

 private:
  std::exception_ptr cause_;
};

/// The caller passed a value that the operation cannot take.
class ArgumentError : public Error {
 public:
  ArgumentError(std::string_view parameter, const std::string& message);

  const std::string& Parameter() const { return parameter_; }

 private:
  std::string parameter_;
};

/// An argument outside its range, with the offending value as it prints.
class ArgumentOutOfRangeError : public ArgumentError {
 public:
  ArgumentOutOfRangeError(std::string_view parameter, std::string value,
                          const std::string& message);

  const std::string& Value() const { return value_; }

 private:
  std::string value_;
};

/// The operation makes no sense in the state that its object is in.
class InvalidOperationError : public Error {
 public:
  using Error::Error;
};

/// The object was used after it had been disposed.
class ObjectDisposedError : public InvalidOperationError {
 public:
  explicit ObjectDisposedError(std::string_view typeName);
};

class NotSupportedError : public Error {
 public:
  using Error::Error;
};

/// A file, a socket or another resource of the operating system failed.
class IoError : public Error {
 public:
  using Error::Error;
};

/// The other side did not move within the time allowed.
class TimeoutError : public IoError {
 public:
  using IoError::IoError;
};

/// A stop was requested before the operation ended.
class CancelledError : public Error {
 public:
  CancelledError();
};

/// The sentence of `failure` alone.
std::string MessageOf(const std::exception_ptr& failure);

/// The sentences of `failure` and of each cause beneath it, for the log.
std::string Describe(const std::exception_ptr& failure);

}  // namespace quennath
