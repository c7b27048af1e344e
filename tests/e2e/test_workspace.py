"""The workspace under Wine: every tool box at its default place on a fresh start (at 1024 x 768 and
1920 x 1080), the tool buttons pressed with the mouse staying pressed, Tab hiding and bringing back
the boxes, and a box dragged by its title opening where it was left after a restart."""
import os
import sys
import time

from harness import Session, parse_args, wait_until

MAIN = "990717WClass"
WM_CLOSE = 0x0010
PANEL = (232, 236, 241)   # the body of every tool box

# Default places of the boxes (TESSEL.INI keys and their defaults) and a point of each box's body
# that lies in its margin, clear of buttons.
BOXES = {
    "edittools": ((10, 20), (4, 40)),
    "picturebox": ((400, 50), (3, 40)),
}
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


def quit(s, proc):
    s.post(MAIN, WM_CLOSE)
    assert s.wait_exit(proc, 30) == 0, "the program did not end"


def bluish(p):
    return p[2] > p[0] + 40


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

        # the brush button: pressed, it stays pressed; another tool takes over
        ex, ey = BOXES["edittools"][0]
        brush = (ex + 11 + TOOL_BUTTON // 2, ey + 26 + 2 * 34 + TOOL_BUTTON // 2)
        pencil = (ex + 11 + TOOL_BUTTON // 2, ey + 26 + TOOL_BUTTON // 2)
        s.click(*pencil)
        s.click(*brush)
        s.xdotool("mousemove", 700, 700)
        time.sleep(0.5)
        img = s.screenshot("brush_pressed.png")
        assert bluish(img.pixel(brush[0] - 15, brush[1])), "the brush button is not shown pressed"
        assert not bluish(img.pixel(pencil[0] - 15, pencil[1])), "the pencil button stayed pressed"

        # Tab hides every box, Tab again brings them back
        s.key("Tab")
        time.sleep(0.5)
        img = s.screenshot("boxes_hidden.png")
        for name, (origin, margin) in BOXES.items():
            assert not body_at(img, origin, margin), f"Tab left the {name} box on the screen"
        s.key("Tab")
        time.sleep(0.5)
        img = s.screenshot("boxes_back.png")
        for name, (origin, margin) in BOXES.items():
            assert body_at(img, origin, margin), f"the second Tab did not bring back the {name} box"

        # dragged by its title, the editing tool box keeps its new place after a restart
        s.drag([(ex + 20, ey + 8), (ex + 120, ey + 108), (ex + 290, ey + 308)])
        time.sleep(0.5)
        expected = (ex + 270, ey + 300)
        assert wait_until(lambda: body_at(s.screenshot("moved.png"), expected, (8, 60)), 5), \
            "the box did not follow its title"
        quit(s, proc)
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
