#!/usr/bin/env python3
"""Checks the include rule of the game folders.

Game folders include downward only, from the bottom up:
  contracts -> effects, services -> damage -> ballistics -> fortress, bosses -> battle
  -> control, camera, economy, tutorial -> game -> ui -> app
Folders on one rung may include each other. src/platform never includes a game header, and only
src/platform includes third-party libraries (glm and nlohmann/json are the shared vocabulary).
An upward include that the game's design truly needs is listed, with its reason, in allowed.txt
beside this script. That list only shrinks: an entry the code no longer needs is an error too, so
that it is taken off as soon as the include goes.

Usage: check_layers.py [SRC_DIR]   (default: the src folder of this repository)
Exit status 0 when the rule holds, 1 with one line per fault otherwise.
"""
import os
import re
import sys

RUNGS = [
    ["contracts"],
    ["effects", "services"],
    ["damage"],
    ["ballistics"],
    ["fortress", "bosses"],
    ["battle"],
    ["control", "camera", "economy", "tutorial"],
    ["game"],
    ["ui"],
    ["app"],
]
RANK = {folder: i for i, rung in enumerate(RUNGS) for folder in rung}
# Headers from outside the project that game code may include besides the standard library.
SHARED_THIRD_PARTY = ("glm/", "nlohmann/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".inl")


def read_allowed(path):
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            parts = text.split()
            if len(parts) != 3 or parts[1] != "->":
                sys.exit(f"{path}:{number}: expected 'folder/File.cpp -> folder/Header.h', got: {line.strip()}")
            allowed[(parts[0], parts[2])] = number
    return allowed


def standard_header(name):
    # <vector>, <cmath>, <sys/stat.h> and the like: no folder of ours, nothing third-party in it.
    return "/" not in name or name.startswith(("sys/", "bits/"))


def check(src):
    here = os.path.dirname(os.path.abspath(__file__))
    allowed_path = os.path.join(here, "allowed.txt")
    allowed = read_allowed(allowed_path)
    used = set()
    faults = []
    for folder in sorted(os.listdir(src)):
        root = os.path.join(src, folder)
        if not os.path.isdir(root):
            continue
        if folder != "platform" and folder not in RANK:
            faults.append(f"src/{folder}: a game folder with no place in the include order (add it to {__file__})")
            continue
        for dirpath, _, files in os.walk(root):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, src)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        quote, target = m.groups()
                        top = target.split("/", 1)[0]
                        where = f"src/{rel}:{number}"
                        if folder == "platform":
                            if quote == '"' and top in RANK:
                                faults.append(f"{where}: the engine includes the game header {target}")
                            continue
                        if top == "platform" or (quote == '"' and top == folder):
                            continue
                        if quote == '"' and top in RANK:
                            if RANK[top] > RANK[folder]:
                                key = (rel, target)
                                if key in allowed:
                                    used.add(key)
                                else:
                                    faults.append(f"{where}: {folder}/ includes {target}, which is above it")
                            continue
                        if not standard_header(target) and not target.startswith(SHARED_THIRD_PARTY):
                            faults.append(f"{where}: game code includes the third-party header {target}")
    for key, number in sorted(allowed.items(), key=lambda kv: kv[1]):
        if key not in used:
            faults.append(f"{allowed_path}:{number}: {key[0]} -> {key[1]} is no longer needed: take it off")
    return faults


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
    faults = check(os.path.normpath(src))
    for fault in faults:
        print(fault)
    if faults:
        print(f"layers: {len(faults)} fault(s); see tools/layers/check_layers.py for the rule")
        return 1
    print("layers: every include between game folders points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
