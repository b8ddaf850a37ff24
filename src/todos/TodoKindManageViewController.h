#pragma once

#include "ui_kit/KindListManageViewController.h"

// "待办分类": the to-do kinds on the shared kind-list screen.
class TodoKindManageViewController : public KindListManageViewController {
    Q_OBJECT
public:
    explicit TodoKindManageViewController(QWidget* parent = nullptr);
};
