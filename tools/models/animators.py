"""Animator controllers for the stickmen, the war machines and the helicopter. Curves set values
outright, so every state of a layer keys every transform that layer owns; layers own disjoint
transforms (or properties) so they never fight:
  Body   - Hips position/rotation/scale, Spine scale, Head rotation, the legs
  Arms   - the arm bones and the weapon slot's rotation, one pose per weapon family
  Recoil - Spine rotation and the weapon's kick inside the weapon slot
"""
from kit import write
import rig
from weapons import WEAPONS

FAMILIES = sorted({w[1] for w in WEAPONS.values()})


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(t, 3)] + [round(v, 3) for v in val] for t, val in keys]}


def const(path, prop, value, length):
    return curve(path, prop, [(0, value), (length, value)])


def state(name, length, curves, loop=False, events=None):
    clip = {"length": length, "loop": loop, "curves": curves}
    if events:
        clip["events"] = events
    return {"name": name, "clip": clip}


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def trans(frm, to, conditions=None, exit_time=None, duration=0.0):
    t = {"from": frm, "to": to}
    if conditions:
        t["conditions"] = conditions
    if exit_time is not None:
        t["hasExitTime"] = True
        t["exitTime"] = exit_time
    if duration:
        t["duration"] = duration
    return t


# ---- stickman ----

HIPS = rig.BONES["Spine"].rsplit("/", 1)[0]
REST_HIPS = [0, rig.HIPS_HEIGHT, 0]


def body_curves(length, hips_pos=None, hips_rot=None, hips_scale=None, spine_scale=None, head_rot=None, legs=None):
    """Every body-layer transform; a list of (time, value) keys or None for the rest value."""
    def keys(given, rest):
        return given if given is not None else [(0, rest), (length, rest)]
    out = [curve(HIPS, "Position", keys(hips_pos, REST_HIPS)),
           curve(HIPS, "Rotation", keys(hips_rot, [0, 0, 0])),
           curve(HIPS, "Scale", keys(hips_scale, [1, 1, 1])),
           curve(rig.BONES["Spine"], "Scale", keys(spine_scale, [1, 1, 1])),
           curve(rig.BONES["Head"], "Rotation", keys(head_rot, [0, 0, 0]))]
    for bone in rig.LEG_BONES:
        out.append(curve(rig.BONES[bone], "Rotation", keys(legs[bone] if legs else None, rig.STAND_LEGS[bone])))
    return out


def body_layer():
    up = [REST_HIPS[0], REST_HIPS[1] + 0.32, REST_HIPS[2]]
    low = [REST_HIPS[0], REST_HIPS[1] - 0.015, REST_HIPS[2]]
    legs_jump = {b: [(0, rig.STAND_LEGS[b]), (0.3, rig.TUCK_LEGS[b]), (0.6, rig.STAND_LEGS[b])] for b in rig.LEG_BONES}
    states = [
        state("Appear", 0.35, body_curves(0.35, hips_scale=[(0, [0, 0, 0]), (0.2, [1.18, 1.18, 1.18]),
                                                             (0.35, [1, 1, 1])])),
        state("Idle", 2.4, body_curves(2.4, hips_pos=[(0, REST_HIPS), (1.2, low), (2.4, REST_HIPS)],
                                       head_rot=[(0, [0, 0, 0]), (1.2, [3, 0, 0]), (2.4, [0, 0, 0])]), loop=True),
        state("Win", 0.6, body_curves(0.6, hips_pos=[(0, REST_HIPS), (0.3, up), (0.6, REST_HIPS)], legs=legs_jump,
                                      head_rot=[(0, [0, 0, 0]), (0.3, [-15, 0, 0]), (0.6, [0, 0, 0])]), loop=True),
        state("Damage", 0.4, body_curves(0.4, hips_pos=[(0, REST_HIPS), (0.08, [0, REST_HIPS[1], -0.1]),
                                                        (0.4, REST_HIPS)],
                                         hips_rot=[(0, [0, 0, 0]), (0.08, [-14, 0, 7]), (0.4, [0, 0, 0])],
                                         head_rot=[(0, [0, 0, 0]), (0.1, [-28, 0, -10]), (0.4, [0, 0, 0])])),
    ]
    transitions = [
        trans("Appear", "Idle", exit_time=1),
        trans("Any", "Damage", [cond("Damage", "If")], duration=0.05),
        trans("Damage", "Idle", exit_time=1, duration=0.1),
        trans("Idle", "Win", [cond("Win", "If")], duration=0.15),
        trans("Win", "Idle", [cond("Win", "IfNot")], duration=0.2),
    ]
    return {"name": "Body", "defaultState": "Appear", "states": states, "transitions": transitions}


def arm_curves(poses, length):
    """poses: list of (time, pose dict)."""
    return [curve(rig.BONES[b], "Rotation", [(t, p[b]) for t, p in poses]) for b in rig.ARM_BONES]


def weapon_range(family):
    conditions = []
    if family != FAMILIES[0]:
        conditions.append(cond("WeaponNum", "Greater", family - 0.5))
    if family != FAMILIES[-1]:
        conditions.append(cond("WeaponNum", "Less", family + 0.5))
    return conditions


def leave_family(name, family):
    out = []
    if family != FAMILIES[0]:
        out.append(trans(name, "Pick", [cond("WeaponNum", "Less", family - 0.5)]))
    if family != FAMILIES[-1]:
        out.append(trans(name, "Pick", [cond("WeaponNum", "Greater", family + 0.5)]))
    return out


def arms_layer():
    # "Pick" holds no pose: it only routes to the pose that fits the parameters, so every pose
    # blends in from wherever the arms are.
    states = [state("Pick", 0.05, [])]
    transitions = [trans("Pick", "Win", [cond("Win", "If")], duration=0.15)]
    for f in FAMILIES:
        idle, aim = rig.idle_arms(f), rig.aim_arms(f)
        states.append(state(f"Idle{f}", 1, arm_curves([(0, idle), (1, idle)], 1), loop=True))
        states.append(state(f"Aim{f}", 1, arm_curves([(0, aim), (1, aim)], 1), loop=True))
        transitions.append(trans("Pick", f"Aim{f}", [cond("Aim", "If")] + weapon_range(f), duration=0.15))
        transitions.append(trans("Pick", f"Idle{f}", [cond("Aim", "IfNot")] + weapon_range(f), duration=0.2))
        for name, leave in ((f"Idle{f}", cond("Aim", "If")), (f"Aim{f}", cond("Aim", "IfNot"))):
            transitions.append(trans(name, "Pick", [leave]))
            transitions.append(trans(name, "Pick", [cond("Win", "If")]))
            transitions += leave_family(name, f)
    high, low = rig.win_arms(True), rig.win_arms(False)
    states.append(state("Win", 0.6, arm_curves([(0, low), (0.3, high), (0.6, low)], 0.6), loop=True))
    transitions.append(trans("Win", "Pick", [cond("Win", "IfNot")]))
    return {"name": "Arms", "defaultState": "Pick", "states": states, "transitions": transitions}


def recoil_layer():
    slot = rig.BONES["WeaponSlot"]
    kick = [(0, [0, 0, 0]), (0.03, [0, 0, -0.09]), (0.18, [0, 0, 0])]
    rest = [(0, [0, 0, 0]), (1, [0, 0, 0])]
    spine = rig.BONES["Spine"]
    states = [
        state("Rest", 1, [curve(spine, "Rotation", rest)] +
              [curve(slot + "/" + w, "Position", rest) for w in WEAPONS], loop=True),
        state("Shoot", 0.22, [curve(spine, "Rotation", [(0, [0, 0, 0]), (0.04, [-7, 0, 0]), (0.22, [0, 0, 0])])] +
              [curve(slot + "/" + w, "Position", kick) for w in WEAPONS]),
    ]
    transitions = [trans("Any", "Shoot", [cond("Shoot", "If")]), trans("Shoot", "Rest", exit_time=1)]
    return {"name": "Recoil", "defaultState": "Rest", "states": states, "transitions": transitions}


def stickman():
    return {
        "parameters": [
            {"name": "WeaponNum", "type": "Float", "defaultFloat": 0},
            {"name": "Aim", "type": "Bool"},
            {"name": "Win", "type": "Bool"},
            {"name": "Shoot", "type": "Trigger"},
            {"name": "Damage", "type": "Trigger"},
        ],
        "layers": [body_layer(), arms_layer(), recoil_layer()],
    }


# ---- war machines ----

BODY = "Model/Body"


def body_keys(length, pos=None, rot=None, scale=None):
    def keys(given, rest):
        return given if given is not None else [(0, rest), (length, rest)]
    return [curve(BODY, "Position", keys(pos, [0, 0, 0])), curve(BODY, "Rotation", keys(rot, [0, 0, 0])),
            curve(BODY, "Scale", keys(scale, [1, 1, 1]))]


def shake(length, amount, roll):
    steps = 6
    pos, rot = [(0, [0, 0, 0])], [(0, [0, 0, 0])]
    for i in range(1, steps):
        t = length * i / steps
        fade = 1 - i / steps
        sign = 1 if i % 2 else -1
        pos.append((t, [sign * amount * fade, 0, 0]))
        rot.append((t, [0, 0, sign * roll * fade]))
    pos.append((length, [0, 0, 0]))
    rot.append((length, [0, 0, 0]))
    return pos, rot


def technic():
    damage_pos, damage_rot = shake(0.45, 0.09, 4)
    states = [
        # Breathing is the handler's tween on the model; the body only recoils and shakes.
        state("Idle", 1.6, body_keys(1.6), loop=True),
        state("Shoot", 0.35, body_keys(0.35, pos=[(0, [0, 0, 0]), (0.04, [0, 0, -0.14]), (0.35, [0, 0, 0])],
                                       rot=[(0, [0, 0, 0]), (0.05, [-4, 0, 0]), (0.35, [0, 0, 0])])),
        state("Damage", 0.45, body_keys(0.45, pos=damage_pos, rot=damage_rot)),
    ]
    return {
        "parameters": [{"name": "Shoot", "type": "Trigger"}, {"name": "Damage", "type": "Trigger"}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": states, "transitions": [
            trans("Any", "Shoot", [cond("Shoot", "If")]),
            trans("Any", "Damage", [cond("Damage", "If")]),
            trans("Shoot", "Idle", exit_time=1),
            trans("Damage", "Idle", exit_time=1)]}],
    }


def helicopter():
    damage_pos, damage_rot = shake(0.5, 0.15, 8)
    flight = [
        state("Hover", 2, body_keys(2, pos=[(0, [0, 0, 0]), (1, [0, 0.2, 0]), (2, [0, 0, 0])],
                                    rot=[(0, [0, 0, -1.5]), (1, [2, 0, 1.5]), (2, [0, 0, -1.5])]), loop=True),
        state("Appear", 1.4, body_keys(1.4, pos=[(0, [0, 8, -7]), (1.1, [0, 0.4, 0]), (1.4, [0, 0, 0])],
                                       rot=[(0, [14, 0, 0]), (1.1, [-8, 0, 0]), (1.4, [0, 0, -1.5])])),
        state("Shoot", 0.3, body_keys(0.3, pos=[(0, [0, 0, 0]), (0.05, [0, 0.02, -0.12]), (0.3, [0, 0, 0])],
                                      rot=[(0, [0, 0, 0]), (0.05, [-4, 0, 0]), (0.3, [0, 0, 0])])),
        state("Damage", 0.5, body_keys(0.5, pos=damage_pos, rot=damage_rot)),
    ]
    # The rotors are spun by the rotators on the vanes and the tail rotor, not by this controller.
    return {
        "parameters": [{"name": "Appear", "type": "Trigger"}, {"name": "Shoot", "type": "Trigger"},
                       {"name": "Damage", "type": "Trigger"}],
        "layers": [
            {"name": "Flight", "defaultState": "Hover", "states": flight, "transitions": [
                trans("Any", "Appear", [cond("Appear", "If")]),
                trans("Any", "Shoot", [cond("Shoot", "If")]),
                trans("Any", "Damage", [cond("Damage", "If")]),
                trans("Appear", "Hover", exit_time=1),
                trans("Shoot", "Hover", exit_time=1),
                trans("Damage", "Hover", exit_time=1)]},
        ],
    }


def build():
    return [write("animators/Stickman", stickman()), write("animators/TechnicUnit", technic()),
            write("animators/Helicopter", helicopter())]
