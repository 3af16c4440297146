/*
 * Holds one report as a QTextDocument and moves it between memory and disk as RTF or plain text.
 * Opening probes the bytes and sets flags that steer later saving: m_bRTF picks the writer, while
 * m_bWordDocument and m_bForeignRtf turn a plain save into Save As. SaveModified leads to
 * DoFileSave, and from there directly or through DoFileSaveAs to OnSaveDocument, which does the
 * writing. A false from these steps means that the user backed out or the write failed, so the
 * caller must not go on as if the report were saved.
 */
#include "reports/CReportDoc.h"

#include "core/CMultiDocTemplate.h"
#include "core/COrdersApp.h"
#include "platform/richedit/RtfOrigin.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/MessageBox.h"
#include "reports/CReportView.h"
#include "reports/ReportFileProbe.h"
#include "reports/ReportFontSettings.h"
#include "reports/ReportText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextDocument>

namespace {

const QString kWordMessage = QStringLiteral(
    "This is a Microsoft Word document. To load, either\nCopy to Clipboard from Word Application, then "
    "Paste\ninto this Application's New document, or Save the \ndocument into \"Rich Edit Format\", using "
    "the Word\napplication, and then use standard \"File\" menu load.");
const QString kReportFilter = QStringLiteral("Orders Report Files (*.trf)|*.trf|All Files (*.*)|*.*||");
// Shared by the two questions about a foreign file, so that both name the same losses.
const QString kWhatIsLost = QStringLiteral(
    "Saving it as a report drops what a report cannot keep\n(footnotes, fields, tables, hidden text, links, "
    "super- and subscript).");

// Writes all of bytes or fails with the reason the file gives.
bool WriteAll(QSaveFile &file, const QByteArray &bytes) {
    // An unbuffered write may take only part of the bytes, so the rest is offered again. A count
    // of 0 also ends in failure, as the loop would otherwise never finish. Empty input succeeds
    // without a write.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 chunk = file.write(bytes.constData() + written, bytes.size() - written);
        if (chunk <= 0)
            return false;
        written += chunk;
    }
    return true;
}

// Both paths are made absolute first, so a relative path equals its full form. The files need not
// exist.
bool SamePath(const QString &a, const QString &b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

// The template may be null; each use checks for it. The text document is a child of this object
// and goes with it.
CReportDoc::CReportDoc(CMultiDocTemplate *docTemplate, QObject *parent)
    : QObject(parent), m_pTemplate(docTemplate), m_pDocument(new QTextDocument(this)) {
    m_pDocument->setUndoRedoEnabled(true);
}

// OnCloseDocument makes the same call, so the template can be told twice about one document.
CReportDoc::~CReportDoc() {
    if (m_pTemplate)
        m_pTemplate->RemoveDocument(this);
}

// Sets no path, and a report without one is sent to Save As by DoFileSave. The modified flag is
// cleared after the text has been reset.
bool CReportDoc::OnNewDocument() {
    m_pDocument->clear();
    // Numbered as the desktop's framework numbers untitled documents; a saved report takes its file's name.
    m_strTitle = QStringLiteral("Zarvo Orders") + QStringLiteral(" Report") +
                 QString::number(m_pTemplate ? m_pTemplate->TakeUntitledNumber() : 1);
    m_bRTF = true;
    m_bNewDocument = true;
    SetModifiedFlag(false);
    return true;
}

// Each failure sets m_bOpenFailed, which keeps OnCloseDocument from recording font settings for a
// report that never opened.
bool CReportDoc::OnOpenDocument(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        AfxMessageBox(QStringLiteral("Unable to open the file:\n") + path + QStringLiteral("\n") +
                          file.errorString(),
                      MB_OK | MB_ICONEXCLAMATION);
        m_bOpenFailed = true;
        return false;
    }
    // Checked before reading, so an oversized file is not pulled into memory.
    if (file.size() > kMaxFileBytes) {
        AfxMessageBox(QStringLiteral("The file is too large for a report !!\n") + path,
                      MB_OK | MB_ICONEXCLAMATION);
        m_bOpenFailed = true;
        return false;
    }
    CWaitCursor wait;
    const QByteArray bytes = file.readAll();
    // The path must be set before Load, whose error message shows it.
    SetPathName(path);
    if (!Load(bytes)) {
        m_bOpenFailed = true;
        return false;
    }
    // Filling the document can mark it modified, so the flag is cleared after loading.
    SetModifiedFlag(false);
    return true;
}

// After its message a Word document still goes through the RTF reader, whose errors are then not
// shown. For other RTF an incomplete read shows the reason, yet the report counts as opened with
// what the reader put in the document.
bool CReportDoc::Load(const QByteArray &bytes) {
    const ReportFileProbe::Kind kind = ReportFileProbe::Probe(bytes.left(ReportFileProbe::kProbeBytes));
    if (kind == ReportFileProbe::Kind::WordDocument) {
        m_bWordDocument = true;
        AfxMessageBox(kWordMessage);
    }
    if (kind == ReportFileProbe::Kind::PlainText) {
        m_bRTF = false;
        // Undo is off while the text goes in, so the loading itself cannot be undone into an empty
        // report.
        m_pDocument->setUndoRedoEnabled(false);
        m_pDocument->setPlainText(ReportText::DecodePlainText(bytes));
        m_pDocument->setUndoRedoEnabled(true);
        return true;
    }
    m_bRTF = true;
    // Foreign means RTF without this program's own mark. Word documents are left out because
    // DoFileSaveAs has a stricter rule for them.
    m_bForeignRtf = !m_bWordDocument && !RtfOrigin::IsOwnFile(bytes);
    const RtfReadResult result = RtfReader::Read(bytes, *m_pDocument);
    if (!result.complete && !m_bWordDocument)
        AfxMessageBox(result.error + QStringLiteral("\n") + m_strPathName, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

// Records the report's type and change state only if it opened and is not a Word document. The
// view's flag counts before the document's; without a view the report counts as unchanged.
void CReportDoc::OnCloseDocument() {
    if (!m_bWordDocument && !m_bOpenFailed) {
        ReportFontSettings &fonts = ReportFonts();
        fonts.reportIsRtf = m_pView ? m_pView->m_bRtfReport : m_bRTF;
        fonts.reportChanged = m_pView && m_pView->IsReportChanged();
        if (COrdersApp *app = AfxGetApp())
            SaveReportFontSettings(app->Profile());
    }
    if (m_pTemplate)
        m_pTemplate->RemoveDocument(this);
}

bool CReportDoc::IsModified() const {
    return m_pDocument->isModified();
}

void CReportDoc::SetModifiedFlag(bool modified) {
    m_pDocument->setModified(modified);
}

// Stores the absolute path, so a later change of the working directory does not matter. The title
// is the bare file name: "reports/a.trf" gives "a.trf".
void CReportDoc::SetPathName(const QString &path) {
    m_strPathName = QFileInfo(path).absoluteFilePath();
    m_strTitle = QFileInfo(path).fileName();
}

// Only a report with a path that this program may overwrite is written directly. For a foreign
// file, declining the question returns false, so SaveModified reports that nothing was saved.
bool CReportDoc::DoFileSave() {
    if (m_strPathName.isEmpty() || m_bWordDocument)
        return DoFileSaveAs();
    if (m_bForeignRtf) {
        if (AfxMessageBox(QStringLiteral("This file was written by another program:\n") + m_strPathName +
                              QStringLiteral("\n\n") + kWhatIsLost +
                              QStringLiteral("\n\nSave the report under a new name ?"),
                          MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
        return DoFileSaveAs();
    }
    if (!OnSaveDocument(m_strPathName))
        return false;
    if (m_pView)
        m_pView->UpdateFrameTitle();
    return true;
}

// The second button is the default, so pressing Enter does not replace the file.
bool CReportDoc::ConfirmReplacingForeignFile(const QString &path) const {
    return AfxMessageBox(QStringLiteral("Replace the file another program wrote ?\n") + path +
                             QStringLiteral("\n\n") + kWhatIsLost,
                         MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

// Path, title and recent files change only after a successful write, so a failed or cancelled save
// leaves the report tied to its old file. A Word document may never replace its source, while a
// foreign file may after a second question.
bool CReportDoc::DoFileSaveAs() {
    QString name = m_strPathName.isEmpty() ? m_strTitle : m_strPathName;
    CFileDialog dialog(false, QStringLiteral(".trf"), name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       kReportFilter);
    if (dialog.DoModal() != IDOK)
        return false;
    const QString path = dialog.GetPathName();
    if (m_bWordDocument && SamePath(path, m_strPathName)) {
        AfxMessageBox(
            QStringLiteral("This Microsoft Word document cannot be saved over !!\nChoose another file "
                           "name."),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (m_bForeignRtf && SamePath(path, m_strPathName) && !ConfirmReplacingForeignFile(path))
        return false;
    if (!OnSaveDocument(path))
        return false;
    SetPathName(path);
    // The file at this path has now been written here, so the next plain save goes straight to it.
    m_bForeignRtf = false;
    if (m_pView)
        m_pView->UpdateFrameTitle();
    if (COrdersApp *app = AfxGetApp())
        app->RecentFiles().Add(m_strPathName);
    return true;
}

// Both questions need a Yes. A No is not remembered, so a text report asks again at its next save.
bool CReportDoc::AskToConvertToRtf() const {
    if (AfxMessageBox(
            QStringLiteral("Do you wish to convert this TEXT document to Rich\nText Format (RTF) for "
                           "use with Graphic objects ?"),
            MB_YESNO) != IDYES)
        return false;
    return MessageBox(
               nullptr,
               QStringLiteral("You are about to convert this TEXT document to RTF format !!\n\nNOTE: Some "
                              "SYSTEM documents MUST stay as TEXT !!\n\n               OK to continue ?"),
               QStringLiteral("WARNING !!"), MB_YESNO | MB_ICONERROR) == IDYES;
}

bool CReportDoc::OnSaveDocument(const QString &path) {
    if (!m_bRTF && AskToConvertToRtf())
        m_bRTF = true;
    CWaitCursor wait;
    const QByteArray bytes =
        m_bRTF ? RtfWriter::Write(*m_pDocument) : ReportText::EncodePlainText(*m_pDocument);
    // Unbuffered, so that a write the disk refuses fails here and the old file is never replaced by
    // what a buffer held back.
    QSaveFile file(path);
    // Each step runs only if the one before succeeded. QSaveFile writes to a temporary file and
    // replaces the target in commit, so a failure up to that point leaves the old file as it was.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes) ||
        !file.commit()) {
        AfxMessageBox(QStringLiteral("Unable to save the file:\n") + path + QStringLiteral("\n") +
                          file.errorString(),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Keeps the view's flag in step with the format just written, because OnCloseDocument reads
    // the view's flag first.
    if (m_pView)
        m_pView->m_bRtfReport = m_bRTF;
    SetModifiedFlag(false);
    return true;
}

// OnSaveDocument clears the modified flag, but a copy elsewhere does not bring the report's own
// file up to date, so the earlier state is put back. The report's path and title stay unchanged.
bool CReportDoc::MailSaveCopy(const QString &path) {
    const bool modified = IsModified();
    const bool saved = OnSaveDocument(path);
    SetModifiedFlag(modified);
    return saved;
}

// True means the caller may go on and drop the report. No gives true without saving, Cancel gives
// false, and Yes gives the result of DoFileSave, so backing out of the file dialog also stops the
// caller. Unmodified reports and Word documents pass without a question.
bool CReportDoc::SaveModified() {
    if (!IsModified() || m_bWordDocument)
        return true;
    const int answer = AfxMessageBox(
        QStringLiteral("Save changes to %1?").arg(m_strPathName.isEmpty() ? m_strTitle : m_strPathName),
        MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDNO)
        return true;
    return DoFileSave();
}
