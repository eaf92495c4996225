/*
 * Serves card art from a temporary folder and checks the manifest, the files behind it and a
 * deliberately corrupted answer. Each fixture writes its files, points the API at the folder and
 * starts it from the constructor, in that order, so the art is on disk before the first request.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/crypto.h"
#include "core/json.h"
#include "web_api_fixture.h"

namespace quennath::sandbox {
namespace {

namespace fs = std::filesystem;

// Turns the digest into the form used by the manifest: two lower-case hex digits a byte, with a
// leading zero where needed. A byte of 10 becomes "0a", and the 32 bytes make 64 characters.
std::string Sha256(std::string_view bytes) {
  std::string hex;
  for (const std::uint8_t byte :
       crypto::Sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}))
    hex += fmt::format("{:02x}", byte);
  return hex;
}

/// A file store of two faces of the medium tier, one of the high, and a stray file.
class ArtStoreTest : public WebApiTest {
 protected:
  ArtStoreTest() {
    // The folder member is already built when the constructor body runs, and its path has to be
    // set before the API starts.
    art_ = store.Path();
    fs::create_directories(store / "medium");
    fs::create_directories(store / "high");
    // Each stream is a temporary, so it is closed and its bytes written out at the end of its own
    // statement. The second name in the alphabet is created first, so creation order differs from
    // the sorted order expected in the manifest.
    std::ofstream(store / "medium" / "b-medium.png", std::ios::binary) << "bee";
    std::ofstream(store / "medium" / "a-medium.png", std::ios::binary) << "ay";
    std::ofstream(store / "medium" / "notes.txt") << "not a face";
    std::ofstream(store / "high" / "a-high.png", std::ios::binary) << "high";
    std::ofstream(store / "version.txt") << "3\n";
    Start();
  }

  TemporaryFolder store;
};

TEST_F(ArtStoreTest, ListsEveryTiersFacesWithTheirSizeAndHash) {
  const Answered manifest = Send("GET", "/art/manifest.json");
  ASSERT_EQ(manifest.Status, 200);
  // Faces are sorted by name within a tier, medium comes before high, and the stray text file is
  // left out.
  EXPECT_EQ(manifest.Body,
            R"({"format":1,"version":3,"faces":[)"
            R"({"name":"a-medium","object":"art/medium/a-medium.png","sha256":")" +
                Sha256("ay") + R"(","bytes":2},)" +
                R"({"name":"b-medium","object":"art/medium/b-medium.png","sha256":")" +
                Sha256("bee") + R"(","bytes":3},)" +
                R"({"name":"a-high","object":"art/high/a-high.png","sha256":")" + Sha256("high") +
                R"(","bytes":4}]})");
  EXPECT_EQ(Send("GET", "/art/medium/b-medium.png").Body, "bee");
  // A stray file in a tier, a tier without a folder, and an escaped "../" that would lead to the
  // existing version file.
  for (const char* unlisted :
       {"/art/medium/notes.txt", "/art/low/a-medium.png", "/art/medium/..%2Fversion.txt"})
    EXPECT_EQ(Send("GET", unlisted).Status, 404) << unlisted;
}

/// A file store whose one face has a name that JSON must escape.
class ArtStoreNamesTest : public WebApiTest {
 protected:
  ArtStoreNamesTest() {
    art_ = store.Path();
    fs::create_directories(store / "medium");
    std::ofstream(store / "medium" / "say \"hi\" \\-medium.png", std::ios::binary) << "hi";
    Start();
  }

  TemporaryFolder store;
};

TEST_F(ArtStoreNamesTest, AFaceNameThatJsonMustEscapeStillMakesAManifest) {
  const Answered manifest = Send("GET", "/art/manifest.json");
  ASSERT_EQ(manifest.Status, 200);
  // The body is parsed and not compared as text, so any valid way of escaping passes as long as
  // the file's own name comes back.
  const auto document = json::Document::TryParse(manifest.Body);
  ASSERT_TRUE(document) << manifest.Body;
  const json::Value& face = document->Root().Find("faces")->Children().front();
  EXPECT_EQ(face.Find("name")->String(), "say \"hi\" \\-medium");
  EXPECT_EQ(face.Find("object")->String(), "art/medium/say \"hi\" \\-medium.png");
  EXPECT_EQ(face.Find("bytes")->Int64(), 2);
}

TEST_F(ArtStoreTest, ACorruptedFaceKeepsItsSizeAndLosesItsHash) {
  // The fault applies once: the first fetch has altered bytes of the same length, which a size
  // check alone would not notice, and the second is whole again.
  ASSERT_LT(Send("POST", "/sandbox/faults",
                 R"({"kind":"corrupt","path":"/art/medium/b-medium.png","times":1})")
                .Status,
            300);
  const Answered corrupted = Send("GET", "/art/medium/b-medium.png");
  EXPECT_EQ(corrupted.Status, 200);
  EXPECT_EQ(corrupted.Body.size(), 3U);
  EXPECT_NE(corrupted.Body, "bee");
  EXPECT_EQ(Send("GET", "/art/medium/b-medium.png").Body, "bee");
}

}  // namespace
}  // namespace quennath::sandbox
