/*
 * Turns a web session into one encrypted, authenticated text and back. Seal draws a random salt
 * and vector, derives two keys and tags the finished layout; Open derives the same keys from the
 * salt stored in the text, checks the tag and only then decrypts. Both depend on the offsets
 * below, so a change to the layout has to reach both.
 */
#include "menus/account/session_vault.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/crypto.h"
#include "core/errors.h"
#include "core/unicode.h"

namespace quennath::menus {
namespace {

using crypto::Bytes;
using crypto::SecretBytes;

// With the present lengths the salt starts at byte 1, the vector at 17, the tag at 33 and the
// ciphertext at 65.
constexpr std::size_t SaltAt = 1;
constexpr std::size_t IvAt = SaltAt + SessionVault::SaltLength;
constexpr std::size_t TagAt = IvAt + SessionVault::IvLength;
constexpr std::size_t CipherAt = TagAt + SessionVault::MacLength;

/// The cipher's key and the MAC's, wiped when they go.
struct Keys {
  SecretBytes Cipher;
  SecretBytes Mac;
};

Keys Derive(std::string_view deviceIdentifier, std::span<const std::uint8_t> salt) {
  SecretBytes stream(crypto::Pbkdf2Sha256(crypto::BytesOf(deviceIdentifier), salt,
                                          SessionVault::Iterations, 2 * SessionVault::KeyLength));
  // Splits the 64 derived bytes in half: 0 to 31 become the cipher's key and 32 to 63 the MAC's.
  const auto begin = stream.Span().begin();
  const auto middle = begin + static_cast<std::ptrdiff_t>(SessionVault::KeyLength);
  return {SecretBytes(Bytes(begin, middle)), SecretBytes(Bytes(middle, stream.Span().end()))};
}

}  // namespace

SessionVault::SessionVault(std::string deviceIdentifier)
    : deviceIdentifier_(std::move(deviceIdentifier)) {
  if (deviceIdentifier_.empty()) {
    throw ArgumentError("deviceIdentifier",
                        "a session vault needs a device identifier to derive its key from");
  }
}

std::string SessionVault::Seal(const web::WebSession& session) const {
  const Bytes salt = crypto::RandomBytes(SaltLength);
  const Bytes iv = crypto::RandomBytes(IvLength);
  // The expiry goes first because Open splits at the first line feed, so a feed inside the token
  // would stay in the token.
  const std::string text = session.ExpiresAt().ToString() + "\n" + session.Token();
  SecretBytes plaintext(Bytes(text.begin(), text.end()));
  Keys keys = Derive(deviceIdentifier_, salt);
  const Bytes ciphertext = crypto::Aes256CbcEncrypt(keys.Cipher.Span(), iv, plaintext.Span());

  Bytes layout(CipherAt, 0);
  layout[0] = Version;
  std::ranges::copy(salt, layout.begin() + SaltAt);
  std::ranges::copy(iv, layout.begin() + IvAt);
  layout.insert(layout.end(), ciphertext.begin(), ciphertext.end());
  // The tag's own bytes are still zero here; Open zeroes them again before it recomputes the tag.
  const crypto::Digest tag = crypto::HmacSha256(keys.Mac.Span(), layout);
  std::ranges::copy(tag, layout.begin() + TagAt);
  return crypto::Base64(layout);
}

std::optional<web::WebSession> SessionVault::Open(std::string_view sealed) const {
  if (sealed.empty()) return std::nullopt;
  std::optional<Bytes> layout = crypto::FromBase64(sealed);
  // At least one byte of ciphertext; a layout without any is refused before any decryption.
  if (!layout || layout->size() <= CipherAt || (*layout)[0] != Version) return std::nullopt;

  const std::span<const std::uint8_t> bytes(*layout);
  Keys keys = Derive(deviceIdentifier_, bytes.subspan(SaltAt, SaltLength));
  // A copy, not a view: the next line zeroes these bytes in the same buffer that the span looks
  // into.
  const Bytes stored(bytes.begin() + TagAt, bytes.begin() + CipherAt);
  std::fill(layout->begin() + TagAt, layout->begin() + CipherAt, std::uint8_t{0});
  const crypto::Digest tag = crypto::HmacSha256(keys.Mac.Span(), *layout);
  if (!crypto::SameBytes(tag, stored)) return std::nullopt;

  std::optional<Bytes> opened = crypto::Aes256CbcDecrypt(
      keys.Cipher.Span(), bytes.subspan(IvAt, IvLength), bytes.subspan(CipherAt));
  if (!opened) return std::nullopt;
  const SecretBytes plaintext(std::move(*opened));
  std::string text = unicode::Sanitized(
      std::string_view(reinterpret_cast<const char*>(plaintext.Span().data()), plaintext.Size()));

  const std::size_t feed = text.find('\n');
  std::optional<web::OffsetTime> expiry;
  // Both parts must hold something: a feed at 0 means no expiry, and a feed as the last byte means
  // no token.
  if (feed != std::string::npos && feed != 0 && feed + 1 < text.size()) {
    expiry = web::OffsetTime::Parse(std::string_view(text).substr(0, feed));
  }
  std::optional<web::WebSession> session;
  if (expiry) session.emplace(text.substr(feed + 1), *expiry);
  // A plain string does not wipe itself, so it is cleared once the token has been copied out.
  crypto::Wipe({reinterpret_cast<std::uint8_t*>(text.data()), text.size()});
  return session;
}

}  // namespace quennath::menus
