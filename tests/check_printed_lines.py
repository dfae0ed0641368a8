#!/usr/bin/env python3
"""Keeps the admin's guide true to what the plug-in prints.

1. Every printing call in the product code (Console_Print, Format_String, Runtime_Format,
   Write_Game_Log_Line, Show_Warning_Box) takes its format by name from the catalogue,
   platform/printed_lines.h (Line:: or Text::); a string literal or any other text fails, as
   does a Write_Game_Log or a C runtime print outside the few files that implement them,
   and a console command (the page) sent as a literal.
2. config/INSTALL.txt lists every Line:: text. Each printf conversion stands for a
   placeholder there, <like this>; a page is listed without its console command
   ("ppage <player id> "), and a line's end is not part of it.
3. config/INSTALL.txt explains the combat trail's words: every field of a Line::Trail_* text
   (as name=) and every word its fields take (the orders and reasons of
   guard/combat_trail_lines.h) stands as a term at the start of an indented line, followed
   by two spaces or more and its explanation.
4. Every settings key (a *_Key of settings/*.h) is shown as it is written in the file, Key=
   at the start of a line (after spaces, or after a ; that comments it out), in
   config/INSTALL.txt and in the sample config/Brakewater.ini.

Usage: check_printed_lines.py ROOT [INSTALL_TXT [SAMPLE_INI]]
"""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tools"))
from product_layers import PRODUCT_FOLDERS  # noqa: E402  (the one list of the product's folders)
CATALOGUE = "platform/printed_lines.h"
TRAIL_WORDS = "guard/combat_trail_lines.h"
SETTINGS_FOLDER = "settings"
SAMPLE_INI = "config/Brakewater.ini"

# Call -> index of its format argument.
PRINTING_CALLS = {
    "Console_Print": 0,
    "Format_String": 0,
    "Runtime_Format": 2,
    "Write_Game_Log_Line": 1,
    "Show_Warning_Box": 0,
}
# Calls that send a text already formatted (from a catalogue format); a string literal in
# their arguments is a line written outside the catalogue.
FORMATTED_SENDS = ("Run_Console_Command",)
# Calls that print without a catalogue format, and the only files that may make them.
RAW_PRINTS = {
    "Write_Game_Log": {"gamelog/game_log.cpp"},
    "printf": set(), "puts": set(), "fprintf": set(), "vprintf": set(), "MessageBoxA": {"platform/message_box.cpp"},
    "fputs": {"gamelog/game_log.cpp"},
}
CONVERSION = re.compile(r"%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:I64|ll|l|h|L)?[diouxXeEfgGcsp]")
PAGE_COMMAND = "ppage %d "


def strip_comments(code):
    code = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), code, flags=re.S)
    return re.sub(r'//[^\n]*', "", code)


def read_catalogue(root):
    """Name -> text of every Line:: and Text:: entry."""
    code = strip_comments((root / CATALOGUE).read_text())
    entries = {}
    for namespace, body in re.findall(r"namespace (Line|Text) \{(.*?)\n\}", code, flags=re.S):
        for name, literals in re.findall(r"inline constexpr char (\w+)\[\]\s*=\s*((?:\s*\"(?:[^\"\\]|\\.)*\")+)\s*;", body):
            parts = re.findall(r"\"((?:[^\"\\]|\\.)*)\"", literals)
            text = "".join(parts).encode().decode("unicode_escape")
            entries[f"{namespace}::{name}"] = text
    return entries


def call_arguments(code, start):
    """The arguments of the call whose opening parenthesis is at start, split at top-level commas."""
    depth, args, current, i, quote = 0, [], "", start + 1, None
    while i < len(code):
        c = code[i]
        if quote:
            current += c
            if c == "\\":
                current += code[i + 1]
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
            current += c
        elif c in "([{":
            depth += 1
            current += c
        elif c in ")]}":
            if depth == 0:
                args.append(current.strip())
                return args
            depth -= 1
            current += c
        elif c == "," and depth == 0:
            args.append(current.strip())
            current = ""
        else:
            current += c
        i += 1
    return args


def check_calls(root, entries):
    faults = []
    names = "|".join(list(PRINTING_CALLS) + list(RAW_PRINTS) + list(FORMATTED_SENDS))
    call = re.compile(rf"(?<![\w])({names})\s*\(")
    for folder in PRODUCT_FOLDERS:
        for path in sorted((root / folder).glob("*.[ch]*")):
            relative = path.relative_to(root).as_posix()
            if relative == CATALOGUE:
                continue
            code = strip_comments(path.read_text())
            for match in call.finditer(code):
                function = match.group(1)
                line = code.count("\n", 0, match.start()) + 1
                # A declaration or definition names the parameter's type first.
                prefix = code[code.rfind("\n", 0, match.start()) + 1:match.start()]
                if re.search(r"\b(void|bool|FormattedText|int)\s+$", prefix):
                    continue
                if function in RAW_PRINTS:
                    if relative not in RAW_PRINTS[function]:
                        faults.append(f"{relative}:{line}: {function} prints a text that is not in {CATALOGUE}; "
                                      f"print a Line:: format through Console_Print or Write_Game_Log_Line")
                    continue
                args = call_arguments(code, match.end() - 1)
                if function in FORMATTED_SENDS:
                    if any('"' in arg for arg in args):
                        faults.append(f"{relative}:{line}: {function} sends a literal text; format it from a "
                                      f"Line:: format of {CATALOGUE} with Format_String")
                    continue
                index = PRINTING_CALLS[function]
                given = args[index] if index < len(args) else "(nothing)"
                if given not in entries:
                    faults.append(f"{relative}:{line}: {function} takes its format from {CATALOGUE} by name "
                                  f"(Line::... or Text::...), got {given}")
    return faults


def as_listed(text):
    """The part of a line that a reader sees: no page command, no line end."""
    if text.startswith(PAGE_COMMAND):
        text = text[len(PAGE_COMMAND):]
    return text.rstrip("\n")


def listing_pattern(text):
    """The text as config/INSTALL.txt lists it: each conversion a placeholder <...>."""
    pieces = CONVERSION.split(as_listed(text))
    return re.compile(r"<[^<>\n]+>".join(re.escape(piece) for piece in pieces))


def check_guide(entries, guide_path):
    guide = guide_path.read_text()
    faults = []
    for name, text in entries.items():
        if not name.startswith("Line::"):
            continue
        if not listing_pattern(text).search(guide):
            shown = CONVERSION.sub("<...>", as_listed(text))
            faults.append(f"{guide_path.name} does not list {name}: {shown}")
    return faults


def read_trail_words(root):
    """Name -> word of every value a trail field takes: the Trail_ texts but the header."""
    code = strip_comments((root / TRAIL_WORDS).read_text())
    words = re.findall(r"inline constexpr char (Trail_\w+)\[\]\s*=\s*\"([^\"]*)\"\s*;", code)
    return {name: word for name, word in words if name != "Trail_Header"}


def trail_fields(entries):
    """The name= fields of the trail's lines, each once."""
    fields = []
    for name, text in entries.items():
        if name.startswith("Line::Trail_"):
            fields += [field + "=" for field in re.findall(r"(\w+)=", text) if field + "=" not in fields]
    return fields


def read_settings_keys(root):
    """Name -> text of every settings key."""
    keys = {}
    for path in sorted((root / SETTINGS_FOLDER).glob("*.h")):
        code = strip_comments(path.read_text())
        keys.update(re.findall(r"inline constexpr const char\s*\*\s*(\w+_Key)\s*=\s*\"([^\"]*)\"\s*;", code))
    return keys


def listed_term(term):
    """A term the guide explains: it opens an indented line, two spaces or more, then its explanation."""
    return re.compile(rf"^[ \t]+{re.escape(term)}[ \t]{{2,}}\S", re.M)


def written_key(key):
    """The key as the settings file writes it: Key= opening a line, or commented out with ;."""
    return re.compile(rf"^[ \t]*;?{re.escape(key)}=", re.M)


def check_trail_words(entries, words, guide_path):
    guide = guide_path.read_text()
    faults = []
    if not words:
        faults.append(f"{TRAIL_WORDS}: expected the words of the trail's fields, read none")
    fields = trail_fields(entries)
    if not fields:
        faults.append(f"{CATALOGUE}: expected Line::Trail_* texts with name= fields, read none")
    for field in fields:
        if not listed_term(field).search(guide):
            faults.append(f"{guide_path.name} does not explain the trail's field {field}: expected a line that "
                          f"opens with '  {field}' and its explanation")
    for name, word in words.items():
        if not listed_term(word).search(guide):
            faults.append(f"{guide_path.name} does not explain the trail's word {word} ({TRAIL_WORDS}, {name}): "
                          f"expected a line that opens with '  {word}' and its explanation")
    return faults


def check_keys(keys, paths):
    faults = []
    if not keys:
        faults.append(f"{SETTINGS_FOLDER}/*.h: expected settings keys (*_Key), read none")
    for path in paths:
        text = path.read_text()
        for name, key in keys.items():
            if not written_key(key).search(text):
                faults.append(f"{path.name} does not show the settings key {key} ({name}) as the file writes it: "
                              f"expected a line that opens with {key}= or ;{key}=")
    return faults


def main():
    root = Path(sys.argv[1]).resolve()
    guide_path = Path(sys.argv[2]) if len(sys.argv) > 2 else root / "config/INSTALL.txt"
    sample_path = Path(sys.argv[3]) if len(sys.argv) > 3 else root / SAMPLE_INI
    entries = read_catalogue(root)
    lines = [name for name in entries if name.startswith("Line::")]
    if not lines:
        print(f"{CATALOGUE}: expected Line:: entries, read none")
        return 1
    words = read_trail_words(root)
    keys = read_settings_keys(root)
    faults = (check_calls(root, entries) + check_guide(entries, guide_path) +
              check_trail_words(entries, words, guide_path) + check_keys(keys, [guide_path, sample_path]))
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(lines)} lines in {CATALOGUE}, every one printed by name and listed in {guide_path.name}; "
              f"the trail's {len(trail_fields(entries))} fields and {len(words)} words explained there; "
              f"the {len(keys)} settings keys shown in {guide_path.name} and {sample_path.name}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
