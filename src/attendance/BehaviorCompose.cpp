#include "attendance/BehaviorCompose.h"

#include "platform/KivoraError.h"
#include "storage/BehaviorRecord.h"
#include "storage/StudentStore.h"
#include "ui_kit/ActionSheet.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/SimpleAlert.h"

#include <QMenu>
#include <QPointer>

namespace BehaviorCompose {

namespace {

QString dialogTitle(const QString& studentName, BehaviorKind kind)
{
    return studentName + QStringLiteral(" · ") + behaviorKindTitle(kind);
}

// Runs the store write; a refusal is shown over `from` (when it is still
// there) and `onSaved` runs only after a success.
void save(const QPointer<QWidget>& from, const std::function<void()>& write, const std::function<void()>& onSaved)
{
    try {
        write();
    } catch (const std::exception& error) {
        if (from) {
            const auto* known = dynamic_cast<const KivoraError*>(&error);
            SimpleAlert::present(from, QStringLiteral("无法保存"),
                                 known ? known->userMessage() : QString::fromUtf8(error.what()));
        }
        return;
    }
    if (onSaved) {
        onSaved();
    }
}

} // namespace

QString placeholder(BehaviorKind kind)
{
    switch (kind) {
    case BehaviorKind::Praise:
        return QStringLiteral("例如：课堂上主动发言");
    case BehaviorKind::Progress:
        return QStringLiteral("例如：作业正确率明显提高");
    case BehaviorKind::Homework:
        return QStringLiteral("例如：未交语文练习 / 书写工整");
    case BehaviorKind::Discipline:
        return QStringLiteral("例如：课间追逐打闹");
    case BehaviorKind::Duty:
        return QStringLiteral("例如：认真打扫教室");
    case BehaviorKind::Other:
        break;
    }
    return QStringLiteral("请填写具体表现");
}

void pickKind(QWidget* from, const QString& title, std::function<void(BehaviorKind)> then)
{
    QMenu* sheet = ActionSheet::make(from, QStringLiteral("behaviorKindSheet"), title);
    for (BehaviorKind kind : allCases<BehaviorKind>()) {
        QObject::connect(sheet->addAction(behaviorKindTitle(kind)), &QAction::triggered, sheet,
                         [then, kind] { then(kind); });
    }
    sheet->addAction(QStringLiteral("取消"));
    DesktopSheetPresenter::presentActionSheet(sheet, from);
}

void add(QWidget* from, const QString& studentName, const QString& studentLocalId, const QString& date,
         BehaviorKind kind, std::function<void()> onSaved)
{
    QPointer<QWidget> presenter(from);
    SimpleAlert::promptText(
        from, dialogTitle(studentName, kind), QStringLiteral("写入该学生档案，同一天可记多条"), placeholder(kind),
        [presenter, studentLocalId, date, kind, onSaved](const QString& content) {
            save(
                presenter, [&] { StudentStore::shared().addBehavior(studentLocalId, date, kind, content); },
                onSaved);
        },
        QStringLiteral("保存"));
}

void edit(QWidget* from, const BehaviorRecord& record, const QString& studentName, std::function<void()> onSaved)
{
    QPointer<QWidget> presenter(from);
    const QString localId = record.localId;
    SimpleAlert::promptText(
        from, dialogTitle(studentName, record.kind), record.occurDate, placeholder(record.kind),
        [presenter, localId, onSaved](const QString& content) {
            save(
                presenter,
                [&] { StudentStore::shared().updateBehavior(localId, std::nullopt, content); }, onSaved);
        },
        QStringLiteral("保存"), record.content);
}

} // namespace BehaviorCompose
