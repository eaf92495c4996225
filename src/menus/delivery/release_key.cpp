/*
 * Checks a signed envelope against an RSA public key and hands back its payload only when the
 * signature holds. Envelope bytes pass through JSON parsing and base64 decoding, then the
 * signature is raised to the public exponent and compared with a padded SHA-256 digest built here
 * from the payload. Key numbers are stored without leading zeros, and the modulus length in bytes
 * fixes the size of both signature and padded block. Unusable build settings yield a one-byte key
 * rather than an error, so callers need no separate case.
 */
#include "menus/delivery/release_key.h"

#include <openssl/bn.h>

#include <memory>

#include "core/crypto.h"
#include "core/errors.h"
#include "core/json.h"
#include "core/log.h"

#ifndef QUENNATH_RELEASE_MODULUS
#define QUENNATH_RELEASE_MODULUS ""
#endif
#ifndef QUENNATH_RELEASE_EXPONENT
#define QUENNATH_RELEASE_EXPONENT ""
#endif

namespace quennath::menus {
namespace {

// Lets unique_ptr free OpenSSL's numbers on every early return and throw.
struct FreeNumber {
  void operator()(BIGNUM* number) const { BN_free(number); }
};
struct FreeContext {
  void operator()(BN_CTX* context) const { BN_CTX_free(context); }
};
using Number = std::unique_ptr<BIGNUM, FreeNumber>;

/// The bytes read as an unsigned big-endian integer, whatever their first bit.
Number Unsigned(std::span<const std::uint8_t> bytes) {
  Number number(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
  if (!number) throw Error("the big-number library is out of memory");
  return number;
}

/// Left-padded with zeros to `width`, never cut.
ReleaseKey::Bytes BigEndian(const BIGNUM& value, std::size_t width) {
  const auto length = static_cast<std::size_t>(BN_num_bytes(&value));
  // The zeros go in front: a 383-byte value at width 384 starts at index 1. BN_num_bytes doesn't
  // count leading zeros, so without this a block that starts with 0x00 would come back one byte
  // short.
  ReleaseKey::Bytes bytes(std::max(length, width), 0);
  BN_bn2bin(&value, bytes.data() + (bytes.size() - length));
  return bytes;
}

std::span<const std::uint8_t> WithoutLeadingZeros(std::span<const std::uint8_t> bytes) {
  while (!bytes.empty() && bytes.front() == 0) bytes = bytes.subspan(1);
  return bytes;
}

}  // namespace

const std::string_view ReleaseKey::EmbeddedModulus = QUENNATH_RELEASE_MODULUS;
const std::string_view ReleaseKey::EmbeddedExponent = QUENNATH_RELEASE_EXPONENT;

ReleaseKey::ReleaseKey(std::span<const std::uint8_t> modulus,
                       std::span<const std::uint8_t> exponent) {
  const auto n = WithoutLeadingZeros(modulus);
  const auto e = WithoutLeadingZeros(exponent);
  if (n.empty() || e.empty()) {
    throw ArgumentError(n.empty() ? "modulus" : "exponent",
                        "an RSA public key has a modulus and an exponent");
  }
  modulus_.assign(n.begin(), n.end());
  exponent_.assign(e.begin(), e.end());
  // Measured after stripping, so a 385-byte modulus whose first byte is a 0x00 sign byte still
  // counts as 384.
  length_ = modulus_.size();
}

const ReleaseKey& ReleaseKey::Embedded() {
  // Built once, on the first call; C++ makes concurrent first calls wait for it.
  static const ReleaseKey key = Configured(EmbeddedModulus, EmbeddedExponent);
  return key;
}

ReleaseKey ReleaseKey::Configured(std::string_view modulus, std::string_view exponent) {
  // A key of one byte holds no encoding, so nothing verifies under it.
  const std::uint8_t one = 1;
  const ReleaseKey none(std::span(&one, 1), std::span(&one, 1));
  if (modulus.empty()) return none;
  const auto n = crypto::FromBase64(modulus);
  const auto e = crypto::FromBase64(exponent);
  const std::size_t length = n ? WithoutLeadingZeros(*n).size() : 0;
  // The length is tested without leading zeros, and the exponent must be nonzero, or the
  // constructor below would throw.
  if (!n || !e || length != EmbeddedBytes || WithoutLeadingZeros(*e).empty()) {
    log::Warning(
        "The build's release key is not the base64 of a {}-bit modulus and its exponent (its "
        "modulus has {} bytes), so no release manifest is believed",
        EmbeddedBytes * 8, length);
    return none;
  }
  return ReleaseKey(*n, *e);
}

std::optional<ReleaseKey::Bytes> ReleaseKey::Open(std::span<const std::uint8_t> envelope) const {
  const auto document = json::Document::TryParse(
      std::string_view(reinterpret_cast<const char*>(envelope.data()), envelope.size()));
  if (!document || !document->Root().IsObject()) return std::nullopt;
  const json::Value* payloadText = document->Root().Find("payload");
  const json::Value* signatureText = document->Root().Find("signature");
  if (!payloadText || !signatureText || !payloadText->String() || !signatureText->String()) {
    return std::nullopt;
  }
  auto payload = crypto::FromBase64(*payloadText->String());
  const auto signature = crypto::FromBase64(*signatureText->String());
  if (!payload || !signature) return std::nullopt;
  // The signature covers the decoded bytes, not the base64 text or the JSON around it, and those
  // same bytes are returned.
  if (!Verifies(*payload, *signature)) return std::nullopt;
  return payload;
}

bool ReleaseKey::Verifies(std::span<const std::uint8_t> payload,
                          std::span<const std::uint8_t> signature) const {
  // Leading zeros count here: a signature sent without them is refused.
  if (signature.size() != length_) return false;
  const Number n = Unsigned(modulus_);
  const Number e = Unsigned(exponent_);
  const Number s = Unsigned(signature);
  // s and s + n give the same power modulo n, so only the value below n is accepted.
  if (BN_cmp(s.get(), n.get()) >= 0) return false;

  const std::unique_ptr<BN_CTX, FreeContext> context(BN_CTX_new());
  const Number m(BN_new());
  if (!context || !m || !BN_mod_exp(m.get(), s.get(), e.get(), n.get(), context.get())) {
    return false;
  }
  const Bytes received = BigEndian(*m, length_);
  const crypto::Digest digest = crypto::Sha256(payload);
  // The expected block is built whole and compared whole, so no padding or digest header is ever
  // parsed out of the received one.
  const auto expected = Encoded(digest);
  if (!expected || received.size() != expected->size()) return false;
  std::uint8_t differs = 0;
  for (std::size_t index = 0; index < received.size(); ++index) {
    differs |= static_cast<std::uint8_t>(received[index] ^ (*expected)[index]);
  }
  return differs == 0;
}

std::optional<ReleaseKey::Bytes> ReleaseKey::Encoded(std::span<const std::uint8_t> digest) const {
  const std::size_t tLength = Sha256DigestInfo.size() + digest.size();
  // The 11 bytes are three fixed ones and at least eight of 0xff. With a 32-byte digest tLength is
  // 19 + 32 = 51, so the shortest usable key has 62 bytes.
  if (length_ < tLength + 11) return std::nullopt;
  Bytes encoded;
  encoded.reserve(length_);
  encoded.push_back(0x00);
  encoded.push_back(0x01);
  // Fills the block to exactly length_: for 384 bytes, 384 - 51 - 3 = 330 bytes of 0xff.
  encoded.insert(encoded.end(), length_ - tLength - 3, 0xff);
  encoded.push_back(0x00);
  encoded.insert(encoded.end(), Sha256DigestInfo.begin(), Sha256DigestInfo.end());
  encoded.insert(encoded.end(), digest.begin(), digest.end());
  return encoded;
}

}  // namespace quennath::menus
