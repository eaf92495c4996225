/*
 * Checks that a release key opens an envelope whose RSA signature matches its payload and refuses
 * altered ones, and that unsuitable keys are turned away. ReleaseSigner has the openssl command
 * make keys and signatures, which Open and Verifies then judge. The fixture's tests share one
 * 3072-bit signer, while the plain tests build their own keys. Open takes a whole JSON envelope;
 * Verifies takes payload and signature apart, so a signature's length and range can be tried
 * directly.
 */
#include "menus/delivery/release_key.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/crypto.h"
#include "core/errors.h"
#include "core/log.h"
#include "release_signer.h"
#include "support/log_capture.h"

namespace quennath::menus {
namespace {

using crypto::Base64;
using crypto::BytesOf;

// A refusal reads "(none)" and an empty payload reads "", so a failed comparison shows which of
// the two came back.
std::string AsText(const std::optional<ReleaseKey::Bytes>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
}

/// One key pair for the whole suite: making a key is the slow part.
class ReleaseKeyTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { signer = std::make_unique<ReleaseSigner>(3072); }
  static void TearDownTestSuite() { signer.reset(); }

  // Pairs a payload with whatever signature the test hands in, which the signer's own Envelope
  // cannot do, as it signs what it encloses. Base64 has no quotes or backslashes, so nothing needs
  // escaping.
  static std::string Envelope(std::string_view payload, const ReleaseKey::Bytes& signature) {
    return R"({"payload":")" + Base64(BytesOf(payload)) + R"(","signature":")" + Base64(signature) +
           R"("})";
  }

  // Static because googletest builds a new fixture object for each test.
  static inline std::unique_ptr<ReleaseSigner> signer;
  const std::string payload = R"({"format":1,"build":"1.4.0"})";
};

TEST_F(ReleaseKeyTest, OpensAnEnvelopeThatTheSignerSignedAndGivesExactlyItsPayload) {
  const ReleaseKey key = signer->Key();
  EXPECT_EQ(key.Length(), 384u);
  EXPECT_EQ(AsText(key.Open(BytesOf(signer->Envelope(payload)))), payload);

  // The signature covers the payload's bytes, not the envelope, so unknown members before and
  // after the two known ones must not matter.
  const std::string extra = R"({"note":"x","payload":")" + Base64(BytesOf(payload)) +
                            R"(","signature":")" + Base64(signer->Sign(payload)) +
                            R"(","more":[1,2]})";
  EXPECT_EQ(AsText(key.Open(BytesOf(extra))), payload);
}

TEST_F(ReleaseKeyTest, RefusesAChangedPayloadAndSignaturesOfAnotherScheme) {
  const ReleaseKey key = signer->Key();
  std::string changed = payload;
  changed[20] = '2';
  EXPECT_FALSE(key.Open(BytesOf(Envelope(changed, signer->Sign(payload)))));
  // This signature and the next are genuine ones by the same key over the same payload. Only the
  // digest (SHA-1) or the padding (PSS) differs, so the scheme alone can be the reason to refuse.
  EXPECT_FALSE(key.Open(BytesOf(Envelope(payload, signer->Sign(payload, {"-sha1"})))));
  EXPECT_FALSE(key.Open(BytesOf(
      Envelope(payload, signer->Sign(payload, {"-sha256", "-sigopt", "rsa_padding_mode:pss"})))));
  const ReleaseSigner stranger(2048);
  // A 2048-bit key signs with 256 bytes, where this key expects 384.
  EXPECT_FALSE(key.Open(BytesOf(stranger.Envelope(payload))));
}

TEST_F(ReleaseKeyTest, RefusesASignatureOfTheWrongLengthOrBeyondTheModulus) {
  const ReleaseKey key = signer->Key();
  ReleaseKey::Bytes signature = signer->Sign(payload);
  // The unaltered signature has to pass first, or the refusals below would prove nothing.
  ASSERT_TRUE(key.Verifies(BytesOf(payload), signature));

  // A leading zero leaves the signature's number unchanged but makes it 385 bytes long, so only
  // its length can give it away.
  ReleaseKey::Bytes longer = signature;
  longer.insert(longer.begin(), 0x00);
  EXPECT_FALSE(key.Verifies(BytesOf(payload), longer));
  EXPECT_FALSE(
      key.Verifies(BytesOf(payload), ReleaseKey::Bytes(signature.begin() + 1, signature.end())));

  // The modulus itself, and the modulus plus one, lie outside the signatures' range.
  ReleaseKey::Bytes modulus = signer->Modulus();
  EXPECT_FALSE(key.Verifies(BytesOf(payload), modulus));
  modulus.back() += 1;
  EXPECT_FALSE(key.Verifies(BytesOf(payload), modulus));
}

TEST_F(ReleaseKeyTest, AnEnvelopeThatIsNotOneGivesNothing) {
  const ReleaseKey key = signer->Key();
  const std::string signature = Base64(signer->Sign(payload));
  const std::string encoded = Base64(BytesOf(payload));
  // The last entry holds a good payload and a good signature; its trailing comma alone makes it
  // invalid JSON.
  for (const std::string& envelope :
       {std::string("[1,2]"), std::string("not json"), std::string(),
        R"({"payload":")" + encoded + R"("})",
        R"({"payload":12,"signature":")" + signature + R"("})",
        R"({"payload":"***","signature":")" + signature + R"("})",
        R"({"payload":")" + encoded + R"(","signature":"%%"})",
        R"({"payload":")" + encoded + R"(","signature":")" + signature + R"(",})"}) {
    EXPECT_FALSE(key.Open(BytesOf(envelope))) << envelope;
  }
}

TEST(ReleaseKey, AKeyTooShortForTheEncodingVerifiesNothing) {
  // 61 bytes cannot hold 51 bytes of digest information and the 11 of padding around them.
  const ReleaseKey::Bytes modulus(61, 0xff);
  const ReleaseKey key(modulus, ReleaseKey::Bytes{0x03});
  // The signature has the modulus's length and a smaller value, so neither length nor range
  // explains the refusal.
  EXPECT_FALSE(key.Verifies(BytesOf("x"), ReleaseKey::Bytes(61, 0x01)));
}

TEST(ReleaseKey, AZeroModulusOrExponentIsRefused) {
  const ReleaseKey::Bytes one = {0x01};
  for (const auto& [modulus, exponent] :
       {std::pair{ReleaseKey::Bytes{}, one}, std::pair{ReleaseKey::Bytes{0, 0}, one},
        std::pair{one, ReleaseKey::Bytes{0}}}) {
    EXPECT_THROW(ReleaseKey(modulus, exponent), ArgumentError);
  }
}

TEST(ReleaseKey, TheBuildsKeyIsTakenOnlyWhenItIsOf3072Bits) {
  const ReleaseSigner strong(3072);
  const ReleaseSigner weak(2048);
  const std::string exponent = crypto::Base64(std::vector<std::uint8_t>{0x01, 0x00, 0x01});
  const LogCapture log;
  EXPECT_TRUE(ReleaseKey::Configured(crypto::Base64(strong.Modulus()), exponent)
                  .Open(BytesOf(strong.Envelope("{}"))));
  EXPECT_FALSE(ReleaseKey::Configured("", "").Open(BytesOf(strong.Envelope("{}"))));
  // Checked before the loop because the capture accumulates: the count of two below is one warning
  // for each modulus refused there.
  EXPECT_TRUE(log.Lines(log::Level::Warning).empty()) << "a build without a key says nothing";

  for (const std::string& modulus : {crypto::Base64(weak.Modulus()), std::string("%%not base64")}) {
    // The weak signer signed this envelope itself, so with its own modulus the signature matches
    // and the key's size is what refuses it.
    EXPECT_FALSE(ReleaseKey::Configured(modulus, exponent).Open(BytesOf(weak.Envelope("{}"))));
  }
  EXPECT_EQ(log.Lines(log::Level::Warning).size(), 2u);
  EXPECT_TRUE(log.Contains(
      "The build's release key is not the base64 of a 3072-bit modulus and its exponent (its "
      "modulus has 256 bytes), so no release manifest is believed"));
}

TEST(ReleaseKey, ABuildWithoutTheSignersKeyVerifiesNothing) {
  if (!ReleaseKey::EmbeddedModulus.empty()) GTEST_SKIP() << "this build has a signer's key";
  const ReleaseSigner signer(2048);
  EXPECT_FALSE(ReleaseKey::Embedded().Open(BytesOf(signer.Envelope("{}"))));
}

}  // namespace
}  // namespace quennath::menus
