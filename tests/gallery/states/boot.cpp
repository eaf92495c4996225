/*
 * Offers one gallery state, which launches the program's own start routine.
 */
#include "app/composition.h"
#include "gallery/gallery.h"

namespace quennath::gallery {
namespace {

const State kBoot("boot", [](Driver& game) { game.Launch(app::Start); });

}  // namespace
}  // namespace quennath::gallery
