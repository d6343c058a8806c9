#pragma once

#include "platform/Changes.h"

#include <QDialog>

#include <memory>

class Pictures;
class QLineEdit;
struct HeaderSettings;

namespace model {
class ProjectStore;
}

namespace platform {
class ColourSwatch;
struct Services;
} // namespace platform

namespace Ui {
class THeaderForm;
}

// "Headers": the printed page's version box, titles, header line, logo,
// legend, schematic band, block border and footer of the working layout.
// OK checks every edit before it stores any. Fonts and pictures act at once
// and stay when the dialog is cancelled.
class THeaderForm : public QDialog {
    Q_OBJECT

public:
    THeaderForm(model::ProjectStore& project, platform::Services& services, Pictures& pictures,
                QWidget* parent = nullptr);
    ~THeaderForm() override;

    platform::Changes changes() const { return m_changes; }
    double logoAspectRatio() const { return LogoAspectRatio; }

    void LoadSettings();
    // False, with the bad edit named and focused, when an edit does not
    // convert; nothing is stored then.
    bool StoreSettings();

    void BitBtn1Click();
    void IssueFontBtnClick();
    void TitleFontBtnClick(int line);      // 1..3
    void ImportLogoBtnClick();
    void ResetLogoBtnClick();
    void SchemPictureOpenBtnClick();
    void ResetScemBtnClick();
    // The user's own typing only; a text that does not convert changes nothing.
    void LogoWEditChange();
    void LogoHEditChange();
    void AspectCheckClick();
    void ChgDefaultCheckClick();
    void SchemSCEditChange();
    void ShowTitlesCheckClick();
    void ShowNameCheckClick();

private:
    void showSettings(const HeaderSettings& s);
    HeaderSettings controlSettings() const;
    void focusEdit(QLineEdit* edit);
    void showRange();

    std::unique_ptr<Ui::THeaderForm> m_ui;
    model::ProjectStore& m_project;
    platform::Services& m_services;
    Pictures& m_pictures;
    platform::ColourSwatch* m_schemFill = nullptr;
    platform::ColourSwatch* m_lineColour = nullptr;
    platform::ColourSwatch* m_fillColour = nullptr;
    std::unique_ptr<HeaderSettings> m_shown;   // what the edits were filled with
    double LogoAspectRatio = 1.5;          // logo width over height
    platform::Changes m_changes;
};
