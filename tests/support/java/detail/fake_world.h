/*
 * Plays a Java runtime behind `host::JavaBackend`, with classes, objects and references held in
 * memory. An object is an `Obj` filed under a number, and a `FakeHandle` carries only that number,
 * so a call first turns its reference back into the object and then looks for a scripted method, a
 * proxy's handler or a built-in answer. Signatures are parsed to choose overloads and to check
 * answers. One mutex guards the tables: functions named `Locked` expect it held, and script bodies
 * and handlers run with it released, so that they can call back into the world.
 */
#pragma once

// The workings of the scripted Java world, shared by its two halves: the script and the reflection
// that Java answers without one.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "support/java/fake_java.h"

namespace quennath {

using host::JavaError;
using host::JavaFailure;
using host::JavaRef;
using host::JavaType;
using host::JavaValue;

namespace fake_java {

using ObjectId = std::uint64_t;

// Class names are spelt as `Class.getName` spells them, with dots even inside an array's name.
inline constexpr std::string_view kObject = "java.lang.Object";
inline constexpr std::string_view kClass = "java.lang.Class";
inline constexpr std::string_view kLoader = "java.lang.ClassLoader";
inline constexpr std::string_view kField = "java.lang.reflect.Field";
inline constexpr std::string_view kMethod = "java.lang.reflect.Method";
inline constexpr std::string_view kArray = "[Ljava.lang.Object;";
inline constexpr std::string_view kNumber = "java.lang.Number";
inline constexpr std::string_view kInteger = "java.lang.Integer";
inline constexpr std::string_view kBooleanBox = "java.lang.Boolean";
inline constexpr std::string_view kLongBox = "java.lang.Long";
inline constexpr std::string_view kDoubleBox = "java.lang.Double";
inline constexpr std::string_view kString = "java.lang.String";
inline constexpr std::string_view kFields = "[Ljava.lang.reflect.Field;";
inline constexpr std::string_view kMethods = "[Ljava.lang.reflect.Method;";
// Signatures, unlike the names above, keep JNI's slashes.
inline constexpr std::string_view kFieldGet = "(Ljava/lang/Object;)Ljava/lang/Object;";
inline constexpr std::string_view kFieldSet = "(Ljava/lang/Object;Ljava/lang/Object;)V";
inline constexpr std::string_view kMethodInvoke =
    "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;";

/// A reference the world handed out; the count of live ones outlasts the world.
class FakeHandle final : public host::JavaHandle {
 public:
  /// Without `held`, a reference the world keeps for itself, which `Held` does not count.
  FakeHandle(ObjectId id, std::shared_ptr<std::atomic<int>> held)
      : id_(id), held_(std::move(held)) {
    // Handles are counted, not objects: two handles to one object count two.
    if (held_) held_->fetch_add(1);
  }
  ~FakeHandle() override {
    if (held_) held_->fetch_sub(1);
  }

  bool SameObject(const JavaHandle& other) const override {
    // Identity goes by number, so two handles to one object are the same, counted or not; a handle
    // of another backend never is.
    const auto* fake = dynamic_cast<const FakeHandle*>(&other);
    return fake && fake->id_ == id_;
  }

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
  // Shared, so that a handle that outlives the world can still count itself down.
  std::shared_ptr<std::atomic<int>> held_;
};

// A method of a class. An empty `Body` declares it without scripting it: it is still listed among
// its class's methods and a proxy can stand for it, but `LookUpLocked` passes it over.
struct Declared {
  std::string Name;
  std::string Signature;
  FakeJava::Body Body;
};

// One class or interface. Relations are held as names and looked up when needed, so a class may
// name another that is declared later or not at all.
struct ClassInfo {
  std::string Name;
  bool Interface = false;
  // Empty for `java.lang.Object` and for interfaces, which ends a walk up the hierarchy.
  std::string Super;
  std::vector<std::string> Interfaces;
  std::vector<std::pair<std::string, std::string>> Fields;
  std::map<std::string, JavaValue, std::less<>> Statics;
  std::vector<Declared> StaticMethods;
  std::vector<Declared> Methods;
  // The number of this class's own class object, which `Class` hands out.
  ObjectId Self = 0;
};

// Decides how `Call` answers: a `Plain` object may be scripted, a `Proxy` goes to its handler, and
// the rest have built-in methods only.
enum class Kind { Plain, Class, Loader, Field, Method, Array, Boxed, Proxy };

// One record serves all kinds, so which members mean something depends on `Of`.
struct Obj {
  Kind Of = Kind::Plain;
  /// The class of the object itself.
  std::string ClassName;
  std::map<std::string, JavaValue, std::less<>> Fields;
  /// A class object's class; the class that declares a field or a method.
  std::string Named;
  // The place of a method in its class's `Methods`, so entries there must not be removed or
  // reordered once they have been listed.
  std::size_t Index = 0;
  bool Accessible = false;
  std::vector<JavaValue> Elements;
  // What a boxed object wraps.
  JavaValue Value;
  // Set for a proxy, which keeps its handler alive.
  std::shared_ptr<host::JavaProxyHandler> Handler;
};

// `thrown` names the Java exception's class. It goes with `JavaFailure::Thrown`; the other kinds
// leave it empty.
[[noreturn]] inline void Refuse(JavaFailure kind, const std::string& message,
                                std::string thrown = {}) {
  throw JavaError(kind, message, std::move(thrown));
}

/// A JNI signature taken apart: its parameters' descriptors and its answer's.
struct Signature {
  std::vector<std::string> Parameters;
  std::string Returns;
};

/// The descriptor at the start of `text` ("I", "Ljava/lang/String;", "[B"), taken off it.
inline std::optional<std::string> TakeDescriptor(std::string_view& text) {
  // A leading bracket is one array dimension. From "[I)V", `at` stops at 1, "[I" is taken and ")V"
  // is left.
  std::size_t at = 0;
  while (at < text.size() && text[at] == '[') ++at;
  if (at == text.size()) return std::nullopt;
  if (text[at] == 'L') {
    const std::size_t end = text.find(';', at);
    // A class name must be closed by a semicolon and must not be empty.
    if (end == std::string_view::npos || end == at + 1) return std::nullopt;
    at = end;
  } else if (std::string_view("ZBCSIJFDV").find(text[at]) == std::string_view::npos) {
    return std::nullopt;
  }
  std::string descriptor(text.substr(0, at + 1));
  text.remove_prefix(at + 1);
  return descriptor;
}

// Splits "(ILjava/lang/String;)V" into the parameters "I" and "Ljava/lang/String;" and the answer
// "V". Gives none when a descriptor cannot be taken, the list is not closed or text is left over.
inline std::optional<Signature> Parse(std::string_view text) {
  if (!text.starts_with('(')) return std::nullopt;
  text.remove_prefix(1);
  Signature parsed;
  while (!text.starts_with(')')) {
    // Text that runs out before the closing bracket fails here, as no descriptor can be taken from
    // nothing, so the loop ends.
    auto parameter = TakeDescriptor(text);
    // Void is an answer, never a parameter.
    if (!parameter || *parameter == "V") return std::nullopt;
    parsed.Parameters.push_back(*std::move(parameter));
  }
  text.remove_prefix(1);
  auto returns = TakeDescriptor(text);
  if (!returns || !text.empty()) return std::nullopt;
  parsed.Returns = *std::move(returns);
  return parsed;
}

/// The class a reference descriptor names, as `Class.getName` gives it: "Ljava/lang/String;" is
/// "java.lang.String", "[Ljava/lang/Object;" is "[Ljava.lang.Object;", "I" is "int".
inline std::string ClassOfDescriptor(std::string_view descriptor) {
  static const std::map<char, std::string, std::less<>> primitives{
      {'Z', "boolean"}, {'B', "byte"},  {'C', "char"},   {'S', "short"}, {'I', "int"},
      {'J', "long"},    {'F', "float"}, {'D', "double"}, {'V', "void"}};
  std::string name(descriptor.starts_with('L') ? descriptor.substr(1, descriptor.size() - 2)
                                               : descriptor);
  // An array of primitives such as "[I" is longer than one letter, so it keeps its form.
  if (name.size() == 1) return primitives.at(name[0]);
  std::ranges::replace(name, '/', '.');
  return name;
}

/// Whether a method whose JNI answer is `descriptor` may be called as answering `returns`: the
/// call's kind must be the method's, and an object is any reference.
inline bool CallableAs(JavaType returns, std::string_view descriptor) {
  // A method that declares a string may be called as answering a string or an object, but one that
  // declares an object cannot be called as answering a string.
  switch (returns) {
    case JavaType::Void: return descriptor == "V";
    case JavaType::Boolean: return descriptor == "Z";
    case JavaType::Int: return descriptor == "I";
    case JavaType::Long: return descriptor == "J";
    case JavaType::Double: return descriptor == "D";
    case JavaType::String: return descriptor == "Ljava/lang/String;";
    case JavaType::Bytes: return descriptor == "[B";
    case JavaType::Object: return descriptor.starts_with('L') || descriptor.starts_with('[');
  }
  // Reached only by a value outside the enumeration.
  return false;
}

/// Signatures of what every object of the world answers by itself.
inline std::optional<std::string_view> BuiltInSignature(std::string_view method) {
  // There is one signature to a name, so built-in methods have no overloads. The views point at
  // literals, which last as long as the program.
  static const std::map<std::string_view, std::string_view, std::less<>> signatures{
      {"getClass", "()Ljava/lang/Class;"},
      {"hashCode", "()I"},
      {"equals", "(Ljava/lang/Object;)Z"},
      {"toString", "()Ljava/lang/String;"},
      {"getClassLoader", "()Ljava/lang/ClassLoader;"},
      {"loadClass", "(Ljava/lang/String;)Ljava/lang/Class;"},
      {"getName", "()Ljava/lang/String;"},
      {"getSuperclass", "()Ljava/lang/Class;"},
      {"getDeclaredFields", "()[Ljava/lang/reflect/Field;"},
      {"getMethods", "()[Ljava/lang/reflect/Method;"},
      {"isInstance", "(Ljava/lang/Object;)Z"},
      {"isAssignableFrom", "(Ljava/lang/Class;)Z"},
      {"setAccessible", "(Z)V"},
      {"getType", "()Ljava/lang/Class;"},
      {"getReturnType", "()Ljava/lang/Class;"},
      {"intValue", "()I"},
      {"booleanValue", "()Z"},
      {"longValue", "()J"},
  };
  const auto found = signatures.find(method);
  if (found == signatures.end()) return std::nullopt;
  return found->second;
}

inline std::string Printed(std::span<const JavaValue> arguments) {
  std::string printed;
  for (const JavaValue& argument : arguments)
    printed += (printed.empty() ? "" : ", ") + argument.Printed();
  return printed;
}

// Null travels as an object value, so it also passes where a string or bytes are wanted; otherwise
// the types must be equal.
inline bool Matches(JavaType wanted, const JavaValue& value) {
  if (wanted == value.Type()) return true;
  const bool reference =
      wanted == JavaType::Object || wanted == JavaType::String || wanted == JavaType::Bytes;
  return reference && value.Type() == JavaType::Object && value.IsNull();
}

}  // namespace fake_java

using namespace fake_java;

struct FakeJava::World final : host::JavaBackend {
  // Not recursive, so a function that takes it must not be called with it held. Mutable, because
  // const look-ups lock it too.
  mutable std::mutex Mutex;
  // Counts the references handed out and still alive; the counted handles share it.
  std::shared_ptr<std::atomic<int>> HeldCount = std::make_shared<std::atomic<int>>(0);
  // A map keeps its entries in place while others are added, which is what lets `ClassOf` return a
  // reference after unlocking.
  std::map<std::string, ClassInfo, std::less<>> Classes;
  // Shared pointers let a caller go on using an object after the lock is released. An object stays
  // here even when its last handle is gone, since handles do not own objects.
  std::map<ObjectId, std::shared_ptr<Obj>> Objects;
  // Numbers start at 1, so 0 can mean none.
  ObjectId Next = 1;
  ObjectId Loader = 0;
  // Only goes up, to number the generated proxy classes.
  int Proxies = 0;
  std::vector<std::string> Granted;
  std::vector<Request> Requests;
  std::vector<FakeJava::Call> Calls;

  // The `Locked` functions run without the lock here, since no other thread can know the world
  // yet.
  World() {
    for (std::string_view name : {kObject, kClass, kLoader, kField, kMethod, kArray, kFields,
                                  kMethods, kNumber, kBooleanBox, kString})
      DeclareLocked(std::string(name), false);
    // These boxes sit under `Number`, so a parameter of that type takes them. `Boolean` does not,
    // as in Java.
    for (std::string_view name : {kInteger, kLongBox, kDoubleBox})
      DeclareLocked(std::string(name), false).Super = kNumber;
    auto loader = std::make_shared<Obj>();
    loader->Of = Kind::Loader;
    loader->ClassName = kLoader;
    Loader = AddLocked(std::move(loader));
  }

  // Bookkeeping, under the lock.

  ObjectId AddLocked(std::shared_ptr<Obj> object) {
    // Numbers are never reused, so an old reference cannot come to mean another object.
    const ObjectId id = Next++;
    Objects.emplace(id, std::move(object));
    return id;
  }

  // Finds the class or declares it, together with its class object. Declaring a class again keeps
  // its members, and the caller may use the reference to fill it in.
  ClassInfo& DeclareLocked(std::string name, bool isInterface) {
    auto found = Classes.find(name);
    if (found == Classes.end()) {
      ClassInfo info{.Name = name, .Interface = isInterface};
      // Interfaces have no superclass, and `java.lang.Object` must have none, or a walk up from it
      // would not end.
      if (name != kObject && !isInterface) info.Super = kObject;
      auto self = std::make_shared<Obj>();
      self->Of = Kind::Class;
      self->ClassName = kClass;
      self->Named = name;
      info.Self = AddLocked(std::move(self));
      found = Classes.emplace(name, std::move(info)).first;
    }
    // A class declared again as an interface becomes one and loses its superclass; the reverse
    // changes nothing.
    if (isInterface) {
      found->second.Interface = true;
      found->second.Super.clear();
    }
    return found->second;
  }

  JavaRef RefLocked(ObjectId id) {
    // A new counted handle at each call, even for an object that was handed out before.
    return JavaRef(std::make_shared<const FakeHandle>(id, HeldCount));
  }

  /// `value` as the world keeps it: its reference, if any, uncounted.
  JavaValue Kept(const JavaValue& value) const {
    // Null and values that are not objects carry no handle to count. Only the handle is read here,
    // so no lock is needed.
    if (value.Type() != JavaType::Object || value.IsNull()) return value;
    return JavaValue::Object(
        JavaRef(std::make_shared<const FakeHandle>(IdOf(value.AsObject()), nullptr)));
  }

  std::vector<JavaValue> Kept(std::span<const JavaValue> values) const {
    std::vector<JavaValue> kept;
    for (const JavaValue& value : values) kept.push_back(Kept(value));
    return kept;
  }

  /// `value` as the world hands it out: counted.
  JavaValue HandedLocked(const JavaValue& value) {
    if (value.Type() != JavaType::Object || value.IsNull()) return value;
    // The kept handle itself must not be handed out, or the count would miss it.
    return JavaValue::Object(RefLocked(IdOf(value.AsObject())));
  }

  JavaRef Ref(ObjectId id) {
    const std::lock_guard lock(Mutex);
    return RefLocked(id);
  }

  ObjectId IdOf(const JavaRef& ref) const {
    // A handle of another backend has no number to look up.
    const auto* handle = dynamic_cast<const FakeHandle*>(ref.Handle().get());
    if (!handle) Refuse(JavaFailure::WrongType, "That reference is not of this Java world.");
    return handle->Id();
  }

  std::shared_ptr<Obj> ObjectOf(const JavaRef& ref, std::string_view forWhat) const {
    // Null is refused before any object is sought, as Java's own exception; `forWhat` begins the
    // message.
    if (!ref)
      Refuse(JavaFailure::Thrown, fmt::format("{} was called on null.", forWhat),
             "java.lang.NullPointerException");
    const std::lock_guard lock(Mutex);
    return Objects.at(IdOf(ref));
  }

  const ClassInfo* FindLocked(std::string_view name) const {
    const auto found = Classes.find(name);
    return found == Classes.end() ? nullptr : &found->second;
  }

  const ClassInfo& RequireLocked(std::string_view name) const {
    const ClassInfo* info = FindLocked(name);
    if (!info) Refuse(JavaFailure::NoClass, fmt::format("No class {} is loaded.", name));
    return *info;
  }

  // Arrays are compared by their element classes: for "[Ljava.lang.String;" to
  // "[Ljava.lang.Object;", the first two characters and the last are dropped, which leaves
  // `java.lang.String` to `java.lang.Object`, and that holds.
  bool AssignableLocked(std::string_view from, std::string_view to) const {
    // Everything passes as an object, even an array or a class that was never declared.
    if (from == to || to == kObject) return true;
    // Arrays of references are covariant, as Java's are.
    if (from.starts_with("[L") && to.starts_with("[L"))
      return AssignableLocked(from.substr(2, from.size() - 3), to.substr(2, to.size() - 3));
    const ClassInfo* info = FindLocked(from);
    // An undeclared class has no known relations beyond the cases above.
    if (!info) return false;
    // The recursion also follows the interfaces that an interface lists.
    for (const std::string& face : info->Interfaces)
      if (AssignableLocked(face, to)) return true;
    return !info->Super.empty() && AssignableLocked(info->Super, to);
  }

  /// Whether a parameter of JNI type `descriptor` takes `value`, as Java would: a primitive its
  /// own type only, a reference when its object's class is that type or under it.
  bool AcceptsLocked(std::string_view descriptor, const JavaValue& value) const {
    switch (value.Type()) {
      case JavaType::Boolean: return descriptor == "Z";
      case JavaType::Int: return descriptor == "I";
      case JavaType::Long: return descriptor == "J";
      case JavaType::Double: return descriptor == "D";
      default: break;
    }
    // What is left is a reference, which no primitive parameter takes, so null for "I" fails here.
    if (!descriptor.starts_with('L') && !descriptor.starts_with('[')) return false;
    if (value.IsNull()) return true;
    const std::string to = ClassOfDescriptor(descriptor);
    switch (value.Type()) {
      case JavaType::String: return AssignableLocked(kString, to);
      // Byte arrays are matched without the class table, so the two types that take them are spelt
      // out.
      case JavaType::Bytes: return to == "[B" || to == kObject;
      // The object's own class decides, whatever type a script declared for the place it came
      // from.
      default: return AssignableLocked(Objects.at(IdOf(value.AsObject()))->ClassName, to);
    }
  }

  bool TakesLocked(const Declared& method, std::span<const JavaValue> arguments) const {
    // Dereferenced without a test, so a method's signature must be well formed before it is
    // declared.
    const Signature signature = *Parse(method.Signature);
    if (signature.Parameters.size() != arguments.size()) return false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
      if (!AcceptsLocked(signature.Parameters[i], arguments[i])) return false;
    return true;
  }

  /// The method a call by name reaches, as the bridge resolves it: from `from` up, the last one
  /// declared of that name whose parameters take `arguments`; `signature`, when given, must be
  /// its own. Only methods with a body are reached.
  std::optional<std::pair<std::string, Declared>> LookUpLocked(
      std::string_view from, std::string_view name,
      std::optional<std::span<const JavaValue>> arguments, std::string_view signature = {},
      bool statics = false) const {
    // The nearest class comes first, so an override hides what it overrides. Interfaces are not
    // searched. The answer is a copy, which the caller can run after unlocking.
    for (const ClassInfo* info = FindLocked(from); info; info = FindLocked(info->Super)) {
      const std::vector<Declared>& methods = statics ? info->StaticMethods : info->Methods;
      // The last declared comes first, so a later script replaces an earlier one of the same name
      // and parameters.
      for (auto method = methods.rbegin(); method != methods.rend(); ++method)
        if (method->Name == name && method->Body &&
            (signature.empty() || method->Signature == signature) &&
            (!arguments || TakesLocked(*method, *arguments)))
          return std::pair{info->Name, *method};
      if (info->Super.empty()) break;
    }
    return std::nullopt;
  }

  /// The interface method a proxy of `proxyClass` stands for, by name and arguments.
  std::optional<Declared> InterfaceMethodLocked(std::string_view proxyClass, std::string_view name,
                                                std::span<const JavaValue> arguments) const {
    const ClassInfo* info = FindLocked(proxyClass);
    if (!info) return std::nullopt;
    // Only the interfaces listed on the proxy's class are searched, not those above them. A method
    // needs no body here, as the handler answers for it.
    for (const std::string& face : info->Interfaces) {
      const ClassInfo* inner = FindLocked(face);
      if (!inner) continue;
      for (auto method = inner->Methods.rbegin(); method != inner->Methods.rend(); ++method)
        if (method->Name == name && TakesLocked(*method, arguments)) return *method;
    }
    return std::nullopt;
  }

  void ListMethodsLocked(const ClassInfo& info, std::vector<JavaValue>& into,
                         std::vector<std::string>& seen) {
    // An interface can be reached in several ways, and is listed once.
    if (std::ranges::find(seen, info.Name) != seen.end()) return;
    seen.push_back(info.Name);
    for (std::size_t i = 0; i < info.Methods.size(); ++i) {
      // A new object for each method at each listing. It holds the class's name and an index
      // instead of a copy, and an overridden method is listed under both classes.
      auto method = std::make_shared<Obj>();
      method->Of = Kind::Method;
      method->ClassName = kMethod;
      method->Named = info.Name;
      method->Index = i;
      into.push_back(JavaValue::Object(RefLocked(AddLocked(std::move(method)))));
    }
    // Interfaces and superclasses that are named but not declared are passed over.
    for (const std::string& face : info.Interfaces)
      if (const ClassInfo* inner = FindLocked(face)) ListMethodsLocked(*inner, into, seen);
    if (!info.Super.empty())
      if (const ClassInfo* inner = FindLocked(info.Super)) ListMethodsLocked(*inner, into, seen);
  }

  JavaRef NewArray(std::vector<JavaValue> elements, std::string_view type = kArray) {
    auto array = std::make_shared<Obj>();
    array->Of = Kind::Array;
    array->ClassName = type;
    // The array holds its elements uncounted, so they do not keep the count up. No lock is needed
    // until the array is filed.
    array->Elements = Kept(elements);
    const std::lock_guard lock(Mutex);
    return RefLocked(AddLocked(std::move(array)));
  }

  JavaValue Run(const std::string& owner, const Declared& method, const JavaRef& self,
                std::span<const JavaValue> arguments) {
    {
      const std::lock_guard lock(Mutex);
      // Recorded before the body runs, so a call that throws is recorded too, and under the class
      // that declares the method. The lock ends with this block, because the body may call the
      // world again.
      Calls.push_back({owner, method.Name, Kept(arguments)});
    }
    return method.Body(self, arguments);
  }

  /// What a method declared as answering `descriptor` answers to a call made as answering
  /// `returns`. A call of the wrong kind is refused, as a real runtime would refuse it.
  static void CheckCallable(JavaType returns, std::string_view descriptor,
                            std::string_view method) {
    if (!CallableAs(returns, descriptor))
      Refuse(JavaFailure::WrongType,
             fmt::format("{} answers {}, and cannot be called as answering another type.", method,
                         ClassOfDescriptor(descriptor)));
  }

  /// Checked before the method runs, as a runtime resolves the call before it makes it.
  static JavaValue Answer(JavaValue value, JavaType returns, std::string_view descriptor,
                          std::string_view method) {
    // The value is already computed at this point, so the callers make this check themselves
    // before they run the method, and here it only repeats.
    CheckCallable(returns, descriptor, method);
    if (returns == JavaType::Void) return {};
    // A script can answer anything: a body that gives a string for a method declared "()I" is
    // refused here.
    if (!Matches(returns, value))
      Refuse(JavaFailure::WrongType, fmt::format("{} answered {}, not the type it was called as.",
                                                 method, value.Printed()));
    return value;
  }

  /// A call on a proxy, as Java makes it: the handler's answer must be what the interface method
  /// answers, so null for a primitive or another type is refused as Java refuses it.
  JavaValue Forward(const std::shared_ptr<Obj>& proxy, const JavaRef& self, std::string_view method,
                    const JavaRef& arguments) {
    std::optional<Declared> declared;
    {
      const std::lock_guard lock(Mutex);
      // A call without arguments comes with a null array, which is read as an empty list.
      const std::vector<JavaValue> values =
          arguments ? Objects.at(IdOf(arguments))->Elements : std::vector<JavaValue>();
      declared = InterfaceMethodLocked(proxy->ClassName, method, values);
    }
    // Called with the lock released, as the handler may use the world.
    std::optional<JavaValue> answer = proxy->Handler->Invoke(method, arguments);
    // Not a method of the interface. The handler's answer comes first; without one, the world
    // answers with the reference's number, the class's name or a test of identity.
    if (!declared) {
      if (answer) return *std::move(answer);
      if (method == "hashCode") return JavaValue::Int(static_cast<std::int32_t>(IdOf(self)));
      if (method == "toString") return JavaValue::String(proxy->ClassName);
      if (method == "equals" && arguments) {
        const std::lock_guard lock(Mutex);
        const auto& elements = Objects.at(IdOf(arguments))->Elements;
        return JavaValue::Boolean(!elements.empty() && elements.front().AsObject().Is(self));
      }
      return {};
    }
    const std::string returns = Parse(declared->Signature)->Returns;
    const JavaValue given = answer.value_or(JavaValue());
    // A void method drops whatever the handler gave.
    if (returns == "V") return {};
    const bool primitive = !returns.starts_with('L') && !returns.starts_with('[');
    if (primitive && given.IsNull())
      Refuse(JavaFailure::Thrown,
             fmt::format("{} answered null for a {}.", method, ClassOfDescriptor(returns)),
             "java.lang.NullPointerException");
    bool fits = false;
    {
      const std::lock_guard lock(Mutex);
      fits = AcceptsLocked(returns, given);
    }
    // A handler that gives a long for a method answering "I" ends here, as a failed cast.
    if (!fits)
      Refuse(JavaFailure::Thrown,
             fmt::format("{} answered {} for a {}.", method, given.Printed(),
                         ClassOfDescriptor(returns)),
             "java.lang.ClassCastException");
    return given;
  }

  JavaRef ArgumentsOf(std::span<const JavaValue> arguments) {
    // No arguments become a null array, as Java's `InvocationHandler` receives them.
    return arguments.empty() ? JavaRef() : NewArray({arguments.begin(), arguments.end()});
  }

  /// What every object answers without a script.
  JavaValue BuiltIn(const std::shared_ptr<Obj>& object, const JavaRef& self,
                    std::string_view method, std::span<const JavaValue> arguments);

  // The backend.

  JavaRef Class(std::string_view name) override {
    const std::lock_guard lock(Mutex);
    return RefLocked(RequireLocked(name).Self);
  }

  JavaRef FindClass(std::string_view internalName) override {
    std::string name(internalName);
    // JNI writes "java/lang/String", while the table is keyed by "java.lang.String".
    std::ranges::replace(name, '/', '.');
    return Class(name);
  }

  const ClassInfo& ClassOf(const JavaRef& type) const {
    // `ObjectOf` takes and releases the lock itself, so it must run before the lock below. Callers
    // that go on to read the class's contents lock again.
    const std::shared_ptr<Obj> object = ObjectOf(type, "A static member");
    if (object->Of != Kind::Class) Refuse(JavaFailure::WrongType, "That object is not a class.");
    const std::lock_guard lock(Mutex);
    return RequireLocked(object->Named);
  }

  JavaValue GetStatic(const JavaRef& type, std::string_view field, JavaType as) override {
    const ClassInfo& info = ClassOf(type);
    std::optional<JavaValue> value;
    {
      const std::lock_guard lock(Mutex);
      // The nearest class that has the field wins; interfaces are not searched.
      for (const ClassInfo* at = &info; at && !value; at = FindLocked(at->Super)) {
        if (const auto found = at->Statics.find(field); found != at->Statics.end())
          value = HandedLocked(found->second);
        if (at->Super.empty()) break;
      }
    }
    if (!value)
      Refuse(JavaFailure::NoMember, fmt::format("{} has no static field {}.", info.Name, field));
    // Null may be read as an object, a string or bytes, but an int cannot be read as a long.
    if (!Matches(as, *value))
      Refuse(JavaFailure::WrongType, fmt::format("{}.{} is {}, not the type it was read as.",
                                                 info.Name, field, value->Printed()));
    return *value;
  }

  [[noreturn]] void RefuseCall(const ClassInfo& info, std::string_view method,
                               std::span<const JavaValue> arguments, bool statics) const {
    // Looks again by name alone, to tell a method that does not exist from one that takes other
    // arguments. This takes the lock, so callers must have released it.
    bool named = false;
    {
      const std::lock_guard lock(Mutex);
      named = LookUpLocked(info.Name, method, std::nullopt, {}, statics).has_value();
    }
    if (named)
      Refuse(JavaFailure::NoMember,
             fmt::format("{} has no {}method {} that takes ({}).", info.Name,
                         statics ? "static " : "", method, Printed(arguments)));
    Refuse(JavaFailure::NoMember,
           fmt::format("{} has no {}method {}.", info.Name, statics ? "static " : "", method));
  }

  JavaValue CallStatic(const JavaRef& type, std::string_view method, JavaType returns,
                       std::span<const JavaValue> arguments) override {
    const ClassInfo& info = ClassOf(type);
    std::optional<std::pair<std::string, Declared>> scripted;
    {
      const std::lock_guard lock(Mutex);
      scripted = LookUpLocked(info.Name, method, arguments, {}, true);
    }
    if (!scripted) RefuseCall(info, method, arguments, true);
    const std::string answers = Parse(scripted->second.Signature)->Returns;
    // Refused before `Run`, so a call of the wrong kind neither runs the body nor is recorded.
    CheckCallable(returns, answers, method);
    // A static method has no object, so its body gets an empty reference.
    return Answer(Run(scripted->first, scripted->second, {}, arguments), returns, answers, method);
  }

  JavaValue Call(const JavaRef& object, std::string_view method, JavaType returns,
                 std::span<const JavaValue> arguments) override {
    const std::shared_ptr<Obj> target = ObjectOf(object, method);
    // Proxies go their own way: the interface's signature decides the answer's type, and a
    // built-in one only when the interface has no match. The handler is asked, and the call is not
    // recorded here.
    if (target->Of == Kind::Proxy) {
      std::optional<Declared> declared;
      {
        const std::lock_guard lock(Mutex);
        declared = InterfaceMethodLocked(target->ClassName, method, arguments);
      }
      const std::optional<std::string_view> builtIn = BuiltInSignature(method);
      if (!declared && !builtIn)
        Refuse(JavaFailure::NoMember, fmt::format("{} has no method {} that takes ({}).",
                                                  target->ClassName, method, Printed(arguments)));
      const std::string answers =
          Parse(declared ? declared->Signature : std::string(*builtIn))->Returns;
      CheckCallable(returns, answers, method);
      return Answer(Forward(target, object, method, ArgumentsOf(arguments)), returns, answers,
                    method);
    }
    std::optional<std::pair<std::string, Declared>> scripted;
    // Only plain objects look for a script. It comes before the built-in answer, so a class can
    // script its own `toString`.
    if (target->Of == Kind::Plain) {
      const std::lock_guard lock(Mutex);
      scripted = LookUpLocked(target->ClassName, method, arguments);
    }
    if (scripted) {
      const std::string answers = Parse(scripted->second.Signature)->Returns;
      CheckCallable(returns, answers, method);
      return Answer(Run(scripted->first, scripted->second, object, arguments), returns, answers,
                    method);
    }
    const std::optional<std::string_view> builtIn = BuiltInSignature(method);
    bool takes = false;
    if (builtIn) {
      const std::lock_guard lock(Mutex);
      // A method without a body, made only to check the arguments against the built-in signature.
      takes = TakesLocked({std::string(method), std::string(*builtIn), {}}, arguments);
    }
    if (!takes) {
      Refuse(JavaFailure::NoMember, fmt::format("{} has no method {} that takes ({}).",
                                                target->ClassName, method, Printed(arguments)));
    }
    // `takes` is true only when `builtIn` is set, so it can be dereferenced from here on.
    CheckCallable(returns, Parse(*builtIn)->Returns, method);
    {
      const std::lock_guard lock(Mutex);
      // Recorded under the object's own class, whereas `Run` records the class that declares the
      // method.
      Calls.push_back({target->ClassName, std::string(method), Kept(arguments)});
    }
    return Answer(BuiltIn(target, object, method, arguments), returns, Parse(*builtIn)->Returns,
                  method);
  }

  host::JavaMethod Method(const JavaRef& type, std::string_view name,
                          std::string_view signature) override;

  JavaValue Invoke(const JavaRef& object, const host::JavaMethod& method,
                   std::span<const JavaValue> arguments) override;

  std::size_t Length(const JavaRef& array) override {
    const std::shared_ptr<Obj> target = ObjectOf(array, "An array's length");
    if (target->Of != Kind::Array) Refuse(JavaFailure::WrongType, "That object is not an array.");
    const std::lock_guard lock(Mutex);
    return target->Elements.size();
  }

  JavaRef Element(const JavaRef& array, std::size_t index) override {
    const std::shared_ptr<Obj> target = ObjectOf(array, "An array's element");
    if (target->Of != Kind::Array) Refuse(JavaFailure::WrongType, "That object is not an array.");
    const std::lock_guard lock(Mutex);
    // In an array of 2 elements, 0 and 1 pass and 2 is refused.
    if (index >= target->Elements.size())
      Refuse(JavaFailure::Thrown, fmt::format("The array has no element {}.", index),
             "java.lang.ArrayIndexOutOfBoundsException");
    const JavaValue& value = target->Elements[index];
    // References and null go out as they are; other values must be boxed, since an element is
    // handed out as a reference.
    if (value.Type() == JavaType::Object) return HandedLocked(value).AsObject();
    // Made anew at each read, so two reads of one number give different objects.
    auto boxed = std::make_shared<Obj>();
    boxed->Of = Kind::Boxed;
    boxed->ClassName = value.Type() == JavaType::Boolean  ? kBooleanBox
                       : value.Type() == JavaType::Long   ? kLongBox
                       : value.Type() == JavaType::Double ? kDoubleBox
                       : value.Type() == JavaType::Int    ? kInteger
                       : value.Type() == JavaType::String ? kString
                                                          : kObject;
    boxed->Value = value;
    return RefLocked(AddLocked(std::move(boxed)));
  }

  JavaRef Proxy(std::string_view interfaceName,
                std::shared_ptr<host::JavaProxyHandler> handler) override {
    const std::lock_guard lock(Mutex);
    const ClassInfo& face = RequireLocked(interfaceName);
    if (!face.Interface)
      Refuse(JavaFailure::Thrown, fmt::format("{} is not an interface.", interfaceName),
             "java.lang.IllegalArgumentException");
    // Each proxy gets a class of its own, `$Proxy0`, `$Proxy1` and so on. Listing the interface on
    // it is what lets the proxy pass as an argument of that type and lets a call find the
    // interface's methods.
    ClassInfo& generated = DeclareLocked(fmt::format("$Proxy{}", Proxies++), false);
    generated.Interfaces.push_back(std::string(interfaceName));
    auto proxy = std::make_shared<Obj>();
    proxy->Of = Kind::Proxy;
    proxy->ClassName = generated.Name;
    proxy->Handler = std::move(handler);
    return RefLocked(AddLocked(std::move(proxy)));
  }

  bool HasPermission(std::string_view permission) override {
    const std::lock_guard lock(Mutex);
    // The name must match exactly, and requesting a permission does not add it to `Granted`.
    return std::ranges::find(Granted, permission) != Granted.end();
  }

  void RequestPermission(std::string_view permission, host::PermissionAnswers answers) override {
    const std::lock_guard lock(Mutex);
    // Only noted down: `answers` is kept with the request and is not called here.
    Requests.push_back({std::string(permission), std::move(answers)});
  }
};

}  // namespace quennath
