#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quennath::decks {
class DeckDocument;
class DeckGuidance;
}  // namespace quennath::decks

namespace quennath::menus {

/// One drawing of a deck's picture: its PNG bytes, or the problem that kept it from being drawn.
/// Exactly one of the two is set.
class DeckPictureResult {
 public:
  /// Throws `ArgumentError` on "png", "a drawn picture has bytes", for no bytes.
  static DeckPictureResult Of(std::vector<std::byte> png);
  /// An empty problem becomes "the picture was not drawn".
  static DeckPictureResult Failure(std::string problem);

  const std::optional<std::vector<std::byte>>& Png() const { return png_; }
  const std::optional<std::string>& Problem() const { return problem_; }

 private:
  DeckPictureResult() = default;

  std::optional<std::vector<std::byte>> png_;
  std::optional<std::string> problem_;
};

/// Draws a deck's picture off screen. Main thread.
class IDeckPictureRenderer {
 public:
  using Done = std::function<void(DeckPictureResult)>;

  virtual ~IDeckPictureRenderer() = default;

  /// `done` is called exactly once: before this returns for a refusal or a failure to set the
  /// drawing up, else on a later frame with the picture, a failed read, the time limit or the loss
  /// of the drawing's host.
  virtual void Render(const decks::DeckDocument& deck, const decks::DeckGuidance& guidance,
                      Done done) = 0;
};

}  // namespace quennath::menus
