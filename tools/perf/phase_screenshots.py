#!/usr/bin/env python3
"""Screenshots of every phase of a battle, taken by the game in a 540x960 window under Xvfb on
the simulated clock, so that the same binary and seed give the same pictures: the menu, aiming
(a pull held), a volley in flight, its hits, and the result once the battle is won (the first full volley wins the early levels with
the measuring save; pass --no-result where it does not).

    tools/perf/phase_screenshots.py BINARY OUT_DIR [level N | boss N] [--no-result]

Writes OUT_DIR/menu.png, aiming.png, flight.png, hit.png and result.png. Compare two runs with
tools/perf/pixel_diff.py."""
import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_window import save  # noqa: E402  the same saved game as the measurements


def script(kind, number, out, result):
    name = f"Level{number:02d}" if kind == "level" else f"Bonus{number:02d}"
    player = f"LevelsParent/{name}/Player"
    shot = lambda path: f"screenshot {os.path.join(out, path)}"
    lines = ["wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 30", "wait 1",
             shot("menu.png"), "tap Canvas/StartButton",
             "wait-until Game/GameState GameStateController IsPlaying true 10",
             f"wait-until {player} PlayerFortressController IsCanAttack true 30",
             "press 270 480", "move 220 430", "move 170 380", "wait 0.3", shot("aiming.png"), "release",
             "wait 0.5", shot("flight.png"), "wait 1.2", shot("hit.png")]
    if result:
        # The measuring save's army wins an ordinary level in its first full volley.
        lines += ["wait-until Canvas/Roulette/Content GameObject activeInHierarchy true 60", "wait 1.2",
                  shot("result.png")]
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("out")
    ap.add_argument("kind", nargs="?", choices=["level", "boss"], default="level")
    ap.add_argument("number", nargs="?", type=int, default=1)
    ap.add_argument("--seed", default="3")
    ap.add_argument("--no-result", action="store_true")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    out = os.path.abspath(args.out)
    with tempfile.TemporaryDirectory(prefix="fortfire-phases-") as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        save(data, args.kind, args.number)
        path = os.path.join(tmp, "script.txt")
        with open(path, "w") as f:
            f.write("\n".join(script(args.kind, args.number, out, not args.no_result)) + "\n")
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 540x960x24", os.path.abspath(args.binary), "--seed",
                        args.seed, "--data-dir", data, "--script", path], check=True,
                       stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
