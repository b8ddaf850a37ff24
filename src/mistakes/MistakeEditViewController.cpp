#include "mistakes/MistakeEditViewController.h"

#include "mistakes/MistakeOCR.h"
#include "mistakes/MistakePhotoStore.h"
#include "mistakes/MistakeStore.h"
#include "platform/Clock.h"
#include "platform/KivoraError.h"
#include "platform/ThumbnailCache.h"
#include "storage/DatedTitle.h"
#include "storage/LinkedStudentIds.h"
#include "storage/StudentDateFormat.h"
#include "ui_kit/AppLayout.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/DesktopChoice.h"
#include "ui_kit/FormCard.h"
#include "ui_kit/FormStyle.h"
#include "ui_kit/GradeSubjectPicker.h"
#include "ui_kit/GradientButton.h"
#include "ui_kit/ImagePickHelper.h"
#include "ui_kit/LabeledDateField.h"
#include "ui_kit/LabeledMultiStudentField.h"
#include "ui_kit/LabeledOptionField.h"
#include "ui_kit/LabeledTextArea.h"
#include "ui_kit/MistakePhotoViewerController.h"
#include "ui_kit/NavigationController.h"
#include "ui_kit/OCRBusyHUD.h"
#include "ui_kit/SimpleAlert.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kStripHeight = 108;
constexpr int kThumbDecodeSide = 240;

template <typename E> QStringList titlesOf(QString (*title)(E))
{
    QStringList titles;
    for (const E value : allCases<E>()) {
        titles << title(value);
    }
    return titles;
}

template <typename E> E caseTitled(const QString& shown, QString (*title)(E), E fallback)
{
    for (const E value : allCases<E>()) {
        if (title(value) == shown) {
            return value;
        }
    }
    return fallback;
}

QString storedFile(const QString& storedPath)
{
    return MistakePhotoStore::files().absolutePath(storedPath).value_or(QString());
}

// The photo cropped to fill a square tile with rounded corners, or the empty tile.
QPixmap tilePixmap(const QImage& image)
{
    QPixmap tile(kStripHeight, kStripHeight);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(tile.rect()), 10, 10);
    painter.setClipPath(clip);
    painter.fillRect(tile.rect(), AppTheme::Colors::inputFill().color());
    if (!image.isNull()) {
        const QImage filled = image.scaled(tile.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPoint((tile.width() - filled.width()) / 2, (tile.height() - filled.height()) / 2), filled);
    }
    return tile;
}

QPushButton* plainButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    return button;
}

} // namespace

MistakeEditViewController::MistakeEditViewController(const MistakeRecord& item, QWidget* parent)
    : ViewController(parent)
    , item_(item)
    , imagePicker_(new ImagePickHelper(this))
{
    setObjectName(QStringLiteral("mistakeEdit"));
    try {
        isNew_ = !MistakeStore::shared().load(item.localId).has_value();
    } catch (const std::exception&) {
        isNew_ = true;
    }
    setTitle(isNew_ ? QStringLiteral("拍入题库") : QStringLiteral("编辑错题"));
    setRightBarButtonItems({BarButtonItem::withText(QStringLiteral("保存"), QStringLiteral("mistakeSaveBarButton"),
                                                    [this] { saveTap(); }, BarButtonItem::Style::Done)});
    for (const QString& path : item_.photos) {
        photoItems_.append(PhotoItem{path, QImage()});
    }
    buildUI();
    fill();
    rebuildPhotos();
}

MistakeEditViewController::~MistakeEditViewController()
{
    tidyPhotosAfterLeaving();
}

void MistakeEditViewController::buildUI()
{
    auto* photoStrip = new QWidget;
    photoRow_ = new QHBoxLayout(photoStrip);
    photoRow_->setContentsMargins(0, 0, 0, 0);
    photoRow_->setSpacing(10);
    photoRow_->setAlignment(Qt::AlignLeft);
    auto* photoScroll = new QScrollArea;
    photoScroll->setObjectName(QStringLiteral("mistakePhotoStrip"));
    photoScroll->setWidget(photoStrip);
    photoScroll->setWidgetResizable(true);
    photoScroll->setFrameShape(QFrame::NoFrame);
    photoScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    photoScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    photoScroll->setFixedHeight(kStripHeight + 12);

    titleArea_ = new LabeledTextArea(QStringLiteral("题干（选填）"), 120, false);
    titleArea_->setObjectName(QStringLiteral("mistakeTitleArea"));
    ocrButton_ = plainButton(QStringLiteral("mistakeOcrButton"), this);
    ocrButton_->setText(QStringLiteral("拍照识字"));
    ocrButton_->setFont(FormStyle::font(16, QFont::DemiBold));
    ocrButton_->setFixedHeight(40);
    AppTheme::follow(ocrButton_, [button = ocrButton_] {
        const QColor primary = AppTheme::Colors::primary().color();
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: rgba(%2, %3, %4, 31); border: none; "
                                             "border-radius: 10px; }")
                                  .arg(primary.name())
                                  .arg(primary.red())
                                  .arg(primary.green())
                                  .arg(primary.blue()));
    });
    connect(ocrButton_, &QPushButton::clicked, this, [this] { ocrTap(); });
    subjectPicker_ = new GradeSubjectPicker;
    subjectPicker_->setObjectName(QStringLiteral("mistakeSubjectPicker"));

    sourceField_ = new LabeledOptionField(QStringLiteral("来源"), titlesOf(mistakeSourceTitle),
                                          mistakeSourceTitle(MistakeSource::Homework));
    sourceField_->setObjectName(QStringLiteral("mistakeSourceField"));
    typeField_ = new LabeledOptionField(QStringLiteral("错因"), titlesOf(mistakeWrongTypeTitle),
                                        mistakeWrongTypeTitle(MistakeWrongType::Other));
    typeField_->setObjectName(QStringLiteral("mistakeTypeField"));
    dateField_ = new LabeledDateField(QStringLiteral("日期"), QStringLiteral("请选择日期"), false);
    dateField_->setObjectName(QStringLiteral("mistakeDateField"));
    studentField_ = new LabeledMultiStudentField(QStringLiteral("学生（选填）"), QStringLiteral("全班共性"));
    studentField_->setObjectName(QStringLiteral("mistakeStudentField"));
    noteArea_ = new LabeledTextArea(QStringLiteral("订正要点（选填）"), 100, false);
    noteArea_->setObjectName(QStringLiteral("mistakeNoteArea"));

    saveButton_ = new GradientButton(QStringLiteral("保存到题库"));
    saveButton_->setObjectName(QStringLiteral("mistakeSaveButton"));
    saveButton_->setFixedHeight(50);
    connect(saveButton_, &QPushButton::clicked, this, [this] { saveTap(); });
    masteredButton_ = plainButton(QStringLiteral("mistakeMasteredButton"), this);
    masteredButton_->setFixedHeight(50);
    masteredButton_->setFont(FormStyle::font(17, QFont::DemiBold));
    masteredButton_->setStyleSheet(QStringLiteral("QPushButton { color: rgb(22, 163, 74); "
                                                  "background: rgba(22, 163, 74, 31); border: none; border-radius: 14px; }"));
    connect(masteredButton_, &QPushButton::clicked, this, [this] { toggleMasteredTap(); });
    deleteButton_ = plainButton(QStringLiteral("mistakeDeleteButton"), this);
    deleteButton_->setText(QStringLiteral("删除这条错题"));
    deleteButton_->setFont(FormStyle::font(16, QFont::Medium));
    FormStyle::followTextColor(deleteButton_, AppTheme::Colors::danger());
    connect(deleteButton_, &QPushButton::clicked, this, [this] { deleteTap(); });
    masteredButton_->setVisible(!isNew_);
    deleteButton_->setVisible(!isNew_);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(16);
    stack->addWidget(FormCard::make(QStringLiteral("题目照片"),
                              QStringLiteral("拍试卷或作业，可加多张（原题、订正）。有照片即可入库。"), {photoScroll}));
    stack->addWidget(
        FormCard::make(QStringLiteral("题干"),
                 QStringLiteral("可拍照把试卷上的字认出来，识别后可改。手写、公式可能不准。有照片也可不填。"),
                 {ocrButton_, titleArea_, subjectPicker_}));
    stack->addWidget(FormCard::make(QStringLiteral("讲评信息"), QStringLiteral("可记到多位学生，不选则作为全班共性问题"),
                              {sourceField_, typeField_, dateField_, studentField_}));
    stack->addWidget(FormCard::make(QStringLiteral("订正"), QStringLiteral("正确思路、易错点或下次怎么提醒"), {noteArea_}));
    stack->addWidget(saveButton_);
    stack->addWidget(masteredButton_);
    stack->addWidget(deleteButton_);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("mistakeEditScroll"));
    AppLayout::pinDesktopReadableWidth(scroll, content, AppLayout::kReadableMaxWidth, 16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void MistakeEditViewController::fill()
{
    // Only the store's own "拍照 M/d" is left out; a question the teacher typed
    // that happens to begin with "拍照 " stays.
    const bool generated = DatedTitle::isGenerated(item_.title, QStringLiteral("拍照"));
    titleArea_->textView()->setPlainText(generated ? QString() : item_.title);
    subjectPicker_->prepare(item_.subject);
    sourceField_->applySelection(mistakeSourceTitle(item_.source));
    typeField_->applySelection(mistakeWrongTypeTitle(item_.wrongType));
    dateField_->setDateString(item_.occurDate);
    noteArea_->textView()->setPlainText(item_.note.value_or(QString()));
    // An unreadable roster keeps the linked ids, so saving unlinks nobody.
    studentField_->bindRoster(LinkedStudentIds::parse(item_.studentLocalId));
    masteredButton_->setText(item_.masteredAt ? QStringLiteral("恢复为待订正") : QStringLiteral("标为已掌握"));
}

void MistakeEditViewController::rebuildPhotos()
{
    while (QLayoutItem* old = photoRow_->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    for (int index = 0; index < photoItems_.size(); ++index) {
        photoRow_->addWidget(makeThumb(photoItems_.at(index), index));
    }
    if (photoItems_.size() < kMaximumPhotos) {
        photoRow_->addWidget(makeAddTile());
    }
}

QWidget* MistakeEditViewController::makeThumb(const PhotoItem& item, int index)
{
    const QImage image =
        item.storedPath.isEmpty() ? item.fresh : ThumbnailCache::image(storedFile(item.storedPath), kThumbDecodeSide);
    auto* thumb = new QPushButton;
    thumb->setObjectName(QStringLiteral("mistakePhotoThumb%1").arg(index));
    thumb->setAccessibleName(QStringLiteral("照片 %1").arg(index + 1));
    thumb->setCursor(Qt::PointingHandCursor);
    thumb->setFixedSize(kStripHeight, kStripHeight);
    thumb->setIconSize(QSize(kStripHeight, kStripHeight));
    thumb->setIcon(QIcon(tilePixmap(image)));
    thumb->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; background: transparent; }"));
    connect(thumb, &QPushButton::clicked, this, [this, index] { openPhoto(index); });
    auto* remove = new QPushButton(QStringLiteral("×"), thumb);
    remove->setObjectName(QStringLiteral("mistakePhotoRemove%1").arg(index));
    remove->setAccessibleName(QStringLiteral("移除照片 %1").arg(index + 1));
    remove->setCursor(Qt::PointingHandCursor);
    remove->setGeometry(kStripHeight - 6 - 22, 6, 22, 22);
    remove->setFont(FormStyle::font(15, QFont::Bold));
    remove->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: rgba(0, 0, 0, 140); border: none; border-radius: 11px; padding: 0; }"));
    connect(remove, &QPushButton::clicked, this, [this, index] { deletePhoto(index); });
    return thumb;
}

QWidget* MistakeEditViewController::makeAddTile()
{
    auto* tile = new QPushButton(QStringLiteral("拍照 / 图片"));
    tile->setObjectName(QStringLiteral("mistakePhotoAddTile"));
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFixedSize(kStripHeight, kStripHeight);
    tile->setFont(FormStyle::font(14, QFont::Medium));
    AppTheme::follow(tile, [tile] {
        tile->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none; border-radius: 10px; }")
                                .arg(AppTheme::Colors::primary().color().name(),
                                     AppTheme::Colors::inputFill().color().name()));
    });
    connect(tile, &QPushButton::clicked, this, [this] { addPhotoTap(); });
    return tile;
}

void MistakeEditViewController::addPhotoTap()
{
    QPointer<MistakeEditViewController> self(this);
    imagePicker_->presentChooser(this, QStringLiteral("放入题库"),
                                 QStringLiteral("拍试卷入库，或拍照把文字认出来（不保存照片）。"), false, {}, {},
                                 [self](const QImage& image) {
                                     if (self) {
                                         self->appendPhoto(image);
                                     }
                                 });
}

void MistakeEditViewController::appendPhoto(const QImage& image)
{
    if (image.isNull() || photoItems_.size() >= kMaximumPhotos) {
        return;
    }
    photoItems_.append(PhotoItem{QString(), image});
    rebuildPhotos();
}

void MistakeEditViewController::deletePhoto(int index)
{
    if (index < 0 || index >= photoItems_.size()) {
        return;
    }
    photoItems_.removeAt(index);
    rebuildPhotos();
}

QList<QImage> MistakeEditViewController::collectImages(int stopAt, int* startIndex) const
{
    QList<QImage> images;
    for (int index = 0; index < photoItems_.size(); ++index) {
        const PhotoItem& item = photoItems_.at(index);
        const QImage image =
            item.storedPath.isEmpty() ? item.fresh : ThumbnailCache::fullImage(storedFile(item.storedPath));
        if (index == stopAt && startIndex) {
            *startIndex = image.isNull() ? 0 : int(images.size());
        }
        if (!image.isNull()) {
            images.append(image);
        }
    }
    return images;
}

void MistakeEditViewController::openPhoto(int index)
{
    if (index < 0 || index >= photoItems_.size()) {
        return;
    }
    int start = 0;
    const QList<QImage> images = collectImages(index, &start);
    if (images.isEmpty()) {
        return;
    }
    if (NavigationController* navigation = navigationController()) {
        navigation->push(new MistakePhotoViewerController(images, start));
    }
}

void MistakeEditViewController::ocrTap()
{
    QPointer<MistakeEditViewController> self(this);
    const auto toQuestion = [self](const QString& text) {
        if (self) {
            self->applyOCR(text);
        }
    };
    QList<DesktopAction> actions;
    if (ImagePickHelper::isAvailable(ImagePickHelper::Source::Camera)) {
        actions.append({QStringLiteral("拍照"), false, [self, toQuestion] {
                            if (self) {
                                self->imagePicker_->presentOCR(self, ImagePickHelper::Source::Camera, toQuestion);
                            }
                        }});
    }
    actions.append({QStringLiteral("从图片选"), false, [self, toQuestion] {
                        if (self) {
                            self->imagePicker_->presentOCR(self, ImagePickHelper::Source::PhotoLibrary, toQuestion);
                        }
                    }});
    if (!photoItems_.isEmpty()) {
        const QString title = photoItems_.size() == 1 ? QStringLiteral("从这张照片识字")
                                                      : QStringLiteral("从已拍 %1 张识字").arg(photoItems_.size());
        actions.append({title, false, [self] {
                            if (self) {
                                self->recognizeExistingPhotos();
                            }
                        }});
    }
    actions.append({QStringLiteral("取消"), false, {}});
    DesktopChoice::presentActions(ocrButton_, QStringLiteral("拍照识字"),
                                  QStringLiteral("识别在本机完成。手写、公式可能不准，认完可改。"), actions);
}

void MistakeEditViewController::recognizeExistingPhotos()
{
    const QList<QImage> images = collectImages(-1, nullptr);
    if (images.isEmpty()) {
        presentSimpleAlert(QStringLiteral("没有照片"), QStringLiteral("请先拍照入库，或直接点「拍照识字」。"));
        return;
    }
    OCRBusyHUD::show(ImagePickHelper::hostView(this), QStringLiteral("正在识别文字…"));
    QPointer<MistakeEditViewController> self(this);
    MistakeOCR::recognizeAll(images, [self](const MistakeOCR::Result& result) {
        OCRBusyHUD::hide();
        if (!self) {
            return;
        }
        if (!result.ok()) {
            self->presentSimpleAlert(QStringLiteral("没有认出字"), result.errorMessage);
            return;
        }
        self->applyOCR(*result.text);
    });
}

void MistakeEditViewController::applyOCR(const QString& text)
{
    const QString current = titleArea_->text();
    if (current.isEmpty()) {
        titleArea_->textView()->setPlainText(text);
        return;
    }
    QPointer<MistakeEditViewController> self(this);
    SimpleAlert::presentChoices(
        this, QStringLiteral("题干里已有文字"), QStringLiteral("要用新认出的字替换，还是接在后面？"),
        {{QStringLiteral("替换"), SimpleAlert::AlertAction::Style::Destructive,
          [self, text] {
              if (self) {
                  self->titleArea_->textView()->setPlainText(text);
              }
          }},
         {QStringLiteral("追加"), SimpleAlert::AlertAction::Style::Default,
          [self, current, text] {
              if (self) {
                  self->titleArea_->textView()->setPlainText(current + QLatin1Char('\n') + text);
              }
          }},
         {QStringLiteral("取消"), SimpleAlert::AlertAction::Style::Cancel, {}}});
}

void MistakeEditViewController::applyForm()
{
    item_.title = titleArea_->text();
    item_.subject = subjectPicker_->selectedSubject();
    item_.source = caseTitled(sourceField_->selectedValue(), mistakeSourceTitle, MistakeSource::Other);
    item_.wrongType = caseTitled(typeField_->selectedValue(), mistakeWrongTypeTitle, MistakeWrongType::Other);
    item_.occurDate = dateField_->dateString().value_or(StudentDateFormat::day(Clock::today()));
    item_.note = noteArea_->text();
    item_.studentLocalId = LinkedStudentIds::encode(studentField_->selectedIds());
    QStringList paths;
    for (PhotoItem& photo : photoItems_) {
        if (photo.storedPath.isEmpty()) {
            // A failing write ends here; photos written before it stay stored items.
            photo.storedPath = MistakePhotoStore::files().save(photo.fresh, item_.ownerUserId, item_.localId);
            photo.fresh = QImage();
        }
        paths.append(photo.storedPath);
    }
    item_.photos = paths;
}

void MistakeEditViewController::persistAndPop(bool toggleMastered)
{
    try {
        applyForm();
        MistakeStore::shared().save(item_);
        if (toggleMastered) {
            MistakeStore::shared().toggleMastered(item_.localId);
        }
    } catch (const KivoraError& error) {
        presentSimpleAlert(QStringLiteral("无法保存"), error.userMessage());
        return;
    }
    didPersist_ = true;
    popSelf();
}

void MistakeEditViewController::saveTap()
{
    persistAndPop(false);
}

void MistakeEditViewController::toggleMasteredTap()
{
    persistAndPop(true);
}

void MistakeEditViewController::deleteTap()
{
    QPointer<MistakeEditViewController> self(this);
    SimpleAlert::confirmDestructive(this, QStringLiteral("删除这条错题？"), QStringLiteral("照片会一并从本机删除。"),
                                    [self] {
                                        if (!self) {
                                            return;
                                        }
                                        try {
                                            MistakeStore::shared().deleteRecord(self->item_.localId);
                                        } catch (const KivoraError& error) {
                                            self->presentSimpleAlert(QStringLiteral("无法删除"), error.userMessage());
                                            return;
                                        }
                                        self->didPersist_ = true;
                                        self->popSelf();
                                    });
}

void MistakeEditViewController::popSelf()
{
    if (NavigationController* navigation = navigationController()) {
        navigation->pop(this);
    }
}

void MistakeEditViewController::viewDidDisappear()
{
    const NavigationController* navigation = navigationController();
    if (!navigation || !navigation->contains(this)) {
        tidyPhotosAfterLeaving();
    }
}

void MistakeEditViewController::tidyPhotosAfterLeaving()
{
    if (std::exchange(tidied_, true)) {
        return;
    }
    // The row decides, not isNew_: a load that failed at opening must not cost
    // a stored record its photos, and a failed save may have written files.
    const QString recordId = item_.localId;
    MistakePhotoStore::files().removeUnlisted(item_.ownerUserId, recordId, [recordId] {
        const std::optional<MistakeRecord> stored = MistakeStore::shared().load(recordId);
        return stored ? std::optional(stored->photos) : std::nullopt;
    });
}
