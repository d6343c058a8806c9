#include "app/TPreviewForm.h"

#include "model/ProjectStore.h"
#include "platform/ExceptionGuard.h"
#include "platform/Printer.h"
#include "platform/Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* button(QToolBar* bar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setFixedSize(100, 31);
    bar->addWidget(b);
    return b;
}

} // namespace

TPreviewForm::TPreviewForm(platform::Services& services, Hooks hooks, QWidget* parent)
    : QDialog(parent), m_services(services), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("TPreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setModal(false);
    setMinimumSize(500, 300);
    resize(784, 611);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_controlBar = new QWidget(this);
    m_controlBar->setObjectName(QStringLiteral("ControlBar1"));
    auto* controlLayout = new QHBoxLayout(m_controlBar);
    controlLayout->setContentsMargins(0, 0, 0, 0);
    m_toolBar = new QToolBar(m_controlBar);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    controlLayout->addWidget(m_toolBar);
    // A set-up button works when the window was given its dialog.
    QToolButton* setup = button(m_toolBar, "SetupBtn", QStringLiteral("Chart Setup"));
    setup->setEnabled(static_cast<bool>(m_hooks.chartSetup));
    connect(setup, &QToolButton::clicked, this, &TPreviewForm::SetupBtnClick);
    QToolButton* headers = button(m_toolBar, "HeaderBtn", QStringLiteral("Headers"));
    headers->setEnabled(static_cast<bool>(m_hooks.headers));
    connect(headers, &QToolButton::clicked, this, &TPreviewForm::HeaderBtnClick);
    QToolButton* pageSetup = button(m_toolBar, "PageSetupBtn", QStringLiteral("Page Setup"));
    pageSetup->setEnabled(static_cast<bool>(m_hooks.pageSetup));
    connect(pageSetup, &QToolButton::clicked, this, &TPreviewForm::PageSetupBtnClick);
    connect(button(m_toolBar, "Button1", QStringLiteral("Print...")), &QToolButton::clicked, this,
            &TPreviewForm::Button1Click);
    QToolButton* close = button(m_toolBar, "BitBtn1", QStringLiteral("&Close"));
    close->setToolTip(QStringLiteral("Close print preview"));
    connect(close, &QToolButton::clicked, this, &TPreviewForm::BitBtn1Click);
    layout->addWidget(m_controlBar);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(panel);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setMinimumSize(1, 1);
    // The page is the window's data: it has the keyboard when the preview
    // opens, not the first button of the tool bar.
    m_picture->setFocusPolicy(Qt::StrongFocus);
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    panelLayout->addWidget(m_picture);
    layout->addWidget(panel, 1);
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] { platform::guarded(m_services.messages, [&] { Refresh(); }); });
}

TPreviewForm::~TPreviewForm() = default;

void TPreviewForm::showPreview()
{
    if (isVisible()) {
        raise();
        Refresh();
        return;
    }
    // Maximizing resizes the window, at once or when the window manager
    // gets to it; the first drawing waits for the size to settle.
    showMaximized();
    raise();
    m_settle.start();
}

void TPreviewForm::MeasurePrinter()
{
    // The paper turned as the working layout says, whatever turned it last.
    // Without a printer the PDF printer's page is measured: nothing raises.
    presetOrientation(m_services.printer, m_hooks.project().WorkingLayout);
    m_metrics = m_services.printer.metrics();
}

void TPreviewForm::DrawPage()
{
    // What the page is drawn from is worked out once, then its bands drawn at once.
    const PreparedPage page = m_hooks.preparePage ? m_hooks.preparePage() : PreparedPage();
    PreviewPicture picture =
        previewPicture(m_metrics, m_hooks.project().WorkingLayout, m_picture->size(), devicePixelRatioF(), page);
    m_image = std::move(picture.image);
    m_geometry = picture.geometry;
}

void TPreviewForm::Refresh()
{
    m_settle.stop();
    ++m_refreshes;
    MeasurePrinter();
    DrawPage();
    m_picture->setPixmap(QPixmap::fromImage(m_image));
    if (m_hooks.measured)
        m_hooks.measured(m_metrics);
}

void TPreviewForm::SetupBtnClick()
{
    if (m_hooks.chartSetup)
        m_hooks.chartSetup();
    Refresh();
}

void TPreviewForm::HeaderBtnClick()
{
    if (m_hooks.headers)
        m_hooks.headers();
    Refresh();
}

void TPreviewForm::PageSetupBtnClick()
{
    if (m_hooks.pageSetup)
        m_hooks.pageSetup();
    Refresh();
}

void TPreviewForm::Button1Click()
{
    platform::guarded(m_services.messages, [&] {
        if (m_hooks.print)
            m_hooks.print();
        Refresh();
    });
}

void TPreviewForm::BitBtn1Click()
{
    hide();
}

void TPreviewForm::FormResize()
{
    if (isVisible())
        m_settle.start();
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}
