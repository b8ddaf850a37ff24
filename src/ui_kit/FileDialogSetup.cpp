/*
 * Builds Qt's widget-based file dialog and adapts it before the caller opens it. make() puts a
 * proxy over the dialog's file model to rewrite the details, sizes the columns to match, and
 * leaves an event filter that widens the dialog at its first Show. The helpers it creates are
 * children of the dialog and go with it. The start folder is separate state, shared by the whole
 * program and kept only while it runs.
 */
#include "ui_kit/FileDialogSetup.h"

#include "ui_kit/FocusKeeper.h"
#include "ui_kit/ModalPlacement.h"

#include <QAbstractItemView>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>

namespace {

// In the column order of QFileSystemModel, since data() compares these with index.column() and
// widenColumns() uses them as header sections.
enum Column { Name, Size, Type, Modified };

// Pixels for the name column, the one column whose width is not measured from sample texts.
constexpr int kReadableName = 240;

QString folderKind()
{
    return QStringLiteral("文件夹");
}

// Qt's file list writes sizes and dates in the system's locale (English or C
// on most desktops); the program's own locale is Chinese.
class ChineseFileDetails : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Rewrites only the displayed text of the detail columns; names, icons and other roles pass
    // through, as does everything when the source is not a QFileSystemModel.
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() == Name) {
            return QIdentityProxyModel::data(index, role);
        }
        // The file model knows only its own indexes, so the proxy's index is mapped before
        // isDir(), size() or lastModified() is asked.
        const QModelIndex source = mapToSource(index);
        if (index.column() == Type) {
            // Qt's Chinese translation has no entry for a folder's kind.
            return files->isDir(source) ? folderKind() : QIdentityProxyModel::data(index, role);
        }
        if (index.column() == Modified) {
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        }
        // A folder shows an empty size cell.
        return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
    }
};

// The widest sample in pixels, or 0 for an empty list.
int widest(const QFontMetrics& metrics, const QStringList& samples)
{
    int width = 0;
    for (const QString& sample : samples) {
        width = qMax(width, metrics.horizontalAdvance(sample));
    }
    return width;
}

// Columns as wide as their Chinese texts, not as the English ones Qt sizes them by.
void widenColumns(QTreeView* view)
{
    constexpr int padding = 24;
    const QFontMetrics metrics(view->font());
    const QLocale locale;
    const QMimeDatabase mimes;
    QStringList kinds{folderKind()};
    for (const char* name : {"text/plain", "application/zip", "image/jpeg", "text/csv",
                             "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}) {
        // comment() is the type's description as the Type column would show it; a name the
        // database does not know gives an empty text, which cannot widen the column.
        kinds << mimes.mimeTypeForName(QString::fromLatin1(name)).comment();
    }
    QHeaderView* header = view->header();
    header->resizeSection(Name, kReadableName);
    // 1023 is the largest size still written in plain bytes, and 999 shifted by 30 is 999 GiB:
    // long texts of both forms are measured.
    header->resizeSection(
        Size, widest(metrics, {locale.formattedDataSize(1023), locale.formattedDataSize(qint64(999) << 30)}) +
                  padding);
    header->resizeSection(Type, widest(metrics, kinds) + padding);
    // Month, day, hour and minute all have two digits here, so the sample is about as long as a
    // short date gets.
    header->resizeSection(
        Modified, metrics.horizontalAdvance(
                      locale.toString(QDateTime(QDate(2024, 12, 28), QTime(23, 59)), QLocale::ShortFormat)) +
                      padding);
}

// Qt sizes the dialog so that the details stand behind a scroll bar. Once it
// is laid out, as it shows, it is widened to show every column and place
// whole, as far as its window has room.
class DetailsInView : public QObject {
public:
    // Owned by the dialog, so it needs no deleting and cannot outlive the two widgets it points
    // to.
    DetailsInView(QFileDialog* dialog, QTreeView* list)
        : QObject(dialog)
        , dialog_(dialog)
        , list_(list)
    {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            // Only the first Show widens; a later one must not undo a size the user has chosen
            // since.
            dialog_->removeEventFilter(this);
            widen();
        }
        // The event is only watched, so the dialog still handles it.
        return false;
    }

private:
    void widen()
    {
        // Found by the object names Qt gives its own widgets; if either is absent, the steps that
        // need it are skipped.
        auto* splitter = dialog_->findChild<QSplitter*>(QStringLiteral("splitter"));
        auto* places = dialog_->findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
        const QList<int> before = splitter ? splitter->sizes() : QList<int>();
        // A hidden sidebar, as make() leaves it on a narrow window, counts as missing nothing.
        const bool withPlaces = before.size() == 2 && places && places->isVisible();
        const int placesMissing =
            withPlaces ? qMax(0, places->sizeHintForColumn(0) + 2 * places->frameWidth() + 8 - before[0]) : 0;
        const int filesMissing = qMax(0, list_->header()->length() - list_->viewport()->width());
        // Both amounts are at least 0, so a zero sum means neither side lacks room.
        if (placesMissing + filesMissing == 0) {
            return;
        }
        const QSize wider = dialog_->size() + QSize(placesMissing + filesMissing, 0);
        dialog_->resize(ModalPlacement::fitted(wider, dialog_->parentWidget(), dialog_->size()));
        // Each side takes what it was missing; the files first where room is short.
        if (before.size() == 2) {
            // Read again, because the dialog may have been given less width than it asked for.
            const QList<int> after = splitter->sizes();
            const int total = after.value(0) + after.value(1);
            // With sides of 100 and 400 missing 50 and 100, a full total of 650 gives places
            // min(150, max(100, 150)) = 150 and files 500. If the total only reaches 580, places
            // get min(150, max(100, 80)) = 100 and files 480: places never fall below their old
            // width.
            const int placesWidth =
                qMin(before[0] + placesMissing, qMax(before[0], total - before[1] - filesMissing));
            splitter->setSizes({placesWidth, total - placesWidth});
        }
    }

    QFileDialog* dialog_;
    QTreeView* list_;
};

// One string for all dialogs, created on first use and empty until rememberFolder() is called.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

namespace FileDialogSetup {

QString startFolder()
{
    // Checked at each call, as the folder may have been deleted or its drive removed since it was
    // remembered.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) {
        return lastFolder();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberFolder(const QString& folder)
{
    lastFolder() = folder;
}

QFileDialog* make(QWidget* presenter, const QString& objectName, const QString& title,
                  const QString& acceptText)
{
    QWidget* window = presenter ? presenter->window() : nullptr;
    auto* dialog = new QFileDialog(window, title);
    dialog->setObjectName(objectName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // Set before the steps below: the labels, the proxy and the findChild() lookups all work on
    // the widgets of Qt's own dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("位置："));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("名称："));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("类型："));
    dialog->setLabelText(QFileDialog::Accept, acceptText);
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    dialog->setProxyModel(new ChineseFileDetails(dialog));
    // After setProxyModel(), so that the header being sized belongs to the model the view ends up
    // showing.
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        widenColumns(list);
        new DetailsInView(dialog, list);
    }
    // On a narrow window the list of places gives its room to the files.
    const QRect room = ModalPlacement::room(window);
    if (room.width() < 600) {
        if (auto* places = dialog->findChild<QWidget*>(QStringLiteral("sidebar"))) {
            places->hide();
        }
    }
    dialog->resize(ModalPlacement::fitted(dialog->sizeHint(), window, dialog->minimumSizeHint()));
    ModalPlacement::attach(dialog);
    // Must come before the caller's open(): the keeper notes which widget has the focus when the
    // dialog's Show event arrives, and gives it back on Hide.
    FocusKeeper::keepFor(dialog, window);
    return dialog;
}

} // namespace FileDialogSetup
