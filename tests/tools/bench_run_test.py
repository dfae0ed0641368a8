#!/usr/bin/env python3
"""bench/run.sh fails unless bench.exe finished, with a stand-in for wine on the PATH that
ends as bench.exe would, or as a bench.exe cut short would: with exit status 0 but without
its last line.

  bench_run_test.py DLL   DLL: a built brakewater.dll, which run.sh strips and reads
"""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

RUN = Path(__file__).resolve().parents[2] / "bench" / "run.sh"
DLL = None


class BenchRunTest(unittest.TestCase):
    def run_bench(self, wine_script):
        """(exit status, stdout, stderr) of run.sh, with wine_script as wine."""
        with tempfile.TemporaryDirectory(prefix="bench-run-") as folder:
            bin_folder, build = Path(folder) / "bin", Path(folder) / "build"
            bin_folder.mkdir()
            build.mkdir()
            (bin_folder / "wine").write_text("#!/bin/sh\n" + wine_script)
            (bin_folder / "wine").chmod(0o755)
            (build / "brakewater.dll").symlink_to(DLL)
            env = {**os.environ, "PATH": f"{bin_folder}:{os.environ['PATH']}"}
            result = subprocess.run([str(RUN), str(build), "tick"], env=env, capture_output=True, text=True, timeout=60)
        return result.returncode, result.stdout, result.stderr

    def test_only_a_finished_run_passes(self):
        figures = 'echo "figures for $2"; '
        finished = r"printf 'bench: finished\r\n' >&2; "
        cases = [
            ("finished", figures + finished + "exit 0", 0, "stripped brakewater.dll: "),
            ("cut short", figures + "exit 0", 1, "bench.exe stopped before its end (no 'bench: finished' line)"),
            ("failed", figures + finished + "exit 3", 3, "bench.exe failed (exit status 3)"),
        ]
        for name, script, status, line in cases:
            with self.subTest(name):
                got, out, errors = self.run_bench(script)
                self.assertEqual(got, status, out + errors)
                self.assertIn("figures for tick", out)
                self.assertIn(line, out + errors)
                if status:
                    self.assertNotIn("stripped brakewater.dll", out)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    DLL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
