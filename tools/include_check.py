#!/usr/bin/env python3
"""Checks the product code's includes against its layers, tools/product_layers.py:

1. no include circle between files, a file and its header taken as one unit (guard/x.cpp
   and guard/x.h are guard/x);
2. no include circle between folders (folder A's files include B's, directly or through
   other folders, and B's include A's);
3. no include up the layers: into a folder before the includer's own in PRODUCT_FOLDERS, or
   into a level of the guard above the includer's (GUARD_LEVELS), which must place every
   unit of the guard.

The includes in KNOWN_UPWARD_INCLUDES are reported as known and left out of 2 and 3; an
entry that matches no upward include fails. docs/map.md must state the same folder order
and guard levels. Prints every problem with its files (a circle with its chain of includes)
and exits 1 if there is any. Needs no build.

  tools/include_check.py [ROOT]   the repository at ROOT (default: this script's)
"""
import sys
import types
from pathlib import Path

from include_graph import circles, read_includes, unit
from map_layers import stated_folders, stated_guard_levels

LAYERS = "tools/product_layers.py"
MAP = "docs/map.md"


def load_layers(root):
    # The data of the tree checked, which need not be this script's own.
    path = root / LAYERS
    values = {}
    exec(compile(path.read_text(encoding="utf-8"), str(path), "exec"), values)
    return types.SimpleNamespace(**values)


def folder(name):
    return name.split("/")[0]


def chain(cycle, witnesses):
    """'a -> b -> a (a.cpp includes b.h, b.h includes a.h)' for a cycle [a, b]."""
    steps = [witnesses[(cycle[i], cycle[(i + 1) % len(cycle)])] for i in range(len(cycle))]
    return " -> ".join(cycle + cycle[:1]) + " (" + ", ".join(f"{a} includes {b}" for a, b in steps) + ")"


def graph(edges, node):
    """The graph of edges between the nodes that node() gives the files, and for each of its
    edges the first file include that makes it."""
    successors, witnesses = {}, {}
    for source, target in sorted(edges):
        a, b = node(source), node(target)
        if a != b:
            successors.setdefault(a, set()).add(b)
            witnesses.setdefault((a, b), (source, target))
    return successors, witnesses


def describe_level(index):
    return "the leaves" if index == 0 else f"level {index}"


def check_levels(units, edges, levels):
    problems = []
    level_of = {u: index for index, level in enumerate(levels) for u in level}
    levelled = {folder(u) for u in level_of}
    for u in sorted(units):
        if folder(u) in levelled and u not in level_of:
            problems.append(f"{u} is in no level of GUARD_LEVELS ({LAYERS}): add it there and to the list in {MAP}")
    for u in sorted(set(level_of) - units):
        problems.append(f"GUARD_LEVELS ({LAYERS}) names {u}, which has no file")
    for source, target in sorted(edges):
        a, b = unit(source), unit(target)
        if a in level_of and b in level_of and level_of[b] > level_of[a]:
            problems.append(
                f"{source} includes {target}: up the guard's levels, from {describe_level(level_of[a])} "
                f"to {describe_level(level_of[b])} ({LAYERS})"
            )
    return problems


def check_map(root, layers):
    path = root / MAP
    if not path.is_file():
        return [f"{MAP} is missing: it states the layers"]
    text = path.read_text(encoding="utf-8")
    problems = []
    folders = stated_folders(text)
    if folders is None:
        problems.append(f"{MAP} states no folder order (\"The folders import downward, from the top: `a`, `b`, ...;\")")
    elif folders != tuple(layers.PRODUCT_FOLDERS):
        problems.append(
            f"{MAP} states the folders as {', '.join(folders)}; PRODUCT_FOLDERS in {LAYERS}: "
            f"{', '.join(layers.PRODUCT_FOLDERS)}"
        )
    levels = stated_guard_levels(text)
    wanted = [set(level) for level in layers.GUARD_LEVELS]
    if levels is None:
        problems.append(f"{MAP} states no levels of the guard (\"The guard's files import downward\" and a numbered list)")
    elif levels != wanted:
        for index in range(max(len(levels), len(wanted))):
            said = levels[index] if index < len(levels) else set()
            kept = wanted[index] if index < len(wanted) else set()
            if said != kept:
                problems.append(
                    f"{MAP} gives the guard's {describe_level(index)} as {', '.join(sorted(said)) or 'nothing'}; "
                    f"GUARD_LEVELS in {LAYERS}: {', '.join(sorted(kept)) or 'nothing'}"
                )
    return problems


def check(root):
    """(problems, known upward includes, number of files) for the repository at root."""
    layers = load_layers(root)
    order = tuple(layers.PRODUCT_FOLDERS)
    rank = {name: index for index, name in enumerate(order)}
    problems, notes = [], []
    missing = [name for name in order if not (root / name).is_dir()]
    problems += [f"PRODUCT_FOLDERS ({LAYERS}) names {name}/, which does not exist" for name in missing]
    includes = read_includes(root, [name for name in order if name not in missing])
    edges = {(source, target) for source, targets in includes.items() for target in targets}
    units = {unit(name) for name in includes}

    successors, witnesses = graph(edges, unit)
    for cycle in circles(successors):
        problems.append("include circle between files: " + chain(cycle, witnesses))

    known = set(map(tuple, layers.KNOWN_UPWARD_INCLUDES))
    upward = {(s, t) for s, t in edges if rank[folder(t)] < rank[folder(s)]}
    for source, target in sorted(upward):
        if (source, target) in known:
            notes.append(f"known upward include ({LAYERS}): {source} includes {target}")
        else:
            problems.append(
                f"{source} includes {target}: up from {folder(source)}/ to {folder(target)}/ "
                f"(the folders from the top: {', '.join(order)})"
            )
    for source, target in sorted(known - upward):
        problems.append(
            f"KNOWN_UPWARD_INCLUDES ({LAYERS}) lists {source} -> {target}, which is no upward include: remove it"
        )

    successors, witnesses = graph(edges - known, folder)
    for cycle in circles(successors):
        problems.append("include circle between folders: " + chain(cycle, witnesses))

    problems += check_levels(units, edges, layers.GUARD_LEVELS)
    problems += check_map(root, layers)
    return problems, notes, len(includes)


def main():
    if len(sys.argv) > 2 or sys.argv[1:] in (["-h"], ["--help"]):
        sys.exit(__doc__)
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    problems, notes, files = check(root)
    for line in notes + problems:
        print(line)
    if problems:
        print(f"include check failed: {len(problems)} problem(s) in the includes of {files} product files")
        sys.exit(1)
    print(f"include check: {files} product files, no circle, no include up the layers")


if __name__ == "__main__":
    main()
