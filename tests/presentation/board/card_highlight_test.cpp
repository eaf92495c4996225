/*
 * Checks the light and shadow drawn around a board card: its glow, its attack or block mark, the
 * shadow it leaves when raised, and the kit of materials these plates share. A test changes what
 * the card is offered or asked, repaints its model so that the highlight chooses a glow and a
 * mark, and then runs frames to move the fades. The choice changes at once, while what is shown
 * follows over time. The board hands out one kit until its look changes in a way the kit no longer
 * fits, and then replaces it.
 */
#include "presentation/board/card_highlight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "card_marks.h"
#include "platform/render/image.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/card_model.h"
#include "presentation/board/zone_layouts.h"

namespace quennath::presentation {
namespace {

using Kit = CardHighlight::Kit;

class CardHighlightTest : public CardMarks {
 protected:
  static CardHighlight& HighlightOf(CardEntity& card) { return *card.Owner().Get<CardHighlight>(); }
  // Reads the colour set on this one renderer, not the material's. The kit's materials are shared
  // between cards, so a fade written into them would show on every card using them.
  static float AlphaOf(const scene::MeshRenderer& plate) {
    return plate.Properties.GetColor("_Color").A;
  }
};

TEST_F(CardHighlightTest, TheBoardMakesEveryCardWithAHighlightAndAReadoutBeforeItsModel) {
  CardEntity& card = BoardCard(Card(7));
  const scene::Object& made = card.Owner();
  EXPECT_EQ(card.Highlight(), made.Get<CardHighlight>());
  EXPECT_EQ(card.Readout(), made.Get<CardReadout>());
  // Nothing lit up yet, so nothing is drawn over the card.
  EXPECT_TRUE(made.Children().empty());
}

TEST_F(CardHighlightTest, ACardGlowsAndIsMarkedForWhatItsAffordancesOffer) {
  struct Case {
    const char* what;
    std::function<void(CardEntity&)> offer;
    CardGlow glow;
    CardMark mark;
  };
  const std::vector<Case> cases{
      {"nothing", [](CardEntity&) {}, CardGlow::None, CardMark::None},
      {"a play", [](CardEntity& c) { Offer(c, Play(7)); }, CardGlow::Playable, CardMark::None},
      {"an attack", [](CardEntity& c) { Offer(c, Attack(7)); }, CardGlow::Playable,
       CardMark::Attack},
      {"a block", [](CardEntity& c) { Offer(c, Block(7)); }, CardGlow::Playable, CardMark::Block},
      {"a block and an attack",
       [](CardEntity& c) {
         // The block is offered first, so the attack mark must win by rank and not by coming
         // first.
         Offer(c, Block(7));
         Offer(c, Attack(7));
       },
       CardGlow::Playable, CardMark::Attack},
      {"an answer", [](CardEntity& c) { Ask(c); }, CardGlow::Target, CardMark::None},
      {"a flip to pay with", [](CardEntity& c) { AskToFlip(c); }, CardGlow::Target, CardMark::None},
      {"an answer and a play",
       [](CardEntity& c) {
         // The play stays on offer, yet the answer outranks it: the card glows as a target.
         Offer(c, Play(7));
         Ask(c);
       },
       CardGlow::Target, CardMark::None},
  };
  for (const Case& c : cases) {
    CardEntity& card = BoardCard(Card(7));
    c.offer(card);
    card.Model()->Repaint();
    const CardHighlight& highlight = HighlightOf(card);
    EXPECT_EQ(highlight.Glow(), c.glow) << c.what;
    EXPECT_EQ(highlight.Mark(), c.mark) << c.what;
    // Plates are made only once something is wanted, so a card with nothing on offer must have
    // none at all.
    EXPECT_EQ(highlight.GlowPlate() != nullptr,
              c.glow != CardGlow::None || c.mark != CardMark::None)
        << c.what;
    if (c.glow != CardGlow::None) {
      const Kit& kit = board_->Highlights();
      EXPECT_EQ(highlight.GlowPlate()->Materials[0], kit.GlowFor(c.glow)) << c.what;
      EXPECT_TRUE(highlight.GlowPlate()->Owner().IsActive()) << c.what;
    }
    if (c.mark != CardMark::None) {
      const Kit& kit = board_->Highlights();
      EXPECT_EQ(highlight.MarkPlate()->Materials[0], kit.InkFor(c.mark)) << c.what;
      EXPECT_EQ(highlight.ShadowPlate()->Materials[0], kit.ShadowFor(c.mark)) << c.what;
    }
  }
}

TEST_F(CardHighlightTest, TheBattlesTargetGlowsRedOnlyUntilABlockerIsDeclared) {
  wire::PlayerView view = SeatView();
  // Card 3 attacks card 7 and no blocker is named yet, so card 7 is the one to glow while card 8
  // stays dark.
  view.Battle = wire::BattleView{.Attacker = {3}, .Target = wire::CardInstanceId{7}};
  board_->Show(view, std::nullopt, SmallCatalogue(), {});
  CardEntity& aimedAt = BoardCard(Card(7));
  CardEntity& bystander = BoardCard(Card(8));
  EXPECT_EQ(HighlightOf(aimedAt).Glow(), CardGlow::Target);
  EXPECT_EQ(HighlightOf(bystander).Glow(), CardGlow::None);

  // Once card 9 blocks, card 7 is no longer aimed at. The changed view has to be shown again
  // before the repaint can pick that up.
  view.Battle->Blocker = wire::CardInstanceId{9};
  board_->Show(view, std::nullopt, SmallCatalogue(), {});
  aimedAt.Model()->Repaint();
  EXPECT_EQ(HighlightOf(aimedAt).Glow(), CardGlow::None);
}

TEST_F(CardHighlightTest, AHeldAttackAimsAtItsTargetButNotAtItself) {
  CardEntity& attacker = BoardCard(Card(3));
  CardEntity& target = BoardCard(Card(7));
  Offer(attacker, Attack(3, 7));
  // The aim exists only while the attacker is held: the same offer with no held card aims at
  // nothing.
  EXPECT_TRUE(CardHighlight::Aimed(target, &attacker, std::nullopt));
  EXPECT_FALSE(CardHighlight::Aimed(target, nullptr, std::nullopt));
  EXPECT_FALSE(CardHighlight::Aimed(attacker, &attacker, std::nullopt));
  EXPECT_EQ(CardHighlight::GlowWanted(target, &attacker, std::nullopt), CardGlow::Target);
}

TEST_F(CardHighlightTest, AGlowFadesInPulsesAndFadesOutInItsOwnColourThenGoesDark) {
  CardEntity& card = BoardCard(Card(7));
  Offer(card, Play(7));
  card.Model()->Repaint();
  CardHighlight& highlight = HighlightOf(card);
  EXPECT_FLOAT_EQ(highlight.GlowShown(), 0);
  // One frame of 0.11 brings the fade to half, and 0.2 more takes it to the full, where it stays
  // at 1 instead of running past.
  Frame(0.11);
  EXPECT_NEAR(highlight.GlowShown(), 0.5, 1e-4);
  Frames(0.2);
  EXPECT_FLOAT_EQ(highlight.GlowShown(), 1);
  // The pulse moves the plate's alpha while GlowShown() stays at 1, so only a lower bound is
  // checked here.
  EXPECT_GE(AlphaOf(*highlight.GlowPlate()), 0.78f);

  const Kit& kit = board_->Highlights();
  // With the offer gone Glow() is None at once, but the plate keeps its old material until the
  // fade has run out. Changing it earlier would alter the colour of a glow that is still visible.
  card.PlayEntries().clear();
  card.Model()->Repaint();
  EXPECT_EQ(highlight.Glow(), CardGlow::None);
  Frame(0.11);
  // Still fading, in gold.
  EXPECT_NEAR(highlight.GlowShown(), 0.5, 1e-4);
  EXPECT_EQ(highlight.GlowPlate()->Materials[0], kit.GlowFor(CardGlow::Playable));
  // Turned to a target mid-fade: red at once, from where the fade stood.
  Ask(card);
  card.Model()->Repaint();
  EXPECT_EQ(highlight.GlowPlate()->Materials[0], kit.GlowFor(CardGlow::Target));
  EXPECT_NEAR(highlight.GlowShown(), 0.5, 1e-4);

  card.AnswerEntries().clear();
  card.Model()->Repaint();
  Frames(0.3);
  EXPECT_FLOAT_EQ(highlight.GlowShown(), 0);
  // A faded glow is switched off, not destroyed: the plate is still there to be lit again.
  EXPECT_FALSE(highlight.GlowPlate()->Owner().IsActive());
}

TEST_F(CardHighlightTest, AMarkRisesRestartsForAnotherKindAndFallsQuickly) {
  CardEntity& card = BoardCard(Card(7));
  Offer(card, Attack(7));
  card.Model()->Repaint();
  CardHighlight& highlight = HighlightOf(card);
  Frames(0.4);
  EXPECT_FLOAT_EQ(highlight.MarkShown(), 1);
  // Risen: hovering 0.75 (give or take the bob) above the front.
  const float hover = -highlight.MarkPlate()->Owner().LocalPosition().z - 0.012f;
  EXPECT_NEAR(hover, 0.75f, 0.13f);
  // Half of the card's height of 3.5 is 1.75, so the holder of the mark stands 0.15 above the top
  // edge.
  EXPECT_NEAR(highlight.MarkPlate()->Owner().Parent()->LocalPosition().y, 1.75f + 0.15f, 1e-5);

  card.PlayEntries().clear();
  card.Model()->Repaint();
  Frames(0.1);
  Offer(card, Block(7));
  card.Model()->Repaint();
  EXPECT_EQ(highlight.Mark(), CardMark::Block);
  // Another kind of mark starts its rise from 0, unlike a glow, which changes colour and carries
  // on from where its fade stood.
  EXPECT_FLOAT_EQ(highlight.MarkShown(), 0);

  card.PlayEntries().clear();
  card.Model()->Repaint();
  Frames(0.3);
  Frames(0.2);
  // The holder above the plate is what goes inactive, so whatever hangs under it is hidden with
  // it.
  EXPECT_FALSE(highlight.MarkPlate()->Owner().Parent()->IsActive());
}

TEST_F(CardHighlightTest, ARaisedCardLeavesItsShadowOnTheTablePushedAwayFromTheMiddle) {
  CardEntity& card = BoardCard(Card(7));
  // Its slot stands 4 up the board from the middle; the stance raises it 0.6 of its height (2.1)
  // toward the viewer and leans it 0.35 up.
  scene::Object& slot = scene::Scenes::Add("slot");
  // The slot's offset from the middle gives the push its direction: up the board here, because y
  // is positive.
  slot.SetLocalPosition({0, 4, 0});
  card.Owner().SetParent(&slot);
  CardStance().LayOut(card, board_->CardHeight(), true);
  CardHighlight& highlight = HighlightOf(card);
  ASSERT_NE(highlight.LiftShadow(), nullptr);
  const Vec3 shadow = highlight.LiftShadow()->Owner().LocalPosition();
  // Back under the resting place, pushed 0.6 x 2.1 further up, and just over the table.
  EXPECT_NEAR(shadow.x, 0, 1e-5);
  // Positions are local to the raised card, so its raise and lean must be undone first. The push
  // is 0.6 x 2.1 = 1.26, less the lean of 0.35, which leaves y at 0.91; z comes to 2.088, which
  // takes back the raise of 2.1.
  EXPECT_NEAR(shadow.y, 1.26f - 0.35f, 1e-5);
  EXPECT_NEAR(shadow.z, -0.01f + 2.1f - 0.002f, 1e-5);
  EXPECT_TRUE(highlight.LiftShadow()->Owner().IsActive());
  EXPECT_EQ(highlight.LiftShadow()->Materials[0], board_->Highlights().LiftShadow);

  // Lowering the card hides the shadow but keeps its plate.
  CardStance().LayOut(card, board_->CardHeight(), false);
  EXPECT_FALSE(highlight.LiftShadow()->Owner().IsActive());
}

TEST_F(CardHighlightTest, ItsPlatesStandOnTheCardsLayer) {
  CardEntity& card = BoardCard(Card(7));
  Offer(card, Attack(7));
  card.Model()->Repaint();
  // The attack brings the glow and the mark, and the raised stance brings the lift shadow, so the
  // visit below meets every kind of plate.
  CardStance().LayOut(card, board_->CardHeight(), true);
  int plates = 0;
  card.Owner().Visit([&plates](scene::Object& part) {
    EXPECT_EQ(part.Layer(), 6) << part.Path();
    ++plates;
  });
  // The total of 8 shows that the visit really reached the plates. Without it the layer check
  // would also pass on a card that had made none.
  EXPECT_EQ(plates, 1 + 3 + 3 + 1);
}

TEST_F(CardHighlightTest, RepaintingAnUnchangedCardMakesNothing) {
  CardEntity& card = BoardCard(Card(7));
  Offer(card, Attack(7));
  card.Model()->Repaint();
  const Kit* kit = &board_->Highlights();
  std::size_t before = 0;
  // Counts all objects under the card, so a plate made a second time would show up even if the
  // highlight pointed at only one of them.
  card.Owner().Visit([&before](scene::Object&) { ++before; });
  for (int i = 0; i < 3; ++i) card.Model()->Repaint();
  std::size_t after = 0;
  card.Owner().Visit([&after](scene::Object&) { ++after; });
  EXPECT_EQ(after, before);
  EXPECT_EQ(&board_->Highlights(), kit);
}

TEST_F(CardHighlightTest, TheMenusPlayableGlowIsTheTablesGoldGlowDrawnOnceAndKept) {
  // Needs no board, since the menus have none to ask. The texture is kept between calls and drawn
  // again only when it has been lost.
  const std::shared_ptr<render::Texture> glow = CardHighlight::PlayableGlow();
  ASSERT_TRUE(glow);
  // The default card, 2.5 by 3.5 with 0.55 of glow on every side: the table's gold picture.
  EXPECT_EQ(glow->Size(), Int2(260, 332));
  EXPECT_EQ(glow->Options().Name, "Card glow, playable, menus");
  EXPECT_GT(glow->Options().Mips, 1);
  EXPECT_EQ(CardHighlight::PlayableGlow(), glow) << "drawn once";
  const render::Image shown = glow->ReadBack();
  // Passed through the glow's shader at rest: the sweep stands toward the upper right, so the right
  // rim outshines the left one, which keeps the picture's own strength.
  const auto right = shown.At(220, 166);
  // The picture's middle is 130 texels in and half a card is 1.25 x 72 = 90 texels, so 220 lies at
  // the card's right edge and 39 mirrors it at the left.
  const auto left = shown.At(39, 166);
  EXPECT_EQ(right.A, 255);
  EXPECT_NEAR(left.A, 252, 2);
  EXPECT_GT(right.G, left.G);
  EXPECT_EQ(shown.At(130, 166).A, 0);
  // Releasing stands for losing the texture. The next call has to notice this and not hand out the
  // dead one.
  glow->Release();
  ASSERT_TRUE(glow->Lost());
  const std::shared_ptr<render::Texture> again = CardHighlight::PlayableGlow();
  // The old texture is still held by glow, so the new one cannot have been given the same address
  // and the comparison is sound.
  EXPECT_NE(again, glow) << "drawn again once lost";
  EXPECT_FALSE(again->Lost());
}

TEST_F(CardHighlightTest, TheKitPaintsGlowsForTheBoardsCardAndItsColours) {
  const Kit& kit = board_->Highlights();
  // 2.5 by 3.5 with 0.55 of glow on every side, at 72 texels a unit.
  EXPECT_EQ(kit.GoldPicture()->Size(), Int2(260, 332));
  EXPECT_EQ(kit.GoldPicture()->Options().Name, "Card glow, gold");
  EXPECT_EQ(kit.RedPicture()->Options().Name, "Card glow, red");
  EXPECT_GT(kit.GoldPicture()->Options().Mips, 1);
  EXPECT_EQ(kit.LiftShadowPicture()->Size(), Int2(112, 148));

  const render::Image gold = kit.GoldPicture()->ReadBack();
  // Brightest just outside the card's edge, clear deep inside it and far beyond it.
  EXPECT_NEAR(gold.At(220, 166).A, 252, 2);
  EXPECT_EQ(gold.At(130, 166).A, 0);
  EXPECT_EQ(gold.At(0, 0).A, 0);

  for (const auto kind : {CardGlow::Playable, CardGlow::Target}) {
    const render::Material& glow = *kit.GlowFor(kind);
    EXPECT_EQ(glow.GetShader()->Name(), "Quennath/Card Glow");
    EXPECT_EQ(glow.Queue(), 3100);
    // The aspect is that of the whole plate with its glow, 3.6 by 4.6, and not that of the card,
    // 2.5 by 3.5.
    EXPECT_FLOAT_EQ(glow.GetFloat("_Aspect"), 3.6f / 4.6f);
  }
  EXPECT_EQ(kit.GlowFor(CardGlow::Playable)->GetFloat("_Gain"), 1.f);
  EXPECT_EQ(kit.GlowFor(CardGlow::Target)->GetFloat("_Gain"), 2.4f);
  // None still gets a material, the gold one, so a result from GlowFor does not mean that the card
  // should glow.
  EXPECT_EQ(kit.GlowFor(CardGlow::None), kit.GlowFor(CardGlow::Playable));
  EXPECT_EQ(kit.InkFor(CardMark::Attack)->Name(), "Sword");
  EXPECT_EQ(kit.ShadowFor(CardMark::Block)->Name(), "Shield shadow");
  // The queues rise from the glow at 3100 over the mark's shadow at 3110 to its ink at 3120, so
  // the ink is drawn over its shadow and both over the glow.
  EXPECT_EQ(kit.InkFor(CardMark::Block)->Queue(), 3120);
  EXPECT_EQ(kit.ShadowFor(CardMark::Attack)->Queue(), 3110);
  EXPECT_EQ(kit.InkFor(CardMark::Attack)->MainColor(), Color::FromHex(0xFFF6E4));
  EXPECT_FLOAT_EQ(kit.LiftShadow->MainColor().A, 0.7f);
}

TEST_F(CardHighlightTest, TheKitIsSharedUntilItNoLongerFitsTheBoard) {
  Kit& first = board_->Highlights();
  EXPECT_TRUE(first.Fits(*board_));
  EXPECT_EQ(&board_->Highlights(), &first);

  BoardLook wider;
  wider.CardWidth = 3;
  board_->SetLook(wider);
  // SetLook leaves the old kit in place, so it can still be asked here. The next call to
  // Highlights() replaces it, and the reference must not be used after that.
  EXPECT_FALSE(first.Fits(*board_));
  Kit& second = board_->Highlights();
  // The glow reaches 0.55 past the card on either side, so a card 3 wide needs a shape 4.1 wide.
  EXPECT_EQ(second.GlowShape->Bounds().Size().x, 3 + 1.1f);
  EXPECT_TRUE(second.Fits(*board_));

  // Held weakly, because a strong pointer would itself keep the material alive and hide whether
  // the kit let it go.
  const std::weak_ptr<render::Material> wideRed = second.GlowFor(CardGlow::Target);
  BoardLook redder = wider;
  // The width is the same as before, so the colour alone must make the kit unfit.
  redder.TargetColour = Color::FromHex(0xFF1A15);
  board_->SetLook(redder);
  EXPECT_FALSE(second.Fits(*board_));
  EXPECT_TRUE(board_->Highlights().Fits(*board_));
  // The kit that stopped fitting gave its materials up.
  EXPECT_TRUE(wideRed.expired());
}

TEST_F(CardHighlightTest, ABoardGivesUpBothKitsWhenItGoes) {
  DuelPresenter& other = scene::Scenes::Add("other board").Add<DuelPresenter>();
  const std::weak_ptr<render::Material> glow = other.Highlights().GlowFor(CardGlow::Playable);
  const std::weak_ptr<render::Material> disc = other.Readouts().Disc;
  // The readout kit is shared like the highlight kit: two calls must give the same one.
  EXPECT_EQ(&other.Readouts(), &other.Readouts());
  other.Owner().Destroy();
  // Destroy only marks the board; it goes during the frame, and its kits with it.
  Frame(0.02);
  EXPECT_TRUE(glow.expired());
  EXPECT_TRUE(disc.expired());
}

}  // namespace
}  // namespace quennath::presentation
