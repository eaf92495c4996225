#pragma once

namespace quennath {

/// Under a sanitizer, keeps every library that the process has loaded so far loaded until it ends;
/// elsewhere does nothing. Closing the last window unloads the graphics driver it loaded. A leak
/// the driver made is then reported against no library, so no suppression can name it, and the
/// thread sanitizer stops the process when a library whose calls it was told to ignore goes.
void KeepLoadedLibraries();

}  // namespace quennath
