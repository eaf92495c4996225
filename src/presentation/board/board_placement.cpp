/*
 * Builds the scene objects for a board's zones and puts them in their places. EnsureGroups comes
 * first, because ZoneAt hangs new zones under the groups or the board it records. A zone is then
 * held by address, in order of making and, for a grouped kind, among its group's members by slot;
 * ZoneAt and RetireZones update these lists together. After a drawing, LayOutGroups places the
 * zones and StandCards the cards in them, while Restand repeats both for the rows whose cards can
 * turn up. Distances come from the look's layouts, mirrored for the seat opposite the viewer.
 */
#include "presentation/board/board_placement.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/errors.h"
#include "platform/scene/object.h"
#include "presentation/board/board_look.h"
#include "presentation/board/card_entity.h"
#include "presentation/board/card_model.h"

namespace quennath::presentation {
namespace {

std::string SideName(TableSide side) {
  switch (side) {
    case TableSide::Near: return "Near";
    case TableSide::Far: return "Far";
    case TableSide::Neither: return "Neither";
  }
  // A value outside the three enumerators prints as its number, 7 as "7", so an error message can
  // still tell what it met.
  return std::to_string(static_cast<int>(side));
}

bool Grouped(ZoneKind kind) {
  return std::ranges::find(kGroupedKinds, kind) != kGroupedKinds.end();
}

std::string GroupedKindsList() {
  std::string list;
  for (const ZoneKind kind : kGroupedKinds) list += (list.empty() ? "" : ", ") + NameOf(kind);
  return list;
}

std::string GroupName(std::optional<wire::PlayerId> owner, ZoneKind kind) {
  return owner ? wire::Name(*owner) + " " + NameOf(kind) : NameOf(kind);
}

/// Where a zone stands among its group's members: before the first whose slot is not lower.
std::size_t InsertionPlace(const CardZoneGroup::Zones& members, int slot) {
  std::size_t place = 0;
  // With slots 0, 1 and 3 standing, slot 2 stops at the member holding 3 and gets place 2; slot 4
  // runs to the end and gets place 3, an append. A dead handle or a zone without an address cannot
  // stop the search but still counts, since the result must index the vector as it is.
  for (; place < members.size(); ++place) {
    const CardZone* member = members[place].Get();
    if (member && member->HasAddress() && member->Address().Slot() >= slot) break;
  }
  return place;
}

}  // namespace

CardZoneGroup* BoardPlacement::Group(std::optional<wire::PlayerId> owner, ZoneKind kind) const {
  for (const auto& handle : groups_) {
    CardZoneGroup* group = handle.Get();
    // Owners compare as optionals: two absent owners are equal and an absent one never equals a
    // seat, so a shared group is found only by asking with no owner.
    if (group && group->Owner() == owner && group->Kind() == kind) return group;
  }
  return nullptr;
}

CardZone* BoardPlacement::Zone(const ZoneAddress& at) const {
  // Null covers two cases, an address never recorded and a recorded zone whose object is gone.
  // ZoneAt tells them apart.
  const auto found = byAddress_.find(at);
  return found == byAddress_.end() ? nullptr : found->second.Get();
}

DuelSide& BoardPlacement::Side(wire::PlayerId player) const {
  for (const auto& handle : sides_) {
    if (DuelSide* side = handle.Get(); side && side->Player() == player) return *side;
  }
  throw InvalidOperationError(
      "this presenter has been shown no view, so neither duelist has a side on it yet");
}

CardZone* BoardPlacement::ZoneHolding(const CardEntity& card) const {
  for (const auto& handle : ordered_) {
    CardZone* zone = handle.Get();
    if (!zone) continue;
    const bool holds = std::ranges::any_of(
        zone->Cards(), [&](const auto& standing) { return standing.Get() == &card; });
    if (holds) return zone;
  }
  return nullptr;
}

void BoardPlacement::EnsureGroups(scene::Object& board) {
  // Set on each call, ahead of the early return, because GroupFor, ZoneAt and TurnedBack reach the
  // board through it later.
  board_ = board;
  if (!groups_.empty()) return;
  // Adopting comes before making: GroupFor first looks for a group of the same owner and kind, so
  // an authored one is reused and just the missing ones are created.
  AdoptTheScenesGroups(board);
  const wire::PlayerId viewer = shown_.Viewer();
  for (const ZoneKind kind : kGroupedKinds) {
    if (Shared(kind)) {
      GroupFor(std::nullopt, kind);
      continue;
    }
    GroupFor(viewer, kind);
    GroupFor(wire::Other(viewer), kind);
  }
}

void BoardPlacement::AdoptTheScenesGroups(scene::Object& board) {
  const std::vector<CardZoneGroup*> authored = board.FindAllBelow<CardZoneGroup>();
  // This first pass only checks. A throw from it leaves groups_ empty, so the next EnsureGroups
  // starts again from the scene.
  for (std::size_t index = 0; index < authored.size(); ++index) {
    const CardZoneGroup& group = *authored[index];
    RefuseAnUnplaceableGroup(group);
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
      const CardZoneGroup& before = *authored[earlier];
      // Side stands in for the owner here, since owners are given out in the second pass. Each
      // pair is compared once, the later group against the earlier.
      if (before.Kind() != group.Kind() || before.Side() != group.Side()) continue;
      throw InvalidOperationError(fmt::format(
          "two zone groups under this board both collect the {} side's {} zones: {} and {}. Which "
          "of them the presenter filled would decide where half of that kind's cards stood, so a "
          "board with two of one group is a scene to fix rather than a choice this layer makes",
          SideName(group.Side()), NameOf(group.Kind()), before.GroupObject().Path(),
          group.GroupObject().Path()));
    }
  }
  const wire::PlayerId viewer = shown_.Viewer();
  for (CardZoneGroup* group : authored) {
    // The checks have left Neither to shared kinds alone, so an owner still absent after the next
    // two lines means a group of no seat. No height is set on an authored group; HeightOf serves
    // the ones made in GroupFor.
    std::optional<wire::PlayerId> owner;
    if (group->Side() == TableSide::Near) owner = viewer;
    if (group->Side() == TableSide::Far) owner = wire::Other(viewer);
    group->Collect(owner, group->Kind(), group->Side());
    groups_.emplace_back(*group);
  }
}

void BoardPlacement::RefuseAnUnplaceableGroup(const CardZoneGroup& group) const {
  const std::string path = group.GroupObject().Path();
  const std::string kind = NameOf(group.Kind());
  // Asked first, because the side checks below have a meaning just for kinds that get a group.
  if (!Grouped(group.Kind())) {
    throw InvalidOperationError(fmt::format(
        "the zone group {} collects {} zones, which this board gathers into no group and gives no "
        "place on the table. The kinds it does gather are {}, which is every kind of a duel "
        "except {}: that one holds cards the engine has shown this viewer out of somewhere the "
        "view names no place for (ruling R127), so there is nowhere for a group of them to stand "
        "and nothing for a scene to place",
        path, kind, GroupedKindsList(), NameOf(ZoneKind::Revealed)));
  }
  // This check and the next enforce the pairing that SideOf produces for made groups: Neither for
  // a shared kind, a player's side for the rest. The choice of owner in AdoptTheScenesGroups
  // relies on it.
  if (Shared(group.Kind()) && group.Side() != TableSide::Neither) {
    throw InvalidOperationError(fmt::format(
        "the zone group {} collects {} zones and is authored on the {} side of the table. The {} "
        "belongs to no player — both seats see the one card the same way up, and a side would "
        "mirror it for one of them — so its side is {}",
        path, kind, SideName(group.Side()), kind, SideName(TableSide::Neither)));
  }
  if (!Shared(group.Kind()) && group.Side() == TableSide::Neither) {
    throw InvalidOperationError(fmt::format(
        "the zone group {} collects {} zones and is authored on neither side of the table. Each "
        "player has a {} and a group holds one player's, so a group of that kind on no side names "
        "no zones at all",
        path, kind, kind));
  }
}

CardZoneGroup& BoardPlacement::GroupFor(std::optional<wire::PlayerId> owner, ZoneKind kind) {
  if (CardZoneGroup* group = Group(owner, kind)) return *group;
  // Worked out before the child is added: HeightOf throws for a kind without a height, and that
  // must not leave an empty object under the board.
  const float height = HeightOf(owner, kind);
  scene::Object& made = board_->AddChild(GroupName(owner, kind));
  made.SetLocalPosition(Vec3{0, height, 0});
  CardZoneGroup& group = made.Add<CardZoneGroup>();
  // The group has to know its owner and kind before it is of use in groups_, because Group finds
  // it by comparing those two.
  group.Collect(owner, kind, SideOf(owner, kind));
  groups_.emplace_back(group);
  return group;
}

float BoardPlacement::HeightOf(std::optional<wire::PlayerId> owner, ZoneKind kind) const {
  const BoardLayouts& layouts = look_.Layouts;
  float height = 0;
  switch (kind) {
    case ZoneKind::Hand: height = layouts.Hand.HeightOffset(); break;
    case ZoneKind::Army: height = layouts.Army.HeightOffset(); break;
    case ZoneKind::TrapZone: height = layouts.Traps.HeightOffset(); break;
    case ZoneKind::Legend: height = layouts.Legend.HeightOffset(); break;
    case ZoneKind::Reserve: height = layouts.Reserve.HeightOffset(); break;
    case ZoneKind::Arena: height = layouts.Arena.HeightOffset(); break;
    case ZoneKind::Discard:
    case ZoneKind::Exile:
    case ZoneKind::MainDeck:
    case ZoneKind::NexusDeck: break;
    default:
      throw InvalidOperationError(
          "a group of " + NameOf(kind) +
          " was made and there is no height for that kind. Every grouped kind either takes the "
          "height its layout states or is one of the four this board stands on its own origin");
  }
  // An offset of 0.2 stays 0.2 for the viewer's group and becomes −0.2 for the opposite seat's. A
  // shared group has no owner, so it keeps the plain sign.
  return Across(owner) ? -height : height;
}

TableSide BoardPlacement::SideOf(std::optional<wire::PlayerId> owner, ZoneKind kind) const {
  if (Shared(kind)) return TableSide::Neither;
  return Across(owner) ? TableSide::Far : TableSide::Near;
}

bool BoardPlacement::Across(std::optional<wire::PlayerId> owner) const {
  // While the shown board is not bound, the viewer is not asked for and each owner counts as near.
  return owner && shown_.Bound() && *owner != shown_.Viewer();
}

void BoardPlacement::EnsureSides(scene::Object& board) {
  // The seats are read at the first call; later calls keep the sides made then.
  if (!sides_.empty()) return;
  const wire::PlayerId viewer = shown_.Viewer();
  for (const wire::PlayerId seat : {viewer, wire::Other(viewer)}) {
    DuelSide& side = board.AddChild(wire::Name(seat) + " side").Add<DuelSide>();
    side.Stand(seat);
    sides_.emplace_back(side);
  }
}

CardZone& BoardPlacement::ZoneAt(const ZoneAddress& at) {
  // A live zone is returned as it stands, so asking twice for one address makes one object.
  if (CardZone* zone = Zone(at)) return *zone;
  if (const auto gone = byAddress_.find(at); gone != byAddress_.end()) {
    // Something else destroyed the zone's object: forget it everywhere, or every later drawing
    // would make the zone again beside it.
    const scene::Handle<CardZone> dead = gone->second;
    byAddress_.erase(gone);
    std::erase(ordered_, dead);
    if (CardZoneGroup* group = Group(at.Owner(), at.Kind())) std::erase(group->Members(), dead);
  }
  // A kind without a group hangs straight under the board, which EnsureGroups must have recorded
  // by now.
  CardZoneGroup* group = Grouped(at.Kind()) ? &GroupFor(at.Owner(), at.Kind()) : nullptr;
  scene::Object& parent = group ? group->GroupObject() : *board_;
  scene::Object& made = parent.AddChild(at.Print());
  CardZone& zone = made.Add<CardZone>(at);
  byAddress_.emplace(at, zone);
  // This list keeps the order of making whatever the slot; the group's members are the ones kept
  // in slot order.
  ordered_.emplace_back(zone);
  if (group) {
    auto& members = group->Members();
    const std::size_t place = InsertionPlace(members, at.Slot());
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(place), zone);
    // The object takes the same index among the group's children as its zone has among the
    // members. Slot 1, made after slots 0 and 2, goes to index 1 in both.
    made.SetSiblingIndex(place);
  }
  return zone;
}

void BoardPlacement::RetireZones(const std::unordered_set<ZoneAddress>& standing) {
  Zones emptied;
  // Gathered first and removed afterwards, since erasing from ordered_ inside this loop would
  // invalidate its iterators. Handles whose zone is already gone are gathered too.
  for (const auto& handle : ordered_) {
    const CardZone* zone = handle.Get();
    if (!zone || !standing.contains(zone->Address())) emptied.push_back(handle);
  }
  for (const auto& handle : emptied) {
    std::erase(ordered_, handle);
    CardZone* zone = handle.Get();
    // A zone already gone cannot tell its address, so its entry in byAddress_ stays until ZoneAt
    // is asked for that address and clears it.
    if (!zone) continue;
    // The zone leaves the map and its group before its object is destroyed, so neither still lists
    // it when the object goes.
    const ZoneAddress at = zone->Address();
    byAddress_.erase(at);
    if (CardZoneGroup* group = Group(at.Owner(), at.Kind())) std::erase(group->Members(), handle);
    zone->Owner().Destroy();
  }
}

void BoardPlacement::LayOutGroups(const TurnedUpCards& turnedUp,
                                  const CardEntity* uppermost) const {
  for (const auto& handle : groups_) {
    if (CardZoneGroup* group = handle.Get()) LayOut(*group, turnedUp, uppermost);
  }
}

void BoardPlacement::LayOut(CardZoneGroup& group, const TurnedUpCards& turnedUp,
                            const CardEntity* uppermost) const {
  const BoardLayouts& layouts = look_.Layouts;
  const bool mirrored = Across(group.Owner());
  const ZoneMembers zones = group.Members();
  // The turned-up cards are passed just to the trap and Reserve rows. Army and legend slots use
  // the creature slot width, while the trap, Reserve and arena rows use the card's width.
  switch (group.Kind()) {
    case ZoneKind::Hand: layouts.Hand.LayOut(zones, mirrored, TurnedBack(group)); break;
    case ZoneKind::Army: layouts.Army.LayOut(zones, CreatureSlotWidth(), mirrored, nullptr); break;
    case ZoneKind::TrapZone:
      layouts.Traps.LayOut(zones, look_.CardWidth, mirrored, &turnedUp);
      break;
    case ZoneKind::Legend:
      layouts.Legend.LayOut(zones, CreatureSlotWidth(), mirrored, nullptr);
      break;
    case ZoneKind::Reserve:
      layouts.Reserve.LayOut(zones, look_.CardWidth, look_.CardThickness, mirrored, &turnedUp,
                             uppermost);
      break;
    case ZoneKind::Arena: layouts.Arena.LayOut(zones, look_.CardWidth, mirrored, nullptr); break;
    // The remaining kinds have no row to spread, so their zones keep the place they already have.
    default: break;
  }
}

void BoardPlacement::StandCards(const std::optional<wire::BattleView>& battle) const {
  for (const auto& handle : ordered_) {
    CardZone* zone = handle.Get();
    if (!zone) continue;
    // Wearers are stood first, then what they wear. Equipment is not among the zone's cards, so
    // StandIn does not reach it and its scale and fade are set below.
    StandIn(*zone, battle);
    for (const auto& card : zone->Cards()) {
      const CardEntity* wearer = card.Get();
      if (!wearer) continue;
      look_.Layouts.Equipment.LayOut(wearer->AttachedEquipment(), look_.CardWidth,
                                     look_.CardHeight);
      for (const auto& worn : wearer->AttachedEquipment()) {
        CardEntity* piece = worn.Get();
        if (!piece) continue;
        piece->Owner().SetLocalScale(Vec3{1});
        if (CardModel* model = piece->Model()) model->Fade(1);
      }
    }
  }
}

void BoardPlacement::StandIn(CardZone& zone, const std::optional<wire::BattleView>& battle) const {
  const ZoneKind kind = zone.Address().Kind();
  // A deck is spaced as one pile by card thickness, and its cards are given no stance of their
  // own.
  if (Stacked(kind)) {
    DeckStack::LayOut(zone.Cards(), look_.CardThickness);
  } else {
    for (const auto& handle : zone.Cards()) {
      if (CardEntity* card = handle.Get())
        look_.Layouts.Stance.LayOut(*card, look_.CardHeight, Fighting(battle, *card));
    }
  }
  const bool shown = !Undrawn(kind);
  for (const auto& handle : zone.Cards()) {
    CardEntity* card = handle.Get();
    if (!card) continue;
    // Scale and fade are written on each pass, for shown kinds as well, so a card that moves from
    // the discard to the army goes from scale 0 back to 1.
    card->Owner().SetLocalScale(Vec3{shown ? 1.F : 0.F});
    if (CardModel* model = card->Model()) model->Fade(shown ? 1 : 0);
  }
}

void BoardPlacement::Restand(const TurnedUpCards& turnedUp, const CardEntity* uppermost,
                             const std::optional<wire::BattleView>& battle) const {
  const BoardLayouts& layouts = look_.Layouts;
  const bool replaying = shown_.Sight() == BoardSight::Replay;
  for (const auto& handle : groups_) {
    CardZoneGroup* group = handle.Get();
    if (!group) continue;
    const bool mirrored = Across(group->Owner());
    if (group->Kind() == ZoneKind::Reserve) {
      layouts.Reserve.LayOut(group->Members(), look_.CardWidth, look_.CardThickness, mirrored,
                             &turnedUp, uppermost);
    } else if (group->Kind() == ZoneKind::TrapZone && replaying) {
      layouts.Traps.LayOut(group->Members(), look_.CardWidth, mirrored, &turnedUp);
    } else {
      // Skips StandGroup as well: a row that was not laid out again keeps its cards as they stand.
      continue;
    }
    StandGroup(*group, battle);
  }
}

void BoardPlacement::StandGroup(const CardZoneGroup& group,
                                const std::optional<wire::BattleView>& battle) const {
  for (const auto& handle : group.Members()) {
    if (CardZone* zone = handle.Get()) StandIn(*zone, battle);
  }
}

Pose BoardPlacement::PlaceOf(ZoneKind kind, int place, int places, bool showsItsFace,
                             bool mirrored) const {
  const BoardLayouts& layouts = look_.Layouts;
  switch (kind) {
    // A hand ignores showsItsFace and is taken here as not turned back; HandPlaceOf looks at the
    // actual group for that.
    case ZoneKind::Hand: return layouts.Hand.PlaceOf(place, places, mirrored, false);
    case ZoneKind::Army:
      return layouts.Army.PlaceOf(place, places, CreatureSlotWidth(), showsItsFace, mirrored);
    case ZoneKind::TrapZone:
      return layouts.Traps.PlaceOf(place, places, look_.CardWidth, showsItsFace, mirrored);
    case ZoneKind::Legend:
      return layouts.Legend.PlaceOf(place, places, CreatureSlotWidth(), showsItsFace, mirrored);
    case ZoneKind::Reserve:
      return layouts.Reserve.PlaceOf(place, places, look_.CardWidth, look_.CardThickness,
                                     showsItsFace, mirrored);
    case ZoneKind::Arena:
      return layouts.Arena.PlaceOf(place, places, look_.CardWidth, showsItsFace, mirrored);
    case ZoneKind::Discard:
    case ZoneKind::Exile:
    case ZoneKind::MainDeck:
    case ZoneKind::NexusDeck: return {};
    default: break;
  }
  throw InvalidOperationError(
      "this board was asked where a group of " + NameOf(kind) +
      " puts its places, and it gathers no group of that kind. Every grouped kind is either laid "
      "out by one of this presenter's six layouts or is a group of one place on its own origin");
}

Pose BoardPlacement::HandPlaceOf(std::optional<wire::PlayerId> owner, int place, int places) const {
  const CardZoneGroup* hand = Group(owner, ZoneKind::Hand);
  // With no hand group yet there is no facing to measure, so the hand counts as not turned back.
  const bool turnedBack = hand && TurnedBack(*hand);
  return look_.Layouts.Hand.PlaceOf(place, places, Across(owner), turnedBack);
}

Mat4 BoardPlacement::RestingFrame(const CardZone& zone, const TurnedUpCards& kept) const {
  const scene::Object& object = zone.Owner();
  const ZoneAddress& at = zone.Address();
  // The zone's present frame may be that of a card turned up for the moment, so for these two rows
  // the pose is worked out afresh from the layout. Nothing is moved.
  const bool row = at.Kind() == ZoneKind::TrapZone || at.Kind() == ZoneKind::Reserve;
  const CardZoneGroup* group = row ? Group(at.Owner(), at.Kind()) : nullptr;
  const scene::Object* parent = object.Parent();
  if (!group || !parent) return object.LocalToWorld();
  const auto& members = group->Members();
  const auto found =
      std::ranges::find_if(members, [&](const auto& member) { return member.Get() == &zone; });
  // A zone its group does not list has no index in the row, so its present frame is the answer.
  if (found == members.end()) return object.LocalToWorld();
  // The index among the members is the place in the row, which holds because ZoneAt inserts by
  // slot: the third of five zones gives place 2 of 5.
  const int place = static_cast<int>(found - members.begin());
  const int places = static_cast<int>(members.size());
  const bool mirrored = Across(at.Owner());
  const BoardLayouts& layouts = look_.Layouts;
  // A Reserve card's face is judged with `kept`, while a trap is judged with no set at all, so
  // `kept` has no bearing on traps.
  const Pose resting =
      at.Kind() == ZoneKind::Reserve
          ? layouts.Reserve.PlaceOf(place, places, look_.CardWidth, look_.CardThickness,
                                    ReserveRow::ShowsItsFace(zone, &kept), mirrored)
          : layouts.Traps.PlaceOf(place, places, look_.CardWidth,
                                  SlotRow::ShowsItsFace(zone, nullptr), mirrored);
  // The pose is stated in the parent's frame, so the parent's world matrix goes on the left. The
  // zone's present scale is carried over.
  return parent->LocalToWorld() * resting.Matrix(object.LocalScale());
}

bool BoardPlacement::TurnedBack(const CardZoneGroup& group) const {
  if (group.Kind() != ZoneKind::Hand || shown_.Sight() != BoardSight::Replay) return false;
  if (!Across(group.Owner()) || !board_) return false;
  // Negative when the two forwards are more than a quarter turn apart: opposite unit vectors give
  // −1 and count as turned back, perpendicular ones give 0 and do not.
  return glm::dot(group.GroupObject().Forward(), board_->Forward()) < 0;
}

bool BoardPlacement::Stacked(ZoneKind kind) {
  return kind == ZoneKind::MainDeck || kind == ZoneKind::NexusDeck;
}

bool BoardPlacement::Undrawn(ZoneKind kind) {
  return kind == ZoneKind::Discard || kind == ZoneKind::Exile || kind == ZoneKind::Revealed;
}

bool BoardPlacement::Shared(ZoneKind kind) { return kind == ZoneKind::Arena; }

bool BoardPlacement::Piled(ZoneKind kind) {
  // Not the opposite of Undrawn: the discard and the exile are in both sets, revealed zones just
  // in that one and decks just in this one.
  return kind == ZoneKind::Discard || kind == ZoneKind::Exile || Stacked(kind);
}

bool BoardPlacement::Fighting(const std::optional<wire::BattleView>& battle,
                              const CardEntity& card) {
  const std::optional<wire::CardInstanceId> id = card.InstanceId();
  // A card without a known id matches nobody; the test also keeps the line below from reading an
  // empty optional.
  if (!battle || !id) return false;
  return *id == battle->Attacker || (battle->Blocker && *id == *battle->Blocker);
}

float BoardPlacement::CreatureSlotWidth() const {
  // A slot this wide has room for a card upright or turned by a quarter: a card of 2 by 3 gets a
  // slot of 3.
  return std::max(look_.CardWidth, look_.CardHeight);
}

}  // namespace quennath::presentation
