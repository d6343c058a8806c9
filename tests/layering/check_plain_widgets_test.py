#!/usr/bin/env python3
"""The plain widget check, run on small trees with planted faults.

Needs LV_CHECK_PLAIN_WIDGETS (the check)."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.environ["LV_CHECK_PLAIN_WIDGETS"]

# Every mention the program makes of the class names without making a field.
CLEAN = {
    "platform/DateEdit.h": "#include <QDateEdit>\nclass DateEdit : public QDateEdit {\n    using QDateEdit::QDateEdit;\n};\n",
    "platform/DateEdit.cpp": "QDateTimeEdit* base = new QDateEdit;\n",
    "app/TProjectForm.cpp": "#include <QDateEdit>\n#include <QtWidgets/QDateTimeEdit>\n"
                            "connect(m_ui->SDPicker, &QDateEdit::userDateChanged, this, f);\n"
                            "picker->setCurrentSection(QDateTimeEdit::DaySection);\n"
                            "// a QDateEdit in a comment\n/* and QDateTimeEdit\n   in a block */\n",
    "app/TProjectForm.ui": "<widget class=\"platform::DateEdit\" name=\"SDPicker\"/>\n"
                           "<customwidget>\n <class>platform::DateEdit</class>\n <extends>QDateEdit</extends>\n"
                           "</customwidget>\n<!-- <extends> QDateTimeEdit </extends> -->\n",
    "tests/app/ChartRangeTest.cpp": "auto* picker = child<QDateEdit>(\"StartDatePicker\");\n",
    "platform/TextEdit.h": "#include <QTextEdit>\nclass TextEdit : public QTextEdit {\n};\n",
    "platform/TextEdit.cpp": "TextEdit::TextEdit(QWidget* parent) : QTextEdit(parent) {}\n",
    "platform/TypingFinisher.cpp": "#include <QPlainTextEdit>\n"
                                   "return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit *>(w);\n"
                                   "auto* t = dynamic_cast<QTextEdit*>(w);\n",
    "planned/TLoopForm.cpp": "m_memo->setLineWrapMode(QTextEdit::NoWrap);\n",
    "app/TTextBoxForm.ui": "<widget class=\"platform::TextEdit\" name=\"RichEdit\"/>\n"
                           "<customwidget>\n <class>platform::TextEdit</class>\n <extends>QTextEdit</extends>\n"
                           "</customwidget>\n",
    "tests/planned/TLoopFormTest.cpp": "auto* memo = form.findChild<QPlainTextEdit*>(\"Memo1\");\n",
}

# (name, a file added to the clean tree, the lines reported)
CASES = [
    ("Built", {"app/A.cpp": "auto* p = new QDateEdit(this);\n"}, ["app/A.cpp:1"]),
    ("MadeUnique", {"app/A.cpp": "x\nauto p = std::make_unique<QDateEdit>();\n"}, ["app/A.cpp:2"]),
    ("HeldByQPointer", {"app/A.h": "QPointer<QDateEdit> m_picker;\n"}, ["app/A.h:1"]),
    ("Member", {"app/A.h": "QDateEdit* m_picker = nullptr;\nQDateEdit m_other;\n"}, ["app/A.h:1", "app/A.h:2"]),
    ("DateTimeEdit", {"reports/R.cpp": "auto* p = new QDateTimeEdit(this);\nQDateTimeEdit& r = *p;\n"},
     ["reports/R.cpp:1", "reports/R.cpp:2"]),
    ("UsingAlias", {"app/A.h": "using Picker = QDateEdit;\ntypedef QDateTimeEdit Other;\n"},
     ["app/A.h:1", "app/A.h:2"]),
    ("Cast", {"app/A.cpp": "auto* d = qobject_cast<QDateEdit*>(w);\n"}, ["app/A.cpp:1"]),
    ("UiWidget", {"app/B.ui": "<ui>\n <widget class=\"QDateEdit\" name=\"D\"/>\n</ui>\n"}, ["app/B.ui:2"]),
    ("UiDateTimeWidget", {"app/B.ui": "<widget class=\"QDateTimeEdit\" name=\"D\"/>\n"}, ["app/B.ui:1"]),
    ("AfterABlockComment", {"app/A.cpp": "/* one\n two */ QDateEdit* p;\n"}, ["app/A.cpp:2"]),
    ("TextEditBuilt", {"planned/F.cpp": "m_memo(new QPlainTextEdit(this))\nauto* r = new QTextEdit;\n"},
     ["planned/F.cpp:1", "planned/F.cpp:2"]),
    ("TextEditHeld", {"planned/F.h": "class QPlainTextEdit;\nQPlainTextEdit* memo() const;\nQTextEdit m_report;\n"},
     ["planned/F.h:1", "planned/F.h:2", "planned/F.h:3"]),
    ("TextEditOwnBase", {"app/A.h": "class Memo : public QPlainTextEdit {\n};\n"}, ["app/A.h:1"]),
    ("TextEditMadeUnique", {"app/A.cpp": "auto e = std::make_unique<QTextEdit>();\n"}, ["app/A.cpp:1"]),
    ("TextEditStaticCast", {"app/A.cpp": "static_cast<QTextEdit*>(w)->setReadOnly(false);\n"}, ["app/A.cpp:1"]),
    # Read-only in the form, and still reported: read-only is a property set at run time.
    ("UiReadOnlyTextEdit", {"calendars/R.ui": "<widget class=\"QTextEdit\" name=\"RichEdit\">\n"
                                              " <property name=\"readOnly\"><bool>true</bool></property>\n</widget>\n"},
     ["calendars/R.ui:1"]),
    ("UiPlainTextEdit", {"app/B.ui": "<item><widget class=\"QPlainTextEdit\" name=\"RichEdit\"/></item>\n"},
     ["app/B.ui:1"]),
    # The date edit's own files make no text edit of their own, and the other way round.
    ("TextEditInTheDateEdit", {"platform/DateEdit.cpp": "auto* e = new QTextEdit;\n"}, ["platform/DateEdit.cpp:1"]),
    ("DateEditInTheTextEdit", {"platform/TextEdit.cpp": "QDateEdit* d;\n"}, ["platform/TextEdit.cpp:1"]),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckPlainWidgets(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, out = run(CLEAN)
        self.assertEqual(code, 0, out)

    def test_planted_faults_are_reported(self):
        for name, added, lines in CASES:
            with self.subTest(name):
                code, out = run({**CLEAN, **added})
                self.assertEqual(code, 1, out)
                reported = [line.split(": ")[0] for line in out.splitlines()[1:]]
                self.assertEqual(reported, lines, out)


if __name__ == "__main__":
    unittest.main()
