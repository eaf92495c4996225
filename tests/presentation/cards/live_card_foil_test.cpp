/*
 * Tests how a foil is picked from a serial and a finish, what it writes into a material, which
 * time it runs on and which shader variants are recorded for it. Most tests apply a foil to a bare
 * material and read the properties and keywords back, so they draw nothing; one renders through a
 * shader to compare its clock with the one in C++. The held clock and the mounted assets are
 * shared beyond a single foil, so a test that holds the clock must also release it.
 */
#include "presentation/cards/live/live_card_foil.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/clock.h"
#include "platform/host/resources.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/pass.h"
#include "platform/render/shader.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"

namespace quennath::presentation {
namespace {

using Kind = LiveCardFoil::Kind;
using Signature = LiveCardFoil::Signature;
using wire::Finish;

// The shader is parsed once, but each call makes a new material, so properties and keywords set in
// one test or case cannot satisfy another.
std::shared_ptr<render::Material> HoloMaterial() {
  static const auto shader = render::Shader::Parse(
      "@shader Foil Probe\n@fragment\nvoid main() { outColor = vec4(1.0); }\n", "probe.shader");
  return render::Material::Create(shader, "probe");
}

// Compares with a small tolerance, because the expected values are worked out in float arithmetic
// that may round differently from the code under test.
void ExpectVector(const render::Material& material, const char* name, Vec4 expected) {
  const Vec4 got = material.GetVector(name);
  for (int index = 0; index < 4; ++index)
    EXPECT_NEAR(got[index], expected[index], 1e-5) << name << "[" << index << "]";
}

TEST(LiveCardFoil, ChoosesTheFoilOfAFinish) {
  struct Case {
    std::optional<std::string_view> Serial;
    Finish Finished;
    const LiveCardFoil* Expected;
  };
  // The cases compare addresses, not contents: For has to return the entry of the table itself, or
  // the one shared plain foil.
  const LiveCardFoil* phoenix = &LiveCardFoil::Printings().at("45513044");
  for (const Case& given : {
           // The printing's own foil needs both its serial and the Signature finish. The same
           // serial in Foil gets the plain foil, as does a Signature finish with an unlisted
           // serial or none, and NonFoil gives null whatever the serial.
           Case{"45513044", Finish::Signature, phoenix},
           Case{"45513044", Finish::Foil, &LiveCardFoil::Plain()},
           Case{"45513044", Finish::NonFoil, nullptr},
           Case{"12345678", Finish::Signature, &LiveCardFoil::Plain()},
           Case{std::nullopt, Finish::Signature, &LiveCardFoil::Plain()},
           Case{std::nullopt, Finish::Foil, &LiveCardFoil::Plain()},
           Case{std::nullopt, Finish::NonFoil, nullptr},
       })
    EXPECT_EQ(LiveCardFoil::For(given.Serial, given.Finished), given.Expected)
        << given.Serial.value_or("none") << " " << static_cast<int>(given.Finished);
  EXPECT_EQ(phoenix->Signed, Signature::Phoenix);
  EXPECT_EQ(phoenix->Foil, Kind::Etched);

  EXPECT_TRUE(LiveCardFoil::HasSignature("98708186"));
  // One digit away from a listed serial, which shows that the match is on the whole number.
  EXPECT_FALSE(LiveCardFoil::HasSignature("98708187"));
  EXPECT_FALSE(LiveCardFoil::HasSignature(std::nullopt));
}

// Counts how many serials use each signature. With 41 distinct signatures used once each, the
// table has 41 printings; a new signature therefore needs a printing of its own and new totals
// here and in the keyword and variant tests.
TEST(LiveCardFoil, GivesEverySignatureButNoneExactlyOneSerial) {
  std::map<Signature, int> serials;
  for (const auto& [serial, foil] : LiveCardFoil::Printings()) {
    // Serials are text of eight characters, so leading zeros count: "05897414" would not be found
    // as "5897414".
    EXPECT_EQ(serial.size(), 8u) << serial;
    ++serials[foil.Signed];
  }
  EXPECT_EQ(serials.size(), 41u);
  EXPECT_FALSE(serials.contains(Signature::None));
  for (const auto& [signature, count] : serials) EXPECT_EQ(count, 1) << static_cast<int>(signature);

  const LiveCardFoil& plain = LiveCardFoil::Plain();
  EXPECT_EQ(plain.Foil, Kind::Holo);
  EXPECT_EQ(plain.Signed, Signature::None);
  EXPECT_FLOAT_EQ(plain.ArtLines, 0.35F);
  EXPECT_FLOAT_EQ(plain.FarEffect, 0.6F);
  EXPECT_FLOAT_EQ(plain.Parallax, 0.07F);

  const LiveCardFoil& mirror = LiveCardFoil::Printings().at("48629632");
  EXPECT_FLOAT_EQ(mirror.Parallax, 0.025F);
  // This printing has radii in place of art points, the case that the placement test below follows
  // through to the material.
  EXPECT_EQ(mirror.ArtPoints, std::nullopt);
  EXPECT_EQ(mirror.ArtRadii, Vec2(0.165F, 0.29F));
  const LiveCardFoil& deus = LiveCardFoil::Printings().at("05897414");
  EXPECT_EQ(deus.Foil, Kind::Rain);
  EXPECT_FLOAT_EQ(deus.ArtLines, 1);
  EXPECT_FLOAT_EQ(deus.FarEffect, 2);
  EXPECT_EQ(deus.Points, Vec4(0.435F, 0.77F, 0.437F, 0.67F));
}

// The positions matter as well as the spelling: a name inserted in the middle would shift the
// later ones and fail the checks at 27, 39 and 41. The set at the end shows 42 distinct names,
// which are the 41 signatures and the one for none.
TEST(LiveCardFoil, NamesItsKeywordsInCapitals) {
  const auto& keywords = LiveCardFoil::Keywords();
  EXPECT_EQ(keywords[0], "_SIGNATURE_NONE");
  EXPECT_EQ(keywords[1], "_SIGNATURE_PHOENIX");
  EXPECT_EQ(keywords[2], "_SIGNATURE_ZUDED");
  EXPECT_EQ(keywords[27], "_SIGNATURE_GOLDDRAGON");
  EXPECT_EQ(keywords[39], "_SIGNATURE_STARTOVER");
  EXPECT_EQ(keywords[41], "_SIGNATURE_AZURIS");
  EXPECT_EQ(std::set(keywords.begin(), keywords.end()).size(), 42u);
}

// Known frame names map to their own numbers, while an unknown name and a missing one both fall
// back to 4.
TEST(LiveCardFoil, WritesTheFrameNumberOfTheFace) {
  struct Case {
    std::optional<std::string_view> Frame;
    float Expected;
  };
  for (const Case& given :
       {Case{"LiveCardFrame-Wish", 6}, Case{"LiveCardFrame-Mana", 0},
        Case{"LiveCardFrame-Legend", 5}, Case{"LiveCardFrame-Odd", 4}, Case{std::nullopt, 4}}) {
    const auto material = HoloMaterial();
    LiveCardFoil::Plain().Apply(*material, Rect{0, 0, 1, 0.5F}, given.Frame, std::nullopt);
    EXPECT_EQ(material->GetFloat("_Frame"), given.Expected) << given.Frame.value_or("none");
  }
  const auto faceless = HoloMaterial();
  // The cast selects the overload that takes a face. With a null face the frame number still gets
  // its fallback, but the art rectangle is not written at all.
  LiveCardFoil::Plain().Apply(*faceless, static_cast<const LiveCardFace*>(nullptr), std::nullopt);
  EXPECT_EQ(faceless->GetFloat("_Frame"), 4);
  EXPECT_FALSE(faceless->Find("_LiveArtRect"));
}

TEST(LiveCardFoil, WritesItsStyleAndSwitchesOnItsOneKeyword) {
  const auto material = HoloMaterial();
  const LiveCardFoil& dancer = LiveCardFoil::Printings().at("39271656");
  // The foil's kind and signature reach the shader as plain numbers, and the signature also as a
  // keyword; both forms have to name the same one.
  dancer.Apply(*material, Rect{0.05F, 0.1F, 0.9F, 0.5F}, "LiveCardFrame-Fury", std::nullopt);
  EXPECT_EQ(material->GetFloat("_Style"), 2);
  EXPECT_EQ(material->GetFloat("_Signature"), 24);
  EXPECT_FLOAT_EQ(material->GetFloat("_FarEffect"), 0.3F);
  EXPECT_FLOAT_EQ(material->GetFloat("_Tilt"), 2.2F);
  EXPECT_FLOAT_EQ(material->GetFloat("_GrainLines"), 110);
  ExpectVector(*material, "_BorderWidth", {0.047F, 0.034F, 0, 0});
  ExpectVector(*material, "_LiveArtRect", {0.05F, 0.1F, 0.9F, 0.5F});
  // Goes through all the keywords, so one left on by mistake fails as surely as the right one
  // missing.
  for (const std::string& keyword : LiveCardFoil::Keywords())
    EXPECT_EQ(material->Keywords().Has(keyword), keyword == "_SIGNATURE_DANCER") << keyword;

  // Another foil over the same material leaves only its own keyword on.
  LiveCardFoil::Plain().Apply(*material, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(material->Keywords().Has("_SIGNATURE_NONE"));
  EXPECT_FALSE(material->Keywords().Has("_SIGNATURE_DANCER"));
}

// Art positions are fractions of the art rectangle measured from its top, while the shader's are
// measured from the bottom of the card. Each one is scaled, offset and then flipped in y.
TEST(LiveCardFoil, PlacesTheSignatureThroughTheArtRectangle) {
  const Rect art{0.05F, 0.1F, 0.9F, 0.5F};
  LiveCardFoil centred(Kind::Etched, Signature::Grail);
  centred.ArtOrigin = Vec2{0.5F, 0.5F};
  const auto material = HoloMaterial();
  centred.Apply(*material, art, std::nullopt, std::nullopt);
  // The centre of the art becomes x = 0.05 + 0.9 * 0.5 = 0.5 and y = 1 - (0.1 + 0.5 * 0.5) = 0.65.
  // The points stay at 0.5, as they are not taken through the rectangle here.
  ExpectVector(*material, "_SignatureOrigin", {0.5F, 0.65F, 0, 0});
  ExpectVector(*material, "_SignaturePoints", {0.5F, 0.5F, 0.5F, 0.5F});

  LiveCardFoil::Printings().at("48629632").Apply(*material, art, std::nullopt, std::nullopt);
  // Radii are lengths, so they are scaled by the rectangle's size but neither offset nor flipped:
  // 0.9 * 0.165 = 0.1485 and 0.5 * 0.29 = 0.145.
  ExpectVector(*material, "_SignaturePoints", {0.9F * 0.165F, 0.5F * 0.29F, 0, 0});
  ExpectVector(*material, "_SignatureOrigin",
               {0.05F + 0.9F * 0.205F, 1 - (0.1F + 0.5F * 0.37F), 0, 0});

  // Return: both points go through the rectangle.
  LiveCardFoil::Printings().at("38730047").Apply(*material, art, std::nullopt, std::nullopt);
  ExpectVector(*material, "_SignaturePoints",
               {0.05F + 0.9F * 0.282F, 1 - (0.1F + 0.5F * 0.586F), 0.05F + 0.9F * 0.409F,
                1 - (0.1F + 0.5F * 0.523F)});

  // Zuded has its origin in card coordinates, which no rectangle moves.
  LiveCardFoil::Printings().at("77741083").Apply(*material, art, std::nullopt, std::nullopt);
  ExpectVector(*material, "_SignatureOrigin", {0.88F, 0.55F, 0, 0});

  // With the whole card as the rectangle only the flip remains, so 0.25 from the top becomes 0.75.
  // These fractions are exact in binary, which allows a plain comparison.
  EXPECT_EQ(LiveCardFoil::CardUv({0, 0, 1, 1}, {0.25F, 0.25F}), Vec2(0.25F, 0.75F));
}

TEST(LiveCardFoil, TakesTheDepthAndSubjectMapsOfASerialThatHasThem) {
  // A serial of no printing, so that only the map written here exists for it.
  constexpr std::string_view kSerial = "00000042";
  TemporaryFolder folder;
  const auto holo = folder.Path() / "Resources" / "LiveCard" / "Holo";
  std::filesystem::create_directories(holo);
  const std::string png = render::EncodePng(render::Image::Filled({2, 2}, {9, 9, 9, 255}));
  // The file name repeats kSerial, so the two must change together. No foreground picture is
  // written, which lets the test see one map found and the other missing.
  std::ofstream(holo / "00000042-depth.png", std::ios::binary) << png;
  host::Assets::Mount(folder.Path());

  const LiveCardFoil& plain = LiveCardFoil::Plain();
  // One material serves both calls, so the second has to clear the texture and the flag that the
  // first one set.
  const auto material = HoloMaterial();
  plain.Apply(*material, std::nullopt, std::nullopt, kSerial);
  EXPECT_NE(material->GetTexture("_DepthMap"), nullptr);
  EXPECT_EQ(material->GetFloat("_HasDepth"), 1);
  EXPECT_EQ(material->GetTexture("_ForegroundMap"), nullptr);
  EXPECT_EQ(material->GetFloat("_HasForeground"), 0);

  // Withheld art gives no serial, and so no maps.
  plain.Apply(*material, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(material->GetTexture("_DepthMap"), nullptr);
  EXPECT_EQ(material->GetFloat("_HasDepth"), 0);
}

// Unheld, the foil clock follows the process clock. Hold fixes it at the given value while time
// goes on, and Release returns to the current time instead of continuing from 3.25.
TEST(LiveCardFoil, HeldClockStillsEveryFoil) {
  DrivenClock clock;
  clock.Advance(Seconds{12.5});
  EXPECT_FLOAT_EQ(LiveCardFoil::Clock(), static_cast<float>(Clock::Now().count()));
  LiveCardFoil::Hold(3.25F);
  clock.Advance(Seconds{1});
  EXPECT_FLOAT_EQ(LiveCardFoil::Clock(), 3.25F);
  // The hold outlives the call that made it, so it must be lifted before the test ends. The checks
  // above are EXPECT, which lets the test reach this line even when one fails.
  LiveCardFoil::Release();
  EXPECT_FLOAT_EQ(LiveCardFoil::Clock(), static_cast<float>(Clock::Now().count()));
}

// The other tests need no graphics device; this fixture supplies one for the test that draws and
// reads back a pixel.
class FoilClockTest : public GraphicsTest {};

// A card of the table has no element to set its material's clock: its shader reads the same clock.
TEST_F(FoilClockTest, TheShaderOfATableCardReadsTheHeldClockOrTheTimeSinceStartUp) {
  DrivenClock clock;
  // The shader shows the clock's place within ten seconds as a grey level, so 2 s gives 0.2 * 255
  // = 51, 6 s gives 153 and 4 s gives 102.
  const auto material = render::Material::Create(render::Shader::Parse(
      "@shader Clock Probe\n@include cover.glsl\n@fragment\n@include live_card/foil_clock.glsl\n"
      "void main() { outColor = vec4(fract(FoilClock() / 10.0)); }\n",
      "probe.shader"));
  const auto shown = [&] {
    // A target without sRGB and a pass in display space keep the byte equal to the value written,
    // with no colour conversion between.
    const auto target = render::Texture::Create({.Srgb = false});
    render::Pass({.Targets = {target}, .Space = render::ColorSpace::Display}).Cover(*material, 0);
    return static_cast<int>(target->ReadBack().At(0, 0).R);
  };
  const float now = static_cast<float>(Clock::Now().count());
  // Moves to 2 s past a multiple of ten, whatever the starting time: from 12.5 it advances 20 -
  // 12.5 + 2 = 9.5, to 22. This also keeps the later readings away from the wrap at ten.
  clock.Advance(Seconds{std::ceil(now / 10) * 10 - now + 2});
  EXPECT_EQ(shown(), 51) << "2 s past the tens";
  LiveCardFoil::Hold(6.F);
  clock.Advance(Seconds{2});
  EXPECT_EQ(shown(), 153) << "held at 6 s";
  LiveCardFoil::Release();
  EXPECT_EQ(shown(), 102) << "4 s past the tens";
}

// A variant recorded with one signature is repeated for the others, keeping its shader, numbers,
// remaining keywords and states. A null collection adds nothing.
TEST(LiveCardFoil, GivesEverySignatureTheStatesRecordedForOne) {
  EXPECT_EQ(LiveCardFoil::AddSignatures(nullptr), 0);

  const auto holo = render::Shader::Parse(
      "@shader Quennath/Live Card Holo\n@fragment\nvoid main() { outColor = vec4(1.0); }\n",
      "holo.shader");
  const auto other = render::Shader::Parse(
      "@shader Quennath/Other\n@fragment\nvoid main() { outColor = vec4(1.0); }\n", "other.shader");
  const render::GraphicsState opaque{};
  const render::GraphicsState blended{.SourceBlend = 5, .DestinationBlend = 10};
  render::RecordedVariants recorded;
  // These four calls make three variants, because the first two differ only in their graphics
  // state. The variant without a signature keyword and the one of another shader must not be
  // multiplied.
  recorded.Add({holo, 0, 1, {"REDUCED", "_SIGNATURE_PHOENIX"}}, opaque);
  recorded.Add({holo, 0, 1, {"REDUCED", "_SIGNATURE_PHOENIX"}}, blended);
  recorded.Add({holo, 0, 0, {"REDUCED"}}, opaque);
  recorded.Add({other, 0, 0, {"_SIGNATURE_GRAIL"}}, opaque);

  // The result counts variants, not states: 42 keywords less the one already recorded is 41,
  // though each new variant carries two states.
  EXPECT_EQ(LiveCardFoil::AddSignatures(&recorded), 41);
  EXPECT_EQ(recorded.Count(), 3 + 41);
  for (const std::string& keyword : LiveCardFoil::Keywords()) {
    const render::RecordedVariant variant{holo, 0, 1, {"REDUCED", keyword}};
    // Both states must be there in the order they were recorded, for the original variant as well
    // as the added ones.
    EXPECT_THAT(recorded.StatesOf(variant), testing::ElementsAre(opaque, blended)) << keyword;
  }
  EXPECT_FALSE(recorded.Contains({other, 0, 0, {"_SIGNATURE_PHOENIX"}}));

  // Once every signature is there, nothing more is added.
  EXPECT_EQ(LiveCardFoil::AddSignatures(&recorded), 0);
}

// Two of the 42 keywords are already recorded, so 40 are added. Neither has a state to pass on,
// yet the missing variants must still appear.
TEST(LiveCardFoil, AddsBareVariantsForAPassRecordedWithoutStates) {
  const auto holo = render::Shader::Parse(
      "@shader Quennath/Live Card Holo\n@fragment\nvoid main() { outColor = vec4(1.0); }\n",
      "holo.shader");
  render::RecordedVariants recorded;
  recorded.Add({holo, 0, 0, {"_SIGNATURE_NONE"}});
  recorded.Add({holo, 0, 0, {"_SIGNATURE_IMP"}});
  EXPECT_EQ(LiveCardFoil::AddSignatures(&recorded), 40);
  EXPECT_TRUE(recorded.Contains({holo, 0, 0, {"_SIGNATURE_AZURIS"}}));
  // Contains is asked first, since an empty list of states would not by itself show that the
  // variant was added.
  EXPECT_TRUE(recorded.StatesOf({holo, 0, 0, {"_SIGNATURE_AZURIS"}}).empty());
}

}  // namespace
}  // namespace quennath::presentation
