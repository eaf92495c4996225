#pragma once

#include <optional>

#include "platform/scene/handle.h"
#include "presentation/motion/travel/travel_table.h"

namespace quennath::presentation {

class DuelPresenter;

/// Card travel's board and stage in the running game: the reads go to the duel presenter and its
/// card entities, the changes to the card objects and their models. Without a presenter (none set,
/// or gone) the board reads as empty, and the stage still reaches the cards through their handles.
/// Owned by card travel. Main thread.
class PresenterTable final : public ITravelBoard, public ITravelStage {
 public:
  void Read(DuelPresenter* board);
  DuelPresenter* Board() const { return board_.Get(); }

  const wire::List<wire::EventView>* Since() const override;
  int SinceSerial() const override;
  bool HasView() const override;
  int TurnNumber() const override;
  std::optional<wire::BattleView> Battle() const override;
  bool Pending(wire::CardInstanceId card) const override;
  bool Resolving(wire::PlayerId owner) const override;
  bool Replaying() const override;
  std::optional<scene::Identity> Held() const override;
  std::optional<CardRef> EntityFor(wire::CardInstanceId card) const override;
  CardFace FrontOf(const CardRef& card) const override;
  bool HasHand(std::optional<wire::PlayerId> owner) const override;
  std::optional<Pose> FanPose(std::optional<wire::PlayerId> owner, int place, int places,
                              const CardRef& card) const override;
  Vec3 TowardTheViewer(const CardRef& card) const override;

  bool Exists(const CardRef& card) const override;
  void Put(const CardRef& card, Vec3 position, Rotation rotation, Vec3 size, float shown) override;
  void Prioritise(const CardRef& card, bool over) override;
  void Glimpse(const CardRef& card, const std::optional<CardFace>& face) override;
  void Play(SoundCue cue) override;
  void Retire(const CardRef& card) override;

 private:
  scene::Handle<DuelPresenter> board_;
};

}  // namespace quennath::presentation
