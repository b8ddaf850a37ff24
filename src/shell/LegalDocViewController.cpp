/*
 * Shows one fixed HTML fragment in a text browser and keeps it in step with the light or dark
 * style. The constructor builds the browser and hands loadPage to AppTheme::follow, the one place
 * it is called from. loadPage colours the widget, loads the page that wrappedHTML builds around
 * the fragment, then sets the page margins. Clicked links come back through openLink, as the
 * browser itself is told not to follow them.
 */
#include "shell/LegalDocViewController.h"

#include "ui_kit/AppTheme.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Colours are kept as text because the same strings go into the CSS and, for background and text,
// into QColor.
struct LegalPalette {
    const char* background;
    const char* text;
    const char* head;
    const char* meta;
};

constexpr LegalPalette lightPalette{"#F8F8F8", "#5C6370", "#1F2430", "#8A8F99"};
constexpr LegalPalette darkPalette{"#0E1014", "#D1D5DB", "#F3F4F6", "#9CA3AF"};

} // namespace

LegalDocViewController::LegalDocViewController(LegalDocument document, QWidget* parent)
    : ViewController(QStringLiteral("legalDoc"), LegalDocuments::title(document), parent)
    , document_(document)
{
    webView_ = new QTextBrowser(this);
    webView_->setObjectName(QStringLiteral("legalWebView"));
    webView_->setFrameShape(QFrame::NoFrame);
    // With both settings off a click only emits anchorClicked. Otherwise the browser would load
    // the target itself and could replace the document.
    webView_->setOpenLinks(false);
    webView_->setOpenExternalLinks(false);
    connect(webView_, &QTextBrowser::anchorClicked, this, &LegalDocViewController::openLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(webView_);
    AppTheme::follow(webView_, [this] { loadPage(); });
}

// The style comes from `dark` alone, not from AppTheme, so the result depends on nothing but the
// two arguments.
QString LegalDocViewController::wrappedHTML(const QString& fragment, bool dark)
{
    const LegalPalette& p = dark ? darkPalette : lightPalette;
    const QString css =
        QStringLiteral("body { margin: 0; padding: 20px 18px 40px; background: %1; color: %2; "
                       "font: 16px/1.7 -apple-system, BlinkMacSystemFont, \"PingFang SC\", sans-serif; }\n"
                       "h1 { font-size: 22px; color: %3; margin: 0 0 12px; line-height: 1.35; }\n"
                       "h2 { font-size: 17px; color: %3; margin: 22px 0 8px; }\n"
                       "p { margin: 0 0 12px; }\n"
                       ".meta { color: %4; font-size: 13px; }\n"
                       "strong { color: %3; font-weight: 600; }\n"
                       "a { color: %3; }\n")
            .arg(QLatin1String(p.background), QLatin1String(p.text), QLatin1String(p.head),
                 QLatin1String(p.meta));
    // The fragment is joined on after the colour markers are filled, so a text like "%1" inside a
    // document stays as written. It goes in unescaped and must already be HTML.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1\">"
               "<style>") +
           css + QStringLiteral("</style></head><body>") + fragment + QStringLiteral("</body></html>");
}

void LegalDocViewController::loadPage()
{
    // Read once for both the widget palette and the page, so the two cannot disagree.
    const bool dark = AppTheme::instance().isDark();
    const LegalPalette& p = dark ? darkPalette : lightPalette;
    // The text view draws its own background and default text from the palette.
    QPalette palette = webView_->palette();
    palette.setColor(QPalette::Base, QColor(QLatin1String(p.background)));
    palette.setColor(QPalette::Text, QColor(QLatin1String(p.text)));
    webView_->setPalette(palette);
    // Must run before the margins are set: setHtml replaces the whole document, and frame settings
    // made earlier would be lost.
    webView_->setHtml(wrappedHTML(LegalDocuments::fragment(document_), dark));
    // The text view ignores the body's CSS padding: the page's root frame
    // carries the same 20 px above, 18 px at the sides and 40 px below.
    QTextFrame* page = webView_->document()->rootFrame();
    QTextFrameFormat format = page->frameFormat();
    format.setTopMargin(20);
    format.setLeftMargin(18);
    format.setRightMargin(18);
    format.setBottomMargin(40);
    // frameFormat returned a copy, so the margins take effect only here.
    page->setFrameFormat(format);
}

// A relative link has an empty scheme, so it ends here without effect just like a "mailto:" one.
void LegalDocViewController::openLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
    }
}
