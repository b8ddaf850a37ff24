#pragma once

#include "ui_kit/KindListManageViewController.h"

// "留痕分类": the work-log kinds on the shared kind-list screen.
class WorkLogKindManageViewController : public KindListManageViewController {
    Q_OBJECT
public:
    explicit WorkLogKindManageViewController(QWidget* parent = nullptr);
};
