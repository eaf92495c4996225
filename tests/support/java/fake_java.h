#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/host/java_bridge.h"

namespace quennath {

/// A Java world that a test scripts, installed as the bridge's backend for as long as it lives.
///
/// Its classes are declared by name with their superclass, interfaces, fields and methods, each
/// method with its JNI signature; its objects hold field values. Scripted methods answer as their
/// bodies say. Calls are held to what a Java runtime takes: a call by name reaches a method only
/// when its parameters take the arguments (a reference by its object's class), a call made as
/// answering one type reaches no method that answers another, and a proxy's handler must answer
/// what its interface method answers. What the bridge's
/// callers reach through reflection is built in, over the declared classes: "getClass",
/// "getClassLoader" and a loader's "loadClass", a class's "getName", "getSuperclass",
/// "getDeclaredFields", "getMethods", "isInstance" and "isAssignableFrom", a field's "getType" and
/// "setAccessible" (declared fields are private), a method's "getName" and "getReturnType", an
/// `Integer`'s "intValue", and on the raw road
/// `Field.get`, `Field.set` and `Method.invoke` under their JNI signatures. Proxies forward to
/// their handlers, from whichever thread calls them.
///
/// Any thread; bodies run without the world's lock, so they may call the bridge again.
class FakeJava {
 public:
  using Body =
      std::function<host::JavaValue(const host::JavaRef& self, std::span<const host::JavaValue>)>;

  class Type {
   public:
    Type& Extends(std::string superclass);
    Type& Implements(std::string interfaceName);
    /// A private instance field whose declared type is the class `typeName`, in declaration order.
    Type& Field(std::string name, std::string typeName);
    Type& Static(std::string field, host::JavaValue value);
    /// A static method of the JNI `signature` "(Landroid/app/Activity;Ljava/lang/String;)Z".
    Type& StaticMethod(std::string name, std::string signature, Body body);
    /// An instance method. Several of one name are overloads; a call reaches the last one declared
    /// whose parameters take its arguments. On an interface a body is not needed.
    Type& Method(std::string name, std::string signature, Body body = {});

   private:
    friend class FakeJava;
    Type(FakeJava& world, std::string name) : world_(&world), name_(std::move(name)) {}
    FakeJava* world_;
    std::string name_;
  };

  struct Call {
    /// The class that declares the method.
    std::string Class;
    std::string Method;
    std::vector<host::JavaValue> Arguments;
  };

  struct Request {
    std::string Permission;
    host::PermissionAnswers Answers;
  };

  FakeJava();
  ~FakeJava();
  FakeJava(const FakeJava&) = delete;
  FakeJava& operator=(const FakeJava&) = delete;

  /// A class of the world, declared on first use.
  Type Define(std::string name);
  Type DefineInterface(std::string name);

  /// A new object of a declared class, with null fields.
  host::JavaRef New(std::string_view className);
  void Set(const host::JavaRef& object, std::string_view field, host::JavaValue value);
  host::JavaValue Get(const host::JavaRef& object, std::string_view field) const;
  /// A Java `Object[]` of `elements`; primitives come out of it boxed.
  host::JavaRef Array(std::vector<host::JavaValue> elements);

  /// What `Java::CurrentActivity` reads.
  void SetActivity(const host::JavaRef& activity);
  /// "SDK_INT" of "android.os.Build$VERSION".
  void SetSdk(int level);

  /// Calls `proxy` as Java would, on the calling thread, its arguments in an `Object[]`.
  host::JavaValue CallProxy(const host::JavaRef& proxy, std::string_view method,
                            std::vector<host::JavaValue> arguments = {});
  /// What a body throws to stand for a Java exception.
  [[noreturn]] static void Throw(std::string exceptionClass, const std::string& message);

  void Grant(std::string permission);
  /// The permission requests made so far; a test answers them through their callbacks.
  std::vector<Request> Requests() const;

  /// Every call but those of the raw road, in order; a built-in one under the object's class.
  std::vector<Call> Calls() const;
  std::vector<Call> CallsOf(std::string_view method) const;
  /// References that the world handed out and that are still held, by anyone.
  int Held() const;

 private:
  struct World;

  std::shared_ptr<World> world_;
  std::shared_ptr<host::JavaBackend> previous_;
};

}  // namespace quennath
