#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "platform/math/color.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::hosting {
class HeldDemo;
}

namespace quennath::menus {

struct Sleeve;

/// The deck manager's case and presentation column: the chosen deck's three featured cards as a
/// fan over its playmat with its sleeve, the sleeve reel, the playmat and arena lists, the pool of
/// the deck's cards to feature (with a glow under the one the pointer is on) and the preview
/// button. Every choice is written into the chosen deck's dress and saved at once through
/// `Needs::Save`. Main thread; owned by the deck manager, which gives it its elements.
class DeckCase {
 public:
  static constexpr float FanWidth = 220;
  static constexpr float FanHeight = 308;
  static constexpr float FanOverlap = 20;
  static constexpr float FanRest = 0.8863636F;
  static constexpr float DotHeight = 6;
  static constexpr float DotWide = 18;
  static constexpr float DotTarget = 26;
  static constexpr float DotPitch = 20;
  static constexpr float PoolTileWidth = 130;
  static constexpr std::string_view FanClass = "fan-card";
  static constexpr std::string_view DotClass = "slot-pill";
  static constexpr std::string_view FeatureTileClass = "feature-tile";
  static constexpr std::string_view NoArenaRow = "arena-none";
  static constexpr std::string_view NoArena = "NO ARENA";
  static constexpr std::string_view NotOwnedReadout = "NOT OWNED";
  static constexpr std::string_view PickACard = "Choose Featured Card ";
  static constexpr std::string_view PickACardLine = "Choose Featured Card {0}";
  static constexpr std::string_view FeaturedLine = "FEATURED \u2014 SLOT {0}";
  /// A card's width over its height, 5 to 7.
  static constexpr float CardSlotAspect = 0.71428573F;
  static constexpr std::string_view PreviewClass = "deck-preview";
  static constexpr std::string_view PreviewName = "preview";
  static constexpr std::string_view PreviewIconResource = "reveal";
  static constexpr Color Accent = Color::FromBytes(255, 140, 0, 255);
  static constexpr Color Dormant = Color::FromBytes(157, 143, 128, 110);
  static constexpr Color Ink = Color::FromBytes(194, 179, 164, 255);
  static constexpr Color ReelEdge = Color::FromBytes(255, 209, 102, 200);

  /// What the column fills, found by the screen.
  struct Elements {
    ui::ScrollView* PresentationScroll = nullptr;
    ui::Element* Pool = nullptr;
    ui::Element* Fan = nullptr;
    ui::Element* SlotDots = nullptr;
    ui::Element* Playmat = nullptr;
    ui::Element* MatSleeve = nullptr;
    ui::Element* Slots = nullptr;
    ui::Element* Mats = nullptr;
    ui::Element* Arenas = nullptr;
    ui::Element* PresentationHeader = nullptr;
    ui::Label* PresentationCount = nullptr;
    ui::Label* MatName = nullptr;
    ui::Label* SleeveName = nullptr;
    ui::Label* FeaturedLabel = nullptr;
    ui::Button* Previous = nullptr;
    ui::Button* Next = nullptr;
    /// The eye as the layout authors it, if it does; otherwise the case makes one.
    ui::Button* Preview = nullptr;
  };

  /// What it asks of the screen.
  struct Needs {
    /// The chosen deck, or none; a change to it is the screen's listed copy.
    std::function<decks::DeckDocument*()> Selected;
    std::function<void(decks::DeckDocument&)> Save;
    std::function<std::vector<const Sleeve*>()> Offered;
    std::function<const decks::DeckGuidance&()> Guidance;
    /// Shows a new sleeve on the chosen deck's row.
    std::function<void(std::string_view id, const Sleeve&)> RowSleeve;
    std::function<void()> RedrawList;
    std::function<void()> Preview;
  };

  /// Builds the fan, the pills, the hint, the reel, the pool light and the preview button. Throws
  /// `InvalidOperationError` when the fan lacks one of its slots "feature-0" to "feature-2".
  DeckCase(const Elements& elements, bool touch, Needs needs);
  ~DeckCase();
  DeckCase(const DeckCase&) = delete;
  DeckCase& operator=(const DeckCase&) = delete;

  void DrawCase();
  void DrawPresentation();

  int SleeveIndex() const { return sleeveIndex_; }
  void SetSleeveIndex(int index) { sleeveIndex_ = index; }
  int Slot() const { return slot_; }
  void ResetSlot() { slot_ = 0; }

  bool Offers(const Sleeve& sleeve) const;
  /// The shown sleeve's name, with " · NOT OWNED" behind it when the player does not hold it.
  std::string SleeveName() const;
  /// `from`, moved `by` held sleeves along the reel of every sleeve.
  int Stepped(int from, int by) const;
  static int Stepped(int from, int by, std::span<const Sleeve* const> offered);

  void PreviousSleeve() { ChooseSleeve(Stepped(sleeveIndex_, -1)); }
  void NextSleeve() { ChooseSleeve(Stepped(sleeveIndex_, +1)); }
  void StepSleeve(int by) { ChooseSleeve(Stepped(sleeveIndex_, by)); }
  void ChooseSleeve(int index);
  void ChoosePlaymat(std::optional<std::string_view> key);
  void ChooseArena(std::optional<std::string_view> key);
  /// 0, 1 or 2; anything else is ignored.
  void ChooseSlot(int slot);
  /// Puts the card into the chosen slot, or takes it out when the slot holds it already.
  void Feature(std::string_view definitionId);

  /// The table dressing that the preview shows for the chosen deck: the shown sleeve, the deck's
  /// playmat or else the first, and its arena when it has a known one.
  std::optional<hosting::HeldDemo> Demo() const;

  std::span<const ui::Ref<>> Fan() const { return fanSlots_; }
  std::span<const ui::Ref<>> SlotDots() const { return dots_; }
  ui::Button& PreviewButton() const { return *preview_; }
  ui::Element& FeaturedGlow() const { return *featuredGlow_; }
  ui::Label& SlotHint() const { return *slotHint_; }
  ui::Element* Lit() const { return lit_.lock().get(); }

 private:
  void LightThePool();
  void Eye(bool touch);
  void Stack();
  /// One of the layers behind a fan slot: the glow of the chosen slot, or the shade of the others.
  ui::Ref<> Backing(std::string name, std::initializer_list<std::string_view> classes, float left,
                    Color colour);
  void Dot(int slot, bool touch);
  void HintLabel();
  void ReelSlot(int offset);
  void Raise();
  ui::Ref<> DressingRow(std::string name, std::string words, std::optional<std::string> picture,
                        bool on, std::function<void()> choose);
  ui::Ref<> Shelf(const decks::DeckDocument& deck);
  void Light(ui::Element& tile);
  void Unlight(const ui::Element& tile);
  void Relight();
  void Save(decks::DeckDocument& deck) { needs_.Save(deck); }

  Elements e_;
  Needs needs_;
  ui::Ref<> poolLight_;
  ui::Ref<> featuredGlow_;
  std::weak_ptr<ui::Element> lit_;
  ui::Ref<ui::Button> preview_;
  ui::Ref<ui::Label> slotHint_;
  std::vector<ui::Ref<>> fanSlots_;
  std::vector<ui::Ref<>> fanShades_;
  std::vector<ui::Ref<>> fanGlows_;
  std::vector<ui::Ref<>> dots_;
  std::vector<ui::Ref<>> reel_;
  int sleeveIndex_ = 0;
  int slot_ = 0;
  Connections connections_;
};

}  // namespace quennath::menus
