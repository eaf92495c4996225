#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/figures.h"
#include "gallery/gallery.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "presentation/board/duel_presenter.h"
#include "presentation/motion/travel/card_travel.h"
#include "presentation/table/staged_table.h"
#include "support/driver/driver.h"

// The program's allocations pass through here, so that a figure can count those the main thread
// makes while it counts.

namespace {

thread_local bool tCounting = false;
thread_local long tAllocations = 0;

void* Allocated(std::size_t size) {
  if (tCounting) ++tAllocations;
  if (void* made = std::malloc(size ? size : 1)) return made;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocated(size); }
void* operator new[](std::size_t size) { return Allocated(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocated(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocated(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* made) noexcept { std::free(made); }
void operator delete[](void* made) noexcept { std::free(made); }
void operator delete(void* made, std::size_t) noexcept { std::free(made); }
void operator delete[](void* made, std::size_t) noexcept { std::free(made); }

namespace quennath::bench {
namespace {

constexpr int kWarmUpFrames = 10;
constexpr int kFrames = 120;

/// Counts the main thread's allocations from its late update until the component of `Order`
/// `Until` stops it: placed just before card travel's and just after it, the two bracket it.
class CountFrom final : public scene::Component {
 public:
  explicit CountFrom(bool starts) : starts_(starts) {}

 private:
  int Order() const override {
    return presentation::CardTravel::AfterTheDuelUi + (starts_ ? -1 : 1);
  }
  void OnLateUpdate() override { tCounting = starts_; }

  bool starts_;
};

/// Card travel's allocations in the frames of the riffle state that bring no drawing: the decks
/// riffle, and nothing is routed anew.
void MeasureAllocations() {
  host::DeviceProfile device = gallery::DeviceFor("travel-riffle");
  Driver game(device);
  gallery::Reach("travel-riffle", game);
  scene::Scene* scene = scene::Scenes::Find(presentation::kStagedScene);
  presentation::DuelPresenter* board = scene ? scene->Find<presentation::DuelPresenter>() : nullptr;
  if (!board || !scene->Find<presentation::CardTravel>())
    throw DriverError("the riffle state has no board or no card travel");
  board->Owner().Add<CountFrom>(true);
  board->Owner().Add<CountFrom>(false);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) game.StepAndDraw();

  long allocations = 0;
  int frames = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const int drawings = board->Drawings();
    const long before = tAllocations;
    game.StepAndDraw();
    if (board->Drawings() != drawings) continue;
    allocations += tAllocations - before;
    ++frames;
  }
  tCounting = false;
  game.Quit();
  if (frames == 0) throw DriverError("every frame of the riffle state drew the board anew");
  Report("travel.allocations_per_frame", static_cast<double>(allocations) / frames);
}

const Measurement kTravelFigures("travel.", [] {
  if (MayBeWanted("travel.allocations_per_frame")) MeasureAllocations();
});

}  // namespace
}  // namespace quennath::bench
