// What the password setup and user access control dialogs share: the administrator password asked in a
// small window first (three tries), then a record grid over one security table in a larger one.
#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CMessageTarget.h"
#include "toolkit/RecordGridCore.h"

#include <QString>

#include <functional>
#include <memory>

class CDaoRecordset;
class CRecordGrid;
class COrdersApp;
class QLineEdit;
class QPushButton;

class CSecurityGridDlg : public CDialog, public CMessageTarget {
public:
    static constexpr int kPasswordEditId = 1146;
    static constexpr int kHelpButtonId = 1154;
    static constexpr int kAllowedFailures = 3;

    ~CSecurityGridDlg() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_nFailures = 0;
    QString m_strTypedPassword;
    std::unique_ptr<CDaoRecordset> m_pRecordset;
    std::unique_ptr<CRecordGrid> m_pGrid;
    bool m_bOpenFailed = false;
    bool m_bAskingAdmin = true;
    bool m_bGridPhase = false;

protected:
    // templateUnits: the window's size in dialog units.
    CSecurityGridDlg(QWidget *parent, const QString &title, const QSize &templateUnits);

    static COrdersApp *App();
    // The database exists and is open, or opening it succeeds; no message otherwise.
    static bool DatabaseUsable();
    // Opens m_pRecordset (made when missing) on sql; a database error is shown and the dynaset closed.
    bool OpenSecurityTable(const QString &sql);

    // A push button named by its control id, running handler when clicked.
    QPushButton *AddButton(const QString &text, int id, const QRect &units, std::function<void()> handler);
    // The password field 1146, OK (the default button) and Cancel of the first phase.
    void CreatePasswordControls(const QRect &fieldUnits, const QRect &okUnits, const QRect &cancelUnits);
    // The first phase's check of the typed text against the administrator password. False while the
    // phase goes on; at the third failure the lost-password notice is shown and the dialog cancelled.
    bool AdministratorPasswordAccepted();
    // The small window at (2, 73) asking for the administrator password; without one, OK at once.
    void StartFirstPhase();
    // "Unable to open database table !!", then the dialog ends as by Cancel.
    void ReportOpenFailure();
    // The grid settings every column of a security grid starts with.
    void FillGridSettings();
    // Records the grid's size and the window's size as built.
    void RecordSizes();
    // Places the window (its client area) at a screen position with the given size.
    void PlaceWindow(int x, int y, int width, int height);
    // Moves a button, keeping its own size, or giving it the size of another.
    static void PlaceButton(QPushButton *button, int x, int y, const QSize &size);
    void FocusGrid();
    // Ends the grid's edit, asking before it saves; false, with the focus back on the edit, while the
    // edit stays pending (the question cancelled, or a value or the save refused).
    bool EndGridEdit();
    // Drops an edit or addition the grid still holds, without asking.
    void DiscardPendingEdit();
    // Destroys the grid (which may still save a pending edit) and closes the dynaset.
    void DestroyGrid();

    // The window is gone: the dialog's last work. Runs once, as the dialog ends.
    virtual void DestroyWindow();
    virtual void OnClose();
    virtual void PaintGridPhase(QPainter &painter);

    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    int m_GridSettings[GridSettings::kSize] = {};
    int m_nWindowWidth = 0;
    int m_nWindowHeight = 0;
    int m_nGridWidth = 0;
    int m_nGridHeight = 0;
    QLineEdit *m_pPasswordEdit = nullptr;
    QPushButton *m_pOK = nullptr;
    QPushButton *m_pCancel = nullptr;
    QPushButton *m_pHelp = nullptr;

private:
    bool m_bDestroyed = false;
};
