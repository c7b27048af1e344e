"""Selection tools on the canvas under Wine, with the mouse: a rectangle dragged with the rectangle
selection (its ants march), a brush stroke across it that paints only inside, the bucket filling the
selected part only, and a gradient dragged inside it."""
import sys
import time

from harness import Session, parse_args, wait_until
from test_paint_strokes import dark, write_settings

MAIN = "990717WClass"
WM_COMMAND = 0x0111
SELECT_RECT, BRUSH, BUCKET, GRADIENT = 40027, 50023, 50024, 50018
WHITE = (255, 255, 255)


def main():
    args = parse_args()
    with Session(args) as s:
        sw, sh = (int(v) for v in s.size.split("x"))
        cx, cy = sw // 2, sh // 2
        write_settings(s.stage)
        proc = s.start("pintara6.exe")
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: s.screenshot("canvas_blank.png").pixel(cx, cy) == WHITE, timeout=30, step=0.5), \
            "no white canvas"

        # a rectangle selection 120 x 80 around the middle
        left, top, right, bottom = cx - 60, cy - 40, cx + 60, cy + 40
        s.post(MAIN, WM_COMMAND, SELECT_RECT)
        time.sleep(0.5)
        s.drag([(left + (right - left) * i // 10, top + (bottom - top) * i // 10) for i in range(11)], pause=0.03)
        # (the outline may lie a pixel from the pointer's place: Wine puts the drawing of a bordered
        # window one pixel off the client coordinates its mouse messages carry)
        def edge(img):
            return [img.pixel(x, y) for y in (top - 1, top, top + 1) for x in range(left + 5, right - 5)]

        def ants(pixels):
            return pixels.count((0, 0, 0)) > 30 and pixels.count(WHITE) > 30
        first = edge(s.screenshot_until(lambda img: ants(edge(img)), "canvas_selected.png", timeout=30))
        assert ants(first), "no ants along the selection's top edge"
        # (a loaded machine may hold the ants' timer back a while)
        assert wait_until(lambda: edge(s.screenshot("canvas_ants_marched.png")) != first, timeout=20, step=0.3), \
            "the ants do not march"

        # a brush stroke across the whole canvas paints only inside the selection
        s.post(MAIN, WM_COMMAND, BRUSH)
        time.sleep(0.5)
        s.drag([(cx - 200 + 20 * i, cy) for i in range(21)], pause=0.03)
        img = s.screenshot_when(lambda img: dark(img.pixel(cx, cy)), "canvas_brush_in_selection.png")
        assert dark(img.pixel(cx, cy)), f"no paint inside the selection: {img.pixel(cx, cy)}"
        for x in (cx - 150, cx - 80, cx + 80, cx + 150):
            assert img.pixel(x, cy) == WHITE, f"paint outside the selection at {x}: {img.pixel(x, cy)}"

        # the bucket fills the white of the selection, not the rest of the picture
        s.post(MAIN, WM_COMMAND, BUCKET)
        time.sleep(0.5)
        s.click(cx + 30, cy + 25)
        img = s.screenshot_when(lambda img: dark(img.pixel(cx + 30, cy + 25)), "canvas_bucket.png")
        assert dark(img.pixel(cx + 30, cy + 25)), f"the bucket did not fill: {img.pixel(cx + 30, cy + 25)}"
        assert img.pixel(cx + 100, cy + 25) == WHITE, "the bucket ran out of the selection"

        # a gradient dragged inside the selection: light and dark ends within it, white outside
        s.post(MAIN, WM_COMMAND, GRADIENT)
        time.sleep(0.5)
        s.drag([(left + 5 + 11 * i, top + 10) for i in range(11)], pause=0.03)
        img = s.screenshot_when(lambda img: img.pixel(left + 2, top + 10) != img.pixel(right - 3, top + 10),
                                "canvas_gradient.png")
        assert img.pixel(left + 2, top + 10) != img.pixel(right - 3, top + 10), "no gradient inside the selection"
        assert img.pixel(right + 20, top + 10) == WHITE, "the gradient ran out of the selection"

        proc.kill()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
