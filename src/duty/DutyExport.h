#pragma once

#include "duty/DutyGroupRoster.h"
#include "duty/DutyScheduleMode.h"
#include "duty/DutySettings.h"
#include "platform/ExportPageBlock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The current class's duty roster handed on: today's roster as text for a
// messaging app, today's and this week's rosters as JPEG pages, and the whole
// roster as a workbook that the roster import reads back. Files go to the
// temporary export folder; every operation fails before making a file when
// there is nothing to export.
namespace DutyExport {

// "今天一组、明天下一组，组内再分岗位" and the other two modes' sentences.
QString modeDescription(DutyScheduleMode mode);

// The Monday that starts the week holding `day`.
QDate startOfWeekMonday(const QDate& day);

// The blocks of the pages, built apart from drawing.
QList<ExportPageBlock> todayBlocks(const DutySettings& settings, const QList<DutyGroupRoster>& rosters,
                                   const QString& className, const QDate& today);
// Reads each day's rosters from the store.
QList<ExportPageBlock> weekBlocks(const DutySettings& settings, const QString& className, const QDate& today);

// Throw DutyExportError, a store's error or ExportFileError.
QString textToday();
QStringList todayImageURLs();
QStringList weekImageURLs();
QString rosterExcelURL();

} // namespace DutyExport
