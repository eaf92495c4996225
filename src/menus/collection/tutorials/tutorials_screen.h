#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "hosting/tutorials/shipped_tutorial.h"
#include "menus/kit/top_bar.h"
#include "platform/ui/element.h"

namespace quennath::ui {
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::menus {

/// The Tutorials screen over "screens/Tutorials.xml": one row per shipped tutorial with its title
/// and description, marked finished, locked (it opens once the one before it is finished) or
/// unavailable (it failed to start), and a progress card with the finished count, a bar segment
/// per tutorial and the next one to play. Pressing an open row hands its id to the menu shell.
///
/// Main thread. Built once per load of the menu scene; the rows live from one `Show` to the next.
class TutorialsScreen {
 public:
  static constexpr std::string_view TitleWord = "TUTORIALS";
  static constexpr std::string_view LockedWord = "LOCKED";
  static constexpr std::string_view UnavailableWord = "UNAVAILABLE";
  static constexpr std::string_view ProgressWord = "YOUR PROGRESS";
  static constexpr std::string_view FinishedWord = "TUTORIALS FINISHED";
  static constexpr std::string_view UpNextWord = "UP NEXT";
  static constexpr std::string_view AllFinishedWord = "ALL FINISHED";
  static constexpr std::string_view SegmentClass = "tutorials__segment";
  static constexpr std::string_view SegmentDoneClass = "tutorials__segment--done";
  static constexpr std::string_view RowClass = "tutorial-row";
  static constexpr std::string_view LockedClass = "tutorial-row--locked";
  static constexpr std::string_view DoneClass = "tutorial-row--done";
  static constexpr std::string_view UnavailableClass = "tutorial-row--unavailable";
  static constexpr std::string_view MoreClass = "tutorials__more";

  static constexpr std::string_view Document = "screens/Tutorials.xml";
  static constexpr std::string_view KeyArtResource = "Menus/splash/phoenix";
  static constexpr std::string_view KeyArtMissing =
      "the Tutorials screen's key art is not at Resources/Menus/splash/phoenix";
  static constexpr std::string_view NoList = "screens/Tutorials has no ScrollView named list";
  static constexpr std::string_view NoCard =
      "screens/Tutorials has no progress card: progress, progress-count, progress-bar, next-name "
      "and next-body";

  /// The marker over the list's foot that says there is more below: a dark disc with a chevron.
  class MoreBelow : public ui::Element {
   public:
    MoreBelow();
    void Paint(ui::Canvas& canvas) override;
  };

  /// The tick of a finished row.
  class CheckMark : public ui::Element {
   public:
    CheckMark();
    void Paint(ui::Canvas& canvas) override;
  };

  using Play = std::function<void(const std::string&)>;

  /// Throws `ArgumentError` on "root" or "play" for none, and `InvalidOperationError` when the
  /// tree lacks the list or the progress card.
  TutorialsScreen(ui::Element* root, TopBarScreen::BackFunction back, Play play);
  TutorialsScreen(const TutorialsScreen&) = delete;
  TutorialsScreen& operator=(const TutorialsScreen&) = delete;
  ~TutorialsScreen();

  /// Rebuilds the rows and the card from `shipped`, in its order, and the finished ids. Throws
  /// `ArgumentError` on "shipped" for none.
  void Show(const std::vector<hosting::ShippedTutorial>* shipped,
            const std::vector<std::string>& finished);
  void Show(const std::vector<hosting::ShippedTutorial>& shipped,
            const std::vector<std::string>& finished) {
    Show(&shipped, finished);
  }
  /// Remembers the tutorial as failed to start for the screen's life, and flags its row.
  void Unavailable(const std::string& id);
  /// A row exists for the id and it is neither locked nor unavailable.
  bool Opens(const std::string& id) const;
  bool IsUnavailable(const std::string& id) const { return unavailable_.contains(id); }
  /// Plays the tutorial when its row opens; otherwise nothing.
  void Choose(const std::string& id);

  /// Open when first, finished itself, or after a finished one.
  static bool Unlocked(const std::vector<std::string>& order, std::size_t index,
                       const std::vector<std::string>& finished);

  /// Places the marker over the foot of the list, or hides it when nothing lies below.
  void KeepMore();

  ui::Element& More() const { return *more_; }
  bool ShowsMore() const;
  TopBarScreen& Chrome() { return *chrome_; }
  ui::Element& Card() const { return *card_; }
  ui::Label& Count() const { return *count_; }
  ui::Element& Bar() const { return *bar_; }
  ui::Label& NextName() const { return *nextName_; }
  ui::Label& NextBody() const { return *nextBody_; }
  ui::ScrollView& List() const { return *list_; }
  const std::map<std::string, ui::Ref<>, std::less<>>& Rows() const { return rows_; }

 private:
  ui::Ref<> Row(const hosting::ShippedTutorial& tutorial, bool open, bool done, bool failed);
  void Progress(const std::vector<hosting::ShippedTutorial>& shipped,
                const std::vector<std::string>& order, const std::vector<std::string>& finished);
  static void Flag(ui::Element& row, std::string_view word);

  Play play_;
  std::map<std::string, ui::Ref<>, std::less<>> rows_;
  std::set<std::string, std::less<>> unavailable_;
  std::set<std::string, std::less<>> shut_;
  std::unique_ptr<TopBarScreen> chrome_;
  ui::Ref<ui::ScrollView> list_;
  ui::Ref<> card_;
  ui::Ref<ui::Label> count_;
  ui::Ref<> bar_;
  ui::Ref<ui::Label> nextName_;
  ui::Ref<ui::Label> nextBody_;
  ui::Ref<MoreBelow> more_;
  Connections connections_;
  /// The presses of the rows of the last `Show`.
  Connections rowConnections_;
};

}  // namespace quennath::menus
