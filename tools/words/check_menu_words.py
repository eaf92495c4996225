"""Fails on a menu word table, a menu phrase in code or a layout text that the menus would get wrong.

usage: check_menu_words.py [REPOSITORY]

Tables, under src/words/tables: en/menu_phrases.tsv is the set of English phrases and
en/menu_counted.tsv the many forms of those said of a count, each just after its one form. Every
other language's menu_phrases.tsv holds words for exactly those phrases, in their order, and
Russian's menu_few.tsv the few form of each counted phrase. No text is empty, starts or ends with a
space, or holds a tab or a line break; the words hold the places of their phrase ("{0}"), each
once and in the phrase's order (but in the few rows whose languages turn it), and no other brace;
the Latin letters of a phrase in capitals stay capitals in the languages without letter case;
a figure that a row writes itself is grouped as the language groups numbers; the words keep the
rules of translation_rules (kept as English, letter case, script); and the product's name stands
in the words as often, and in the same case, as in the phrase.

Code, under src: a literal given to MenuWords::Say, Format, Counted, SayCounted, Few, Put or
Placeholder is a phrase, and a counted pair is a one form and its own many form.

Layouts, under assets/UI: a text is translated only when it is exactly a phrase, so a text that
misses one by case or spaces would stay in English, and a text with a place would show "{0}".
Any other text is the layout's own and stays as written.
"""

import re
import sys
import unicodedata
import xml.parsers.expat
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from embed_word_tables import Mistake, read_table  # noqa: E402
import translation_rules  # noqa: E402

CODES = ["en", "es", "pt", "pt-BR", "it", "fr", "de", "nl", "ca", "da", "nb", "sv", "is", "ru",
         "ja", "ko", "zh-Hans"]
WITH_FEW_FORMS = {"ru"}
PRODUCT = ("Quennath", "QUENNATH")
# Words keep their phrase's places in order, but in these rows the languages named put the card
# before the number of its copies, or the total before the step.
REORDERED = {
    "{0} copies of '{1}'; a Main Deck holds at most {2} copies of any card":
        {"ru", "ja", "ko", "zh-Hans"},
    "{0} copies of '{1}'; a Nexus Deck holds at most {2} copy of any Legend or Wish":
        {"ru", "ja", "ko", "zh-Hans"},
    "MOVE {0} OF {1}": {"ko"},
}
# A figure that a row writes itself ("BOX ◆ 2,000") is grouped as the lookup groups a count it
# fills in, except that Russian writes a plain space where its counts take a no-break space.
GROUPING = {"en": ",", "ja": ",", "ko": ",", "zh-Hans": ",", "fr": "\u00a0", "nb": "\u00a0",
            "sv": "\u00a0", "ru": " "}
FIGURE = re.compile(r"\d{1,3}(?:,\d{3})+")
# The product's name is never inflected: it stands as a word of its own, but that these languages
# join it to the noun after it in one row, and Japanese and Korean set their particles onto it.
JOINED_PRODUCT = ("The clipboard doesn't hold a Quennath deck code.", {"de", "nl", "da", "nb"})
PARTICLES = ("ja", "ko")
PLACE = re.compile(r"\{(\d+)\}")
CALL = re.compile(r"\bMenuWords::(Say|Format|Counted|SayCounted|Few|Put|Placeholder)\s*\(")


def places(text):
    """The places in order, or None for a stray brace or a place that stands twice."""
    found = [int(number) for number in PLACE.findall(text)]
    if PLACE.sub("", text).count("{") or PLACE.sub("", text).count("}"):
        return None
    return found if len(found) == len(set(found)) else None


def text_faults(text):
    """What is wrong with a text, each as what it is: "empty"."""
    if text == "":
        yield "empty"
    elif text != text.strip(" "):
        yield "padded with a space"
    if "\t" in text or "\n" in text or "\r" in text:
        yield "broken by a tab or a line break"
    if places(text) is None:
        yield "marred by a brace that is not a place such as {0}, or by a place that stands twice"


class Tables:
    def __init__(self, folder):
        self.folder = folder
        self.faults = []
        english = self.read("en", "menu_phrases")
        self.phrases = [key for key, _ in english]
        self.counted = [key for key, _ in self.read("en", "menu_counted")]

    def read(self, language, table):
        path = self.folder / language / f"{table}.tsv"
        if not path.exists():
            return []
        try:
            return read_table(path)
        except Mistake as mistake:
            self.faults.append(str(mistake))
            return []

    def fault(self, language, table, line, message):
        self.faults.append(f"{self.folder / language / table}.tsv:{line}: {message}")

    def check(self):
        self.check_english()
        self.check_counted()
        for folder in sorted(p for p in self.folder.iterdir() if p.is_dir()):
            for path in sorted(folder.glob("menu_*.tsv")):
                self.check_language(folder.name, path.stem)
        return self.faults

    def check_english(self):
        if not self.phrases:
            self.fault("en", "menu_phrases", 1, "there are no English menu phrases")
        for line, (phrase, text) in enumerate(self.read("en", "menu_phrases"), 1):
            if text is not None:
                self.fault("en", "menu_phrases", line, f"{phrase!r} is its own words: write the "
                           "phrase alone, with no tab")
            for fault in text_faults(phrase):
                self.fault("en", "menu_phrases", line, f"the phrase {phrase!r} is {fault}")
            numbers = places(phrase) or []
            if sorted(numbers) != list(range(len(numbers))):
                self.fault("en", "menu_phrases", line,
                           f"{phrase!r} numbers its places from {{0}} with a gap")

    def check_counted(self):
        order = {phrase: index for index, phrase in enumerate(self.phrases)}
        last = -1
        for line, (many, text) in enumerate(self.read("en", "menu_counted"), 1):
            where = ("en", "menu_counted", line)
            if text is not None:
                self.fault(*where, f"{many!r} is a many form alone: write it with no tab")
            if many not in order:
                self.fault(*where, f"{many!r} is not one of the English menu phrases")
                continue
            if order[many] == 0:
                self.fault(*where, f"{many!r} has no one form before it")
                continue
            if order[many] < last:
                self.fault(*where, f"{many!r} stands out of the phrases' order")
            last = order[many]
            one = self.phrases[order[many] - 1]
            if sorted(places(one) or []) != sorted(places(many) or []):
                self.fault(*where, f"its one form {one!r} holds other places than {many!r}")

    def check_language(self, language, table):
        if language not in CODES:
            self.fault(language, table, 1, f"{language!r} is not the code of an interface language")
            return
        if language == "en":
            if table not in ("menu_phrases", "menu_counted"):
                self.fault(language, table, 1, "English has no menu table but its phrases and "
                           "its counted phrases")
            return
        if table == "menu_phrases":
            self.check_words(language, table, self.phrases)
        elif table == "menu_few" and language in WITH_FEW_FORMS:
            self.check_words(language, table, self.counted)
        else:
            self.fault(language, table, 1, f"{language} has no menu table {table!r}: it has "
                       "menu_phrases" + (" and menu_few" if language in WITH_FEW_FORMS else ""))
        if table == "menu_phrases" and language in WITH_FEW_FORMS:
            if not (self.folder / language / "menu_few.tsv").exists():
                self.fault(language, table, 1, f"{language} counts have a few form, and its "
                           "menu_few table is missing")

    def check_words(self, language, table, keys):
        kept = translation_rules.Kept(self.folder, language)
        if table == "menu_phrases":
            self.faults += kept.faults
            self.faults += [f"{language}/{table}: {fault}" for fault in kept.unknown("menu", keys)]
        rows = self.read(language, table)
        written = [key for key, _ in rows]
        asked = set(keys)
        for line, (key, words) in enumerate(rows, 1):
            if key not in asked:
                self.fault(language, table, line, f"{key!r} is not a phrase that it is asked for")
                continue
            if words is None:
                self.fault(language, table, line, f"{key!r} has no words")
                continue
            for fault in text_faults(words):
                self.fault(language, table, line, f"the words of {key!r} are {fault}")
            if places(words) is not None and sorted(places(words)) != sorted(places(key) or []):
                self.fault(language, table, line,
                           f"the words of {key!r} hold other places than the phrase")
            # The few forms are not English words, so only the case and the script hold for them.
            kept_english = kept if table == "menu_phrases" else None
            for rule in translation_rules.row_faults(language, kept_english, "menu", key, key,
                                                     words):
                self.fault(language, table, line, f"{key!r}: its row {rule}")
            if language in translation_rules.CASELESS and translation_rules.is_capitals(key) and \
                    any(c.isascii() and c.islower() for c in translation_rules.without_slots(words)):
                self.fault(language, table, line, f"the words of {key!r} hold Latin letters in "
                           "small letters, and the phrase is in capitals")
            if table == "menu_phrases":
                for fault in [*order_faults(language, key, words),
                              *product_faults(language, key, words)]:
                    self.fault(language, table, line, f"the words of {key!r} {fault}")
            for name in PRODUCT:
                if words.count(name) != key.count(name):
                    self.fault(language, table, line, f"the words of {key!r} write {name!r} "
                               f"{words.count(name)} times, and the phrase {key.count(name)}")
        present = set(written)
        missing = [key for key in keys if key not in present]
        for key in missing:
            self.fault(language, table, len(rows) + 1, f"there are no words for {key!r}")
        if not missing and [key for key in written if key in asked] != list(keys):
            self.fault(language, table, 1, "the rows do not stand in the order of the English "
                       "phrases")


def product_faults(language, phrase, words):
    if language in PARTICLES:
        return
    joined = phrase == JOINED_PRODUCT[0] and language in JOINED_PRODUCT[1]
    for name in PRODUCT:
        for found in re.finditer(name, words):
            before = words[found.start() - 1] if found.start() else " "
            after = words[found.end()] if found.end() < len(words) else " "
            if before.isalpha() or after.isalpha():
                yield f"inflect {name!r} or run it into another word"
            elif joined and after != "-":
                yield f"do not join {name!r} to the noun after it with a hyphen"
            elif not joined and after == "-":
                yield f"join {name!r} to another word with a hyphen, as only one row does"


def order_faults(language, phrase, words):
    """Places out of their phrase's order, and figures grouped other than the language groups."""
    asked, written = places(phrase), places(words)
    if asked is not None and written is not None and sorted(asked) == sorted(written):
        reordered = language in REORDERED.get(phrase, ())
        if reordered and written == asked:
            yield "keep the order of the phrase's places, and the language turns it"
        elif not reordered and written != asked:
            yield "hold the phrase's places in another order"
    separator = GROUPING.get(language, ".")
    for figure in FIGURE.findall(phrase):
        if figure.replace(",", separator) not in words:
            yield f"do not write {figure} grouped with {separator!r}"


ESCAPES = {"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a", "b": "\b",
           "f": "\f", "r": "\r", "v": "\v"}


def without_comments(source):
    """The source with each comment blanked out, line breaks kept, and literals left alone."""
    out, index, size = [], 0, len(source)
    while index < size:
        two = source[index:index + 2]
        if two == "//":
            end = source.find("\n", index)
            end = size if end < 0 else end
            out.append(" " * (end - index))
            index = end
        elif two == "/*":
            end = source.find("*/", index + 2)
            end = size if end < 0 else end + 2
            out.append("".join(c if c == "\n" else " " for c in source[index:end]))
            index = end
        elif source[index] in "\"'":
            end = literal_end(source, index)
            out.append(source[index:end])
            index = end
        else:
            out.append(source[index])
            index += 1
    return "".join(out)


def literal_end(source, start):
    if source[start] == '"' and start > 0 and source[start - 1] == "R":
        close = source.index("(", start)
        delimiter = source[start + 1:close]
        return source.index(f"){delimiter}\"", close) + len(delimiter) + 2
    quote, index = source[start], start + 1
    while index < len(source) and source[index] != quote:
        index += 2 if source[index] == "\\" else 1
    return index + 1


def arguments(source, open_paren):
    """The top-level arguments of the call whose '(' stands at `open_paren`, as source text."""
    depth, index, start, found = 0, open_paren, open_paren + 1, []
    while index < len(source):
        c = source[index]
        if c in "\"'":
            index = literal_end(source, index)
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                found.append(source[start:index].strip())
                return [argument for argument in found if argument]
        elif c == "," and depth == 1:
            found.append(source[start:index].strip())
            start = index + 1
        index += 1
    return None


def string_literal(argument):
    """The text of an argument that is only string literals, or None. Escapes are read."""
    pieces, index = [], 0
    while index < len(argument):
        if argument[index].isspace():
            index += 1
            continue
        prefix = re.match(r'(u8|u|U|L)?(R?)"', argument[index:])
        if not prefix:
            return None
        start = index + len(prefix.group(0)) - 1
        end = literal_end(argument, start)
        if prefix.group(2):
            close = argument.index("(", start)
            pieces.append(argument[close + 1:end - len(argument[start + 1:close]) - 2])
        else:
            pieces.append(unescape(argument[start + 1:end - 1]))
        index = end
    return "".join(pieces) if pieces else None


def unescape(body):
    out, index = [], 0
    while index < len(body):
        if body[index] != "\\":
            out.append(body[index])
            index += 1
            continue
        follower = body[index + 1]
        if follower in ESCAPES:
            out.append(ESCAPES[follower])
            index += 2
        elif follower in "uU":
            width = 4 if follower == "u" else 8
            out.append(chr(int(body[index + 2:index + 2 + width], 16)))
            index += 2 + width
        elif follower == "x":
            digits = re.match(r"[0-9a-fA-F]+", body[index + 2:]).group(0)
            out.append(chr(int(digits, 16)))
            index += 2 + len(digits)
        else:
            digits = re.match(r"[0-7]{1,3}", body[index + 1:]).group(0)
            out.append(chr(int(digits, 8)))
            index += 1 + len(digits)
    return "".join(out)


# Which arguments of each call are phrases, by the number of arguments it has.
PHRASE_ARGUMENTS = {
    "Say": {1: [0], 2: [1]},
    "Put": {2: [1]},
    "Placeholder": {2: [1]},
}


def code_faults(root, phrases, counted):
    known = set(phrases)
    before = {phrases[index]: phrases[index - 1] for index in range(1, len(phrases))}
    for file in sorted((root / "src").rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        source = without_comments(file.read_text(encoding="utf-8"))
        for call in CALL.finditer(source):
            name, line = call.group(1), source.count("\n", 0, call.start()) + 1
            where = f"{file.relative_to(root)}:{line}"
            given = arguments(source, call.end() - 1)
            if given is None:
                continue
            texts = [string_literal(argument) for argument in given]
            if name == "Format":
                chosen = [0]
            elif name in ("Counted", "SayCounted"):
                chosen = [1, 2] if len(given) == 3 else []
            elif name == "Few":
                chosen = [1] if len(given) == 2 else []
            else:
                chosen = PHRASE_ARGUMENTS[name].get(len(given), [])
            for index in chosen:
                if index < len(texts) and texts[index] is not None and texts[index] not in known:
                    yield f"{where}: {texts[index]!r} is not one of the menus' phrases"
            if name in ("Counted", "SayCounted", "Few"):
                many = texts[-1] if len(given) in (2, 3) else None
                if many is not None and many in known and many not in counted:
                    yield f"{where}: {many!r} is not the many form of a counted phrase"
                one = texts[1] if len(given) == 3 else None
                if one in known and many in counted and before.get(many) != one:
                    yield f"{where}: {one!r} is not the one form of {many!r}"


def layout_faults(root, phrases):
    known = set(phrases)
    near = {" ".join(phrase.split()).casefold(): phrase for phrase in phrases}
    for file in sorted((root / "assets" / "UI").rglob("*.xml")):
        parser = xml.parsers.expat.ParserCreate()
        found = []

        def start(tag, attributes, parser=parser, found=found):
            if "text" in attributes:
                found.append((parser.CurrentLineNumber, attributes["text"]))

        parser.StartElementHandler = start
        try:
            parser.Parse(file.read_bytes(), True)
        except xml.parsers.expat.ExpatError as error:
            yield f"{file.relative_to(root)}: {error}"
            continue
        for line, text in found:
            where = f"{file.relative_to(root)}:{line}"
            if text in known:
                continue
            if PLACE.search(text):
                yield f"{where}: {text!r} holds a place, which a layout text never fills"
            elif (phrase := near.get(" ".join(text.split()).casefold())) is not None:
                yield f"{where}: {text!r} is not the phrase {phrase!r}, so it is never translated"


def main(root):
    tables = Tables(root / "src" / "words" / "tables")
    faults = tables.check()
    faults += code_faults(root, tables.phrases, set(tables.counted))
    faults += layout_faults(root, tables.phrases)
    return faults


if __name__ == "__main__":
    found = main(Path(sys.argv[1] if len(sys.argv) > 1 else "."))
    sys.exit("\n".join(found) or None)
