#pragma once

#include <string_view>

namespace quennath::host {

/// Tells the Done key of an Android game activity's keyboard from its back key, which its text
/// input reports alike: both close the keyboard as done. The hook reaches the activity's input
/// connection by reflection, wraps the connection's listener in a forwarding proxy, and counts the
/// editor actions whose code is Done before passing every call on to the listener it wrapped.
///
/// The platform keyboard calls `Keep` whenever it asks an open keyboard's status, notes `Dones`
/// when a keyboard opens, and, while `Under` holds, takes a keyboard closed as done without a new
/// Done press for cancelled. When the reflection cannot be set up, the hook gives up for the
/// process after one warning and leaves `Under` true, so that every Done then only puts the
/// keyboard away. A device without Java has no game activity: `Under` stays false.
///
/// Static; `Keep` on the main thread. The count is raised on the Java thread that calls the
/// listener.
class GameActivityDone {
 public:
  static constexpr int ImeActionDone = 6;
  static constexpr std::string_view GameActivityClass = "com.google.androidgamesdk.GameActivity";
  static constexpr std::string_view SurfaceViewClass =
      "com.google.androidgamesdk.GameActivity$InputEnabledSurfaceView";
  static constexpr std::string_view ConnectionClass =
      "com.google.androidgamesdk.gametextinput.InputConnection";
  static constexpr std::string_view ListenerClass =
      "com.google.androidgamesdk.gametextinput.Listener";

  /// Looks for the game activity once, then wraps the listener of each new input connection.
  /// Does nothing but on Android, and nothing once the hook has given up.
  static void Keep();

  /// Done presses counted since start.
  static int Dones();
  /// The game runs in a game activity, or the hook has given up.
  static bool Under();
  /// The current input connection's listener is wrapped.
  static bool Hooked();
};

}  // namespace quennath::host
