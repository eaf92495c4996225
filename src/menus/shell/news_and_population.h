#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/task.h"
#include "web/news_post.h"
#include "web/player_answers.h"
#include "wire/record/list.h"

namespace quennath::menus {

class DashboardScreen;
class MenuDialog;
class MenuSession;
class SessionSettings;

/// What the menu shell does in the background while the dashboard shows: it fetches the latest
/// news post from the product website in the interface language, puts it on the dashboard's
/// announcement and opens it in the menu dialog when the player has not read it and nothing is in
/// the way; and it keeps the dashboard's population counts fresh, asking the web API at the pace
/// the server asks for or every 15 seconds, until the player leaves the dashboard.
///
/// Main thread; both loops resume there. The menu shell owns one per load of the menu scene,
/// beside the dashboard, session, dialog and settings that it is made over, which outlive it.
/// Generation numbers and a cancellation source are the only guards against stale answers: an
/// announcement or a count that a newer one overtook, or that wakes after the shell was taken
/// down, drops its answer.
class NewsAndPopulation {
 public:
  /// The latest post in a language (none for English), or none when the website has none.
  using News = std::function<Task<std::optional<web::NewsPost>>(std::optional<std::string>)>;
  /// A population reading, or none when nobody is signed in.
  using Population = std::function<Task<std::optional<web::PopulationView>>(std::stop_token)>;
  /// Completes after the span; ends with `CancelledError` once the token is stopped.
  using CountWait = std::function<Task<>(std::chrono::milliseconds, std::stop_token)>;

  /// The wait after a failed count, or one whose answer named no wait.
  static constexpr std::chrono::milliseconds CountRetry{15000};
  static constexpr std::string_view NewsBullet = "\u2022 ";
  /// The settings key of the last post the player opened.
  static constexpr std::string_view NewsSeen = "newsSeen";

  /// What the shell knows around the dashboard: whether the Dashboard is the screen shown, and
  /// whether something other than the dialog holds the news back (the update plate showing
  /// uncollapsed, the setup or guide overlay, a deck import waiting to be offered).
  struct Surroundings {
    std::function<bool()> DashboardShown;
    std::function<bool()> InTheWay;
  };

  /// Without a `news`, `population` or `countWait` the defaults are `Website`, `AskPopulation`
  /// and a plain delay.
  NewsAndPopulation(DashboardScreen& dashboard, MenuSession& session, MenuDialog& dialog,
                    SessionSettings& settings, Surroundings surroundings, News news = {},
                    Population population = {}, CountWait countWait = {});
  NewsAndPopulation(const NewsAndPopulation&) = delete;
  NewsAndPopulation& operator=(const NewsAndPopulation&) = delete;
  ~NewsAndPopulation();

  // What the shell's display of the Dashboard starts and its leaving stops.

  /// Asks for the latest post and hands it to the dashboard, opening it when it is new to the
  /// player and nothing holds it back. Only the newest announcement's answer is used.
  Task<> AnnounceAsync();
  /// `AnnounceAsync`, kept as `Announcing`: what the display of the Dashboard starts.
  void StartAnnouncing();
  /// Stops any count, and starts a fresh one with a new source and the next generation.
  void StartCounting();
  /// The count loop of `generation`, until `token` is stopped or a newer generation begins.
  Task<> CountAsync(std::uint64_t generation, std::stop_token token);
  /// Cancels the running count, if any.
  void StopCounting();
  /// The shell's teardown: stops the count, and no later answer reaches the dashboard.
  void TakeDown();

  /// The signed-in account's reading, or none while signed out.
  Task<std::optional<web::PopulationView>> AskPopulation(std::stop_token token);
  /// The latest post of the product website, through the process's one news link.
  static Task<std::optional<web::NewsPost>> Website(std::optional<std::string> language);

  /// The dialog shows, or something else is in the way.
  bool NewsHeldBack() const;
  /// Marks the post as read and opens it, plain and wide, in the dialog. Throws `ArgumentError`
  /// on "post" for none.
  void ReadNews(const web::NewsPost* post);
  void ReadNews(const web::NewsPost& post) { ReadNews(&post); }

  /// The dialog's text of a post: its body, then its sections with their labels, group names and
  /// bulleted notes, or its own notes when it has no sections; one blank line between
  /// paragraphs. Throws `ArgumentError` on "post" for none.
  static std::string NewsText(const web::NewsPost* post);
  static std::string NewsText(const web::NewsPost& post) { return NewsText(&post); }
  /// Starts a paragraph: a blank line after a line that is not blank.
  static void Paragraph(std::vector<std::string>& lines);
  static void Bullets(std::vector<std::string>& lines, const wire::List<std::string>& notes);

  const Task<>& Announcing() const { return announcing_; }
  const Task<>& Counting() const { return counting_; }
  std::uint64_t Countings() const { return countings_; }
  bool TakenDown() const { return takenDown_; }

  TaskScope& Scope() { return scope_; }

 private:
  bool Current(std::uint64_t generation, const std::stop_token& token) const;

  DashboardScreen& dashboard_;
  MenuSession& session_;
  MenuDialog& dialog_;
  SessionSettings& settings_;
  Surroundings surroundings_;
  News news_;
  Population population_;
  CountWait countWait_;

  Task<> announcing_;
  std::uint64_t announcements_ = 0;
  Task<> counting_;
  std::uint64_t countings_ = 0;
  std::optional<std::stop_source> counts_;
  bool takenDown_ = false;
  /// Last, so that the loops end before anything they use.
  TaskScope scope_;
};

}  // namespace quennath::menus
