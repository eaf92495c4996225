#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "presentation/board/affordance.h"
#include "presentation/board/zone_address.h"
#include "presentation/cards/card_face.h"
#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

class CardModel;
class DuelPresenter;

/// Something on a card's object that is drawn over the card and follows what the card shows, such
/// as its highlight and its readout: refreshed whenever the card repaints.
class CardCompanion : public scene::Component {
 public:
  virtual void Refresh() = 0;
};

/// One card on the duel table: what the board last knew of it (its view, printing, spent flag, zone
/// and side), the art it holds from the card-art store, and what the player may do with it. It
/// decides what its front and back show and leaves the drawing to its model. Main thread; a
/// component on the card's object, made and reused by the board presenter.
///
/// Every texture it takes from the store it gives back exactly once: when it takes another, when
/// art arrives for a resource it no longer wants, and when it is destroyed. An arrival after that
/// finds the entity gone and gives its texture back at once.
class CardEntity final : public scene::Component {
 public:
  CardEntity() = default;
  ~CardEntity() override;

  /// Adds to `made`, in order, the entity, a box collider, a highlight, a readout and the model,
  /// the last three drawing for this entity and `faces`.
  static CardEntity& Make(scene::Object& made, DuelPresenter& faces);

  // What the board knew.

  const std::optional<wire::CardView>& Card() const { return card_; }
  const std::optional<wire::CatalogueEntry>& Printing() const { return printing_; }
  bool IsBlank() const { return !card_; }
  wire::Finish Finish() const { return card_ ? card_->Finish : wire::Finish::NonFoil; }
  /// The wire view's id; `Id` is the scene's own identity of the component.
  std::optional<wire::CardInstanceId> InstanceId() const;
  std::optional<bool> FaceDown() const;
  std::optional<bool> Spent() const { return spent_; }
  /// After renames; none for a blank.
  std::optional<std::string> DisplayName() const;
  const std::vector<scene::Handle<CardEntity>>& AttachedEquipment() const { return attached_; }
  /// The card this one is attached to: the nearest entity above it that lists it.
  CardEntity* Wearer() const;
  bool Opened() const { return opened_ && !IsBlank(); }
  std::optional<wire::PlayerId> Side() const { return standingOn_; }
  std::optional<ZoneKind> StandingIn() const { return standingIn_; }
  /// In the army or the legend zone.
  bool InPlay() const;

  // Faces.

  CardFace Front() const;
  CardFace Back() const;
  bool Glimpsing() const { return glimpse_.has_value(); }
  Color SideColour() const;
  /// The art this entity holds for its printing, and for its showcase.
  const std::shared_ptr<render::Texture>& Art() const { return art_; }
  const std::shared_ptr<render::Texture>& ShowcasedArt() const { return showcased_; }

  // Companions.

  CardModel* Model() const;
  CardCompanion* Highlight() const { return highlight_.Get(); }
  CardCompanion* Readout() const { return readout_.Get(); }
  DuelPresenter* Faces() const;

  // Affordances.

  const PlayAffordances& Plays() const { return plays_; }
  const AnswerAffordances& Answers() const { return answers_; }
  bool Offered() const { return !plays_.empty() || !answers_.empty(); }
  std::vector<scene::Handle<CardEntity>>& Attached() { return attached_; }
  PlayAffordances& PlayEntries() { return plays_; }
  AnswerAffordances& AnswerEntries() { return answers_; }

  // Set by the presenter, which repaints the model afterwards.

  void ReadFacesFrom(DuelPresenter& presenter);
  void LitBy(CardCompanion& highlight) { highlight_ = highlight; }
  void ReadOutBy(CardCompanion& readout) { readout_ = readout; }
  void DrawnAs(CardModel& model);
  /// Stores the three and asks for the printing's art; it does not repaint.
  void Show(wire::CardView view, std::optional<wire::CatalogueEntry> printing,
            std::optional<bool> reserveSpent);
  void StandsOn(std::optional<wire::PlayerId> side) { standingOn_ = side; }
  void StandsIn(std::optional<ZoneKind> kind) { standingIn_ = kind; }
  void StandsBlankIn(std::optional<ZoneKind> kind);
  void Opens(bool open) { opened_ = open; }

  /// Lays a face over a blank, or takes it away; repaints only when it changed.
  void Glimpsed(const std::optional<CardFace>& face);
  /// Shows `printing` with no duel behind it, its art following the model's art tier.
  void Showcase(wire::CatalogueEntry printing);
  void Showcased(const wire::CatalogueEntry& printing, std::shared_ptr<render::Texture> texture);
  /// Asks again for art after the live cache moved to another tier.
  void Retier();

 private:
  void OnDestroy() override;

  std::string ArtTier() const;
  bool ResolveFront(const wire::CatalogueEntry& printing);
  void Repaint() const;
  void LetArtGo();

  std::vector<scene::Handle<CardEntity>> attached_;
  PlayAffordances plays_;
  AnswerAffordances answers_;
  std::optional<wire::CardView> card_;
  std::optional<wire::CatalogueEntry> printing_;
  std::optional<bool> spent_;
  scene::Handle<DuelPresenter> faces_;
  std::optional<ZoneKind> blankIn_;
  std::optional<wire::PlayerId> standingOn_;
  std::shared_ptr<render::Texture> art_;
  std::shared_ptr<render::Texture> showcased_;
  std::optional<CardFace> glimpse_;
  std::optional<ZoneKind> standingIn_;
  bool opened_ = false;
  std::optional<std::string> resolved_;
  std::optional<std::string> resolvedTier_;
  std::optional<std::string> resolvedAt_;
  std::optional<wire::CatalogueEntry> showcasing_;
  std::optional<std::string> showcasedAt_;
  scene::Handle<CardModel> model_;
  scene::Handle<CardCompanion> highlight_;
  scene::Handle<CardCompanion> readout_;
};

}  // namespace quennath::presentation
