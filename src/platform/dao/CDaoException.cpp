/*
 * Fills the shared error details and keeps the description a second time as UTF-8 bytes, which
 * what() points into while the exception lives.
 */
#include "platform/dao/CDaoException.h"

CDaoException::CDaoException(const QString &description, long errorCode, const QString &source)
    : m_pErrorInfo(std::make_shared<CDaoErrorInfo>()), m_what(description.toUtf8()) {
    m_pErrorInfo->m_lErrorCode = errorCode;
    m_pErrorInfo->m_strSource = source;
    m_pErrorInfo->m_strDescription = description;
}

void CDaoException::SetEngineError(int extendedCode, const QString &message) {
    m_nEngineCode = extendedCode;
    m_strEngineMessage = message;
}
