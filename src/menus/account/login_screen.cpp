/*
 * Runs the sign-in form: it looks up the elements of the screen, wires buttons and keys to
 * actions, sends the user name and password through the menu session, and turns each answer into a
 * sentence or a shell callback. `stage_` decides which container shows, which focus order the keys
 * walk and what Enter submits; two of the three stages are passed on to `recovery_`. `busy_` keeps
 * exchanges from overlapping, while `waiting_` and `signingIn_` hold the stop sources of a
 * provider wait and of a sign-in. The elements must be found before anything else touches them,
 * and `recovery_` must exist before the first `Show`.
 */
#include "menus/account/login_screen.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "core/unicode.h"
#include "menus/account/forgot_password.h"
#include "menus/kit/form_keys.h"
#include "menus/kit/menu_screen.h"
#include "menus/kit/phone_typing.h"
#include "menus/kit/placeholder_registry.h"
#include "menus/kit/touch_targets.h"
#include "platform/host/browser.h"
#include "platform/host/text_entry.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/events.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/style_values.h"
#include "platform/ui/text_element.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vector_picture.h"
#include "presentation/services/sounds.h"
#include "presentation/services/touch_layout.h"
#include "words/menus/menu_words.h"

namespace quennath::menus {
namespace {

using presentation::SoundCue;
using presentation::Sounds;
using words::MenuWords;

// For elements the screen can't work without: a missing one throws during construction. Optional
// ones such as "art" and "logo" go through plain `Find` and may stay null.
template <class T = ui::Element>
ui::Ref<T> Required(ui::Element& under, std::string_view name) {
  return under.Require<T>(name, LoginScreen::Document);
}

constexpr auto Mine = &FormKeys::Mine;

// Runs inside the initializer of `session_`, which is declared before the other constructor-set
// references and callbacks. So all the arguments are checked before `*placeholders` is
// dereferenced and before the callbacks are moved from. Moving `session_` further down the class
// would break both.
MenuSession& Checked(ui::Element* root, PlaceholderRegistry* placeholders, MenuSession* session,
                     const std::function<void()>& signedIn,
                     const std::function<void()>& createAccount, const LoginScreen::Read& read,
                     const LoginScreen::Unverified& unverified,
                     const LoginScreen::ChooseName& chooseName,
                     const LoginScreen::Offline& offline) {
  if (!root) throw ArgumentError("root", "The sign-in screen needs the tree it stands in.");
  if (!placeholders)
    throw ArgumentError("placeholders", "The sign-in screen needs the placeholder registry.");
  if (!session) throw ArgumentError("session", "The sign-in screen needs the menu session.");
  if (!signedIn)
    throw ArgumentError("signedIn", "The sign-in screen needs what follows a sign-in.");
  if (!createAccount)
    throw ArgumentError("createAccount", "The sign-in screen needs the way to registration.");
  if (!read) throw ArgumentError("read", "The sign-in screen needs a reader of legal documents.");
  if (!unverified)
    throw ArgumentError("unverified",
                        "The sign-in screen needs what follows an unverified account.");
  if (!chooseName)
    throw ArgumentError("chooseName",
                        "The sign-in screen needs the choice of a new account's name.");
  if (!offline) throw ArgumentError("offline", "The sign-in screen needs the offline notice.");
  return *session;
}

/// The mark's picture, vector first; a button without a "mark", or a mark without a picture, stays
/// as it is, unlogged.
void Mark(ui::Button* button, std::string_view path) {
  if (!button) return;
  const ui::Ref<> mark = button->Find("mark");
  if (!mark) return;
  if (auto picture = ui::VectorPicture::Load(path))
    mark->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(picture)});
  else if (auto texture = render::Texture::Load(path))
    mark->Style().Set(ui::style::BackgroundImage, ui::Picture{std::move(texture)});
}

}  // namespace

// The callers keep an `Idle` in an inner block around the `co_await` alone, so the flag and the
// button are restored before the outcome is acted on. A callback that starts another exchange
// straight away, such as a retry, is then not turned away by `busy_`.
LoginScreen::Idle::~Idle() {
  busy = false;
  if (button) button->SetEnabled(true);
}

LoginScreen::LoginScreen(ui::Element* root, PlaceholderRegistry* placeholders, MenuSession* session,
                         std::function<void()> signedIn, std::function<void()> createAccount,
                         Read read, Unverified unverified, ChooseName chooseName, Offline offline)
    : Browser([](const std::string& link) { host::Browser::Open(link); }),
      session_(Checked(root, placeholders, session, signedIn, createAccount, read, unverified,
                       chooseName, offline)),
      placeholders_(*placeholders),
      signedIn_(std::move(signedIn)),
      createAccount_(std::move(createAccount)),
      read_(std::move(read)),
      unverified_(std::move(unverified)),
      chooseName_(std::move(chooseName)),
      offline_(std::move(offline)),
      sessionProviders_(session_) {
  // Points into this very object, which is one reason the screen can't be copied. A caller may
  // replace the pointer or set it to null afterwards.
  Providers = &sessionProviders_;
  // Comes first because every later step dereferences what it finds, and because a missing element
  // then throws before any listener is connected.
  Find(*root);
  // A density-scaled layout keeps the way to registration under the logo, and scrolls its form
  // above the on-screen keyboard.
  if (presentation::TouchLayout::On(*root)) {
    // These two names are required only in this layout; another layout may lack them without an
    // error.
    Required(*root, "logo-col")->Add(Required(*root, "new-here"));
    // The cast is unchecked, so `TouchScroll::Wrap` has to return a scroll view here.
    // `formScroll_` stays null in other layouts, which is why `Show` tests it.
    formScroll_ =
        std::static_pointer_cast<ui::ScrollView>(TouchScroll::Wrap(root->Find("form").get()));
  }
  MenuWords::Placeholder(*username_, "Username");
  MenuWords::Placeholder(*password_, "Password");
  password_->SetMasked(true);
  // The keyboard's Done key moves on to the password and signs in from there, with the button
  // kept in sight above the keyboard.
  PhoneTyping::Form([this] { SubmitAsync(); }, submit_.get(),
                    {{username_.get(), host::KeyboardKind::Default},
                     {password_.get(), host::KeyboardKind::Default}});
  if (const ui::Ref<ui::Label> caption = remember_->FindByClass<ui::Label>("toggle__caption"))
    MenuWords::Put(*caption, "REMEMBER ME");
  // The sentences carry the server's address, which shows as it is.
  message_->SetMarkup(false);
  // Hides the message line from the start; with no sentence, no sound is played.
  Say(std::nullopt);
  Listen(*root);
  HearThePanel();
  // Tab order of the credentials stage. `Shown` and `Move` rely on it not being empty.
  credentialsOrder_ = {username_, password_, remember_, submit_};
  placeholders_.Register(MenuScreen::Login, "state-2fa", twoFactorState_.get());
  twoFactorState_->SetShown(false);
  // `this` is handed over before the constructor has finished, but after the elements are found.
  // It has to stand before `Show`, which dereferences `recovery_`.
  recovery_ = std::make_unique<ForgotPassword>(this, root, session);
  Show(LoginStage::Credentials);
  Paint();
  Mark(steam_.get(), SteamMarkResource);
  Mark(google_.get(), GoogleMarkResource);
  Mark(discord_.get(), DiscordMarkResource);
  if (const ui::Ref<ui::Label> tagline = root->Find<ui::Label>("tagline"))
    MenuWords::Put(*tagline, Tagline);
}

// A provider wait is not cancelled here: the shell's teardown says whether the attempt ends with
// it (`StopWaiting`) or stays kept for the next start.
LoginScreen::~LoginScreen() { scope_.End(); }

void LoginScreen::Find(ui::Element& root) {
  root_ = root.shared_from_this();
  // The two state containers are found first, since the form's own fields are then looked up
  // inside `credentialsState_` rather than in the whole tree.
  credentialsState_ = Required(root, "state-creds");
  twoFactorState_ = Required(root, "state-2fa");
  art_ = root.Find("art");
  logo_ = root.Find("logo");
  username_ = Required<ui::TextField>(*credentialsState_, "username");
  password_ = Required<ui::TextField>(*credentialsState_, "password");
  remember_ = Required<ui::Toggle>(*credentialsState_, "remember");
  submit_ = Required<ui::Button>(*credentialsState_, "submit");
  message_ = Required<ui::Label>(*credentialsState_, "message");
  forgot_ = Required<ui::Button>(*credentialsState_, "forgot");
  create_ = Required<ui::Button>(root, "create");
  terms_ = Required<ui::Button>(root, "terms");
  privacy_ = Required<ui::Button>(root, "privacy");
  steam_ = Required<ui::Button>(root, "steam");
  google_ = Required<ui::Button>(root, "google");
  discord_ = Required<ui::Button>(root, "discord");
  vsAi_ = Required<ui::Button>(*credentialsState_, "vs-ai");
}

void LoginScreen::Listen(ui::Element& root) {
  connections_.Add(submit_->Clicked(), [this] { SubmitAsync(); });
  connections_.Add(forgot_->Clicked(), [this] { OpenForgot(); });
  connections_.Add(create_->Clicked(), [this] { CreateAccountAsync(); });
  connections_.Add(terms_->Clicked(), [this] { read_(web::LegalDocumentName::Terms); });
  connections_.Add(privacy_->Clicked(), [this] { read_(web::LegalDocumentName::Privacy); });
  connections_.Add(steam_->Clicked(), [this] { SignInWithAsync(web::SignInProvider::Steam); });
  connections_.Add(google_->Clicked(), [this] { SignInWithAsync(web::SignInProvider::Google); });
  connections_.Add(discord_->Clicked(), [this] { SignInWithAsync(web::SignInProvider::Discord); });
  connections_.Add(vsAi_->Clicked(), [this] { PlayVsAiPressed(); });
  FormKeys::Listen(connections_, root, [this](ui::KeyDownEvent& key) { Typed(key); });
}

void LoginScreen::Paint() {
  BrandMarks::Paint(
      art_.get(), KeyArtResource, logo_.get(),
      {"Log In's key art is not at Resources/", "Log In's logo is not at Resources/"});
}

void LoginScreen::Say(std::optional<std::string> sentence, bool refusal) {
  // Decided before the sentence is moved out below. An empty string counts as no sentence, so the
  // empty result of a `Sentence` overload hides the line instead of showing a blank one.
  const bool present = sentence && !sentence->empty();
  // The text is handed over as a function that owns its copy, so it does not depend on the
  // caller's string living on.
  MenuWords::Put(*message_,
                 [given = present ? std::move(*sentence) : std::string()] { return given; });
  message_->SetShown(present);
  message_->SetClass("login__message--good", !refusal);
  if (present && refusal) Sounds::Play(SoundCue::Error);
}

// Exactly one of the three containers is left showing. Fields, message and focus are not touched;
// callers such as `Recovered` see to those themselves.
void LoginScreen::Show(LoginStage stage) {
  stage_ = stage;
  credentialsState_->SetShown(stage == LoginStage::Credentials);
  recovery_->ForgotState().SetShown(stage == LoginStage::Forgot);
  recovery_->ResetState().SetShown(stage == LoginStage::Reset);
  if (formScroll_) formScroll_->SetOffset({0, 0});
}

void LoginScreen::HearThePanel() {
  FormKeys::HearThePanel(connections_, *root_, heardPanel_,
                         [this](ui::KeyDownEvent& key) { Typed(key); });
}

void LoginScreen::Shown() {
  // Repeated on each showing, with `heardPanel_` passed along to tell which panel root is already
  // heard.
  HearThePanel();
  // Touch layouts get no automatic focus, here or in `Recovered`.
  if (username_->IsUnderClass("touch")) return;
  FocusOrder().front()->Focus();
}

void LoginScreen::GoBack() {
  if (stage_ != LoginStage::Credentials) {
    recovery_->GoBack();
    return;
  }
  // A sign-in may wait on a silent server for its web calls' whole time-out: the back key is the
  // player's way out of it.
  if (const std::shared_ptr<std::stop_source> signingIn = signingIn_) signingIn->request_stop();
}

void LoginScreen::SubmitShown() {
  switch (stage_) {
    case LoginStage::Reset: recovery_->ResetAsync(); return;
    case LoginStage::Forgot: recovery_->RequestAsync(); return;
    case LoginStage::Credentials: SubmitAsync(); return;
  }
}

Task<std::optional<SignInOutcome>> LoginScreen::SubmitAsync() {
  // The stage is checked as well as `busy_`, because the offline retry can call this long after
  // the form was left.
  if (busy_ || stage_ != LoginStage::Credentials) co_return std::nullopt;
  // Only the user name is trimmed, so " anna " is sent as "anna"; spaces in a password are part of
  // it and go out as typed.
  std::string username(unicode::Trim(username_->Value()));
  // Stands before the check for empty fields, so even a submit that sends nothing ends a provider
  // wait.
  StopWaiting();
  std::string password = password_->Value();
  if (username.empty() || password.empty()) {
    Say(std::string(MenuWords::Say(MissingFieldsSentence)));
    co_return std::nullopt;
  }
  // Set before the first suspension, so a second click or Enter during the exchange finds the
  // screen busy and returns none.
  busy_ = true;
  submit_->SetEnabled(false);
  Say(std::nullopt);
  SignInOutcome outcome = SignInOutcome::Unreadable;
  bool givenUp = false;
  const auto signingIn = std::make_shared<std::stop_source>();
  signingIn_ = signingIn;
  try {
    // Inside the `try`, so that an exception also restores the button before the handler runs.
    const Idle idle{busy_, submit_.get()};
    outcome = co_await session_.SignInAsync(username, password, remember_->Value(),
                                            signingIn->get_token());
  } catch (const CancelledError&) {
    // Only a cancellation that the player asked for through `GoBack` is swallowed. One from
    // elsewhere has to travel on and end this coroutine without touching the screen.
    if (!signingIn->stop_requested()) throw;
    givenUp = true;
  }
  // Compared first, so that only this sign-in's own source is cleared.
  if (signingIn_ == signingIn) signingIn_ = nullptr;
  // Given up by the player, it says nothing; one that signed in before the stop holds.
  if (givenUp || (signingIn->stop_requested() && outcome != SignInOutcome::SignedIn))
    co_return std::nullopt;
  switch (outcome) {
    case SignInOutcome::SignedIn:
      password_->SetValue("");
      signedIn_();
      break;
    case SignInOutcome::EmailNotVerified:
      // The field can be emptied here because `password` was copied before the exchange; the copy
      // is what moves on to the verification step.
      password_->SetValue("");
      Say(Sentence(outcome));
      unverified_(std::move(username), std::move(password));
      break;
    // The password stays typed in this case, since the retry runs `SubmitAsync` afresh and reads
    // the fields again.
    case SignInOutcome::Unreachable: offline_([this] { return AnyTask(SubmitAsync()); }); break;
    default: Say(Sentence(outcome));
  }
  co_return outcome;
}

Task<bool> LoginScreen::CreateAccountAsync() {
  if (busy_) co_return false;
  busy_ = true;
  create_->SetEnabled(false);
  Say(std::nullopt);
  // Declared outside the block so that the answer outlives `idle`, whose end frees the screen
  // before registration opens.
  LegalAnswer answer;
  {
    const Idle idle{busy_, create_.get()};
    answer = co_await session_.LegalAsync(web::LegalDocumentName::Terms);
  }
  if (answer.Outcome == LegalOutcome::Published) {
    createAccount_();
    co_return true;
  }
  // An unreachable server also ends up here, as a sentence naming the web server, and not in
  // `offline_` as it does for a sign-in.
  Say(Sentence(answer.Outcome));
  co_return false;
}

void LoginScreen::OpenForgot() {
  if (busy_) return;
  StopWaiting();
  Say(std::nullopt);
  recovery_->Open();
}

bool LoginScreen::PlayVsAiPressed() {
  // Without a `PlayVsAi` callback the press changes nothing, and a running provider wait goes on.
  if (busy_ || !PlayVsAi) return false;
  StopWaiting();
  Say(std::nullopt);
  PlayVsAi();
  return true;
}

void LoginScreen::StopWaiting() {
  // `waiting_` is emptied before the stop is requested, so code that resumes during `request_stop`
  // already sees no wait, and `Release` leaves any newer one alone.
  const std::shared_ptr<std::stop_source> source = std::exchange(waiting_, nullptr);
  if (source) source->request_stop();
}

void LoginScreen::Recovered(std::optional<std::string> username) {
  username_->SetValue(username.value_or(std::string()));
  password_->SetValue("");
  // The credentials must show before the message and the focus are set, as both elements stand
  // inside that container.
  Show(LoginStage::Credentials);
  Say(std::string(MenuWords::Say(PasswordResetSentence)), false);
  if (!password_->IsUnderClass("touch")) password_->Focus();
}

void LoginScreen::Resumed(ResumeOutcome outcome) {
  switch (outcome) {
    case ResumeOutcome::NotThisDevice:
      Say(std::string(MenuWords::Say(NotThisDeviceSentence)));
      return;
    case ResumeOutcome::Ended: Say(std::string(MenuWords::Say(SessionEndedSentence))); return;
    case ResumeOutcome::Unreadable: Say(std::string(MenuWords::Say(UnreadableSentence))); return;
    // Nothing to tell the player in these cases, so they leave the switch and any earlier sentence
    // is hidden.
    case ResumeOutcome::NothingRemembered:
    case ResumeOutcome::Resumed:
    case ResumeOutcome::Unreachable: break;
  }
  Say(std::nullopt);
}

std::string LoginScreen::Sentence(SignInOutcome outcome) const {
  switch (outcome) {
    case SignInOutcome::InvalidCredentials:
      return std::string(MenuWords::Say(InvalidCredentialsSentence));
    case SignInOutcome::TooManyAttempts:
      return std::string(MenuWords::Say(TooManyAttemptsSentence));
    case SignInOutcome::EmailNotVerified:
      return std::string(MenuWords::Say(EmailNotVerifiedSentence));
    case SignInOutcome::Unreadable: return std::string(MenuWords::Say(UnreadableSentence));
    // These two have no sentence because `SubmitAsync` answers them with callbacks. Listing them,
    // with no `default`, lets a compiler warn when an outcome is added.
    case SignInOutcome::SignedIn:
    case SignInOutcome::Unreachable: break;
  }
  return {};
}

std::string LoginScreen::Sentence(LegalOutcome outcome) const {
  switch (outcome) {
    case LegalOutcome::NotPublished: return std::string(MenuWords::Say(NotPublishedSentence));
    case LegalOutcome::Unreachable:
      return MenuWords::Format(UnreachableSentence, session_.WebServer());
    case LegalOutcome::Unreadable: return std::string(MenuWords::Say(UnreadableSentence));
    case LegalOutcome::Published: break;
  }
  return {};
}

const std::vector<ui::Ref<>>& LoginScreen::FocusOrder() const {
  // The list changes with the stage, so an index from `Holding` is good only until the next
  // `Show`.
  return stage_ == LoginStage::Credentials ? credentialsOrder_ : recovery_->FocusOrder();
}

int LoginScreen::Holding() const {
  return FormKeys::Holding(FocusOrder(), FormKeys::FocusIn(*username_).get());
}

bool LoginScreen::Holds(const ui::Element& element) const {
  const int held = Holding();
  return held >= 0 && FocusOrder()[static_cast<std::size_t>(held)].get() == &element;
}

void LoginScreen::Move(int step) {
  const std::vector<ui::Ref<>>& order = FocusOrder();
  const int count = static_cast<int>(order.size());
  const int held = Holding();
  // With the focus outside the order, a step back enters at the end and a step forward at the
  // start.
  if (held < 0) {
    (step < 1 ? order.back() : order.front())->Focus();
    return;
  }
  // The second `+ count` is needed because `%` keeps the sign in C++. With four entries, stepping
  // back from 0 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3, the last; stepping on from 3 gives 4 % 4
  // = 0, the first.
  order[static_cast<std::size_t>(((held + step) % count + count) % count)]->Focus();
}

// Keys that match no branch are left unclaimed. Space is taken only while the toggle has the
// focus, so it can still be typed into the text fields; Enter submits wherever the focus is.
void LoginScreen::Typed(ui::KeyDownEvent& key) {
  if (key.Key == host::Key::Tab) {
    Mine(key);
    Move(key.Held.Shift ? -1 : +1);
  } else if (key.IsEnter()) {
    // Swallowed first: the stage's action may move the focus or change the stage.
    Mine(key);
    SubmitShown();
  } else if (key.Key == host::Key::Space && Holds(*remember_)) {
    Mine(key);
    remember_->SetValue(!remember_->Value());
  }
}

}  // namespace quennath::menus
