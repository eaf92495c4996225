#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/math/geometry.h"
#include "platform/scene/handle.h"
#include "platform/ui/element.h"
#include "presentation/board/affordance.h"
#include "presentation/board/zone_address.h"
#include "presentation/screen/screen_records.h"
#include "wire/enumerations.h"
#include "wire/pending.h"

namespace quennath::ui {
class Button;
class Label;
}  // namespace quennath::ui

namespace quennath::presentation {

class BoardOverlays;
class CardEntity;
class CardZone;
class DuelPresenter;
struct DuelNotifications;

/// What the declarations need of the rest of the duel overlay.
class DeclareNeeds {
 public:
  virtual void CloseInspect() = 0;
  /// The near reserve button's press.
  virtual bool ViewReserve() = 0;
  /// The touch end-phase button's press: the surface plays what it carries.
  virtual void EndThePhase(const ui::Element& button) = 0;

 protected:
  ~DeclareNeeds() = default;
};

/// The icons that mark, over a card or over the pile that holds it, the triggers the player may
/// declare from the board, with a chooser beside an icon that carries several; and the code-made
/// layer over the board that holds them, the aim markers and the reserve buttons, with the turn
/// block of touch screens. Owned by the duel screen; main thread.
class Declarations {
 public:
  static constexpr std::string_view DialogsName = "dialogs";
  static constexpr std::string_view LayerName = "declare-icons";
  static constexpr std::string_view ChooserName = "declare-chooser";
  static constexpr float kIconSide = 34;
  static constexpr float kChooserWidth = 240;
  static constexpr float kChooserRow = 66;

  /// Builds the layer, the near reserve button and the touch turn block beneath `root`.
  Declarations(ui::Element& root, DuelPresenter* board, const BoardOverlays& overlays,
               DuelNotifications& notifications, DeclareNeeds& needs);

  ui::Element& Layer() const { return *layer_; }
  const ui::Ref<ui::Button>& ReserveView() const { return reserveView_; }
  const ui::Ref<>& TouchTurnBlock() const { return touchTurnBlock_; }
  /// The plate the touch phase and turn words move on.
  const ui::Ref<>& TouchPlate() const { return touchPlate_; }
  const ui::Ref<ui::Label>& TouchPhase() const { return touchPhase_; }
  const ui::Ref<ui::Label>& TouchTurn() const { return touchTurn_; }
  const ui::Ref<ui::Button>& TouchEndPhase() const { return touchEndPhase_; }

  /// Every frame: the sites, their icons, then the chooser.
  void PlaceDeclarations();
  void Chooser();
  void Pressed(ui::Element& icon);
  void Declare(const std::shared_ptr<const PlayAffordance>& play);

  const std::vector<ui::Ref<ui::Button>>& DeclareIcons() const { return declareShown_; }
  const ui::Ref<>& DeclareChooser() const { return chooser_; }
  const std::vector<ui::Ref<ui::Button>>& DeclareChoices() const { return choices_; }

  /// Beneath something that carries "duel-pile", itself aside.
  static bool InPile(const ui::Element& element);
  static bool Same(const std::vector<DeclareEntry>* was, const std::vector<DeclareEntry>& now);

 private:
  ui::Ref<ui::Button> MakeIcon(std::size_t index);
  void Uncovered();
  void Fill(const DeclareSite& site);
  void PlaceChooser(const DeclareSite& site);
  void CoverUnder(const DeclareSite& open);
  const DeclareSite* SiteOf(const ui::Element& icon) const;

  DuelPresenter* board_;
  const BoardOverlays& overlays_;
  DuelNotifications& notifications_;
  DeclareNeeds& needs_;

  ui::Element& root_;
  ui::Ref<> layer_;
  ui::Ref<ui::Button> reserveView_;
  ui::Ref<> touchTurnBlock_;
  ui::Ref<> touchPlate_;
  ui::Ref<ui::Label> touchPhase_;
  ui::Ref<ui::Label> touchTurn_;
  ui::Ref<ui::Button> touchEndPhase_;

  std::vector<ui::Ref<ui::Button>> pool_;
  std::vector<DeclareSite> sites_;
  std::vector<ui::Ref<ui::Button>> declareShown_;
  ui::Ref<> chooser_;
  std::vector<ui::Ref<ui::Button>> choices_;
  std::optional<std::vector<DeclareEntry>> chosenFrom_;
  std::optional<DeclareSite> declaringAt_;
  /// The handlers on the elements it made, which the document may outlive.
  Connections connections_;
};

}  // namespace quennath::presentation
