/*
 * Checks the legal document page and the consent card that links to it: colours in both styles,
 * padding, link handling, wording and the stored answer. The fixture routes http and https links
 * into a sink instead of a browser and puts the application's palette back after each test. Page
 * tests build a LegalDocViewController on the stack and read its text view directly, while the
 * consent test finds the page through the window that the card opens.
 */
#include "shell/LegalDocViewController.h"

#include "ShellTest.h"
#include "shell/PrivacyConsentViewController.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/NavigationController.h"

#include <QDesktopServices>
#include <QPalette>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QUrl>

namespace {

// Records the web links the system would have opened.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this by the name "open" given to setUrlHandler(), so it must stay a
    // slot that takes one QUrl.
    void open(const QUrl& url) { opened << url; }
};

class LegalDocTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Saved before a test can change it, as the palette is shared by the whole application.
        savedPalette = QApplication::palette();
        QDesktopServices::setUrlHandler("http", &sink, "open");
        QDesktopServices::setUrlHandler("https", &sink, "open");
    }
    void TearDown() override
    {
        // The handlers are process-wide and point at the sink, a member of this fixture, so they
        // must go before it is destroyed.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QApplication::setPalette(savedPalette);
        QApplication::processEvents();
        ShellTest::TearDown();
    }

    static void setDark(bool dark)
    {
        UiTest::usePaletteLook(dark);
        // The page takes its colours from the theme, so this makes sure the theme has followed the
        // palette. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(AppTheme::instance().isDark(), dark);
    }

    // The page's background as drawn, and the colour of its first body paragraph.
    static std::pair<QRgb, QRgb> pageColours(LegalDocViewController& page)
    {
        const QImage image = page.webView()->viewport()->grab().toImage();
        // Read 3 px in from the bottom right corner to keep clear of the text. The mask drops the
        // alpha byte, so an opaque 0xFF0E1014 compares equal to 0x0E1014.
        const QRgb background = image.pixel(image.width() - 3, image.height() - 3) & 0xFFFFFF;
        QTextDocument* document = page.webView()->document();
        // The text colour comes from the format of the paragraph's first fragment, not from
        // pixels, so smoothed glyph edges can't alter it. If no paragraph starts with either
        // opening, the colour is returned as 0.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            if (block.text().startsWith("欢迎") || block.text().startsWith("「Kivora」（")) {
                return {background,
                        block.begin().fragment().charFormat().foreground().color().rgb() & 0xFFFFFF};
            }
        }
        return {background, 0};
    }

    QPalette savedPalette;
    UrlSink sink;
};

TEST_F(LegalDocTest, PageFollowsTheStyleWhileOpen)
{
    setDark(true);
    LegalDocViewController page(LegalDocument::Privacy);
    page.resize(600, 500);
    page.show();
    EXPECT_EQ(page.title(), "隐私政策");
    EXPECT_EQ(pageColours(page), std::make_pair(QRgb(0x0E1014), QRgb(0xD1D5DB)));

    // The page is neither rebuilt nor shown again, so the new colours can only come from its
    // following the change.
    setDark(false);
    EXPECT_EQ(pageColours(page), std::make_pair(QRgb(0xF8F8F8), QRgb(0x5C6370)));
    EXPECT_EQ(LegalDocViewController(LegalDocument::Terms).title(), "用户协议");
}

TEST_F(LegalDocTest, ThePageKeepsItsPaddingOf20Above18AtTheSidesAnd40Below)
{
    for (const bool dark : {false, true}) {
        setDark(dark);
        LegalDocViewController page(LegalDocument::Terms);
        page.resize(600, 500);
        page.show();
        QTextBrowser* view = page.webView();

        // The first line starts 20 px down and 18 px in; the last ends 40 px above the end
        const QRect first = view->cursorRect(QTextCursor(view->document()));
        // The ranges leave a few pixels of play, as the cursor's rectangle need not start exactly
        // at the padding's edge.
        EXPECT_GE(first.top(), 20);
        EXPECT_LE(first.top(), 24);
        EXPECT_GE(first.left(), 18);
        EXPECT_LE(first.left(), 20);
        QTextCursor end(view->document());
        end.movePosition(QTextCursor::End);
        // cursorRect() is in viewport coordinates, so the space below the last line can be
        // measured only once the view is scrolled to its end. In a viewport 500 px high, a last
        // line ending at 455 gives 45, within the 40 to 56 allowed.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        const int below = view->viewport()->height() - view->cursorRect(end).bottom();
        EXPECT_GE(below, 40);
        EXPECT_LE(below, 40 + 12 + 4);
    }
}

TEST_F(LegalDocTest, OnlyWebLinksLeaveForTheBrowser)
{
    LegalDocViewController page(LegalDocument::Privacy);
    const QString before = page.webView()->toHtml();
    for (const char* link : {"https://www.npc.gov.cn/", "HTTP://example.org/a", "kivora://legal/terms",
                             "file:///etc/passwd", "mailto:a@b.c"}) {
        // The signal is sent directly, so the links need not occur in the document.
        Q_EMIT page.webView()->anchorClicked(QUrl(link));
    }
    // Two of the five arrive: the https link and the one written "HTTP", whose scheme QUrl turns
    // to lower case. The unchanged HTML below shows that no link replaced the page's own text.
    ASSERT_EQ(sink.opened.size(), 2);
    EXPECT_EQ(sink.opened[0], QUrl("https://www.npc.gov.cn/"));
    EXPECT_EQ(page.webView()->toHtml(), before);
}

TEST_F(LegalDocTest, PrivacyTextNamesNoOutsideComponent)
{
    const QString privacy = LegalDocuments::fragment(LegalDocument::Privacy);
    EXPECT_TRUE(privacy.contains("<h1>「Kivora」隐私政策</h1>"));
    EXPECT_TRUE(privacy.contains("版本生效日期：2026年8月29日"));
    EXPECT_TRUE(privacy.contains("三、第三方 SDK"));
    EXPECT_TRUE(privacy.contains("不包含任何第三方"));
    EXPECT_TRUE(privacy.contains("任何数据都不会离开这台电脑"));
    // The consent card's text is held to the same rule as the full policy, and case is ignored so
    // that "Umeng" is caught as well.
    for (const QString& text : {privacy, PrivacyConsentViewController::makeBody()}) {
        for (const char* word : {"友盟", "umeng", "统计分析信息", "需您同意"}) {
            EXPECT_FALSE(text.contains(word, Qt::CaseInsensitive)) << word;
        }
    }
    EXPECT_TRUE(LegalDocuments::fragment(LegalDocument::Terms).contains("版本发布日期：2026年8月18日"));
}

TEST_F(LegalDocTest, ConsentCardOpensDocumentsAndRemembersTheAnswer)
{
    QWidget host;
    host.resize(700, 700);
    host.show();
    // Agreeing comes first, so in the second round a stored true has to be overwritten; a value
    // never written would also read as false.
    for (const bool agree : {true, false}) {
        auto* card = new PrivacyConsentViewController(&host);
        QPointer<PrivacyConsentViewController> guard(card);
        card->resize(700, 700);
        card->show();
        EXPECT_TRUE(card->textView()->toHtml().contains("kivora://legal/terms"));

        // The agreement opens over the card with "关闭", which returns to it
        card->linkActivated(QUrl("kivora://legal/terms"));
        LegalDocViewController* page = nullptr;
        ASSERT_TRUE(UiTest::waitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // The assignment inside the condition keeps the page that was found for the checks
                // after the wait.
                if (widget->isVisible() && (page = widget->findChild<LegalDocViewController*>())) {
                    return true;
                }
            }
            return false;
        }));
        EXPECT_EQ(page->title(), "用户协议");
        QPointer<QWidget> sheet = page->window();
        auto* close = sheet->findChild<QToolButton*>("legalCloseButton");
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        // The sheet may be hidden or deleted on closing; the QPointer lets either count as closed.
        EXPECT_TRUE(UiTest::waitUntil([&] { return !sheet || !sheet->isVisible(); }));
        EXPECT_TRUE(card->isVisible());

        QTest::mouseClick(
            card->findChild<QAbstractButton*>(agree ? "consentAgreeButton" : "consentDisagreeButton"),
            Qt::LeftButton);
        EXPECT_EQ(UserDefaults::standard().value(PrivacyConsentViewController::consentKey).toBool(), agree);
        EXPECT_TRUE(UiTest::waitUntil([&] { return !guard || !guard->isVisible(); }));
        // Removes a card that was only hidden before the next round; if it has already deleted
        // itself, the guard is null and this does nothing.
        delete guard.data();
    }
}

} // namespace

#include "LegalDocViewControllerTest.moc"
