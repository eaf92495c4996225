/*
 * Picks the foil look for a printing and writes it into a holo material. The signature table is
 * turned once into a map of foils by serial; `For` chooses from it or falls back to the plain
 * foil, and `Apply` pushes the chosen settings, the signature keyword and the shared maps into the
 * material. The held clock lives in the render globals and the maps in one process-wide cache, so
 * materials written one after another share both. `AddSignatures` works apart from this path: it
 * widens a set of recorded shader variants to every signature keyword.
 */
#include "presentation/cards/live/live_card_foil.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/render/properties.h"
#include "platform/render/texture.h"

namespace quennath::presentation {
namespace {

using Kind = LiveCardFoil::Kind;
using Signature = LiveCardFoil::Signature;

// The held time and the flag that says it counts are two properties, so that a clock held at 0 can
// be told from no held clock.
constexpr render::PropertyId kCardClock{"_CardClock"};
constexpr render::PropertyId kCardClockSet{"_CardClockSet"};

// The position of a name is the number of its signature, so the order has to follow the
// `Signature` enumeration exactly. `Keywords` builds the shader keywords from these names, and a
// swapped pair would switch on the wrong treatment without a compile error.
constexpr std::array<std::string_view, LiveCardFoil::Signatures> kSignatureNames{
    "None",       "Phoenix",   "Zuded",     "Deus",     "Snowman",    "Mirror",    "Return",
    "Grail",      "Ascension", "Double",    "Gluttony", "Nexus",      "Alchemy",   "Radiance",
    "Messenger",  "Martyr",    "Priestess", "Imp",      "Salvager",   "Bear",      "Idol",
    "Golem",      "Roar",      "Nemesis",   "Dancer",   "Temple",     "Scrapyard", "GoldDragon",
    "GoldKnight", "Repair",    "Ignite",    "Archmage", "Demonbound", "Ixiala",    "Seraphina",
    "Pestilence", "Adelaide",  "Cleanup",   "Future",   "StartOver",  "Lance",     "Azuris",
};

/// One row of the signature table; what is left out keeps the foil's default.
struct Row {
  // The rows below fill these fields by position, so moving or inserting a field shifts the
  // meaning of every number in the table.
  std::string_view Serial;
  Kind Foil;
  Signature Signed;
  std::optional<float> ArtLines = std::nullopt;
  std::optional<float> FarEffect = std::nullopt;
  std::optional<float> Parallax = std::nullopt;
  std::optional<Vec2> Origin = std::nullopt;
  std::optional<Vec4> Points = std::nullopt;
  std::optional<Vec2> ArtOrigin = std::nullopt;
  std::optional<Vec4> ArtPoints = std::nullopt;
  std::optional<Vec2> ArtRadii = std::nullopt;
};

// Builds the table anew on each call; `Printings` calls it once and keeps the result. A row stops
// after its last stated value, and `no` skips a field in between. The Snowman row, for instance,
// needs five of them before its points land in `ArtOrigin`'s neighbour `ArtPoints`.
std::vector<Row> SignatureRows() {
  using enum Kind;
  using enum Signature;
  const auto at = [](float x, float y) { return std::optional<Vec2>(Vec2{x, y}); };
  const auto points = [](float x, float y, float z, float w) {
    return std::optional<Vec4>(Vec4{x, y, z, w});
  };
  constexpr std::nullopt_t no = std::nullopt;
  return {
      {"45513044", Etched, Phoenix, 0, no, no, no, points(0, 0.3F, 0, 0)},
      {"77741083", Etched, Zuded, 0.35F, no, no, at(0.88F, 0.55F)},
      {"05897414", Rain, Deus, no, no, no, no, points(0.435F, 0.77F, 0.437F, 0.67F)},
      {"19532483", Etched, Snowman, no, no, no, no, no, no, points(0.354F, 0.408F, 0.445F, 0.397F)},
      {"48629632", Etched, Mirror, 0.35F, 0.8F, 0.025F, no, no, at(0.205F, 0.37F), no,
       at(0.165F, 0.29F)},
      {"38730047", Etched, Return, 0.35F, 0.8F, no, no, no, at(0.42F, 0.4F),
       points(0.282F, 0.586F, 0.409F, 0.523F)},
      {"88789910", Etched, Grail, 0.35F, 0.8F, no, no, no, at(0.47F, 0.3F)},
      {"72674769", Etched, Ascension, 0.35F, 0.8F, no, no, no, at(0.585F, 0.135F)},
      {"98626098", Etched, Double, 0.35F, 0.8F},
      {"30947216", Etched, Gluttony, 0.35F, 0.8F, no, no, no, at(0.35F, 0.44F)},
      {"55908212", Holo, Nexus, 0.35F, 0.6F, no, no, no, at(0.472F, 0.237F)},
      {"88178219", Etched, Alchemy, 0.35F, 0.8F, no, no, no, at(0.72F, 0.285F),
       points(0.785F, 0.59F, 0.925F, 0.51F)},
      {"60343003", Etched, Radiance, 0.35F, 0.8F, no, no, no, at(0.417F, 0.332F)},
      {"88397051", Etched, Messenger, 0.35F, 0.8F},
      {"76656966", Etched, Martyr, 0.35F, 0.8F, no, no, no, at(0.72F, 0.46F),
       points(0.5F, 0.72F, 0.5F, 0.72F)},
      {"01841562", Etched, Priestess, 0.35F, 0.8F, no, no, no, at(0.44F, 0.127F)},
      {"63289985", Etched, Imp, 0.35F, 0.8F, no, no, no, at(0.508F, 0.423F),
       points(0.355F, 0.346F, 0.395F, 0.33F)},
      {"25191603", Etched, Salvager, 0.35F, 0.8F, no, no, no, at(0.5F, 0.64F),
       points(0.58F, 0.515F, 0.45F, 0.115F)},
      {"40168590", Etched, Bear, 0.35F, 0.8F, no, no, no, at(0.48F, 0.4F),
       points(0.5F, 0.64F, 0.5F, 0.64F)},
      {"05521611", Etched, Idol, 0.35F, 0.8F, no, no, no, at(0.5F, 0.66F),
       points(0.43F, 0.319F, 0.537F, 0.319F)},
      {"40205337", Etched, Golem, 0.35F, 0.8F, no, no, no, at(0.85F, 0.235F),
       points(0.417F, 0.34F, 0.417F, 0.34F)},
      {"03473430", Etched, Roar, 0.35F, 0.8F, no, no, no, at(0.42F, 0.272F),
       points(0.372F, 0.212F, 0.444F, 0.205F)},
      {"25228339", Etched, Nemesis, 0.35F, 0.8F, no, no, no, at(0.583F, 0.317F)},
      {"39271656", Etched, Dancer, 0.35F, 0.3F, no, no, no, at(0.417F, 0.4F),
       points(0.875F, 0.115F, 0.392F, 0.224F)},
      {"69558161", Etched, Temple, 0.35F, 0.6F, no, no, no, at(0.508F, 0.29F)},
      {"60532013", Etched, Scrapyard, 0.35F, 0.6F, no, no, no, at(0.3F, 0.62F),
       points(0.17F, 0.19F, 0.89F, 0.49F)},
      {"83205506", Etched, GoldDragon, 0.35F, 0.6F, 0.02F, no, no, at(0.515F, 0.6F)},
      {"29355933", Etched, GoldKnight, 0.35F, 0.6F, no, no, no, at(0.6F, 0.32F),
       points(0.3F, 0.262F, 0.915F, 0.468F)},
      {"53317036", Etched, Repair, 0.35F, 0.6F, no, no, no, at(0.52F, 0.4F),
       points(0.885F, 0.332F, 0.633F, 0.226F)},
      {"43247671", Etched, Ignite, 0.35F, 0.5F, no, no, no, at(0.505F, 0.257F),
       points(0.2F, 0.24F, 0.84F, 0.215F)},
      {"92019373", Etched, Archmage, 0.35F, 0.6F},
      {"73595582", Etched, Demonbound, 0.35F, 0.6F},
      {"89897306", Etched, Ixiala, 0.35F, 0.6F, 0.04F},
      {"34048967", Etched, Seraphina, 0.35F, 0.6F},
      {"22017654", Etched, Pestilence, 0.35F, 0.6F},
      {"07157668", Etched, Adelaide, 0.35F, 0.6F},
      {"61912584", Etched, Cleanup, 0.35F, 0.8F},
      {"14579680", Etched, Future, 0.35F, 0.8F},
      {"36062479", Etched, StartOver, 0.35F, 0.8F},
      {"57883703", Etched, Lance, 0.35F, 0.6F},
      {"98708186", Etched, Azuris, 0.35F, 0.6F},
  };
}

// The foil is constructed first so that its member defaults are there to fall back on: a row
// without `FarEffect` keeps 2, and one with 0 for `ArtLines` really gets 0, since a stated zero is
// not an empty optional. The three art fields stay optional, because `Apply` decides by their
// presence.
LiveCardFoil FoilOf(const Row& row) {
  LiveCardFoil foil(row.Foil, row.Signed);
  foil.ArtLines = row.ArtLines.value_or(foil.ArtLines);
  foil.FarEffect = row.FarEffect.value_or(foil.FarEffect);
  foil.Parallax = row.Parallax.value_or(foil.Parallax);
  foil.Origin = row.Origin.value_or(foil.Origin);
  foil.Points = row.Points.value_or(foil.Points);
  foil.ArtOrigin = row.ArtOrigin;
  foil.ArtPoints = row.ArtPoints;
  foil.ArtRadii = row.ArtRadii;
  return foil;
}

Vec4 AsVector(const Rect& rect) { return {rect.X, rect.Y, rect.Width, rect.Height}; }

/// The built-in foil texture of that name, when there is one.
/// The holo maps that foil materials share, so that a screen of foil faces reads each picture once:
/// the maps of every holo material stay for the process once read, a card's own while any material
/// holds them.
struct HoloMaps {
  // `kept` owns its textures, so they last as long as the process state does. `held` has weak
  // references: the texture goes with its last outside owner, while its name stays in the map as
  // an expired entry until the next load replaces it.
  std::map<std::string, std::shared_ptr<render::Texture>, std::less<>> kept;
  std::map<std::string, std::weak_ptr<render::Texture>, std::less<>> held;
};

// Looks in the owning map, then in the weak one, and loads last. `everyCard` matters only when the
// texture is loaded, as it picks the map that will remember it. A name without a picture gives
// null and is not remembered, so it is looked up again on the next call.
std::shared_ptr<render::Texture> HoloTexture(std::string_view name, bool everyCard = false) {
  const std::string resource = std::string(LiveCardFoil::MapFolder) + std::string(name);
  HoloMaps& maps = ProcessState::Get<HoloMaps>();
  if (const auto found = maps.kept.find(resource); found != maps.kept.end()) return found->second;
  if (const auto found = maps.held.find(resource); found != maps.held.end())
    if (std::shared_ptr<render::Texture> shared = found->second.lock()) return shared;
  if (!host::Resources::Find(resource, ".png")) return nullptr;
  std::shared_ptr<render::Texture> loaded = render::Texture::Load(resource);
  if (everyCard)
    maps.kept[resource] = loaded;
  else
    maps.held[resource] = loaded;
  return loaded;
}

/// A pass of the holo shader recorded with a signature keyword, and what was recorded for it.
struct SignedPass {
  // `Like` is the first variant seen of the pass and serves as the pattern for the added ones;
  // `At` is where its signature keyword stands, the one place that changes in a copy.
  render::RecordedVariant Like;
  std::size_t At = 0;
  std::vector<std::string> Has;
  std::vector<render::GraphicsState> States;
};

bool IsSignatureKeyword(std::string_view name) {
  return std::ranges::find(LiveCardFoil::Keywords(), name) != LiveCardFoil::Keywords().end();
}

}  // namespace

// Number 27, "GoldDragon", becomes "_SIGNATURE_GOLDDRAGON". Number 0 has a keyword as well,
// "_SIGNATURE_NONE". The cast to unsigned char is needed because `std::toupper` is undefined for
// negative values other than EOF.
const std::array<std::string, LiveCardFoil::Signatures>& LiveCardFoil::Keywords() {
  static const auto keywords = [] {
    std::array<std::string, Signatures> made;
    for (std::size_t index = 0; index < made.size(); ++index) {
      made[index] = "_SIGNATURE_";
      for (const char letter : kSignatureNames[index])
        made[index] += static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    return made;
  }();
  return keywords;
}

const std::map<std::string, int, std::less<>>& LiveCardFoil::Frames() {
  static const std::map<std::string, int, std::less<>> frames{
      {"LiveCardFrame-Mana", 0},   {"LiveCardFrame-Fury", 1},      {"LiveCardFrame-Gold", 2},
      {"LiveCardFrame-Sparks", 3}, {"LiveCardFrame-Universal", 4}, {"LiveCardFrame-Legend", 5},
      {"LiveCardFrame-Wish", 6},
  };
  return frames;
}

// `emplace` leaves an existing entry alone, so if two rows had the same serial the first would
// count. The map stays untouched after it is built, which lets `For` hand out pointers to its
// elements.
const std::map<std::string, LiveCardFoil, std::less<>>& LiveCardFoil::Printings() {
  static const auto printings = [] {
    std::map<std::string, LiveCardFoil, std::less<>> made;
    for (const Row& row : SignatureRows()) made.emplace(std::string(row.Serial), FoilOf(row));
    return made;
  }();
  return printings;
}

// Differs from a default foil in two numbers, the art lines and the far effect; parallax and the
// effect's place keep their member defaults.
const LiveCardFoil& LiveCardFoil::Plain() {
  static const LiveCardFoil plain = [] {
    LiveCardFoil made(Kind::Holo, Signature::None);
    made.ArtLines = 0.35F;
    made.FarEffect = 0.6F;
    return made;
  }();
  return plain;
}

// A signature finish without a serial, or with one the table lacks, still gets a foil, the plain
// one. Null therefore means that the finish is neither signature nor foil. The pointer leads to
// static storage and is not the caller's to delete.
const LiveCardFoil* LiveCardFoil::For(std::optional<std::string_view> serial, wire::Finish finish) {
  if (finish == wire::Finish::Signature) {
    if (serial)
      if (const auto found = Printings().find(*serial); found != Printings().end())
        return &found->second;
    return &Plain();
  }
  if (finish == wire::Finish::Foil) return &Plain();
  return nullptr;
}

bool LiveCardFoil::HasSignature(std::optional<std::string_view> serial) {
  return serial && Printings().contains(*serial);
}

// The flag is stored as a float, hence the comparison with a half rather than a test for equality.
float LiveCardFoil::Clock() {
  const render::PropertyBlock& globals = render::Globals();
  if (globals.GetFloat(kCardClockSet) > 0.5F) return globals.GetFloat(kCardClock);
  return static_cast<float>(quennath::Clock::Now().count());
}

void LiveCardFoil::Hold(float clock) {
  render::Globals().Set(kCardClock, clock);
  render::Globals().Set(kCardClockSet, 1.F);
}

// Lowers the flag alone. The held time stays in the globals but is ignored until the next `Hold`
// writes a new one.
void LiveCardFoil::Release() { render::Globals().Set(kCardClockSet, 0.F); }

// Scales the point into the rectangle, then turns y over. With a rectangle at (0.1, 0.2), 0.8 wide
// and 0.5 high, the point (0.5, 0.4) gives x = 0.1 + 0.4 = 0.5 and v = 1 - (0.2 + 0.2) = 0.6.
Vec2 LiveCardFoil::CardUv(const Rect& rect, Vec2 point) {
  return {rect.X + rect.Width * point.x, 1 - (rect.Y + rect.Height * point.y)};
}

void LiveCardFoil::Apply(render::Material& material, std::optional<Rect> artRect,
                         std::optional<std::string_view> frameName,
                         std::optional<std::string_view> serial) const {
  // Without an art rectangle this property is left as the material has it, while the signature
  // points further down are worked out over the whole card.
  if (artRect) material.Set("_LiveArtRect", AsVector(*artRect));

  // From here to the border width the values are the same for every foil; what differs between
  // foils is written after them.
  material.Set("_Strength", 1.F);
  material.Set("_Tilt", 2.2F);
  material.Set("_Rest", 0.55F);
  material.Set("_Iridescence", 0.8F);
  material.Set("_Sheen", 1.F);
  material.Set("_Relief", 1.F);
  material.Set("_Glitter", 1.F);
  material.Set("_Drift", 0.12F);
  material.Set("_Bands", 4.F);
  material.Set("_Grain", 0.55F);
  material.Set("_GrainLines", 110.F);
  material.Set("_LetterRim", 1.6F);
  material.Set("_NearEffect", 0.F);
  material.Set("_DepthCurve", 2.5F);
  material.Set("_DepthLayers", 1.F);
  material.Set("_Recess", 0.45F);
  material.Set("_Exposure", 0.14F);
  material.Set("_Border", 1.F);
  material.Set("_BorderWidth", Vec4{0.047F, 0.034F, 0, 0});

  int frame = OtherFrame;
  if (frameName)
    if (const auto found = Frames().find(*frameName); found != Frames().end())
      frame = found->second;
  material.Set("_Style", static_cast<float>(Foil));
  material.Set("_Frame", static_cast<float>(frame));
  material.Set("_Signature", static_cast<float>(Signed));

  // Every keyword is set on or off, not just the chosen one, so a material that carried another
  // signature before ends with exactly one enabled.
  for (int index = 0; index < Signatures; ++index)
    material.SetKeyword(Keywords()[index], index == static_cast<int>(Signed));

  material.Set("_ArtLines", ArtLines);
  material.Set("_FarEffect", FarEffect);
  material.Set("_Parallax", Parallax);

  // These two maps are bound whatever the signature is, which is why they are loaded with
  // `everyCard` and then stay in memory.
  material.Set("_CoinFlipbook", HoloTexture("coin-flipbook", true));
  material.Set("_PhoenixShadow", HoloTexture("temple-phoenix", true));

  // The order of precedence is settled here: `ArtOrigin` beats `Origin`, `ArtPoints` beats
  // `ArtRadii`, and either of those beats `Points`.
  const Rect rect = artRect.value_or(Rect{0, 0, 1, 1});
  const Vec2 origin = ArtOrigin ? CardUv(rect, *ArtOrigin) : Origin;
  Vec4 points = Points;
  if (ArtPoints) {
    const Vec2 first = CardUv(rect, {ArtPoints->x, ArtPoints->y});
    const Vec2 second = CardUv(rect, {ArtPoints->z, ArtPoints->w});
    points = Vec4(first, second);
  } else if (ArtRadii) {
    // Radii are lengths, so they are scaled but neither shifted nor turned over. The Mirror row's
    // (0.165, 0.29) on art 0.8 wide and 0.5 high becomes (0.132, 0.145).
    points = {rect.Width * ArtRadii->x, rect.Height * ArtRadii->y, 0, 0};
  }
  material.Set("_SignatureOrigin", Vec4{origin, 0, 0});
  material.Set("_SignaturePoints", points);

  std::shared_ptr<render::Texture> depth;
  std::shared_ptr<render::Texture> subject;
  if (serial) {
    depth = HoloTexture(std::string(*serial) + "-depth");
    subject = HoloTexture(std::string(*serial) + "-subject");
  }
  // The maps are written even when they are null, along with flags of 0, so that nothing remains
  // from a card the material showed before.
  material.Set("_DepthMap", depth);
  material.Set("_ForegroundMap", subject);
  material.Set("_HasDepth", depth ? 1.F : 0.F);
  material.Set("_HasForeground", subject ? 1.F : 0.F);
}

// Groups the recorded variants of the holo shader by subshader, pass and remaining keywords, then
// adds to each group the signatures it lacks. A group recorded with two signatures gains the other
// 40. A null collection adds nothing.
int LiveCardFoil::AddSignatures(render::RecordedVariants* collection) {
  if (!collection) return 0;

  // Everything is gathered by copy before anything is added, because adding while walking
  // `Entries()` would change the collection under the loop.
  std::vector<std::pair<std::string, SignedPass>> passes;
  for (const render::RecordedVariants::Entry& entry : collection->Entries()) {
    const render::RecordedVariant& variant = entry.Variant;
    if (!variant.Owner || variant.Owner->Name() != Shader || variant.Keywords.empty()) continue;
    std::optional<std::size_t> at;
    std::vector<std::string> others;
    for (std::size_t index = 0; index < variant.Keywords.size(); ++index) {
      if (!at && IsSignatureKeyword(variant.Keywords[index]))
        at = index;
      else
        others.push_back(variant.Keywords[index]);
    }
    if (!at) continue;
    // Sorting makes the key independent of the order in which keywords were recorded: "A,
    // signature, B" and "B, A, signature" fall into one group.
    std::ranges::sort(others);
    std::string key = std::to_string(variant.SubShader) + "." + std::to_string(variant.Pass) + " ";
    for (std::size_t index = 0; index < others.size(); ++index)
      key += (index ? " " : "") + others[index];

    auto found = std::ranges::find(passes, key, &std::pair<std::string, SignedPass>::first);
    if (found == passes.end())
      found = passes.insert(passes.end(), {key, SignedPass{.Like = variant, .At = *at}});
    SignedPass& pass = found->second;
    const std::string& signature = variant.Keywords[*at];
    if (std::ranges::find(pass.Has, signature) == pass.Has.end()) pass.Has.push_back(signature);
    pass.States.insert(pass.States.end(), entry.States.begin(), entry.States.end());
  }

  int added = 0;
  for (const auto& [key, pass] : passes) {
    for (const std::string& keyword : Keywords()) {
      if (std::ranges::find(pass.Has, keyword) != pass.Has.end()) continue;
      render::RecordedVariant variant = pass.Like;
      variant.Keywords[pass.At] = keyword;
      // A group recorded without any graphics state still gets its variants, added without one.
      if (pass.States.empty())
        collection->Add(variant);
      else
        for (const render::GraphicsState& state : pass.States) collection->Add(variant, state);
      // Counts a keyword once however many states it was added with: three states and 40 missing
      // signatures make 40, not 120.
      ++added;
    }
  }
  return added;
}

}  // namespace quennath::presentation
