/*
 * Checks objects, handles and components in a live scene, with the expected poses worked out by
 * hand. The component tests have probes write their hooks into a diary, run frames and compare the
 * whole list, so a missing, extra or misplaced hook fails them. A call to destroy is a request
 * that is carried out as the frame ends, which is why some checks stand on either side of
 * RunFrames().
 */
#include "platform/scene/object.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/scene/collider.h"
#include "platform/scene/scene.h"
#include "probe.h"
#include "support/log_capture.h"
#include "support/vector_matchers.h"

namespace quennath::scene {
namespace {

TEST(Object, FollowsItsParentsThroughEveryChange) {
  Object& table = Scenes::Add("table");
  Object& card = table.AddChild("zone").AddChild("card");
  card.SetLocalPosition({1, 0, 0});
  EXPECT_THAT(card.Position(), IsNear(1, 0, 0));

  table.SetLocalPose({{0, 5, 0}, Rotation::Euler(0, 90, 0)});
  table.SetLocalScale({2, 3, 4});
  // The offset (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about y to (0, 0, -2) and
  // then moved by (0, 5, 0).
  EXPECT_THAT(card.Position(), IsNear(0, 5, -2));
  EXPECT_THAT(card.Forward(), IsNear(1, 0, 0));
  EXPECT_THAT(card.WorldScale(), IsNear(2, 3, 4));
  EXPECT_THAT(card.ToLocal({4, 8, -2}), IsNear(0, 1, 1));

  card.SetWorldPose({{4, 5, 0}, {}});
  EXPECT_THAT(card.LocalPosition(), IsNear(0, 0, 1));
  // The card's turn now cancels the table's, so its x runs along the table's z and takes the scale
  // of 4, while its z takes the 2.
  EXPECT_THAT(card.WorldScale(), IsNear(4, 3, 2));
  EXPECT_EQ(card.Path(), "table/zone/card");
}

TEST(Object, KeepsEitherPoseUnderANewParent) {
  Object& zone = Scenes::Add("zone");
  zone.SetLocalPose({{10, 0, 0}, Rotation::Euler(0, 0, 90)});
  zone.SetLocalScale(Vec3{2});
  Object& card = Scenes::Add("card");
  card.SetLocalPosition({10, 4, 0});

  card.SetParent(&zone, Keep::WorldPose);
  // The world offset from the zone, (0, 4, 0), is (4, 0, 0) along the zone's turned axes, and its
  // scale of 2 halves that.
  EXPECT_THAT(card.LocalPosition(), IsNear(2, 0, 0));
  EXPECT_THAT(card.LocalScale(), IsNear(0.5, 0.5, 0.5));
  EXPECT_THAT(card.Up(), IsNear(0, 1, 0));

  // Without Keep::WorldPose the local pose is what stays, so the local (2, 0, 0) becomes the world
  // position.
  card.SetParent(nullptr);
  EXPECT_THAT(card.Position(), IsNear(2, 0, 0));
  EXPECT_EQ(card.Parent(), nullptr);
  EXPECT_THROW(zone.SetParent(&zone.AddChild("below")), ArgumentError);
}

TEST(Object, AScaleOfZeroYieldsNumbers) {
  Object& pile = Scenes::Add("pile");
  pile.SetLocalScale(Vec3{0});
  Object& card = Scenes::Add("card");
  card.SetLocalPose({{1, 2, 3}, Rotation::Euler(0, 90, 0)});
  card.SetParent(&pile, Keep::WorldPose);

  // No local offset can make up for a parent scale of zero, so the position falls to 0 instead of
  // infinity or NaN. The rotation is still kept.
  EXPECT_THAT(card.LocalPosition(), IsNear(0, 0, 0));
  EXPECT_THAT(card.WorldScale(), IsNear(0, 0, 0));
  EXPECT_THAT(card.Forward(), IsNear(1, 0, 0));
}

TEST(Object, FindsComponentsInChildOrderActiveOrNot) {
  Object& top = Scenes::Add("top");
  auto& first = top.AddChild("first").Add<BoxCollider>();
  auto& second = top.AddChild("second").Add<MeshCollider>();
  second.Owner().SetActive(false);
  second.Owner().SetSiblingIndex(0);

  EXPECT_EQ(top.FindAllBelow<Collider>(), (std::vector<Collider*>{&second, &first}));
  EXPECT_EQ(Scenes::Active().Find<Collider>(), &second);
  EXPECT_EQ(second.Owner().AddChild("leaf").FindAbove<MeshCollider>(), &second);
  EXPECT_EQ(top.Get<Collider>(), nullptr);
  EXPECT_EQ(top.Child("first")->SiblingIndex(), 1u);
}

TEST(Object, ClonesItsTreeOrNothing) {
  Diary diary;
  Object& original = Scenes::Add("rock");
  Object& moss = original.AddChild("moss");
  moss.SetLocalPosition({0, 1, 0});
  moss.SetLayer(6);
  moss.Add<BoxCollider>().Box.Center = {7, 0, 0};
  original.AddChild("hidden").SetActive(false);
  Object& arena = Scenes::Add("arena");
  arena.SetLocalPosition({0, 0, 9});

  const Object& clone = original.CloneUnder(arena);
  EXPECT_THAT(clone.Child("moss")->Position(), IsNear(0, 1, 9));
  EXPECT_EQ(clone.Child("moss")->Layer(), 6);
  EXPECT_EQ(clone.FindBelow<BoxCollider>()->Box.Center.x, 7);
  EXPECT_TRUE(clone.FindBelow<BoxCollider>()->IsRunning());
  EXPECT_FALSE(clone.Child("hidden")->IsActive());

  // A probe in the tree makes the copy fail, and the arena must then hold the earlier clone alone,
  // with no half-made one beside it.
  moss.Add<Probe>(diary);
  EXPECT_THROW(original.CloneUnder(arena), NotSupportedError);
  EXPECT_EQ(arena.Children().size(), 1u);
}

TEST(Handle, TestsFalseFromTheEndOfTheFrameOnAndNeverAgainTrue) {
  Handle<Object> card = Scenes::Add("card");
  const Handle<Collider> box = Handle(card->AddChild("face").Add<BoxCollider>());
  Destroy(card);
  Destroy(card);
  EXPECT_TRUE(card && box);

  RunFrames();
  // The newcomers have the same shape as what has just gone, so a handle that took them for its
  // old target would test true below.
  const Handle<Object> successor = Scenes::Add("successor");
  successor->AddChild("face").Add<BoxCollider>();
  EXPECT_FALSE(card || box);
  EXPECT_NE(card, successor);
  EXPECT_THROW(card->Name(), InvalidOperationError);
  Destroy(card);

  ProcessState::Reset();
  Scenes::Add("after the reset");
  EXPECT_FALSE(successor);
}

TEST(Component, HooksRunStepByStepAndInOrder) {
  Diary diary;
  // The order of 100 puts travel behind screen in the steps of a frame, but not at wake and
  // enable, which run as the component is added.
  Scenes::Add("travel").Add<Probe>(diary, 100);
  Scenes::Add("screen").Add<Probe>(diary);
  EXPECT_EQ(diary.Take(), (Lines{"travel wake", "travel enable", "screen wake", "screen enable"}));

  RunFrames();
  EXPECT_EQ(diary.Take(), (Lines{"screen first", "travel first", "screen update", "travel update",
                                 "screen late", "travel late"}));
}

TEST(Component, RunsOnlyWhileEnabledAndActive) {
  Diary diary;
  Object& top = Scenes::Add("top");
  top.SetActive(false);
  auto& probe = top.AddChild("a").Add<Probe>(diary);
  RunFrames();
  EXPECT_EQ(diary.Take(), Lines{});

  top.SetActive(true);
  probe.SetEnabled(false);
  RunFrames();
  EXPECT_EQ(diary.Take(), (Lines{"a wake", "a enable", "a disable"}));

  probe.SetEnabled(true);
  RunFrames();
  // Going off and on between two frames notes a disable and an enable, yet the first-frame hook
  // does not come a second time.
  top.SetActive(false);
  top.SetActive(true);
  RunFrames();
  EXPECT_EQ(diary.Take(), (Lines{"a enable", "a first", "a update", "a late", "a disable",
                                 "a enable", "a update", "a late"}));
}

TEST(Component, ALastHookCanSaveAChild) {
  Diary diary;
  Object& zone = Scenes::Add("zone");
  const Handle<Probe> card = zone.AddChild("card").Add<Probe>(diary);
  // Runs while the zone is taken down but before its children go, so a child moved to the root
  // here lives on.
  zone.Add<Probe>(diary).On["destroy"] = [&] { card->Owner().SetParent(nullptr); };
  zone.Destroy();
  RunFrames();
  EXPECT_TRUE(card && card->IsRunning());
}

TEST(Component, HooksMayMakeDestroyAndThrow) {
  const LogCapture log;
  Diary diary;
  auto& maker = Scenes::Add("maker").Add<Probe>(diary);
  auto& bystander = Scenes::Add("bystander").Add<Probe>(diary);
  const Handle<Object> child = maker.Owner().AddChild("child");
  RunFrames();
  diary.Take();
  maker.On["update"] = [&] {
    // The new probe wakes at once, in the middle of the update step. In this frame it still gets
    // its first-frame hook and late update, but no update.
    child->Add<Probe>(diary);
    maker.Owner().Destroy();
    throw Error("Out of cards.");
  };
  maker.On["destroy"] = [&] {
    EXPECT_TRUE(child);
    bystander.Destroy();
  };

  RunFrames();
  EXPECT_EQ(diary.Take(),
            (Lines{"maker update", "child wake", "child enable", "bystander update", "child first",
                   "maker late", "bystander late", "child late", "maker disable", "child disable",
                   "maker destroy", "child destroy", "bystander disable", "bystander destroy"}));
  EXPECT_TRUE(log.Contains("Out of cards."));
  EXPECT_EQ(Scenes::Active().Find<Probe>(), nullptr);
  // The bystander destroyed above is the component, so its object stays behind as the one root.
  EXPECT_EQ(Scenes::Active().Roots().size(), 1u);
}

}  // namespace
}  // namespace quennath::scene
