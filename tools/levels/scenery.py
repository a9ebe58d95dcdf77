"""The pieces every battlefield is laid out from: the field between the two fortresses, its
trees, the lamps that light a night battle, and the player's fortress. Shared by the level
generators; only the standard library is used."""


def ref(path):
    return {"ref": path}


def ground(length):
    """Grass from the player's fortress to past the enemy's, with a dirt path down the middle."""
    middle = length / 2
    return [
        {"name": "GroundCollider", "layer": "Ground", "position": [0, -0.5, middle],
         "components": [{"type": "BoxCollider", "_size": [240, 1, 240]}]},
        {"name": "Ground", "position": [0, 0, middle], "scale": [9, 1, 18],
         "components": [{"type": "MeshRenderer", "_mesh": "Plane", "_materials": ["materials/Grass"]}]},
        {"name": "Path", "position": [0, 0.01, middle], "scale": [0.5, 1, round(length / 12, 2)],
         "components": [{"type": "MeshRenderer", "_mesh": "Plane", "_materials": ["materials/Dirt"]}]},
    ]


def tree(name, position, size=1.0):
    return {"name": name, "position": position, "children": [
        {"name": "Trunk", "position": [0, round(size, 3), 0], "scale": [round(0.4 * size, 3), round(2 * size, 3),
                                                                        round(0.4 * size, 3)],
         "components": [{"type": "MeshRenderer", "_mesh": "Cylinder", "_materials": ["materials/Wood"]}]},
        {"name": "Crown", "position": [0, round(3 * size, 3), 0], "scale": [round(2 * size, 3), round(2.6 * size, 3),
                                                                            round(2 * size, 3)],
         "components": [{"type": "MeshRenderer", "_mesh": "Cone", "_materials": ["materials/Leaf"]}]}]}


# Where trees stand along the sides of the field, as (x, fraction of the distance, size); a
# level picks its own rotation of this list so that no two neighbours look alike.
GROVE = [(-13, 0.5, 1.1), (12, 0.42, 1.0), (-10, 0.8, 0.9), (14, 0.75, 1.2), (-15, 0.25, 1.0), (11, 0.62, 0.8),
         (-12, 0.95, 1.3), (15, 0.9, 1.0)]


def trees(distance, count, shift):
    picked = [GROVE[(shift + i) % len(GROVE)] for i in range(count)]
    return [tree(f"Tree{i}", [x, 0, round(distance * f, 2)], s) for i, (x, f, s) in enumerate(picked)]


def lamp(name, position):
    return {"name": name, "position": position, "children": [
        {"name": "Post", "position": [0, 1.6, 0], "scale": [0.16, 3.2, 0.16],
         "components": [{"type": "MeshRenderer", "_mesh": "Cylinder", "_materials": ["materials/Wood"]}]},
        {"name": "Bulb", "position": [0, 3.4, 0], "scale": [0.55, 0.55, 0.55], "components": [
            {"type": "MeshRenderer", "_mesh": "Sphere", "_materials": [{"color": "#ffd76a", "unlit": True}]},
            {"type": "Light", "_type": "Point", "_color": "#ffc46b", "_intensity": 1.8, "_range": 10}]},
        {"name": "Glow", "position": [0, 3.4, 0], "components": [
            {"type": "ParticleSystem", "_looping": True, "_playOnAwake": True, "_duration": 1, "_rateOverTime": 6,
             "_startLifetime": 0.9, "_startSpeed": 0.05, "_startSize": 1.6, "_endSizeScale": 1.4,
             "_startColor": "#ffe08a80", "_endColor": "#ffb84000", "_gravityModifier": 0, "_spreadAngle": 180,
             "_maxParticles": 12}]}]}


def night_lights(distance):
    """Lamps by both fortresses and half-way: the night level switches them on."""
    spots = [(-7, 3), (7, 3), (-4, distance / 2), (4, distance / 2), (-8, distance + 2), (8, distance + 2)]
    return {"name": "NightLights", "components": [{"type": "NightLights"}],
            "children": [lamp(f"Lamp{i + 1}", [x, 0, round(z, 2)]) for i, (x, z) in enumerate(spots)]}


def player():
    return {"template": "fortresses/Player", "name": "Player", "position": [0, 0, 0]}


def level(name, kind, difficulty, time_of_day, children, nuke=True, bonus=False, helicopters=()):
    fields = {"type": "Level", "_type": kind, "_difficulty": difficulty, "_nuke": nuke, "_nukeFree": False,
              "_hasBonusLevel": bonus, "_timeOfDayData": "TimesOfDay/" + time_of_day}
    if helicopters:
        fields["_additionalEnemyHelicoptersPlaces"] = [ref(p) for p in helicopters]
    return {"name": name, "position": [0, 0, 0], "components": [fields], "children": children}
