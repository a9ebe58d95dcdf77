#!/usr/bin/env python3
"""CPU time a second and per frame of the game in a window, under Xvfb and Mesa's software
rasteriser, pinned to two cores (12 and 13 unless --cores says): the menu, or a battle of a level played by one pull a turn.

    tools/perf/measure_window.py BINARY menu [--seconds S]         (no script: at the game's 60 fps)
    tools/perf/measure_window.py BINARY level N [--seconds S]      (an ordinary level)
    tools/perf/measure_window.py BINARY boss N [--seconds S]       (a bonus boss fight)

It reads the game process's own CPU time (user + system, all its threads) from /proc at the
start and end of the measured stretch, so other programs on a shared machine disturb the figure
far less than a frame rate would; frames and game time come from the script's own results.
Prints one JSON line: cores (CPU seconds a second), fps, cpu_ms_per_frame, peak resident MB."""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")

SCHEMA = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"
LESSONS = ["BuymentTutorialComplete", "MergeTutorialComplete", "NukeTutorialComplete"]
MARK = "wait 0.0001"  # where the measured stretch starts and ends
UNITS = ["Sniper", "Bazooka", "Bazooka", "Grenadier", "Grenadier", "MachineGunner"]
# A short pull: the volley falls short of the enemy, so the battle goes on turn after turn (this
# army wins an ordinary level in a volley or two, and a result screen is no battle frame).
PULL = ["press 270 480", "move 250 460", "wait 0.1", "release"]


def save(data_dir, kind, number):
    db = sqlite3.connect(os.path.join(data_dir, "settings.db"))
    db.execute(SCHEMA)
    ints = {key: 1 for key in LESSONS}
    if kind == "level":
        ints.update({"CurrentLevel": number, "PlayingLevel": number})
    elif kind == "boss":
        ints.update({"Is nextLevelBonus": 1, "CurrentBossLevel": number})
    for key, value in ints.items():
        db.execute("INSERT OR REPLACE INTO settings VALUES (?, 0, ?)", (key, value))
    if kind != "menu":
        for i, unit in enumerate(UNITS):
            db.execute("INSERT OR REPLACE INTO settings VALUES (?, 2, ?)", (f"Saved Unit {i + 1}", unit))
    db.commit()
    db.close()


def script(kind, number, seconds):
    lines = ["wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 30"]
    if kind == "menu":
        lines += ["wait 3", MARK, f"wait {seconds}", MARK]
        return lines
    name = f"Level{number:02d}" if kind == "level" else f"Bonus{number:02d}"
    lines += ["tap Canvas/StartButton", "wait-until Game/GameState GameStateController IsPlaying true 10", "wait 2",
              MARK]
    # Turns to fill the stretch: a pull, its volley's flight and the enemy's answer, about ten
    # seconds of game time each.
    for _ in range(max(1, int(seconds // 3))):
        lines += [f"wait-until LevelsParent/{name}/Player PlayerFortressController IsCanAttack true 30",
                  *PULL, "wait 1"]
    lines += [MARK]
    return lines


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def game_pid(root):
    """The game under xvfb-run or taskset: the root itself once it has become the binary (taskset
    execs it), else the first descendant whose command is the binary."""
    for _ in range(400):
        out = subprocess.run(["ps", "-o", "pid=,ppid=,comm=", "-e"], capture_output=True, text=True).stdout
        rows = [line.split(None, 2) for line in out.splitlines()]
        children = {}
        for pid, ppid, comm in rows:
            children.setdefault(int(ppid), []).append((int(pid), comm.strip()))
        comms = {pid: comm for kids in children.values() for pid, comm in kids}
        if comms.get(root, "").startswith("fortfire"):
            return root
        stack = [root]
        while stack:
            p = stack.pop()
            for c, comm in children.get(p, []):
                if comm.startswith("fortfire"):
                    return c
                stack.append(c)
        time.sleep(0.05)
    raise SystemExit("the game did not start")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("kind", choices=["menu", "level", "boss"])
    ap.add_argument("number", nargs="?", type=int, default=1)
    ap.add_argument("--seconds", type=float, default=20)
    ap.add_argument("--cores", default="12,13")
    ap.add_argument("--shadows", choices=["on", "off"], default="on")
    args = ap.parse_args()
    with tempfile.TemporaryDirectory(prefix="fortfire-measure-") as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        save(data, args.kind, args.number)
        if args.shadows == "off":
            db = sqlite3.connect(os.path.join(data, "settings.db"))
            db.execute("INSERT OR REPLACE INTO settings VALUES ('ShadowsActive', 0, 0)")
            db.commit()
            db.close()
        path = os.path.join(tmp, "script.txt")
        with open(path, "w") as f:
            f.write("\n".join(script(args.kind, args.number, args.seconds)) + "\n")
        command = [os.path.abspath(args.binary), "--data-dir", data]
        if args.kind != "menu":
            command += ["--script", path]
        proc = subprocess.Popen(
            ["xvfb-run", "-a", "-s", "-screen 0 540x960x24", "taskset", "-c", args.cores] + command,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        pid = game_pid(proc.pid)
        if args.kind == "menu":
            menu_at_60(proc, pid, args)
            return
        marks = {}
        peak_kb = rss_kb = 0
        for line in proc.stdout:
            try:
                result = json.loads(line)
            except json.JSONDecodeError:
                continue
            if not result.get("ok", False):
                print(line.strip(), file=sys.stderr)
            if result.get("ok") and len(marks) < 2 and is_mark(result, path):
                with open(f"/proc/{pid}/status") as f:
                    for row in f:
                        if row.startswith("VmHWM:"):
                            peak_kb = int(row.split()[1])
                        if row.startswith("VmRSS:"):
                            rss_kb = int(row.split()[1])
                marks[len(marks)] = (cpu_seconds(pid), time.monotonic(), result["frame"], result["time"])
        proc.wait()
        if len(marks) < 2:
            raise SystemExit("the run ended before its measured stretch")
        (c0, w0, f0, t0), (c1, w1, f1, t1) = marks[0], marks[1]
        cores = (c1 - c0) / (w1 - w0)
        frames = f1 - f0
        print(json.dumps({"kind": args.kind, "number": args.number, "shadows": args.shadows,
                          "seconds": round(w1 - w0, 2), "frames": frames, "fps": round(frames / (w1 - w0), 1),
                          "cores": round(cores, 3), "cpu_ms_per_frame": round(1000 * (c1 - c0) / frames, 2),
                          "resident_mb": round(rss_kb / 1024, 1),
                          "peak_resident_mb": round(peak_kb / 1024, 1)}))


def menu_at_60(proc, pid, args):
    """The menu as a player leaves it, at the game's own pace (a script would run flat out)."""
    time.sleep(6)
    c0, w0 = cpu_seconds(pid), time.monotonic()
    time.sleep(args.seconds)
    c1, w1 = cpu_seconds(pid), time.monotonic()
    rss = 0
    with open(f"/proc/{pid}/status") as f:
        for row in f:
            if row.startswith("VmRSS:"):
                rss = int(row.split()[1])
    os.kill(pid, 15)
    proc.wait()
    cores = (c1 - c0) / (w1 - w0)
    print(json.dumps({"kind": "menu", "fps_cap": 60, "seconds": round(w1 - w0, 2), "cores": round(cores, 3),
                      "cpu_ms_per_frame_at_60": round(1000 * cores / 60, 2), "resident_mb": round(rss / 1024, 1)}))


MARK_LINES = {}


def is_mark(result, script_path):
    if script_path not in MARK_LINES:
        with open(script_path) as f:
            MARK_LINES[script_path] = {i + 1 for i, text in enumerate(f) if text.strip() == MARK}
    return result.get("line") in MARK_LINES[script_path]


if __name__ == "__main__":
    main()
