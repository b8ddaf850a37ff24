/*
 * Builds the widgets of the archive page's cards and the two text conversions they rely on.
 * infoCard() gets an empty card from shell() and fills its body with one infoRow() per row;
 * infoRow() asks namesPhone() and phoneFrom() whether valueView() should make a link or plain
 * text. recordRow() shortens its date with prettyDate() and limits its text to two lines through
 * text(). The functions keep no state between calls, and what they return has no parent yet, so
 * the caller has to place it in a layout or own it.
 */
#include "students/StudentArchiveCards.h"

#include "storage/StudentDateFormat.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BadgeLabel.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/SoftCardView.h"
#include "ui_kit/SymbolIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace StudentArchiveCards {

namespace {

// Fixed for every row, so the values of a card start at the same x whatever the length of their
// labels.
constexpr int kLabelWidth = 88;

// Matches part of a label, so one with a prefix, such as 母亲联系电话, counts too.
bool namesPhone(const QString& label)
{
    return label.contains(QStringLiteral("联系电话")) || label.contains(QStringLiteral("联系方式"));
}

// The value side of a row; a phone link is a flat button holding the value
// and the phone symbol.
QWidget* valueView(const QString& value, const std::function<void(const QString&)>& onPhone, bool isPhone)
{
    QWidget* holder = nullptr;
    if (isPhone) {
        auto* link = new QPushButton;
        link->setObjectName(QStringLiteral("phoneLink"));
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        // The button has no text of its own, since the value stands in a label laid over it; the
        // description gives assistive tools the value.
        link->setAccessibleDescription(value);
        link->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: right; }"));
        // Captures copies, because the click comes long after the references passed in may have
        // ended. With the link as context, the connection ends when the link is destroyed.
        QObject::connect(link, &QPushButton::clicked, link, [onPhone, value] { onPhone(value); });
        holder = link;
    } else {
        holder = new QWidget;
    }
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* label = FormStyle::label(value, 16, QFont::Normal,
                                     isPhone ? AppTheme::Colors::tabActive() : AppTheme::Colors::title(),
                                     QStringLiteral("rowValue"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Lets the mouse through to the widget below. Without it the label would take the click and
    // the link under it would not fire; the phone symbol needs the same.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label, 1);
    if (isPhone) {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("phoneSymbol"));
        icon->setPixmap(SymbolIcon::pixmap(QStringLiteral("phone.fill"), 14, AppTheme::Colors::tabActive().color(),
                                           holder->devicePixelRatioF()));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(icon, 0, Qt::AlignVCenter);
        // A push button takes its size hint from its own text and icon, not from a layout inside
        // it, so the height has to come from the label.
        holder->setMinimumHeight(label->sizeHint().height());
    }
    return holder;
}

QWidget* infoRow(const StudentArchiveExport::Row& row, const std::function<void(const QString&)>& onPhone)
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("infoRow"));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QLabel* label = FormStyle::label(row.first, 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                     QStringLiteral("rowLabel"));
    label->setFixedWidth(kLabelWidth);
    label->setWordWrap(true);
    // Keeps the label beside the first line when the value wraps over several.
    layout->addWidget(label, 0, Qt::AlignTop);
    // Three conditions make a link: a callback was given, the label names a phone and the value
    // yields a number. 联系电话 with "1234567" stays plain text, as seven digits are too few. The
    // callback gets the value as written, not the number phoneFrom() extracts.
    const bool isPhone = onPhone && namesPhone(row.first) && phoneFrom(row.second).has_value();
    layout->addWidget(valueView(row.second, onPhone, isPhone), 1);
    return view;
}

} // namespace

QPushButton* button(const QString& text, const QString& objectName, std::function<void()> action)
{
    QPushButton* result = FormStyle::textButton(text, 14, AppTheme::Colors::primary(), Qt::AlignCenter, objectName);
    QFont font = result->font();
    font.setWeight(QFont::Medium);
    result->setFont(font);
    // `action` must hold a function: calling an empty std::function throws std::bad_function_call
    // at the click.
    QObject::connect(result, &QPushButton::clicked, result, [action = std::move(action)] { action(); });
    return result;
}

QWidget* shell(const QString& objectName, const QString& title, const QList<QPushButton*>& buttons,
               QVBoxLayout*& body, int spacing)
{
    auto* card = new SoftCardView;
    card->setObjectName(objectName);
    // Sets the caller's pointer whatever it held before. The card owns this layout, so the caller
    // adds to it but must not delete it.
    body = new QVBoxLayout(card);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(spacing);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    QLabel* titleLabel = FormStyle::label(title, 17, QFont::DemiBold, AppTheme::Colors::title(),
                                          QStringLiteral("cardTitle"));
    titleLabel->setMinimumHeight(28);
    titleRow->addWidget(titleLabel);
    titleRow->addStretch(1);
    // The buttons become children of the card once the title row joins its layout, and are
    // destroyed with it.
    for (QPushButton* each : buttons) {
        titleRow->addWidget(each);
    }
    body->addLayout(titleRow);
    return card;
}

QWidget* infoCard(const QString& objectName, const QString& title, const QList<StudentArchiveExport::Row>& rows,
                  const std::function<void(const QString&)>& onPhone)
{
    QVBoxLayout* body = nullptr;
    QWidget* card = shell(objectName, title, {}, body, 12);
    for (const StudentArchiveExport::Row& row : rows) {
        body->addWidget(infoRow(row, onPhone));
    }
    return card;
}

QLabel* text(const QString& content, int pixelSize, const AdaptiveColor& color, const QString& objectName,
             int maxLines)
{
    QLabel* label = FormStyle::label(content, pixelSize, QFont::Normal, color, objectName);
    label->setWordWrap(true);
    if (maxLines > 0) {
        // Caps the height at `maxLines` lines plus 2 px of slack: a line spacing of 17 px and two
        // lines give 36 px. With 0 the label grows as its text needs.
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * maxLines + 2);
    }
    return label;
}

QWidget* recordRow(const QString& day, const QString& kindTitle, const QColor& tint, const QString& content)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("recordRow"));
    row->setMinimumHeight(24);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(FormStyle::label(prettyDate(day), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                       QStringLiteral("recordDate")));
    auto* chip = new BadgeLabel(QStringLiteral("recordChip"), FormStyle::font(13, QFont::Medium), QSize(0, 20), 10);
    chip->setTitle(kindTitle);
    chip->setTint(tint);
    layout->addWidget(chip);
    QLabel* label = text(content, 14, AppTheme::Colors::title(), QStringLiteral("recordText"), 2);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(label, 1);
    return row;
}

std::optional<QString> phoneFrom(const QString& text)
{
    QString number;
    for (const QChar ch : text) {
        // Drops everything else and runs the rest together, so "1234 / 5678" gives "12345678".
        // Full-width digits count as numbers and are kept in that form.
        if (ch.isNumber() || ch == QLatin1Char('+')) {
            number += ch;
        }
    }
    // The "+" counts towards the length: "+1234567" has eight characters and passes, "1234567"
    // does not.
    if (number.size() > 7) {
        return number;
    }
    return std::nullopt;
}

QString prettyDate(const QString& storedDay)
{
    const QDate date = StudentDateFormat::parseDay(storedDay);
    if (!date.isValid()) {
        return storedDay;
    }
    // A fixed locale keeps the result independent of the system language. The year is left out.
    return QLocale(QLocale::Chinese, QLocale::China).toString(date, QStringLiteral("M月d日"));
}

} // namespace StudentArchiveCards
