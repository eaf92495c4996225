#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/errors.h"

/// The bridge to the Java side of an Android application: the application's own plug-in classes,
/// the system's classes, reflection, proxies that let Java call us, and runtime permissions.
///
/// Everything goes through one `JavaBackend`. On Android it is the Java machine the application
/// runs in; a test installs a scripted world of its own; on every other device there is none, and
/// each call fails with a `JavaError` of kind `NoBridge`, which the callers turn into a result like
/// any other failure of the bridge. Any thread: a backend attaches the threads that call it.
namespace quennath::host {

enum class JavaFailure {
  /// This device has no Java side.
  NoBridge,
  /// No class of that name is loaded.
  NoClass,
  /// The class has no method or field of that name and kind.
  NoMember,
  /// The Java code threw; `Thrown` names the exception's class.
  Thrown,
  /// An answer or an argument is not of the type it was taken as.
  WrongType,
};

/// Whatever goes wrong across the bridge. The sentence says what was asked and what came back.
class JavaError : public Error {
 public:
  JavaError(JavaFailure kind, const std::string& message, std::string thrown = {});

  JavaFailure Kind() const { return kind_; }
  /// The Java exception's class, "java.lang.ClassNotFoundException"; empty unless `Thrown`.
  const std::string& Thrown() const { return thrown_; }

 private:
  JavaFailure kind_;
  std::string thrown_;
};

/// The backend's own token for one reference. Destroying it releases the reference.
class JavaHandle {
 public:
  virtual ~JavaHandle() = default;
  /// Whether both refer to the same Java object.
  virtual bool SameObject(const JavaHandle& other) const = 0;
};

/// A reference to a Java object; a class is an object too. Released when its last copy goes, on
/// whichever thread that is, so releasing "on every path" is its destructor's job. An empty one
/// is Java's null. Copies may cross threads.
class JavaRef {
 public:
  JavaRef() = default;
  explicit JavaRef(std::shared_ptr<const JavaHandle> handle) : handle_(std::move(handle)) {}

  explicit operator bool() const { return handle_ != nullptr; }

  /// Whether both name the same Java object (Java's `==`), which two references may do.
  bool Is(const JavaRef& other) const;

  const std::shared_ptr<const JavaHandle>& Handle() const { return handle_; }

 private:
  std::shared_ptr<const JavaHandle> handle_;
};

/// The Java type of an argument, a field or an answer.
enum class JavaType { Void, Boolean, Int, Long, Double, String, Bytes, Object };

/// One argument or answer, boxed. Texts are UTF-8 here and Java strings there; a missing text is
/// a null string. Bytes travel as a Java `byte[]` of the same bits (Java's bytes are signed).
class JavaValue {
 public:
  /// Java's null, as an object.
  JavaValue() = default;

  static JavaValue Boolean(bool value);
  static JavaValue Int(std::int32_t value);
  static JavaValue Long(std::int64_t value);
  static JavaValue Double(double value);
  static JavaValue String(std::optional<std::string> text);
  /// A copy of `bytes`.
  static JavaValue Bytes(std::span<const std::byte> bytes);
  static JavaValue Object(JavaRef object);

  JavaType Type() const;
  /// A null object, string or byte array.
  bool IsNull() const;

  /// Each throws `JavaError` of kind `WrongType` for a value of another type.
  bool AsBoolean() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  double AsDouble() const;
  /// None for a null string.
  std::optional<std::string> AsString() const;
  std::span<const std::byte> AsBytes() const;
  /// An empty reference for null.
  JavaRef AsObject() const;

  /// "true", "7", "\"text\"", "byte[12]", "null", "an object": for diagnostics.
  std::string Printed() const;

 private:
  using Bytes_ = std::shared_ptr<const std::vector<std::byte>>;
  using Text_ = std::optional<std::string>;
  using Held = std::variant<JavaRef, bool, std::int32_t, std::int64_t, double, Text_, Bytes_>;

  explicit JavaValue(Held held) : held_(std::move(held)) {}

  Held held_;
};

/// A method looked up on the raw road: a class, a name and a JNI signature.
struct JavaMethod {
  JavaRef Owner;
  std::string Name;
  /// "(Ljava/lang/Object;)Ljava/lang/Object;"
  std::string Signature;
  /// The backend's method id.
  std::shared_ptr<const JavaHandle> Id;
};

/// What a Java proxy forwards its calls to. Called on the Java thread that made the call, never
/// the main thread's frame: keep to atomics and completions that the main thread reads.
///
/// Nothing may leave `Invoke` by an exception: it would unwind through Java's own frames. A
/// handler catches its failures, says so in the log, and answers what the method answers when
/// nothing happened, null, false or zero; null for a primitive would throw in its Java caller.
class JavaProxyHandler {
 public:
  virtual ~JavaProxyHandler() = default;

  /// One call on the interface. `arguments` is the call's Java `Object[]`, or null without any.
  /// No answer leaves the call to the bridge's default: identity for "equals", an identity hash
  /// for "hashCode", a name for "toString", and null for anything else. An answer must be of the
  /// type the interface method answers, boxed for a primitive.
  virtual std::optional<JavaValue> Invoke(std::string_view method, const JavaRef& arguments) = 0;
};

/// The answers of a runtime permission request. Each may come on any thread; a backend calls at
/// most one of them, but a caller that must not be answered twice guards itself anyway.
struct PermissionAnswers {
  std::function<void()> Granted;
  std::function<void()> Denied;
  /// The request was closed without an answer.
  std::function<void()> Dismissed;
};

/// The far side of the bridge. Every operation may throw `JavaError`.
class JavaBackend {
 public:
  virtual ~JavaBackend() = default;

  /// By its binary name, dotted, nested classes after '$': "android.os.Build$VERSION".
  virtual JavaRef Class(std::string_view name) = 0;
  /// By its internal name, with slashes: "java/lang/reflect/Field".
  virtual JavaRef FindClass(std::string_view internalName) = 0;

  virtual JavaValue GetStatic(const JavaRef& type, std::string_view field, JavaType as) = 0;
  /// A call by name is resolved as Java's reflection resolves one, not from a signature built out
  /// of the arguments' boxes: it reaches the method of that name, declared on the class or above
  /// it, with as many parameters as there are arguments, each of which takes its argument. A
  /// boolean, int, long or double takes only its own primitive; a string goes to a parameter of
  /// `java.lang.String` or above, bytes to `byte[]` or `Object`, and an object to a parameter whose
  /// type its own class is or extends or implements, so an activity may be passed where an
  /// `android.app.Activity` is wanted and a `Field[]` where an `Object` is; null goes to any
  /// reference. Among several that take the arguments, the one declared last wins. `returns` must
  /// be what that method answers (`Object` for any reference, `Void` for none). No such method
  /// fails with `NoMember`, a call made as answering another type with `WrongType`.
  virtual JavaValue CallStatic(const JavaRef& type, std::string_view method, JavaType returns,
                               std::span<const JavaValue> arguments) = 0;
  /// Resolved as `CallStatic` is, among the methods of the object's own class and above it.
  virtual JavaValue Call(const JavaRef& object, std::string_view method, JavaType returns,
                         std::span<const JavaValue> arguments) = 0;

  /// On the raw road the JNI signature is the caller's, and the arguments must fit it.
  virtual JavaMethod Method(const JavaRef& type, std::string_view name,
                            std::string_view signature) = 0;
  virtual JavaValue Invoke(const JavaRef& object, const JavaMethod& method,
                           std::span<const JavaValue> arguments) = 0;

  /// The length of a Java array, and one of its elements as an object (a boxed one for
  /// primitives).
  virtual std::size_t Length(const JavaRef& array) = 0;
  virtual JavaRef Element(const JavaRef& array, std::size_t index) = 0;

  /// A new object implementing the interface `interfaceName` (dotted) whose calls go to
  /// `handler`. The backend keeps `handler` for as long as Java may call it.
  virtual JavaRef Proxy(std::string_view interfaceName,
                        std::shared_ptr<JavaProxyHandler> handler) = 0;

  virtual bool HasPermission(std::string_view permission) = 0;
  virtual void RequestPermission(std::string_view permission, PermissionAnswers answers) = 0;
};

/// The bridge's static face over the installed backend.
class Java {
 public:
  /// The class of the application's player, whose static field "currentActivity" holds the
  /// activity the game runs in.
  static constexpr std::string_view PlayerClass = "com.quennath.app.QuennathPlayer";

  /// Whether a backend is installed: false on every device but Android, outside tests.
  static bool Available();

  static JavaRef Class(std::string_view name);
  static JavaRef FindClass(std::string_view internalName);
  static JavaValue GetStatic(const JavaRef& type, std::string_view field, JavaType as);
  static JavaValue CallStatic(const JavaRef& type, std::string_view method, JavaType returns,
                              std::vector<JavaValue> arguments = {});
  static JavaValue Call(const JavaRef& object, std::string_view method, JavaType returns,
                        std::vector<JavaValue> arguments = {});
  static JavaMethod Method(const JavaRef& type, std::string_view name, std::string_view signature);
  static JavaValue Invoke(const JavaRef& object, const JavaMethod& method,
                          std::vector<JavaValue> arguments = {});
  static std::size_t Length(const JavaRef& array);
  static JavaRef Element(const JavaRef& array, std::size_t index);
  static JavaRef Proxy(std::string_view interfaceName, std::shared_ptr<JavaProxyHandler> handler);

  /// The activity the game runs in, read from `PlayerClass`; the class is released before this
  /// returns, whatever happens.
  static JavaRef CurrentActivity();

  /// Puts `backend` in place of the current one, and gives the current one back; none leaves the
  /// bridge without a backend. Tests install their world this way.
  static std::shared_ptr<JavaBackend> Install(std::shared_ptr<JavaBackend> backend);
};

/// Android's runtime permissions, through the bridge.
class AndroidPermissions {
 public:
  static bool Granted(std::string_view permission);
  /// Asks the player; the answer comes later, on any thread.
  static void Request(std::string_view permission, PermissionAnswers answers);
};

}  // namespace quennath::host
