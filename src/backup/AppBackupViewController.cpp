/*
 * Builds the backup page and leads the teacher through an export or an import. Exporting is one
 * background task handed to the share sheet. An import is a chain of callbacks: pick a file, read
 * its preview in the background, choose between replacing and merging, confirm a replacement, ask
 * whether open screens may be left, then import in the background. The shared PickedFile passes
 * from callback to callback, and the steps from the preview on hold the screen through a QPointer,
 * since it can be gone when an answer comes.
 */
#include "backup/AppBackupViewController.h"

#include "backup/AppBackupPreview.h"
#include "backup/AppBackupService.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/BackgroundTask.h"
#include "ui_kit/BarButtonItem.h"
#include "ui_kit/DesktopSheetPresenter.h"
#include "ui_kit/FilePicker.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/ScrollPage.h"
#include "ui_kit/ShareSheet.h"
#include "ui_kit/SimpleAlert.h"
#include "ui_kit/SoftCardView.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The colour is looked up inside the callback, so each run of it uses the shade valid at that
// moment. The callback holds `color` by reference, so a caller must pass one that outlives the
// label.
QLabel* wrappingLabel(const QString& text, int pointSize, QFont::Weight weight, const AdaptiveColor& color)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setWeight(weight);
    label->setFont(font);
    AppTheme::follow(label, [label, &color] {
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.color().name()));
    });
    return label;
}

SoftCardView* makeCard(const QString& title, const QString& body)
{
    auto* card = new SoftCardView;
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(wrappingLabel(title, 13, QFont::DemiBold, AppTheme::Colors::title()));
    layout->addWidget(wrappingLabel(body, 11, QFont::Normal, AppTheme::Colors::subtitle()));
    return card;
}

// One text for a single wrapping label; the empty item puts a blank line between the two ways of
// importing.
QString wechatSteps()
{
    return QStringList{
        QStringLiteral("推荐：从微信直接打开"),
        QStringLiteral("1. 打开微信里的备份 zip"),
        QStringLiteral("2. 点右上角「用其他应用打开」"),
        QStringLiteral("3. 选「Kivora」"),
        QStringLiteral("4. App 会直接弹出导入确认"),
        QString(),
        QStringLiteral("也可以先存进「文件」再导入"),
        QStringLiteral("1. 微信里对该文件点「存储到文件」"),
        QStringLiteral("2. 存到「下载」等文件夹"),
        QStringLiteral("3. 回到 App，点「导入备份」"),
        QStringLiteral("4. 在「最近项目 / 下载 / 浏览」里选那个 zip"),
    }
        .join(QLatin1Char('\n'));
}

// Each arg() call fills the lowest-numbered markers left, so the calls must keep this order: the
// two texts take %1 and %2 together, then 2 classes, 80 students and 15 photos would take %3, %4
// and %5.
QString previewMessage(const AppBackupPreview& preview)
{
    return QStringLiteral("来自%1 · %2\n%3 个班级 · %4 名学生 · %5 张照片\n\n"
                          "换机请用「用备份恢复本机」。同一部手机再导入一次，看起来会和原来一样。")
        .arg(preview.platform, preview.exportedAt)
        .arg(preview.classCount)
        .arg(preview.studentCount)
        .arg(preview.photoCount);
}

} // namespace

AppBackupViewController::AppBackupViewController(QWidget* parent)
    : ViewController(QStringLiteral("appBackup"), QStringLiteral("数据备份"), parent)
{
    buildUI();
}

void AppBackupViewController::buildUI()
{
    AppTheme::followBackground(this, AppTheme::Colors::background());
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(16, 16, 16, 28);
    stack->setSpacing(16);
    stack->addWidget(makeCard(QStringLiteral("换机带走全部数据"),
                              QStringLiteral("把班级、学生、成绩、课表、待办、错题照片等打成一个压缩包。安卓换苹果、苹果换另一台手机都可以："
                                             "把文件发到新手机，再点「导入备份」。")));
    stack->addWidget(makeCard(QStringLiteral("也可以在电脑上打开查看"),
                              QStringLiteral("导出的是 zip 压缩包。解压后打开「查看」文件夹，用 Excel / WPS 打开表格即可浏览。"
                                             "完整数据和照片也在包里。")));
    stack->addWidget(makeCard(QStringLiteral("操作：从微信导入备份"), wechatSteps()));

    exportButton_ = new GradientButton(QStringLiteral("导出全部数据"));
    exportButton_->setObjectName(QStringLiteral("backupExportButton"));
    exportButton_->setFixedHeight(50);
    connect(exportButton_, &QPushButton::clicked, this, &AppBackupViewController::exportTap);
    stack->addWidget(exportButton_);

    importButton_ = new QPushButton(QStringLiteral("导入备份"));
    importButton_->setObjectName(QStringLiteral("backupImportButton"));
    importButton_->setFixedHeight(50);
    AppTheme::follow(importButton_, [button = importButton_] {
        const QColor primary = AppTheme::Colors::primary().color();
        QColor tint = primary;
        tint.setAlphaF(0.10);
        // HexArgb is needed to carry the transparency: a primary of #3366cc at 0.10 becomes
        // #193366cc, where the plain name() would give the solid colour and hide the text on it.
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 14px;"
                                             " font-size: 15pt; font-weight: 600; }")
                                  .arg(primary.name(), tint.name(QColor::HexArgb)));
    });
    connect(importButton_, &QPushButton::clicked, this, &AppBackupViewController::importTap);
    stack->addWidget(importButton_);

    stack->addWidget(wrappingLabel(QStringLiteral("备份含学生个人信息，请用微信文件、网盘或 U 盘发给自己，不要发到公开群。"
                                                  "换机请选「用备份恢复本机」。导出后也可在「文档 → Kivora」文件夹里找到。"),
                                   10, QFont::Normal, AppTheme::Colors::subtitle()));
    stack->addStretch(1);

    ScrollPage::fill(this, content)->setObjectName(QStringLiteral("backupScroll"));
}

void AppBackupViewController::showCloseButton()
{
    setLeftBarButtonItems({BarButtonItem::withText(QStringLiteral("关闭"), QStringLiteral("backupCloseButton"),
                                                   [this] { DesktopSheetPresenter::dismissSheet(this); })});
}

// The worker closure captures nothing, so the export itself does not depend on this screen still
// being there.
void AppBackupViewController::exportTap()
{
    ShareSheet::presentWrittenInBackground(this, QStringLiteral("正在打包…"), QStringLiteral("无法导出"),
                                           [] { return QStringList{AppBackupService::exportZip()}; });
}

// Any file may be picked here; one that is no package shows up in importPicked, when its preview
// is read.
void AppBackupViewController::importTap()
{
    FilePicker::pickOne(this, FilePicker::Kind::AnyFile,
                        [this](FilePicker::Handle file) { importPicked(std::move(file)); });
}

void AppBackupViewController::importPicked(std::shared_ptr<PickedFile> file)
{
    QPointer<AppBackupViewController> self(this);
    // The worker is given just the path as a text; the success callback holds `file`, which keeps
    // the picked file from being released while it is read.
    const QString path = file->path();
    BackgroundTask::run(
        this, QStringLiteral("正在读取备份…"), [path] { return AppBackupService::preview(path); },
        [self, file](const AppBackupPreview& preview) {
            if (self) {
                self->askHowToImport(file, preview);
            }
        },
        [self](const QString& message) {
            if (self) {
                self->presentSimpleAlert(QStringLiteral("无法读取备份"), message);
            }
        });
}

// Cancelling has no handler: the file is let go with the closures of the other two choices.
// Merging goes straight to runImport, while replacing deletes local data and so passes through
// confirmReplace first.
void AppBackupViewController::askHowToImport(std::shared_ptr<PickedFile> file, const AppBackupPreview& preview)
{
    QPointer<AppBackupViewController> self(this);
    using Action = SimpleAlert::AlertAction;
    SimpleAlert::presentChoices(
        this, QStringLiteral("导入备份？"), previewMessage(preview),
        {Action{QStringLiteral("取消"), Action::Style::Cancel, {}},
         Action{QStringLiteral("用备份恢复本机"), Action::Style::Destructive,
                [self, file] {
                    if (self) {
                        self->confirmReplace(file);
                    }
                }},
         Action{QStringLiteral("合并进现有数据"), Action::Style::Default, [self, file] {
                    if (self) {
                        self->runImport(file, false);
                    }
                }}});
}

// The second question before local data is deleted, and the one place that asks for an import with
// replace true. Declining changes nothing.
void AppBackupViewController::confirmReplace(std::shared_ptr<PickedFile> file)
{
    QPointer<AppBackupViewController> self(this);
    SimpleAlert::confirmDestructive(
        this, QStringLiteral("确定覆盖？"),
        QStringLiteral("本机现有班级、学生、成绩、照片都会被删除，只保留这份备份里的内容。此操作无法撤销。"),
        [self, file] {
            if (self) {
                self->runImport(file, true);
            }
        },
        QStringLiteral("清空并导入"));
}

// Both choices meet here. The answer comes through a callback, perhaps after editors have been
// asked, so the screen is checked again; a refusal ends the import silently.
void AppBackupViewController::runImport(std::shared_ptr<PickedFile> file, bool replace)
{
    // The import switches the class, which drops every open screen: editors
    // with unsaved changes ask first.
    QPointer<AppBackupViewController> self(this);
    NavigationController::canLeaveEverywhere([self, file, replace](bool mayLeave) {
        if (self && mayLeave) {
            self->startImport(file, replace);
        }
    });
}

void AppBackupViewController::startImport(std::shared_ptr<PickedFile> file, bool replace)
{
    // The class change at the end of the import drops this screen when it
    // was opened from the settings hub, so the outcome is told in its window.
    QPointer<QWidget> window = this->window();
    QPointer<AppBackupViewController> self(this);
    // Prefers this screen while it exists and falls back to the window taken before the import
    // began, since a destroyed screen could no longer be asked for it. Both are weak pointers,
    // read when the outcome arrives.
    const auto tell = [window, self](const QString& title, const QString& message) {
        QWidget* presenter = self ? static_cast<QWidget*>(self.data()) : window.data();
        SimpleAlert::present(presenter, title, message);
    };
    // The worker closure takes `file` along though it reads by path alone: that keeps the picked
    // file until the import has ended, whichever way.
    const QString path = file->path();
    BackgroundTask::run(
        window, QStringLiteral("正在导入…"),
        [path, replace, file] { return AppBackupService::importZip(path, replace); },
        [tell](const QString& summary) { tell(QStringLiteral("导入完成"), summary); },
        [tell](const QString& message) { tell(QStringLiteral("无法导入"), message); });
}
