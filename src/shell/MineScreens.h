#pragma once

#include <functional>

class ViewController;

// The screens of later features that the settings hub opens. Each feature
// installs its factory in FeatureWiring::install(); until then the hub opens
// an empty screen with the screen's title.
struct MineScreens {
    using Factory = std::function<ViewController*()>;

    Factory appBackup;            // "数据备份"
    Factory todoShortcutSettings; // "待办设置"
    Factory todoKindManage;       // "待办分类"
    Factory widgetSettings;       // "桌面小组件"

    static MineScreens& shared();
};
