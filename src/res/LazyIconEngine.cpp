/*
 * Puts off drawing an icon's picture until some size, pixmap or painting is requested. Every such
 * request goes through Drawn(), which keeps the result as a QIcon and lets that icon answer.
 */
#include "res/LazyIconEngine.h"

#include <utility>

LazyIconEngine::LazyIconEngine(std::function<QPixmap()> draw) : m_draw(std::move(draw)) {}

const QIcon &LazyIconEngine::Drawn() {
    // A draw that yields a null pixmap leaves the icon null, so the next request draws again.
    if (m_drawn.isNull())
        m_drawn = QIcon(m_draw());
    return m_drawn;
}

void LazyIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) {
    Drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    return Drawn().actualSize(size, mode, state);
}

QPixmap LazyIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    return Drawn().pixmap(size, mode, state);
}

QPixmap LazyIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) {
    return Drawn().pixmap(size, scale, mode, state);
}

QList<QSize> LazyIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    return Drawn().availableSizes(mode, state);
}

QIconEngine *LazyIconEngine::clone() const {
    // Copies the draw function and any picture already made; a clone taken before the first
    // drawing draws its own.
    return new LazyIconEngine(*this);
}

QString LazyIconEngine::key() const {
    return QStringLiteral("LazyIconEngine");
}
