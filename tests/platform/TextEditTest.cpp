#include "platform/TextEdit.h"

#include "tests/support/Keyboard.h"
#include "tests/support/QtPrint.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCharFormat>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::TextEdit;

// What the clipboard holds. Nothing copied since the X session began reads
// as data with no formats at all; a browser's copy may hold HTML and markdown
// beside the text.
enum class Held { NoFormats, HtmlOnly, TextHtmlAndMarkdown };

const QString kPlain = QStringLiteral("**Kerbs** <b>laid</b>\nDay 2");

QMimeData* dataOf(Held held)
{
    auto* data = new QMimeData;
    if (held == Held::NoFormats)
        return data;
    if (held == Held::TextHtmlAndMarkdown)
        data->setData(QStringLiteral("text/markdown"), QByteArrayLiteral("**Kerbs** laid"));
    data->setHtml(QStringLiteral("<b>Kerbs</b> laid"));
    if (held == Held::TextHtmlAndMarkdown)
        data->setText(kPlain);
    return data;
}

// A field of a window with "ab" typed, the clipboard holding what a case
// puts on it.
struct TextEditTest : ::testing::Test {
    void SetUp() override
    {
        edit = new TextEdit(&window);
        window.resize(300, 200);
        edit->resize(300, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        keyboard::type(edit, QStringLiteral("ab"));
    }
    void TearDown() override { QGuiApplication::clipboard()->clear(); }
    static void hold(Held held) { QGuiApplication::clipboard()->setMimeData(dataOf(held)); }

    QWidget window;
    TextEdit* edit = nullptr;
};

struct PasteCase {
    const char* name;
    Held held;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString pasted;
};

class PasteByKeys : public TextEditTest, public ::testing::WithParamInterface<PasteCase> {};

// Qt 6.4's own text edit crashes on the first two: the field pastes no text
// as nothing, and the typing goes on after it. Text goes in as it stands,
// the HTML and markdown beside it unread.
TEST_P(PasteByKeys, PastesTheTextAloneAndTypingGoesOn)
{
    const PasteCase& c = GetParam();
    hold(c.held);
    keyboard::chord(edit, c.key, c.modifiers);
    keyboard::type(edit, QStringLiteral("c"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("ab") + c.pasted + QStringLiteral("c"));
}

INSTANTIATE_TEST_SUITE_P(TextEdit, PasteByKeys, ::testing::Values(
    PasteCase{"CtrlVNoFormats", Held::NoFormats, Qt::Key_V, Qt::ControlModifier, {}},
    PasteCase{"ShiftInsertNoFormats", Held::NoFormats, Qt::Key_Insert, Qt::ShiftModifier, {}},
    PasteCase{"CtrlVHtmlOnly", Held::HtmlOnly, Qt::Key_V, Qt::ControlModifier, {}},
    PasteCase{"CtrlVText", Held::TextHtmlAndMarkdown, Qt::Key_V, Qt::ControlModifier, kPlain},
    PasteCase{"ShiftInsertText", Held::TextHtmlAndMarkdown, Qt::Key_Insert, Qt::ShiftModifier, kPlain}),
    [](const auto& info) { return std::string(info.param.name); });

// The context menu's Paste is offered only for text, and pastes it.
TEST_F(TextEditTest, ContextMenuPasteOnlyForText)
{
    for (const Held held : {Held::NoFormats, Held::TextHtmlAndMarkdown}) {
        hold(held);
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        ASSERT_NE(paste, nullptr);
        EXPECT_EQ(paste->isEnabled(), held != Held::NoFormats);
        if (paste->isEnabled())
            paste->trigger();
    }
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("ab") + kPlain);
}

// A drop of data with no text is refused as it enters; one with text goes in.
TEST_F(TextEditTest, DropTakesOnlyText)
{
    for (const Held held : {Held::NoFormats, Held::HtmlOnly, Held::TextHtmlAndMarkdown}) {
        const std::unique_ptr<QMimeData> data(dataOf(held));
        const QPoint at = edit->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), held == Held::TextHtmlAndMarkdown);
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit->viewport(), &drop);
    }
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("ab") + kPlain);
}

// The middle button pastes X11's selection, which no offscreen clipboard
// has; like the others, it may hand the field no data at all.
struct Exposed : TextEdit {
    using TextEdit::canInsertFromMimeData;
    using TextEdit::insertFromMimeData;
};

TEST(TextEditData, NoDataAndAReadOnlyFieldInsertNothing)
{
    Exposed edit;
    edit.setPlainText(QStringLiteral("ab"));
    EXPECT_FALSE(edit.canInsertFromMimeData(nullptr));
    edit.insertFromMimeData(nullptr);
    const std::unique_ptr<QMimeData> none(dataOf(Held::NoFormats));
    EXPECT_FALSE(edit.canInsertFromMimeData(none.get()));
    edit.insertFromMimeData(none.get());
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("ab"));

    const std::unique_ptr<QMimeData> text(dataOf(Held::TextHtmlAndMarkdown));
    edit.setReadOnly(true);
    edit.insertFromMimeData(text.get());
    EXPECT_EQ(edit.toPlainText(), QStringLiteral("ab"));
}

// A field that takes rich text keeps Qt's paste of HTML.
TEST_F(TextEditTest, RichFieldPastesTheFormatting)
{
    edit->setAcceptRichText(true);
    QMimeData* data = dataOf(Held::HtmlOnly);
    data->setText(QStringLiteral("Kerbs laid"));
    QGuiApplication::clipboard()->setMimeData(data);
    keyboard::chord(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("abKerbs laid"));
    QTextCursor at(edit->document());
    at.setPosition(4);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
}

} // namespace
