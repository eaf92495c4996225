#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"
#include "presentation/cards/printed_face.h"
#include "wire/catalogue.h"
#include "wire/enumerations.h"

namespace quennath::presentation {

class LiveCardElement;

enum class CardFaceMode { Tile = 0, Hero = 1 };

/// The colour-vision modes that the resource inks are chosen for. The settings keep one as its
/// name in lower case.
enum class ColourVision { Off = 0, Protanopia = 1, Deuteranopia = 2, Tritanopia = 3 };

/// The inks of resources and health, one palette for each colour-vision mode. Static and
/// immutable; any thread.
class ResourcePalette {
 public:
  static Color Of(ResourceColour ink, ColourVision vision);
  /// The mode that the word names, whatever its case; `Off` for anything else.
  static ColourVision Vision(std::optional<std::string_view> word);
  /// The stored form: the mode's name in lower case.
  static std::string_view Value(ColourVision vision);
};

/// What a menu card face draws its card with, in the art leaf of its slot: a live card element,
/// unless a test or a measuring rig puts something else in its place. Main thread.
class CardPictures {
 public:
  virtual ~CardPictures() = default;

  /// With art that the card-art store gives.
  virtual void Show(ui::Element& leaf, const wire::CatalogueEntry& printing,
                    wire::Finish finish) = 0;
  /// Over art that the caller holds.
  virtual void ShowOver(ui::Element& leaf, const wire::CatalogueEntry& printing,
                        std::shared_ptr<render::Texture> art, wire::Finish finish) = 0;
  virtual void Clear(ui::Element& leaf) = 0;
  /// Swaps what two leaves show without drawing either again.
  virtual void Trade(ui::Element& leaf, ui::Element& other) = 0;
  virtual bool HasArt(ui::Element& leaf) const = 0;
};

/// The card widget of the menus, over a piece of a screen's tree. A tile shows the card as a live
/// card in its slot, with a count badge when the tree has one; a hero, the deck builder's large
/// card, also prints the card's words beside it in the tree's named elements: "card-name",
/// "taxonomy", "rules-text" with one row for each effect, "stats" and "serial-row".
///
/// Its words are bound through the menu words, so they are said again after a change of language.
/// Main thread; it lives as long as the screen that made it over the tree it was given.
class MenuCardFace {
 public:
  static constexpr Color Gold = Color::FromHex(0xFFD166);
  static constexpr Color Ink = Color::FromHex(0xF6EFE6);
  static constexpr Color InkStrong = Color::FromHex(0xFFFFFF);
  static constexpr Color InkFaint = Color::FromHex(0x8C7F72);

  static constexpr float Aspect = 0.71428573f;
  static constexpr float HeroWidth = 215;
  /// An effect's icon against its text's font size.
  static constexpr float MarkScale = 1.1f;
  static constexpr std::string_view AtkIconResource = "Menus/icons/sword";
  static constexpr std::string_view HpIconResource = "Menus/icons/hp";
  static constexpr std::string_view SlotClass = "card-slot";
  static constexpr std::string_view EmptyClass = "card-slot--empty";
  static constexpr std::string_view EffectsName = "rules-effects";
  static constexpr std::string_view EffectClass = "hero-effect";
  static constexpr std::string_view EffectIconClass = "hero-effect__icon";
  static constexpr std::string_view EffectTextClass = "hero-effect__text";
  static constexpr std::string_view EffectLinesClass = "hero-effect__lines";

  /// Throws `ArgumentError` on "root" for a hero over a tree that lacks one of its elements.
  /// `keywords` are the card set's, in English. It shows nothing at first.
  MenuCardFace(ui::Ref<> root, CardFaceMode mode, std::span<const std::string> keywords);
  MenuCardFace(ui::Ref<> root, CardFaceMode mode, std::span<const std::string> keywords,
               std::shared_ptr<CardPictures> pictures);
  MenuCardFace(const MenuCardFace&) = delete;
  MenuCardFace& operator=(const MenuCardFace&) = delete;

  CardFaceMode Mode() const { return mode_; }
  ui::Element& Root() const { return *root_; }
  ui::Element& Slot() const { return *slot_; }
  /// None while nothing is shown.
  const std::shared_ptr<const PrintedFace>& Printed() const { return printed_; }
  int Count() const { return count_; }
  wire::Finish Finish() const { return finish_; }
  // Each of these repaints, keeping whatever art was given.
  void SetPrinted(std::shared_ptr<const PrintedFace> printed);
  void SetCount(int count);
  void SetFinish(wire::Finish finish);
  ColourVision Vision() const { return vision_; }
  void SetVision(ColourVision vision);
  /// The live card in the slot while a printing is shown; the deck picture reads from it
  /// whether every face has finished drawing.
  LiveCardElement* Live() const;
  /// The element that holds the card's picture.
  ui::Element& ArtLeaf() const { return *art_; }
  /// A printing is shown and its live card has its art.
  bool HasArt() const;

  void Show(std::optional<wire::CatalogueEntry> printing, wire::Finish finish) {
    Show(std::move(printing), 0, finish);
  }
  void Show(std::optional<wire::CatalogueEntry> printing, int count, wire::Finish finish);
  /// Shows the printing over art that the caller holds, without a count.
  void Show(std::optional<wire::CatalogueEntry> printing, std::shared_ptr<render::Texture> artOnly,
            wire::Finish finish);
  void ShowNothing();
  bool Shows(const wire::CatalogueEntry& printing, wire::Finish finish) const;
  /// Swaps what two tiles show, their drawn live cards included, so nothing is drawn again while a
  /// list scrolls. Throws `InvalidOperationError` when either is a hero.
  void Trade(MenuCardFace& other);

  static float Height(float width) { return width / Aspect; }
  /// Gives the element a card's proportions at `width`, and keeps it from shrinking.
  static void Size(ui::Element& element, float width);
  /// The vector icon of an effect's trigger.
  static std::string TriggerIconResource(wire::Trigger trigger);

 private:
  struct Hero {
    ui::Ref<ui::TextElement> CardName;
    ui::Ref<ui::TextElement> Taxonomy;
    ui::Ref<ui::TextElement> RulesText;
    ui::Ref<> EffectRows;
    ui::Ref<ui::TextElement> ResourceWord;
    ui::Ref<ui::TextElement> ResourceValue;
    ui::Ref<ui::TextElement> ResourceSuffix;
    ui::Ref<> AtkBlock;
    ui::Ref<> HpBlock;
    ui::Ref<> HpIcon;
    ui::Ref<ui::TextElement> AtkValue;
    ui::Ref<ui::TextElement> HpValue;
    ui::Ref<ui::TextElement> Serial;
    ui::Ref<ui::TextElement> Artist;
    ui::Ref<ui::TextElement> SetCode;
  };

  void BuildHero();
  void BuildStats(ui::Element& stats);
  void BuildSerialRow(ui::Element& row);
  ui::Ref<> StatBlock(ui::Element& stats, std::string_view name, std::string_view icon, Color ink,
                      ui::Ref<ui::TextElement>& value);
  void FindArtLeaf();

  void Paint();
  void PaintPicture();
  void PaintBadge();
  void PaintWords();
  void PaintEffects();
  ui::Ref<> EffectRow(int at);
  void Refresh();

  ui::Ref<> root_;
  CardFaceMode mode_;
  std::shared_ptr<CardPictures> pictures_;
  std::vector<std::string> keywords_;
  ui::Ref<> slot_;
  ui::Ref<> art_;
  ui::Ref<ui::TextElement> countBadge_;
  std::unique_ptr<Hero> hero_;

  ColourVision vision_ = ColourVision::Off;
  bool artGiven_ = false;
  std::shared_ptr<render::Texture> givenArt_;
  std::shared_ptr<const PrintedFace> printed_;
  int count_ = 0;
  wire::Finish finish_ = wire::Finish::NonFoil;
};

}  // namespace quennath::presentation
