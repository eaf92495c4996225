"""Checks the duel's word tables. Run from the repository's root; prints each fault and fails.

Every language's duel phrases hold exactly the English keys, each with the slots of its English
template and no empty row. The tables that every language shares stand in English alone and name
known phrases. Counted forms, contractions, elisions and card text keep their own forms. Every
`Phrase::Name` written in the sources is a phrase.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from embed_word_tables import Mistake, read_table  # noqa: E402

TABLES = Path("src/words/tables")
PHRASES = "duel_phrases"
SHARED = ("duel_counted", "duel_terms", "duel_refusals")
OWN = ("duel_counts", "duel_contractions", "duel_elisions", "duel_cards")
# These count in forms beside the plural that their phrase table cannot hold.
COUNTING_IN_FORMS = ("ru",)
# What each key of the card tables is: the kind is the text of its row in en/duel_cards.
CARD_KINDS = ("name", "term", "label", "option", "line")
SLOT = re.compile(r"\{([^}]*)\}")
WRITTEN_PHRASE = re.compile(r"\bPhrase::([A-Za-z_]\w*)")


def slots_in(text):
    """As the program reads them: from each "{" to the first "}" after it."""
    slots, position = [], 0
    while True:
        start = text.find("{", position)
        if start < 0:
            return slots
        end = text.find("}", start + 1)
        if end < 0:
            return slots
        slots.append(text[start + 1 : end])
        position = end + 1


def read_all():
    tables, faults = {}, []
    for path in sorted(TABLES.glob("*/*.tsv")):
        if not path.stem.startswith("duel_"):
            continue
        try:
            tables[(path.parent.name, path.stem)] = read_table(path)
        except Mistake as mistake:
            faults.append(str(mistake))
    return tables, faults


def check_english(phrases):
    for key, text in phrases:
        if not key.isidentifier():
            yield f"en/{PHRASES}: {key!r} is not a name"
        if not text:
            yield f"en/{PHRASES}: {key} has no text"
            continue
        for slot in slots_in(text):
            if not re.fullmatch(r"[a-z]+", slot):
                yield f"en/{PHRASES}: {key} has the slot {{{slot}}}, which is not a lower-case word"
        if len(set(slots_in(text))) != len(slots_in(text)):
            yield f"en/{PHRASES}: {key} names a slot twice"


def check_translation(language, rows, english):
    where = f"{language}/{PHRASES}"
    keys = [key for key, _ in rows]
    for key in sorted(set(english) - set(keys)):
        yield f"{where}: {key} is missing"
    for key, text in rows:
        if key not in english:
            yield f"{where}: {key} is not a duel phrase"
        elif not text:
            yield f"{where}: {key} has no text"
        elif sorted(slots_in(text)) != sorted(slots_in(english[key])):
            yield (f"{where}: {key} has the slots {sorted(slots_in(text))}, "
                   f"and the English {sorted(slots_in(english[key]))}")


def check_shared(tables, english):
    for (language, table) in tables:
        if table in SHARED and language != "en":
            yield f"{language}/{table}: every language shares this table; it stands in en alone"
    for key, text in tables.get(("en", "duel_counted"), []):
        if text is not None:
            yield f"en/duel_counted: {key} is a row of a set and takes no text"
        if key not in english:
            yield f"en/duel_counted: {key} is not a duel phrase"
        elif slots_in(english[key]) != ["n"]:
            yield f"en/duel_counted: {key} is said of a count and must hold the one slot {{n}}"
    for table in ("duel_terms", "duel_refusals"):
        for key, text in tables.get(("en", table), []):
            if text not in english:
                yield f"en/{table}: {key} names {text!r}, which is not a duel phrase"
            elif slots_in(english[text]):
                yield f"en/{table}: {key} names {text}, which has slots"


def check_own(language, table, rows, english, counted):
    where = f"{language}/{table}"
    if table == "duel_counts":
        wanted = {f"{phrase}.{form}" for phrase in counted for form in ("One", "Few")}
        for key in sorted(wanted - {key for key, _ in rows}):
            yield f"{where}: {key} is missing"
        for key, text in rows:
            if key not in wanted:
                yield f"{where}: {key} is not a form of a counted phrase"
            elif not text or slots_in(text) != ["n"]:
                yield f"{where}: {key} must hold the one slot {{n}}"
    elif table == "duel_contractions":
        for key, text in rows:
            fields = (text or "").split("|")
            if len(fields) != 3 or not all(fields):
                yield f"{where}: {key} is not preposition|article|fused"
            elif any(field != field.lower() for field in fields):
                yield f"{where}: {key} is written in small letters"
            elif not (fields[1].endswith(" ") or fields[1].endswith("'")):
                yield f"{where}: {key} has an article that ends in neither a space nor an apostrophe"
    elif table == "duel_elisions":
        for key, text in rows:
            if text is not None:
                yield f"{where}: {key} is a row of a set and takes no text"
    elif table == "duel_cards" and language == "en":
        # English card text is never translated: its table names each key's kind instead.
        for key, text in rows:
            if text not in CARD_KINDS:
                yield f"{where}: {key!r} is of the kind {text!r}, not one of {', '.join(CARD_KINDS)}"
    elif table == "duel_cards":
        for key, text in rows:
            if not text or key != key.strip() or text != text.strip():
                yield f"{where}: {key!r} is empty or has blanks at an end"


def check_written_phrases(english):
    for root in ("src", "tests"):
        for path in sorted(Path(root).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for number, line in enumerate(text.splitlines(), 1):
                for name in WRITTEN_PHRASE.findall(line):
                    if name not in english:
                        yield f"{path}:{number}: Phrase::{name} is not a duel phrase"


def faults():
    tables, found = read_all()
    yield from found
    english_rows = tables.get(("en", PHRASES))
    if not english_rows:
        yield f"en/{PHRASES} is missing or empty"
        return
    english = dict(english_rows)
    counted = [key for key, _ in tables.get(("en", "duel_counted"), [])]
    yield from check_english(english_rows)
    yield from check_shared(tables, english)
    for (language, table), rows in tables.items():
        if table == PHRASES and language != "en":
            yield from check_translation(language, rows, english)
        elif table in OWN:
            yield from check_own(language, table, rows, english, counted)
        elif table not in SHARED and table != PHRASES:
            yield f"{language}/{table}: no such duel table"
    for language in COUNTING_IN_FORMS:
        if (language, PHRASES) in tables and (language, "duel_counts") not in tables:
            yield f"{language}/duel_counts: is missing, and {language} counts in forms of its own"
    yield from check_written_phrases(english)


def main():
    found = list(faults())
    for fault in found:
        print(fault, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
