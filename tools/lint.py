#!/usr/bin/env python3
"""Runs clang-tidy (with the repository's .clang-tidy) on the product code: every source of
the folders that go into the DLL, from the clang build's compile database. Prints each
finding once and exits non-zero when there is any.

A file that was clean is not analysed again until it, a product header, the command that
compiles it, .clang-tidy or clang-tidy itself changes: the clean results are remembered in
<build>/lint-clean/.

  tools/lint.py build-clang [file...]   only the named product files, when given
"""
import concurrent.futures
import hashlib
import json
import os
import re
import subprocess
import sys

from product_layers import PRODUCT_FOLDERS


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    build = os.path.join(root, sys.argv[1])
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as database:
        entries = json.load(database)
    wanted = {os.path.abspath(name) for name in sys.argv[2:]}
    sources = sorted(
        {
            os.path.abspath(entry["file"])
            for entry in entries
            if entry["file"].endswith(".cpp")
            and os.path.relpath(entry["file"], root).split(os.sep)[0] in PRODUCT_FOLDERS
            and (not wanted or os.path.abspath(entry["file"]) in wanted)
        }
    )
    if not sources:
        sys.exit("lint: no product sources in the compile database")
    commands = {os.path.abspath(entry["file"]): entry.get("command", " ".join(entry.get("arguments", []))) for entry in entries}

    version = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True, check=True).stdout
    shared = hashlib.sha256(version.encode())
    for name in [".clang-tidy"] + sorted(
        os.path.join(folder, header)
        for folder in PRODUCT_FOLDERS
        for header in os.listdir(os.path.join(root, folder))
        if header.endswith(".h")
    ):
        shared.update(name.encode())
        with open(os.path.join(root, name), "rb") as content:
            shared.update(content.read())
    # The version header that CMake generates from VERSION into the build folder.
    generated = os.path.join(build, "plugin", "brakewater_version.h")
    if os.path.exists(generated):
        with open(generated, "rb") as content:
            shared.update(content.read())
    clean_dir = os.path.join(build, "lint-clean")
    os.makedirs(clean_dir, exist_ok=True)

    def key(source):
        digest = shared.copy()
        digest.update(commands[source].encode())
        with open(source, "rb") as content:
            digest.update(content.read())
        return os.path.join(clean_dir, digest.hexdigest())

    def analyse(source):
        stamp = key(source)
        if os.path.exists(stamp):
            return source, 0, ""
        result = subprocess.run(
            ["clang-tidy", "-p", build, "--quiet", source], capture_output=True, text=True, cwd=root
        )
        if result.returncode == 0:
            open(stamp, "w").close()
        return source, result.returncode, result.stdout + result.stderr

    findings, failed = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for source, status, output in pool.map(analyse, sources):
            if status != 0:
                failed.append(os.path.relpath(source, root))
            for line in output.splitlines():
                if re.search(r": (error|warning): ", line) and line not in findings:
                    findings.append(line)
    for finding in findings:
        print(finding.replace(root + os.sep, ""))
    if failed:
        print(f"lint: {len(findings)} findings in {len(failed)} of {len(sources)} files: {' '.join(failed)}")
        sys.exit(1)
    print(f"lint: {len(sources)} product files clean")


if __name__ == "__main__":
    main()
