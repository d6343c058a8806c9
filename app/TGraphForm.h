#pragma once

#include "files/RecentFiles.h"
#include "model/ProjectStore.h"

#include <QImage>
#include <QMainWindow>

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
class QToolBar;
class ChartView;

namespace platform {
class Canvas;
class FileDialogs;
class MessageBoxes;
} // namespace platform

// The six pictures a layout can name, in the order they are reloaded.
enum class PictureSlot { Logo, Schematic, ChartBackground, Image1, Image2, Image3 };
inline constexpr int PictureSlotCount = 6;

// The main window. It is created first and lives for the whole run; it owns
// the open project and every other form reaches it through the one global
// instance GraphForm.
class TGraphForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TGraphForm(QWidget* parent = nullptr);
    ~TGraphForm() override;

    // The open project. New, open and close put a new store in its place, so
    // a dialog looks it up again each time rather than keeping a reference.
    model::ProjectStore& store() { return *m_store; }
    const model::ProjectStore& store() const { return *m_store; }

    platform::MessageBoxes& messages() { return *m_messages; }
    platform::FileDialogs& fileDialogs() { return *m_fileDialogs; }
    // Tests hand in scripted services; the form keeps using them until replaced.
    void setMessageBoxes(std::unique_ptr<platform::MessageBoxes> messages);
    void setFileDialogs(std::unique_ptr<platform::FileDialogs> dialogs);

    // Runs a modal dialog and returns its result; tests answer dialogs here.
    using ModalRunner = std::function<int(QDialog&)>;
    void setModalRunner(ModalRunner runner);
    int runModal(QDialog& dialog);

    files::RecentFiles& recentFiles() { return m_recent; }

    // The status bar's four panels, in the order project, file, layout, filters.
    QString statusPanelText(int panel) const;
    void UpdateStatusBar();

    // Project commands behind the File menu.
    void NewProject();
    void ResetProject();
    bool OpenProjectDialog();
    // Opens the file named by the project's file name; false when the file
    // could not be opened at all and the project on screen was kept.
    bool OpenProjectFile();
    bool SaveProjectAs();
    bool SaveProjectFile();

    // The range controls, the layout list and the window's copies of the
    // working layout.
    void SyncRangeControls();
    void FillLayoutList();
    void ApplyLayoutToControls(int layout);

    // The screen chart; the view keeps the zoom and draws.
    ChartView& chartView() { return *m_chart; }
    void RedrawChart();
    void RefreshChart();
    void DrawRulers(QPainter& painter);

    // Loaded pictures of the working layout; a picture is drawn only when its
    // loaded flag is set.
    const QImage& picture(PictureSlot slot) const { return m_pictures[static_cast<std::size_t>(slot)]; }
    bool pictureLoaded(PictureSlot slot) const { return m_pictureLoaded[static_cast<std::size_t>(slot)]; }

public slots:
    // File menu
    void File1Click();
    void NewProject1Click();
    void Open1Click();
    void CloseProject1Click();
    void Save1Click();
    void SaveAs1Click();
    void Exit1Click();
    void MRUClick(int index);           // MRU1Click .. MRU10Click: entries 0..9
    // Data menu
    void ProjectTBClick();
    // View menu and view tool bar
    void Data2Click();
    void View2Click();
    void Layout2Click();
    void PlannedCheckClick();
    void ActualCheckClick();
    void CriticalCheckClick();
    void GlobalCheckClick();
    void AutoboxClick();
    void ModeBtnClick();
    // About menu
    void About1Click();

    // Chart events.
    void Image1MouseDown(Qt::MouseButton button, QPoint at);
    void Image1MouseMove(Qt::MouseButtons buttons, QPoint at);
    void Image1MouseUp(Qt::MouseButton button, QPoint at);
    void ChartBoxResize();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Prompt { GoOn, Stop };
    Prompt savePrompt();
    bool saveCurrent();
    void replaceProject(std::unique_ptr<model::ProjectStore> project);
    std::unique_ptr<model::ProjectStore> emptyProject() const;
    void releasePictures();
    void reloadPictures();
    void setBox(QCheckBox* box, bool ticked);
    void setShowFlag(QAction* item, QCheckBox* box, bool fromMenu, std::uint8_t& flag);

    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void buildChartArea();
    void toggleToolBar(QToolBar* bar, QAction* item);

    std::unique_ptr<model::ProjectStore> m_store;
    std::unique_ptr<platform::MessageBoxes> m_messages;
    std::unique_ptr<platform::FileDialogs> m_fileDialogs;
    ModalRunner m_modalRunner;
    files::RecentFiles m_recent;
    QString m_saveDialogName;
    bool m_closing = false;

    std::array<QImage, PictureSlotCount> m_pictures;
    std::array<bool, PictureSlotCount> m_pictureLoaded{};

    // Menu items and controls the form changes at run time.
    std::array<QAction*, 10> m_mruItems{};
    QAction* m_data2 = nullptr;
    QAction* m_view2 = nullptr;
    QAction* m_layout2 = nullptr;
    QAction* m_planned3 = nullptr;
    QAction* m_actual2 = nullptr;
    QAction* m_critical1 = nullptr;
    QLineEdit* m_startChgEdit = nullptr;
    QLineEdit* m_endChgEdit = nullptr;
    QDateEdit* m_startDatePicker = nullptr;
    QDateEdit* m_endDatePicker = nullptr;
    QCheckBox* m_autobox = nullptr;
    QCheckBox* m_plannedCheck = nullptr;
    QCheckBox* m_actualCheck = nullptr;
    QCheckBox* m_globalCheck = nullptr;
    QCheckBox* m_criticalCheck = nullptr;
    QComboBox* m_layoutListBox = nullptr;

    QToolBar* m_dataToolBar = nullptr;
    QToolBar* m_viewToolBar = nullptr;
    QToolBar* m_layoutToolBar = nullptr;

    std::array<QLabel*, 4> m_statusPanels{};

    std::unique_ptr<ChartView> m_chart;
};

extern TGraphForm* GraphForm;

// The status bar's file panel: a name longer than 50 characters shows as
// "..." and its last 50.
QString statusFileName(const QString& fileName);
// The status bar's filter panel from the chosen filters' names, in the order
// WBS, WBS code, activity codes 1 to 3; an empty optional leaves a kind out.
QString statusFilterText(const std::array<std::optional<QString>, 5>& names);
