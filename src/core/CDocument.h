// A document of the MDI framework: the data behind one or more views, listed by the template that made
// it. It closes itself when its last view goes.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class CMultiDocTemplate;
class CView;

class CDocument : public QObject {
public:
    CDocument();
    ~CDocument() override;

    // Called once after the frame and view exist and before they are shown; false ends the open.
    virtual bool OnNewDocument();
    // Closes the frames of every view and deletes the document.
    virtual void OnCloseDocument();

    void SetTitle(const QString &title);
    QString GetTitle() const { return m_strTitle; }
    void SetDocTemplate(CMultiDocTemplate *docTemplate);
    CMultiDocTemplate *GetDocTemplate() const { return m_pDocTemplate; }

    void AddView(CView *view);
    void RemoveView(CView *view);
    QList<CView *> GetViews() const { return m_views; }

private:
    QString m_strTitle;
    CMultiDocTemplate *m_pDocTemplate = nullptr;
    QList<CView *> m_views;
    bool m_bClosing = false;
};
