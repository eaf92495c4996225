// Rasterises SVG pictures into PNG files through librsvg, several at once.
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

#include <algorithm>
#include <atomic>
#include <charconv>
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
    fs::path partial = job.Png;
    partial += ".partial";
    const cairo_status_t written = cairo_surface_write_to_png(surface, partial.c_str());
    std::error_code renamed;
    if (written == CAIRO_STATUS_SUCCESS) fs::rename(partial, job.Png, renamed);
    if (written != CAIRO_STATUS_SUCCESS || renamed) {
      failure =
          written != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(written) : renamed.message();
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
