#include "wire/record/embedded_json.h"

#include <functional>

#include "core/json.h"
#include "core/json_writer.h"
#include "wire/record/member_types.h"

namespace quennath::wire {
namespace {

class EmbeddedJsonType final : public record::ComparedType<EmbeddedJson> {
 public:
  constexpr EmbeddedJsonType() : ComparedType("EmbeddedJson") {}

  void Read(const json::Value& source, void* value) const override {
    Of(value) = EmbeddedJson(source);
  }
  void Write(json::Writer& writer, const void* value) const override {
    writer.Raw(Of(value).Text());
  }
  void Print(std::string& text, const void* value) const override {
    if (!IsNull(value)) text += Of(value).Text();
  }
  std::uint32_t Hash(const void* value) const override {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(Of(value).Text()));
  }
  bool IsNull(const void* value) const override { return Of(value).IsNull(); }
};

}  // namespace

EmbeddedJson::EmbeddedJson(const json::Value& value) : text_(json::Compact(value)) {}

EmbeddedJson EmbeddedJson::Parse(std::string_view text) {
  return EmbeddedJson(json::Document::Parse(text).Root());
}

const record::Type& EmbeddedJson::TypeTable() {
  static constexpr EmbeddedJsonType kType;
  return kType;
}

}  // namespace quennath::wire
