#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Text is UTF-8 everywhere. Nothing here depends on a locale, and a malformed byte reads as
/// U+FFFD.
namespace quennath::unicode {

inline constexpr char32_t kReplacement = U'\uFFFD';

/// The code point at `offset`, which is moved past it. `offset` lies inside `text`.
char32_t Next(std::string_view text, std::size_t& offset);
/// The code point that ends at `offset`, which is moved to its start. `offset` is above zero.
char32_t Previous(std::string_view text, std::size_t& offset);
void Append(std::string& text, char32_t codePoint);

bool IsValid(std::string_view text);
/// `bytes` with every malformed sequence replaced by U+FFFD.
std::string Sanitized(std::string_view bytes);

std::u32string ToUtf32(std::string_view text);
std::string FromUtf32(std::u32string_view text);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

std::size_t CodePointCount(std::string_view text);
/// The length that servers and length limits count.
std::size_t Utf16Length(std::string_view text);
/// The longest start of `text` that fits in `units` UTF-16 units without splitting a character.
std::string_view TruncateToUtf16(std::string_view text, std::size_t units);

bool IsWhiteSpace(char32_t codePoint);
bool IsLetter(char32_t codePoint);
bool IsDigit(char32_t codePoint);
bool IsUpper(char32_t codePoint);
/// Of the punctuation or the symbol categories ("!", "§", "€", "+").
bool IsPunctuationOrSymbol(char32_t codePoint);

std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

/// Case mapping is one character to one: "ß" stays "ß".
char32_t ToUpper(char32_t codePoint);
char32_t ToLower(char32_t codePoint);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);
/// Full case mapping in the conventions of a language, given by its code ("de", "tr", "pt-BR"):
/// one character may become several ("ß" is "SS") and Turkish "i" keeps its dot. A code that names
/// no language maps as the root language does.
std::string ToUpperIn(std::string_view text, std::string_view language);

}  // namespace quennath::unicode
