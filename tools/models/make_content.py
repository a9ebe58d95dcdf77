#!/usr/bin/env python3
"""Writes the unit models and unit templates, weapon, projectile and effect templates, their materials, the animator
controllers and the showcase scene under assets/. The JSON it writes is what the game loads;
change the models here and run it again:
    python3 tools/models/make_content.py [--assets DIR]
Only the standard library is used."""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import weapons  # noqa: E402
import stickmen  # noqa: E402
import machines  # noqa: E402
import effects  # noqa: E402
import animators  # noqa: E402
import showcase  # noqa: E402
import shots  # noqa: E402
import units  # noqa: E402
import bosses  # noqa: E402

MATERIALS = {
    "Gunmetal": {"_color": "#3d434c"},
    "Steel": {"_color": "#9aa3ad"},
    "Skin": {"_color": "#f1c8a0"},
    "Tire": {"_color": "#2a2c31"},
    "Glass": {"_color": "#a9dcff"},
    "Olive": {"_color": "#6f7d3c"},
    "Boots": {"_color": "#34302d"},
    "Hazard": {"_color": "#f2c230"},
    "FlareOrange": {"_color": "#ff8a1f"},
    "Glow": {"_color": "#fff3a0", "_unlit": True},
    "Tracer": {"_color": "#ffe45c", "_unlit": True},
    "Wreck": {"_color": "#2c2826"},
    "Scorch": {"_color": "#1e1812b0"},
    "ScorchCore": {"_color": "#120e0ae0"},
    "ProvingGround": {"_color": "#c9c6b4"},
}


def main():
    parser = argparse.ArgumentParser(description="Writes the models, unit templates, effects and animators.")
    parser.add_argument("--assets", default=kit.ASSETS, help="the assets folder to write into (default: assets/)")
    kit.ASSETS = parser.parse_args().assets
    for name, fields in MATERIALS.items():
        kit.write("materials/" + name, fields)
    written = weapons.build() + stickmen.build() + machines.build() + effects.build() + animators.build()
    written += shots.build() + units.build()
    written += showcase.build()
    written += bosses.build()
    print(f"wrote {len(written)} files and {len(MATERIALS)} materials under {os.path.normpath(kit.ASSETS)}")


if __name__ == "__main__":
    main()
