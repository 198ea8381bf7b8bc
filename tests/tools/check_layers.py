#!/usr/bin/env python3
"""Checks that includes only run downward through the layers of the tree.

Every folder of the program is a layer; LAYERS names, for each, the folders
its files may include besides their own. The portable folders may not include
<windows.h> at all, except in the *_win.cpp twins of file access and code page
conversion. Prints every include that breaks a rule and exits with 1 then.
docs/architecture.md draws the same picture.
"""
import re
import sys
from pathlib import Path

PORTABLE_BASE = ["portable/base"]
PORTABLE_DATA = PORTABLE_BASE + ["portable/storage"]
PORTABLE = [
    "portable/base", "portable/storage", "portable/schedule", "portable/layout",
    "portable/cycle", "portable/input", "portable/launching", "portable/startup",
    "portable/model", "portable/menus",
]

LAYERS = {
    "portable/base": [],
    "portable/storage": PORTABLE_BASE,
    "portable/schedule": PORTABLE_DATA,
    "portable/layout": PORTABLE_DATA,
    "portable/launching": PORTABLE_DATA,
    "portable/startup": PORTABLE_DATA,
    "portable/cycle": PORTABLE_DATA + ["portable/layout"],
    "portable/input": PORTABLE_DATA + ["portable/layout", "portable/cycle"],
    "portable/model": PORTABLE_DATA + ["portable/layout"],
    "portable/menus": PORTABLE_DATA,
    "hook/inputhook": ["hook"],
    "hook/cbthook": ["hook"],
    "hook": [],
    "win/platform": PORTABLE,
    "win/ui": PORTABLE + ["win/platform"],
    "win/services": PORTABLE + ["win/platform", "win/ui"],
    "win/auxiliary": PORTABLE + ["win/platform", "win/ui", "win/services"],
    "win/launchers": PORTABLE + ["win/platform", "win/ui", "win/services", "win/auxiliary"],
    "win/dialogs": PORTABLE + ["win/platform", "win/ui", "win/services", "win/auxiliary",
                               "win/launchers"],
    "win/mainwindow": PORTABLE + ["win/platform", "win/ui", "win/services", "win/auxiliary",
                                  "win/launchers", "win/dialogs", "hook/inputhook",
                                  "hook/cbthook"],
    "win/app": PORTABLE + ["win/platform", "win/ui", "win/services", "win/auxiliary",
                           "win/launchers", "win/dialogs", "win/mainwindow"],
    "tools/kelvotool": PORTABLE,
    "tools/artpreview": PORTABLE,
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
WINDOWS_HEADERS = re.compile(r"^(windows|windowsx|shlobj|shellapi|commctrl|mmsystem|imm|"
                             r"objbase|shobjidl|winuser|winbase)\.h$", re.IGNORECASE)


def layer_of(path):
    """The longest LAYERS key the path lies in."""
    best = None
    for layer in LAYERS:
        if path.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def faults(root):
    found = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in (".h", ".cpp") or "build" in file.relative_to(root).parts[:1]:
            continue
        rel = file.relative_to(root).as_posix()
        layer = layer_of(rel)
        if layer is None:
            continue
        allowed = set(LAYERS[layer]) | {layer}
        for kind, target in INCLUDE.findall(file.read_text(encoding="utf-8")):
            if kind == "<":
                if layer.startswith("portable/") and WINDOWS_HEADERS.match(target) \
                        and not rel.endswith("_win.cpp"):
                    found.append(f"{rel}: portable code includes <{target}>")
                continue
            target_layer = layer_of(target)
            if target_layer is None:
                found.append(f"{rel}: includes \"{target}\", which is in no layer")
            elif target_layer not in allowed:
                found.append(f"{rel}: {layer} may not include {target_layer} (\"{target}\")")
    return found


def self_test():
    """The checker finds what it is there to find, in a tree made for the purpose."""
    import tempfile
    with tempfile.TemporaryDirectory() as temp:
        root = Path(temp)
        files = {
            "portable/base/Up.h": '#include "win/ui/Window.h"\n#include <windows.h>\n',
            "portable/storage/Twin_win.cpp": '#include <windows.h>\n#include "portable/base/A.h"\n',
            "win/launchers/Sideways.cpp": '#include "win/dialogs/About.h"\n',
            "win/app/Top.cpp": '#include "win/launchers/ButtonForm.h"\n',
        }
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        found = faults(root)
    expected = [
        "portable/base/Up.h: portable/base may not include win/ui (\"win/ui/Window.h\")",
        "portable/base/Up.h: portable code includes <windows.h>",
        "win/launchers/Sideways.cpp: win/launchers may not include win/dialogs "
        "(\"win/dialogs/About.h\")",
    ]
    if sorted(found) != sorted(expected):
        print("the layer check itself is broken; it found:", *found, sep="\n  ")
        return False
    return True


def main():
    if not self_test():
        return 2
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    problems = faults(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
