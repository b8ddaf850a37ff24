#include "TodoTestSupport.h"
#include "shell/FeatureWiring.h"
#include "shell/MacHomeViewController.h"
#include "shell/MacStatusCardView.h"

class TodoWorkbenchTest : public TodoTest {
protected:
    static QString todoCardText()
    {
        MacHomeViewController home;
        home.resize(1000, 800);
        home.show();
        return home.findChild<MacStatusCardView*>("statusCard")->subtitle();
    }
};

TEST_F(TodoWorkbenchTest, TheTodoCardCountsWhatIsDueTodayOrOverdue)
{
    FeatureWiring::ensureInstalled();
    TeacherTodo urgent = draft("urgent undated");
    urgent.isUrgent = true;
    saved(urgent);
    saved(draft("later today", ms(2026, 3, 11, 17, 0)));
    saved(draft("overdue", ms(2026, 3, 10, 9, 0)));
    saved(draft("next week", ms(2026, 3, 18, 9, 0)));
    EXPECT_EQ(todoCardText(), "3 件待处理");
    leaveWithoutClass();
    EXPECT_EQ(todoCardText(), "打开待办");
}
