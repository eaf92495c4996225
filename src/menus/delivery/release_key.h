#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quennath::menus {

/// The release signer's RSA public key, and the check of a signed release manifest with it: a
/// manifest is believed only when its payload carries an RSASSA-PKCS1-v1_5 SHA-256 signature of
/// the key's private half. Immutable; any thread, several at once.
///
/// The build's own key is `Embedded`, from the build settings `QUENNATH_RELEASE_MODULUS` and
/// `QUENNATH_RELEASE_EXPONENT`. A build without them has no key, and then nothing verifies.
class ReleaseKey {
 public:
  using Bytes = std::vector<std::uint8_t>;

  /// The DER prefix of a SHA-256 DigestInfo: the algorithm's identifier and the header of the
  /// 32-byte octet string that follows.
  static constexpr std::array<std::uint8_t, 19> Sha256DigestInfo = {
      0x30, 0x31, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
      0x65, 0x03, 0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20};
  /// Base64 of the built-in key's modulus and exponent, big-endian; empty when the build has none.
  static const std::string_view EmbeddedModulus;
  static const std::string_view EmbeddedExponent;

  /// Both big-endian and unsigned. A zero modulus or exponent is an `ArgumentError`.
  ReleaseKey(std::span<const std::uint8_t> modulus, std::span<const std::uint8_t> exponent);

  /// The built-in key, made on first use from `Configured`.
  static const ReleaseKey& Embedded();
  /// The key of the build's settings: base64 of a modulus of `EmbeddedBytes` bytes and of its
  /// exponent. Without a modulus, or with one that is not such a key (which is logged), the answer
  /// is a key under which nothing verifies.
  static ReleaseKey Configured(std::string_view modulus, std::string_view exponent);
  /// The release signer's key is of 3072 bits.
  static constexpr std::size_t EmbeddedBytes = 384;

  /// The decoded payload of a signed envelope `{"payload": base64, "signature": base64}` when its
  /// signature verifies; none for every fault.
  std::optional<Bytes> Open(std::span<const std::uint8_t> envelope) const;
  bool Verifies(std::span<const std::uint8_t> payload,
                std::span<const std::uint8_t> signature) const;

  /// k, the modulus's length in bytes without leading zeros.
  std::size_t Length() const { return length_; }

 private:
  struct Unverifiable {};
  explicit ReleaseKey(Unverifiable) {}

  /// EMSA-PKCS1-v1_5 of a SHA-256 digest, k bytes; none when k cannot hold it.
  std::optional<Bytes> Encoded(std::span<const std::uint8_t> digest) const;

  Bytes modulus_;
  Bytes exponent_;
  std::size_t length_ = 0;
};

}  // namespace quennath::menus
