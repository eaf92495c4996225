/*
 * Compares digests, keyed digests, derived keys, AES-256-CBC and Base64 with known answers, and
 * checks how each refuses bad input. `Hex` and `FromHex` carry the bytes to and from readable
 * text, so a failure prints digits. Misuse by the caller throws, while damaged data answers none.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/crypto.h"
#include "core/errors.h"

namespace quennath::crypto {
namespace {

// Writes the high half of each byte first, so 0x5a becomes "5a".
std::string Hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// Takes the digits in pairs; a last odd digit is dropped, and a pair that does not start with a
// hex digit makes `std::stoi` throw.
Bytes FromHex(std::string_view text) {
  Bytes bytes;
  for (std::size_t at = 0; at + 1 < text.size(); at += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)));
  }
  return bytes;
}

// The AES key and vector of the published CBC example for AES-256.
const Bytes kKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes kIv = FromHex("000102030405060708090a0b0c0d0e0f");

// Expected values come from the openssl command line (`openssl dgst -sha256 [-mac HMAC]`,
// `openssl kdf ... PBKDF2`, `openssl enc -aes-256-cbc -K ... -iv ...`), which pads as PKCS#7.
TEST(Crypto, DigestsMacsAndDerivedKeysMatchTheReference) {
  EXPECT_EQ(Hex(Sha256(BytesOf("abc"))),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex(HmacSha256(BytesOf("Jefe"), BytesOf("what do ya want for nothing?"))),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(Hex(Pbkdf2Sha256(BytesOf("password"), BytesOf("salt"), 4096, 32)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
  // An empty key and an empty message are both allowed, and the result keeps its 32 bytes.
  EXPECT_EQ(HmacSha256({}, {}).size(), 32u);
  EXPECT_THROW(Pbkdf2Sha256(BytesOf("p"), BytesOf("s"), 0, 32), ArgumentError);
}

TEST(Crypto, ADigestOfPiecesIsTheDigestOfTheirWhole) {
  Sha256Stream pieces;
  // The empty piece in the middle must leave the digest as it was.
  for (const std::string_view piece : {"a", "", "bc"}) pieces.Add(BytesOf(piece));
  EXPECT_EQ(Hex(pieces.Finish()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // A finished stream takes nothing more.
  EXPECT_THROW(pieces.Add(BytesOf("d")), InvalidOperationError);
  EXPECT_EQ(Hex(Sha256Stream().Finish()),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Crypto, EncryptsWithPaddingAndDecryptsBack) {
  const Bytes block = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const Bytes sealed = Aes256CbcEncrypt(kKey, kIv, block);
  // The 16 bytes fill their block exactly, and PKCS#7 always adds padding, so a second block
  // follows and the result is 32 bytes.
  EXPECT_EQ(Hex(sealed), "f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0");
  EXPECT_EQ(Aes256CbcDecrypt(kKey, kIv, sealed), block);
  // Nothing at all still pads to one whole block.
  EXPECT_EQ(Hex(Aes256CbcEncrypt(kKey, kIv, {})), "7e9248e5d829ca7593f0c549db2f5b8c");
  // Empty contents are a valid answer, distinct from the none that stands for damage.
  EXPECT_EQ(Aes256CbcDecrypt(kKey, kIv, FromHex("7e9248e5d829ca7593f0c549db2f5b8c")), Bytes{});
}

TEST(Crypto, DecryptingDamagedCiphertextAnswersNone) {
  const Bytes sealed = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0");
  Bytes lastByteChanged = sealed;
  lastByteChanged.back() ^= 1;
  // In turn: no block at all, 31 bytes that do not make whole blocks, and a changed last block
  // whose padding no longer reads as valid.
  const Bytes cases[] = {{}, Bytes(sealed.begin(), sealed.end() - 1), lastByteChanged};
  for (const Bytes& ciphertext : cases) {
    EXPECT_EQ(Aes256CbcDecrypt(kKey, kIv, ciphertext), std::nullopt) << Hex(ciphertext);
  }
  // A key of 16 bytes or an IV of 8 is the caller's mistake, whatever the data, so it throws.
  EXPECT_THROW(Aes256CbcDecrypt(Bytes(16), kIv, sealed), ArgumentError);
  EXPECT_THROW(Aes256CbcEncrypt(kKey, Bytes(8), sealed), ArgumentError);
}

TEST(Crypto, ComparesWholeByteStrings) {
  EXPECT_TRUE(SameBytes(FromHex("0102"), FromHex("0102")));
  EXPECT_FALSE(SameBytes(FromHex("0102"), FromHex("0103")));
  // A shared beginning is not enough; the lengths must agree too.
  EXPECT_FALSE(SameBytes(FromHex("0102"), FromHex("010203")));
  EXPECT_TRUE(SameBytes({}, {}));
}

TEST(Crypto, RandomBytesAreFreshEachTime) {
  EXPECT_EQ(RandomBytes(16).size(), 16u);
  // Two equal draws of 16 bytes would be a chance of 1 in 2^128.
  EXPECT_NE(RandomBytes(16), RandomBytes(16));
  EXPECT_TRUE(RandomBytes(0).empty());
}

TEST(Crypto, WipesBytesToZero) {
  Bytes secret = FromHex("ffee");
  // The bytes are cleared in place and the length stays at two.
  Wipe(secret);
  EXPECT_EQ(Hex(secret), "0000");
}

TEST(Base64, WritesAndReadsTheStandardAlphabetWithPadding) {
  // The lengths 0 to 6 go through each amount of padding twice or more. The last case reaches the
  // two signs of the alphabet: its bits split into 62, 63 and 60, written as "+/8".
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64(BytesOf(plain)), encoded);
    EXPECT_EQ(FromBase64(encoded), Bytes(plain.begin(), plain.end())) << encoded;
  }
}

TEST(Base64, RefusesWhatIsNotCanonicalBase64) {
  // Besides missing padding, spaces, line ends and the URL alphabet, this refuses spare bits that
  // are not zero: "Zh==" would otherwise read as "f", just as "Zg==" does.
  for (const std::string_view text : {"Zg", "Zg=", "Z===", "Zm9v\n", " Zm9v", "Zm-v", "Zm_v",
                                      "Zh==", "Zm9=", "Zg==Zg==", "=Zg="}) {
    EXPECT_EQ(FromBase64(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace quennath::crypto
