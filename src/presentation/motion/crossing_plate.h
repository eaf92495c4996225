#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/element.h"
#include "platform/ui/layout_document.h"
#include "platform/ui/text_element.h"
#include "presentation/services/crossing_plate_face.h"
#include "wire/seat_badge.h"

namespace quennath::presentation {

/// The versus plate that covers a crossing between the menus and the duel: a backdrop fades in,
/// the two duelists' sides slide in from the screen's edges and a "VS" mark lands between them; it
/// holds while the next scene loads, then the sides slide out and the plate fades away. With
/// reduced motion every change is immediate. The look of each part is the layout document's and
/// its style sheet's; this poses them.
///
/// Main thread. The scene crossing owns one over its own panel, which outlives every scene, and
/// advances it every frame.
class CrossingPlate final : public ICrossingPlate {
 public:
  enum class Stage { Away = 0, Entering = 1, Holding = 2, Leaving = 3, Gone = 4 };

  static constexpr float EntrySeconds = 0.6f;
  static constexpr float ExitSeconds = 0.5f;
  /// How far each side starts off the screen, in its own widths.
  static constexpr float SideTravel = 1.6f;
  /// The scale the versus mark lands from.
  static constexpr float VersusLanding = 1.9f;
  static constexpr char Document[] = "components/CrossingPlate.xml";
  static constexpr char RootName[] = "crossing";
  static constexpr char RootClass[] = "crossing";
  static constexpr char BareClass[] = "crossing--bare";
  /// The game's wordmark, over the plate.
  static constexpr char LogoPicture[] = "Menus/images/Simple Logo Alt";
  static constexpr char LeftFallback[] = "Menus/avatars/p1-avatar";
  static constexpr char RightFallback[] = "Menus/avatars/p2-avatar";

  /// Instantiates `document` into `host`. `ArgumentError` on "host" or "document" for a missing
  /// one; `InvalidOperationError` for an element that the document lacks.
  CrossingPlate(ui::Element* host, std::shared_ptr<const ui::LayoutDocument> document);
  ~CrossingPlate() override;
  CrossingPlate(const CrossingPlate&) = delete;
  CrossingPlate& operator=(const CrossingPlate&) = delete;

  void Fill(const std::optional<std::string>& leftName,
            const std::optional<wire::SeatBadge>& leftBadge,
            const std::optional<std::string>& rightName,
            const std::optional<wire::SeatBadge>& rightBadge) override;
  void Bare() override;
  /// From any stage but `Entering` and `Holding` starts an entrance; a leave that waited for the
  /// plate to cover is called off.
  void Enter() override;
  /// From `Holding` starts the exit; asked during the entrance, it waits until the plate covers.
  void Leave() override;
  void Advance(float seconds) override;
  bool Covering() const override { return stage_ == Stage::Holding; }
  bool Gone() const override { return stage_ == Stage::Gone; }
  void SetReduceMotion(bool reduce) override { ReduceMotion = reduce; }

  Stage Current() const { return stage_; }
  float Elapsed() const { return elapsed_; }
  const ui::Ref<>& Root() const { return root_; }
  /// The smoothstep of `x` held to 0..1.
  static float Eased(float x);

  bool ReduceMotion = false;

 private:
  void Side(ui::Element& side, const std::optional<std::string>& name,
            const std::optional<wire::SeatBadge>& badge, const char* fallback);
  void StartExit();
  void Draw();
  void Pose(float cover, float out, float landed);
  void Rest();

  ui::Element* host_;
  ui::Ref<> root_;
  ui::Ref<> ground_;
  ui::Ref<> band_;
  ui::Ref<> slash_;
  ui::Ref<> left_;
  ui::Ref<> right_;
  ui::Ref<ui::TextElement> versus_;
  ui::Ref<> logo_;
  Stage stage_ = Stage::Away;
  float elapsed_ = 0;
  bool leaveWhenCovering_ = false;
};

}  // namespace quennath::presentation
