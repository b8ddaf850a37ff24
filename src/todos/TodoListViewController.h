#pragma once

#include "todos/TodoTimetableImport.h"
#include "todos/TodoVoiceFabPlace.h"
#include "ui_kit/ViewController.h"

#include <QHash>
#include <QPoint>
#include <QTimer>

class FloatingCircleButton;
class QLabel;
class QListView;
class QMenu;
class QHBoxLayout;
class QScrollArea;
class RecordListView;
class SegmentedControl;
class SpeechInputService;
class TodoListModel;
class TodoVoiceListenOverlay;

// "待办": the class's to-dos in three filters, the quick-add shortcuts, the
// personal timetable's import and the floating microphone that turns one
// utterance (a typed sentence where speech is unavailable) into several
// to-dos. Rows open the edit screen; a row's context menu completes, reopens
// or deletes it, Delete asks first.
class TodoListViewController : public ViewController {
    Q_OBJECT
public:
    // `speech` dictates for the microphone (the shared service when nullptr).
    explicit TodoListViewController(SpeechInputService* speech = nullptr, QWidget* parent = nullptr);

    TodoListModel* model() const { return model_; }
    QListView* tableView() const { return tableView_; }
    QLabel* emptyLabel() const;
    FloatingCircleButton* voiceButton() const { return voiceButton_; }
    TodoVoiceListenOverlay* voiceOverlay() const { return voiceOverlay_; }

    void reload();
    void addTap();
    // Offers today's, tomorrow's or this week's personal lessons as to-dos.
    void importTimetableTap();
    void runImport(TodoTimetableImport::Scope scope);
    // Makes the personal board current and asks the shell for the timetable.
    void openPersonalTimetable();
    void manageShortcuts();
    void templateTap(int index);
    // Opens the row's to-do in the edit screen.
    void openRow(int row);
    // The row's context menu: "完成", "记一次" or "恢复", then "删除".
    QMenu* contextMenuFor(int row);
    // Saves the to-dos one utterance names and says what happened.
    void applyVoiceTodos(const QString& text);

    void viewWillAppear() override;
    void viewWillDisappear() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildList();
    void loadItems();
    void buildTemplates();
    void rebuildTemplates();
    void filterChanged(int index);
    void refreshEmptyText();
    void toggleDone(const QString& localId);
    void deleteTodo(const QString& localId);
    void voiceModeChanged();

    // The floating microphone: its place, its drag and its two modes.
    void applyVoicePlace(const TodoVoiceFabPlace& place);
    void moveVoiceButton(const QPoint& delta);
    // Puts the dragged button on its nearer side and stores the place.
    void snapVoiceButton();
    bool handleVoiceMouse(QEvent* event);
    void voiceDesktopToggle();
    void voiceHoldDown();
    void voiceHoldDrag(qreal globalY);
    void voiceHoldUp();
    void beginVoiceCapture();
    void showIdleVoice();
    SpeechInputService& speech() const;

    SpeechInputService* speech_ = nullptr;
    TodoListModel* model_ = nullptr;
    SegmentedControl* filter_ = nullptr;
    QScrollArea* templateScroll_ = nullptr;
    QWidget* templateRow_ = nullptr;
    QHBoxLayout* templateLayout_ = nullptr;
    QListView* tableView_ = nullptr;
    RecordListView* list_ = nullptr;
    FloatingCircleButton* voiceButton_ = nullptr;
    TodoVoiceListenOverlay* voiceOverlay_ = nullptr;

    QTimer voiceHoldTimer_;
    bool voiceWillCancel_ = false;
    bool voiceDidDrag_ = false;
    bool voicePressed_ = false;
    qreal voiceTouchStartY_ = 0;
    QPoint voicePressPos_;
    QPoint voiceLastPos_;
    QSize lastVoiceLayoutSize_;
};
