/*
 * Follows shaders from their text to the pixels they draw: parsing, material values, the choice of
 * variants, and compiling them ahead of use. Tests that need shader files write them to a folder
 * and mount it, after which they are found by name or by include. Warm-ups run in two steps, Ask
 * to start a batch and Complete to finish it. Compilations are made visible either by shaders
 * broken on purpose, which log an error apiece, or by variants that draw different colours.
 */
#include "platform/render/shader.h"

#include <array>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>
#include <utility>

#include "core/process_state.h"
#include "drawing.h"
#include "platform/host/resources.h"
#include "platform/host/window.h"
#include "platform/render/detail/program_compiler.h"
#include "platform/render/device.h"
#include "platform/render/shader_warmup.h"
#include "platform/render/warmup_recording.h"
#include "support/graphics/graphics_test.h"
#include "support/temporary_folder.h"

namespace quennath::render {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

TEST(ShaderDocument, DeclaresItsNameQueuePassesAndDefaults) {
  const auto material = Material::Create(Shader::Parse(R"(// A comment may come first.
    @shader Table/Live Mat  // and last
    @queue 3100
    @float _TapLasts 6
    @color _Color 1 0.5 0
    @vector _Size 64 32
    @pass Forward
    @pass Field)",
                                                       "mat.shader"));
  EXPECT_EQ(material->GetShader()->Name(), "Table/Live Mat");
  EXPECT_EQ(material->Queue(), 3100);
  // Passes are numbered from 0 in the order of their directives, so Forward is 0 and Field is 1.
  EXPECT_EQ(material->FindPass("Field"), 1);
  EXPECT_EQ(material->FindPass("State"), std::nullopt);
  EXPECT_EQ(material->GetFloat("_TapLasts"), 6);
  // Three numbers make a colour opaque, whereas the components left out of a vector become 0.
  EXPECT_EQ(material->MainColor(), (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(material->GetVector("_Size"), Vec4(64, 32, 0, 0));
  EXPECT_TRUE(material->Has("_TapLasts"));
  EXPECT_FALSE(material->Has("_ZoneReactive"));
}

TEST(ShaderDocument, AMistakeNamesItsFileAndLine) {
  for (const char* mistake :
       {"@sparkle", "@float _B one", "@float _A", "@blend one", "@blend one one one",
        "@blend one _Missing", "@cull back front", "@texture _T plaid", "@outputs 5",
        "@include absent.glsl", "@shader Again", "@vectors _V 0"}) {
    const std::string text = std::string("@shader Faulty\n@float _A\n") + mistake;
    EXPECT_THAT([&] { Shader::Parse(text, "faulty.shader"); },
                ThrowsMessage<ShaderError>(StartsWith("faulty.shader:3: ")))
        << mistake;
  }
  EXPECT_THROW(Shader::Parse("void main() {}", "nameless.shader"), ShaderError);
}

TEST(Material, ACopyIsItsOwnAndASwitchOfShaderKeepsValues) {
  const auto original = Material::Create("Quennath/Unlit", "Mat");
  original->Set("_Smoothness", 0.5f);
  original->SetQueue(4001);
  original->SetKeyword("REDUCED", true);
  const auto copy = original->Copy("Mat (worn)");
  // Comes after the copy, so the copy must still hold 0.5 when it is read below.
  original->Set("_Smoothness", 1);
  copy->SetShader(Shader::Find("Quennath/Lit"));

  EXPECT_EQ(copy->Name(), "Mat (worn)");
  EXPECT_EQ(copy->GetFloat("_Smoothness"), 0.5f);
  EXPECT_EQ(copy->Queue(), 4001);
  EXPECT_TRUE(copy->Keywords().Has("REDUCED"));
  EXPECT_EQ(original->GetShader()->Name(), "Quennath/Unlit");
  // Find answers an unknown name with null, while Create throws.
  EXPECT_EQ(Shader::Find("Quennath/Absent"), nullptr);
  EXPECT_THROW(Material::Create("Quennath/Absent"), InvalidOperationError);
}

TEST(Material, ItsRevisionMovesExactlyWhenItsDrawingWould) {
  const auto material = Material::Create("Quennath/Unlit");
  const auto texture = Texture::Create({});
  auto last = material->Revision();
  // Tells whether the revision changed since the last call and remembers the new one, so one call
  // covers the edits made since the call before.
  const auto moved = [&] {
    return std::exchange(last, material->Revision()) != material->Revision();
  };
  const auto dress = [&] {
    material->SetMainTexture(texture);
    material->SetMainColor(Color::Black());
    material->SetKeyword("A", true);
    material->Set("_Stops", std::array{Vec4(1), Vec4(2)});
  };
  dress();
  EXPECT_TRUE(moved());
  // The same values again must not count as a change, and that includes the array, which is a new
  // object with equal contents.
  dress();
  EXPECT_FALSE(moved());
  material->SetKeyword("A", false);
  EXPECT_TRUE(moved());
  // Just the second element differs, so the arrays have to be compared in full.
  material->Set("_Stops", std::array{Vec4(1), Vec4(3)});
  EXPECT_TRUE(moved());
  EXPECT_EQ(material->GetVectors("_Stops")[1], Vec4(3));
  // The material itself is not touched here; new contents in a texture it uses are enough to move
  // its revision.
  texture->Upload(std::array<std::byte, 4>{});
  EXPECT_TRUE(moved());
}

class ShaderTest : public GraphicsTest {
 protected:
  void Ship(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(folder_ / "shaders");
    // The stream is a temporary, so the file is written out and closed before the folder is
    // mounted.
    std::ofstream(folder_ / "shaders" / name) << text;
    host::Assets::Mount(folder_.Path());
  }

  static void WarmAll(ShaderWarmup& warmup) {
    // Asks for everything as one batch, then finishes it.
    warmup.Ask(warmup.Total());
    warmup.Complete();
  }

 private:
  TemporaryFolder folder_;
};

TEST_F(ShaderTest, TakesAValueFromBlockThenMaterialThenGlobalsThenDefault) {
  const auto material =
      Covering("@float _Level 0.2\n@fragment\nvoid main() { outColor = vec4(_Level); }");
  PropertyBlock block;
  // The block is still empty and must not hide the default: 0.2 * 255 = 51. The sources set after
  // this rank higher one by one, giving 102, 153 and 204.
  EXPECT_EQ(Covered(*material, &block).R, 51);
  Globals().Set("_Level", 0.4f);
  EXPECT_EQ(Covered(*material, &block).R, 102);
  material->Set("_Level", 0.6f);
  EXPECT_EQ(Covered(*material, &block).R, 153);
  block.Set("_Level", 0.8f);
  EXPECT_EQ(Covered(*material, &block).R, 204);
  // Without the block the material's 0.6 is back, so a block's value does not stick to the
  // material or its program.
  EXPECT_EQ(Covered(*material).R, 153);
}

TEST_F(ShaderTest, FillsArraysTexelSizesAndDefaultTextures) {
  const auto material = Covering(R"(@vectors _Pulses 3
    @texture _Map white
    uniform vec4 _Map_TexelSize;
    @fragment
    void main() { outColor = vec4(_Pulses[1].y, _Pulses[2].x, _Map_TexelSize.x, texture(_Map, uv).a); })");
  material->Set("_Pulses", std::array{Vec4(0), Vec4(0.2f), Vec4(0.4f)});
  // Five texels across make the texel width 1/5, which reads as 51.
  material->Set("_Map", Texture::FromImage(Image::Filled({5, 1}, {0, 0, 0, 9})));
  EXPECT_THAT(Covered(*material), IsPixel(51, 102, 51, 9));

  // Two vectors for an array of three: the last one must read as 0 and not keep the 0.4 from the
  // draw before. The null texture brings back the declared white, whose texel width of 1 gives
  // 255.
  material->Set("_Pulses", std::array{Vec4(0), Vec4(0.6f)});
  material->Set("_Map", nullptr);
  EXPECT_THAT(Covered(*material), IsPixel(153, 0, 255, 255));
}

TEST_F(ShaderTest, KeywordsOfMaterialAndGlobalsChooseTheVariant) {
  const auto material = Covering(R"(@keywords PLAIN PHOENIX GRAIL
    @keywords - REDUCED
    @fragment
    void main() {
      outColor = vec4(0);
    #if defined(PLAIN)
      outColor.r = 1.0;
    #elif defined(GRAIL)
      outColor.g = 1.0;
    #endif
    #ifdef REDUCED
      outColor.b = 1.0;
    #endif
    })");
  // With no keyword set, the first of the list applies, so PLAIN is defined. In the second list
  // the dash stands for none, and REDUCED stays off.
  EXPECT_THAT(Covered(*material), IsPixel(255, 0, 0, 0));
  material->SetKeyword("GRAIL", true);
  EXPECT_THAT(Covered(*material), IsPixel(0, 255, 0, 0));
  // A keyword set globally joins the material's own, so GRAIL and REDUCED now hold together.
  GlobalKeywords().Set("REDUCED", true);
  EXPECT_THAT(Covered(*material), IsPixel(0, 255, 255, 0));
}

TEST_F(ShaderTest, ACompilerErrorIsLoggedOnceWithTheLineOfTheIncludedFile) {
  AllowLoggedErrors();
  Ship("broken.glsl", "// One.\nfloat Broken() { return nowhere; }\n");
  const auto material =
      Covering("@fragment\n@include broken.glsl\nvoid main() { outColor = vec4(1); }");
  // A variant that fails to compile draws nothing, which leaves the transparent clear.
  EXPECT_THAT(Covered(*material), IsPixel(0, 0, 0, 0));
  // The failure has to be remembered: a second attempt would log a second line and break the
  // expectation below.
  Covered(*material);
  EXPECT_THAT(Log().Lines(log::Level::Error),
              testing::ElementsAre(HasSubstr("shaders/broken.glsl:2: ")));
}

TEST_F(ShaderTest, AFileThatIncludesItselfIsAMistake) {
  Ship("loop.glsl", "@include loop.glsl\n");
  // The include in the test's own text is fine. The mistake is reported where the file names
  // itself, on its first line.
  EXPECT_THAT([] { Covering("@include loop.glsl"); },
              ThrowsMessage<ShaderError>(StartsWith("shaders/loop.glsl:1: ")));
}

TEST_F(ShaderTest, WarmUpCompilesTheWantedVariantsBatchByBatch) {
  AllowLoggedErrors();
  // LEVEL is declared nowhere, so each variant fails and logs an error that can be counted.
  Ship("foil.shader", R"(@shader Foil
    @include cover.glsl
    @keywords A B SKIPPED
    @fragment
    void main() { outColor = vec4(LEVEL); }
    @pass One
    @pass Two)");
  ShaderWarmup warmup([](const Shader& shader, std::span<const std::string> keywords) {
    // The name is compared first, because other shaders come through here too and one without
    // keywords has no element 0. A and B in two passes leave 4 variants of Foil's 6.
    return shader.Name() == "Foil" && keywords[0] != "SKIPPED";
  });
  EXPECT_EQ(warmup.Total(), 4);
  warmup.Ask(3);
  // Asking does not count a variant as warmed; that happens in Complete.
  EXPECT_EQ(warmup.Warmed(), 0);
  warmup.Complete();
  EXPECT_EQ(warmup.Warmed(), 3);
  // The shader is broken, so that each compilation shows.
  EXPECT_EQ(Log().Lines(log::Level::Error).size(), 3u);
  // Asks for far more than the single variant that is left, which must simply finish the rest.
  warmup.Ask(1024);
  warmup.Complete();
  EXPECT_TRUE(warmup.Done());
  EXPECT_TRUE(warmup.IsBatchReady());
}

/// Keeps the device's compiler busy until it is let go or stopped, so that a batch handed to it
/// stays unbuilt for as long as a test needs.
class HeldCompiler {
 public:
  explicit HeldCompiler(detail::ProgramCompiler& compiler) {
    // Jobs run one after another on the compiler's thread, so a batch handed over after this one
    // has to wait. The job uses this object's members, so the object has to live as long as the
    // job waits.
    compiler.Run([this](const std::stop_token& stop) {
      std::unique_lock lock(mutex_);
      // Wakes for LetGo or for a stop request, whichever comes first. The condition also covers a
      // LetGo that came before the job began to wait.
      letGo_.wait(lock, stop, [&] { return free_; });
    });
  }
  ~HeldCompiler() { LetGo(); }

  void LetGo() {
    {
      const std::lock_guard lock(mutex_);
      // Set under the lock; otherwise the job could check the flag, miss the notification and then
      // sleep on.
      free_ = true;
    }
    letGo_.notify_all();
  }

 private:
  std::mutex mutex_;
  // The plain std::condition_variable has no wait that takes a stop token, so it has to be the
  // `any` kind.
  std::condition_variable_any letGo_;
  bool free_ = false;
};

// Blue is the fallback, so a variant compiled without its keyword would come out blue and show up
// where red or green is due.
constexpr const char* kThreeColours = R"(@shader Tints
    @include cover.glsl
    @keywords RED GREEN BLUE
    @fragment
    void main() {
    #if defined(RED)
      outColor = vec4(1, 0, 0, 1);
    #elif defined(GREEN)
      outColor = vec4(0, 1, 0, 1);
    #else
      outColor = vec4(0, 0, 1, 1);
    #endif
    })";

// Keeps the other shaders out of the warm-up, so that its total is exactly the three tints.
bool IsTints(const Shader& shader, std::span<const std::string>) {
  return shader.Name() == "Tints";
}

/// Each variant of "Tints" as it draws on the window's context.
std::vector<Rgba8> TintsDrawn() {
  std::vector<Rgba8> drawn;
  for (const char* keyword : {"RED", "GREEN", "BLUE"}) {
    // A new material for each keyword, since setting GREEN on the first one would leave RED set
    // beside it.
    const auto material = Material::Create(Shader::Find("Tints"));
    material->SetKeyword(keyword, true);
    drawn.push_back(Covered(*material));
  }
  return drawn;
}

/// Each tint variant, drawn, gives its own colour: the warm-up compiled all three rightly.
void ExpectTheThreeTints() {
  EXPECT_THAT(TintsDrawn(),
              testing::ElementsAre(IsPixel(255, 0, 0), IsPixel(0, 255, 0), IsPixel(0, 0, 255)));
}

TEST_F(ShaderTest, AWarmUpHandsItsBatchToTheCompilersThreadAndDrawsWhatItBuilt) {
  Ship("tints.shader", kThreeColours);
  detail::ProgramCompiler* compiler = detail::ProgramCompiler::OfTheDevice();
  ASSERT_NE(compiler, nullptr) << "the headless window's context can be shared";
  ShaderWarmup warmup(IsTints);
  ASSERT_EQ(warmup.Total(), 3);

  // Must come before the ask, so that the batch queues up behind the waiting job and cannot be
  // ready early.
  HeldCompiler held(*compiler);
  warmup.Ask(2);
  EXPECT_FALSE(warmup.IsBatchReady()) << "the ask only hands the batch over";
  EXPECT_EQ(warmup.Warmed(), 0);
  // Has to come before Complete, which would otherwise wait for a batch that cannot start.
  held.LetGo();
  warmup.Complete();
  EXPECT_TRUE(warmup.IsBatchReady());
  EXPECT_EQ(warmup.Warmed(), 2);
  // The third variant goes through as a batch of its own, now with the compiler free.
  warmup.Ask(1);
  warmup.Complete();
  EXPECT_TRUE(warmup.Done());

  ExpectTheThreeTints();
}

TEST_F(ShaderTest, AWarmUpWithoutACompilerOfItsOwnCompilesInTheAskingCall) {
  Ship("tints.shader", kThreeColours);
  // As where the platform can share no context with the window's.
  ProcessState::Get<detail::CompilerState>().Compiler.emplace();
  ASSERT_EQ(detail::ProgramCompiler::OfTheDevice(), nullptr);
  ShaderWarmup warmup(IsTints);
  warmup.Ask(3);
  // Ready before Complete is called, because without a compiler thread the asking call does the
  // work itself.
  EXPECT_TRUE(warmup.IsBatchReady());
  warmup.Complete();
  EXPECT_TRUE(warmup.Done());
  ExpectTheThreeTints();
}

TEST_F(ShaderTest, ClosingTheDeviceStopsABatchInFlightAndTheNextDeviceWarmsAfresh) {
  Ship("tints.shader", kThreeColours);
  {
    ShaderWarmup warmup(IsTints);
    HeldCompiler held(*detail::ProgramCompiler::OfTheDevice());
    warmup.Ask(3);
    // The compiler is still held and nobody lets it go, so closing can finish just because it asks
    // the waiting job to stop. Complete must then return as well and not wait for programs of a
    // closed device.
    Device::Close();
    warmup.Complete();
    EXPECT_TRUE(warmup.Done());
  }
  Device::Open();
  // Programs belong to the device that was closed, so a new warm-up has to build them again; the
  // drawn colours show that it did.
  ShaderWarmup warmup(IsTints);
  warmup.Ask(3);
  warmup.Complete();
  ExpectTheThreeTints();
}

TEST_F(ShaderTest, WarmUpOfARecordingCompilesEachRecordedVariantOnce) {
  AllowLoggedErrors();
  Ship("foil.shader", R"(@shader Foil
    @include cover.glsl
    @keywords A B C
    @keywords - D
    @fragment
    void main() { outColor = vec4(LEVEL); }
    @pass One
    @pass Two)");
  const auto foil = Shader::Find("Foil");
  RecordedVariants recorded;
  const GraphicsState blended{.SourceBlend = 5, .DestinationBlend = 10};
  // Add says whether the variant is new, not the state. The third call therefore returns false
  // although it does add a second state, which StatesOf shows below.
  EXPECT_TRUE(recorded.Add({foil, 0, 1, {"B", "D"}}, blended));
  EXPECT_FALSE(recorded.Add({foil, 0, 1, {"B", "D"}}, blended));
  EXPECT_FALSE(recorded.Add({foil, 0, 1, {"B", "D"}}, GraphicsState{}));
  recorded.Add({foil, 0, 0, {"C"}});
  // Neither this keyword nor pass 7 exists in the shader. Both can be recorded, but the warm-up
  // leaves them out and its total is 2.
  recorded.Add({foil, 0, 0, {"Gone"}});
  recorded.Add({foil, 0, 7, {"A"}});
  EXPECT_THAT(recorded.StatesOf({foil, 0, 1, {"B", "D"}}),
              testing::ElementsAre(blended, GraphicsState{}));
  EXPECT_TRUE(recorded.StatesOf({foil, 0, 0, {"C"}}).empty());

  ShaderWarmup warmup(recorded);
  EXPECT_EQ(warmup.Total(), 2);
  warmup.Ask(2);
  warmup.Complete();
  EXPECT_EQ(Log().Lines(log::Level::Error).size(), 2u);
}

TEST_F(ShaderTest, ARecordingOfWhatWasDrawnReadsBackAsTheSameWarmUp) {
  Ship("foil.shader", R"(@shader Foil
    @include cover.glsl
    @keywords A B
    @fragment
    void main() { outColor = vec4(1); }
    @pass Plain
    @pass Blended
    @blend src-alpha one-minus-src-alpha
    @depth-write off)");
  const auto material = Material::Create(Shader::Find("Foil"));
  DrawnVariants::Start();
  // No keyword is set, yet the variant is recorded under A, the first of the list, and not under
  // an empty name.
  Covered(*material);
  material->SetKeyword("B", true);
  Covered(*material);
  // A repeated draw adds neither a variant nor a state.
  Covered(*material);
  const auto target = Texture::Create({.Srgb = false});
  // Pass 1 has blending and no depth writing, so its state comes from the directives: `src-alpha`
  // and `one-minus-src-alpha` are recorded as 5 and 10.
  Pass({.Targets = {target}}).Cover(*material, 1);
  // Made in place, it cannot be found by a later run.
  Covered(*Covering("@fragment\nvoid main() { outColor = vec4(0); }"));
  WarmupCollection collection{.Name = "menus", .Platform = "linux", .Interface = "gles3"};
  collection.Variants = DrawnVariants::Stop();
  Covered(*material);
  EXPECT_FALSE(DrawnVariants::Recording());

  const auto foil = Shader::Find("Foil");
  // Shortens each entry to its pass and first keyword, such as "1:B". It needs at least one
  // keyword per entry, which Foil's list provides.
  const auto keywords = [&](std::span<const RecordedVariants::Entry> entries) {
    std::vector<std::string> seen;
    for (const auto& entry : entries)
      seen.push_back(std::to_string(entry.Variant.Pass) + ":" + entry.Variant.Keywords.front());
    return seen;
  };
  EXPECT_THAT(keywords(collection.Variants.Entries()), testing::ElementsAre("0:A", "0:B", "1:B"));
  EXPECT_THAT(collection.Variants.StatesOf({foil, 0, 1, {"B"}}),
              testing::ElementsAre(GraphicsState{.Srgb = false,
                                                 .SourceBlend = 5,
                                                 .DestinationBlend = 10,
                                                 .DepthTest = 0,
                                                 .DepthWrite = false}));
  EXPECT_EQ(collection.States(), 3);

  // Goes through the text form and back, so names, variants and states all have to survive both
  // directions.
  const std::optional<WarmupCollection> read = WarmupCollection::Read(collection.Write());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Name, "menus");
  EXPECT_EQ(read->Platform, "linux");
  EXPECT_EQ(read->Interface, "gles3");
  EXPECT_THAT(keywords(read->Variants.Entries()), testing::ElementsAre("0:A", "0:B", "1:B"));
  EXPECT_EQ(read->Variants.StatesOf({foil, 0, 1, {"B"}}).size(), 1u);
  EXPECT_EQ(ShaderWarmup(read->Variants).Total(), 3);
}

TEST_F(ShaderTest, ARecordingLeavesOutShadersThatAreGoneAndRefusesWhatIsNotOne) {
  const std::string text = R"({"name": "menus", "platform": "linux", "interface": "gles3",
    "variants": [{"shader": "Gone", "pass": 0, "keywords": ["A"], "states": []},
                 {"shader": "Quennath/Unlit", "pass": 0, "keywords": [], "states": []}]})";
  const std::optional<WarmupCollection> read = WarmupCollection::Read(text);
  ASSERT_TRUE(read);
  // The variant of the unknown shader is dropped without spoiling the rest of the recording.
  EXPECT_EQ(read->Variants.Count(), 1);
  EXPECT_EQ(read->States(), 1) << "bare variants count as states";
  // Empty text, a list at the top, missing fields and a pass given as text instead of a number are
  // refused as a whole, with no partial result.
  for (const char* wrong : {"", "[]", R"({"name": "menus"})",
                            R"({"name": "m", "platform": "linux", "interface": "gles3",
                                "variants": [{"shader": "Quennath/Unlit", "pass": "0",
                                              "keywords": [], "states": []}]})"})
    EXPECT_FALSE(WarmupCollection::Read(wrong)) << wrong;
}

TEST_F(ShaderTest, EveryShippedVariantCompilesForEmbedded) {
  ASSERT_EQ(Device::InterfaceName(), "OpenGL ES");
  // No filter and no recording, so the warm-up takes in all the shader variants it can find.
  ShaderWarmup warmup;
  WarmAll(warmup);
  EXPECT_GT(warmup.Warmed(), 0);
}

TEST_F(ShaderTest, EveryShippedVariantCompilesForDesktopWhichDrawsAlike) {
  // The device closes before its window and opens after the new one, because it needs the window's
  // context. The interface is checked before the warm-up, as the test would otherwise repeat the
  // embedded one.
  Device::Close();
  host::Window::Close();
  host::Window::Open({.Size = Int2(8), .Headless = true, .Api = host::GraphicsApi::OpenGl33});
  Device::Open();
  ASSERT_EQ(Device::InterfaceName(), "OpenGL");
  ShaderWarmup warmup;
  WarmAll(warmup);

  // The colour has to come back unchanged in both spaces, the same bytes that the pass tests
  // expect.
  for (const auto space : {ColorSpace::Linear, ColorSpace::Display}) {
    Pass({.Space = space}).Draw(*WholeQuad(), *Unlit(Color::FromBytes(200, 128, 40)));
    EXPECT_THAT(Device::ReadWindow().At(4, 4), IsPixel(200, 128, 40));
  }
}

}  // namespace
}  // namespace quennath::render
