#!/usr/bin/env python3
"""Checks that includes and library links follow the folder order.

    check_layers.py ROOT --qt-include DIR [--links FILE]

ROOT is the source tree. DIR holds Qt's module folders (QtCore, QtGui, ...).
FILE lists the direct links of each library and of the program, one line
each: "lv_chart: lv_model lv_platform Qt6::Core". The build writes it.
Prints one line per fault, "path:line: message", and exits 1 when there is any.
"""

import argparse
import os
import re
import sys

# The folders, lowest first, and what each one's sources may include. Links
# follow the same rule: a library links exactly the folders it includes.
# support/ holds the machine-level pieces (memory, threads, cache hints) that
# any folder may use.
EDITORS = ["planned", "actual", "structure", "calendars", "reports", "schematic"]
USES = {
    "support": ["support"],
    "model": ["support", "model"],
    "files": ["support", "model", "files"],
    "platform": ["support", "platform"],
    "chart": ["support", "model", "platform", "chart"],
    **{e: ["support", "model", "files", "platform", "chart", e] for e in EDITORS},
}
USES["app"] = list(USES) + ["app"]
FOLDERS = list(USES)

# Libraries of the tests alone, built from tests/<name>: each follows the rule
# of the folder given, and the tests of that folder and above may use it. No
# library of the folder order, and not the program, ever links one.
TEST_LIBRARIES = {"fakes": "platform"}
PROGRAM = "lumvora"

# The tests of a folder are in tests/<folder>, but tests/support holds what
# every test program shares: the tests of support/ are in tests/supportlib.
TEST_FOLDERS = {"support": "supportlib"}
TESTED = {tests: folder for folder, tests in TEST_FOLDERS.items()}
SHARED_TESTS = "tests/support"

# The Qt modules each folder may use: below platform/ nothing of the GUI.
GUI = ["Core", "Gui", "Widgets", "PrintSupport"]
QT_MODULES = {
    "support": [],
    "model": ["Core"],
    "files": ["Core"],
    "platform": GUI,
    "chart": ["Core", "Gui"],
    **{e: GUI for e in EDITORS},
    "app": GUI,
}

# Chart code draws only through Canvas&; a painter belongs to a backend.
NO_PAINTER = {"chart"}
PAINTER_QT = {"QPainter", "qpainter.h", "QPaintEngine", "qpaintengine.h"}
PAINTER_HEADERS = {"platform/QPainterCanvas.h"}

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def tests_of(folder):
    """The test folders whose helpers the tests of a folder may include."""
    libraries = [f"tests/{name}" for name, base in TEST_LIBRARIES.items() if base in USES[folder]]
    return [f"tests/{TEST_FOLDERS.get(f, f)}" for f in USES[folder]] + libraries + [SHARED_TESTS]


def qt_list(modules):
    """How a fault names the Qt modules a folder may use."""
    return "only " + ", ".join("Qt" + m for m in sorted(modules)) if modules else "no Qt"


class Rule:
    """What one group of sources may include. The sources belong to `name`,
    the folder itself unless they follow another folder's rule."""

    def __init__(self, folder, extra=(), painter_allowed=True, qt_extra=(), name=None):
        self.folder = name or folder
        self.allowed = set(USES[folder]) | set(extra)
        self.qt = set(QT_MODULES[folder]) | set(qt_extra)
        self.painter_allowed = painter_allowed


class Checker:
    def __init__(self, root, qt_include):
        self.root = root
        self.faults = []
        # library (its folder) -> folders its own sources include
        self.included = {f: set() for f in FOLDERS + [f"tests/{t}" for t in TEST_LIBRARIES]}
        self.qt_names = {}  # header name -> Qt modules that hold it
        for entry in sorted(os.listdir(qt_include)):
            path = os.path.join(qt_include, entry)
            if entry.startswith("Qt") and os.path.isdir(path):
                for name in os.listdir(path):
                    self.qt_names.setdefault(name, set()).add(entry[2:])
        self.qt_modules_known = {m for modules in self.qt_names.values() for m in modules}

    def fault(self, path, line, message):
        self.faults.append(f"{path}:{line}: {message}")

    def qt_modules(self, header):
        """The Qt modules a header belongs to; empty when it is not Qt's."""
        first, _, rest = header.partition("/")
        if rest:
            return {first[2:]} if first.startswith("Qt") and first[2:] in self.qt_modules_known else set()
        return self.qt_names.get(header, set())

    def check_file(self, rel, rule, library):
        with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                match = INCLUDE.match(text)
                if match:
                    self.check_include(rel, number, match.group(1), match.group(2), rule, library)

    def check_include(self, rel, line, bracket, header, rule, library):
        folder = rule.folder
        if bracket == "<":
            modules = self.qt_modules(header)
            if modules and not modules & rule.qt:
                names = ", ".join("Qt" + m for m in sorted(modules))
                self.fault(rel, line, f"<{header}> is {names}; {folder} uses {qt_list(rule.qt)}")
            if not rule.painter_allowed and os.path.basename(header) in PAINTER_QT:
                self.fault(rel, line, f"{folder} never includes a painter (<{header}>); it draws through Canvas&")
            return
        parts = header.split("/")
        if len(parts) < 2:
            return  # a file next to this one, or one the build generates (ui_*.h)
        target = parts[0] if parts[0] != "tests" else "/".join(parts[:2])
        if target not in rule.allowed:
            allowed = ", ".join(sorted(rule.allowed))
            self.fault(rel, line, f"{folder} may not include {target}/ (it may include {allowed})")
            return
        if not rule.painter_allowed and header in PAINTER_HEADERS:
            self.fault(rel, line, f"{folder} never includes a painter (\"{header}\"); it draws through Canvas&")
        if library and target != folder:
            self.included[folder].add(target)

    def sources(self, folder):
        top = os.path.join(self.root, folder)
        for base, dirs, files in os.walk(top):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(base, name), self.root)

    def check_tree(self):
        for entry in sorted(os.listdir(self.root)):
            if entry.startswith(".") or entry.startswith("build") or not os.path.isdir(os.path.join(self.root, entry)):
                continue
            if entry == "tests":
                self.check_tests()
            elif entry == "bench":
                self.check_bench()
            elif entry in USES:
                rule = Rule(entry, painter_allowed=entry not in NO_PAINTER)
                for rel in self.sources(entry):
                    self.check_file(rel, rule, library=True)
            elif any(True for _ in self.sources(entry)):
                self.fault(entry, 0, "a folder of sources with no place in the folder order")

    def check_tests(self):
        tests = os.path.join(self.root, "tests")
        for entry in sorted(os.listdir(tests)):
            if not os.path.isdir(os.path.join(tests, entry)):
                continue
            # Test programs follow their library's rule, and may share the test
            # helpers of the folders it may include; the fuzz targets test the
            # file readers.
            library = False
            tested = TESTED.get(entry, entry)
            if f"tests/{entry}" == SHARED_TESTS:
                rule = None
            elif tested in USES:
                rule = Rule(tested, extra=tests_of(tested), qt_extra=["Test"])
            elif entry in TEST_LIBRARIES:
                rule = Rule(TEST_LIBRARIES[entry], extra=[f"tests/{entry}"], name=f"tests/{entry}")
                library = True
            elif entry == "fuzz":
                rule = Rule("files", extra=tests_of("files") + ["tests/fuzz"])
            elif entry == "desktop":
                # The desktop stage's tools: a project file reader, and a probe
                # that sees the program's widgets through Qt alone.
                rule = Rule("files", extra=tests_of("files") + ["tests/desktop"], qt_extra=["Gui", "Widgets"])
            else:
                if any(True for _ in self.sources(os.path.join("tests", entry))):
                    self.fault(f"tests/{entry}", 0, "a folder of tests with no library in the folder order")
                continue
            for rel in self.sources(os.path.join("tests", entry)):
                if rule is None:
                    self.check_support(rel)
                else:
                    self.check_file(rel, rule, library=library)

    def check_support(self, rel):
        # Shared by every test program, so it includes nothing of the
        # libraries but the lowest, which they all link (the mains set the
        # program's heap policy). The widget tests' main also sets up the
        # application as the program's does: every widget test program tests
        # platform/ or a folder above it.
        allowed = (SHARED_TESTS + "/", FOLDERS[0] + "/")
        if os.path.basename(rel) == "gui_main.cpp":
            allowed += ("platform/",)
        with open(os.path.join(self.root, rel), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                match = INCLUDE.match(text)
                if match and match.group(1) == '"' and "/" in match.group(2) \
                        and not match.group(2).startswith(allowed):
                    self.fault(rel, number, f"{SHARED_TESTS} may not include {match.group(2)}")

    def check_bench(self):
        # bench/<folder>_<topic>.cpp is built against lv_<folder> and may share
        # the benchmarks' own headers and the tests' support headers (which
        # include no library); a header named after no folder is shared by
        # every benchmark and builds projects, so it keeps to model's rule.
        for rel in self.sources("bench"):
            name = os.path.basename(rel)
            folder = name.split("_")[0].split(".")[0]
            if folder not in USES:
                if name.endswith((".h", ".hpp")) and "_" not in name:
                    self.check_file(rel, Rule("model"), library=False)
                else:
                    self.fault(rel, 0, f"a benchmark of '{folder}', which is no folder in the folder order")
                continue
            self.check_file(rel, Rule(folder, extra=["bench", "tests/support"]), library=False)

    def check_links(self, links_path):
        with open(links_path, encoding="utf-8") as f:
            for number, text in enumerate(f, 1):
                name, _, rest = text.partition(":")
                name = name.strip()
                if not name:
                    continue
                links = rest.split()
                short = name[3:] if name.startswith("lv_") else name
                if short in TEST_LIBRARIES:
                    self.check_library_links(links_path, number, f"tests/{short}", TEST_LIBRARIES[short], links)
                    continue
                if name != PROGRAM and short not in USES:
                    self.fault(links_path, number, f"{name} is no library of the folder order")
                    continue
                kept = []
                for link in links:
                    if link.startswith("lv_") and link[3:] in TEST_LIBRARIES:
                        self.fault(links_path, number, f"{name} links {link}, a library of the tests alone")
                    else:
                        kept.append(link)
                if name != PROGRAM:
                    self.check_library_links(links_path, number, short, short, kept)

    def check_library_links(self, where, line, folder, rule, links):
        """The links of the library built from `folder`, which keeps `rule`'s folder order."""
        name = "lv_" + folder.split("/")[-1]
        uses = USES[rule]
        linked = set()
        for link in links:
            if link.startswith("lv_"):
                target = link[3:]
                linked.add(target)
                if target not in uses or target == folder:
                    others = [f for f in uses if f != folder]
                    may = "may use only " + ", ".join(others) if others else "uses no other library"
                    self.fault(where, line, f"{name} links {link}; {folder} {may}")
                elif target not in self.included[folder]:
                    self.fault(where, line, f"{name} links {link}, but nothing in {folder}/ includes {target}/")
            elif link.startswith("Qt6::") and link[5:] not in QT_MODULES[rule]:
                self.fault(where, line, f"{name} links {link}; {folder} uses {qt_list(QT_MODULES[rule])}")
        for target in sorted(self.included[folder] - linked):
            self.fault(where, line, f"{folder}/ includes {target}/, but {name} does not link lv_{target}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root")
    parser.add_argument("--qt-include", required=True)
    parser.add_argument("--links")
    args = parser.parse_args()
    checker = Checker(args.root, args.qt_include)
    checker.check_tree()
    if args.links:
        checker.check_links(args.links)
    for fault in checker.faults:
        print(fault)
    if checker.faults:
        print(f"{len(checker.faults)} layering fault(s); the folder order is in scripts/check_layers.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
