"""Selections on screen under Wine: Ctrl+A puts marching ants around the canvas, Ctrl+C and Ctrl+V float
a copy of the picture over it with the paste bar, a drag on the picture moves it, Escape throws it away
and Ctrl+D drops the selection."""
import os
import sys
import time

from harness import Session, parse_args, wait_until
from test_shell_documents import canvas_box, write_settings

MAIN = "990717WClass"
WM_CLOSE = 0x0010
WHITE, BLACK = (255, 255, 255), (0, 0, 0)


def edge_colours(img, box):
    """How many black and white pixels the canvas's top edge row has."""
    left, top, right, _ = box
    row = [img.pixel(x, top) for x in range(left, right)]
    return row.count(BLACK), row.count(WHITE)


def ctrl(s, key):
    """Ctrl held with a key as a person types it: the shortcuts read Ctrl when the key comes up."""
    s.xdotool("keydown", "ctrl")
    time.sleep(0.15)
    s.key(key)
    time.sleep(0.15)
    s.xdotool("keyup", "ctrl")


def main():
    args = parse_args()
    with Session(args) as s:
        sw, sh = (int(v) for v in s.size.split("x"))
        centre = (sw // 2, sh // 2)
        write_settings(s.stage, 0)
        proc = s.start("pintara6.exe")
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: s.screenshot("select_blank.png").pixel(*centre) == WHITE, timeout=40, step=0.5), \
            "the blank picture did not appear"
        def size(box):
            return box[2] - box[0], box[3] - box[1]
        img = s.screenshot_until(lambda img: size(canvas_box(img, centre)) == (600, 400), "select_blank.png")
        box = canvas_box(img, centre)
        assert size(box) == (600, 400), f"canvas is not 600 x 400: {box}"
        black, white = edge_colours(img, box)
        assert black == 0, "ants before anything is selected"

        # select all: black and white dashes along the canvas's edge
        ctrl(s, "a")
        img = s.screenshot_when(lambda img: min(edge_colours(img, box)) > 100, "select_all.png")
        black, white = edge_colours(img, box)
        assert black > 100 and white > 100, f"no ants along the top edge ({black} black, {white} white)"
        inner = img.pixel(centre[0], box[1] + 5)
        assert inner == WHITE, f"the ants reach into the picture: {inner}"

        # copy and paste: the picture floats with its bar of six buttons
        ctrl(s, "c")
        time.sleep(0.3)
        ctrl(s, "v")

        def bar(img):
            return [(x, y) for y in range(box[1], box[1] + 40) for x in range(box[0], box[0] + 200)
                    if img.pixel(x, y) == (0x24, 0x31, 0x42)]
        img = s.screenshot_when(lambda img: len(bar(img)) > 100, "select_paste.png")
        assert len(bar(img)) > 100, "no paste bar over the canvas"

        # drag the floating picture to the right: the canvas's own white shows beside it
        s.drag([(centre[0], centre[1] + 60), (centre[0] + 40, centre[1] + 60), (centre[0] + 120, centre[1] + 60)])

        def frame_moved(img):
            return any(img.pixel(x, centre[1] + 100) == BLACK for x in range(box[0] + 101, box[2]))
        img = s.screenshot_when(frame_moved, "select_paste_moved.png")
        assert frame_moved(img), "the floating picture's frame did not move"

        # Escape throws it away; Ctrl+D drops the selection and its ants
        s.key("Escape")
        time.sleep(0.5)
        ctrl(s, "d")
        img = s.screenshot_when(lambda img: edge_colours(img, box)[0] == 0, "select_none.png")
        black, _ = edge_colours(img, box)
        assert black == 0, f"ants are left after Ctrl+D ({black})"

        s.post(MAIN, WM_CLOSE)
        s.wait_exit(proc, 30)
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
