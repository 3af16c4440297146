/*
 * Connects the report windows to the core, which reaches them through a table of hooks and a
 * document factory. Registration only stores callbacks; each callback that acts on a report looks
 * up the current child window when it runs, going from frame to document to view. Commands come in
 * pairs under one id, a handler and an update that enables or checks its item. Opening a report
 * builds window, document and view together, and the document joins the template's list only once
 * it has loaded.
 */
#include "reports/ReportsSubsystem.h"

#include "core/CMainFrame.h"
#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "core/CommandIds.h"
#include "core/CoreHooks.h"
#include "core/TableSlotScheme.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "reports/CPageSetupDlg.h"
#include "reports/CPrintOrderDlg.h"
#include "reports/CReportDoc.h"
#include "reports/CReportFrame.h"
#include "reports/CReportView.h"
#include "reports/InvoicePrint.h"
#include "reports/PrintListGenerator.h"
#include "reports/ReportCommandIds.h"
#include "reports/ReportFontSettings.h"
#include "reports/ReportMailer.h"
#include "reports/ReportMenuResource.h"
#include "reports/ReportPrinterSetup.h"

#include <QFileInfo>
#include <QMdiArea>

namespace {

CReportFrame *ReportFrameOf(QMdiSubWindow *window) {
    return dynamic_cast<CReportFrame *>(window);
}

// Null without an MDI area, without a current child, or when that child is another kind of window:
// dynamic_cast passes a null pointer through as null.
CReportFrame *ActiveReportFrame(CMainFrame &frame) {
    return frame.MdiArea() ? ReportFrameOf(frame.MdiArea()->currentSubWindow()) : nullptr;
}

// An open report of that file, brought to the front.
QObject *ActivateOpenReport(CMultiDocTemplate &docTemplate, const QString &path) {
    // A relative path is resolved against the current directory before comparing, so a report is
    // found however its path was given. The comparison is on the exact path text and does not
    // resolve links.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (QObject *object : docTemplate.GetDocuments()) {
        auto *document = dynamic_cast<CReportDoc *>(object);
        if (!document || document->GetPathName() != absolute)
            continue;
        // The document's parent is its child window, as OpenReport sets it up, which leads from
        // the document to the window to activate.
        if (auto *window = dynamic_cast<QMdiSubWindow *>(document->parent()))
            window->mdiArea()->setActiveSubWindow(window);
        return document;
    }
    return nullptr;
}

// The factory for report documents: an empty path makes a new report, any other opens that file or
// returns the report already showing it. Null means no main frame or MDI area exists yet, or the
// document could not be created or loaded.
QObject *OpenReport(CMultiDocTemplate &docTemplate, const QString &path) {
    COrdersApp *app = AfxGetApp();
    CMainFrame *frame = app ? app->MainFrame() : nullptr;
    if (!frame || !frame->MdiArea())
        return nullptr;
    if (!path.isEmpty())
        if (QObject *open = ActivateOpenReport(docTemplate, path))
            return open;
    // The window is built first because it owns the rest: the document is constructed with it as
    // parent, and setWidget makes the view its child. The document and view must both be in place
    // before loading starts.
    auto *window = new CReportFrame();
    auto *document = new CReportDoc(&docTemplate, window);
    window->SetDocument(document);
    auto *view = new CReportView(*document, window);
    window->setWidget(view);
    view->OnCreate(frame);
    const bool opened = path.isEmpty() ? document->OnNewDocument() : document->OnOpenDocument(path);
    if (!opened) {
        // Neither the template nor the MDI area knows the window yet, so deleting it is all the
        // clean-up a failed load needs.
        delete window;
        return nullptr;
    }
    docTemplate.AddDocument(document);
    frame->MdiArea()->addSubWindow(window);
    // Comes after loading and after the window has joined the MDI area, so the view's first update
    // sees the finished document in its place.
    view->OnInitialUpdate();
    window->ActivateFrame();
    return document;
}

using ViewCommand = void (CReportView::*)();

// Registers a view method under a command id, enabled whenever a report is current. The method
// pointer is captured by value because the handler outlives this call; the view is looked up on
// each run, as it may have changed or closed since. A second assignment to the same id replaces
// the first.
void AddViewCommand(CoreHooks &hooks, UINT id, ViewCommand command) {
    hooks.commands[id] = [command](CMainFrame &frame) {
        if (CReportView *view = ActiveReportView(frame))
            (view->*command)();
    };
    hooks.commandUpdates[id] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        cmdUI.Enable(ActiveReportView(frame));
    };
}

void AddDocumentCommands(CoreHooks &hooks) {
    hooks.commands[ID_FILE_SAVE] = [](CMainFrame &frame) {
        // CanSave is asked again here, so a command that arrives without its update having run
        // still respects it. Save As asks only for a current report.
        if (CReportView *view = ActiveReportView(frame))
            if (view->GetDocument()->CanSave())
                view->GetDocument()->DoFileSave();
    };
    hooks.commandUpdates[ID_FILE_SAVE] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        CReportView *view = ActiveReportView(frame);
        cmdUI.Enable(view && view->GetDocument()->CanSave());
    };
    hooks.commands[ID_FILE_SAVE_AS] = [](CMainFrame &frame) {
        if (CReportView *view = ActiveReportView(frame))
            view->GetDocument()->DoFileSaveAs();
    };
    hooks.commandUpdates[ID_FILE_SAVE_AS] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        cmdUI.Enable(ActiveReportView(frame));
    };
    hooks.commands[ID_FILE_CLOSE] = [](CMainFrame &frame) {
        // Works on the frame rather than the view, so the window can be closed even when it has no
        // document or view to offer.
        if (CReportFrame *window = ActiveReportFrame(frame))
            window->close();
    };
    hooks.commandUpdates[ID_FILE_CLOSE] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        cmdUI.Enable(ActiveReportFrame(frame));
    };
    hooks.commands[ID_FILE_PRINT_SETUP] = [](CMainFrame &frame) { OnFilePrintSetup(&frame); };
    hooks.commandUpdates[ID_FILE_PRINT_SETUP] = [](CMainFrame &, CCmdUI &cmdUI) { cmdUI.Enable(true); };
}

void AddFontCommands(CoreHooks &hooks) {
    AddViewCommand(hooks, ID_SELECT_TEXT_FONT, &CReportView::OnSelectTextFont);
    AddViewCommand(hooks, ID_SELECT_HEADER_FONT, &CReportView::OnSelectHeaderFont);
    AddViewCommand(hooks, ID_SELECT_PRINTER_FONT, &CReportView::OnSelectPrinterFont);
    AddViewCommand(hooks, ID_MIRROR_DISPLAY_FONT, &CReportView::OnMirrorDisplayFont);
    // Replaces the plain update that AddViewCommand has just stored, so it must come after that
    // call. The two font items carry opposite check marks from the shared mirrorState: when it is
    // true, the mirror item is checked and the printer font item is not; when false, the reverse.
    hooks.commandUpdates[ID_SELECT_PRINTER_FONT] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        CReportView *view = ActiveReportView(frame);
        cmdUI.Enable(view && view->IsPrinterFontCommandEnabled());
        cmdUI.SetCheck(ReportFonts().mirrorState ? 0 : 1);
    };
    hooks.commandUpdates[ID_MIRROR_DISPLAY_FONT] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        CReportView *view = ActiveReportView(frame);
        cmdUI.Enable(view && view->IsPrinterFontCommandEnabled());
        cmdUI.SetCheck(ReportFonts().mirrorState ? 1 : 0);
    };
}

void AddEditCommands(CoreHooks &hooks) {
    // A QTextEdit method fits ViewCommand because the view derives from QTextEdit, and a base
    // member pointer converts to one of the derived class.
    AddViewCommand(hooks, ID_EDIT_SELECT_ALL, &QTextEdit::selectAll);
    AddViewCommand(hooks, ID_EDIT_FIND, &CReportView::OnEditFind);
    AddViewCommand(hooks, ID_EDIT_REPEAT, &CReportView::OnEditRepeat);
    AddViewCommand(hooks, ID_EDIT_REPLACE, &CReportView::OnEditReplace);
    hooks.commands[ID_EDIT_CLEAR] = [](CMainFrame &frame) {
        // textCursor() returns a copy, but removing through it edits the document itself. With
        // nothing selected it does nothing.
        if (CReportView *view = ActiveReportView(frame))
            view->textCursor().removeSelectedText();
    };
    hooks.commandUpdates[ID_EDIT_CLEAR] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        CReportView *view = ActiveReportView(frame);
        cmdUI.Enable(view && view->textCursor().hasSelection());
    };
}

// Offered only while the desktop has a mail client: without one the item leaves the menu and the
// button greys.
void AddMailCommand(CoreHooks &hooks) {
    hooks.commands[ID_FILE_SEND_MAIL] = [](CMainFrame &frame) {
        if (CReportView *view = ActiveReportView(frame))
            ReportMailer::OnFileSendMail(*view->GetDocument(), &frame);
    };
    hooks.commandUpdates[ID_FILE_SEND_MAIL] = [](CMainFrame &frame, CCmdUI &cmdUI) {
        const bool mailClient = !FindMailClient().isEmpty();
        cmdUI.ShowInMenus(mailClient);
        // Enabling needs a current report as well as a mail client, while showing the item depends
        // on the client alone.
        cmdUI.Enable(mailClient && ActiveReportView(frame));
    };
}

} // namespace

CReportView *ActiveReportView(CMainFrame &frame) {
    CReportFrame *window = ActiveReportFrame(frame);
    // A report window that has no document yet also gives null, so callers need just one test.
    return window && window->GetDocument() ? window->GetDocument()->GetView() : nullptr;
}

// Fills the core's hook table. The lambdas fetch the application, page setup and fonts when
// called, not here, which is why this can run before the application object exists.
void RegisterReportHooks() {
    CMultiDocTemplate::RegisterFactory(IDR_REPORT_TEMPLATE, OpenReport);
    CoreHooks &hooks = GetCoreHooks();
    hooks.loadPageSetup = [] { AppPageSetup().LoadSettings(); };
    hooks.savePageSetup = [] { AppPageSetup().SaveSettings(); };
    hooks.loadReportFontSettings = [] {
        if (COrdersApp *app = AfxGetApp())
            LoadReportFontSettings(app->Profile());
    };
    hooks.saveReportShowCmd = [] { SaveReportShowCmd(); };
    hooks.runPageSetup = [](QWidget *) { AppPageSetup().DoModal(); };
    hooks.getReportDocument = [](CMainFrame &frame) { return PrintListGenerator::GetReportDocument(frame); };
    // No form builds a joined request.
    hooks.printList = [](CMainFrame &frame, const PrintListRequest *request, const PrintListRequest *) {
        PrintListGenerator(frame).PrintList(request);
    };
    hooks.pasteIntoReport = [](CMainFrame &frame) { PrintListGenerator::PasteIntoReport(frame); };
    hooks.printInvoice = InvoicePrint::Command;
    hooks.choosePrintOrder = [](QWidget *parent, UINT variant, int combinations) {
        // Cancelling the dialog, or any result other than IDOK, comes back as false.
        return CPrintOrderDlg(parent, variant, combinations).DoModal() == IDOK;
    };
    hooks.childMenu = [](QMdiSubWindow *window) {
        // Null tells the core that the child window is no report and brings no menu of its own.
        return ReportFrameOf(window) ? &ReportMenuResource() : nullptr;
    };
    AddDocumentCommands(hooks);
    AddFontCommands(hooks);
    AddEditCommands(hooks);
    AddMailCommand(hooks);
    AddViewCommand(hooks, ID_FILE_PRINT, &CReportView::OnFilePrint);
    AddViewCommand(hooks, ID_FILE_PRINT_PREVIEW, &CReportView::OnFilePrintPreview);
}
