"""The layers as docs/map.md states them, read for tools/include_check.py, which compares
them with tools/product_layers.py."""
import posixpath
import re

FOLDER_ORDER = re.compile(r"The folders import downward, from the top: ([^;.]*)")
GUARD_LEVELS_START = "The guard's files import downward"
QUOTED = re.compile(r"`([^`]+)`")
ITEM = re.compile(r"^(\d+)\. ")


def stated_folders(text):
    """The folders in the order of "The folders import downward, from the top: `a`, `b`, ...;",
    or None."""
    found = FOLDER_ORDER.search(" ".join(text.split()))
    names = QUOTED.findall(found.group(1)) if found else []
    return tuple(names) or None


def guard_units(lines):
    """The guard's units quoted in lines: `guard/x.h` and `guard/x.*` are guard/x."""
    quoted = QUOTED.findall(" ".join(lines))
    return {posixpath.splitext(name.removesuffix(".*"))[0] for name in quoted if name.startswith("guard/")}


def stated_guard_levels(text):
    """[leaves, level 1, level 2, ...] as sets of units: the leaves are the guard files quoted
    in the paragraph that begins "The guard's files import downward", and each level an item
    of the numbered list after it. None if there is no such paragraph and list."""
    lines = text.splitlines()
    start = next((i for i, line in enumerate(lines) if line.startswith(GUARD_LEVELS_START)), None)
    if start is None:
        return None
    end = next((i for i in range(start, len(lines)) if not lines[i].strip()), len(lines))
    levels = [guard_units(lines[start:end])]
    items = []
    for line in lines[end:]:
        item = ITEM.match(line)
        if item and int(item.group(1)) == len(items) + 1:
            items.append([line])
        elif items and line.startswith(" ") and line.strip():
            items[-1].append(line)
        elif items or line.strip():
            break
    if not items:
        return None
    return levels + [guard_units(item) for item in items]
