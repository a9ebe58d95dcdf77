#!/usr/bin/env python3
"""Resident memory of the game on one screen, in a window under Xvfb and Mesa or headless, and
where it sits: the process's mappings from /proc/PID/smaps added up by what they hold.

    tools/perf/measure_memory.py BINARY menu                 (the start menu, after it settled)
    tools/perf/measure_memory.py BINARY level N [--turns T]  (a battle of level N, T volleys in)
    tools/perf/measure_memory.py BINARY boss N               (a bonus boss fight)
    ... --headless                                           (no window, no audio device)
    ... --json                                               (one JSON line instead of a table)

It plays the screen from an automation script, reads the mappings while the game waits at the
end, then lets it quit. Pinned to one core (14) by default, away from the cores others time on:
memory figures do not depend on the core, but a busy core makes the run slower. The run's own
`memory` command adds the engine's count of what its loaders hold (textures, sounds, fonts)."""
import argparse
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from measure_window import MARK, game_pid, save  # noqa: E402  (the same saves and marks as the speed figures)


def script(kind, number, turns, settle, engine_count=True):
    lines = ["wait-until Canvas/StartButton/Content GameObject activeInHierarchy true 60"]
    if kind != "menu":
        name = f"Level{number:02d}" if kind == "level" else f"Bonus{number:02d}"
        lines += ["tap Canvas/StartButton", "wait-until Game/GameState GameStateController IsPlaying true 30", "wait 2"]
        for _ in range(turns):
            lines += [f"wait-until LevelsParent/{name}/Player PlayerFortressController IsCanAttack true 60",
                      "press 270 480", "move 170 380", "wait 0.1", "release", "wait 1"]
    lines += [f"wait {settle}"] + (["memory"] if engine_count else []) + [MARK]
    return lines


def category(path, binary):
    """What a mapping holds, by its name in smaps."""
    if not path:
        return "anonymous (malloc arenas, driver buffers)"
    if path == "[heap]":
        return "main heap (brk)"
    if path.startswith("[stack"):
        return "stacks"
    if path.startswith("["):
        return "kernel ([vdso], [vvar])"
    base = os.path.basename(path)
    if os.path.realpath(path) == os.path.realpath(binary):
        return "game code (binary)"
    if "LLVM" in base:
        return "Mesa: LLVM library"
    if any(k in base for k in ("swrast", "gallium", "_dri", "libGL", "libEGL", "libGLX", "glapi", "libgbm",
                               "libdrm", "mesa", "libepoxy")):
        return "Mesa and GL libraries"
    if "SYSV" in path or path.startswith("/dev/shm") or path.startswith("/memfd") or "(deleted)" in path:
        return "shared with the X server (window images)"
    if ".so" in base:
        return "other libraries (SDL, OpenAL, FreeType, Bullet, C++, ...)"
    if path.startswith("/dev/"):
        return "devices"
    return "files (fonts, locales, assets)"


def smaps_by_category(pid, binary, per_file=None):
    """Resident and written-to (private dirty) kB by category; by file name too into `per_file`."""
    totals = {}
    current = None
    name = ""
    with open(f"/proc/{pid}/smaps") as f:
        for row in f:
            parts = row.split()
            if not parts:
                continue
            if "-" in parts[0] and not parts[0].endswith(":"):
                name = " ".join(parts[5:])
                current = category(name, binary)
                totals.setdefault(current, [0, 0])
            elif parts[0] == "Rss:":
                totals[current][0] += int(parts[1])
                if per_file is not None:
                    per_file[name or "(anonymous)"] = per_file.get(name or "(anonymous)", 0) + int(parts[1])
            elif parts[0] == "Private_Dirty:":
                totals[current][1] += int(parts[1])
    return totals


def status(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for row in f:
            key, _, rest = row.partition(":")
            if key in ("VmRSS", "VmHWM", "RssAnon", "RssFile", "RssShmem", "Threads"):
                values[key] = int(rest.split()[0])
    return values


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("kind", choices=["menu", "level", "boss"])
    ap.add_argument("number", nargs="?", type=int, default=1)
    ap.add_argument("--turns", type=int, default=1)
    ap.add_argument("--settle", type=float, default=3)
    ap.add_argument("--headless", action="store_true")
    ap.add_argument("--cores", default="14")
    ap.add_argument("--json", action="store_true")
    ap.add_argument("--files", type=int, default=0, help="also list the N mappings that hold the most")
    ap.add_argument("--no-engine", action="store_true", help="a build without the memory command")
    ap.add_argument("--wrap", default="", help="a program to run the game under, such as \"heaptrack -o FILE\"")
    ap.add_argument("--env", action="append", default=[], help="NAME=VALUE for the game's environment")
    args = ap.parse_args()
    binary = os.path.abspath(args.binary)
    env = dict(os.environ)
    for pair in args.env:
        k, _, v = pair.partition("=")
        env[k] = v
    with tempfile.TemporaryDirectory(prefix="fortfire-memory-") as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        save(data, args.kind, args.number)
        lines = script(args.kind, args.number, args.turns, args.settle, not args.no_engine)
        mark_line = len(lines)
        # Commands go in through standard input, so the game waits at the mark while it is measured.
        command = ["taskset", "-c", args.cores, binary, "--data-dir", data, "--script", "-", "--seed", "1"]
        if args.headless:
            command.insert(4, "--headless")
        if args.wrap:
            command[3:3] = args.wrap.split()
        else:
            command = ["xvfb-run", "-a", "-s", "-screen 0 540x960x24"] + command
        proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                text=True, env=env)
        proc.stdin.write("\n".join(lines) + "\n")
        proc.stdin.flush()
        pid = game_pid(proc.pid)
        engine = None
        result = None
        for line in proc.stdout:
            try:
                answer = json.loads(line)
            except json.JSONDecodeError:
                continue
            if not answer.get("ok", False):
                print(line.strip(), file=sys.stderr)
                break
            if answer.get("command") == "memory":
                engine = {k: v for k, v in answer.items() if k not in ("line", "command", "ok", "frame", "time")}
            if answer.get("line") == mark_line:
                files = {}
                result = {"status": status(pid), "smaps": smaps_by_category(pid, binary, files), "files": files}
                break
        proc.stdin.write("quit\n")
        proc.stdin.close()
        proc.wait()
        if result is None:
            raise SystemExit("the run ended before the measuring point:\n" + proc.stderr.read()[-2000:])
    st = result["status"]
    report = {"kind": args.kind, "number": args.number, "mode": "headless" if args.headless else "window",
              "resident_mb": round(st["VmRSS"] / 1024, 1), "peak_resident_mb": round(st["VmHWM"] / 1024, 1),
              "anon_mb": round(st["RssAnon"] / 1024, 1), "file_mb": round(st["RssFile"] / 1024, 1),
              "shmem_mb": round(st["RssShmem"] / 1024, 1), "threads": st["Threads"],
              "by_mapping_mb": {k: round(v[0] / 1024, 1) for k, v in sorted(result["smaps"].items(), key=lambda kv: -kv[1][0])},
              "written_mb": {k: round(v[1] / 1024, 1) for k, v in result["smaps"].items()},
              "engine": engine}
    if args.json:
        print(json.dumps(report))
        return
    print(f"{args.kind} {args.number if args.kind != 'menu' else ''} ({report['mode']}): resident "
          f"{report['resident_mb']} MB, peak {report['peak_resident_mb']} MB, threads {report['threads']}")
    print("  resident  written-to  what")
    for k, v in report["by_mapping_mb"].items():
        print(f"  {v:7.1f}  {report['written_mb'][k]:7.1f} MB  {k}")
    if engine:
        print("  engine: " + json.dumps(engine))
    for name, kb in sorted(result["files"].items(), key=lambda kv: -kv[1])[:args.files]:
        print(f"  {kb / 1024:7.1f} MB  {name}")


if __name__ == "__main__":
    main()
