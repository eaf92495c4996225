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

inline constexpr std::string_view kObject = "java.lang.Object";
inline constexpr std::string_view kClass = "java.lang.Class";
inline constexpr std::string_view kLoader = "java.lang.ClassLoader";
inline constexpr std::string_view kField = "java.lang.reflect.Field";
inline constexpr std::string_view kMethod = "java.lang.reflect.Method";
inline constexpr std::string_view kArray = "[Ljava.lang.Object;";
inline constexpr std::string_view kBoxed = "java.lang.Number";
inline constexpr std::string_view kString = "java.lang.String";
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
    if (held_) held_->fetch_add(1);
  }
  ~FakeHandle() override {
    if (held_) held_->fetch_sub(1);
  }

  bool SameObject(const JavaHandle& other) const override {
    const auto* fake = dynamic_cast<const FakeHandle*>(&other);
    return fake && fake->id_ == id_;
  }

  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
  std::shared_ptr<std::atomic<int>> held_;
};

struct Declared {
  std::string Name;
  std::string Signature;
  FakeJava::Body Body;
};

struct ClassInfo {
  std::string Name;
  bool Interface = false;
  std::string Super;
  std::vector<std::string> Interfaces;
  std::vector<std::pair<std::string, std::string>> Fields;
  std::map<std::string, JavaValue, std::less<>> Statics;
  std::map<std::string, FakeJava::Body, std::less<>> StaticMethods;
  std::vector<Declared> Methods;
  ObjectId Self = 0;
};

enum class Kind { Plain, Class, Loader, Field, Method, Array, Boxed, Proxy };

struct Obj {
  Kind Of = Kind::Plain;
  /// The class of the object itself.
  std::string ClassName;
  std::map<std::string, JavaValue, std::less<>> Fields;
  /// A class object's class; the class that declares a field or a method.
  std::string Named;
  std::size_t Index = 0;
  bool Accessible = false;
  std::vector<JavaValue> Elements;
  JavaValue Value;
  std::shared_ptr<host::JavaProxyHandler> Handler;
};

[[noreturn]] inline void Refuse(JavaFailure kind, const std::string& message,
                                std::string thrown = {}) {
  throw JavaError(kind, message, std::move(thrown));
}

inline bool Matches(JavaType wanted, const JavaValue& value) {
  if (wanted == value.Type()) return true;
  const bool reference =
      wanted == JavaType::Object || wanted == JavaType::String || wanted == JavaType::Bytes;
  return reference && value.Type() == JavaType::Object && value.IsNull();
}

}  // namespace fake_java

using namespace fake_java;

struct FakeJava::World final : host::JavaBackend {
  mutable std::mutex Mutex;
  std::shared_ptr<std::atomic<int>> HeldCount = std::make_shared<std::atomic<int>>(0);
  std::map<std::string, ClassInfo, std::less<>> Classes;
  std::map<ObjectId, std::shared_ptr<Obj>> Objects;
  ObjectId Next = 1;
  ObjectId Loader = 0;
  int Proxies = 0;
  std::vector<std::string> Granted;
  std::vector<Request> Requests;
  std::vector<FakeJava::Call> Calls;

  World() {
    for (std::string_view name :
         {kObject, kClass, kLoader, kField, kMethod, kArray, kBoxed, kString})
      DeclareLocked(std::string(name), false);
    auto loader = std::make_shared<Obj>();
    loader->Of = Kind::Loader;
    loader->ClassName = kLoader;
    Loader = AddLocked(std::move(loader));
  }

  // Bookkeeping, under the lock.

  ObjectId AddLocked(std::shared_ptr<Obj> object) {
    const ObjectId id = Next++;
    Objects.emplace(id, std::move(object));
    return id;
  }

  ClassInfo& DeclareLocked(std::string name, bool isInterface) {
    auto found = Classes.find(name);
    if (found == Classes.end()) {
      ClassInfo info{.Name = name, .Interface = isInterface};
      if (name != kObject && !isInterface) info.Super = kObject;
      auto self = std::make_shared<Obj>();
      self->Of = Kind::Class;
      self->ClassName = kClass;
      self->Named = name;
      info.Self = AddLocked(std::move(self));
      found = Classes.emplace(name, std::move(info)).first;
    }
    if (isInterface) {
      found->second.Interface = true;
      found->second.Super.clear();
    }
    return found->second;
  }

  JavaRef RefLocked(ObjectId id) {
    return JavaRef(std::make_shared<const FakeHandle>(id, HeldCount));
  }

  /// `value` as the world keeps it: its reference, if any, uncounted.
  JavaValue Kept(const JavaValue& value) const {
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
    return JavaValue::Object(RefLocked(IdOf(value.AsObject())));
  }

  JavaRef Ref(ObjectId id) {
    const std::lock_guard lock(Mutex);
    return RefLocked(id);
  }

  ObjectId IdOf(const JavaRef& ref) const {
    const auto* handle = dynamic_cast<const FakeHandle*>(ref.Handle().get());
    if (!handle) Refuse(JavaFailure::WrongType, "That reference is not of this Java world.");
    return handle->Id();
  }

  std::shared_ptr<Obj> ObjectOf(const JavaRef& ref, std::string_view forWhat) const {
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

  bool AssignableLocked(std::string_view from, std::string_view to) const {
    if (from == to || to == kObject) return true;
    const ClassInfo* info = FindLocked(from);
    if (!info) return false;
    for (const std::string& face : info->Interfaces)
      if (AssignableLocked(face, to)) return true;
    return !info->Super.empty() && AssignableLocked(info->Super, to);
  }

  /// The last method of that name, and of that signature when one is given, from `from` up.
  std::optional<std::pair<std::string, Declared>> LookUpLocked(std::string_view from,
                                                               std::string_view name,
                                                               std::string_view signature) const {
    for (const ClassInfo* info = FindLocked(from); info; info = FindLocked(info->Super)) {
      for (auto method = info->Methods.rbegin(); method != info->Methods.rend(); ++method)
        if (method->Name == name && method->Body &&
            (signature.empty() || method->Signature.empty() || method->Signature == signature))
          return std::pair{info->Name, *method};
      if (info->Super.empty()) break;
    }
    return std::nullopt;
  }

  void ListMethodsLocked(const ClassInfo& info, std::vector<JavaValue>& into,
                         std::vector<std::string>& seen) {
    if (std::ranges::find(seen, info.Name) != seen.end()) return;
    seen.push_back(info.Name);
    for (std::size_t i = 0; i < info.Methods.size(); ++i) {
      auto method = std::make_shared<Obj>();
      method->Of = Kind::Method;
      method->ClassName = kMethod;
      method->Named = info.Name;
      method->Index = i;
      into.push_back(JavaValue::Object(RefLocked(AddLocked(std::move(method)))));
    }
    for (const std::string& face : info.Interfaces)
      if (const ClassInfo* inner = FindLocked(face)) ListMethodsLocked(*inner, into, seen);
    if (!info.Super.empty())
      if (const ClassInfo* inner = FindLocked(info.Super)) ListMethodsLocked(*inner, into, seen);
  }

  JavaRef NewArray(std::vector<JavaValue> elements) {
    auto array = std::make_shared<Obj>();
    array->Of = Kind::Array;
    array->ClassName = kArray;
    array->Elements = Kept(elements);
    const std::lock_guard lock(Mutex);
    return RefLocked(AddLocked(std::move(array)));
  }

  JavaValue Run(const std::string& owner, const Declared& method, const JavaRef& self,
                std::span<const JavaValue> arguments) {
    {
      const std::lock_guard lock(Mutex);
      Calls.push_back({owner, method.Name, Kept(arguments)});
    }
    return method.Body(self, arguments);
  }

  static JavaValue Answer(JavaValue value, JavaType returns, std::string_view method) {
    if (returns == JavaType::Void) return {};
    if (!Matches(returns, value))
      Refuse(JavaFailure::WrongType, fmt::format("{} answered {}, not the type it was called as.",
                                                 method, value.Printed()));
    return value;
  }

  JavaValue Forward(const std::shared_ptr<Obj>& proxy, const JavaRef& self, std::string_view method,
                    const JavaRef& arguments) {
    if (auto answer = proxy->Handler->Invoke(method, arguments)) return *std::move(answer);
    if (method == "hashCode") return JavaValue::Int(static_cast<std::int32_t>(IdOf(self)));
    if (method == "toString") return JavaValue::String(proxy->ClassName);
    if (method == "equals" && arguments) {
      const std::lock_guard lock(Mutex);
      const auto& elements = Objects.at(IdOf(arguments))->Elements;
      return JavaValue::Boolean(!elements.empty() && elements.front().AsObject().Is(self));
    }
    return {};
  }

  JavaRef ArgumentsOf(std::span<const JavaValue> arguments) {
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
    std::ranges::replace(name, '/', '.');
    return Class(name);
  }

  const ClassInfo& ClassOf(const JavaRef& type) const {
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
      for (const ClassInfo* at = &info; at && !value; at = FindLocked(at->Super)) {
        if (const auto found = at->Statics.find(field); found != at->Statics.end())
          value = HandedLocked(found->second);
        if (at->Super.empty()) break;
      }
    }
    if (!value)
      Refuse(JavaFailure::NoMember, fmt::format("{} has no static field {}.", info.Name, field));
    if (!Matches(as, *value))
      Refuse(JavaFailure::WrongType, fmt::format("{}.{} is {}, not the type it was read as.",
                                                 info.Name, field, value->Printed()));
    return *value;
  }

  JavaValue CallStatic(const JavaRef& type, std::string_view method, JavaType returns,
                       std::span<const JavaValue> arguments) override {
    const ClassInfo& info = ClassOf(type);
    Body body;
    {
      const std::lock_guard lock(Mutex);
      if (const auto found = info.StaticMethods.find(method); found != info.StaticMethods.end())
        body = found->second;
    }
    if (!body)
      Refuse(JavaFailure::NoMember, fmt::format("{} has no static method {}.", info.Name, method));
    return Answer(Run(info.Name, {std::string(method), {}, body}, {}, arguments), returns, method);
  }

  JavaValue Call(const JavaRef& object, std::string_view method, JavaType returns,
                 std::span<const JavaValue> arguments) override {
    const std::shared_ptr<Obj> target = ObjectOf(object, method);
    if (target->Of == Kind::Proxy)
      return Answer(Forward(target, object, method, ArgumentsOf(arguments)), returns, method);
    std::optional<std::pair<std::string, Declared>> scripted;
    if (target->Of == Kind::Plain) {
      const std::lock_guard lock(Mutex);
      scripted = LookUpLocked(target->ClassName, method, {});
    }
    if (scripted)
      return Answer(Run(scripted->first, scripted->second, object, arguments), returns, method);
    {
      const std::lock_guard lock(Mutex);
      Calls.push_back({target->ClassName, std::string(method), Kept(arguments)});
    }
    return Answer(BuiltIn(target, object, method, arguments), returns, method);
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
    if (index >= target->Elements.size())
      Refuse(JavaFailure::Thrown, fmt::format("The array has no element {}.", index),
             "java.lang.ArrayIndexOutOfBoundsException");
    const JavaValue& value = target->Elements[index];
    if (value.Type() == JavaType::Object) return HandedLocked(value).AsObject();
    auto boxed = std::make_shared<Obj>();
    boxed->Of = Kind::Boxed;
    boxed->ClassName = kBoxed;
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
    return std::ranges::find(Granted, permission) != Granted.end();
  }

  void RequestPermission(std::string_view permission, host::PermissionAnswers answers) override {
    const std::lock_guard lock(Mutex);
    Requests.push_back({std::string(permission), std::move(answers)});
  }
};

}  // namespace quennath
