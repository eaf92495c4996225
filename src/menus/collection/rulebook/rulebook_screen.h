#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "core/task.h"
#include "menus/account/session_outcomes.h"
#include "menus/collection/rulebook/rulebook_markdown.h"
#include "menus/kit/top_bar.h"
#include "platform/ui/element.h"

namespace quennath::render {
class Texture;
}

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
}  // namespace quennath::ui

namespace quennath::menus {

class MenuSession;

/// The Rulebook screen over "screens/Rulebook.xml": the rulebook that the web API publishes, read
/// as one scrolling document beside an outline of its chapters, sections and numbered rules. Links
/// in the text jump to anchors or open web addresses in the browser; the outline marks the place
/// being read and, where the sheet makes it a drawer, slides in from the CONTENTS button.
///
/// Main thread. Built once per load of the menu scene by the menu shell, which calls `Refresh` at
/// each display and `CloseDrawer` first on a back request. The document and the outline live from
/// one new text to the next.
class RulebookScreen {
 public:
  static constexpr std::string_view TitleWord = "RULEBOOK";
  static constexpr std::string_view LoadingWord = "LOADING THE RULEBOOK";
  static constexpr std::string_view ContentsWord = "CONTENTS";
  static constexpr std::string_view NotPublishedWord =
      "This document hasn't been published on the web server this client is pointed at.";
  static constexpr std::string_view UnreachableWord =
      "The web server at {0} didn't answer. Check that it is running, and the address under "
      "Settings.";
  static constexpr std::string_view UnreadableWord =
      "The web server answered something this client can't read. Try again, or check the address "
      "under Settings.";
  static constexpr std::string_view EntryClass = "rulebook__entry";
  static constexpr std::string_view EntryOnClass = "rulebook__entry--on";
  static constexpr std::string_view OpenClass = "rulebook__chapter--open";
  static constexpr std::string_view DrawerClass = "rulebook--drawer";
  static constexpr std::string_view NoToggleClass = "rulebook__toggle--none";
  /// On the screen element while the web server gives no book, so that the sheet can put away
  /// what frames the book and its outline.
  static constexpr std::string_view NoticeClass = "rulebook--notice";
  static constexpr std::string_view LayoutPath = "screens/Rulebook.xml";

  /// One chapter of the outline.
  struct Chapter {
    std::string Anchor;
    ui::Ref<> Group;
    ui::Ref<ui::Label> Toggle;
    ui::Ref<> Sections;
  };

  /// Throws `ArgumentError` on "root" or "session" for none, and `InvalidOperationError` when the
  /// layout lacks an element the screen needs.
  RulebookScreen(ui::Element* root, MenuSession* session, TopBarScreen::BackFunction back);
  RulebookScreen(const RulebookScreen&) = delete;
  RulebookScreen& operator=(const RulebookScreen&) = delete;
  ~RulebookScreen();

  /// Closes the drawer and asks for the rulebook again; the task is also `Loading`.
  Task<> Refresh();
  /// Whether the drawer was open.
  bool CloseDrawer();
  /// Opens the drawer with the current entry in view.
  void OpenDrawer();
  /// Scrolls the document to the anchor; false when the shown document has none such.
  bool Follow(const std::optional<std::string>& anchor);
  bool IsOpen(std::string_view chapter) const;
  /// Opens or closes the chapter; an anchor that names none is ignored.
  void Toggle(std::string_view chapter);

  TopBarScreen& Chrome() const { return *chrome_; }
  ui::ScrollView& Document() const { return *document_; }
  ui::ScrollView& Sidebar() const { return *sidebar_; }
  ui::Button& Drawer() const { return *drawer_; }
  bool DrawerOpen() const;
  const std::optional<std::string>& Current() const { return current_; }
  const std::optional<std::string>& CurrentSection() const { return currentSection_; }
  /// Each entry's anchor to its element in the outline.
  std::map<std::string, ui::Ref<>, std::less<>> Entries() const;
  ui::Label& Status() const { return *status_; }
  const Task<>& Loading() const { return loading_; }
  const std::optional<LegalOutcome>& Outcome() const { return outcome_; }
  const std::map<std::string, std::shared_ptr<render::Texture>, std::less<>>& Pictures() const {
    return pictures_;
  }
  const RulebookMarkdown::Anchors& Anchors() const { return anchors_; }

  TaskScope& Scope() { return scope_; }

 private:
  Task<> LoadAsync();
  void Show(const std::string& markdown);
  void Say(std::function<std::string()> words);
  void Clear();
  std::shared_ptr<render::Texture> Picture(const std::string& source);
  void Go(const std::string& target);

  void BuildSidebar(const RulebookMarkdown::Blocks& blocks);
  static bool Contents(const RulebookMarkdown::Blocks& blocks, std::size_t at);
  /// Adds the chapter to the outline; gives its anchor.
  Chapter& NewChapter(const RulebookMarkdown::Block& heading);
  void Row(Chapter& chapter, const std::string& anchor, const std::string& number,
           const std::string& name, int depth);
  ui::Ref<> Entry(const std::string& anchor, const std::string& number, const std::string& name,
                  std::string_view kind);

  void Track();
  void Mark(const std::optional<std::string>& anchor);
  std::optional<std::string> Listed(const std::string& anchor) const;
  ui::Element* EntryOf(const std::optional<std::string>& anchor) const;
  void ShowInOutline(ui::Element* entry);
  /// The top of an element of the document, from the top of the document's content.
  float TopOf(const ui::Element& element) const;
  float TopOf(const std::string& anchor) const;

  ui::Ref<ui::Button> ContentsButton();

  MenuSession& session_;
  ui::Ref<> screen_;
  RulebookMarkdown::Anchors anchors_;
  std::vector<std::pair<std::string, ui::Ref<>>> entries_;
  /// The outline's chapters in document order; a deque, so that the maps may point into it.
  std::deque<Chapter> outlined_;
  /// The chapters by their heading's anchor, and every entry's anchor to the chapter that holds it.
  /// Of two equal anchors the first keeps it, as in the document.
  std::map<std::string, Chapter*, std::less<>> chapters_;
  std::map<std::string, Chapter*, std::less<>> within_;
  std::map<std::string, std::shared_ptr<render::Texture>, std::less<>> pictures_;
  std::optional<std::string> built_;
  std::optional<float> followedAt_;
  std::unique_ptr<TopBarScreen> chrome_;
  ui::Ref<ui::ScrollView> document_;
  ui::Ref<ui::ScrollView> sidebar_;
  ui::Ref<ui::Button> drawer_;
  std::optional<std::string> current_;
  std::optional<std::string> currentSection_;
  ui::Ref<ui::Label> status_;
  Task<> loading_;
  std::optional<LegalOutcome> outcome_;
  Connections connections_;
  /// The presses of the outline of the shown document.
  Connections outline_;
  /// Last, so that a load in flight ends before anything it touches.
  TaskScope scope_;
};

}  // namespace quennath::menus
