// How a table form comes up: its document, its CChildFrame in the main frame's MDI area and its view,
// then the document's open, the view's first update and the frame's activation. The forms register
// the factory of each of their templates at start-up:
//     CMultiDocTemplate::RegisterFactory(IDR_SHIPPERS_TEMPLATE, TableFormFactory<CShipperDoc,
//     CShipperView>());
#pragma once

#include "core/CMultiDocTemplate.h"

#include <functional>

class CDocument;
class CView;

namespace TableForm {

// Null when the frame or view could not be made or the document did not open; whatever was made is
// gone again then.
CDocument *Open(CMultiDocTemplate &docTemplate, const std::function<CDocument *()> &makeDocument,
                const std::function<CView *()> &makeView);

} // namespace TableForm

template <class Document, class View> CMultiDocTemplate::Factory TableFormFactory() {
    return [](CMultiDocTemplate &docTemplate, const QString &) -> QObject * {
        return TableForm::Open(
            docTemplate, [] { return new Document; }, [] { return new View; });
    };
}
