/*
 * Shows a window-modal card that lists exported files and lets the user copy them elsewhere, open
 * one, or open its folder. Both presentWritten variants produce the files first and then go
 * through present(), which creates and opens the sheet. Each button leads to one of the Tap
 * methods; saving asks a file dialog, then continues in saveOneTo() for a single file or
 * saveAllInto() for several, and both copy through copiedOrComplained() and report in status_. The
 * sheet deletes itself when closed, so callbacks that wait for a dialog's answer hold it through a
 * QPointer.
 */
#include "ui_kit/ShareSheet.h"

#include "platform/KivoraError.h"
#include "platform/PrivateFileCopy.h"
#include "ui_kit/AlertLook.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/FileDialogSetup.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/OpenWithDesktop.h"
#include "ui_kit/RowSelectionLook.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/StoreCall.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs `copy`; a failure is shown over `sheet` and reported as false.
bool copiedOrComplained(QWidget* sheet, const std::function<void()>& copy)
{
    // The alert's text comes from KivoraError, so only that type is caught; another exception type
    // passes on to the caller.
    try {
        copy();
        return true;
    } catch (const KivoraError& error) {
        SimpleAlert::present(sheet, QStringLiteral("无法存储"), error.userMessage());
    }
    return false;
}

} // namespace

// The returned pointer is good only until the sheet closes, because WA_DeleteOnClose then destroys
// it; a caller that keeps it longer needs a QPointer.
ShareSheet* ShareSheet::present(QWidget* presenter, const QStringList& filePaths,
                                std::function<void()> completion)
{
    // The parent is the presenter's top-level window, which is what window modality blocks. A null
    // presenter gives a sheet without a parent.
    auto* sheet = new ShareSheet(presenter ? presenter->window() : nullptr, filePaths);
    // finished() follows accept() as well as reject(), so one connection covers every way of
    // closing. The test is needed because calling an empty std::function throws.
    connect(sheet, &QDialog::finished, sheet, [completion = std::move(completion)] {
        if (completion) {
            completion();
        }
    });
    sheet->open();
    return sheet;
}

ShareSheet* ShareSheet::presentWritten(QWidget* presenter, const QString& failureTitle,
                                       const std::function<QString()>& write)
{
    QString path;
    // The callback has no return value, so the path comes back through the captured local
    // variable.
    if (!runOrAlert(presenter, failureTitle, [&] { path = write(); })) {
        return nullptr;
    }
    return present(presenter, {path});
}

void ShareSheet::presentWrittenInBackground(QWidget* presenter, const QString& busyText,
                                            const QString& failureTitle, std::function<QStringList()> write)
{
    // The task runs neither callback once the presenter is gone.
    BackgroundTask::run(
        presenter, busyText, std::move(write),
        [presenter](const QStringList& paths) { present(presenter, paths); },
        [presenter, failureTitle](const QString& message) {
            SimpleAlert::present(presenter, failureTitle, message);
        });
}

QList<ShareSheet*> ShareSheet::openSheets()
{
    QList<ShareSheet*> sheets;
    // A dialog counts as a top-level widget even when it has a parent, so sheets over any window
    // turn up here.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A closed sheet is hidden at once but deleted only later by the event loop; the
        // visibility test leaves out one that is in between.
        if (auto* sheet = qobject_cast<ShareSheet*>(widget); sheet && sheet->isVisible()) {
            sheets.append(sheet);
        }
    }
    return sheets;
}

void ShareSheet::closeAll()
{
    // openSheets() returns a list of its own, so closing sheets does not disturb the loop.
    // reject() emits finished(), so completions run here too.
    for (ShareSheet* sheet : openSheets()) {
        sheet->reject();
    }
}

ShareSheet::ShareSheet(QWidget* window, const QStringList& filePaths)
    : QDialog(window)
    , filePaths_(filePaths)
{
    setObjectName(QStringLiteral("shareSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);

    auto* title = new QLabel(QStringLiteral("分享"), this);
    title->setObjectName(QStringLiteral("shareSheetTitle"));
    AlertLook::styleTitle(title);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("shareSheetFileList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFont(FormStyle::font(14));
    // Rows as tall as the room the list keeps for each, so a name stands in
    // the middle of its row.
    constexpr int rowHeight = 28;
    // Rows are added in the order of filePaths_ and never sorted, which lets currentFile() use a
    // row number as an index into filePaths_.
    for (const QString& path : filePaths_) {
        auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list_);
        item->setToolTip(QDir::toNativeSeparators(path));
        // A size hint set on the item replaces the one measured from its text: the height counts,
        // and the zero width keeps a long name from asking for horizontal room.
        item->setSizeHint(QSize(0, rowHeight));
    }
    list_->setCurrentRow(0);
    // Three files allow 3 * 28 + 8 = 92 pixels; from six files on the limit stays at 176 and the
    // list scrolls.
    list_->setMaximumHeight(qMin(int(filePaths_.size()), 6) * rowHeight + 8);
    AppTheme::follow(list_, [list = list_] {
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, AppTheme::Colors::inputFill().color());
        palette.setColor(QPalette::Text, AppTheme::Colors::title().color());
        list->setPalette(palette);
    });
    RowSelectionLook::apply(list_);
    // A double click opens a file; Enter is the sheet's, for its "完成".
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { openTap(); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("shareSheetStatus"));
    AlertLook::styleMessage(status_);
    // Stays hidden until a save has something to report; saveOneTo() and saveAllInto() show it
    // after setting the text.
    status_->hide();

    // Offering the file on the left, closing on the right, as in the alerts.
    // Enter presses the button that has the focus, as Space does, and
    // "完成" wherever else the keys are.
    auto* buttons = new QDialogButtonBox(this);
    const auto addButton = [buttons](const QString& text, const QString& objectName,
                                     QDialogButtonBox::ButtonRole role, AlertLook::ButtonRole look) {
        QPushButton* button = buttons->addButton(text, role);
        button->setObjectName(objectName);
        button->setAutoDefault(true);
        AlertLook::styleButton(button, look);
        return button;
    };
    QPushButton* save = addButton(QStringLiteral("存储到…"), QStringLiteral("shareSheetSaveButton"),
                                  QDialogButtonBox::ActionRole, AlertLook::ButtonRole::Cancel);
    QPushButton* open = addButton(QStringLiteral("用默认程序打开"), QStringLiteral("shareSheetOpenButton"),
                                  QDialogButtonBox::ActionRole, AlertLook::ButtonRole::Cancel);
    QPushButton* reveal =
        addButton(QStringLiteral("在文件夹中显示"), QStringLiteral("shareSheetRevealButton"),
                  QDialogButtonBox::ActionRole, AlertLook::ButtonRole::Cancel);
    QPushButton* done = addButton(QStringLiteral("完成"), QStringLiteral("shareSheetDoneButton"),
                                  QDialogButtonBox::AcceptRole, AlertLook::ButtonRole::Default);
    done->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ShareSheet::saveTap);
    connect(open, &QPushButton::clicked, this, &ShareSheet::openTap);
    connect(reveal, &QPushButton::clicked, this, &ShareSheet::revealTap);
    // Only the AcceptRole button makes the box emit accepted(), so the three ActionRole buttons
    // leave the sheet open for further actions.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    QVBoxLayout* layout = AlertLook::makeLayout(this);
    layout->addWidget(title);
    layout->addSpacing(4);
    layout->addWidget(list_);
    layout->addWidget(status_);
    layout->addSpacing(12);
    layout->addWidget(buttons);
    AlertLook::apply(this, buttons);
    setWindowTitle(QStringLiteral("分享"));
}

QString ShareSheet::currentFile() const
{
    const int row = list_->currentRow();
    // currentRow() is -1 when no row is current, and then the first file is taken. value() gives
    // an empty string for an empty list instead of failing.
    return filePaths_.value(row >= 0 ? row : 0);
}

void ShareSheet::saveTap()
{
    if (filePaths_.isEmpty()) {
        return;
    }
    // One file gets a save dialog with its name filled in, so it can be renamed; several files get
    // a folder chooser and keep their names where those are free.
    const bool single = filePaths_.size() == 1;
    QFileDialog* dialog =
        FileDialogSetup::make(this, QStringLiteral("shareSheetSaveDialog"), QStringLiteral("存储到"),
                              single ? QStringLiteral("存储") : QStringLiteral("选择"));
    dialog->setDirectory(FileDialogSetup::startFolder());
    if (single) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // Replacing is asked below, in Chinese.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(QFileInfo(filePaths_.first()).fileName());
    } else {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    }
    QPointer<ShareSheet> guard(this);
    // In Directory mode fileSelected() carries the chosen folder, so the same connection serves
    // both cases.
    connect(dialog, &QFileDialog::fileSelected, this, [guard, single](const QString& chosen) {
        if (!guard || chosen.isEmpty()) {
            return;
        }
        if (single) {
            guard->saveOneTo(chosen);
        } else {
            guard->saveAllInto(chosen);
        }
    });
    dialog->open();
}

void ShareSheet::saveOneTo(const QString& target)
{
    const QString source = filePaths_.first();
    // Used both directly and after the confirmation. Source and target are captured by value
    // because the confirmation is answered after this method has returned.
    const auto copyNow = [this, source, target] {
        if (!copiedOrComplained(this, [&] { PrivateFileCopy::copy(source, target); })) {
            return;
        }
        // Reached only after a successful copy, so a failure leaves the remembered folder and the
        // status line as they were.
        FileDialogSetup::rememberFolder(QFileInfo(target).absolutePath());
        status_->setText(QStringLiteral("已存储到 ") + QDir::toNativeSeparators(target));
        status_->show();
    };
    // Canonical paths resolve symbolic links, so choosing the source itself under another path is
    // also noticed and nothing is copied. A target that does not exist yet has an empty canonical
    // path, which differs from that of an existing source.
    if (QFileInfo(target).canonicalFilePath() == QFileInfo(source).canonicalFilePath()) {
        return;
    }
    if (QFileInfo::exists(target)) {
        QPointer<ShareSheet> guard(this);
        SimpleAlert::confirmDestructive(
            this, QStringLiteral("文件已存在"),
            QStringLiteral("要替换「%1」吗？").arg(QFileInfo(target).fileName()),
            [guard, copyNow] {
                // copyNow uses the sheet through a plain this, so it may run only while the guard
                // still holds.
                if (guard) {
                    copyNow();
                }
            },
            QStringLiteral("替换"));
        return;
    }
    copyNow();
}

void ShareSheet::saveAllInto(const QString& folder)
{
    int saved = 0;
    // The first failing copy leaves the loop through its exception. Files copied before it stay in
    // place and remain counted in saved.
    const bool allSaved = copiedOrComplained(this, [&] {
        for (const QString& source : std::as_const(filePaths_)) {
            // The name is chosen right before each copy, so files saved earlier in this loop are
            // already in the folder by then.
            const QString name = PrivateFileCopy::freeName(folder, QFileInfo(source).fileName());
            PrivateFileCopy::copy(source, QDir(folder).filePath(name));
            ++saved;
        }
    });
    // If the first copy fails there is nothing to report beyond the alert. If the third of five
    // fails, the alert appears and the status line still says that 2 files were saved.
    if (saved == 0 && !allSaved) {
        return;
    }
    FileDialogSetup::rememberFolder(folder);
    status_->setText(QStringLiteral("已存储 %1 个文件到 ").arg(saved) + QDir::toNativeSeparators(folder));
    status_->show();
}

void ShareSheet::openTap()
{
    if (!filePaths_.isEmpty()) {
        OpenWithDesktop::open(this, currentFile(),
                              QStringLiteral("没有可以打开这个文件的程序。可以先用「存储到…」把它存下来，"
                                             "拷到装有相应程序的电脑上打开。"));
    }
}

void ShareSheet::revealTap()
{
    if (!filePaths_.isEmpty()) {
        // Hands the desktop the folder that holds the current file, not the file itself, so
        // nothing is selected in it.
        OpenWithDesktop::open(
            this, QFileInfo(currentFile()).absolutePath(),
            QStringLiteral("没有可以显示文件夹的程序。可以用「存储到…」把文件存到你选的文件夹。"));
    }
}
