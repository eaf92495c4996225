#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "presentation/board/affordance.h"
#include "presentation/board/zone_address.h"
#include "wire/actions.h"
#include "wire/duel_basics.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

class CardEntity;
class CardZone;
class CardZoneGroup;
class DuelPresenter;
class DuelZoneLabel;

// The small records that the duel overlay keeps for its panels, with the rules that fill, age and
// read them, so that their fields mean one thing everywhere. Main thread.

/// One line of the notice column, with the moments of its life on the overlay's clock (seconds
/// since start-up).
class Notice {
 public:
  explicit Notice(ui::Ref<ui::Label> said) : said_(std::move(said)) {}

  const ui::Ref<ui::Label>& Said() const { return said_; }
  /// The first aging pass that saw it.
  std::optional<double> ShownAt;
  /// When it began to leave.
  std::optional<double> LeftAt;

 private:
  ui::Ref<ui::Label> said_;
};

/// The marker that labels one zone group on the table: its element, the circle and number of its
/// card count, and the word of a pile.
class ZoneMarker {
 public:
  static constexpr std::string_view MarkerName = "zone-marker";
  static constexpr std::string_view CircleName = "count-circle";
  static constexpr std::string_view CountName = "count";
  static constexpr std::string_view PillName = "word-pill";
  static constexpr std::string_view WordName = "word";
  static constexpr std::string_view UnheldClass = "duel-count--unheld";
  static constexpr std::string_view BareClass = "duel-marker--bare";

  ZoneMarker(CardZoneGroup* group, ui::Ref<> element, ui::Ref<> circle, ui::Ref<ui::Label> number,
             ui::Ref<ui::Label> word);

  /// Null once the group has gone.
  CardZoneGroup* Group() const { return group_.Get(); }
  ui::Element& Element() const { return *element_; }
  ui::Element& Circle() const { return *circle_; }
  ui::Label& Number() const { return *number_; }
  /// Null for a group whose kind has no word.
  ui::Label* Word() const { return word_.get(); }

  /// The marker of one of the scene's zone labels, dressed for `counting`; none for a label that
  /// is absent, labels no group, has no tree, or lacks the marker, its circle or its count.
  static std::optional<ZoneMarker> From(const DuelZoneLabel* label, bool counting);
  /// The same for a group and the tree that labels it.
  static std::optional<ZoneMarker> From(CardZoneGroup* group, ui::Element* tree, bool counting);
  /// The pile word of a zone kind: the archive and the exile have one.
  static std::optional<std::string> WordFor(ZoneKind kind);

  /// The count shows while the show-counts hold is on.
  void Held(bool counting) const;
  /// Writes how many cards the group's first zone holds: its stated count when it has one.
  void Recount() const;

 private:
  scene::Handle<CardZoneGroup> group_;
  ui::Ref<> element_;
  ui::Ref<> circle_;
  ui::Ref<ui::Label> number_;
  ui::Ref<ui::Label> word_;
};

/// One offer of a declaration at a site: the card that carries it, the play, and its trigger.
struct DeclareEntry {
  scene::Handle<CardEntity> Card;
  std::shared_ptr<const PlayAffordance> Play;
  wire::Trigger Trigger{};
};

/// One place on the table where declarations are offered: a card, or a whole pile, with where its
/// icon stands on screen (panel units, y down). Sites last one placement pass.
class DeclareSite {
 public:
  /// Gap between a card's top edge and its badge.
  static constexpr float BadgeGap = 3;
  /// The icon's width before it is laid out.
  static constexpr float UnlaidIconWidth = 34;

  /// The card whose own icon this is; empty for a pile site.
  scene::Handle<CardEntity> Card;
  /// The pile whose single icon this is; empty for a card site.
  scene::Handle<CardZone> Zone;
  std::vector<DeclareEntry> Entries;
  /// The card's or the pile's outline as the camera shows it.
  Rect Seen{};
  /// The top edge of the trigger badge, and of the icon button.
  float Top = 0;
  float ButtonTop = 0;

  /// The same card and the same pile, by identity; an empty one matches only an empty one.
  bool Same(const DeclareSite* other) const;

  /// The triggers that are declared from an icon on the table.
  static bool Declarable(wire::Trigger trigger);
  /// Kinds whose zone gets one icon for the whole pile.
  static bool Piled(ZoneKind kind);
  /// The trigger an action fires or uses; none for other actions.
  static std::optional<wire::Trigger> PendingOf(const wire::DuelAction& action);
  /// The sites of the board, in the order they are made: a pile's when its first offer is met,
  /// a card's for each card with an offer, each holding its offers in order. Only present, active
  /// cards count.
  static std::vector<DeclareSite> Gathered(const DuelPresenter& board);

  /// Places the icon over `seen`, with the icon's and the badge's laid-out sizes (not a number
  /// before layout); gives the icon's centre height.
  float Stand(const Rect& seen, float iconWidth, float badgeHeight);
};

/// What one status chip on a duelist's status row stands for.
class Carried {
 public:
  Carried(wire::StatusInstance status, bool held) : status_(std::move(status)), held_(held) {}

  const wire::StatusInstance& Status() const { return status_; }
  /// Held on the seat by a passive effect, not the seat's own.
  bool Held() const { return held_; }

 private:
  wire::StatusInstance status_;
  bool held_;
};

}  // namespace quennath::presentation
