/*
 * Shows a printed card as an interface element, and a card's back as a simpler one. `Show` asks
 * for the art, `Lay` makes or reuses the face, `Bind` joins face, cache and materials, and `Size`
 * has the cache draw at the size seen on screen; `Paint` then brings the foil's picture up to date
 * and places one mesh over the cached textures. Materials and timers are made while the element is
 * attached: `Unwatch` drops them, and `Watch` rebuilds them from the printing and face that were
 * kept. `Trade` swaps the cards of two elements together with their drawings.
 */
#include "presentation/cards/live/live_card_element.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "platform/render/pass.h"
#include "platform/ui/canvas.h"
#include "platform/ui/panel.h"
#include "platform/ui/scheduler.h"
#include "presentation/cards/card_art.h"
#include "presentation/cards/live/live_card_foil.h"
#include "words/duel/narration.h"

namespace quennath::presentation {
namespace {

constexpr render::PropertyId kHoloOn{"_HoloOn"};
constexpr render::PropertyId kHoloTex{"_HoloTex"};
constexpr render::PropertyId kHoloSight{"_HoloSight"};
constexpr render::PropertyId kHoloClock{"_HoloClock"};
constexpr std::string_view kFlatPass = "Flat";
constexpr std::string_view kHoloKeyword = "_HOLO";
/// A foil drawn before the cache knows its size.
constexpr Int2 kFoilWithoutCache{500, 700};

int made = 0;
int foilsDrawn = 0;

Seconds Milliseconds(int count) { return Seconds{count / 1000.0}; }

/// Half to even, as the sizes of every card are rounded.
int Rounded(float value) { return static_cast<int>(std::nearbyint(value)); }

// The answer is a view into `printing` and must not outlive it; an empty serial counts as none.
std::optional<std::string_view> SerialOf(const std::optional<wire::CatalogueEntry>& printing) {
  if (!printing || printing->Metadata.Serial.empty()) return std::nullopt;
  return printing->Metadata.Serial;
}

/// The element's shader takes the foiled picture in place of the cache's textures.
void ShowHolo(render::Material& material, bool on) {
  material.Set(kHoloOn, on ? 1.F : 0.F);
  material.SetKeyword(kHoloKeyword, on);
}

// Leaves the slot as it was before a timer was first started, so that the `IsRunning` tests can
// start one again.
void Destroy(ui::Timer& timer) {
  timer.Pause();
  timer = {};
}

}  // namespace

// WholeCard

Rect WholeCard::Fitted(const Rect& box) {
  // The largest card of the right shape inside the box, centred: the side that is too long is cut
  // down and the other kept. The box needs a height above 0, since that divides.
  float width = box.Width;
  float height = box.Height;
  if (box.Width / box.Height > Aspect)
    width = box.Height * Aspect;
  else
    height = box.Width / Aspect;
  return {box.X + (box.Width - width) * 0.5F, box.Y + (box.Height - height) * 0.5F, width, height};
}

float WholeCard::Radius(const Rect& card) { return card.Width * CornerFraction; }

// Four arcs in one closed ring; the straight edges come from joining the end of one arc to the
// start of the next. The 36 places are four corners of `CornerSegments` + 1 points, so the two
// must change together.
std::array<Vec2, 36> WholeCard::Outline(const Rect& card) {
  const float r = Radius(card);
  const std::array<Vec2, 4> centres{Vec2{card.X + r, card.Y + r},
                                    Vec2{card.X + card.Width - r, card.Y + r},
                                    Vec2{card.X + card.Width - r, card.Y + card.Height - r},
                                    Vec2{card.X + r, card.Y + card.Height - r}};
  std::array<Vec2, 36> outline;
  for (int corner = 0; corner < 4; ++corner)
    for (int step = 0; step <= CornerSegments; ++step) {
      // With y running down, the top left arc goes from 180 degrees, its leftmost point, to 270,
      // its topmost, so the ring runs clockwise on screen. Each further corner starts 90 degrees
      // on.
      const double degrees = 90.0 * corner + 180 + step * 90.0 / CornerSegments;
      const double angle = degrees * 3.14159265358979323846 / 180;
      outline[corner * (CornerSegments + 1) + step] =
          centres[corner] +
          r * Vec2{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
  return outline;
}

void WholeCard::Draw(ui::Canvas& canvas, const Rect& box, Color tint,
                     std::shared_ptr<render::Texture> texture,
                     std::shared_ptr<render::Material> material) {
  // Put as a negation so that a side that is not a number is turned away along with zero and
  // negative ones.
  if (!(box.Width > 0 && box.Height > 0)) return;
  const Rect card = Fitted(box);
  const std::array<Vec2, 36> outline = Outline(card);
  ui::CanvasMesh mesh{.Texture = std::move(texture), .Material = std::move(material)};
  mesh.Vertices.reserve(outline.size() + 1);
  mesh.Indices.reserve(outline.size() * 3);
  const auto vertex = [&](Vec2 at) {
    // Textures have their first row at the bottom, so the card's top takes v = 1.
    const Vec2 uv{(at.x - card.X) / card.Width, 1 - (at.y - card.Y) / card.Height};
    mesh.Vertices.push_back({.At = at, .Tint = tint, .Uv = uv});
  };
  // Vertex 0 is the hub of a triangle fan, and the outline takes 1 to 36.
  vertex(card.Center());
  for (const Vec2& point : outline) vertex(point);
  const auto count = static_cast<std::uint32_t>(outline.size());
  // One triangle per outline edge. The remainder closes the ring: k = 36 joins vertex 36 to vertex
  // 1.
  for (std::uint32_t k = 1; k <= count; ++k)
    mesh.Indices.insert(mesh.Indices.end(), {0, k, k % count + 1});
  canvas.Mesh(std::move(mesh));
}

// LiveCardElement

struct LiveCardElement::Awaited {
  // Emptied when the element dies or is given art by its caller, which makes a late load release
  // its texture. `Trade` points it at the card's new element.
  LiveCardElement* Card;
};

struct LiveCardElement::Parts {
  std::shared_ptr<render::Material> material;
  std::shared_ptr<render::Material> foilMaterial;
  std::shared_ptr<render::Texture> foilPicture;
  // Repeats `Refresh` while the element is attached.
  ui::Timer watch;
  // Runs once; `Size` starts it again while the cache is still settling.
  ui::Timer settle;
  ui::Timer shimmer;
  // From -1 to 1 across the content box, with 0 at the centre; empty once the pointer leaves.
  std::optional<Vec2> pointer;
  // The resource asked of `CardArt`; empty for art that the caller gave or that was let go.
  std::optional<std::string> pictured;
  std::shared_ptr<Awaited> awaited;
  // Whether `art_` came from `CardArt` and is still owed a release.
  bool held = false;
  // Set when art was released on detaching, so that `Watch` loads it again.
  bool letGo = false;
  // The finish `Foil` last applied; when empty, `Lay` applies it again.
  std::optional<wire::Finish> foiled;
  // Makes the next `Size` ask for the exact size.
  bool traded = false;
  // While set, takes the place of the finish's own foil.
  std::optional<LiveCardFoil> shownFoil;
  /// The foil material's revision when its picture was last drawn.
  std::uint64_t foilDrawn = 0;
  sigc::connection tierMoved;
};

LiveCardElement::LiveCardElement()
    : cache_(std::make_unique<LiveCardCache>()), parts_(std::make_unique<Parts>()) {
  ++made;
  SetPicking(ui::Picking::Position);
  On<ui::AttachEvent>([this] { Watch(); });
  On<ui::DetachEvent>([this] { Unwatch(); });
  On<ui::GeometryEvent>([this] { Size(); });
  On<ui::PointerMoveEvent>([this](ui::PointerMoveEvent& moved) { Pointed(moved); });
  On<ui::PointerLeaveEvent>([this] { parts_->pointer.reset(); });
  Subscribe();
}

LiveCardElement::~LiveCardElement() {
  parts_->tierMoved.disconnect();
  // A load may still be under way; with its token emptied, the callback does not reach a dead
  // element.
  if (parts_->awaited) parts_->awaited->Card = nullptr;
  if (parts_->held) CardArt::Release(art_);
}

int LiveCardElement::Made() { return made; }
int LiveCardElement::FoilsDrawn() { return foilsDrawn; }

ui::Ref<LiveCardElement> LiveCardElement::In(ui::Element& holder) {
  const std::vector<ui::Ref<>> children(holder.Children().begin(), holder.Children().end());
  for (const ui::Ref<>& child : children)
    if (auto card = std::dynamic_pointer_cast<LiveCardElement>(child)) return card;
  auto card = ui::Make<LiveCardElement>();
  card->SetName("live-card");
  card->SetPicking(ui::Picking::Ignore);
  card->Style().Set(ui::style::Position, ui::Position::Absolute);
  card->Style().SetInset(0);
  // Put first among the children, ahead of the holder's other content.
  holder.Insert(0, card);
  return card;
}

void LiveCardElement::Out(ui::Element* holder) {
  if (!holder) return;
  // Copied, because removing a child changes the list being walked.
  const std::vector<ui::Ref<>> children(holder->Children().begin(), holder->Children().end());
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (std::dynamic_pointer_cast<LiveCardElement>(*child)) (*child)->RemoveFromParent();
}

void LiveCardElement::Show(const wire::CatalogueEntry& shown, wire::Finish finished) {
  Parts& parts = *parts_;
  printing_ = shown;
  finish_ = finished;
  parts.letGo = false;
  parts.pictured = CardArt::ArtResource(shown, cache_->ArtTier());

  // The old art stays held until the new load has been asked for, so that art used by both is not
  // let go in between.
  std::shared_ptr<render::Texture> previous = parts.held ? art_ : nullptr;
  auto token = std::make_shared<Awaited>(Awaited{this});
  // A new token retires the one before: a load still under way for an earlier card no longer
  // matches it and is refused.
  parts.awaited = token;
  const std::string asked = *parts.pictured;
  CardFace now = CardArt::Load(asked, [token, asked, shown](CardFace face) {
    // Read from the token and not captured as `this`, so that after a `Trade` the art reaches the
    // element that now has the card.
    LiveCardElement* card = token->Card;
    // Much can change while a load runs: the element may be gone, a later `Show` may have put in
    // its own token, or `LetGo` may have emptied the name. The delivered texture then has no taker
    // and is released here.
    if (!card || card->parts_->awaited != token || face.ResourceName != asked ||
        card->parts_->pictured != asked || card->printing_ != shown) {
      CardArt::Release(face.Texture);
      return;
    }
    if (card->parts_->held) CardArt::Release(card->art_);
    card->art_ = std::move(face.Texture);
    card->parts_->held = true;
    card->Lay();
  });
  art_ = std::move(now.Texture);
  parts.held = true;
  CardArt::Release(previous);
  Lay();
}

void LiveCardElement::Show(const wire::CatalogueEntry& shown,
                           std::shared_ptr<render::Texture> artOnly, wire::Finish finished) {
  Parts& parts = *parts_;
  printing_ = shown;
  finish_ = finished;
  // This art is the caller's. Without a name or a hold, `Retier` and `LetGo` leave it alone, and
  // the emptied token stops an earlier load from replacing it.
  parts.pictured.reset();
  if (parts.awaited) parts.awaited->Card = nullptr;
  parts.awaited.reset();
  parts.letGo = false;
  if (parts.held) CardArt::Release(art_);
  parts.held = false;
  art_ = std::move(artOnly);
  Lay();
}

void LiveCardElement::LetGo() {
  Parts& parts = *parts_;
  // Art given by the caller stays. So does the printing, from which `Watch` can load the art
  // again.
  if (!parts.held || !parts.pictured) return;
  CardArt::Release(art_);
  parts.held = false;
  art_.reset();
  parts.pictured.reset();
  parts.letGo = true;
}

void LiveCardElement::SetFoil(std::optional<LiveCardFoil> foil) {
  parts_->shownFoil = std::move(foil);
  // Without a material there is nothing to change yet; `Bind` applies the foil when it makes one.
  if (!parts_->material) return;
  Foil();
  Repaint();
}

const std::shared_ptr<render::Material>& LiveCardElement::Material() const {
  return parts_->material;
}

const std::shared_ptr<render::Material>& LiveCardElement::FoilMaterial() const {
  return parts_->foilMaterial;
}

void LiveCardElement::SetWhole(bool whole) {
  if (whole == whole_) return;
  whole_ = whole;
  Size();
  Repaint();
}

void LiveCardElement::SetDrawing(LiveCardDrawing drawing) {
  cache_->SetDrawing(drawing);
  Size();
}

void LiveCardElement::Lay() {
  if (!printing_) return;
  const words::GameLanguage language = words::Narration::CardLanguage();
  if (face_ && face_->Printing() == *printing_ && face_->Language() == language) {
    if (face_->Art() == art_) {
      // With face and art unchanged, only the finish can differ, so the foil is redone and the
      // cached drawing kept.
      if (parts_->foiled == finish_ || !parts_->material) return;
      Foil();
      Repaint();
      return;
    }
    face_ = face_->Over(art_);
  } else {
    face_ = LiveCardFace::Of(*printing_, language, art_);
  }
  Bind();
}

void LiveCardElement::Bind() {
  // Off a panel nothing is made; the face waits until `Watch` calls this again.
  if (!face_ || !Panel()) return;
  Parts& parts = *parts_;
  if (!parts.material) {
    if (!render::Shader::Find(ShaderName))
      throw InvalidOperationError(
          "there is no shader called Quennath/UI/LiveCard; it is "
          "assets/shaders/interface/live_card.shader");
    parts.material = render::Material::Create(ShaderName, "Live card");
  }
  // The face goes in first and the size comes last, so that what `Size` has drawn is this face,
  // with the materials already bound.
  cache_->Show(face_);
  cache_->Bind(parts.material);
  Foil();
  Size();
}

void LiveCardElement::Foil() {
  Parts& parts = *parts_;
  const std::optional<std::string_view> serial = SerialOf(printing_);
  const LiveCardFoil* foil =
      parts.shownFoil ? &*parts.shownFoil : LiveCardFoil::For(serial, finish_);
  parts.foiled = finish_;
  if (foil) {
    if (!parts.foilMaterial)
      parts.foilMaterial = render::Material::Create(LiveCardFoil::Shader, "Live card foil");
    const bool hidden = printing_ && CardArt::Hides(*printing_);
    foil->Apply(*parts.foilMaterial, face_.get(), hidden ? std::nullopt : serial);
    cache_->Bind(parts.foilMaterial);
    if (parts.material) ShowHolo(*parts.material, true);
    // Sets the sight and the clock at once, so that the first picture does not wait for the timer.
    Shimmer();
    // `Foil` runs at every bind, and a second timer must not be started beside a running one.
    if (!parts.shimmer.IsRunning())
      parts.shimmer = ui::Every(*this, Milliseconds(ShimmerEvery), [this] { Shimmer(); });
  } else {
    // The foil material is kept for a later foil; only its use and its timer stop.
    if (parts.material) ShowHolo(*parts.material, false);
    Destroy(parts.shimmer);
  }
}

Int2 LiveCardElement::Seen() const {
  // Taken in world space, so that a scale on the element or on a parent counts.
  const Rect content = WorldTransform().Bounds(ContentRect());
  if (!(content.Width > 0 && content.Height > 0)) return Int2{0};
  Vec2 card;
  if (whole_) {
    // The size is that of the entire card, even where the box crops it, because the cache draws
    // the card uncropped.
    card = WholeCard::Fitted({0, 0, content.Width, content.Height}).Size();
  } else if (content.Width / content.Height > WholeCard::Aspect) {
    card = {content.Width, content.Width / WholeCard::Aspect};
  } else {
    card = {content.Height * WholeCard::Aspect, content.Height};
  }
  // A width of 100 units, doubled by the transform, on a panel with 1.5 pixels per unit is 300
  // pixels.
  const float perPoint = Panel() ? Panel()->PixelsPerUnit() : 1;
  return {Rounded(card.x * perPoint), Rounded(card.y * perPoint)};
}

void LiveCardElement::Size() {
  if (!face_ || !Panel()) return;
  const Int2 seen = Seen();
  if (seen.x <= 0 || seen.y <= 0) return;
  Parts& parts = *parts_;
  if (parts.traded) {
    // Cleared before the call, because a new art tier can lead back into `Size` from inside it.
    parts.traded = false;
    cache_->WantExactly(seen);
  } else {
    cache_->Want(seen);
  }
  if (cache_->Settling() && !parts.settle.IsRunning())
    parts.settle = ui::After(*this, Milliseconds(SettleCheck), [this] {
      // Emptied first, so that `Size` can start another check while the cache is still settling.
      // Each check repeats the size to the cache, which needs `Settle` repeats before it draws
      // exactly.
      parts_->settle = {};
      Size();
    });
  Repaint();
}

void LiveCardElement::Paint(ui::Canvas& canvas) { DrawFace(canvas); }

void LiveCardElement::DrawFace(ui::Canvas& canvas) {
  if (!face_ || !parts_->material) return;
  // Done before the mesh is handed over, so that the mesh samples a foil of the current size and
  // state.
  DrawFoil();
  const Rect content = ContentRect();
  if (!(content.Width > 0 && content.Height > 0)) return;
  const Color tint = Color::FromBytes(0, 0, 0, 255);
  if (whole_) return WholeCard::Draw(canvas, content, tint, nullptr, parts_->material);

  // The covering card, cropped evenly on its long side.
  const Vec2 cover = content.Width / content.Height > WholeCard::Aspect
                         ? Vec2{content.Width, content.Width / WholeCard::Aspect}
                         : Vec2{content.Height * WholeCard::Aspect, content.Height};
  // The share cut from each end, 0 on the side that fits: a box 300 wide over a card 400 wide
  // gives a = 0.125, so u runs from 0.125 to 0.875.
  const float a = (1 - content.Width / cover.x) * 0.5F;
  const float b = (1 - content.Height / cover.y) * 0.5F;
  ui::CanvasMesh mesh{.Material = parts_->material};
  const float x = content.X, y = content.Y, w = content.Width, h = content.Height;
  mesh.Vertices = {{.At = {x, y}, .Tint = tint, .Uv = {a, 1 - b}},
                   {.At = {x + w, y}, .Tint = tint, .Uv = {1 - a, 1 - b}},
                   {.At = {x + w, y + h}, .Tint = tint, .Uv = {1 - a, b}},
                   {.At = {x, y + h}, .Tint = tint, .Uv = {a, b}}};
  mesh.Indices = {0, 1, 2, 0, 2, 3};
  canvas.Mesh(std::move(mesh));
}

void LiveCardElement::DrawFoil() {
  Parts& parts = *parts_;
  // The foil material can be left from an earlier foil, so the switch on the element's material
  // decides.
  if (!parts.material || !parts.foilMaterial || parts.material->GetFloat(kHoloOn) < 0.5F) return;
  const ProfileSection::Scope timed(DrawFoilMarker);
  const Int2 size = cache_->Size().x < 1 ? kFoilWithoutCache : cache_->Size();
  if (!parts.foilPicture || parts.foilPicture->Size() != size) {
    // Given up before the next is asked for, so that this element does not hold two at once.
    parts.foilPicture.reset();
    parts.foilPicture = render::TemporaryTarget({.Name = "Live card foil",
                                                 .Size = size,
                                                 .Format = render::TextureFormat::Rgba8,
                                                 .Srgb = false,
                                                 .Premultiplied = true,
                                                 .Filter = render::Filter::Bilinear,
                                                 .Wrap = render::Wrap::Clamp});
    parts.material->Set(kHoloTex, parts.foilPicture);
  }
  const std::optional<int> flat = parts.foilMaterial->FindPass(kFlatPass);
  {
    render::Pass pass({.Targets = {parts.foilPicture}, .Space = render::ColorSpace::Display});
    // A foil shader without the named pass is drawn with its pass 0.
    pass.Cover(*parts.foilMaterial, flat.value_or(0));
  }
  parts.foilPicture->MarkChanged();
  // Noted after drawing, so that `Shimmer` can tell whether the material has changed since.
  parts.foilDrawn = parts.foilMaterial->Revision();
  ++foilsDrawn;
}

void LiveCardElement::Shimmer() {
  Parts& parts = *parts_;
  if (!parts.material) return;
  const float clock = LiveCardFoil::Clock();
  // The pointer tilts the foil: at the bottom right corner, (1, 1), the sight is (0.32, -0.24).
  // Without a pointer it sways by itself, within 0.16 sideways and 0.1 up and down.
  const Vec2 sight = parts.pointer
                         ? Vec2{parts.pointer->x * 0.32F, parts.pointer->y * -0.24F}
                         : Vec2{std::sin(clock * 0.45F) * 0.16F, std::cos(clock * 0.33F) * 0.1F};
  if (!parts.foilMaterial) return;
  // Set even for a foil out of sight, so that a paint asked for elsewhere finds current values.
  parts.foilMaterial->Set(kHoloSight, Vec4{sight, 1, 0});
  parts.foilMaterial->Set(kHoloClock, clock);
  // A foil scrolled out of sight costs nothing; its next move once back in view draws it again.
  const Rect seen = WorldRect().Intersection(WorldClip());
  if (!(seen.Width > 0 && seen.Height > 0)) return;
  // Nor does one faded out of sight.
  for (const ui::Element* at = this; at; at = at->Parent())
    if (at->Resolved().Opacity <= 0) return;
  // Once the foil has a picture, drawing it again is enough: the element shows the new texels
  // without being painted again, which would have its panel tessellate and compose it anew.
  if (!parts.foilPicture) return Repaint();
  if (parts.foilMaterial->Revision() != parts.foilDrawn) DrawFoil();
}

void LiveCardElement::Pointed(const ui::PointerMoveEvent& moved) {
  const Rect content = ContentRect();
  if (!(content.Width > 0 && content.Height > 0)) return;
  const Vec2 local = ToLocal(moved.Position);
  const Vec2 half = content.Size() / 2.F;
  // From centre to edge is 1: in a 200 × 280 box at the origin, the point (150, 70) becomes (0.5,
  // -0.5).
  parts_->pointer = (local - (content.Min() + half)) / half;
}

void LiveCardElement::Watch() {
  Parts& parts = *parts_;
  parts.watch = ui::Every(*this, Milliseconds(LanguageCheck), [this] { Refresh(); });
  if (parts.letGo && printing_) Show(*printing_, finish_);
  // Needed even after `Show`: if the reloaded art matches the face that was kept, `Lay` returns
  // early because there is no material yet.
  Bind();
}

void LiveCardElement::Unwatch() {
  Parts& parts = *parts_;
  // The printing, the face and a foil set by `SetFoil` stay for the next `Watch`. `foiled` is
  // emptied below because the next materials start without a foil.
  LetGo();
  Destroy(parts.shimmer);
  Destroy(parts.watch);
  Destroy(parts.settle);
  cache_->Dispose();
  parts.foilPicture.reset();
  parts.foilMaterial.reset();
  parts.material.reset();
  parts.foiled.reset();
}

void LiveCardElement::Refresh() {
  // At most one of the three is done in a check, and lost textures are redrawn only for a
  // displayed card.
  if (printing_ && (!face_ || face_->Language() != words::Narration::CardLanguage()))
    Lay();
  else if (!IsDisplayed())
    Stow();
  else if (cache_->Lost())
    Size();
}

void LiveCardElement::Stow() {
  // A screen that is not shown stays attached, and the menus keep every screen: without this, each
  // card of every screen visited would go on holding its drawn textures. The layout gives the card
  // its box again when it is shown, and that draws it anew.
  Parts& parts = *parts_;
  // Already stowed: `Refresh` comes here at each check for as long as the card is hidden.
  if (cache_->Size().x < 1 && !parts.foilPicture) return;
  Destroy(parts.settle);
  cache_->Release();
  if (parts.foilPicture) {
    parts.foilPicture.reset();
    // The picture was given up, so the material must not go on showing it.
    if (parts.material) parts.material->Set(kHoloTex, render::Texture::Black());
  }
}

void LiveCardElement::Retier() {
  if (!parts_->pictured || !printing_) return;
  // Loads again only when the new tier names another resource.
  if (CardArt::ArtResource(*printing_, cache_->ArtTier()) != *parts_->pictured)
    Show(*printing_, finish_);
}

void LiveCardElement::Subscribe() {
  // The connection is to one cache, so `Trade` cuts it and calls this again after the swap.
  parts_->tierMoved = cache_->ArtTierMoved().connect([this] { Retier(); });
}

void LiveCardElement::Trade(LiveCardElement& other) {
  if (&other == this) return;
  // Materials stay with their elements while the caches change places, so each is first taken off
  // the cache it is leaving. The tier signal is cut too, or it would call the wrong element.
  for (LiveCardElement* element : {this, &other}) {
    Parts& parts = *element->parts_;
    if (parts.material) element->cache_->Unbind(parts.material);
    if (parts.foilMaterial) element->cache_->Unbind(parts.foilMaterial);
    parts.tierMoved.disconnect();
  }
  // The drawings go with the cards, so a trade between boxes of one size can do without a redraw.
  std::swap(cache_, other.cache_);
  Subscribe();
  other.Subscribe();

  Parts& mine = *parts_;
  Parts& theirs = *other.parts_;
  std::swap(face_, other.face_);
  std::swap(printing_, other.printing_);
  std::swap(art_, other.art_);
  std::swap(mine.pictured, theirs.pictured);
  std::swap(mine.awaited, theirs.awaited);
  std::swap(mine.held, theirs.held);
  std::swap(mine.letGo, theirs.letGo);
  std::swap(finish_, other.finish_);
  // A foil shown in place of the finish's own belongs to the card, so it goes with it.
  std::swap(mine.shownFoil, theirs.shownFoil);
  for (LiveCardElement* element : {this, &other}) {
    Parts& parts = *element->parts_;
    // A load still under way now delivers to the element that took the card over.
    if (parts.awaited) parts.awaited->Card = element;
    // The materials did not move, so the foil has to be applied to them anew.
    parts.foiled.reset();
    parts.traded = element->face_ != nullptr;
  }
  // A loop of its own, so that both elements are fully traded before `Bind` draws or loads
  // anything.
  for (LiveCardElement* element : {this, &other}) {
    if (element->face_) {
      element->Bind();
      continue;
    }
    Parts& parts = *element->parts_;
    // This element gave its card away and got none: the foil stops, and the repaint leaves it
    // empty.
    Destroy(parts.shimmer);
    if (parts.material) ShowHolo(*parts.material, false);
    element->Repaint();
  }
}

// CardBackElement

CardBackElement::CardBackElement() { SetPicking(ui::Picking::Ignore); }

ui::Ref<CardBackElement> CardBackElement::In(ui::Element& holder) {
  const std::vector<ui::Ref<>> children(holder.Children().begin(), holder.Children().end());
  for (const ui::Ref<>& child : children)
    if (auto back = std::dynamic_pointer_cast<CardBackElement>(child)) return back;
  auto back = ui::Make<CardBackElement>();
  back->SetName("card-back");
  back->Style().Set(ui::style::Position, ui::Position::Absolute);
  back->Style().SetInset(0);
  holder.Insert(0, back);
  return back;
}

void CardBackElement::Out(ui::Element* holder) {
  if (!holder) return;
  // Copied for the same reason as in `LiveCardElement::Out`.
  const std::vector<ui::Ref<>> children(holder->Children().begin(), holder->Children().end());
  for (auto child = children.rbegin(); child != children.rend(); ++child)
    if (std::dynamic_pointer_cast<CardBackElement>(*child)) (*child)->RemoveFromParent();
}

void CardBackElement::SetPicture(std::shared_ptr<render::Texture> picture) {
  if (picture == picture_) return;
  picture_ = std::move(picture);
  Repaint();
}

void CardBackElement::Paint(ui::Canvas& canvas) {
  if (!picture_) return;
  // Shares the outline of a whole card, so that back and face have the same shape in the same box;
  // no material is passed.
  WholeCard::Draw(canvas, ContentRect(), Color::White(), picture_);
}

}  // namespace quennath::presentation
