#pragma once

#include "class_building/ClassBuildProfile.h"
#include "class_building/ClassCommitteeMember.h"
#include "class_building/SceneryRecord.h"
#include "storage/StudentListItem.h"
#include "storage/StudentShownName.h"
#include "ui_kit/ViewController.h"

#include <QSize>
#include <optional>

class ChipRow;
class ImagePickHelper;
class QGridLayout;
class QImage;
class QLabel;
class QVBoxLayout;
class SceneryCell;

// The class-building page: the class card, the committee, the album summary,
// album chips and the grid of photo records.
class SceneryListViewController : public ViewController {
    Q_OBJECT
public:
    explicit SceneryListViewController(QWidget* parent = nullptr);

    // Cell size and columns for a grid of `width` px: two columns of
    // (width − 10) / 2 px, never under 140 px (one column below 290 px), each
    // 52 px taller than wide.
    static QSize cellSize(int width);
    static int columnCount(int width);

    void reload();
    void addTap();
    void cameraTap();
    void editProfile();
    // The committee: add members for a post, and a member's menu.
    void addCommittee();
    void committeeTap(int index);
    void saveCommitteeMembers(ClassCommitteeRole role, const QString& roleTitle, const QList<StudentListItem>& chosen);
    QList<SceneryCell*> cells() const { return cells_; }
    QList<SceneryRecord> visibleItems() const;

    void viewWillAppear() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUI();
    void fillProfile();
    void rebuildCommittee();
    void rebuildGrid();
    void layoutGrid();
    SceneryAlbum chosenAlbum() const;
    void openEdit(const SceneryRecord& record);
    void openEditWith(const QImage& image);
    QList<StudentListItem> roster() const;
    // The member's name, with the student's number where a namesake in the
    // class shares it, and marked gone where she has left while one bears it.
    QString memberName(const ClassCommitteeMember& member) const;
    void pickStudents(ClassCommitteeRole role, const QString& roleTitle, const QList<StudentListItem>& students);
    void pickReplacement(const ClassCommitteeMember& member, const QList<StudentListItem>& students);
    void promptCustomRoleTitle(const QList<StudentListItem>& students, const std::optional<ClassCommitteeMember>& renaming);
    // A refusal shows over `over` (the screen, or the prompt that keeps the post typed).
    bool storeMember(const ClassCommitteeMember& member, QWidget* over);

    ClassBuildProfile profile_;
    QList<ClassCommitteeMember> committee_;
    StudentShownName names_;
    QList<SceneryRecord> items_;
    QString albumFilter_;
    ImagePickHelper* imagePicker_ = nullptr;

    QWidget* profileCard_ = nullptr;
    QLabel* mottoLabel_ = nullptr;
    QLabel* goalLabel_ = nullptr;
    QLabel* rulesLabel_ = nullptr;
    QWidget* committeeCard_ = nullptr;
    QVBoxLayout* committeeStack_ = nullptr;
    QLabel* statsLabel_ = nullptr;
    ChipRow* chipRow_ = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* gridLayout_ = nullptr;
    QList<SceneryCell*> cells_;
    QLabel* emptyLabel_ = nullptr;
    int lastWidth_ = 0;
};
