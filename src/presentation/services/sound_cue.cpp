/*
 * Turns a cue into its spelled name and a plain number into a cue, both checked against the cue
 * count, so that a number outside the enum never reads past the table.
 */
#include "presentation/services/sound_cue.h"

namespace quennath::presentation {
namespace {

// Indexed by the cue's number, so the order must match the enum's. An extra name fails to compile,
// but a missing one shifts those after it and leaves the last name empty.
constexpr std::array<std::string_view, kSoundCues> kNames{
    "UiHover",
    "UiClick",
    "UiClickBack",
    "UiToggle",
    "UiSliderTick",
    "ScreenTransition",
    "DialogOpen",
    "DialogClose",
    "Error",
    "LoginSuccess",
    "DeckCardAdd",
    "DeckCardRemove",
    "DeckSaved",
    "QueueStart",
    "MatchFound",
    "CountdownTick",
    "DuelLoad",
    "TargetLock",
    "PriorityMine",
    "OptionPick",
    "ConfirmOk",
    "PanelFold",
    "InspectOpen",
    "InspectClose",
    "RopeTick",
    "ConnectionLost",
    "Concede",
    "Victory",
    "Defeat",
    "Draw",
    "RatingUp",
    "RatingDown",
    "CoinFlip",
    "DeckShuffle",
    "CardDeal",
    "CardDraw",
    "CardFlip",
    "CardSlide",
    "CardToReserve",
    "CardToDiscard",
    "CardRevealed",
    "PlayCreature",
    "PlayLegend",
    "PlaySpell",
    "PlayWish",
    "PlayArena",
    "TrapSet",
    "TrapSpring",
    "EquipAttach",
    "ReserveFlip",
    "ReserveTurnDown",
    "Sacrifice",
    "EffectTrigger",
    "TurnStartMine",
    "TurnStartTheirs",
    "CardPickup",
    "MatTap",
    "StatusIgnite",
    "StatusGolden",
    "MatTapTempleOfThePhoenix",
    "MatTapTheColosseum",
    "StatusFrozen",
    "StatusFrostbite",
    "StatusPoison",
    "MatchOffered",
    "MatTapSkyPalace",
    "MatTapTheDarkWoods",
    "MatTapSuperfactory",
    "MatTapGraveyard",
};

}  // namespace

std::string_view NameOf(SoundCue cue) {
  // A negative number wraps to a huge one, so the single upper bound catches it too: -1 gives "?".
  const auto number = static_cast<std::size_t>(cue);
  return number < kNames.size() ? kNames[number] : std::string_view("?");
}

std::optional<SoundCue> CueNumbered(std::int64_t number) {
  // Checked at 64 bits, before the narrowing cast could turn 4294967296 into cue 0. The last
  // number accepted is 68.
  if (number < 0 || number >= kSoundCues) return std::nullopt;
  return static_cast<SoundCue>(number);
}

}  // namespace quennath::presentation
