/*
 * Reads XML once into a tree of blueprints and builds elements from that tree as often as asked.
 * DocumentReader checks the markup and loads the sheets and nested documents that tags refer to,
 * so a missing source fails while parsing and not while instantiating. Fill then walks the
 * blueprints, making or finding an element for each and applying attributes, style block, sheets
 * and children in that order. The blueprints are shared as const, so instances do not disturb one
 * another's source.
 */
#include "platform/ui/layout_document.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "core/errors.h"
#include "core/process_state.h"
#include "platform/ui/detail/declaration.h"
#include "platform/ui/detail/element_style.h"
#include "platform/ui/detail/source_cache.h"
#include "platform/ui/element_kinds.h"
#include "platform/ui/source_error.h"
#include "platform/ui/style_sheet.h"

namespace quennath::ui {

/// One tag of a document, with all that it refers to loaded.
struct detail::Blueprint {
  SourceLine Where;
  std::string Tag;
  /// Of an `<Instance>`.
  std::shared_ptr<const LayoutDocument> Template;
  /// Of an `<Override>`: the name of the element that it changes.
  std::optional<std::string> Overridden;
  // In document order, without `style` and without the `src` or `element` that ReadTag has already
  // taken.
  std::vector<std::pair<std::string, std::string>> Attributes;
  Block Style;
  std::vector<std::shared_ptr<const StyleSheet>> Sheets;
  std::vector<Blueprint> Children;
};

namespace {

using detail::Blueprint;

class DocumentReader {
 public:
  DocumentReader(std::string_view text, std::string path) : path_(std::move(path)) {
    // Collected before parsing, so that the constructor can already name the line of an XML error.
    // The offsets ascend, as the search in LineAt needs.
    for (auto at = text.find('\n'); at != text.npos; at = text.find('\n', at + 1))
      lineEnds_.push_back(static_cast<std::ptrdiff_t>(at));
    const auto result = xml_.load_buffer(text.data(), text.size());
    if (!result) throw SourceError(LineAt(result.offset), result.description());
  }

  Blueprint Read() const {
    const pugi::xml_node root = xml_.document_element();
    // pugixml accepts several top-level elements, so a second one has to be turned away here.
    if (root.name() != std::string_view("Layout") || root.next_sibling())
      throw SourceError(LineOf(root), "a document is one <Layout>");
    return ReadTag(root);
  }

 private:
  SourceLine LineAt(std::ptrdiff_t offset) const {
    const auto before = std::ranges::lower_bound(lineEnds_, offset) - lineEnds_.begin();
    return {path_, static_cast<int>(before) + 1};
  }

  SourceLine LineOf(pugi::xml_node node) const { return LineAt(node.offset_debug()); }

  template <class Source>
  std::shared_ptr<const Source> LoadSource(pugi::xml_node node) const {
    const std::string_view path = node.attribute("src").value();
    // A SyntaxError is rethrown under the line of the tag that asked for the source, and a null
    // result becomes an error too, so what is returned is never null.
    try {
      if (auto source = Source::Load(path)) return source;
    } catch (const detail::SyntaxError& mistake) {
      throw SourceError(LineOf(node), mistake.what());
    }
    throw SourceError(LineOf(node), fmt::format("there is no file \"{}\" in assets/UI", path));
  }

  Blueprint ReadTag(pugi::xml_node node) const {
    Blueprint blueprint{.Where = LineOf(node), .Tag = node.name()};
    // Template and Overridden must be set before the loops below: ReadAttribute uses them to skip
    // the attribute already taken, and ReadChild to decide whether an <Override> may stand here.
    if (blueprint.Tag == "Instance") blueprint.Template = LoadSource<LayoutDocument>(node);
    // A missing attribute gives an empty name, not an absent one, so the tag still counts as an
    // override and ElementFor rejects it.
    if (blueprint.Tag == "Override") blueprint.Overridden = node.attribute("element").value();
    for (const pugi::xml_attribute attribute : node.attributes())
      ReadAttribute(attribute.name(), attribute.value(), blueprint);
    for (const pugi::xml_node child : node.children()) ReadChild(child, blueprint);
    return blueprint;
  }

  static void ReadAttribute(std::string_view name, std::string_view value, Blueprint& blueprint) {
    if ((name == "src" && blueprint.Template) || (name == "element" && blueprint.Overridden))
      return;
    if (name == "style") {
      blueprint.Style = detail::ParseBlock(value, blueprint.Where);
    } else {
      blueprint.Attributes.emplace_back(name, value);
    }
  }

  void ReadChild(pugi::xml_node child, Blueprint& parent) const {
    const std::string_view tag = child.name();
    if (child.type() != pugi::node_element)
      throw SourceError(parent.Where, "text belongs in a text attribute");
    if (tag == "Override" && !parent.Template)
      throw SourceError(LineOf(child), "an <Override> belongs in an <Instance>");
    // A <Style> makes no element. Its sheet goes to the parent, and Fill adds it before any child,
    // wherever the tag stood among them.
    if (tag == "Style") {
      parent.Sheets.push_back(LoadSource<StyleSheet>(child));
    } else {
      parent.Children.push_back(ReadTag(child));
    }
  }

  std::string path_;
  std::vector<std::ptrdiff_t> lineEnds_;
  pugi::xml_document xml_;
};

void SetAttributes(const Blueprint& blueprint, Element& element) {
  try {
    for (const auto& [name, value] : blueprint.Attributes) {
      if (!element.SetAttribute(name, value))
        throw Error(fmt::format("{} has no attribute {}", element.Type(), name));
    }
  } catch (const std::exception& mistake) {
    throw SourceError(blueprint.Where, mistake.what());
  }
}

/// The element that `blueprint` describes: a new one, or for an override one inside `parent`.
Ref<> ElementFor(const Blueprint& blueprint, Element& parent) {
  if (blueprint.Template) {
    // The nested document fills its own root here; the caller's Fill then lays the attributes,
    // style and children of the <Instance> tag over it.
    Ref<> made = blueprint.Template->Instantiate();
    made->Attach<InstanceOf>(InstanceOf{blueprint.Template});
    return made;
  }
  if (const auto& name = blueprint.Overridden) {
    // Asks each child in turn and takes the first match; `parent` itself is not asked.
    for (const Ref<>& child : parent.Children())
      if (Ref<> found = name->empty() ? nullptr : child->Find(*name)) return found;
    throw SourceError(blueprint.Where, fmt::format("the instance has nothing named \"{}\"", *name));
  }
  if (Ref<> made = ElementKinds::Create(blueprint.Tag)) return made;
  throw SourceError(blueprint.Where, fmt::format("there is no kind of element {}", blueprint.Tag));
}

void Fill(const Blueprint& blueprint, Element& element) {
  SetAttributes(blueprint, element);
  element.Styling().Declare(blueprint.Style);
  for (const auto& sheet : blueprint.Sheets) element.AddSheet(sheet);
  for (const Blueprint& inner : blueprint.Children) {
    const Ref<> child = ElementFor(inner, element);
    // A child is filled before it is added, so a new subtree joins its parent complete. An
    // overridden element already has its place in the tree and is not added again.
    Fill(inner, *child);
    if (!inner.Overridden) element.Add(child);
  }
}

}  // namespace

std::shared_ptr<const LayoutDocument> LayoutDocument::Load(std::string_view path) {
  return ProcessState::Get<detail::SourceCache<LayoutDocument>>().Load(path);
}

std::shared_ptr<const LayoutDocument> LayoutDocument::Parse(std::string_view text,
                                                            std::string path) {
  // The reader gets a copy of `path`, because the document takes the original on the next line.
  auto root = std::make_shared<const Blueprint>(DocumentReader(text, path).Read());
  return std::make_shared<LayoutDocument>(std::move(path), std::move(root));
}

LayoutDocument::LayoutDocument(std::string path, std::shared_ptr<const Blueprint> root)
    : path_(std::move(path)), root_(std::move(root)) {}

Ref<> LayoutDocument::Instantiate() const {
  Ref<> holder = Make();
  InstantiateInto(*holder);
  return holder;
}

void LayoutDocument::InstantiateInto(Element& holder) const { Fill(*root_, holder); }

Ref<> Instantiate(std::string_view path) {
  if (const auto document = LayoutDocument::Load(path)) return document->Instantiate();
  throw InvalidOperationError(fmt::format("There is no layout document assets/UI/{}.", path));
}

}  // namespace quennath::ui
