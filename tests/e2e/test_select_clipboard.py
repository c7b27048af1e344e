"""Pictures through the real clipboard: the clipboard test program (tests/select/clipboard_win32_test.cpp)
copies here and reads the standard bitmap back, and pastes what another program put there, on a
display of its own (Wine's clipboard lives on the X display)."""
import os
import sys

from harness import Session, parse_args


def main():
    args = parse_args()
    with Session(args) as s:
        exe = os.path.join(s.tree, "bin", "select_clipboard_win32_tests.exe")
        proc = s.start(exe)
        rc = s.wait_exit(proc, 120)
        log = s.last_start[2].name
        with open(log, "rb") as f:
            tail = f.read().decode(errors="replace")[-3000:]
        assert rc == 0, f"the clipboard tests failed (exit {rc}):\n{tail}"
    print("ok")


if __name__ == "__main__":
    sys.exit(main())
