/*
 * Runs two background jobs for the dashboard: a single fetch of the latest news post, and a loop
 * that asks for the population, shows the answer and waits before asking again. Each start takes a
 * new number, and a job that wakes compares it with the current one, dropping its answer if a
 * newer job began or the object was taken down. The sources of news, counts and waiting are
 * functions that the constructor accepts, with working defaults. The remaining code writes a post
 * out as dialog text and stores its Id on opening, so that it does not open by itself again.
 */
#include "menus/shell/news_and_population.h"

#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "menus/account/menu_session.h"
#include "menus/account/session_settings.h"
#include "menus/kit/menu_dialog.h"
#include "menus/shell/dashboard.h"
#include "web/news_link.h"
#include "web/web_errors.h"
#include "words/duel/narration.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

Task<> PlainDelay(std::chrono::milliseconds span, std::stop_token token) {
  return Delay(std::chrono::duration_cast<Seconds>(span), std::move(token));
}

/// The interface language's code, or none for English, whose news is the website's own.
std::optional<std::string> NewsLanguage() {
  const words::GameLanguage language = words::MenuWords::Language();
  if (language == words::GameLanguage::English) return std::nullopt;
  return std::string(words::Narration::Code(language));
}

// Cuts line feeds only, not spaces. The result is a view into the caller's text.
std::string_view TrimLineFeeds(std::string_view text) {
  while (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

}  // namespace

NewsAndPopulation::NewsAndPopulation(DashboardScreen& dashboard, MenuSession& session,
                                     MenuDialog& dialog, SessionSettings& settings,
                                     Surroundings surroundings, News news, Population population,
                                     CountWait countWait)
    : dashboard_(dashboard),
      session_(session),
      dialog_(dialog),
      settings_(settings),
      surroundings_(std::move(surroundings)),
      news_(news ? std::move(news) : News(&NewsAndPopulation::Website)),
      population_(population ? std::move(population) : Population([this](std::stop_token token) {
        // The default calls back into this object, so it can only be used while the object lives.
        return AskPopulation(std::move(token));
      })),
      countWait_(countWait ? std::move(countWait) : CountWait(&PlainDelay)),
      announcing_(CompletedTask()),
      counting_(CompletedTask()) {}

NewsAndPopulation::~NewsAndPopulation() {
  // The flag and the stop request come first, so that work still waiting finds them when the scope
  // is ended. That happens here in the body, while every member still exists.
  TakeDown();
  scope_.End();
}

void NewsAndPopulation::TakeDown() {
  // Set before the stop request, so that anything the request wakes at once already sees it.
  // Nothing sets it back.
  takenDown_ = true;
  StopCounting();
}

// The news.

Task<> NewsAndPopulation::AnnounceAsync() {
  // Taken before the wait: if a second call raises the counter to 2 meanwhile, the answer to
  // number 1 is dropped below.
  const std::uint64_t asked = ++announcements_;
  std::optional<web::NewsPost> post;
  if (news_) {
    try {
      post = co_await news_(NewsLanguage());
    } catch (const web::WebUnreachableException&) {
      // A website that does not answer leaves the card as it is, without a word.
    } catch (const web::WebProtocolException& failure) {
      log::Warning("{}", failure.what());
    }
  }
  if (takenDown_ || announcements_ != asked) co_return;
  // Also reached after a caught failure, then with no post.
  dashboard_.Announce(post);
  // Without a DashboardShown function the post does not open by itself. A post that is held back
  // is not marked as seen, so a later announcement can still open it.
  if (post && surroundings_.DashboardShown && surroundings_.DashboardShown() &&
      post->Id != settings_.Text(NewsSeen) && !NewsHeldBack())
    ReadNews(*post);
}

void NewsAndPopulation::StartAnnouncing() { announcing_ = AnnounceAsync(); }

bool NewsAndPopulation::NewsHeldBack() const {
  if (dialog_.Showing()) return true;
  // Without an InTheWay function only the dialog holds the news back.
  return surroundings_.InTheWay && surroundings_.InTheWay();
}

void NewsAndPopulation::ReadNews(const web::NewsPost* post) {
  if (!post) throw ArgumentError("post", "There is no news post to read.");
  // Only the Id of the last opened post is kept, so a post with any other Id counts as new.
  settings_.Set(NewsSeen, post->Id);
  settings_.Save();
  dialog_.ReadingPlain(post->Title, NewsText(*post));
}

std::string NewsAndPopulation::NewsText(const web::NewsPost* post) {
  if (!post) throw ArgumentError("post", "There is no news post to write out.");
  std::vector<std::string> lines;
  if (!post->Body.empty()) lines.push_back(post->Body);
  // A body "Hi" with the notes "a" and "b" gives the lines "Hi", blank, "• a", "• b". When there
  // are sections, the post's own notes are not written.
  if (post->Sections.empty()) {
    Paragraph(lines);
    Bullets(lines, post->Notes);
  } else {
    for (const web::NewsSection& section : post->Sections) {
      // An empty section adds no second blank line, because Paragraph sees the one already there.
      Paragraph(lines);
      if (!section.Label.empty()) lines.push_back(section.Label);
      for (const web::NewsGroup& group : section.Groups) {
        if (!group.Name.empty()) lines.push_back(group.Name);
        Bullets(lines, group.Notes);
      }
    }
  }
  std::string text;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) text += '\n';
    text += lines[index];
  }
  // Removes the blank line that Paragraph leaves when nothing follows it, and line feeds at the
  // ends of the post's own text.
  return std::string(TrimLineFeeds(text));
}

void NewsAndPopulation::Paragraph(std::vector<std::string>& lines) {
  // Adds nothing at the very start or after a blank line, so blank lines do not pile up.
  if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
}

void NewsAndPopulation::Bullets(std::vector<std::string>& lines,
                                const wire::List<std::string>& notes) {
  for (const std::string& note : notes) lines.push_back(std::string(NewsBullet) + note);
}

Task<std::optional<web::NewsPost>> NewsAndPopulation::Website(std::optional<std::string> language) {
  // One link for the process, made when the news is first asked for.
  static std::once_flag made;
  // If making the link throws, call_once counts as not done and the next call tries again.
  static std::unique_ptr<const web::NewsLink> link;
  std::call_once(made, [] { link = std::make_unique<const web::NewsLink>(); });
  return link->LatestAsync(std::move(language));
}

// The population count.

Task<std::optional<web::PopulationView>> NewsAndPopulation::AskPopulation(std::stop_token token) {
  const std::optional<web::AccountLink>& held = session_.Account();
  // Signed out is an answer with no reading, not an error, and no request is made.
  if (!held) return CompletedTask(std::optional<web::PopulationView>());
  // The link is copied, so that a sign-out meanwhile leaves this exchange something to finish.
  return [](web::AccountLink account,
            std::stop_token cancel) -> Task<std::optional<web::PopulationView>> {
    // The link and the token are parameters, not captures, because parameters are kept in the
    // coroutine's frame, while captures would go with the temporary lambda as soon as the call
    // returns.
    co_return co_await account.PopulationAsync(cancel);
  }(*held, std::move(token));
}

void NewsAndPopulation::StartCounting() {
  // The old source must be stopped before it is replaced, or its loop would not be told to end.
  StopCounting();
  counts_.emplace();
  counting_ = CountAsync(++countings_, counts_->get_token());
}

void NewsAndPopulation::StopCounting() {
  if (!counts_) return;
  counts_->request_stop();
  // The loop's token stays valid, as it shares the stop state. An empty counts_ makes a second
  // call do nothing.
  counts_.reset();
}

bool NewsAndPopulation::Current(std::uint64_t generation, const std::stop_token& token) const {
  return !takenDown_ && !token.stop_requested() && countings_ == generation;
}

Task<> NewsAndPopulation::CountAsync(std::uint64_t generation, std::stop_token token) {
  // Clears the counts of an earlier visit until the first answer arrives.
  dashboard_.Count(std::nullopt);
  if (!population_) co_return;
  while (true) {
    std::optional<web::PopulationView> view;
    bool cancelled = false;
    try {
      view = co_await population_(token);
    } catch (const CancelledError&) {
      cancelled = true;
    } catch (const web::WebProtocolException& failure) {
      log::Warning("{}", failure.what());
    } catch (const std::exception&) {
      // Unreachable, timed out or refused: nothing to show this time round.
    }
    // A cancellation that did not come from this token is treated like a failed reading, and the
    // loop goes on.
    if (cancelled && token.stop_requested()) co_return;
    if (!Current(generation, token)) co_return;
    // The view is new in each round, so a failed one clears the counts instead of leaving the last
    // reading up.
    dashboard_.Count(view);

    // An answer that asks for 5000 ms is followed after 5 s; no answer, or a wait of zero or less,
    // gives 15 s.
    const std::chrono::milliseconds wait =
        view && view->PollAfter > std::chrono::milliseconds::zero() ? view->PollAfter : CountRetry;
    try {
      co_await countWait_(wait, token);
    } catch (const CancelledError&) {
      co_return;
    }
    // The wait can also end normally after a newer count began; checking here avoids one more
    // request.
    if (!Current(generation, token)) co_return;
  }
}

}  // namespace quennath::menus
