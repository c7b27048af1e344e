"""A lesson that types text, played from the command line under Wine: the player's thread chooses the
text tool, places the insertion point, types a word in a larger font and chooses the brush, and the
word stands on the canvas, put into the layer."""
import os
import struct
import sys

from harness import CLEAR_CANVAS, Session, parse_args, wait_until
from lesson_file import Lesson

MAIN = "990717WClass"
TEXT_TOOL, BRUSH = 215, 50023
KEY_DOWN, LEFT_DOWN, LEFT_UP = 0x100, 0x201, 0x202
WHITE = (255, 255, 255)


def typing_lesson(path, x, y, word):
    lesson = Lesson(600, 400).colours(0x000000, 0xFFFFFF)
    lesson.add(8, struct.pack("<I", TEXT_TOOL)).add(14, bytes([36]))
    lesson.pointer(LEFT_DOWN, x, y).pointer(LEFT_UP, x, y)
    for c in word:
        lesson.add(3, struct.pack("<II", KEY_DOWN, ord(c)))
    lesson.add(8, struct.pack("<I", BRUSH)).write(path)


def main():
    args = parse_args()
    with Session(args) as s:
        sw, sh = (int(v) for v in s.size.split("x"))
        cx, cy = sw // 2, sh // 2
        with open(os.path.join(s.stage, "TESSEL.INI"), "w", newline="\r\n") as f:
            f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + CLEAR_CANVAS)
        path = os.path.join(s.log_dir, "typed word.tur")
        # the 600 x 400 picture lies in the middle of the screen: (100, 150) of it is left of the middle
        typing_lesson(path, 100, 150, "Brisalo")
        proc = s.start("pintara6.exe", "Z:" + path.replace("/", "\\"))
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: s.screenshot("text_lesson_start.png").pixel(cx, cy + 150) == WHITE, timeout=30,
                          step=0.5), "no white canvas\n" + s.diagnosis()
        # the canvas's top-left: the first pixels that are not the white of the paper, going left and up
        img = s.screenshot("text_lesson_start.png")
        x0 = next(x for x in range(cx, 0, -1) if img.pixel(x - 1, cy + 150) != WHITE)
        y0 = next(y for y in range(cy + 150, 0, -1) if img.pixel(x0 + 2, y - 1) != WHITE)
        left, top = x0 + 100, y0 + 150
        word = (left - 4, top - 4, left + 200, top + 60)

        def dark_columns(name):
            img = s.screenshot(name)
            return sum(any(max(img.pixel(x, y)) < 100 for y in range(word[1], word[3], 2))
                       for x in range(word[0], word[2]))
        # the whole word, about 160 pixels long at 36 points, is there once the lesson has ended
        assert wait_until(lambda: dark_columns("text_lesson_played.png") > 110, timeout=60, step=1.0), \
            "the lesson's word is not on the canvas\n" + s.diagnosis()
        # nothing of it lies left of or above the insertion point
        img = s.screenshot("text_lesson_edges.png")
        assert all(img.pixel(left - 3, y) == WHITE for y in range(top, top + 50)), "text left of the insertion point"
        assert all(img.pixel(x, top - 3) == WHITE for x in range(left, left + 150)), "text above the insertion point"
        proc.kill()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
