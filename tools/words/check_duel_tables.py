"""Checks the duel's word tables. Run from the repository's root; prints each fault and fails.

Every language's duel phrases hold exactly the English keys, each with the slots of its English
template and no empty row. The tables that every language shares stand in English alone and name
known phrases. Separators, dashes, ellipses and middle dots are the same characters in every language. Counted
forms, contractions, elisions and card text keep their own forms, and a card text quotes each
card name it names once, with its language's marks. Every
`Phrase::Name` written in the sources is a phrase.
"""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from embed_word_tables import Mistake, read_table  # noqa: E402
import translation_rules  # noqa: E402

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


# Separators whose spaces are part of the text.
SPACED = ("ChoiceSeparator", "InspectListSeparator", "InspectFooterSeparator", "InspectPermanent",
          "InspectHeldByPassive")
FULL_STOPS = {"ja": "。", "zh-Hans": "。"}


def check_translation(language, rows, english, kept):
    where = f"{language}/{PHRASES}"
    keys = [key for key, _ in rows]
    for key in [key for key in english if key not in set(keys)]:
        yield f"{where}: {key}: is missing"
    seen = set()
    for key, text in rows:
        fault = lambda rule, key=key: f"{where}: {key}: {rule}"  # noqa: E731
        if key in seen:
            continue
        seen.add(key)
        if key not in english:
            yield fault("is not a duel phrase")
            continue
        if not text:
            yield fault("is empty")
            continue
        if sorted(slots_in(text)) != sorted(slots_in(english[key])):
            yield fault(f"has the slots {sorted(slots_in(text))}, and its English "
                        f"{sorted(slots_in(english[key]))}")
        if text.count("{") != len(slots_in(text)) or text.count("}") != len(slots_in(text)):
            yield fault("holds a brace that is not a slot")
        if key not in SPACED and (text != text.strip() or "  " in text):
            yield fault("begins or ends with white space, or holds two spaces in a row")
        stop = FULL_STOPS.get(language, ".")
        if english[key].endswith(".") and not text.endswith(stop):
            yield fault(f"does not end with {stop!r}, and its English ends with a full stop")
        for rule in translation_rules.row_faults(language, kept, "duel", key, english[key], text):
            yield fault(rule)
        yield from (fault(rule) for rule in mark_faults(language, key, english[key], text))
    if keys and keys != [key for key in english if key in set(keys)]:
        yield f"{where}: its rows do not stand in the order of the English phrases"


# Templates of joins and figures that every language writes exactly as English does.
KEPT_EVERYWHERE = ("CardDetail", "CardSummaryPart", "CardStatline", "FirstLineOfMore",
                   "CrossingVersus", "InspectFooterSeparator")
# Lists are joined the same way everywhere but in the languages that write an ideographic comma.
LIST_SEPARATORS = ("ChoiceSeparator", "InspectListSeparator")
LIST_SEPARATOR = {"ja": "、", "zh-Hans": "、"}
# These are said after another piece of text and open with the list separator of their language.
CONTINUING = ("InspectPermanent", "InspectHeldByPassive")
CONTINUING_OPENING = {"ja": "、", "zh-Hans": "，"}
# Every language writes the dash, the ellipsis and the middle dot with the same characters: the
# em dash and the dot between spaces, the ellipsis as one character.
DASHED = ("AskTarget", "AskCostCard", "CardDetail", "LineOpponentAway", "LinePlayerAway")
TRAILING_OFF = ("FirstLineOfMore", "LineReconnecting", "LineOpponentAway", "LinePlayerAway")
DOTTED = ("CardSummaryPart", "LogTurn", "InspectFooterSeparator", "PileReserveOf")
# These word the reserve's owner as a possessive, with no dot.
POSSESSIVE_RESERVE = ("ja", "ko", "zh-Hans")
# Where a language sets a value off with a mark of its own, after a label or before the last slot.
OWN_MARKS = {
    "is": {"AskResourcePayment": " — ", "InspectEffect": " – ", "InspectEffectFor": " – "},
    "ko": {"AskResourcePayment": " — "},
    "ru": {"AskResourcePayment": " — ", "InspectEffect": " — ", "InspectEffectFor": " — ",
           "PileYours": " · ", "PileTheirs": " · ", "PileYourReserve": " · "},
    "sv": {"PileYours": " · ", "PileYourReserve": " · "},
}

# French sets a no-break space before ":", ";" and "?", so that the mark never wraps away from its
# word; these four take a plain space.
FRENCH_PLAIN_SPACE = ("LeaveTutorialQuestion", "TossChoose", "LogQuestProgressed",
                      "RefusedMustAttack")


def french_space_faults(key, text):
    wanted = " " if key in FRENCH_PLAIN_SPACE else "\u00a0"
    for index, char in enumerate(text):
        if char in ":;?" and (index == 0 or text[index - 1] != wanted):
            name = "a plain space" if wanted == " " else "a no-break space"
            yield f"does not set {name} before {char!r}"
            return


def mark_faults(language, key, english, text):
    """The separators and marks that a translated template keeps."""
    if key in KEPT_EVERYWHERE and text != english:
        yield f"is written {english!r} in every language"
    if key in LIST_SEPARATORS and text != LIST_SEPARATOR.get(language, ", "):
        yield f"is the list separator {LIST_SEPARATOR.get(language, ', ')!r}"
    opening = CONTINUING_OPENING.get(language, ", ")
    if key in CONTINUING and not text.startswith(opening):
        yield f"does not open with {opening!r}"
    if key in DASHED and " — " not in text:
        yield "does not hold an em dash between spaces"
    if key in TRAILING_OFF and "…" not in text:
        yield "does not trail off with the ellipsis character"
    if key == "FirstLineOfMore" and " …" not in text:
        yield "does not set its ellipsis after a space"
    if "..." in text:
        yield "writes three full stops, and not the ellipsis character"
    if key in DOTTED and " · " not in text and not (key == "PileReserveOf"
                                                     and language in POSSESSIVE_RESERVE):
        yield "does not hold a middle dot between spaces"
    if language == "fr":
        yield from french_space_faults(key, text)
    mark = OWN_MARKS.get(language, {}).get(key)
    if mark is not None and mark not in text:
        yield f"does not hold {mark!r}"


# The marks that quote a card's name inside a card text, by language; the rest write straight ones.
CARD_QUOTES = {"fr": ("«", "»"), "it": ("«", "»"), "nb": ("«", "»"), "pt": ("«", "»"),
               "ru": ("«", "»"), "es": ("«", "»"), "ja": ("「", "」"), "ko": ("“", "”"),
               "zh-Hans": ("“", "”")}
KEYWORD_OPENINGS = ("(Fast): ", "(Mandatory): ", "(∞): ")
COLONS = (":", "：")


def opening_keyword(text):
    """The keyword of a keyword line as written in parentheses, or None."""
    if not text or text[0] not in "(（":
        return None
    close = min((i for i in (text.find(")"), text.find("）")) if i > 0), default=-1)
    if close < 0 or not text[close + 1:].lstrip(" \u00a0").startswith(COLONS):
        return None
    return text[: close + 1]


def check_cards(language, rows, english, kept):
    """A card table: every English key but the terms it leaves out, each kept as 7.107 asks."""
    where = f"{language}/duel_cards"
    table = {}
    for key, text in rows:
        fault = lambda rule, key=key: f"{where}: {key}: {rule}"  # noqa: E731
        if key not in english:
            yield fault("is not a text that the card tables translate")
            continue
        if not text or text != text.strip() or "  " in text or "\n" in text or "<" in text:
            yield fault("is empty, padded, broken over lines or holds a tag")
            continue
        table[key] = text
        for rule in translation_rules.row_faults(language, kept, "card", key, key, text):
            yield fault(rule)
    for key, kind in english.items():
        if key not in table and kind != "term" and not any(k == key for k, _ in rows):
            yield f"{where}: {key}: is missing"
    keywords = {}
    opening, closing = CARD_QUOTES.get(language, ('"', '"'))
    for key, text in table.items():
        fault = lambda rule, key=key: f"{where}: {key}: {rule}"  # noqa: E731
        if key.startswith(KEYWORD_OPENINGS):
            written = opening_keyword(text)
            english_keyword = key[: key.index(")") + 1]
            if written is None:
                yield fault("is a keyword line, and does not open with its keyword in parentheses "
                            "and a colon")
            elif keywords.setdefault(english_keyword, written) != written:
                yield fault(f"writes {english_keyword} as {written}, and another line as "
                            f"{keywords[english_keyword]}")
        elif key.startswith("(") and key.endswith(")"):
            if text[0] not in "(（" or text[-1] not in ")）":
                yield fault("is a reminder, and does not stand wholly inside parentheses")
        if english[key] == "label":
            name = key[: key.index(": ")]
            translated = table.get(name, name)
            rest = text[len(translated):].lstrip(" \u00a0")
            if not text.startswith(translated) or not rest.startswith(COLONS):
                yield fault(f"is an effect label, and does not open with {translated!r} and a colon")
        if key.endswith(":") and not text.endswith(COLONS):
            yield fault("is a heading, and does not end with a colon")
        if key.startswith("Reward: ") and not any(c in text for c in COLONS):
            yield fault("is the reward line, and has no colon after its reward word")
        if key.count('"') >= 2 and english[key] != "name":
            names = key.count('"') // 2
            if opening == closing:
                pairs = text.count(opening) // 2 if text.count(opening) % 2 == 0 else -1
            else:
                pairs = text.count(opening) if text.count(opening) == text.count(closing) else -1
                pairs = -1 if '"' in text else pairs
            if pairs != names:
                yield fault(f"quotes {names} card name(s), and not each once with "
                            f"{opening}…{closing}")
        if language == "fr" and key.startswith(KEYWORD_OPENINGS):
            close = text.find(")")
            if close < 0 or text[close + 1:close + 2] not in (" ", "\u00a0"):
                yield fault("is a keyword line, and sets no blank before its colon")
    yield from (f"{where}: {fault}" for fault in kept.unknown("card", english))


def check_term_capitals(tables):
    """A term word is said on its own, as a name, so it opens with a capital where there are any."""
    terms = {text for _, text in tables.get(("en", "duel_terms"), [])}
    for (language, table), rows in tables.items():
        if table != PHRASES or language == "en" or language in translation_rules.CASELESS:
            continue
        for key, text in rows:
            if key in terms and text and not text[0].isupper():
                yield f"{language}/{PHRASES}: {key}: is a term word, and does not open with a capital"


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
    yield from check_term_capitals(tables)
    cards = dict(tables.get(("en", "duel_cards"), []))
    for (language, table), rows in tables.items():
        kept = translation_rules.Kept(TABLES, language)
        if table == PHRASES and language != "en":
            yield from kept.faults
            yield from check_translation(language, rows, english, kept)
            yield from (f"{language}/{PHRASES}: {fault}" for fault in kept.unknown("duel", english))
        elif table == "duel_cards" and language != "en":
            yield from check_cards(language, rows, cards, kept)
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
