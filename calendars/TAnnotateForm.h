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
class TAnnotateForm : public QDialog, public platform::StoreEditor {
    Q_OBJECT

public:
    TAnnotateForm(model::ProjectStore& project, platform::Services& services,
                  QWidget* parent = nullptr);
    ~TAnnotateForm() override;

    // What each store or setting changed, as it happens.
    std::function<void(const platform::Changes&)> onChanged;

    void FormShow();

    // StoreEditor: the table is only an edit buffer until Apply, so other
    // commands go on and the window then shows the project again.
    bool commitOrDiscard() override { return true; }
    void refill() override;
    void projectReplaced(model::ProjectStore& now) override;

private:
    bool StoreGrid();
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
    platform::EditorRegistration m_registration;   // last: goes first
};
