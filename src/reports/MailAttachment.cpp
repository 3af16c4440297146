#include "reports/MailAttachment.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kMaxNameLength = 259;
const QString kRtf = QStringLiteral(".rtf");

} // namespace

QString MailAttachment::NameForPath(const QString &documentPath) {
    QString name = QFileInfo(documentPath).fileName();
    if (name.endsWith(QLatin1String(".trf"), Qt::CaseInsensitive))
        name.chop(4);
    return name + kRtf;
}

QString MailAttachment::DefaultName(const QString &todayText, const QString &timeText) {
    return QStringLiteral("zv") + todayText.left(2) + todayText.mid(3, 2) + todayText.right(2) +
           timeText.left(2) + timeText.right(2) + kRtf;
}

QString MailAttachment::AttachmentName(const QString &documentPath, const QString &todayText,
                                       const QString &timeText) {
    QString name = documentPath.isEmpty() ? DefaultName(todayText, timeText) : NameForPath(documentPath);
    if (name.size() > kMaxNameLength)
        name = name.left(kMaxNameLength - kRtf.size()) + kRtf;
    return name;
}

ReportMailState &ReportMailState::Instance() {
    static ReportMailState state;
    return state;
}

QString ReportMailState::NewAttachmentFolder() {
    if (!m_pRunFolder) {
        m_pRunFolder =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zarvo-mail-XXXXXX"));
        if (!m_pRunFolder->isValid()) {
            m_pRunFolder.reset();
            return QString();
        }
    }
    const QString folder = m_pRunFolder->filePath(QString::number(++m_nSends));
    return QDir().mkpath(folder) ? folder : QString();
}

QString ReportMailState::RunFolder() const {
    return m_pRunFolder ? m_pRunFolder->path() : QString();
}
