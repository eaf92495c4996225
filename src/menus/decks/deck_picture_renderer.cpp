/*
 * Draws a deck's picture off screen over several frames and hands the outcome to a callback.
 * `Render` refuses what cannot be drawn, otherwise composes the tree, hangs it on a panel of its
 * own scene object and passes everything to a `DeckPictureFilm` through `Begin`. From then on that
 * component's updates decide the end: a steady picture is read, a late one fails. The stored
 * callback doubles as the running flag, so it is taken out before anything is torn down.
 */
#include "menus/decks/deck_picture_renderer.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "core/errors.h"
#include "core/log.h"
#include "platform/host/application.h"
#include "platform/render/device.h"
#include "platform/scene/frame.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/panel_host.h"

namespace quennath::menus {
namespace {

// Covers the host's own root element only; `Compose` has already done the same for the picture's
// tree.
void Unpickable(ui::Element& root) {
  root.SetPicking(ui::Picking::Ignore);
  root.SetFocusable(false);
}

}  // namespace

void DeckPictureFilm::Begin(ui::PanelHost& on, std::unique_ptr<DeckPictureTree> drawn,
                            ui::PanelSettings copy, std::shared_ptr<render::Texture> into,
                            Seconds until, IDeckPictureRenderer::Done finished) {
  document_ = on;
  tree_ = std::move(drawn);
  panel_ = std::move(copy);
  film_ = std::move(into);
  due_ = until;
  done_ = std::move(finished);
  steady_ = 0;
  // No sum of paint counts equals -1, so the first update never counts as steady. With two steady
  // frames asked for, the film is read at the third update at the earliest.
  draws_ = -1;
}

void DeckPictureFilm::OnUpdate() {
  // Updates before `Begin` or after the end have no callback, and after the end no tree either.
  if (!done_) return;
  const int draws = tree_->Draws();
  // Two conditions must hold together: the tree is fully drawn, and no card has painted since the
  // previous update. Either one failing starts the count again.
  if (tree_->Drawn() && draws == draws_) {
    if (++steady_ >= SteadyFrames) {
      std::optional<DeckPictureResult> result;
      // `Of` throws on empty bytes, so it stands inside the try as well: every failed read still
      // reaches the callback as a result.
      try {
        result = DeckPictureResult::Of(DeckPicture::Read(film_));
      } catch (...) {
        log::Failure("Reading the deck's picture", std::current_exception());
        result = DeckPictureResult::Failure(MessageOf(std::current_exception()));
      }
      Finish(std::move(*result));
      return;
    }
  } else {
    steady_ = 0;
  }
  draws_ = draws;
  // Checked after the read, so a picture that becomes steady on the very frame the time runs out
  // is still delivered.
  if (Clock::Now() > due_)
    Finish(DeckPictureResult::Failure(fmt::format(
        "the deck picture was not drawn within {} seconds", DeckPictureRenderer::Bound)));
}

void DeckPictureFilm::OnDestroy() {
  // Empty after a normal end, because `Finish` takes the callback before it destroys the object;
  // the callback is therefore not called twice.
  if (!done_) return;
  IDeckPictureRenderer::Done done = std::exchange(done_, nullptr);
  TearDown();
  done(DeckPictureResult::Failure("the deck picture's host was destroyed before it was drawn"));
}

// The callback is moved to a local and called last, when the film is released and `Running` is
// already false.
void DeckPictureFilm::Finish(DeckPictureResult result) {
  IDeckPictureRenderer::Done done = std::exchange(done_, nullptr);
  TearDown();
  Owner().Destroy();
  done(std::move(result));
}

void DeckPictureFilm::TearDown() {
  if (tree_) tree_->Dispose();
  tree_.reset();
  if (ui::PanelHost* document = document_.Get()) {
    document->SetEnabled(false);
    // The host was given its own copy of the settings, which also holds the film. Replacing it and
    // then discarding `panel_` drops both before the film is released.
    document->Panel().SetSettings({});
  }
  DeckPicture::Discard(panel_, film_);
}

DeckPictureRenderer::DeckPictureRenderer(Shared shared, Styles styles)
    : shared_(std::move(shared)), styles_(std::move(styles)) {
  if (!shared_) throw ArgumentError("shared", "a deck picture copies the menus' panel settings");
  if (!styles_) throw ArgumentError("styles", "a deck picture is styled as the menus are");
}

void DeckPictureRenderer::Render(const decks::DeckDocument& deck,
                                 const decks::DeckGuidance& guidance, Done done) {
  if (!done) throw ArgumentError("done", "a deck picture is handed to whoever asked for it");
  if (*drawing_ && (*drawing_)->Running())
    return done(DeckPictureResult::Failure("a deck picture is already being drawn"));
  // Both the steady count and the time limit advance in `OnUpdate`; without running frames the
  // callback would never be called.
  if (scene::Time::FrameNumber() < 1 || host::Application::IsPaused())
    return done(DeckPictureResult::Failure(
        "a deck picture is drawn by the player loop, which is not running"));
  if (!render::Device::IsOpen())
    return done(
        DeckPictureResult::Failure("this device has no graphics device to draw a picture with"));
  const ui::Panel* shared = shared_();
  if (!shared)
    return done(
        DeckPictureResult::Failure("the menus have no panel settings to copy for a picture"));

  // Declared outside the try so that the handler can undo whatever was made before the failure.
  std::unique_ptr<DeckPictureTree> tree;
  std::shared_ptr<render::Texture> film;
  std::optional<ui::PanelSettings> panel;
  scene::Handle<scene::Object> host;
  try {
    const auto styles = styles_();
    tree = DeckPicture::Compose(deck, guidance, styles);
    film = DeckPicture::Film(tree->Layout());
    panel = DeckPicture::Panel(*shared, film);

    scene::Object& object = scene::Scenes::Add(std::string(ObjectName));
    host = object;
    object.SetActive(false);
    auto& document = object.Add<ui::PanelHost>(*panel);
    auto& film_behaviour = object.Add<DeckPictureFilm>();
    object.SetActive(true);

    Unpickable(document.Root());
    document.Root().Add(tree->Root());
    *drawing_ = film_behaviour;
    film_behaviour.Begin(
        document, std::move(tree), *panel, film, Clock::Now() + Seconds{Bound},
        [drawing = std::weak_ptr(drawing_), done = std::move(done)](DeckPictureResult result) {
          // Cleared before `done` runs, so a caller that asks for its next picture from inside the
          // callback is not refused.
          if (const auto held = drawing.lock()) *held = nullptr;
          done(std::move(result));
        });
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    log::Failure("Drawing the deck's picture", failure);
    *drawing_ = nullptr;
    // Null when composing failed or `Begin` has taken the tree.
    if (tree) tree->Dispose();
    scene::Destroy(host);
    DeckPicture::Discard(panel, film);
    done(DeckPictureResult::Failure(MessageOf(failure)));
  }
}

}  // namespace quennath::menus
