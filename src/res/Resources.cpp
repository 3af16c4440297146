/*
 * Draws the icons, logos, button faces and toolbar tiles with QPainter at run time and hands them
 * out by numeric id. An id passes through a check, a switch or a table lookup to one of the
 * drawing helpers, and an id that is not listed ends in a null icon or pixmap. The logos and the
 * main icons share one emblem routine, so a change to it shows in both. Everything is painted on
 * QPixmap, so the QGuiApplication must exist before these functions are called.
 */
#include "res/Resources.h"

#include "res/LazyIconEngine.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <map>

namespace {

// Built from the constant that LoadMappedBitmapResource searches for, so a background filled with
// it can be recoloured later; a slightly different grey would stay as it is.
const QColor kGrey(kResourceGrey);
const QColor kDarkBlue(0, 40, 110);
const QColor kGold(214, 160, 40);

// The emblem of the product: a parcel on a dark blue disc.
void PaintEmblem(QPainter &painter, const QRectF &box) {
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient disc(box.topLeft(), box.bottomRight());
    disc.setColorAt(0, QColor(40, 90, 170));
    disc.setColorAt(1, kDarkBlue);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(disc);
    painter.drawEllipse(box);
    // The insets leave 44% of the box each way, with the centre a little below the middle: a box
    // of 52 gives a square of about 22.9.
    const QRectF parcel =
        box.adjusted(box.width() * 0.28, box.height() * 0.30, -box.width() * 0.28, -box.height() * 0.26);
    painter.setBrush(kGold);
    painter.drawRect(parcel);
    // The cross lines grow with the emblem but stay at least one pixel wide: a 139-pixel emblem
    // gets about 5.8, the 14-pixel one of the smallest icon gets 1 instead of 0.58.
    painter.setPen(QPen(kDarkBlue, qMax(1.0, box.width() / 24)));
    painter.drawLine(QPointF(parcel.center().x(), parcel.top()),
                     QPointF(parcel.center().x(), parcel.bottom()));
    painter.drawLine(QPointF(parcel.left(), parcel.center().y()),
                     QPointF(parcel.right(), parcel.center().y()));
}

QPixmap Logo(const QSize &size, const QColor &background, bool withTitle) {
    QPixmap pixmap(size);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    // A square with a 2-pixel margin, held to a third of the width when text stands beside it. 430
    // x 160 with the title gives min(160, 143) - 4 = 139, so the text starts at x = 149; 110 x 56
    // without it gives 52.
    const int emblem = qMin(size.height(), withTitle ? size.width() / 3 : size.width()) - 4;
    PaintEmblem(painter, QRectF(2, 2, emblem, emblem));
    if (withTitle) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(size.height() / 4);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(kDarkBlue);
        painter.drawText(QRect(emblem + 10, 0, size.width() - emblem - 12, size.height() / 2),
                         Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Zarvo"));
        font.setPixelSize(size.height() / 6);
        font.setBold(false);
        // The painter keeps its own copy of the font, so the smaller size counts only once it is
        // set again.
        painter.setFont(font);
        painter.drawText(QRect(emblem + 10, size.height() / 2, size.width() - emblem - 12, size.height() / 2),
                         Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Orders System"));
    }
    return pixmap;
}

// A raised face with a caption, in the style of the command buttons.
QPixmap CaptionFace(const QSize &size, const QString &caption) {
    QPixmap pixmap(size);
    pixmap.fill(kGrey);
    QPainter painter(&pixmap);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, size.width() - 1, 0);
    painter.drawLine(0, 0, 0, size.height() - 1);
    painter.setPen(QColor(128, 128, 128));
    // Both dark lines start at 1, not 0, so the white edges keep their end pixels in the bottom
    // left and top right corners.
    painter.drawLine(1, size.height() - 1, size.width() - 1, size.height() - 1);
    painter.drawLine(size.width() - 1, 1, size.width() - 1, size.height() - 1);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kDarkBlue);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, caption);
    return pixmap;
}

QPixmap IconPicture(int side, bool notice) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (!notice) {
        PaintEmblem(painter, QRectF(1, 1, side - 2, side - 2));
        return pixmap;
    }
    // A yellow warning triangle with an exclamation mark.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath triangle;
    triangle.moveTo(side / 2.0, 1);
    triangle.lineTo(side - 1, side - 2);
    triangle.lineTo(1, side - 2);
    triangle.closeSubpath();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(250, 210, 40));
    painter.drawPath(triangle);
    // The round cap also turns the single point below into a dot as wide as the stroke, 1.6 pixels
    // at side 16.
    painter.setPen(QPen(Qt::black, side / 10.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(side / 2.0, side * 0.35), QPointF(side / 2.0, side * 0.65));
    painter.drawPoint(QPointF(side / 2.0, side * 0.8));
    return pixmap;
}

} // namespace

QIcon LoadIconResource(int id) {
    // IconPicture draws the emblem for whatever is not a notice, so unknown ids have to be turned
    // away here.
    if (id != IDI_MAINFRAME && id != IDI_MAINFRAME_LARGE && id != IDI_NOTICE)
        return {};
    QIcon icon;
    // QIcon picks among the pixmaps by requested size and does not enlarge them, so each common
    // size is drawn on its own.
    for (const int side : {16, 32, 48})
        icon.addPixmap(IconPicture(side, id == IDI_NOTICE));
    return icon;
}

QPixmap LoadBitmapResource(int id) {
    switch (id) {
    case IDB_SPLASH_CONTINUE:
        return CaptionFace(QSize(74, 23), QStringLiteral("Continue"));
    case IDB_SPLASH_EXIT:
        return CaptionFace(QSize(74, 23), QStringLiteral("Exit"));
    case IDB_ABOUT_LOGO_CLASSIC:
        return Logo(QSize(110, 56), kGrey, false);
    case IDB_ABOUT_LOGO:
        return Logo(QSize(110, 56), kGrey, false);
    case IDB_SPLASH_LOGO:
        return Logo(QSize(430, 160), QColor(162, 192, 192), true);
    default:
        return {};
    }
}

QPixmap LoadMappedBitmapResource(int id, const QColor &buttonFace) {
    const QPixmap picture = LoadBitmapResource(id);
    if (picture.isNull())
        return picture;
    // The loop below reads each pixel as one QRgb, which holds only for a 32-bit format; ARGB32
    // also gives opaque grey the 0xFF alpha that the comparison expects.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb face = buttonFace.rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Only exact matches change. Antialiased pixels, where an outline blends into the grey,
        // keep their blend, and a picture on another background, such as the splash logo, keeps
        // that background.
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == kResourceGrey)
                line[x] = face;
    }
    return QPixmap::fromImage(image);
}

namespace {

// The label points to a string literal, so a tile can be copied freely and stays valid for the
// whole run.
struct ToolbarTile {
    const char *label;
    QRgb colour;
};

// Commands grouped by colour: files, editing, forms, help, setups.
const std::map<unsigned int, ToolbarTile> &ToolbarTiles() {
    constexpr QRgb files = 0xFF2F5FA8, editing = 0xFF2E8B57, forms = 0xFFC0702A, help = 0xFF6A6A6A,
                   setups = 0xFF7A4FA0;
    // Built once, on the first call, and never changed, so references and iterators into it stay
    // valid. Labels are UTF-8, as ToolbarPicture decodes them.
    static const std::map<unsigned int, ToolbarTile> tiles = {
        {57600, {"N", files}},          {57601, {"O", files}},   {57603, {"S", files}},
        {57612, {"@", files}},          {32774, {"F", files}},   {57635, {"X", editing}},
        {57634, {"C", editing}},        {57637, {"V", editing}}, {57607, {"P", editing}},
        {32944, {"\xce\xa9", editing}}, {32781, {"Su", forms}},  {32789, {"Cu", forms}},
        {32809, {"Sh", forms}},         {32806, {"Ca", forms}},  {32799, {"Em", forms}},
        {32797, {"Pr", forms}},         {32798, {"OD", forms}},  {32800, {"OR", forms}},
        {57664, {"i", help}},           {57669, {"?", help}},    {32846, {"FS", setups}},
        {32847, {"DT", setups}},        {32853, {"CW", setups}}, {32932, {"Cf", setups}},
    };
    return tiles;
}

QPixmap ToolbarPicture(const ToolbarTile &tile) {
    QPixmap pixmap(21, 17);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(tile.colour).darker(150), 1));
    painter.setBrush(QColor(tile.colour));
    // The half-pixel offset puts the one-pixel outline squarely on a pixel row and column instead
    // of smearing it over two.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 18, 14), 3, 3);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(1, 1, 19, 15), Qt::AlignCenter, QString::fromUtf8(tile.label));
    return pixmap;
}

} // namespace

QIcon LoadToolbarIcon(unsigned int commandId) {
    const auto found = ToolbarTiles().find(commandId);
    if (found == ToolbarTiles().end())
        return {};
    // The tile is captured by value, so the drawing function depends on nothing local to this
    // call. QIcon takes ownership of the engine.
    return QIcon(new LazyIconEngine([tile = found->second] { return ToolbarPicture(tile); }));
}
