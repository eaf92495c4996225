/*
 * Runs a modal dialog that has two faces: Offer shows a deck with its copy and save choices, and
 * Tell shows a message with OK alone. A picture is made in steps: Picture locks the choices and
 * asks the renderer, Drawn takes the answer, and HandSaved or HandCopied passes the bytes to the
 * destination. The answer may come late, so it must match the current `opening_` and find
 * `working_` still set, or it is dropped. Offer, Tell and Close each raise `opening_`, which
 * abandons a drawing under way.
 */
#include "menus/decks/deck_share_overlay.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "decks/deck_code.h"
#include "menus/decks/image_destination.h"
#include "platform/ui/button.h"
#include "platform/ui/style_sheet.h"
#include "platform/ui/text_element.h"

namespace quennath::menus {
namespace {

using words::MenuWords;

// The same button says CANCEL until something has been copied, then CLOSE, as there is nothing
// left to call off.
constexpr std::string_view CancelWord = "CANCEL";
constexpr std::string_view CloseWord = "CLOSE";
constexpr std::string_view DismissWord = "OK";
constexpr Color Backdrop = Color::FromBytes(7, 4, 2, 220);
constexpr std::string_view LayerClass = "deck-share";
constexpr std::string_view StyleResource = "styles/deck_share.css";

ui::Ref<> Decoration(std::initializer_list<std::string_view> classes) {
  auto layer = ui::Make();
  for (const std::string_view name : classes) layer->AddClass(name);
  layer->SetPicking(ui::Picking::Ignore);
  return layer;
}

ui::Ref<> Row(std::string name, bool toTheEnd) {
  auto row = ui::Make();
  row->SetName(std::move(name));
  row->Style().Set(ui::style::FlexDirection, ui::FlexDirection::Row);
  if (toTheEnd) row->Style().Set(ui::style::JustifyContent, ui::Justify::FlexEnd);
  row->Style().Set(ui::style::MarginTop, ui::Length(18));
  return row;
}

/// A control character as the file systems count them: C0, DEL and C1.
bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f);
}

// Windows drops dots and spaces from the end of a file name, so a name that kept them would not be
// stored as written.
bool IsTrimmedFromTheEnd(char32_t codePoint) { return codePoint == U'.' || codePoint == U' '; }

}  // namespace

const std::array<std::string_view, 22> DeckShareOverlay::Devices = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

DeckShareOverlay::DeckShareOverlay(const ui::Ref<>& root)
    : clipboard_(std::make_shared<SystemTextClipboard>()),
      destination_(ImageDestination::ForThisDevice()) {
  // Checked before any element is built, as the finished dialog is added to this root at the end.
  if (!root) throw ArgumentError("root", "The share dialog needs the screen that holds it.");

  root_ = ui::Make();
  root_->SetName(std::string(Name));
  root_->AddClass(LayerClass);
  // A sheet that does not load is passed over: the inline styles below still place the layer and
  // the panel.
  if (auto sheet = ui::StyleSheet::Load(StyleResource)) root_->AddSheet(std::move(sheet));
  ui::InlineStyle& layer = root_->Style();
  layer.Set(ui::style::Position, ui::Position::Absolute);
  layer.SetInset(ui::Length(0));
  layer.Set(ui::style::AlignItems, ui::Align::Center);
  layer.Set(ui::style::JustifyContent, ui::Justify::Center);
  layer.Set(ui::style::BackgroundColor, Backdrop);

  auto panel = ui::Make();
  panel->SetName("share-panel");
  panel->AddClass("panel");
  panel->AddClass("panel--cut");
  panel->Style().Set(ui::style::Width, ui::Length(440));
  panel->Style().Set(ui::style::MaxWidth, ui::Length::Percent(92));
  panel->Style().Set(ui::style::PaddingLeft, ui::Length(24));
  panel->Style().Set(ui::style::PaddingRight, ui::Length(24));
  panel->Style().Set(ui::style::PaddingTop, ui::Length(22));
  panel->Style().Set(ui::style::PaddingBottom, ui::Length(22));
  // The plates go in before the heading, words and buttons, so that those are drawn over them.
  panel->Add(Decoration({"plate", "plate--panel-12", "depth-panel"}));
  panel->Add(Decoration({"plate", "plate--panel-12"}));
  panel->Add(Decoration({"plate", "plate--keyline", "plate--keyline-12"}));

  auto heading = ui::Make();
  heading->SetName("share-heading");
  heading->Style().Set(ui::style::PaddingBottom, ui::Length(12));
  title_ = ui::Make<ui::Label>();
  title_->SetName("share-title");
  title_->AddClass("t-display");
  title_->AddClass("t-panel");
  title_->Style().Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  heading->Add(title_);
  heading->Add(Decoration({"rule", "rule--panel"}));
  panel->Add(heading);

  said_ = ui::Make<ui::Label>();
  said_->SetName("share-said");
  said_->AddClass("t-body");
  said_->Style().Set(ui::style::WhiteSpace, ui::WhiteSpace::Normal);
  said_->Style().Set(ui::style::MarginTop, ui::Length(14));
  said_->SetShown(false);
  panel->Add(said_);

  // Both rows must exist before the first Choice, which adds its button to one of them. The order
  // of the Choice calls is the order of the buttons in a row.
  imageRow_ = Row("share-image-choices", false);
  panel->Add(imageRow_);
  saveImage_ = Choice("share-save-image", SaveImageWord, false, true);
  copyImage_ = Choice("share-copy-image", CopyImageWord, false, true);

  choiceRow_ = Row("share-choices", true);
  panel->Add(choiceRow_);
  cancel_ = Choice("share-cancel", CancelWord, false, false);
  copyCode_ = Choice("share-copy-code", CopyCodeWord, true, false);
  dismiss_ = Choice("share-dismiss", DismissWord, true, false);
  cancelLabel_ = cancel_->FindByClass<ui::Label>("btn__label");

  root_->Add(panel);
  root_->SetShown(false);
  root->Add(root_);

  connections_.Add(saveImage_->Clicked(), [this] { SaveImage(); });
  connections_.Add(copyImage_->Clicked(), [this] { CopyImage(); });
  connections_.Add(copyCode_->Clicked(), [this] { CopyCode(); });
  connections_.Add(cancel_->Clicked(), [this] { Close(); });
  connections_.Add(dismiss_->Clicked(), [this] { Close(); });
}

// The flag is shared with the callbacks given to the renderer, so it can still be read after this
// object is gone.
DeckShareOverlay::~DeckShareOverlay() { *alive_ = false; }

// `grows` picks the row as well as the sizing: growing buttons go to the image row, the others to
// the choice row. The first button of a row gets a left margin of 0 and each later one 10, so SAVE
// IMAGE has 0 and COPY IMAGE 10.
ui::Ref<ui::Button> DeckShareOverlay::Choice(std::string name, std::string_view english,
                                             bool primary, bool grows) {
  ui::Element& row = grows ? *imageRow_ : *choiceRow_;
  auto button = ui::Make<ui::Button>();
  button->SetName(std::move(name));
  button->AddClass("btn");
  button->AddClass(primary ? "btn--primary" : "btn--glass");
  button->Style().Set(ui::style::MarginLeft, ui::Length(row.Children().empty() ? 0 : 10));
  // A basis of 0 with equal growth shares the row's width evenly, however long each label is in
  // the current language.
  if (grows) {
    button->Style().Set(ui::style::FlexGrow, 1);
    button->Style().Set(ui::style::FlexBasis, ui::Length(0));
  }
  button->Add(Decoration({"plate", primary ? "plate--primary" : "plate--glass"}));
  auto label = ui::Make<ui::Label>();
  label->AddClass("btn__label");
  label->AddClass("t-display");
  MenuWords::Put(*label, english);
  button->Add(label);
  row.Add(button);
  return button;
}

// The code is encoded before anything else changes, so if that throws, the dialog keeps its
// earlier state. Deck and guidance are copied because the picture may be asked for long after this
// call returns.
void DeckShareOverlay::Offer(const decks::DeckDocument& deck, const decks::DeckGuidance& guidance) {
  code_ = decks::DeckCode::Encode(deck, guidance);
  copied_ = false;
  deck_ = deck;
  guidance_ = guidance;
  // Raised before the new deck is shown: if a drawing was asked for at opening 3, this makes it 4,
  // and the answer carrying 3 is ignored by Drawn.
  ++opening_;
  Work(false);

  // The name may come from someone else's code: the title shows it as it stands.
  MenuWords::Put(*title_, [name = unicode::ToUpper(deck.Name)] {
    return MenuWords::Format(ShareTitle, name);
  });
  Say(std::nullopt);
  // An earlier opening may have left this label at CLOSE.
  MenuWords::Put(*cancelLabel_, CancelWord);
  Show({cancel_.get(), saveImage_.get(), copyImage_.get(), copyCode_.get()});
}

void DeckShareOverlay::CopyCode() {
  // There is no code while a message is shown or after Close, so a call made then does nothing.
  if (!code_ || working_) return;
  clipboard_->Write(*code_);
  copied_ = true;
  Say(CopiedMessage);
  MenuWords::Put(*cancelLabel_, CloseWord);
}

void DeckShareOverlay::SaveImage() { Picture(&DeckShareOverlay::HandSaved); }

void DeckShareOverlay::CopyImage() { Picture(&DeckShareOverlay::HandCopied); }

void DeckShareOverlay::Tell(Producer title, Producer message) {
  // Both producers are checked before any state changes, so a throw leaves the dialog as it was.
  if (!title) throw ArgumentError("title", "A message of the share dialog needs a title.");
  if (!message) throw ArgumentError("message", "A message of the share dialog needs its words.");
  code_.reset();
  copied_ = false;
  // With the deck gone, SaveImage and CopyImage do nothing while the message is up.
  Forget();
  MenuWords::Put(*title_, std::move(title));
  said_->SetShown(true);
  MenuWords::Put(*said_, std::move(message));
  Show({dismiss_.get()});
}

void DeckShareOverlay::Close() {
  code_.reset();
  copied_ = false;
  Forget();
  root_->SetShown(false);
}

// Works in steps: replace, trim, default, reserved name, extension. "Elf: Fire. " becomes "Elf_
// Fire. ", then "Elf_ Fire", then "Elf_ Fire.png". "..." loses all its dots and gives "deck.png",
// and "con" gives "con_.png".
std::string DeckShareOverlay::ImageName(std::optional<std::string_view> deckName) {
  const std::string_view given = deckName.value_or(std::string_view());
  std::string named;
  for (std::size_t at = 0; at < given.size();) {
    // Next moves `at` past the character it reads, so the loop has no step of its own.
    const char32_t codePoint = unicode::Next(given, at);
    // The range test must come before the cast: cut down to a char, U+013A would become 0x3A, a
    // colon, and a harmless letter would be replaced.
    const bool unnameable =
        codePoint < 0x80 && Unnameable.find(static_cast<char>(codePoint)) != std::string_view::npos;
    unicode::Append(named, unnameable || IsControl(codePoint) ? U'_' : codePoint);
  }

  std::string_view kept = unicode::Trim(named);
  // Looped because dots and spaces may alternate: "a. ." is cut three times before "a" is left.
  // Previous moves `end` back to the start of the last character.
  while (!kept.empty()) {
    std::size_t end = kept.size();
    if (!IsTrimmedFromTheEnd(unicode::Previous(kept, end))) break;
    kept = kept.substr(0, end);
  }

  std::string name = kept.empty() ? std::string("deck") : std::string(kept);
  // Only the comparison uses upper case; the name keeps the case the player gave it.
  const std::string upper = unicode::ToUpper(name);
  if (std::ranges::find(Devices, std::string_view(upper)) != Devices.end()) name += "_";
  return name + ".png";
}

bool DeckShareOverlay::Showing() const { return root_->IsDisplayed(); }

std::optional<std::string> DeckShareOverlay::SuggestedName() const {
  if (!deck_) return std::nullopt;
  return ImageName(deck_->Name);
}

void DeckShareOverlay::SetClipboard(std::shared_ptr<ITextClipboard> clipboard) {
  if (!clipboard) throw ArgumentError("clipboard", "The share dialog needs a clipboard.");
  clipboard_ = std::move(clipboard);
}

// Null is accepted here, unlike for the clipboard and the destination: Picture then reports a
// failed drawing.
void DeckShareOverlay::SetRenderer(std::shared_ptr<IDeckPictureRenderer> renderer) {
  renderer_ = std::move(renderer);
}

void DeckShareOverlay::SetDestination(std::shared_ptr<IImageDestination> destination) {
  if (!destination) throw ArgumentError("destination", "The share dialog needs a destination.");
  destination_ = std::move(destination);
}

// Buttons not listed are hidden, so each caller names its full set. The image row goes too when
// neither of its buttons is shown, and the layer is raised above siblings added after it.
void DeckShareOverlay::Show(std::initializer_list<const ui::Button*> shown) {
  const auto among = [&](const ui::Ref<ui::Button>& button) {
    return std::ranges::find(shown, button.get()) != shown.end();
  };
  for (const auto* button : {&saveImage_, &copyImage_, &cancel_, &copyCode_, &dismiss_})
    (*button)->SetShown(among(*button));
  imageRow_->SetShown(among(saveImage_) || among(copyImage_));
  root_->SetShown(true);
  root_->BringToFront();
}

// CANCEL and OK stay enabled, so the player can leave while a picture is being drawn.
void DeckShareOverlay::Work(bool working) {
  working_ = working;
  saveImage_->SetEnabled(!working);
  copyImage_->SetEnabled(!working);
  copyCode_->SetEnabled(!working);
}

void DeckShareOverlay::Say(std::optional<std::string_view> english) {
  if (!english) {
    said_->SetShown(false);
    return;
  }
  said_->SetShown(true);
  MenuWords::Put(*said_, *english);
}

// Drops the deck, makes any answer still to come out of date and unlocks the choices for the next
// opening.
void DeckShareOverlay::Forget() {
  deck_.reset();
  guidance_.reset();
  ++opening_;
  Work(false);
}

void DeckShareOverlay::Picture(Hand hand) {
  // `deck_` and `guidance_` are set and cleared together, so this test also covers the use of
  // `*guidance_` below.
  if (!deck_ || working_) return;
  Work(true);
  Say(WorkingMessage);
  const int asked = opening_;
  // Takes the same path as a drawing that failed, so the warning, the unlocking and the message
  // are all left to Drawn.
  if (!renderer_) {
    Drawn(asked, DeckPictureResult::Failure("no picture renderer is supplied"), hand);
    return;
  }
  // The renderer may answer a frame after this dialog is gone with its screen.
  renderer_->Render(*deck_, *guidance_,
                    [this, alive = alive_, asked, hand](DeckPictureResult result) {
                      // The flag is tested before `this` is touched; the lambda holds its own
                      // share of it.
                      if (*alive) Drawn(asked, result, hand);
                    });
}

void DeckShareOverlay::Drawn(int asked, const DeckPictureResult& result, Hand hand) {
  // The first test drops an answer for a deck that was closed or replaced, the second a repeated
  // answer to a request already settled.
  if (asked != opening_ || !working_) return;
  if (!result.Png()) {
    log::Warning("the deck's picture was not drawn: {}", result.Problem().value_or("no answer"));
    Work(false);
    Say(PictureFailedMessage);
    return;
  }
  ImageHandoff handed = ImageHandoff::Failed;
  // An exception from the destination becomes an ordinary failure here, so that it does not pass
  // into the renderer's callback and the choices are unlocked by Handed.
  try {
    handed = (this->*hand)(*result.Png());
  } catch (...) {
    log::Failure("Handing on the deck's picture", std::current_exception());
    handed = ImageHandoff::Failed;
  }
  // On Done the hand has already settled the dialog: HandSaved closed it and HandCopied unlocked
  // it.
  if (handed != ImageHandoff::Done) Handed(handed);
}

ImageHandoff DeckShareOverlay::HandSaved(std::span<const std::byte> png) {
  // The name is taken before Close, which forgets the deck it comes from.
  const ImageHandoff handed = destination_->Save(png, SuggestedName());
  if (handed == ImageHandoff::Done) Close();
  return handed;
}

ImageHandoff DeckShareOverlay::HandCopied(std::span<const std::byte> png) {
  const ImageHandoff handed = destination_->Copy(png);
  // Unlike a save, a copy leaves the dialog open, so the player can read where to paste and may
  // still copy the code.
  if (handed == ImageHandoff::Done) {
    Work(false);
    Say(ImageCopiedMessage);
    MenuWords::Put(*cancelLabel_, CloseWord);
  }
  return handed;
}

void DeckShareOverlay::Handed(ImageHandoff handed) {
  Work(false);
  switch (handed) {
    // The player chose to stop, so the working message is taken away and no error is shown.
    case ImageHandoff::Cancelled: Say(std::nullopt); break;
    case ImageHandoff::Unavailable: Say(ImageUnavailableMessage); break;
    default: Say(ImageFailedMessage); break;
  }
}

}  // namespace quennath::menus
