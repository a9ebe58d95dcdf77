"""Stickman figures, one per weapon. Every body part carries the side colour in slot 0 of its
renderer; the weapon sits in Hand.R/WeaponSlot beside an inactive flare gun that the nuke mode
shows. The template is posed as the figure idles with its weapon."""
from kit import TEAM, SKIN, BOOTS, GUN, mesh, node, point, instance, write
import rig

UNITS = {
    "Rifleman": "Rifle",
    "MachineGunner": "MachineGun",
    "Grenadier": "GrenadeLauncher",
    "Bazooka": "Bazooka",
    "Sniper": "SniperRifle",
}

# Renderers under the bones that take the side colour (slot 0).
TEAM_PARTS = ["Pelvis", "Torso", "Helmet", "Arm", "Forearm", "Thigh", "Shin"]


def arm(side, pose, weapon):
    hand_children = []
    if side == "R":
        slot_children = [instance("models/weapons/" + weapon, weapon)]
        if weapon != "FlareGun":
            slot_children.append(instance("models/weapons/FlareGun", "FlareGun", override={"": {"active": False}}))
        hand_children.append(node("WeaponSlot", rotation=pose["WeaponSlot"], children=slot_children))
    hand = node("Hand." + side, [0, -rig.LOWER_ARM, 0], children=[
        mesh("Fist", "Sphere", SKIN, scale=[0.12, 0.12, 0.12])] + hand_children)
    lower = node("LowerArm." + side, [0, -rig.UPPER_ARM, 0], pose["LowerArm." + side], children=[
        mesh("Forearm", "Capsule", TEAM, [0, -rig.LOWER_ARM / 2, 0], scale=[0.12, 0.17, 0.12]), hand])
    return node("UpperArm." + side, rig.SHOULDER[side], pose["UpperArm." + side], children=[
        mesh("Arm", "Capsule", TEAM, [0, -rig.UPPER_ARM / 2, 0], scale=[0.13, 0.18, 0.13]), lower])


def leg(side, legs):
    lower = node("LowerLeg." + side, [0, -rig.UPPER_LEG, 0], legs["LowerLeg." + side], children=[
        mesh("Shin", "Capsule", TEAM, [0, -0.2, 0], scale=[0.13, 0.2, 0.13]),
        mesh("Boot", "Box", BOOTS, [0, -0.41, 0.04], scale=[0.15, 0.09, 0.26])])
    return node("UpperLeg." + side, rig.LEG_OFFSET[side], legs["UpperLeg." + side], children=[
        mesh("Thigh", "Capsule", TEAM, [0, -0.22, 0], scale=[0.16, 0.22, 0.16]), lower])


def stickman(name, weapon, arms=None, legs=None):
    family = __import__("weapons").WEAPONS[weapon][1]
    arms = arms or rig.idle_arms(family, warn=True)
    legs = legs or rig.STAND_LEGS
    head = node("Head", rig.HEAD_OFFSET, children=[
        mesh("Face", "Sphere", SKIN, [0, 0.15, 0.01], scale=[0.3, 0.31, 0.3]),
        mesh("Helmet", "Sphere", TEAM, [0, 0.23, -0.01], scale=[0.36, 0.21, 0.38]),
        mesh("Visor", "Box", BOOTS, [0, 0.17, 0.14], scale=[0.2, 0.05, 0.04])])
    spine = node("Spine", rig.SPINE_OFFSET, children=[
        mesh("Torso", "Capsule", TEAM, [0, 0.29, 0], scale=[0.38, 0.29, 0.26]),
        mesh("Belt", "Box", BOOTS, [0, 0.1, 0], scale=[0.36, 0.06, 0.26]),
        mesh("Pack", "Box", GUN, [0, 0.34, -0.16], scale=[0.26, 0.28, 0.1]),
        head, arm("R", arms, weapon), arm("L", arms, weapon)])
    hips = node("Hips", [0, rig.HIPS_HEIGHT, 0], children=[
        mesh("Pelvis", "Box", TEAM, scale=[0.32, 0.16, 0.22]), spine, leg("R", legs), leg("L", legs)])
    return node(name, children=[node("Model", children=[hips])])


def build():
    paths = []
    for name, weapon in UNITS.items():
        print(name)
        paths.append(write("models/units/" + name, stickman(name, weapon)))
    return paths
