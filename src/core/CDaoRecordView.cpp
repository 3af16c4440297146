#include "core/CDaoRecordView.h"

CDaoRecordView::CDaoRecordView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {
    setObjectName(QStringLiteral("View%1").arg(nIDTemplate));
}
