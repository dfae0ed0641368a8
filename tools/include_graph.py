"""The include graph of a set of folders, and its circles (for tools/include_check.py)."""
import posixpath
import re

SOURCE_SUFFIXES = (".c", ".cpp", ".h", ".hpp", ".inl")
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def unit(name):
    """A file and its header are one unit: guard/x.cpp and guard/x.h are guard/x."""
    return posixpath.splitext(name)[0]


def read_includes(root, folders):
    """{file: [included file]} for every source under the folders of root, as paths from
    root with '/'. An include names a file from root (the build's include directory) or from
    the includer's folder; one that is no file of these folders (a generated header, a
    system header) is left out."""
    sources = {}
    for name in folders:
        for path in sorted((root / name).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                sources[path.relative_to(root).as_posix()] = path.read_text(encoding="utf-8", errors="replace")
    includes = {}
    for name, text in sources.items():
        targets = []
        for included in INCLUDE.findall(text):
            for candidate in (posixpath.normpath(included), posixpath.normpath(posixpath.join(posixpath.dirname(name), included))):
                if candidate in sources:
                    targets.append(candidate)
                    break
        includes[name] = targets
    return includes


def circles(successors):
    """Circles through every node of each group of nodes that reach each other (each strongly
    connected component of more than one node): each a list of nodes, the shortest from the
    first node not on an earlier circle back to it."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    nodes = sorted(set(successors) | {b for targets in successors.values() for b in targets})
    for start in nodes:
        if start in index:
            continue
        # Tarjan's algorithm, without recursion: (node, its successors still to visit).
        work = [(start, iter(sorted(successors.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, pending = work[-1]
            following = next(pending, None)
            if following is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        group.append(member)
                        if member == node:
                            break
                    if len(group) > 1:
                        groups.append(sorted(group))
            elif following not in index:
                index[following] = low[following] = len(index)
                stack.append(following)
                on_stack.add(following)
                work.append((following, iter(sorted(successors.get(following, ())))))
            elif following in on_stack:
                low[node] = min(low[node], index[following])
    found = []
    for group in sorted(groups):
        covered = set()
        for node in group:
            if node not in covered:
                found.append(shortest_circle(node, set(group), successors))
                covered.update(found[-1])
    return found


def shortest_circle(first, members, successors):
    """The shortest way from first back to it, through members only."""
    came_from, frontier = {first: None}, [first]
    while frontier:
        following = []
        for node in frontier:
            for target in sorted(successors.get(node, ())):
                if target == first:
                    path = [node]
                    while came_from[path[-1]] is not None:
                        path.append(came_from[path[-1]])
                    return path[::-1]
                if target in members and target not in came_from:
                    came_from[target] = node
                    following.append(target)
        frontier = following
    raise AssertionError("a strongly connected group has a circle through each member")
