"""The workspace under Wine: every tool box at its default place on a fresh start (at 1024 x 768 and
1920 x 1080); each tool button selecting its tool (the button stays pressed, the option panel
changes); the size slider changing the width a stroke paints; a colour typed in the colour box
painting the next stroke; Ctrl+Z and Ctrl+Y typed as quick chords and tools picked by their letters;
Print saying that no printer is set up; Tab hiding and bringing back the boxes; and a box dragged by
its title opening where it was left after a restart."""
import os
import struct
import sys
import time

from harness import Session, parse_args, wait_until
from test_shell_documents import message_box_buttons

MAIN = "990717WClass"
WM_CLOSE = 0x0010
PANEL = (232, 236, 241)   # the body of every tool box

# Default places of the boxes (TESSEL.INI keys and their defaults) and a point of each box's body
# that lies in its margin, clear of buttons.
BOXES = {
    "edittools": ((10, 20), (4, 40)),
    "picturebox": ((400, 50), (3, 40)),
    "editbrush": ((400, 220), (3, 40)),
    "optiontools": ((200, 400), (3, 60)),
    "colortools": ((400, 390), (3, 30)),
}
OPTIONS = (200, 400, 400, 760)   # where the option box lies at its default place
PRINT_BUTTON = (781, 90)   # in the picture tool box at its default place
# The editing tool box: 32-pixel buttons in two columns 34 apart, 11 from the box's left, the first
# row 26 below its top; brush is the fifth button (third row, first column).
TOOL_BUTTON = 32


def write_settings(stage, extra=""):
    with open(os.path.join(stage, "TESSEL.INI"), "w", newline="\r\n") as f:
        f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + extra)


def read_settings(stage):
    values = {}
    with open(os.path.join(stage, "TESSEL.INI"), encoding="latin-1") as f:
        for line in f:
            if "=" in line:
                k, v = line.strip().split("=", 1)
                values[k] = v
    return values


def near(a, b, tolerance=6):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def body_at(img, origin, margin):
    return near(img.pixel(origin[0] + margin[0], origin[1] + margin[1]), PANEL)


def start(s):
    proc = s.start("pintara6.exe")
    s.wait_window(MAIN, 30000)
    # the boxes are made by the deferred start; wait until the editing tool box is drawn
    assert wait_until(lambda: body_at(s.screenshot("wait.png"), *BOXES["edittools"]), 20), \
        "the editing tool box never appeared"
    return proc


def ok_button(s, screen_w, screen_h):
    """Centre of the OK button of a one-button message box centred on the screen."""
    with open(os.path.join(s.stage, "res", "tools", "msgbox.img"), "rb") as f:
        head = f.read(26)
    h = abs(struct.unpack("<ii", head[18:26])[1])
    return screen_w // 2, (screen_h - h) // 2 + h - 28


def quit(s, proc, painted=False):
    s.post(MAIN, WM_CLOSE)
    if painted:
        # the picture was painted on: not saved.  No is clicked once the question shows: the box's
        # pale body and its grey No button
        sw, sh = (int(v) for v in s.size.split("x"))
        no = message_box_buttons(s, sw, sh)[1]

        def asked(img):
            r, g, b = img.pixel(sw // 2 - 150, sh // 2 - 20)
            nr, _, nb = img.pixel(no[0] - 30, no[1])
            return r > 200 and g > 200 and b > 180 and abs(nr - nb) < 40 and 60 < nr < 160
        s.screenshot_until(asked, "quit_question.png", timeout=30)
        s.click(*no)
    assert s.wait_exit(proc, 30) == 0, "the program did not end"


def bluish(p):
    return p[2] > p[0] + 40


def tool_button(index):
    """Centre of the editing tool box's button (in the order of the box: 14 media, 8 retouch, 6 more)."""
    group = 0 if index < 14 else 1 if index < 22 else 2
    first = (0, 14, 22)[group]
    row = (0, 7, 11)[group] + (index - first) // 2
    col = (index - first) % 2
    ex, ey = BOXES["edittools"][0]
    return ex + 11 + col * 34 + 16, ey + 26 + row * 34 + group * 10 + 16


def moved(point, dx):
    return point[0] + dx, point[1]


def region(img, box):
    x0, y0, x1, y1 = box
    return bytes(b for y in range(y0, y1, 3) for x in range(x0, x1, 3) for b in img.pixel(x, y))


def dark_run(img, x, y0, y1):
    """The number of dark pixels down a column: the width of a stroke across it."""
    return sum(1 for y in range(y0, y1) if max(img.pixel(x, y)) < 100)


def away(s):
    """The pointer off the canvas, so that the program's own cursor is not in the picture."""
    s.xdotool("mousemove", 1010, 750)
    time.sleep(0.6)


def main():
    args = parse_args()
    with Session(args) as s:
        write_settings(s.stage)
        proc = start(s)
        img = s.screenshot("workspace_1024.png")
        for name, (origin, margin) in BOXES.items():
            assert body_at(img, origin, margin), f"the {name} box is not at its default place {origin}"
        # with the first picture open, Save can be used: its floppy is blue, not greyed
        assert bluish(img.pixel(473, 93)), f"Save is greyed with a picture open: {img.pixel(473, 93)}"

        # every tool button: pressed, it stays pressed and the option panel shows that tool's options
        before = region(img, OPTIONS)
        for i in range(28):
            x, y = tool_button(i)
            s.click(x, y)
            away(s)
            img = s.screenshot(f"tool_{i}.png")
            if i != 24:   # the selection button opens the selection's options; its kinds are the tools
                assert bluish(img.pixel(x - 15, y)), f"tool button {i} is not shown pressed"
            now = region(img, OPTIONS)
            assert now != before, f"tool button {i} left the option panel as it was"
            before = now
        s.screenshot("last_tool.png")

        # the brush: a stroke at the smallest size, then one at the largest (the size slider's ends),
        # in the part of the canvas no box covers
        s.click(*tool_button(4))
        groove_y = 400 + 52 + 25
        s.click(224, groove_y)
        s.drag([(640 + 10 * i, 240) for i in range(16)], pause=0.03)
        s.click(376, groove_y)
        s.drag([(640 + 10 * i, 320) for i in range(16)], pause=0.03)
        away(s)
        img = s.screenshot("sizes.png")
        thin, thick = dark_run(img, 715, 215, 265), dark_run(img, 715, 280, 370)
        assert 0 < thin < 6 and thick > 3 * thin, f"the size slider did not change the stroke: {thin} then {thick}"

        # a green typed in the colour box paints the next stroke
        cx, cy = BOXES["colortools"][0]
        for field, value in ((0, "0"), (1, "160"), (2, "0")):
            s.click(cx + 158 + 30, cy + 20 + 74 + field * 24 + 10)
            s.key("ctrl+a")
            s.type(value)
            s.key("Return")
        s.click(224 + 60, groove_y)   # a middle size
        s.drag([(700 + 10 * i, 480) for i in range(10)], pause=0.03)
        away(s)
        img = s.screenshot("green.png")
        r, g, b = img.pixel(745, 480)
        assert g > 120 and r < 60 and b < 60, f"the stroke is not the colour typed: {(r, g, b)}"

        # Ctrl+Z takes the stroke away and Ctrl+Y brings it back, each typed as one quick chord
        s.key("ctrl+z")
        assert wait_until(lambda: s.screenshot("undone.png").pixel(745, 480) == (255, 255, 255), 10), \
            "Ctrl+Z left the stroke"
        s.key("ctrl+y")
        assert wait_until(lambda: s.screenshot("redone.png").pixel(745, 480) != (255, 255, 255), 10), \
            "Ctrl+Y did not bring the stroke back"
        s.key("ctrl+z")
        assert wait_until(lambda: s.screenshot("undone_again.png").pixel(745, 480) == (255, 255, 255), 10), \
            "the second Ctrl+Z left the stroke"
        # a tool's letter typed quickly picks it: E the eraser, B the brush again
        s.key("e")
        assert wait_until(lambda: bluish(s.screenshot("eraser_key.png").pixel(*moved(tool_button(9), -15))), 5), \
            "E did not pick the eraser"
        s.key("b")
        assert wait_until(lambda: bluish(s.screenshot("brush_key.png").pixel(*moved(tool_button(4), -15))), 5), \
            "B did not pick the brush"

        # Print: without a printer the program says so in its own box (where the system has a printer
        # its Print dialog comes instead, and is cancelled)
        ok = ok_button(s, 1024, 768)
        under = s.screenshot("before_print.png").pixel(*ok)
        s.click(*PRINT_BUTTON)

        def answered():
            if s.window_exists("#32770"):
                return "dialog"
            p = s.screenshot("print.png").pixel(*ok)
            return "box" if bluish(p) and p != under else None
        got = wait_until(answered, 15)
        assert got, "Print showed neither the Print dialog nor a message"
        if got == "dialog":
            s.key("Escape")
        else:
            s.click(*ok)
        assert wait_until(lambda: s.screenshot("printed.png").pixel(*ok) == under, 10), "the print message stayed"

        # Tab hides every box, Tab again brings them back
        s.key("Tab")
        img = s.screenshot_when(lambda img: not any(body_at(img, *place) for place in BOXES.values()),
                                "boxes_hidden.png")
        for name, (origin, margin) in BOXES.items():
            assert not body_at(img, origin, margin), f"Tab left the {name} box on the screen"
        s.key("Tab")
        img = s.screenshot_when(lambda img: all(body_at(img, *place) for place in BOXES.values()), "boxes_back.png")
        for name, (origin, margin) in BOXES.items():
            assert body_at(img, origin, margin), f"the second Tab did not bring back the {name} box"

        # dragged by its title, the editing tool box keeps its new place after a restart
        ex, ey = BOXES["edittools"][0]
        s.drag([(ex + 20, ey + 8), (ex + 120, ey + 108), (ex + 290, ey + 308)])
        expected = (ex + 270, ey + 300)
        assert wait_until(lambda: body_at(s.screenshot("moved.png"), expected, (8, 60)), 30, step=0.5), \
            "the box did not follow its title"
        quit(s, proc, painted=True)
        kept = tuple(int(v) for v in read_settings(s.stage)["edittoolsorg"].split(","))
        assert near(kept, expected, 3), f"the box was left at {expected}, the settings keep {kept}"
        proc = s.start("pintara6.exe")
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: body_at(s.screenshot("restarted.png"), kept, BOXES["edittools"][1]), 20), \
            "after a restart the box is not where it was left"
        assert not body_at(s.screenshot("restarted.png"), *BOXES["edittools"])
        quit(s, proc)

    # the large screen: the same places, nothing scaled
    with Session(args, size="1920x1080") as s:
        write_settings(s.stage)
        proc = start(s)
        img = s.screenshot("workspace_1920.png")
        for name, (origin, margin) in BOXES.items():
            assert body_at(img, origin, margin), f"the {name} box is not at its default place on a large screen"
        quit(s, proc)
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
