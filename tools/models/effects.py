"""Projectiles and hit effects. Projectiles fly along +z. Effects are billboard particle systems
that play once when they wake (the damage smoke and fire loop); an effect's root faces up, so
particles leave upwards around +y unless a child says otherwise."""
from kit import GUN, STEEL, OLIVE, HAZARD, GLOW, TRACER, FLARE, mesh, node, point, rod, instance, write

UP = [-90, 0, 0]  # turns +z (the emission axis) to +y


def particles(name, rotation=None, position=None, **fields):
    comp = {"type": "ParticleSystem"}
    for k, v in fields.items():
        comp["_" + k] = v
    return node(name, position, rotation, components=[comp])


def effect(name, lead, rotation=None, children=()):
    """An effect whose root carries its leading particle system; the game plays an effect by
    playing the root's system and every system below it."""
    comp = {"type": "ParticleSystem"}
    for k, v in lead.items():
        comp["_" + k] = v
    return node(name, rotation=rotation, components=[comp], children=list(children))


# ---- projectiles ----

def bullet():
    return node("Bullet", children=[
        mesh("Tracer", "Capsule", TRACER, rotation=[90, 0, 0], scale=[0.07, 0.16, 0.07])])


def grenade():
    return node("Grenade", children=[
        mesh("Shell", "Sphere", OLIVE, scale=[0.2, 0.2, 0.26]),
        rod("Band", HAZARD, [0, 0, 0.02], [0, 0, 0.07], 0.21),
        mesh("Fuse", "Cone", [GUN, GUN], [0, 0, 0.14], [90, 0, 0], [0.1, 0.08, 0.1])])


def rocket():
    fins = [mesh(f"Fin{i + 1}", "Box", GUN, [0, 0, -0.3], [0, 0, 45 + 90 * i], [0.03, 0.28, 0.18]) for i in range(2)]
    return node("Rocket", children=[
        rod("Body", [OLIVE, GUN], [0, 0, -0.35], [0, 0, 0.25], 0.13),
        mesh("Nose", "Cone", [HAZARD, HAZARD], [0, 0, 0.33], [90, 0, 0], [0.13, 0.18, 0.13]),
        particles("Flame", [0, 180, 0], [0, 0, -0.38], duration=1, looping=True, startLifetime=0.12, startSpeed=3,
                  startSize=0.28, endSizeScale=0.3, startColor="#fff2a0", endColor="#ff5a1a00", rateOverTime=60,
                  burstCount=0, spreadAngle=8),
        particles("Trail", [0, 180, 0], [0, 0, -0.45], duration=1, looping=True, startLifetime=0.9, startSpeed=0.6,
                  startSize=0.3, endSizeScale=3, startColor="#d8d8d8c0", endColor="#a0a0a000", rateOverTime=30,
                  burstCount=0, spreadAngle=20, gravityModifier=-0.05)] + fins)


def shell():
    return node("Shell", children=[
        rod("Case", [STEEL, GUN], [0, 0, -0.22], [0, 0, 0.1], 0.16),
        rod("Ring", HAZARD, [0, 0, 0.02], [0, 0, 0.07], 0.17),
        mesh("Tip", "Cone", [GUN, GUN], [0, 0, 0.2], [90, 0, 0], [0.16, 0.2, 0.16])])


def flare():
    return node("Flare", children=[
        mesh("Glow", "Sphere", {"color": "#fff6b0", "unlit": True}, scale=[0.3, 0.3, 0.3]),
        mesh("Casing", "Cylinder", [FLARE, GUN], [0, 0, -0.15], [90, 0, 0], [0.16, 0.08, 0.16]),
        particles("Sparks", [0, 180, 0], duration=1, looping=True, startLifetime=0.5, startSpeed=1.2, startSize=0.25,
                  endSizeScale=0.2, startColor="#ffe070", endColor="#ff402000", rateOverTime=40, burstCount=0,
                  spreadAngle=30, gravityModifier=0.2),
        particles("Halo", duration=1, looping=True, startLifetime=0.2, startSpeed=0, startSize=1.1, endSizeScale=1.2,
                  startColor="#ffd86080", endColor="#ff904000", rateOverTime=20, burstCount=1, spreadAngle=0)])


def bomb():
    fins = [mesh(f"Fin{i + 1}", "Box", GUN, [0, 0, -0.5], [0, 0, 90 * i], [0.03, 0.42, 0.22]) for i in range(2)]
    return node("Bomb", children=[
        mesh("Casing", "Capsule", GUN, rotation=[90, 0, 0], scale=[0.34, 0.42, 0.34]),
        rod("Band", HAZARD, [0, 0, 0.12], [0, 0, 0.2], 0.35),
        rod("Tail", GUN, [0, 0, -0.55], [0, 0, -0.3], 0.14)] + fins)


# ---- effects ----

def bullet_spark():
    return node("BulletSpark", rotation=UP, components=[{
        "type": "ParticleSystem", "_duration": 0.3, "_startLifetime": 0.2, "_startSpeed": 4, "_startSize": 0.14,
        "_endSizeScale": 0.3, "_startColor": "#fff4b0", "_endColor": "#ff902000", "_burstCount": 10,
        "_spreadAngle": 70, "_gravityModifier": 0.6}], children=[
        particles("Puff", duration=0.4, startLifetime=0.35, startSpeed=0.6, startSize=0.3, endSizeScale=2,
                  startColor="#c8c0b0a0", endColor="#a0a0a000", burstCount=3, spreadAngle=40)])


def muzzle_flash():
    # Faces the way the muzzle points (+z).
    return effect("MuzzleFlash", dict(duration=0.1, startLifetime=0.07, startSpeed=0.5, startSize=0.55,
                                      endSizeScale=0.5, startColor="#fff8c0", endColor="#ffa03000", burstCount=2,
                                      spreadAngle=0), children=[
        particles("Fire", duration=0.1, startLifetime=0.09, startSpeed=5, startSize=0.22, endSizeScale=0.3,
                  startColor="#ffe070", endColor="#ff602000", burstCount=7, spreadAngle=14),
        particles("Smoke", duration=0.3, startLifetime=0.5, startSpeed=0.9, startSize=0.25, endSizeScale=2.5,
                  startColor="#d0d0d080", endColor="#b0b0b000", burstCount=3, spreadAngle=25,
                  gravityModifier=-0.05)])


def explosion(name="Explosion", k=1.0):
    return effect(name, dict(duration=0.2, startLifetime=0.12, startSpeed=0, startSize=3.2 * k, endSizeScale=1.3,
                             startColor="#fffbe0", endColor="#ffd06000", burstCount=1, spreadAngle=0), UP, [
        particles("Fire", duration=0.5, startLifetime=0.55, startSpeed=3.5 * k, startSize=1.5 * k, endSizeScale=1.5,
                  startColor="#ffe060", endColor="#f0381000", burstCount=int(30 * k), spreadAngle=100,
                  gravityModifier=-0.1),
        particles("Core", duration=0.5, startLifetime=0.3, startSpeed=1.2 * k, startSize=1.8 * k, endSizeScale=1.2,
                  startColor="#fff6c0", endColor="#ffa02000", burstCount=int(8 * k), spreadAngle=180),
        particles("Smoke", duration=0.8, startLifetime=1.4, startSpeed=1.6 * k, startSize=1.0 * k, endSizeScale=2.4,
                  startColor="#4a443e60", endColor="#8a858000", burstCount=int(12 * k), spreadAngle=70,
                  gravityModifier=-0.15),
        particles("Debris", duration=0.5, startLifetime=1.1, startSpeed=7 * k, startSize=0.2 * k, endSizeScale=0.8,
                  startColor="#3a2a1e", endColor="#3a2a1e00", burstCount=int(16 * k), spreadAngle=55,
                  gravityModifier=1.0),
        particles("Sparks", duration=0.3, startLifetime=0.6, startSpeed=9 * k, startSize=0.12 * k, endSizeScale=0.3,
                  startColor="#fff0a0", endColor="#ff802000", burstCount=int(14 * k), spreadAngle=80,
                  gravityModifier=0.8)])


def nuke_explosion():
    return effect("NukeExplosion", dict(duration=0.4, startLifetime=0.35, startSpeed=0, startSize=24,
                                        endSizeScale=1.4, startColor="#ffffff", endColor="#fff0b000", burstCount=1,
                                        spreadAngle=0), UP, [
        particles("Fireball", duration=1.2, startLifetime=1.4, startSpeed=5, startSize=5, endSizeScale=1.6,
                  startColor="#fff0a0", endColor="#e0401000", burstCount=40, rateOverTime=30, spreadAngle=70,
                  gravityModifier=-0.2),
        particles("Column", duration=2.5, startLifetime=2.2, startSpeed=7, startSize=3.2, endSizeScale=1.8,
                  startColor="#ffa040", endColor="#60504000", burstCount=10, rateOverTime=40, spreadAngle=6),
        particles("Cap", [90, 0, 0], [0, 0, 14], duration=3, startLifetime=3, startSpeed=2.5, startSize=6,
                  endSizeScale=1.8, startColor="#ff9040c0", endColor="#6a605800", burstCount=50, rateOverTime=20,
                  spreadAngle=180, gravityModifier=-0.05),
        particles("Dust", duration=1.5, startLifetime=1.8, startSpeed=12, startSize=3, endSizeScale=2.2,
                  startColor="#b09a78c0", endColor="#c0b09000", burstCount=60, spreadAngle=84)])


def damage_smoke():
    return node("DamageSmoke", rotation=UP, components=[{
        "type": "ParticleSystem", "_duration": 1, "_looping": True, "_startLifetime": 1.8, "_startSpeed": 1.4,
        "_startSize": 0.45, "_endSizeScale": 3.2, "_startColor": "#404040b0", "_endColor": "#80808000",
        "_rateOverTime": 10, "_burstCount": 2, "_spreadAngle": 14, "_gravityModifier": -0.03}])


def damage_fire():
    return effect("DamageFire", dict(duration=1, looping=True, startLifetime=0.55, startSpeed=1.8, startSize=0.55,
                                     endSizeScale=0.3, startColor="#ffd040", endColor="#ff302000", rateOverTime=26,
                                     burstCount=4, spreadAngle=18), UP, [
        particles("Smoke", [0, 0, 0], [0, 0, 0.4], duration=1, looping=True, startLifetime=2.0, startSpeed=1.8,
                  startSize=0.6, endSizeScale=3, startColor="#222222c0", endColor="#50505000", rateOverTime=10,
                  burstCount=2, spreadAngle=12)])


def dust():
    return node("Dust", rotation=UP, components=[{
        "type": "ParticleSystem", "_duration": 0.4, "_startLifetime": 0.7, "_startSpeed": 1.6, "_startSize": 0.4,
        "_endSizeScale": 2.4, "_startColor": "#c8b08ab0", "_endColor": "#d8c8a800", "_burstCount": 12,
        "_spreadAngle": 80, "_gravityModifier": 0.1}])


def scorch():
    # A flat dark disc just above the ground; the cylinder's caps are slot 1.
    return node("Scorch", children=[
        mesh("Mark", "Cylinder", ["materials/Scorch", "materials/Scorch"], [0, 0.02, 0], scale=[2.2, 0.005, 2.2]),
        mesh("Core", "Cylinder", ["materials/ScorchCore", "materials/ScorchCore"], [0, 0.025, 0],
             scale=[1.1, 0.005, 1.1])])


PROJECTILES = {"Bullet": bullet, "Grenade": grenade, "Rocket": rocket, "Shell": shell, "Flare": flare, "Bomb": bomb}
EFFECTS = {"BulletSpark": bullet_spark, "MuzzleFlash": muzzle_flash, "Explosion": explosion,
           "NukeExplosion": nuke_explosion, "DamageSmoke": damage_smoke, "DamageFire": damage_fire, "Dust": dust,
           "Scorch": scorch}


def build():
    paths = [write("models/projectiles/" + n, f()) for n, f in PROJECTILES.items()]
    paths += [write("effects/" + n, f()) for n, f in EFFECTS.items()]
    paths += build_pooled()
    return paths


# ---- pooled effects: what projectiles take from the object pool on a hit ----

def systems(tree, prefix=""):
    """Paths (from the tree's root, "" for the root) of every object with a particle system."""
    out = [prefix.rstrip("/")] if any(c["type"] == "ParticleSystem" for c in tree.get("components", [])) else []
    for c in tree.get("children", []):
        if "name" in c:
            out += systems(c, prefix + c["name"] + "/")
    return out


def quiet(tree):
    """Overrides that keep every system of an effect instance still until the game plays it."""
    return {p: {"ParticleSystem": {"_playOnAwake": False}} for p in systems(tree)}


def pooled(name, effect_name, tree, rotation=None, extra=()):
    # The pool places the root (its rotation too), so the effect sits one level down and keeps
    # its own orientation.
    return node(name, components=[{"type": "PoolableParticleSystem"}], children=[
        instance("effects/" + effect_name, effect_name, rotation=rotation, override=quiet(tree))] + list(extra))


def scorch_decal():
    # The decal's forward is the hit normal: the disc is stood on it, and it smoulders a while,
    # which is also how long it stays.
    smoulder = particles("Smoulder", duration=5, startLifetime=1.6, startSpeed=0.5, startSize=0.35,
                         endSizeScale=2.5, startColor="#3a3530a0", endColor="#6a656000", rateOverTime=4,
                         burstCount=3, spreadAngle=15, playOnAwake=False)
    return pooled("ScorchFX", "Scorch", scorch(), [90, 0, 0], [smoulder])


POOLED = {
    "SparkFX": lambda: pooled("SparkFX", "BulletSpark", bullet_spark()),
    "BlastFX": lambda: pooled("BlastFX", "Explosion", explosion()),
    "DustFX": lambda: pooled("DustFX", "Dust", dust()),
    "NukeFX": lambda: pooled("NukeFX", "NukeExplosion", nuke_explosion()),
    "ScorchFX": scorch_decal,
}


def build_pooled():
    return [write("effects/" + n, f()) for n, f in POOLED.items()]
