#pragma once

#include <QProxyStyle>

// The program's widget style on top of the platform's: thin scroll bars
// without arrow buttons, drawn in the theme's colours; dialog buttons with
// "取消" on the left and the confirming button on the right; no dotted focus
// rectangles, since FocusRing draws one ring in the theme colour instead;
// menus in the kit's look (MenuLook).
class AppStyle : public QProxyStyle {
    Q_OBJECT
public:
    AppStyle();

    // Makes it the application's style and starts the focus ring and the
    // placement of menus inside their window.
    static void install();

    static constexpr int scrollBarExtent = 10;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contentsSize,
                           const QWidget* widget = nullptr) const override;
    using QProxyStyle::polish;
    void polish(QWidget* widget) override;
};
