/*
 * Declares the classes of a game activity in a fake Java world, then builds the chain from
 * activity to surface view to connection to listener. The scripted listener bodies write to Heard,
 * and a key press goes to whichever listener the connection holds at that moment.
 */
#include "support/java/game_activity_script.h"

#include "platform/host/game_activity_done.h"

namespace quennath {

using host::GameActivityDone;
using host::JavaRef;
using host::JavaValue;

GameActivityScript::GameActivityScript(FakeJava& java, Options options) : Java(java) {
  const auto heard = [this](std::string what) -> FakeJava::Body {
    // The body is stored in the Java world and captures this, so the script must outlive any call
    // to its listeners. The name is copied because the parameter is gone by then.
    return [this, what](const JavaRef&, auto) {
      Heard.push_back(what);
      return JavaValue();
    };
  };
  const std::string listener(GameActivityDone::ListenerClass);
  java.DefineInterface(listener)
      .Method("onEditorAction", "(I)V")
      .Method("stateChanged", "(I)V")
      .Method("stateChanged", "(Z)V");
  // The two stateChanged overloads differ only in signature, so each records its own text.
  java.Define("test.Listener")
      .Implements(listener)
      .Method("onEditorAction", "(I)V", heard("onEditorAction"))
      .Method("stateChanged", "(I)V", heard("stateChanged(I)"))
      .Method("stateChanged", "(Z)V", heard("stateChanged(Z)"));
  java.Define(std::string(GameActivityDone::ConnectionClass))
      .Field("mEditorInfo", "java.lang.String")
      .Field("mListener", listener);
  auto view = java.Define(std::string(GameActivityDone::SurfaceViewClass));
  if (options.ConnectionField)
    view.Field("mInputConnection", std::string(GameActivityDone::ConnectionClass));
  java.Define(std::string(GameActivityDone::GameActivityClass))
      .Extends("android.app.Activity")
      .Field("mSurfaceView", std::string(GameActivityDone::SurfaceViewClass));
  java.Define(Activity)
      .Extends(std::string(GameActivityDone::GameActivityClass))
      .Field("mTitle", "java.lang.String");

  ActivityObject = java.New(Activity);
  java.SetActivity(ActivityObject);
  Surface = java.New(GameActivityDone::SurfaceViewClass);
  java.Set(ActivityObject, "mSurfaceView", JavaValue::Object(Surface));
  // Comes last because it links the new connection into Surface.
  Reconnect();
}

void GameActivityScript::Reconnect() {
  Connection = Java.New(GameActivityDone::ConnectionClass);
  Java.Set(Connection, "mListener", JavaValue::Object(Java.New("test.Listener")));
  Java.Set(Surface, "mInputConnection", JavaValue::Object(Connection));
}

JavaRef GameActivityScript::Listener() const {
  // Read from the field each time, so a listener put in place of the first one is found.
  return Java.Get(Connection, "mListener").AsObject();
}

void GameActivityScript::Press(int action) {
  host::Java::Call(Listener(), "onEditorAction", host::JavaType::Void, {JavaValue::Int(action)});
}

}  // namespace quennath
