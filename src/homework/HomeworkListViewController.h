#pragma once

#include "homework/HomeworkAssignment.h"
#include "ui_kit/ViewController.h"

class ChipRow;
class HomeworkListModel;
class RecordListView;

// "作业反馈": the current class's assignments, newest due first, each with
// its hand-in summary; quick presets and a subject list to assign new work;
// a row opens its roll call, its context menu removes it (Delete asks first).
class HomeworkListViewController : public ViewController {
    Q_OBJECT
public:
    explicit HomeworkListViewController(QWidget* parent = nullptr);

    void viewWillAppear() override;
    void reload();

    // Subjects "+" offers: at most 8 built-in ones of the class's stage (never
    // 其他), then the class's own; 语文, 数学, 英语 when there are none.
    static QList<Subject> homeworkPickerSubjects();

private:
    void buildList();
    void loadItems();
    void presetTap(int index);
    void addTap();
    void promptCustomSubject();
    void promptTitle(const QString& defaultTitle, const Subject& subject);
    // Stores the assignment and opens it once the prompt closed; a refusal
    // shows over `prompt`, which keeps the title typed.
    bool createAndOpen(QWidget* prompt, const Subject& subject, const QString& title);
    void deleteAssignment(const QString& localId);

    HomeworkListModel* model_ = nullptr;
    ChipRow* chipRow_ = nullptr;
    RecordListView* list_ = nullptr;
};
