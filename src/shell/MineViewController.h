#pragma once

#include "shell/LegalDocument.h"
#include "ui_kit/ViewController.h"

#include <QColor>
#include <QList>

class MineRowButton;
class QLabel;
class QVBoxLayout;
class SoftCardView;

// The settings hub "我的": the current class and its student count, class
// management, the backup, feature and to-do settings, the legal pages and
// the deletion of the current class.
class MineViewController : public ViewController {
    Q_OBJECT
public:
    explicit MineViewController(QWidget* parent = nullptr);

    void switchClassTap();
    void createClassTap();
    void editClassTap();
    void deleteClassTap();
    void backupTap();
    void appearanceTap();
    void homeItemsTap();
    void widgetTap();
    void shortcutTap();
    void todoKindTap();
    void privacyTap();
    void termsTap();

    void refreshProfile();

    // "Kivora  v<version> (<build>)".
    static QString versionText();

protected:
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowSpec {
        QString title;
        QString symbol;
        QColor tint;
        void (MineViewController::*action)();
        bool destructive = false;
    };

    void buildUI();
    QWidget* buildProfileCard();
    QWidget* makeGroup(const QString& title, const QList<RowSpec>& rows);
    MineRowButton* makeRow(const RowSpec& spec);
    QLabel* makeVersionLabel();
    void openLegal(LegalDocument document);
    void push(ViewController* screen);

    QWidget* avatarView_ = nullptr;
    QLabel* avatarLabel_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* roleLabel_ = nullptr;
    QLabel* switchChip_ = nullptr;
    SoftCardView* profileCard_ = nullptr;
    // The profile card and the rows, top to bottom, for the arrow keys.
    QList<QWidget*> rows_;
};
