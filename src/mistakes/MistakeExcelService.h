#pragma once

#include "mistakes/MistakeRecord.h"

#include <QHash>
#include <QList>
#include <QString>

struct StudentListItem;

// The statistics screen's hand-outs: the report workbook (统计报表), the list of
// every mistake (错题明细) and a short text for parents.
namespace MistakeExcelService {

// "错题报表_<scope>_<yyyy-MM-dd>.xlsx" in the temporary folder; returns its path.
QString exportReport(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                     const QString& rangeTitle, const QString& scopeTitle);
// The list under the caller's file name ("/" becomes "-"), directly in the
// temporary folder; returns its path.
QString exportDetails(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                      const QString& fileName);
QString textSummary(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                    const QString& rangeTitle, const QString& scopeTitle);

// The rows of the two workbooks, for tests and the benchmark.
QList<QStringList> reportRows(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students,
                              const QString& rangeTitle, const QString& scopeTitle);
QList<QStringList> detailRows(const QList<MistakeRecord>& records, const QHash<QString, StudentListItem>& students);

} // namespace MistakeExcelService
