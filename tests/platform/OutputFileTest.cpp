// The save dialog every output goes through: the program's own question
// before a replace (No the default, asked once, under the name written and
// after the output's refusals), a refused name told and asked again, and a
// typed name taken whole, quotes included. The rule an output refuses by
// (a project) is files::outputRefusal's; here a stand-in refuses .LV8.
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "tests/fakes/ScriptedFileDialogs.h"
#include "tests/fakes/ScriptedMessageBoxes.h"

#include "tests/support/QtPrint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::Answer;

// Every file of the folder and its bytes.
std::map<QString, QByteArray> folderBytes(const QString& folder)
{
    std::map<QString, QByteArray> bytes;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        QFile f(QDir(folder).filePath(name));
        if (f.open(QIODevice::ReadOnly))
            bytes[name] = f.readAll();
    }
    return bytes;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class OutputFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write(path("project.LV8"), "the open project");
        write(path("other.LV8"), "another project");
        write(path("site.LVC"), "an earlier export");
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    std::optional<platform::FileChoice> ask()
    {
        platform::OutputRequest request{.options = {}, .name = {}, .guard = refuseProjects};
        request.options.title = QStringLiteral("Export calendars");
        request.options.defaultExtension = QStringLiteral("LVC");
        request.name = [](const platform::FileChoice& choice) {
            // As the calendar export names its file.
            const bool bare = QFileInfo(choice.path).suffix().isEmpty();
            return platform::OutputName{bare ? choice.path + QStringLiteral(".LVC") : choice.path, {}};
        };
        return platform::askOutputFile(files, messages, request);
    }

    static QString refuseProjects(const QString& path)
    {
        return path.endsWith(QStringLiteral(".LV8")) ? QStringLiteral("%1 refused").arg(path) : QString();
    }

    QTemporaryDir dir;
    platform::ScriptedFileDialogs files;
    platform::ScriptedMessageBoxes messages;
};

// An existing file of each kind named: the program asks once, in its words,
// with No the default, and No writes nothing and shows the dialog again on
// the name given; a refused name is told, existing or not, and never asked
// about.
TEST_F(OutputFile, AnExistingFileIsReplacedOnlyAfterYes)
{
    const auto before = folderBytes(dir.path());
    struct Case {
        const char* given;
        bool refused;
    };
    for (const Case& c : {Case{"site", false}, Case{"site.LVC", false}, Case{"other.LV8", true},
                          Case{"project.LV8", true}, Case{"new.LV8", true}}) {
        SCOPED_TRACE(c.given);
        files.clear();
        messages.clear();
        files.expectPath(path(c.given));
        files.expectCancel();
        if (!c.refused)
            messages.expect(Answer::No);
        else
            messages.expect(Answer::Ok);
        EXPECT_FALSE(ask().has_value());
        ASSERT_EQ(messages.shown().size(), 1u);
        const platform::MessageBoxCall& call = messages.shown()[0];
        if (c.refused) {
            EXPECT_EQ(call.buttons, platform::Buttons::Ok);
            EXPECT_EQ(call.text, refuseProjects(path(c.given)));
        } else {
            EXPECT_EQ(call.yesLoses, platform::YesLoses::Replaces);
            EXPECT_EQ(platform::enterAnswer(call), Answer::No);
        }
        // Captioned as the dialog that writes it, refused or asked.
        EXPECT_EQ(call.caption, QStringLiteral("Export calendars"));
        // Shown again on the name given.
        ASSERT_EQ(files.shown().size(), 2u);
        EXPECT_TRUE(files.shown()[0].options.confirmOverwrite);
        EXPECT_EQ(files.shown()[1].options.fileName, path(c.given));
        EXPECT_EQ(folderBytes(dir.path()), before);
    }
    // Yes takes the name written; a new name is taken without a question.
    files.clear();
    messages.clear();
    files.expectPath(path("site"));
    messages.expect(Answer::Yes);
    EXPECT_EQ(ask()->path, path("site.LVC"));
    files.expectPath(path("new v2.1"));
    EXPECT_EQ(ask()->path, path("new v2.1"));
    EXPECT_EQ(messages.shown().size(), 1u);
}

// An output whose guard is empty asks nothing and writes nothing.
TEST_F(OutputFile, NoGuardNoFile)
{
    platform::OutputRequest request{.options = {}, .name = {}, .guard = platform::OutputGuard::Rule()};
    EXPECT_FALSE(platform::askOutputFile(files, messages, request).has_value());
    EXPECT_TRUE(files.shown().empty());
}

// A name the output refuses is told and the dialog shown again on it.
TEST_F(OutputFile, ARefusedNameIsToldAndAskedAgain)
{
    platform::OutputRequest request{.options = {}, .name = {}, .guard = refuseProjects};
    request.name = [](const platform::FileChoice& choice) {
        return platform::OutputName{choice.path, choice.path.endsWith(QStringLiteral(".png")) ? QStringLiteral("no")
                                                                                                : QString()};
    };
    files.expectPath(path("chart.png"));
    files.expectPath(path("chart.emf"));
    messages.expect(Answer::Ok);
    const auto choice = platform::askOutputFile(files, messages, request);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, path("chart.emf"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("no"));
    ASSERT_EQ(files.shown().size(), 2u);
    EXPECT_EQ(files.shown()[1].options.fileName, path("chart.png"));
}

// The file a print dialog gives (it asks nothing about it) is judged as the
// save dialog's answer is: refused in the output's words, ".pdf" added to a
// name without an extension, and the replace question asked once, after the
// refusals, for the file written, in boxes captioned as the print's. The save
// dialog shows only after a refusal or a No, on the name given.
TEST_F(OutputFile, AFileGivenByThePrintDialogIsJudgedAsTheSaveDialogsAnswer)
{
    write(path("earlier.pdf"), "an earlier print");
    write(path("old"), "a file without an extension");
    write(path("old.pdf"), "an earlier print");
    write(path("notes"), "notes the print does not write");
    const auto before = folderBytes(dir.path());
    struct Case {
        const char* given;
        const char* written;    // empty: not taken, the save dialog shown on the name given
        bool refused;
        const char* asked;      // the replace question asked about this file
    };
    const Case cases[] = {
        {"project.LV8", "", true, ""},
        {"other.LV8", "", true, ""},
        {"printout", "printout.pdf", false, ""},
        {"Print v2.1", "Print v2.1.pdf", false, ""},
        {"notes", "notes.pdf", false, ""},                // "notes" is not written: nothing asked
        {"earlier.pdf", "", false, "earlier.pdf"},        // answered No
        {"earlier", "", false, "earlier.pdf"},
        {"old", "", false, "old.pdf"},
    };
    const auto writtenAsPdf = [](const QString& chosen) {
        return QFileInfo(chosen).suffix().isEmpty() || chosen.endsWith(QStringLiteral(".1"))
                   ? chosen + QStringLiteral(".pdf")
                   : chosen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        files.clear();
        messages.clear();
        const bool taken = *c.written != '\0';
        if (!taken) {
            files.expectCancel();
            messages.expect(c.refused ? Answer::Ok : Answer::No);
        }
        const QString path = platform::askPdfFile(files, messages, dir.path(), QStringLiteral("Route 7.pdf"),
                                                  refuseProjects, writtenAsPdf, this->path(c.given));
        EXPECT_EQ(path, taken ? this->path(c.written) : QString());
        if (taken) {
            EXPECT_TRUE(files.shown().empty());
            EXPECT_TRUE(messages.shown().empty());
            QFile::remove(path);
            continue;
        }
        ASSERT_EQ(messages.shown().size(), 1u);
        const platform::MessageBoxCall& call = messages.shown()[0];
        EXPECT_EQ(call.caption, QStringLiteral("Print to File"));
        if (c.refused) {
            EXPECT_EQ(call.text, refuseProjects(this->path(c.given)));
        } else {
            EXPECT_EQ(call.yesLoses, platform::YesLoses::Replaces);
            EXPECT_TRUE(call.text.startsWith(QDir::toNativeSeparators(this->path(c.asked)) + QLatin1Char(' ')))
                << call.text.toStdString();
        }
        ASSERT_EQ(files.shown().size(), 1u);
        EXPECT_EQ(files.shown()[0].options.fileName, this->path(c.given));
        EXPECT_EQ(files.shown()[0].options.title, QStringLiteral("Print to File (PDF)"));
        EXPECT_EQ(folderBytes(dir.path()), before);
    }
}

TEST(OutputFileNames, TypedPath)
{
    EXPECT_EQ(platform::typedPath(QStringLiteral("/w"), QStringLiteral("Bridge \"B2\" deck"), QStringLiteral("LV8")),
              QStringLiteral("/w/Bridge \"B2\" deck.LV8"));
    EXPECT_EQ(platform::typedPath(QStringLiteral("/w"), QStringLiteral("/o/say \"hi\" now.LV8"), QStringLiteral("LV8")),
              QStringLiteral("/o/say \"hi\" now.LV8"));
    EXPECT_EQ(platform::typedPath(QStringLiteral("/w"), QStringLiteral("\"a\" v2.1"), QString()),
              QStringLiteral("/w/\"a\" v2.1"));
}

// The platform's own dialog, typed into as a planner types: a name holding
// double quotes is taken whole, in the folder shown or the one typed, and a
// name of an existing file is not asked about by the dialog (the program
// asks, once).
TEST(QtFileDialogNames, ANameWithQuotesIsTakenAsTyped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const QString out = dir.filePath(QStringLiteral("out"));
    write(dir.filePath(QStringLiteral("kept.LV8")), "kept");
    write(QDir(out).filePath(QStringLiteral("say \"hi\" now.LV8")), "x");
    struct Case {
        platform::FileDialogKind kind;
        QString typed;
        QString expected;
    };
    const Case cases[] = {
        {platform::FileDialogKind::Save, QStringLiteral("Bridge \"B2\" deck"), dir.filePath(QStringLiteral("Bridge \"B2\" deck.LV8"))},
        {platform::FileDialogKind::Save, QDir(out).filePath(QStringLiteral("say \"hi\" now.LV8")),
         QDir(out).filePath(QStringLiteral("say \"hi\" now.LV8"))},
        {platform::FileDialogKind::Save, QStringLiteral("\"B2\""), dir.filePath(QStringLiteral("\"B2\".LV8"))},
        {platform::FileDialogKind::Save, QStringLiteral("kept"), dir.filePath(QStringLiteral("kept.LV8"))},
        {platform::FileDialogKind::Open, QDir(out).filePath(QStringLiteral("say \"hi\" now.LV8")),
         QDir(out).filePath(QStringLiteral("say \"hi\" now.LV8"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        platform::FileDialogOptions options;
        options.title = QStringLiteral("Save As");
        options.filter = QStringLiteral("Project files (*.LV8)|*.LV8");
        options.defaultExtension = QStringLiteral("LV8");
        options.directory = dir.path();
        options.confirmOverwrite = true;
        int boxes = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no file dialog";
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) {
                ADD_FAILURE() << "no name field";
                dialog->reject();
                return;
            }
            edit->clear();
            QTest::keyClicks(edit, c.typed);
            // A box of the dialog's own (a question or "not found") is
            // counted and closed, so a wrong dialog fails, never hangs. The
            // check goes with the dialog: left to fire later, it would close
            // another test's box.
            QTimer::singleShot(200, dialog, [&, dialog] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++boxes;
                    box->reject();
                }
                if (QApplication::activeModalWidget() == dialog)
                    dialog->reject();
            });
            QTest::keyClick(edit, Qt::Key_Return);
        });
        platform::QtFileDialogs dialogs;
        const auto choice =
            c.kind == platform::FileDialogKind::Save ? dialogs.askSave(options) : dialogs.askOpen(options);
        QApplication::processEvents();
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->path, c.expected);
        EXPECT_EQ(boxes, 0);
    }
    // Nothing was written by a dialog.
    EXPECT_EQ(folderBytes(dir.path()).size(), 1u);
}

} // namespace
