// An icon whose picture is drawn the first time it is asked for. The main frame's toolbar is built
// before the start-up screen; its pictures are drawn while that screen waits, or when first shown.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

#include <functional>

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QPixmap()> draw);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    // The icon of the drawn picture, which answers everything as an icon made from it would.
    const QIcon &Drawn();

    std::function<QPixmap()> m_draw;
    QIcon m_drawn;
};
