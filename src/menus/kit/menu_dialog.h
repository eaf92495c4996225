#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "platform/ui/element.h"
#include "web/account_answers.h"

namespace quennath::ui {
class Button;
class Label;
class ScrollView;
struct KeyDownEvent;
}  // namespace quennath::ui

namespace quennath::menus {

enum class DialogMode : std::int32_t {
  /// A document read to its end before AGREE may be pressed, with CANCEL beside it.
  Agreeing = 0,
  /// A text with CLOSE alone.
  Reading = 1,
  /// Two answers worded by the caller.
  Offering = 2,
};

enum class DialogSize : std::int32_t {
  /// As the style sheet sizes it.
  Document = 0,
  /// A short question: narrow, and as tall as its text.
  Brief = 1,
  /// Nearly the whole window, for a long plain text.
  Wide = 2,
};

/// Whether a body whose viewport is `viewport` high, holding content `content` high and scrolled
/// `offset` down, has been read to its end: it fits, or lies within `MenuDialog::Epsilon` of it.
/// Never before a layout has given the viewport a height.
bool ReadToTheEnd(float viewport, float content, float offset);

/// The menus' one modal dialog: the shell's questions and notices, the legal documents, the news
/// and the registration's agreements all open it, and a new request replaces the open one, whose
/// answers are then never given.
///
/// Main thread. The menu shell makes one per load of the menu scene over its "Dialog" layer and
/// keeps it as long as that layer lives. While it shows, the keyboard is its own: Tab, Shift+Tab,
/// Return and the toolkit's navigation go round its buttons wherever the focus was left beneath
/// it, and Escape is left to the shell, which cancels it.
class MenuDialog {
 public:
  static constexpr std::string_view Document = "components/Dialog.xml";

  static constexpr std::string_view TermsTitle = "TERMS OF SERVICE";
  static constexpr std::string_view PrivacyTitle = "PRIVACY POLICY";
  static constexpr std::string_view NotPublishedSentence =
      "This document hasn't been published on the web server this client is pointed at.";
  static constexpr std::string_view UnreachableSentence =
      "The web server at {0} didn't answer. Check that it is running, and the address under "
      "Settings.";
  static constexpr std::string_view UnreadableSentence =
      "The web server answered something this client can't read. Try again, or check the "
      "address under Settings.";
  /// How close to its end, in panel units, a body counts as read.
  static constexpr float Epsilon = 0.5f;
  static constexpr std::string_view CancelWord = "CANCEL";
  static constexpr std::string_view AgreeWord = "AGREE";
  static constexpr std::string_view CloseWord = "CLOSE";
  static constexpr float BriefWidth = 46;
  static constexpr float BriefMaxWidth = 620;
  static constexpr float WideWidth = 86;
  static constexpr float WideMaxWidth = 1160;
  static constexpr float WideHeight = 88;
  /// On the plate while it is the wide reader.
  static constexpr std::string_view ReaderClass = "menu-dialog__plate--reader";

  /// Finds its elements beneath `root` and hides the dialog. Throws `ArgumentError` on "root" for
  /// none, and `InvalidOperationError` naming the document, the kind and the name of an element
  /// it lacks.
  explicit MenuDialog(ui::Element* root);
  MenuDialog(const MenuDialog&) = delete;
  MenuDialog& operator=(const MenuDialog&) = delete;
  ~MenuDialog();

  // Opening. Titles and bodies are shown as given, already in the interface language; the
  // markup of the first three is read, so text from outside must arrive escaped.
  /// Throws `ArgumentError` on "agreed" for no callback.
  void Agreeing(std::string_view title, std::string_view body, std::function<void()> agreed);
  void Reading(std::string_view title, std::string_view body);
  /// With its markup shown as typed, wide: the news reader.
  void ReadingPlain(std::string_view title, std::string_view body);
  /// `accept` and `decline` are English phrases of the menu words. Throws `ArgumentError` on
  /// "accepted" or "declined" for a missing callback.
  void Offering(std::string_view title, std::string_view body, std::string_view accept,
                std::string_view decline, std::function<void()> accepted,
                std::function<void()> declined, DialogSize size);

  // Answering. The dialog closes before a callback runs, so the callback may open it again.
  /// Runs the agreed or accepted callback; nothing while reading or closed.
  void Agree();
  /// Runs the declined callback of an offer; otherwise only closes.
  void Decline();
  /// Closes without running anything.
  void Cancel();

  /// Enables AGREE as the mode and the reading allow.
  void Gate();
  /// Along the focus order, +1 forward and -1 back, round the ends and past disabled buttons.
  void Move(int step);

  bool Read() const;
  const std::vector<ui::Ref<ui::Button>>& FocusOrder() const;
  bool Showing() const { return showing_; }
  DialogMode Mode() const { return mode_; }
  DialogSize Size() const { return size_; }

  ui::Element& Root() const { return *root_; }
  ui::Element& Plate() const { return *plate_; }
  ui::Label& Title() const { return *title_; }
  ui::ScrollView& Body() const { return *body_; }
  ui::Label& Text() const { return *text_; }
  ui::Button& CancelButton() const { return *cancel_; }
  ui::Button& CloseButton() const { return *close_; }
  ui::Button& AgreeButton() const { return *agree_; }

  /// The title of a legal document, in the interface language.
  static std::string TitleOf(web::LegalDocumentName document);

 private:
  void Open(DialogMode mode, std::string_view title, std::string_view body, bool plain,
            DialogSize size);
  void Fit(DialogSize size);
  void Close();
  void Typed(ui::KeyDownEvent& key);
  void Pressed();
  int Holding() const;
  /// Whether `element` is the panel's focus nowhere in particular, or something drawn beneath the
  /// dialog, so that the keyboard there belongs to the dialog.
  bool Beneath(const ui::Element& element) const;
  void HoldTheKeyboard();

  std::vector<ui::Ref<ui::Button>> agreeingOrder_;
  std::vector<ui::Ref<ui::Button>> readingOrder_;
  ui::Ref<ui::Label> cancelLabel_;
  ui::Ref<ui::Label> agreeLabel_;
  std::function<void()> agreed_;
  std::function<void()> declined_;
  std::weak_ptr<ui::Element> caretWas_;

  ui::Ref<> root_;
  ui::Ref<> plate_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::ScrollView> body_;
  ui::Ref<ui::Label> text_;
  ui::Ref<ui::Button> cancel_;
  ui::Ref<ui::Button> close_;
  ui::Ref<ui::Button> agree_;

  bool showing_ = false;
  DialogMode mode_ = DialogMode::Reading;
  DialogSize size_ = DialogSize::Document;

  /// On the panel's root while the dialog shows.
  bool holdingKeys_ = false;
  Connections holding_;
  Connections connections_;
};

}  // namespace quennath::menus
