#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "presentation/motion/quest_marks.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/identities.h"
#include "wire/views.h"

namespace quennath::presentation {

class QuestTracker;

/// One objective's row on a quest plate: its words, its count and the chip shown once it is met.
struct QuestRow {
  QuestRow();

  ui::Ref<> Root;
  ui::Ref<ui::Label> Objective;
  ui::Ref<ui::Label> Count;
  ui::Ref<QuestMark> Check;
};

/// What one seat's quest shows: a plate in the tracker's column with the quest's name, a row for
/// each objective, the reward and a title, and a badge on the seat's avatar. It follows the seat's
/// quest from one board to the next and animates what changed. Owned by its `QuestTracker`; main
/// thread.
class QuestSide {
 public:
  QuestSide(QuestTracker& tracker, bool isNear, ui::Element* corner, ui::Element* avatar);
  QuestSide(const QuestSide&) = delete;
  QuestSide& operator=(const QuestSide&) = delete;
  ~QuestSide();

  /// The press on the badge or the chevron: folds an open plate, opens a folded one.
  void Toggle();
  /// Whether the badge may take presses, while the plate shows.
  void Pressable(bool can);

  bool IsNear() const { return isNear_; }
  /// A plate is shown exactly while it holds a quest card.
  bool Shown() const { return definition_.has_value(); }
  bool Complete() const { return complete_; }
  bool Folded() const { return folded_; }
  bool Squeezed() const { return squeezed_; }
  bool Open() const { return Shown() && !folded_ && !squeezed_; }
  bool Collapsed() const { return folded_ || squeezed_; }
  const std::optional<wire::CardDefinitionId>& Definition() const { return definition_; }
  std::span<const std::int32_t> Progress() const { return progress_; }
  std::span<const std::int32_t> Targets() const { return targets_; }
  float FullHeight() const { return fullHeight_; }
  double SealAt() const { return sealAt_; }

  const ui::Ref<>& Plate() const { return plate_; }
  const ui::Ref<ui::Label>& Title() const { return title_; }
  const ui::Ref<ui::Label>& Counts() const { return counts_; }
  const ui::Ref<ui::Label>& Name() const { return name_; }
  const ui::Ref<ui::Label>& RewardWord() const { return rewardWord_; }
  const ui::Ref<ui::Label>& RewardText() const { return rewardText_; }
  const ui::Ref<>& RewardRow() const { return rewardRow_; }
  const ui::Ref<QuestBadge>& Badge() const { return badge_; }
  const ui::Ref<QuestMark>& Chevron() const { return chevron_; }
  std::span<const QuestRow> Rows() const { return rows_; }

 private:
  friend class QuestTracker;

  using Printing = std::function<const wire::CatalogueEntry*(const wire::CardDefinitionId&)>;
  using Naming = std::function<std::optional<std::string>(wire::PlayerId)>;

  void Read(const std::optional<wire::QuestView>& quest, wire::PlayerId player, int turn,
            int reserve, const Printing& printing, const Naming& named, bool silent);
  void Start(const wire::CardDefinitionId& id, const wire::List<int>& progress,
             const Printing& printing, bool animate);
  void Progressed(const wire::List<int>& progress, bool animate);
  void Completed(int turn, bool animate);
  void Sealed();
  void Titled();
  void Drawn();
  void Hide();
  void Picked();
  void Squeeze(bool on);
  void Measure();
  void Animate(double now);
  void Ornament(ui::Canvas& canvas) const;

  QuestTracker& tracker_;
  bool isNear_;
  std::weak_ptr<ui::Element> corner_;
  std::string who_;

  ui::Ref<QuestBadge> badge_;
  ui::Ref<> plate_;
  ui::Ref<> head_;
  ui::Ref<> body_;
  ui::Ref<> rowsHost_;
  ui::Ref<> rewardRow_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Label> counts_;
  ui::Ref<ui::Label> name_;
  ui::Ref<ui::Label> rewardWord_;
  ui::Ref<ui::Label> rewardText_;
  ui::Ref<QuestMark> chevron_;
  std::vector<QuestRow> rows_;

  std::optional<wire::CardDefinitionId> definition_;
  std::vector<std::int32_t> progress_;
  std::vector<std::int32_t> targets_;
  std::vector<double> rolledAt_;
  bool complete_ = false;
  bool folded_ = false;
  bool squeezed_ = false;
  int completedTurn_ = 0;
  bool rewardsReserve_ = false;
  bool rewardOwed_ = false;
  int reserveWas_ = 0;
  int reserveBefore_ = 0;
  double startedAt_;
  double sealAt_;
  double endingAt_;
  bool pressable_ = true;
  float fullHeight_;

  Connections connections_;
};

/// Both seats' quests on the duel screen: a column of plates (the far seat's above the near
/// seat's) and a badge on each avatar, with the pops that rise from a badge as counts grow, the
/// seal of a completed quest, the reward's pop and a light over the seat's reserve when the reward
/// arrives. On touch layouts it stands the column above the turn block and folds the plates that
/// do not fit.
///
/// The duel screen owns one: it feeds it each drawn board (`Read`), places it every frame
/// (`Place`, `Pressable`) and gives it the interface clock (`Timed`). Main thread.
class QuestTracker {
 public:
  using Printing = QuestSide::Printing;
  using Naming = QuestSide::Naming;
  /// A seat's reserve row on the panel, none where it cannot be seen.
  using ReserveBand = std::function<std::optional<Rect>(wire::PlayerId)>;

  static constexpr std::string_view LayerName = "quests";
  static constexpr std::string_view ColumnName = "quest-plates";
  static constexpr std::string_view ColumnClass = "duel-quests";
  static constexpr std::string_view QuestingClass = "duel-corner--questing";
  static constexpr std::string_view CompleteClass = "duel-quest--complete";
  static constexpr std::string_view FoldedClass = "duel-quest--folded";
  static constexpr std::string_view RowLitClass = "duel-quest__row--lit";
  static constexpr std::string_view MetClass = "duel-quest__row--met";
  static constexpr std::string_view RewardLitClass = "duel-quest__reward--lit";
  static constexpr std::string_view PopClass = "duel-quest-pop";
  static constexpr std::string_view AwayClass = "duel-quests--away";
  static constexpr std::string_view ReserveClass = "duel-quest-reserve";
  static constexpr std::string_view ReserveGlowClass = "duel-quest-reserve__glow";

  static constexpr double StartSeconds = 0.3;
  static constexpr double RiseSeconds = 0.7;
  static constexpr double CheckSeconds = 0.8;
  static constexpr double SealDelay = 0.4;
  static constexpr double RewardSeconds = 1.2;
  static constexpr double EndSeconds = 0.3;
  static constexpr double RollSeconds = 0.25;
  static constexpr double Stagger = 0.12;
  static constexpr float Travel = 36;
  static constexpr float RewardRise = 40;
  static constexpr float TouchOpenWidth = 300;
  static constexpr float TouchGap = 10;

  static constexpr Color Gold = QuestInks::Gold;
  static constexpr Color GoldLight = QuestInks::GoldLight;
  static constexpr Color GoldDark = QuestInks::GoldDark;
  static constexpr Color Hairline = QuestInks::Hairline;
  static constexpr Color Met = QuestInks::Met;

  /// One effect rising from a badge, or the reward's from the reserve.
  class Pop {
   public:
    static std::shared_ptr<Pop> Rise(ui::Element* badge, std::string text, Vec2 toward, double at,
                                     double life, bool large);
    static std::shared_ptr<Pop> Check(ui::Element* badge, Vec2 toward, double at);
    static std::shared_ptr<Pop> Ring(ui::Element* badge, double at);

    /// Moves it to `now`; false once its life is over.
    bool Age(double now);

    /// The holder placed in the tracker's layer.
    ui::Ref<> Shown;
    /// What scales and fades within it.
    ui::Ref<> Body;
    std::weak_ptr<ui::Element> Badge;
    Vec2 Toward{0};
    double At = 0;
    double Life = 1;
    bool IsRing = false;
    /// A fixed start in the layer's coordinates; else the badge's centre, found at every step.
    std::optional<Vec2> Anchor;

   private:
    static std::shared_ptr<Pop> Anchored(ui::Ref<> body, std::string_view kind, ui::Element* badge,
                                         Vec2 toward, double at, double life);
    static std::shared_ptr<Pop> Marked(QuestMark::Kind kind, std::string_view markClass,
                                       std::string_view popClass, ui::Element* badge, Vec2 toward,
                                       double at);
  };

  /// Throws `ArgumentError` on "host" without one. The layer goes in at `at`, held to the host's
  /// children; the badges go on the avatars, when given.
  QuestTracker(ui::Element* host, int at, ui::Element* farCorner, ui::Element* nearCorner,
               ui::Element* farAvatar, ui::Element* nearAvatar);
  QuestTracker(const QuestTracker&) = delete;
  QuestTracker& operator=(const QuestTracker&) = delete;

  /// Takes one drawn board: each seat's running quest, the turn, the reserve counts, the
  /// catalogue, the seats' names, and whether the board was jumped to. The first read after
  /// making or `Blank`, and a jump, animate nothing.
  void Read(const std::optional<wire::QuestView>& near, const std::optional<wire::QuestView>& far,
            wire::PlayerId nearPlayer, wire::PlayerId farPlayer, int turn, int nearReserve,
            int farReserve, const Printing& printing, const Naming& named, bool seeking);
  /// Forgets the boards: both plates and every pop go, and the next read is silent.
  void Blank();
  void Show(bool shown);
  void Pressable(bool near, bool far);
  /// Every frame: the column over the touch turn block (`touch`), below `ceiling`, and the light
  /// over the reserve band of the seat whose reward arrived.
  void Place(ui::Element* turnBlock, ui::Element* ceiling, bool touch,
             const ReserveBand& reserveBand);
  /// Every frame, with the interface clock.
  void Timed(double now);

  /// Invariant upper case.
  static std::string Upper(std::string_view said);

  const ui::Ref<>& Layer() const { return layer_; }
  const ui::Ref<>& Column() const { return column_; }
  const ui::Ref<>& ReserveLight() const { return reserveLight_; }
  QuestSide& Far() { return *far_; }
  QuestSide& Near() { return *near_; }
  std::vector<ui::Ref<>> Pops() const;
  std::optional<wire::PlayerId> LitReserve() const { return lit_; }
  bool Timing() const;
  double Clock() const { return clock_; }
  const QuestSide* OpenedByHand() const { return openedByHand_; }

 private:
  friend class QuestSide;

  void PopFrom(const QuestSide& side, int rise, bool met, double delay);
  void Add(std::shared_ptr<Pop> pop);
  void Rewarded(wire::PlayerId owner, int count, double at);
  void Unlight();
  void ClearPops();
  void PlaceLight(const ReserveBand& reserveBand);
  void Squeeze(float room);

  ui::Ref<> layer_;
  ui::Ref<> column_;
  ui::Ref<> reserveLight_;
  ui::Ref<> reserveGlow_;
  std::unique_ptr<QuestSide> far_;
  std::unique_ptr<QuestSide> near_;
  std::vector<std::shared_ptr<Pop>> pops_;
  std::shared_ptr<Pop> rewardPop_;
  double clock_;
  bool read_ = false;
  std::optional<wire::PlayerId> lit_;
  double litAt_;
  QuestSide* openedByHand_ = nullptr;
};

}  // namespace quennath::presentation
