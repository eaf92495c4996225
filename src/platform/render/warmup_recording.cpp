/*
 * Gathers the shader variants that are drawn while a recording is on, and turns such lists into
 * JSON text and back. Start empties the list and raises a flag, each NoteDrawn call then adds one
 * draw's shader, pass, keywords and state, and Stop lowers the flag and hands the list over. The
 * flag and the list are shared through ProcessState, so there is one recording at a time. Read and
 * Write name the same keys by hand, so a field that is added to one has to be added to the other.
 */
#include "platform/render/warmup_recording.h"

#include <utility>

#include "core/json.h"
#include "core/json_writer.h"
#include "core/process_state.h"
#include "platform/render/detail/shader_document.h"

namespace quennath::render {
namespace {

struct Recording {
  bool On = false;
  RecordedVariants Drawn;
};

Recording& Shared() { return ProcessState::Get<Recording>(); }

// Gives nothing unless all six keys are there with values of the right kind, so a state is never
// half filled from defaults. The blend factors and the depth test are taken as they stand.
std::optional<GraphicsState> StateOf(const json::Value& value) {
  GraphicsState state;
  const json::Value* target = value.Find("target");
  const json::Value* srgb = value.Find("srgb");
  const json::Value* source = value.Find("sourceBlend");
  const json::Value* destination = value.Find("destinationBlend");
  const json::Value* test = value.Find("depthTest");
  const json::Value* write = value.Find("depthWrite");
  if (!target || !srgb || !source || !destination || !test || !write) return std::nullopt;
  const auto format = target->Int32();
  // The cast below would take any number, so one below zero or above Depth is turned away here.
  if (!format || *format < 0 || *format > static_cast<int>(TextureFormat::Depth))
    return std::nullopt;
  if (!srgb->Bool() || !source->Int32() || !destination->Int32() || !test->Int32() ||
      !write->Bool())
    return std::nullopt;
  state.Target = static_cast<TextureFormat>(*format);
  state.Srgb = *srgb->Bool();
  state.SourceBlend = *source->Int32();
  state.DestinationBlend = *destination->Int32();
  state.DepthTest = *test->Int32();
  state.DepthWrite = *write->Bool();
  return state;
}

}  // namespace

// One malformed entry, keyword or state discards the whole collection, while a shader that cannot
// be found costs only its own entry.
std::optional<WarmupCollection> WarmupCollection::Read(std::string_view text) {
  const std::optional<json::Document> document = json::Document::TryParse(text);
  if (!document || !document->Root().IsObject()) return std::nullopt;
  const json::Value& root = document->Root();
  WarmupCollection collection;
  const json::Value* name = root.Find("name");
  const json::Value* platform = root.Find("platform");
  const json::Value* interface = root.Find("interface");
  const json::Value* variants = root.Find("variants");
  if (!name || !name->String() || !platform || !platform->String() || !interface ||
      !interface->String() || !variants || !variants->IsArray())
    return std::nullopt;
  collection.Name = *name->String();
  collection.Platform = *platform->String();
  collection.Interface = *interface->String();
  for (const json::Value& entry : variants->Children()) {
    const json::Value* shader = entry.Find("shader");
    const json::Value* pass = entry.Find("pass");
    const json::Value* keywords = entry.Find("keywords");
    const json::Value* states = entry.Find("states");
    if (!shader || !shader->String() || !pass || !pass->Int32() || !keywords ||
        !keywords->IsArray() || !states || !states->IsArray())
      return std::nullopt;
    RecordedVariant variant{.Pass = *pass->Int32()};
    for (const json::Value& keyword : keywords->Children()) {
      if (!keyword.String()) return std::nullopt;
      variant.Keywords.emplace_back(*keyword.String());
    }
    // The states are read before the shader is looked up, so a malformed one fails the text even
    // when its shader is gone.
    std::vector<GraphicsState> read;
    for (const json::Value& state : states->Children()) {
      const std::optional<GraphicsState> one = StateOf(state);
      if (!one) return std::nullopt;
      read.push_back(*one);
    }
    variant.Owner = Shader::Find(*shader->String());
    if (!variant.Owner) continue;
    // Added without a state first, so that a variant whose list of states is empty still gets into
    // the collection.
    collection.Variants.Add(variant);
    for (const GraphicsState& state : read) collection.Variants.Add(variant, state);
  }
  return collection;
}

std::string WarmupCollection::Write() const {
  json::Writer out({.Indented = true});
  out.BeginObject();
  out.Name("name").String(Name);
  out.Name("platform").String(Platform);
  out.Name("interface").String(Interface);
  out.Name("variants").BeginArray();
  for (const RecordedVariants::Entry& entry : Variants.Entries()) {
    // The name is read through Owner below, so an entry without one is passed over.
    if (!entry.Variant.Owner) continue;
    out.BeginObject();
    out.Name("shader").String(entry.Variant.Owner->Name());
    out.Name("pass").Int(entry.Variant.Pass);
    out.Name("keywords").BeginArray();
    for (const std::string& keyword : entry.Variant.Keywords) out.String(keyword);
    out.EndArray();
    out.Name("states").BeginArray();
    for (const GraphicsState& state : entry.States) {
      out.BeginObject();
      out.Name("target").Int(static_cast<int>(state.Target));
      out.Name("srgb").Bool(state.Srgb);
      out.Name("sourceBlend").Int(state.SourceBlend);
      out.Name("destinationBlend").Int(state.DestinationBlend);
      out.Name("depthTest").Int(state.DepthTest);
      out.Name("depthWrite").Bool(state.DepthWrite);
      out.EndObject();
    }
    out.EndArray();
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  return out.Take();
}

// Entries with 2, 0 and 1 states give 3, the bare one adding nothing. Only when the sum is 0 does
// the number of variants stand in for it.
int WarmupCollection::States() const {
  int states = 0;
  for (const RecordedVariants::Entry& entry : Variants.Entries())
    states += static_cast<int>(entry.States.size());
  return states < 1 ? Variants.Count() : states;
}

// Starting again in the midst of a recording throws away what it has gathered so far.
void DrawnVariants::Start() {
  Shared().On = true;
  Shared().Drawn = {};
}

RecordedVariants DrawnVariants::Stop() {
  Shared().On = false;
  // Leaves an empty list behind, so a second Stop without a Start gives an empty one.
  return std::exchange(Shared().Drawn, {});
}

bool DrawnVariants::Recording() { return Shared().On; }

void detail::NoteDrawn(const Shader& shader, int pass, int variant, const GraphicsState& state) {
  Recording& recording = Shared();
  if (!recording.On) return;
  // Looked up by name because Read will find it the same way. The comparison of addresses below
  // also turns away a name that finds nothing.
  std::shared_ptr<Shader> owner = Shader::Find(shader.Name());
  // A shader made in place rather than shipped cannot be found again by a later run.
  if (owner.get() != &shader) return;
  // The variant's number is written down as its keywords, the form in which Read and Write carry
  // it.
  recording.Drawn.Add({.Owner = std::move(owner),
                       .Pass = pass,
                       .Keywords = shader.Document().Passes[pass].KeywordsOf(variant)},
                      state);
}

}  // namespace quennath::render
