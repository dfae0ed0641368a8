#!/usr/bin/env python3
"""tools/include_check.py on small trees built in a temporary folder: each tree has three
folders (top, guard, low, from the top down), the guard's leaves and two levels, its own
tools/product_layers.py and docs/map.md."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
FOLDERS = ("top", "guard", "low")
LEVELS = (("guard/leaf",), ("guard/state",), ("guard/rules",))
# Every include in it runs down: top -> guard -> low, rules -> state and the leaf.
CLEAN = {
    "top/main.cpp": ["guard/rules.h"],
    "guard/rules.h": ["guard/state.h", "guard/leaf.h"],
    "guard/rules.cpp": ["guard/rules.h", "low/base.h"],
    "guard/state.h": [],
    "guard/leaf.h": [],
    "low/base.h": [],
    "low/base.cpp": ["low/base.h", "<cstdio>", "generated_version.h"],
}


def map_text(folders=FOLDERS, levels=LEVELS):
    names = ", ".join(f"`{name}`" for name in folders)
    leaves = ", ".join(f"`{name}.h`" for name in levels[0])
    items = "".join(f"{n}. the level: {', '.join(f'`{name}.*`' for name in level)};\n" for n, level in enumerate(levels[1:], 1))
    return (
        f"# Map\n\nThe folders import downward, from the top: {names}; a file includes only files below.\n\n"
        f"The guard's files import downward: the leaves\n({leaves}).\n\n{items}\nAfter the list.\n"
    )


class IncludeCheckTest(unittest.TestCase):
    def run_check(self, files, known=(), folders=FOLDERS, levels=LEVELS, stated=None):
        """Builds the tree and runs the check on it: (exit status, output)."""
        root = Path(tempfile.mkdtemp(prefix="include-check-"))
        self.addCleanup(shutil.rmtree, root)
        for name, includes in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            lines = [f"#include {i}" if i.startswith("<") else f'#include "{i}"' for i in includes]
            path.write_text("#pragma once\n" + "\n".join(lines) + "\n")
        (root / "tools").mkdir()
        (root / "tools" / "product_layers.py").write_text(
            f"PRODUCT_FOLDERS = {folders!r}\nGUARD_LEVELS = {levels!r}\nKNOWN_UPWARD_INCLUDES = {tuple(known)!r}\n"
        )
        (root / "docs").mkdir()
        (root / "docs" / "map.md").write_text(stated if stated is not None else map_text(folders, levels))
        result = subprocess.run(
            [sys.executable, str(TOOLS / "include_check.py"), str(root)], capture_output=True, text=True
        )
        return result.returncode, result.stdout + result.stderr

    def assert_fails_with(self, files, *lines, **options):
        status, output = self.run_check(files, **options)
        self.assertEqual(status, 1, output)
        for line in lines:
            self.assertIn(line, output)

    def test_clean_tree_passes(self):
        status, output = self.run_check(CLEAN)
        self.assertEqual(status, 0, output)
        self.assertIn("include check: 7 product files, no circle, no include up the layers", output)

    def test_a_circle_fails_with_its_chain(self):
        cases = {
            "headers": (
                {"low/a.h": ["low/b.h"], "low/b.h": ["low/c.h"], "low/c.h": ["low/a.h"]},
                "include circle between files: low/a -> low/b -> low/c -> low/a "
                "(low/a.h includes low/b.h, low/b.h includes low/c.h, low/c.h includes low/a.h)",
            ),
            # A file and its header are one unit: each source needs the other's header.
            "sources": (
                {"low/a.h": [], "low/a.cpp": ["low/b.h"], "low/b.h": [], "low/b.cpp": ["low/a.h"]},
                "include circle between files: low/a -> low/b -> low/a (low/a.cpp includes low/b.h, low/b.cpp includes low/a.h)",
            ),
            # low -> top through guard, no file twice.
            "folders": (
                {"low/base.cpp": ["low/base.h", "top/api.h"], "top/api.h": []},
                "include circle between folders: guard -> low -> top -> guard (guard/rules.cpp includes low/base.h, "
                "low/base.cpp includes top/api.h, top/main.cpp includes guard/rules.h)",
            ),
        }
        for name, (files, line) in cases.items():
            with self.subTest(name):
                self.assert_fails_with({**CLEAN, **files}, line)

    def test_an_include_up_the_layers_fails(self):
        cases = {
            "folder": (
                {"low/base.cpp": ["guard/leaf.h"]},
                "low/base.cpp includes guard/leaf.h: up from low/ to guard/ (the folders from the top: top, guard, low)",
            ),
            "guard level": (
                {"guard/leaf.h": ["guard/state.h"]},
                "guard/leaf.h includes guard/state.h: up the guard's levels, from the leaves to level 1",
            ),
            "guard file in no level": (
                {"guard/extra.h": []},
                "guard/extra is in no level of GUARD_LEVELS (tools/product_layers.py)",
            ),
        }
        for name, (files, line) in cases.items():
            with self.subTest(name):
                self.assert_fails_with({**CLEAN, **files}, line)

    def test_known_upward_includes_are_listed_exactly(self):
        upward = {"low/base.cpp": ["low/base.h", "top/api.h"], "top/api.h": []}
        known = [("low/base.cpp", "top/api.h")]
        status, output = self.run_check({**CLEAN, **upward}, known=known)
        self.assertEqual(status, 0, output)
        self.assertIn("known upward include (tools/product_layers.py): low/base.cpp includes top/api.h", output)

        with self.subTest("a new one beside it"):
            self.assert_fails_with(
                {**CLEAN, **upward, "low/other.cpp": ["top/api.h"]},
                "low/other.cpp includes top/api.h: up from low/ to top/",
                "include circle between folders: guard -> low -> top -> guard (guard/rules.cpp includes low/base.h, "
                "low/other.cpp includes top/api.h, top/main.cpp includes guard/rules.h)",
                known=known,
            )
        with self.subTest("one that no longer occurs"):
            self.assert_fails_with(
                CLEAN,
                "KNOWN_UPWARD_INCLUDES (tools/product_layers.py) lists low/base.cpp -> top/api.h, which is no upward include",
                known=known,
            )

    def test_the_map_must_state_the_same_layers(self):
        cases = {
            "folder order": (
                map_text(folders=("guard", "top", "low")),
                "docs/map.md states the folders as guard, top, low; PRODUCT_FOLDERS in tools/product_layers.py: top, guard, low",
            ),
            "a guard level": (
                map_text(levels=(("guard/leaf",), ("guard/state", "guard/rules"))),
                "docs/map.md gives the guard's level 1 as guard/rules, guard/state; "
                "GUARD_LEVELS in tools/product_layers.py: guard/state",
            ),
            "no folder order": (
                map_text().replace("The folders import downward", "The folders go"),
                "docs/map.md states no folder order",
            ),
        }
        for name, (stated, line) in cases.items():
            with self.subTest(name):
                self.assert_fails_with(CLEAN, line, stated=stated)


if __name__ == "__main__":
    unittest.main()
