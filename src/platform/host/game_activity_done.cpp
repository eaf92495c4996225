#include "platform/host/game_activity_done.h"

#include <atomic>
#include <exception>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/device.h"
#include "platform/host/java_bridge.h"

namespace quennath::host {
namespace {

constexpr std::string_view kFieldClass = "java/lang/reflect/Field";
constexpr std::string_view kMethodClass = "java/lang/reflect/Method";
constexpr std::string_view kGet = "(Ljava/lang/Object;)Ljava/lang/Object;";
constexpr std::string_view kSet = "(Ljava/lang/Object;Ljava/lang/Object;)V";
constexpr std::string_view kInvoke = "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;";

JavaRef Object(const JavaValue& value) { return value.AsObject(); }

/// A class loaded as the application's own code is, through the activity's class loader.
JavaRef ClassNamed(const JavaRef& activity, std::string_view name) {
  const JavaRef loader = Object(Java::Call(activity, "getClassLoader", JavaType::Object));
  return Object(
      Java::Call(loader, "loadClass", JavaType::Object, {JavaValue::String(std::string(name))}));
}

/// The first field, from `type` up through its superclasses, whose type is `typeName` or under it;
/// made accessible, since the game activity keeps its text input private.
JavaRef FieldOfType(const JavaRef& activity, const JavaRef& type, std::string_view typeName) {
  const JavaRef wanted = ClassNamed(activity, typeName);
  for (JavaRef at = type; at; at = Object(Java::Call(at, "getSuperclass", JavaType::Object))) {
    const JavaRef fields = Object(Java::Call(at, "getDeclaredFields", JavaType::Object));
    const std::size_t count = fields ? Java::Length(fields) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      JavaRef field = Java::Element(fields, i);
      const JavaRef fieldType = Object(Java::Call(field, "getType", JavaType::Object));
      if (!Java::Call(wanted, "isAssignableFrom", JavaType::Boolean, {JavaValue::Object(fieldType)})
               .AsBoolean())
        continue;
      Java::Call(field, "setAccessible", JavaType::Void, {JavaValue::Boolean(true)});
      return field;
    }
  }
  return {};
}

/// What a listener's method answers when the call on to the wrapped listener failed: Java takes
/// no C++ exception, and null for a primitive would throw on its side.
JavaValue NothingOf(std::string_view returnType) {
  if (returnType == "boolean") return JavaValue::Boolean(false);
  if (returnType == "int" || returnType == "short" || returnType == "byte" || returnType == "char")
    return JavaValue::Int(0);
  if (returnType == "long") return JavaValue::Long(0);
  if (returnType == "double" || returnType == "float") return JavaValue::Double(0);
  return JavaValue();
}

/// Stands between the input connection and the listener it had, counting Done presses.
class Forwarder final : public JavaProxyHandler {
 public:
  Forwarder(JavaRef original, const JavaRef& activity, std::shared_ptr<std::atomic<int>> dones,
            std::shared_ptr<std::atomic<bool>> warned)
      : original_(std::move(original)), dones_(std::move(dones)), warned_(std::move(warned)) {
    const JavaRef listener = ClassNamed(activity, GameActivityDone::ListenerClass);
    const JavaRef methods = Object(Java::Call(listener, "getMethods", JavaType::Object));
    const std::size_t count = methods ? Java::Length(methods) : 0;
    for (std::size_t i = 0; i < count; ++i) {
      JavaRef method = Java::Element(methods, i);
      auto name = Java::Call(method, "getName", JavaType::String).AsString();
      if (!name) continue;
      const JavaRef returned = Object(Java::Call(method, "getReturnType", JavaType::Object));
      std::string returns =
          returned ? Java::Call(returned, "getName", JavaType::String).AsString().value_or("")
                   : std::string();
      methods_[*std::move(name)].push_back({std::move(method), std::move(returns)});
    }
    invoke_ = Java::Method(Java::FindClass(kMethodClass), "invoke", kInvoke);
  }

  /// Runs on the Java thread that called the listener, so nothing may leave it by an exception: a
  /// failure to pass the call on is logged once for the process and answered with the method's
  /// null, false or zero.
  std::optional<JavaValue> Invoke(std::string_view method, const JavaRef& arguments) override {
    const auto found = methods_.find(method);
    if (found == methods_.end()) return std::nullopt;
    if (method == "onEditorAction" && IsDone(arguments))
      dones_->fetch_add(1, std::memory_order_release);
    const std::vector<Recorded>& overloads = found->second;
    try {
      return OnToOriginal(overloads, arguments);
    } catch (const std::exception& error) {
      if (!warned_->exchange(true))
        log::Warning("The keyboard's listener did not take {}: {}", method, error.what());
      return NothingOf(overloads.back().Returns);
    }
  }

 private:
  struct Recorded {
    JavaRef Method;
    /// As `Class.getName` gives it: "void", "boolean", "java.lang.String".
    std::string Returns;
  };

  /// The call on the wrapped listener. Overloads share a name, and the proxy is told only the
  /// name: the last one listed is tried first, and an earlier one only when Java refuses the
  /// arguments for it, so that an `int` call never ends at the `boolean` overload.
  JavaValue OnToOriginal(const std::vector<Recorded>& overloads, const JavaRef& arguments) const {
    for (auto overload = overloads.rbegin();; ++overload) {
      try {
        return Java::Invoke(overload->Method, invoke_,
                            {JavaValue::Object(original_), JavaValue::Object(arguments)});
      } catch (const JavaError& error) {
        const bool refused = error.Kind() == JavaFailure::Thrown &&
                             error.Thrown() == "java.lang.IllegalArgumentException";
        if (!refused || std::next(overload) == overloads.rend()) throw;
      }
    }
  }

  /// One argument, the action code, and that code is Done. A code that cannot be read is not.
  static bool IsDone(const JavaRef& arguments) {
    try {
      if (!arguments || Java::Length(arguments) != 1) return false;
      const JavaRef code = Java::Element(arguments, 0);
      return code &&
             Java::Call(code, "intValue", JavaType::Int).AsInt() == GameActivityDone::ImeActionDone;
    } catch (const JavaError&) {
      return false;
    }
  }

  JavaRef original_;
  std::shared_ptr<std::atomic<int>> dones_;
  std::shared_ptr<std::atomic<bool>> warned_;
  /// Every method of the interface by name, its overloads in the order listed.
  std::map<std::string, std::vector<Recorded>, std::less<>> methods_;
  JavaMethod invoke_;
};

struct Hook {
  /// Shared with the forwarders, which outlive any one state.
  std::shared_ptr<std::atomic<int>> Dones = std::make_shared<std::atomic<int>>(0);
  /// Whether a forwarder has said that it could not pass a call on; it says so once.
  std::shared_ptr<std::atomic<bool>> Warned = std::make_shared<std::atomic<bool>>(false);
  bool Asked = false;
  bool Failed = false;
  std::atomic<bool> Under = false;
  std::atomic<bool> Hooked = false;
  JavaRef Activity;
  JavaRef ViewField;
  JavaRef ConnectionField;
  JavaRef ListenerField;
  JavaRef Wrapped;
  std::optional<JavaMethod> Get;
  std::optional<JavaMethod> Set;
  /// Java holds only proxies of them; they stay for the process.
  std::vector<std::shared_ptr<Forwarder>> Forwarders;
};

Hook& TheHook() { return ProcessState::Get<Hook>(); }

JavaRef Get(Hook& hook, const JavaRef& field, const JavaRef& owner) {
  if (!hook.Get) hook.Get = Java::Method(Java::FindClass(kFieldClass), "get", kGet);
  return Object(Java::Invoke(field, *hook.Get, {JavaValue::Object(owner)}));
}

void Set(Hook& hook, const JavaRef& field, const JavaRef& owner, const JavaRef& value) {
  if (!hook.Set) hook.Set = Java::Method(Java::FindClass(kFieldClass), "set", kSet);
  Java::Invoke(field, *hook.Set, {JavaValue::Object(owner), JavaValue::Object(value)});
}

void Fail(Hook& hook, std::string_view why) {
  hook.Failed = true;
  hook.Under = true;
  hook.Hooked = false;
  log::Warning(
      "Quennath: the keyboard's Done key cannot be told from the back key, so Done only puts the "
      "keyboard away: {}",
      why);
}

void Find(Hook& hook) {
  // Without Java there is no game activity, and the keyboard's statuses are what they say.
  if (!Java::Available()) return;
  hook.Activity = Java::CurrentActivity();
  JavaRef gameActivity;
  try {
    gameActivity = ClassNamed(hook.Activity, GameActivityDone::GameActivityClass);
  } catch (const JavaError& error) {
    // Only a missing class says the application has no game activity; any other failure (no
    // activity yet, a refused class loader) is one the hook cannot see past.
    if (error.Kind() != JavaFailure::Thrown || error.Thrown() != "java.lang.ClassNotFoundException")
      throw;
    hook.Under = false;
    return;
  }
  hook.Under =
      Java::Call(gameActivity, "isInstance", JavaType::Boolean, {JavaValue::Object(hook.Activity)})
          .AsBoolean();
  gameActivity = {};
  if (!hook.Under) return;

  const JavaRef activityClass = Object(Java::Call(hook.Activity, "getClass", JavaType::Object));
  const JavaRef viewClass = ClassNamed(hook.Activity, GameActivityDone::SurfaceViewClass);
  const JavaRef connectionClass = ClassNamed(hook.Activity, GameActivityDone::ConnectionClass);
  hook.ViewField = FieldOfType(hook.Activity, activityClass, GameActivityDone::SurfaceViewClass);
  hook.ConnectionField = FieldOfType(hook.Activity, viewClass, GameActivityDone::ConnectionClass);
  hook.ListenerField = FieldOfType(hook.Activity, connectionClass, GameActivityDone::ListenerClass);
  const char* missing = !hook.ViewField         ? "surface view"
                        : !hook.ConnectionField ? "input connection"
                        : !hook.ListenerField   ? "listener"
                                                : nullptr;
  if (missing) Fail(hook, std::string("GameActivity's text input has no ") + missing + " field");
}

void Wrap(Hook& hook) {
  JavaRef view = Get(hook, hook.ViewField, hook.Activity);
  JavaRef connection = view ? Get(hook, hook.ConnectionField, view) : JavaRef();
  view = {};
  if (!connection) {
    hook.Hooked = false;
    return;
  }
  if (hook.Wrapped && hook.Wrapped.Is(connection)) return;
  JavaRef listener = Get(hook, hook.ListenerField, connection);
  if (!listener) {
    hook.Hooked = false;
    return;
  }
  auto forwarder =
      std::make_shared<Forwarder>(std::move(listener), hook.Activity, hook.Dones, hook.Warned);
  hook.Forwarders.push_back(forwarder);
  Set(hook, hook.ListenerField, connection,
      Java::Proxy(GameActivityDone::ListenerClass, std::move(forwarder)));
  hook.Wrapped = std::move(connection);
  hook.Hooked = true;
}

}  // namespace

void GameActivityDone::Keep() {
  Hook& hook = TheHook();
  if (Device::Platform() != Platform::Android || hook.Failed) return;
  try {
    if (!hook.Asked) {
      hook.Asked = true;
      Find(hook);
    }
    if (!hook.Under || hook.Failed) return;
    Wrap(hook);
  } catch (const std::exception& error) {
    Fail(hook, error.what());
  }
}

int GameActivityDone::Dones() { return TheHook().Dones->load(std::memory_order_acquire); }

bool GameActivityDone::Under() { return TheHook().Under; }

bool GameActivityDone::Hooked() { return TheHook().Hooked; }

}  // namespace quennath::host
