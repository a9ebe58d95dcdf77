"""The stickman's skeleton and its poses. Bones pivot at their joints and hang along -y at rest,
so a rotation bends the limb. Arm poses are solved from where the hands should be (two-bone
inverse kinematics) and the weapon slot is turned so the weapon points where the pose wants."""
import math

from kit import add, sub, mul, dot, length, norm, cross, mat_mul, mat_vec, transpose, euler_to_mat, \
    mat_to_euler, arc
from weapons import SCALE, WEAPONS

HIPS_HEIGHT = 0.93
SPINE_OFFSET = [0, 0.05, 0]
HEAD_OFFSET = [0, 0.6, 0]
SHOULDER = {"R": [0.22, 0.5, 0], "L": [-0.22, 0.5, 0]}
UPPER_ARM = 0.33
LOWER_ARM = 0.33
LEG_OFFSET = {"R": [0.1, -0.04, 0], "L": [-0.1, -0.04, 0]}
UPPER_LEG = 0.44

PREFIX = "Model/Hips/"
BONES = {
    "Spine": PREFIX + "Spine",
    "Head": PREFIX + "Spine/Head",
    "UpperArm.R": PREFIX + "Spine/UpperArm.R",
    "LowerArm.R": PREFIX + "Spine/UpperArm.R/LowerArm.R",
    "UpperArm.L": PREFIX + "Spine/UpperArm.L",
    "LowerArm.L": PREFIX + "Spine/UpperArm.L/LowerArm.L",
    "WeaponSlot": PREFIX + "Spine/UpperArm.R/LowerArm.R/Hand.R/WeaponSlot",
    "UpperLeg.R": PREFIX + "UpperLeg.R",
    "LowerLeg.R": PREFIX + "UpperLeg.R/LowerLeg.R",
    "UpperLeg.L": PREFIX + "UpperLeg.L",
    "LowerLeg.L": PREFIX + "UpperLeg.L/LowerLeg.L",
}
ARM_BONES = ["UpperArm.R", "LowerArm.R", "UpperArm.L", "LowerArm.L", "WeaponSlot"]
LEG_BONES = ["UpperLeg.R", "LowerLeg.R", "UpperLeg.L", "LowerLeg.L"]

# Elbows point down, out and a little back.
ELBOW_HINT = {"R": [0.7, -0.6, -0.3], "L": [-0.7, -0.6, -0.3]}


def solve_arm(side, target, warn):
    """Euler rotations of the upper and lower arm that put the hand at `target` (spine space),
    and the hand's rotation in spine space."""
    s = SHOULDER[side]
    d = sub(target, s)
    dist = length(d)
    reach = UPPER_ARM + LOWER_ARM - 1e-3
    if dist > reach + 0.02 and warn:
        print(f"  note: {side} hand {target} is {dist - reach:.2f} out of reach")
    dist = min(max(dist, 0.05), reach)
    n = norm(d)
    along = (UPPER_ARM ** 2 - LOWER_ARM ** 2 + dist ** 2) / (2 * dist)
    h = math.sqrt(max(0.0, UPPER_ARM ** 2 - along ** 2))
    hint = ELBOW_HINT[side]
    p = sub(hint, mul(n, dot(hint, n)))
    p = norm(p) if length(p) > 1e-6 else [0, 0, -1]
    elbow = add(s, add(mul(n, along), mul(p, h)))
    hand = add(s, mul(n, dist))
    upper = arc([0, -1, 0], sub(elbow, s))
    lower_world = mat_mul(arc(mat_vec(upper, [0, -1, 0]), sub(hand, elbow)), upper)
    lower_local = mat_mul(transpose(upper), lower_world)
    return mat_to_euler(upper), mat_to_euler(lower_local), lower_world


def arm_pose(right_hand, weapon_euler, weapon=None, left_hand=None, warn=False):
    """Rotations of the arm bones and the weapon slot. The off hand goes to the weapon's front grip
    when it has one, else to `left_hand`."""
    pose = {}
    weapon_rot = euler_to_mat(weapon_euler)
    ur, lr, hand_rot = solve_arm("R", right_hand, warn)
    pose["UpperArm.R"], pose["LowerArm.R"] = ur, lr
    pose["WeaponSlot"] = mat_to_euler(mat_mul(transpose(hand_rot), weapon_rot))
    grip = WEAPONS[weapon][2] if weapon else None
    if grip is not None:
        height = WEAPONS[weapon][3]
        left_hand = add(right_hand, mat_vec(weapon_rot, [0, height * SCALE, grip * SCALE]))
    if left_hand is None:
        left_hand = [-0.3, -0.12, 0.04]
    ul, ll, _ = solve_arm("L", left_hand, warn)
    pose["UpperArm.L"], pose["LowerArm.L"] = ul, ll
    return pose


# The weapon each pose family was drawn for: the off-hand grip comes from it.
FAMILY_WEAPON = {WEAPONS[name][1]: name for name in WEAPONS}


def idle_arms(family, warn=False):
    w = FAMILY_WEAPON[family]
    if family == 1:  # pistol at the side, pointing at the ground ahead
        return arm_pose([0.27, -0.1, 0.1], [25, 0, 0], None, [-0.3, -0.12, 0.04], warn)
    if family == 4:  # tube on the shoulder, tipped up
        return arm_pose([0.2, 0.35, 0.1], [-18, 0, 0], w, warn=warn)
    if family == 2:  # heavy gun carried at the hip
        return arm_pose([0.18, 0.2, 0.14], [12, -12, 0], w, warn=warn)
    # long guns at low ready, across the body
    return arm_pose([0.15, 0.22, 0.16], [28, -28, 0], w, warn=warn)


def aim_arms(family, warn=False):
    w = FAMILY_WEAPON[family]
    if family == 1:  # one arm up, firing into the sky
        return arm_pose([0.17, 0.7, 0.5], [-40, 0, 0], None, [-0.3, -0.1, 0.06], warn)
    if family == 4:
        return arm_pose([0.2, 0.36, 0.12], [-4, 0, 0], w, warn=warn)
    if family == 2:
        return arm_pose([0.14, 0.3, 0.2], [-2, -3, 0], w, warn=warn)
    if family == 5:  # cheek on the stock, looking down the scope
        return arm_pose([0.06, 0.45, 0.2], [-3, 0, 0], w, warn=warn)
    return arm_pose([0.08, 0.42, 0.2], [-3, -2, 0], w, warn=warn)


def win_arms(high=True):
    y = 1.12 if high else 0.96
    return arm_pose([0.3, y, 0.08], [-80, 0, 0], None, [-0.3, y, 0.08])


STAND_LEGS = {"UpperLeg.R": [0, 0, 4], "LowerLeg.R": [0, 0, 0], "UpperLeg.L": [0, 0, -4], "LowerLeg.L": [0, 0, 0]}
TUCK_LEGS = {"UpperLeg.R": [-45, 0, 6], "LowerLeg.R": [75, 0, 0], "UpperLeg.L": [-45, 0, -6], "LowerLeg.L": [75, 0, 0]}
