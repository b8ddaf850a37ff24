#pragma once

#include "mistakes/MistakeRecord.h"
#include "ui_kit/RecordListModel.h"

#include <QHash>

// The rows of the mistake list: the visible records with the texts their
// cells show, computed when the rows are set.
class MistakeListModel : public RecordListModel {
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
    const MistakeRecord& record(int row) const { return records_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "张三、李四  ·  作业  ·  计算  ·  3/5  ·  2 张".
    static QString metaText(const MistakeRecord& record, const QHash<QString, QString>& studentNames);

private:
    struct Row {
        QString badge;
        QColor color;
        QString meta;
        QString thumbPath;
    };

    QList<MistakeRecord> records_;
    QList<Row> rows_;
};
