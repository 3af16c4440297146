// Asks whether the picture is saved to a file or copied to the clipboard.
#pragma once

#include "toolkit/CPictureChoiceDlg.h"

class CPictureSaveDlg : public CPictureChoiceDlg {
public:
    // saveToFile: the application's remembered choice, updated on OK.
    CPictureSaveDlg(QWidget *parent, bool &saveToFile)
        : CPictureChoiceDlg(parent, saveToFile, QStringLiteral("Save or Copy Picture"),
                            QStringLiteral("Save Picture To File."), 82,
                            QStringLiteral("Copy Picture To Clipboard."), 100) {}
};
