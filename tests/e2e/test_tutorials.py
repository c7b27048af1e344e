"""Tutorials under Wine: the tutorial box with the lessons of glib\\tutor, Record and Stop writing a
new lesson, a lesson played from the library painting the picture, and the ends that must never
hang: Pause then Stop at the slowest speed, Stop of a re-creation (which goes on recording, and
its Stop saves it back), and quitting the program while a lesson plays."""
import math
import os
import shutil
import tempfile
import time

from harness import CLEAR_CANVAS, Session, parse_args, wait_until
from lesson_file import Lesson
from test_shell_documents import message_box_buttons

MAIN = "990717WClass"
WM_CLOSE = 0x0010
PANEL = (232, 236, 241)
BOX = (100, 100)            # the tutorial box's default place
LIBRARY = (100, 170)        # the lesson library opens under it
CANVAS = (213, 194)         # where the 600 x 400 picture's top-left pixel lands at 1024 x 768


# the canvas of the first picture, within the frame of its window
CANVAS_AREA = (CANVAS[0] + 4, CANVAS[1] + 14, CANVAS[0] + 596, CANVAS[1] + 396)


def differing(a, b, box):
    """Pixels of the box that differ between two screenshots."""
    x0, y0, x1, y1 = box
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if a.pixel(x, y) != b.pixel(x, y))


def at(dx, dy):
    return BOX[0] + dx, BOX[1] + dy


def in_library(dx, dy):
    return LIBRARY[0] + dx, LIBRARY[1] + dy


RECORD, PAUSE, STOP, LESSONS = at(26, 42), at(62, 42), at(98, 42), at(170, 42)
SPEED_THUMB, SPEED_LEFT = at(317, 51), at(218, 51)
PLAY_BUTTON = in_library(266 + 37, 28 + 12)
RECREATE_BUTTON = in_library(266 + 37, 28 + 30 + 12)


def cell(index):
    """The middle of the thumbnail of the index-th lesson in the library (one lesson to a row)."""
    return in_library(8 + 2 + 4 + 30, 26 + 2 + index * 66 + 33)


def choose(s, index):
    """Opens the library and chooses a lesson in it."""
    s.click(*LESSONS)
    time.sleep(0.5)
    s.click(*cell(index))


def near(a, b, tolerance=10):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def reddish(p):
    return p[0] > 150 and p[0] - p[1] > 80 and p[0] - p[2] > 80


def greyish(p):
    """A greyed button's pale face."""
    return max(p) - min(p) < 30 and sum(p) > 420


def dark(p):
    """The Stop button's square when Stop can be used."""
    return max(p) - min(p) < 40 and sum(p) < 360


def write_lessons(folder):
    os.makedirs(folder, exist_ok=True)
    Lesson(600, 400).colours(0xFF0000, 0xFFFFFF).new_layer() \
        .placed_image(100, 80, 200, 120, (40, 40, 220)).write(os.path.join(folder, "red.tur"))
    # a long lesson of pointer moves: at speed 0 it plays for minutes
    long = Lesson(600, 400).pointer(0x201, 10, 10)
    for i in range(3000):
        long.pointer(0x200, 10 + i % 500, 10 + (i // 500) * 40)
    long.pointer(0x202, 10, 10).write(os.path.join(folder, "long.tur"))


def start(s):
    proc = s.start("pintara6.exe")
    s.wait_window(MAIN, 30000)
    assert wait_until(lambda: near(s.screenshot("wait.png").pixel(*at(4, 50)), PANEL, 6), 20), \
        "the tutorial box never appeared\n" + s.diagnosis()
    return proc


def box_idle(s):
    img = s.screenshot("idle.png")
    return reddish(img.pixel(*RECORD))


def main():
    args = parse_args()
    with Session(args) as s:
        # the staged program folder is shared with the other tests: the lessons that ship step aside
        # for this test's own and come back afterwards
        lessons = os.path.join(s.stage, "glib", "tutor")
        aside = tempfile.mkdtemp(prefix="shipped-lessons-")
        for name in os.listdir(lessons) if os.path.isdir(lessons) else []:
            if name.lower().startswith("km"):
                shutil.move(os.path.join(lessons, name), os.path.join(aside, name))
        try:
            run(s)
        finally:
            for name in ("red.tur", "long.tur", "long.thm", "km1.tur", "km1.thm"):
                if os.path.exists(os.path.join(lessons, name)):
                    os.remove(os.path.join(lessons, name))
            for name in os.listdir(aside):
                shutil.move(os.path.join(aside, name), os.path.join(lessons, name))
            os.rmdir(aside)
            for folder in (lessons, os.path.dirname(lessons)):
                if os.path.isdir(folder) and not os.listdir(folder):
                    os.rmdir(folder)


def run(s):
    with open(os.path.join(s.stage, "TESSEL.INI"), "w", newline="\r\n") as f:
        f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + CLEAR_CANVAS)
    lessons = os.path.join(s.stage, "glib", "tutor")
    write_lessons(lessons)
    proc = start(s)
    img = s.screenshot("box.png")
    assert reddish(img.pixel(*RECORD)), f"Record is not there to use: {img.pixel(*RECORD)}"
    assert greyish(img.pixel(*STOP)), "Stop can be used with nothing to stop"

    # Record a stroke painted with the mouse, then Stop: a new lesson km1.tur with its thumbnail,
    # listed first
    s.click(*RECORD)
    assert wait_until(lambda: not reddish(s.screenshot("recording.png").pixel(*RECORD)), 5), \
        "Record did not start a recording"
    s.drag([(CANVAS[0] + 60 + i * 12, CANVAS[1] + 120 + int(40 * math.sin(i / 3))) for i in range(30)], pause=0.03)
    time.sleep(1)
    painted = s.screenshot("stroke.png")
    s.click(*STOP)
    assert wait_until(lambda: os.path.exists(os.path.join(lessons, "km1.tur")), 10), "Stop wrote no lesson"
    assert os.path.exists(os.path.join(lessons, "km1.thm")), "the new lesson has no thumbnail"
    assert wait_until(lambda: box_idle(s), 5), "the box did not return to idle"

    # the stroke undone, then played back from the library: the same pixels where it was painted
    s.key("ctrl+z")
    assert wait_until(lambda: differing(s.screenshot("undone.png"), painted, CANVAS_AREA) > 100, 5), \
        "the stroke was not undone"
    choose(s, 0)
    s.click(*PLAY_BUTTON)
    assert wait_until(lambda: differing(s.screenshot("replayed.png"), painted, CANVAS_AREA) == 0, 15), \
        f"the played lesson differs from the painted stroke in " \
        f"{differing(s.screenshot('replayed.png'), painted, CANVAS_AREA)} pixels"
    assert wait_until(lambda: box_idle(s), 10), "the box did not return to idle after the stroke"

    # the lessons: km1, long, red; red plays from the library and paints its square
    choose(s, 2)
    s.screenshot("library.png")
    s.click(*PLAY_BUTTON)
    red = (CANVAS[0] + 290, CANVAS[1] + 190)
    assert wait_until(lambda: reddish(s.screenshot("played.png").pixel(*red)), 15), \
        f"the lesson did not paint its square: {s.screenshot('played.png').pixel(*red)}"
    assert wait_until(lambda: box_idle(s), 10), "the box did not return to idle after the lesson"

    # the slowest speed, the long lesson, Pause, then Stop: it ends at once
    s.drag([SPEED_THUMB, (SPEED_THUMB[0] - 60, SPEED_THUMB[1]), SPEED_LEFT])
    time.sleep(0.5)
    s.screenshot("speed.png")
    choose(s, 1)
    s.click(*PLAY_BUTTON)
    assert wait_until(lambda: not reddish(s.screenshot("long.png").pixel(*RECORD)), 10), "the lesson did not start"
    time.sleep(1)
    s.click(*PAUSE)
    time.sleep(1)
    begun = time.time()
    s.click(*STOP)
    assert wait_until(lambda: box_idle(s), 10), "Stop after Pause did not end the lesson"
    assert time.time() - begun < 10

    # a re-creation stopped while it plays becomes a recording; Stop then saves it back
    before = os.path.getmtime(os.path.join(lessons, "long.tur"))
    choose(s, 1)
    s.click(*RECREATE_BUTTON)
    time.sleep(2)
    s.key("Return")   # "I need time to recall how you painted this work."
    assert wait_until(lambda: greyish(s.screenshot("recreating.png").pixel(*RECORD)), 10), "no re-creation"
    time.sleep(1)
    s.click(*STOP)
    assert wait_until(lambda: greyish(s.screenshot("recording2.png").pixel(*PAUSE)) and
                      dark(s.screenshot("recording2.png").pixel(*STOP)), 10), \
        "the stopped re-creation is not recording"
    s.click(*STOP)
    assert wait_until(lambda: box_idle(s), 10), "the recording of the re-creation did not end"
    assert os.path.getmtime(os.path.join(lessons, "long.tur")) >= before
    assert os.path.exists(os.path.join(lessons, "long.thm")), "the re-created lesson got no thumbnail"

    # quitting while a lesson plays ends it first, then asks about the changed picture
    choose(s, 1)
    s.click(*PLAY_BUTTON)
    assert wait_until(lambda: not reddish(s.screenshot("long2.png").pixel(*RECORD)), 10), "the lesson did not start"
    s.post(MAIN, WM_CLOSE)
    yes, no, cancel = message_box_buttons(s, 1024, 768)

    def question_shown():
        img = s.screenshot("quit_question.png")
        nr, ng, nb = img.pixel(no[0] - 30, no[1])
        return abs(nr - nb) < 40 and 60 < nr < 160
    assert wait_until(question_shown, 20, 0.5), "quitting while a lesson played hung\n" + s.diagnosis()
    s.click(*no)
    assert s.wait_exit(proc, 30) == 0, "the program did not end\n" + s.diagnosis()


if __name__ == "__main__":
    main()
