#pragma once

#include "calendars/FreeTextTable.h"
#include "platform/Changes.h"
#include "platform/EditorRegistration.h"
#include "platform/StoreEditors.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace model {
class ProjectStore;
}

namespace platform {
struct Services;
}

namespace Ui {
class TAnnotateForm;
}

// "Free Text": the modeless window that edits the chart's free texts as a
// table. Apply and OK replace the texts from the table; the show flags and
// the font change the working layout at once. When another project takes
// the place of the one it shows, the window refills from that one.
class TAnnotateForm : public QDialog, public platform::ApplyWindowEditor {
    Q_OBJECT

public:
    TAnnotateForm(model::ProjectStore& project, platform::Services& services,
                  QWidget* parent = nullptr);
    ~TAnnotateForm() override;

    // What each store or setting changed, as it happens.
    std::function<void(const platform::Changes&)> onChanged;

    void FormShow();

    // ApplyWindowEditor: the typing was read before; a refused cell stops
    // the command and the planner is put in it.
    void refill() override;
    void projectReplaced(model::ProjectStore& now) override;

private:
    // The table into the free texts (Apply, OK, before another command):
    // the project is marked modified only when that changed a text or the
    // show flag.
    bool StoreGrid();
    bool store(platform::StoreBracket bracket) override;
    void showFlags();
    void ApplyBtnClick();
    void CloseBtnClick();
    void ShowBoxClick();
    void LocalCheckClick();
    void FontBtnClick();
    void changed(const platform::Changes& changes);

    std::unique_ptr<Ui::TAnnotateForm> m_ui;
    model::ProjectStore* m_project;
    platform::Services& m_services;
    calendars::FreeTextTable m_logic;
    bool m_stored = false;                         // the table went into the records just before a refill
    platform::EditorRegistration m_registration;   // last: goes first
};
