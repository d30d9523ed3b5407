#!/usr/bin/env python3
"""Writes the character templates: the workers (three astronauts, the manager, the transport robot), the flying
platform, the tip icons over a worker's head, the researchers' models, the sliding door, and the animator
controllers they play (resources/Animation/).

The characters are built of the engine's primitives (cube 1, sphere of diameter 1, capsule and cylinder
1 x 2 x 1) so that they read at the world camera's distance: a big helmet or head, a coloured suit or coat, a
jet-pack, arms and legs that swing. Every joint a clip moves is an empty object that its meshes hang from, so
the clips only turn joints and bob the body.

Run `python3 scripts/make_characters.py` after changing a look or a clip; it rewrites its files only.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

PEOPLE_LAYER = 10
DOOR_LAYER = 11


def write_json(rel, obj):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(obj, f, indent=1, ensure_ascii=False)
        f.write("\n")


def r(v):
    return [round(float(x), 4) for x in v]


def node(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, active=True, layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    t = {"localPosition": r(pos)}
    if rot is not None:
        t["localEulerAngles"] = r(rot)
    if scale is not None:
        t["localScale"] = r(scale)
    n["transform"] = t
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


def mesh(name, prim, pos, scale, color, rot=None):
    return node(name, pos, rot, scale,
                [{"type": "MeshFilter", "mesh": prim}, {"type": "MeshRenderer", "color": color}])


def particle(duration=1.0, loop=True):
    return {"type": "ParticleSystem", "duration": duration, "loop": loop, "playOnAwake": False}


def shadow():
    return mesh("shadow", "Cylinder", (0, 0.012, 0), (0.46, 0.006, 0.46), "#0A0F1A70")


def trail(z=-0.42, y=0.42):
    """The speed trail: see-through streaks behind the character, shown while the speed is boosted."""
    return node("Trail", (0, y, z), active=False, children=[
        mesh("Streak", "Capsule", (0, 0, 0), (0.16, 0.28, 0.16), "#7FE3FF60", rot=(90, 0, 0)),
        mesh("StreakL", "Capsule", (-0.16, -0.12, 0.08), (0.06, 0.18, 0.06), "#B8F1FF50", rot=(90, 0, 0)),
        mesh("StreakR", "Capsule", (0.16, -0.12, 0.08), (0.06, 0.18, 0.06), "#B8F1FF50", rot=(90, 0, 0)),
    ])


def complete():
    return node("Complete", (0, 0.5, 0), comps=[particle(1.0, False)])


def collider(height=0.95, radius=0.22):
    return node("Col", comps=[
        {"type": "CapsuleCollider", "center": [0, round(height / 2, 3), 0], "radius": radius, "height": height},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    ], layer=PEOPLE_LAYER)


def jetpack(pos, tank, nozzle):
    """The backpack: two tanks, each child carrying the particle system that puffs smoke over open space."""
    kids = []
    for side, x in (("L", -0.055), ("R", 0.055)):
        kids.append(node("Smoke" + side, (x, 0, 0), comps=[particle(0.6, True)], children=[
            mesh("Tank", "Cylinder", (0, 0, 0), (0.09, 0.12, 0.09), tank),
            mesh("Nozzle", "Cylinder", (0, -0.14, 0), (0.06, 0.025, 0.06), nozzle),
        ]))
    return node("Backpack", pos, comps=[{"type": "BackpackProxy"}], children=kids)


# ---------------------------------------------------------------------------------------------------------
# Clips

def curve(keys):
    return [[round(t, 3)] + r(v) for t, v in keys]


def const(v, length):
    return curve([(0, v), (length, v)])


class Pose:
    """A clip under construction: each joint's rotation (and, for the body, position) keys."""

    def __init__(self, length, loop=True, interpolation="smooth"):
        self.length = length
        self.loop = loop
        self.interpolation = interpolation
        self.children = {}

    def rot(self, path, keys):
        self.children.setdefault(path, {})["rotation"] = curve(keys) if isinstance(keys, list) else const(
            keys, self.length)
        return self

    def pos(self, path, keys):
        self.children.setdefault(path, {})["position"] = curve(keys) if isinstance(keys, list) else const(
            keys, self.length)
        return self

    def clip(self):
        return {"loop": self.loop, "length": self.length, "interpolation": self.interpolation,
                "children": self.children}


def loop3(a, b, length, phase=0.0):
    """a -> b -> a over the clip (a swing), starting at `phase` of the way."""
    if phase == 0.0:
        return [(0, a), (length / 2, b), (length, a)]
    return [(0, b), (length / 2, a), (length, b)]


def bob(base, lift, length, times=2):
    keys = []
    step = length / (2 * times)
    for i in range(2 * times + 1):
        keys.append((i * step, (base[0], base[1] + (lift if i % 2 else 0), base[2])))
    return keys


# Worker skeleton paths (astronauts, manager, robot share them).
W_BODY = "Model"
W_HIPS = "Model/Hips"
W_LEGL = "Model/Hips/LegL"
W_LEGR = "Model/Hips/LegR"
W_TORSO = "Model/Hips/Torso"
W_ARML = "Model/Hips/Torso/ArmL"
W_ARMR = "Model/Hips/Torso/ArmR"
W_HEAD = "Model/Hips/Torso/Head"


def worker_pose(length, legs, arms, torso=(0, 0, 0), head=(0, 0, 0), body=None, loop=True):
    """Every joint keyed, so no pose is left over from the state before."""
    p = Pose(length, loop)
    p.pos(W_BODY, body if body is not None else (0, 0, 0))
    p.rot(W_LEGL, legs[0])
    p.rot(W_LEGR, legs[1])
    p.rot(W_ARML, arms[0])
    p.rot(W_ARMR, arms[1])
    p.rot(W_TORSO, torso)
    p.rot(W_HEAD, head)
    return p.clip()


def worker_clips():
    c = {}
    # Idle: breathing, arms loose at the sides, a slow look round.
    L = 2.4
    c["idle"] = worker_pose(
        L, legs=((0, 0, -2), (0, 0, 2)),
        arms=([(0, (2, 0, -9)), (L / 2, (-3, 0, -11)), (L, (2, 0, -9))],
              [(0, (2, 0, 9)), (L / 2, (-3, 0, 11)), (L, (2, 0, 9))]),
        torso=[(0, (0, 0, 0)), (L / 2, (3, 0, 0)), (L, (0, 0, 0))],
        head=[(0, (0, 0, 0)), (L / 4, (0, 14, 0)), (L / 2, (0, 0, 0)), (3 * L / 4, (0, -14, 0)), (L, (0, 0, 0))],
        body=[(0, (0, 0, 0)), (L / 2, (0, 0.012, 0)), (L, (0, 0, 0))])
    # Walk: legs and arms swing against each other, the body bobs twice a stride and the shoulders twist.
    L = 0.6
    c["walk"] = worker_pose(
        L, legs=(loop3((-32, 0, 0), (32, 0, 0), L), loop3((32, 0, 0), (-32, 0, 0), L)),
        arms=(loop3((30, 0, -8), (-30, 0, -8), L), loop3((-30, 0, 8), (30, 0, 8), L)),
        torso=[(0, (7, -7, 0)), (L / 2, (7, 7, 0)), (L, (7, -7, 0))],
        body=bob((0, 0, 0), 0.05, L))
    # Carry: arms held forward under the stack, leaning back a little.
    L = 2.4
    c["carry"] = worker_pose(
        L, legs=((0, 0, -3), (0, 0, 3)), arms=((-78, 0, 6), (-78, 0, -6)),
        torso=[(0, (-3, 0, 0)), (L / 2, (-1, 0, 0)), (L, (-3, 0, 0))],
        body=[(0, (0, 0, 0)), (L / 2, (0, 0.01, 0)), (L, (0, 0, 0))])
    L = 0.6
    c["carryWalk"] = worker_pose(
        L, legs=(loop3((-30, 0, 0), (30, 0, 0), L), loop3((30, 0, 0), (-30, 0, 0), L)),
        arms=(loop3((-80, 0, 6), (-72, 0, 6), L), loop3((-72, 0, -6), (-80, 0, -6), L)),
        torso=(-4, 0, 0), body=bob((0, 0, 0), 0.04, L))
    # Hover: off the ground on the jet-pack, legs trailing, arms out for balance, floating up and down.
    L = 1.2
    c["hover"] = worker_pose(
        L, legs=(loop3((22, 0, -4), (30, 0, -4), L), loop3((30, 0, 4), (22, 0, 4), L)),
        arms=(loop3((18, 0, -30), (10, 0, -38), L), loop3((18, 0, 30), (10, 0, 38), L)),
        torso=(16, 0, 0), body=[(0, (0, 0.08, 0)), (L / 2, (0, 0.13, 0)), (L, (0, 0.08, 0))])
    c["carryHover"] = worker_pose(
        L, legs=(loop3((22, 0, -4), (30, 0, -4), L), loop3((30, 0, 4), (22, 0, 4), L)),
        arms=((-78, 0, 6), (-78, 0, -6)), torso=(6, 0, 0),
        body=[(0, (0, 0.08, 0)), (L / 2, (0, 0.13, 0)), (L, (0, 0.08, 0))])
    # Fly: the jet-pack flight of a character coming in, leaning into it, arms swept back.
    L = 0.8
    c["fly"] = worker_pose(
        L, legs=(loop3((38, 0, -5), (46, 0, -5), L), loop3((46, 0, 5), (38, 0, 5), L)),
        arms=((42, 0, -24), (42, 0, 24)), torso=(26, 0, 0), head=(-18, 0, 0),
        body=[(0, (0, 0.22, 0)), (L / 2, (0, 0.28, 0)), (L, (0, 0.22, 0))])
    # Wave: the right arm up, waving.
    L = 1.0
    c["wave"] = worker_pose(
        L, legs=((0, 0, -3), (0, 0, 3)),
        arms=((0, 0, -10), [(0, (0, 0, 140)), (L / 4, (0, 0, 165)), (L / 2, (0, 0, 140)),
                             (3 * L / 4, (0, 0, 165)), (L, (0, 0, 140))]),
        torso=(0, 0, -4), head=(0, 0, 6))
    # On the flying platform: feet apart, arms slightly out, riding.
    L = 2.0
    c["platform"] = worker_pose(
        L, legs=((0, 0, -7), (0, 0, 7)), arms=((-10, 0, -18), (-10, 0, 18)),
        torso=[(0, (4, 0, 0)), (L / 2, (6, 0, 0)), (L, (4, 0, 0))])
    return c


def cond(mode, parameter, threshold=0):
    c = {"mode": mode, "parameter": parameter}
    if mode in ("Greater", "Less", "Equals", "NotEqual"):
        c["threshold"] = threshold
    return c


def worker_controller():
    """Triggers "Idle", "Walk", "Fly", "Wave"; bools "Platform" (riding the flying platform), "Take" (carrying);
    float "Ground" (1 on the ground, 0 over open space: walking turns into hovering below 0.5)."""
    clips = worker_clips()
    states = [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
              {"name": "Carry", "clip": "carry"}, {"name": "CarryWalk", "clip": "carryWalk"},
              {"name": "Hover", "clip": "hover"}, {"name": "CarryHover", "clip": "carryHover"},
              {"name": "Fly", "clip": "fly"}, {"name": "Wave", "clip": "wave"},
              {"name": "Platform", "clip": "platform"}]
    any_ = []
    off = cond("IfNot", "Platform")
    on = cond("If", "Platform")
    any_.append({"to": "Platform", "conditions": [on]})
    # Triggers that come while riding are taken up by the platform pose.
    for trig in ("Idle", "Walk", "Fly", "Wave"):
        any_.append({"to": "Platform", "conditions": [cond("If", trig), on]})
    any_ += [
        {"to": "Fly", "conditions": [cond("If", "Fly"), off]},
        {"to": "Wave", "conditions": [cond("If", "Wave"), off]},
        {"to": "Walk", "conditions": [cond("If", "Walk"), cond("IfNot", "Take"), off]},
        {"to": "CarryWalk", "conditions": [cond("If", "Walk"), cond("If", "Take"), off]},
        {"to": "Idle", "conditions": [cond("If", "Idle"), cond("IfNot", "Take"), off]},
        {"to": "Carry", "conditions": [cond("If", "Idle"), cond("If", "Take"), off]},
    ]
    own = [
        {"from": "Platform", "to": "Idle", "conditions": [off]},
        {"from": "Idle", "to": "Carry", "conditions": [cond("If", "Take")]},
        {"from": "Carry", "to": "Idle", "conditions": [cond("IfNot", "Take")]},
        {"from": "Walk", "to": "CarryWalk", "conditions": [cond("If", "Take")]},
        {"from": "CarryWalk", "to": "Walk", "conditions": [cond("IfNot", "Take")]},
        {"from": "Walk", "to": "Hover", "conditions": [cond("Less", "Ground", 0.5)]},
        {"from": "Hover", "to": "Walk", "conditions": [cond("Greater", "Ground", 0.5)]},
        {"from": "CarryWalk", "to": "CarryHover", "conditions": [cond("Less", "Ground", 0.5)]},
        {"from": "CarryHover", "to": "CarryWalk", "conditions": [cond("Greater", "Ground", 0.5)]},
        {"from": "Hover", "to": "CarryHover", "conditions": [cond("If", "Take")]},
        {"from": "CarryHover", "to": "Hover", "conditions": [cond("IfNot", "Take")]},
    ]
    return {
        "name": "Worker", "defaultState": "Idle",
        "parameters": [{"name": "Idle", "type": "Trigger"}, {"name": "Walk", "type": "Trigger"},
                       {"name": "Fly", "type": "Trigger"}, {"name": "Wave", "type": "Trigger"},
                       {"name": "Platform", "type": "Bool"}, {"name": "Take", "type": "Bool"},
                       {"name": "Ground", "type": "Float", "default": 1}],
        "clips": clips, "states": states, "transitions": any_ + own,
    }


# Researcher skeleton (bone names of the researcher models).
HIPS = "mixamorig_Hips"
SPINE = HIPS + "/mixamorig_Spine"
SPINE1 = SPINE + "/mixamorig_Spine1"
SPINE2 = SPINE1 + "/mixamorig_Spine2"
NECK = SPINE2 + "/mixamorig_Neck"
HEAD = NECK + "/mixamorig_Head"
LSHOULDER = SPINE2 + "/mixamorig_LeftShoulder"
LARM = LSHOULDER + "/mixamorig_LeftArm"
LFORE = LARM + "/mixamorig_LeftForeArm"
LHAND = LFORE + "/mixamorig_LeftHand"
LINDEX = LHAND + "/mixamorig_LeftHandIndex1"
RSHOULDER = SPINE2 + "/mixamorig_RightShoulder"
RARM = RSHOULDER + "/mixamorig_RightArm"
RFORE = RARM + "/mixamorig_RightForeArm"
RHAND = RFORE + "/mixamorig_RightHand"
LUPLEG = HIPS + "/mixamorig_LeftUpLeg"
LLEG = LUPLEG + "/mixamorig_LeftLeg"
RUPLEG = HIPS + "/mixamorig_RightUpLeg"
RLEG = RUPLEG + "/mixamorig_RightLeg"

R_HIPS_AT = (0, 0.37, 0)


def researcher_pose(length, hips=None, hips_rot=(0, 0, 0), spine=(0, 0, 0), head=(0, 0, 0),
                    arms=((0, 0, -7), (0, 0, 7)), fore=((0, 0, 0), (0, 0, 0)),
                    legs=((0, 0, 0), (0, 0, 0)), knees=((0, 0, 0), (0, 0, 0)), loop=True):
    p = Pose(length, loop)
    p.pos(HIPS, hips if hips is not None else R_HIPS_AT)
    p.rot(HIPS, hips_rot)
    p.rot(SPINE, spine)
    p.rot(HEAD, head)
    p.rot(LARM, arms[0])
    p.rot(RARM, arms[1])
    p.rot(LFORE, fore[0])
    p.rot(RFORE, fore[1])
    p.rot(LUPLEG, legs[0])
    p.rot(RUPLEG, legs[1])
    p.rot(LLEG, knees[0])
    p.rot(RLEG, knees[1])
    return p.clip()


def researcher_clips():
    c = {}
    L = 2.6
    c["idle"] = researcher_pose(
        L, hips=[(0, R_HIPS_AT), (L / 2, (0, 0.378, 0)), (L, R_HIPS_AT)],
        spine=[(0, (0, 0, 0)), (L / 2, (3, 0, 0)), (L, (0, 0, 0))],
        head=[(0, (0, 0, 0)), (L / 4, (4, 16, 0)), (L / 2, (0, 0, 0)), (3 * L / 4, (4, -16, 0)), (L, (0, 0, 0))],
        arms=([(0, (0, 0, -7)), (L / 2, (-4, 0, -9)), (L, (0, 0, -7))],
              [(0, (0, 0, 7)), (L / 2, (-4, 0, 9)), (L, (0, 0, 7))]),
        fore=((-8, 0, 0), (-8, 0, 0)))
    L = 0.64
    c["walk"] = researcher_pose(
        L, hips=bob(R_HIPS_AT, 0.03, L), spine=[(0, (5, -6, 0)), (L / 2, (5, 6, 0)), (L, (5, -6, 0))],
        arms=(loop3((28, 0, -6), (-28, 0, -6), L), loop3((-28, 0, 6), (28, 0, 6), L)),
        fore=((-18, 0, 0), (-18, 0, 0)),
        legs=(loop3((-30, 0, 0), (30, 0, 0), L), loop3((30, 0, 0), (-30, 0, 0), L)),
        knees=([(0, (8, 0, 0)), (L / 4, (30, 0, 0)), (L / 2, (4, 0, 0)), (3 * L / 4, (10, 0, 0)), (L, (8, 0, 0))],
               [(0, (4, 0, 0)), (L / 4, (10, 0, 0)), (L / 2, (8, 0, 0)), (3 * L / 4, (30, 0, 0)), (L, (4, 0, 0))]))
    L = 1.2
    c["hover"] = researcher_pose(
        L, hips=[(0, (0, 0.45, 0)), (L / 2, (0, 0.5, 0)), (L, (0, 0.45, 0))], spine=(12, 0, 0),
        arms=(loop3((14, 0, -28), (8, 0, -36), L), loop3((14, 0, 28), (8, 0, 36), L)),
        fore=((-20, 0, 0), (-20, 0, 0)), legs=((20, 0, -3), (26, 0, 3)), knees=((28, 0, 0), (22, 0, 0)))
    # Sleep: lying on the back (head toward the back), breathing slowly.
    L = 3.0
    c["sleep"] = researcher_pose(
        L, hips=(0, 0.42, 0.32), hips_rot=(-90, 0, 0),
        spine=[(0, (0, 0, 0)), (L / 2, (-3, 0, 0)), (L, (0, 0, 0))], head=(-10, 20, 0),
        arms=((-6, 0, -12), (-6, 0, 12)), fore=((-12, 0, 0), (-12, 0, 0)),
        legs=((0, 0, -3), (0, 0, 3)))
    # Use 1: working with the hands at a bench, box or cabinet.
    L = 1.0
    c["useFiddle"] = researcher_pose(
        L, spine=(14, 0, 0), head=(14, 0, 0),
        arms=(loop3((-48, 0, 8), (-58, 0, 4), L), loop3((-58, 0, -4), (-48, 0, -8), L)),
        fore=(loop3((-40, 0, 0), (-55, 0, 0), L), loop3((-55, 0, 0), (-40, 0, 0), L)))
    # Use 2: typing at a computer, looking at its screen.
    L = 0.5
    c["useComputer"] = researcher_pose(
        L, spine=(8, 0, 0), head=[(0, (6, -4, 0)), (L / 2, (6, 4, 0)), (L, (6, -4, 0))],
        arms=(loop3((-55, 0, 10), (-60, 0, 10), L), loop3((-60, 0, -10), (-55, 0, -10), L)),
        fore=((-42, 0, 0), (-42, 0, 0)))
    # Use 3: bending over the plants, watering with the right hand.
    L = 1.6
    c["usePlant"] = researcher_pose(
        L, hips=(0, 0.34, 0), spine=(34, 0, 0), head=(12, 0, 0),
        arms=((-30, 0, -10), loop3((-55, 0, 0), (-75, 0, 8), L)), fore=((-30, 0, 0), (-20, 0, 0)),
        legs=((-12, 0, 0), (-12, 0, 0)), knees=((20, 0, 0), (20, 0, 0)))
    L = 1.0
    c["waving"] = researcher_pose(
        L, head=(0, 0, 6), arms=((0, 0, -8), [(0, (0, 0, 140)), (L / 4, (0, 0, 165)), (L / 2, (0, 0, 140)),
                                              (3 * L / 4, (0, 0, 165)), (L, (0, 0, 140))]),
        fore=((-8, 0, 0), [(0, (0, 0, 10)), (L / 2, (0, 0, 30)), (L, (0, 0, 10))]))
    return c


def researcher_controller():
    """Triggers "Idle", "Walk", "Sleep", "Use" (with the int "UseID": 1 hands at work, 2 computer, 3 plants),
    "Waving"; float "Ground" (walking turns into hovering below 0.5)."""
    states = [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
              {"name": "Hover", "clip": "hover"}, {"name": "Sleep", "clip": "sleep"},
              {"name": "UseFiddle", "clip": "useFiddle"}, {"name": "UseComputer", "clip": "useComputer"},
              {"name": "UsePlant", "clip": "usePlant"}, {"name": "Waving", "clip": "waving"}]
    any_ = [
        {"to": "Idle", "conditions": [cond("If", "Idle")]},
        {"to": "Walk", "conditions": [cond("If", "Walk")]},
        {"to": "Sleep", "conditions": [cond("If", "Sleep")]},
        {"to": "Waving", "conditions": [cond("If", "Waving")]},
        {"to": "UseComputer", "conditions": [cond("If", "Use"), cond("Equals", "UseID", 2)]},
        {"to": "UsePlant", "conditions": [cond("If", "Use"), cond("Equals", "UseID", 3)]},
        {"to": "UseFiddle", "conditions": [cond("If", "Use")]},
    ]
    own = [
        {"from": "Walk", "to": "Hover", "conditions": [cond("Less", "Ground", 0.5)]},
        {"from": "Hover", "to": "Walk", "conditions": [cond("Greater", "Ground", 0.5)]},
    ]
    return {
        "name": "Researcher", "defaultState": "Idle",
        "parameters": [{"name": n, "type": "Trigger"} for n in ("Idle", "Walk", "Sleep", "Use", "Waving")] +
                      [{"name": "UseID", "type": "Int"}, {"name": "Ground", "type": "Float", "default": 1}],
        "clips": researcher_clips(), "states": states, "transitions": any_ + own,
    }


def door_controller():
    """Bool "Open": the two leaves slide apart and back."""
    L = 0.5
    def leaves(l_from, l_to, length):
        p = Pose(length, False)
        p.pos("Leaves/LeafL", [(0, (l_from[0], 0.55, 0)), (length, (l_to[0], 0.55, 0))])
        p.pos("Leaves/LeafR", [(0, (-l_from[0], 0.55, 0)), (length, (-l_to[0], 0.55, 0))])
        return p.clip()
    shut, open_ = (-0.25, 0, 0), (-0.72, 0, 0)
    return {
        "name": "Door", "defaultState": "Shut",
        "parameters": [{"name": "Open", "type": "Bool"}],
        "clips": {"shut": leaves(shut, shut, 1.0), "open": leaves(shut, open_, L), "close": leaves(open_, shut, L)},
        "states": [{"name": "Shut", "clip": "shut"}, {"name": "Opening", "clip": "open"},
                   {"name": "Closing", "clip": "close"}],
        "transitions": [
            {"from": "Shut", "to": "Opening", "conditions": [cond("If", "Open")]},
            {"from": "Opening", "to": "Closing", "conditions": [cond("IfNot", "Open")]},
            {"from": "Closing", "to": "Opening", "conditions": [cond("If", "Open")]},
        ],
    }


# ---------------------------------------------------------------------------------------------------------
# Workers

def animator(controller):
    return {"type": "Animator", "controller": controller}


def agent(speed):
    return [{"type": "Seeker"},
            {"type": "PathAgent", "maxSpeed": speed, "rotationSpeed": 540, "endReachedDistance": 0.2}]


def astronaut(name, accent, visor, extras=(), speak=False):
    suit, boot, glove = "#EEF2F7", "#4C5566", accent
    legs = [
        node("LegL", (-0.075, 0, 0), children=[
            mesh("Leg", "Capsule", (0, -0.13, 0), (0.125, 0.13, 0.125), suit),
            mesh("Boot", "Cube", (0, -0.265, 0.025), (0.135, 0.07, 0.19), boot)]),
        node("LegR", (0.075, 0, 0), children=[
            mesh("Leg", "Capsule", (0, -0.13, 0), (0.125, 0.13, 0.125), suit),
            mesh("Boot", "Cube", (0, -0.265, 0.025), (0.135, 0.07, 0.19), boot)]),
    ]
    arms = [
        node("ArmL", (-0.2, 0.27, 0), children=[
            mesh("Arm", "Capsule", (0, -0.1, 0), (0.095, 0.115, 0.095), suit),
            mesh("Glove", "Sphere", (0, -0.215, 0.005), (0.105, 0.105, 0.105), glove)]),
        node("ArmR", (0.2, 0.27, 0), children=[
            mesh("Arm", "Capsule", (0, -0.1, 0), (0.095, 0.115, 0.095), suit),
            mesh("Glove", "Sphere", (0, -0.215, 0.005), (0.105, 0.105, 0.105), glove)]),
    ]
    head = node("Head", (0, 0.33, 0), children=[
        mesh("Helmet", "Sphere", (0, 0.15, 0), (0.36, 0.35, 0.36), suit),
        mesh("Visor", "Sphere", (0, 0.16, 0.09), (0.28, 0.2, 0.2), visor),
        mesh("Rim", "Cylinder", (0, 0.0, 0), (0.24, 0.02, 0.24), accent),
        mesh("Lamp", "Sphere", (0.13, 0.27, 0.02), (0.06, 0.06, 0.06), accent),
    ])
    torso = node("Torso", (0, 0, 0), children=[
        mesh("Body", "Capsule", (0, 0.15, 0), (0.31, 0.17, 0.25), suit),
        mesh("Belt", "Cylinder", (0, 0.02, 0), (0.3, 0.025, 0.24), accent),
        mesh("Badge", "Cube", (0.055, 0.21, 0.115), (0.085, 0.07, 0.03), accent),
        mesh("Panel", "Cube", (-0.05, 0.16, 0.118), (0.07, 0.045, 0.02), "#2B3446"),
        mesh("Pack", "Cube", (0, 0.19, -0.135), (0.2, 0.24, 0.06), "#D9DEE6"),
        jetpack((0, 0.19, -0.19), accent, "#3A4150"),
        head, *arms,
        node("Hand", (0, 0.1, 0.125), comps=[{"type": "HandProxy"}]),
    ])
    model = node("Model", children=[node("Hips", (0, 0.3, 0), children=legs + [torso])])
    kids = [model, collider(), shadow(), trail(), complete()]
    if speak:
        kids.append(speech_bubble())
    kids += list(extras)
    return node(name, comps=[animator("Animation/Worker")] + agent(1.8), children=kids)


def speech_bubble():
    """The bubble over a reward character waiting to be hired: "..." in a white cloud."""
    dots = [mesh("Dot%d" % i, "Sphere", (x, 0.0, 0.035), (0.06, 0.06, 0.03), "#2F3A4F")
            for i, x in enumerate((-0.09, 0, 0.09))]
    return node("speak", (0.34, 1.12, 0), active=False, children=[
        mesh("Cloud", "Sphere", (0, 0, 0), (0.42, 0.28, 0.06), "#FFFFFF"),
        mesh("Tail", "Sphere", (-0.16, -0.14, 0), (0.1, 0.1, 0.05), "#FFFFFF"),
    ] + dots)


def manager():
    suit, shirt, tie, skin, hair = "#26355A", "#F4F6FA", "#D93A3A", "#F1C7A1", "#4A3222"
    legs = [
        node("LegL", (-0.075, 0, 0), children=[
            mesh("Leg", "Capsule", (0, -0.13, 0), (0.12, 0.13, 0.12), suit),
            mesh("Shoe", "Cube", (0, -0.27, 0.03), (0.12, 0.06, 0.19), "#1B1B1F")]),
        node("LegR", (0.075, 0, 0), children=[
            mesh("Leg", "Capsule", (0, -0.13, 0), (0.12, 0.13, 0.12), suit),
            mesh("Shoe", "Cube", (0, -0.27, 0.03), (0.12, 0.06, 0.19), "#1B1B1F")]),
    ]
    arms = [
        node("ArmL", (-0.2, 0.27, 0), children=[
            mesh("Arm", "Capsule", (0, -0.1, 0), (0.09, 0.115, 0.09), suit),
            mesh("Hand", "Sphere", (0, -0.215, 0.005), (0.09, 0.09, 0.09), skin),
            mesh("Clipboard", "Cube", (0.0, -0.2, 0.07), (0.14, 0.18, 0.02), "#C58B4E", rot=(-20, 0, 0))]),
        node("ArmR", (0.2, 0.27, 0), children=[
            mesh("Arm", "Capsule", (0, -0.1, 0), (0.09, 0.115, 0.09), suit),
            mesh("Hand", "Sphere", (0, -0.215, 0.005), (0.09, 0.09, 0.09), skin)]),
    ]
    head = node("Head", (0, 0.33, 0), children=[
        mesh("Face", "Sphere", (0, 0.13, 0), (0.27, 0.28, 0.27), skin),
        mesh("Hair", "Sphere", (0, 0.2, -0.02), (0.29, 0.17, 0.29), hair),
        *eyes(0.14, 0.122, True),
        mesh("Headset", "Cube", (0.15, 0.13, 0), (0.03, 0.08, 0.08), "#3A3F4A"),
    ])
    torso = node("Torso", (0, 0, 0), children=[
        mesh("Body", "Capsule", (0, 0.15, 0), (0.3, 0.17, 0.23), suit),
        mesh("Shirt", "Cube", (0, 0.23, 0.1), (0.1, 0.12, 0.04), shirt),
        mesh("Tie", "Cube", (0, 0.19, 0.12), (0.04, 0.14, 0.02), tie),
        jetpack((0, 0.19, -0.14), "#B8BEC8", "#3A4150"),
        head, *arms,
        node("Hand", (0, 0.1, 0.125), comps=[{"type": "HandProxy"}]),
    ])
    model = node("Model", children=[node("Hips", (0, 0.3, 0), children=legs + [torso])])
    aura = node("AuraCharge", active=False, children=[
        mesh("Ring", "Cylinder", (0, 0.02, 0), (0.95, 0.012, 0.95), "#FFD34DB0"),
        mesh("Glow", "Cylinder", (0, 0.5, 0), (0.72, 0.5, 0.72), "#FFE08A40"),
        mesh("Spark1", "Sphere", (0.34, 0.75, 0.1), (0.07, 0.07, 0.07), "#FFF2B0"),
        mesh("Spark2", "Sphere", (-0.3, 0.95, -0.12), (0.06, 0.06, 0.06), "#FFF2B0"),
        mesh("Spark3", "Sphere", (0.05, 1.12, 0.3), (0.05, 0.05, 0.05), "#FFF2B0"),
    ])
    kids = [model, collider(), shadow(), trail(), complete(), aura]
    return node("Manager", comps=[animator("Animation/Worker")] + agent(1.8), children=kids)


def robot():
    body, dark, eye = "#F2C230", "#3E4452", "#3BE6F5"
    legs = [
        node("LegL", (-0.1, 0, 0), children=[
            mesh("Leg", "Cylinder", (0, -0.1, 0), (0.09, 0.1, 0.09), dark),
            mesh("Foot", "Cube", (0, -0.24, 0.03), (0.13, 0.08, 0.22), body)]),
        node("LegR", (0.1, 0, 0), children=[
            mesh("Leg", "Cylinder", (0, -0.1, 0), (0.09, 0.1, 0.09), dark),
            mesh("Foot", "Cube", (0, -0.24, 0.03), (0.13, 0.08, 0.22), body)]),
    ]
    arms = [
        node("ArmL", (-0.24, 0.26, 0), children=[
            mesh("Arm", "Cylinder", (0, -0.1, 0), (0.07, 0.11, 0.07), dark),
            mesh("Claw", "Cube", (0, -0.23, 0.02), (0.09, 0.07, 0.1), body)]),
        node("ArmR", (0.24, 0.26, 0), children=[
            mesh("Arm", "Cylinder", (0, -0.1, 0), (0.07, 0.11, 0.07), dark),
            mesh("Claw", "Cube", (0, -0.23, 0.02), (0.09, 0.07, 0.1), body)]),
    ]
    head = node("Head", (0, 0.34, 0), children=[
        mesh("Dome", "Sphere", (0, 0.1, 0), (0.3, 0.24, 0.28), body),
        mesh("Eye", "Cube", (0, 0.11, 0.125), (0.2, 0.06, 0.04), eye),
        mesh("Antenna", "Cylinder", (0.06, 0.26, 0), (0.015, 0.06, 0.015), dark),
        mesh("Tip", "Sphere", (0.06, 0.33, 0), (0.05, 0.05, 0.05), "#FF4D4D"),
    ])
    torso = node("Torso", (0, 0, 0), children=[
        mesh("Body", "Cube", (0, 0.16, 0), (0.4, 0.32, 0.32), body),
        mesh("Chest", "Cube", (0, 0.17, 0.165), (0.22, 0.14, 0.02), dark),
        mesh("Light", "Sphere", (0.06, 0.2, 0.17), (0.045, 0.045, 0.02), eye),
        mesh("Number", "Cube", (-0.06, 0.2, 0.172), (0.06, 0.05, 0.01), "#FFFFFF"),
        jetpack((0, 0.18, -0.17), "#9AA2B0", dark),
        head, *arms,
        node("Hand", (0, 0.1, 0.16), comps=[{"type": "HandProxy"}]),
    ])
    model = node("Model", children=[node("Hips", (0, 0.28, 0), children=legs + [torso])])
    kids = [model, collider(0.9, 0.24), shadow(), trail(), complete()]
    return node("Rob13", comps=[animator("Animation/Worker")] + agent(2.0), children=kids)


def flying_platform():
    return node("Flying platform", children=[
        mesh("Deck", "Cylinder", (0, 0.305, 0), (0.92, 0.03, 0.92), "#8FA3BF"),
        mesh("Rim", "Cylinder", (0, 0.285, 0), (0.98, 0.02, 0.98), "#38D6FF"),
        mesh("Hull", "Cylinder", (0, 0.23, 0), (0.62, 0.05, 0.62), "#4A566B"),
        mesh("Jet", "Cylinder", (0, 0.13, 0), (0.34, 0.06, 0.34), "#2A3140"),
        mesh("Flame", "Cylinder", (0, 0.05, 0), (0.26, 0.05, 0.26), "#7FE9FF90"),
        node("Astronaut_1", (0, 0.34, 0)),
        node("Mat", children=[node("Alloy", (0, 0.34, 0.3))]),
        node("Trail", (0, 0.25, -0.6), active=False, children=[
            mesh("Streak", "Capsule", (0, 0, 0), (0.3, 0.32, 0.08), "#7FE3FF60", rot=(90, 0, 0))]),
    ])


def tip_zzz():
    """Three Zs rising over a sleeping worker; flat in the picture plane (the tip takes the camera's turn)."""
    def z_letter(name, pos, s):
        c = "#DDEBFF"
        return node(name, pos, scale=(s, s, s), children=[
            mesh("Top", "Cube", (0, 0.09, 0), (0.2, 0.045, 0.02), c),
            mesh("Bottom", "Cube", (0, -0.09, 0), (0.2, 0.045, 0.02), c),
            mesh("Slash", "Cube", (0, 0, 0), (0.24, 0.045, 0.02), c, rot=(0, 0, 42)),
        ])
    return node("ZZZ", children=[node("Icon", (0.2, 0.92, 0), children=[
        z_letter("Z1", (0, 0, 0), 0.6), z_letter("Z2", (0.13, 0.14, 0), 0.8), z_letter("Z3", (0.3, 0.32, 0), 1.0)])])


def tip_idle():
    """The need-material sign: an orange disc with a white exclamation mark."""
    return node("Idle", children=[node("Icon", (0, 0.95, 0), children=[
        mesh("Disc", "Cylinder", (0, 0, 0), (0.34, 0.015, 0.34), "#FF8A1F", rot=(90, 0, 0)),
        mesh("Ring", "Cylinder", (0, 0, 0.005), (0.4, 0.01, 0.4), "#FFFFFF", rot=(90, 0, 0)),
        mesh("Bar", "Cube", (0, 0.035, -0.02), (0.05, 0.14, 0.02), "#FFFFFF"),
        mesh("Dot", "Sphere", (0, -0.085, -0.02), (0.055, 0.055, 0.02), "#FFFFFF"),
    ])])


# ---------------------------------------------------------------------------------------------------------
# Researchers

RESEARCHERS = {
    # model: (male, skin, hair, trousers, shirt, glasses, hair style)
    "Researchers_M1": (True, "#F2C9A6", "#2A2420", "#34405C", "#4F8FD9", False, "short"),
    "Researchers_M2": (True, "#D9A57E", "#5E3B24", "#4B4B52", "#5DBB7A", True, "short"),
    "Researchers_M3": (True, "#A8714B", "#151311", "#3A3A44", "#E0A43A", False, "crop"),
    "Researchers_M4": (True, "#F4D2B8", "#C9A25A", "#5A4636", "#9A6ACB", True, "short"),
    "Researchers_M5": (True, "#7A4E34", "#1E1A18", "#2F3E50", "#D9534F", False, "crop"),
    "Researchers_M6": (True, "#EBC2A0", "#9B9B9B", "#3E4A3E", "#46A3A8", True, "bald"),
    "Researchers_F1": (False, "#F3CDB0", "#6A3B22", "#3D4966", "#E06C9F", False, "long"),
    "Researchers_F2": (False, "#E2B08A", "#1C1816", "#4A3F55", "#58B3E0", True, "bun"),
    "Researchers_F3": (False, "#B67D55", "#2A1D16", "#36404E", "#F2B33D", False, "long"),
    "Researchers_F4": (False, "#F6D7C0", "#D8B56A", "#4E3E36", "#7BC86C", True, "pony"),
    "Researchers_F5": (False, "#8C5A3C", "#3B2418", "#3A3A48", "#C65BD9", False, "bun"),
}


def eyes(y, z, glasses):
    """Two dark eyes, and round-ish lenses on a bridge for those who wear glasses."""
    m = [mesh("EyeL", "Sphere", (-0.05, y, z), (0.035, 0.04, 0.02), "#1B1E26"),
         mesh("EyeR", "Sphere", (0.05, y, z), (0.035, 0.04, 0.02), "#1B1E26")]
    if glasses:
        m += [mesh("LensL", "Cylinder", (-0.052, y, z + 0.01), (0.065, 0.004, 0.06), "#3A4150", rot=(90, 0, 0)),
              mesh("LensR", "Cylinder", (0.052, y, z + 0.01), (0.065, 0.004, 0.06), "#3A4150", rot=(90, 0, 0)),
              mesh("Bridge", "Cube", (0, y + 0.01, z + 0.012), (0.04, 0.012, 0.008), "#3A4150")]
    return m


def hair_meshes(style, hair):
    m = []
    if style != "bald":
        m.append(mesh("Hair", "Sphere", (0, 0.175, -0.015), (0.275, 0.17, 0.275), hair))
    else:
        m.append(mesh("Hair", "Sphere", (0, 0.09, -0.05), (0.27, 0.12, 0.22), hair))
    if style == "crop":
        m[-1] = mesh("Hair", "Sphere", (0, 0.19, -0.005), (0.265, 0.13, 0.265), hair)
    if style == "long":
        m.append(mesh("HairBack", "Cube", (0, 0.07, -0.085), (0.25, 0.22, 0.09), hair))
    if style == "bun":
        m.append(mesh("Bun", "Sphere", (0, 0.22, -0.13), (0.12, 0.12, 0.12), hair))
    if style == "pony":
        m.append(mesh("Pony", "Capsule", (0, 0.07, -0.16), (0.07, 0.09, 0.07), hair, rot=(20, 0, 0)))
    return m


def researcher(name, male, skin, hair, trousers, shirt, glasses, style):
    coat = "#F5F7FA"
    shoe = "#2B2B30"

    def leg(side, x):
        return node("mixamorig_%sUpLeg" % side, (x, -0.01, 0), children=[
            mesh("Thigh", "Capsule", (0, -0.09, 0), (0.11, 0.1, 0.11), trousers),
            node("mixamorig_%sLeg" % side, (0, -0.18, 0), children=[
                mesh("Shin", "Capsule", (0, -0.075, 0), (0.1, 0.09, 0.1), trousers),
                mesh("Shoe", "Cube", (0, -0.155, 0.03), (0.11, 0.055, 0.18), shoe)])])

    def arm(side, x, device=False):
        hand_kids = [mesh("Palm", "Sphere", (0, -0.02, 0), (0.075, 0.075, 0.075), skin)]
        index = node("mixamorig_%sHandIndex1" % side, (0, -0.05, 0.03))
        if device:
            index["children"] = [mesh("Flat", "Cube", (0, 0, 0.05), (0.15, 0.01, 0.11), "#1F2A3A",
                                      rot=(-10, 0, 0))]
        hand_kids.append(index)
        return node("mixamorig_%sShoulder" % side, (x, 0.1, 0), children=[
            node("mixamorig_%sArm" % side, (x * 0.6, 0, 0), children=[
                mesh("UpperArm", "Capsule", (0, -0.075, 0), (0.085, 0.085, 0.085), coat),
                node("mixamorig_%sForeArm" % side, (0, -0.15, 0), children=[
                    mesh("LowerArm", "Capsule", (0, -0.06, 0), (0.08, 0.075, 0.08), coat),
                    node("mixamorig_%sHand" % side, (0, -0.13, 0), children=hand_kids)])])])

    head_meshes = [mesh("Face", "Sphere", (0, 0.11, 0), (0.25, 0.26, 0.25), skin)] + hair_meshes(style, hair)
    head_meshes += eyes(0.12, 0.112, glasses)
    head_meshes.append(mesh("Nose", "Sphere", (0, 0.09, 0.125), (0.04, 0.045, 0.03), skin))
    head = node("mixamorig_Head", (0, 0.05, 0), children=head_meshes)
    spine2 = node("mixamorig_Spine2", (0, 0.1, 0), children=[
        mesh("Shirt", "Cube", (0, 0.06, 0.1), (0.1, 0.1, 0.04), shirt),
        mesh("Badge", "Cube", (-0.08, 0.03, 0.1), (0.05, 0.04, 0.02), "#3B7DD8"),
        node("mixamorig_Neck", (0, 0.12, 0), children=[
            mesh("NeckSkin", "Cylinder", (0, 0.01, 0), (0.08, 0.03, 0.08), skin), head]),
        arm("Left", -0.1, device=True), arm("Right", 0.1)])
    coat_body = [mesh("Coat", "Capsule", (0, 0.12, 0), (0.29, 0.2, 0.21), coat),
                 mesh("Hem", "Cylinder", (0, -0.06, 0), (0.3, 0.07, 0.22), coat),
                 mesh("Pocket", "Cube", (0.08, 0.02, 0.105), (0.07, 0.05, 0.02), "#DDE2EA")]
    if not male:
        coat_body[0] = mesh("Coat", "Capsule", (0, 0.12, 0), (0.27, 0.2, 0.2), coat)
        coat_body[1] = mesh("Hem", "Cylinder", (0, -0.07, 0), (0.31, 0.08, 0.23), coat)
    spine1 = node("mixamorig_Spine1", (0, 0.1, 0), children=[
        jetpack((0, 0.08, -0.14), "#AEB6C2", "#3A4150"), spine2])
    spine = node("mixamorig_Spine", (0, 0.02, 0), children=coat_body + [spine1])
    hips = node("mixamorig_Hips", R_HIPS_AT, children=[leg("Left", -0.065), leg("Right", 0.065), spine])
    return node(name, comps=[animator("Animation/Researcher")], children=[
        hips, node("ScheduleR", (0, 1.3, 0)), node("coinCount", (0, 1.45, 0)), shadow()])


# ---------------------------------------------------------------------------------------------------------
# Door

def door():
    leaf_c, stripe, frame, lamp = "#7F93AE", "#F2B233", "#3C4759", "#5CFF9D"
    def leaf(name, x):
        return node(name, (x, 0.55, 0), children=[
            mesh("Panel", "Cube", (0, 0, 0), (0.5, 1.1, 0.08), leaf_c),
            mesh("Stripe", "Cube", (0, 0.2, 0.045), (0.5, 0.08, 0.01), stripe),
            mesh("Window", "Cube", (0, 0.34, 0.045), (0.26, 0.16, 0.01), "#9EE7FF")])
    return node("Door", layer=DOOR_LAYER, comps=[
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.6, 0], "size": [1.3, 1.2, 1.6]},
        {"type": "DoorProxy", "offset": 0, "duration": 0.5},
        animator("Animation/Door"),
    ], children=[
        node("Leaves", children=[leaf("LeafL", -0.25), leaf("LeafR", 0.25)]),
        node("Frame", children=[
            mesh("PostL", "Cube", (-0.56, 0.63, 0), (0.12, 1.26, 0.18), frame),
            mesh("PostR", "Cube", (0.56, 0.63, 0), (0.12, 1.26, 0.18), frame),
            mesh("Lintel", "Cube", (0, 1.26, 0), (1.24, 0.12, 0.18), frame),
            mesh("Lamp", "Cube", (0, 1.26, 0.095), (0.3, 0.04, 0.01), lamp)]),
    ])


# ---------------------------------------------------------------------------------------------------------
# The research institute's own objects

def researcher_ctrl():
    """The pooled researcher object: the walking "model" (path agent, tap collider "Col") and the marker
    "target" that follows the walk's destination. The profile's model hangs under "model"."""
    return node("ResearcherCtrl", children=[
        node("model", comps=agent(1.6), children=[collider(0.95, 0.24)]),
        node("target"),
    ])


def schedule_bar():
    """The work progress bar over a researcher: a world-space canvas (flat, drawn toward local -z; it takes
    the camera's rotation) with a dark frame and the green fill "Canvas/Image (3)", filled from the left."""
    def rect(size):
        return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": size,
                "anchoredPosition": [0, 0]}
    def image(name, size, color, filled=False):
        comp = {"type": "Image", "color": color, "raycastTarget": False}
        if filled:
            comp.update({"imageType": 3, "fillMethod": 0, "fillAmount": 0.0})
        return {"name": name, "layer": 5, "transform": rect(size), "components": [comp], "children": []}
    canvas = {"name": "Canvas", "layer": 5,
              "transform": dict(rect([90, 16]), localScale=[0.007, 0.007, 0.007]),
              "components": [{"type": "Canvas", "renderMode": 2, "sortingOrder": 250, "overrideSorting": True}],
              "children": [image("Image (2)", [90, 16], "#1B2433E0"), image("Image (3)", [84, 10], "#5CE07A", True)]}
    return {"name": "ScheduleR", "layer": 0, "transform": {"type": "Transform"}, "components": [],
            "children": [canvas]}


def coin_count():
    """The pay floating over a researcher after a job: gold "Text (TMP)" on a world-space canvas (it takes
    the camera's rotation)."""
    rect = {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [220, 60],
            "anchoredPosition": [0, 0]}
    text = {"name": "Text (TMP)", "layer": 5, "transform": dict(rect),
            "components": [{"type": "Text", "text": "", "fontSize": 40, "color": "#FFD54A", "alignment": 4,
                            "raycastTarget": False, "fontStyle": 1},
                           {"type": "Shadow", "effectColor": "#3A2A00C0", "effectDistance": [2, -2]}],
            "children": []}
    canvas = {"name": "Canvas", "layer": 5, "transform": dict(rect, localScale=[0.0045, 0.0045, 0.0045]),
              "components": [{"type": "Canvas", "renderMode": 2, "sortingOrder": 260, "overrideSorting": True}],
              "children": [text]}
    return {"name": "coinCount", "layer": 0, "transform": {"type": "Transform"}, "components": [],
            "children": [canvas]}


# The ship flies in from the back of the base and leaves toward the front; routes are relative to the
# landing point of the world, which the ship's root takes at each journey.
SHIP_ENTRY = [(-14.0, 9.0, 20.0), (-8.0, 6.0, 10.0), (-3.0, 3.0, 3.0), (0.0, 1.6, 0.0)]
SHIP_EXIT = [(0.0, 2.2, 0.0), (4.0, 5.0, -6.0), (12.0, 9.0, -18.0)]


def research_ship_ctrl():
    def route(name, points):
        return node(name, children=[node("%s_%d" % (name, k), p) for k, p in enumerate(points)])
    return node("ResearchShipCtrl", comps=[
        {"type": "ResearchShipCtrl", "model": "Worker/Research/Ship/ResearchShip", "speed": 40.0,
         "maxResearchersPerTransport": 2},
    ], children=[
        node("Model"),
        route("EntryRoute", SHIP_ENTRY),
        route("ExitRoute", SHIP_EXIT),
    ])


def research_ship():
    """The ship model: a white hull with a blue canopy, two engines with their exhaust, and a ramp door at
    the front that slides down and out. The walk-out runs from the door to the two spots beside the pad."""
    hull, trim, glass, engine_c = "#E8EEF4", "#3A8FD6", "#7FE8FF", "#5A6678"
    fires = []
    for side, x in (("L", -0.55), ("R", 0.55)):
        fires.append(node("Engine" + side, (x, 0.55, -1.05), children=[
            mesh("Nacelle", "Cylinder", (0, 0, 0), (0.36, 0.35, 0.36), engine_c, rot=(90, 0, 0)),
            node("Fire", (0, 0, -0.4), comps=[particle(0.5, True)], children=[
                mesh("Flame", "Capsule", (0, 0, 0), (0.22, 0.3, 0.22), "#FFB13390", rot=(90, 0, 0))]),
        ]))
    return node("ResearchShip", comps=[{"type": "ResearchShipView", "doorOpenTime": 1.0, "doorUpDownTime": 1.0}],
                children=[
        mesh("Hull", "Capsule", (0, 0.7, 0), (1.3, 1.2, 1.3), hull, rot=(90, 0, 0)),
        mesh("Belly", "Cube", (0, 0.32, 0), (1.1, 0.2, 1.9), trim),
        mesh("Canopy", "Sphere", (0, 1.05, 0.55), (0.7, 0.45, 0.8), glass),
        mesh("FinL", "Cube", (-0.85, 0.55, -0.5), (0.5, 0.08, 0.7), trim),
        mesh("FinR", "Cube", (0.85, 0.55, -0.5), (0.5, 0.08, 0.7), trim),
        mesh("LegL", "Cube", (-0.45, 0.12, 0), (0.08, 0.24, 0.08), engine_c),
        mesh("LegR", "Cube", (0.45, 0.12, 0), (0.08, 0.24, 0.08), engine_c),
        node("Door", (0, 0.62, 1.12), children=[mesh("Ramp", "Cube", (0, 0, 0), (0.56, 0.62, 0.06), trim)]),
        node("DoorStart", (0, 0.62, 1.12)),
        node("DoorOpen", (0, 0.62, 1.3)),
        node("DoorEnd", (0, 0.2, 1.42)),
        node("ResearcherStart", (0, 0.3, 0.6)),
        node("ResearcherStandDoor", (0, 0.3, 1.1)),
        node("ResearcherEnd", (0, 0.0, 1.8)),
        node("ResearchComplete1", (-0.9, 0.0, 2.4)),
        node("ResearchComplete2", (0.9, 0.0, 2.4)),
    ] + fires)


def airship():
    """The material airship: a long silver envelope with fins, a cabin below and a crate hanging under it."""
    hull, band, cabin, dark = "#D9DEE8", "#FF8A1F", "#3E4F6E", "#2A3140"
    return node("Airship", children=[
        node("Model", scale=(1.4, 1.4, 1.4), children=[
            mesh("Envelope", "Capsule", (0, 0.9, 0), (0.7, 1.3, 0.7), hull, rot=(90, 0, 0)),
            mesh("Band", "Cylinder", (0, 0.9, 0.1), (0.72, 0.06, 0.72), band, rot=(90, 0, 0)),
            mesh("Nose", "Sphere", (0, 0.9, 1.22), (0.22, 0.22, 0.12), band),
            mesh("FinTop", "Cube", (0, 1.35, -1.05), (0.05, 0.38, 0.42), band),
            mesh("FinLeft", "Cube", (-0.42, 0.9, -1.05), (0.38, 0.05, 0.42), band),
            mesh("FinRight", "Cube", (0.42, 0.9, -1.05), (0.38, 0.05, 0.42), band),
            mesh("Cabin", "Cube", (0, 0.42, 0.1), (0.3, 0.2, 0.62), cabin),
            mesh("Windows", "Cube", (0, 0.45, 0.1), (0.31, 0.07, 0.5), "#7FE9FF"),
            mesh("Propeller", "Cube", (0, 0.42, -0.3), (0.42, 0.04, 0.04), dark),
            mesh("Rope", "Cylinder", (0, 0.2, 0.1), (0.02, 0.12, 0.02), dark),
            mesh("Crate", "Cube", (0, 0.02, 0.1), (0.24, 0.2, 0.24), "#B07A3C"),
        ]),
    ])


# ---------------------------------------------------------------------------------------------------------
# Visitors: the alien and its UFO, the satellite and the autobots carrier

def alien_controller():
    """Bools "move" (walking) and "dance"; the alien bobs when idle, waddles when it walks and hops with its
    arms up when it dances."""
    idle = Pose(1.2).pos("Body", loop3((0, 0.0, 0), (0, 0.03, 0), 1.2)).rot("Body/ArmL", (0, 0, 20)) \
        .rot("Body/ArmR", (0, 0, -20))
    walk = Pose(0.5).pos("Body", loop3((0, 0.0, 0), (0, 0.05, 0), 0.5)) \
        .rot("Body", loop3((0, 0, -8), (0, 0, 8), 0.5)).rot("Body/ArmL", loop3((30, 0, 20), (-30, 0, 20), 0.5)) \
        .rot("Body/ArmR", loop3((-30, 0, -20), (30, 0, -20), 0.5))
    dance = Pose(0.6).pos("Body", loop3((0, 0.0, 0), (0, 0.18, 0), 0.6)) \
        .rot("Body", loop3((0, -25, 0), (0, 25, 0), 0.6)).rot("Body/ArmL", loop3((0, 0, 150), (0, 0, 110), 0.6)) \
        .rot("Body/ArmR", loop3((0, 0, -110), (0, 0, -150), 0.6))
    return {
        "name": "Alien", "defaultState": "Idle",
        "parameters": [{"name": "move", "type": "Bool"}, {"name": "dance", "type": "Bool"}],
        "clips": {"idle": idle.clip(), "walk": walk.clip(), "dance": dance.clip()},
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
                   {"name": "Dance", "clip": "dance"}],
        "transitions": [
            {"from": "Idle", "to": "Walk", "conditions": [cond("If", "move")]},
            {"from": "Walk", "to": "Idle", "conditions": [cond("IfNot", "move")]},
            {"from": "Idle", "to": "Dance", "conditions": [cond("If", "dance")]},
            {"from": "Walk", "to": "Dance", "conditions": [cond("If", "dance")]},
            {"from": "Dance", "to": "Idle", "conditions": [cond("IfNot", "dance")]},
        ],
    }


def alien():
    """A small green alien: a round head with two big black eyes and two feelers, a pear body, thin arms
    (scale 1.6, about 1.4 tall, so that it reads beside the workers from the world camera)."""
    skin, dark, eye = "#5BD66B", "#2E8F3C", "#101418"
    return node("Alien", scale=(1.6, 1.6, 1.6), comps=[animator("Animation/Alien")], children=[
        shadow(),
        node("Body", children=[
            mesh("Torso", "Capsule", (0, 0.22, 0), (0.26, 0.16, 0.22), skin),
            mesh("Head", "Sphere", (0, 0.52, 0), (0.38, 0.34, 0.34), skin),
            mesh("EyeL", "Sphere", (-0.08, 0.54, 0.15), (0.1, 0.13, 0.05), eye, rot=(0, -15, 0)),
            mesh("EyeR", "Sphere", (0.08, 0.54, 0.15), (0.1, 0.13, 0.05), eye, rot=(0, 15, 0)),
            mesh("FeelerL", "Cylinder", (-0.08, 0.73, 0), (0.02, 0.07, 0.02), dark, rot=(0, 0, 20)),
            mesh("FeelerR", "Cylinder", (0.08, 0.73, 0), (0.02, 0.07, 0.02), dark, rot=(0, 0, -20)),
            mesh("BallL", "Sphere", (-0.11, 0.81, 0), (0.06, 0.06, 0.06), "#C6FF5C"),
            mesh("BallR", "Sphere", (0.11, 0.81, 0), (0.06, 0.06, 0.06), "#C6FF5C"),
            node("ArmL", (-0.13, 0.3, 0), children=[
                mesh("Arm", "Capsule", (-0.06, -0.06, 0), (0.05, 0.08, 0.05), skin, rot=(0, 0, 45))]),
            node("ArmR", (0.13, 0.3, 0), children=[
                mesh("Arm", "Capsule", (0.06, -0.06, 0), (0.05, 0.08, 0.05), skin, rot=(0, 0, -45))]),
            mesh("LegL", "Capsule", (-0.07, 0.05, 0), (0.07, 0.06, 0.07), dark),
            mesh("LegR", "Capsule", (0.07, 0.05, 0), (0.07, 0.06, 0.07), dark),
        ]),
    ])


def ufo():
    """The saucer: a wide silver disc with a ring of lights, a glass dome on top and a green beam underneath
    (the particle effect "UFO", played while it sets down, picks up or drops)."""
    disc, rim, glass = "#C9D2DE", "#6A7A90", "#8FF0FF90"
    lights = []
    for k in range(8):
        a = k * math.pi / 4
        lights.append(mesh("Light_%d" % k, "Sphere", (0.78 * math.cos(a), 0.0, 0.78 * math.sin(a)),
                           (0.1, 0.1, 0.1), "#FFE14D" if k % 2 == 0 else "#FF5CA8"))
    return node("UFO", children=[
        mesh("Disc", "Sphere", (0, 0, 0), (1.9, 0.36, 1.9), disc),
        mesh("Rim", "Cylinder", (0, 0, 0), (1.7, 0.03, 1.7), rim),
        mesh("Dome", "Sphere", (0, 0.2, 0), (0.8, 0.55, 0.8), glass),
        mesh("Pilot", "Sphere", (0, 0.22, 0), (0.22, 0.22, 0.22), "#5BD66B"),
        mesh("Bottom", "Cylinder", (0, -0.17, 0), (0.6, 0.05, 0.6), rim),
        node("Lights", children=lights),
        node("UFO", (0, -0.2, 0), comps=[particle(1.0, True)], children=[
            mesh("Beam", "Cylinder", (0, -0.9, 0), (0.7, 0.9, 0.7), "#7CFF8A40")]),
        node("AlienPoint", (0, -0.3, 0)),
        node("ResPoint", (0, -0.25, 0)),
    ])


def fighter(name, hull, panel, body_prim):
    """A visitor craft: a body with a row of cargo parts under "Satellite" that vanish as it unloads."""
    parts = []
    for k, z in enumerate((-0.6, -0.2, 0.2, 0.6)):
        parts.append(node("Part_%d" % k, (0, 0, z), children=[
            mesh("Crate", "Cube", (0, -0.32, 0), (0.32, 0.24, 0.3), "#B07A3C" if k % 2 == 0 else "#8ACB4F")]))
    return node(name, children=[
        mesh("Body", body_prim, (0, 0, 0), (0.6, 0.6, 1.6) if body_prim == "Cube" else (0.55, 0.8, 0.55), hull,
             rot=None if body_prim == "Cube" else (90, 0, 0)),
        mesh("PanelL", "Cube", (-1.0, 0, 0), (1.2, 0.04, 0.7), panel),
        mesh("PanelR", "Cube", (1.0, 0, 0), (1.2, 0.04, 0.7), panel),
        mesh("Dish", "Cylinder", (0, 0.38, 0.3), (0.4, 0.03, 0.4), "#E8EEF4"),
        mesh("Nose", "Sphere", (0, 0, 0.85), (0.3, 0.3, 0.3), "#FF8A1F"),
        node("Satellite", children=parts),
    ])


def main():
    write_json("Animation/Worker.json", worker_controller())
    write_json("Animation/Researcher.json", researcher_controller())
    write_json("Animation/Door.json", door_controller())
    write_json("Prefab/Worker/Astronaut_1.json", astronaut("Astronaut_1", "#FF8A1F", "#1D3B7A"))
    write_json("Prefab/Worker/Astronaut_2.json", astronaut("Astronaut_2", "#2F80ED", "#E0A526", speak=True))
    write_json("Prefab/Worker/Astronaut_3.json", astronaut("Astronaut_3", "#2DBE6C", "#4A2F7A", speak=True))
    write_json("Prefab/Worker/Manager.json", manager())
    write_json("Prefab/Worker/Rob13.json", robot())
    write_json("Prefab/Worker/Flying platform.json", flying_platform())
    write_json("Prefab/Worker/Airship.json", airship())
    write_json("Animation/Alien.json", alien_controller())
    write_json("Prefab/Worker/Alien.json", alien())
    write_json("Prefab/Worker/UFO.json", ufo())
    write_json("Prefab/Worker/Fighter.json", fighter("Fighter", "#D9DEE8", "#2F5FD6", "Cube"))
    write_json("Prefab/Worker/Fighter_T.json", fighter("Fighter_T", "#4A5568", "#E0A526", "Capsule"))
    write_json("Prefab/UI/ZZZ.json", tip_zzz())
    write_json("Prefab/UI/Idle.json", tip_idle())
    for name, look in RESEARCHERS.items():
        write_json("Prefab/Worker/Research/People/%s.json" % name, researcher(name, *look))
    write_json("Prefab/Door/Door.json", door())
    write_json("Prefab/Worker/Research/ResearcherCtrl.json", researcher_ctrl())
    write_json("Prefab/UI/ScheduleR.json", schedule_bar())
    write_json("Prefab/UI/coinCount.json", coin_count())
    write_json("Prefab/Worker/Research/Ship/ResearchShipCtrl.json", research_ship_ctrl())
    write_json("Prefab/Worker/Research/Ship/ResearchShip.json", research_ship())


if __name__ == "__main__":
    main()
