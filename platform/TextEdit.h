#pragma once

#include <QTextEdit>

class QMimeData;

namespace platform {

// Every text-document field of the program: a memo, a report, the text box.
// Qt 6.4's text edits crash on a paste from a clipboard that holds no text at
// all (nothing copied since the X session began: the clipboard's data has no
// formats); here a paste, a drop or a middle click of no text inserts nothing.
// Plain unless set otherwise: a paste goes in as its text alone (no HTML or
// markdown formatting); a field that takes rich text turns acceptRichText on.
class TextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit TextEdit(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace platform
