/*
 * Sets up the shared kind-list screen for to-do kinds by handing it the kind store and the texts;
 * it adds no behaviour of its own.
 */
#include "todos/TodoKindManageViewController.h"

#include "todos/TodoKindStore.h"

TodoKindManageViewController::TodoKindManageViewController(QWidget* parent)
    : KindListManageViewController(
          Store::of<TodoKindStore>(),
          Texts{QStringLiteral("todoKind"), QStringLiteral("待办分类"),
                QStringLiteral("可新增、改名、删除。已有待办会保留原分类 ID；若分类已删，仍显示原名称或「其他」。"),
                QStringLiteral("例如校本教研、社团指导等，可自由命名。"),
                QStringLiteral("会还原备课、批改作业等内置分类，当前自定义分类会被覆盖。")},
          parent)
{
}
