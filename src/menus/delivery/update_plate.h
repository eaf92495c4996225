#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sigc++/connection.h>

#include "platform/ui/button.h"
#include "platform/ui/element.h"
#include "platform/ui/text_element.h"

namespace quennath::ui {
struct KeyDownEvent;
struct TextEvent;
}  // namespace quennath::ui

namespace quennath::menus {

enum class UpdatePlateMode : std::int32_t { Offering = 0, Reading = 1, Downloading = 2 };

/// The modal plate through which the client update speaks to the player: an offer with accept and
/// decline, a message with a close button, or a download's progress, which can fold into a small
/// pill so that the menus stay usable. It stands in the menus' dialog overlay; the shell makes it
/// over that overlay, tells it `Left` on every change of screen and `Decline` from its back
/// action. Main thread; owned by the shell.
///
/// Callers pass their words already chosen: titles, bodies, sentences and counts show as given, and
/// the accept and decline words are menu phrases, said in the interface language.
class UpdatePlate {
 public:
  static constexpr std::string_view CloseWord = "CLOSE";
  /// The layout that holds the plate's elements, as its failures name it.
  static constexpr std::string_view Document = "components/Dialog.xml";

  /// Finds every element of the plate beneath `root`, which must not be null, and hides it.
  explicit UpdatePlate(ui::Element* root);
  ~UpdatePlate();
  UpdatePlate(const UpdatePlate&) = delete;
  UpdatePlate& operator=(const UpdatePlate&) = delete;

  /// Offers a choice; one of the callbacks, neither null, follows unless the plate is left.
  void Offering(std::string_view title, std::string_view body, std::string_view accept,
                std::string_view decline, std::function<void()> accepted,
                std::function<void()> declined);
  void Reading(std::string_view title, std::string_view body);
  void Downloading(std::string_view title);
  /// A download already under way, shown as its pill without opening the plate: for a plate bound
  /// while the player had folded the download away.
  void Folded(std::string_view title);
  /// `done` of `bytes`, clamped; `sentence` in the body, `count` beside the bar. Applies whatever
  /// the mode, and while folded or hidden too.
  void Progress(std::int64_t done, std::int64_t bytes, std::string_view sentence,
                std::string_view count);

  void Accept();
  /// The decline or close button, Return away from accept, and the back action: an offer is
  /// declined, a message closed, a download folded into the pill.
  void Decline();
  /// The player went to another screen: as `Decline`, except that an offer calls nothing.
  void Left();
  void Collapse();
  /// The pill's click: the download's plate again, with the words it held.
  void Expand();

  bool Showing() const { return showing_; }
  bool IsCollapsed() const { return folded_; }
  UpdatePlateMode Mode() const { return mode_; }

  const ui::Ref<>& Root() const { return root_; }
  const ui::Ref<>& Plate() const { return plate_; }
  const ui::Ref<ui::Label>& Title() const { return title_; }
  const ui::Ref<ui::Label>& Text() const { return text_; }
  const ui::Ref<>& Fill() const { return fill_; }
  const ui::Ref<ui::Label>& Count() const { return count_; }
  const ui::Ref<ui::Button>& DeclineButton() const { return declineButton_; }
  const ui::Ref<ui::Button>& AcceptButton() const { return acceptButton_; }
  const ui::Ref<ui::Button>& Collapsed() const { return collapsedButton_; }
  const ui::Ref<ui::Label>& CollapsedCount() const { return collapsedCount_; }
  const ui::Ref<>& CollapsedFill() const { return collapsedFill_; }

 private:
  void Open(UpdatePlateMode mode, std::optional<std::string_view> title,
            std::optional<std::string_view> body, std::string_view declineWord, bool keepWords);
  void Close();
  void Typed(ui::KeyDownEvent& key);
  void Typed(ui::TextEvent& text);
  bool FocusOnAccept() const;
  ui::Ref<> FocusedInPanel() const;

  ui::Ref<> scrim_;
  ui::Ref<> bar_;
  ui::Ref<ui::Label> declineLabel_;
  ui::Ref<ui::Label> acceptLabel_;
  std::function<void()> accepted_;
  std::function<void()> declined_;
  /// Weak, since the element that had the focus may be gone when the plate closes.
  std::weak_ptr<ui::Element> caretWas_;
  ui::Ref<> root_;
  ui::Ref<> plate_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Label> text_;
  ui::Ref<> fill_;
  ui::Ref<ui::Label> count_;
  ui::Ref<ui::Button> declineButton_;
  ui::Ref<ui::Button> acceptButton_;
  ui::Ref<ui::Button> collapsedButton_;
  ui::Ref<ui::Label> collapsedCount_;
  ui::Ref<> collapsedFill_;
  std::vector<sigc::connection> heard_;
  bool showing_ = false;
  bool folded_ = false;
  UpdatePlateMode mode_ = UpdatePlateMode::Offering;
};

}  // namespace quennath::menus
