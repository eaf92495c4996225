#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quennath::presentation {

/// A sound that the client asks for by meaning, never by file. The sound bank stores cues by these
/// numbers, so a cue keeps its number for good and new ones go at the end.
enum class SoundCue : std::int32_t {
  UiHover,
  UiClick,
  UiClickBack,
  UiToggle,
  UiSliderTick,
  ScreenTransition,
  DialogOpen,
  DialogClose,
  Error,
  LoginSuccess,
  DeckCardAdd,
  DeckCardRemove,
  DeckSaved,
  QueueStart,
  MatchFound,
  CountdownTick,
  DuelLoad,
  TargetLock,
  PriorityMine,
  OptionPick,
  ConfirmOk,
  PanelFold,
  InspectOpen,
  InspectClose,
  RopeTick,
  ConnectionLost,
  Concede,
  Victory,
  Defeat,
  Draw,
  RatingUp,
  RatingDown,
  CoinFlip,
  DeckShuffle,
  CardDeal,
  CardDraw,
  CardFlip,
  CardSlide,
  CardToReserve,
  CardToDiscard,
  CardRevealed,
  PlayCreature,
  PlayLegend,
  PlaySpell,
  PlayWish,
  PlayArena,
  TrapSet,
  TrapSpring,
  EquipAttach,
  ReserveFlip,
  ReserveTurnDown,
  Sacrifice,
  EffectTrigger,
  TurnStartMine,
  TurnStartTheirs,
  CardPickup,
  MatTap,
  StatusIgnite,
  StatusGolden,
  MatTapTempleOfThePhoenix,
  MatTapTheColosseum,
  StatusFrozen,
  StatusFrostbite,
  StatusPoison,
  MatchOffered,
  MatTapSkyPalace,
  MatTapTheDarkWoods,
  MatTapSuperfactory,
  MatTapGraveyard,
};

inline constexpr int kSoundCues = 69;

/// The two sets of clips for the same cues.
enum class SoundScheme : std::int32_t { Light, Dark };

/// Its name as the code spells it: "UiHover".
std::string_view NameOf(SoundCue cue);
/// None for a number that is no cue.
std::optional<SoundCue> CueNumbered(std::int64_t number);

}  // namespace quennath::presentation
