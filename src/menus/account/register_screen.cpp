/*
 * Drives the registration form: it binds the tree's elements once, then turns clicks and keys into
 * coroutines that ask the menu session and show the outcome as a message, a dialog or the offline
 * notice. `stage_` picks the visible panel, the message line, the focus order and what Return
 * does, and `Show` sets it together with the panels. Reading a document and registering share
 * `busy_`, so neither starts while the other waits. Both agreements must be recorded before
 * registering, because the accepted versions are sent with the form.
 */
#include "menus/account/register_screen.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "menus/account/password_rule.h"
#include "menus/kit/form_keys.h"
#include "menus/kit/menu_dialog.h"
#include "menus/kit/phone_typing.h"
#include "menus/kit/touch_targets.h"
#include "platform/host/text_entry.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "platform/ui/vector_picture.h"
#include "presentation/services/sounds.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;

template <class T = ui::Element>
ui::Ref<T> Required(ui::Element& under, std::string_view name) {
  return under.Require<T>(name, RegisterScreen::Document);
}

constexpr auto Mine = &FormKeys::Mine;

// Runs while `session_`, the first member, is initialised. It therefore sees the callbacks before
// the later initialisers move them away, and the constructor's body can dereference `root` without
// a test of its own.
MenuSession& Checked(ui::Element* root, MenuSession* session,
                     const RegisterScreen::ShowDialog& dialog, const std::function<void()>& back,
                     const std::function<void()>& signedIn,
                     const RegisterScreen::ShowOffline& offline) {
  if (!root) throw ArgumentError("root", "The registration screen needs the tree it stands in.");
  if (!session) throw ArgumentError("session", "The registration screen needs the menu session.");
  if (!dialog) throw ArgumentError("dialog", "The registration screen needs the menu dialog.");
  if (!back) throw ArgumentError("back", "The registration screen needs a way back.");
  if (!signedIn)
    throw ArgumentError("signedIn", "The registration screen needs what follows a sign-in.");
  if (!offline) throw ArgumentError("offline", "The registration screen needs the offline notice.");
  return *session;
}

}  // namespace

// Runs when the awaiting block is left, by a result, an exception or the coroutine's destruction.
// `button` is null for an operation that disabled none, as in `ReadAsync`.
RegisterScreen::Idle::~Idle() {
  busy = false;
  if (button) button->SetEnabled(true);
}

RegisterScreen::RegisterScreen(ui::Element* root, MenuSession* session, ShowDialog dialog,
                               std::function<void()> back, std::function<void()> signedIn,
                               ShowOffline offline)
    : session_(Checked(root, session, dialog, back, signedIn, offline)),
      dialog_(std::move(dialog)),
      goBack_(std::move(back)),
      signedIn_(std::move(signedIn)),
      offline_(std::move(offline)) {
  // Everything below uses the elements bound here, and the three focus orders copy their
  // references, so this has to come first.
  Find(*root);
  // On a density-scaled layout the form may outgrow the screen above the keyboard.
  TouchScroll::Wrap(root->Find("form").get());
  PrepareTyping();
  Listen(*root);
  formOrder_ = {username_, password_, confirm_, email_, readTerms_, readPrivacy_, submit_, back_};
  verifyOrder_ = {code_, verify_, resend_};
  nameOrder_ = {chosen_, choose_, nameBack_};
  Paint();
  Show(RegisterStage::Form);
  Mark(*terms_, false);
  Mark(*privacy_, false);
  Say(std::nullopt, false);
}

// An operation still waiting holds an `Idle`, which writes `busy_` and may enable a button as it
// is destroyed. Ending the scope here lets that happen while the members still exist.
RegisterScreen::~RegisterScreen() { scope_.End(); }

// Names such as "message", "back" and "read" occur in more than one place, so each is looked up
// under its own panel or row, not from the root. The art and the logo are fetched with plain
// `Find`, so the screen does not insist on them as it does on the others.
void RegisterScreen::Find(ui::Element& root) {
  root_ = root.shared_from_this();
  formState_ = Required(root, "state-form");
  verifyState_ = Required(root, "state-verify");
  usernameState_ = Required(root, "state-username");
  art_ = root.Find("art");
  logo_ = root.Find("logo");

  username_ = Required<ui::TextField>(*formState_, "username");
  password_ = Required<ui::TextField>(*formState_, "password");
  confirm_ = Required<ui::TextField>(*formState_, "confirm");
  email_ = Required<ui::TextField>(*formState_, "email");
  submit_ = Required<ui::Button>(*formState_, "submit");
  back_ = Required<ui::Button>(*formState_, "back");
  formMessage_ = Required<ui::Label>(*formState_, "message");
  terms_ = Required(*formState_, "terms");
  privacy_ = Required(*formState_, "privacy");
  readTerms_ = Required<ui::Button>(*terms_, "read");
  readPrivacy_ = Required<ui::Button>(*privacy_, "read");

  code_ = Required<ui::TextField>(*verifyState_, "code");
  verify_ = Required<ui::Button>(*verifyState_, "verify");
  resend_ = Required<ui::Button>(*verifyState_, "resend");
  sentTo_ = Required<ui::Label>(*verifyState_, "sent-to");
  verifyMessage_ = Required<ui::Label>(*verifyState_, "message");

  chosen_ = Required<ui::TextField>(*usernameState_, "chosen");
  choose_ = Required<ui::Button>(*usernameState_, "choose");
  nameBack_ = Required<ui::Button>(*usernameState_, "back");
  nameMessage_ = Required<ui::Label>(*usernameState_, "message");
}

void RegisterScreen::PrepareTyping() {
  MenuWords::Placeholder(*username_, "Username");
  MenuWords::Placeholder(*password_, "Password");
  MenuWords::Placeholder(*confirm_, "Confirm password");
  MenuWords::Placeholder(*email_, "Email address");
  MenuWords::Placeholder(*chosen_, "Username");
  code_->SetPlaceholder("000000");
  password_->SetMasked(true);
  confirm_->SetMasked(true);
  // The keyboards a phone raises for each field; its Done key moves on through a form and
  // submits it from the last field.
  PhoneTyping::Form([this] { SubmitAsync(); }, submit_.get(),
                    {{username_.get(), host::KeyboardKind::Default},
                     {password_.get(), host::KeyboardKind::Default},
                     {confirm_.get(), host::KeyboardKind::Default},
                     {email_.get(), host::KeyboardKind::EmailAddress}});
  // The code and the chosen name are each the only field of their stage, so Done acts at once
  // instead of moving on.
  PhoneTyping::Field(
      code_.get(), host::KeyboardKind::NumberPad, [this] { VerifyAsync(); }, verify_.get());
  PhoneTyping::Field(
      chosen_.get(), host::KeyboardKind::Default, [this] { ChooseAsync(); }, choose_.get());
  // What the player or the server typed shows as it is.
  for (ui::Label* line :
       {formMessage_.get(), verifyMessage_.get(), nameMessage_.get(), sentTo_.get()})
    line->SetMarkup(false);
}

// The handlers capture `this`, so their connections are kept in `connections_` with the screen.
// They drop the returned tasks: each operation shows its own outcome.
void RegisterScreen::Listen(ui::Element& root) {
  connections_.Add(submit_->Clicked(), [this] { SubmitAsync(); });
  connections_.Add(back_->Clicked(), [this] { GoBack(); });
  connections_.Add(readTerms_->Clicked(), [this] { ReadAsync(web::LegalDocumentName::Terms); });
  connections_.Add(readPrivacy_->Clicked(), [this] { ReadAsync(web::LegalDocumentName::Privacy); });
  connections_.Add(verify_->Clicked(), [this] { VerifyAsync(); });
  connections_.Add(resend_->Clicked(), [this] { ResendAsync(); });
  connections_.Add(choose_->Clicked(), [this] { ChooseAsync(); });
  connections_.Add(nameBack_->Clicked(), [this] { GoBack(); });
  FormKeys::Listen(connections_, root, [this](ui::KeyDownEvent& key) { Typed(key); });
}

void RegisterScreen::Paint() {
  BrandMarks::Paint(
      art_.get(), KeyArtResource, logo_.get(),
      {"Register's key art is not at Resources/", "Register's logo is not at Resources/"});
}

void RegisterScreen::HearThePanel() {
  // After a stage changes, or on a touch layout, nothing holds the focus.
  FormKeys::HearThePanel(connections_, *root_, heardPanel_,
                         [this](ui::KeyDownEvent& key) { Typed(key); });
}

// The front of the order is the user name on the form, the code field while verifying and the
// chosen name in the user-name stage. `username_` only serves to ask which layout the tree is in.
void RegisterScreen::Shown() {
  HearThePanel();
  if (username_->IsUnderClass("touch")) return;
  FocusOrder().front()->Focus();
}

Task<std::optional<LegalOutcome>> RegisterScreen::ReadAsync(web::LegalDocumentName document) {
  if (busy_) co_return std::nullopt;
  busy_ = true;
  Say(std::nullopt, false);
  LegalAnswer answer;
  {
    // The inner block ends the busy state before the dialog opens or a refusal is shown, so
    // whatever the player starts from there is not turned away by `busy_`.
    const Idle idle{busy_, nullptr};
    answer = co_await session_.LegalAsync(document);
  }
  if (answer.Outcome == LegalOutcome::Published && answer.Document) {
    // `answer` dies with this coroutine, while the dialog may call back much later, so the
    // callback owns a copy of the version. Fetching a document agrees to nothing; only this
    // callback does.
    std::string version = answer.Document->Version;
    dialog_(MenuDialog::TitleOf(document), answer.Document->Body,
            [this, document, version = std::move(version)] { Agreed(document, version); });
  } else {
    // Published without a document counts as unreadable here, because the sentence for Published
    // is empty and `Refuse` would stay silent. The caller still gets the outcome as it came.
    Refuse(Sentence(answer.Outcome == LegalOutcome::Published ? LegalOutcome::Unreadable
                                                              : answer.Outcome));
  }
  co_return answer.Outcome;
}

// Stores the version that was shown, not just a yes, because `SubmitAsync` sends it to the web
// API. Agreeing again replaces the earlier version.
void RegisterScreen::Agreed(web::LegalDocumentName document, std::string version) {
  if (document == web::LegalDocumentName::Privacy) {
    acceptedPrivacy_ = std::move(version);
    Mark(*privacy_, true);
  } else {
    acceptedTerms_ = std::move(version);
    Mark(*terms_, true);
  }
  Say(std::nullopt, false);
}

// Both parts of the row follow the flag, so passing false also undoes an earlier agreement: the
// check loses its class and the label its text and gold.
void RegisterScreen::Mark(ui::Element& row, bool agreed) {
  Required(row, "check")->SetClass("dropdown__check--on", agreed);
  const ui::Ref<ui::Label> label = Required<ui::Label>(row, "agreed");
  MenuWords::Put(*label, [agreed] {
    return agreed ? std::string(MenuWords::Say(AgreedLabel)) : std::string();
  });
  label->SetClass("t-gold", agreed);
}

std::optional<std::string_view> RegisterScreen::PasswordRefusal(std::string_view password,
                                                                std::string_view repeated) {
  return menus::PasswordRefusal(password, repeated);
}

// The order decides which sentence the player sees when several rules fail. `SubmitAsync` trims
// the name and the address first, so one made of spaces counts as missing, but the passwords are
// taken exactly as typed.
std::optional<std::string_view> RegisterScreen::Refusal(std::string_view username,
                                                        std::string_view password,
                                                        std::string_view confirm,
                                                        std::string_view email) const {
  if (username.empty() || password.empty() || confirm.empty() || email.empty())
    return MissingFieldsSentence;
  // Both bounds are inclusive and count UTF-16 units: 3 and 24 pass, 2 and 25 do not. Only the
  // length is tested here; the web API can still answer that the name is not permitted.
  const std::size_t length = unicode::Utf16Length(username);
  if (length < UsernameShortest || length > UsernameLongest) return UsernameNotPermittedSentence;
  if (const auto refused = PasswordRefusal(password, confirm)) return refused;
  // A coarse test that catches a plain slip such as "name.example". The web API has its own answer
  // for an address it won't take, and `Sentence` gives it the same words.
  if (email.find('@') == std::string_view::npos) return EmailNotPermittedSentence;
  if (!acceptedTerms_) return TermsNotAgreedSentence;
  if (!acceptedPrivacy_) return PrivacyNotAgreedSentence;
  return std::nullopt;
}

Task<std::optional<RegisterOutcome>> RegisterScreen::SubmitAsync() {
  // The stage counts too, because a retry from the offline notice can arrive after the form has
  // been left.
  if (busy_ || stage_ != RegisterStage::Form) co_return std::nullopt;
  // Copies, so what the player types during the request changes neither what was checked nor what
  // `Verifying` receives.
  std::string username(unicode::Trim(username_->Value()));
  std::string password = password_->Value();
  const std::string confirm = confirm_->Value();
  std::string email(unicode::Trim(email_->Value()));
  if (const auto refused = Refusal(username, password, confirm, email)) {
    Refuse(std::string(MenuWords::Say(*refused)));
    co_return std::nullopt;
  }
  busy_ = true;
  submit_->SetEnabled(false);
  Say(std::nullopt, false);
  RegisterOutcome outcome;
  {
    const Idle idle{busy_, submit_.get()};
    // Both versions can be dereferenced because `Refusal` returns a sentence while either is
    // unset.
    outcome = co_await session_.RegisterAsync(username, password, email, *acceptedTerms_,
                                              *acceptedPrivacy_);
  }
  switch (outcome) {
    case RegisterOutcome::Registered:
      Verifying(std::move(username), std::move(password), std::move(email));
      break;
    // The offline notice takes the place of a message. Its retry starts from the top, so it reads
    // the fields and checks the rules afresh.
    case RegisterOutcome::Unreachable:
      Say(std::nullopt, false);
      offline_([this] { return AnyTask(SubmitAsync()); });
      break;
    default: Refuse(Sentence(outcome));
  }
  co_return outcome;
}

// From the user-name stage the pending attempt is dropped and the form shown before leaving, so
// the screen comes back at the form. The other stages are left as they stand.
void RegisterScreen::GoBack() {
  if (stage_ == RegisterStage::Username) {
    heldAttempt_.reset();
    Show(RegisterStage::Form);
    Say(std::nullopt, false);
  }
  goBack_();
}

void RegisterScreen::Show(RegisterStage stage) {
  stage_ = stage;
  formState_->SetShown(stage == RegisterStage::Form);
  verifyState_->SetShown(stage == RegisterStage::Verify);
  usernameState_->SetShown(stage == RegisterStage::Username);
}

ui::Label& RegisterScreen::Message() const {
  switch (stage_) {
    case RegisterStage::Verify: return *verifyMessage_;
    case RegisterStage::Username: return *nameMessage_;
    case RegisterStage::Form: break;
  }
  return *formMessage_;
}

const std::vector<ui::Ref<>>& RegisterScreen::FocusOrder() const {
  switch (stage_) {
    case RegisterStage::Verify: return verifyOrder_;
    case RegisterStage::Username: return nameOrder_;
    case RegisterStage::Form: break;
  }
  return formOrder_;
}

// Clears all three lines, not just the current one, so no old message waits in a hidden stage. The
// new one goes to the line of `stage_`, so when the stage changes as well, `Show` has to run
// first.
void RegisterScreen::Say(std::optional<std::string> sentence, bool refusal) {
  for (ui::Label* line : {formMessage_.get(), verifyMessage_.get(), nameMessage_.get()}) {
    MenuWords::Put(*line, [] { return std::string(); });
    line->SetShown(false);
  }
  if (!sentence || sentence->empty()) return;
  ui::Label& line = Message();
  MenuWords::Put(line, [given = std::move(*sentence)] { return given; });
  line.SetShown(true);
  line.SetClass("register__message--good", !refusal);
  if (refusal) Sounds::Play(SoundCue::Error);
}

void RegisterScreen::Refuse(std::string sentence) {
  if (!sentence.empty()) Say(std::move(sentence), true);
}

// Empty for the two outcomes `SubmitAsync` handles without a message. Unreadable, and any value
// not listed, ends at the last line.
std::string RegisterScreen::Sentence(RegisterOutcome outcome) const {
  switch (outcome) {
    case RegisterOutcome::Registered:
    case RegisterOutcome::Unreachable: return {};
    case RegisterOutcome::UsernameNotPermitted:
      return std::string(MenuWords::Say(UsernameNotPermittedSentence));
    case RegisterOutcome::PasswordTooShort:
      return std::string(MenuWords::Say(PasswordTooShortSentence));
    case RegisterOutcome::PasswordTooLong:
      return std::string(MenuWords::Say(PasswordTooLongSentence));
    case RegisterOutcome::UsernameTaken: return std::string(MenuWords::Say(UsernameTakenSentence));
    case RegisterOutcome::EmailNotPermitted:
      return std::string(MenuWords::Say(EmailNotPermittedSentence));
    case RegisterOutcome::EmailTaken: return std::string(MenuWords::Say(EmailTakenSentence));
    case RegisterOutcome::LegalNotPublished:
      return std::string(MenuWords::Say(LegalNotPublishedSentence));
    case RegisterOutcome::AgreementOutOfDate:
      return std::string(MenuWords::Say(AgreementOutOfDateSentence));
    case RegisterOutcome::Unreadable: break;
  }
  return std::string(MenuWords::Say(UnreadableSentence));
}

std::string RegisterScreen::Sentence(LegalOutcome outcome) const {
  switch (outcome) {
    case LegalOutcome::Published: return {};
    case LegalOutcome::NotPublished: return std::string(MenuWords::Say(LegalNotPublishedSentence));
    // Unlike registering, reading a document opens no offline notice, so this outcome needs words,
    // and they name the web server.
    case LegalOutcome::Unreachable:
      return MenuWords::Format(UnreachableSentence, session_.WebServer());
    case LegalOutcome::Unreadable: break;
  }
  return std::string(MenuWords::Say(UnreadableSentence));
}

void RegisterScreen::Typed(ui::KeyDownEvent& key) {
  if (key.Key == host::Key::Tab) {
    Move(key.Held.Shift ? -1 : +1);
    Mine(key);
  } else if (key.IsEnter()) {
    // Swallowed first: the action may move the focus or change the stage. Whichever control holds
    // the focus, Return is the stage's main action.
    Mine(key);
    SubmitShown();
  }
}

void RegisterScreen::SubmitShown() {
  switch (stage_) {
    case RegisterStage::Form: SubmitAsync(); return;
    case RegisterStage::Verify: VerifyAsync(); return;
    case RegisterStage::Username: ChooseAsync(); return;
  }
}

// A negative result means that no control of the current stage's order holds the focus, which
// `Move` relies on.
int RegisterScreen::Holding() const {
  return FormKeys::Holding(FocusOrder(), FormKeys::FocusIn(*username_).get());
}

void RegisterScreen::Move(int step) {
  const std::vector<ui::Ref<>>& order = FocusOrder();
  const int count = static_cast<int>(order.size());
  const int held = Holding();
  // With nothing held, Tab enters at the first control and Shift+Tab at the last.
  if (held < 0) {
    (step >= 1 ? order.front() : order.back())->Focus();
    return;
  }
  // The second `+ count` is needed because `%` keeps the sign of a negative number. On the form's
  // 8 controls, back from 0 gives -1, then 7, the back button; forward from 7 gives 8, then 0. The
  // orders are filled in the constructor and have at least three entries, so `count` is not zero.
  order[static_cast<std::size_t>(((held + step) % count + count) % count)]->Focus();
}

}  // namespace quennath::menus
