#pragma once

namespace quennath::render::detail {

/// A software rasteriser allocates heavily for each draw and frees it all after the frame. Handed
/// back to the system, those pages are faulted in again every frame, at twenty times the draws' own
/// cost. This makes the allocator keep them.
void KeepFreedMemory();

/// Mesa's driver loses a little memory each time it is unloaded with a window, which the leak
/// checker would report in every program that draws. This keeps it until the process ends.
void KeepDriverLoaded();

}  // namespace quennath::render::detail
