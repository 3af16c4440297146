// The MDI child window of a report: opened maximized at the top left of the main window's client
// area; it follows whether the user keeps report windows maximized or normal and stores that state.
#pragma once

#include <QMdiSubWindow>

class CReportDoc;

class CReportFrame : public QMdiSubWindow {
public:
    explicit CReportFrame(QWidget *parent = nullptr);

    void SetDocument(CReportDoc *document) { m_pDocument = document; }
    CReportDoc *GetDocument() const { return m_pDocument; }
    void ActivateFrame();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    CReportDoc *m_pDocument = nullptr;
};

// The show state of report frames: 1 normal, 3 maximized, kept with its stored copy.
int ReportShowCmd();
void LoadReportShowCmd();
void SaveReportShowCmd();
