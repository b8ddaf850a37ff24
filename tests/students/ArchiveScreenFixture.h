#pragma once

#include "NavigationStackFixture.h"
#include "SheetDriver.h"
#include "students/StudentArchiveSources.h"
#include "ui_kit/ScreenRegistry.h"

#include <QLabel>
#include <QToolButton>

// A shown navigation stack on a fixed school day, with the screen registry
// and the archive's sources emptied before and after each test.
class ArchiveScreenFixture : public NavigationStackFixture {
protected:
    void SetUp() override
    {
        NavigationStackFixture::SetUp();
        ScreenRegistry::shared() = ScreenRegistry();
        StudentArchiveSources::shared() = StudentArchiveSources();
    }

    void TearDown() override
    {
        NavigationStackFixture::TearDown();
        ScreenRegistry::shared() = ScreenRegistry();
        StudentArchiveSources::shared() = StudentArchiveSources();
    }

    // The texts of the labels inside `root` with that objectName, in order.
    static QStringList texts(const QWidget* root, const QString& objectName)
    {
        QStringList result;
        for (const QLabel* label : root->findChildren<QLabel*>(objectName)) {
            result << label->text();
        }
        return result;
    }

    static QString addStudent(const QString& name, const QString& number, Gender gender = Gender::Male)
    {
        StudentAggregate student = newStudent(name, number);
        student.profile.gender = gender;
        store().save(student);
        return student.profile.localId;
    }
};
