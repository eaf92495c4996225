#include "platform/host/java_bridge.h"

#include <mutex>
#include <utility>

#include <fmt/core.h>

#include "core/process_state.h"

namespace quennath::host {
namespace {

/// What every device but Android has: nothing on the far side.
class NoJava final : public JavaBackend {
 public:
  JavaRef Class(std::string_view name) override { Refuse(name); }
  JavaRef FindClass(std::string_view name) override { Refuse(name); }
  JavaValue GetStatic(const JavaRef&, std::string_view field, JavaType) override { Refuse(field); }
  JavaValue CallStatic(const JavaRef&, std::string_view method, JavaType,
                       std::span<const JavaValue>) override {
    Refuse(method);
  }
  JavaValue Call(const JavaRef&, std::string_view method, JavaType,
                 std::span<const JavaValue>) override {
    Refuse(method);
  }
  JavaMethod Method(const JavaRef&, std::string_view name, std::string_view) override {
    Refuse(name);
  }
  JavaValue Invoke(const JavaRef&, const JavaMethod& method, std::span<const JavaValue>) override {
    Refuse(method.Name);
  }
  std::size_t Length(const JavaRef&) override { Refuse("an array's length"); }
  JavaRef Element(const JavaRef&, std::size_t) override { Refuse("an array's element"); }
  JavaRef Proxy(std::string_view name, std::shared_ptr<JavaProxyHandler>) override { Refuse(name); }
  bool HasPermission(std::string_view permission) override { Refuse(permission); }
  void RequestPermission(std::string_view permission, PermissionAnswers) override {
    Refuse(permission);
  }

 private:
  [[noreturn]] static void Refuse(std::string_view what) {
    throw JavaError(JavaFailure::NoBridge,
                    fmt::format("There is no Java on this device, so {} cannot be reached.", what));
  }
};

struct Bridge {
  std::mutex Mutex;
  std::shared_ptr<JavaBackend> Backend;
};

Bridge& TheBridge() { return ProcessState::Get<Bridge>(); }

/// The backend for one call: held by the caller, so that an `Install` meanwhile cannot end it.
std::shared_ptr<JavaBackend> Backend() {
  static const std::shared_ptr<JavaBackend> none = std::make_shared<NoJava>();
  Bridge& bridge = TheBridge();
  const std::lock_guard lock(bridge.Mutex);
  return bridge.Backend ? bridge.Backend : none;
}

const char* NameOf(JavaType type) {
  switch (type) {
    case JavaType::Void: return "void";
    case JavaType::Boolean: return "a boolean";
    case JavaType::Int: return "an int";
    case JavaType::Long: return "a long";
    case JavaType::Double: return "a double";
    case JavaType::String: return "a string";
    case JavaType::Bytes: return "a byte array";
    case JavaType::Object: return "an object";
  }
  return "a value";
}

}  // namespace

JavaError::JavaError(JavaFailure kind, const std::string& message, std::string thrown)
    : Error(message), kind_(kind), thrown_(std::move(thrown)) {}

bool JavaRef::Is(const JavaRef& other) const {
  if (!handle_ || !other.handle_) return !handle_ && !other.handle_;
  return handle_ == other.handle_ || handle_->SameObject(*other.handle_);
}

// Values.

JavaValue JavaValue::Boolean(bool value) { return JavaValue(Held(value)); }
JavaValue JavaValue::Int(std::int32_t value) { return JavaValue(Held(value)); }
JavaValue JavaValue::Long(std::int64_t value) { return JavaValue(Held(value)); }
JavaValue JavaValue::Double(double value) { return JavaValue(Held(value)); }
JavaValue JavaValue::String(std::optional<std::string> text) {
  return JavaValue(Held(std::move(text)));
}
JavaValue JavaValue::Bytes(std::span<const std::byte> bytes) {
  return JavaValue(
      Held(std::make_shared<const std::vector<std::byte>>(bytes.begin(), bytes.end())));
}
JavaValue JavaValue::Object(JavaRef object) { return JavaValue(Held(std::move(object))); }

JavaType JavaValue::Type() const {
  constexpr JavaType types[] = {JavaType::Object, JavaType::Boolean, JavaType::Int,  JavaType::Long,
                                JavaType::Double, JavaType::String,  JavaType::Bytes};
  return types[held_.index()];
}

bool JavaValue::IsNull() const {
  if (const auto* object = std::get_if<JavaRef>(&held_)) return !*object;
  if (const auto* text = std::get_if<Text_>(&held_)) return !*text;
  if (const auto* bytes = std::get_if<Bytes_>(&held_)) return !*bytes;
  return false;
}

namespace {

template <class T, class Held>
const T& Taken(const Held& held, JavaType wanted, const JavaValue& value) {
  if (const T* taken = std::get_if<T>(&held)) return *taken;
  throw JavaError(JavaFailure::WrongType, fmt::format("Java gave {} where {} was wanted.",
                                                      value.Printed(), NameOf(wanted)));
}

}  // namespace

bool JavaValue::AsBoolean() const { return Taken<bool>(held_, JavaType::Boolean, *this); }
std::int32_t JavaValue::AsInt() const { return Taken<std::int32_t>(held_, JavaType::Int, *this); }
std::int64_t JavaValue::AsLong() const { return Taken<std::int64_t>(held_, JavaType::Long, *this); }
double JavaValue::AsDouble() const { return Taken<double>(held_, JavaType::Double, *this); }

std::optional<std::string> JavaValue::AsString() const {
  // A null object stands for any null reference, strings among them.
  if (const auto* object = std::get_if<JavaRef>(&held_); object && !*object) return std::nullopt;
  return Taken<Text_>(held_, JavaType::String, *this);
}

std::span<const std::byte> JavaValue::AsBytes() const {
  if (const auto* object = std::get_if<JavaRef>(&held_); object && !*object) return {};
  const Bytes_& bytes = Taken<Bytes_>(held_, JavaType::Bytes, *this);
  return bytes ? std::span<const std::byte>(*bytes) : std::span<const std::byte>();
}

JavaRef JavaValue::AsObject() const { return Taken<JavaRef>(held_, JavaType::Object, *this); }

std::string JavaValue::Printed() const {
  struct Print {
    std::string operator()(const JavaRef& object) const { return object ? "an object" : "null"; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(std::int32_t value) const { return fmt::format("{}", value); }
    std::string operator()(std::int64_t value) const { return fmt::format("{}L", value); }
    std::string operator()(double value) const { return fmt::format("{}", value); }
    std::string operator()(const Text_& text) const {
      return text ? fmt::format("\"{}\"", *text) : "null";
    }
    std::string operator()(const Bytes_& bytes) const {
      return bytes ? fmt::format("byte[{}]", bytes->size()) : "null";
    }
  };
  return std::visit(Print{}, held_);
}

// The static face.

bool Java::Available() {
  Bridge& bridge = TheBridge();
  const std::lock_guard lock(bridge.Mutex);
  return bridge.Backend != nullptr;
}

JavaRef Java::Class(std::string_view name) { return Backend()->Class(name); }

JavaRef Java::FindClass(std::string_view internalName) {
  return Backend()->FindClass(internalName);
}

JavaValue Java::GetStatic(const JavaRef& type, std::string_view field, JavaType as) {
  return Backend()->GetStatic(type, field, as);
}

JavaValue Java::CallStatic(const JavaRef& type, std::string_view method, JavaType returns,
                           std::vector<JavaValue> arguments) {
  return Backend()->CallStatic(type, method, returns, arguments);
}

JavaValue Java::Call(const JavaRef& object, std::string_view method, JavaType returns,
                     std::vector<JavaValue> arguments) {
  return Backend()->Call(object, method, returns, arguments);
}

JavaMethod Java::Method(const JavaRef& type, std::string_view name, std::string_view signature) {
  return Backend()->Method(type, name, signature);
}

JavaValue Java::Invoke(const JavaRef& object, const JavaMethod& method,
                       std::vector<JavaValue> arguments) {
  return Backend()->Invoke(object, method, arguments);
}

std::size_t Java::Length(const JavaRef& array) { return Backend()->Length(array); }

JavaRef Java::Element(const JavaRef& array, std::size_t index) {
  return Backend()->Element(array, index);
}

JavaRef Java::Proxy(std::string_view interfaceName, std::shared_ptr<JavaProxyHandler> handler) {
  if (!handler) throw ArgumentError("handler", "A Java proxy forwards its calls to a handler.");
  return Backend()->Proxy(interfaceName, std::move(handler));
}

JavaRef Java::CurrentActivity() {
  const JavaRef player = Class(PlayerClass);
  return GetStatic(player, "currentActivity", JavaType::Object).AsObject();
}

std::shared_ptr<JavaBackend> Java::Install(std::shared_ptr<JavaBackend> backend) {
  Bridge& bridge = TheBridge();
  const std::lock_guard lock(bridge.Mutex);
  std::swap(bridge.Backend, backend);
  return backend;
}

bool AndroidPermissions::Granted(std::string_view permission) {
  return Backend()->HasPermission(permission);
}

void AndroidPermissions::Request(std::string_view permission, PermissionAnswers answers) {
  Backend()->RequestPermission(permission, std::move(answers));
}

}  // namespace quennath::host
