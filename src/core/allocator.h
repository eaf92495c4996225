#pragma once

namespace quennath {

/// How the process's allocator keeps memory and gives it back. A drawing program calls
/// `ShapeTheAllocator` first in `main`, before any thread starts, and `GiveBackFreedMemory` where
/// it has just freed much (a scene that replaced the others).
///
/// The software rasteriser allocates heavily for each draw and frees it all after the frame; the
/// pages it frees are kept rather than handed back, since faulting them in again every frame costs
/// twenty times the draws' own work. Every thread shares one arena, so that what they keep is
/// all given back at once: an arena of its own per thread keeps its free top for as long as the
/// process lives, and the threads' high-water marks, met one by one over a long session, add up
/// to more than the program uses.
void ShapeTheAllocator();

/// Hands back to the system what the allocator holds free. Some milliseconds; any thread.
void GiveBackFreedMemory();

}  // namespace quennath
