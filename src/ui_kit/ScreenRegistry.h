#pragma once

#include "storage/StudentComment.h"
#include "storage/StudentListItem.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class ViewController;

// The screens that one feature opens in another. The feature that owns a
// screen installs its factory in FeatureWiring::install(); an opener asks
// here and shows nothing when the factory is empty (not registered).
struct ScreenRegistry {
    // A student's archive page.
    std::function<ViewController*(const QString& studentLocalId)> studentDetail;
    // One student's QR card, and the whole class's cards.
    std::function<ViewController*(const StudentListItem& student)> studentQR;
    std::function<ViewController*()> studentQRRoster;
    // The comment editor, starting from the latest comment when there is one.
    std::function<ViewController*(const StudentListItem& student,
                                  const std::optional<StudentComment>& latest)>
        commentEdit;
    // A student's point ledger.
    std::function<ViewController*(const QString& studentLocalId)> pointLedger;
    // The pet species picker; `onResetToDefault` runs for the reset button
    // that `showsReset` offers.
    std::function<ViewController*(const QString& selectedSpecies, const QString& hint, bool showsReset,
                                  std::function<void(const QString& species)> onPick,
                                  std::function<void()> onResetToDefault)>
        petSpeciesPicker;
    // The work-log editor of one stored record.
    std::function<ViewController*(const QString& workLogLocalId)> workLogEdit;
    // A student's mistakes notebook.
    std::function<ViewController*(const QString& studentLocalId, const QString& studentName)> mistakeList;
    // The class ranking, by the class's roster order.
    std::function<ViewController*()> classRank;
    // A student's score chart and behaviour history.
    std::function<ViewController*(const QString& studentLocalId)> scoreChart;
    std::function<ViewController*(const QString& studentLocalId)> behaviorHistory;
    // Presents the behaviour composer for `student` over `presenter`;
    // `onSaved` runs after a behaviour was stored.
    std::function<void(QWidget* presenter, const StudentListItem& student, std::function<void()> onSaved)>
        composeBehavior;

    static ScreenRegistry& shared();
};
