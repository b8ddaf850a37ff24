/*
 * Shows the consent card over a dimmed background and stores the answer. The constructor builds
 * the card, and makeBody() supplies its text with two private links, which linkActivated()
 * recognises and opens as a legal page in a sheet above the card. Either button ends in finish(),
 * which writes the choice under consentKey before the card goes away. The card works both inside a
 * sheet and as a widget of its own, and finish() closes it in either case.
 */
#include "shell/PrivacyConsentViewController.h"

#include "platform/UserDefaults.h"
#include "shell/LegalDocViewController.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FormStyle.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// These strings are both written into the HTML and compared with the clicked address, so they must
// survive a trip through QUrl unchanged. Keep the host part in lower case, as QUrl lowers it.
const QString privacyLink = QStringLiteral("kivora://legal/privacy");
const QString termsLink = QStringLiteral("kivora://legal/terms");

// Wraps the first occurrence of the phrase in an anchor and leaves later ones as plain text. Text
// without the phrase comes back unchanged, so a reworded body would lose its link without any
// error.
QString link(QString text, const QString& phrase, const QString& url)
{
    const qsizetype at = text.indexOf(phrase);
    if (at < 0) {
        return text;
    }
    return text.replace(at, phrase.size(), QStringLiteral("<a href=\"%1\">%2</a>").arg(url, phrase));
}

// The returned button has no parent; the layout it is added to gives it one. The colours are set
// in the callback so that they follow the theme.
QPushButton* makeButton(const QString& text, const QString& objectName, bool primary)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setFixedHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(FormStyle::font(15, primary ? QFont::DemiBold : QFont::Medium));
    AppTheme::follow(button, [button, primary] {
        const QString fill =
            (primary ? AppTheme::Colors::primary() : AppTheme::Colors::inputFill()).color().name();
        const QString ink = primary ? QStringLiteral("#FFFFFF") : AppTheme::Colors::label().color().name();
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 14px; }")
                .arg(ink, fill));
    });
    return button;
}

} // namespace

PrivacyConsentViewController::PrivacyConsentViewController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("privacyConsent"));
    setAutoFillBackground(true);
    QPalette dim = palette();
    // Black at 117 of 255, about 46% opaque. It only shows because autoFillBackground is on.
    dim.setColor(QPalette::Window, QColor(0, 0, 0, 117));
    setPalette(dim);

    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("consentCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    AppTheme::follow(card, [card] {
        card->setStyleSheet(QStringLiteral("#consentCard { background: %1; border-radius: 20px; }")
                                .arg(AppTheme::Colors::card().color().name()));
    });
    QLabel* title = FormStyle::label(QStringLiteral("个人信息保护指引"), 18, QFont::DemiBold,
                                     AppTheme::Colors::title(), QStringLiteral("consentTitle"), card);
    title->setWordWrap(true);

    textView_ = new QTextBrowser(card);
    textView_->setObjectName(QStringLiteral("consentText"));
    textView_->setFrameShape(QFrame::NoFrame);
    // Keeps the browser from loading a clicked address itself, which would replace the consent
    // text. anchorClicked is still emitted and leads to linkActivated().
    textView_->setOpenLinks(false);
    textView_->setMinimumHeight(180);
    textView_->setMaximumHeight(320);
    textView_->viewport()->setAutoFillBackground(false);
    textView_->setStyleSheet(QStringLiteral("background: transparent;"));
    textView_->setFont(FormStyle::font(15));
    AppTheme::follow(textView_, [this] {
        QPalette palette = textView_->palette();
        palette.setColor(QPalette::Text, AppTheme::Colors::label().color());
        textView_->setPalette(palette);
        // A document's default style sheet applies only to HTML set after it. The body is
        // therefore set again each time the colours change, and always after this call. It is set
        // nowhere else.
        textView_->document()->setDefaultStyleSheet(
            QStringLiteral(
                "body { color: %1; font-size: 15px; } a { color: %2; text-decoration: underline; }")
                .arg(AppTheme::Colors::label().color().name(), AppTheme::Colors::primary().color().name()));
        textView_->setHtml(makeBody());
    });
    connect(textView_, &QTextBrowser::anchorClicked, this, &PrivacyConsentViewController::linkActivated);

    QPushButton* disagree =
        makeButton(QStringLiteral("不同意"), QStringLiteral("consentDisagreeButton"), false);
    QPushButton* agree = makeButton(QStringLiteral("同意并继续"), QStringLiteral("consentAgreeButton"), true);
    connect(disagree, &QPushButton::clicked, this, [this] { disagreeTap(); });
    connect(agree, &QPushButton::clicked, this, [this] { agreeTap(); });
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(disagree, 1);
    buttons->addWidget(agree, 1);

    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(22, 24, 22, 22);
    cardLayout->setSpacing(12);
    cardLayout->addWidget(title);
    cardLayout->addWidget(textView_);
    cardLayout->addSpacing(6);
    cardLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 0, 28, 0);
    // Equal stretches above and below keep the card in the vertical middle.
    layout->addStretch(1);
    layout->addWidget(card);
    layout->addStretch(1);
}

// The phrases passed to link() must match the text exactly, book-title marks included. The second
// call works on the result of the first.
QString PrivacyConsentViewController::makeBody()
{
    QString text = QStringLiteral(
        "<p style=\"line-height: "
        "140%;\">欢迎使用「Kivora」。请阅读并同意《隐私政策》和《用户协议》后继续。</p>"
        "<p style=\"line-height: 140%;\">班级与学生数据仅保存在本机，我们不会将其上传到自己的服务器。</p>"
        "<p style=\"line-height: "
        "140%;\">本产品不包含任何第三方组件，不收集使用统计。除您自己导出或分享的文件外，"
        "任何数据都不会离开这台电脑。</p>");
    text = link(text, QStringLiteral("《隐私政策》"), privacyLink);
    return link(text, QStringLiteral("《用户协议》"), termsLink);
}

// Only the two legal links open a page here. An http or https address goes to the system's
// browser, and any other scheme is ignored.
void PrivacyConsentViewController::linkActivated(const QUrl& url)
{
    const QString target = url.toString();
    if (target != privacyLink && target != termsLink) {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            QDesktopServices::openUrl(url);
        }
        return;
    }
    // Past the check above the target is one of the two links, so whatever is not the terms is the
    // privacy policy.
    auto* page =
        new LegalDocViewController(target == termsLink ? LegalDocument::Terms : LegalDocument::Privacy);
    // The close button belongs to the page, not to this card, so its handler checks that the card
    // still exists before using it.
    QPointer<PrivacyConsentViewController> self(this);
    page->setRightBarButtonItems(
        {BarButtonItem::withText(QStringLiteral("关闭"), QStringLiteral("legalCloseButton"), [self] {
            if (self) {
                self->dismissLegal();
            }
        })});
    presentedLegal_ = page;
    DesktopSheetPresenter::presentScreen(this, page);
}

void PrivacyConsentViewController::dismissLegal()
{
    // The pointer clears itself when the page is destroyed, so a late call finds null and does
    // nothing.
    if (presentedLegal_) {
        DesktopSheetPresenter::dismissSheet(presentedLegal_);
    }
}

void PrivacyConsentViewController::agreeTap()
{
    finish(true);
}

void PrivacyConsentViewController::disagreeTap()
{
    finish(false);
}

// Both answers take this path and differ only in the stored value; a refusal is remembered as
// false and not left unset.
void PrivacyConsentViewController::finish(bool agreed)
{
    UserDefaults::standard().setValue(consentKey, agreed);
    // Runs once the dismissal is done, when the card may already be destroyed, hence the guarded
    // pointer. If it is still there and in no sheet, it was shown on its own and has to be closed
    // directly.
    DesktopSheetPresenter::dismissSheet(this, [self = QPointer<PrivacyConsentViewController>(this)] {
        if (self && !DesktopSheetPresenter::sheetContaining(self)) {
            self->close();
        }
    });
}
