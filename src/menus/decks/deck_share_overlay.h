#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/signal.h"
#include "decks/deck_document.h"
#include "decks/deck_guidance.h"
#include "menus/decks/deck_picture_result.h"
#include "menus/decks/image_handoff.h"
#include "menus/decks/text_clipboard.h"
#include "platform/ui/element.h"
#include "words/menus/menu_words.h"

namespace quennath::ui {
class Button;
class Label;
}  // namespace quennath::ui

namespace quennath::menus {

/// The modal dialog in which a player shares one deck: COPY CODE puts its share code on the
/// clipboard, SAVE IMAGE and COPY IMAGE draw its picture and hand it to the image destination. The
/// deck manager also tells through it why an import added no deck, and reads the clipboard through
/// its `Clipboard`. Each screen builds one over its own root. Main thread.
class DeckShareOverlay {
 public:
  static constexpr std::string_view ShareTitle = "SHARE \u201c{0}\u201d";
  static constexpr std::string_view CopyCodeWord = "COPY CODE";
  static constexpr std::string_view CopiedMessage =
      "Code copied. Paste it into IMPORT in the Deck Manager to add this deck.";
  static constexpr std::string_view SaveImageWord = "SAVE IMAGE";
  static constexpr std::string_view CopyImageWord = "COPY IMAGE";
  static constexpr std::string_view WorkingMessage = "Drawing the deck's picture. One moment.";
  static constexpr std::string_view ImageCopiedMessage =
      "Picture copied. Paste it wherever you want to show this deck.";
  static constexpr std::string_view ImageUnavailableMessage =
      "This device can't save or copy pictures yet. Use COPY CODE to share the deck.";
  static constexpr std::string_view ImageFailedMessage =
      "The picture couldn't be saved or copied. Try again.";
  static constexpr std::string_view PictureFailedMessage =
      "The deck's picture couldn't be drawn. Try again.";
  static constexpr std::string_view Name = "deck-share";
  /// The characters no file name may hold.
  static constexpr std::string_view Unnameable = "\\/:*?\"<>|";
  /// The names a file may not take on some systems, whatever its extension.
  static const std::array<std::string_view, 22> Devices;

  using Producer = words::MenuWords::Producer;

  /// Builds the dialog, hidden, as the last child of `root`. Throws `ArgumentError` on "root".
  explicit DeckShareOverlay(const ui::Ref<>& root);
  ~DeckShareOverlay();
  DeckShareOverlay(const DeckShareOverlay&) = delete;
  DeckShareOverlay& operator=(const DeckShareOverlay&) = delete;

  /// Opens the dialog for `deck`, whose share code is written with `guidance`.
  void Offer(const decks::DeckDocument& deck, const decks::DeckGuidance& guidance);
  void CopyCode();
  void SaveImage();
  void CopyImage();
  /// Opens the dialog as a message with OK alone. Throws `ArgumentError` on "title" or "message"
  /// for an empty producer.
  void Tell(Producer title, Producer message);
  /// Hides the dialog and forgets the deck.
  void Close();

  /// The file name of a deck's picture: `Unnameable` and control characters made underscores,
  /// trimmed, "deck" when nothing is left, a reserved device name given a trailing "_", and ".png".
  static std::string ImageName(std::optional<std::string_view> deckName);

  const ui::Ref<>& Root() const { return root_; }
  bool Showing() const;
  bool Working() const { return working_; }
  const std::optional<std::string>& Code() const { return code_; }
  bool Copied() const { return copied_; }
  /// `ImageName` of the offered deck's name; none while no deck is offered.
  std::optional<std::string> SuggestedName() const;

  ITextClipboard& Clipboard() { return *clipboard_; }
  void SetClipboard(std::shared_ptr<ITextClipboard> clipboard);
  /// None until the shell gives the menus' shared renderer.
  const std::shared_ptr<IDeckPictureRenderer>& Renderer() const { return renderer_; }
  void SetRenderer(std::shared_ptr<IDeckPictureRenderer> renderer);
  IImageDestination& Destination() { return *destination_; }
  void SetDestination(std::shared_ptr<IImageDestination> destination);

  const ui::Ref<ui::Label>& Title() const { return title_; }
  const ui::Ref<ui::Label>& Said() const { return said_; }
  const ui::Ref<ui::Button>& CancelButton() const { return cancel_; }
  const ui::Ref<ui::Button>& CopyCodeButton() const { return copyCode_; }
  const ui::Ref<ui::Button>& SaveImageButton() const { return saveImage_; }
  const ui::Ref<ui::Button>& CopyImageButton() const { return copyImage_; }
  const ui::Ref<ui::Button>& DismissButton() const { return dismiss_; }

 private:
  using Hand = ImageHandoff (DeckShareOverlay::*)(std::span<const std::byte> png);

  ui::Ref<ui::Button> Choice(std::string name, std::string_view english, bool primary, bool grows);
  void Show(std::initializer_list<const ui::Button*> shown);
  void Work(bool working);
  void Say(std::optional<std::string_view> english);
  void Forget();
  void Picture(Hand hand);
  void Drawn(int asked, const DeckPictureResult& result, Hand hand);
  ImageHandoff HandSaved(std::span<const std::byte> png);
  ImageHandoff HandCopied(std::span<const std::byte> png);
  void Handed(ImageHandoff handed);

  ui::Ref<> root_;
  ui::Ref<ui::Label> title_;
  ui::Ref<ui::Label> said_;
  ui::Ref<ui::Label> cancelLabel_;
  ui::Ref<> imageRow_;
  ui::Ref<> choiceRow_;
  ui::Ref<ui::Button> cancel_, copyCode_, saveImage_, copyImage_, dismiss_;
  std::shared_ptr<ITextClipboard> clipboard_;
  std::shared_ptr<IDeckPictureRenderer> renderer_;
  std::shared_ptr<IImageDestination> destination_;
  bool working_ = false;
  std::optional<std::string> code_;
  bool copied_ = false;
  std::optional<decks::DeckDocument> deck_;
  std::optional<decks::DeckGuidance> guidance_;
  int opening_ = 0;
  /// Tells a picture's late answer that the dialog it was asked for is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Connections connections_;
};

}  // namespace quennath::menus
