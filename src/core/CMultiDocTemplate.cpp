/*
 * Turns the id of a document kind into open documents through a factory looked up in a shared
 * registry, and lists those documents without owning them.
 */
#include "core/CMultiDocTemplate.h"

#include "core/CoreHooks.h"

// The factory is copied here, so one registered or removed later does not affect a template that
// already exists.
CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, QString documentName)
    : m_nResourceId(resourceId), m_strDocumentName(std::move(documentName)) {
    const auto found = Factories().find(resourceId);
    if (found != Factories().end())
        m_factory = found->second;
}

QObject *CMultiDocTemplate::OpenDocumentFile(const QString &path) {
    if (!m_factory) {
        ReportMissingHook(FactoryName());
        return nullptr;
    }
    return m_factory(*this, path);
}

QString CMultiDocTemplate::FactoryName() const {
    return QStringLiteral("the factory of the ") + m_strDocumentName;
}

void CMultiDocTemplate::AddDocument(QObject *document) {
    if (document && !GetDocuments().contains(document))
        m_documents.append(document);
}

void CMultiDocTemplate::RemoveDocument(QObject *document) {
    m_documents.removeAll(document);
}

QList<QObject *> CMultiDocTemplate::GetDocuments() const {
    QList<QObject *> open;
    // A QPointer turns null when its document is destroyed, so documents that went without
    // RemoveDocument are skipped.
    for (const QPointer<QObject> &document : m_documents)
        if (document)
            open.append(document.data());
    return open;
}

void CMultiDocTemplate::RegisterFactory(UINT resourceId, Factory factory) {
    Factories()[resourceId] = std::move(factory);
}

void CMultiDocTemplate::UnregisterFactory(UINT resourceId) {
    Factories().erase(resourceId);
}

// The map is built at first use, so registering works even from the initialisation of another
// file's static objects.
std::map<UINT, CMultiDocTemplate::Factory> &CMultiDocTemplate::Factories() {
    static std::map<UINT, Factory> factories;
    return factories;
}
