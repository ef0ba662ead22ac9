#!/usr/bin/env python3
"""Fails when the code differs from .clang-format or an include runs up the layers.

The layers, lowest first; a file may include its own layer and those below it. A folder not
listed (tests, bench) may include anything."""
import os
import re
import subprocess
import sys

LAYERS = ["base", "platform", "desktop", "frame", "engine/opc",
          # The document's rooms: its public face, which every room implements a share of, what
          # it holds, then the stages, then the document's own operations at the top.
          "engine/wml/Document.h", "engine/wml/parts", "engine/wml/read", "engine/wml/save",
          "engine/wml/paste", "engine/wml/extras", "engine/wml",
          "doclist", "join", "app", "cli"]
SOURCE = re.compile(r".*\.(cpp|h)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    best = None
    for index, layer in enumerate(LAYERS):
        if path == layer or path.startswith(layer + "/"):
            if best is None or len(layer) > len(LAYERS[best]):
                best = index
    return best


def sources(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True,
                                check=True).stdout.split("\n")
    except (OSError, subprocess.CalledProcessError):  # a tree without git
        listed = [os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root)
                  for f in fs]
    return sorted(p for p in listed if SOURCE.match(p) and not p.startswith("build"))


def upward_includes(root, files):
    faults = []
    for path in files:
        mine = layer_of(path)
        if mine is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        for target in INCLUDE.findall(text):
            theirs = layer_of(target)
            if theirs is not None and theirs > mine:
                faults.append(f"{path}: includes {target}, a layer above {LAYERS[mine]}")
    return faults


def unformatted(root, files, clang_format):
    result = subprocess.run([clang_format, "--dry-run", "--Werror", "--style=file"] + files,
                            cwd=root, capture_output=True, text=True)
    if result.returncode == 0:
        return []
    return sorted({line.split(":")[0] for line in result.stderr.splitlines()
                   if "error:" in line}) or [result.stderr.strip()]


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    clang_format = sys.argv[2] if len(sys.argv) > 2 else "clang-format"
    files = sources(root)
    faults = upward_includes(root, files)
    faults += [f"{path}: differs from .clang-format (clang-format -i {path})"
               for path in unformatted(root, files, clang_format)]
    for fault in faults:
        print(fault)
    print(f"{len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
