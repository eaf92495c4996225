"""Rules that every translated row keeps, whichever table it stands in.

A fault is said as "LANGUAGE/TABLE: KEY: RULE", so that it names the language, the key and the rule.

- Kept as English: a row whose words are exactly its English ones stands in the language's
  as_english table ("duel:" and a phrase's name, "menu:" and a menu phrase, "card:" and a card
  text), and a row that table names is exactly its English words.
- Letter case: an English row wholly in capitals is wholly in capitals in every language that has
  capitals, and a row whose English is not in capitals is not in capitals either.
- Script: a row is written in its language's script; letters of another script never stand in it,
  and a language that is not written in Latin letters writes at least one letter of its own unless
  it keeps the English words or writes only short capital abbreviations and names.
"""

import unicodedata
from pathlib import Path

KEPT = "as_english"
PREFIXES = ("duel", "menu", "card")

# The scripts each language writes its words in. Latin letters may stand in every language (the
# product's name, abbreviations such as ELO); the first script named is the language's own.
LATIN = ("LATIN",)
SCRIPTS = {
    "ru": ("CYRILLIC", "LATIN"),
    "ja": ("HIRAGANA", "KATAKANA", "CJK", "LATIN"),
    "ko": ("HANGUL", "LATIN"),
    "zh-Hans": ("CJK", "LATIN"),
}
CASELESS = ("ja", "ko", "zh-Hans")
# Latin words that a language not written in Latin letters may keep: names and short abbreviations.
KEPT_NAMES = {"Quennath", "TCG", "VSync", "Nexus"}


def script_of(char):
    """The script of a letter, by the first word of its Unicode name; None for any other character."""
    if not unicodedata.category(char).startswith("L"):
        return None
    name = unicodedata.name(char, "")
    if name.startswith("FULLWIDTH LATIN"):
        return "LATIN"
    if name.startswith("CJK") or name.startswith("IDEOGRAPHIC"):
        return "CJK"
    if name.startswith("KATAKANA-HIRAGANA") or name.startswith("HALFWIDTH KATAKANA"):
        return "KATAKANA"
    return name.split(" ")[0]


def scripts_of(language):
    return SCRIPTS.get(language, LATIN)


def is_capitals(text):
    cased = [c for c in text if unicodedata.category(c) in ("Lu", "Ll", "Lt")]
    return bool(cased) and not any(unicodedata.category(c) == "Ll" for c in cased)


def cased_letters(text):
    return sum(1 for c in text if unicodedata.category(c) in ("Lu", "Ll", "Lt"))


def without_slots(text):
    """The text with every "{…}" taken out, so that slot names count as no letters."""
    out, depth = [], 0
    for char in text:
        if char == "{":
            depth += 1
        elif char == "}" and depth:
            depth -= 1
        elif not depth:
            out.append(char)
    return "".join(out)


def script_faults(language, text):
    own = scripts_of(language)
    letters = [c for c in without_slots(text) if script_of(c)]
    foreign = sorted({script_of(c) for c in letters} - set(own))
    if foreign:
        yield f"is in the wrong script: it holds {', '.join(s.lower() for s in foreign)} letters"
        return
    if own == LATIN or not letters or any(script_of(c) in own[:-1] for c in letters):
        return
    words = "".join(c if script_of(c) else " " for c in without_slots(text)).split()
    if not all(word in KEPT_NAMES or (word.isupper() and len(word) <= 5) for word in words):
        yield "is in the wrong script: it has no letter of its own script"


def case_faults(language, english, text):
    if language in CASELESS:
        return
    if is_capitals(english) and not is_capitals(text) and cased_letters(text):
        yield "is not in capitals, and its English is"
    elif not is_capitals(english) and cased_letters(english) > 1 and is_capitals(text) \
            and cased_letters(text) > 3:
        yield "is in capitals, and its English is not"


class Kept:
    """The rows a language keeps as English, by table prefix."""

    def __init__(self, tables, language):
        self.path = Path(tables) / language / f"{KEPT}.tsv"
        self.rows = {prefix: set() for prefix in PREFIXES}
        self.faults = []
        if not self.path.exists():
            return
        lines = self.path.read_text(encoding="utf-8").split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        for number, line in enumerate(lines, 1):
            prefix, colon, key = line.partition(":")
            if not colon or prefix not in self.rows or not key or "\t" in line:
                self.faults.append(f"{self.path}:{number}: a row is duel:, menu: or card: and its "
                                   "key, with no tab")
            elif key in self.rows[prefix]:
                self.faults.append(f"{self.path}:{number}: {line!r} stands twice")
            else:
                self.rows[prefix].add(key)

    def faults_of(self, prefix, key, english, text):
        listed = key in self.rows[prefix]
        if text == english and not listed:
            yield f"is its English words, and {KEPT} does not keep it"
        elif text != english and listed:
            yield f"is kept as English by {KEPT}, and its words differ"

    def unknown(self, prefix, keys):
        """Rows of the kept table that name no key of the table."""
        for key in sorted(self.rows[prefix] - set(keys)):
            yield f"{prefix}:{key}: is kept by {KEPT}, and is not a key of its table"


def row_faults(language, kept, prefix, key, english, text):
    """Every rule above that the row breaks, each as a sentence that ends the fault."""
    if kept is not None:
        yield from kept.faults_of(prefix, key, english, text)
    yield from case_faults(language, english, text)
    yield from script_faults(language, text)
