"""Practice under Wine, as a learner does it with the mouse: the pencil sketch that ships (km3) chosen
in the lesson library at the relaxed strictness, "Your turn", the ghost of the teacher's first stroke
on a new paper, that stroke painted along the ghost (the pass sign, then the next ghost), the next one
painted far off (the hint brightens the ghost, the stroke is taken back) until the third miss paints
the teacher's stroke, and the library's line for the lesson and its progress file afterwards.  The
tutorial box's own "Your turn" then takes over a lesson that plays."""
import os
import struct
import time

from harness import CLEAR_CANVAS, Session, parse_args, wait_until
from lesson_file import read_strokes
from test_shell_documents import message_box_buttons
from test_tutorials import MAIN, PANEL, STOP, WM_CLOSE, at, cell as row, dark, greyish, in_library, near, reddish

WHITE = (255, 255, 255)
RECORD, LESSONS, BOX_TURN = at(26, 42), at(170, 42), at(206, 42)
YOUR_TURN = in_library(8 + 66, 232 + 8 + 12)
RELAXED = in_library(8 + 96, 232 + 49)   # the first strictness


def progress_band(index, first_line=1):
    """Where the lines of a lesson's progress line from first_line (0-based) to the third are written."""
    x, y = in_library(8 + 2 + 72, 26 + 2 + index * 66 + 3 + 19 + 13 * first_line)
    # from below the descenders of the line before
    return x, y + 4, x + 150, y + 13 * (3 - first_line)


def ink(p):
    return sum(p) < 600


def green(p):
    return p[1] > 120 and p[1] - p[0] > 50 and p[1] - p[2] > 30


def orange(p):
    return p[0] > 200 and 90 < p[1] < 190 and p[2] < 90


def title_bars(img, x=700):
    """How many document windows show their title bars down the column x (they open cascaded)."""
    def title(p):
        return sum(p) < 200 and p[2] - p[0] > 25
    bars, run = 0, 0
    for y in range(170, 300):   # above the pictures, whose own colours may look alike
        run = run + 1 if title(img.pixel(x, y)) else 0
        bars += run == 8
    return bars


def find_paper(img, width, height, around=None):
    """Top-left of a white area width x height on the screen: the first row whose white run is as
    wide as the paper (the ghost lies further down)."""
    for y in range(60, img.height - height):
        run = 0
        for x in range(0, img.width):
            run = run + 1 if img.pixel(x, y) == WHITE else 0
            if run == width and (x + 1 == img.width or img.pixel(x + 1, y) != WHITE):
                left = x + 1 - width
                if img.pixel(left, y - 1) != WHITE and img.pixel(left, y + height - 1) == WHITE:
                    return left, y
    return None


def count_near(img, points, predicate, reach):
    seen = set()
    for x, y in points:
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                q = (x + dx, y + dy)
                if q not in seen and 0 <= q[0] < img.width and 0 <= q[1] < img.height and predicate(img.pixel(*q)):
                    seen.add(q)
    return len(seen)


def main():
    args = parse_args()
    with Session(args) as s:
        lessons = os.path.join(s.stage, "glib", "tutor")
        lesson = os.path.join(lessons, "km3.tur")
        if not os.path.exists(lesson):
            print("the shipped lessons are not staged")
            raise SystemExit(77)
        progress = [os.path.join(lessons, f"km{n}.prc") for n in (1, 2, 3)]
        for p in progress:
            if os.path.exists(p):
                os.remove(p)
        try:
            run(s, lesson)
        finally:
            for p in progress:
                if os.path.exists(p):
                    os.remove(p)


def run(s, lesson):
    with open(os.path.join(s.stage, "TESSEL.INI"), "w", newline="\r\n") as f:
        f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + CLEAR_CANVAS)
    (width, height), strokes = read_strokes(lesson)
    proc = s.start("pintara6.exe")
    s.wait_window(MAIN, 30000)
    assert wait_until(lambda: near(s.screenshot("wait.png").pixel(*at(4, 50)), PANEL, 6), 20), \
        "the tutorial box never appeared\n" + s.diagnosis()

    # the library: km3 is the third lesson, with nothing practised yet ("163 strokes to practise", one line)
    s.click(*LESSONS)
    assert wait_until(lambda: s.screenshot("library.png").count(ink, progress_band(2, 0)) > 20, 5), \
        "the library did not open with km3's line"
    before = s.screenshot("library.png").count(ink, progress_band(2))
    assert before == 0, f"km3 shows progress before any practice: {before} inked pixels"
    s.click(*row(2))
    time.sleep(0.5)
    s.click(*RELAXED)
    time.sleep(0.3)
    s.click(*YOUR_TURN)

    # a new paper of the lesson's size with the ghost of the first stroke, the library out of the way
    paper = wait_until(lambda: find_paper(s.screenshot("ghost.png"), width, height), 30, 0.5)
    assert paper, "no paper of the lesson's size came up\n" + s.diagnosis()
    left, top = paper

    def screen(points):
        return [(left + x, top + y) for x, y in points]
    first, second, third = screen(strokes[0]), screen(strokes[1]), screen(strokes[2])
    # the middle of the third stroke, away from where the first two begin and end
    third_alone = third[3:-3]
    img = s.screenshot("ghost.png")
    tinted = sum(1 for p in first if img.pixel(*p) != WHITE)
    assert tinted >= 0.8 * len(first), f"the ghost does not lie along the first stroke: {tinted} of {len(first)}"
    assert sum(1 for p in second if img.pixel(*p) != WHITE) < 0.2 * len(second), "the second stroke shows already"

    # the first stroke along the ghost: the pass sign beside its end, the second stroke's ghost
    s.drag(first, pause=0.03)

    def passed():
        img = s.screenshot("pass.png")
        sign = count_near(img, first[-1:], green, 24)
        ghost = sum(1 for p in second if img.pixel(*p) != WHITE)
        return sign > 40 and ghost >= 0.8 * len(second)
    assert wait_until(passed, 10, 0.5), "no pass sign and next ghost after the stroke along the ghost"

    # the second stroke painted far from its ghost: taken back, and the hint shows the missed part
    wrong = [(left + 10 + i * 5, top + 370) for i in range(20)]
    s.drag(wrong, pause=0.03)

    def hinted():
        img = s.screenshot("hint.png")
        return count_near(img, second[::4], orange, 3) > 20 and all(img.pixel(x, y) == WHITE for x, y in wrong[2:-2])
    assert wait_until(hinted, 10, 0.5), "a stroke far from the ghost was not taken back with a hint"
    assert all(s.screenshot("hint.png").pixel(*p) == WHITE for p in third_alone), "the third stroke shows already"

    # two more misses: the teacher paints the stroke, and the third stroke's ghost comes
    s.drag(wrong, pause=0.03)
    time.sleep(1)
    s.drag(wrong, pause=0.03)

    def shown():
        img = s.screenshot("shown.png")
        painted = sum(1 for p in second if img.pixel(*p) != WHITE)
        return painted >= 0.8 * len(second) and count_near(img, second[::4], orange, 3) == 0 and \
            sum(1 for p in third_alone if img.pixel(*p) != WHITE) >= 0.8 * len(third_alone)
    assert wait_until(shown, 10, 0.5), "the third miss did not paint the teacher's stroke and go on"

    # the progress file beside the lesson: stroke 1 at the first try, stroke 2 shown by the teacher
    prc = lesson[:-3] + "prc"
    with open(prc, "rb") as f:
        data = f.read()
    assert data[:4] == b"BPRC", "no progress file beside the lesson"
    count = struct.unpack_from("<I", data, 12)[0]
    assert count >= 3 and data[16:19] == bytes([1, 3, 0]), f"progress kept: {list(data[16:20])}"
    assert data[6] == 0, "the strictness chosen (relaxed) is not the one kept"

    # the library's line for km3 now tells the progress over more lines than before
    s.click(*LESSONS)
    assert wait_until(lambda: s.screenshot("library_after.png").count(ink, progress_band(2)) > 30, 5), \
        "the library does not show the progress beside km3"

    # Stop ends practice: the ghost goes, and Stop is greyed again
    assert dark(s.screenshot("stop.png").pixel(*STOP)), "Stop cannot end practice"
    s.click(*STOP)
    assert wait_until(lambda: greyish(s.screenshot("stopped.png").pixel(*STOP)) and
                      all(s.screenshot("stopped.png").pixel(*p) == WHITE for p in third_alone), 5), \
        "Stop did not end practice"

    # the box's own Your turn takes over a lesson that plays: km2 opened from the library (on a paper
    # of its own size), then Your turn while it paints
    (w2, h2), _ = read_strokes(lesson.replace("km3", "km2"))
    s.click(*row(1))
    s.click(*row(1))
    assert wait_until(lambda: greyish(s.screenshot("playing.png").pixel(*RECORD)), 10), "km2 did not play"
    time.sleep(2)
    windows = title_bars(s.screenshot("playing.png"))
    s.click(*BOX_TURN)
    # the lesson stops where it was and practice goes on from there on a paper of its own
    assert wait_until(lambda: reddish(s.screenshot("takeover.png").pixel(*RECORD)) and
                      title_bars(s.screenshot("takeover.png")) == windows + 1, 30), \
        "the lesson was not taken over for the learner's turn\n" + s.diagnosis()

    # quitting asks about the changed papers; No leaves without saving
    s.post(MAIN, WM_CLOSE)
    yes, no, cancel = message_box_buttons(s, 1024, 768)
    for _ in range(4):
        def question_shown():
            img = s.screenshot("quit_question.png")
            nr, ng, nb = img.pixel(no[0] - 30, no[1])
            return abs(nr - nb) < 40 and 60 < nr < 160
        if proc.poll() is not None or not wait_until(question_shown, 10, 0.5):
            break
        s.click(*no)
        time.sleep(1)
    assert s.wait_exit(proc, 30) == 0, "the program did not end\n" + s.diagnosis()
    with open(os.path.join(s.stage, "TESSEL.INI")) as f:
        assert "PracticeStrictness=0" in f.read(), "the strictness chosen is not kept in the settings"


if __name__ == "__main__":
    main()
