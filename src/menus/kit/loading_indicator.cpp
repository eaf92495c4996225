#include "menus/kit/loading_indicator.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/style_values.h"

namespace quennath::menus {

double LoadingIndicator::Offset(double seconds) {
  double along = 2 * seconds / Period;
  // Times before the start wrap the same way as those after it.
  along = std::clamp(along - std::floor(along / 2) * 2, 0.0, 2.0);
  return (1 - std::abs(along - 1)) * (1 - Width);
}

void LoadingIndicator::Move(ui::Element* spot, double seconds) {
  if (!spot) return;
  spot->Style().Set(ui::style::Left,
                    ui::Length::Percent(static_cast<float>(Offset(seconds) * 100)));
}

}  // namespace quennath::menus
