// A document template: the id of a kind of document and the factory that makes one (document, view and
// frame) inside the main frame. The subsystem that builds a kind of document registers its factory; the
// finished program has one for every template, and a template without one reports an internal error.
#pragma once

#include "platform/ui/WinTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

class CMultiDocTemplate {
public:
    // Makes a document: a new empty one for an empty path, else the one of the file. The document is
    // kept by whoever made it; the factory lists it with AddDocument. Null when it could not be made.
    using Factory = std::function<QObject *(CMultiDocTemplate &docTemplate, const QString &path)>;

    CMultiDocTemplate(UINT resourceId, QString documentName);

    UINT GetResourceId() const { return m_nResourceId; }
    // The kind of document as the user knows it ("Suppliers form", "report").
    QString GetDocumentName() const { return m_strDocumentName; }
    bool HasFactory() const { return static_cast<bool>(m_factory); }
    // How a missing factory is reported.
    QString FactoryName() const;

    // Null when it failed, or when no factory is registered (reported as an internal error).
    QObject *OpenDocumentFile(const QString &path);

    void AddDocument(QObject *document);
    void RemoveDocument(QObject *document);
    // The open documents, oldest first.
    QList<QObject *> GetDocuments() const;
    int GetDocumentCount() const { return static_cast<int>(GetDocuments().size()); }
    // The number of the next new, untitled document of this kind: 1, 2, ... over the run, never given
    // twice, so that the windows of several such documents are told apart ("Report1", "Report2").
    int TakeUntitledNumber() { return ++m_nUntitledCount; }

    // Factories by template id, registered by the subsystems before start-up creates the templates.
    static void RegisterFactory(UINT resourceId, Factory factory);
    static void UnregisterFactory(UINT resourceId);

private:
    static std::map<UINT, Factory> &Factories();

    UINT m_nResourceId;
    QString m_strDocumentName;
    Factory m_factory;
    QList<QPointer<QObject>> m_documents;
    int m_nUntitledCount = 0;
};
