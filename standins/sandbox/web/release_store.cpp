/*
 * Publishes generated Android and macOS releases from memory, along with the JSON manifests that
 * describe them. Object maps a requested name to bytes: both packages are built once in the
 * constructor, while the manifests are put together on each request. Both manifests wrap the same
 * kind of payload, but only the macOS one is signed. The signing key is loaded or made on the
 * first such request and then kept in memory, and the lock guards that step and the signing.
 */
#include "sandbox/web/release_store.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fmt/format.h>

#include <cstdio>
#include <vector>

#include "core/crypto.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/json_writer.h"

namespace quennath::sandbox {
namespace {

// Applies only when a key is made; one read from the data folder keeps its own size.
constexpr int kKeyBits = 3072;

std::string Hex(const crypto::Digest& digest) {
  std::string text;
  for (const std::uint8_t byte : digest) text += fmt::format("{:02x}", byte);
  return text;
}

/// Bytes that stand in for a release: its name and build, then filler up to `size`, the same on
/// every run.
std::string StandIn(std::string_view what, std::string_view build, std::size_t size) {
  // The text comes first and is never cut, so a `size` below its length returns the text alone.
  std::string bytes =
      fmt::format("A stand-in {} of Quennath TCG {}, published by the sandbox.\n", what, build);
  // A xorshift generator with a fixed start value, so the bytes and their hash are the same after
  // a restart. The state must not start at zero, since zero would only ever yield zero. Unsigned
  // arithmetic drops the bits shifted out at the top.
  for (std::uint32_t state = 2'463'534'242u; bytes.size() < size;) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    bytes += static_cast<char>(state & 0xff);
  }
  return bytes;
}

struct FreeKey {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

}  // namespace

// Defined here so that the header needs no OpenSSL types.
struct ReleaseStore::Key {
  std::unique_ptr<EVP_PKEY, FreeKey> Pair;
};

// Members are initialised in the order the header declares them, so build_ must stay declared
// before package_ and archive_, which are generated from it. The parameter `build` has been moved
// from by then.
ReleaseStore::ReleaseStore(std::filesystem::path data, std::string build, int versionCode)
    : data_(std::move(data)),
      build_(std::move(build)),
      versionCode_(versionCode),
      package_(StandIn("Android package", build_, 1'500'000)),
      archive_(StandIn("macOS archive", build_, 2'200'000)) {}

// Defaulted here because destroying key_ needs the complete Key.
ReleaseStore::~ReleaseStore() = default;

// Names are compared as whole strings and never used as file paths, so nothing in the data folder
// can be fetched by name.
std::optional<std::string> ReleaseStore::Object(std::string_view name) {
  if (name == "releases/android/release.json") return AndroidManifest();
  if (name == "releases/android/QuennathTCG.apk") return package_;
  if (name == "releases/macos/release.json") return MacManifest();
  // The archive is published under its own hash, the same name that MacManifest gives in its
  // payload, and again under a fixed name for direct download.
  const std::string archiveName =
      "releases/macos/" + Hex(crypto::Sha256(crypto::BytesOf(archive_))) + ".zip";
  if (name == archiveName || name == "downloads/QuennathTCG-macOS.zip") return archive_;
  return std::nullopt;
}

/// The payload of a release manifest; through the writer, so that any build name makes JSON.
std::string ReleaseStore::Payload(std::string_view package, std::string_view object,
                                  std::string_view sha256, std::size_t bytes) const {
  // `package` is the name of the nested member, "apk" or "zip", so both manifests share one shape:
  // {"format":1,"build":...,"versionCode":...,"apk":{"object":...,"sha256":...,"bytes":...}}.
  json::Writer payload({.EscapeForHtml = false});
  payload.BeginObject();
  payload.Name("format").Int(1);
  payload.Name("build").String(build_);
  payload.Name("versionCode").Int(versionCode_);
  payload.Name(package).BeginObject();
  payload.Name("object").String(object);
  payload.Name("sha256").String(sha256);
  payload.Name("bytes").Int(static_cast<std::int64_t>(bytes));
  payload.EndObject();
  return payload.EndObject().Take();
}

std::string ReleaseStore::AndroidManifest() const {
  const std::string payload =
      Payload("apk", "releases/android/QuennathTCG.apk",
              Hex(crypto::Sha256(crypto::BytesOf(package_))), package_.size());
  // Base64 contains no quotes or backslashes, so the payload can be put into the JSON text without
  // escaping.
  return fmt::format(R"({{"payload":"{}"}})", crypto::Base64(crypto::BytesOf(payload)));
}

std::string ReleaseStore::MacManifest() {
  const std::string sha256 = Hex(crypto::Sha256(crypto::BytesOf(archive_)));
  // The signature is made over these exact JSON bytes, not over their base64 form, so a reader
  // must decode the payload before checking it.
  const std::string payload =
      Payload("zip", fmt::format("releases/macos/{}.zip", sha256), sha256, archive_.size());

  const std::lock_guard hold(lock_);
  EVP_PKEY* key = SigningKey().Pair.get();
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  std::size_t length = 0;
  // The call without an output buffer only asks for the largest possible length. The later call
  // signs and sets `length` to the size used, to which the buffer is then cut.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &length, nullptr, 0) != 1) {
    throw Error("the release manifest could not be signed");
  }
  std::vector<std::uint8_t> signature(length);
  if (EVP_DigestSign(context.get(), signature.data(), &length,
                     reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) != 1) {
    throw Error("the release manifest could not be signed");
  }
  signature.resize(length);
  return fmt::format(R"({{"payload":"{}","signature":"{}"}})",
                     crypto::Base64(crypto::BytesOf(payload)), crypto::Base64(signature));
}

/// Under `lock_`: the key kept in the data folder, made there when there is none.
const ReleaseStore::Key& ReleaseStore::SigningKey() {
  // key_ is set only at the very end, so a failure on the way leaves it empty and the next request
  // starts over from the file.
  if (key_) return *key_;
  auto key = std::make_unique<Key>();
  const std::filesystem::path file = data_ / KeyFile;
  // A file that does not parse as a private key leaves Pair empty just as a missing one does, so a
  // new key takes its place. Clients built with the earlier public half then reject the manifests
  // signed from there on.
  if (const auto pem = files::ReadIfPresent(file)) {
    std::unique_ptr<BIO, decltype(&BIO_free)> in(
        BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size())), &BIO_free);
    key->Pair.reset(PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr));
  }
  if (!key->Pair) {
    key->Pair.reset(EVP_RSA_gen(kKeyBits));
    if (!key->Pair) throw Error("the release-signing key could not be made");
    std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PrivateKey(out.get(), key->Pair.get(), nullptr, nullptr, 0, nullptr, nullptr);
    char* bytes = nullptr;
    // `bytes` points into the memory that `out` owns, so `out` has to live until the file is
    // written.
    const long size = BIO_get_mem_data(out.get(), &bytes);
    files::Replace(file, std::string_view(bytes, static_cast<std::size_t>(size)),
                   files::Access::OwnerOnly);
  }

  // The public half is written out again at every start, so that one lost comes back.
  BIGNUM* modulus = nullptr;
  // Both start as null because OpenSSL allocates them, and because BN_free accepts null when a
  // read fails. The error is thrown only after both are freed.
  BIGNUM* exponent = nullptr;
  const bool read = EVP_PKEY_get_bn_param(key->Pair.get(), OSSL_PKEY_PARAM_RSA_N, &modulus) == 1 &&
                    EVP_PKEY_get_bn_param(key->Pair.get(), OSSL_PKEY_PARAM_RSA_E, &exponent) == 1;
  // Gives the number as big-endian bytes without leading zeros, then as base64: the exponent 65537
  // is 01 00 01 and becomes "AQAB".
  const auto big = [](const BIGNUM* number) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(BN_num_bytes(number)));
    BN_bn2bin(number, bytes.data());
    return crypto::Base64(bytes);
  };
  if (read) {
    files::Replace(data_ / PublicKeyFile,
                   fmt::format("-DQUENNATH_RELEASE_MODULUS={}\n-DQUENNATH_RELEASE_EXPONENT={}\n",
                               big(modulus), big(exponent)));
  }
  BN_free(modulus);
  BN_free(exponent);
  if (!read) throw Error("the release-signing key's public half could not be read");
  key_ = std::move(key);
  return *key_;
}

}  // namespace quennath::sandbox
