#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/crypto.h"
#include "core/errors.h"
#include "menus/account/session_vault.h"

namespace quennath::menus {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kDevice = "quennath-test-device-7c1e0f5a";

// Sealed with the openssl command line, not with this code:
//   salt=000102030405060708090a0b0c0d0e0f  iv=f0e1d2c3b4a5968778695a4b3c2d1e0f
//   key=$(openssl kdf -keylen 64 -kdfopt digest:SHA256 -kdfopt pass:quennath-test-device-7c1e0f5a \
//         -kdfopt hexsalt:$salt -kdfopt iter:100000 PBKDF2 | tr -d :)
//   ct=$(printf '2026-12-20T05:53:42.0000000+02:00\ntok\nen-42' \
//        | openssl enc -aes-256-cbc -K ${key:0:64} -iv $iv | xxd -p | tr -d '\n')
//   tag=$(echo 01$salt$iv$(printf '0%.0s' $(seq 64))$ct | xxd -r -p \
//         | openssl dgst -sha256 -mac HMAC -macopt hexkey:${key:64:64} -r | cut -d' ' -f1)
//   echo 01$salt$iv$tag$ct | xxd -r -p | base64 -w0
constexpr std::string_view kSealedByOpenssl =
    "AQABAgMEBQYHCAkKCwwNDg/w4dLDtKWWh3hpWks8LR4Pjg5jRkWB4G/16rbzX72GNut0GTqCwdwaUqH1jR3c0+Yi1RHH"
    "CTgCSXDMv7bgqwYD08BZXuNIGniFnlFZfbwhWb4uS0GFAa11W6UR992oxnw=";

web::WebSession Session(std::string token, std::string_view expiry) {
  return web::WebSession(std::move(token), *web::OffsetTime::Parse(expiry));
}

TEST(SessionVault, OpensASessionSealedByTheOpensslCommandLine) {
  const std::optional<web::WebSession> opened =
      SessionVault(std::string(kDevice)).Open(kSealedByOpenssl);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Token(), "tok\nen-42");
  EXPECT_EQ(opened->ExpiresAt().ToString(), "2026-12-20T05:53:42.0000000+02:00");
  EXPECT_EQ(opened->ExpiresAt().Offset, 120min);
}

TEST(SessionVault, DoesNotOpenOnAnotherDevice) {
  EXPECT_FALSE(SessionVault("quennath-test-device-7c1e0f5b").Open(kSealedByOpenssl));
  const SessionVault vault("device-a");
  EXPECT_FALSE(SessionVault("device-b").Open(vault.Seal(Session("tok", "2030-01-01T00:00:00Z"))));
}

TEST(SessionVault, DoesNotOpenAfterAnyChangedByte) {
  const SessionVault vault{std::string(kDevice)};
  const crypto::Bytes layout = *crypto::FromBase64(kSealedByOpenssl);
  // Every byte, the version and the tag included, with a different bit of each flipped.
  for (std::size_t at = 0; at < layout.size(); ++at) {
    crypto::Bytes changed = layout;
    changed[at] ^= static_cast<std::uint8_t>(1u << (at % 8));
    EXPECT_FALSE(vault.Open(crypto::Base64(changed))) << "byte " << at;
  }
  crypto::Bytes shortened(layout.begin(), layout.end() - 16);
  EXPECT_FALSE(vault.Open(crypto::Base64(shortened)));
}

TEST(SessionVault, RefusesWhatIsNoSealedSession) {
  const SessionVault vault{std::string(kDevice)};
  const crypto::Bytes layout = *crypto::FromBase64(kSealedByOpenssl);
  // The layout without its ciphertext, 65 bytes.
  const crypto::Bytes bare(layout.begin(), layout.begin() + 65);
  for (const std::string& text : {std::string(), std::string("not base64!"), crypto::Base64(bare),
                                  std::string(kSealedByOpenssl) + "\n"}) {
    EXPECT_FALSE(vault.Open(text)) << text;
  }
}

TEST(SessionVault, SealsFreshlyEachTimeAndOpensWhatItSealed) {
  const SessionVault vault("device-a");
  const web::WebSession session = Session("line\none\n", "2026-03-01T12:00:00.1234567-05:30");
  const std::string first = vault.Seal(session);
  const std::string second = vault.Seal(session);
  EXPECT_NE(first, second);
  for (const std::string& sealed : {first, second}) {
    const std::optional<web::WebSession> opened = vault.Open(sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Token(), "line\none\n");
    EXPECT_EQ(opened->ExpiresAt(), session.ExpiresAt());
  }
  // A whole number of blocks of ciphertext behind the 65 bytes.
  EXPECT_EQ((crypto::FromBase64(first)->size() - 65) % 16, 0u);
}

TEST(SessionVault, AnEmptyTokenDoesNotOpen) {
  const SessionVault vault("device-a");
  EXPECT_FALSE(vault.Open(vault.Seal(Session("", "2026-03-01T12:00:00Z"))));
}

TEST(SessionVault, NeedsADeviceIdentifier) {
  try {
    SessionVault vault("");
    ADD_FAILURE();
  } catch (const ArgumentError& error) {
    EXPECT_EQ(error.Parameter(), "deviceIdentifier");
    EXPECT_STREQ(error.what(), "a session vault needs a device identifier to derive its key from");
  }
}

}  // namespace
}  // namespace quennath::menus
