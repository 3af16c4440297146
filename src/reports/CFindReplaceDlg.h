// The Find and Replace dialogs of a report: what to find (and what to put instead), whole words, case,
// and for Find the direction. The dialog stays open while its buttons search; each button hands the
// request as it stands to the view.
#pragma once

#include "platform/ui/CDialog.h"
#include "reports/ReportTextFinder.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CFindReplaceDlg : public CDialog {
public:
    using Action = std::function<void(const ReportFindRequest &)>;
    struct Actions {
        Action findNext;
        Action replace;
        Action replaceAll;
    };

    // A Replace dialog when actions has a replace; a Find dialog otherwise.
    CFindReplaceDlg(const ReportFindRequest &initial, Actions actions, QWidget *parent = nullptr);

    // The request as the fields stand.
    ReportFindRequest Request() const;

private:
    void BuildFind();
    void BuildReplace();
    QPushButton *AddButton(const char *text, const QRect &units, const Action &action);
    void UpdateButtons();

    Actions m_actions;
    QLineEdit *m_pWhat = nullptr;
    QLineEdit *m_pWith = nullptr;
    QCheckBox *m_pWholeWord = nullptr;
    QCheckBox *m_pMatchCase = nullptr;
    QRadioButton *m_pUp = nullptr;
    QRadioButton *m_pDown = nullptr;
    QList<QPushButton *> m_searchButtons;
};
