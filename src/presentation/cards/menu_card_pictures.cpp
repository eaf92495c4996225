#include <memory>
#include <utility>

#include "presentation/cards/live/live_card_element.h"
#include "presentation/cards/menu_card_face.h"

// The menus' faces draw their cards as live card elements. Kept apart from the face itself, so
// that what uses only the face's words and slots does not bring in the whole live card.
namespace quennath::presentation {
namespace {

class LivePictures final : public CardPictures {
 public:
  void Show(ui::Element& leaf, const wire::CatalogueEntry& printing, wire::Finish finish) override {
    LiveCardElement::In(leaf)->Show(printing, finish);
  }

  void ShowOver(ui::Element& leaf, const wire::CatalogueEntry& printing,
                std::shared_ptr<render::Texture> art, wire::Finish finish) override {
    LiveCardElement::In(leaf)->Show(printing, std::move(art), finish);
  }

  void Clear(ui::Element& leaf) override { LiveCardElement::Out(&leaf); }

  void Trade(ui::Element& leaf, ui::Element& other) override {
    LiveCardElement::In(leaf)->Trade(*LiveCardElement::In(other));
  }

  bool HasArt(ui::Element& leaf) const override {
    for (const ui::Ref<>& child : leaf.Children())
      if (const auto* live = dynamic_cast<const LiveCardElement*>(child.get()))
        return live->Art() != nullptr;
    return false;
  }
};

}  // namespace

MenuCardFace::MenuCardFace(ui::Ref<> root, CardFaceMode mode, std::span<const std::string> keywords)
    : MenuCardFace(std::move(root), mode, keywords, std::make_shared<LivePictures>()) {}

LiveCardElement* MenuCardFace::Live() const {
  if (!printed_) return nullptr;
  for (const ui::Ref<>& child : art_->Children())
    if (auto* live = dynamic_cast<LiveCardElement*>(child.get())) return live;
  return nullptr;
}

}  // namespace quennath::presentation
