"""The layer box, the text tool and the menus under Wine, with the mouse and the keyboard: a new layer
from the box's button, a word typed with the text tool that goes into that layer and out again with
one Ctrl+Z, the layer renamed through its prompt, a blend mode chosen from the list, the drop
shadow's preview on the canvas taken back by Cancel, and the File menu opening a recent picture and
reaching Preferences."""
import os
import sys
import time

from harness import CLEAR_CANVAS, Session, parse_args, wait_until
from test_shell_documents import write_vkd

MAIN = "990717WClass"
WM_COMMAND = 0x0111
TEXT_TOOL, BRUSH = 215, 50023
DROP_SHADOW = 50129
WHITE = (255, 255, 255)
BOX = (700, 150)   # where the layer box is put (its top-left)
ROW = 34           # a row of a 600 x 400 picture: slots 26 high and the padding


def write_settings(stage):
    """The canvas clear of the other boxes, the layer box open at BOX."""
    clear = CLEAR_CANVAS.replace("layerboxopen=0\n", "")
    with open(os.path.join(stage, "TESSEL.INI"), "w", newline="\r\n") as f:
        f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + clear + "layerboxorg=%d,%d\nlayerboxopen=1\n" % BOX)


def write_recent(stage, folder, name):
    """MRUSYS.DAT naming one picture: its folder and its name, 260 bytes each."""
    record = ("Z:" + folder.replace("/", "\\")).encode().ljust(260, b"\0") + name.encode().ljust(260, b"\0")
    with open(os.path.join(stage, "MRUSYS.DAT"), "wb") as f:
        f.write(record)


def menu_item(index, separators, x=60):
    """Screen point of an entry of a menu under the bar, counting the separators above it."""
    return x, 20 + 3 + 22 * index + 7 * separators + 11


def box(x, y):
    return BOX[0] + x, BOX[1] + y


def row_point(index, x=110):
    return box(x, 96 + ROW * index + ROW // 2)


def region(img, left, top, right, bottom, step=2):
    return [img.pixel(x, y) for y in range(top, bottom, step) for x in range(left, right, step)]


def dark(p):
    return max(p) < 110


def with_ctrl(s, key):
    s.xdotool("keydown", "ctrl")
    time.sleep(0.2)
    s.xdotool("key", key)
    time.sleep(0.2)
    s.xdotool("keyup", "ctrl")


def main():
    args = parse_args()
    with Session(args) as s:
        sw, sh = (int(v) for v in s.size.split("x"))
        cx, cy = sw // 2, sh // 2
        write_settings(s.stage)
        write_vkd(os.path.join(s.log_dir, "Recent Red.vkd"), 120, 80, [("Background", 0, 0, 120, 80, (220, 30, 30))])
        write_recent(s.stage, s.log_dir, "Recent Red.vkd")
        proc = s.start("pintara6.exe")
        s.wait_window(MAIN, 30000)
        assert wait_until(lambda: s.screenshot("layers_blank.png").pixel(cx, cy) == WHITE, timeout=30, step=0.5), \
            "no white canvas"
        rows = (box(8, 96)[0], box(8, 96)[1], box(220, 96 + 2 * ROW)[0], box(220, 96 + 2 * ROW)[1])
        before = region(s.screenshot("layers_one_row.png"), *rows)

        # the box's new-layer button: a second row appears
        s.click(*box(24, 388))
        assert wait_until(lambda: region(s.screenshot("layers_new.png"), *rows) != before, timeout=10, step=0.3), \
            "the new layer button added no row"

        # the text tool: a press places the insertion point, the word shows while it is typed
        s.post(MAIN, WM_COMMAND, TEXT_TOOL)
        time.sleep(0.5)
        tx, ty = cx - 200, cy - 80
        s.click(tx, ty)
        time.sleep(0.5)
        s.type("Brisalo")
        text_box = (tx, ty, tx + 90, ty + 22)
        assert wait_until(lambda: sum(dark(p) for p in region(s.screenshot("text_typed.png"), *text_box, step=1)) > 40,
                          timeout=10, step=0.3), "the typed word does not show"
        # another tool puts it into the layer; one Ctrl+Z takes it out again, Ctrl+Y brings it back
        s.post(MAIN, WM_COMMAND, BRUSH)
        time.sleep(1.0)
        typed = sum(dark(p) for p in region(s.screenshot("text_placed.png"), *text_box, step=1))
        assert typed > 40, f"the word left the canvas when it was placed: {typed} dark pixels"
        with_ctrl(s, "z")
        assert wait_until(lambda: not any(dark(p) for p in region(s.screenshot("text_undone.png"), *text_box)),
                          timeout=10, step=0.3), "Ctrl+Z left the text"
        with_ctrl(s, "y")
        assert wait_until(lambda: sum(dark(p) for p in region(s.screenshot("text_redone.png"), *text_box, step=1))
                          == typed, timeout=10, step=0.3), "Ctrl+Y did not bring the text back"

        # the drop shadow's dialog shows the shadow at once; Cancel takes it away
        shadow = (tx, ty, tx + 110, ty + 40)
        plain = region(s.screenshot("shadow_before.png"), *shadow, step=1)
        s.post(MAIN, WM_COMMAND, DROP_SHADOW)
        assert wait_until(lambda: region(s.screenshot("shadow_preview.png"), *shadow, step=1) != plain,
                          timeout=10, step=0.3), "the dialog shows no shadow on the canvas"
        s.key("Escape")
        assert wait_until(lambda: region(s.screenshot("shadow_cancelled.png"), *shadow, step=1) == plain,
                          timeout=10, step=0.3), "Cancel left the shadow on the layer"

        # a double click on the name opens the prompt; the new name replaces the old one in the row
        name = (row_point(0)[0] - 30, row_point(0)[1] - 8, row_point(0)[0] + 90, row_point(0)[1] + 8)
        old_name = region(s.screenshot("rename_before.png"), *name, step=1)
        s.xdotool("mousemove", *row_point(0), "click", "--repeat", "2", "--delay", "80", "1")
        time.sleep(1.0)
        prompt = s.screenshot("rename_prompt.png")
        assert prompt.pixel(cx, cy) != WHITE, "no prompt over the canvas"
        with_ctrl(s, "a")
        s.type("Sky")
        s.key("Return")
        assert wait_until(lambda: s.screenshot("rename_done.png").pixel(cx, cy) == WHITE, timeout=10, step=0.3), \
            "the prompt stayed"
        assert region(s.screenshot("rename_done.png"), *name, step=1) != old_name, "the row kept its old name"

        # the blend list opens under its field; the third mode is chosen
        mode = (box(12, 30)[0], box(12, 30)[1], box(200, 48)[0], box(200, 48)[1])
        normal = region(s.screenshot("mode_before.png"), *mode, step=1)
        s.click(*box(120, 39))
        time.sleep(0.8)
        s.screenshot("mode_list.png")
        s.click(box(60, 0)[0], box(0, 50)[1] + 3 + 22 * 2 + 11)
        assert wait_until(lambda: region(s.screenshot("mode_chosen.png"), *mode, step=1) != normal, timeout=10,
                          step=0.3), "the blend mode field still says Normal"

        # the File menu: the recent picture opens in a window of its own
        s.click(29, 10)
        time.sleep(0.8)
        s.screenshot("menu_file.png")
        s.click(*menu_item(11, 2))
        middle = (cx - 160, cy - 120, cx + 160, cy + 160)

        def red(name):
            return sum(p == (220, 30, 30) for p in region(s.screenshot(name), *middle, step=4))
        assert wait_until(lambda: red("recent_opened.png") > 400, timeout=15, step=0.5), \
            "the recent picture did not open"
        # File, then Preferences... (below the recent picture): its dialog opens, Escape closes it
        s.click(29, 10)
        time.sleep(0.8)
        s.click(*menu_item(14, 3))
        assert wait_until(lambda: red("preferences.png") < 100, timeout=10, step=0.3), "Preferences did not open"
        s.key("Escape")
        assert wait_until(lambda: red("preferences_closed.png") > 400, timeout=10, step=0.3), \
            "Preferences did not close"

        proc.kill()
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
