#include "core/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <limits>
#include <memory>

#include "core/errors.h"

namespace quennath::crypto {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

int LengthOf(std::size_t size, std::string_view what) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max() - 64)) {
    throw ArgumentError(what, "the cryptography library takes at most 2 GiB at once");
  }
  return static_cast<int>(size);
}

[[noreturn]] void LibraryFailed(std::string_view what) {
  throw Error("the cryptography library failed to " + std::string(what));
}

CipherContext Begin(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    bool encrypt) {
  if (key.size() != Aes256KeyLength) throw ArgumentError("key", "an AES-256 key is 32 bytes");
  if (iv.size() != AesBlockLength)
    throw ArgumentError("iv", "an AES initialisation vector is 16 bytes");
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                    iv.data(), encrypt ? 1 : 0) != 1) {
    LibraryFailed("set up AES-256-CBC");
  }
  return context;
}

constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 26;
  if (letter >= '0' && letter <= '9') return letter - '0' + 52;
  if (letter == '+') return 62;
  if (letter == '/') return 63;
  return -1;
}

}  // namespace

Bytes RandomBytes(std::size_t count) {
  Bytes bytes(count);
  if (count > 0 && RAND_bytes(bytes.data(), LengthOf(count, "count")) != 1) {
    LibraryFailed("draw random bytes");
  }
  return bytes;
}

Digest Sha256(std::span<const std::uint8_t> data) {
  Digest digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    LibraryFailed("compute SHA-256");
  }
  return digest;
}

struct Sha256Stream::Context {
  Context() : digest(EVP_MD_CTX_new()) {
    if (!digest || EVP_DigestInit_ex(digest, EVP_sha256(), nullptr) != 1) {
      EVP_MD_CTX_free(digest);
      LibraryFailed("begin SHA-256");
    }
  }
  ~Context() { EVP_MD_CTX_free(digest); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  EVP_MD_CTX* digest;
  bool finished = false;
};

Sha256Stream::Sha256Stream() : context_(std::make_unique<Context>()) {}

Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::Add(std::span<const std::uint8_t> piece) {
  if (context_->finished) throw InvalidOperationError("a finished SHA-256 takes no more bytes");
  if (!piece.empty() && EVP_DigestUpdate(context_->digest, piece.data(), piece.size()) != 1)
    LibraryFailed("compute SHA-256");
}

Digest Sha256Stream::Finish() {
  if (context_->finished) throw InvalidOperationError("a SHA-256 is finished once");
  context_->finished = true;
  Digest digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context_->digest, digest.data(), &length) != 1 || length != digest.size())
    LibraryFailed("compute SHA-256");
  return digest;
}

Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
  Digest digest{};
  unsigned int length = 0;
  // A null key pointer means "no key" to the library even when its length is 0.
  static constexpr std::uint8_t kNoKey = 0;
  if (HMAC(EVP_sha256(), key.empty() ? &kNoKey : key.data(), LengthOf(key.size(), "key"),
           data.data(), data.size(), digest.data(), &length) == nullptr ||
      length != digest.size()) {
    LibraryFailed("compute HMAC-SHA256");
  }
  return digest;
}

Bytes Pbkdf2Sha256(std::span<const std::uint8_t> password, std::span<const std::uint8_t> salt,
                   int iterations, std::size_t length) {
  if (iterations < 1) throw ArgumentError("iterations", "PBKDF2 runs at least one iteration");
  Bytes derived(length);
  static constexpr char kNoPassword = 0;
  if (PKCS5_PBKDF2_HMAC(
          password.empty() ? &kNoPassword : reinterpret_cast<const char*>(password.data()),
          LengthOf(password.size(), "password"), salt.data(), LengthOf(salt.size(), "salt"),
          iterations, EVP_sha256(), LengthOf(length, "length"), derived.data()) != 1) {
    LibraryFailed("derive a key with PBKDF2");
  }
  return derived;
}

Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plaintext) {
  const CipherContext context = Begin(key, iv, true);
  Bytes out(plaintext.size() + AesBlockLength);
  int written = 0;
  int finished = 0;
  if (EVP_CipherUpdate(context.get(), out.data(), &written, plaintext.data(),
                       LengthOf(plaintext.size(), "plaintext")) != 1 ||
      EVP_CipherFinal_ex(context.get(), out.data() + written, &finished) != 1) {
    LibraryFailed("encrypt with AES-256-CBC");
  }
  out.resize(static_cast<std::size_t>(written + finished));
  return out;
}

std::optional<Bytes> Aes256CbcDecrypt(std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> iv,
                                      std::span<const std::uint8_t> ciphertext) {
  const CipherContext context = Begin(key, iv, false);
  if (ciphertext.empty() || ciphertext.size() % AesBlockLength != 0) return std::nullopt;
  SecretBytes out(Bytes(ciphertext.size() + AesBlockLength));
  int written = 0;
  int finished = 0;
  if (EVP_CipherUpdate(context.get(), out.Span().data(), &written, ciphertext.data(),
                       LengthOf(ciphertext.size(), "ciphertext")) != 1) {
    LibraryFailed("decrypt with AES-256-CBC");
  }
  // The final block fails exactly when the padding does not read.
  if (EVP_CipherFinal_ex(context.get(), out.Span().data() + written, &finished) != 1) {
    return std::nullopt;
  }
  const auto length = static_cast<std::size_t>(written + finished);
  return Bytes(out.Span().begin(), out.Span().begin() + static_cast<std::ptrdiff_t>(length));
}

bool SameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

void Wipe(std::span<std::uint8_t> bytes) {
  if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
}

std::string Base64(std::span<const std::uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t at = 0;
  for (; at + 3 <= bytes.size(); at += 3) {
    const std::uint32_t group = (bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
    text += Alphabet[(group >> 18) & 63];
    text += Alphabet[(group >> 12) & 63];
    text += Alphabet[(group >> 6) & 63];
    text += Alphabet[group & 63];
  }
  const std::size_t left = bytes.size() - at;
  if (left > 0) {
    const std::uint32_t group =
        (bytes[at] << 16) | (left == 2 ? static_cast<std::uint32_t>(bytes[at + 1]) << 8 : 0u);
    text += Alphabet[(group >> 18) & 63];
    text += Alphabet[(group >> 12) & 63];
    text += left == 2 ? Alphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t at = 0; at < text.size(); at += 4) {
    const bool last = at + 4 == text.size();
    const std::size_t letters = last ? 4 - padding : 4;
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      int sextet = 0;
      if (i < letters) {
        sextet = SextetOf(text[at + i]);
        if (sextet < 0) return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(sextet);
    }
    // Bits beyond the last whole byte are zero in the canonical form; anything else is another
    // text for the same bytes, and is refused.
    if ((letters == 3 && (group & 0xFF) != 0) || (letters == 2 && (group & 0xFFFF) != 0)) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (letters >= 3) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (letters == 4) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace quennath::crypto
