/*
 * Answers calls on the objects of a scripted Java world in three ways: BuiltIn serves the methods
 * that need no script, Method checks a name and signature before it hands out a handle, and Invoke
 * runs such a handle. A field or method object holds only its declaring class's name and an index
 * into that class's list, so each call looks the member up again. Mutex guards these tables. Run
 * and Forward, which lead to scripts and proxies, are called once it is released.
 */
#include "support/java/detail/fake_world.h"

namespace quennath {

// What Java answers by itself: every object's own methods, the reflection over the declared
// classes, and the raw road of fields and methods.

JavaValue FakeJava::World::BuiltIn(const std::shared_ptr<Obj>& object, const JavaRef& self,
                                   std::string_view method, std::span<const JavaValue> arguments) {
  const auto argument = [&](std::size_t i) -> const JavaValue& {
    if (i >= arguments.size())
      Refuse(JavaFailure::NoMember,
             fmt::format("{} takes more arguments than it was given.", method));
    return arguments[i];
  };
  // A unique_lock, since the two branches that build arrays give it up early. The helpers whose
  // names end in Locked rely on it being held.
  std::unique_lock lock(Mutex);
  // Answered before the switch, so these hold for every kind of object: toString on a class object
  // gives the class it is an instance of, not the class it stands for.
  if (method == "getClass")
    return JavaValue::Object(RefLocked(RequireLocked(object->ClassName).Self));
  if (method == "hashCode") return JavaValue::Int(static_cast<std::int32_t>(IdOf(self)));
  if (method == "equals") return JavaValue::Boolean(argument(0).AsObject().Is(self));
  if (method == "toString") return JavaValue::String(object->ClassName);
  // Other kinds fall through to the switch and end in the refusal at the bottom.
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
      // A class object carries two names: ClassName is its own class, Named the class it
      // describes.
      const ClassInfo& info = RequireLocked(object->Named);
      if (method == "getName") return JavaValue::String(info.Name);
      // A class without a superclass answers an empty value, which ends a walk up the hierarchy.
      if (method == "getSuperclass")
        return info.Super.empty() ? JavaValue()
                                  : JavaValue::Object(RefLocked(RequireLocked(info.Super).Self));
      // Each call makes new field objects, so setAccessible on one does not reach the objects of
      // another call.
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
        // NewArray is called without the lock, so nothing from here on may read info.
        lock.unlock();
        return JavaValue::Object(NewArray(std::move(fields), kFields));
      }
      if (method == "getMethods") {
        std::vector<JavaValue> methods;
        std::vector<std::string> seen;
        ListMethodsLocked(info, methods, seen);
        lock.unlock();
        return JavaValue::Object(NewArray(std::move(methods), kMethods));
      }
      if (method == "isInstance") {
        const JavaRef other = argument(0).AsObject();
        // Null is an instance of nothing, and must be caught before its id is looked up.
        if (!other) return JavaValue::Boolean(false);
        return JavaValue::Boolean(AssignableLocked(Objects.at(IdOf(other))->ClassName, info.Name));
      }
      if (method == "isAssignableFrom") {
        const auto& other = Objects.at(IdOf(argument(0).AsObject()));
        // The argument is itself a class object here, so its Named is compared, where isInstance
        // compares the ClassName of an ordinary object.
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
        // A field whose type is not declared can still be listed and named; it fails only when its
        // type is asked for.
        const ClassInfo* info = FindLocked(type);
        if (!info)
          Refuse(JavaFailure::Thrown, fmt::format("{} is not in the application.", type),
                 "java.lang.NoClassDefFoundError");
        return JavaValue::Object(RefLocked(info->Self));
      }
      break;
    }
    case Kind::Method: {
      const Declared& declared = RequireLocked(object->Named).Methods.at(object->Index);
      if (method == "getName") return JavaValue::String(declared.Name);
      if (method == "getReturnType") {
        // Unlike getType, this does not refuse a name that FindLocked would miss: DeclareLocked
        // supplies the class, so even the V of "(I)V" gets a class object.
        const std::string returns = ClassOfDescriptor(Parse(declared.Signature)->Returns);
        return JavaValue::Object(RefLocked(DeclareLocked(returns, false).Self));
      }
      break;
    }
    case Kind::Boxed:
      if (method == "intValue") return JavaValue::Int(object->Value.AsInt());
      if (method == "booleanValue") return JavaValue::Boolean(object->Value.AsBoolean());
      if (method == "longValue") return JavaValue::Long(object->Value.AsLong());
      break;
    default: break;
  }
  Refuse(JavaFailure::NoMember, fmt::format("{} has no method {}.", object->ClassName, method));
}

host::JavaMethod FakeJava::World::Method(const JavaRef& type, std::string_view name,
                                         std::string_view signature) {
  const ClassInfo& info = ClassOf(type);
  // These three need no script because Invoke carries them out itself. The signature must match
  // exactly, as it must for a scripted method.
  const bool known = (info.Name == kField && ((name == "get" && signature == kFieldGet) ||
                                              (name == "set" && signature == kFieldSet))) ||
                     (info.Name == kMethod && name == "invoke" && signature == kMethodInvoke);
  bool scripted = false;
  {
    const std::lock_guard lock(Mutex);
    scripted = LookUpLocked(info.Name, name, std::nullopt, signature).has_value();
  }
  if (!known && !scripted)
    Refuse(JavaFailure::NoMember,
           fmt::format("{} has no method {} of signature {}.", info.Name, name, signature));
  return {.Owner = type, .Name = std::string(name), .Signature = std::string(signature)};
}

JavaValue FakeJava::World::Invoke(const JavaRef& object, const host::JavaMethod& method,
                                  std::span<const JavaValue> arguments) {
  const std::shared_ptr<Obj> target = ObjectOf(object, method.Name);
  {
    const std::lock_guard lock(Mutex);
    // Only the name and signature matter for this check, so the body stays empty. A mismatch here
    // is the caller's WrongType, not a Java exception.
    if (!TakesLocked({method.Name, method.Signature, {}}, arguments))
      Refuse(JavaFailure::WrongType,
             fmt::format("{} of signature {} does not take ({}).", method.Name, method.Signature,
                         Printed(arguments)));
  }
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
    // Access is checked before the holder's class, so a locked field throws IllegalAccessException
    // even when it is given the wrong object.
    if (!target->Accessible)
      Refuse(JavaFailure::Thrown, fmt::format("{} is private.", name),
             "java.lang.IllegalAccessException");
    // The holder may be of a subclass: an application's activity passes for a field declared on
    // the game activity it extends.
    if (!AssignableLocked(holder->ClassName, target->Named))
      Refuse(JavaFailure::Thrown, fmt::format("{} has no field {}.", holder->ClassName, name),
             "java.lang.IllegalArgumentException");
    if (method.Name == "set") {
      holder->Fields[name] = Kept(argument(1));
      return {};
    }
    // A declared field that was never set reads as an empty value instead of failing.
    const auto found = holder->Fields.find(name);
    return found == holder->Fields.end() ? JavaValue() : HandedLocked(found->second);
  }
  if (target->Of == Kind::Method && method.Name == "invoke") {
    const JavaRef on = argument(0).AsObject();
    const JavaRef list = argument(1).AsObject();
    const std::shared_ptr<Obj> receiver = ObjectOf(on, "Method.invoke");
    // Copied out under the lock, so that the calls below can run without it.
    Declared declared;
    std::vector<JavaValue> values;
    std::optional<std::pair<std::string, Declared>> implementation;
    {
      const std::lock_guard lock(Mutex);
      declared = RequireLocked(target->Named).Methods.at(target->Index);
      // A null array means no arguments, as in Java's Method.invoke, and leaves values empty.
      if (list) values = Objects.at(IdOf(list))->Elements;
      if (!TakesLocked(declared, values))
        Refuse(JavaFailure::Thrown,
               fmt::format("{} does not take ({}).", declared.Name, Printed(values)),
               "java.lang.IllegalArgumentException");
      // The search starts at the receiver's class, not the declaring one: onEditorAction taken
      // from a listener interface runs the body of the class that implements it.
      if (receiver->Of == Kind::Plain)
        implementation =
            LookUpLocked(receiver->ClassName, declared.Name, std::nullopt, declared.Signature);
    }
    // A proxy has no script of its own, so it gets the argument array as it came, not the unpacked
    // values.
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
    // Only plain objects run scripts on a raw call; for any other kind scripted stays empty and
    // the call is refused.
    if (target->Of == Kind::Plain)
      scripted = LookUpLocked(target->ClassName, method.Name, std::nullopt, method.Signature);
  }
  if (!scripted)
    Refuse(JavaFailure::NoMember,
           fmt::format("{} has no method {}.", target->ClassName, method.Name));
  return Run(scripted->first, scripted->second, object, arguments);
}

}  // namespace quennath
