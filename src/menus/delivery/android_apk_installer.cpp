/*
 * Forwards each call to a static method of the application's Java plug-in and keeps no state
 * between calls, so the class is looked up anew for each one.
 */
#include "menus/delivery/android_apk_installer.h"

#include "platform/host/java_bridge.h"

namespace quennath::menus {

using host::Java;
using host::JavaType;
using host::JavaValue;

// The references are released by their destructors, on every path.
void AndroidApkInstaller::Install(const std::string& path) {
  const host::JavaRef activity = Java::CurrentActivity();
  const host::JavaRef plugIn = Java::Class(PlugIn);
  Java::CallStatic(plugIn, "install", JavaType::String,
                   {JavaValue::Object(activity), JavaValue::String(path)});
}

std::string AndroidApkInstaller::Status() {
  // This call needs no activity, unlike `Install`, because it just asks for a text.
  const host::JavaRef plugIn = Java::Class(PlugIn);
  return Java::CallStatic(plugIn, "status", JavaType::String).AsString().value_or("");
}

}  // namespace quennath::menus
