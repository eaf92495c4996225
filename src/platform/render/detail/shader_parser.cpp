/*
 * Turns the text of a shader document into a ShaderDocument, line by line. A line whose first word
 * starts with @ goes through a table to its handler; other lines are code and join the vertex
 * list, the fragment list or both, as the current section says. What comes before the first @pass
 * gathers in one pass, which is then copied as the start of each named pass; a document without
 * @pass yields that one pass unnamed. Included files run through the same loop and state. A failed
 * check throws, naming the line at hand.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "core/strings.h"
#include "platform/host/resources.h"
#include "platform/render/detail/shader_document.h"
#include "platform/render/shader.h"

namespace quennath::render::detail {
namespace {

// Matches do not overlap, since each search resumes behind the last one.
std::size_t CountOf(std::string_view text, std::string_view word) {
  std::size_t found = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + word.size()))
    ++found;
  return found;
}

/// Whether every use of each of `words` in the pass lies within `phrase`, which holds each of them
/// once, and the phrase comes at least once.
bool OnlyIn(const ShaderPass& pass, std::string_view phrase,
            std::initializer_list<std::string_view> words) {
  std::size_t phrases = 0;
  for (const auto* stage : {&pass.Vertex, &pass.Fragment}) {
    for (const SourceLine& line : *stage) {
      // A property's declaration uses nothing.
      if (line.Text.starts_with("uniform ")) continue;
      // Equal counts mean that no use stands outside the phrase. A line with the phrase once and
      // one more `inPosition` counts 2 against 1 and fails. The text is compared as written, so
      // other spacing, or a mention in a GLSL comment, counts against the pass too.
      const std::size_t here = CountOf(line.Text, phrase);
      for (const std::string_view word : words)
        if (CountOf(line.Text, word) != here * CountOf(phrase, word)) return false;
      phrases += here;
    }
  }
  return phrases > 0;
}

using Words = std::span<const std::string_view>;

// Bounds how deep files nest, so that one that includes itself fails instead of recursing without
// end.
constexpr int kDeepestInclude = 16;
constexpr int kMostVariants = 4096;
constexpr int kMostVectors = 256;

// In each list, a word's place is the number that a property gives for it.
constexpr std::string_view kBlendFactors[] = {"zero",
                                              "one",
                                              "dst-color",
                                              "src-color",
                                              "one-minus-dst-color",
                                              "src-alpha",
                                              "one-minus-src-color",
                                              "dst-alpha",
                                              "one-minus-dst-alpha",
                                              "src-alpha-saturate",
                                              "one-minus-src-alpha"};
// ShaderPass starts at place 4 here, less-equal, so a word put in before it would shift that
// default as well.
constexpr std::string_view kDepthTests[] = {"off",       "never",         "less",
                                            "equal",     "less-equal",    "greater",
                                            "not-equal", "greater-equal", "always"};
constexpr std::string_view kSwitches[] = {"off", "on"};
constexpr std::string_view kCulledFaces[] = {"off", "front", "back"};
// In the order of PlainTexture, since Sampler casts the place to it.
constexpr std::string_view kPlainTextures[] = {"white", "black", "clear"};

std::optional<int> PlaceIn(Words words, std::string_view word) {
  const auto found = std::ranges::find(words, word);
  if (found == words.end()) return std::nullopt;
  return static_cast<int>(found - words.begin());
}

/// The words of a directive, without its comment; none for a line of code.
std::vector<std::string_view> DirectiveWords(std::string_view line) {
  constexpr std::string_view kBlank = " \t\r";
  // Without a comment `find` gives npos, and `substr` keeps the whole line. The words are views
  // into the text, which has to outlive them.
  line = line.substr(0, line.find("//"));
  std::size_t start = line.find_first_not_of(kBlank);
  // The @ must come first but for blanks. Empty lines and lines that are all comment count as code
  // and are kept.
  if (start == line.npos || line[start] != '@') return {};
  std::vector<std::string_view> words;
  while (start != line.npos) {
    const std::size_t end = line.find_first_of(kBlank, start);
    // For the last word `end` may be npos; `substr` then stops at the line's end, and the search
    // from npos finds nothing, which ends the loop.
    words.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(kBlank, end);
  }
  return words;
}

/// Words of one line, with the spaces between them.
std::string Spanned(Words words) {
  // Joins by address, so the words must be views into one line, in order, and at least one. Runs
  // of blanks between them are kept.
  return {words.front().data(), words.back().data() + words.back().size()};
}

// Good for one document, because Parse moves the result out; ParseShaderDocument makes a new
// parser for each call.
class Parser {
 public:
  ShaderDocument Parse(std::string_view text, std::string_view path) {
    Read(text, path);
    // A missing @shader concerns the document as a whole, so the error points at its first line
    // rather than the last one read. An unnamed pass takes the same origin.
    origin_ = fmt::format("{}:1", path);
    // Reached only when no line held a directive, as Obey refuses any other directive before
    // @shader.
    if (document_.Name.empty()) Fail("the document has no @shader");
    if (!inNamedPass_) pass_.Origin = origin_;
    // The last pass has no further @pass to end it.
    EndPass();
    return std::move(document_);
  }

 private:
  enum class Section { Both, Vertex, Fragment };

  struct Directive {
    std::string_view Name;
    // Both limits leave out the directive itself. Obey checks them before the call, so the
    // handlers index `words` without checks of their own.
    std::size_t FewestWords;
    std::size_t MostWords;
    void (Parser::*Obey)(Words);
  };

  static const Directive* FindDirective(std::string_view name) {
    constexpr std::size_t kAny = 1000;
    static constexpr Directive kDirectives[] = {
        {"@shader", 1, kAny, &Parser::Name},
        {"@queue", 1, 1, &Parser::Queue},
        {"@float", 1, 2, &Parser::Float},
        {"@vector", 1, 5, &Parser::Vector},
        {"@color", 1, 5, &Parser::Tint},
        {"@texture", 1, 2, &Parser::Sampler},
        {"@vectors", 2, 2, &Parser::Vectors},
        {"@matrix", 1, 1, &Parser::Matrix},
        {"@keywords", 2, kAny, &Parser::Keywords},
        {"@include", 1, 1, &Parser::Include},
        {"@pass", 1, 1, &Parser::BeginPass},
        {"@vertex", 0, 0, &Parser::BeginVertex},
        {"@fragment", 0, 0, &Parser::BeginFragment},
        {"@outputs", 1, 1, &Parser::Outputs},
        {"@blend", 2, 4, &Parser::Blend},
        {"@depth-test", 1, 1, &Parser::DepthTest},
        {"@depth-write", 1, 1, &Parser::DepthWrite},
        {"@cull", 1, 1, &Parser::Cull},
    };
    const auto* found = std::ranges::find(kDirectives, name, &Directive::Name);
    return found == std::end(kDirectives) ? nullptr : found;
  }

  [[noreturn]] void Fail(std::string_view sentence) const {
    throw ShaderError(fmt::format("{}: {}", origin_, sentence));
  }

  void Read(std::string_view text, std::string_view path) {
    int number = 0;
    for (const std::string_view line : Split(text, '\n')) {
      // Set before the line is handled, because Fail, AddCode and BeginPass read it. An @include
      // leaves the inner file's last line here until the next line replaces it.
      origin_ = fmt::format("{}:{}", path, ++number);
      if (const auto words = DirectiveWords(line); !words.empty())
        Obey(words.front(), Words(words).subspan(1));
      else
        AddCode(std::string(line));
    }
  }

  void Obey(std::string_view name, Words words) {
    const Directive* directive = FindDirective(name);
    if (!directive) Fail(fmt::format("there is no directive {}", name));
    // The name is empty exactly until @shader has run, so this refuses both another directive
    // before it and a second @shader, one in an included file too.
    if (document_.Name.empty() != (name == "@shader")) Fail("@shader comes first, and once");
    if (words.size() < directive->FewestWords) Fail(fmt::format("{} lacks a value", name));
    if (words.size() > directive->MostWords) Fail(fmt::format("{} has too many values", name));
    (this->*directive->Obey)(words);
  }

  void AddCode(const std::string& text) {
    // Under Both the two tests hold, and the line joins each stage.
    if (section_ != Section::Fragment) pass_.Vertex.push_back({text, origin_});
    if (section_ != Section::Vertex) pass_.Fragment.push_back({text, origin_});
  }

  float Number(std::string_view word) const {
    const auto number = ParseDouble(word);
    if (!number) Fail(fmt::format("\"{}\" is not a number", word));
    return static_cast<float>(*number);
  }

  int WholeNumber(std::string_view word, int least, int most) const {
    const auto number = ParseInt32(word);
    if (!number || *number < least || *number > most)
      Fail(fmt::format("\"{}\" is not a whole number from {} to {}", word, least, most));
    return *number;
  }

  // Overwrites the first places and keeps the rest, so the vector passed in is the default: one
  // number 0.5 over ones gives (0.5, 1, 1, 1). The table lets at most four numbers through, which
  // keeps `place` inside the vector.
  Vec4 Numbers(Words words, Vec4 numbers) const {
    for (std::size_t place = 0; place < words.size(); ++place)
      numbers[place] = Number(words[place]);
    return numbers;
  }

  // A word of the list comes before a property of that name. A property gives its default, cut to
  // a whole number, along with its id: for @depth-test, 4.0 means less-equal.
  StateValue State(Words known, std::string_view word) const {
    if (const auto place = PlaceIn(known, word)) return {.Number = *place};
    const DeclaredProperty* property = document_.FindProperty(word);
    const float* number = property ? std::get_if<float>(&property->Default) : nullptr;
    if (!number) Fail(fmt::format("\"{}\" is neither a state nor a @float declared above", word));
    return {static_cast<int>(*number), property->Id};
  }

  void Declare(std::string_view type, std::string_view name, PropertyValue value,
               std::string_view suffix = {}) {
    // Passes already begun have copied the shared lines, so a later declaration would reach the
    // code of the current pass alone.
    if (inNamedPass_) Fail("properties are declared before the first @pass");
    if (document_.FindProperty(name)) Fail(fmt::format("{} is declared twice", name));
    document_.Properties.push_back({name, std::move(value)});
    // OnlyIn skips lines by this `uniform ` prefix; without it, declaring `_MainTex_ST` would
    // count as a use outside the phrase.
    AddCode(fmt::format("uniform {} {}{};", type, name, suffix));
  }

  void Name(Words words) { document_.Name = Spanned(words); }
  void Queue(Words words) { document_.Queue = WholeNumber(words[0], 0, 5000); }
  void Float(Words words) { Declare("float", words[0], Numbers(words.subspan(1), Vec4(0)).x); }
  void Vector(Words words) { Declare("vec4", words[0], Numbers(words.subspan(1), Vec4(0))); }
  void Matrix(Words words) { Declare("mat4", words[0], Mat4(1)); }

  void Tint(Words words) {
    const Vec4 channels = Numbers(words.subspan(1), Vec4(1));
    const Color color{channels.r, channels.g, channels.b, channels.a};
    // Keeps the colour both as written and linear, so that NumbersOf can choose for each draw.
    Declare("vec4", words[0], ColorValue{color, color.Linear()});
  }

  void Vectors(Words words) {
    const int count = WholeNumber(words[1], 1, kMostVectors);
    // `@vectors _Points 8` declares `uniform vec4 _Points[8];` with eight zero vectors as its
    // default.
    Declare("vec4", words[0], std::vector<Vec4>(count, Vec4(0)), fmt::format("[{}]", count));
  }

  void Sampler(Words words) {
    const auto plain = PlaceIn(kPlainTextures, words.size() > 1 ? words[1] : "white");
    if (!plain) Fail("a texture's default is white, black or clear");
    // The default is a null texture, which FindTexture treats as none, so that the fallback is
    // bound.
    Declare("sampler2D", words[0], std::shared_ptr<Texture>());
    // Declare has either thrown or just appended this property, so it is the last one.
    document_.Properties.back().Fallback = static_cast<PlainTexture>(*plain);
  }

  // Each call adds one list, and so one digit of the variant's number. A "-" gets an empty name,
  // which KeywordsOf leaves out.
  void Keywords(Words words) {
    auto& choice = pass_.Choices.emplace_back();
    for (const std::string_view word : words)
      choice.push_back({word == "-" ? "" : std::string(word), word});
    // Checking after each list also keeps the product within an int: it is at most 4096 before a
    // list, and a line has at most 1000 words.
    if (pass_.VariantCount() > kMostVariants)
      Fail(fmt::format("the pass would have more than {} variants", kMostVariants));
  }

  void Include(Words words) {
    const auto asset = host::Assets::Find(fmt::format("shaders/{}", words[0]));
    if (!asset) Fail(fmt::format("there is no {} to include", words[0]));
    // Counts nesting and not files, since the depth drops again after each one; a document may
    // include more than 16 in turn.
    if (++includeDepth_ > kDeepestInclude) Fail(fmt::format("{} includes itself", words[0]));
    // A stage that the file begins ends with it.
    const Section section = section_;
    Read(asset->Read(), asset->Path);
    section_ = section;
    --includeDepth_;
  }

  void BeginPass(Words words) {
    // The first @pass saves what has gathered so far as the shared part and puts out no pass for
    // it; each later one ends the pass before it.
    if (inNamedPass_)
      EndPass();
    else
      shared_ = pass_;
    // Comes after EndPass, so that the pass just ended is among those compared.
    if (std::ranges::count(document_.Passes, words[0], &ShaderPass::Name) > 0)
      Fail(fmt::format("there are two passes called {}", words[0]));
    // Also gives `pass_` a whole value again after EndPass has moved from it.
    pass_ = shared_;
    pass_.Name = words[0];
    pass_.Origin = origin_;
    section_ = Section::Both;
    inNamedPass_ = true;
  }

  void EndPass() {
    // Both answers need the complete code of the two stages, shared lines included, so they wait
    // until the pass ends.
    pass_.SeesTheModelOnlyInItsPosition = SeesTheModelOnlyInItsPosition(pass_);
    pass_.TilesItsUvOnlyByItsMainTexture = TilesItsUvOnlyByItsMainTexture(pass_);
    document_.Passes.push_back(std::move(pass_));
  }
  void BeginVertex(Words) { section_ = Section::Vertex; }
  void BeginFragment(Words) { section_ = Section::Fragment; }
  void Outputs(Words words) { pass_.Outputs = WholeNumber(words[0], 1, 4); }
  void DepthTest(Words words) { pass_.DepthTest = State(kDepthTests, words[0]); }
  void DepthWrite(Words words) { pass_.DepthWrite = State(kSwitches, words[0]); }
  void Cull(Words words) { pass_.Cull = State(kCulledFaces, words[0]); }

  void Blend(Words words) {
    // The table can only say two to four, so three is refused here.
    if (words.size() == 3) Fail("@blend takes two factors or four");
    const auto pair = [&](std::size_t first) {
      return std::array{State(kBlendFactors, words[first]), State(kBlendFactors, words[first + 1])};
    };
    pass_.Blend = pair(0);
    // With two factors any alpha factors are cleared, so a pass can undo four that were set in the
    // shared part.
    pass_.AlphaBlend = words.size() == 4 ? std::optional(pair(2)) : std::nullopt;
  }

  ShaderDocument document_;
  ShaderPass shared_;
  ShaderPass pass_;
  // Stays true from the first @pass on.
  bool inNamedPass_ = false;
  Section section_ = Section::Both;
  int includeDepth_ = 0;
  std::string origin_;
};

}  // namespace

// The phrase has no `uNormalMatrix`, so a single use of it makes the answer false.
bool SeesTheModelOnlyInItsPosition(const ShaderPass& pass) {
  // "uModel" also finds "uModelViewProjection" and "uModelView".
  return OnlyIn(pass, "uModelViewProjection * vec4(inPosition, 1.0)",
                {"uModel", "inPosition", "uNormalMatrix"});
}

bool TilesItsUvOnlyByItsMainTexture(const ShaderPass& pass) {
  return OnlyIn(pass, "inUv.xy * _MainTex_ST.xy + _MainTex_ST.zw", {"inUv", "_MainTex_ST"});
}

ShaderDocument ParseShaderDocument(std::string_view text, std::string_view path) {
  return Parser().Parse(text, path);
}

// Stops at the first @shader that has a name and checks nothing else, so it can name a document
// that ParseShaderDocument refuses.
std::optional<std::string> DeclaredShaderName(std::string_view text) {
  for (const std::string_view line : Split(text, '\n')) {
    const auto words = DirectiveWords(line);
    if (words.size() > 1 && words[0] == "@shader") return Spanned(Words(words).subspan(1));
  }
  return std::nullopt;
}

}  // namespace quennath::render::detail
