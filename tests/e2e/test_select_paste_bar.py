"""The floating picture's bar with the mouse under Wine: a brush stroke is selected, copied and pasted,
the floating copy is dragged across the canvas, turned a quarter with the bar's first button, made
larger by a corner handle after the size button put the handles out, dropped into the layer with
Enter, and taken out again with one Ctrl+Z."""
import sys
import time

from harness import Session, parse_args, wait_until
from test_paint_strokes import dark, undo, write_settings
from test_select_screen import ctrl
from test_shell_documents import canvas_box

MAIN = "990717WClass"
WM_COMMAND = 0x0111
SELECT_RECT, BRUSH = 40027, 50023
WHITE = (255, 255, 255)
BAR = (0x24, 0x31, 0x42)
TURN, SIZE = 0, 4


def bar_button(img, box, index):
    """The screen centre of a button of the paste bar, found by the bar's colour over the canvas."""
    left, top, right, bottom = box
    spots = [(x, y) for y in range(top, bottom) for x in range(left, right) if img.pixel(x, y) == BAR]
    assert len(spots) > 50, "no paste bar over the canvas"
    bar_left, bar_top = min(x for x, _ in spots) - 1, min(y for _, y in spots) - 1   # inside its rim
    return bar_left + 3 + index * 26 + 12, bar_top + 3 + 12


def main():
    args = parse_args()
    with Session(args) as s:
        sw, sh = (int(v) for v in s.size.split("x"))
        centre = (sw // 2, sh // 2)
        write_settings(s.stage)
        proc = s.start("pintara6.exe")
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: s.screenshot("bar_blank.png").pixel(*centre) == WHITE, timeout=40, step=0.5), \
            "no white canvas"
        def size(box):
            return box[2] - box[0], box[3] - box[1]
        box = canvas_box(s.screenshot_until(lambda img: size(canvas_box(img, centre)) == (600, 400), "bar_blank.png"),
                         centre)
        assert size(box) == (600, 400), f"canvas is not 600 x 400: {box}"

        def at(x, y):
            """Screen point of a picture point (the view shows the picture 1:1)."""
            return box[0] + x, box[1] + y

        # a level stroke along y = 60 from x = 40 to 140, and a selection of 140 x 40 around it
        s.post(MAIN, WM_COMMAND, BRUSH)
        time.sleep(0.5)
        s.drag([at(40 + 10 * i, 60) for i in range(11)], pause=0.03)
        # (the tool is changed once the stroke shows: a posted command overtakes mouse input still queued)
        assert wait_until(lambda: dark(s.screenshot("bar_stroke.png").pixel(*at(130, 60))), timeout=30, step=0.5), \
            "the stroke did not show"
        s.post(MAIN, WM_COMMAND, SELECT_RECT)
        time.sleep(0.5)
        s.drag([at(20 + 14 * i, 40 + 4 * i) for i in range(10)] + [at(159, 79)], pause=0.03)
        time.sleep(0.5)
        ctrl(s, "c")
        time.sleep(0.3)
        ctrl(s, "v")
        time.sleep(0.8)

        # the copy floats at the picture's top-left; dragged by its middle to (200, 150)
        s.drag([at(70, 20), at(170, 90), at(270, 170)], pause=0.05)
        img = s.screenshot_when(lambda img: dark(img.pixel(*at(270, 170))), "bar_moved.png")
        assert dark(img.pixel(*at(270, 170))), f"the copy did not follow the drag: {img.pixel(*at(270, 170))}"
        assert img.pixel(*at(70, 20)) == WHITE, "the copy stayed where it was pasted"

        # the first button turns it a quarter about its middle: the stroke stands upright
        s.click(*bar_button(img, box, TURN))
        img = s.screenshot_when(lambda img: dark(img.pixel(*at(270, 140))) and dark(img.pixel(*at(270, 200))),
                                "bar_turned.png")
        assert dark(img.pixel(*at(270, 140))) and dark(img.pixel(*at(270, 200))), "the stroke was not turned upright"
        assert img.pixel(*at(230, 170)) == WHITE and img.pixel(*at(310, 170)) == WHITE, "the level stroke is left"

        # the size button puts the handles out; the bottom-right one dragged 40 pixels out doubles the
        # picture (a corner keeps its proportions): now 80 x 280 from (250, 100)
        s.click(*bar_button(img, box, SIZE))
        time.sleep(0.6)
        s.drag([at(290, 240), at(310, 260), at(330, 280)], pause=0.05)
        img = s.screenshot_when(lambda img: dark(img.pixel(*at(289, 320))), "bar_sized.png")
        assert dark(img.pixel(*at(289, 320))), f"the picture did not grow: {img.pixel(*at(289, 320))}"

        # Enter drops it into the layer: the bar goes, the stroke stays; one Ctrl+Z takes it out again
        s.key("Return")
        img = s.screenshot_when(lambda img: img.count(lambda p: p == BAR, box) == 0, "bar_dropped.png")
        assert img.count(lambda p: p == BAR, box) == 0, "the bar is left after Enter"
        assert dark(img.pixel(*at(289, 320))), "the dropped picture is not in the layer"
        undo(s)
        assert wait_until(lambda: s.screenshot("bar_undone.png").pixel(*at(289, 320)) == WHITE, timeout=30,
                          step=0.3), "Ctrl+Z left the dropped picture"
        assert dark(s.screenshot("bar_undone.png").pixel(*at(90, 60))), "Ctrl+Z took the first stroke too"

        proc.kill()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
