#pragma once

#include <map>
#include <vector>

#include "platform/ui/element.h"

namespace quennath::ui {
class Button;
class Label;
class TextField;
}  // namespace quennath::ui

namespace quennath::menus {

class DuelArt;
class RankLight;

/// Every element of "screens/Matchmaking.xml" that the screen and its parts write or hear, as the
/// screen looked them up. A plain holder: the screen fills it once, in the order of its lookups,
/// and hands each part the elements that part uses.
struct MatchmakingElements {
  ui::Ref<> Root;
  ui::Ref<ui::Label> Status;
  ui::Ref<ui::Label> Subject;
  ui::Ref<> Divider;

  // The standing's blocks.
  ui::Ref<> Idle;
  ui::Ref<> Searching;
  ui::Ref<> FoundState;
  ui::Ref<> OfferState;
  ui::Ref<> OfferChoices;
  ui::Ref<ui::Label> OfferWaiting;
  ui::Ref<ui::Label> OfferNotice;
  ui::Ref<> OfferRing;
  ui::Ref<ui::Label> OfferSeconds;
  ui::Ref<ui::Button> Accept;
  ui::Ref<ui::Button> Decline;
  ui::Ref<ui::Label> LockoutLine;

  // The lower pane.
  ui::Ref<> RecentPane;
  ui::Ref<> History;
  ui::Ref<> LiveList;
  ui::Ref<ui::Label> LiveEmpty;
  ui::Ref<> ReplayLoading;
  ui::Ref<> ReplayLoadingFill;
  ui::Ref<ui::Label> ReplayLoadingOpponent;
  ui::Ref<ui::Label> ReplayLoadingWhen;
  ui::Ref<ui::Label> ReplayLoadingCount;
  ui::Ref<ui::Button> ReplayLoadingCancel;

  // The search and the deck choice.
  ui::Ref<> CodeRow;
  ui::Ref<> NoDeck;
  ui::Ref<> TipRow;
  ui::Ref<> DeckList;
  ui::Ref<ui::Label> Timer;
  ui::Ref<ui::Label> Countdown;
  ui::Ref<ui::Label> OpenCode;
  ui::Ref<> CodeOpen;
  ui::Ref<ui::Label> Message;
  ui::Ref<> WinsStat;
  ui::Ref<> LossesStat;
  ui::Ref<> DrawsStat;
  ui::Ref<ui::Button> Find;
  ui::Ref<ui::Label> FindLabel;
  ui::Ref<ui::Button> Cancel;
  ui::Ref<ui::Button> Resume;
  ui::Ref<ui::Button> DeckManagerLink;
  ui::Ref<ui::Button> CopyButton;
  ui::Ref<ui::Label> CopyLabel;
  ui::Ref<ui::TextField> Code;

  // The two sides of a found match.
  ui::Ref<> YourSide;
  ui::Ref<ui::Label> YourName;
  ui::Ref<ui::Label> YourRank;
  ui::Ref<ui::Label> YourDeck;
  ui::Ref<> TheirSide;
  ui::Ref<ui::Label> TheirName;
  ui::Ref<ui::Label> TheirRank;
  ui::Ref<ui::Label> TheirDeck;

  // The rank badge and the counts.
  ui::Ref<> Badge;
  ui::Ref<ui::Label> BadgeRank;
  ui::Ref<ui::Label> BadgeElo;
  ui::Ref<ui::Label> BadgeNext;
  ui::Ref<ui::Label> BadgeRatio;
  ui::Ref<> BadgeProgress;
  ui::Ref<> BadgeFill;
  ui::Ref<ui::Label> QueueCount;
  ui::Ref<ui::Label> EstimatedWait;
  ui::Ref<ui::Label> Ping;
  ui::Ref<ui::Label> RecentCount;
  ui::Ref<> Centre;
  ui::Ref<ui::Label> LiveCount;
  ui::Ref<ui::Label> SearchingCaption;

  // The duel deck card and the rank panel, with what the screen put into them.
  ui::Ref<> DuelDeck;
  ui::Ref<ui::Label> DuelCaption;
  ui::Ref<ui::Label> DuelName;
  ui::Ref<ui::Label> DuelCounts;
  ui::Ref<DuelArt> Art;
  ui::Ref<> RankPanel;
  ui::Ref<RankLight> Light;
  ui::Ref<> RegionFoot;
  ui::Ref<> Signal;

  // What the bar moves, and the rows the construction fills.
  ui::Ref<> TabRow;
  ui::Ref<> CountHeader;
  ui::Ref<> CountRow;
  ui::Ref<> Regions;
  std::vector<ui::Ref<>> Segments;
};

}  // namespace quennath::menus
