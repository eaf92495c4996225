/*
 * Makes random tokens and codes, and turns passwords and tokens into texts that can be stored in
 * their place. Random values come from OpenSSL's generator through RandomBytes, and Pick turns
 * them into letters. A password text carries its own salt and iteration count, so PasswordMatches
 * can repeat the derivation from the stored text alone. A failure in OpenSSL is thrown as an
 * IoError, whereas a malformed stored text just does not match.
 */
#include "sandbox/web/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <fmt/core.h>

#include "core/errors.h"
#include "core/strings.h"

namespace quennath::sandbox::secrets {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
// Written into each stored text, so a change affects new hashes only and older ones still match.
constexpr int kIterations = 120'000;
constexpr std::size_t kSaltBytes = 16;
// PasswordMatches refuses a stored hash of any other length, so changing this makes existing
// passwords stop matching.
constexpr std::size_t kHashBytes = 32;

std::vector<unsigned char> RandomBytes(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw IoError("The system's random number generator gave no bytes, so no secret can be made.");
  }
  return bytes;
}

std::string Hex(std::span<const unsigned char> bytes) {
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

// Accepts only what Hex writes: an odd length or an upper-case digit gives nothing, and an empty
// text gives no bytes. "4f" is read as 4 * 16 + 15 = 79.
std::optional<std::vector<unsigned char>> Unhex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> bytes;
  for (std::size_t at = 0; at < text.size(); at += 2) {
    unsigned value = 0;
    for (const char c : text.substr(at, 2)) {
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<unsigned>(c - 'a' + 10);
      else
        return std::nullopt;
    }
    bytes.push_back(static_cast<unsigned char>(value));
  }
  return bytes;
}

std::array<unsigned char, kHashBytes> Derive(std::string_view password,
                                             std::span<const unsigned char> salt, int iterations) {
  std::array<unsigned char, kHashBytes> hash{};
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), iterations, EVP_sha256(),
                        static_cast<int>(hash.size()), hash.data()) != 1) {
    throw IoError("PBKDF2 failed, so the password could not be hashed.");
  }
  return hash;
}

/// Unbiased picks from `alphabet`, by rejecting the bytes past its last whole multiple.
std::string Pick(std::string_view alphabet, int length) {
  // For ten digits 256 % 10 is 6, so the limit is 250 and bytes 250 to 255 are dropped; otherwise
  // 0 to 5 would come up more often. With 64 or 32 letters nothing is dropped. The alphabet must
  // have 1 to 256 letters.
  const unsigned limit = 256 - 256 % alphabet.size();
  std::string text;
  while (static_cast<int>(text.size()) < length) {
    // Rejected bytes can leave the text short, in which case the outer loop draws again.
    for (const unsigned char byte : RandomBytes(static_cast<std::size_t>(length))) {
      if (byte < limit && static_cast<int>(text.size()) < length) {
        text += alphabet[byte % alphabet.size()];
      }
    }
  }
  return text;
}

}  // namespace

std::string HashPassword(std::string_view password) {
  const auto salt = RandomBytes(kSaltBytes);
  // None of the four fields can contain a '$', so splitting on it is unambiguous.
  return fmt::format("{}${}${}${}", kScheme, kIterations, Hex(salt),
                     Hex(Derive(password, salt, kIterations)));
}

bool PasswordMatches(std::string_view password, std::string_view stored) {
  const auto parts = Split(stored, '$');
  if (parts.size() != 4 || parts[0] != kScheme) return false;
  const auto iterations = ParseInt32(parts[1]);
  const auto salt = Unhex(parts[2]);
  const auto expected = Unhex(parts[3]);
  if (!iterations || *iterations < 1 || !salt || !expected || expected->size() != kHashBytes) {
    return false;
  }
  const auto hash = Derive(password, *salt, *iterations);
  // Compares in a time that does not depend on where the bytes differ. It reads kHashBytes from
  // both sides, which the length check above guarantees.
  return CRYPTO_memcmp(hash.data(), expected->data(), kHashBytes) == 0;
}

std::string NewToken() {
  // Each of the 64 letters carries 6 bits, so 43 of them give 258.
  return Pick("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_", 43);
}

// The same token gives the same text each time, so the hash can serve as a lookup key.
std::string HashToken(std::string_view token) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned length = 0;
  if (EVP_Digest(token.data(), token.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw IoError("SHA-256 failed, so the token could not be hashed.");
  }
  return Hex(std::span(digest.data(), length));
}

std::string NewCode(int digits) { return Pick("0123456789", digits); }

// Leaves out I, O, 0 and 1.
std::string NewPrivateCode(int length) { return Pick("ABCDEFGHJKLMNPQRSTUVWXYZ23456789", length); }

}  // namespace quennath::sandbox::secrets
