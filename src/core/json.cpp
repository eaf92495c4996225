#include "core/json.h"

#include <algorithm>
#include <charconv>
#include <memory_resource>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <simdjson.h>

namespace quennath::json {
namespace {

namespace ondemand = simdjson::ondemand;

/// Room for a dense text and its values in one block. With several smaller ones, the allocator gave
/// their pages back to the system after every document, which more than doubled the time to parse.
constexpr std::size_t kArenaBytesPerTextByte = 12;
constexpr std::size_t kSmallestArena = 256;
constexpr std::size_t kLargestFirstBlock = 16 << 20;
constexpr std::size_t kTypicalOpenValues = 128;

template <class Number>
std::optional<Number> ReadWhole(std::string_view text) {
  Number number{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

/// The grammar alone, since a number too large for any type is still JSON.
bool IsNumber(std::string_view token) {
  const auto skip = [&token](char wanted) {
    if (!token.starts_with(wanted)) return false;
    token.remove_prefix(1);
    return true;
  };
  const auto skipDigits = [&token] {
    const std::size_t before = token.size();
    while (!token.empty() && token.front() >= '0' && token.front() <= '9') token.remove_prefix(1);
    return token.size() < before;
  };

  skip('-');
  if (!skip('0') && !skipDigits()) return false;
  if (skip('.') && !skipDigits()) return false;
  if (skip('e') || skip('E')) {
    if (!skip('+')) skip('-');
    if (!skipDigits()) return false;
  }
  return token.empty();
}

[[noreturn]] void Refuse(std::string_view reason) {
  throw JsonError(fmt::format("The text is not valid JSON: {}", reason));
}

/// Whether `text` holds more than `most` values, counted as the parser would count them, from its
/// separators outside strings. For text that is not JSON the count is what its brackets and
/// separators say, which bounds the work of finding that out all the same.
bool HoldsMoreValuesThan(std::string_view text, std::size_t most) {
  // Whether each open container is an array, innermost last.
  std::vector<bool> arrays;
  std::size_t values = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    switch (text[at]) {
      case '"':
        for (++at; at < text.size() && text[at] != '"'; ++at)
          if (text[at] == '\\') ++at;
        continue;
      case '[': {
        arrays.push_back(true);
        const std::size_t next = text.find_first_not_of(" \t\r\n", at + 1);
        if (next != std::string_view::npos && text[next] != ']') ++values;
        break;
      }
      case '{': arrays.push_back(false); break;
      case ']':
      case '}':
        if (!arrays.empty()) arrays.pop_back();
        break;
      case ':': ++values; break;
      case ',':
        if (!arrays.empty() && arrays.back()) ++values;
        break;
      default: continue;
    }
    if (values > most) return true;
  }
  return false;
}

}  // namespace

/// Builds the values of one text in an arena, which then holds all that they point to.
///
/// simdjson reads lazily and checks only what is visited, so every token is visited.
class Parser {
 public:
  explicit Parser(std::pmr::memory_resource& arena) : arena_(arena) {
    open_.reserve(kTypicalOpenValues);
  }

  const Value* Parse(std::string_view text) {
    const std::string_view framed = Frame(text);
    document_ =
        reader_.iterate(framed.data(), framed.size(), framed.size() + simdjson::SIMDJSON_PADDING);
    for (ondemand::value root : document_.get_array()) open_.push_back(Read(root, 0));
    if (open_.empty()) Refuse("it holds no value.");
    if (open_.size() > 1 || document_.current_location().error() != simdjson::OUT_OF_BOUNDS)
      Refuse("something follows the value.");
    return Keep<Value>(open_).data();
  }

 private:
  /// A padded copy of `text` between brackets. Inside an array a lone scalar reads like any other
  /// value, and every value has a token after it that shows where it ends.
  std::string_view Frame(std::string_view text) {
    const std::size_t size = text.size() + 2;
    auto* copy = static_cast<char*>(arena_.allocate(size + simdjson::SIMDJSON_PADDING, 1));
    copy[0] = '[';
    *std::ranges::copy(text, copy + 1).out = ']';
    std::fill_n(copy + size, simdjson::SIMDJSON_PADDING, ' ');
    return {copy, size};
  }

  Value Read(ondemand::value source, int depth) {
    Value value;
    value.raw_ = WithoutTrailingSpace(source.raw_json_token());
    switch (source.type().value()) {
      case ondemand::json_type::object: ReadContainer(Kind::Object, source, depth, value); break;
      case ondemand::json_type::array: ReadContainer(Kind::Array, source, depth, value); break;
      case ondemand::json_type::string:
        value.kind_ = Kind::String;
        value.string_ = ReadString(source, value.raw_);
        break;
      default: value.kind_ = KindOfBareToken(value.raw_);
    }
    return value;
  }

  void ReadContainer(Kind kind, ondemand::value& source, int depth, Value& container) {
    if (depth == Document::kMaximumDepth)
      Refuse(fmt::format("it nests deeper than {} levels.", Document::kMaximumDepth));

    const std::size_t first = open_.size();
    if (kind == Kind::Object) {
      for (ondemand::field member : source.get_object()) {
        const std::string_view name = ReadName(member);
        open_.emplace_back(Read(member.value(), depth + 1)).name_ = name;
      }
    } else {
      for (ondemand::value entry : source.get_array()) open_.push_back(Read(entry, depth + 1));
    }
    const auto children = Keep(std::span<const Value>(open_).subspan(first));
    open_.resize(first);

    container.kind_ = kind;
    container.children_ = children.data();
    container.count_ = static_cast<std::uint32_t>(children.size());
    container.raw_ = WithoutTrailingSpace({container.raw_.data(), NextToken()});
  }

  std::string_view ReadName(ondemand::field& member) {
    const char* start = member.key().raw();
    const char* end = start;
    while (*end != '"' && *end != '\\') ++end;
    return *end == '"' ? std::string_view(start, end) : KeepText(member.unescaped_key());
  }

  std::string_view ReadString(ondemand::value& source, std::string_view quoted) {
    if (quoted.find('\\') != std::string_view::npos) return KeepText(source.get_string());
    // Left unread, a string before a stray colon would be skipped as if it were a name.
    source.get_raw_json_string().value();
    return quoted.substr(1, quoted.size() - 2);
  }

  static Kind KindOfBareToken(std::string_view token) {
    if (token == "null") return Kind::Null;
    if (token == "true" || token == "false") return Kind::Bool;
    if (!IsNumber(token)) Refuse("a number or a literal is misspelt.");
    return Kind::Number;
  }

  const char* NextToken() {
    const char* token = nullptr;
    if (document_.current_location().get(token)) Refuse("it ends in the middle of a value.");
    return token;
  }

  template <class Item>
  std::span<const Item> Keep(std::span<const Item> items) {
    if (items.empty()) return {};
    auto* kept = static_cast<Item*>(arena_.allocate(items.size_bytes(), alignof(Item)));
    std::uninitialized_copy(items.begin(), items.end(), kept);
    return {kept, items.size()};
  }

  std::string_view KeepText(std::string_view text) {
    return {Keep<char>(text).data(), text.size()};
  }

  std::pmr::memory_resource& arena_;
  ondemand::parser reader_;
  ondemand::document document_;
  /// The children so far of every container that has not closed yet.
  std::vector<Value> open_;
};

std::optional<bool> Value::Bool() const {
  if (kind_ != json::Kind::Bool) return std::nullopt;
  return raw_.front() == 't';
}

std::optional<std::string_view> Value::String() const {
  if (kind_ != json::Kind::String) return std::nullopt;
  return string_;
}

std::optional<double> Value::Double() const {
  return kind_ == json::Kind::Number ? ReadWhole<double>(raw_) : std::nullopt;
}

std::optional<std::int32_t> Value::Int32() const {
  return kind_ == json::Kind::Number ? ReadWhole<std::int32_t>(raw_) : std::nullopt;
}

std::optional<std::int64_t> Value::Int64() const {
  return kind_ == json::Kind::Number ? ReadWhole<std::int64_t>(raw_) : std::nullopt;
}

const Value* Value::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  for (std::size_t index = count_; index-- > 0;)
    if (children_[index].name_ == name) return &children_[index];
  return nullptr;
}

Document Document::Parse(std::string_view text) {
  // Every value but the root takes a byte of its own and a separator or a closing bracket, so a
  // shorter text cannot hold too many, and the count is left to the long ones.
  if (text.size() >= 2 * kMostValues && HoldsMoreValuesThan(text, kMostValues))
    Refuse(fmt::format("it holds more than {} values.", kMostValues));
  const auto arena = std::make_shared<std::pmr::monotonic_buffer_resource>(
      std::clamp(text.size() * kArenaBytesPerTextByte, kSmallestArena, kLargestFirstBlock));
  try {
    return Document({arena, Parser(*arena).Parse(text)});
  } catch (const simdjson::simdjson_error& error) {
    Refuse(error.what());
  }
}

std::optional<Document> Document::TryParse(std::string_view text) {
  try {
    return Parse(text);
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

}  // namespace quennath::json
