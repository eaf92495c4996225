// Any bytes, as the Android release manifest or the signed macOS one, read as a release or as none,
// and never throw. To reach past the signature, the input is also signed as a macOS payload under
// a key whose exponent is 1 (so that a signature is its own encoding): the payload opens exactly,
// and a release read from it names an archive under its own digest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "core/crypto.h"
#include "menus/delivery/client_update.h"
#include "menus/delivery/release_key.h"

namespace quennath::menus {
namespace {

constexpr std::size_t kKeyBytes = 64;

const ReleaseKey& IdentityKey() {
  static const std::vector<std::uint8_t> modulus(kKeyBytes, 0xff);
  static const std::uint8_t one = 1;
  static const ReleaseKey key(modulus, std::span(&one, 1));
  return key;
}

/// EMSA-PKCS1-v1_5 of the payload's SHA-256, which the identity key takes as its own signature.
std::vector<std::uint8_t> Signature(std::span<const std::uint8_t> payload) {
  const crypto::Digest digest = crypto::Sha256(payload);
  std::vector<std::uint8_t> encoded{0x00, 0x01};
  encoded.insert(encoded.end(), kKeyBytes - 3 - ReleaseKey::Sha256DigestInfo.size() - digest.size(),
                 0xff);
  encoded.push_back(0x00);
  encoded.insert(encoded.end(), ReleaseKey::Sha256DigestInfo.begin(),
                 ReleaseKey::Sha256DigestInfo.end());
  encoded.insert(encoded.end(), digest.begin(), digest.end());
  return encoded;
}

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace
}  // namespace quennath::menus

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quennath;
  using namespace quennath::menus;
  const std::span<const std::uint8_t> input(data, size);
  if (const auto android = ClientUpdate::Parse(input))
    Require(!android->Build.empty() && !android->ApkObject.empty() && !android->Sha256.empty());
  static_cast<void>(ClientUpdate::ParseMac(input, &IdentityKey()));

  const std::string envelope = R"({"payload":")" + crypto::Base64(input) + R"(","signature":")" +
                               crypto::Base64(Signature(input)) + R"("})";
  const auto opened = IdentityKey().Open(crypto::BytesOf(envelope));
  Require(opened && std::ranges::equal(*opened, input));
  if (const auto mac = ClientUpdate::ParseMac(crypto::BytesOf(envelope), &IdentityKey()))
    Require(mac->VersionCode >= 1 && mac->Bytes >= 1 &&
            mac->ZipObject.ends_with(mac->Sha256 + ".zip"));
  return 0;
}
