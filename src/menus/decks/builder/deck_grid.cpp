/*
 * Works out column counts, gaps and tile counts from window sizes, and maps card kinds to lanes.
 * Wider picks the branch: a wide window fixes the lanes at ten columns and lets the vault grow,
 * while a narrower one fits lanes into what is left. Nothing is stored between calls.
 */
#include "menus/decks/builder/deck_grid.h"

#include <algorithm>
#include <cmath>

namespace quennath::menus {
namespace {

// Tile width plus the 2-unit margin: 55 + 2 here and 95 + 2 for the vault.
constexpr double kLanePitch = 57;
constexpr double kVaultPitch = 97;

int Truncated(double value) { return static_cast<int>(std::trunc(value)); }

// Written as negated comparisons so that NaN counts as unresolved too, along with zero and
// negative sizes.
bool Unresolved(double width, double height) { return !(width > 0) || !(height > 0); }

}  // namespace

bool DeckGrid::Above(double width, double height, double ratio) {
  return width > 0 && height > 0 && width / height - ratio > AspectSlack;
}

// 570 is ten columns of 57. A 1280 by 800 window is not wide and leaves 1280 - 418 - 312 - 10 =
// 540, which holds 9.
double DeckGrid::LaneRoom(double width, double height) {
  if (Unresolved(width, height) || Wider(width, height)) return 570;
  return width - SideWidth - CollectionWidth - ScrollerWidth;
}

int DeckGrid::Columns(double width, double height) {
  if (Unresolved(width, height) || Wider(width, height)) return WideColumns;
  return Across(LaneRoom(width, height));
}

int DeckGrid::Across(double room) { return std::max(1, Truncated(room / kLanePitch)); }

int DeckGrid::Tiles(int filled, int cap, int columns) {
  if (columns < 1) return std::min(filled, cap);
  // Adding a whole row before dividing leaves a free tile: with 9 columns, 8 copies give 9 tiles
  // and 9 give 18. The cap wins, so 45 copies give 50, not 54.
  const long rounded = (static_cast<long>(filled) + columns) / columns * columns;
  return static_cast<int>(std::min<long>(rounded, cap));
}

float DeckGrid::LaneMargin(double width, double height) {
  const int columns = Columns(width, height);
  // Shares the leftover among the columns: (540 - 495) / 9 = 5.
  const double margin = std::floor((LaneRoom(width, height) - 55.0 * columns) / columns);
  return static_cast<float>(std::max(2.0, margin));
}

int DeckGrid::ShelvesAt(double width, double height) {
  if (!Wider(width, height)) return VaultColumns;
  const double room = width - SideWidth - DeckWidth(Columns(width, height)) - ScrollerWidth;
  return std::max(VaultColumns, Truncated(room / kVaultPitch));
}

int DeckGrid::ShelvesExpanded(double width) {
  return std::max(VaultColumns,
                  Truncated((width - (SideWidth - DeckMargin) - ScrollerWidth) / kVaultPitch));
}

float DeckGrid::VaultTileIn(double room, bool scaled) {
  if (!scaled) return VaultTileWidth;
  const int shelves = std::max(1, Truncated(room / kVaultPitch));
  // A room of 570 holds 5 columns; 570 / 5 - 2 = 112, stepped down to 110.
  const double width = std::floor((room / shelves - TileMargin) / 5) * 5;
  return static_cast<float>(std::max<double>(VaultTileWidth, width));
}

std::optional<DeckLane> DeckGrid::LaneOf(wire::CardKind kind) {
  switch (kind) {
    case wire::CardKind::Creature:
    case wire::CardKind::Spell:
    case wire::CardKind::Trap:
    case wire::CardKind::Equipment:
    case wire::CardKind::Arena: return DeckLane::Main;
    case wire::CardKind::LegendaryCreature: return DeckLane::Legends;
    case wire::CardKind::Wish: return DeckLane::Wishes;
  }
  return std::nullopt;
}

int DeckGrid::CapOf(DeckLane lane) {
  switch (lane) {
    case DeckLane::Legends: return 10;
    case DeckLane::Wishes: return 3;
    case DeckLane::Main: break;
  }
  return 50;
}

}  // namespace quennath::menus
