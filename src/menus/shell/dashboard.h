#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "core/task.h"
#include "menus/kit/form_keys.h"
#include "menus/kit/menu_screen.h"
#include "platform/ui/element.h"
#include "web/account_answers.h"
#include "web/news_post.h"
#include "web/player_answers.h"

namespace quennath::ui {
class Button;
class Label;
class TextElement;
}  // namespace quennath::ui

namespace quennath::menus {

class EmberField;
class MenuSession;
class PlaceholderRegistry;

/// The dashboard's navigation rows, in the order they stand.
enum class DashboardNav : std::int32_t {
  Play = 0,
  Tutorial = 1,
  Decks = 2,
  Collection = 3,
  Store = 4,
  Settings = 5,
  Quit = 6,
};

/// The home screen of the menus, where they land after a sign-in and after a duel: the key art,
/// the embers and the logo; who is signed in, with their rank, record and badge, and the avatar
/// picker that opens from it; the navigation rows with the live counts beside PLAY; a card that
/// shows the latest announcement, or what the row under the pointer does; the rulebook and legal
/// links; and the build line.
///
/// Main thread. The menu shell builds it once per load of the menu scene over the tree it made
/// from "screens/Dashboard.xml" and keeps it as long as the scene. It fetches nothing itself: the
/// shell hands it the player, the news post, the counts and the tutorial's start as they come,
/// and everything that leaves the screen goes out through the functions it was made with. Every
/// phrase it shows is said again when the language changes; names, news, counts and the build
/// line show as they are, never as markup.
class DashboardScreen {
 public:
  static constexpr std::string_view Document = "screens/Dashboard.xml";
  static constexpr std::string_view KeyArtResource = "Menus/splash/phoenix";
  static constexpr std::string_view LogoResource = BrandMarks::LogoResource;

  static constexpr std::string_view AvatarsTitle = "AVATARS";
  static constexpr std::string_view NotSignedIn = "NOT SIGNED IN";
  static constexpr std::string_view RecordPhrase = "{0}W {1}L {2}D";
  static constexpr std::string_view SignOutMark = "\u00D7";
  static constexpr std::string_view AnnouncementsTitle = "ANNOUNCEMENTS";
  static constexpr std::string_view NoAnnouncements = "No announcements right now.";
  static constexpr std::string_view OnlineCaption = "ONLINE";
  static constexpr std::string_view InQueueCaption = "IN QUEUE";
  static constexpr std::string_view BuildPrefix = "PRE-ALPHA build ";
  static constexpr std::string_view EloPlaceholder = "badge.elo";
  /// The headline keeps one line, the summary this many.
  static constexpr int SummaryLines = 3;

  static constexpr std::string_view ShownMetaClass = "nav-row__meta--shown";
  static constexpr std::string_view PickerOpenClass = "avatar-picker--open";
  static constexpr std::string_view WornTileClass = "avatar-tile--worn";
  static constexpr std::string_view PickableRingClass = "rank-ring--pickable";

  /// One navigation row. `DetailTitle` is the same phrase as `Label` in every row.
  struct Row {
    std::string_view Element;
    std::string_view Label;
    std::string_view Meta;
    std::string_view DetailTitle;
    std::string_view DetailBody;
    std::optional<MenuScreen> Goes;
    bool Quits = false;
  };

  /// Asks the shell to show a screen; answers whether it did.
  using Navigate = std::function<bool(MenuScreen)>;
  using SignOut = std::function<Task<>()>;
  using Read = std::function<Task<>(web::LegalDocumentName)>;
  using ReadNews = std::function<void(const web::NewsPost&)>;

  /// Every row, in `DashboardNav` order.
  static const std::array<Row, 7> Rows;
  /// Takes the tutorial row's place while a tutorial can be started.
  static const Row LiveTutorial;

  /// Checks the inputs in the order `root`, `placeholders`, `navigate`, `signOut`, `read`,
  /// `session`, `readNews`, `quit` and throws `ArgumentError` naming the first that is missing;
  /// throws `InvalidOperationError` for a navigation row or the build label that the document
  /// lacks. The version texts may be absent.
  DashboardScreen(ui::Element* root, PlaceholderRegistry* placeholders, Navigate navigate,
                  SignOut signOut, Read read, MenuSession* session, ReadNews readNews, bool quits,
                  std::function<void()> quit, std::optional<std::string> versionName,
                  std::optional<std::string> versionCode);
  DashboardScreen(const DashboardScreen&) = delete;
  DashboardScreen& operator=(const DashboardScreen&) = delete;
  ~DashboardScreen();

  // What the shell hands the screen.

  /// The signed-in player. Throws `ArgumentError` on "me" for none.
  void Show(const web::PlayerView* me);
  void Show(const web::PlayerView& me) { Show(&me); }
  /// Nobody is signed in.
  void Clear();
  /// The news post on the announcement card, or none.
  void Announce(std::optional<web::NewsPost> post);
  /// A population reading, or none to hide the counts.
  void Count(std::optional<web::PopulationView> population);
  /// The action that starts the tutorial, or none (an empty function) to take it away.
  void Teaches(std::function<void()> start);

  // The avatar picker, which the shell counts as covering the screen and closes on the back key.

  bool Picking() const;
  void OpenAvatars();
  void CloseAvatars();
  void ToggleAvatars();

  // Hover and choice, as the pointer or the keyboard makes them.

  void Hover(DashboardNav nav);
  /// The sign-out mark's card, in the place a row's card takes.
  void ClearHover();
  void Choose(DashboardNav nav);
  /// Hands the post on show to `readNews`; nothing when there is none.
  void OpenPost();
  /// Starts signing out and gives its task.
  Task<> LeaveAsync();

  // Read-only.

  const std::map<DashboardNav, ui::Ref<>>& NavRows() const { return instances_; }
  const std::vector<std::pair<std::string, ui::Ref<ui::Button>>>& AvatarTiles() const {
    return avatarTiles_;
  }
  std::optional<DashboardNav> Hovered() const { return hovered_; }
  bool Teaching() const { return static_cast<bool>(teach_); }
  bool Quits() const { return quits_; }
  bool CountsShown() const;
  const std::optional<web::NewsPost>& Post() const { return post_; }
  EmberField& Embers() const { return *embers_; }
  /// The badge, whose "ring" the shell carries across transitions under the key "badge".
  ui::Element& Badge() const { return *badge_; }
  ui::Element& Ring() const { return *ring_; }
  ui::Label& Player() const { return *player_; }
  ui::Label& TierLine() const { return *tierLine_; }
  ui::Label& Record() const { return *record_; }
  ui::Label& Headline() const { return *headline_; }
  ui::Label& Summary() const { return *summary_; }
  ui::Label& ModeTitle() const { return *modeTitle_; }
  ui::Label& ModeBody() const { return *modeBody_; }
  ui::Label& OnlineCount() const { return *onlineCount_; }
  ui::Label& QueueCount() const { return *queueCount_; }
  ui::Label& BuildLabel() const { return *buildLabel_; }
  ui::Button& SignOutButton() const { return *signOutButton_; }

  TaskScope& Scope() { return scope_; }

  static std::optional<MenuScreen> Goes(DashboardNav nav);
  static bool Closes(DashboardNav nav);

  // The words, as plain functions of their values.

  /// "12W 3L 0D" in English: plain integers, no group separators.
  static std::string RecordLine(const web::PlayerView& me);
  /// "1,234,567": the invariant culture's grouping.
  static std::string Figure(std::int64_t n);
  /// "PRE-ALPHA build 1.2.0 (45)"; the code part only for a code that is not blank.
  static std::string BuildLine(const std::optional<std::string>& name,
                               const std::optional<std::string>& code);

  /// The height that a text takes in the label at the width being fitted.
  using Measure = std::function<float(std::string_view)>;
  /// The longest start of `full` that `measure` finds no taller than `lines` lines, ending in
  /// "…" when it was cut, at a blank in the last fifth of what is kept when there is one there;
  /// a surrogate pair is never split.
  static std::string Fitted(std::string_view full, int lines, const Measure& measure);

 private:
  void Find(ui::Element& root);
  void Paint();
  void BuildIdentity();
  void BuildAnnouncement();
  void BuildNavigation(ui::Element& root);
  void BuildCounts(ui::Element& playRow);
  void BuildLegal();
  void Listen(ui::Element& root);

  const Row& RowOf(DashboardNav nav) const;
  ui::Ref<ui::Button> AvatarTile(const std::string& key, bool worn);
  Task<> WearAsync(std::string key);
  void Fit(ui::Label& label, const std::string& full, int lines);
  void Refit();
  void Pressed(ui::Element* target);

  PlaceholderRegistry& placeholders_;
  Navigate navigate_;
  SignOut signOut_;
  Read read_;
  MenuSession& session_;
  ReadNews readNews_;
  bool quits_ = false;
  std::function<void()> quit_;
  std::optional<std::string> versionName_;
  std::optional<std::string> versionCode_;

  std::function<void()> teach_;
  std::optional<DashboardNav> hovered_;
  std::optional<web::NewsPost> post_;
  std::map<DashboardNav, ui::Ref<>> instances_;
  std::map<DashboardNav, ui::Ref<ui::Label>> metas_;
  std::vector<std::pair<std::string, ui::Ref<ui::Button>>> avatarTiles_;

  ui::Ref<> root_;
  ui::Ref<> art_;
  ui::Ref<> logo_;
  ui::Ref<> scrimCorner_;
  ui::Ref<EmberField> embers_;
  ui::Ref<> picker_;
  ui::Ref<ui::Label> pickerTitle_;
  ui::Ref<> avatarGrid_;
  ui::Ref<ui::Label> player_;
  ui::Ref<ui::Label> tierLine_;
  ui::Ref<ui::Label> record_;
  ui::Ref<> badge_;
  ui::Ref<ui::Label> badgeRank_;
  ui::Ref<> ring_;
  ui::Ref<ui::Label> elo_;
  ui::Ref<ui::Button> signOutButton_;
  ui::Ref<> announcement_;
  ui::Ref<ui::Label> headline_;
  ui::Ref<ui::Label> summary_;
  ui::Ref<> modeDetail_;
  ui::Ref<ui::Label> modeTitle_;
  ui::Ref<ui::Label> modeBody_;
  ui::Ref<> nav_;
  ui::Ref<> counts_;
  ui::Ref<ui::Label> onlineCount_;
  ui::Ref<ui::Label> queueCount_;
  ui::Ref<ui::Button> rulebook_;
  ui::Ref<ui::Button> terms_;
  ui::Ref<ui::Button> privacy_;
  ui::Ref<ui::Label> buildLabel_;

  /// The picker's tiles, made anew at each opening.
  Connections tileConnections_;
  Connections connections_;
  /// Last, so that a wear still waiting ends before anything it uses.
  TaskScope scope_;
};

}  // namespace quennath::menus
