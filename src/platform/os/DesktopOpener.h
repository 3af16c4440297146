// The program's way to the desktop's browser. QDesktopServices hands xdg-open over and forgets it, so a
// desktop without a browser failed in silence; this takes the addresses instead and says so when
// xdg-open is missing or ends in failure.
#pragma once

#include <QObject>
#include <QUrl>

class DesktopOpener : public QObject {
    Q_OBJECT
public:
    // Takes every file and web address QDesktopServices::openUrl is given, for as long as it lives.
    DesktopOpener();
    ~DesktopOpener() override;
    DesktopOpener(const DesktopOpener &) = delete;
    DesktopOpener &operator=(const DesktopOpener &) = delete;

public slots:
    void open(const QUrl &url);
};
