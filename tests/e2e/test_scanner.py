"""Scanner and camera under Wine through its real TWAIN source manager, with the test data source of
tests/platform installed in the prefix's TWAIN folder as sane.ds (Wine's manager loads sane.ds and
gphoto2.ds from there, nothing else): first the driver's own tests on this display, then the program
itself: a first scan asks for the source in the manager's selection window, stores it and opens the
scanned picture as a new document; a camera whose stored source is gone is told with the warning."""
import os
import re
import shutil
import sys
import time

from harness import CLEAR_CANVAS, Session, parse_args, passes, wait_until

MAIN = "990717WClass"
WM_COMMAND = 0x0111
IDM_SCAN, IDM_CAMERA = 33110, 33111


def scanner_pixel(x, y):
    """The test scanner's picture, as twain_test_pictures.h paints it."""
    return (x * 4, y * 6, 200)


def find_scan(img):
    """Top-left of the scanned picture on the screen, or None."""
    for y in range(img.height - 40):
        for x in range(img.width - 64):
            if img.pixel(x, y) == (0, 0, 200) and img.pixel(x + 1, y) == (4, 0, 200) \
                    and img.pixel(x, y + 1) == (0, 6, 200):
                return x, y
    return None


def system_dir(s):
    return os.path.join(s.env["WINEPREFIX"], "drive_c", "windows", "system32")


def stored_sources(s):
    try:
        with open(os.path.join(system_dir(s), "OVANTE.SYS"), encoding="latin-1") as f:
            text = f.read()
    except FileNotFoundError:
        return {}
    return dict(re.findall(r"^(SCANNER SOURCE|CAMERA SOURCE)=(.*?)\r?$", text, re.M))


def main():
    args = parse_args()
    with Session(args) as s:
        bits = "64" if s.arch == "64" else "32"
        twain = os.path.join(s.env["WINEPREFIX"], "drive_c", "windows", f"twain_{bits}")
        os.makedirs(twain, exist_ok=True)
        shutil.copy(os.path.join(s.tree, "bin", "sane.ds"), os.path.join(twain, "sane.ds"))

        # 1. the driver on the real source manager: selection, both devices' pictures, refusals
        tests = s.start(os.path.join(s.tree, "bin", "scanner_win32_tests.exe"), cwd=os.path.join(s.tree, "bin"))
        # the driver's tests stop themselves after 90 s; the margin keeps a loaded machine apart
        rc = s.wait_exit(tests, 120)
        if rc != 0:
            print(s.diagnosis(), file=sys.stderr)
        assert rc == 0, f"scanner_win32_tests ended with {rc}"

        # 2. the program: no source stored for the scanner, a camera source that is not there
        with open(os.path.join(s.stage, "TESSEL.INI"), "w", newline="\r\n") as f:
            f.write("[Brisalo 6]\nDAILY_HINT_ON=0\n" + CLEAR_CANVAS)
        os.makedirs(system_dir(s), exist_ok=True)
        with open(os.path.join(system_dir(s), "OVANTE.SYS"), "w", newline="\r\n") as f:
            f.write("[Ovante]\nSCANNER SOURCE=NONE\nCAMERA SOURCE=Brisalo Test Printer\n")
        s.start("pintara6.exe", cwd=s.stage)
        s.wait_window(MAIN)
        time.sleep(4)

        # Scan: the manager's "Select Source" window comes first; Enter takes the highlighted source
        s.post(MAIN, WM_COMMAND, IDM_SCAN)
        assert wait_until(lambda: s.window_exists("#32770"), 20), "no source selection\n" + s.diagnosis()
        time.sleep(1)
        s.screenshot("select_source.png")
        _, (left, top, right, bottom) = s.wait_window("#32770")
        sw, sh = (int(v) for v in s.size.split("x"))
        assert abs((left + right) // 2 - sw // 2) < 16 and abs((top + bottom) // 2 - sh // 2) < 40, \
            f"the selection is not centred over the program: {(left, top, right, bottom)}"

        s.key("Home")
        s.key("Return")
        assert wait_until(lambda: stored_sources(s).get("SCANNER SOURCE", "NONE") != "NONE", 20), \
            f"no scanner source stored: {stored_sources(s)}"
        assert stored_sources(s)["SCANNER SOURCE"] == "Brisalo Test Scanner", stored_sources(s)

        def scanned(img):
            at = find_scan(img)
            assert at, "the scanned picture is not on the screen"
            for x, y in ((0, 0), (60, 0), (0, 36), (60, 36), (31, 17)):
                got = img.pixel(at[0] + x, at[1] + y)
                assert got == scanner_pixel(x, y), f"scanned pixel {x},{y} is {got}, not {scanner_pixel(x, y)}"
        scanned(s.screenshot_when(passes(scanned), "scanned.png"))

        # Camera: its stored source is gone, so the program says the device cannot be opened
        s.post(MAIN, WM_COMMAND, IDM_CAMERA)

        def warning(img):
            r, g, b = img.pixel(*centre)
            assert r > 200 and g > 200 and b > 180, f"no message box at the centre: {(r, g, b)}"
        # (the box's face is a warm off-white; the blank picture under it is pure white)
        centre = (sw // 2 - 150, sh // 2 - 20)
        warning(s.screenshot_when(lambda img: img.pixel(*centre) != (255, 255, 255) and passes(warning)(img),
                                  "camera_warning.png"))
        s.key("Return")
        time.sleep(1.5)
        assert stored_sources(s)["CAMERA SOURCE"] == "Brisalo Test Printer", stored_sources(s)
        img = s.screenshot("after_warning.png")
        assert find_scan(img), "the scanned picture went away with the warning"
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
