/*
 * Builds the matchmaking screen from a loaded element tree and ties its parts together.
 * Construction looks the elements up, makes the parts over them, connects the events and then
 * shows the opening state, and each stage reads what the earlier ones stored. Parts that need one
 * another are joined by lambdas that read the member pointers when called, not when made. Presses
 * start tasks in scope_, and the latest of those started through Work is kept in working_. Refresh
 * drops what belonged to a former account before it draws the new one. There are two ways out:
 * LeaveAsync cancels within the scope, while Closed hands a last withdrawal to a worker and waits
 * a bounded time.
 */
#include "menus/matchmaking/matchmaking_screen.h"

#include <string>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "menus/account/menu_session.h"
#include "menus/kit/matchmaking_ramps.h"
#include "menus/kit/phone_typing.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/kit/touch_targets.h"
#include "menus/matchmaking/duel_art.h"
#include "menus/matchmaking/matchmaking_fit.h"
#include "menus/matchmaking/rank_light.h"
#include "menus/matchmaking/required_element.h"
#include "menus/settings/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "presentation/services/interface_sounds.h"

namespace quennath::menus {
namespace {

/// Checks the arguments in their order, so that the first missing one is named.
MenuSession& Checked(ui::Element* root, PlaceholderRegistry* placeholders, MenuSession* session) {
  if (!root) throw ArgumentError("root", "The matchmaking screen needs the tree it stands in.");
  if (!placeholders)
    throw ArgumentError("placeholders", "The matchmaking screen needs the placeholder registry.");
  if (!session) throw ArgumentError("session", "The matchmaking screen needs the menu session.");
  // This initialises session_, the first member, so all three tests run before another member is
  // built from the arguments.
  return *session;
}

// Turns a required pointer into a reference, so that the members need no null test later. A raw
// pointer argument picks this overload over the one below because it is the more specialised.
template <class T>
T& Present(T* given, std::string_view name) {
  if (!given)
    throw ArgumentError(name, "The matchmaking screen needs its " + std::string(name) + ".");
  return *given;
}

// The same test for what is held by value: an empty std::function or a null shared pointer
// converts to false. The argument is moved in and returned, so nothing is copied on the way to its
// member.
template <class F>
F Present(F given, std::string_view name) {
  if (!given)
    throw ArgumentError(name, "The matchmaking screen needs its " + std::string(name) + ".");
  return given;
}

// Gives the element name of a format's chip: spaces become hyphens and letters become lower case.
// "VS AI" gives "format-vs-ai". The document must name its chips by this rule, or FormatRow's
// lookup throws.
std::string ChipName(std::string_view word) {
  std::string name = "format-";
  // The cast to unsigned char is needed because std::tolower is undefined for a negative value
  // other than EOF, which a plain char can hold.
  for (char c : word)
    name += c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Display None also takes the element out of the layout, so its neighbours close up over the
// space.
void Hide(ui::Element& element) { element.Style().Set(ui::style::Display, ui::Display::None); }

void Pressable(ui::Element& element) { TouchTargets::Pressable(element); }

}  // namespace

// The initialisers follow the declaration order of the members, which is also the order in which a
// missing argument is reported. The body has an order of its own: a part must exist before a later
// call reaches it, so a new step belongs after whatever it dereferences.
MatchmakingScreen::MatchmakingScreen(ui::Element* root, PlaceholderRegistry* placeholders,
                                     MenuSession* session, decks::DeckStore* decks,
                                     SettingsStore* settings, Fingerprint fingerprint,
                                     Catalogue catalogue, Template historyRow, Template liveRow,
                                     std::function<void()> deckManager,
                                     DeckChoice::EditDeckHook editDeck,
                                     TopBarScreen::BackFunction back)
    : session_(Checked(root, placeholders, session)),
      decks_(Present(decks, "decks")),
      settings_(Present(settings, "settings")),
      fingerprint_(Present(std::move(fingerprint), "fingerprint")),
      catalogue_(Present(std::move(catalogue), "catalogue")),
      toTheDuel_(session),
      historyTemplate_(Present(std::move(historyRow), "historyRow")),
      liveTemplate_(Present(std::move(liveRow), "liveRow")),
      deckManager_(Present(std::move(deckManager), "deckManager")),
      editDeck_(Present(std::move(editDeck), "editDeck")),
      flow_([&session = session_] { return session.Account(); }, [this] { return fingerprint_(); }),
      chrome_(std::make_unique<TopBarScreen>(root, Title, std::move(back))) {
  // Must come first: the parts made below are handed their elements out of elements_, which is
  // empty until this returns.
  Find(*root);
  deckChoice_ =
      std::make_unique<DeckChoice>(DeckChoice::Parts{.Status = elements_.Status,
                                                     .SearchingCaption = elements_.SearchingCaption,
                                                     .CodeRow = elements_.CodeRow,
                                                     .NoDeck = elements_.NoDeck,
                                                     .DeckList = elements_.DeckList,
                                                     .DuelName = elements_.DuelName,
                                                     .DuelCounts = elements_.DuelCounts,
                                                     .Art = elements_.Art},
                                   session_, decks_, catalogue_, editDeck_);
  // Makes the notices, standing, search, record, replays and ping. The computer's panel and the
  // live pane follow later, so hooks made in here may name them but must not need them yet.
  Collaborators();
  Bar(*root);
  Unfed(*placeholders);
  FormatRow(*root, *placeholders);
  // Made after the deck choice, which it takes by reference, and after the standing, which its
  // hooks ask.
  vsAi_ = std::make_unique<VsAiPanel>(
      *root,
      VsAiPanel::Parts{
          .Centre = elements_.Centre, .NoDeck = elements_.NoDeck, .Status = elements_.Status},
      *deckChoice_, session_, decks_, toTheDuel_);
  // Both lambdas look standing_ up at the call, and both are given to the deck choice and to the
  // computer's panel, so the two parts agree on what counts as idle.
  const auto idle = [this] { return standing_->Standing() == MatchmakingStanding::Idle; };
  const auto showFindState = [this] { standing_->ShowFindState(); };
  // The deck choice and the computer's panel need each other. The panel gets the deck choice in
  // its constructor, and the way back is set here, once both exist.
  deckChoice_->SetAround({.VsAiDeck = [this] { return vsAi_->VsAiDeck(); },
                          .Idle = idle,
                          .ShowFindState = showFindState});
  vsAi_->SetNeeds({.Idle = idle, .ShowFindState = showFindState});
  // From here on the live pane exists, which ShowTab, ShowLiveMatches and the record's count hook
  // dereference.
  Tabs(*root);
  Segments(*root);
  Feet();
  Hover(*root);
  Wire();
  // The opening state is drawn last because ChooseFormat alone already reaches the flow, the
  // search, the deck choice, the computer's panel and the standing.
  standing_->ShowResume(false);
  // Calls ChooseFormat and not Pick, since Pick would ignore Ranked while nobody is signed in and
  // leave the screen without this first choice.
  ChooseFormat(MatchFormat::Ranked);
  ShowTab(RecentTab::Recent);
  live_->ShowLiveMatches({});
  ShowDeck();
  standing_->ShowIdle();
  ping_->ShowPing(std::nullopt);
}

// The order follows who is handed whom: the standing takes the notices, the search takes both, and
// the replays take the record. Links the other way are lambdas over this, so the record's hooks
// can name replays_ and live_ before either is made. Such a hook must not be called until
// construction has got that far.
void MatchmakingScreen::Collaborators() {
  const MatchmakingElements& e = elements_;
  notices_ = std::make_unique<SearchNotices>(
      SearchNotices::Watched{.WebServer = [&session = session_] { return session.WebServer(); },
                             .Bearer = [&session = session_]() -> std::optional<std::string> {
                               // Signed out there is no session to take a token from, so the
                               // bearer is absent. The test also guards the dereference in the
                               // next line.
                               if (!session.Account()) return std::nullopt;
                               return session.Account()->Session().Token();
                             }});
  // Gets its elements one by one and asks for everything else through Needs. Two of those needs,
  // VsAiReady and SearchToken, test their part for null, because the computer's panel and the
  // search are made after the standing.
  standing_ = std::make_unique<SearchStanding>(
      StandingElements{.Centre = e.Centre,
                       .Idle = e.Idle,
                       .Searching = e.Searching,
                       .Found = e.FoundState,
                       .Offer = e.OfferState,
                       .OfferChoices = e.OfferChoices,
                       .OfferWaiting = e.OfferWaiting,
                       .OfferNotice = e.OfferNotice,
                       .OfferRing = e.OfferRing,
                       .OfferSeconds = e.OfferSeconds,
                       .Accept = e.Accept,
                       .Decline = e.Decline,
                       .Timer = e.Timer,
                       .QueueCount = e.QueueCount,
                       .EstimatedWait = e.EstimatedWait,
                       .OpenCode = e.OpenCode,
                       .CodeOpen = e.CodeOpen,
                       .CopyButton = e.CopyButton,
                       .CopyLabel = e.CopyLabel,
                       .Code = e.Code,
                       .Find = e.Find,
                       .FindLabel = e.FindLabel,
                       .Cancel = e.Cancel,
                       .Resume = e.Resume,
                       .Lockout = e.LockoutLine,
                       .Tip = e.TipRow,
                       .Status = e.Status},
      SearchStanding::Needs{.Format = [this] { return deckChoice_->Format(); },
                            .Selected = [this] { return deckChoice_->Selected().has_value(); },
                            .Lock = [this](bool on) { deckChoice_->Lock(on); },
                            .VsAiReady = [this] { return vsAi_ && vsAi_->VsAiDeck().has_value(); },
                            .Account = [&session = session_] { return session.Account(); },
                            .SearchToken = [this]() -> std::optional<std::stop_token> {
                              // Two cases give no token: the search is not made yet, or it has
                              // none at the moment. Both must be ruled out before the source is
                              // dereferenced.
                              if (!search_ || !search_->SearchToken()) return std::nullopt;
                              return search_->SearchToken()->get_token();
                            },
                            .Cancel = [this] { return search_->CancelAsync(); }},
      *notices_);

  // The game server is passed as a function that looks into the profile when it is called, rather
  // than as the text the profile holds while the screen is built.
  MatchSearch::Needs needs = MatchSearch::Over(session_, [&settings = settings_] {
    return settings.Profile().Text(SettingsProfile::GameServer);
  });
  needs.Fingerprint = [this] { return fingerprint_(); };
  needs.Upload = [&decks = decks_] { return decks.UploadAsync(); };
  // The search reads the format and the deck from the deck choice at the call, so there is no
  // second copy of the choice here to keep in step.
  needs.Format = [this] { return deckChoice_->Format(); };
  needs.ChosenDeck = [this] { return deckChoice_->Selected(); };
  // The search and the standing both lock through the same deck choice, so its lock is one shared
  // state and not one for each of them.
  needs.Lock = [this](bool on) { deckChoice_->Lock(on); };
  needs.StartVsAi = [this] { (void)StartVsAi(); };
  needs.Rating = [](const web::PlayerView& player) { return DuelRecord::Rating(player); };
  needs.Record = [](const web::PlayerView& player) { return DuelRecord::Record(player); };
  // Built over flow_ and toTheDuel_, which are members by value declared before search_. Members
  // are destroyed in reverse order, so both are still there while the search is taken down.
  search_ =
      std::make_unique<MatchSearch>(FoundElements{.Countdown = e.Countdown,
                                                  .You = e.YourSide,
                                                  .YourName = e.YourName,
                                                  .YourRank = e.YourRank,
                                                  .YourDeck = e.YourDeck,
                                                  .Them = e.TheirSide,
                                                  .TheirName = e.TheirName,
                                                  .TheirRank = e.TheirRank,
                                                  .TheirDeck = e.TheirDeck,
                                                  .Message = e.Message,
                                                  .Code = e.Code},
                                    std::move(needs), flow_, *standing_, *notices_, toTheDuel_);

  // The record draws into its own elements and reaches the rest of the screen through hooks. Watch
  // goes through Work, so opening a replay from the history becomes the screen's current task and
  // belongs to the scope.
  record_ = std::make_unique<DuelRecord>(
      DuelRecord::Parts{.Badge = e.Badge,
                        .BadgeRank = e.BadgeRank,
                        .BadgeElo = e.BadgeElo,
                        .BadgeNext = e.BadgeNext,
                        .BadgeRatio = e.BadgeRatio,
                        .BadgeProgress = e.BadgeProgress,
                        .BadgeFill = e.BadgeFill,
                        .WinsStat = e.WinsStat,
                        .LossesStat = e.LossesStat,
                        .DrawsStat = e.DrawsStat,
                        .History = e.History},
      DuelRecord::Hooks{.Account = [&session = session_] { return session.Account(); },
                        .Player = [&session = session_] { return session.Player(); },
                        .Failed = [this](std::exception_ptr failure) { Failed(failure); },
                        .ShowResume = [this](bool holding) { standing_->ShowResume(holding); },
                        .ReadLockout = [this] { return standing_->ReadLockoutAsync(); },
                        .ShowCount = [this] { live_->ShowCount(); },
                        .Watch =
                            [this](int at) {
                              (void)Work([this, at] { return replays_->WatchReplayAsync(at); });
                            }},
      historyTemplate_);
  // Takes the record as well as its own panel elements, so it must be made after it. Its Quiet
  // hook says an empty sentence, while a failure goes through the search to the message line.
  replays_ = std::make_unique<HistoryReplays>(
      HistoryReplays::Parts{.Panel = e.ReplayLoading,
                            .Fill = e.ReplayLoadingFill,
                            .Opponent = e.ReplayLoadingOpponent,
                            .When = e.ReplayLoadingWhen,
                            .Count = e.ReplayLoadingCount,
                            .Cancel = e.ReplayLoadingCancel},
      HistoryReplays::Hooks{.Account = [&session = session_] { return session.Account(); },
                            .Username = [&session = session_]() -> std::optional<std::string> {
                              // Without a player there is no name to give, and the next line would
                              // dereference nothing.
                              if (!session.Player()) return std::nullopt;
                              return session.Player()->Username;
                            },
                            .Catalogue = [this] { return catalogue_(); },
                            .Failed = [this](std::exception_ptr failure) { Failed(failure); },
                            .Quiet = [this] { Say({}); }},
      *record_, toTheDuel_);
  ping_ = std::make_unique<ServerPing>(e.Ping, e.Signal,
                                       [&session = session_] { return session.Account(); });
}

// Ends the tasks while all members still stand, since their lambdas reach search_, standing_,
// record_ and replays_ through this.
MatchmakingScreen::~MatchmakingScreen() { scope_.End(); }

// Keeps the connection in connections_, which is declared after the elements and the parts and so
// goes before them. A handler may therefore hold plain references to either.
void MatchmakingScreen::OnGeometry(ui::Element& element, std::function<void()> changed) {
  connections_ += element.On<ui::GeometryEvent>(std::move(changed));
}

// Fills elements_ and throws at the first required element that the tree lacks, so a screen that
// finishes construction has them. Names that occur more than once are looked up beneath their own
// container instead of the root.
void MatchmakingScreen::Find(ui::Element& root) {
  MatchmakingElements& e = elements_;
  e.Root = root.shared_from_this();
  e.Status = RequiredElement<ui::Label>(root, "status");
  e.Subject = RequiredElement<ui::Label>(root, "subject");
  Hide(*e.Subject);
  e.Divider = RequiredElement<ui::Element>(root, "divider");
  Hide(*e.Divider);
  e.Idle = RequiredElement<ui::Element>(root, "state-idle");
  e.Searching = RequiredElement<ui::Element>(root, "state-searching");
  e.FoundState = RequiredElement<ui::Element>(root, "state-found");
  e.OfferState = RequiredElement<ui::Element>(root, "state-offer");
  e.OfferChoices = RequiredElement<ui::Element>(*e.OfferState, "offer-choices");
  e.OfferWaiting = RequiredElement<ui::Label>(*e.OfferState, "offer-waiting");
  e.OfferNotice = RequiredElement<ui::Label>(*e.OfferState, "offer-notice");
  e.OfferRing = RequiredElement<ui::Element>(*e.OfferState, "offer-ring");
  e.OfferSeconds = RequiredElement<ui::Label>(*e.OfferState, "offer-seconds");
  e.Accept = RequiredElement<ui::Button>(*e.OfferState, "accept");
  e.Decline = RequiredElement<ui::Button>(*e.OfferState, "decline");
  e.LockoutLine = RequiredElement<ui::Label>(root, "lockout");
  e.RecentPane = RequiredElement<ui::Element>(root, "recent-pane");
  e.History = RequiredElement<ui::Element>(root, "history");
  e.LiveList = RequiredElement<ui::Element>(root, "live-matches");
  e.LiveEmpty = RequiredElement<ui::Label>(root, "live-empty");
  e.ReplayLoading = RequiredElement<ui::Element>(root, "replay-loading");
  e.ReplayLoadingFill = RequiredElement<ui::Element>(root, "replay-loading-fill");
  e.ReplayLoadingOpponent = RequiredElement<ui::Label>(root, "replay-loading-opponent");
  e.ReplayLoadingWhen = RequiredElement<ui::Label>(root, "replay-loading-when");
  e.ReplayLoadingCount = RequiredElement<ui::Label>(root, "replay-loading-count");
  e.ReplayLoadingCancel = RequiredElement<ui::Button>(root, "replay-loading-cancel");
  Hide(*e.ReplayLoading);
  e.CodeRow = RequiredElement<ui::Element>(root, "code-row");
  e.NoDeck = RequiredElement<ui::Element>(root, "no-deck");
  e.TipRow = RequiredElement<ui::Element>(root, "tip");
  e.DeckList = RequiredElement<ui::Element>(root, "queue-decks");
  e.Timer = RequiredElement<ui::Label>(root, "timer");
  e.Countdown = RequiredElement<ui::Label>(root, "countdown");
  e.OpenCode = RequiredElement<ui::Label>(root, "open-code");
  e.CodeOpen = RequiredElement<ui::Element>(root, "code-open");
  e.Message = RequiredElement<ui::Label>(root, "message");
  e.WinsStat = RequiredElement<ui::Element>(root, "wins");
  e.LossesStat = RequiredElement<ui::Element>(root, "losses");
  e.DrawsStat = RequiredElement<ui::Element>(root, "draws");
  e.Find = RequiredElement<ui::Button>(root, "find");
  e.FindLabel = e.Find->FindByClass<ui::Label>("btn__label");
  e.Cancel = RequiredElement<ui::Button>(root, "cancel");
  e.Resume = RequiredElement<ui::Button>(root, "resume");
  e.DeckManagerLink = RequiredElement<ui::Button>(root, "deck-manager");
  e.CopyButton = RequiredElement<ui::Button>(root, "copy-code");
  e.CopyLabel = e.CopyButton->FindByClass<ui::Label>("btn__label");
  e.Code = RequiredElement<ui::TextField>(root, "code-field");
  e.YourSide = RequiredElement<ui::Element>(root, "you");
  e.TheirSide = RequiredElement<ui::Element>(root, "them");
  // Both sides of a found match use the names "name", "rank-line" and "deck-line", so each lookup
  // is limited to its side. From the root the two sides could not be told apart.
  e.YourName = RequiredElement<ui::Label>(*e.YourSide, "name");
  e.YourRank = RequiredElement<ui::Label>(*e.YourSide, "rank-line");
  e.YourDeck = RequiredElement<ui::Label>(*e.YourSide, "deck-line");
  e.TheirName = RequiredElement<ui::Label>(*e.TheirSide, "name");
  e.TheirRank = RequiredElement<ui::Label>(*e.TheirSide, "rank-line");
  e.TheirDeck = RequiredElement<ui::Label>(*e.TheirSide, "deck-line");
  // The badge and the label inside it are both named "rank". The search from the root is for the
  // badge, and the next one, limited to the badge, asks for a label.
  e.Badge = RequiredElement<ui::Element>(root, "rank");
  e.BadgeRank = RequiredElement<ui::Label>(*e.Badge, "rank");
  e.BadgeElo = RequiredElement<ui::Label>(*e.Badge, "elo");
  e.BadgeNext = RequiredElement<ui::Label>(*e.Badge, "next");
  e.BadgeRatio = RequiredElement<ui::Label>(*e.Badge, "ratio");
  e.BadgeProgress = RequiredElement<ui::Element>(*e.Badge, "progress");
  e.BadgeFill = RequiredElement<ui::Element>(*e.Badge, "fill");
  e.QueueCount = RequiredElement<ui::Label>(root, "queue-pos");
  e.EstimatedWait = RequiredElement<ui::Label>(root, "est-wait");
  e.Ping = RequiredElement<ui::Label>(root, "ping");
  // The raw pointer may be null when the tree has no such header; Header turns that into an error.
  e.RecentCount = Header(root.Find("recent-header").get());
  e.Centre = RequiredElement<ui::Element>(root, "centre");
  e.LiveCount = RequiredElement<ui::Label>(root, "live-count");
  e.SearchingCaption = RequiredElement<ui::Label>(root, "searching-caption");

  e.DuelDeck = RequiredElement<ui::Element>(root, "duel-deck");
  e.Art = ui::Make<DuelArt>();
  // The art is made in code and not in the document. Index 0 puts it ahead of the card's caption,
  // name and counts.
  e.DuelDeck->Insert(0, e.Art);
  e.DuelCaption = RequiredElement<ui::Label>(*e.DuelDeck, "duel-deck-caption");
  e.DuelName = RequiredElement<ui::Label>(*e.DuelDeck, "duel-deck-name");
  e.DuelCounts = RequiredElement<ui::Label>(*e.DuelDeck, "duel-deck-counts");
  // The caption stands in the card, which the art covers, so its top is the art's too.
  OnGeometry(*e.DuelCaption,
             [&art = *e.Art, &caption = *e.DuelCaption] { art.SetCaptionTop(caption.Layout().Y); });

  e.RankPanel = RequiredElement<ui::Element>(root, "rank-panel");
  e.Light = ui::Make<RankLight>();
  // The light goes in behind the leading plates, and the smaller of the two numbers keeps the
  // index within the list. With five children it lands at index 3, after the first three; with two
  // it lands at index 2, the end.
  e.RankPanel->Insert(std::min(PanelPlates, e.RankPanel->Children().size()), e.Light);
  e.RegionFoot = RequiredElement<ui::Element>(root, "region");
  e.Signal = RequiredElement<ui::Element>(root, "ping-signal");
}

// Clears a panel header for other content and returns its count label. That label is optional: the
// result is null when the header has none, and the callers pass it on as it is.
ui::Ref<ui::Label> MatchmakingScreen::Header(ui::Element* header) {
  if (!header) throw InvalidOperationError(std::string(MissingHeader));
  if (auto title = header->Find<ui::Label>("title")) Hide(*title);
  ui::Ref<ui::Label> count = header->Find<ui::Label>("count");
  if (count) count->SetText("");
  ui::Ref<> row = header->Find("panel-header");
  // A header without an inner "panel-header" serves as its own row. Bar makes the same choice, so
  // both work on the same element.
  if (!row) row = header->shared_from_this();
  row->Style().Set(ui::style::PaddingBottom, 0);
  // Walks a copy of the child list, which holds its own references and does not depend on the
  // row's list staying as it is. A child is hidden when it has neither a name nor a class; having
  // one of the two is enough to stay.
  for (const ui::Ref<>& child :
       std::vector<ui::Ref<>>(row->Children().begin(), row->Children().end()))
    if (child->Name().empty() && child->Classes().empty()) Hide(*child);
  return count;
}

// Moves the resume button and the tabs to their places in the bar. Runs after Find, which looks up
// the button and strips the header row that the tabs go into.
void MatchmakingScreen::Bar(ui::Element& root) {
  MatchmakingElements& e = elements_;
  e.TabRow = RequiredElement<ui::Element>(root, "tabs");
  e.CountHeader = RequiredElement<ui::Element>(root, "recent-header");
  RequiredElement<ui::Element>(root, "actions")->Add(e.Resume);
  e.CountRow = e.CountHeader->Find("panel-header");
  if (!e.CountRow) e.CountRow = e.CountHeader;
  // Index 0 puts the tabs at the start of the row, ahead of the count and whatever else Header
  // left there.
  e.CountRow->Insert(0, e.TabRow);
  const auto fit = [this] { Fit(); };
  // Fitting depends on the row, the tabs and the text in them, so a layout change in any of these
  // runs it again.
  OnGeometry(*e.CountRow, fit);
  OnGeometry(*e.TabRow, fit);
  for (const auto& label : e.TabRow->FindAll<ui::Label>()) OnGeometry(*label, fit);
  // Comes last: whatever is still wanted from this container must be moved out above, as later
  // lookups from the root no longer reach into it.
  RequiredElement<ui::Element>(root, "bar-parts")->RemoveFromParent();
}

// Registers the region choice as a placeholder. It must run before Hover, which reads
// elements_.Regions to leave the segments inside it without a hover look.
void MatchmakingScreen::Unfed(PlaceholderRegistry& placeholders) {
  elements_.Regions = elements_.Root->Find("regions");
  placeholders.Register(MenuScreen::Matchmaking, "regions",
                        RequiredElement<ui::Element>(*elements_.Root, "regions").get());
}

void MatchmakingScreen::FormatRow(ui::Element& root, PlaceholderRegistry& placeholders) {
  for (const auto& [format, word] : DeckChoice::Formats) {
    const std::string name = ChipName(word);
    ui::Ref<> chip = RequiredElement<ui::Element>(root, name);
    // Filed for the placeholder formats too, so the deck choice knows a chip for each of its
    // formats, pressable or not.
    deckChoice_->Chips()[format] = chip;
    // These two go to the placeholder registry and skip the rest of the loop, so a press on them
    // never reaches Pick.
    if (format == MatchFormat::Standard || format == MatchFormat::Draft) {
      placeholders.Register(MenuScreen::Matchmaking, name, chip.get());
      continue;
    }
    Pressable(*chip);
    // The format is captured by value, because the loop variable is gone by the time of a press.
    connections_ += chip->On<ui::ClickEvent>([this, format] { Pick(format); });
  }
}

// The record and the pane refer to each other: the record's ShowCount calls the pane, and the
// pane's Tally asks the record. Both go through lambdas, so it does not matter that the pane is
// made later. It does need elements_.RecentCount, which may be null.
void MatchmakingScreen::Tabs(ui::Element& root) {
  // The pane marks its tabs pressable, dresses them and answers their presses.
  live_ = std::make_unique<LivePane>(
      LivePaneElements{.RecentPane = elements_.RecentPane,
                       .History = elements_.History,
                       .LiveList = elements_.LiveList,
                       .LiveEmpty = elements_.LiveEmpty,
                       .RecentCount = elements_.RecentCount,
                       .LiveCount = elements_.LiveCount,
                       .RecentTab = RequiredElement<ui::Element>(root, "tab-recent"),
                       .LiveTab = RequiredElement<ui::Element>(root, "tab-live")},
      LivePaneNeeds{
          .Account = [&session = session_] { return session.Account(); },
          .Tally = [this] { return record_->Tally(); },
          .Say = [this](std::string sentence) { Say(std::move(sentence)); },
          .WebServer = [&session = session_] { return session.WebServer(); },
          .ParseAddress = [this](const std::string& text) { return search_->ParseAddress(text); },
          .ToTheDuel = &toTheDuel_,
          .Row = liveTemplate_});
}

// Collects the segments and refits one whenever it or its label is laid out anew.
void MatchmakingScreen::Segments(ui::Element& root) {
  for (const ui::Ref<>& segment : root.FindAll("mm-seg")) {
    elements_.Segments.push_back(segment);
    MatchmakingRamps::Wear(*segment, MatchmakingRamps::Light());
    // elements_.Segments keeps the owning reference, so the handler can do with a plain one. An
    // owning reference inside the element's own handler could keep the element alive through
    // itself.
    ui::Element& held = *segment;
    const auto fit = [&held] { MatchmakingFit::FitSegment(held); };
    OnGeometry(*segment, fit);
    if (auto label = segment->Find<ui::Label>("label")) OnGeometry(*label, fit);
  }
}

// Levels the region foot with the tip whenever either side is laid out. The region is watched
// through its children, taken as they are now; a child added later would not be listened to.
void MatchmakingScreen::Feet() {
  ui::Element& region = *elements_.RegionFoot;
  ui::Element& tip = *elements_.TipRow;
  const auto level = [&region, &tip] { MatchmakingFit::LevelFeet(region, tip); };
  for (const ui::Ref<>& child : region.Children()) OnGeometry(*child, level);
  OnGeometry(tip, level);
}

// Adds and removes the hover classes in code. Must follow Unfed, which sets the region element
// tested below.
void MatchmakingScreen::Hover(ui::Element& root) {
  for (const ui::Ref<>& chip : root.FindAll("chip")) {
    ui::Element& held = *chip;
    std::vector<ui::Element*> parts{chip.get()};
    // The label is listened to as well, but its events act on the chip, so the class lands on the
    // same element whichever part reports the pointer.
    if (auto label = chip->Find<ui::Label>("label")) parts.push_back(label.get());
    for (ui::Element* part : parts) {
      connections_ += part->On<ui::PointerEnterEvent>([&held] { held.AddClass(ChipHoverClass); });
      connections_ +=
          part->On<ui::PointerLeaveEvent>([&held] { held.RemoveClass(ChipHoverClass); });
    }
  }
  for (const auto& [className, hover] :
       {std::pair{std::string_view("mm-tab"), TabHoverClass},
        std::pair{std::string_view("mm-seg"), SegmentHoverClass}}) {
    for (const ui::Ref<>& element : root.FindAll(className)) {
      // Segments inside the region placeholder get no hover class, as that control is not fed by
      // this screen.
      if (elements_.Regions && elements_.Regions->Contains(*element)) continue;
      ui::Element& held = *element;
      // hover is a view of a constant with static storage, so copying the view is enough even
      // though the list in the loop's head is gone when the pointer comes.
      connections_ +=
          element->On<ui::PointerEnterEvent>([&held, hover](ui::PointerEnterEvent& entered) {
            // The entry is filtered by the kind of pointer, but leaving is not: the class comes
            // off whatever pointer leaves, so none can stay behind.
            if (presentation::InterfaceSounds::Hovers(entered.Type)) held.AddClass(hover);
          });
      connections_ +=
          element->On<ui::PointerLeaveEvent>([&held, hover] { held.RemoveClass(hover); });
    }
  }
}

// Connects the controls to the parts. The returned tasks are dropped here because scope_ runs them
// and working_ keeps the latest; connections_ holds the handlers for as long as the screen lives.
void MatchmakingScreen::Wire() {
  const MatchmakingElements& e = elements_;
  connections_ += e.Find->Clicked().connect([this] { (void)FindAsync(); });
  connections_ += e.Cancel->Clicked().connect([this] { (void)CancelAsync(); });
  // Accepting and declining belong to the standing and not to the search, yet they pass through
  // Work like the others, so Working shows them too.
  connections_ += e.Accept->Clicked().connect(
      [this] { (void)Work([this] { return standing_->AcceptAsync(); }); });
  connections_ += e.Decline->Clicked().connect(
      [this] { (void)Work([this] { return standing_->DeclineAsync(); }); });
  connections_ += e.Resume->Clicked().connect([this] { (void)ResumeAsync(); });
  connections_ += e.DeckManagerLink->Clicked().connect([this] { deckManager_(); });
  connections_ += e.CopyButton->Clicked().connect([this] { standing_->CopyCode(); });
  connections_ +=
      e.Code->Changed().connect([this](const std::string&) { standing_->ShowFindWord(); });
  // On a phone the keyboard's Done key redeems the code, with the find button kept in sight.
  PhoneTyping::Field(
      e.Code.get(), host::KeyboardKind::Default, [this] { CodeDone(); }, e.Find.get());
}

void MatchmakingScreen::CodeDone() {
  // The button's own state is the test, so the key obeys the same rule as a press and no second
  // condition has to be kept in step.
  if (elements_.Find->IsEnabled()) (void)FindAsync();
}

// Replaces working_ without waiting for the task before it. That one was started in the scope as
// well, but Working no longer shows it.
Task<> MatchmakingScreen::Work(std::function<Task<>()> work) {
  working_ = scope_.Run(std::move(work));
  return working_;
}

Task<> MatchmakingScreen::FindAsync() {
  return Work([this] { return search_->FindAsync(); });
}

// Shared by the cancel button, by a format change that gives up a private code and by LeaveAsync.
Task<> MatchmakingScreen::CancelAsync() {
  return Work([this] { return search_->CancelAsync(); });
}

Task<> MatchmakingScreen::ResumeAsync() {
  return Work([this] { return search_->ResumeAsync(); });
}

void MatchmakingScreen::Fit() { MatchmakingFit::Fit(*elements_.TabRow, elements_.LiveCount.get()); }

void MatchmakingScreen::Light(ui::Element& control, std::string_view className, bool on) {
  control.SetClass(className, on);
}

// Signed out, a press on Ranked does nothing and the earlier choice stands, while VS AI passes on
// the first test and needs no account.
void MatchmakingScreen::Pick(MatchFormat format) {
  if (format == MatchFormat::VsAi || session_.SignedIn()) ChooseFormat(format);
}

// Only a private route is given up here; a change of format does not by itself cancel another one.
// The cancel is started and not awaited, so the lines after it run while it may still be under
// way.
void MatchmakingScreen::ChooseFormat(MatchFormat format) {
  // Leaving the private code for another format gives the code up.
  // An entry still on its way counts as the code it will open.
  if (format != MatchFormat::Private &&
      (flow_.Route() == QueueRoute::Private || search_->Entering() == QueueRoute::Private))
    (void)CancelAsync();
  // The format is set before the three redraws, since the standing reads it back through its
  // Format need. The empty sentence at the end clears what was said about the former choice.
  deckChoice_->ChooseFormat(format);
  vsAi_->ShowVsAi();
  standing_->ShowFindWord();
  standing_->ShowFindState();
  Say({});
}

// Called at each showing, so it must cope with an account that changed while another screen was
// up.
void MatchmakingScreen::Refresh() {
  // Another account's lockout, seat and live list go before anything of the new one is read.
  std::optional<std::string> account;
  if (session_.Player()) account = session_.Player()->Username;
  // From nobody to "a", the name is just remembered. From "a" to "b", or from "a" to signed out,
  // the old account's state is dropped first. After a sign-out shownFor_ is empty, so the next
  // sign-in counts as a first one.
  if (account != shownFor_) {
    if (shownFor_) {
      standing_->AccountChanged();
      live_->Forget();
      record_->Forget();
    }
    shownFor_ = std::move(account);
  }
  ShowDeck();
  vsAi_->ShowVsAi();
  // Runs in the scope directly and not through Work, so a refresh does not displace a search or
  // cancel that Working still shows.
  opened_ = scope_.Run([this] { return record_->RefreshAsync(); });
  ping_->Refresh();
  // LeaveAsync stops the live feed, so coming back with the live tab still chosen has to start it
  // again.
  if (Tab() == RecentTab::Live) live_->WatchLiveMatches();
}

// The task may be dropped: a cancel that LeaveAsync starts runs in the scope and not in the
// caller's hands.
void MatchmakingScreen::Left() { (void)LeaveAsync(); }

// The clocks and feeds stop at once, before anything is awaited. A caller that drops the task
// still gets that part done.
Task<> MatchmakingScreen::LeaveAsync() {
  live_->StopWatchingLiveMatches();
  // Also a load still reading the duel, which giving up the panel alone would let through.
  replays_->Left();
  StopLockTicking();
  // All three must hold for there to be nothing to end. An idle standing with a seat still held,
  // or with a route still open in the flow, goes on to the cancel.
  if (standing_->Standing() == MatchmakingStanding::Idle && !search_->Seat() &&
      flow_.Route() == QueueRoute::None)
    return CompletedTask();
  return CancelAsync();
}

void MatchmakingScreen::StopLockTicking() { standing_->StopLockTicking(); }

namespace {

/// Sends the withdrawal on a worker. It was taken from the flow on the main thread and holds
/// copies only, so the leave may outlive the screen.
Task<> LeaveOnAWorker(MatchmakingFlow::Withdrawal withdrawal) {
  // After this the coroutine is on a pool thread and must not touch the screen or its elements.
  // The withdrawal is a parameter by value, so it lives in the coroutine's own frame.
  co_await ResumeOnPool();
  try {
    co_await withdrawal.SendAsync();
  } catch (...) {
    // Nobody is left to tell: the screen is gone or going, and the server ends a queue that it
    // stops hearing from.
  }
}

}  // namespace

// Does the work of LeaveAsync without the scope, because a task in the scope ends with the screen
// and the withdrawal has to be able to outlast it.
void MatchmakingScreen::Closed() {
  live_->StopWatchingLiveMatches();
  // A replay being opened lets its preloaded scene go, as on leaving.
  replays_->Left();
  StopLockTicking();
  // The search stops, its seat goes, the code is cleared and the notices end.
  search_->TakeDown();
  // With no route open in the flow there is no queue to leave, and the take-down ends without a
  // wait.
  if (flow_.Route() == QueueRoute::None) return;
  MatchmakingFlow::Withdrawal withdrawal;
  try {
    // Taken here, before the worker starts, so that the flow is not touched from another thread.
    withdrawal = flow_.Withdraw();
  } catch (const Error&) {
    return;  // signed out meanwhile: there is nobody to withdraw as
  }
  // A leave that outlasts the wait is let go, silently, so that the take-down goes on.
  const Task<> leaving = LeaveOnAWorker(std::move(withdrawal));
  // Blocks the calling thread, while the sending goes on in the pool. The divisor 1000.0 keeps the
  // fraction: 2000 gives 2.0 seconds, and 1500 would give 1.5 and not 1. The outcome is not read,
  // so a finished leave and an expired wait are treated alike.
  leaving.Wait({}, Seconds{ClosingWaitMilliseconds / 1000.0});
}

}  // namespace quennath::menus
