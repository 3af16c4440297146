// A report document: the rich text of one report and its ".trf" file, which holds nothing but the
// text's RTF or plain-text stream. Loading decides which of the two a file is and refuses to take over
// Word files; saving offers to turn a plain-text report into RTF and saves over an RTF file another
// program wrote only when the user says so; closing stores the report fonts.
#pragma once

#include "reports/MailableReport.h"

#include <QObject>
#include <QString>

class CMultiDocTemplate;
class CReportView;
class QTextDocument;

class CReportDoc : public QObject, public MailableReport {
public:
    CReportDoc(CMultiDocTemplate *docTemplate, QObject *parent);
    ~CReportDoc() override;

    bool OnNewDocument();
    // False (the user told) when the file cannot be read at all; m_bOpenFailed is then set.
    bool OnOpenDocument(const QString &path);
    // Stores the report fonts (not for a Word file or a failed open) and leaves the template's list.
    void OnCloseDocument();

    // The Save and Save As commands; false when nothing was written.
    bool DoFileSave();
    bool DoFileSaveAs();
    // Writes the report to path in the format m_bRTF names, after the RTF question for a text report.
    bool OnSaveDocument(const QString &path);
    // Asks to save a modified report; false when the user cancelled or the save failed.
    bool SaveModified();
    // Sending by e-mail: the saved file, and a copy saved as Save would save it.
    QString MailPathName() const override { return m_strPathName; }
    bool MailIsModified() const override { return IsModified(); }
    bool MailSaveCopy(const QString &path) override;
    // Save applies: never to an inactive Word document.
    bool CanSave() const { return !m_bWordDocument; }

    QTextDocument *Document() const { return m_pDocument; }
    CReportView *GetView() const { return m_pView; }
    void SetView(CReportView *view) { m_pView = view; }
    CMultiDocTemplate *GetDocTemplate() const { return m_pTemplate; }
    QString GetTitle() const { return m_strTitle; }
    void SetTitle(const QString &title) { m_strTitle = title; }
    QString GetPathName() const { return m_strPathName; }
    bool IsModified() const;
    void SetModifiedFlag(bool modified);

    bool m_bRTF = false;
    bool m_bNewDocument = false;
    bool m_bWordDocument = false;
    bool m_bOpenFailed = false;
    // The RTF file was written by another program: saved over only when the user says so.
    bool m_bForeignRtf = false;

    // Report files larger than this are refused.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

private:
    bool Load(const QByteArray &bytes);
    bool AskToConvertToRtf() const;
    bool ConfirmReplacingForeignFile(const QString &path) const;
    void SetPathName(const QString &path);

    CMultiDocTemplate *m_pTemplate;
    QTextDocument *m_pDocument;
    CReportView *m_pView = nullptr;
    QString m_strTitle;
    QString m_strPathName;
};
