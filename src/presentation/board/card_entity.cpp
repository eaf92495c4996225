/*
 * Turns what the board knows of a card into the faces its model draws, and keeps the art behind
 * them current. `Show` hands the printing to `ResolveFront`, which asks the store for art; a later
 * arrival swaps the texture through a callback and repaints. `Showcase` runs a parallel path that
 * ends in a glimpsed face. Both record the resource they want before loading, because the callback
 * compares its own resource with that record.
 */
#include "presentation/board/card_entity.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/scene/collider.h"
#include "platform/scene/object.h"
#include "presentation/board/card_highlight.h"
#include "presentation/board/card_model.h"
#include "presentation/board/card_readout.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_cache.h"

namespace quennath::presentation {
namespace {

std::string SerialOf(const wire::CatalogueEntry& printing) { return printing.Metadata.Serial; }

/// Faces for an entity that no board reads for, as a board with the authored defaults would.
const BoardLook& Defaults() {
  static const BoardLook look;
  return look;
}

}  // namespace

CardEntity::~CardEntity() { LetArtGo(); }

// The entity has its board before any companion receives it, and the model is linked before its
// own `Draws` runs, so by then all of them can be reached through the entity.
CardEntity& CardEntity::Make(scene::Object& made, DuelPresenter& faces) {
  CardEntity& entity = made.Add<CardEntity>();
  entity.ReadFacesFrom(faces);
  made.Add<scene::BoxCollider>();
  CardHighlight& highlight = made.Add<CardHighlight>();
  highlight.Draws(entity, faces);
  entity.LitBy(highlight);
  CardReadout& readout = made.Add<CardReadout>();
  readout.Draws(entity, faces);
  entity.ReadOutBy(readout);
  CardModel& model = made.Add<CardModel>();
  entity.DrawnAs(model);
  model.Draws(entity, faces);
  return entity;
}

std::optional<wire::CardInstanceId> CardEntity::InstanceId() const {
  if (!card_) return std::nullopt;
  return card_->Id;
}

std::optional<bool> CardEntity::FaceDown() const {
  if (!card_) return std::nullopt;
  return card_->FaceDown;
}

std::optional<std::string> CardEntity::DisplayName() const {
  if (!card_ || !card_->Effective) return std::nullopt;
  return card_->Effective->Name;
}

CardEntity* CardEntity::Wearer() const {
  scene::Object* parent = Owner().Parent();
  CardEntity* above = parent ? parent->FindAbove<CardEntity>() : nullptr;
  if (!above) return nullptr;
  // Lying under another card is not enough: without an entry in that card's `attached_` there is
  // no wearer.
  const bool listed = std::ranges::any_of(above->attached_,
                                          [this](const auto& worn) { return worn.Get() == this; });
  return listed ? above : nullptr;
}

bool CardEntity::InPlay() const {
  // A card with no zone yet counts as in hand, so it is not in play.
  const ZoneKind kind = standingIn_.value_or(ZoneKind::Hand);
  return kind == ZoneKind::Army || kind == ZoneKind::Legend;
}

// The first source that applies wins: a card with its printing, the glimpse, the board's blank
// front, a plain colour. A card whose printing is unknown therefore falls through to the glimpse.
CardFace CardEntity::Front() const {
  DuelPresenter* faces = Faces();
  if (card_ && printing_) {
    std::shared_ptr<render::Texture> art =
        faces && faces->LiveArt ? faces->LiveArt(*printing_) : art_;
    return CardFace::OfLive(*printing_, std::move(art), card_->Finish);
  }
  if (glimpse_) return *glimpse_;
  if (faces) return faces->BlankFront(blankIn_, standingOn_);
  return CardFace::OfColour(Defaults().UnknownFrontColour);
}

CardFace CardEntity::Back() const {
  DuelPresenter* faces = Faces();
  // Without a board there is nobody to hold a picture of the back for this card.
  if (!faces) return CardFace::OfColour(Defaults().SideColour);
  return standingOn_ ? faces->BackFor(*standingOn_) : faces->Back();
}

Color CardEntity::SideColour() const {
  DuelPresenter* faces = Faces();
  return faces ? faces->SideColour() : Defaults().SideColour;
}

CardModel* CardEntity::Model() const { return model_.Get(); }

DuelPresenter* CardEntity::Faces() const { return faces_.Get(); }

void CardEntity::ReadFacesFrom(DuelPresenter& presenter) { faces_ = presenter; }

void CardEntity::DrawnAs(CardModel& model) { model_ = model; }

void CardEntity::Show(wire::CardView view, std::optional<wire::CatalogueEntry> printing,
                      std::optional<bool> reserveSpent) {
  card_ = std::move(view);
  printing_ = std::move(printing);
  spent_ = reserveSpent;
  if (printing_) ResolveFront(*printing_);
}

// `art_` and the record of what was resolved stay, so showing the same printing again at the same
// tier loads nothing.
void CardEntity::StandsBlankIn(std::optional<ZoneKind> kind) {
  card_.reset();
  printing_.reset();
  spent_.reset();
  blankIn_ = kind;
}

void CardEntity::Glimpsed(const std::optional<CardFace>& face) {
  if (face == glimpse_) return;
  glimpse_ = face;
  Repaint();
}

std::string CardEntity::ArtTier() const {
  CardModel* model = Model();
  const LiveCardCache* cache = model ? model->LiveCache() : nullptr;
  return cache ? std::string(cache->ArtTier()) : std::string(CardArt::Low);
}

// Returns true only when it asked for a load. If the tier changes but both tiers name the same
// resource, just `resolvedTier_` moves on and the held art stays.
bool CardEntity::ResolveFront(const wire::CatalogueEntry& printing) {
  const std::string serial = SerialOf(printing);
  const std::string tier = ArtTier();
  if (resolved_ == serial && resolvedTier_ == tier) return false;
  std::string resource = CardArt::ArtResource(printing, tier);
  resolvedTier_ = tier;
  if (resolved_ == serial && resolvedAt_ == resource) return false;
  resolved_ = serial;
  resolvedAt_ = resource;

  // The callback may run after this entity is gone, so it asks its handle and not `this`.
  const scene::Handle<CardEntity> self(*this);
  const CardFace face = CardArt::Load(resource, [self, resource](CardFace arrived) {
    CardEntity* entity = self.Get();
    // If A was asked for and then B, `resolvedAt_` names B when A's art arrives, so A's texture
    // goes straight back and the card keeps what it has.
    if (!entity || entity->resolvedAt_ != resource) {
      CardArt::Release(arrived.Texture);
      return;
    }
    CardArt::Release(std::exchange(entity->art_, arrived.Texture));
    entity->Repaint();
  });
  CardArt::Release(std::exchange(art_, face.Texture));
  return true;
}

void CardEntity::Retier() {
  if (printing_ && resolved_ && ResolveFront(*printing_)) Repaint();
  // `Showcase` loads every time it is called, so the names are compared first.
  if (showcasing_ && CardArt::ArtResource(*showcasing_, ArtTier()) != showcasedAt_)
    Showcase(*showcasing_);
}

void CardEntity::Showcase(wire::CatalogueEntry printing) {
  showcasing_ = std::move(printing);
  std::string resource = CardArt::ArtResource(*showcasing_, ArtTier());
  showcasedAt_ = resource;
  const scene::Handle<CardEntity> self(*this);
  const CardFace face = CardArt::Load(resource, [self, resource](CardFace arrived) {
    CardEntity* entity = self.Get();
    if (!entity || entity->showcasedAt_ != resource || !entity->showcasing_) {
      CardArt::Release(arrived.Texture);
      return;
    }
    entity->Showcased(*entity->showcasing_, arrived.Texture);
  });
  Showcased(*showcasing_, face.Texture);
}

void CardEntity::Showcased(const wire::CatalogueEntry& printing,
                           std::shared_ptr<render::Texture> texture) {
  std::shared_ptr<render::Texture> was = std::exchange(showcased_, texture);
  Glimpsed(CardFace::OfLive(printing, std::move(texture), wire::Finish::NonFoil));
  // Released last, after `Glimpsed` has replaced the face that used the old texture and repainted.
  CardArt::Release(was);
}

void CardEntity::Repaint() const {
  if (CardModel* model = Model()) model->Repaint();
}

void CardEntity::OnDestroy() { LetArtGo(); }

// Runs from both `OnDestroy` and the destructor; the exchange leaves null behind, so the second
// run has no texture to give back again.
void CardEntity::LetArtGo() {
  CardArt::Release(std::exchange(art_, nullptr));
  CardArt::Release(std::exchange(showcased_, nullptr));
}

}  // namespace quennath::presentation
