"""Embeds the word tables into the program, and makes the `Phrase` enumeration.

usage: embed_word_tables.py TABLES_FOLDER OUTPUT_FOLDER

A table is the file TABLES_FOLDER/<language code>/<table>.tsv: UTF-8, one row a line, the key, a tab
and the text. The text is kept exactly as written, spaces at either end included; "\\t", "\\n" and
"\\\\" stand for a tab, a line break and a backslash. A line without a tab is a key with no text,
for tables that are sets. Empty lines and duplicate keys are mistakes, named with file and line.

The keys of en/duel_phrases.tsv, in file order, become the `Phrase` enumeration.

A text resource is the file TABLES_FOLDER/<name>.txt, embedded whole and byte for byte; the program
reads it by its name through `WordText`.
"""

import sys
from pathlib import Path

PHRASE_TABLE = ("en", "duel_phrases")


class Mistake(Exception):
    pass


def unescape(text, where):
    out, index = [], 0
    while index < len(text):
        char = text[index]
        if char != "\\":
            out.append(char)
            index += 1
            continue
        follower = text[index + 1 : index + 2]
        if follower not in ("t", "n", "\\"):
            raise Mistake(f"{where}: a backslash stands before {follower!r}; write \\\\ for one")
        out.append({"t": "\t", "n": "\n", "\\": "\\"}[follower])
        index += 2
    return "".join(out)


def read_table(path):
    rows, seen = [], set()
    with open(path, encoding="utf-8", newline="\n") as file:
        lines = file.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, start=1):
        where = f"{path}:{number}"
        if line.endswith("\r"):
            raise Mistake(f"{where}: the line ends in a carriage return")
        if line == "":
            raise Mistake(f"{where}: the line is empty")
        key, tab, text = line.partition("\t")
        key, text = unescape(key, where), unescape(text, where)
        if key in seen:
            raise Mistake(f"{where}: the key {key!r} stands twice")
        seen.add(key)
        rows.append((key, text if tab else None))
    return rows


def literal(text):
    out = ['"']
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\?':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F:
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    out.append('"')
    return "".join(out)


def identifier(text):
    return "".join(c if c.isalnum() else "_" for c in text)


def write_if_changed(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main(tables_folder, output_folder):
    tables = {}
    for path in sorted(Path(tables_folder).glob("*/*.tsv")):
        tables[(path.parent.name, path.stem)] = read_table(path)

    source = [
        "// Written by the build from the word tables. Do not edit.",
        '#include "words/tables/word_tables.h"',
        "",
        "#include <array>",
        "#include <utility>",
        "",
        "namespace quennath::words {",
        "namespace {",
        "",
    ]
    index = []
    for (language, table), rows in tables.items():
        name = f"k_{identifier(language)}_{identifier(table)}"
        source.append(f"constexpr std::array<WordRow, {max(len(rows), 1)}> {name}{{{{")
        for key, text in rows:
            has = "true" if text is not None else "false"
            source.append(f"    {{{literal(key)}, {literal(text or '')}, {has}}},")
        source.append("}};")
        index.append((language, table, name, len(rows)))
    texts = []
    for path in sorted(Path(tables_folder).glob("*.txt")):
        name = f"k_text_{identifier(path.stem)}"
        with open(path, encoding="utf-8", newline="") as file:
            content = file.read()
        source.append(f"constexpr std::string_view {name} = {literal(content)};")
        texts.append((path.stem, name))
    source.append(f"constexpr std::array<std::pair<std::string_view, std::string_view>, {max(len(texts), 1)}> kTexts{{{{")
    for stem, name in texts:
        source.append(f"    {{{literal(stem)}, {name}}},")
    source.append("}};")
    source += ["", "struct Entry {", "  std::string_view Language, Table;", "  std::span<const WordRow> Rows;", "};", ""]
    source.append(f"constexpr std::array<Entry, {max(len(index), 1)}> kTables{{{{")
    for language, table, name, count in index:
        source.append(f"    {{{literal(language)}, {literal(table)}, std::span({name}).first({count})}},")
    source += [
        "}};",
        "",
        "}  // namespace",
        "",
        "std::span<const WordRow> WordTable(std::string_view language, std::string_view table) {",
        "  for (const Entry& entry : kTables) {",
        "    if (entry.Language == language && entry.Table == table) return entry.Rows;",
        "  }",
        "  return {};",
        "}",
        "",
        "std::optional<std::string_view> WordText(std::string_view name) {",
        "  for (const auto& [stem, text] : kTexts) {",
        "    if (!stem.empty() && stem == name) return text;",
        "  }",
        "  return std::nullopt;",
        "}",
        "",
        "}  // namespace quennath::words",
        "",
    ]
    output = Path(output_folder)
    write_if_changed(output / "words" / "tables" / "word_tables.cpp", "\n".join(source))

    phrases = [key for key, _ in tables.get(PHRASE_TABLE, [])]
    header = [
        "// Written by the build from the English duel phrases. Do not edit.",
        "#pragma once",
        "",
        "#include <cstdint>",
        "",
        "namespace quennath::words {",
        "",
        "/// The keys of the duel's phrase templates, in the order of their table.",
        "enum class Phrase : std::int32_t {",
    ]
    for number, key in enumerate(phrases):
        if not key.isidentifier():
            raise Mistake(f"{tables_folder}/en/duel_phrases.tsv: {key!r} is not a name")
        header.append(f"  {key} = {number},")
    header += ["};", "", f"inline constexpr int kPhraseCount = {len(phrases)};", "", "}  // namespace quennath::words", ""]
    write_if_changed(output / "words" / "phrase.h", "\n".join(header))


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except Mistake as mistake:
        print(mistake, file=sys.stderr)
        sys.exit(1)
