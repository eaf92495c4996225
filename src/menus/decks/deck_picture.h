#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/texture.h"
#include "platform/ui/element.h"
#include "platform/ui/panel.h"

namespace quennath::decks {
class DeckDocument;
class DeckGuidance;
}  // namespace quennath::decks

namespace quennath::presentation {
class MenuCardFace;
}

namespace quennath::ui {
class StyleSheet;
}

namespace quennath::menus {

/// Where everything of a deck's picture stands, in the picture's pixels: the logo, the name line,
/// and each section's head and rows of ten tiles. A plain value.
struct DeckPictureLayout {
  struct Section {
    std::int32_t Copies = 0;
    std::int32_t HeadTop = 0;
    /// One for each started group of ten copies.
    std::vector<std::int32_t> RowTops;
  };

  std::int32_t TileWidth = 0;
  std::int32_t LogoTop = 0;
  std::int32_t LogoWidth = 0;
  std::int32_t LogoHeight = 0;
  std::int32_t NameTop = 0;
  /// Main Deck, Legends, Wishes.
  std::array<Section, 3> Sections;
  std::int32_t Bottom = 0;

  std::int32_t Width() const { return 10 * TileWidth + 150; }
  std::int32_t GridWidth() const { return 10 * TileWidth + 90; }
  std::int32_t Height() const { return Bottom + 30; }
  std::int32_t TileHeight() const { return TileWidth / 5 * 7; }
  static constexpr std::int32_t Left = 30;
  std::int32_t LogoLeft() const { return (Width() - LogoWidth) / 2; }
};

/// One section of the picture: the key its elements are named by, its head's English words and
/// the modifier of its bar's colour.
struct DeckPictureSection {
  std::string_view Key;
  std::string_view Head;
  std::string_view Colour;
};

/// A composed picture: its tree, which the renderer hangs on a hidden panel, the card face of each
/// tile and the art it holds. Main thread; owned by the drawing that composed it.
class DeckPictureTree {
 public:
  DeckPictureTree(ui::Ref<> root, DeckPictureLayout layout,
                  std::vector<std::unique_ptr<presentation::MenuCardFace>> faces,
                  std::array<std::vector<ui::Ref<>>, 3> rows,
                  std::vector<std::shared_ptr<render::Texture>> art);
  ~DeckPictureTree();
  DeckPictureTree(const DeckPictureTree&) = delete;
  DeckPictureTree& operator=(const DeckPictureTree&) = delete;

  const ui::Ref<>& Root() const { return root_; }
  const DeckPictureLayout& Layout() const { return layout_; }
  /// In drawing order.
  std::span<const std::unique_ptr<presentation::MenuCardFace>> Faces() const { return faces_; }
  const std::array<std::vector<ui::Ref<>>, 3>& Rows() const { return rows_; }
  std::span<const std::shared_ptr<render::Texture>> Art() const { return art_; }
  bool Disposed() const { return disposed_; }

  /// On a panel, laid out at the picture's size, and every live card drawn, settled and whole.
  bool Drawn() const;
  /// How often the tiles' live cards have painted, all told.
  int Draws() const;
  /// Takes the tree off its panel and gives its art back; once.
  void Dispose();

 private:
  ui::Ref<> root_;
  DeckPictureLayout layout_;
  std::vector<std::unique_ptr<presentation::MenuCardFace>> faces_;
  std::array<std::vector<ui::Ref<>>, 3> rows_;
  std::vector<std::shared_ptr<render::Texture>> art_;
  bool disposed_ = false;
};

/// The picture a deck is shared as: the game's logo, the deck's name, and every copy of its cards
/// as a small face, in the sections Main Deck, Legends and Wishes, on an opaque ground. This lays
/// it out, composes its tree, and makes and reads the film it is drawn into. Static; main thread.
class DeckPicture {
 public:
  static constexpr std::int32_t Width = 1000;
  static constexpr std::int32_t MostHeight = 1500;
  /// The tallest film that every device can draw into; a deck whose picture would be taller is
  /// refused before anything is made for it.
  static constexpr std::int32_t MostFilmHeight = 2048;
  static constexpr std::int32_t Columns = 10;
  static constexpr std::int32_t Margin = 30;
  static constexpr std::int32_t Gutter = 10;
  static constexpr float LogoAspect = 0.35776076f;
  static constexpr std::int32_t LogoGap = 24;
  static constexpr std::int32_t NameHeight = 56;
  static constexpr std::int32_t NameSize = 38;
  static constexpr std::int32_t NameGap = 14;
  static constexpr std::int32_t HeadHeight = 34;
  static constexpr std::int32_t HeadGap = 10;
  static constexpr std::int32_t SectionGap = 22;
  static constexpr std::string_view Name = "deck-picture";
  static constexpr std::string_view LogoResource = "Menus/images/Simple Logo Alt";
  /// The picture's own sheet, added after the menus' sheets it is given.
  static constexpr std::string_view StyleResource = "styles/deck_picture.css";
  static constexpr Color Ground = Color::FromBytes(12, 8, 6, 255);
  static constexpr std::int32_t WidestTile = 85;
  static constexpr std::string_view FilmName = "Deck picture";
  static constexpr std::string_view PanelName = "Deck picture panel";

  static constexpr std::array<DeckPictureSection, 3> Sections{{
      {"main", "MAIN DECK", "main"},
      {"legends", "LEGENDS", "legend"},
      {"wishes", "WISHES", "wish"},
  }};

  /// The widest tile, in steps of five, whose picture is at most `MostHeight` tall; the
  /// narrowest, five, when none is.
  static DeckPictureLayout Lay(std::int64_t main, std::int64_t legends, std::int64_t wishes);
  /// Throws `ArgumentOutOfRangeError` on "tile" for one that is not a positive multiple of five.
  static DeckPictureLayout LayAt(std::int32_t tile, std::int64_t main, std::int64_t legends,
                                 std::int64_t wishes);
  /// Toward zero.
  static std::int32_t FloorFive(std::int32_t value);

  /// The picture's tree, on no panel yet. Throws `ArgumentError` on "deck" for a deck whose
  /// picture would be taller than `MostFilmHeight`.
  static std::unique_ptr<DeckPictureTree> Compose(
      const decks::DeckDocument& deck, const decks::DeckGuidance& guidance,
      std::span<const std::shared_ptr<const ui::StyleSheet>> styles);
  /// The sheets of the element and of every element above it, outermost first, each once.
  static std::vector<std::shared_ptr<const ui::StyleSheet>> StylesOf(const ui::Element* element);

  /// A render texture of the picture's size. Throws `ArgumentError` on "layout" for one taller
  /// than `MostFilmHeight`.
  static std::shared_ptr<render::Texture> Film(const DeckPictureLayout& layout);
  /// The menus' panel settings, drawing into `film` at one pixel a unit, beneath the menus.
  static ui::PanelSettings Panel(const ui::Panel& shared, std::shared_ptr<render::Texture> film);
  /// The film's content as an opaque PNG. Throws `ArgumentError` on "film" for none, or for one
  /// that is empty or wider than `Width`.
  static std::vector<std::byte> Read(const std::shared_ptr<render::Texture>& film);
  /// Takes the film from the panel settings and gives its memory back.
  static void Discard(std::optional<ui::PanelSettings>& panel,
                      std::shared_ptr<render::Texture>& film);
};

}  // namespace quennath::menus
