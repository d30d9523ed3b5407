#!/usr/bin/env python3
"""Writes the 3D content of the base: the world scenes of every scene theme, the facility models, the
building, part and piece models, the merged models of theme 1, the material models, the build panel, the
planet backdrops, the highlight and sky materials and the material icons.

Everything is built from the engine's primitive shapes (cube, sphere, cylinder, capsule, quad). Run it again
after changing a layout or a colour; the output is deterministic. Tables are read from tables/ so every
building part of every theme gets its model with as many pieces as its build-up steps.

Coordinates: the world root sits at the origin, +y up, +z away from the camera (which looks from
(-2.5, 15, -10) down the +z axis). The deck's top is y = 0.
"""
import json
import math
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..")
RES = os.path.join(ROOT, "resources")
TABLES = os.path.join(ROOT, "tables")

WALL_LAYER = 9
UI_LAYER = 5
PLANET_LAYER = 13

# ---------------------------------------------------------------------------------------------------------
# Tables


def read_table(name):
    with open(os.path.join(TABLES, name + ".txt"), encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f if l.strip()]
    cols = lines[1].split("\t")
    return [dict(zip(cols, [c.strip() for c in l.split("\t")])) for l in lines[2:]]


MAPS = {int(r["Index"]): r["MapName"] for r in read_table("map")}
BUILDINGS = read_table("buildingdata")
PARTS = read_table("buildingitemdata")
EXTRA = {r["BuildingType"] for r in BUILDINGS if r["IsExtra"] == "True"}

# ---------------------------------------------------------------------------------------------------------
# Writing


def rnd(v):
    r = round(float(v), 4)
    return 0.0 if r == 0 else r


def vec(v):
    return [rnd(x) for x in v]


written = []


def dump(v, depth):
    """JSON with one node per line block: small objects and number arrays stay on one line."""
    flat = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    if len(flat) + 2 * depth <= 110 and not (isinstance(v, dict) and ("children" in v)):
        return flat
    pad, inner = "  " * depth, "  " * (depth + 1)
    if isinstance(v, dict):
        items = [inner + json.dumps(k, ensure_ascii=False) + ": " + dump(x, depth + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + dump(x, depth + 1) for x in v) + "\n" + pad + "]"
    return flat


def write_json(rel, data):
    path = os.path.join(RES, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dump(data, 0)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    written.append(rel)


def node(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, children=None, active=True, layer=None,
         tag=None, rect=None):
    if isinstance(pos, dict):  # a rect transform given in place of a position
        rect, pos = pos, (0, 0, 0)
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    if tag is not None:
        n["tag"] = tag
    t = {}
    if rect is not None:
        t["type"] = "RectTransform"
        t.update(rect)
    if any(abs(x) > 1e-9 for x in pos):
        t["localPosition"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        t["localEulerAngles"] = vec(rot)
    if scale is not None and any(abs(x - 1) > 1e-9 for x in scale):
        t["localScale"] = vec(scale)
    if t:
        n["transform"] = t
    if comps:
        n["components"] = comps
    if children:
        n["children"] = children
    return n


INVISIBLE = "#FFFFFF00"


def mesh_comps(prim, color):
    return [{"type": "MeshFilter", "mesh": prim}, {"type": "MeshRenderer", "color": color}]


def leaf(name, prim, pos, size, color, rot=None, collider=False, extra=None, active=True):
    """A shape of the given world size: primitives are sized so that `size` is the shape's extent."""
    sx, sy, sz = size
    if prim in ("Cylinder", "Capsule"):
        scale = (sx, sy / 2.0, sz)  # 1 x 2 x 1 primitives
    else:
        scale = (sx, sy, sz)
    comps = mesh_comps(prim, color)
    if collider:
        comps.append({"type": "BoxCollider"})
    if extra:
        comps.extend(extra)
    return node(name, pos, rot, scale, comps, layer=WALL_LAYER if collider else None, active=active)


def effect(name, pos=(0, 0, 0), loop=False, children=None, active=True):
    return node(name, pos, comps=[{"type": "ParticleSystem", "loop": loop, "playOnAwake": False,
                                   "duration": 1.0}], children=children, active=active)


def area(name, center, size, tag=None, walkable=None, pos=(0, 0, 0)):
    c = {"type": "GraphUpdateArea", "center": vec(center), "size": vec(size)}
    if tag is not None:
        c["modifyTag"] = True
        c["setTag"] = tag
    if walkable is not None:
        c["modifyWalkability"] = True
        c["setWalkability"] = walkable
    return node(name, pos, comps=[c])


def hexc(rgb, a=None):
    s = "#%02X%02X%02X" % tuple(max(0, min(255, int(round(c * 255)))) for c in rgb)
    if a is not None:
        s += "%02X" % int(round(a * 255))
    return s


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(rgb, f):
    return tuple(min(1.0, c * f) for c in rgb)


def parse(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# ---------------------------------------------------------------------------------------------------------
# Themes: colours and layout


THEMES = {
    1: dict(  # steel station under a blue planet
        deck=parse("#56657A"), deck2=parse("#4B596C"), edge=parse("#2E3A4A"), trim=parse("#E08A2E"),
        light=parse("#7FE8FF"), frame=parse("#B9C3CF"), wall=parse("#D7DEE6"), roof=parse("#8593A6"),
        floor=parse("#6F7E92"), accent=parse("#3A8FD6"), planet=parse("#3C6FB0"), door=parse("#5FB6E8"),
        lifts=[-5.5, -2.5, 0.5], lift_z=-4.2,
        machines={"PressingMachine": (-6.3, 1.6), "PunchingMachine": (-3.9, 1.6), "FortifyMachine": (-1.5, 1.6),
                  "Portal": (1.4, 2.4), "PackagingMachine": (-5.6, 4.8), "UpdaterMachine": (-2.6, 4.8)},
        ship=(1.4, 5.4), statue=(0.6, -1.0),
        order=["Cloister", "MainRoom", "WorkRoom", "RestRoom_1", "GrowRoom_1", "ResearchRoom", "RestRoom_2",
               "GrowRoom_2", "CommsTower", "RestRoom_3", "EnergyCenter", "Ring_support"],
        mirror=False),
    2: dict(  # copper outpost over a red world
        deck=parse("#7A5B49"), deck2=parse("#6B4E3E"), edge=parse("#3F2A22"), trim=parse("#F2C14E"),
        light=parse("#FF7A5C"), frame=parse("#D9B08C"), wall=parse("#EBD7C0"), roof=parse("#A0705A"),
        floor=parse("#8A6A55"), accent=parse("#D9593A"), planet=parse("#B0462E"), door=parse("#F29E4C"),
        lifts=[0.5, -2.5, -5.5], lift_z=-4.0,
        machines={"PressingMachine": (1.3, 1.8), "PunchingMachine": (-1.1, 1.8), "FortifyMachine": (-3.5, 1.8),
                  "Portal": (-6.4, 2.6), "PackagingMachine": (0.6, 5.0), "UpdaterMachine": (-2.4, 5.0)},
        ship=(-6.4, 5.6), statue=(-5.6, -1.0),
        order=["WorkRoom", "MainRoom", "Cloister", "ResearchRoom", "GrowRoom_1", "RestRoom_1", "CommsTower",
               "GrowRoom_2", "RestRoom_2", "Ring_support", "EnergyCenter", "RestRoom_3"],
        mirror=True),
    3: dict(  # ice station above a violet gas giant
        deck=parse("#6A8098"), deck2=parse("#5D7189"), edge=parse("#2F3C5E"), trim=parse("#B48CFF"),
        light=parse("#5CFFE1"), frame=parse("#E6EEF7"), wall=parse("#F4F8FC"), roof=parse("#9AB0D0"),
        floor=parse("#7C93B0"), accent=parse("#7A5CFF"), planet=parse("#7A4CC0"), door=parse("#8FE8FF"),
        lifts=[-6.2, -2.5, 1.2], lift_z=-4.4,
        machines={"PressingMachine": (-5.0, 1.5), "PunchingMachine": (-2.5, 1.5), "FortifyMachine": (0.0, 1.5),
                  "Portal": (-2.5, 4.9), "PackagingMachine": (-6.0, 4.6), "UpdaterMachine": (1.0, 4.6)},
        ship=(-6.6, 1.2), statue=(1.4, 3.0),
        order=["MainRoom", "Cloister", "WorkRoom", "GrowRoom_1", "RestRoom_1", "ResearchRoom", "GrowRoom_2",
               "CommsTower", "RestRoom_2", "EnergyCenter", "RestRoom_3", "Ring_support"],
        mirror=False),
}

# The deck: x from -10 to 5, z from -7.5 to 27.5, in three pads joined by bridges over open space.
DECK_X = (-10.0, 5.0)
PADS = [(-7.5, -1.8), (-0.4, 6.8), (8.2, 27.5)]
GAPS = [(-1.8, -0.4), (6.8, 8.2)]
SLAB_CENTER = (-2.5, -0.3, 10.0)
SLAB_SIZE = (15.0, 0.6, 35.0)
COLUMNS = [-7.0, -2.5, 2.0]
ROWS = [9.6, 13.6, 17.6, 21.6]
TARMAC_AT = (-4.75, 25.4)
ROOM = 3.4


def slab_local(pos, scale=(1, 1, 1)):
    """A child of the (scaled) core platform slab placed at world `pos` with world scale `scale`."""
    p = tuple((pos[i] - SLAB_CENTER[i]) / SLAB_SIZE[i] for i in range(3))
    s = tuple(scale[i] / SLAB_SIZE[i] for i in range(3))
    return p, s


def building_places(th):
    places = {}
    for i, name in enumerate(th["order"]):
        col = COLUMNS[i % 3]
        if th["mirror"]:
            col = -5.0 - col
        places[name] = (col, ROWS[i // 3])
    places["SpaceRing"] = places["Ring_support"]
    tx = TARMAC_AT[0] if not th["mirror"] else -5.0 - TARMAC_AT[0]
    places["Tarmac"] = (tx, TARMAC_AT[1])
    return places


# ---------------------------------------------------------------------------------------------------------
# The lift of a raw-material point


MAT_COLORS = {
    1: {"Alloy": "#C3CCD6", "Chip": "#3FC46A", "EnergyBar": "#F2D33C", "AlloyParts": "#8E98A8",
        "AlloyPlate": "#AEB9C8", "AlloyS": "#6A7486", "PackagedChip": "#C49152", "SmartChip": "#2FE0E0"},
    2: {"Alloy": "#D98E5A", "Chip": "#62E0A4", "EnergyBar": "#FF9A2E", "AlloyParts": "#B07A58",
        "AlloyPlate": "#C99A7A", "AlloyS": "#8A5A44", "PackagedChip": "#D9B05C", "SmartChip": "#FF6A8A"},
    3: {"Alloy": "#A6DCF2", "Chip": "#5AA6FF", "EnergyBar": "#F272F2", "AlloyParts": "#8CB4D2",
        "AlloyPlate": "#B8D4EC", "AlloyS": "#6F8FB8", "PackagedChip": "#B49CF2", "SmartChip": "#5CFFD4"},
}

# Model shapes of the materials: shape and extent; the model's origin is its bottom.
MAT_SHAPES = {
    "Alloy": ("Cube", (0.3, 0.22, 0.3)), "Chip": ("Cube", (0.32, 0.08, 0.26)),
    "EnergyBar": ("Capsule", (0.14, 0.34, 0.14)), "AlloyParts": ("Cylinder", (0.24, 0.1, 0.24)),
    "AlloyPlate": ("Cube", (0.32, 0.05, 0.32)), "AlloyS": ("Cube", (0.28, 0.15, 0.28)),
    "PackagedChip": ("Cube", (0.3, 0.11, 0.3)), "SmartChip": ("Cube", (0.28, 0.08, 0.28)),
}

LIFT_MAT = {"AlloyPoint": "Alloy", "ChipPoint": "Chip", "EnergyBarPoint": "EnergyBar"}


def text_canvas(name, size, text, font, color="#FFFFFF", bg=None, scale=0.012, pos=(0, 0, 0)):
    comps = [{"type": "Canvas", "renderMode": 2}]
    if bg:
        comps.append({"type": "Image", "color": bg, "raycastTarget": False})
    label = node("title", rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                 comps=[{"type": "Text", "text": text, "fontSize": font, "color": color, "alignment": 4,
                         "raycastTarget": False, "fontStyle": 1}], layer=UI_LAYER)
    return node(name, pos, scale=(scale, scale, scale), rect={"sizeDelta": list(size)}, comps=comps,
                children=[label], layer=UI_LAYER)


def lift(point, th, t):
    mat = LIFT_MAT[point]
    mcol = MAT_COLORS[t][mat]
    trim, edge, light = hexc(th["trim"]), hexc(shade(th["edge"], 0.7)), hexc(th["light"])
    # Static housing: the shaft, its rim and four posts with lamps.
    housing = [
        # The shaft runs all the way down to where the platform waits with its load, so the platform is
        # hidden inside it until it comes up; below the deck it shows as a column reaching into space.
        leaf("WallL", "Cube", (-1.2, -28.0, 0), (0.1, 56.0, 2.4), hexc(shade(th["edge"], 0.55))),
        leaf("WallR", "Cube", (1.2, -28.0, 0), (0.1, 56.0, 2.4), hexc(shade(th["edge"], 0.55))),
        leaf("WallF", "Cube", (0, -28.0, -1.2), (2.4, 56.0, 0.1), hexc(shade(th["edge"], 0.45))),
        leaf("WallB", "Cube", (0, -28.0, 1.2), (2.4, 56.0, 0.1), hexc(shade(th["edge"], 0.65))),
        leaf("Bottom", "Cube", (0, -56.0, 0), (2.4, 0.1, 2.4), hexc(shade(th["edge"], 0.3))),
        leaf("RimF", "Cube", (0, 0.04, -1.3), (2.8, 0.08, 0.2), trim),
        leaf("RimB", "Cube", (0, 0.04, 1.3), (2.8, 0.08, 0.2), trim),
        leaf("RimL", "Cube", (-1.3, 0.04, 0), (0.2, 0.08, 2.4), trim),
        leaf("RimR", "Cube", (1.3, 0.04, 0), (0.2, 0.08, 2.4), trim),
    ]
    for k in range(1, 8):
        housing.append(leaf("Band%d" % k, "Cube", (0, -0.6 - 6.0 * k, 0), (2.6, 0.25, 2.6), trim))
    for i, (x, z) in enumerate([(-1.3, -1.3), (1.3, -1.3), (-1.3, 1.3), (1.3, 1.3)]):
        housing.append(leaf("Post%d" % i, "Cylinder", (x, 0.7, z), (0.14, 1.4, 0.14), edge))
        housing.append(leaf("Lamp%d" % i, "Sphere", (x, 1.45, z), (0.2, 0.2, 0.2), light))
    # The stock: 24 places on the pad behind the shaft, bottom layer first.
    stock = []
    k = 0
    for y in (0.17, 0.51, 0.85):
        for z in (-0.3, 0.3):
            for x in (-0.75, -0.25, 0.25, 0.75):
                stock.append(leaf("Item%d" % k, "Cube", (x, y, z), (0.34, 0.32, 0.34), mcol, active=False))
                k += 1
    load = []
    k = 0
    for y in (0.2, 0.54):
        for x, z in ((-0.35, -0.35), (0.35, -0.35), (-0.35, 0.35), (0.35, 0.35)):
            load.append(leaf("Load%d" % k, "Cube", (x, y, z), (0.34, 0.32, 0.34), mcol))
            k += 1
    flames = [leaf("Flame%d" % i, "Capsule", (x, -0.45, z), (0.26, 0.6, 0.26), "#FF8A2A",
                   extra=[{"type": "ParticleSystem", "loop": True, "playOnAwake": False}])
              for i, (x, z) in enumerate([(-0.7, -0.7), (0.7, -0.7), (0.7, 0.7), (-0.7, 0.7)])]
    sparks = [leaf("Sparks%d" % i, "Sphere", (x, -0.15, 0), (0.22, 0.22, 0.22), "#FFF27A",
                   extra=[{"type": "ParticleSystem", "loop": True, "playOnAwake": False}])
              for i, x in enumerate([-0.95, 0.95])]
    space_lift = node("Space_lift", (0, 0.085, 0), children=[
        leaf("Disc", "Cylinder", (0, 0, 0), (2.1, 0.08, 2.1), trim),
        leaf("Rail", "Cylinder", (0, 0.05, 0), (1.6, 0.04, 1.6), hexc(shade(th["trim"], 0.7))),
        node("Storage", (0, 0.04, 0), children=load),
    ] + flames + sparks)
    # The model's own box only marks the lift's extent (graph updates); it is not drawn.
    model = node("Model", comps=mesh_comps("Cube", INVISIBLE), children=[
        leaf("Pad", "Cube", (0, 0.03, 2.0), (2.3, 0.06, 1.4), hexc(th["accent"])),
        node("Storage", (0, 0.06, 2.0), children=stock),
        space_lift,
    ])
    ghost = "#7FD8FF55"
    transparent = node("Transparent", active=False, children=[
        leaf("Pad", "Cube", (0, 0.04, 2.0), (2.3, 0.08, 1.4), ghost),
        leaf("Disc", "Cylinder", (0, 0.09, 0), (2.1, 0.08, 2.1), ghost),
    ])
    quantity = node("Quantity", (0, 1.75, 2.0), comps=[{"type": "LookAtCameraProxy"}], children=[
        text_canvas("Canvas", (150, 60), "0", 40, bg="#101A28C8")])
    lost = node("LostContact", (0, 1.5, 0), active=False, comps=[{"type": "LookAtCameraProxy"}], children=[
        leaf("Beacon", "Sphere", (0, 0, 0), (0.55, 0.55, 0.55), "#FF3B3B"),
        text_canvas("Sign", (60, 60), "!", 48, scale=0.01, pos=(0, 0, -0.3))])
    children = [
        node("Housing", children=housing),
        model, transparent,
        node("MidPos", (0, 0.5, 2.0)), node("UIPos", (0, 0.6, 0.4)), node("SchedulePos", (0, 2.3, 0.4)),
        quantity, lost,
        area("NavShaft", (0, 0, 0), (2.6, 2, 2.6), walkable=False),
        area("NavPad", (0, 0, 2.0), (2.4, 2, 1.6), tag=3),
    ]
    return children


# ---------------------------------------------------------------------------------------------------------
# The machines and the portal


MACHINE_COLORS = {"PressingMachine": "#E5893A", "PunchingMachine": "#4F8ED9", "FortifyMachine": "#D9504A",
                  "PackagingMachine": "#4FBF6A", "UpdaterMachine": "#9A62E0", "Portal": "#3FD1E0"}
BODY = {1: "Sphere", 2: "Cube", 3: "Cylinder", 4: "Capsule"}
CRUSHER = {1: "Cube", 2: "Cylinder", 3: "Sphere", 4: "Capsule"}
PORTAL_BODY = {1: "Cylinder", 2: "Capsule", 3: "Cube", 4: "Sphere"}


def machine(ftype, step):
    color = parse(MACHINE_COLORS[ftype])
    body, dark = hexc(color), hexc(shade(color, 0.55))
    packaging = ftype == "PackagingMachine"
    chip = ftype in ("PackagingMachine", "UpdaterMachine")
    crushers = ["Crusher_1", "Crusher_2"] if packaging else ["Crusher"]
    xs = [-0.24, 0.24] if packaging else [0.0]
    model_children = []
    for name, x in zip(crushers, xs):
        model_children.append(node(name, (x, 0.62, 0), scale=(0.4 if packaging else 0.55, 0.25, 0.45),
                                   comps=mesh_comps(CRUSHER[step], dark)))
    model_children += [
        node("Storage", (0.95, -0.47, 0.0)),
        effect("Sparkss", (0, 0.6, -0.5)), effect("SmokeDark", (0, 0.9, 0)), effect("HealOnce", (0, 0.2, 0)),
        node("RawMat", (-0.25, 0.72, -0.42), comps=mesh_comps("Cube", "#FFFFFF") + [{"type": "RawMatProxy"}]),
        node("ProMat", (0.5, -0.3, -0.45), comps=mesh_comps("Cube", "#FFFFFF") + [{"type": "ProMatProxy"}]),
        leaf("Chute", "Cube", (0.5, -0.38, -0.45), (0.36, 0.06, 0.36), dark),
        leaf("Panel", "Cube", (-0.35, -0.1, -0.52), (0.26, 0.2, 0.04), "#9CF2FF"),
    ]
    if chip:
        model_children.append(effect("Arcss", (0, 0.8, 0)))
    ghost_children = [node(name, (x, 0.62, 0), scale=(0.4 if packaging else 0.55, 0.25, 0.45),
                           comps=mesh_comps(CRUSHER[step], "#7FD8FF55")) for name, x in zip(crushers, xs)]
    root_children = [
        leaf("Base", "Cube", (0.25, 0.03, 0.0), (1.9, 0.06, 1.3), "#2C3542"),
        node("Model", (0, 0.5, 0), comps=mesh_comps(BODY[step], body) + [
            {"type": "Animator", "enabled": False, "controller": {
                "name": "%s_Work" % ftype, "defaultState": "Work",
                "parameters": [{"name": "Progress", "type": "Float"}],
                "states": [{"name": "Work", "length": 1.0, "loop": True}]}},
            {"type": "BoxCollider", "size": [1.0, 1.0, 1.0]}],
             children=model_children, layer=WALL_LAYER),
        node("Transparent", (0, 0.5, 0), active=False, children=[
            node("Model", comps=mesh_comps(BODY[step], "#7FD8FF55"), children=ghost_children)]),
        node("MidPos", (0, 0.5, -0.8)), node("UIPos", (0, 0.9, 0)), node("SchedulePos", (0, 1.9, 0)),
        area("NavStand", (0, 0, -0.95), (1.2, 2, 0.5), tag=3),
    ]
    return node("%s_%d" % (ftype, step), scale=(1.4, 1.4, 1.4), children=root_children)


def portal(step):
    color = parse(MACHINE_COLORS["Portal"])
    ring = []
    for i in range(10):
        a = 2 * math.pi * i / 10
        ring.append(leaf("Ring%d" % i, "Sphere", (0.85 * math.cos(a), 1.0 + 0.85 * math.sin(a), 0.0),
                         (0.22, 0.22, 0.22), hexc(mix(color, (1, 1, 1), 0.3))))
    # The model's own shape (it changes with the model step) is the portal's core behind the ring.
    model_children = [
        node("PortalPosStart", (0, 0, -0.9)), node("PortalPosEnd", (0, 0.6, 0.9)),
        leaf("Portal", "Cylinder", (0, 1.0, 0.0), (1.55, 0.04, 1.55), hexc(color, 0.45), rot=(90, 0, 0),
             extra=[{"type": "ParticleSystem", "loop": True, "playOnAwake": True}]),
        effect("SmokeDark", (0, 0.2, 0)),
        leaf("ArchL", "Cube", (-0.95, 0.5, 0.0), (0.16, 1.9, 0.3), hexc(shade(color, 0.6))),
        leaf("ArchR", "Cube", (0.95, 0.5, 0.0), (0.16, 1.9, 0.3), hexc(shade(color, 0.6))),
    ] + ring
    root_children = [
        leaf("Base", "Cylinder", (0, 0.04, 0), (2.2, 0.08, 2.2), "#2C3542"),
        node("Model", (0, 0.0, 0.35), comps=mesh_comps(PORTAL_BODY[step], hexc(color)), children=model_children),
        node("Transparent", active=False, children=[
            node("Model", (0, 0.0, 0.35), comps=mesh_comps(PORTAL_BODY[step], "#7FD8FF55"))]),
        node("MidPos", (0, 0.5, -0.9)), node("UIPos", (0, 1.2, 0)), node("SchedulePos", (0, 2.3, 0)),
        area("NavStand", (0, 0, -1.0), (1.6, 2, 0.6), tag=3),
    ]
    return node("Portal_%d" % step, scale=(1.4, 1.4, 1.4), children=root_children)


# ---------------------------------------------------------------------------------------------------------
# Buildings: every part is a list of shapes in building coordinates, cut into as many pieces as the part has
# build-up steps.


def part_anchor(part, btype):
    rest = part[len(btype):] if part.startswith(btype) else part
    return rest.replace("_", "")


class Shape:
    def __init__(self, prim, pos, size, color, rot=None, collider=False):
        self.prim, self.pos, self.size, self.color, self.rot, self.collider = prim, list(pos), list(size), color, rot, collider

    def split(self):
        """Two shapes, one on top of the other."""
        h = self.size[1] / 2.0
        lo = Shape(self.prim, (self.pos[0], self.pos[1] - h / 2, self.pos[2]), (self.size[0], h, self.size[2]),
                   self.color, self.rot, self.collider)
        hi = Shape(self.prim, (self.pos[0], self.pos[1] + h / 2, self.pos[2]), (self.size[0], h, self.size[2]),
                   self.color, self.rot, self.collider)
        return lo, hi


def cut(shapes, n):
    """n groups of shapes in order; tall shapes are cut into stacked halves until there are enough."""
    shapes = list(shapes)
    while len(shapes) < n:
        i = max(range(len(shapes)), key=lambda k: (shapes[k].prim != "Sphere", shapes[k].size[1]))
        lo, hi = shapes[i].split()
        shapes[i:i + 1] = [lo, hi]
    groups = [[] for _ in range(n)]
    for k, s in enumerate(shapes):
        groups[min(n - 1, k * n // len(shapes))].append(s)
    # Stacked halves of one shape end up in neighbouring groups, lower first: the part grows upwards.
    return groups


def room_shapes(kind, seg, th, t, anchor):
    """Shapes of one part of a room, relative to the room's centre."""
    W = D = ROOM
    H = 1.35
    frame, wall, floor, door = hexc(th["frame"]), hexc(th["wall"]), hexc(th["floor"]), hexc(th["door"])
    accent, trim, light = hexc(th["accent"]), hexc(th["trim"]), hexc(th["light"])
    s = []
    if seg == "Frame":
        for x in (-W / 2, W / 2):
            for z in (-D / 2, D / 2):
                s.append(Shape("Cube", (x, H / 2, z), (0.16, H, 0.16), frame))
        for z in (-D / 2, D / 2):
            s.append(Shape("Cube", (0, H, z), (W, 0.12, 0.12), frame))
        for x in (-W / 2, W / 2):
            s.append(Shape("Cube", (x, H, 0), (0.12, 0.12, D), frame))
    elif seg == "Wall":
        s += [Shape("Cube", (0, H / 2, D / 2 - 0.05), (W - 0.2, H, 0.1), wall, collider=True),
              Shape("Cube", (-W / 2 + 0.05, H / 2, 0), (0.1, H, D - 0.2), wall, collider=True),
              Shape("Cube", (W / 2 - 0.05, H / 2, 0), (0.1, H, D - 0.2), wall, collider=True),
              Shape("Cube", (-W / 4 - 0.3, 0.3, -D / 2 + 0.05), (W / 2 - 0.6, 0.6, 0.1), wall, collider=True),
              Shape("Cube", (W / 4 + 0.3, 0.3, -D / 2 + 0.05), (W / 2 - 0.6, 0.6, 0.1), wall, collider=True)]
    elif seg == "Door":
        s += [Shape("Cube", (-0.55, 0.6, -D / 2), (0.14, 1.2, 0.2), trim),
              Shape("Cube", (0.55, 0.6, -D / 2), (0.14, 1.2, 0.2), trim),
              Shape("Cube", (0, 1.2, -D / 2), (1.24, 0.14, 0.2), trim),
              Shape("Cube", (0, 0.55, -D / 2), (0.9, 1.1, 0.06), door)]
    elif seg == "Aisle":
        for k in range(3):
            s.append(Shape("Cube", (0, 0.03, -D / 2 - 0.3 - 0.4 * k), (1.0, 0.06, 0.36), hexc(shade(th["floor"], 1.15))))
        s.append(Shape("Sphere", (-0.62, 0.1, -D / 2 - 0.7), (0.14, 0.14, 0.14), light))
        s.append(Shape("Sphere", (0.62, 0.1, -D / 2 - 0.7), (0.14, 0.14, 0.14), light))
    else:
        s += furniture(seg, th, t, anchor)
    return s


FURNITURE_SPOTS = {
    "Locker": (-1.15, 1.15), "Sofa": (0.7, 1.05), "Energy": (-1.1, 1.05), "StorageBox": (1.05, 1.0),
    "Bed": (-0.75, 0.7), "PlantingArea": (-0.6, 0.8), "Console": (1.0, -0.7), "Research": (0.7, 0.9),
    "SolarPanel": (1.0, 0.0), "Computer": (0.0, -1.6),
}


def furniture(seg, th, t, anchor):
    ox, oz = FURNITURE_SPOTS.get(anchor, (0.0, 0.0))
    accent, trim, light = hexc(th["accent"]), hexc(th["trim"]), hexc(th["light"])
    wood, soft = hexc(mix(th["trim"], (0.4, 0.3, 0.25), 0.5)), hexc(mix(th["accent"], (1, 1, 1), 0.4))
    s = []

    def S(prim, x, y, z, sx, sy, sz, c, rot=None):
        s.append(Shape(prim, (ox + x, y, oz + z), (sx, sy, sz), c, rot))

    if seg == "Cabinet":
        S("Cube", 0, 0.45, 0, 0.7, 0.9, 0.45, accent)
        S("Cube", 0, 0.95, 0, 0.72, 0.1, 0.47, trim)
        S("Cube", -0.17, 0.5, -0.24, 0.3, 0.7, 0.03, soft)
        S("Cube", 0.17, 0.5, -0.24, 0.3, 0.7, 0.03, soft)
    elif seg == "Sofa":
        S("Cube", 0, 0.18, 0, 1.3, 0.3, 0.55, accent)
        S("Cube", 0, 0.48, 0.22, 1.3, 0.4, 0.12, accent)
        S("Cube", -0.62, 0.35, 0, 0.12, 0.3, 0.55, soft)
        S("Cube", 0.62, 0.35, 0, 0.12, 0.3, 0.55, soft)
    elif seg == "Bed":
        S("Cube", 0, 0.15, 0, 0.85, 0.24, 1.5, wood)
        S("Cube", 0, 0.33, 0.05, 0.8, 0.12, 1.4, "#F2F4F7")
        S("Cube", 0, 0.44, 0.55, 0.6, 0.1, 0.3, soft)
        S("Cube", 0, 0.41, -0.2, 0.82, 0.06, 0.8, accent)
        S("Cube", 0, 0.45, 0.75, 0.85, 0.5, 0.08, wood)
    elif seg == "Box":
        S("Cube", 0, 0.2, 0, 0.45, 0.4, 0.45, wood)
        S("Cube", 0.5, 0.2, 0.05, 0.45, 0.4, 0.45, wood)
        S("Cube", 0.25, 0.6, 0, 0.45, 0.4, 0.45, hexc(mix(th["trim"], (0.4, 0.3, 0.25), 0.3)))
        S("Cube", -0.1, 0.2, -0.5, 0.4, 0.4, 0.4, accent)
        S("Cube", 0.3, 1.0, 0.0, 0.35, 0.35, 0.35, soft)
    elif seg == "Computer":
        S("Cube", 0, 0.36, 0, 1.1, 0.08, 0.5, hexc(th["frame"]))
        S("Cube", -0.45, 0.18, 0, 0.08, 0.36, 0.45, hexc(th["frame"]))
        S("Cube", 0.45, 0.18, 0, 0.08, 0.36, 0.45, hexc(th["frame"]))
        S("Cube", 0, 0.65, 0.15, 0.7, 0.45, 0.05, light)
        S("Cube", 0, 0.42, -0.08, 0.5, 0.03, 0.16, trim)
    elif seg == "Battery":
        for k in range(4):
            S("Cylinder", -0.45 + 0.3 * k, 0.35, 0, 0.24, 0.7, 0.24, light if k % 2 else accent)
        S("Cube", 0, 0.04, 0, 1.2, 0.08, 0.4, trim)
    elif seg == "Workbench":
        S("Cube", 0, 0.42, 0, 1.2, 0.08, 0.55, wood)
        S("Cube", -0.5, 0.2, 0, 0.08, 0.4, 0.5, hexc(th["frame"]))
        S("Cube", 0.5, 0.2, 0, 0.08, 0.4, 0.5, hexc(th["frame"]))
        S("Sphere", -0.2, 0.56, 0, 0.2, 0.2, 0.2, light)
        S("Cylinder", 0.25, 0.6, 0.05, 0.12, 0.3, 0.12, accent)
    elif seg == "PlantCultivation":
        S("Cube", 0, 0.15, 0, 1.2, 0.3, 0.6, wood)
        for k in range(5):
            S("Sphere", -0.45 + 0.22 * k, 0.42, 0.0, 0.22, 0.3, 0.22, "#5BD16A" if k % 2 else "#3FAF55")
        S("Cube", 0, 0.9, 0, 1.2, 0.06, 0.6, light)
    elif seg == "SolarPanel":
        S("Cube", 0, 0.45, 0, 0.1, 0.9, 0.1, hexc(th["frame"]))
        S("Cube", 0, 0.95, 0, 1.3, 0.05, 0.8, "#2B4FA8", rot=(25, 0, 0))
        S("Cube", 0, 0.98, 0, 1.2, 0.02, 0.7, "#5C8CFF", rot=(25, 0, 0))
    else:
        S("Cube", 0, 0.3, 0, 0.6, 0.6, 0.6, accent)
    return s


def special_shapes(btype, part, seg, th, t):
    """Shapes of the parts of the buildings that are not rooms, relative to the building's centre."""
    frame, accent, trim, light = hexc(th["frame"]), hexc(th["accent"]), hexc(th["trim"]), hexc(th["light"])
    metal, dark = hexc(mix(th["frame"], th["edge"], 0.4)), hexc(th["edge"])
    s = []

    def S(prim, x, y, z, sx, sy, sz, c, rot=None, col=False):
        s.append(Shape(prim, (x, y, z), (sx, sy, sz), c, rot, col))

    if btype == "MainRoom":
        if seg == "SolarPanel":
            for k, x in enumerate((-1.0, 1.0)):
                S("Cube", x, 0.6, 1.6, 0.1, 1.2, 0.1, frame)
                S("Cube", x, 1.25, 1.6, 1.1, 0.05, 0.7, "#2B4FA8", rot=(30, 0, 0))
        else:
            s += [Shape(p.prim, (p.pos[0], p.pos[1], p.pos[2]), p.size, p.color, p.rot) for p in furniture("Computer", th, t, "Computer")]
    elif btype == "Ring_support":
        for x in (-1.3, 1.3):
            S("Cube", x, 1.2, -0.6, 0.22, 2.4, 0.22, metal)
            S("Cube", x, 1.2, 0.6, 0.22, 2.4, 0.22, metal)
        S("Cube", 0, 2.45, -0.6, 2.8, 0.2, 0.2, trim)
        S("Cube", 0, 2.45, 0.6, 2.8, 0.2, 0.2, trim)
    elif btype == "SpaceRing":
        if part.endswith("Ring_core"):
            S("Sphere", 0, 3.6, 0, 0.9, 0.9, 0.9, light)
            S("Cylinder", 0, 3.6, 0, 0.3, 1.6, 0.3, accent)
        elif part.endswith("Ring_post"):
            for a in range(4):
                ang = math.pi / 2 * a + math.pi / 4
                S("Cube", 0.75 * math.cos(ang), 3.6 + 0.75 * math.sin(ang), 0, 0.12, 0.9, 0.12, metal,
                  rot=(0, 0, math.degrees(ang) + 90))
        elif part.endswith("Ring_Frame"):
            for a in range(12):
                ang = 2 * math.pi * a / 12
                S("Sphere", 1.5 * math.cos(ang), 3.6 + 1.5 * math.sin(ang), 0, 0.4, 0.4, 0.4, trim)
        else:
            side = -1 if part.endswith("_L") else 1
            S("Cube", side * 2.2, 3.6, 0, 1.4, 0.06, 0.9, "#2B4FA8")
            S("Cube", side * 1.7, 3.6, 0, 0.6, 0.08, 0.08, metal)
    elif btype == "CommsTower":
        if seg == "Frame":
            for x in (-1.4, 1.4):
                for z in (-1.4, 1.4):
                    S("Cube", x, 0.3, z, 0.14, 0.6, 0.14, frame)
        elif seg == "Tower" and part.endswith("TowerBase"):
            S("Cylinder", 0, 0.45, 0.3, 0.9, 0.9, 0.9, metal)
        elif part.endswith("TowerFrame"):
            for x, z in ((-0.3, 0.0), (0.3, 0.0), (0.0, 0.6)):
                S("Cylinder", x, 1.9, z, 0.1, 2.0, 0.1, frame)
        elif part.endswith("TowerTop"):
            S("Cylinder", 0, 3.05, 0.3, 0.5, 0.3, 0.5, accent)
            S("Sphere", 0, 3.4, 0.3, 0.3, 0.3, 0.3, light)
        elif part.endswith("Transmitter"):
            S("Sphere", 0, 3.9, 0.3, 1.0, 0.25, 1.0, "#E8EEF4", rot=(-30, 0, 0))
            S("Cylinder", 0, 3.65, 0.3, 0.08, 0.5, 0.08, metal)
            S("Sphere", 0, 4.1, 0.1, 0.16, 0.16, 0.16, "#FF5050")
        elif seg == "SolarPanel":
            S("Cube", -1.0, 0.5, -0.9, 0.08, 1.0, 0.08, frame)
            S("Cube", -1.0, 1.0, -0.9, 1.0, 0.05, 0.7, "#2B4FA8", rot=(30, 0, 0))
            S("Cube", 1.0, 0.5, -0.9, 0.08, 1.0, 0.08, frame)
            S("Cube", 1.0, 1.0, -0.9, 1.0, 0.05, 0.7, "#2B4FA8", rot=(30, 0, 0))
        else:  # the fence
            for k in range(6):
                S("Cube", -1.5 + 0.6 * k, 0.3, -1.55, 0.08, 0.6, 0.08, trim)
            S("Cube", 0, 0.5, -1.55, 3.1, 0.06, 0.06, trim)
    elif btype == "EnergyCenter":
        if part.endswith("EnergyBase"):
            S("Cylinder", 0, 0.15, 0, 2.6, 0.3, 2.6, metal)
            S("Cylinder", 0, 0.36, 0, 2.0, 0.12, 2.0, dark)
        elif part.endswith("EnergyFrame"):
            for a in range(6):
                ang = 2 * math.pi * a / 6
                S("Cube", 1.05 * math.cos(ang), 1.2, 1.05 * math.sin(ang), 0.14, 1.8, 0.14, frame)
        elif part.endswith("EnergyRing"):
            for y in (0.9, 1.5, 2.1):
                S("Cylinder", 0, y, 0, 2.3, 0.08, 2.3, trim)
        elif part.endswith("EnergyCore"):
            S("Sphere", 0, 1.5, 0, 1.1, 1.1, 1.1, light)
            S("Cylinder", 0, 1.5, 0, 0.4, 2.2, 0.4, accent)
        else:
            S("Capsule", 0, 2.7, 0, 0.6, 0.9, 0.6, accent)
            S("Sphere", 0, 3.2, 0, 0.35, 0.35, 0.35, light)
    elif btype == "Tarmac":
        if seg == "Frame":
            for x in (-3.0, -1.0, 1.0, 3.0):
                for z in (-1.8, 1.8):
                    S("Cube", x, 0.15, z, 0.16, 0.3, 0.16, trim)
        elif part.endswith("Core"):
            S("Capsule", 0, 0.75, 0, 0.9, 3.2, 0.9, "#E8EEF4", rot=(0, 0, 90))
        elif part.endswith("Cab"):
            S("Sphere", -1.4, 0.95, 0, 0.7, 0.55, 0.6, light)
        elif part.endswith("Tailwing"):
            S("Cube", 1.5, 1.3, 0, 0.6, 0.8, 0.08, accent)
        elif part.endswith("WingL"):
            S("Cube", 0.2, 0.65, -1.0, 1.2, 0.06, 1.3, accent)
        else:
            S("Cube", 0.2, 0.65, 1.0, 1.2, 0.06, 1.3, accent)
    return s


# The research interaction point a finished piece of furniture offers.
INTERACTION = {"Computer": "ComputerCtrl", "Bed": "BedCtrl", "PlantCultivation": "PlantCultivationCtrl",
               "Box": "BoxCtrl", "Cabinet": "CabinetCtrl", "Battery": "BatteryCtrl", "Workbench": "WorkbenchCtrl"}

ROOMS = {"Cloister", "WorkRoom", "RestRoom_1", "RestRoom_2", "RestRoom_3", "GrowRoom_1", "GrowRoom_2",
         "ResearchRoom"}


def floor_strips(btype, n, th):
    """The floor's pieces: strips from the front to the back, each one piece with its own renderer."""
    if btype == "CommsTower":
        w = d = 3.2
    elif btype == "Tarmac":
        w, d = 6.4, 3.8
    else:
        w = d = ROOM - 0.1
    strips = []
    for k in range(n):
        z = -d / 2 + (k + 0.5) * d / n
        col = hexc(th["floor"]) if k % 2 == 0 else hexc(shade(th["floor"], 1.08))
        strips.append(((0, 0.05, z), (w, 0.1, d / n), col))
    return strips


def shape_node(name, s):
    return leaf(name, s.prim, s.pos, s.size, s.color, rot=s.rot, collider=s.collider)


def lot(btype, th):
    """The marked construction site of a building on the deck (part of the world, shown from the start)."""
    edge, trim, light = hexc(shade(th["edge"], 1.2)), hexc(th["trim"]), hexc(th["light"])
    st = []
    if btype in ROOMS or btype == "CommsTower":
        w = ROOM + 0.2 if btype in ROOMS else 3.4
        st.append(leaf("Lot", "Cube", (0, 0.01, 0), (w, 0.02, w), edge))
        for x in (-w / 2, w / 2):
            for z in (-w / 2, w / 2):
                st.append(leaf("Mark", "Cube", (x, 0.03, z), (0.3, 0.04, 0.3), trim))
    elif btype == "MainRoom":
        st += [leaf("Dome", "Sphere", (0, 0, 0.4), (3.2, 2.4, 3.0), hexc(th["roof"])),
               leaf("Ring", "Cylinder", (0, 0.08, 0.4), (3.4, 0.16, 3.2), trim),
               leaf("Door", "Cube", (0, 0.45, -1.05), (0.8, 0.9, 0.3), hexc(th["door"])),
               leaf("Window", "Sphere", (0, 1.0, -0.55), (1.2, 0.4, 0.3), light)]
    elif btype == "Tarmac":
        st += [leaf("Pad", "Cube", (0, 0.01, 0), (6.6, 0.02, 4.0), edge),
               leaf("Stripe", "Cube", (0, 0.03, 0), (5.6, 0.02, 0.12), trim)]
    elif btype == "EnergyCenter":
        st.append(leaf("Lot", "Cylinder", (0, 0.01, 0), (3.0, 0.02, 3.0), edge))
    elif btype == "Ring_support":
        st.append(leaf("Lot", "Cube", (0, 0.01, 0), (3.2, 0.02, 1.8), edge))
    return st


def build_buildings(t, th):
    places = building_places(th)
    parts_by_building = {}
    for r in PARTS:
        if int(r["WorldID"]) != t or r["BuildingType"] in EXTRA:
            continue
        parts_by_building.setdefault(r["BuildingType"], []).append(r)
    merged_source = {}
    for btype, parts in parts_by_building.items():
        x, z = places[btype]
        anchors = []
        for r in parts:
            part, seg, n = r["BuildingUnlockedItem"], r["BuildSegmType"], int(r["BuildCount"])
            anchor = part_anchor(part, btype)
            anchors.append(node(anchor))
            comp = r["BuildViewCompType"]
            markers, pieces = [], []
            if comp == "Ground":
                for k, (pos, size, col) in enumerate(floor_strips(btype, n, th)):
                    name = "%s_%d" % (part, k + 1)
                    markers.append(node(name, pos))
                    pieces.append((name, node(name + "_w%d" % t, scale=size, tag="BuildingItem",
                                              comps=mesh_comps("Cube", col) + [
                                                  {"type": "GraphUpdateArea", "modifyTag": True, "setTag": 1,
                                                   "size": [1.0, 2.0, 1.0]}],
                                              children=[node("CompleteFx", comps=[
                                                  {"type": "ParticleSystem", "playOnAwake": False}])])))
                merged_source[part] = [Shape("Cube", p, s, c) for (p, s, c) in floor_strips(btype, n, th)]
            else:
                if btype in ROOMS:
                    shapes = room_shapes(btype, seg, th, t, anchor)
                else:
                    shapes = special_shapes(btype, part, seg, th, t)
                if not shapes:
                    shapes = [Shape("Cube", (0, 0.3, 0), (0.6, 0.6, 0.6), hexc(th["accent"]))]
                merged_source[part] = shapes
                for k, group in enumerate(cut(shapes, n)):
                    name = "%s_%d" % (part, k + 1)
                    markers.append(node(name))
                    kids = [shape_node("Shape%d" % j, sh) for j, sh in enumerate(group)]
                    kids.append(effect("CompleteFx"))
                    # The finished piece of furniture offers researchers a place to work in front of it.
                    if k == n - 1 and btype in ROOMS and seg in INTERACTION:
                        ox, oz = FURNITURE_SPOTS.get(anchor, (0.0, 0.0))
                        kids.append(node("InterPoint", (ox, 0.0, oz - 0.6),
                                         comps=[{"type": INTERACTION[seg]}]))
                    pieces.append((name, node(name + "_w%d" % t, tag="BuildingItem", children=kids)))
            write_json("Prefab/Space/%s_w%d.json" % (part, t), node("%s_w%d" % (part, t), children=markers))
            for name, piece in pieces:
                write_json("Prefab/Space/%s_w%d.json" % (name, t), piece)
        y = 0.0
        children = [node("point", (0, 1.0, 0))] + anchors
        write_json("Prefab/Space/%s_w%d.json" % (btype, t),
                   node("%s_w%d" % (btype, t), (x, y, z), children=children))
    return merged_source, parts_by_building


def build_merges(merged_source, parts_by_building):
    """Theme 1's merged models: a room's finished frame and floor, its walls, the ring support, and the whole
    comms tower and energy centre, each as one model in building coordinates."""
    def write_merge(part, sources):
        kids = []
        for src in sources:
            for j, sh in enumerate(merged_source.get(src, [])):
                kids.append(shape_node("%s_%d" % (src, j), sh))
        kids.append(effect("MergeFx"))
        write_json("Prefab/Merge/%s_Merge_w1.json" % part, node("%s_Merge_w1" % part, children=kids))

    for btype, parts in parts_by_building.items():
        names = [r["BuildingUnlockedItem"] for r in parts]
        for part in names:
            if btype in ROOMS and part.endswith("_Floor"):
                write_merge(part, [btype + "_Frame", part])
            elif btype in ROOMS and part.endswith("_Wall"):
                write_merge(part, [part])
            elif part == "Ring_support_Base":
                write_merge(part, [part])
        if btype == "CommsTower":
            write_merge("CommsTower_Transmitter", [p for p in names])
        if btype == "EnergyCenter":
            write_merge("EnergyCenter_EnergyTop", [p for p in names])


# ---------------------------------------------------------------------------------------------------------
# The world scene of a theme


def deck(th):
    """The walkable deck: three pads with the lift holes cut into the front one, joined by bridges."""
    parts = []
    x0, x1 = DECK_X
    hz = th["lift_z"]
    holes = sorted(th["lifts"])
    c1, c2 = hexc(th["deck"]), hexc(th["deck2"])
    k = [0]

    def slab(x_a, x_b, z_a, z_b, color=None):
        if x_b - x_a < 1e-3 or z_b - z_a < 1e-3:
            return
        col = color or (c1 if k[0] % 2 == 0 else c2)
        k[0] += 1
        parts.append(leaf("Deck%d" % k[0], "Cube", ((x_a + x_b) / 2, -0.3, (z_a + z_b) / 2),
                          (x_b - x_a, 0.6, z_b - z_a), col))

    # Front pad with three shafts.
    za, zb = PADS[0]
    slab(x0, x1, za, hz - 1.2)
    slab(x0, x1, hz + 1.2, zb)
    xs = [x0] + [v for h in holes for v in (h - 1.2, h + 1.2)] + [x1]
    for i in range(0, len(xs), 2):
        slab(xs[i], xs[i + 1], hz - 1.2, hz + 1.2)
    # The other pads in tiles of alternating shade.
    for za, zb in PADS[1:]:
        zs = [za]
        while zs[-1] + 5.0 < zb - 1.0:
            zs.append(zs[-1] + 5.0)
        zs.append(zb)
        for i in range(len(zs) - 1):
            for xa, xb in ((x0, -5.0), (-5.0, 0.0), (0.0, x1)):
                slab(xa, xb, zs[i], zs[i + 1])
    # Bridges over the gaps and a rim along every pad's edge.
    bridges = []
    for za, zb in GAPS:
        for bx in (-6.5, 1.5):
            bridges.append(leaf("Bridge", "Cube", (bx, -0.12, (za + zb) / 2), (1.6, 0.24, zb - za),
                                hexc(shade(th["deck"], 0.85))))
            for side in (-0.85, 0.85):
                bridges.append(leaf("Railing", "Cube", (bx + side, 0.25, (za + zb) / 2), (0.06, 0.5, zb - za),
                                    hexc(th["trim"])))
    rims = []
    for za, zb in PADS:
        for z in (za, zb):
            rims.append(leaf("Rim", "Cube", ((x0 + x1) / 2, 0.03, z), (x1 - x0, 0.08, 0.14), hexc(th["trim"])))
        # The side rims run away from the camera: short segments keep each one's screen box small.
        n = max(1, int(math.ceil((zb - za) / 2.5)))
        for x in (x0, x1):
            for k in range(n):
                z0, z1 = za + (zb - za) * k / n, za + (zb - za) * (k + 1) / n
                rims.append(leaf("Rim", "Cube", (x, 0.03, (z0 + z1) / 2), (0.14, 0.08, z1 - z0), hexc(th["trim"])))
    return parts + bridges + rims


def decor(th, t):
    light, trim, edge = hexc(th["light"]), hexc(th["trim"]), hexc(shade(th["edge"], 1.1))
    d = []
    # Lamps along the sides of the pads.
    for z in (-6.5, -2.6, 0.5, 3.5, 6.2, 9.0, 13.0, 17.0, 21.0, 25.0):
        for x in (DECK_X[0] + 0.35, DECK_X[1] - 0.35):
            d.append(leaf("LampPost", "Cylinder", (x, 0.45, z), (0.1, 0.9, 0.1), edge))
            d.append(leaf("LampHead", "Sphere", (x, 0.95, z), (0.22, 0.22, 0.22), light))
    # Antennas and dishes at the corners.
    for x, z in ((DECK_X[0] + 0.8, -6.6), (DECK_X[1] - 0.8, 26.6)):
        d.append(leaf("Mast", "Cylinder", (x, 1.2, z), (0.12, 2.4, 0.12), edge))
        d.append(leaf("Beacon", "Sphere", (x, 2.45, z), (0.2, 0.2, 0.2), "#FF4040"))
    d.append(leaf("Dish", "Sphere", (DECK_X[1] - 0.9, 0.6, -6.4), (1.2, 0.3, 1.2), "#E6ECF2", rot=(-35, 0, 0)))
    d.append(leaf("DishPost", "Cylinder", (DECK_X[1] - 0.9, 0.25, -6.4), (0.12, 0.5, 0.12), edge))
    # Pipes along the front of the machine pad.
    d.append(leaf("Pipe", "Cylinder", (-2.5, 0.12, -0.35), (0.18, 14.4, 0.18), hexc(shade(th["trim"], 0.8)),
                  rot=(0, 0, 90)))
    # Guide stripes from the lifts to the machines.
    for x in th["lifts"]:
        d.append(leaf("Stripe", "Cube", (x, 0.005, th["lift_z"] + 2.9), (0.12, 0.02, 0.6), trim))
    return d


def scenery(th, t):
    """Standing structures of the base outside the building lots: tanks, containers, a hangar, masts."""
    mx = (lambda x: -5.0 - x) if th["mirror"] else (lambda x: x)
    trim, light, edge = hexc(th["trim"]), hexc(th["light"]), hexc(shade(th["edge"], 1.3))
    roof, accent, frame = hexc(th["roof"]), hexc(th["accent"]), hexc(th["frame"])
    d = []
    # Fuel tanks along the right edge of the machine pad.
    for k, z in enumerate((0.4, 2.0, 3.6)):
        x = mx(4.0)
        d.append(leaf("Tank", "Capsule", (x, 0.75, z), (0.9, 1.5, 0.9), frame if k % 2 else roof))
        d.append(leaf("TankBand", "Cylinder", (x, 0.8, z), (0.96, 0.12, 0.96), trim))
    d.append(leaf("TankPipe", "Cylinder", (mx(3.4), 0.25, 2.0), (0.12, 3.6, 0.12), edge, rot=(90, 0, 0)))
    # A hangar dome at the back of the machine pad.
    d.append(leaf("Hangar", "Sphere", (mx(3.6), 0.0, 5.6), (2.4, 2.2, 2.0), roof))
    d.append(leaf("HangarDoor", "Cube", (mx(3.6), 0.4, 4.62), (1.0, 0.8, 0.1), light))
    # Containers along the left edge of the building pad.
    for k, z in enumerate((8.6, 10.2, 12.4, 14.0, 16.6, 18.2, 20.6, 22.2)):
        x = mx(-9.4)
        d.append(leaf("Container", "Cube", (x, 0.35, z), (0.9, 0.7, 1.4), accent if k % 3 else trim))
        if k % 2 == 0:
            d.append(leaf("Container", "Cube", (x, 1.05, z + 0.1), (0.9, 0.7, 1.4), frame))
    # Masts with lamps along the right edge of the building pad.
    for z in (10.0, 15.0, 20.0, 25.0):
        x = mx(4.35)
        d.append(leaf("Mast", "Cylinder", (x, 1.0, z), (0.14, 2.0, 0.14), edge))
        d.append(leaf("MastLamp", "Sphere", (x, 2.05, z), (0.26, 0.26, 0.26), light))
        d.append(leaf("MastArm", "Cube", (x - 0.3 if not th["mirror"] else x + 0.3, 1.8, z), (0.6, 0.06, 0.06), edge))
    # Solar arrays on the front pad beside the lifts.
    for z in (-6.4, -5.4):
        x = mx(3.4)
        d.append(leaf("SolarPost", "Cylinder", (x, 0.3, z), (0.08, 0.6, 0.08), edge))
        d.append(leaf("Solar", "Cube", (x, 0.62, z), (2.0, 0.04, 0.8), "#2B4FA8", rot=(25, 0, 0)))
    return d


def space(th, t):
    """Open space under the deck: a planet, a moon and stars, seen through the gaps and beyond the edges."""
    planet = th["planet"]
    s = [leaf("Planet", "Sphere", (-30.0, -34.0, 14.0), (36.0, 36.0, 36.0), hexc(planet)),
         leaf("PlanetBand", "Sphere", (-30.0, -33.0, 14.0), (36.4, 4.0, 36.4), hexc(shade(planet, 1.3))),
         leaf("Moon", "Sphere", (22.0, -30.0, 40.0), (6.0, 6.0, 6.0), "#C8CCD6")]
    rng = (12345 + 77 * t) & 0xFFFFFFFF
    for i in range(40):
        rng = (1103515245 * rng + 12345) & 0x7FFFFFFF
        x = -30 + (rng % 6000) / 100.0
        rng = (1103515245 * rng + 12345) & 0x7FFFFFFF
        z = -20 + (rng % 7000) / 100.0
        rng = (1103515245 * rng + 12345) & 0x7FFFFFFF
        y = -12 - (rng % 1800) / 100.0
        s.append(leaf("Star", "Cube", (x, y, z), (0.18, 0.18, 0.18), "#FFFFFF" if i % 3 else hexc(th["light"])))
    return s


def nav_areas(th, places):
    """Walkable ground over the pads, walkways over the bridges, open lots where buildings will stand."""
    a = [area("NavGround%d" % i, ((DECK_X[0] + DECK_X[1]) / 2, 0, (za + zb) / 2),
              (DECK_X[1] - DECK_X[0], 2, zb - za), tag=1) for i, (za, zb) in enumerate(PADS)]
    for za, zb in GAPS:
        for bx in (-6.5, 1.5):
            a.append(area("NavBridge", (bx, 0, (za + zb) / 2), (1.6, 2, zb - za), tag=2))
    for btype, (x, z) in places.items():
        if btype in ROOMS or btype == "CommsTower":
            a.append(area("NavLot_" + btype, (x, 0, z), (ROOM, 2, ROOM), tag=0))
        elif btype == "Tarmac":
            a.append(area("NavLot_Tarmac", (x, 0, z), (6.4, 2, 3.8), tag=0))
    return a


def lots(th):
    places = building_places(th)
    out = []
    for btype, (x, z) in sorted(places.items()):
        if btype == "SpaceRing":
            continue
        out.append(node("Lot_" + btype, (x, 0, z), children=lot(btype, th)))
    return out


def research_spots(th, t):
    """The research room's free daze spots: four in the aisle in front of its lot, where researchers stand and
    think with their hand-held devices. They stand only while the room is finished (`ResearchRoomSpots`); their
    multiplier is the room's."""
    x, z = building_places(th)["ResearchRoom"]
    mul = 1.0
    for row in BUILDINGS:
        if row["BuildingType"] == "ResearchRoom" and int(row["WorldID"]) == t:
            mul = float(row["InterMul"])
    spots = []
    for k, dx in enumerate((-1.35, -0.45, 0.45, 1.35)):
        spots.append(node("DazeSpot_%d" % k, (x + dx, 0.0, z - ROOM / 2 - 0.3), active=False, comps=[
            {"type": "DazeCtrl", "InterMul": mul, "radius": 0.3}], children=[
            leaf("Mark", "Cylinder", (0, 0.015, 0), (0.36, 0.01, 0.36), hexc(th["light"], 0.55))]))
    return node("ResearchSpots", comps=[{"type": "ResearchRoomSpots"}], children=spots)


def visitor_points(th):
    """The routes of the visitors, around the three lifts (their middle `cx`, their row `lz`). The crafts fly
    in from the right and out over the back left; the UFO (which rises 2 above every point it flies to) sets the
    alien down left of the lifts, drops over the middle lift and waits at home off the left edge; the alien
    dances right of the lifts, on the front pad. The crafts are built facing -x (their start rotation), so
    they come in from the right, nose first, and turn towards the back of the base to leave."""
    cx = sum(th["lifts"]) / len(th["lifts"])
    lz = th["lift_z"]
    return {
        "FighterCamera": (cx, 0.0, lz + 1.5),
        "FighterStart": (cx + 7.0, 4.0, lz + 3.0),
        "FighterMid": (cx, 2.4, lz + 0.6),
        "FighterTurn": (cx - 2.0, 2.4, lz + 0.6),
        "FighterEnd": (cx - 7.0, 5.0, lz + 9.0),
        "AlienPutPoint": (cx - 1.6, 0.0, lz + 1.8),
        "AlienDancePoint": (cx + 1.6, 0.0, lz + 1.8),
        "UFOPlat": (cx, 1.2, lz),
        "UFOHomeMid": (cx - 6.0, 2.5, lz - 1.0),
        "UFOHome": (cx - 13.0, 5.0, lz + 3.0),
    }


def world(t, th):
    places = building_places(th)
    slab_children = []
    for point, x in zip(("AlloyPoint", "ChipPoint", "EnergyBarPoint"), th["lifts"]):
        p, s = slab_local((x, 0.0, th["lift_z"]))
        slab_children.append(node(point, p, scale=s, children=lift(point, th, t)))
    sx, sz = th["statue"]
    p, s = slab_local((sx, 0.0, sz))
    slab_children.append(node("Gold statue", p, scale=s, active=False, children=[
        leaf("Pedestal", "Cylinder", (0, 0.2, 0), (0.9, 0.4, 0.9), "#7A6A4A"),
        leaf("Figure", "Capsule", (0, 0.95, 0), (0.45, 1.1, 0.45), "#FFD23F"),
        leaf("Head", "Sphere", (0, 1.65, 0), (0.38, 0.38, 0.38), "#FFD23F")]))
    core = node("Core platform", children=[
        # The platform's extent (the walkable graph covers it); the visible deck is made of pads.
        node("Core platform", SLAB_CENTER, scale=SLAB_SIZE, comps=mesh_comps("Cube", INVISIBLE),
             children=slab_children),
        node("Deck", children=deck(th)),
        node("Decor", children=decor(th, t)),
        node("Scenery", children=scenery(th, t)),
        node("Lots", children=lots(th)),
    ])
    points = []
    for name, (x, z) in th["machines"].items():
        points.append(node(name, (x, 0.0, z), comps=[{"type": "PointProxy"}]))
    for name, pos in visitor_points(th).items():
        points.append(node(name, pos, comps=[{"type": "PointProxy"}]))
    shx, shz = th["ship"]
    ship = node("研究船落点", (shx, 0.05, shz), children=[
        leaf("Pad", "Cylinder", (0, 0, 0), (2.0, 0.06, 2.0), hexc(shade(th["edge"], 1.3))),
        leaf("Ring", "Cylinder", (0, 0.02, 0), (1.6, 0.04, 1.6), hexc(th["trim"])),
        leaf("H", "Cube", (0, 0.05, 0), (0.7, 0.02, 0.14), "#FFFFFF")])
    root = node(MAPS[t], children=[node("Nav", children=nav_areas(th, places)), core,
                                   node("Point", children=points), ship, research_spots(th, t),
                                   node("Space", children=space(th, t))])
    write_json("Prefab/World_%d/%s.json" % (t, MAPS[t]), root)


def materials(t):
    for mat, (prim, size) in MAT_SHAPES.items():
        write_json("Prefab/World_%d/Mat/%s_w%d.json" % (t, mat, t),
                   node("%s_w%d" % (mat, t), children=[leaf("m", prim, (0, size[1] / 2, 0), size, MAT_COLORS[t][mat])]))


# ---------------------------------------------------------------------------------------------------------
# The build panel


def rect(anchor_min, anchor_max, size, pos=(0, 0), pivot=None):
    r = {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "sizeDelta": list(size),
         "anchoredPosition": list(pos)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def build_ui():
    """The build panel: a world-space canvas with the material panel ("content": the progress bar, one row
    per material, the boost button on top) and the build-time bar ("schedule"). The two bars are filled
    images; the panel code makes them so (a template cannot name an image's type: "type" is the component's
    own key)."""
    L = UI_LAYER
    fill_bar = node("bg", rect((0.5, 0.5), (0.5, 0.5), (260, 26)), layer=L,
                    comps=[{"type": "Image", "color": "#0B1320E6", "raycastTarget": False},
                           {"type": "LayoutElement", "preferredHeight": 26, "preferredWidth": 260}],
                    children=[node("fill", rect((0, 0), (1, 1), (-6, -6)), layer=L,
                                   comps=[{"type": "Image", "color": "#FFC53D", "raycastTarget": False,
                                           "fillAmount": 0, "fillMethod": 0, "fillOrigin": 0}])])
    row = node("ResItem", rect((0.5, 0.5), (0.5, 0.5), (260, 50)), layer=L,
               comps=[{"type": "Image", "color": "#16223ACC", "raycastTarget": False},
                      {"type": "LayoutElement", "preferredHeight": 50, "preferredWidth": 260}],
               children=[node("img", rect((0, 0.5), (0, 0.5), (42, 42), (30, 0)), layer=L,
                              comps=[{"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]),
                         node("Text", rect((0, 0), (1, 1), (-70, 0), (28, 0)), layer=L,
                              comps=[{"type": "Text", "text": "0/0", "fontSize": 30, "color": "#FFFFFF",
                                      "alignment": 3, "raycastTarget": False}])])
    layout = node("layout", rect((0.5, 0), (0.5, 0), (270, 0), (0, 0), pivot=(0.5, 0)), layer=L,
                  comps=[{"type": "VerticalLayoutGroup", "spacing": 6, "childControlWidth": True,
                          "childControlHeight": True, "childForceExpandWidth": False,
                          "childForceExpandHeight": False, "childAlignment": 7},
                         {"type": "ContentSizeFitter", "verticalFit": 2}],
                  children=[fill_bar, row])
    boost = node("Boost", rect((0.5, 0), (0.5, 0), (190, 58), (0, 0), pivot=(0.5, 0)), layer=L,
                 comps=[{"type": "Image", "color": "#2FB45A", "raycastTarget": True}, {"type": "EventTrigger"}],
                 children=[node("Text", rect((0, 0), (1, 1), (0, 0)), layer=L,
                                comps=[{"type": "Text", "text": "Boost", "fontSize": 30, "color": "#FFFFFF",
                                        "alignment": 4, "raycastTarget": False, "fontStyle": 1}])])
    content = node("content", rect((0.5, 0), (0.5, 0), (280, 0), (0, 0), pivot=(0.5, 0)), layer=L,
                   children=[layout, boost])
    schedule = node("schedule", rect((0.5, 0.5), (0.5, 0.5), (240, 24)), layer=L, active=False,
                    comps=[{"type": "Image", "color": "#0B1320E6", "raycastTarget": False}],
                    children=[node("fill", rect((0, 0), (1, 1), (-6, -6)), layer=L,
                                   comps=[{"type": "Image", "color": "#52E07A", "raycastTarget": False,
                                           "fillAmount": 0, "fillMethod": 0, "fillOrigin": 0}])])
    root = node("BuildUI", scale=(0.008, 0.008, 0.008), rect={"sizeDelta": [300, 200]}, layer=L,
                comps=[{"type": "Canvas", "renderMode": 2}, {"type": "GraphicRaycaster"},
                       {"type": "LookAtCameraProxy"}, {"type": "BuildUIView"}],
                children=[content, schedule])
    write_json("Prefab/UI/BuildUI.json", root)


# ---------------------------------------------------------------------------------------------------------
# Materials and icons


def write_material(name, data):
    write_json("Material/%s.json" % name, data)


def png(path, w, h, pixel):
    raw = b""
    for y in range(h):
        raw += b"\x00" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(w))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    full = os.path.join(RES, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    written.append(path)


ICON_SHAPE = {"Alloy": "bar", "Chip": "chip", "EnergyBar": "cell", "AlloyParts": "gear", "AlloyPlate": "plate",
              "AlloyS": "bar", "PackagedChip": "box", "SmartChip": "chip"}


def icon(t, mat):
    col = parse(MAT_COLORS[t][mat])
    kind = ICON_SHAPE[mat]
    n = 48

    def px(x, y):
        u, v = (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1
        inside, edge = False, False
        if kind == "bar":
            inside = abs(v) < 0.42 and abs(u) < 0.8 - 0.3 * max(0.0, -v)
        elif kind == "chip":
            inside = abs(u) < 0.6 and abs(v) < 0.6
            pins = (abs(u) < 0.85 and abs(v) < 0.6 and int((v + 1) * 5) % 2 == 0) or \
                   (abs(v) < 0.85 and abs(u) < 0.6 and int((u + 1) * 5) % 2 == 0)
            inside = inside or pins
            edge = abs(u) < 0.3 and abs(v) < 0.3
        elif kind == "cell":
            inside = abs(u) < 0.38 and abs(v) < 0.8
            edge = abs(u) < 0.12 and -0.2 < v < 0.4
        elif kind == "gear":
            r, a = math.hypot(u, v), math.atan2(v, u)
            inside = r < 0.62 + 0.18 * (1 if math.cos(8 * a) > 0 else 0)
            edge = r < 0.25
        elif kind == "plate":
            inside = abs(u) < 0.85 and abs(v) < 0.3
            edge = abs(v) < 0.05
        else:
            inside = abs(u) < 0.7 and abs(v) < 0.7
            edge = abs(u) < 0.08 or abs(v) < 0.08
        if not inside:
            return (0, 0, 0, 0)
        c = shade(col, 0.55) if edge else mix(col, (1, 1, 1), 0.15 * (1 - v))
        return tuple(int(round(min(1, k) * 255)) for k in c) + (255,)

    png("Atlas/UI/Space/%s_w%d.png" % (mat, t), n, n, lambda x, y: px(x, y))



# ---------------------------------------------------------------------------------------------------------
# The meteorite mine: the rock, the institute with its ore lift, the ores and their materials


MINE_AT = (9.6, 0.0, 3.0)      # the institute's place beside the deck (its pad reaches to x = 6.6)
ROCK_AT = (14.3, 1.3, 3.5)
ORE_COLORS = {1: "#9C8E7E", 2: "#4FC3F7", 3: "#FFC940"}
MINE_STEEL, MINE_DARK, MINE_TRIM = "#8C98A8", "#3A4452", "#F2A93B"


def meteorite():
    return node("Meteorite", ROCK_AT, rot=(12, 30, 8), scale=(3, 3, 3),
                comps=mesh_comps("Sphere", "#6B5A4E") + [{"type": "BoxCollider", "size": [1, 1, 1]}],
                children=[leaf("Crust", "Sphere", (0.25, 0.2, -0.2), (0.6, 0.5, 0.6), "#8A6F5C"),
                          leaf("Vein", "Sphere", (-0.3, 0.1, -0.25), (0.35, 0.3, 0.35), ORE_COLORS[2]),
                          leaf("Glint", "Sphere", (0.05, -0.25, -0.38), (0.25, 0.22, 0.25), ORE_COLORS[3])])


def ore_lift():
    """The lift object ("Basic/Base/Elevator_A/Space_lift"): platform, 63 ore slots (seven layers of
    three by three), the money sign, four flames, two spark sets and the money panel."""
    slots = []
    k = 0
    for layer in range(7):
        for z in (-0.5, 0.0, 0.5):
            for x in (-0.5, 0.0, 0.5):
                slots.append(leaf("Ore%d" % k, "Sphere", (x, 0.22 + 0.3 * layer, z), (0.34, 0.3, 0.34),
                                  ORE_COLORS[1], active=False))
                k += 1
    flames = [leaf("Flame%d" % i, "Capsule", (x, -0.45, z), (0.26, 0.6, 0.26), "#FF8A2A",
                   extra=[{"type": "ParticleSystem", "loop": True, "playOnAwake": False}])
              for i, (x, z) in enumerate([(-0.7, -0.7), (0.7, -0.7), (0.7, 0.7), (-0.7, 0.7)])]
    sparks = [leaf("Sparks%d" % i, "Sphere", (x, -0.15, 0), (0.22, 0.22, 0.22), "#FFF27A",
                   extra=[{"type": "ParticleSystem", "loop": True, "playOnAwake": False}])
              for i, x in enumerate([-0.95, 0.95])]
    dollar = node("Dollar", (0, 2.7, 0), active=False, comps=[{"type": "LookAtCameraProxy"}], children=[
        leaf("Coin", "Cylinder", (0, 0, 0), (0.8, 0.1, 0.8), "#FFD23F", rot=(90, 0, 0)),
        text_canvas("Sign", (60, 60), "$", 48, color="#8A5A00", scale=0.012, pos=(0, 0, -0.08))])
    L = UI_LAYER
    money = node("money", rect((0, 0.5), (1, 1), (-16, 0), (0, 0)), layer=L,
                 comps=[{"type": "Text", "text": "0", "fontSize": 44, "color": "#FFE27A", "alignment": 4,
                         "raycastTarget": False, "fontStyle": 1}])
    button = node("btnCollect", rect((0.5, 0), (0.5, 0), (200, 64), (0, 40)), layer=L,
                  comps=[{"type": "Image", "color": "#2FB45A", "raycastTarget": True}, {"type": "Button"}],
                  children=[node("Text", rect((0, 0), (1, 1), (0, 0)), layer=L,
                                 comps=[{"type": "Text", "text": "Collect", "fontSize": 32, "color": "#FFFFFF",
                                         "alignment": 4, "raycastTarget": False, "fontStyle": 1}])])
    canvas = node("Canvas", scale=(0.01, 0.01, 0.01), rect={"sizeDelta": [240, 170]}, layer=L,
                  comps=[{"type": "Canvas", "renderMode": 2}, {"type": "GraphicRaycaster"},
                         {"type": "Image", "color": "#101A28D8", "raycastTarget": False}],
                  children=[money, button])
    panel = node("MeteoritesCUI", (0, 3.9, 0), active=False, comps=[{"type": "LookAtCameraProxy"}],
                 children=[canvas])
    return node("Space_lift", (0, 0.085, 0), children=[
        leaf("Disc", "Cylinder", (0, 0, 0), (2.1, 0.08, 2.1), MINE_TRIM),
        leaf("Rail", "Cylinder", (0, 0.05, 0), (1.7, 0.04, 1.7), MINE_DARK),
        node("OreL3", (0, 0.04, 0), children=slots),
        dollar,
    ] + flames + sparks + [panel])


def elevator():
    """The lift's shaft (down to where the platform waits) and its frame on the pad."""
    walls = "#2B3340"
    parts = [
        leaf("WallL", "Cube", (-1.2, -28.0, 0), (0.1, 56.0, 2.4), walls),
        leaf("WallR", "Cube", (1.2, -28.0, 0), (0.1, 56.0, 2.4), walls),
        leaf("WallF", "Cube", (0, -28.0, -1.2), (2.4, 56.0, 0.1), "#252C38"),
        leaf("WallB", "Cube", (0, -28.0, 1.2), (2.4, 56.0, 0.1), "#313A48"),
        leaf("Bottom", "Cube", (0, -56.0, 0), (2.4, 0.1, 2.4), "#1C222B"),
    ]
    for i, (x, z) in enumerate([(-1.3, -1.3), (1.3, -1.3), (-1.3, 1.3), (1.3, 1.3)]):
        parts.append(leaf("Post%d" % i, "Cube", (x, 1.2, z), (0.16, 2.4, 0.16), MINE_STEEL))
        parts.append(leaf("Lamp%d" % i, "Sphere", (x, 2.5, z), (0.2, 0.2, 0.2), "#7FE8FF"))
    parts.append(leaf("Beam", "Cube", (0, 2.4, -1.3), (2.8, 0.14, 0.16), MINE_TRIM))
    parts.append(leaf("Beam2", "Cube", (0, 2.4, 1.3), (2.8, 0.14, 0.16), MINE_TRIM))
    return node("Elevator_A", (-1.6, 0, 0), children=[node("Frame", children=parts), ore_lift()])


def stage_pieces(stage):
    """The pieces of one extension stage of the institute (shown once the stage is built)."""
    P = []

    def S(name, prim, pos, size, color, rot=None):
        P.append(leaf(name, prim, pos, size, color, rot=rot, active=False))

    if stage == 1:  # small tower, level 1
        S("Tower", "Cube", (1.6, 0.7, 1.7), (0.7, 1.4, 0.7), MINE_STEEL)
        S("Cap", "Cube", (1.6, 1.45, 1.7), (0.8, 0.1, 0.8), MINE_TRIM)
    elif stage == 2:  # bracket over the belt, level 1
        for x in (0.2, 2.2):
            S("Leg%d" % len(P), "Cube", (x, 0.8, -0.9), (0.14, 1.6, 0.14), MINE_STEEL)
            S("Leg%d" % len(P), "Cube", (x, 0.8, 0.9), (0.14, 1.6, 0.14), MINE_STEEL)
        S("Top", "Cube", (1.2, 1.62, 0), (2.3, 0.12, 1.95), MINE_DARK)
    elif stage == 3:  # small tower, level 2
        S("Tower", "Cube", (1.6, 1.0, 1.7), (0.8, 2.0, 0.8), MINE_STEEL)
        S("Window", "Cube", (1.6, 1.4, 1.29), (0.5, 0.3, 0.04), "#7FE8FF")
        S("Cap", "Cube", (1.6, 2.05, 1.7), (0.9, 0.12, 0.9), MINE_TRIM)
    elif stage == 4:  # bracket, level 2: a covered gantry
        for x in (0.0, 1.2, 2.4):
            S("Leg%d" % len(P), "Cube", (x, 0.9, -0.95), (0.16, 1.8, 0.16), MINE_STEEL)
            S("Leg%d" % len(P), "Cube", (x, 0.9, 0.95), (0.16, 1.8, 0.16), MINE_STEEL)
        S("Roof", "Cube", (1.2, 1.85, 0), (2.7, 0.14, 2.1), MINE_TRIM)
        S("Lamp", "Sphere", (1.2, 1.7, 0), (0.3, 0.2, 0.3), "#7FE8FF")
    elif stage == 5:  # small tower, level 3: with a dish
        S("Tower", "Cube", (1.6, 1.2, 1.7), (0.9, 2.4, 0.9), MINE_STEEL)
        S("Window", "Cube", (1.6, 1.7, 1.24), (0.6, 0.4, 0.04), "#7FE8FF")
        S("Mast", "Cylinder", (1.6, 2.8, 1.7), (0.08, 0.8, 0.08), MINE_DARK)
        S("Dish", "Cylinder", (1.6, 3.25, 1.7), (0.8, 0.06, 0.8), "#D7DEE6", rot=(25, 0, 0))
    else:  # the big drill rig over the rock
        S("Arm", "Cube", (3.2, 2.6, 0.3), (2.4, 0.25, 0.25), MINE_TRIM)
        S("Column", "Cube", (2.2, 1.3, 0.3), (0.3, 2.6, 0.3), MINE_STEEL)
        S("Head", "Cylinder", (4.1, 2.1, 0.3), (0.5, 0.8, 0.5), MINE_DARK)
        S("Bit", "Capsule", (4.1, 1.4, 0.3), (0.22, 0.9, 0.22), "#B0B7BF")
    return P


# Which group and level each extension stage's level object is (EX01 ... EX06).
STAGE_LEVELS = {1: (0, 1), 2: (1, 1), 3: (0, 2), 4: (1, 2), 5: (0, 3), 6: (2, 1)}


def institute():
    """"M Institute": the base stage ("Basic": pad, belt, drill and the ore lift) and six extension stages
    ("EX01" ... "EX06"), each a level object whose pieces are its children. The extension pieces start
    hidden; the base stands from the start."""
    belt = [leaf("Belt", "Cube", (1.0, 0.3, 0), (3.6, 0.12, 0.7), "#2B3340")]
    for i in range(7):
        belt.append(leaf("Roller%d" % i, "Cylinder", (-0.6 + 0.55 * i, 0.22, 0), (0.16, 0.8, 0.16), MINE_STEEL,
                         rot=(90, 0, 0)))
    for x in (-0.5, 2.5):
        belt.append(leaf("Stand%d" % int(x * 10), "Cube", (x, 0.1, 0), (0.12, 0.2, 0.8), MINE_DARK))
    base = node("Base", comps=[{"type": "MeteoriteViewProxy"}], children=[
        leaf("Pad", "Cube", (0.0, -0.15, 0), (6.0, 0.3, 5.0), "#4A5566"),
        leaf("Edge", "Cube", (0.0, 0.01, -2.45), (6.0, 0.06, 0.1), MINE_TRIM),
        node("Conveyor", children=belt),
        elevator(),
    ])
    drill = node("Drill", (3.3, 1.2, 0.3), comps=[{"type": "Animator", "enabled": False}], children=[
        leaf("Shaft", "Cylinder", (0, 0, 0), (0.3, 1.6, 0.3), "#B0B7BF"),
        leaf("Collar", "Cylinder", (0, 0.7, 0), (0.5, 0.2, 0.5), MINE_TRIM)])
    basic = node("Basic", children=[
        base,
        node("MineStart", (2.9, 0.55, 0)),
        node("MineEnd", (-0.5, 0.55, 0)),
        drill,
    ])
    stages = []
    for k in range(1, 7):
        group, lv = STAGE_LEVELS[k]
        # "type" is every component's own key: the level object's group is written as "group".
        lvobj = {"type": "MeteoriteLvObj", "Lv": lv}
        if group:
            lvobj["group"] = group
        stages.append(node("EX%02d" % k, comps=[{"type": "MeteoriteViewProxy"}, lvobj],
                           children=stage_pieces(k)))
    return node("M Institute", MINE_AT, children=[basic] + stages)


def mine():
    write_json("Prefab/Meteorite/Meteorite.json", meteorite())
    write_json("Prefab/Meteorite/M Institute.json", institute())
    for lv, color in ORE_COLORS.items():
        write_json("Prefab/Meteorite/OreL%d.json" % lv, node("OreL%d" % lv, children=[
            leaf("Rock", "Sphere", (0, 0, 0), (0.34, 0.3, 0.34), color)]))
        write_material("LV%d" % (lv - 1), {"shader": "Standard", "color": color})


# ---------------------------------------------------------------------------------------------------------
# Planet backdrops (Prefab/Planet/<planet>.json): large spheres on the "Planet" layer, far in front of the
# camera pose of the planet screen (framework/GameStateMgr.h), so the chooser shows the planet behind its
# list. The root stays at the origin: the game slides it sideways along local x to switch planets.

PLANET_CAMERA = (-22.3, -10.7, -134.2)
PLANET_CAMERA_ROT = (35.0, 15.0)  # pitch, yaw
PLANET_DISTANCE = 120.0
PLANET_SIZE = 26.0


def planet_anchor():
    pitch, yaw = (math.radians(a) for a in PLANET_CAMERA_ROT)
    fwd = (math.cos(pitch) * math.sin(yaw), -math.sin(pitch), math.cos(pitch) * math.cos(yaw))
    # A little above the view's centre, clear of the list at the bottom of the chooser.
    up = (-math.sin(pitch) * math.sin(yaw), math.cos(pitch), -math.sin(pitch) * math.cos(yaw))
    return tuple(PLANET_CAMERA[i] + fwd[i] * PLANET_DISTANCE + up[i] * 9.0 for i in range(3))


def planet_layer(n):
    n["layer"] = PLANET_LAYER
    for c in n.get("children", []):
        planet_layer(c)
    return n


def band(name, y, height, color, d=PLANET_SIZE):
    """A flattened sphere just proud of the planet's surface, reading as a band of latitude."""
    r = d / 2.0
    w = 2.0 * math.sqrt(max(0.0, r * r - y * y)) + 0.35
    return leaf(name, "Sphere", (0, y, 0), (w, height, w), color)


def earth():
    d = PLANET_SIZE
    s = [leaf("Sphere", "Sphere", (0, 0, 0), (d, d, d), "#2F6FD6"),
         leaf("Ocean", "Sphere", (0, 0, 0), (d * 1.004, d * 0.98, d * 1.004), "#3A86E8")]
    # Land masses: flattened spheres pressed into the surface facing the camera.
    lands = [((-4.5, 5.0), (9.0, 7.0)), ((3.5, 1.0), (7.0, 11.0)), ((-3.0, -5.5), (6.0, 6.0)),
             ((6.5, -6.0), (5.0, 4.0)), ((-8.0, -1.0), (4.0, 6.0))]
    for k, ((x, y), (w, h)) in enumerate(lands):
        z = -math.sqrt(max(0.0, (d / 2) ** 2 - x * x - y * y)) + 0.9
        s.append(leaf("Land%d" % k, "Sphere", (x, y, z), (w, h, 2.4), "#3FA34D" if k % 2 == 0 else "#5DBB4A"))
    s.append(band("IceNorth", 11.6, 3.2, "#F2F6FA"))
    s.append(band("IceSouth", -11.8, 2.6, "#E6EEF5"))
    for k, (x, y) in enumerate(((-1.0, 8.5), (6.0, 4.0), (-7.0, -7.5))):
        z = -math.sqrt(max(0.0, (d / 2) ** 2 - x * x - y * y)) + 0.4
        s.append(leaf("Cloud%d" % k, "Sphere", (x, y, z), (6.0, 1.6, 1.2), "#F4F8FFDD"))
    return node("Body", planet_anchor(), rot=(-10, 0, 18), children=s)


def jupiter():
    d = PLANET_SIZE * 1.15
    colors = ["#C98B4F", "#E8C89A", "#B5663A", "#F0D9B5", "#C27A45", "#E2B987", "#A85A35", "#EBD0A8"]
    s = [leaf("Sphere", "Sphere", (0, 0, 0), (d, d, d), "#D9A46C")]
    step = d / (len(colors) + 1)
    for k, c in enumerate(colors):
        y = -d / 2 + step * (k + 1)
        s.append(band("Band%d" % k, y, step * 0.62, c, d))
    # The great red spot on the side facing the camera.
    s.append(leaf("Spot", "Sphere", (4.0, -4.2, -math.sqrt((d / 2) ** 2 - 16.0 - 4.2 ** 2) + 0.6),
                  (5.0, 3.0, 1.6), "#B8442E"))
    return node("Body", planet_anchor(), rot=(0, 0, 12), children=s)


def saturn():
    d = PLANET_SIZE * 0.9
    s = [leaf("Sphere", "Sphere", (0, 0, 0), (d, d, d), "#E8D6A4")]
    for k, (y, c) in enumerate(((-7.0, "#D8C28A"), (-2.5, "#F0E2BC"), (2.5, "#D2B97E"), (7.0, "#EFE0B4"))):
        s.append(band("Band%d" % k, y, 2.2, c, d))
    # The ring: flat segments around the planet, a bright outer ring and a darker inner one.
    ring = []
    for name, radius, width, color in (("Outer", d * 0.98, 3.4, "#E9DDBA"), ("Inner", d * 0.78, 2.2, "#B9A47A")):
        n = 72
        seg = 2 * math.pi * radius / n * 1.08
        for k in range(n):
            a = 2 * math.pi * k / n
            ring.append(leaf("%s%d" % (name, k), "Cube", (math.cos(a) * radius, 0, math.sin(a) * radius),
                             (width, 0.12, seg), color, rot=(0, -math.degrees(a), 0)))
    s.append(node("Ring", children=ring))
    return node("Body", planet_anchor(), rot=(-8, 0, -16), children=s)


def planets():
    for name, body in (("Earth", earth), ("Jupiter", jupiter), ("Saturn", saturn)):
        write_json("Prefab/Planet/%s.json" % name, planet_layer(node(name, children=[body()])))


def main():
    # Files are only written, never removed: other content shares these folders.
    for t, th in THEMES.items():
        if t not in MAPS:
            continue
        world(t, th)
        materials(t)
        merged, parts = build_buildings(t, th)
        if t == 1:
            build_merges(merged, parts)
        # The materials' interface icons are drawn by scripts/make_sprites.py (resources/Atlas/UI/SS_w{t}).
    for ftype in MACHINE_COLORS:
        for step in range(1, 5):
            write_json("Prefab/Facility/%s_%d.json" % (ftype, step), portal(step) if ftype == "Portal" else machine(ftype, step))
    build_ui()
    mine()
    planets()
    write_material("UpGrade", {"shader": "Standard", "color": "#66E0FF8C"})
    write_material("SkyBox_01", {"shader": "Skybox/Panoramic", "colors": {"_Tint": [0.11, 0.13, 0.24, 1]},
                                 "floats": {"_Rotation": 0, "_Exposure": 1}})
    write_material("SkyBox_02", {"shader": "Skybox/Panoramic", "colors": {"_Tint": [0.17, 0.1, 0.24, 1]},
                                 "floats": {"_Rotation": 0, "_Exposure": 1}})
    print("wrote %d files" % len(written))


if __name__ == "__main__":
    main()
