#pragma once

#include "app/ChartView.h"
#include "app/Forms.h"
#include "app/TGraphForm.h"
#include "tests/chart/ProgramDateReading.h"
#include "tests/fakes/ScriptedServices.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include "tests/support/QtPrint.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Every form of the program on the offscreen platform, with scripted message
// boxes, file dialogs and modal dialogs, in a current directory of its own.
// The configuration folder, where the settings file is read and written, lies
// in that directory too, so each test starts with no recent files.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        previousConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        scripted.dialogs.setAnswer([this](QDialog& dialog) {
            modalShown.push_back(dialog.objectName());
            if (onModal)
                return onModal(dialog);
            return static_cast<int>(QDialog::Rejected);
        });
        forms = std::make_unique<Forms>(&scripted.services());
        form = GraphForm;
        form->resize(1250, 724);
        form->show();
        QApplication::processEvents();
        form->chartView().flushChartDrawing();
    }

    void TearDown() override
    {
        forms.reset();
        qputenv("XDG_CONFIG_HOME", previousConfig);
        QDir::setCurrent(previousDir);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    QAction* action(const char* name) const
    {
        return form->findChild<QAction*>(QString::fromLatin1(name));
    }

    QTemporaryDir dir;
    QString previousDir;
    QByteArray previousConfig;
    platform::ScriptedServices scripted;          // outlives the forms
    std::unique_ptr<Forms> forms;
    TGraphForm* form = nullptr;
    platform::ScriptedMessageBoxes* messages = &scripted.messages;
    platform::ScriptedFileDialogs* files = &scripted.fileDialogs;
    std::vector<QString> modalShown;
    std::function<int(QDialog&)> onModal;
};
