/*
 * Opens a stub Shippers form through the real main frame, form registry and document template,
 * then checks the MDI window, the open mark and the menu command. The frame's command leads to the
 * factory the fixture registered, which hands a document maker and a view maker to the opening
 * code. File-level switches make one of those steps fail, and other globals bring back what the
 * stubs saw. Closing a window finishes only when its deferred delete is delivered, so the tests
 * send those events themselves before looking at what is left.
 */
#include "ScriptedUiHost.h"
#include "core/CChildFrame.h"
#include "core/CDaoRecordView.h"
#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CTableDocument.h"
#include "core/CommandIds.h"
#include "core/TableFormFactory.h"
#include "res/Resources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

namespace {

// Globals, because the opening code makes the stubs and a test has no object of its own to set.
// The fixture sets all three back to true for each test.
bool g_documentMade = true;
bool g_documentOpens = true;
bool g_viewCreated = true;
// Not reset by the fixture: it rises in the stub's constructor and falls in its destructor, so a
// document left behind would still be counted in later tests of the same run.
int g_documentsAlive = 0;
QSize g_sizeAtFirstUpdate;

class StubDoc : public CTableDocument {
public:
    StubDoc() { ++g_documentsAlive; }
    ~StubDoc() override { --g_documentsAlive; }
    bool OnNewDocument() override {
        SetTitle(QStringLiteral("Shippers Form"));
        return g_documentOpens;
    }
};

class StubView : public CDaoRecordView {
public:
    StubView() : CDaoRecordView(IDD_SHIPPERS_FORM) {}
    // The open mark goes when the view is destroyed, so the application object must still exist at
    // that moment.
    ~StubView() override { AfxGetApp()->Forms().SetOpen(SLOT_SHIPPERS, false); }
    // No recordset, so the form needs no database.
    CDaoRecordset *OnGetRecordset() override { return nullptr; }
    void OnInitialUpdate() override {
        // Read before the base class runs, so this is the size its layout starts from.
        g_sizeAtFirstUpdate = size();
        CDaoRecordView::OnInitialUpdate();
    }
};

class ChildFrameTest : public ::testing::Test {
public:
    ChildFrameTest() {
        g_documentMade = true;
        g_documentOpens = true;
        g_viewCreated = true;
        // The makers read the switches when they are called, not when they are registered, so a
        // test can change them after the fixture is built.
        CMultiDocTemplate::RegisterFactory(IDR_SHIPPERS_TEMPLATE, [](CMultiDocTemplate &t, const QString &) {
            return TableForm::Open(
                t, []() -> CDocument * { return g_documentMade ? new StubDoc : nullptr; },
                []() -> CView * { return g_viewCreated ? new StubView : nullptr; });
        });
        m_app.Forms().SetTemplateOfSlot(
            SLOT_SHIPPERS,
            m_app.Forms().AddDocTemplate(IDR_SHIPPERS_TEMPLATE, QStringLiteral("Shippers form")));
        m_frame = std::make_unique<CMainFrame>(m_app);
        m_frame->LoadFrame(IDR_MAINFRAME);
        m_frame->resize(1000, 700);
        m_app.m_pMainWnd = m_frame.get();
        m_app.Scheme().SetFormSize(SLOT_SHIPPERS, 493, 359);
    }
    ~ChildFrameTest() override {
        // The frame goes while the application is still whole, since the views in it clear their
        // marks through the application. Only then is the main window pointer cleared, so that it
        // does not dangle. The factory was registered with the template class and not with m_app,
        // so it is taken out by hand.
        m_frame.reset();
        m_app.m_pMainWnd = nullptr;
        CMultiDocTemplate::UnregisterFactory(IDR_SHIPPERS_TEMPLATE);
    }

    QList<QMdiSubWindow *> Frames() const { return m_frame->MdiArea()->subWindowList(); }

    // Declared before the frame, which is built on it: members are destroyed in reverse order, so
    // the application outlives the frame.
    COrdersApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace

TEST_F(ChildFrameTest, AFormOpensAtTheTopLeftWithItsSlotSizeNormalAndWithoutMaximizeBox) {
    m_frame->OnShippers();
    ASSERT_EQ(Frames().size(), 1);
    QMdiSubWindow *frame = Frames().first();
    EXPECT_TRUE(m_app.Forms().IsOpen(SLOT_SHIPPERS));
    EXPECT_EQ(m_app.Forms().OpeningForm(), FORM_SHIPPERS);
    EXPECT_EQ(frame->geometry(), QRect(0, 0, 493, 359));
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Shippers Form"));
    // The command is off while its form is open; closing the form turns it on again.
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FORM_SHIPPERS));
}

// The view lays its controls out in its first update, before the frame is shown: at the size it will
// have in the frame, whatever size the form was saved with.
TEST_F(ChildFrameTest, TheViewHasItsSizeInTheFrameAtItsFirstUpdate) {
    m_frame->show();
    // The last size is wider than the main frame, 1010 against 1000, so a saved size has to be
    // kept even where it does not fit.
    for (const QSize saved : {QSize(493, 359), QSize(801, 520), QSize(1010, 690)}) {
        SCOPED_TRACE(saved.width());
        m_app.Scheme().SetFormSize(SLOT_SHIPPERS, saved.width(), saved.height());
        // Back to an invalid size, so that a round without a first update cannot pass on the size
        // the round before left.
        g_sizeAtFirstUpdate = QSize();
        m_frame->OnShippers();
        ASSERT_EQ(Frames().size(), 1);
        QMdiSubWindow *frame = Frames().first();
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->size(), saved);
        EXPECT_EQ(g_sizeAtFirstUpdate, frame->widget()->size());
        frame->close();
        // Closing only posts the deletion. Without this the form would still count as open, and
        // the next round's command would do nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ChildFrameTest, AFormsWindowCarriesTheProgramsIconOfItsOwn) {
    m_frame->OnShippers();
    ASSERT_EQ(Frames().size(), 1);
    QMdiSubWindow *frame = Frames().first();
    // Its own, set when it was made: the title bar does not fall back to the toolkit's picture.
    EXPECT_TRUE(frame->testAttribute(Qt::WA_SetWindowIcon));
    // Compared as images, since QIcon has no comparison of its own.
    const QImage programs = LoadIconResource(IDI_MAINFRAME).pixmap(16, 16).toImage();
    EXPECT_EQ(frame->windowIcon().pixmap(16, 16).toImage(), programs);
    EXPECT_EQ(QApplication::windowIcon().pixmap(16, 16).toImage(), programs);
}

TEST_F(ChildFrameTest, ASecondOpenOfTheSameFormDoesNothing) {
    m_frame->OnShippers();
    // Called directly although the command is disabled by now, so the handler itself has to refuse
    // the second form.
    m_frame->OnShippers();
    EXPECT_EQ(Frames().size(), 1);
    EXPECT_EQ(m_app.Forms().TemplateOfSlot(SLOT_SHIPPERS)->GetDocumentCount(), 1);
}

TEST_F(ChildFrameTest, AMaximizedFormGoesBackToNormal) {
    m_frame->OnShippers();
    QMdiSubWindow *frame = Frames().first();
    frame->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->windowState() & Qt::WindowMaximized);
}

TEST_F(ChildFrameTest, ClosingTheFormClearsItsMarkAndClosesTheDocument) {
    m_frame->OnShippers();
    Frames().first()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(m_app.Forms().IsOpen(SLOT_SHIPPERS));
    EXPECT_EQ(m_app.Forms().TemplateOfSlot(SLOT_SHIPPERS)->GetDocumentCount(), 0);
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FORM_SHIPPERS));
}

TEST_F(ChildFrameTest, AFormThatCannotOpenLeavesNoWindowAndNoMark) {
    struct Case {
        const char *name;
        bool documentMade;
        bool documentOpens;
        bool viewCreated;
    };
    const Case cases[] = {{"document fails", true, false, true},
                          {"view not created", true, true, false},
                          {"document not made", false, true, true}};
    // The rounds share one fixture, so anything a failed open left behind would show in the next.
    // In the first, a document is made and then refuses to open, so the live count is zero only if
    // it was deleted again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        g_documentMade = c.documentMade;
        g_documentOpens = c.documentOpens;
        g_viewCreated = c.viewCreated;
        m_frame->OnShippers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Frames().isEmpty());
        EXPECT_FALSE(m_app.Forms().IsOpen(SLOT_SHIPPERS));
        EXPECT_EQ(m_app.Forms().TemplateOfSlot(SLOT_SHIPPERS)->GetDocumentCount(), 0);
        EXPECT_EQ(g_documentsAlive, 0);
    }
}

TEST_F(ChildFrameTest, ARefusedOpenRightShowsTheNoticeAndOpensNothing) {
    m_app.Security().SetAccessControl(true);
    m_app.Security().SetRights(SLOT_SHIPPERS, QStringLiteral("ECD"));
    // Set up before the command, because a modal notice would hold the call until someone presses
    // its button.
    ScriptedUiHost::Instance().DriveDialog(
        [](QDialog &notice) { ScriptedUiHost::PressButton(notice, "OK"); });
    m_frame->OnShippers();
    EXPECT_EQ(ScriptedUiHost::Instance().Dialogs().size(), 1u);
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_FALSE(m_app.Forms().IsOpen(SLOT_SHIPPERS));
    EXPECT_TRUE(m_frame->IsCommandEnabled(ID_FORM_SHIPPERS));
}
