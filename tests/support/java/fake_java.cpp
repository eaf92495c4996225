#include "support/java/fake_java.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include <fmt/core.h>

namespace quennath {

using host::JavaError;
using host::JavaFailure;
using host::JavaRef;
using host::JavaType;
using host::JavaValue;

namespace {

using ObjectId = std::uint64_t;

constexpr std::string_view kObject = "java.lang.Object";
constexpr std::string_view kClass = "java.lang.Class";
constexpr std::string_view kLoader = "java.lang.ClassLoader";
constexpr std::string_view kField = "java.lang.reflect.Field";
constexpr std::string_view kMethod = "java.lang.reflect.Method";
constexpr std::string_view kArray = "[Ljava.lang.Object;";
constexpr std::string_view kBoxed = "java.lang.Number";
constexpr std::string_view kString = "java.lang.String";
constexpr std::string_view kFieldGet = "(Ljava/lang/Object;)Ljava/lang/Object;";
constexpr std::string_view kFieldSet = "(Ljava/lang/Object;Ljava/lang/Object;)V";
constexpr std::string_view kMethodInvoke =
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

[[noreturn]] void Refuse(JavaFailure kind, const std::string& message, std::string thrown = {}) {
  throw JavaError(kind, message, std::move(thrown));
}

bool Matches(JavaType wanted, const JavaValue& value) {
  if (wanted == value.Type()) return true;
  const bool reference =
      wanted == JavaType::Object || wanted == JavaType::String || wanted == JavaType::Bytes;
  return reference && value.Type() == JavaType::Object && value.IsNull();
}

}  // namespace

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
                    std::string_view method, std::span<const JavaValue> arguments) {
    const auto argument = [&](std::size_t i) -> const JavaValue& {
      if (i >= arguments.size())
        Refuse(JavaFailure::NoMember,
               fmt::format("{} takes more arguments than it was given.", method));
      return arguments[i];
    };
    std::unique_lock lock(Mutex);
    if (method == "getClass")
      return JavaValue::Object(RefLocked(RequireLocked(object->ClassName).Self));
    if (method == "hashCode") return JavaValue::Int(static_cast<std::int32_t>(IdOf(self)));
    if (method == "equals") return JavaValue::Boolean(argument(0).AsObject().Is(self));
    if (method == "toString") return JavaValue::String(object->ClassName);
    if (method == "getClassLoader" && (object->Of == Kind::Plain || object->Of == Kind::Class))
      return JavaValue::Object(RefLocked(Loader));
    switch (object->Of) {
      case Kind::Loader:
        if (method == "loadClass") {
          const std::string name = argument(0).AsString().value_or("");
          const ClassInfo* info = FindLocked(name);
          if (!info)
            Refuse(JavaFailure::Thrown, fmt::format("{} is not in the application.", name),
                   "java.lang.ClassNotFoundException");
          return JavaValue::Object(RefLocked(info->Self));
        }
        break;
      case Kind::Class: {
        const ClassInfo& info = RequireLocked(object->Named);
        if (method == "getName") return JavaValue::String(info.Name);
        if (method == "getSuperclass")
          return info.Super.empty() ? JavaValue()
                                    : JavaValue::Object(RefLocked(RequireLocked(info.Super).Self));
        if (method == "getDeclaredFields") {
          std::vector<JavaValue> fields;
          for (std::size_t i = 0; i < info.Fields.size(); ++i) {
            auto field = std::make_shared<Obj>();
            field->Of = Kind::Field;
            field->ClassName = kField;
            field->Named = info.Name;
            field->Index = i;
            fields.push_back(JavaValue::Object(RefLocked(AddLocked(std::move(field)))));
          }
          lock.unlock();
          return JavaValue::Object(NewArray(std::move(fields)));
        }
        if (method == "getMethods") {
          std::vector<JavaValue> methods;
          std::vector<std::string> seen;
          ListMethodsLocked(info, methods, seen);
          lock.unlock();
          return JavaValue::Object(NewArray(std::move(methods)));
        }
        if (method == "isInstance") {
          const JavaRef other = argument(0).AsObject();
          if (!other) return JavaValue::Boolean(false);
          return JavaValue::Boolean(
              AssignableLocked(Objects.at(IdOf(other))->ClassName, info.Name));
        }
        if (method == "isAssignableFrom") {
          const auto& other = Objects.at(IdOf(argument(0).AsObject()));
          return JavaValue::Boolean(AssignableLocked(other->Named, info.Name));
        }
        break;
      }
      case Kind::Field: {
        const auto& [name, type] = RequireLocked(object->Named).Fields.at(object->Index);
        if (method == "getName") return JavaValue::String(name);
        if (method == "setAccessible") {
          object->Accessible = argument(0).AsBoolean();
          return {};
        }
        if (method == "getType") {
          const ClassInfo* info = FindLocked(type);
          if (!info)
            Refuse(JavaFailure::Thrown, fmt::format("{} is not in the application.", type),
                   "java.lang.NoClassDefFoundError");
          return JavaValue::Object(RefLocked(info->Self));
        }
        break;
      }
      case Kind::Method:
        if (method == "getName")
          return JavaValue::String(RequireLocked(object->Named).Methods.at(object->Index).Name);
        break;
      case Kind::Boxed:
        if (method == "intValue") return JavaValue::Int(object->Value.AsInt());
        if (method == "booleanValue") return JavaValue::Boolean(object->Value.AsBoolean());
        if (method == "longValue") return JavaValue::Long(object->Value.AsLong());
        break;
      default: break;
    }
    Refuse(JavaFailure::NoMember, fmt::format("{} has no method {}.", object->ClassName, method));
  }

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
                          std::string_view signature) override {
    const ClassInfo& info = ClassOf(type);
    const bool known = (info.Name == kField && ((name == "get" && signature == kFieldGet) ||
                                                (name == "set" && signature == kFieldSet))) ||
                       (info.Name == kMethod && name == "invoke" && signature == kMethodInvoke);
    bool scripted = false;
    {
      const std::lock_guard lock(Mutex);
      scripted = LookUpLocked(info.Name, name, signature).has_value();
    }
    if (!known && !scripted)
      Refuse(JavaFailure::NoMember,
             fmt::format("{} has no method {} of signature {}.", info.Name, name, signature));
    return {.Owner = type, .Name = std::string(name), .Signature = std::string(signature)};
  }

  JavaValue Invoke(const JavaRef& object, const host::JavaMethod& method,
                   std::span<const JavaValue> arguments) override {
    const std::shared_ptr<Obj> target = ObjectOf(object, method.Name);
    const auto argument = [&](std::size_t i) {
      if (i >= arguments.size())
        Refuse(JavaFailure::WrongType, fmt::format("{} was given too few arguments.", method.Name));
      return arguments[i];
    };
    if (target->Of == Kind::Field && (method.Name == "get" || method.Name == "set")) {
      const JavaRef owner = argument(0).AsObject();
      const std::shared_ptr<Obj> holder = ObjectOf(owner, "Field." + method.Name);
      const std::lock_guard lock(Mutex);
      const auto& name = RequireLocked(target->Named).Fields.at(target->Index).first;
      if (!target->Accessible)
        Refuse(JavaFailure::Thrown, fmt::format("{} is private.", name),
               "java.lang.IllegalAccessException");
      if (!AssignableLocked(holder->ClassName, target->Named))
        Refuse(JavaFailure::Thrown, fmt::format("{} has no field {}.", holder->ClassName, name),
               "java.lang.IllegalArgumentException");
      if (method.Name == "set") {
        holder->Fields[name] = Kept(argument(1));
        return {};
      }
      const auto found = holder->Fields.find(name);
      return found == holder->Fields.end() ? JavaValue() : HandedLocked(found->second);
    }
    if (target->Of == Kind::Method && method.Name == "invoke") {
      const JavaRef on = argument(0).AsObject();
      const JavaRef list = argument(1).AsObject();
      const std::shared_ptr<Obj> receiver = ObjectOf(on, "Method.invoke");
      Declared declared;
      std::vector<JavaValue> values;
      std::optional<std::pair<std::string, Declared>> implementation;
      {
        const std::lock_guard lock(Mutex);
        declared = RequireLocked(target->Named).Methods.at(target->Index);
        if (list) values = Objects.at(IdOf(list))->Elements;
        if (receiver->Of == Kind::Plain)
          implementation = LookUpLocked(receiver->ClassName, declared.Name, declared.Signature);
      }
      if (receiver->Of == Kind::Proxy) return Forward(receiver, on, declared.Name, list);
      if (!implementation)
        Refuse(JavaFailure::Thrown,
               fmt::format("{} does not implement {}.", receiver->ClassName, declared.Name),
               "java.lang.IllegalArgumentException");
      return Run(implementation->first, implementation->second, on, values);
    }
    std::optional<std::pair<std::string, Declared>> scripted;
    {
      const std::lock_guard lock(Mutex);
      if (target->Of == Kind::Plain)
        scripted = LookUpLocked(target->ClassName, method.Name, method.Signature);
    }
    if (!scripted)
      Refuse(JavaFailure::NoMember,
             fmt::format("{} has no method {}.", target->ClassName, method.Name));
    return Run(scripted->first, scripted->second, object, arguments);
  }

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

// The script.

namespace {

template <class Change>
FakeJava::Type& Changing(FakeJava::Type& type, std::mutex& mutex, Change change) {
  const std::lock_guard lock(mutex);
  change();
  return type;
}

}  // namespace

FakeJava::Type& FakeJava::Type::Extends(std::string superclass) {
  World& world = *world_->world_;
  return Changing(*this, world.Mutex, [&] {
    world.DeclareLocked(superclass, false);
    world.Classes.at(name_).Super = std::move(superclass);
  });
}

FakeJava::Type& FakeJava::Type::Implements(std::string interfaceName) {
  World& world = *world_->world_;
  return Changing(*this, world.Mutex, [&] {
    world.DeclareLocked(interfaceName, true);
    world.Classes.at(name_).Interfaces.push_back(std::move(interfaceName));
  });
}

FakeJava::Type& FakeJava::Type::Field(std::string name, std::string typeName) {
  World& world = *world_->world_;
  return Changing(*this, world.Mutex, [&] {
    world.Classes.at(name_).Fields.emplace_back(std::move(name), std::move(typeName));
  });
}

FakeJava::Type& FakeJava::Type::Static(std::string field, JavaValue value) {
  World& world = *world_->world_;
  return Changing(*this, world.Mutex, [&] {
    world.Classes.at(name_).Statics.insert_or_assign(std::move(field), world.Kept(value));
  });
}

FakeJava::Type& FakeJava::Type::StaticMethod(std::string name, Body body) {
  World& world = *world_->world_;
  return Changing(*this, world.Mutex, [&] {
    world.Classes.at(name_).StaticMethods.insert_or_assign(std::move(name), std::move(body));
  });
}

FakeJava::Type& FakeJava::Type::Method(std::string name, Body body, std::string signature) {
  World& world = *world_->world_;
  return Changing(*this, world.Mutex, [&] {
    world.Classes.at(name_).Methods.push_back(
        {std::move(name), std::move(signature), std::move(body)});
  });
}

FakeJava::FakeJava() : world_(std::make_shared<World>()), previous_(host::Java::Install(world_)) {}

FakeJava::~FakeJava() { host::Java::Install(std::move(previous_)); }

FakeJava::Type FakeJava::Define(std::string name) {
  const std::lock_guard lock(world_->Mutex);
  world_->DeclareLocked(name, false);
  return Type(*this, std::move(name));
}

FakeJava::Type FakeJava::DefineInterface(std::string name) {
  const std::lock_guard lock(world_->Mutex);
  world_->DeclareLocked(name, true);
  return Type(*this, std::move(name));
}

JavaRef FakeJava::New(std::string_view className) {
  const std::lock_guard lock(world_->Mutex);
  const ClassInfo& info = world_->RequireLocked(className);
  auto object = std::make_shared<Obj>();
  object->ClassName = info.Name;
  return world_->RefLocked(world_->AddLocked(std::move(object)));
}

void FakeJava::Set(const JavaRef& object, std::string_view field, JavaValue value) {
  const std::shared_ptr<Obj> target = world_->ObjectOf(object, "Set");
  const std::lock_guard lock(world_->Mutex);
  target->Fields.insert_or_assign(std::string(field), world_->Kept(value));
}

JavaValue FakeJava::Get(const JavaRef& object, std::string_view field) const {
  const std::shared_ptr<Obj> target = world_->ObjectOf(object, "Get");
  const std::lock_guard lock(world_->Mutex);
  const auto found = target->Fields.find(field);
  return found == target->Fields.end() ? JavaValue() : world_->HandedLocked(found->second);
}

JavaRef FakeJava::Array(std::vector<JavaValue> elements) {
  return world_->NewArray(std::move(elements));
}

void FakeJava::SetActivity(const JavaRef& activity) {
  Define(std::string(host::Java::PlayerClass))
      .Static("currentActivity", JavaValue::Object(activity));
}

void FakeJava::SetSdk(int level) {
  Define("android.os.Build$VERSION").Static("SDK_INT", JavaValue::Int(level));
}

JavaValue FakeJava::CallProxy(const JavaRef& proxy, std::string_view method,
                              std::vector<JavaValue> arguments) {
  const std::shared_ptr<Obj> target = world_->ObjectOf(proxy, method);
  if (target->Of != Kind::Proxy) Refuse(JavaFailure::WrongType, "That object is not a proxy.");
  return world_->Forward(target, proxy, method, world_->ArgumentsOf(arguments));
}

void FakeJava::Throw(std::string exceptionClass, const std::string& message) {
  throw JavaError(JavaFailure::Thrown, message, std::move(exceptionClass));
}

void FakeJava::Grant(std::string permission) {
  const std::lock_guard lock(world_->Mutex);
  world_->Granted.push_back(std::move(permission));
}

std::vector<FakeJava::Request> FakeJava::Requests() const {
  const std::lock_guard lock(world_->Mutex);
  return world_->Requests;
}

std::vector<FakeJava::Call> FakeJava::Calls() const {
  const std::lock_guard lock(world_->Mutex);
  return world_->Calls;
}

std::vector<FakeJava::Call> FakeJava::CallsOf(std::string_view method) const {
  std::vector<Call> calls = Calls();
  std::erase_if(calls, [&](const Call& call) { return call.Method != method; });
  return calls;
}

int FakeJava::Held() const { return world_->HeldCount->load(); }

}  // namespace quennath
