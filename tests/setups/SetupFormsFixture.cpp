/*
 * Opens table forms in the main frame on a copy of the sample database and closes them again. The
 * constructor registers the hooks and form factories first; OpenSampleWithForms then opens the
 * database, finds the table links and creates the document templates, and OpenForm relies on all
 * of that. Closing a form also runs the pending deletes, so its view is gone when the call
 * returns.
 */
#include "SetupFormsFixture.h"

#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CView.h"
#include "core/CommandIds.h"
#include "forms/master/MasterForms.h"
#include "forms/orders/OrderForms.h"
#include "platform/dao/CDaoRecordset.h"
#include "reports/ReportsSubsystem.h"
#include "setups/SetupCommands.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QMdiSubWindow *SubWindowOf(CMainFrame &frame, const CView *view) {
    for (QMdiSubWindow *window : frame.MdiArea()->subWindowList())
        if (window->widget() == view)
            return window;
    return nullptr;
}

} // namespace

SetupFormsTest::SetupFormsTest() {
    SetupCommands::RegisterSetupHooks();
    RegisterMasterForms();
    OrderForms::RegisterFactories();
    RegisterReportHooks();
}

SetupFormsTest::~SetupFormsTest() {
    // Runs before the base destructor deletes the frame and the application, so the views go while
    // both still exist.
    CloseForms();
}

void SetupFormsTest::OpenSampleWithForms() {
    OpenSample();
    m_app->Scheme().Roles().DiscoverTableLinks(*m_app, 10, nullptr);
    m_app->Forms().CreateDocTemplates();
    Frame().resize(1024, 768);
    for (int slot = 0; slot < kAppTableCount; ++slot) {
        m_app->Scheme().SetFormSize(slot, 700, 420);
    }
}

CView *SetupFormsTest::OpenForm(int slot) {
    Frame().OpenTableForm(slot);
    QMdiSubWindow *active = Frame().MdiArea()->activeSubWindow();
    auto *view = active ? dynamic_cast<CView *>(active->widget()) : nullptr;
    // The active window may belong to a form opened earlier, so the slot's open mark must be set
    // too.
    return view && *m_app->Forms().OpenMark(slot) ? view : nullptr;
}

void SetupFormsTest::Activate(CView *view) {
    if (QMdiSubWindow *window = SubWindowOf(Frame(), view))
        Frame().MdiArea()->setActiveSubWindow(window);
}

void SetupFormsTest::CloseForm(CView *view) {
    if (QMdiSubWindow *window = SubWindowOf(Frame(), view))
        window->close();
    // No event loop runs between the steps of a test, so deletes put off with deleteLater are
    // carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SetupFormsTest::CloseForms() {
    if (!m_frame)
        return;
    m_frame->MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList SetupFormsTest::FieldNamesOf(const CDaoRecordset &set) {
    QStringList names;
    for (int i = 0; i < set.GetFieldCount(); ++i) {
        CDaoFieldInfo info;
        set.GetFieldInfo(i, info);
        names << info.m_strName;
    }
    return names;
}
