/*
 * Builds the application, its main frame and one form template, then opens and closes that form on
 * request. The constructor and Use only hand over the database path; Reopen makes the connection
 * and maps the tables' roles and links, so callers run it before Open.
 */
#include "OrderFormWorld.h"

#include "core/AppSettings.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/CommandIds.h"
#include "core/WindowPlacement.h"
#include "forms/orders/OrderForms.h"
#include "forms/orders/OrderView.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

OrderFormWorld::OrderFormWorld(const QString &path, int slot, unsigned templateId, const QString &name)
    : m_path(path), m_slot(slot) {
    OrderForms::RegisterFactories();
    m_app.Profile().SetRegistryKey(QStringLiteral("Zarvo Orders"), ApplicationTitle());
    WINDOWPLACEMENT placement;
    AppSettings::ReadSettings(m_app, &placement);
    m_app.Forms().SetTemplateOfSlot(slot, m_app.Forms().AddDocTemplate(UINT(templateId), name));
    m_frame = std::make_unique<CMainFrame>(m_app);
    m_frame->LoadFrame(IDR_MAINFRAME);
    m_frame->resize(1024, 768);
    m_frame->show();
    m_app.m_pMainWnd = m_frame.get();
    m_app.Session().SetDbPath(path);
}

OrderFormWorld::~OrderFormWorld() {
    // Forms close while the frame and the application still exist; m_frame, declared after m_app,
    // is then destroyed before it.
    CloseForms();
    m_app.m_pMainWnd = nullptr;
}

void OrderFormWorld::Use(const QString &path) {
    m_path = path;
    m_app.Session().SetDbPath(path);
}

void OrderFormWorld::Reopen() {
    // Closed first, so that no form stays open over the connection replaced below.
    CloseForms();
    CDaoDatabase &database = *m_app.Session().Database();
    if (database.IsOpen())
        database.Close();
    database.Open(m_path);
    m_app.Scheme().Roles().MapTableRoles(m_app, nullptr);
    m_app.Scheme().Roles().DiscoverTableLinks(m_app, 10, nullptr);
}

OrderView *OrderFormWorld::Open() {
    m_frame->OpenTableForm(m_slot);
    QMdiSubWindow *child = m_frame->MdiArea()->activeSubWindow();
    auto *view = child ? dynamic_cast<OrderView *>(child->widget()) : nullptr;
    // Rendering into a pixmap paints the form at once, so a time taken around Open includes its
    // first painting.
    if (view)
        view->GetParentFrame()->grab();
    return view;
}

void OrderFormWorld::CloseForms() {
    m_frame->MdiArea()->closeAllSubWindows();
    // Deletions put off with deleteLater wait for an event loop; delivering them here destroys
    // those objects before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
