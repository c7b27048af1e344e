"""Every file of the staged program folder is in the uninstaller's removal list of its brisaloc.inf
(the DelFiles sections of DefaultUninstall, each bound to its folder by DestinationDirs), except the
uninstaller itself, which removes itself at the next restart, and temporary files of a write still
in progress.  Usage: check_setup_inf.py PROGRAM_DIR"""
import os
import re
import sys


def sections(text):
    out, name = {}, None
    for line in text.splitlines():
        line = line.strip()
        if not line or line.startswith(";"):
            continue
        m = re.fullmatch(r"\[(.+)\]", line)
        if m:
            name = m.group(1)
            out.setdefault(name, [])
        elif name:
            out[name].append(line)
    return out


def removal_list(inf):
    """Lower-cased paths relative to the program folder that DefaultUninstall deletes."""
    secs = sections(inf)
    dirs = {}
    for line in secs.get("DestinationDirs", []):
        key, value = line.split("=", 1)
        parts = [p.strip().strip('"') for p in value.split(",", 1)]
        dirs[key.strip()] = (parts[0], parts[1] if len(parts) > 1 else "")
    listed = set()
    for line in secs.get("DefaultUninstall", []):
        key, value = line.split("=", 1)
        if key.strip().lower() != "delfiles":
            continue
        for section in (v.strip() for v in value.split(",")):
            dirid, folder = dirs.get(section, ("", ""))
            if dirid != "1":   # the program folder: the INF's own folder
                continue
            for name in secs.get(section, []):
                listed.add((folder + "\\" + name if folder else name).lower())
    return listed


def main():
    stage = sys.argv[1]
    with open(os.path.join(stage, "brisaloc.inf"), encoding="latin-1") as f:
        listed = removal_list(f.read())
    if not listed:
        print("brisaloc.inf removes no file of the program folder")
        return 1
    missing = []
    for root, _, files in os.walk(stage):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), stage).replace(os.sep, "\\")
            if rel.lower() == "uninstaller.exe" or ".~" in name:
                continue
            if rel.lower() not in listed:
                missing.append(rel)
    if missing:
        print("staged but not removed by the uninstaller:\n  " + "\n  ".join(sorted(missing)))
        return 1
    print(f"all {len(listed)} listed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
