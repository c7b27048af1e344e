"""Pictures in the program under Wine: a PNG named on the command line opens as a picture, Save As
through the system's dialog writes it as another type, the Canvas Size dialog takes typed sizes and
an anchor, the layer transform moves the picture by a drag and Enter, and a flip by its shortcut;
a drag from beyond the picture turns it; Ctrl+Z takes each back."""
import math
import os
import subprocess
import sys
import time

from harness import CLEAR_CANVAS, Image, Session, parse_args, passes, wait_until

MAIN = "990717WClass"
WM_COMMAND = 0x0111
SAVE_AS, CANVAS_SIZE = 57604, 33102
ORANGE_TOP = (255, 165, 0)


def make_picture(path):
    """320 × 200: orange above, navy below, a white disc in the middle."""
    subprocess.run(["convert", "-size", "320x200", "gradient:orange-navy", "-fill", "white",
                    "-draw", "circle 160,100 160,40", path], check=True)


def chord(s, modifiers, key):
    """A shortcut as a person types it: the modifiers held, the key, then the modifiers let go.  (xdotool's
    "ctrl+t" sends all four events at once, faster than Wine follows the modifiers' state.)"""
    for m in modifiers:
        s.xdotool("keydown", m)
    time.sleep(0.2)
    s.key(key)
    time.sleep(0.2)
    for m in reversed(modifiers):
        s.xdotool("keyup", m)


def readable(path):
    """Whether the picture file is there and whole (a writer may still be at it)."""
    try:
        Image(path)
        return True
    except (OSError, subprocess.CalledProcessError, IndexError, ValueError):
        return False


def close(a, b, tolerance=24):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def main():
    args = parse_args()
    with Session(args) as s:
        with open(os.path.join(s.stage, "TESSEL.INI"), "w", newline="\r\n") as f:
            f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + CLEAR_CANVAS)
        picture = os.path.join(s.stage, "sunset.png")
        make_picture(picture)
        for old in ("sunset.tif",):
            if os.path.exists(os.path.join(s.stage, old)):
                os.remove(os.path.join(s.stage, old))
        s.start("pintara6.exe", "sunset.png", cwd=s.stage)
        s.wait_window(MAIN)

        # the picture in its window, 320 × 200 at 1:1, its top row orange
        def opened(img):
            disc = find_disc(img)
            assert disc, "the white disc of the opened picture is not on the screen"
            box = framed_canvas(img, disc)
            assert (box[2] - box[0], box[3] - box[1]) == (320, 200), f"canvas {box}"
            assert close(img.pixel(box[0] + 5, box[1] + 1), ORANGE_TOP), img.pixel(box[0] + 5, box[1] + 1)
            return disc, box
        disc, box = opened(s.screenshot_when(passes(opened), "opened.png", timeout=40))

        # Save As: TIFF chosen in the dialog's type list, the name typed without an extension
        s.post(MAIN, WM_COMMAND, SAVE_AS)
        assert wait_until(lambda: s.window_exists("#32770"), 20), "no Save dialog"
        time.sleep(1)
        s.key("alt+t")
        s.key("Down", "Down")          # VESK File -> Bitmap -> TIFF
        s.key("alt+n")
        s.type("sunset")
        s.key("Return")
        tif = os.path.join(s.stage, "sunset.tif")
        assert wait_until(lambda: readable(tif), 30, step=0.5), "no sunset.tif written"
        saved = Image(tif)
        assert (saved.width, saved.height) == (320, 200)
        assert close(saved.pixel(160, 100), (255, 255, 255), 0) and close(saved.pixel(5, 1), ORANGE_TOP)

        # Canvas Size: 400 wide (typed over the selected width), 300 high, the picture kept at the
        # top left.  The dialog (320 × 254) is centred on the screen.
        sw, sh = map(int, args.size.split("x"))
        dx, dy = (sw - 320) // 2, (sh - 254) // 2
        # (typed once the dialog shows: keys sent before it opens would reach the canvas)
        spots = [(dx + 20 + 28 * i, dy + 30 + 20 * j) for i in range(10) for j in range(10)]
        before = s.screenshot("before_canvas_size.png")
        s.post(MAIN, WM_COMMAND, CANVAS_SIZE)
        s.screenshot_when(lambda img: sum(img.pixel(*p) != before.pixel(*p) for p in spots) > len(spots) // 2,
                          "canvas_size.png")
        s.type("400")
        s.click(dx + 124, dy + 106)   # the height field
        s.key("ctrl+a")
        s.type("300")
        s.click(dx + 96, dy + 136)    # the anchor grid's top-left cell
        s.key("Return")

        def grown(img):
            disc_after = find_disc(img)
            assert disc_after, "the picture is gone after the canvas size"
            frame = framed_canvas(img, disc_after)
            assert (frame[2] - frame[0], frame[3] - frame[1]) == (400, 300), f"canvas after resize {frame}"
            assert disc_after[0] - frame[0] == disc[0] - box[0], "the picture did not stay at the left"
            return disc_after, frame
        disc_after, frame = grown(s.screenshot_when(passes(grown), "canvas_grown.png"))

        # Ctrl+T, a drag inside the outline 40 right and 30 down, Enter
        chord(s, ["ctrl"], "t")
        time.sleep(1)
        cx, cy = disc_after
        s.drag([(cx, cy), (cx + 20, cy + 15), (cx + 40, cy + 30)])
        s.key("Return")

        def transformed(img):
            moved = find_disc(img)
            assert moved and (moved[0] - cx, moved[1] - cy) == (40, 30), f"disc at {moved}, was {(cx, cy)}"
        transformed(s.screenshot_when(passes(transformed), "transformed.png"))

        # a vertical flip by its shortcut puts navy at the top of the picture
        chord(s, ["ctrl", "shift"], "v")

        def flipped(img):
            # the picture now stands 300 - 200 - 30 = 70 below the canvas top
            top = img.pixel(frame[0] + 100, frame[1] + 75)
            assert top[2] > 80 and top[0] < 60, f"not flipped: {top}"
        img = s.screenshot_when(passes(flipped), "flipped.png")
        flipped(img)

        # a quarter turn by a drag that starts on the desk beyond the picture and goes round the
        # layer's centre: the layer stands upright about the disc, its old top-left corner now empty
        at = find_disc(img)
        assert at, "no disc after the flip"
        mx, my = at
        chord(s, ["ctrl"], "t")
        time.sleep(1)
        radius = frame[2] + 40 - mx
        s.drag([(mx + round(radius * math.cos(a * math.pi / 16)), my + round(radius * math.sin(a * math.pi / 16)))
                for a in range(9)], pause=0.05)
        s.key("Return")

        def turned(img):
            disc = find_disc(img)
            assert disc and abs(disc[0] - mx) <= 2 and abs(disc[1] - my) <= 2, f"disc at {disc}, was {at}"
            corner = img.pixel(mx - 150, my - 90)
            assert not (corner[2] > 80 and corner[0] < 60), f"the layer's old corner is still painted: {corner}"
            # turned clockwise, the navy top of the flipped picture is now its right side
            edge = img.pixel(mx + 90, my - 150)
            assert edge[2] > 80 and edge[0] < 60, f"the turned layer does not reach above the disc: {edge}"
        turned(s.screenshot_when(passes(turned), "turned.png"))

        # undo four times: the turn, the flip, the transform, the canvas size
        for _ in range(4):
            chord(s, ["ctrl"], "z")
            time.sleep(1.5)

        def undone(img):
            back = find_disc(img)
            assert back, "no picture after undo"
            frame = framed_canvas(img, back)
            assert (frame[2] - frame[0], frame[3] - frame[1]) == (320, 200), f"undo left {frame}"
        undone(s.screenshot_when(passes(undone), "undone.png"))
    return 0


def find_disc(img):
    """Centre of the largest run of white across the screen's middle band, or None."""
    best = None
    for y in range(100, img.height - 100, 4):
        x = 0
        while x < img.width:
            if img.pixel(x, y) == (255, 255, 255):
                start = x
                while x < img.width and img.pixel(x, y) == (255, 255, 255):
                    x += 1
                if 100 <= x - start <= 130 and (best is None or x - start > best[2]):
                    best = ((start + x) // 2, y, x - start)
            x += 1
    if not best:
        return None
    cx, y0, _ = best
    top = y0
    while img.pixel(cx, top - 1) == (255, 255, 255):
        top -= 1
    bottom = y0
    while img.pixel(cx, bottom + 1) == (255, 255, 255):
        bottom += 1
    return cx, (top + bottom + 1) // 2


def framed_canvas(img, inside):
    """The canvas that holds a point: walks out to the black frame around it."""
    x, y = inside
    left = x
    while left > 0 and img.pixel(left - 1, y) != (0, 0, 0):
        left -= 1
    right = x
    while right < img.width - 1 and img.pixel(right, y) != (0, 0, 0):
        right += 1
    top = y
    while top > 0 and img.pixel(left + 2, top - 1) != (0, 0, 0):
        top -= 1
    bottom = y
    while bottom < img.height - 1 and img.pixel(left + 2, bottom) != (0, 0, 0):
        bottom += 1
    return left, top, right, bottom


if __name__ == "__main__":
    sys.exit(main())
