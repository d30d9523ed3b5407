#!/usr/bin/env python3
"""Writes the templates of the main screen's smaller windows: the spin wheel (ui/Win_SpinWindow), the
settings (ui/Win_SettingWindow), the language list (ui/Win_LanguageWindow), the rate question
(ui/Win_RateWindow), the planet chooser (ui/Win_PlanetWindow) and the daily sign-in (ui/Win_SignWindow,
one tile per sign-table day, three to a row).

Every child the code looks up is named here; the pictures come from scripts/make_sprites.py. The wheel gets
one segment per row of the spin table (at least eight). Run from anywhere; the files are rewritten only
when they change.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_build_windows import HEADER, INNER, PANEL, STRIPE, TITLE_GOLD, UI, centre, image, node, rect, \
    stretch, text, write  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def spin_rows():
    with open(os.path.join(ROOT, "tables", "spin.txt"), encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    return max(len(lines) - 2, 0)


def button(name, transform, sprite, label=None, key=None, size=34, extra=(), active=True):
    children = list(extra)
    if label is not None:
        children.append(node("Text", stretch(), text(label, size, bold=True, key=key)))
    return node(name, transform, [image(sprite, raycast=True), {"type": "Button", "interactable": True}],
                children, active=active)


def panel(size, pos, title, body):
    """The dark panel at "BG" with its header ("Top" with "Title" and "btnClose") and its content."""
    top = node("Top", rect((0.5, 1), (0.5, 1), (size[0] - 12, 100), (0, -56)), [image("", HEADER)], [
        node("Stripe", rect((0, 0), (1, 0), (0, 8), (0, 4)), [image("", STRIPE)]),
        node("Title", centre((size[0] - 200, 70), (0, 0)), text(title, 44, bold=True, key=title)),
        button("btnClose", rect((1, 0.5), (1, 0.5), (78, 78), (-50, 0)), "btn_close"),
    ])
    return node("BG", centre(size, pos), [image("", PANEL, raycast=True)],
                [node("Inner", stretch((-12, -12)), [image("", INNER)]), top] + list(body))


def back_close():
    return button("btnClose", stretch(), "transparent")


def window(cls, children, group=1):
    return node("Win_" + cls, stretch(), [
        {"type": "WindowInfo", "windowType": 1, "openAnimType": 2, "closeAnimType": 2, "animTime": 0.25,
         "mask": True, "group": group},
        {"type": "CanvasGroup"},
        {"type": cls},
    ], children)


def spin_window():
    n = max(spin_rows(), 8)
    segments = []
    for i in range(n):
        segments.append(node("Item%d" % (i + 1), centre((140, 560), (0, 0)), [], [
            node("Image", centre((84, 84), (0, 200)), [image("Alloy_w1")]),
            node("Text", centre((140, 40), (0, 128)), text("0", 32, bold=True)),
            node("Lock", centre((48, 48), (0, 200)), [image("schedule_lock")], active=False),
        ]))
    wheel = node("spinBg", centre((600, 600), (0, 60)), [image("", "#00000000")], [
        node("spinBg", stretch(), [image("spin_wheel")], segments),
    ])
    spin = button("button", centre((320, 110), (0, -330)), "btn_green", extra=[
        node("Icon", centre((64, 54), (-100, 0)), [image("ads06")]),
        node("Text", centre((200, 60), (30, 0)), text("Spin", 44, bold=True, key="Spin")),
    ])
    lucky = node("Lucky Spin", centre((700, 1000), (0, -20)), [], [
        wheel,
        node("pointer", centre((64, 80), (0, 380)), [image("spin_pointer")]),
        spin,
    ])
    root = node("Root", stretch(), [], [
        back_close(),
        panel((700, 1080), (0, 0), "Lucky Spin", []),
        lucky,
    ])
    return window("SpinWindow", [root])


def setting_window():
    def switch(name):
        return button(name, centre((130, 130), (-110 if name == "sound" else 110, 0)), "transparent", extra=[
            node("sound_on", stretch(), [image(name + "_on")]),
            node("sound_off", stretch(), [image(name + "_off")], active=False),
            node("Label", centre((200, 40), (0, -90)), text(name.title(), 30, "#9FB3D6", key=name.title())),
        ])

    layout = node("Layout", centre((600, 420), (0, -60)), [], [
        node("Set", centre((600, 180), (0, 110)), [], [switch("sound"), switch("music")]),
        node("Language", centre((600, 160), (0, -110)), [], [
            node("Label", centre((600, 40), (0, 60)), text("Language", 30, "#9FB3D6", key="Language")),
            button("Button", centre((380, 96), (0, -10)), "btn_green", label="English", size=38),
        ]),
    ])
    root = node("Root", stretch(), [], [panel((640, 620), (0, 0), "Settings", [layout])])
    return window("SettingWindow", [back_close(), root])


def language_window():
    layout = node("Layout", rect((0, 0), (1, 1), (-40, -140), (0, -50)), [
        {"type": "GridLayoutGroup", "cellSize": [280, 84], "spacing": [16, 14], "constraint": 1,
         "constraintCount": 2},
    ], [button("Button", centre((280, 84), (0, 0)), "btn_ok", label="English", size=30)])
    for child in layout["children"]:
        child["children"][0]["components"][0]["color"] = "#1B2238"
    bg = node("Bg", stretch(), [], [layout])
    root = node("Root", stretch(), [], [panel((640, 900), (0, 0), "Language", [bg])])
    return window("LanguageWindow", [back_close(), root])


def rate_window():
    manager = node("Manager", centre((600, 640), (0, 0)), [image("", PANEL, raycast=True)], [
        node("Inner", stretch((-12, -12)), [image("", INNER)]),
        node("Title", centre((540, 70), (0, 250)), text("Rate Us", 44, TITLE_GOLD, bold=True, key="Rate Us")),
        node("Stars", centre((360, 150), (0, 120)), [image("rate_stars")]),
        node("Text", centre((540, 150), (0, -40)),
             text("Enjoying the base? Tell us with a rating!", 32, key="Enjoying the base? Tell us with a rating!")),
        button("btnYes", centre((240, 96), (130, -220)), "btn_green", label="Rate", key="Rate"),
        button("btnNo", centre((240, 96), (-130, -220)), "btn_gray", label="Later", key="Later"),
    ])
    return window("RateWindow", [node("Root", stretch(), [image("", "#00000000", raycast=True)], [manager])])


def planet_window():
    def mark(name, sprite, label, active=False):
        return button(name, rect((1, 0.5), (1, 0.5), (200, 80), (-120, -20)), sprite, label=label, key=label,
                      size=30, active=active)
    item = node("PlanetItem", rect((0, 1), (1, 1), (0, 200), (0, 0), pivot=(0.5, 1)),
                [image("", "#27446E", raycast=True), {"type": "LayoutElement", "preferredHeight": 200}], [
        node("bg", rect((0, 0.5), (0, 0.5), (170, 170), (100, 0)), [image("", "#132340")], [
            button("icon", stretch((-10, -10)), "planet_earth"),
        ]),
        node("Text", rect((0, 0.5), (0, 0.5), (260, 50), (330, 30)), text("Earth", 34, bold=True, align=3)),
        node("Mask", rect((0, 0.5), (0, 0.5), (170, 170), (100, 0)), [image("", "#0C1626A0")], [
            node("Lock", centre((64, 64), (0, 0)), [image("schedule_lock")]),
        ], active=False),
        button("btnBuy", rect((1, 0.5), (1, 0.5), (200, 80), (-120, -20)), "btn_green", extra=[
            node("Icon", centre((50, 42), (-62, 0)), [image("ads06")]),
            node("Text", centre((130, 50), (25, 0)), text("Unlock", 30, bold=True, key="Unlock")),
        ], active=False),
        mark("btnSelect", "btn_green", "Select"),
        mark("btnSelected", "btn_gray", "Selected"),
    ])
    scroll = node("Scroll View", rect((0.5, 0), (0.5, 0), (700, 640), (0, 380)), [
        image("", "#132340", raycast=True),
        {"type": "ScrollRect", "content": "Root/Scroll View/Viewport/Content", "viewport": "Root/Scroll View/Viewport",
         "horizontal": False, "vertical": True, "movementType": 1},
    ], [
        node("Viewport", stretch((-12, -12)), [image("", "#00000000")], [
            node("Content", rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)), [
                {"type": "VerticalLayoutGroup", "spacing": 10},
                {"type": "ContentSizeFitter", "verticalFit": 2},
            ], [item]),
        ]),
    ])
    top = node("Top", rect((0.5, 1), (0.5, 1), (700, 100), (0, -110)), [image("", HEADER)], [
        node("Title", centre((500, 70), (0, 0)), text("Planets", 44, bold=True, key="Planets")),
    ])
    root = node("Root", stretch(), [], [
        top,
        node("Preview", centre((420, 420), (0, 230)), [image("planet_earth")]),
        scroll,
        button("btnClose", rect((1, 1), (1, 1), (78, 78), (-70, -110)), "btn_close"),
    ])
    return node("Win_PlanetWindow", stretch(), [
        {"type": "WindowInfo", "windowType": 0, "openAnimType": 0, "closeAnimType": 0, "animTime": 0.3,
         "group": 0},
        {"type": "CanvasGroup"},
        {"type": "PlanetWindow"},
    ], [root])


def sign_rows():
    with open(os.path.join(ROOT, "tables", "sign.txt"), encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip()]
    return max(len(lines) - 2, 0)


def sign_window():
    def tile(day, pos, wide=False):
        w = 560 if wide else 180
        return node("Day%d" % day, centre((w, 230), pos), [], [
            node("txt_bg", rect((0, 1), (1, 1), (0, 44), (0, -22)), [image("", HEADER)], [
                node("txtCount", stretch(), text("Day %d" % day, 28, bold=True)),
            ]),
            node("bg", rect((0, 0), (1, 1), (0, -44), (0, -22)), [image("", "#CCE3FF", raycast=True)], [
                node("icon", centre((100, 100), (0, 26)), [image("icon_diamond")]),
                node("txtCount", rect((0, 0), (1, 0), (-8, 56), (0, 32)), text("", 21, "#1B2238", bold=True)),
                node("Waiting", stretch(), [image("", "#0C1626A0")], active=False),
            ]),
            node("Get", stretch(), [image("", "#0C162680")], [
                node("Check", centre((120, 60), (0, -10)), text("Get", 40, "#7CF29A", bold=True, key="Get")),
            ], active=False),
            button("Re-signing", rect((0, 0), (1, 0), (-20, 50), (0, 30)), "btn_green", label="Re-signing",
                   key="Re-signing", size=22, active=False),
        ])
    n = max(sign_rows(), 7)
    rows = []
    days = list(range(1, n + 1))
    y = 300
    while days:
        take, days = days[:3], days[3:]
        wide = len(take) == 1
        xs = [0] if wide else [(i - (len(take) - 1) / 2) * 190 for i in range(len(take))]
        rows.append(node("Row%d" % (len(rows) + 1), centre((600, 230), (0, y)),
                         [], [tile(d, (x, 0), wide) for d, x in zip(take, xs)]))
        y -= 250
    bg = panel((640, 1060), (0, 0), "Daily Rewards", [])
    boost = node("Boost", centre((600, 800), (0, -20)), [], rows)
    return window("SignWindow", [back_close(), bg, boost])


def main():
    files = {
        os.path.join(UI, "Win_SpinWindow.json"): spin_window(),
        os.path.join(UI, "Win_SettingWindow.json"): setting_window(),
        os.path.join(UI, "Win_LanguageWindow.json"): language_window(),
        os.path.join(UI, "Win_RateWindow.json"): rate_window(),
        os.path.join(UI, "Win_PlanetWindow.json"): planet_window(),
        os.path.join(UI, "Win_SignWindow.json"): sign_window(),
    }
    changed = [p for p, tree in files.items() if write(p, tree)]
    print("%d templates, %d changed" % (len(files), len(changed)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
