/*
 * Collects log lines through a listener that appends under a mutex, and hands out copies, so
 * readers never hold references into the growing list.
 */
#include "support/log_capture.h"

#include <algorithm>

namespace quennath {

LogCapture::LogCapture()
    : listener_([this](log::Level level, std::string_view text) {
        const std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
      }) {}

std::vector<std::string> LogCapture::Lines() const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const Line& line : lines_) texts.push_back(line.Text);
  return texts;
}

std::vector<std::string> LogCapture::Lines(log::Level level) const {
  const std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  for (const Line& line : lines_)
    if (line.Level == level) texts.push_back(line.Text);
  return texts;
}

// Takes no lock itself: Lines() does, and locking the same std::mutex twice on one thread is
// undefined.
bool LogCapture::Contains(std::string_view text) const {
  return std::ranges::any_of(
      Lines(), [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace quennath
