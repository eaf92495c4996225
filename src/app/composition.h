#pragma once

namespace quennath::app {

/// The composition root: registers the scenes, plugs the rooms together and begins to load the boot
/// scene. Call it once for each `Runtime`, before its first frame.
void Start();

}  // namespace quennath::app
