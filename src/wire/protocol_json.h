#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"
#include "wire/record/operations.h"
#include "wire/record/type.h"

namespace quennath::wire {

/// The client and the engine disagree about the shape or the vocabulary of a message.
class QuennathProtocolException : public Error {
 public:
  using Error::Error;
};

/// The engine's embedding layer failed, or answered outside the vocabulary of the operation.
class QuennathBoundaryException : public Error {
 public:
  explicit QuennathBoundaryException(const std::string& message) : Error(message) {}
};

/// The codec of the engine protocol. It has no state: any thread may call it.
class ProtocolJson {
 public:
  /// Written into every request, and never compared.
  static constexpr int Version = 19;
  static constexpr std::string_view Discriminator = record::kDiscriminator;

  /// A kind is written as its union: `Encode<DuelAction>(DuelAction::Pass{})`.
  template <record::Described T>
  static std::string Encode(const T& value) {
    return Write(value);
  }

  /// Throws `QuennathProtocolException` for a bare null and for whatever does not fit `T`, but
  /// `NotSupportedError` for a union whose first member is not "type".
  template <record::Described T>
  static T Decode(std::string_view text) {
    T value{};
    DecodeInto(record::TableOf<T>(), text, &value);
    return value;
  }

  /// The top-level "type", wherever it stands; empty when it is absent or null. Throws
  /// `QuennathProtocolException` for a text that is not JSON, and `InvalidOperationError` when the
  /// text is not an object or its "type" is not a string.
  static std::string DiscriminatorOf(std::string_view text);

 private:
  static void DecodeInto(const record::Type& type, std::string_view text, void* value);
};

}  // namespace quennath::wire
