/*
 * Sets up the shared kind-list screen for work-log kinds by handing it their store and the texts
 * to show; it adds no behaviour of its own.
 */
#include "worklog/WorkLogKindManageViewController.h"

#include "worklog/WorkLogKindStore.h"

WorkLogKindManageViewController::WorkLogKindManageViewController(QWidget* parent)
    : KindListManageViewController(
          Store::of<WorkLogKindStore>(),
          Texts{QStringLiteral("workLogKind"), QStringLiteral("留痕分类"),
                QStringLiteral("可新增、改名、删除。已有留痕会保留原分类 ID；若分类已删，仍显示名称或「其他」。"),
                QStringLiteral("例如家访、约谈、学习活动等，可自由命名。"),
                QStringLiteral("会还原家访、班会等内置分类，当前自定义分类会被覆盖。")},
          parent)
{
}
