"""Lists the words of the shipped tutorials for translation, checks a translation and folds it in.

usage: tutorial_words.py list [LANGUAGE]
       tutorial_words.py check LANGUAGE TABLE
       tutorial_words.py fold LANGUAGE TABLE

Run from the repository's root. A tutorial's words are the objects of its script that map language
codes to texts ("title", "description", the opponent's "name", each line's "text" and "touch").

`list` writes one row a text to standard output: the script's file name, a tab, the text's place in
the script as a JSON pointer, a tab and the English text; with a language, the language's text
follows in a fourth column where the script has one. A translator fills in that column and keeps
the rest of the row as it stands.

`check` reads such a table (four columns, the last the translation) and names every row that is
missing, extra, empty, or whose English no longer matches the script. `fold` checks,
then writes each translation into its script under the language's code, replacing what was there.
Escapes as in the word tables: "\\t", "\\n" and "\\\\".
"""

import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from check_menu_words import CODES  # noqa: E402
from embed_word_tables import Mistake, unescape  # noqa: E402

FOLDER = Path("assets/Resources/Tutorials")


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def is_words(value):
    return (isinstance(value, dict) and "en" in value
            and all(isinstance(text, str) for text in value.values()))


def texts(node, pointer=""):
    """(pointer, words object) for every text of a script, in document order."""
    if is_words(node):
        yield pointer, node
    elif isinstance(node, dict):
        for key, value in node.items():
            yield from texts(value, f"{pointer}/{key}")
    elif isinstance(node, list):
        for index, value in enumerate(node):
            yield from texts(value, f"{pointer}/{index}")


def scripts():
    for path in sorted(FOLDER.glob("*.json")):
        yield path, json.loads(path.read_text(encoding="utf-8"))


def read_rows(table):
    rows, faults = {}, []
    lines = Path(table).read_text(encoding="utf-8").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for number, line in enumerate(lines, 1):
        where = f"{table}:{number}"
        fields = line.split("\t")
        if len(fields) != 4:
            faults.append(f"{where}: a row is file, place, English and the translation")
            continue
        try:
            fields = [unescape(field, where) for field in fields]
        except Mistake as mistake:
            faults.append(str(mistake))
            continue
        key = (fields[0], fields[1])
        if key in rows:
            faults.append(f"{where}: {fields[0]} {fields[1]} stands twice")
        rows[key] = (where, fields[2], fields[3])
    return rows, faults


def check(language, table):
    if language not in CODES or language == "en":
        return None, [f"{language!r} is not the code of a language that tutorials are translated to"]
    rows, faults = read_rows(table)
    wanted = {}
    for path, script in scripts():
        for pointer, words in texts(script):
            wanted[(path.name, pointer)] = words["en"]
    for key, english in wanted.items():
        if key not in rows:
            faults.append(f"{table}: {language} has no words for {key[0]} {key[1]}")
            continue
        where, written_english, words = rows[key]
        if written_english != english:
            faults.append(f"{where}: the English of {key[0]} {key[1]} is now {english!r}")
        if not words.strip() or words != words.strip():
            faults.append(f"{where}: the words are empty or padded with a space")
    for key, (where, _, _) in rows.items():
        if key not in wanted:
            faults.append(f"{where}: {key[0]} has no text at {key[1]}")
    return rows, faults


def fold(language, rows):
    for path, script in scripts():
        for pointer, words in texts(script):
            translation = rows[(path.name, pointer)][2]
            # Languages after English in the order of their codes' table, so a fold is stable.
            ordered = {code: words[code] for code in CODES if code in words and code != language}
            ordered[language] = translation
            words.clear()
            words.update({code: ordered[code] for code in CODES if code in ordered})
        path.write_text(json.dumps(script, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


def main(arguments):
    if not arguments or arguments[0] not in ("list", "check", "fold"):
        return __doc__
    command = arguments[0]
    if command == "list":
        language = arguments[1] if len(arguments) > 1 else None
        for path, script in scripts():
            for pointer, words in texts(script):
                row = [path.name, pointer, escape(words["en"])]
                if language and language in words:
                    row.append(escape(words[language]))
                print("\t".join(row))
        return None
    if len(arguments) != 3:
        return __doc__
    rows, faults = check(arguments[1], arguments[2])
    if faults:
        return "\n".join(faults)
    if command == "fold":
        fold(arguments[1], rows)
    return None


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
