"""Parts of blasts the effect and enemy generators share: a white flash, flying debris and smoke
puffs, each a small particle system; and the sparks armoured enemies throw when hit. Every part
takes `times` (seconds into the effect) so a long boss blast can flash and throw debris with each
of its bursts."""
from level_props import c, obj


def _system(times, count, duration, **fields):
    bursts = [{"time": t, "count": count} for t in times]
    return c("ParticleSystem", looping=False, duration=max(duration, max(times) + 0.1), rateOverTime=0,
             bursts=bursts, maxParticles=count * len(times) + 4, worldSpace=True, sortingLayer="Effects", **fields)


def flash(times=(0,), size=(1.4, 1.8), order=7, radius=0.0):
    """A white glow that swells and is gone in a tenth of a second."""
    return obj("Flash", [_system(times, 1, 0.2, startLifetime=[0.08, 0.11], startSpeed=[0, 0], startSize=list(size),
                                 startColor="#FFFFFF", startColor2="#FFF2C0", spread=360, shapeRadius=radius,
                                 sizeOverLife=[0.7, 1.2, 0.4], colorOverLife=["#FFFFFFFF", "#FFFFFFAA", "#FFFFFF00"],
                                 sortingOrder=order)])


def debris(times=(0,), count=7, speed=(3, 6), size=(0.08, 0.16), radius=0.0, order=6):
    """Dark chunks thrown up and out that spin and fall."""
    return obj("Debris", [_system(times, count, 1.0, startLifetime=[0.5, 0.9], startSpeed=list(speed),
                                  startSize=list(size), startRotation=[0, 360], angularVelocity=[-540, 540],
                                  startColor="#4A423A", startColor2="#2A2622", direction=90, spread=150,
                                  shapeRadius=radius, gravity=[0, -14], drag=0.4, sizeOverLife=[1, 1, 0.6],
                                  sprite="Effects/DebrisShard", sortingOrder=order)])


def smoke(times=(0.05,), count=5, size=(0.5, 0.9), radius=0.0, order=2):
    """Grey puffs that rise, grow and fade after the fire."""
    return obj("Smoke", [_system(times, count, 0.4, startLifetime=[0.7, 1.2], startSpeed=[0.4, 1.2],
                                 startSize=list(size), startColor="#6E675E", startColor2="#3A3630", direction=90,
                                 spread=120, shapeRadius=radius, gravity=[0, 0.6], drag=1.0,
                                 sizeOverLife=[0.6, 1.2, 1.6], colorOverLife=["#FFFFFFCC", "#FFFFFF77", "#FFFFFF00"],
                                 sprite="Effects/Puff", sortingOrder=order)])


def hit_sparks(position, name="HitSparks"):
    """Sparks an armoured enemy throws from its hull on each hit (played by the enemy, not on waking)."""
    return obj(name, [c("ParticleSystem", playOnAwake=False, looping=False, duration=0.2, rateOverTime=0,
                        maxParticles=20, startLifetime=[0.1, 0.22], startSpeed=[3, 6], startSize=[0.05, 0.09],
                        startColor="#FFF6C0", startColor2="#FFB030", direction=90, spread=220, gravity=[0, -14],
                        drag=2, sizeOverLife=[1, 0.6, 0], worldSpace=True, sprite="Effects/Spark",
                        sortingLayer="Effects", sortingOrder=8)], position=list(position))


# The hit reaction of armoured kinds: a smaller knock, no squash, and sparks.
ARMOURED = {"hitKnock": 0.04, "hitSquash": 0, "hitSparks": "@HitSparks"}
# Bosses are struck all the time: a smaller knock still.
BOSS_ARMOURED = {"hitKnock": 0.03, "hitSquash": 0, "hitSparks": "@HitSparks"}
BOSS = {"hitKnock": 0.03, "hitSquash": 0.03}
