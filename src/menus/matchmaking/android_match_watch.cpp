/*
 * Follows a ranked search from its start to its end and hands each step to a watch, which passes
 * it to a Java class by static calls. `SearchStarted` and `SearchEnded` bracket the work through
 * `running_`: pauses and ended offers outside that span are dropped. The permission request is
 * awaited separately in `ReadyAsync`, and does not depend on the flag.
 */
#include "menus/matchmaking/android_match_watch.h"

#include <utility>

#include "core/errors.h"
#include "platform/host/java_bridge.h"

namespace quennath::menus {

using host::Java;
using host::JavaType;
using host::JavaValue;

AndroidMatchNotifications::AndroidMatchNotifications(std::shared_ptr<IMatchWatch> watch)
    : watch_(std::move(watch)) {
  if (!watch_) throw ArgumentError("watch", "Android's notices are shown through a match watch.");
}

Task<std::optional<std::string>> AndroidMatchNotifications::ReadyAsync(bool ask) {
  if (ask) co_await watch_->AskAsync();
  co_return std::nullopt;
}

void AndroidMatchNotifications::SearchStarted(std::shared_ptr<const MatchWatchStart> start) {
  // Set before the call, which can throw: `SearchEnded` then still gets past its check and stops
  // whatever part of the watch had started.
  running_ = true;
  watch_->Start(std::move(start));
}

void AndroidMatchNotifications::SearchEnded() {
  if (!running_) return;
  // Cleared first, so a `Stop` that throws is not tried again by a second `SearchEnded`.
  running_ = false;
  watch_->Stop();
}

void AndroidMatchNotifications::Paused(bool pausing) {
  if (running_) watch_->Background(pausing);
}

void AndroidMatchNotifications::OfferEnded() {
  if (running_) watch_->OfferEnded();
}

// The plug-in.

Task<> AndroidMatchWatch::AskAsync() {
  if (Sdk() < AskedFromSdk || host::AndroidPermissions::Granted(PostNotifications))
    return CompletedTask();
  // The answer comes on the system's thread; whoever awaits it goes on where they waited.
  const Promise<> answered;
  // One callback serves all three answers, so the task also completes when the player refuses or
  // dismisses the question. It holds its own copy of the promise, because this function has
  // returned by the time the answer comes.
  const auto answer = [answered] { answered.SetResult(); };
  host::AndroidPermissions::Request(PostNotifications,
                                    {.Granted = answer, .Denied = answer, .Dismissed = answer});
  return answered.GetTask();
}

void AndroidMatchWatch::Start(std::shared_ptr<const MatchWatchStart> start) {
  if (!start) throw ArgumentError("start", "A match watch starts with its search's texts.");
  const host::JavaRef activity = Java::CurrentActivity();
  const host::JavaRef service = Java::Class(Service);
  Java::CallStatic(
      service, "start", JavaType::Void,
      {JavaValue::Object(activity), JavaValue::String(start->BaseUrl()),
       JavaValue::String(start->Bearer()), JavaValue::String(start->SearchingTitle()),
       JavaValue::String(start->OfferTitle()), JavaValue::String(start->OfferBody()),
       JavaValue::String(start->OffersChannel()), JavaValue::String(start->SearchChannel())});
}

void AndroidMatchWatch::Background(bool behind) {
  Call("background", {JavaValue::Boolean(behind)});
}

void AndroidMatchWatch::OfferEnded() { Call("offerEnded", {}); }

void AndroidMatchWatch::Stop() { Call("stop", {}); }

int AndroidMatchWatch::Sdk() {
  const host::JavaRef version = Java::Class("android.os.Build$VERSION");
  return Java::GetStatic(version, "SDK_INT", JavaType::Int).AsInt();
}

// The class is looked up again for each call, so no Java reference is held between calls.
void AndroidMatchWatch::Call(std::string_view method, std::vector<JavaValue> arguments) {
  const host::JavaRef service = Java::Class(Service);
  Java::CallStatic(service, method, JavaType::Void, std::move(arguments));
}

}  // namespace quennath::menus
