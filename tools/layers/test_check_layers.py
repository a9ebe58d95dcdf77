#!/usr/bin/env python3
"""The include check on small trees: a downward include passes, an upward one, an engine file that
includes a game header, a third-party header in game code and a stale allowance each fail."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_layers.py")


def run(files, allowed):
    with tempfile.TemporaryDirectory() as tmp:
        tools = os.path.join(tmp, "tools")
        os.makedirs(tools)
        # The check reads allowed.txt beside itself: run a copy of it beside this case's list.
        with open(CHECK, encoding="utf-8") as f, open(os.path.join(tools, "check_layers.py"), "w") as out:
            out.write(f.read())
        with open(os.path.join(tools, "allowed.txt"), "w") as f:
            f.write(allowed)
        src = os.path.join(tmp, "src")
        for rel, text in files.items():
            path = os.path.join(src, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, os.path.join(tools, "check_layers.py"), src],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


CASES = [
    ("downward and same-rung includes pass",
     {"battle/A.cpp": '#include "fortress/Unit.h"\n#include "contracts/ITarget.h"\n#include <vector>\n',
      "fortress/Unit.h": '#include "bosses/Boss.h"\n#include <glm/glm.hpp>\n', "bosses/Boss.h": ""},
     "", 0, "points down"),
    ("an upward include fails and names the line",
     {"damage/Hit.cpp": '\n#include "ui/Bar.h"\n', "ui/Bar.h": ""},
     "", 1, "src/damage/Hit.cpp:2: damage/ includes ui/Bar.h"),
    ("an allowed upward include passes",
     {"damage/Hit.cpp": '#include "ui/Bar.h"\n', "ui/Bar.h": ""},
     "damage/Hit.cpp -> ui/Bar.h  # why\n", 0, "points down"),
    ("an allowance no longer needed fails",
     {"damage/Hit.cpp": "", "ui/Bar.h": ""},
     "# reason\ndamage/Hit.cpp -> ui/Bar.h\n", 1, "allowed.txt:2: damage/Hit.cpp -> ui/Bar.h is no longer needed"),
    ("the engine including a game header fails",
     {"platform/core/X.cpp": '#include "fortress/Unit.h"\n', "fortress/Unit.h": ""},
     "", 1, "the engine includes the game header fortress/Unit.h"),
    ("a third-party header in game code fails",
     {"fortress/Unit.cpp": '#include <SDL2/SDL.h>\n'},
     "", 1, "third-party header SDL2/SDL.h"),
    ("a folder outside the order fails",
     {"weather/Rain.cpp": ""},
     "", 1, "src/weather: a game folder with no place"),
]


def main():
    failed = 0
    for name, files, allowed, status, expected in CASES:
        code, out = run(files, allowed)
        if code != status or expected not in out:
            failed += 1
            print(f"FAIL {name}: exit {code}, output:\n{out}")
        else:
            print(f"ok   {name}")
    print(f"{len(CASES) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
