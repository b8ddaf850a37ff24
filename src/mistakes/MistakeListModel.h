#pragma once

#include "mistakes/MistakeRecord.h"
#include "ui_kit/RecordRowsModel.h"

#include <QHash>

// The rows of the mistake list: the visible records with the texts their
// cells show, computed when the rows are set.
class MistakeListModel : public RecordRowsModel<MistakeRecord> {
    Q_OBJECT
public:
    enum MistakeRole {
        MasteredRole = FirstOwnRole,
        // The absolute path of the first photo; empty without one.
        ThumbPathRole,
        LocalIdRole,
    };

    explicit MistakeListModel(QObject* parent = nullptr);

    void setRecords(const QList<MistakeRecord>& records, const QHash<QString, QString>& studentNames);
    // "张三、李四  ·  作业  ·  计算  ·  3/5  ·  2 张".
    static QString metaText(const MistakeRecord& record, const QHash<QString, QString>& studentNames);

private:
    QVariant recordData(const MistakeRecord& record, int row, int role) const override;

    struct Row {
        QString badge;
        QColor color;
        QString meta;
        QString thumbPath;
    };

    QList<Row> rows_;
};
