#pragma once

#include "files/SchematicFile.h"
#include "platform/Changes.h"
#include "platform/TextTable.h"
#include "schematic/CreatorState.h"
#include "schematic/SchematicTables.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace model {
class ProjectStore;
}
namespace platform {
class Canvas;
class StringGrid;
struct Services;
}
namespace Ui {
class TSForm;
}

// "Schematic Creator": the route schematic's shapes, lines and texts in
// three tables over a preview. Almost every edit stores the tables into the
// project at once; a store converts every cell first and changes nothing
// when one does not convert. The view edits ("Auto size" off) and the
// preview's own width are read after the records are stored: one that holds
// no number is reported by that store, once, with the planner put in it.
// changes() reports the project modified whenever the window changed it,
// however it closed.
class TSForm : public QDialog {
    Q_OBJECT

public:
    TSForm(model::ProjectStore& project, platform::Services& services, schematic::CreatorState& state,
           QWidget* parent = nullptr);
    ~TSForm() override;

    platform::Changes changes() const;

    platform::TextTable& table(schematic::Kind kind);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void BitBtn1Click();
    void SchemDeleteBtnClick();
    void ImportSchem();
    void ExportSchem();
    void AutoCheckClick();
    void StartChgEditChange();
    void EndChgEditChange();
    void HeightEditChange();
    void LineWidthRadioClick();
    void LineWidthEditChange();
    void SchemFillShapeMouseDown();
    void RadioGroup1Click();
    void Shape1MouseDown();
    void FillShapeMouseDown();
    void Shape2MouseDown();
    void FontShapeMouseDown();
    void PointShapeBoxChange();
    void FontBtnClick();

private:
    void FormShow();
    void FillGrids();
    bool StoreGrids();
    // With "Auto size" off, the view edit that holds no number, else null.
    QLineEdit* ComputeExtents();
    void PaintPreview();
    void paintOn(platform::Canvas& canvas, int width, int height);

    void wireGrid(schematic::Kind kind);
    platform::StringGrid& grid(schematic::Kind kind);
    // False when its store was refused (the message shown).
    bool gridClick(schematic::Kind kind);
    void showPointShape(int row);   // the point shape box from a Shapes row
    void gridMouseDown(schematic::Kind kind);
    void gridKeyDown(schematic::Kind kind, int key);
    void addRow(schematic::Kind kind);
    void deleteRow(schematic::Kind kind);
    void moveRow(schematic::Kind kind, bool up);
    void setCurrentCell(schematic::Kind kind, int col, int row);
    void setViewEdit(QLineEdit& edit, const QString& text);
    void viewEditChanged(QLineEdit& edit, QString& remembered, double& into);
    bool refuseEdit(QLineEdit& edit, const QString& refusal);
    void message(const QString& text);
    void showFileError(const files::FileError& error);
    void noteShown();
    bool differsFromShown() const;

    std::unique_ptr<Ui::TSForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    schematic::CreatorState& m_state;
    platform::TextTable m_shapes;
    platform::TextTable m_lines;
    platform::TextTable m_texts;
    QString m_numberFormat = QStringLiteral("0.000");
    // The project's schematic and settings as the window showed them, to
    // tell whether it changed them.
    files::SchematicItems m_shown;
    model::Colour m_shownBackground = 0;
    int m_shownDrawOrder = 0;
    bool m_okStored = false;
    bool m_clickRefused = false;        // the last click's store was refused; read by its press
    QString m_savedTo;                  // the last file exported, for the status bar
    bool m_filling = false;
    bool m_shapeTyped = false;          // the shape box's typing changed the row, not stored yet
};
