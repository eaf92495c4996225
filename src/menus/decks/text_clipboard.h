#pragma once

#include <string>
#include <string_view>

namespace quennath::menus {

/// The system's text clipboard as the deck screens see it. Main thread.
class ITextClipboard {
 public:
  virtual ~ITextClipboard() = default;

  /// Empty when it holds no text.
  virtual std::string Read() = 0;
  virtual void Write(std::string_view text) = 0;
};

/// The system's own copy buffer.
class SystemTextClipboard final : public ITextClipboard {
 public:
  std::string Read() override;
  void Write(std::string_view text) override;
};

}  // namespace quennath::menus
