#pragma once

#include "platform/math/geometry.h"
#include "platform/scene/camera.h"
#include "platform/scene/mesh_renderer.h"

namespace quennath::presentation {

class LiveCardCache;

/// The renderers on the table that show a live card's cache. Before each camera draws, it measures
/// how many pixels each of them covers and asks each cache once for the largest size any of its
/// renderers needs, so that every card is drawn at the resolution it is seen at. Static; its state
/// is process state. Main thread.
///
/// A cache takes itself out when it dies; a renderer that dies first is dropped at the next
/// measure.
class LiveCardViews {
 public:
  /// Registers the renderer as showing `cache`, in place of whatever it showed before.
  static void Add(scene::MeshRenderer& renderer, LiveCardCache& cache);
  /// Forgets every renderer that shows `cache`.
  static void Remove(const LiveCardCache& cache);
  static int Count();

  /// The longest side, in pixels, that `Seen` answers.
  static constexpr float MostSeen = 16384;

  /// Asks each cache for its size as `camera` will see it.
  static void Measure(scene::Camera& camera);
  /// The size on screen, in pixels, of the near face of `bounds` in an object's space: the
  /// longer of its projected top and bottom edges by the longer of its sides. Nothing when any
  /// corner is at or behind the camera; a side longer than `MostSeen` is `MostSeen`.
  static Int2 Seen(const scene::Camera& camera, const Mat4& localToWorld, const Bounds& bounds);
};

}  // namespace quennath::presentation
