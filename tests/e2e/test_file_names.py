"""File names as the user gives them, under Wine: a picture opened by a bare name from its own folder
is remembered in the recent files with its whole path and opens again from there, and Save As of a
name whose file already exists asks first; No leaves that file as it was, byte for byte."""
import os
import shutil
import sys
import time

from harness import Session, parse_args, wait_until
from test_shell_documents import write_settings, write_vkd

MAIN = "990717WClass"
DIALOG = "#32770"
WM_CLOSE = 0x0010
WM_COMMAND = 0x0111
SAVE_AS = 57604
FIRST_RECENT = 9000
RECORD = 520


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


def recent_entries(stage):
    """(folder, name) of each record of MRUSYS.DAT."""
    with open(os.path.join(stage, "MRUSYS.DAT"), "rb") as f:
        data = f.read()
    out = []
    for at in range(0, len(data) - RECORD + 1, RECORD):
        folder, name = data[at:at + 260], data[at + 260:at + RECORD]
        out.append((folder.split(b"\0")[0].decode(), name.split(b"\0")[0].decode()))
    return out


def save_dialogs(s):
    """The visible windows titled "Save File": the dialog, and its question when it asks one."""
    rc, out = s.wintool("list")
    return [line for line in out.splitlines() if line.split()[2:3] == ["1"] and line.endswith(" Save File")]


def main():
    args = parse_args()
    with Session(args) as s:
        sw, sh = (int(v) for v in s.size.split("x"))
        centre = (sw // 2, sh // 2)
        folder = os.path.join(s.tree, "e2e-names")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        write_settings(s.stage, 0)
        recent = os.path.join(s.stage, "MRUSYS.DAT")
        if os.path.exists(recent):
            os.remove(recent)

        # 1. "pintara6 green.vkd" started in the picture's folder: the recent files keep its full path
        write_vkd(os.path.join(folder, "green.vkd"), 200, 150, [("Background", 0, 0, 200, 150, (40, 190, 60))])
        proc = s.start("pintara6.exe", "green.vkd", cwd=folder)
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: s.screenshot("names_bare.png").pixel(*centre) == (40, 190, 60), timeout=20,
                          step=0.5), "the picture named bare did not open"
        s.post(MAIN, WM_CLOSE)
        assert s.wait_exit(proc, 30) == 0, "the program did not end"
        entries = recent_entries(s.stage)
        assert entries[:1] == [(wine_path(folder), "green.vkd")], f"recent files: {entries}"

        # ... and the entry opens the picture again in a program started elsewhere
        proc = s.start("pintara6.exe")
        s.wait_window(MAIN, 30000)
        time.sleep(1.0)
        s.post(MAIN, WM_COMMAND, FIRST_RECENT)
        assert wait_until(lambda: s.screenshot("names_recent.png").pixel(*centre) == (40, 190, 60), timeout=20,
                          step=0.5), "the recent-files entry did not open the picture"

        # 2. Save As "cat" over an existing cat.vkd: the Save dialog asks; No goes back to it and
        # Escape leaves the file untouched
        write_vkd(os.path.join(folder, "cat.vkd"), 64, 48, [("Background", 0, 0, 64, 48, (200, 120, 30))])
        write_vkd(os.path.join(folder, "cat.sketch.vkd"), 32, 32, [("Background", 0, 0, 32, 32, (90, 20, 160))])
        before = {n: open(os.path.join(folder, n), "rb").read() for n in ("cat.vkd", "cat.sketch.vkd")}

        def unchanged(name):
            with open(os.path.join(folder, name), "rb") as f:
                return f.read() == before[name]

        def save_as(name):
            s.post(MAIN, WM_COMMAND, SAVE_AS)
            s.wait_window(DIALOG, 20000)
            time.sleep(0.5)
            s.type(wine_path(os.path.join(folder, name)))
            s.key("Return")

        save_as("cat")
        assert wait_until(lambda: len(save_dialogs(s)) == 2, timeout=10), \
            "the Save dialog did not ask before replacing cat.vkd\n" + s.diagnosis()
        s.screenshot("names_dialog_question.png")
        s.key("n")   # the question's No
        assert wait_until(lambda: len(save_dialogs(s)) == 1, timeout=10), "No did not go back to the dialog"
        s.key("Escape")
        assert s.wait_gone(DIALOG, 10000), "the Save dialog did not close"
        time.sleep(1.0)
        assert unchanged("cat.vkd"), "cat.vkd changed although the user said No"
        assert sorted(os.listdir(folder)) == ["cat.sketch.vkd", "cat.vkd", "green.vkd"], os.listdir(folder)

        # 3. "cat.sketch" is a new name to the dialog, but saving adds ".vkd" to it: the program asks
        # in its own box; No (Escape) opens the dialog again, and nothing is written
        def own_question():
            # the dialog gone, then the box: its pale body and the slate title strip above it
            if save_dialogs(s):
                return False
            img = s.screenshot("names_question.png")
            r, g, b = img.pixel(centre[0] - 150, centre[1] - 20)
            sr, _, sb = img.pixel(centre[0], centre[1] - 85)
            return r > 200 and g > 200 and b > 180 and sr < 90 and sb < 110

        save_as("cat.sketch")
        assert wait_until(own_question, timeout=15, step=0.5), "no question before replacing cat.sketch.vkd"
        s.key("Escape")
        s.wait_window(DIALOG, 20000)
        time.sleep(0.5)
        s.key("Escape")
        assert s.wait_gone(DIALOG, 10000), "the Save dialog did not close the second time"
        time.sleep(1.0)
        assert unchanged("cat.sketch.vkd"), "cat.sketch.vkd changed although the user said No"
        assert s.title(MAIN) is not None

        # ... and Yes replaces it with the picture on screen
        save_as("cat.sketch")
        assert wait_until(own_question, timeout=15, step=0.5), "no question the second time"
        s.key("Return")
        assert wait_until(lambda: not unchanged("cat.sketch.vkd"), timeout=10), "Yes did not replace the file"
        assert unchanged("cat.vkd")
        assert sorted(os.listdir(folder)) == ["cat.sketch.vkd", "cat.vkd", "green.vkd"], os.listdir(folder)
        s.post(MAIN, WM_CLOSE)
        assert s.wait_exit(proc, 30) == 0, "the program did not end"
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
