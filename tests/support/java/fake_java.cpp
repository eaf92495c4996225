#include "support/java/fake_java.h"

#include "support/java/detail/fake_world.h"

#include <stdexcept>

namespace quennath {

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

namespace {

std::string Checked(std::string signature, std::string_view name) {
  if (!Parse(signature))
    throw std::invalid_argument(
        fmt::format("{} is declared with {}, which is no JNI signature", name, signature));
  return signature;
}

}  // namespace

FakeJava::Type& FakeJava::Type::StaticMethod(std::string name, std::string signature, Body body) {
  World& world = *world_->world_;
  signature = Checked(std::move(signature), name);
  return Changing(*this, world.Mutex, [&] {
    world.Classes.at(name_).StaticMethods.push_back(
        {std::move(name), std::move(signature), std::move(body)});
  });
}

FakeJava::Type& FakeJava::Type::Method(std::string name, std::string signature, Body body) {
  World& world = *world_->world_;
  signature = Checked(std::move(signature), name);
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
