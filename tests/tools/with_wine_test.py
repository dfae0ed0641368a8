#!/usr/bin/env python3
"""tools/with-wine.sh's exit statuses and its lock, on plain commands, with a stand-in for
Wine's server on the PATH (no Windows program runs): a process per prefix, whose pid is kept
in the prefix."""
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

WITH_WINE = Path(__file__).resolve().parents[2] / "tools" / "with-wine.sh"
# Wine's server, as with-wine.sh sees it: -f -p serves in the foreground, holding a lock on
# a file of the prefix (after a moment, as the real one takes to start), until SIGINT;
# -p starts one in the background and returns once it serves; -k stops the one that serves.
FAKE_WINESERVER = """#!PYTHON
import fcntl, os, signal, subprocess, sys, time
prefix = os.environ["WINEPREFIX"]
pid_file = os.path.join(prefix, "fake-server.pid")

def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False

def serving():
    try:
        with open(pid_file) as f:
            pid = int(f.read())
    except (OSError, ValueError):
        return None
    return pid if alive(pid) else None

options = set(sys.argv[1:])
if options == {"-f", "-p"}:
    # Ready to be stopped before it serves, as the real one is once it holds its lock: the
    # stop is answered (a shell starts a background job with SIGINT ignored) and the pid is
    # where -k looks. A -k that came between the lock and either would go unheard, and
    # with-wine.sh would wait for this server for ever.
    signal.signal(signal.SIGINT, lambda *_: sys.exit(0))
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    time.sleep(0.2)
    previous = serving()
    with open(pid_file, "w") as f:
        f.write(str(os.getpid()))
    lock = open(os.path.join(prefix, "fake-server.lock"), "w")
    try:
        fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        with open(pid_file, "w") as f:
            f.write(str(previous or ""))
        sys.exit(2)
    while True:
        time.sleep(60)
elif options == {"-p"}:
    if serving():
        sys.exit(2)
    server = subprocess.Popen([sys.argv[0], "-f", "-p"], start_new_session=True,
                              stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while serving() != server.pid:
        time.sleep(0.05)
elif options == {"-k"}:
    pid = serving()
    if not pid:
        sys.exit(1)
    os.kill(pid, signal.SIGINT)
    while alive(pid):
        time.sleep(0.05)
"""
# A server stopped, and another started by the next Windows program, as Wine's loader does.
RESTART_SERVER = "wineserver -k; wineserver -p"


class WithWineTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="with-wine-")
        self.addCleanup(self.folder.cleanup)
        bin_folder = Path(self.folder.name) / "bin"
        bin_folder.mkdir()
        for name, text in (("wineserver", FAKE_WINESERVER), ("wineboot", "#!/bin/sh\n")):
            (bin_folder / name).write_text(text.replace("#!PYTHON", "#!" + sys.executable))
            (bin_folder / name).chmod(0o755)
        self.build = Path(self.folder.name) / "build"
        self.prefix = self.build / "wineprefix"
        self.env = {**os.environ, "WINEPREFIX": str(self.prefix), "PATH": f"{bin_folder}:{os.environ['PATH']}"}
        self.addCleanup(self.stop_server)

    def server_pid(self):
        """The stand-in server's pid while it runs, else None."""
        try:
            pid = int((self.prefix / "fake-server.pid").read_text())
            state = Path(f"/proc/{pid}/stat").read_text().split()[2]
        except (OSError, ValueError):
            return None
        return pid if state != "Z" else None

    def stop_server(self):
        if self.server_pid():
            os.kill(self.server_pid(), signal.SIGTERM)

    def start(self, *command):
        return subprocess.Popen(
            [str(WITH_WINE), *command], env=self.env, cwd=self.folder.name, text=True,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
        )

    @staticmethod
    def finish(run, release):
        """Lets a command that waits for the file release end, and gives its exit status."""
        release.touch()
        run.communicate(timeout=60)
        return run.returncode

    def run_with_wine(self, *command):
        """(exit status, stderr) of with-wine.sh running command."""
        run = self.start(*command)
        _, errors = run.communicate(timeout=60)
        return run.returncode, errors

    def test_the_status_is_the_commands_and_the_server_is_stopped(self):
        cases = [
            (["true"], 0),
            (["false"], 1),
            (["sh", "-c", "exit 3"], 3),
            (["sh", "-c", "kill -9 $$"], 128 + 9),
            (["no-such-command-anywhere"], 127),
            # The command starts once the server serves.
            (["sh", "-c", 'kill -0 "$(cat "$WINEPREFIX/fake-server.pid")"'], 0),
        ]
        for command, status in cases:
            with self.subTest(command=command):
                self.assertEqual(self.run_with_wine(*command)[0], status)
                self.assertIsNone(self.server_pid())

    def test_a_server_stopped_during_the_command_fails_the_run(self):
        # As another run's wineserver -k would, or a hand's; the status the command gives
        # then is the one Wine gives a program cut short.
        cases = [
            (["sh", "-c", "wineserver -k"], 1),
            (["sh", "-c", "wineserver -k; exit 4"], 4),
            (["sh", "-c", RESTART_SERVER], 1),
        ]
        for command, status in cases:
            with self.subTest(command=command):
                got, errors = self.run_with_wine(*command)
                self.assertEqual(got, status, errors)
                self.assertIn(f"the Wine server of {self.build} stopped while", errors)

    def test_a_second_command_on_the_prefix_is_refused_at_once(self):
        first = self.start("sh", "-c", "touch started; while [ ! -e release ]; do sleep 0.05; done")
        started, release = Path(self.folder.name) / "started", Path(self.folder.name) / "release"
        self.addCleanup(self.finish, first, release)
        deadline = time.monotonic() + 30
        while not started.exists():
            self.assertLess(time.monotonic(), deadline, "the first command did not start")
            time.sleep(0.05)
        server = self.server_pid()

        status, errors = self.run_with_wine("touch", "second-ran")
        self.assertEqual(status, 75)
        self.assertIn(f"another command is running Wine in {self.build}", errors)
        self.assertIn("BUILD=", errors)
        self.assertFalse((Path(self.folder.name) / "second-ran").exists())
        self.assertEqual(self.server_pid(), server, "the refused command touched the first one's server")

        self.assertEqual(self.finish(first, release), 0)
        self.assertEqual(self.run_with_wine("true")[0], 0)

    def test_a_run_killed_outright_leaves_the_prefix_usable(self):
        # SIGKILL to with-wine.sh itself: its server stays behind.
        status, _ = self.run_with_wine("sh", "-c", "kill -9 $PPID")
        self.assertEqual(status, -signal.SIGKILL)
        left = self.server_pid()
        self.assertIsNotNone(left)

        status, errors = self.run_with_wine("sh", "-c", 'test "$(cat "$WINEPREFIX/fake-server.pid")" != ' + str(left))
        self.assertEqual(status, 0, errors)
        self.assertEqual(errors, "")


if __name__ == "__main__":
    unittest.main()
