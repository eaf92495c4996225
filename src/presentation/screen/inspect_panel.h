#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "platform/math/color.h"
#include "platform/scene/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/events.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_element.h"
#include "presentation/board/affordance.h"
#include "presentation/screen/card_lines.h"
#include "presentation/services/entrance.h"
#include "wire/card_views.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"
#include "wire/rules_markup.h"
#include "words/duel/keyword_glossary.h"
#include "words/duel/narration.h"

namespace quennath::presentation {

class CardEntity;
class DuelPresenter;
struct DuelNotifications;

/// Explains the card set's keywords in the effects of one filling of the inspect panel: each
/// glossary row once, under the first effect that uses it, and the keywords it explains set in
/// bold wherever they stand. A new one serves each filling. Main thread.
class KeywordGlossing {
 public:
  /// English keywords, compared ordinally.
  using Bolded = std::set<std::string, std::less<>>;
  /// A keyword and the glossary row that explains it; rows are told apart by identity.
  using Explanation = std::pair<std::string, const words::KeywordGlossaryRow*>;

  virtual ~KeywordGlossing() = default;
  /// The keywords of one effect's English lines that this filling explains for the first time;
  /// every explained keyword found joins `bold`.
  virtual std::vector<Explanation> Read(std::span<const std::string> english, Bolded& bold) = 0;
  /// A shown line with the translated terms of `bold` in "<b>" and "</b>".
  virtual std::string Bold(std::string_view shown, const Bolded& bold) const = 0;
  /// The gloss sentence of one keyword.
  virtual std::string Explained(std::string_view keyword,
                                const words::KeywordGlossaryRow& row) const = 0;
};

/// What the inspect panel needs of the overlay around it. The duel screen implements it. Main
/// thread.
class InspectNeeds {
 public:
  /// The panel opened or closed: the prompt surface, the pile panel, the log and the settings
  /// button take their places again.
  virtual void Surfaced() = 0;
  /// A live effect row was pressed: the panel closes and the play is chosen.
  virtual void Declare(const std::shared_ptr<const PlayAffordance>& play) = 0;
  /// A keyword explainer for one filling, over the card set's keywords; null explains nothing.
  virtual std::unique_ptr<KeywordGlossing> GlossingFor(const wire::List<std::string>& keywords,
                                                       words::GameLanguage language) = 0;
  /// The overlay is laid out for touch.
  virtual bool Touch() const = 0;
  /// Where the staged card's top and bottom edges stand, as fractions of the screen's height from
  /// its top, when it is staged smaller for a question or not; none without the duel camera.
  virtual std::optional<std::pair<float, float>> StagedExtent(bool asking) const = 0;

 protected:
  ~InspectNeeds() = default;
};

/// The overlay's side panel that reads one card out in full: its name (and its printed name when
/// an effect renamed it), cost, kind and subtypes, its attack and health against the printed
/// values, its requirements, its effects by trigger with their keywords explained, what lies on
/// it and its artist and set. An effect the player may declare now is a live row that declares
/// it. The scene host stands the card itself beside the panel, told by `Inspected`.
///
/// It opens on a card pressed on the table, in the pile viewer or on the surface, and closes on
/// its close button, on a press outside it, or once its card can no longer be read. The press
/// that opened it may reach the overlay too: the opening guard lets that one press by.
///
/// Main thread; owned by the duel screen, whose document holds its elements.
class InspectPanel {
 public:
  static constexpr std::string_view InspectCard = "assets/UI/components/InspectCard.xml";
  static constexpr std::string_view InspectOverlayName = "inspect-card";
  static constexpr std::string_view InspectStageName = "inspect-stage";
  static constexpr std::string_view InspectDetailName = "inspect-detail";
  static constexpr std::string_view InspectedNameName = "inspect-name";
  static constexpr std::string_view InspectedPrintedNameName = "inspect-printed-name";
  static constexpr std::string_view InspectedCostName = "inspect-cost";
  static constexpr std::string_view InspectedCostIconName = "inspect-cost-icon";
  static constexpr std::string_view InspectedCostValueName = "inspect-cost-value";
  static constexpr std::string_view InspectedTypesName = "inspect-types";
  static constexpr std::string_view InspectedStatsName = "inspect-stats";
  static constexpr std::string_view InspectedAtkBlockName = "inspect-atk";
  static constexpr std::string_view InspectedAtkName = "inspect-atk-value";
  static constexpr std::string_view InspectedAtkIconName = "inspect-atk-icon";
  static constexpr std::string_view InspectedHpBlockName = "inspect-hp";
  static constexpr std::string_view InspectedHpName = "inspect-hp-value";
  static constexpr std::string_view InspectedHpMaxName = "inspect-hp-max";
  static constexpr std::string_view InspectedHpIconName = "inspect-hp-icon";
  static constexpr std::string_view InspectSectionsName = "inspect-sections";
  static constexpr std::string_view InspectCloseName = "inspect-close";
  static constexpr std::string_view InspectedFooterName = "inspect-footer";
  static constexpr std::string_view RequirementsSection = "inspect-section-requirements";
  static constexpr std::string_view OnThisCardSection = "inspect-section-on-this-card";
  static constexpr std::string_view SectionLinesName = "lines";
  static constexpr std::string_view SectionTitleName = "title";
  static constexpr std::string_view SectionIconName = "icon";
  static constexpr std::string_view SectionBarName = "bar";
  static constexpr std::string_view EffectRowPrefix = "inspect-effect-";
  /// On the screen's root while the panel is open.
  static constexpr std::string_view InspectingClass = "duel--inspecting";
  static constexpr std::string_view Icons = "Menus/icons/";
  static constexpr std::string_view SwordIconResource = "Menus/icons/sword";
  static constexpr std::string_view HpIconResource = "Menus/icons/hp";
  static constexpr std::string_view BountyIconResource = "Menus/icons/bounty";
  static constexpr std::string_view CrownIconResource = "Menus/icons/crown";

  static constexpr Color InkStrong = Color::White();
  static constexpr Color Raised = Color::FromHex(0xA9E86A);
  static constexpr Color Lowered = Color::FromHex(0xE8776A);
  static constexpr Color Untinted = Color::White();
  /// The panel slides in from the right.
  static constexpr Vec2 FromTheRight{56, 0};
  static constexpr double EnteringSeconds = 0.34;
  static constexpr double LeavingSeconds = 0.24;

  /// Binds the panel's elements and sections under `root`, the screen's root, which also carries
  /// the class of an open panel. Throws `InvalidOperationError`, naming the element, when the
  /// document lacks one, and when a section has no "lines". `board` may be null.
  InspectPanel(ui::Element& root, DuelPresenter* board, InspectNeeds& needs,
               DuelNotifications& notifications);
  InspectPanel(const InspectPanel&) = delete;
  InspectPanel& operator=(const InspectPanel&) = delete;

  // Opening and closing.

  /// Opens the panel on a card, or refills it when it is open; closes it for a card that cannot
  /// be read: none, a blank, or one without a printing. Opening a closed panel sets the guard.
  void Inspect(CardEntity* card);
  /// The opener will take no further press, so the next press outside may close the panel.
  void Unguard() { opening_ = false; }
  void CloseInspect();
  /// A press on the overlay: the first after the opening press only lifts the guard, one inside
  /// the detail does nothing, and any other closes the panel.
  void Outside(const ui::PointerDownEvent& press);
  /// The screen's refresh: an open panel shows its card again, or closes once it cannot be read.
  void Shown();
  /// Tells the screen's owners which card is inspected, or null.
  void Told(CardEntity* card);
  /// On a touch layout, stands the detail beside the staged card with its bottom on the card's;
  /// elsewhere gives the detail back to the style sheet. Once a frame.
  void StandBesideCard();

  // Filling.

  void Fill(CardEntity& card);
  void Types(const wire::CatalogueEntry& printing,
             const std::optional<wire::EffectiveView>& effective);
  void Chip(std::string_view word);
  static ui::Ref<> Plated(std::string_view variant);
  /// Writes `now` into `label`, inked against the printed value when there is one.
  static void Moved(ui::Label& label, int now, std::optional<int> printed);
  void Required(std::span<const std::string> demands);
  static std::vector<wire::PrintedEffect> Under(const wire::PrintedText& text,
                                                wire::Trigger trigger);
  void Effects(const CardEntity& card, wire::Trigger trigger,
               std::span<const wire::PrintedEffect> shown,
               std::span<const wire::PrintedEffect> english, KeywordGlossing* glossing);
  static void Marked(ui::Element& section, wire::Trigger trigger);
  /// The card's one play that declares an effect of `trigger`; null for none or several.
  static std::shared_ptr<const PlayAffordance> Declaring(const CardEntity& card,
                                                         wire::Trigger trigger);
  ui::Ref<ui::Button> Row(const wire::PrintedEffect& shown, const wire::PrintedEffect* english,
                          const std::shared_ptr<const PlayAffordance>& live,
                          const std::function<std::string(std::string_view)>& emphasis);
  static ui::Ref<> Gloss(std::span<const KeywordGlossing::Explanation> explanations,
                         const KeywordGlossing& glossing);
  void Said(std::string_view section, std::span<const std::string> lines);

  static std::string SectionFor(wire::Trigger trigger);
  /// The icon names of resources and triggers: the member's name in lower case.
  static std::string ResourceIconResource(wire::ResourceType resource);
  static std::string TriggerIconResource(wire::Trigger trigger);

  // State.

  bool Open() const { return inspectOpen_; }
  /// Null while closed, and once the card is gone.
  CardEntity* Inspecting() const { return inspecting_.Get(); }
  bool Opening() const { return opening_; }
  /// Effect rows made in the panel's life; the next is named by it.
  int Rows() const { return rows_; }
  Entrance& InspectEntrance() { return *entrance_; }
  /// Stands beside the staged card.
  bool BesideCard() const { return besideCard_; }

  // Elements.

  const ui::Ref<>& InspectOverlay() const { return overlay_; }
  const ui::Ref<>& InspectStageRoom() const { return stage_; }
  const ui::Ref<>& InspectDetail() const { return detail_; }
  const ui::Ref<ui::Label>& InspectedName() const { return name_; }
  const ui::Ref<ui::Label>& InspectedPrintedName() const { return printedName_; }
  const ui::Ref<>& InspectedCost() const { return cost_; }
  const ui::Ref<ui::Label>& InspectedCostValue() const { return costValue_; }
  const ui::Ref<>& InspectedTypes() const { return types_; }
  const ui::Ref<>& InspectedStats() const { return stats_; }
  const ui::Ref<>& InspectedAtkBlock() const { return atkBlock_; }
  const ui::Ref<ui::Label>& InspectedAtk() const { return atk_; }
  const ui::Ref<>& InspectedHpBlock() const { return hpBlock_; }
  const ui::Ref<ui::Label>& InspectedHp() const { return hp_; }
  const ui::Ref<ui::Label>& InspectedHpMax() const { return hpMax_; }
  const ui::Ref<ui::ScrollView>& InspectSections() const { return sectionsView_; }
  const ui::Ref<ui::Button>& InspectClose() const { return close_; }
  const ui::Ref<ui::Label>& InspectedFooter() const { return footer_; }
  /// Null for a name that is not one of the sections.
  ui::Element* SectionNamed(std::string_view called) const;

 private:
  void Section(std::string_view called, std::string title);
  ui::Element& Lines(std::string_view section) const;
  void Cost(const wire::CatalogueEntry& printing);
  void Footer(const wire::CardMetadata& metadata);
  void ToStyleSheet();

  ui::Element& root_;
  DuelPresenter* board_;
  InspectNeeds& needs_;
  DuelNotifications& notifications_;
  CardLines lines_;

  ui::Ref<> overlay_, stage_, detail_;
  ui::Ref<ui::Label> name_, printedName_;
  ui::Ref<> cost_, costIcon_;
  ui::Ref<ui::Label> costValue_;
  ui::Ref<> types_, stats_, atkBlock_;
  ui::Ref<ui::Label> atk_;
  ui::Ref<> hpBlock_;
  ui::Ref<ui::Label> hp_, hpMax_;
  ui::Ref<ui::ScrollView> sectionsView_;
  ui::Ref<ui::Button> close_;
  ui::Ref<ui::Label> footer_;
  std::map<std::string, ui::Ref<>, std::less<>> sections_;
  std::unique_ptr<Entrance> entrance_;

  scene::Handle<CardEntity> inspecting_;
  bool inspectOpen_ = false;
  bool opening_ = false;
  int rows_ = 0;
  bool besideCard_ = false;
  /// Effect rows may outlive the panel in the document: they act only while this lives.
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
  Connections hooks_;
};

}  // namespace quennath::presentation
