/*
 * Builds the sidebar: a header with the icon and class name above a list of destinations in three
 * sections. A pick in the list goes out through onSelect, and the owner answers by calling
 * select() once the destination really shows, so a refused change leaves selected_ as it was.
 * reloadClass() refreshes only the header; the sections are made once, in the constructor.
 */
#include "shell/MacSidebarController.h"

#include "shell/HomeFeatureStore.h"
#include "shell/MacSidebarList.h"
#include "storage/ClassStore.h"
#include "ui_kit/AppTheme.h"
#include "ui_kit/FormStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QtSvg/QSvgRenderer>

namespace {

// Renders at device resolution: size 28 at a ratio of 2 gives 56 by 56 pixels, which the ratio set
// at the end makes Qt show as 28 by 28. If the SVG cannot be loaded the pixmap stays transparent.
QPixmap launchIcon(int size, qreal ratio)
{
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/kivora/shell/AppLaunchIcon.svg"));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

MacSidebarController::MacSidebarController(QWidget* parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("macSidebar"));
    AppTheme::followBackground(this, AppTheme::Colors::sidebar());
    sections_ = makeSections();
    list_ = new MacSidebarList(sections_, MacSidebarList::Mode::Sidebar, this);
    list_->onPick = [this](const FeatureDestination& destination) {
        // Tested at each pick, because the owner assigns onSelect only after construction.
        if (onSelect) {
            onSelect(destination);
        }
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(list_, 1);
    // Goes to the list directly, since select() would return early for a destination equal to
    // selected_.
    list_->setSelected(selected_);
    // Needs the two labels that buildHeader() creates, so it comes after it.
    reloadClass();
}

QList<MacSidebarSection> MacSidebarController::makeSections()
{
    MacSidebarSection top{
        QString(),
        {{FeatureDestination::home(), "工作台", "square.grid.2x2.fill", AppTheme::Colors::primary()},
         {FeatureDestination::todo(), "待办", "checkmark.circle.fill", AppTheme::fixed(0xD97706)},
         {FeatureDestination::students(), "学生", "person.3.fill", AppTheme::fixed(0x0D9488)}}};
    MacSidebarSection modules{QStringLiteral("班务"), {}};
    for (const HomeFeature& feature : HomeFeatureStore::catalog()) {
        // Students already have a row in the top section; without this test they would appear
        // twice. The loop takes the whole catalog, whereas the home grid takes only the visible
        // items.
        if (feature.id != QLatin1String("students")) {
            modules.items.append({FeatureDestination::module(feature.title), feature.title, feature.symbol,
                                  AppTheme::fixed(feature.fgHex)});
        }
    }
    MacSidebarSection account{
        QStringLiteral("账户"),
        {{FeatureDestination::mine(), "我的", "person.crop.circle", AppTheme::Colors::label()}}};
    return {top, modules, account};
}

QWidget* MacSidebarController::buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("sidebarHeader"));
    header->setFixedHeight(64);
    auto* icon = new QLabel(header);
    icon->setFixedSize(28, 28);
    icon->setPixmap(launchIcon(28, devicePixelRatioF()));
    classTitle_ = FormStyle::elidedLabel(QString(), 22, QFont::Bold, AppTheme::Colors::title(),
                                         QStringLiteral("sidebarClassTitle"), header);
    classCaption_ = FormStyle::elidedLabel(QString(), 14, QFont::Normal, AppTheme::Colors::subtitle(),
                                           QStringLiteral("sidebarClassCaption"), header);

    auto* layout = new QGridLayout(header);
    layout->setContentsMargins(16, 10, 12, 4);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(1);
    // The icon spans both rows, beside the title and the caption.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignVCenter);
    layout->addWidget(classTitle_, 0, 1);
    layout->addWidget(classCaption_, 1, 1);
    layout->setColumnStretch(1, 1);
    return header;
}

// Marks a row without calling onSelect itself, so the owner can call it while opening a
// destination and not start another opening.
void MacSidebarController::select(const FeatureDestination& destination)
{
    if (destination == selected_) {
        return;
    }
    selected_ = destination;
    list_->setSelected(destination);
}

void MacSidebarController::reloadClass()
{
    classTitle_->setText(QStringLiteral("Kivora"));
    std::optional<SchoolClass> schoolClass;
    try {
        schoolClass = ClassStore::shared().load(ClassStore::shared().currentClassId());
    } catch (const std::exception&) {
        // Without a class the caption falls back to a general text; the title above it is the same
        // in both cases.
        schoolClass.reset();
    }
    classCaption_->setText(schoolClass ? schoolClass->displayName() : QStringLiteral("班务工作台"));
}
