#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QListWidget;

// What the desktop offers for exported files: "存储到…" (a copy where the
// teacher chooses), "用默认程序打开", "在文件夹中显示" and "完成", on a card
// titled "分享" in the alerts' look (AlertLook). Window-modal over the
// presenter's window, shown without blocking, deleted when closed.
// Copies are owner-only (0600) and written atomically; the only file ever
// replaced is the one the teacher names in the save dialog, after asking.
class ShareSheet : public QDialog {
    Q_OBJECT
public:
    // `completion` runs once, after the sheet closed (by "完成", Escape or closeAll()).
    static ShareSheet* present(QWidget* presenter, const QStringList& filePaths,
                               std::function<void()> completion = {});

    // Writes the file with `write` and offers it; a write that throws shows
    // the standard alert titled `failureTitle` instead (and gives nullptr).
    static ShareSheet* presentWritten(QWidget* presenter, const QString& failureTitle,
                                      const std::function<QString()>& write);

    // Writes the files with `write` off the main thread, behind the progress
    // veil saying `busyText`, and offers them; a write that throws shows the
    // alert titled `failureTitle` with the error's message instead.
    static void presentWrittenInBackground(QWidget* presenter, const QString& busyText,
                                           const QString& failureTitle, std::function<QStringList()> write);

    // The share sheets that are open now.
    static QList<ShareSheet*> openSheets();
    // Closes every open share sheet.
    static void closeAll();

    QStringList filePaths() const { return filePaths_; }

private:
    ShareSheet(QWidget* window, const QStringList& filePaths);

    void saveTap();
    void saveOneTo(const QString& target);
    void saveAllInto(const QString& folder);
    void openTap();
    void revealTap();
    QString currentFile() const;

    QStringList filePaths_;
    QListWidget* list_ = nullptr;
    QLabel* status_ = nullptr;
};
