// Asks whether a new picture is loaded from a file or pasted from the clipboard.
#pragma once

#include "toolkit/CPictureChoiceDlg.h"

class CLoadPictureDlg : public CPictureChoiceDlg {
public:
    // loadFromFile: the application's remembered choice, updated on OK.
    CLoadPictureDlg(QWidget *parent, bool &loadFromFile)
        : CPictureChoiceDlg(parent, loadFromFile, QStringLiteral("Load New Picture"),
                            QStringLiteral("Load Picture From File."), 88,
                            QStringLiteral("Paste Picture From Clipboard."), 109) {}
};
