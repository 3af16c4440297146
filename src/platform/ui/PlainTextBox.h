// A multi-line plain text box whose paste or drop of nothing does nothing. The widgets library reads
// the first format of what is pasted or dropped without looking whether there is one, and the
// clipboard no program owns has none: the paste would end the program.
#pragma once

#include <QPlainTextEdit>

class QMimeData;

// Whether there is anything a text box could take from the data.
bool HoldsAnyFormat(const QMimeData *source);

class PlainTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};
