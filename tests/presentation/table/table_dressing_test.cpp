/*
 * Checks how a table puts on playmats, sleeves and arena scenery chosen by key, first from a small
 * catalogue built by hand, then from the shipped one and from catalogues read from JSON. Dress
 * takes the near mat, far mat, near arena and far arena in that order, the catalogue turns each
 * key into a row, and the mats, the divider and the scenery follow. The catalogue in force is
 * shared by the whole process, so a test that substitutes one holds the returned handle for as
 * long as it needs the change.
 */
#include "presentation/table/table_dressing.h"

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "board_views.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/collider.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "support/driver/driver.h"
#include "wire/dress_keys.h"

namespace quennath::presentation {
namespace {

using scene::Scenes;

// The name matters more than the look here: the tests tell which mat is worn by comparing material
// names.
std::shared_ptr<render::Material> Mat(std::string name) {
  return render::Material::Create("Quennath/Table/Playmat", std::move(name));
}

/// The three rows "default", "graveyard" and "bare", the last without a material, an opposing
/// default and one arena of a single pillar.
std::shared_ptr<TableDressingCatalogue> SmallDressing() {
  // The order of the rows is part of the fixture, as a later test checks that putting a row again
  // keeps its place.
  auto catalogue = std::make_shared<TableDressingCatalogue>();
  catalogue->PutPlaymat("default", "Plain", Mat("plain"));
  catalogue->PutPlaymat("graveyard", "Graveyard", Mat("graves"));
  // A null material makes a row that can be found by its key but has nothing to wear.
  catalogue->PutPlaymat("bare", "Bare", nullptr);
  catalogue->SetOpposingDefault(Mat("opposing"));
  catalogue->PutArena("hall", "Hall", [](scene::Object& root) {
    // The capital sits two levels below the root and has a collider, so a layer set on the top
    // object alone would leave it in the pointer's way.
    root.AddChild("pillar").AddChild("capital").Add<scene::BoxCollider>();
  });
  catalogue->PutArena("empty", "Empty", nullptr);
  return catalogue;
}

// Dresses two mats, a divider and a board from the small catalogue, which is handed to the
// dressing directly and so needs no substitution.
class Dressing : public testing::Test {
 protected:
  Dressing() {
    dressing.Catalogue = catalogue;
    dressing.NearMat = AddMat("near mat");
    dressing.FarMat = AddMat("far mat");
    dressing.Divider = Scenes::Add("divider").Add<scene::MeshRenderer>();
    dressing.Board = board;
  }

  static MatController& AddMat(std::string name) {
    scene::Object& object = Scenes::Add(std::move(name));
    // The renderer starts without a material, so a material found on the mat later was put there
    // by dressing it.
    object.Add<scene::MeshRenderer>(render::Mesh::Create("mat", render::MeshData::Quad({3.2f, 1})),
                                    nullptr);
    return object.Add<MatController>();
  }

  // Both helpers follow the worn material without a check, so the mat has to be wearing something
  // when they are called.
  std::string NearWears() const { return dressing.NearMat->Wearing()->Name(); }
  std::string FarWears() const { return dressing.FarMat->Wearing()->Name(); }

  // Members are built in the order they are declared, so the driver stands before the catalogue
  // and the scene objects, and goes after them.
  Driver game{{.ScreenSize = {64, 64}}};
  std::shared_ptr<TableDressingCatalogue> catalogue = SmallDressing();
  DuelPresenter& board = Scenes::Add("board").Add<DuelPresenter>();
  TableDressing& dressing = Scenes::Add("dressing").Add<TableDressing>();
};

// An unknown key and an absent one both count as the default. With the default on both sides the
// divider is hidden, although the two mats wear different materials.
TEST_F(Dressing, UnknownKeysFallBackToTheDefaultPlaymatAndHideTheDivider) {
  dressing.Dress("no-such-mat", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(NearWears(), "plain");
  EXPECT_EQ(FarWears(), "opposing") << "the far side wears the opposing default";
  EXPECT_FALSE(dressing.Divider->IsEnabled());
  EXPECT_EQ(dressing.NearMat->TapSound, SoundCue::MatTap);
}

TEST_F(Dressing, IsFoundFromAnyComponentOfItsSceneAndShowsSomeThingsOverTheDefaultAlone) {
  // The lookup starts from a component and searches its scene, so the board finds the dressing
  // without a link to it, and a null component finds nothing.
  EXPECT_EQ(TableDressing::Of(&board), &dressing);
  EXPECT_EQ(TableDressing::Of(nullptr), nullptr);
  dressing.Owner().SetActive(false);
  EXPECT_EQ(TableDressing::Of(dressing.NearMat.Get()), &dressing) << "inactive, it is still found";
  dressing.Owner().SetActive(true);

  auto& emblem = Scenes::Add("emblem").Add<scene::MeshRenderer>();
  // Renderers in this list are on only while the mat wears the default. The unknown key at the end
  // falls back to the default, and so switches the emblem on again.
  dressing.NearMat->OverTheDefaultOnly.emplace_back(emblem);
  dressing.Dress("graveyard", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_FALSE(emblem.IsEnabled());
  dressing.Dress("no-such-mat", std::nullopt, std::nullopt, std::nullopt);
  EXPECT_TRUE(emblem.IsEnabled());
}

TEST_F(Dressing, ANamedMatOnOneSideShowsTheDividerAndTapsWithItsOwnSound) {
  // "Graveyard" with a capital matches no key, so the far side falls back and the near side alone
  // is named. One named side is enough to show the divider.
  dressing.Dress("graveyard", "Graveyard", std::nullopt, std::nullopt);
  EXPECT_EQ(NearWears(), "graves");
  EXPECT_EQ(dressing.NearMat->TapSound, SoundCue::MatTapGraveyard);
  EXPECT_EQ(FarWears(), "opposing") << "keys compare exactly";
  EXPECT_EQ(dressing.FarMat->TapSound, SoundCue::MatTap);
  EXPECT_TRUE(dressing.Divider->IsEnabled());

  // The sides swap roles: a named far mat wears its own material, and the opposing default is left
  // out.
  dressing.Dress("default", "graveyard", std::nullopt, std::nullopt);
  EXPECT_EQ(FarWears(), "graves") << "the opposing default stands in for the default alone";
  EXPECT_TRUE(dressing.Divider->IsEnabled());
}

// FindPlaymat looks up the row alone, while Playmat also asks for a material and falls back to the
// default row without one. Wear therefore answers true, meaning that the side counts as default.
TEST_F(Dressing, ARowWithoutAMaterialIsFoundButNotWorn) {
  ASSERT_TRUE(catalogue->FindPlaymat("bare"));
  EXPECT_EQ(catalogue->Playmat("bare"), catalogue->DefaultPlaymat());
  EXPECT_TRUE(TableDressing::Wear(dressing.NearMat.Get(), catalogue.get(), "bare", false));
  EXPECT_EQ(NearWears(), "plain");
  EXPECT_FALSE(catalogue->FindPlaymat("Bare"));
  EXPECT_FALSE(catalogue->FindPlaymat(std::nullopt));
}

TEST_F(Dressing, WithoutACatalogueBothSidesCountAsDefaultAndNothingIsWorn) {
  // While this handle lives no catalogue is in force, and its end puts the earlier one back.
  const auto restore = TableDressingCatalogue::Substitute(nullptr);
  EXPECT_TRUE(TableDressing::Wear(dressing.NearMat.Get(), nullptr, "graveyard", false));
  // The answer depends on the key and the catalogue, not on the mat: with no mat at all, an
  // unknown key still gives true and a known one false.
  EXPECT_TRUE(TableDressing::Wear(nullptr, catalogue.get(), "no-such-mat", true));
  EXPECT_FALSE(TableDressing::Wear(nullptr, catalogue.get(), "graveyard", true));
  // A catalogue without rows has no default to fall back to, so both calls give null instead of
  // failing.
  const auto empty = std::make_shared<TableDressingCatalogue>();
  EXPECT_FALSE(empty->PlaymatMaterial("default", false));
  EXPECT_FALSE(empty->DefaultPlaymat());
}

TEST_F(Dressing, StandsOneSceneryOnEachSideOffThePointer) {
  dressing.Dress(std::nullopt, std::nullopt, "hall", "hall");
  // Dressing the same arenas again must replace the scenery, not add to it: two children are
  // expected after the step, not four.
  dressing.Dress(std::nullopt, std::nullopt, "hall", "hall");
  game.Step();
  ASSERT_TRUE(dressing.NearScenery());
  ASSERT_TRUE(dressing.FarScenery());
  std::vector<std::string> children;
  for (const auto& child : dressing.Owner().Children()) children.push_back(child->Name());
  EXPECT_EQ(children, (std::vector<std::string>{"Near arena scenery", "Far arena scenery"}));
  scene::Object& far = *dressing.FarScenery();
  EXPECT_EQ(far.Children().front()->Name(), "hall");
  // Both sides use the same template, and the half turn carries its pieces to the far side of the
  // table.
  EXPECT_NEAR(far.Forward().z, -1, 1e-5) << "the far side's is turned about";
  // The visit goes through the whole tree, so the pillar's capital is checked as well as the root.
  far.Visit([](scene::Object& object) {
    EXPECT_EQ(object.Layer(), TableDressing::IgnoreRaycastLayer) << object.Name();
  });

  // Neither key has anything to stand, for different reasons: "empty" is a row with a null
  // template, while the other has no row. Both also clear the scenery that stood before.
  dressing.Dress(std::nullopt, std::nullopt, "empty", "no-such-arena");
  game.Step();
  EXPECT_FALSE(dressing.NearScenery()) << "an arena without a template stands nothing";
  EXPECT_FALSE(dressing.FarScenery());
  EXPECT_TRUE(dressing.Owner().Children().empty());
}

TEST_F(Dressing, PuttingARowAgainChangesItInPlace) {
  auto replaced = Mat("new graves");
  // The key decides which row is meant. The name and the material are replaced, and the row stays
  // second instead of moving to the end.
  catalogue->PutPlaymat("graveyard", "Old Graveyard", replaced);
  std::vector<std::string> keys;
  for (const auto& row : catalogue->Playmats()) keys.push_back(row->Key());
  EXPECT_EQ(keys, (std::vector<std::string>{"default", "graveyard", "bare"}));
  EXPECT_EQ(catalogue->FindPlaymat("graveyard")->Name(), "Old Graveyard");
  EXPECT_EQ(catalogue->FindPlaymat("graveyard")->Material(), replaced);
}

TEST_F(Dressing, SubstitutionsNestAndComeUndoneInTurn) {
  const auto shipped = TableDressingCatalogue::Current();
  ASSERT_TRUE(shipped);
  // Each handle brings back the catalogue that was in force when it was made, so they have to end
  // in reverse order. The inner one ends with its block, which leaves the outer substitute in
  // force.
  auto first = TableDressingCatalogue::Substitute(catalogue);
  auto other = std::make_shared<TableDressingCatalogue>();
  {
    const auto second = TableDressingCatalogue::Substitute(other);
    EXPECT_EQ(TableDressingCatalogue::Current(), other);
  }
  EXPECT_EQ(TableDressingCatalogue::Current(), catalogue);
  first.Dispose();
  // A second disposal does nothing, so a handle may be disposed early and still go out of scope
  // later.
  first.Dispose();
  EXPECT_EQ(TableDressingCatalogue::Current(), shipped);
}

TEST_F(Dressing, TheSleevesGoToTheBoardAndAnUnknownOneShowsThePlainBack) {
  board.Show(SeatView(wire::PlayerId::One), std::nullopt, SmallCatalogue(), {});
  // The near sleeve goes to player One, whose seat the board shows, and the far one to player Two.
  // An unknown sleeve gives the plain back's texture, not an empty one.
  dressing.Dress(TableDress{.NearSleeve = "ember", .FarSleeve = "no-such-sleeve"});
  const auto plain = board.Back().Texture;
  ASSERT_TRUE(plain);
  EXPECT_NE(board.BackFor(wire::PlayerId::One).Texture, plain);
  EXPECT_EQ(board.BackFor(wire::PlayerId::Two).Texture, plain);
}

// Holds the shipped catalogue to the list of keys the servers offer, in the same order. A mat
// added to one has to be added to the other, with a picture and sixteen zone places.
TEST(ShippedDressing, OffersTheDefaultPlaymatFirstAndEachNamedOneWithItsPicture) {
  Driver game{{.ScreenSize = {64, 64}}};
  const auto shipped = TableDressingCatalogue::Current();
  ASSERT_TRUE(shipped);
  std::vector<std::string> keys;
  for (const auto& row : shipped->Playmats()) {
    keys.push_back(row->Key());
    ASSERT_TRUE(row->Material()) << row->Key();
    EXPECT_TRUE(row->Material()->MainTexture()) << row->Key() << " has no picture";
    EXPECT_EQ(row->Material()->GetVectors("_ZonePlaces").size(), 16u) << row->Key();
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"default", "temple-of-the-phoenix", "the-colosseum",
                                            "sky-palace", "the-dark-woods", "superfactory",
                                            "graveyard"}));
  EXPECT_EQ(keys, std::vector<std::string>(wire::DressKeys::Playmats.begin(),
                                           wire::DressKeys::Playmats.end()))
      << "the servers offer what the table can wear";
  ASSERT_TRUE(shipped->OpposingDefault());
  EXPECT_TRUE(shipped->OpposingDefault()->MainTexture());
  // The opposing default needs a picture of its own, or two default mats would look alike across
  // the table.
  EXPECT_NE(shipped->OpposingDefault()->MainTexture(),
            shipped->DefaultPlaymat()->Material()->MainTexture());
}

TEST(ShippedDressing, LoadsAMatsPictureOnlyWhenItsMaterialIsFirstAskedFor) {
  Driver game{{.ScreenSize = {64, 64}}};
  const auto shipped = TableDressingCatalogue::Current();
  ASSERT_TRUE(shipped);
  // The loop touches keys alone, because asking a row for its material would load the picture and
  // spoil the count of 0 below.
  for (const auto& row : shipped->Playmats()) EXPECT_FALSE(row->Key().empty());
  EXPECT_EQ(render::Resident("Playmats/").Count, 0) << "listing the mats loads none";

  const auto& material = shipped->FindPlaymat("graveyard")->Material();
  EXPECT_EQ(render::Resident("Playmats/").Count, 1);
  // Asking again gives the same material and leaves the count at 1, so a row keeps what it loaded.
  EXPECT_EQ(shipped->FindPlaymat("graveyard")->Material(), material) << "loaded once";
  EXPECT_EQ(render::Resident("Playmats/").Count, 1);
}

TEST(ShippedDressing, StandsEachArenasPiecesBesideBothEndsOfItsSide) {
  Driver game{{.ScreenSize = {64, 64}}};
  const auto shipped = TableDressingCatalogue::Current();
  ASSERT_TRUE(shipped);
  std::vector<std::string> keys;
  for (const auto& row : shipped->Arenas()) keys.push_back(row->Key());
  // The servers' list starts with the default, which has no row among the arenas, so the
  // comparison skips its first entry.
  EXPECT_EQ(keys, std::vector<std::string>(wire::DressKeys::Arenas.begin() + 1,
                                           wire::DressKeys::Arenas.end()))
      << "every arena the servers offer but the default, which stands nothing";
  EXPECT_FALSE(shipped->Arena("default"));

  auto& dressing = Scenes::Add("dressing").Add<TableDressing>();
  dressing.Dress(std::nullopt, std::nullopt, "the-colosseum", "the-dark-woods");
  ASSERT_TRUE(dressing.NearScenery());
  // The scenery's root holds the arena's object, and that holds the two pieces, the right-hand one
  // first.
  const scene::Object& pieces = *dressing.NearScenery()->Children().front();
  ASSERT_EQ(pieces.Children().size(), 2u);
  const scene::Object& right = *pieces.Children()[0];
  const scene::Object& left = *pieces.Children()[1];
  EXPECT_GT(right.Position().x, 14) << "beyond the mat's right-hand end";
  EXPECT_FLOAT_EQ(left.Position().x, -right.Position().x);
  EXPECT_LT(right.Position().z, 0) << "on the near side";
  // The far scenery is turned about, so a piece placed at a negative z in its template ends up at
  // a positive one.
  EXPECT_GT(dressing.FarScenery()->Children().front()->Children()[0]->Position().z, 0);
  const auto* renderer = right.Get<scene::MeshRenderer>();
  ASSERT_TRUE(renderer);
  EXPECT_TRUE(renderer->Materials.front()->MainTexture()) << "its picture was drawn";
  EXPECT_EQ(right.Layer(), TableDressing::IgnoreRaycastLayer);
  // Two different arenas stand, and two pictures are loaded: the pieces at both ends share one,
  // and arenas not in use load nothing.
  EXPECT_EQ(render::Resident("Arenas/").Count, 2) << "the pictures of the arenas that stand alone";
}

// The sound follows from the key alone, so no catalogue or driver is needed. Keys compare exactly:
// "Graveyard" gets the common tap and "graveyard" its own.
TEST(ShippedDressing, GivesEachNamedMatItsOwnTap) {
  struct Case {
    const char* Key;
    SoundCue Tap;
  };
  for (const Case tested :
       {Case{"temple-of-the-phoenix", SoundCue::MatTapTempleOfThePhoenix},
        Case{"the-colosseum", SoundCue::MatTapTheColosseum},
        Case{"sky-palace", SoundCue::MatTapSkyPalace},
        Case{"the-dark-woods", SoundCue::MatTapTheDarkWoods},
        Case{"superfactory", SoundCue::MatTapSuperfactory},
        Case{"graveyard", SoundCue::MatTapGraveyard}, Case{"Graveyard", SoundCue::MatTap},
        Case{"default", SoundCue::MatTap}, Case{"", SoundCue::MatTap}})
    EXPECT_EQ(TableDressingCatalogue::TapSound(tested.Key), tested.Tap) << tested.Key;
  EXPECT_EQ(TableDressingCatalogue::TapSound(std::nullopt), SoundCue::MatTap);
}

TEST(ShippedDressing, AMatWhosePictureIsMissingIsWornAsTheDefault) {
  Driver game{{.ScreenSize = {64, 64}}};
  // The missing picture is reported as an error, so the driver is told to allow it before anything
  // asks for the material.
  game.AllowError("Playmats/no-such-picture");
  const auto read = TableDressingCatalogue::Read(R"({"playmats": [
    {"key": "default", "name": "Plain", "picture": "Playmats/default", "ripple": "#FF9A40",
     "zones": "#FFB35C", "rings": 3, "speed": 0.5, "tapLasts": 4},
    {"key": "lost", "name": "Lost", "picture": "Playmats/no-such-picture", "ripple": "#FF9A40",
     "zones": "#FFB35C", "rings": 3, "speed": 0.5, "tapLasts": 4}]})");
  ASSERT_TRUE(read->FindPlaymat("lost"));
  // The row stays in the catalogue, but its material is null, which sends both Playmat and
  // PlaymatMaterial to the default.
  EXPECT_FALSE(read->FindPlaymat("lost")->Material());
  EXPECT_EQ(read->Playmat("lost"), read->DefaultPlaymat());
  EXPECT_EQ(read->PlaymatMaterial("lost", false), read->DefaultPlaymat()->Material());
  EXPECT_TRUE(read->DefaultPlaymat()->Material()->MainTexture());
}

// The default is the row the others fall back to, so it has to have a material even when its
// picture cannot be loaded. A named row in the same state gives null.
TEST(ShippedDressing, TheDefaultMatWithoutItsPictureIsStillWornPlain) {
  Driver game{{.ScreenSize = {64, 64}}};
  game.AllowError("Playmats/no-such-picture");
  const auto read = TableDressingCatalogue::Read(R"({"playmats": [
    {"key": "default", "name": "Plain", "picture": "Playmats/no-such-picture", "ripple": "#FF9A40",
     "zones": "#FFB35C", "rings": 3, "speed": 0.5, "tapLasts": 4}]})");
  ASSERT_TRUE(read->DefaultPlaymat()->Material());
  EXPECT_EQ(read->PlaymatMaterial("anything", false), read->DefaultPlaymat()->Material());
}

TEST(ShippedDressing, TheFarMatMarksNoPlaceForTheArenaWhoseCardStandsOnTheNearOne) {
  Driver game{{.ScreenSize = {64, 64}}};
  std::string places;
  // Each place gets an x of 0.2 times its index, so that a moved one can be told from the rest.
  // Place 13 stands at 2.6.
  for (int zone = 0; zone < 16; ++zone)
    places += fmt::format("{}[{}, 0.5, 0.1, 0.1]", zone ? ", " : "", 0.2 * zone);
  const auto read = TableDressingCatalogue::Read(R"({"zonePlaces": [)" + places + R"(],
    "playmats": [{"key": "default", "name": "Plain", "picture": "Playmats/default",
      "ripple": "#FF9A40", "zones": "#FFB35C", "rings": 3, "speed": 0.5, "tapLasts": 4}]})");
  // This dressing is given no catalogue of its own, so the one just read is put in force until the
  // test ends.
  const auto restore = TableDressingCatalogue::Substitute(read);
  const auto addMat = [](const char* name) -> MatController& {
    scene::Object& object = Scenes::Add(name);
    object.Add<scene::MeshRenderer>(render::Mesh::Create("mat", render::MeshData::Quad({3.2f, 1})),
                                    nullptr);
    return object.Add<MatController>();
  };
  auto& dressing = Scenes::Add("dressing").Add<TableDressing>();
  dressing.NearMat = addMat("near mat");
  dressing.FarMat = addMat("far mat");
  // Both sides wear the one default material, so the far side's places are its copy's alone.
  for (int round = 0; round < 2; ++round) {
    // The second round dresses mats that already wear the default, which shows that moving the far
    // side's place left the shared material, and so the near mat, as it was.
    dressing.Dress(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    const auto nearPlaces = dressing.NearMat->Worn()->GetVectors("_ZonePlaces");
    const auto farPlaces = dressing.FarMat->Worn()->GetVectors("_ZonePlaces");
    ASSERT_EQ(nearPlaces.size(), 16u);
    ASSERT_EQ(farPlaces.size(), 16u);
    EXPECT_FLOAT_EQ(nearPlaces[13].x, 2.6f) << "the arena's place, where its card stands";
    // The place is moved away instead of being taken out, so the far mat keeps sixteen entries and
    // the other indices still mean the same.
    EXPECT_LT(farPlaces[13].x, -5) << "off the far mat";
    for (const std::size_t other : {0u, 10u, 11u, 12u, 15u})
      EXPECT_FLOAT_EQ(farPlaces[other].x, nearPlaces[other].x) << other;
  }
}

// The texts fail in different ways: a list where an object is expected, a row without a key, one
// zone place where sixteen are needed, and a ripple that is not a # colour. Reading throws instead
// of returning a catalogue with gaps.
TEST(ShippedDressing, RefusesACatalogueThatCannotBeRead) {
  Driver game{{.ScreenSize = {64, 64}}};
  for (const char* text :
       {"[]", R"({"playmats": [{"name": "No key"}]})",
        R"({"zonePlaces": [[0, 0, 0, 0]], "playmats": []})",
        R"({"playmats": [{"key": "k", "name": "n", "picture": "p", "ripple": "red"}]})"})
    EXPECT_THROW(TableDressingCatalogue::Read(text), Error) << text;
}

}  // namespace
}  // namespace quennath::presentation
