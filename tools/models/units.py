"""Unit templates (assets/units/<Kind>.json): the behaviours, health, weapons, ragdoll and
effects of every kind, put onto the kind's model. The model trees come from stickmen.py and
machines.py, so a part renamed there is renamed here too.

Contract with the game's unit code (paths from the unit's root):
  stickmen  Model/Hips/... bones (layer Bone: rigid body, collider, hit box, joint to the parent
            bone), the weapon at Model/Hips/Spine/UpperArm.R/LowerArm.R/Hand.R/WeaponSlot/<Weapon>
            beside WeaponSlot/FlareGun, each with a "Muzzle" point and its flash; AimTarget.
  machines  Model/Body/Turret carries the weapon (it turns to the aim), muzzles below it;
            Model/Body/SmokePoint and FirePoint hold the damage smoke and fire; Explosion at the
            root; the helicopter's Model/Body/Rotor/Vane1..4 fly off on death."""
import copy

from kit import TEAM, instance, node
import effects
import machines
import rig
import stickmen
from weapons import WEAPONS

SOUNDS = {"Rifle": ("Sounds/rifle", 0.15), "MachineGun": ("Sounds/machine_gun", 0.08),
          "GrenadeLauncher": ("Sounds/grenade_launcher", 0.3), "Bazooka": ("Sounds/bazooka", 0.4),
          "SniperRifle": ("Sounds/sniper", 0.3), "FlareGun": ("Sounds/flare", 0.3)}
HIT_LAYERS = ["Ground", "Environment", "Destructible"]
EFFECTS_GROUP = "audio/Mixer/Effects"


def find(tree, path):
    n = tree
    for part in path.split("/"):
        n = next(c for c in n.get("children", []) if c.get("name") == part)
    return n


def add(tree, path, *components):
    n = find(tree, path) if path else tree
    n.setdefault("components", []).extend(components)
    return n


def ref(path):
    return {"ref": path}


def flash():
    """A muzzle flash that waits for the shot."""
    return instance("effects/MuzzleFlash", "MuzzleFlash", override=effects.quiet(effects.muzzle_flash()))


def weapon(tree, path, muzzles, sound, model=None):
    """Weapon behaviour on the node at `path`. A node that is an instance of a weapon model
    (`model`: its tree) gets each flash as its own child at the muzzle's place."""
    clip, cooldown = sound
    target = find(tree, path)
    fx = []
    for m in muzzles:
        if model is None:
            find(tree, path + "/" + m).setdefault("children", []).append(flash())
            fx.append(path + "/" + m + "/MuzzleFlash")
        else:
            f = flash()
            f["name"] = m + "Flash"
            f["position"] = find(model, m)["position"]
            target.setdefault("children", []).append(f)
            fx.append(path + "/" + m + "Flash")
    add(tree, path,
        {"type": "SoundPlayer", "_mixerGroup": EFFECTS_GROUP, "_3d": 1},
        {"type": "Weapon", "_muzzles": [{"_shootPoint": ref(path + "/" + m), "_shootFX": ref(f)}
                                        for m, f in zip(muzzles, fx)],
         "_shootSound": clip, "_shootSoundCooldown": {"_cooldown": cooldown}})


def detachable(tree, path):
    """A piece that flies off when the machine is hit: a box around its mesh."""
    add(tree, path, {"type": "BoxCollider", "_size": [1, 2, 1] if find(tree, path)["components"][0]["_mesh"] ==
                     "Cylinder" else [1, 1, 1]},
        {"type": "Rigidbody", "_mass": 0.5, "_isKinematic": True},
        {"type": "DetachablePart", "_disappearDelay": 2})


def renderers(tree, prefix="", skip=()):
    out = []
    for c in tree.get("children", []):
        if "name" not in c or c["name"] in skip:
            continue
        path = prefix + c["name"]
        if any(comp["type"] == "MeshRenderer" for comp in c.get("components", [])):
            out.append(path)
        out += renderers(c, path + "/", skip)
    return out


def team_renderers(tree, prefix="", skip=()):
    """Paths of the parts painted in the side colour (slot 0), which the fortress repaints."""
    out = []
    for c in tree.get("children", []):
        if "name" not in c or c["name"] in skip:
            continue
        path = prefix + c["name"]
        for comp in c.get("components", []):
            if comp["type"] == "MeshRenderer" and comp.get("_materials", [None])[0] == TEAM:
                out.append(path)
                break
        out += team_renderers(c, path + "/", skip)
    return out


def fortressable(tree, skip=()):
    return {"type": "FortressableUnit", "_teamMeshRenderers": [ref(p) for p in team_renderers(tree, skip=skip)]}


def handler_tweens():
    return {"_appearAnimation": {"_duration": 0.3, "_ease": "OutBack"},
            "_pickUpAnimation": {"_duration": 0.15, "_ease": "OutQuad"},
            "_returnAnimation": {"_duration": 0.2, "_ease": "OutQuad"}, "_pickUpHeight": 0.6}


# ---- stickmen ----

# bone -> (collider, mass, joint limits twist/swing1/swing2); limbs hang along -y from their pivot.
BONES = {
    "Hips": ({"type": "BoxCollider", "_size": [0.32, 0.2, 0.22]}, 3.0, None),
    "Spine": ({"type": "CapsuleCollider", "_radius": 0.17, "_height": 0.6, "_center": [0, 0.3, 0]}, 3.0, (15, 30, 25)),
    "Head": ({"type": "SphereCollider", "_radius": 0.17, "_center": [0, 0.17, 0]}, 1.0, (30, 40, 30)),
    "UpperArm.R": ({"type": "CapsuleCollider", "_radius": 0.065, "_height": 0.33, "_center": [0, -0.165, 0]}, 0.6,
                   (40, 80, 70)),
    "LowerArm.R": ({"type": "CapsuleCollider", "_radius": 0.06, "_height": 0.38, "_center": [0, -0.19, 0]}, 0.5,
                   (10, 85, 10)),
    "UpperArm.L": ({"type": "CapsuleCollider", "_radius": 0.065, "_height": 0.33, "_center": [0, -0.165, 0]}, 0.6,
                   (40, 80, 70)),
    "LowerArm.L": ({"type": "CapsuleCollider", "_radius": 0.06, "_height": 0.38, "_center": [0, -0.19, 0]}, 0.5,
                   (10, 85, 10)),
    "UpperLeg.R": ({"type": "CapsuleCollider", "_radius": 0.08, "_height": 0.44, "_center": [0, -0.22, 0]}, 1.2,
                   (10, 60, 25)),
    "LowerLeg.R": ({"type": "CapsuleCollider", "_radius": 0.075, "_height": 0.46, "_center": [0, -0.23, 0]}, 1.0,
                   (5, 80, 5)),
    "UpperLeg.L": ({"type": "CapsuleCollider", "_radius": 0.08, "_height": 0.44, "_center": [0, -0.22, 0]}, 1.2,
                   (10, 60, 25)),
    "LowerLeg.L": ({"type": "CapsuleCollider", "_radius": 0.075, "_height": 0.46, "_center": [0, -0.23, 0]}, 1.0,
                   (5, 80, 5)),
}


def bone_path(bone):
    return "Model/Hips" if bone == "Hips" else rig.BONES[bone]


def ragdoll(tree):
    for bone, (collider, mass, limits) in BONES.items():
        path = bone_path(bone)
        n = find(tree, path)
        n["layer"] = "Bone"
        c = dict(collider, _isTrigger=True)
        comps = [{"type": "Rigidbody", "_mass": mass, "_drag": 0.1, "_angularDrag": 0.5, "_isKinematic": True}, c,
                 {"type": "HitBox"}]
        if limits:
            twist, swing1, swing2 = limits
            comps.append({"type": "CharacterJoint", "_connectedBody": ref(path.rsplit("/", 1)[0]),
                          "_axis": [0, 1, 0], "_swingAxis": [1, 0, 0], "_twistLimit": twist,
                          "_swing1Limit": swing1, "_swing2Limit": swing2})
        n.setdefault("components", []).extend(comps)


def stickman_unit(name, weapon_name):
    tree = copy.deepcopy(stickmen.stickman(name, weapon_name))
    slot = rig.BONES["WeaponSlot"]
    ragdoll(tree)
    weapon(tree, slot + "/" + weapon_name, ["Muzzle"], SOUNDS[weapon_name], WEAPONS[weapon_name][0]())
    weapon(tree, slot + "/FlareGun", ["Muzzle"], SOUNDS["FlareGun"], WEAPONS["FlareGun"][0]())
    # The aim rig turns the weapon slot at its target; the arms keep the animator's aiming pose.
    add(tree, slot, {"type": "AimConstraint", "_weight": 0})
    body = renderers(tree, skip=("WeaponSlot",))
    tree["layer"] = "Unit"
    tree["components"] = [
        {"type": "CapsuleCollider", "_radius": 0.3, "_height": 1.8, "_center": [0, 0.9, 0], "_isTrigger": True},
        {"type": "Live"},
        {"type": "Animator", "_controller": "animators/Stickman"},
        {"type": "StickmanUnit", "_weapons": [ref(slot + "/" + weapon_name)], "_flareGun": ref(slot + "/FlareGun"),
         "_hitLayers": HIT_LAYERS, "_partsFlyAwayForce": {"_minValue": 2, "_maxValue": 4},
         "_deathRenderers": [ref(p) for p in body], "_deathMaterialIndexes": [0], "_deathColor": "#3a3a3e",
         "_deathEffectDelay": 0.5, "_deathEffectDuration": 1.0,
         "_aimRig": ref(slot), "_aimRigTarget": ref("AimTarget")},
        {"type": "StickmanUnitStatesController"},
        # The animator's own appear state pops the figure in.
        dict({"type": "StickmanUnitAnimationHandler", "_model": ref("Model"), "_playAppearAnimation": False,
              "_weaponNum": WEAPONS[weapon_name][1]}, **handler_tweens()),
        {"type": "RagdollController"},
        {"type": "UnitCustomization"},
        fortressable(tree, skip=("WeaponSlot",)),
    ]
    tree["children"].append(node("AimTarget", [0, 1.4, 5]))
    return tree


# ---- war machines ----

# A piece of each machine that comes off under fire.
LOOSE = {"Jeep": "Model/Body/Spare", "Tank": "Model/Body/FenderR", "Artillery": "Model/Body/Spade",
         "RocketLauncher": "Model/Body/Bumper", "Helicopter": "Model/Body/Stabiliser"}

MACHINES = {
    # kind -> weapon muzzles below the turret, sound, root collider (size, centre), mass
    "Jeep": (["Muzzle"], ("Sounds/machine_gun", 0.12), ([1.4, 1.2, 2.4], [0, 0.6, 0])),
    "Tank": (["Barrel/Muzzle"], ("Sounds/cannon", 0.4), ([2.5, 1.5, 3.0], [0, 0.75, 0])),
    "Artillery": (["Barrel/Muzzle"], ("Sounds/artillery", 0.5), ([1.8, 1.6, 3.0], [0, 0.8, -0.6])),
    "RocketLauncher": ([f"Rack/Muzzle{i}" for i in range(1, 5)], ("Sounds/rocket_salvo", 0.15),
                       ([1.8, 2.0, 3.8], [0, 1.0, 0])),
    "Helicopter": (["Muzzle"], ("Sounds/machine_gun", 0.12), ([1.4, 1.8, 3.2], [0, 0.1, 0])),
}


def machine_unit(name):
    tree = copy.deepcopy(machines.MACHINES[name]())
    muzzles, sound, (size, centre) = MACHINES[name]
    turret = "Model/Body/Turret"
    weapon(tree, turret, muzzles, sound)
    detachable(tree, LOOSE[name])
    # Damage effects where the model says; they start when the unit is hurt.
    find(tree, "Model/Body/SmokePoint")["children"] = [
        instance("effects/DamageSmoke", "Smoke", override=effects.quiet(effects.damage_smoke()))]
    find(tree, "Model/Body/FirePoint")["children"] = [
        instance("effects/DamageFire", "Fire", override=effects.quiet(effects.damage_fire()))]
    tree["layer"] = "Unit"
    tree["children"].append(instance("effects/Explosion", "Explosion", [0, 0.8, 0],
                                     override=effects.quiet(effects.explosion())))
    technic = {"type": "TechnicUnit", "_weapons": [ref(turret)], "_hitLayers": HIT_LAYERS,
               "_partsFlyAwayForce": {"_minValue": 3, "_maxValue": 6}, "_explosionFX": ref("Explosion"),
               "_smokeFX": ref("Model/Body/SmokePoint/Smoke"), "_fireFX": ref("Model/Body/FirePoint/Fire"),
               "_fireDuration": 6, "_deadMaterial": "materials/Wreck", "_explosionForce": 60,
               "_explosionTorque": 20}
    tree["components"] = [
        {"type": "BoxCollider", "_size": size, "_center": centre},
        {"type": "HitBox"},
        {"type": "Rigidbody", "_mass": 20, "_isKinematic": True},
        {"type": "Live"},
        technic,
        {"type": "TechnicUnitStatesController"},
        {"type": "UnitCustomization"},
        fortressable(tree),
    ]
    if name == "Helicopter":
        tree["components"] += [
            {"type": "Animator", "_controller": "animators/Helicopter"},
            dict({"type": "HelicopterAnimationHandler", "_model": ref("Model")}, **handler_tweens()),
            {"type": "HelicopterUnit", "_vanes": [ref(f"Model/Body/Rotor/Vane{i}") for i in range(1, 5)],
             "_explosionRadius": 4, "_detectLayers": ["Ground", "Environment", "Destructible"],
             "_explosionLayers": ["Environment", "Destructible"]}]
        # The rotor is turned by its vanes' rotators alone: each vane spins about the hub.
        for i in range(1, 5):
            add(tree, f"Model/Body/Rotor/Vane{i}",
                {"type": "BoxCollider", "_size": [2.9, 0.06, 0.26], "_center": [1.45, 0, 0]},
                {"type": "Rigidbody", "_mass": 0.3, "_isKinematic": True},
                {"type": "Rotator", "_axis": [0, 1, 0], "_speed": 900},
                {"type": "HelicopterVane", "_autoDetach": False, "_disappearDelay": 2})
        add(tree, "Model/Body/TailRotor", {"type": "Rotator", "_axis": [1, 0, 0], "_speed": 1800})
    else:
        tree["components"] += [
            {"type": "Animator", "_controller": "animators/TechnicUnit"},
            dict({"type": "TechnicUnitAnimationHandler", "_breathAnimation": {"_duration": 0.8, "_ease": "InOutSine"},
                  "_exhalationAnimation": {"_duration": 0.8, "_ease": "InOutSine"}, "_breathScaleMultyply": 1.04,
                  "_model": ref("Model")}, **handler_tweens())]
    return tree


def build():
    from kit import write
    paths = [write("units/" + name, stickman_unit(name, w)) for name, w in stickmen.UNITS.items()]
    paths += [write("units/" + name, machine_unit(name)) for name in machines.MACHINES]
    return paths
