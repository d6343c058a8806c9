#pragma once

#include <QMainWindow>
#include <QPicture>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QScrollArea;
class QToolBar;
class QToolButton;
class ChartImage;
class ChartPanel;

namespace platform {
class FileDialogs;
class MessageBoxes;
} // namespace platform

// The main window. It is created first and lives for the whole run; every
// other form reaches the project through the one global instance GraphForm.
class TGraphForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TGraphForm(QWidget* parent = nullptr);
    ~TGraphForm() override;

    platform::MessageBoxes& messages() { return *m_messages; }
    platform::FileDialogs& fileDialogs() { return *m_fileDialogs; }
    // Tests hand in scripted services; the form keeps using them until replaced.
    void setMessageBoxes(std::unique_ptr<platform::MessageBoxes> messages);
    void setFileDialogs(std::unique_ptr<platform::FileDialogs> dialogs);

    // Runs a modal dialog and returns its result; tests answer dialogs here.
    using ModalRunner = std::function<int(QDialog&)>;
    void setModalRunner(ModalRunner runner);
    int runModal(QDialog& dialog);

    // The status bar's four panels, in the order project, file, layout, filters.
    QString statusPanelText(int panel) const;
    void UpdateStatusBar();

    // The screen chart. RedrawChart places the chart box and sizes the chart
    // at once; the chart body is recorded once per turn of the event loop,
    // however many redraws were asked for in it.
    void RedrawChart();
    void RefreshChart();
    void flushChartDrawing();           // records a pending chart drawing now
    int chartDrawCount() const { return m_chartDrawCount; }

    QScrollArea* chartBox() const { return m_chartBox; }
    ChartImage* chartImage() const { return m_image; }

public slots:
    // File menu
    void File1Click();
    // View menu
    void Data2Click();
    void View2Click();
    void Layout2Click();
    // About menu
    void About1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void buildChartArea();
    void toggleToolBar(QToolBar* bar, QAction* item);
    void placeChartBox();
    void drawChartNow();
    void paintRulers(QPainter& painter);

    std::unique_ptr<platform::MessageBoxes> m_messages;
    std::unique_ptr<platform::FileDialogs> m_fileDialogs;
    ModalRunner m_modalRunner;

    // Menu items the form changes at run time.
    QMenu* m_fileMenu = nullptr;
    std::array<QAction*, 10> m_mruItems{};
    QAction* m_data2 = nullptr;
    QAction* m_view2 = nullptr;
    QAction* m_layout2 = nullptr;

    QToolBar* m_dataToolBar = nullptr;
    QToolBar* m_viewToolBar = nullptr;
    QToolBar* m_layoutToolBar = nullptr;

    std::array<QLabel*, 4> m_statusPanels{};

    ChartPanel* m_panel = nullptr;
    QScrollArea* m_chartBox = nullptr;
    ChartImage* m_image = nullptr;

    bool m_drawPending = false;
    int m_chartDrawCount = 0;
};

extern TGraphForm* GraphForm;
