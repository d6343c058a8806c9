#!/usr/bin/env python3
"""The layering checker, run on small trees with planted faults.

Needs LV_CHECK_LAYERS (the checker) and LV_QT_INCLUDE (Qt's header folder).
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.environ["LV_CHECK_LAYERS"]
QT_INCLUDE = os.environ["LV_QT_INCLUDE"]

# A tree that keeps every rule, each folder using all it may.
CLEAN = {
    "support/Memory.h": "#pragma once\n#include <cstddef>\n",
    "support/Memory.cpp": '#include "support/Memory.h"\n#include <malloc.h>\n',
    "model/Store.h": "#pragma once\n#include <QString>\n#include <vector>\n#include <QtCore/QDate>\n",
    "model/Store.cpp": '#include "model/Store.h"\n',
    "files/Reader.h": '#pragma once\n#include "model/Store.h"\n#include <QFile>\n',
    "files/Reader.cpp": '#include "files/Reader.h"\n#include "files/Other.h"\n',
    "platform/Canvas.h": "#pragma once\n#include <QImage>\n",
    "platform/Threads.cpp": '#include "support/Memory.h"\n',
    "platform/QPainterCanvas.cpp": "#include <QPainter>\n#include <QWidget>\n#include <QPrinter>\n",
    "chart/Chart.cpp": '#include "model/Store.h"\n#include "platform/Canvas.h"\n#include <QImage>\n'
                       '// #include <QPainter> in a comment is no include\n',
    "planned/TLoopForm.cpp": '#include "chart/Chart.h"\n#include "files/Reader.h"\n#include "ui_TLoopForm.h"\n'
                             '#include "model/Store.h"\n#include "platform/Canvas.h"\n#include "planned/Other.h"\n'
                             "#include <QDialog>\n",
    "actual/TActualForm.cpp": '#include "model/Store.h"\n',
    "app/TGraphForm.cpp": '#include "planned/TLoopForm.h"\n#include "actual/TActualForm.h"\n'
                          '#include "chart/Chart.h"\n#include "files/Reader.h"\n#include "model/Store.h"\n'
                          '#include "platform/Canvas.h"\n#include <QMainWindow>\n',
    "tests/chart/ChartTest.cpp": '#include "platform/QPainterCanvas.h"\n#include "tests/support/QtPrint.h"\n'
                                 '#include "tests/chart/Fixture.h"\n#include <QTest>\n#include <QPainter>\n',
    "tests/support/QtPrint.h": "#include <QString>\n",
    "tests/support/main.cpp": '#include "support/Memory.h"\n#include "tests/support/QtPrint.h"\n',
    "tests/supportlib/MemoryTest.cpp": '#include "support/Memory.h"\n#include "tests/support/QtPrint.h"\n'
                                       "#include <gtest/gtest.h>\n",
    "tests/app/ChartViewTest.cpp": '#include "tests/chart/Fixture.h"\n#include "tests/app/AppFixture.h"\n'
                                   '#include "tests/fakes/ScriptedServices.h"\n',
    "tests/platform/PrinterTest.cpp": '#include "tests/fakes/FakePrinter.h"\n#include "platform/Canvas.h"\n',
    "tests/fakes/ScriptedServices.h": '#pragma once\n#include "platform/Canvas.h"\n#include "tests/fakes/FakePrinter.h"\n'
                                      "#include <QDialog>\n#include <QPainter>\n",
    "tests/fuzz/fuzz_project.cpp": '#include "tests/files/ProjectFixtures.h"\n#include "files/Reader.h"\n',
    "bench/chart_body.cpp": '#include "chart/Chart.h"\n#include "platform/QPainterCanvas.h"\n'
                            '#include "bench/Capacity.h"\n',
    "bench/Capacity.h": '#include "model/Store.h"\n',
    "cmake/Lumvora.cmake": "# no sources here\n",
    "build/test/moc_x.cpp": '#include "app/TGraphForm.h"\n',
}

CLEAN_LINKS = ("lv_model: Qt6::Core\n"
               "lv_files: lv_model Qt6::Core\n"
               "lv_platform: Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport lv_support\n"
               "lv_chart: lv_model lv_platform\n"
               "lv_planned: Qt6::Widgets lv_model lv_files lv_platform lv_chart\n"
               "lv_actual: lv_model\n"
               "lv_app: lv_model lv_files lv_platform lv_chart lv_planned lv_actual Qt6::Widgets\n"
               "lv_fakes: lv_platform Qt6::Widgets\n"
               "lumvora: lv_app\n"
               "lv_support:\n")

# (name, files added to the clean tree, the faults expected as (where, words in the message))
INCLUDE_CASES = [
    ("UpwardInclude", {"model/Store.cpp": '#include "model/Store.h"\n#include "files/Reader.h"\n'},
     [("model/Store.cpp:2", "model may not include files/")]),
    ("PlatformSeesNoModel", {"platform/Canvas.cpp": '#include "platform/Canvas.h"\n#include "model/Store.h"\n'},
     [("platform/Canvas.cpp:2", "platform may not include model/")]),
    ("EditorIncludesEditor", {"actual/TActualForm.cpp": '#include "model/Store.h"\n#include "planned/TLoopForm.h"\n'},
     [("actual/TActualForm.cpp:2", "actual may not include planned/")]),
    ("ChartIncludesEditor", {"chart/Chart.h": '#include "schematic/Thing.h"\n'},
     [("chart/Chart.h:1", "chart may not include schematic/")]),
    ("LibraryIncludesTests", {"files/Reader.cpp": '  #  include "tests/files/ProjectFixtures.h"\n'},
     [("files/Reader.cpp:1", "files may not include tests/files/")]),
    ("ModelUsesGui", {"model/Colour.h": "#include <QColor>\n#include <QtWidgets/QWidget>\n"},
     [("model/Colour.h:1", "<QColor> is QtGui"), ("model/Colour.h:2", "<QtWidgets/QWidget> is QtWidgets")]),
    ("ChartUsesWidgets", {"chart/Chart.h": "#include <QWidget>\n"},
     [("chart/Chart.h:1", "<QWidget> is QtWidgets")]),
    ("ChartIncludesPainter", {"chart/ChartImage.cpp": '#include "platform/QPainterCanvas.h"\n#include <QPainter>\n'},
     [("chart/ChartImage.cpp:1", "chart never includes a painter"),
      ("chart/ChartImage.cpp:2", "chart never includes a painter")]),
    ("TestIncludesHigherFolder", {"tests/model/StoreTest.cpp": '#include "tests/support/QtPrint.h"\n#include "chart/Chart.h"\n'},
     [("tests/model/StoreTest.cpp:2", "model may not include chart/")]),
    ("TestIncludesHigherTests", {"tests/files/ReaderTest.cpp": '#include "tests/chart/Fixture.h"\n'},
     [("tests/files/ReaderTest.cpp:1", "files may not include tests/chart/")]),
    ("TestIncludesOtherEditorsTests", {"tests/actual/FormTest.cpp": '#include "tests/planned/Fixture.h"\n'},
     [("tests/actual/FormTest.cpp:1", "actual may not include tests/planned/")]),
    ("LibraryIncludesFakes", {"app/Forms.cpp": '#include "tests/fakes/ScriptedServices.h"\n'},
     [("app/Forms.cpp:1", "app may not include tests/fakes/")]),
    ("LowTestsIncludeFakes", {"tests/files/ReaderTest.cpp": '#include "tests/fakes/ScriptedServices.h"\n'},
     [("tests/files/ReaderTest.cpp:1", "files may not include tests/fakes/")]),
    ("FakesKeepThePlatformRule", {"tests/fakes/FakeStore.h": '#include "model/Store.h"\n#include "tests/app/AppFixture.h"\n'},
     [("tests/fakes/FakeStore.h:1", "tests/fakes may not include model/"),
      ("tests/fakes/FakeStore.h:2", "tests/fakes may not include tests/app/")]),
    ("SupportIncludesLibrary", {"tests/support/gui_main.cpp": '#include "app/TGraphForm.h"\n'},
     [("tests/support/gui_main.cpp:1", "tests/support may not include app/TGraphForm.h")]),
    ("BenchFollowsItsFolder", {"bench/files_read.cpp": '#include "chart/Chart.h"\n'},
     [("bench/files_read.cpp:1", "files may not include chart/")]),
    ("SharedBenchHeaderKeepsTheLowestRule", {"bench/Capacity.h": '#include "chart/Chart.h"\n'},
     [("bench/Capacity.h:1", "model may not include chart/")]),
    ("SupportSeesNoFolder", {"support/Memory.cpp": '#include "support/Memory.h"\n#include "model/Store.h"\n'},
     [("support/Memory.cpp:2", "support may not include model/")]),
    ("SupportUsesNoQt", {"support/Memory.h": "#pragma once\n#include <QtGlobal>\n"},
     [("support/Memory.h:2", "<QtGlobal> is QtCore; support uses no Qt")]),
    ("SupportTestsKeepTheSupportRule", {"tests/supportlib/MemoryTest.cpp": '#include "tests/model/Fixture.h"\n'},
     [("tests/supportlib/MemoryTest.cpp:1", "support may not include tests/model/")]),
    ("FolderOutsideTheOrder", {"widgets/Swatch.cpp": '#include "model/Store.h"\n'},
     [("widgets:0", "no place in the folder order")]),
]

# (name, the links file, the faults expected)
LINK_CASES = [
    ("EditorLinksEditor", CLEAN_LINKS.replace("lv_actual: lv_model", "lv_actual: lv_model lv_planned"),
     [("links.txt:6", "lv_actual links lv_planned; actual may use only")]),
    ("UnusedLink", CLEAN_LINKS.replace("lv_actual: lv_model", "lv_actual: lv_model lv_chart"),
     [("links.txt:6", "lv_actual links lv_chart, but nothing in actual/ includes chart/")]),
    ("IncludeWithoutLink", CLEAN_LINKS.replace("lv_chart: lv_model lv_platform", "lv_chart: lv_model"),
     [("links.txt:4", "chart/ includes platform/, but lv_chart does not link lv_platform")]),
    ("ModelLinksGui", CLEAN_LINKS.replace("lv_model: Qt6::Core", "lv_model: Qt6::Core Qt6::Gui"),
     [("links.txt:1", "lv_model links Qt6::Gui")]),
    ("PlatformLinksModel", CLEAN_LINKS.replace("lv_platform: Qt6::Core", "lv_platform: lv_model Qt6::Core"),
     [("links.txt:3", "lv_platform links lv_model")]),
    ("LibraryLinksFakes", CLEAN_LINKS.replace("lv_actual: lv_model", "lv_actual: lv_model lv_fakes"),
     [("links.txt:6", "lv_actual links lv_fakes, a library of the tests alone")]),
    ("ProgramLinksFakes", CLEAN_LINKS.replace("lumvora: lv_app", "lumvora: lv_app lv_fakes"),
     [("links.txt:9", "lumvora links lv_fakes, a library of the tests alone")]),
    ("FakesLinkModel", CLEAN_LINKS.replace("lv_fakes: lv_platform", "lv_fakes: lv_platform lv_model"),
     [("links.txt:8", "lv_fakes links lv_model; tests/fakes may use only support, platform")]),
    ("SupportLinksQt", CLEAN_LINKS.replace("lv_support:", "lv_support: Qt6::Core"),
     [("links.txt:10", "lv_support links Qt6::Core; support uses no Qt")]),
    ("PlatformWithoutSupport", CLEAN_LINKS.replace(" lv_support\n", "\n"),
     [("links.txt:3", "platform/ includes support/, but lv_platform does not link lv_support")]),
    ("FakesWithoutPlatform", CLEAN_LINKS.replace("lv_fakes: lv_platform", "lv_fakes:"),
     [("links.txt:8", "tests/fakes/ includes platform/, but lv_fakes does not link lv_platform")]),
]


def run_checker(files, links=None):
    """Writes the tree, runs the checker; returns (exit code, fault lines)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        command = [sys.executable, CHECKER, root, "--qt-include", QT_INCLUDE]
        if links is not None:
            links_path = os.path.join(root, "links.txt")
            with open(links_path, "w", encoding="utf-8") as f:
                f.write(links)
            command += ["--links", links_path]
        done = subprocess.run(command, capture_output=True, text=True, check=False)
        faults = [line.replace(root + os.sep, "") for line in done.stdout.splitlines() if ": " in line]
        return done.returncode, faults


class CheckLayers(unittest.TestCase):
    def assert_faults(self, code, faults, expected):
        self.assertEqual(code, 1 if expected else 0, faults)
        self.assertEqual(len(faults), len(expected), faults)
        for fault, (where, words) in zip(sorted(faults), sorted(expected)):
            self.assertTrue(fault.startswith(where + ": "), (fault, where))
            self.assertIn(words, fault)

    def test_clean_tree_passes(self):
        self.assert_faults(*run_checker(CLEAN, CLEAN_LINKS), [])

    def test_planted_includes_fail(self):
        for name, planted, expected in INCLUDE_CASES:
            with self.subTest(name):
                self.assert_faults(*run_checker({**CLEAN, **planted}, CLEAN_LINKS), expected)

    def test_planted_links_fail(self):
        for name, links, expected in LINK_CASES:
            with self.subTest(name):
                self.assert_faults(*run_checker(CLEAN, links), expected)


if __name__ == "__main__":
    unittest.main()
