"""Projectile templates: the flying body, its look-ahead, its hit and the effects it takes from
the object pool, around the projectile's model (models/projectiles/<Kind>, flying along +z)."""
from kit import instance, write

HIT_LAYERS = ["Ground", "Environment", "Destructible", "Unit", "Bone"]
DECAL_LAYERS = ["Ground", "Environment"]

# kind -> collider radius, cast radius, hit effect pool, decal pool, hit sound, hit strategy,
#         turns with its flight, launch spin
SHOTS = {
    "Bullet": (0.08, 0.13, "SparkFX", "DustFX", "Sounds/ricochet", {"type": "PointingProjectileHit"}, True, None),
    "Flare": (0.12, 0.17, "SparkFX", "DustFX", "Sounds/ground_hit", {"type": "PointingProjectileHit"}, True, None),
    "Grenade": (0.15, 0.2, "BlastFX", "ScorchFX", "Sounds/explosion_small",
                {"type": "ExtensiveProjectileHit", "_radius": 2.0}, False, [2, 5]),
    "Rocket": (0.15, 0.2, "BlastFX", "ScorchFX", "Sounds/explosion_small",
               {"type": "ExtensiveProjectileHit", "_radius": 2.5}, True, None),
    "Shell": (0.2, 0.25, "BlastFX", "ScorchFX", "Sounds/explosion_large",
              {"type": "ExtensiveProjectileHit", "_radius": 2.0}, True, None),
    "Bomb": (0.3, 0.35, "BlastFX", "ScorchFX", "Sounds/explosion_large",
             {"type": "ExtensiveProjectileHit", "_radius": 4.0}, True, None),
}


def shot(name, radius, cast, hit_fx, decal_fx, sound, hit, turns, spin):
    projectile = {"type": "Projectile", "_model": {"ref": "Model"}, "_detectionDistance": 0.6,
                  "_detectionRadius": cast, "_hitLayers": HIT_LAYERS, "_hitFXPool": hit_fx,
                  "_decalFXPool": decal_fx, "_decalLayers": DECAL_LAYERS, "_hitSound": sound,
                  "_appearAnimation": {"_duration": 0.1, "_ease": "OutQuad"}, "_cooldown": 15,
                  "_rotateInFlyDirection": turns}
    if name == "Bomb":
        # It whistles down from the moment it is dropped, and falls silent as it bursts.
        projectile["_flightSound"] = "Sounds/bomb_whistle"
    if spin:
        projectile["_onLaunchTorque"] = True
        projectile["_launchTorque"] = {"_minValue": spin[0], "_maxValue": spin[1]}
    return {"name": name, "layer": "Projectile", "components": [
        {"type": "SphereCollider", "_radius": radius, "_isTrigger": True},
        {"type": "Rigidbody", "_mass": 0.5},
        projectile,
        {"type": "SoundPlayer", "_mixerGroup": "audio/Mixer/Effects", "_3d": 1},
        hit], "children": [instance("models/projectiles/" + name, "Model")]}


def build():
    return [write("projectiles/" + name, shot(name, *fields)) for name, fields in SHOTS.items()]
