#pragma once

#include <string>
#include <vector>

#include "platform/host/java_bridge.h"
#include "support/java/fake_java.h"

namespace quennath {

/// An application whose activity is a game activity, scripted into a Java world: the activity
/// holds a surface view with an input connection, whose listener records what reaches it. The
/// view's field lies on the game activity, above the application's own activity class, as the
/// kit keeps it. Any thread may press a key.
class GameActivityScript {
 public:
  static constexpr const char* Activity = "com.quennath.app.QuennathActivity";

  struct Options {
    /// Whether the surface view declares its input connection.
    bool ConnectionField = true;
  };

  explicit GameActivityScript(FakeJava& java, Options options);
  explicit GameActivityScript(FakeJava& java) : GameActivityScript(java, Options{}) {}

  /// A new connection with a listener of its own, in place of the current one.
  void Reconnect();
  /// The listener the connection now calls: a proxy once the hook has wrapped it.
  host::JavaRef Listener() const;
  /// What the keyboard's action key calls: 6 is Done, 5 Next.
  void Press(int action);

  FakeJava& Java;
  host::JavaRef ActivityObject;
  host::JavaRef Surface;
  host::JavaRef Connection;
  /// The listeners' calls, "onEditorAction", "stateChanged(I)" or "stateChanged(Z)". Read it once
  /// the pressing threads are joined.
  std::vector<std::string> Heard;
};

}  // namespace quennath
