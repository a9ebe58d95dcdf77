#!/usr/bin/env python3
"""Writes a proving ground for measuring unit kinds: a copy of the assets whose level list holds
one level per kind of the merge ladder, each the keep at 52 m garrisoned by five units of that
kind that fire at their own feet (they never hurt the player). Played with the balance tool and
a chosen base, the damage a turn column is the damage a volley does at the range units fight at:
    python3 tools/levels/proving_ground.py OUT
    fortfire --balance 8 --assets OUT --levels 2 --base "MachineGunner"
    fortfire --balance 8 --assets OUT --levels 2 --base "Rifleman Rifleman"
Level n is garrisoned by the ladder's n-th kind (1 riflemen, 2 machine gunners, ...), so a merge
is measured on the level of its result. Only the standard library is used."""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels  # noqa: E402
import scenery  # noqa: E402

LADDER = ["Rifleman", "MachineGunner", "Grenadier", "Bazooka", "Sniper", "Jeep", "Tank", "Artillery",
          "RocketLauncher", "Helicopter"]
DISTANCE = 52


def range_level(name, kind, index):
    override = {f"EnemyPlace{i + 1}": {"SettingUnitPlace": {"_unitData": "UnitsData/" + kind}} for i in range(5)}
    # Its shots land a metre or two in front of it: its own side is never hurt.
    override[""] = {"Fortress": {"_attackDistanceInterval": {"_minValue": 1, "_maxValue": 2},
                                 "_attackAngleInterval": {"_minValue": 40, "_maxValue": 50}}}
    override["Platform"] = {"Live": {"_maxHealth": 10 ** 7}}
    enemy = {"template": "fortresses/EnemyKeep", "name": "Enemy", "position": [0, 0, DISTANCE],
             "rotation": [0, 180, 0], "override": override}
    children = scenery.ground(DISTANCE) + [scenery.player(), enemy] + scenery.trees(DISTANCE, 4, index)
    return scenery.level(name, "Default", "Medium", "Day", children, nuke=False)


def main():
    parser = argparse.ArgumentParser(description="Writes a copy of the assets with one proving level per unit kind.")
    parser.add_argument("out", help="folder for the copy (new, or one this script wrote before)")
    args = parser.parse_args()
    out = os.path.abspath(args.out)
    if os.path.exists(out):
        if not os.path.exists(os.path.join(out, "levels", "Range01.json")):
            raise SystemExit(f"{out} exists and is no proving ground; give a new folder")
        shutil.rmtree(out)
    shutil.copytree(make_levels.ASSETS, out)
    make_levels.ASSETS = out
    names = []
    for i, kind in enumerate(LADDER):
        name = f"Range{i + 1:02}"
        make_levels.write("levels/" + name, range_level(name, kind, i))
        names.append(name)
    make_levels.set_level_lists(names)
    print(f"wrote {len(names)} proving levels to {out}")


if __name__ == "__main__":
    main()
