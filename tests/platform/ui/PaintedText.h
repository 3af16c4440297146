// The texts a widget paints itself, its children left out, each with the box its font gives it where it
// is drawn, and the faults a user would see in them: a text running out of the widget or out of the box
// it is drawn in, or drawn where a child control lies over it. A paint device records what the widget's
// painting draws.
#pragma once

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <QTextItem>
#include <QTransform>
#include <QWidget>

#include <optional>
#include <vector>

namespace PaintedText {

struct Text {
    QString text;
    QRect box;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
        if (state.state() & QPaintEngine::DirtyBrush)
            m_brush = state.brush().style();
    }
    // Filled rectangles are the boxes texts are drawn in (a status box, its coloured inside).
    void drawRects(const QRectF *rects, int count) override {
        if (m_brush == Qt::NoBrush)
            return;
        for (int i = 0; i < count; ++i)
            m_fills.push_back(m_transform.mapRect(rects[i]).toAlignedRect());
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawTextItem(const QPointF &baseline, const QTextItem &item) override {
        const QFontMetrics metrics(item.font());
        const QPoint at = m_transform.map(baseline).toPoint();
        m_texts.push_back({item.text(), QRect(at.x(), at.y() - metrics.ascent(),
                                              metrics.horizontalAdvance(item.text()), metrics.height())});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Text> m_texts;
    std::vector<QRect> m_fills;

private:
    QTransform m_transform;
    Qt::BrushStyle m_brush = Qt::NoBrush;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : m_size(size) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const std::vector<Text> &Texts() const { return m_engine.m_texts; }
    const std::vector<QRect> &Fills() const { return m_engine.m_fills; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    mutable RecordingEngine m_engine;
};

// What the widget paints of its own, in its coordinates, and the boxes it fills.
struct Painting {
    std::vector<Text> texts;
    std::vector<QRect> fills;
};

inline Painting PaintingOf(QWidget &widget) {
    RecordingDevice device(widget.size());
    widget.render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return {device.Texts(), device.Fills()};
}

// The smallest filled box the text begins in: the box it is meant to stay in.
inline std::optional<QRect> BoxOf(const Text &painted, const std::vector<QRect> &fills) {
    std::optional<QRect> box;
    for (const QRect &fill : fills)
        if (fill.contains(painted.box.topLeft()) &&
            (!box || qint64(fill.width()) * fill.height() < qint64(box->width()) * box->height()))
            box = fill;
    return box;
}

// One line of description per painted text that runs out of the widget, out of the box it is drawn
// in, or under a child it shows.
inline QStringList Faults(QWidget &widget) {
    QStringList faults;
    const Painting painting = PaintingOf(widget);
    for (const Text &painted : painting.texts) {
        if (!widget.rect().contains(painted.box))
            faults << QStringLiteral("\"%1\": runs out of its %2 px wide window")
                          .arg(painted.text)
                          .arg(widget.width());
        else if (const std::optional<QRect> box = BoxOf(painted, painting.fills);
                 box && !box->contains(painted.box))
            faults << QStringLiteral("\"%1\": %2 x %3 px at %4,%5 runs out of its box of %6 x %7 at %8,%9")
                          .arg(painted.text)
                          .arg(painted.box.width())
                          .arg(painted.box.height())
                          .arg(painted.box.x())
                          .arg(painted.box.y())
                          .arg(box->width())
                          .arg(box->height())
                          .arg(box->x())
                          .arg(box->y());
        for (const QWidget *child : widget.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(&widget) && !child->isWindow() &&
                child->geometry().intersects(painted.box))
                faults << QStringLiteral("\"%1\": lies under a %2")
                              .arg(painted.text, QLatin1String(child->metaObject()->className()));
    }
    return faults;
}

} // namespace PaintedText
