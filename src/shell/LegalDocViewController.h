#pragma once

#include "shell/LegalDocument.h"
#include "ui_kit/ViewController.h"

class QTextBrowser;
class QUrl;

// One legal document on a page that follows the light or dark style. Web
// links open in the browser; any other link does nothing.
class LegalDocViewController : public ViewController {
    Q_OBJECT
public:
    explicit LegalDocViewController(LegalDocument document, QWidget* parent = nullptr);

    LegalDocument document() const { return document_; }
    QTextBrowser* webView() const { return webView_; }

    // The full page around `fragment`, in the palette of the current style.
    static QString wrappedHTML(const QString& fragment, bool dark);

    void openLink(const QUrl& url);

private:
    void loadPage();

    LegalDocument document_;
    QTextBrowser* webView_ = nullptr;
};
