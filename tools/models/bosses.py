"""The bosses: the giant monster (its model, bones, animator and template), the rocks it throws,
and the unit boss, a siege machine far bigger than any unit a player can merge.

Contract with the game's boss code (paths from the boss's root):
  monster   Model/Hips/... bones (layer Bone: rigid body, trigger collider, hit box, joint to the
            parent bone) that pass the player's hits to the Kaiju at the root and fall loose as
            its ragdoll; Model/Hips/Spine/UpperArm.R/LowerArm.R/Hand.R holds the Rock shown
            before a throw and the ThrowPoint; CameraPoint is what the battle camera frames.
  rocks     projectiles/KaijuRock: Model/Blue, Model/Red, Model/Green, one shown by its colour.
  machine   like the war machines (Model/Body/Turret and its muzzles), at boss size.
"""
import copy

from kit import GUN, STEEL, TIRE, GLOW, TEAM, mesh, node, point, rod, instance, write
import animators
import machines
import shots
import units

HIDE = "materials/KaijuHide"
BELLY = "materials/KaijuBelly"
SPIKE = "materials/KaijuSpike"
ROCK = "materials/Stone"
CRYSTALS = {"Blue": "materials/CrystalBlue", "Red": "materials/CrystalRed", "Green": "materials/CrystalGreen"}
MATERIALS = {
    "KaijuHide": {"_color": "#3f8f6a"},
    "KaijuBelly": {"_color": "#d9c27a"},
    "KaijuSpike": {"_color": "#2c4f63"},
    "CrystalBlue": {"_color": "#47a8ff"},
    "CrystalRed": {"_color": "#ff5a4a"},
    "CrystalGreen": {"_color": "#7fe35a"},
}

# ---- the monster's skeleton: bones pivot at their joints, limbs hang along -y at rest ----
HIPS_HEIGHT = 3.6
SHOULDER = {"R": [1.55, 2.7, 0.35], "L": [-1.55, 2.7, 0.35]}
HIP = {"R": [0.95, -0.25, 0], "L": [-0.95, -0.25, 0]}
UPPER_ARM, LOWER_ARM = 1.3, 1.2
UPPER_LEG, LOWER_LEG = 1.75, 1.6
PREFIX = "Model/Hips/"
BONES = {
    "Hips": "Model/Hips",
    "Spine": PREFIX + "Spine",
    "Head": PREFIX + "Spine/Head",
    "UpperArm.R": PREFIX + "Spine/UpperArm.R",
    "LowerArm.R": PREFIX + "Spine/UpperArm.R/LowerArm.R",
    "UpperArm.L": PREFIX + "Spine/UpperArm.L",
    "LowerArm.L": PREFIX + "Spine/UpperArm.L/LowerArm.L",
    "UpperLeg.R": PREFIX + "UpperLeg.R",
    "LowerLeg.R": PREFIX + "UpperLeg.R/LowerLeg.R",
    "UpperLeg.L": PREFIX + "UpperLeg.L",
    "LowerLeg.L": PREFIX + "UpperLeg.L/LowerLeg.L",
}
JAW = PREFIX + "Spine/Head/Jaw"
HAND_R = BONES["LowerArm.R"] + "/Hand.R"

# bone -> (collider, mass, joint limits twist/swing1/swing2)
COLLIDERS = {
    "Hips": ({"type": "BoxCollider", "_size": [2.2, 1.2, 1.8]}, 30.0, None),
    "Spine": ({"type": "CapsuleCollider", "_radius": 1.3, "_height": 3.6, "_center": [0, 1.5, 0]}, 40.0, (15, 25, 20)),
    "Head": ({"type": "BoxCollider", "_size": [1.5, 1.3, 2.4], "_center": [0, 0.5, 0.5]}, 8.0, (25, 35, 25)),
    "UpperArm.R": ({"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.4, "_center": [0, -0.65, 0]}, 6.0,
                   (40, 80, 70)),
    "LowerArm.R": ({"type": "CapsuleCollider", "_radius": 0.38, "_height": 1.4, "_center": [0, -0.65, 0]}, 5.0,
                   (10, 85, 10)),
    "UpperArm.L": ({"type": "CapsuleCollider", "_radius": 0.4, "_height": 1.4, "_center": [0, -0.65, 0]}, 6.0,
                   (40, 80, 70)),
    "LowerArm.L": ({"type": "CapsuleCollider", "_radius": 0.38, "_height": 1.4, "_center": [0, -0.65, 0]}, 5.0,
                   (10, 85, 10)),
    "UpperLeg.R": ({"type": "CapsuleCollider", "_radius": 0.6, "_height": 1.9, "_center": [0, -0.87, 0]}, 12.0,
                   (10, 60, 25)),
    "LowerLeg.R": ({"type": "CapsuleCollider", "_radius": 0.5, "_height": 1.7, "_center": [0, -0.8, 0]}, 10.0,
                   (5, 80, 5)),
    "UpperLeg.L": ({"type": "CapsuleCollider", "_radius": 0.6, "_height": 1.9, "_center": [0, -0.87, 0]}, 12.0,
                   (10, 60, 25)),
    "LowerLeg.L": ({"type": "CapsuleCollider", "_radius": 0.5, "_height": 1.7, "_center": [0, -0.8, 0]}, 10.0,
                   (5, 80, 5)),
}


def rock(name="Rock", scale=1.0, crystal=None, active=None):
    """A faceted boulder; a crystal cluster on it when given its material."""
    parts = [mesh("Stone", "Sphere", ROCK, scale=[1.1 * scale, 0.9 * scale, 1.0 * scale]),
             mesh("Chunk", "Box", ROCK, [0.25 * scale, 0.2 * scale, -0.1 * scale], [20, 35, 10],
                  [0.7 * scale, 0.6 * scale, 0.7 * scale])]
    if crystal:
        parts += [mesh("Crystal1", "Cone", crystal, [0, 0.45 * scale, 0], [0, 0, 12], [0.35 * scale, 0.5 * scale, 0.35 * scale]),
                  mesh("Crystal2", "Cone", crystal, [-0.3 * scale, 0.3 * scale, 0.2 * scale], [25, 0, 30],
                       [0.25 * scale, 0.35 * scale, 0.25 * scale])]
    return node(name, children=parts, active=active)


def arm(side):
    claws = [mesh(f"Claw{i}", "Cone", SPIKE, [x, -0.45, 0.25], [150, 0, 0], [0.16, 0.3, 0.16])
             for i, x in enumerate([-0.22, 0.0, 0.22])]
    hand_children = [mesh("Palm", "Sphere", HIDE, scale=[0.75, 0.6, 0.75])] + claws
    if side == "R":
        hand_children += [rock("Rock", 0.75, active=False), point("ThrowPoint", [0, -0.2, 0.3])]
    hand = node("Hand." + side, [0, -LOWER_ARM, 0], children=hand_children)
    lower = node("LowerArm." + side, [0, -UPPER_ARM, 0], children=[
        mesh("Forearm", "Capsule", HIDE, [0, -LOWER_ARM / 2, 0], scale=[0.75, 0.7, 0.75]), hand])
    return node("UpperArm." + side, SHOULDER[side], children=[
        mesh("Arm", "Capsule", HIDE, [0, -UPPER_ARM / 2, 0], scale=[0.85, 0.75, 0.85]),
        mesh("Shoulder", "Cone", SPIKE, [0.2 if side == "R" else -0.2, 0.3, 0], [0, 0, -30 if side == "R" else 30],
             [0.35, 0.5, 0.35]), lower])


def leg(side):
    foot = node("Foot." + side, [0, -LOWER_LEG, 0], children=[
        mesh("Sole", "Box", HIDE, [0, 0.15, 0.35], scale=[0.95, 0.3, 1.6]),
        mesh("Toe1", "Cone", SPIKE, [-0.3, 0.1, 1.15], [90, 0, 0], [0.18, 0.25, 0.18]),
        mesh("Toe2", "Cone", SPIKE, [0.3, 0.1, 1.15], [90, 0, 0], [0.18, 0.25, 0.18])])
    lower = node("LowerLeg." + side, [0, -UPPER_LEG, 0], children=[
        mesh("Shin", "Capsule", HIDE, [0, -LOWER_LEG / 2, 0], scale=[0.95, 0.9, 0.95]), foot])
    return node("UpperLeg." + side, HIP[side], children=[
        mesh("Thigh", "Capsule", HIDE, [0, -UPPER_LEG / 2, 0], scale=[1.3, 1.05, 1.3]), lower])


def monster():
    spikes = [mesh(f"Spike{i}", "Cone", SPIKE, [0, y, -1.1 - 0.12 * i], [-35, 0, 0], [0.5 - 0.05 * i, 0.7, 0.5 - 0.05 * i])
              for i, y in enumerate([3.0, 2.2, 1.4, 0.6])]
    jaw = node("Jaw", [0, 0.1, 0.7], children=[
        mesh("Chin", "Box", HIDE, [0, -0.15, 0.65], scale=[1.0, 0.3, 1.4]),
        mesh("Teeth", "Box", "materials/Glow", [0, 0.05, 1.1], scale=[0.8, 0.12, 0.1])])
    head = node("Head", [0, 3.4, 0.7], children=[
        mesh("Skull", "Box", HIDE, [0, 0.55, 0.3], scale=[1.5, 1.1, 1.5]),
        mesh("Snout", "Box", HIDE, [0, 0.4, 1.35], [8, 0, 0], [1.1, 0.6, 1.3]),
        mesh("Brow", "Box", SPIKE, [0, 0.95, 0.85], [-12, 0, 0], [1.55, 0.2, 0.5]),
        mesh("EyeL", "Sphere", GLOW, [-0.5, 0.75, 1.05], scale=[0.28, 0.22, 0.2]),
        mesh("EyeR", "Sphere", GLOW, [0.5, 0.75, 1.05], scale=[0.28, 0.22, 0.2]),
        mesh("HornL", "Cone", SPIKE, [-0.55, 1.25, -0.1], [-40, 0, 20], [0.28, 0.6, 0.28]),
        mesh("HornR", "Cone", SPIKE, [0.55, 1.25, -0.1], [-40, 0, -20], [0.28, 0.6, 0.28]), jaw])
    spine = node("Spine", [0, 0.45, 0], children=[
        mesh("Torso", "Capsule", HIDE, [0, 1.6, 0], scale=[2.9, 2.1, 2.3]),
        mesh("Belly", "Capsule", BELLY, [0, 1.4, 0.55], scale=[2.0, 1.7, 1.4]),
        mesh("Neck", "Capsule", HIDE, [0, 3.1, 0.4], [20, 0, 0], [1.4, 0.9, 1.4]),
        head, arm("R"), arm("L")] + spikes)
    tail = node("Tail", [0, 0.1, -0.9], [-62, 0, 0], children=[
        mesh("Tail1", "Capsule", HIDE, [0, -0.9, 0], scale=[1.2, 1.0, 1.2]),
        mesh("Tail2", "Capsule", HIDE, [0, -2.3, 0], scale=[0.85, 0.9, 0.85]),
        mesh("TailTip", "Cone", SPIKE, [0, -3.5, 0], [180, 0, 0], [0.55, 0.8, 0.55]),
        mesh("TailSpike", "Cone", SPIKE, [0, -1.6, -0.45], [-60, 0, 0], [0.3, 0.45, 0.3])])
    hips = node("Hips", [0, HIPS_HEIGHT, 0], children=[
        mesh("Pelvis", "Box", HIDE, [0, 0.1, 0], scale=[2.3, 1.2, 1.9]), spine, tail, leg("R"), leg("L")])
    return node("Kaiju", children=[node("Model", children=[hips])])


def find(tree, path):
    return units.find(tree, path)


def ragdoll(tree):
    for bone, (collider, mass, limits) in COLLIDERS.items():
        path = BONES[bone]
        n = find(tree, path)
        n["layer"] = "Bone"
        comps = [{"type": "Rigidbody", "_mass": mass, "_drag": 0.1, "_angularDrag": 0.5, "_isKinematic": True},
                 dict(collider, _isTrigger=True), {"type": "HitBox"}]
        if limits:
            twist, swing1, swing2 = limits
            comps.append({"type": "CharacterJoint", "_connectedBody": {"ref": path.rsplit("/", 1)[0]},
                          "_axis": [0, 1, 0], "_swingAxis": [1, 0, 0], "_twistLimit": twist,
                          "_swing1Limit": swing1, "_swing2Limit": swing2})
        n.setdefault("components", []).extend(comps)


HIT_LAYERS = ["Ground", "Environment", "Destructible", "Unit"]


def kaiju_template():
    tree = copy.deepcopy(monster())
    ragdoll(tree)
    tree["layer"] = "Character"
    tree["children"].append(point("CameraPoint", [0, 5.5, 0]))
    rock_attack = {"_projectileModel": {"ref": HAND_R + "/Rock"}, "_projectileData": "Projectiles/KaijuRock",
                   "_projectileSpawnPoint": {"ref": HAND_R + "/ThrowPoint"}}
    tree["components"] = [
        {"type": "CharacterController", "_radius": 1.6, "_height": 8.0, "_center": [0, 4.0, 0], "_slopeLimit": 50},
        {"type": "CharacterMovement", "_moveSpeed": 2.2, "_rotationSpeed": 3.0},
        {"type": "CustomPathAgent", "_stopDistance": 0.6},
        {"type": "Kaiju", "_maxHealth": 380, "_damage": 60, "_attackDistance": 4.5, "_attackDelay": 2.2,
         "_farAttackDelay": 0.8, "_farAttackAimDistance": 5.0, "_attackDistanceInterval": {"_minValue": 20, "_maxValue": 80},
         # Its throws are sized for the fortress, give or take a few metres; with the towers down
         # it walks up to 30 m from the fortress.
         "_throwMissInterval": {"_minValue": -9, "_maxValue": 5}, "_advanceDistance": 30,
         "_hitLayers": HIT_LAYERS,
         "_farAttacks": [dict(rock_attack, _angle=40, _animationNumber=0), dict(rock_attack, _angle=55, _animationNumber=1)],
         "_projectileColor": "Red"},
        {"type": "KaijuStatesController"},
        {"type": "Animator", "_controller": "animators/Kaiju"},
        {"type": "KaijuAnimationHandler"},
        {"type": "KaijuAnimationEventsProvider"},
        {"type": "RagdollController"},
        {"type": "SoundPlayer", "_mixerGroup": units.EFFECTS_GROUP, "_3d": 1},
        {"type": "KaijuSounds", "_roarSound": "Sounds/kaiju_roar", "_stepSound": "Sounds/kaiju_step",
         "_blowSound": "Sounds/kaiju_blow", "_throwSound": "Sounds/kaiju_throw", "_fallSound": "Sounds/kaiju_fall"},
        {"type": "KaijuBoss", "_cameraTargetPoint": {"ref": "CameraPoint"}},
        {"type": "BossInstaller"},
    ]
    return tree


# ---- the monster's clips ----
# Base layer: the bones' rotations and the hips' height. Damage layer: Model's rotation alone.
ROT_BONES = ["Spine", "Head", "UpperArm.R", "LowerArm.R", "UpperArm.L", "LowerArm.L", "UpperLeg.R", "LowerLeg.R",
             "UpperLeg.L", "LowerLeg.L"]
REST_HIPS = [0, HIPS_HEIGHT, 0]


def pose_curves(length, keys):
    """keys: bone -> list of (time, value); the rest for those not given. "HipsPos", "Jaw" too."""
    out = [animators.curve(BONES["Hips"], "Position", keys.get("HipsPos", [(0, REST_HIPS), (length, REST_HIPS)]))]
    for bone in ROT_BONES:
        out.append(animators.curve(BONES[bone], "Rotation", keys.get(bone, [(0, [0, 0, 0]), (length, [0, 0, 0])])))
    out.append(animators.curve(JAW, "Rotation", keys.get("Jaw", [(0, [0, 0, 0]), (length, [0, 0, 0])])))
    return out


def ev(time, function):
    return {"time": time, "function": function}


def hips(y):
    return [0, HIPS_HEIGHT + y, 0]


def kaiju_animator():
    s = animators.state
    idle = s("Idle", 2.4, pose_curves(2.4, {
        "HipsPos": [(0, hips(0)), (1.2, hips(-0.08)), (2.4, hips(0))],
        "Spine": [(0, [0, 0, 0]), (1.2, [4, 0, 0]), (2.4, [0, 0, 0])],
        "Head": [(0, [0, 0, 0]), (1.2, [-6, 8, 0]), (2.4, [0, 0, 0])],
        "UpperArm.R": [(0, [-10, 0, 8]), (2.4, [-10, 0, 8])], "UpperArm.L": [(0, [-10, 0, -8]), (2.4, [-10, 0, -8])],
        "LowerArm.R": [(0, [-30, 0, 0]), (2.4, [-30, 0, 0])], "LowerArm.L": [(0, [-30, 0, 0]), (2.4, [-30, 0, 0])]}),
        loop=True)
    w = 1.4
    walk = s("Walk", w, pose_curves(w, {
        "HipsPos": [(0, hips(0)), (w / 4, hips(-0.25)), (w / 2, hips(0)), (3 * w / 4, hips(-0.25)), (w, hips(0))],
        "Spine": [(0, [8, -6, 0]), (w / 2, [8, 6, 0]), (w, [8, -6, 0])],
        "UpperLeg.R": [(0, [-28, 0, 0]), (w / 2, [22, 0, 0]), (w, [-28, 0, 0])],
        "LowerLeg.R": [(0, [10, 0, 0]), (w / 4, [35, 0, 0]), (w / 2, [5, 0, 0]), (w, [10, 0, 0])],
        "UpperLeg.L": [(0, [22, 0, 0]), (w / 2, [-28, 0, 0]), (w, [22, 0, 0])],
        "LowerLeg.L": [(0, [5, 0, 0]), (w / 2, [10, 0, 0]), (3 * w / 4, [35, 0, 0]), (w, [5, 0, 0])],
        "UpperArm.R": [(0, [20, 0, 8]), (w / 2, [-25, 0, 8]), (w, [20, 0, 8])],
        "UpperArm.L": [(0, [-25, 0, -8]), (w / 2, [20, 0, -8]), (w, [-25, 0, -8])],
        "LowerArm.R": [(0, [-35, 0, 0]), (w, [-35, 0, 0])], "LowerArm.L": [(0, [-35, 0, 0]), (w, [-35, 0, 0])]}),
        loop=True, events=[ev(w / 4, "OnLeftStep"), ev(3 * w / 4, "OnRightStep")])
    smash = s("Attack", 1.3, pose_curves(1.3, {
        "Spine": [(0, [0, 0, 0]), (0.45, [-14, 10, 0]), (0.6, [28, -6, 0]), (1.3, [0, 0, 0])],
        "UpperArm.R": [(0, [-10, 0, 8]), (0.45, [-175, 0, 20]), (0.6, [-60, 0, 10]), (1.3, [-10, 0, 8])],
        "LowerArm.R": [(0, [-30, 0, 0]), (0.45, [-40, 0, 0]), (0.6, [-5, 0, 0]), (1.3, [-30, 0, 0])],
        "UpperArm.L": [(0, [-10, 0, -8]), (0.45, [-150, 0, -20]), (0.6, [-55, 0, -10]), (1.3, [-10, 0, -8])],
        "LowerArm.L": [(0, [-30, 0, 0]), (0.45, [-40, 0, 0]), (0.6, [-5, 0, 0]), (1.3, [-30, 0, 0])],
        "Head": [(0, [0, 0, 0]), (0.45, [-20, 0, 0]), (0.6, [15, 0, 0]), (1.3, [0, 0, 0])],
        "Jaw": [(0, [0, 0, 0]), (0.45, [30, 0, 0]), (0.7, [0, 0, 0]), (1.3, [0, 0, 0])]}),
        events=[ev(0.6, "OnHit")])

    def throw(name, pick, lift, release, two_hands):
        arm_l = ([(0, [-10, 0, -8]), (pick, [-60, 0, -25]), (lift, [-170, 0, -15]), (release, [-40, 0, -10]),
                  (2.0, [-10, 0, -8])] if two_hands else [(0, [-10, 0, -8]), (2.0, [-10, 0, -8])])
        return s(name, 2.0, pose_curves(2.0, {
            "HipsPos": [(0, hips(0)), (pick, hips(-0.9)), (lift, hips(0)), (2.0, hips(0))],
            "Spine": [(0, [0, 0, 0]), (pick, [45, 0, 0]), (lift, [-18, 0, 0]), (release, [25, 0, 0]), (2.0, [0, 0, 0])],
            "UpperLeg.R": [(0, [0, 0, 0]), (pick, [-45, 0, 0]), (lift, [0, 0, 0]), (2.0, [0, 0, 0])],
            "LowerLeg.R": [(0, [0, 0, 0]), (pick, [55, 0, 0]), (lift, [0, 0, 0]), (2.0, [0, 0, 0])],
            "UpperLeg.L": [(0, [0, 0, 0]), (pick, [-45, 0, 0]), (lift, [0, 0, 0]), (2.0, [0, 0, 0])],
            "LowerLeg.L": [(0, [0, 0, 0]), (pick, [55, 0, 0]), (lift, [0, 0, 0]), (2.0, [0, 0, 0])],
            "UpperArm.R": [(0, [-10, 0, 8]), (pick, [-60, 0, 25]), (lift, [-175, 0, 15]), (release, [-40, 0, 10]),
                           (2.0, [-10, 0, 8])],
            "LowerArm.R": [(0, [-30, 0, 0]), (pick, [-10, 0, 0]), (lift, [-60, 0, 0]), (release, [-5, 0, 0]),
                           (2.0, [-30, 0, 0])],
            "UpperArm.L": arm_l,
            "Head": [(0, [0, 0, 0]), (lift, [-25, 0, 0]), (release, [10, 0, 0]), (2.0, [0, 0, 0])],
            "Jaw": [(0, [0, 0, 0]), (lift, [35, 0, 0]), (release, [10, 0, 0]), (2.0, [0, 0, 0])]}),
            events=[ev(pick, "PickUp"), ev(release, "Throw")])

    land = s("Land", 1.0, pose_curves(1.0, {
        "HipsPos": [(0, hips(0)), (0.3, hips(-1.0)), (1.0, hips(0))],
        "UpperLeg.R": [(0, [0, 0, 0]), (0.3, [-50, 0, 0]), (1.0, [0, 0, 0])],
        "LowerLeg.R": [(0, [0, 0, 0]), (0.3, [65, 0, 0]), (1.0, [0, 0, 0])],
        "UpperLeg.L": [(0, [0, 0, 0]), (0.3, [-50, 0, 0]), (1.0, [0, 0, 0])],
        "LowerLeg.L": [(0, [0, 0, 0]), (0.3, [65, 0, 0]), (1.0, [0, 0, 0])],
        "Head": [(0, [0, 0, 0]), (0.3, [20, 0, 0]), (0.7, [-30, 0, 0]), (1.0, [0, 0, 0])],
        "Jaw": [(0, [0, 0, 0]), (0.5, [40, 0, 0]), (1.0, [0, 0, 0])]}), events=[ev(0.3, "OnFall")])
    states = [land, idle, walk, smash, throw("Throw", 0.5, 1.1, 1.35, False), throw("Heave", 0.6, 1.2, 1.45, True)]
    t, c = animators.trans, animators.cond
    transitions = [
        t("Land", "Idle", exit_time=1, duration=0.1),
        t("Idle", "Walk", [c("IsMoving", "If")], duration=0.2),
        t("Walk", "Idle", [c("IsMoving", "IfNot")], duration=0.25),
        t("Any", "Attack", [c("Attack", "If")], duration=0.1),
        t("Attack", "Idle", exit_time=1, duration=0.2),
        t("Any", "Throw", [c("FarAttack", "If"), c("AttackNumber", "Equals", 0)], duration=0.15),
        t("Any", "Heave", [c("FarAttack", "If"), c("AttackNumber", "Equals", 1)], duration=0.15),
        t("Throw", "Idle", exit_time=1, duration=0.2),
        t("Heave", "Idle", exit_time=1, duration=0.2),
    ]
    base = {"name": "Base", "defaultState": "Land", "states": states, "transitions": transitions}
    flinch = [animators.curve("Model", "Rotation", [(0, [0, 0, 0]), (0.08, [-7, 0, 4]), (0.45, [0, 0, 0])])]
    rest = [animators.curve("Model", "Rotation", [(0, [0, 0, 0]), (1, [0, 0, 0])])]
    damage = {"name": "Damage", "defaultState": "Calm",
              "states": [s("Calm", 1.0, rest, loop=True), s("Damage", 0.45, flinch)],
              "transitions": [t("Any", "Damage", [c("Damage", "If")], duration=0.03),
                              t("Damage", "Calm", exit_time=1, duration=0.05)]}
    params = [{"name": "IsMoving", "type": "Bool"}, {"name": "Attack", "type": "Trigger"},
              {"name": "AttackNumber", "type": "Int"}, {"name": "FarAttack", "type": "Trigger"},
              {"name": "Damage", "type": "Trigger"}, {"name": "IsDead", "type": "Bool"}]
    return {"parameters": params, "layers": [base, damage]}


# ---- the thrown rock ----

def kaiju_rock():
    models = [rock(colour, 0.8, CRYSTALS[colour], active=(colour == "Blue")) for colour in ("Blue", "Red", "Green")]
    radius, cast = 0.7, 0.8
    doc = shots.shot("KaijuRock", radius, cast, "BlastFX", "ScorchFX", "Sounds/explosion_large",
                     {"type": "ExtensiveProjectileHit", "_radius": 3.0}, False, [1, 3])
    projectile = next(c for c in doc["components"] if c["type"] == "Projectile")
    projectile["_hitLayers"] = HIT_LAYERS
    doc["components"].append({"type": "KaijuProjectile", "_blueModel": {"ref": "Model/Blue"},
                              "_redModel": {"ref": "Model/Red"}, "_greenModel": {"ref": "Model/Green"}})
    doc["children"] = [node("Model", children=models)]
    return doc


# ---- the unit boss: a siege machine ----

def siege_machine():
    road = []
    for side, x in (("L", -1.5), ("R", 1.5)):
        road.append(mesh("Track" + side, "Box", TIRE, [x, 0.5, 0], scale=[0.7, 0.95, 4.2]))
        for i, z in enumerate([-1.5, -0.5, 0.5, 1.5]):
            road.append(machines.wheel(f"RoadWheel{side}{i + 1}", [x * 1.14, 0.45, z], 0.75, 0.08, GUN, STEEL))
        road.append(mesh("Skirt" + side, "Box", TEAM, [x, 0.95, 0], scale=[0.8, 0.1, 4.3]))
    barrels = []
    for i, x in enumerate([-0.42, 0.0, 0.42]):
        barrels.append(rod(f"Tube{i + 1}", GUN, [x, 0, 0.1], [x, 0, 2.6], 0.22))
        barrels.append(point(f"Muzzle{i + 1}", [x, 0, 2.65]))
    barrel = node("Barrel", [0, 0.35, 0.9], children=[mesh("Mantlet", "Box", GUN, [0, 0, 0], scale=[1.5, 0.6, 0.5])]
                  + barrels)
    turret = node("Turret", [0, 1.55, -0.2], children=[
        mesh("Dome", "Box", TEAM, [0, 0.3, 0], scale=[2.0, 0.7, 2.2]),
        mesh("Crown", "Box", TEAM, [0, 0.75, -0.2], scale=[1.4, 0.3, 1.4]),
        mesh("Bustle", "Box", GUN, [0, 0.3, -1.3], scale=[1.6, 0.5, 0.5]),
        rod("Periscope", [STEEL, GUN], [0.6, 0.9, 0.1], [0.6, 1.3, 0.1], 0.3),
        mesh("Lamp", "Sphere", GLOW, [-0.6, 1.0, 0.7], scale=[0.25, 0.25, 0.25]),
        barrel])
    return machines.body("SiegeMachine", road + [
        mesh("Hull", "Box", TEAM, [0, 1.05, -0.1], scale=[2.4, 0.8, 4.0]),
        mesh("Glacis", "Box", TEAM, [0, 0.95, 2.0], [40, 0, 0], [2.4, 0.7, 0.5]),
        mesh("Plate", "Box", STEEL, [0, 1.5, 1.6], [-10, 0, 0], [1.8, 0.1, 0.6]),
        mesh("Engine", "Box", GUN, [0, 1.5, -1.6], scale=[1.8, 0.2, 0.8]),
        turret], [0, 1.6, -1.5], [0, 1.6, -1.4])


SIEGE_SCALE = 1.8


def siege_template():
    machines.MACHINES["SiegeMachine"] = siege_machine
    units.MACHINES["SiegeMachine"] = ([f"Barrel/Muzzle{i}" for i in range(1, 4)], ("Sounds/kaiju_blow", 0.35),
                                      ([5.6, 3.6, 8.0], [0, 1.8, 0]))
    units.LOOSE["SiegeMachine"] = "Model/Body/Plate"
    try:
        tree = units.machine_unit("SiegeMachine")
    finally:
        del machines.MACHINES["SiegeMachine"], units.MACHINES["SiegeMachine"], units.LOOSE["SiegeMachine"]
    # The unit boss is never bought or dropped, so it needs none of the shop's tweens; without
    # them the model may keep its boss size.
    tree["components"] = [c for c in tree["components"]
                          if c["type"] not in ("Animator", "TechnicUnitAnimationHandler", "FortressableUnit")]
    model = find(tree, "Model")
    model["scale"] = [SIEGE_SCALE] * 3
    technic = next(c for c in tree["components"] if c["type"] == "TechnicUnit")
    technic["_defaultData"] = "BossesData/SiegeMachine"
    technic["_explosionForce"] = 30
    for c in tree["components"]:
        if c["type"] == "HealthBarController":
            c["_offset"] = 6.5
    tree["children"] += [point("CameraPoint", [0, 3, 0]), point("SourcePoint", [0, 4.4, 3.2])]
    tree["components"] += [
        {"type": "UnitBoss", "_cameraTargetPoint": {"ref": "CameraPoint"}, "_aimDuration": 1.2, "_attackDelay": 0.6,
         "_trajectorySourcePoint": {"ref": "SourcePoint"}, "_aimMaxZDistance": 1.5, "_attackRadius": 2.5,
         "_hitLayers": ["Ground", "Environment", "Destructible"], "_attackAngleRange": {"_minValue": 35, "_maxValue": 55},
         "_attackDistanceRange": {"_minValue": 40, "_maxValue": 52}},
        {"type": "UnitBossStates"},
        {"type": "BossInstaller"},
    ]
    return tree


def build():
    paths = []
    for name, fields in MATERIALS.items():
        paths.append(write("materials/" + name, fields))
    paths.append(write("models/bosses/Kaiju", monster()))
    paths.append(write("bosses/Kaiju", kaiju_template()))
    paths.append(write("animators/Kaiju", kaiju_animator()))
    paths.append(write("projectiles/KaijuRock", kaiju_rock()))
    paths.append(write("models/bosses/SiegeMachine", siege_machine()))
    paths.append(write("bosses/SiegeMachine", siege_template()))
    paths.append(write("BossesData/SiegeMachine", {
        "_level": 12, "_name": "SiegeMachine",
        # The kind is never spawned on a place: its template is the bare model.
        "_template": "models/bosses/SiegeMachine", "_maxHealth": 750,
        "_volleys": [{"_projectile": "Projectiles/Shell", "_shootsCount": 3, "_duration": 1.0}]}))
    paths.append(write("Projectiles/KaijuRock", {"_pool": "KaijuRock", "_damage": 38, "_force": 3.0,
                                                  "_destroyingType": "Heavy"}))
    return paths
