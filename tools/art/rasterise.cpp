// Rasterises SVG pictures into PNG files through librsvg, several at once. The clear pixels of a
// picture with alpha take the colour of the inked pixels beside them, for the textures they become.
//
//   quennath-rasterise [-j THREADS] LIST
//
// Each line of LIST reads "SVG PNG WIDTH HEIGHT opaque|alpha", its fields apart by tabs so that
// paths may hold spaces: the picture is drawn to fill
// WIDTH x HEIGHT pixels and written to PNG, without an alpha channel when it is opaque. A file is
// replaced by writing a temporary file beside it and renaming it, so a build that stops halfway
// leaves no torn picture behind.

#include <cairo.h>
#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// Under the thread sanitizer: the drawing libraries are not built for it, so it cannot see their
// own locking and atomics, and reports the memory their caches pass between the workers' threads.
// What this file does itself is still checked.
extern "C" const char* __tsan_default_suppressions() {
  // Each name must match one library alone, or the sanitizer refuses to start.
  return "called_from_lib:librsvg-2.so\n"
         "called_from_lib:libcairo.so\n"
         "called_from_lib:libcairo-gobject.so\n"
         "called_from_lib:libpixman-1.so\n"
         "called_from_lib:libglib-2.0.so\n"
         "called_from_lib:libgobject-2.0.so\n"
         "called_from_lib:libgio-2.0.so\n"
         "called_from_lib:libxml2.so\n"
         "called_from_lib:libpango-1.0.so\n"
         "called_from_lib:libpangocairo-1.0.so\n"
         "called_from_lib:libpangoft2-1.0.so\n"
         "called_from_lib:libharfbuzz.so\n"
         "called_from_lib:libfreetype.so\n"
         "called_from_lib:libfontconfig.so\n";
}
#endif
#if __has_feature(address_sanitizer)
// The rasteriser runs during the build, where no suppression file is passed. Fontconfig keeps its
// configuration for the life of the process and frees it only if asked after the last font is
// gone, which the font map beneath librsvg never allows.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kLongestSide = 16384;

struct Job {
  fs::path Svg;
  fs::path Png;
  int Width = 0;
  int Height = 0;
  bool Opaque = false;
};

std::optional<int> Side(const std::string& text) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kLongestSide) return std::nullopt;
  return value;
}

std::vector<Job> ReadList(const fs::path& list) {
  std::ifstream in(list);
  if (!in) throw std::runtime_error(fmt::format("{} cannot be read", list.string()));
  std::vector<Job> jobs;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string field; std::getline(cells, field, '\t');) fields.push_back(field);
    fields.resize(std::max<std::size_t>(fields.size(), 5));
    const auto& [svg, png, width, height, kind] =
        std::tie(fields[0], fields[1], fields[2], fields[3], fields[4]);
    const auto w = Side(width);
    const auto h = Side(height);
    if (fields.size() != 5 || svg.empty() || png.empty() || !w || !h ||
        (kind != "opaque" && kind != "alpha")) {
      throw std::runtime_error(fmt::format(
          "{}:{}: a line reads \"SVG PNG WIDTH HEIGHT opaque|alpha\" apart by tabs, with sides 1 "
          "to {}",
          list.string(), number, kLongestSide));
    }
    jobs.push_back({svg, png, *w, *h, kind == "opaque"});
  }
  return jobs;
}

/// Straight RGBA, or RGB when opaque, row by row from the top, from Cairo's premultiplied pixels.
std::vector<std::uint8_t> Straight(cairo_surface_t* surface, const Job& job) {
  const int channels = job.Opaque ? 3 : 4;
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(job.Width) * job.Height * channels);
  for (int y = 0; y < job.Height; ++y) {
    for (int x = 0; x < job.Width; ++x) {
      std::uint32_t argb = 0;
      std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
      const unsigned a = job.Opaque ? 255 : argb >> 24;
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(y) * job.Width + x) * channels];
      for (int c = 0; c < 3; ++c) {
        const unsigned premultiplied = (argb >> (16 - 8 * c)) & 0xFF;
        out[c] = a == 0
                     ? 0
                     : static_cast<std::uint8_t>(std::min(255U, (premultiplied * 255 + a / 2) / a));
      }
      if (!job.Opaque) out[3] = static_cast<std::uint8_t>(a);
    }
  }
  return pixels;
}

/// Gives the clear pixels near inked ones the colour of their inked neighbours, a few pixels deep.
/// A texture's clear pixels are filtered in with their neighbours, and averaged into its smaller
/// mip levels: left black, they would darken the rim of every piece.
void BleedIntoClear(std::vector<std::uint8_t>& rgba, int width, int height) {
  constexpr int kReach = 16;
  std::vector<std::uint8_t> known(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < known.size(); ++i) known[i] = rgba[i * 4 + 3] > 0 ? 1 : 0;
  std::vector<std::size_t> reached;
  for (int pass = 0; pass < kReach; ++pass) {
    reached.clear();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * width + x;
        if (known[at] != 0) continue;
        unsigned sum[3] = {0, 0, 0};
        unsigned count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const std::size_t near = static_cast<std::size_t>(ny) * width + nx;
            if (known[near] == 0) continue;
            for (int c = 0; c < 3; ++c) sum[c] += rgba[near * 4 + c];
            ++count;
          }
        }
        if (count == 0) continue;
        for (int c = 0; c < 3; ++c) rgba[at * 4 + c] = static_cast<std::uint8_t>(sum[c] / count);
        reached.push_back(at);
      }
    }
    if (reached.empty()) break;
    for (const std::size_t at : reached) known[at] = 1;
  }
}

std::optional<std::string> WritePng(const fs::path& path, const std::vector<std::uint8_t>& pixels,
                                    const Job& job) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(job.Width);
  image.height = static_cast<png_uint_32>(job.Height);
  image.format = job.Opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  const bool written = png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
  std::optional<std::string> failure;
  if (!written) failure = image.message;
  png_image_free(&image);
  return failure;
}

/// Answers the reason it failed, or nothing.
std::optional<std::string> Rasterise(const Job& job) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(job.Svg.c_str(), &error);
  if (handle == nullptr) {
    std::string reason = error != nullptr ? error->message : "unreadable";
    if (error != nullptr) g_error_free(error);
    return reason;
  }
  const cairo_format_t format = job.Opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  cairo_surface_t* surface = cairo_image_surface_create(format, job.Width, job.Height);
  cairo_t* cairo = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(job.Width),
                               static_cast<double>(job.Height)};
  std::optional<std::string> failure;
  if (!rsvg_handle_render_document(handle, cairo, &viewport, &error)) {
    failure = error != nullptr ? error->message : "it could not be drawn";
    if (error != nullptr) g_error_free(error);
  }
  cairo_destroy(cairo);
  if (!failure) {
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> pixels = Straight(surface, job);
    if (!job.Opaque) BleedIntoClear(pixels, job.Width, job.Height);
    fs::path partial = job.Png;
    partial += ".partial";
    failure = WritePng(partial, pixels, job);
    std::error_code renamed;
    if (!failure) fs::rename(partial, job.Png, renamed);
    if (failure || renamed) {
      if (!failure) failure = renamed.message();
      fs::remove(partial, renamed);
    }
  }
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return failure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  unsigned threads = std::max(1U, std::min(4U, std::thread::hardware_concurrency()));
  std::optional<std::string> list;
  if (arguments.size() == 1) {
    list = arguments[0];
  } else if (arguments.size() == 3 && arguments[0] == "-j") {
    if (const auto given = Side(arguments[1])) {
      threads = static_cast<unsigned>(*given);
      list = arguments[2];
    }
  }
  if (!list) {
    fmt::print(stderr, "Say what to draw: quennath-rasterise [-j THREADS] LIST\n");
    return 2;
  }
  std::vector<Job> jobs;
  try {
    jobs = ReadList(*list);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 2;
  }

  std::atomic<std::size_t> next = 0;
  std::atomic<bool> failed = false;
  std::mutex printing;
  std::vector<std::jthread> workers;
  for (unsigned i = 0; i < std::min<std::size_t>(threads, jobs.size()); ++i) {
    workers.emplace_back([&] {
      for (std::size_t at = next++; at < jobs.size(); at = next++) {
        if (const auto failure = Rasterise(jobs[at])) {
          failed = true;
          const std::lock_guard lock(printing);
          fmt::print(stderr, "{} was not drawn: {}\n", jobs[at].Svg.string(), *failure);
        }
      }
    });
  }
  workers.clear();
  return failed ? 1 : 0;
}
