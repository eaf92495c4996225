#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quennath::crypto {

using Bytes = std::vector<std::uint8_t>;
using Digest = std::array<std::uint8_t, 32>;

inline constexpr std::size_t AesBlockLength = 16;
inline constexpr std::size_t Aes256KeyLength = 32;

// The cryptography that the client needs, over the platform's library: plain functions of their
// arguments, safe on any thread at once. A failure of the library itself is an `Error`; damaged
// input to a reader (padding, base64) is an absent answer, never an error.

/// Bytes from the platform's cryptographically secure generator.
Bytes RandomBytes(std::size_t count);

Digest Sha256(std::span<const std::uint8_t> data);

/// SHA-256 of bytes that arrive in pieces, for what is too large to hold whole. One thread at a
/// time.
class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;

  void Add(std::span<const std::uint8_t> piece);
  /// The digest of every piece added; nothing may be added after it.
  Digest Finish();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};
Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
/// PBKDF2 with HMAC-SHA256. `iterations` is at least 1.
Bytes Pbkdf2Sha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                   int iterations, std::size_t length);

/// AES-256 in CBC mode with PKCS#7 padding. A key of other than 32 bytes or an initialisation
/// vector of other than 16 is an `ArgumentError`.
Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plaintext);
/// None for a ciphertext that is empty, not whole blocks, or whose padding does not read.
std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> ciphertext);

/// Equal lengths and equal bytes, in a time that does not depend on where they first differ.
bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
/// Overwrites with zeros in a way that the optimiser keeps.
void Wipe(std::span<std::uint8_t> bytes);

/// Bytes that are wiped when they go: keys, plaintexts. Moves only.
class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(Bytes bytes) : bytes_(std::move(bytes)) {}
  ~SecretBytes() { Wipe(bytes_); }
  SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {}
  SecretBytes& operator=(SecretBytes&& other) noexcept {
    Wipe(bytes_);
    bytes_ = std::move(other.bytes_);
    return *this;
  }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;

  std::span<std::uint8_t> Span() { return bytes_; }
  std::span<const std::uint8_t> Span() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  Bytes bytes_;
};

/// The standard base64 alphabet, with padding.
std::string Base64(std::span<const std::uint8_t> bytes);
/// Standard base64 with its padding and nothing else, white space included; none otherwise.
std::optional<Bytes> FromBase64(std::string_view text);

/// The bytes of a text, as they stand.
inline std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace quennath::crypto
