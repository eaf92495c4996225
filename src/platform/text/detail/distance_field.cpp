#include "platform/text/detail/distance_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace quennath::text::detail {
namespace {

/// Samples to a pixel each way. Odd, so that one of them lies on the pixel's centre.
constexpr int kDensity = 3;
constexpr float kHalfCovered = 127.5f;
constexpr float kFar = 1e6f;

bool IsInk(std::uint8_t coverage) { return coverage >= 128; }

float SquaredLength(Vec2 vector) { return vector.x * vector.x + vector.y * vector.y; }

/// The way from each pixel's centre to the nearest point of an edge. Pixel (x, y) has its centre at
/// the point (x, y).
class NearestEdges {
 public:
  explicit NearestEdges(Int2 size) : ways_(Int2{-1}, size + 2) {}

  /// Tells the pixels right beside a short piece of the edge about it.
  void Add(Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float inverseLength = 1 / std::max(SquaredLength(along), 1e-9f);
    const Int2 nearest((from + to) / 2.f + 0.5f);
    const Int2 min = glm::max(nearest - 1, 0);
    const Int2 max = glm::min(nearest + 1, Size() - 1);
    for (int y = min.y; y <= max.y; ++y) {
      for (int x = min.x; x <= max.x; ++x) {
        const Vec2 start = from - Vec2(x, y);
        const float part = std::clamp(-glm::dot(start, along) * inverseLength, 0.f, 1.f);
        Row(y)[x].Offer(start + part * along);
      }
    }
  }

  /// Hands what is known on to all other pixels, in one sweep up and one down.
  void Spread() {
    for (int y = 0; y < Size().y; ++y) SweepRow(y, -1);
    for (int y = Size().y - 1; y >= 0; --y) SweepRow(y, 1);
  }

  float DistanceAt(int x, int y) { return std::sqrt(Row(y)[x].SquaredDistance); }

 private:
  struct Way {
    void Offer(Vec2 step) {
      const float squared = SquaredLength(step);
      if (squared < SquaredDistance) *this = {step, squared};
    }

    Vec2 Step{kFar};
    float SquaredDistance = kFar * kFar;
  };

  Int2 Size() const { return ways_.Size - 2; }
  /// A border of far pixels spares the sweeps every test for the edge.
  Way* Row(int y) { return ways_.Row(y + 1) + 1; }

  void SweepRow(int y, int towardsDone) {
    Way* row = Row(y);
    const Way* done = Row(y + towardsDone);
    const int width = Size().x;
    for (int x = 0; x < width; ++x) {
      Way way = row[x];
      way.Offer(done[x].Step + Vec2(0, towardsDone));
      way.Offer(done[x - 1].Step + Vec2(-1, towardsDone));
      way.Offer(done[x + 1].Step + Vec2(1, towardsDone));
      way.Offer(row[x - 1].Step + Vec2(-1, 0));
      row[x] = way;
    }
    for (int x = width - 1; x >= 0; --x) row[x].Offer(row[x + 1].Step + Vec2(1, 0));
  }

  Raster<Way> ways_;
};

/// Adds the pieces of the edge that run between four neighbouring samples, which are given
/// anticlockwise from the one at `origin`.
void TraceSquare(const std::array<std::uint8_t, 4>& samples, Vec2 origin, NearestEdges& edges) {
  constexpr std::array<Vec2, 4> kCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
  std::array<Vec2, 4> crossings;
  int count = 0;
  for (int from = 0; from < 4; ++from) {
    const int to = (from + 1) % 4;
    if (IsInk(samples[from]) == IsInk(samples[to])) continue;
    const float part = (kHalfCovered - samples[from]) / (samples[to] - samples[from]);
    crossings[count++] = origin + glm::mix(kCorners[from], kCorners[to], part) / float{kDensity};
  }
  for (int first = 0; first < count; first += 2) edges.Add(crossings[first], crossings[first + 1]);
}

void TraceEdge(const Coverage& samples, Int2 corner, NearestEdges& edges) {
  const Vec2 firstSample = (Vec2(samples.Corner) + 0.5f) / float{kDensity} - Vec2(corner) - 0.5f;
  for (int y = 0; y + 1 < samples.Size.y; ++y) {
    const std::uint8_t* low = samples.Row(y);
    const std::uint8_t* high = samples.Row(y + 1);
    for (int x = 0, last = samples.Size.x - 1; x < last; ++x) {
      const bool anyInk = IsInk(low[x] | low[x + 1] | high[x] | high[x + 1]);
      const bool allInk = IsInk(low[x] & low[x + 1] & high[x] & high[x + 1]);
      if (anyInk == allInk) continue;
      TraceSquare({low[x], low[x + 1], high[x + 1], high[x]},
                  firstSample + Vec2(x, y) / float{kDensity}, edges);
    }
  }
}

bool IsInside(const Coverage& samples, Int2 pixel) {
  const Int2 at = pixel * kDensity + kDensity / 2 - samples.Corner;
  return at.x >= 0 && at.y >= 0 && at.x < samples.Size.x && at.y < samples.Size.y &&
         IsInk(samples.Row(at.y)[at.x]);
}

}  // namespace

Raster<float> DistanceField(Rasterizer& outlines, const GlyphSetting& setting, Int2 corner,
                            Int2 size) {
  return DistanceField(FieldSamples(outlines, setting), corner, size);
}

Coverage FieldSamples(Rasterizer& outlines, const GlyphSetting& setting) {
  return outlines.Fill(setting, kDensity);
}

Raster<float> DistanceField(const Coverage& samples, Int2 corner, Int2 size) {
  NearestEdges edges(size);
  TraceEdge(samples, corner, edges);
  edges.Spread();

  Raster<float> field(corner, size);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const float distance = edges.DistanceAt(x, y);
      field.Row(y)[x] = IsInside(samples, corner + Int2{x, y}) ? distance : -distance;
    }
  }
  return field;
}

}  // namespace quennath::text::detail
