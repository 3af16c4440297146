/*
 * Runs the master forms against a throwaway copy of the sample database. The session and the query
 * helpers share m_database, so a test drives a form and then reads back what was stored. Answers
 * to boxes and dialogs are queued with Host() before the command that raises them, and NextCase
 * settles that queue between cases.
 */
#include "MasterFormFixture.h"

#include "DatabaseBuilder.h"
#include "core/CommandIds.h"
#include "forms/master/CMasterView.h"
#include "forms/master/MasterForms.h"
#include "platform/dao/CDaoRecordset.h"
#include "toolkit/CBitmapCmdButton.h"
#include "toolkit/CRecordGrid.h"
#include "toolkit/CSearchOptionsDlg.h"
#include "toolkit/RecordsetHelpers.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

MasterFormWorld::MasterFormWorld() {
    RegisterMasterForms();
    const QString path = m_dir.filePath(QStringLiteral("Sampledb.mdb"));
    QFile::copy(DatabaseBuilder::SharedSamplePath(), path);
    m_app = std::make_unique<COrdersApp>();
    m_app->Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
    for (const auto &[slot, id, name] : {std::tuple{SLOT_SUPPLIERS, IDR_SUPPLIERS_TEMPLATE, "Suppliers"},
                                         {SLOT_CUSTOMERS, IDR_CUSTOMERS_TEMPLATE, "Customers"},
                                         {SLOT_CATEGORIES, IDR_CATEGORIES_TEMPLATE, "Categories"},
                                         {SLOT_EMPLOYEES, IDR_EMPLOYEES_TEMPLATE, "Employees"},
                                         {SLOT_SHIPPERS, IDR_SHIPPERS_TEMPLATE, "Shippers"}})
        m_app->Forms().SetTemplateOfSlot(slot,
                                         m_app->Forms().AddDocTemplate(UINT(id), QString::fromLatin1(name)));
    m_frame = std::make_unique<CMainFrame>(*m_app);
    m_frame->LoadFrame(IDR_MAINFRAME);
    m_frame->resize(1024, 768);
    m_app->m_pMainWnd = m_frame.get();
    // Each slot starts from a known 700 by 420; a test that needs another size sets it before
    // Open.
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        m_app->Scheme().SetFormSize(slot, 700, 420);
    }
    m_database.Open(path);
    m_app->Session().UseDatabase(&m_database);
    m_app->Session().SetDbPath(path);
}

MasterFormWorld::~MasterFormWorld() {
    // Closing can leave the windows waiting on a deferred delete, so those deletes are run here,
    // while the frame, session and database still exist.
    m_frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_frame.reset();
    // m_pMainWnd is a plain pointer to the frame just destroyed, and the session holds one to
    // m_database, so both are cleared before the database closes.
    m_app->m_pMainWnd = nullptr;
    m_app->Session().UseDatabase(nullptr);
    m_database.Close();
}

CMasterView *MasterFormWorld::Open(int slot) {
    m_frame->OpenTableForm(slot);
    QMdiSubWindow *frame = m_frame->MdiArea()->activeSubWindow();
    // Null when no window is active or the active one holds another kind of widget, so callers
    // check before use.
    return frame ? dynamic_cast<CMasterView *>(frame->widget()) : nullptr;
}

QString MasterFormWorld::Scalar(const QString &sql) {
    CDaoRecordset set(&m_database);
    set.Open(dbOpenDynaset, sql);
    return set.IsEOF() ? QString() : set.GetFieldValue(0).ToString();
}

int MasterFormWorld::Count(const QString &table, const QString &condition) {
    CDaoRecordset set(&m_database);
    set.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM ") + table +
                                (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition));
    // The last position counts from zero: seven rows give 6, hence the 1 added. An empty set has
    // to give -1 for the count to be 0.
    return GetLastRecordPosition(&set) + 1;
}

void MasterFormWorld::Execute(const QString &sql) {
    m_database.Execute(sql, dbFailOnError);
}

CMasterView *MasterFormWorld::OpenAt(int slot, int index) {
    CMasterView *view = Open(slot);
    if (view && view->m_pGrid)
        for (int i = 0; i < index; ++i)
            view->m_pGrid->MoveNext();
    return view;
}

void MasterFormWorld::NextCase() {
    Host().CheckAllAnswersUsed();
    Host().Reset();
}

bool MasterFormWorld::Save(CRecordGrid &grid) {
    int row = 0;
    int col = 0;
    grid.GetCurrentCell(&row, &col);
    return grid.SaveRecord(row, false);
}

void MasterFormWorld::RunSearch(CMasterView &view, const QString &value, bool ok) {
    Host().DriveDialog([value, ok](QDialog &dialog) {
        QLineEdit *edit = static_cast<CSearchOptionsDlg &>(dialog).GetValueEdit(0);
        edit->setText(value);
        // QLineEdit emits textEdited for typing but not for setText, so it is emitted by hand.
        emit edit->textEdited(value);
        ScriptedUiHost::PressButton(dialog, ok ? "OK" : "Cancel");
    });
    // Queued for OK alone, since an answer left over after Cancel would fail the check in
    // NextCase.
    if (ok)
        Host().AnswerBox(IDYES);
    view.WindowProc(ID_SEARCH, 0, 0);
}
