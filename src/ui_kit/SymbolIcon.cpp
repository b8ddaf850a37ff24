/*
 * Turns symbol names into icons along two paths. icon() looks the symbol up in a fixed table of
 * theme names and passes the SVG resource along as the fallback. tinted() skips the theme: it
 * reads the SVG, swaps its black for the wanted colour and wraps the bytes in an icon engine that
 * renders at the requested size. pixmap() goes through tinted() and keeps the result in Qt's
 * application-wide pixmap cache, so it belongs on the GUI thread.
 */
#include "ui_kit/SymbolIcon.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

const QHash<QString, QString>& themeNames()
{
    // Built once, on the first call. Two symbols may share a theme name, as "pencil" and
    // "square.and.pencil" do; a symbol left out here makes icon() use the drawing alone.
    static const QHash<QString, QString> names{
        {QStringLiteral("chevron.down"), QStringLiteral("go-down")},
        {QStringLiteral("chevron.right"), QStringLiteral("go-next")},
        {QStringLiteral("chevron.left"), QStringLiteral("go-previous")},
        {QStringLiteral("checkmark"), QStringLiteral("object-select")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok")},
        {QStringLiteral("minus.circle.fill"), QStringLiteral("list-remove")},
        {QStringLiteral("plus"), QStringLiteral("list-add")},
        {QStringLiteral("pencil"), QStringLiteral("document-edit")},
        {QStringLiteral("trash"), QStringLiteral("user-trash")},
        {QStringLiteral("line.3.horizontal"), QStringLiteral("open-menu")},
        {QStringLiteral("arrow.up.arrow.down.circle"), QStringLiteral("view-sort-ascending")},
        {QStringLiteral("line.3.horizontal.decrease.circle"), QStringLiteral("view-filter")},
        {QStringLiteral("mic.fill"), QStringLiteral("audio-input-microphone")},
        {QStringLiteral("house.fill"), QStringLiteral("go-home")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("avatar-default")},
        {QStringLiteral("star.fill"), QStringLiteral("starred")},
        {QStringLiteral("calendar"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("doc.text.fill"), QStringLiteral("text-x-generic")},
        {QStringLiteral("arrow.up.doc.fill"), QStringLiteral("document-send")},
        {QStringLiteral("lock.shield.fill"), QStringLiteral("security-high")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("document-edit")},
        {QStringLiteral("square.on.square"), QStringLiteral("edit-copy")},
        {QStringLiteral("xmark"), QStringLiteral("window-close")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear")},
        {QStringLiteral("phone.fill"), QStringLiteral("call-start")},
        {QStringLiteral("doc.fill"), QStringLiteral("text-x-generic")},
        {QStringLiteral("transform.rotation"), QStringLiteral("object-rotate-right")},
    };
    return names;
}

QString resourcePath(const QString& symbol)
{
    return QStringLiteral(":/kivora/icons/%1.svg").arg(symbol);
}

// An empty result means the drawing could not be read; tinted() turns that into a null icon.
QByteArray drawingIn(const QString& symbol, const QColor& color)
{
    QFile file(resourcePath(symbol));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray svg = file.readAll();
    // Only the literal text "#000000" is recoloured, so a drawing must spell its black that way to
    // take the tint. HexRgb gives "#ff0000" for pure red and carries no alpha.
    svg.replace("#000000", color.name(QColor::HexRgb).toLatin1());
    return svg;
}

// Renders the tinted drawing at whatever size a button or label asks for.
class TintedSvgEngine : public QIconEngine {
public:
    explicit TintedSvgEngine(QByteArray svg)
        : svg_(std::move(svg))
    {
    }

    // The bytes are parsed again at each paint, so the engine holds nothing that depends on size.
    // Disabled draws at 40 % opacity; the other modes and both states look alike.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        if (mode == QIcon::Disabled) {
            painter->setOpacity(0.4);
        }
        QSvgRenderer renderer(svg_);
        renderer.render(painter, rect);
        painter->setOpacity(1.0);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap result(size);
        // A new QPixmap starts with undefined contents, so it is cleared before the drawing goes
        // on top.
        result.fill(Qt::transparent);
        QPainter painter(&result);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return result;
    }

    // The copy shares the bytes through QByteArray's implicit sharing, and the caller owns it.
    QIconEngine* clone() const override { return new TintedSvgEngine(svg_); }

private:
    QByteArray svg_;
};

} // namespace

namespace SymbolIcon {

QString themeName(const QString& symbol)
{
    return themeNames().value(symbol);
}

bool hasDrawing(const QString& symbol)
{
    return QFile::exists(resourcePath(symbol));
}

QIcon icon(const QString& symbol)
{
    const QIcon fallback = hasDrawing(symbol) ? QIcon(resourcePath(symbol)) : QIcon();
    const QString name = themeName(symbol);
    // For "star.fill" the theme is asked for "starred"; the drawing is returned when the theme
    // lacks it.
    return name.isEmpty() ? fallback : QIcon::fromTheme(name, fallback);
}

QIcon tinted(const QString& symbol, const QColor& color)
{
    QByteArray svg = drawingIn(symbol, color);
    // The QIcon takes ownership of the engine.
    return svg.isEmpty() ? QIcon() : QIcon(new TintedSvgEngine(std::move(svg)));
}

QPixmap pixmap(const QString& symbol, int size, const QColor& color, qreal devicePixelRatio)
{
    // Painted rows ask for their icons on every repaint: each drawing is
    // rendered once per size, colour and ratio.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : qApp->devicePixelRatio();
    // The ratio is settled before the key is built, so a call without one and a call that names
    // the application's ratio share an entry.
    const QString key = QStringLiteral("symbol:%1:%2:%3:%4").arg(symbol).arg(size).arg(color.rgba()).arg(ratio);
    QPixmap drawn;
    if (QPixmapCache::find(key, &drawn)) {
        return drawn;
    }
    // The icon multiplies the logical size by the ratio itself.
    drawn = tinted(symbol, color).pixmap(QSize(size, size), ratio);
    QPixmapCache::insert(key, drawn);
    return drawn;
}

} // namespace SymbolIcon
