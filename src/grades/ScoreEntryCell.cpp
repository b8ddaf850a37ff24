/*
 * Shows one student's row for score entry and puts a real ScoreField over the painted box while a
 * score is typed. Painter, click area and editor all take the box from fieldRect, so the text does
 * not jump when the field opens. What is typed leaves through onChange_ with the student's id at
 * each edit, and Enter, Tab and Backtab ask onLeave_ where to go. Closing the editor therefore
 * writes nothing to the model. The view must use a ScoreEntryRows model directly, because its
 * index models are cast to that type unchecked.
 */
#include "grades/ScoreEntryCell.h"

#include "grades/GradeScoreText.h"
#include "grades/ScoreEntryRows.h"
#include "grades/ScoreField.h"
#include "storage/ScoreFormat.h"
#include "storage/TextCleanup.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/ListCellPaint.h"
#include "ui_kit/StudentRow.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The row's measures, leading to trailing.
constexpr int kEntryHeight = 64;
constexpr int kEntryLeft = 4;
constexpr int kEntryRankWidth = 32;
constexpr int kEntryRankGap = 12;
constexpr int kEntryAvatarSize = 32;
constexpr int kEntryAvatarGap = 14;
constexpr int kEntryFieldGap = 12;
constexpr QSize kEntryField(88, 40);
constexpr int kEntryRight = 12;
constexpr int kEntryFieldRadius = 10;
// The text of a field stands inside its margins and the line edit's own.
constexpr int kEntryFieldTextInset = 10;
constexpr int kEntryLineGap = 2;
// The editor carries its student's id under this property name, so its callbacks need no row
// number, which could have changed since the field opened.
const QString idProperty = QStringLiteral("scoreEntryStudent");

QFont scoreFont()
{
    return FormStyle::font(19, QFont::DemiBold);
}

QString placeholderOf(const QModelIndex& index)
{
    // A proxy model between the view and the rows would make this cast invalid.
    const auto* rows = static_cast<const ScoreEntryRows*>(index.model());
    return QStringLiteral("满分") + ScoreFormat::display(rows->fullScore());
}

void paintScoreRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const QRect row = option.rect;
    const int middle = row.top() + row.height() / 2;
    const auto* rows = static_cast<const ScoreEntryRows*>(index.model());
    const StudentListItem& student = rows->students().at(index.row());
    const QString rank = index.data(ScoreEntryRows::BadgeTextRole).toString();

    int left = row.left() + kEntryLeft;
    if (!rank.isEmpty()) {
        ListCellPaint::line(painter, QRectF(left, row.top(), kEntryRankWidth, row.height()), rank,
                            FormStyle::font(15, QFont::Bold), AppTheme::Colors::primary(), Qt::AlignCenter);
        left += kEntryRankWidth;
    }
    // With a rank the avatar starts at 4 + 32 + 12 = 48; without one the left inset is taken back
    // and it starts at 12.
    left += kEntryRankGap - (rank.isEmpty() ? kEntryLeft : 0);
    const QRectF avatar(left, middle - kEntryAvatarSize / 2.0, kEntryAvatarSize, kEntryAvatarSize);
    painter->setPen(Qt::NoPen);
    painter->setBrush(StudentRow::avatarColor(student.gender));
    painter->drawEllipse(avatar);
    painter->setPen(Qt::white);
    painter->setFont(FormStyle::font(16, QFont::DemiBold));
    painter->drawText(avatar, Qt::AlignCenter, TextCleanup::firstCharacters(student.name.left(32), 1));
    left += kEntryAvatarSize + kEntryAvatarGap;

    const QRect field = ScoreEntryCell::fieldRect(row);
    // In a very narrow row the field would overlap the name, and the width stops at 0 instead of
    // turning negative.
    const int width = std::max(0, field.left() - kEntryFieldGap - left);
    // The name and the number share the row's height, each centred in its half.
    const qreal half = (row.height() - kEntryLineGap) / 2.0;
    ListCellPaint::line(painter, QRectF(left, row.top(), width, half), student.name,
                        FormStyle::font(17, QFont::Medium), AppTheme::Colors::title());
    // QRect's bottom() is the last pixel inside, hence the + 1. In a row 64 high each half is 31,
    // so this one starts 33 below the top and leaves the gap of 2.
    ListCellPaint::line(painter, QRectF(left, row.bottom() + 1 - half, width, half),
                        index.data(ScoreEntryRows::MetaTextRole).toString(), ListCellPaint::metaFont(),
                        AppTheme::Colors::subtitle());

    QPainterPath box;
    box.addRoundedRect(QRectF(field), kEntryFieldRadius, kEntryFieldRadius);
    painter->fillPath(box, AppTheme::Colors::inputFill().color());
    // Right-aligned text has to end where the open editor's text ends, so this inset goes together
    // with the text margins set in createEditor.
    const QRect text = field.adjusted(kEntryFieldTextInset, 0, -kEntryFieldTextInset, 0);
    const QString score = index.data(ScoreEntryRows::ScoreTextRole).toString();
    if (score.isEmpty()) {
        ListCellPaint::line(painter, text, placeholderOf(index), ScoreField::placeholderFont(),
                            AppTheme::Colors::placeholder(), Qt::AlignRight | Qt::AlignVCenter);
    } else {
        ListCellPaint::line(painter, text, score, scoreFont(), AppTheme::Colors::title(),
                            Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace

ScoreEntryCell::ScoreEntryCell(std::function<void(const QString&, const QString&)> onChange,
                               std::function<bool(const QString&, Leave)> onLeave,
                               std::function<void(int row)> onEdit, QObject* parent)
    : ListCellDelegate([](const QStyleOptionViewItem&, const QModelIndex&) { return kEntryHeight; },
                       paintScoreRow, parent)
    , onChange_(std::move(onChange))
    , onLeave_(std::move(onLeave))
{
    // The score box is the row's one separate part, and activating it reports the row to onEdit.
    // onEdit lives in this lambda, which is why it has no member.
    setParts([](const QStyleOptionViewItem& option,
                const QModelIndex&) { return QList<QRect>{fieldRect(option.rect)}; },
             [onEdit = std::move(onEdit)](const QModelIndex& index, int) { onEdit(index.row()); });
}

// Measured from the right edge: in a row 400 wide starting at 0 the box begins at 400 - 12 - 88 =
// 300, and at a height of 64 it stands 12 below the top.
QRect ScoreEntryCell::fieldRect(const QRect& row)
{
    return QRect(row.right() + 1 - kEntryRight - kEntryField.width(),
                 row.top() + (row.height() - kEntryField.height()) / 2, kEntryField.width(),
                 kEntryField.height());
}

QWidget* ScoreEntryCell::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const
{
    auto* field = new ScoreField(parent);
    field->setObjectName(QStringLiteral("scoreField"));
    field->setFixedSize(kEntryField);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFont(scoreFont());
    field->setTextMargins(8, 0, 8, 0);
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    AppTheme::follow(field, [field] {
        field->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: 10px; }")
                .arg(AppTheme::Colors::inputFill().color().name(), AppTheme::Colors::title().color().name()));
    });
    const auto* rows = static_cast<const ScoreEntryRows*>(index.model());
    // Set once, when the editor is made: it keeps meaning this student even if the order of the
    // rows changes.
    field->setProperty(idProperty.toUtf8(), rows->students().at(index.row()).localId);
    // textEdited is sent for the user's edits but not for setText, so filling the field in
    // setEditorData does not come back as a change.
    connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        if (onChange_) {
            onChange_(field->property(idProperty.toUtf8()).toString(), text);
        }
    });
    connect(field, &QLineEdit::returnPressed, this, [this, field] {
        // When there is no handler, or it returns false, nothing took over the move, and giving up
        // the focus ends the typing.
        if (!onLeave_ || !onLeave_(field->property(idProperty.toUtf8()).toString(), Leave::Enter)) {
            field->clearFocus();
        }
    });
    // createEditor is const, but an event filter has to be a non-const object.
    field->installEventFilter(const_cast<ScoreEntryCell*>(this));
    return field;
}

void ScoreEntryCell::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* field = static_cast<ScoreField*>(editor);
    // The limit follows the current full score each time the data is set: 120 allows 6 characters,
    // as in "120.00".
    field->setLongestScore(
        GradeScoreText::longestText(static_cast<const ScoreEntryRows*>(index.model())->fullScore()));
    const QString text = index.data(ScoreEntryRows::ScoreTextRole).toString();
    // Left alone when it already shows the text, so the cursor stays where the teacher types.
    if (field->text() != text) {
        field->setText(text);
    }
    field->setPlaceholder(placeholderOf(index));
}

// Qt's own delegates would copy the editor's text into the model here, which would apply a score a
// second time.
void ScoreEntryCell::setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const
{
    // Every edit reached the draft as it was typed.
}

void ScoreEntryCell::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                          const QModelIndex&) const
{
    // The same box as the painted one, and the same size as the fixed size given in createEditor.
    editor->setGeometry(fieldRect(option.rect));
}

bool ScoreEntryCell::eventFilter(QObject* watched, QEvent* event)
{
    // Another window taking the keys (another program, an alert, a popover)
    // is no leaving: the field stays open and the window's focus, so it has
    // the keys and its selection again when she comes back.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            // Stops short of the base class, because Qt's delegate answers a lost focus by
            // committing and closing the editor. Returning false still lets the field itself
            // handle the event.
            return false;
        }
    }
    // A focus lost for any other reason also passes here and gets the usual closing.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return ListCellDelegate::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Tab goes on to the next student's field, as it went from field to field.
    if (event->type() == QEvent::KeyPress && onLeave_ && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        const QString id = watched->property(idProperty.toUtf8()).toString();
        // The result is ignored, unlike for Enter: Tab is used up even when there is no further
        // student, so the focus does not wander to another widget.
        onLeave_(id, key == Qt::Key_Tab ? Leave::Tab : Leave::Backtab);
        return true;
    }
    // Enter is the field's own (returnPressed moves on, and the field it
    // leaves is closed before the view would commit from it), and Escape
    // leaves the screen as it does anywhere in it, not only the field.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        // ShortcutOverride comes through here as well. Qt's delegate would claim Escape at that
        // point, and a shortcut on the screen would not get it.
        return false;
    }
    return ListCellDelegate::eventFilter(watched, event);
}
