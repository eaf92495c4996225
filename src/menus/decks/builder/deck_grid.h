#pragma once

#include <cstdint>
#include <optional>

#include "wire/enumerations.h"

namespace quennath::menus {

/// The deck builder's lanes. The numbers are the lanes' order on screen.
enum class DeckLane : std::int32_t { Main = 0, Legends = 1, Wishes = 2 };

/// The deck builder's column arithmetic, in interface units: how many lane and vault columns a
/// window holds, the gap after each lane tile, and how many tiles a lane stands. Plain functions
/// of sizes; any thread.
class DeckGrid {
 public:
  static constexpr int WideColumns = 10;
  static constexpr double PanelAspect = 1.6;
  static constexpr double AspectSlack = 0.005;

  static constexpr float LaneTileWidth = 55;
  static constexpr float TouchLaneTileWidth = 65;
  static constexpr float VaultTileWidth = 95;
  static constexpr int VaultColumns = 3;
  /// Kept for the hero column.
  static constexpr float SideWidth = 418;
  /// The least the collection column is given.
  static constexpr float CollectionWidth = 312;
  /// After every tile.
  static constexpr float TileMargin = 2;
  static constexpr float ScrollerWidth = 10;
  static constexpr float DeckMargin = 20;
  /// Below this a touch panel is not scaled, and its vault tiles keep their least width.
  static constexpr float ScaledPanelWidth = 1343.5f;

  /// Whether a window is wide: its ratio exceeds `PanelAspect` by more than `AspectSlack`.
  static bool Wider(double width, double height) { return Above(width, height, PanelAspect); }
  static bool Above(double width, double height, double ratio);

  /// The room the lanes have: fixed on a wide window, else what the hero and collection leave.
  static double LaneRoom(double width, double height);
  static int Columns(double width, double height);
  /// Lane columns of 57 units that fit in `room`; at least 1.
  static int Across(double room);
  /// The tiles a lane stands: its copies rounded up to whole rows with always one free tile, at
  /// most `cap`; with no columns, the lesser of the two.
  static int Tiles(int filled, int cap, int columns);
  static float LaneMargin(double width, double height);
  static float LanePitch(double width, double height) { return LaneMargin(width, height) + 55; }
  static float DeckWidth(int lanes) { return static_cast<float>(lanes) * 57 + 10; }
  /// Vault columns on a desktop window whose vault is not expanded.
  static int ShelvesAt(double width, double height);
  static int ShelvesExpanded(double width);
  /// The vault tile's width on touch: `VaultTileWidth` unless the panel is scaled, when the room
  /// is shared among whole columns in steps of 5.
  static float VaultTileIn(double room, bool scaled);

  /// The lane a kind of card goes in; none for a kind no deck holds.
  static std::optional<DeckLane> LaneOf(wire::CardKind kind);
  /// The lane's tile cap: 50, 10 or 3.
  static int CapOf(DeckLane lane);
};

}  // namespace quennath::menus
