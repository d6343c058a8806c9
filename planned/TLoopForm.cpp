/*
 * Shows a fixed-layout modal warning that lists the tasks a schedule loop left undated, with two
 * labels, a read-only unwrapped memo and an OK button that accepts. run passes the planned records
 * and the loop positions to model::LoopWarningLines and keeps the resulting lines in m_lines. It
 * then shows the dialog through the services' dialog runner. The memo is filled only in showEvent,
 * so the lines must be set before the dialog is shown. resizeEvent keeps the memo stretched with
 * the window.
 */
#include "planned/TLoopForm.h"

#include "model/ProjectStore.h"
#include "model/Scheduler.h"
#include "model/planned.h"
#include "platform/DialogRunner.h"
#include "platform/Services.h"
#include "platform/TextEdit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

// Memo offsets and margins. At the 400 by 600 size set in the constructor, the resize rule gives
// width 400-16-9 = 375 and height 600-80-16 = 504, the same geometry the constructor sets
// directly.
constexpr int kMemoLeft = 16;
constexpr int kMemoTop = 80;
constexpr int kMemoRightMargin = 9;    // client 400 wide, memo 375 from x 16
constexpr int kMemoBottomMargin = 16;  // client 600 high, memo 504 from y 80

} // namespace

TLoopForm::TLoopForm(QWidget* parent)
    : QDialog(parent)
    , m_label1(new QLabel(tr("Warning - A loop has been detected"), this))
    , m_label2(new QLabel(tr("Check the following tasks:-"), this))
    , m_memo(new platform::TextEdit(this))
    , m_ok(new QPushButton(tr("OK"), this))
{
    setObjectName(QStringLiteral("LoopForm"));
    setWindowTitle(tr("Loop Error"));
    setModal(true);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(400, 600);

    m_label1->setObjectName(QStringLiteral("Label1"));
    QFont big(QStringLiteral("MS Sans Serif"));
    big.setPixelSize(13);
    m_label1->setFont(big);
    m_label1->move(16, 24);
    m_label1->adjustSize();

    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->move(16, 56);
    m_label2->adjustSize();

    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(platform::TextEdit::NoWrap);
    m_memo->setGeometry(kMemoLeft, kMemoTop, 375, 504);

    m_ok->setObjectName(QStringLiteral("BitBtn1"));
    m_ok->setGeometry(317, 19, 75, 25);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

platform::Changes TLoopForm::run(const model::ProjectStore& project, const std::vector<int>& loopTasks,
                                platform::Services& services)
{
    setLoopTasks(project.Planned.records(), loopTasks);
    services.dialogs.run(*this);
    // The result is an empty Changes, because the warning only reads the project.
    return {};
}

void TLoopForm::setLoopTasks(std::span<const model::planned> tasks, const std::vector<int>& loopTasks)
{
    m_lines = model::LoopWarningLines(tasks, loopTasks);
}

void TLoopForm::showEvent(QShowEvent* event)
{
    // Placed where it always was, but kept on a screen that is smaller or
    // arranged differently.
    QPoint at(548, 435);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Example: with an available area from x 0 to 1279, the upper bound is 1279-400 = 879 and
        // 548 stays; on an area ending at 799 it becomes 399. std::max keeps the upper bound at or
        // above the lower one when the dialog is larger than the area, as std::clamp requires.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(at);
    // The memo is written here, before the base show, from whatever setLoopTasks left in m_lines.
    FormShow();
    QDialog::showEvent(event);
}

// A width below 16+9 = 25 or a height below 80+16 = 96 would give a negative size, so each is
// floored at 0.
void TLoopForm::resizeEvent(QResizeEvent* event)
{
    // The memo is anchored to all four sides.
    m_memo->setGeometry(kMemoLeft, kMemoTop, std::max(0, width() - kMemoLeft - kMemoRightMargin),
                        std::max(0, height() - kMemoTop - kMemoBottomMargin));
    QDialog::resizeEvent(event);
}

void TLoopForm::FormShow()
{
    // As plain text: a description is never read as markup.
    m_memo->setPlainText(m_lines.join(QLatin1Char('\n')));
}
