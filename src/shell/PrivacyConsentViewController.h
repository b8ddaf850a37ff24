#pragma once

#include "ui_kit/ViewController.h"

#include <QPointer>

class LegalDocViewController;
class QTextBrowser;
class QUrl;

// The consent card: what the program keeps and where, links to both legal
// documents, and an agree / disagree choice that is remembered.
class PrivacyConsentViewController : public ViewController {
    Q_OBJECT
public:
    explicit PrivacyConsentViewController(QWidget* parent = nullptr);

    static inline const QString consentKey = QStringLiteral("privacy.umeng.consent.v1");

    // The card's text as HTML, the two document names as links.
    static QString makeBody();

    QTextBrowser* textView() const { return textView_; }
    void linkActivated(const QUrl& url);
    void dismissLegal();
    void agreeTap();
    void disagreeTap();

private:
    void finish(bool agreed);

    QTextBrowser* textView_ = nullptr;
    QPointer<LegalDocViewController> presentedLegal_;
};
