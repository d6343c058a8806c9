#pragma once

#include "app/PreviewImage.h"
#include "app/PrintedPage.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <functional>

class QLabel;
class QToolBar;
class QToolButton;
class QWidget;

namespace model {
class ProjectStore;
}
namespace platform {
struct Services;
}

// The modeless "Print Preview" window: the printer's sheet on a grey ground,
// and the page drawn on it as it will print. It is handed how to reach the
// open project (the store is replaced when another project is opened), how
// to draw the page and how to print; nothing else refreshes it.
class TPreviewForm : public QDialog {
    Q_OBJECT

public:
    struct Hooks {
        std::function<const model::ProjectStore&()> project;
        // Works out what the page is drawn from, once a painting, and hands
        // back its drawing, run on several threads at once (see PageDrawing).
        std::function<PreparedPage()> preparePage;
        // Prints the page; false when cancelled or failed.
        std::function<bool()> print;
        // Called once a refresh is drawn, with the printer's measures (the
        // window sets its device scale from them).
        std::function<void(const platform::PrinterMetrics&)> measured;
        // The chart set-up, headers and page set-up dialogs, run modally.
        std::function<void()> chartSetup;
        std::function<void()> headers;
        std::function<void()> pageSetup;
    };

    TPreviewForm(platform::Services& services, Hooks hooks, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // Shows the window maximized and draws it once: at once when it is
    // already open, else once its size has settled.
    void showPreview();
    // Measures the printer, paints the sheet and draws the page on it.
    void Refresh();
    // At the screen's device pixels; geometry() in the window's logical units.
    const QImage& image() const { return m_image; }
    const PreviewGeometry& geometry() const { return m_geometry; }
    int refreshCount() const { return m_refreshes; }
    // A resize's drawing still waits for the size to settle.
    bool settling() const { return m_settle.isActive(); }

private slots:
    void SetupBtnClick();
    void HeaderBtnClick();
    void PageSetupBtnClick();
    void Button1Click();
    void BitBtn1Click();
    void FormResize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MeasurePrinter();
    void DrawPage();

    platform::Services& m_services;
    Hooks m_hooks;
    QWidget* m_controlBar = nullptr;    // ControlBar1, holding ToolBar1
    QToolBar* m_toolBar = nullptr;
    QLabel* m_picture = nullptr;        // Image1
    QImage m_image;
    platform::PrinterMetrics m_metrics;
    PreviewGeometry m_geometry;
    QTimer m_settle;                    // a resize redraws once it settles
    int m_refreshes = 0;
};
