#pragma once

namespace quennath::render::detail {

/// Mesa's driver loses a little memory each time it is unloaded with a window, which the leak
/// checker would report in every program that draws. This keeps it until the process ends.
void KeepDriverLoaded();

}  // namespace quennath::render::detail
