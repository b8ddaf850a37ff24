/*
 * Leads an export from the options sheet to the share sheet or a failure alert. start leaves run
 * in the sheet's onConfirm; run reads the roster, then hands the work to a background task whose
 * callbacks show the outcome. The callbacks hold the presenter through a QPointer, since it may be
 * destroyed while the sheet or the task is still going.
 */
#include "worklog/WorkLogExportFlow.h"

#include "ui_kit/BackgroundTask.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SimpleAlert.h"
#include "worklog/WorkLogExport.h"
#include "worklog/WorkLogExportError.h"
#include "worklog/WorkLogExportOptionsViewController.h"

#include <QPointer>

namespace {

const QString kFailureTitle = QStringLiteral("无法导出");

void run(QWidget* presenter, const QList<WorkLogRecord>& records, const WorkLogExportOptions& options)
{
    // Read before the task starts, so the work lambda carries its own copies and does not read the
    // class stores.
    const WorkLogExportRoster roster = WorkLogExportRoster::current();
    QPointer<QWidget> guard(presenter);
    BackgroundTask::run(
        presenter, QStringLiteral("正在导出…"),
        [records, options, roster](const BackgroundTask::Progress& progress) {
            // Capturing progress by reference holds because exportFiles calls back only before it
            // returns.
            return WorkLogExport::exportFiles(records, options, roster,
                                              [&progress](double fraction) { progress.setFraction(fraction); });
        },
        [guard](const QStringList& files) {
            if (guard) {
                ShareSheet::present(guard, files);
            }
        },
        [guard](const QString& message) {
            if (guard) {
                SimpleAlert::present(guard, kFailureTitle, message);
            }
        });
}

} // namespace

namespace WorkLogExportFlow {

void start(QWidget* presenter, const QList<WorkLogRecord>& records)
{
    // Answered with the same text exportFiles would throw, so no options sheet opens on an empty
    // list.
    if (records.isEmpty()) {
        SimpleAlert::present(presenter, kFailureTitle, WorkLogExportError(WorkLogExportError::Case::Empty).userMessage());
        return;
    }
    auto* sheet = new WorkLogExportOptionsViewController(records);
    QPointer<QWidget> guard(presenter);
    // records is captured by copy, so the export covers the list as it stood when the sheet
    // opened.
    sheet->onConfirm = [guard, records](const WorkLogExportOptions& options) {
        if (guard) {
            run(guard, records, options);
        }
    };
    DesktopSheetPresenter::presentScreen(presenter, sheet);
}

} // namespace WorkLogExportFlow
