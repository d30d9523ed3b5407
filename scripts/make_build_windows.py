#!/usr/bin/env python3
"""Writes the templates of the two build lists: the building list window (ui/Win_SSWindow) with its rows
(ui/Prefab/SSItem, ui/Prefab/Subtitle) and the facility window (ui/Win_FacilityWindow) with its row
(ui/Prefab/FacilityItem).

The windows carry a copy of the queue panel (ui/Prefab/SchedulePanel) at "Root/Airplane/Schedule" and
"Root/Facility/Schedule". Every child the code looks up is named here; the pictures come from
scripts/make_sprites.py. Run from anywhere; the files are rewritten only when they change.
"""
import copy
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
UI = os.path.join(ROOT, "resources", "ui")

PANEL = "#0C1626"
INNER = "#1B2E4D"
HEADER = "#2F6BC2"
STRIPE = "#2457A3"
LIST = "#132340"
ROW = "#27446E"
MUTED = "#9FB3D6"
TITLE_GOLD = "#FFD23F"

# Inside the list's viewport (the scroll view is 660 wide, the viewport 12 narrower).
ROW_WIDTH = 648


def rect(amin, amax, size, pos, pivot=None):
    t = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
         "anchoredPosition": list(pos)}
    if pivot is not None:
        t["pivot"] = list(pivot)
    return t


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name, "layer": 5, "transform": transform, "components": list(components),
         "children": list(children)}
    if not active:
        n["active"] = False
    return n


def image(sprite="", color="#FFFFFF", raycast=False):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}


def text(value, size, color="#FFFFFF", align=4, bold=False, key=None):
    c = [{"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}]
    if bold:
        c[0]["fontStyle"] = 1
    if key is not None:
        c.append({"type": "LangProxy", "key": key})
    return c


def centre(size, pos):
    return rect((0.5, 0.5), (0.5, 0.5), size, pos)


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect((0, 0), (1, 1), inset, pos)


def cost_button(name, label, sprite, pos, active=True):
    """A cost button: three material chips to its left (direct children named "mat..."), the label
    ("build/State") and the coin price ("build/money/Count") on the button face."""
    chips = []
    for i, x in enumerate((-300, -210, -120)):
        chips.append(node("mat%d" % (i + 1), centre((84, 84), (x, 0)), [image("", "#1B2E4D")], [
            node("Image", centre((52, 52), (0, 12)), [image("Alloy_w1")]),
            node("Count", centre((84, 28), (0, -28)), text("0", 24, bold=True)),
        ]))
    face = node("build", stretch(), [], [
        node("State", centre((200, 32), (0, 18)), text(label, 24, key=label)),
        node("money", centre((200, 36), (0, -16)), [], [
            node("Icon", centre((32, 32), (-56, 0)), [image("money44")]),
            node("Count", centre((140, 36), (16, 0)), text("0", 28, bold=True)),
        ]),
    ])
    return node(name, rect((1, 0.5), (1, 0.5), (230, 86), pos),
                [image(sprite, raycast=True), {"type": "Button", "interactable": True},
                 {"type": "Shadow", "effectColor": "#00000080", "effectDistance": [2, -3]}],
                chips + [face], active=active)


def row_marks(button_y, lock_height):
    """NEW tag, construction cover and lock cover shared by both row kinds."""
    new = node("NEW", rect((0, 1), (0, 1), (84, 36), (52, -24)), [image("build_new")], [
        node("Text", stretch(), text("NEW", 22, bold=True, key="NEW")),
    ], active=False)
    working = node("Under Construction", rect((1, 0.5), (1, 0.5), (240, 90), (-135, button_y)),
                   [image("build_working")], [
                       node("state", stretch(), text("Under Construction", 26, bold=True,
                                                     key="Under Construction")),
                   ], active=False)
    lock = node("Lock", rect((0, 0), (1, 0), (-180, lock_height), (80, 12), pivot=(0.5, 0)),
                [image("", "#0C1626E6", raycast=True)], [
                    node("Image", rect((0, 0.5), (0, 0.5), (48, 48), (36, 0)), [image("schedule_lock")]),
                    node("txt", rect((0, 0), (1, 1), (-84, 0), (34, 0)),
                         text("locked", 24, "#FFB8A8", align=3, key="locked")),
                ], active=False)
    return new, working, lock


def ss_item():
    new, working, lock = row_marks(-30, 96)
    return node("SSItem", rect((0, 1), (1, 1), (ROW_WIDTH, 190), (0, 0), pivot=(0.5, 1)),
                [image("", ROW, raycast=True)], [
                    node("Icon", rect((0, 0.5), (0, 0.5), (130, 130), (85, 0)), [image("Cloister_Frame_w1")]),
                    node("title", rect((0, 0.5), (0, 0.5), (440, 44), (390, 52)),
                         text("", 30, align=3, bold=True)),
                    cost_button("build button", "Build", "btn_green", (-135, -30)),
                    cost_button("upgrade button", "Upgrade", "btn_green", (-135, -30), active=False),
                    working, lock, new,
                ])


def subtitle():
    return node("Subtitle", rect((0, 1), (1, 1), (ROW_WIDTH, 47.76), (0, 0), pivot=(0.5, 1)), [], [
        node("Line", rect((0, 0), (1, 0), (0, 4), (0, 2)), [image("", TITLE_GOLD + "80")]),
        node("title", rect((0, 0), (1, 1), (-24, 0), (12, 0)), text("", 30, TITLE_GOLD, align=3, bold=True)),
    ])


def facility_item():
    new, working, lock = row_marks(-50, 84)
    return node("FacilityItem", rect((0, 1), (1, 1), (ROW_WIDTH, 210), (0, 0), pivot=(0.5, 1)),
                [image("", ROW, raycast=True)], [
                    node("Icon", rect((0, 0.5), (0, 0.5), (130, 130), (85, 10)), [image("MAlloyPoint_w1")]),
                    node("LV", rect((0, 0.5), (0, 0.5), (130, 32), (85, -78)),
                         text("Lv1", 26, TITLE_GOLD, bold=True)),
                    node("title", rect((0, 0.5), (0, 0.5), (440, 44), (390, 72)),
                         text("", 30, align=3, bold=True)),
                    node("Content", rect((0, 0.5), (0, 0.5), (440, 50), (390, 28)), text("", 22, MUTED, align=0)),
                    cost_button("build button", "Build", "btn_green", (-135, -50)),
                    cost_button("upgrade button", "Upgrade", "btn_green", (-135, -50), active=False),
                    working, lock, new,
                ])


def schedule_copy():
    with open(os.path.join(UI, "Prefab", "SchedulePanel.json"), encoding="utf-8") as f:
        panel = json.load(f)
    panel = copy.deepcopy(panel)
    panel["name"] = "Schedule"
    panel["transform"] = rect((0.5, 1), (0.5, 1), (700, 170), (0, -205))
    return panel


def window(cls, panel, title, list_type):
    top = node("Top", rect((0.5, 1), (0.5, 1), (700, 110), (0, -55)), [image("", HEADER)], [
        node("Stripe", rect((0, 0), (1, 0), (0, 8), (0, 4)), [image("", STRIPE)]),
        node("Title", centre((460, 70), (0, 0)), text(title, 44, bold=True, key=title)),
        node("btnClose", rect((1, 0.5), (1, 0.5), (78, 78), (-56, 0)),
             [image("btn_close", raycast=True), {"type": "Button", "interactable": True}]),
    ])
    body = node(panel, stretch(), [image("", PANEL, raycast=True)], [
        node("Inner", stretch((-12, -12)), [image("", INNER)]),
        top,
        schedule_copy(),
    ])
    # The list fills the panel below the queue and its slot times: its top edge 330 below the panel's, its
    # bottom 20 above.
    scroll = node("Scroll View", rect((0, 0), (1, 1), (-40, -350), (0, -155)), [
        image("", LIST, raycast=True),
        {"type": "ScrollRect", "content": "Root/Scroll View/Viewport/Content", "viewport": "Root/Scroll View/Viewport",
         "horizontal": False, "vertical": True, "movementType": 1},
        {"type": list_type},
    ], [
        node("Viewport", stretch((-12, -12)), [image("", "#00000000")], [
            node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))),
        ]),
    ])
    root = node("Root", centre((700, 1160), (0, -20)), [], [
        body,
        scroll,
        node("MoreUp", rect((0.5, 1), (0.5, 1), (64, 32), (0, -348)), [image("build_more_up")], active=False),
        node("MoreDown", rect((0.5, 0), (0.5, 0), (64, 32), (0, 36)), [image("build_more_down")], active=False),
    ])
    return node("Win_" + cls, stretch(), [
        {"type": "WindowInfo", "windowType": 0, "openAnimType": 2, "closeAnimType": 2, "mask": True, "group": 0},
        {"type": "CanvasGroup"},
        {"type": cls},
    ], [
        node("btnClose", stretch(), [image("transparent", "#00000000", raycast=True),
                                     {"type": "Button", "interactable": True}]),
        root,
    ])


def write(path, tree):
    data = json.dumps(tree, ensure_ascii=False, indent=1) + "\n"
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != data:
        with open(path, "w", encoding="utf-8") as f:
            f.write(data)
    return old != data


def main():
    files = {
        os.path.join(UI, "Win_SSWindow.json"): window("SSWindow", "Airplane", "Space Station", "BuildingItemScrollRect"),
        os.path.join(UI, "Win_FacilityWindow.json"): window("FacilityWindow", "Facility", "Facilities",
                                                            "FacilityItemScrollRect"),
        os.path.join(UI, "Prefab", "SSItem.json"): ss_item(),
        os.path.join(UI, "Prefab", "Subtitle.json"): subtitle(),
        os.path.join(UI, "Prefab", "FacilityItem.json"): facility_item(),
    }
    changed = [p for p, tree in files.items() if write(p, tree)]
    print("%d templates, %d changed" % (len(files), len(changed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
