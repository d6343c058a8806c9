#pragma once

#include "app/Forms.h"
#include "app/TGraphForm.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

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
        forms = std::make_unique<Forms>();
        form = GraphForm;
        auto boxes = std::make_unique<platform::ScriptedMessageBoxes>();
        messages = boxes.get();
        form->setMessageBoxes(std::move(boxes));
        auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
        files = dialogs.get();
        form->setFileDialogs(std::move(dialogs));
        form->setModalRunner([this](QDialog& dialog) {
            modalShown.push_back(dialog.objectName());
            if (onModal)
                return onModal(dialog);
            return static_cast<int>(QDialog::Rejected);
        });
        form->resize(1250, 724);
        form->show();
        QApplication::processEvents();
        form->flushChartDrawing();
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
    std::unique_ptr<Forms> forms;
    TGraphForm* form = nullptr;
    platform::ScriptedMessageBoxes* messages = nullptr;
    platform::ScriptedFileDialogs* files = nullptr;
    std::vector<QString> modalShown;
    std::function<int(QDialog&)> onModal;
};
