/*
 * Fills the sheet with a list in menu mode that marks the given destination. The caller's function
 * moves into that list, so a tapped row calls it directly, without passing through this class; the
 * close button dismisses the sheet without a pick.
 */
#include "shell/MacSidebarMenuController.h"

#include "shell/MacSidebarList.h"
#include "ui_kit/DesktopSheetPresenter.h"

#include <QVBoxLayout>

MacSidebarMenuController::MacSidebarMenuController(const QList<MacSidebarSection>& sections,
                                                   const FeatureDestination& selected,
                                                   std::function<void(const FeatureDestination&)> onPick,
                                                   QWidget* parent)
    : ViewController(QStringLiteral("sidebarMenu"), QStringLiteral("功能"), parent)
{
    list_ = new MacSidebarList(sections, MacSidebarList::Mode::Menu, this);
    list_->setSelected(selected);
    // An empty function is allowed, as the list checks it before calling.
    list_->onPick = std::move(onPick);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    setRightBarButtonItems({BarButtonItem::withSymbol(QStringLiteral("xmark"), QStringLiteral("sidebarMenuClose"),
                                                      [this] { DesktopSheetPresenter::dismissSheet(this); })});
}
