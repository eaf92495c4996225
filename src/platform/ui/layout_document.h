#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/element.h"

namespace quennath::ui {

namespace detail {
struct Blueprint;
}

/// An XML description of an element tree, as docs/interface.md describes it. Immutable and shared;
/// main thread. Every mistake is thrown as a `SourceError`.
class LayoutDocument {
 public:
  /// The document at `path` beneath assets/UI ("screens/Login.xml"), parsed once; null when there
  /// is none.
  static std::shared_ptr<const LayoutDocument> Load(std::string_view path);
  /// `path` is what mistakes are reported under.
  static std::shared_ptr<const LayoutDocument> Parse(std::string_view text, std::string path);

  LayoutDocument(std::string path, std::shared_ptr<const detail::Blueprint> root);

  const std::string& Path() const { return path_; }
  /// A new plain element that stands for `<Layout>`: it carries the sheets and holds the rest.
  Ref<> Instantiate() const;
  /// Makes `holder` stand for `<Layout>` instead, as for a document that fills a panel's root.
  void InstantiateInto(Element& holder) const;

 private:
  std::string path_;
  std::shared_ptr<const detail::Blueprint> root_;
};

/// Carried by the element that an `<Instance>` made: the document it came from, so that a screen
/// can take an instance out of its tree and make more of the same.
struct InstanceOf {
  std::shared_ptr<const LayoutDocument> Document;
};

/// A new tree from the document at `path`. Throws `InvalidOperationError` when there is none.
Ref<> Instantiate(std::string_view path);

}  // namespace quennath::ui
