#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"
#include "wire/enumerations.h"
#include "wire/identities.h"

namespace quennath::ui {
class Button;
}

namespace quennath::presentation {

class BoardOverlays;
class CardEntity;
class CardZone;
class Declarations;
class DuelPresenter;
class Projection;

/// What the reserve buttons need of the rest of the duel overlay.
class ReserveNeeds {
 public:
  virtual bool InspectOpen() const = 0;
  virtual bool Touch() const = 0;
  /// Whether the pile viewer shows a reserve, and whose.
  virtual std::optional<wire::PlayerId> ViewingReserve() const = 0;
  virtual bool ViewReserve(wire::PlayerId owner) = 0;
  /// The panel rectangles the buttons keep clear of beyond the board's own cards: the quest
  /// plates, and where the replay transport rests.
  virtual std::vector<Rect> MoreObstacles() const = 0;
  /// Part of the replay transport, which a button may lie over.
  virtual bool OfTheTransport(const ui::Element& element) const = 0;

 protected:
  ~ReserveNeeds() = default;
};

/// The small round buttons beside each reserve row that open it in the pile viewer: one for the
/// viewer's reserve, and in replays one for the other seat's. Each frame they look for a free spot
/// beside their row, inside the safe area, over nothing that matters and under nothing that takes a
/// press, and hide when there is none. Owned by the duel screen; main thread.
class ReserveView {
 public:
  static constexpr std::string_view NearName = "reserve-view";
  static constexpr std::string_view FarName = "far-reserve-view";
  static constexpr std::string_view ReserveIcon = "Menus/icons/reserve";
  static constexpr float kGap = 8;
  static constexpr float kClearance = 4;

  /// A reserve button named `name` that runs `pressed`, hidden, added to `layer`.
  static ui::Ref<ui::Button> ReserveButton(ui::Element& layer, std::string_view name,
                                           std::function<void()> pressed, Connections& ends);

  ReserveView(ui::Element& root, DuelPresenter* board, const BoardOverlays& overlays,
              const Declarations& declarations, ReserveNeeds& needs);

  /// Every card of a seat's reserve, zone by zone.
  std::vector<CardEntity*> ReserveCards(wire::PlayerId owner) const;
  const ui::Ref<ui::Button>& Near() const;
  const ui::Ref<ui::Button>& Far() const { return far_; }
  const ui::Ref<ui::Button>& FarReserveView() const { return far_; }
  /// The far button for the other seat, else the near one.
  const ui::Ref<ui::Button>& ReserveViewOf(wire::PlayerId owner) const;
  /// Every frame.
  void PlaceReserveView();
  /// A seat's reserve row and its resting cards on the panel.
  std::optional<Rect> ReserveBand(wire::PlayerId owner, const Rect& whole) const;

  /// The six places tried beside a band, in order.
  static std::array<Vec2, 6> Beside(const Rect& band, Vec2 size, const Rect& whole);
  static bool Unblocked(const Rect& place, const Rect& safe, const std::vector<Rect>& taken);
  static Rect Around(const Rect& place);

 private:
  /// What one frame's placing has projected already: the obstacles, and among them where each
  /// Reserve card rests, which the bands read again.
  struct Sight {
    std::vector<Rect> Taken;
    std::vector<std::pair<const CardEntity*, Rect>> Reserves;

    const Rect* RestOf(const CardEntity& card) const;
  };

  Rect Resting(const CardEntity& card, const CardZone& zone, const Projection& projection) const;
  std::optional<Rect> Band(wire::PlayerId owner, const Projection& projection,
                           const Sight* seen) const;
  void Obstacles(const Projection& projection, Sight& seen) const;
  /// The heads-up element that a button keeps clear of, found again should it be replaced.
  const ui::Ref<>& Plate(std::size_t which) const;
  std::optional<Rect> Placed(ui::Button& button, std::optional<wire::PlayerId> owner,
                             const Sight* seen, const Projection& projection);
  Vec2 ButtonSize(const ui::Button& button) const;
  std::optional<Rect> RoomBeside(const std::vector<Rect>& taken, const Rect& band, Vec2 size,
                                 const Rect& whole) const;
  bool Unpicked(const Rect& place) const;
  bool OfAReserveButton(const ui::Element& element) const;

  ui::Element& root_;
  DuelPresenter* board_;
  const BoardOverlays& overlays_;
  const Declarations& declarations_;
  ReserveNeeds& needs_;
  ui::Ref<ui::Button> far_;
  std::map<const ui::Button*, Vec2> leftBehind_;
  mutable std::array<ui::Ref<>, 4> plates_;
  Connections connections_;
};

}  // namespace quennath::presentation
