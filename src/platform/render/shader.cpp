/*
 * Looks shaders up by the name their document declares, and answers questions about the passes and
 * property defaults of each. A lookup goes through one process-wide Library, which walks the
 * assets, reads each document's name, and parses the text only when that shader is first
 * requested. The parsed document then becomes a Shader, which owns it together with the programs
 * built from it.
 */
#include "platform/render/shader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "core/log.h"
#include "core/process_state.h"
#include "platform/host/resources.h"
#include "platform/render/detail/program.h"
#include "platform/render/detail/shader_document.h"

namespace quennath::render {
namespace {

/// The shipped documents by declared name, each parsed when it is first asked for.
class Library {
 public:
  std::shared_ptr<Shader> Find(std::string_view name) {
    // A known name costs no walk of the assets, while a miss costs one each time.
    if (!entries_.contains(name)) Scan();
    const auto found = entries_.find(name);
    if (found == entries_.end()) return nullptr;
    // Bound by reference, so the parsed shader stays in the map. If Parse throws, the slot stays
    // null and the next Find parses again.
    auto& [asset, shader] = found->second;
    if (!shader) shader = Shader::Parse(asset.Read(), asset.Path);
    return shader;
  }

  std::vector<std::string> Names() {
    Scan();
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
  }

 private:
  struct Entry {
    host::Asset Asset;
    std::shared_ptr<Shader> Parsed;
  };

  // Repeated after a miss, since a folder may have been mounted meanwhile.
  void Scan() {
    // The path goes into seen_ before Add runs, so a nameless or duplicate document is reported
    // once, not at each scan.
    for (const host::Asset& asset : host::Assets::Under("shaders"))
      if (asset.Path.ends_with(".shader") && seen_.insert(asset.Path).second) Add(asset);
  }

  void Add(const host::Asset& asset) {
    const auto name = detail::DeclaredShaderName(asset.Read());
    if (!name) {
      log::Error("{}:1: the document has no @shader", asset.Path);
      return;
    }
    // try_emplace leaves an existing entry alone: the first document scanned keeps the name, and
    // the later one cannot be found by it.
    if (const auto [entry, added] = entries_.try_emplace(*name, Entry{.Asset = asset}); !added)
      log::Error("{}:1: {} is already called {}", asset.Path, entry->second.Asset.Path, *name);
  }

  std::map<std::string, Entry, std::less<>> entries_;
  std::set<std::string> seen_;
};

}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  return ProcessState::Get<Library>().Find(name);
}

std::vector<std::string> Shader::Names() { return ProcessState::Get<Library>().Names(); }

std::shared_ptr<Shader> Shader::Parse(std::string_view text, std::string_view path) {
  return std::make_shared<Shader>(detail::ParseShaderDocument(text, path));
}

// programs_ is built from *document_, so it must stay declared after it.
Shader::Shader(detail::ShaderDocument document)
    : document_(std::make_unique<detail::ShaderDocument>(std::move(document))),
      programs_(std::make_unique<detail::ShaderPrograms>(*document_)) {}

Shader::~Shader() = default;

const std::string& Shader::Name() const { return document_->Name; }

int Shader::Queue() const { return document_->Queue; }

// An index out of range, such as -1, answers false instead of reading outside the passes.
bool Shader::SeesTheModelOnlyInItsPosition(int pass) const {
  return pass >= 0 && pass < PassCount() &&
         document_->Passes[static_cast<std::size_t>(pass)].SeesTheModelOnlyInItsPosition;
}

bool Shader::TilesItsUvOnlyByItsMainTexture(int pass) const {
  return pass >= 0 && pass < PassCount() &&
         document_->Passes[static_cast<std::size_t>(pass)].TilesItsUvOnlyByItsMainTexture;
}

int Shader::PassCount() const { return static_cast<int>(document_->Passes.size()); }

std::optional<int> Shader::FindPass(std::string_view name) const {
  const auto& passes = document_->Passes;
  const auto found = std::ranges::find(passes, name, &detail::ShaderPass::Name);
  if (found == passes.end()) return std::nullopt;
  return static_cast<int>(found - passes.begin());
}

const PropertyValue* Shader::Default(PropertyId property) const {
  const detail::DeclaredProperty* declared = document_->FindProperty(property);
  return declared ? &declared->Default : nullptr;
}

}  // namespace quennath::render
