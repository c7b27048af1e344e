"""Painting with the mouse under Wine: a drag across the blank picture with the brush lays a dark
stroke along the path (and nowhere else), Ctrl+Z takes it away again, and a drag with the eraser over a
stroke brings the paper back."""
import os
import sys
import time

from harness import CLEAR_CANVAS, Session, parse_args, wait_until

MAIN = "990717WClass"
WM_COMMAND = 0x0111
BRUSH, ERASER = 50023, 50027
WHITE = (255, 255, 255)


def write_settings(stage):
    with open(os.path.join(stage, "TESSEL.INI"), "w", newline="\r\n") as f:
        f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + CLEAR_CANVAS)


def undo(s):
    """Ctrl+Z, with the key held long enough for the program to see it."""
    s.xdotool("keydown", "ctrl")
    time.sleep(0.2)
    s.xdotool("key", "z")
    time.sleep(0.2)
    s.xdotool("keyup", "ctrl")


def dark(p):
    return max(p) < 120


def main():
    args = parse_args()
    with Session(args) as s:
        sw, sh = (int(v) for v in s.size.split("x"))
        cx, cy = sw // 2, sh // 2
        write_settings(s.stage)
        proc = s.start("pintara6.exe")
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: s.screenshot("paint_blank.png").pixel(cx, cy) == WHITE, timeout=30, step=0.5), \
            "no white canvas"
        s.post(MAIN, WM_COMMAND, BRUSH)
        time.sleep(0.5)

        # a horizontal drag of 200 pixels across the middle
        y = cy - 60
        s.drag([(cx - 100 + 10 * i, y) for i in range(21)], pause=0.03)
        path = range(cx - 80, cx + 81, 20)
        img = s.screenshot_when(lambda img: all(dark(img.pixel(x, y)) for x in path), "paint_stroke.png")
        on = [img.pixel(x, y) for x in path]
        assert all(dark(p) for p in on), f"the stroke is not along the path: {on}"
        assert img.pixel(cx, y + 40) == WHITE, f"paint away from the path: {img.pixel(cx, y + 40)}"
        assert img.pixel(cx + 150, y) == WHITE, "the stroke ran past the end of the drag"

        # Ctrl+Z undoes the stroke as one step
        undo(s)
        assert wait_until(lambda: s.screenshot("paint_undone.png").pixel(cx, y) == WHITE, timeout=30, step=0.3), \
            "undo left the stroke"

        # paint again, then erase across its middle with the eraser (chosen once the stroke is on the
        # screen: a posted command overtakes mouse input still waiting in the queue)
        s.drag([(cx - 100 + 10 * i, y) for i in range(21)], pause=0.03)
        assert wait_until(lambda: all(dark(s.screenshot("paint_again.png").pixel(x, y)) for x in (cx - 80, cx, cx + 80)),
                          timeout=30, step=0.5), "the second stroke did not show"
        s.post(MAIN, WM_COMMAND, ERASER)
        time.sleep(0.5)
        s.drag([(cx, y - 30 + 5 * i) for i in range(13)], pause=0.03)
        img = s.screenshot_when(lambda img: not dark(img.pixel(cx, y)), "paint_erased.png")
        assert dark(img.pixel(cx - 60, y)), "the eraser took the whole stroke"
        assert not dark(img.pixel(cx, y)), f"the eraser left the stroke: {img.pixel(cx, y)}"

        proc.kill()
    return 0


if __name__ == "__main__":
    sys.exit(main())
