#pragma once

#include "storage/StudentListItem.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Printable student codes of the current class: one student's card, and the
// class on A4 sheets of cut-out cells as page images, JPEG files or one PDF.
// Everything reads the current class afresh; no current class gives
// ClassStoreError NoClass wherever a payload is needed.
namespace StudentQRExport {

// Student local id -> the student's code drawn at 360.
using QRImages = QHash<QString, QImage>;

// "kivora.ostrel://s?c=<current class>&u=<student>".
QString payload(const QString& studentLocalId);

// 720 × 980 points at two pixels per point.
QImage cardImage(const StudentListItem& student);
// "二维码_<number>_<name>.jpg".
QString cardURL(const StudentListItem& student);

QRImages makeQRImages(const QList<StudentListItem>& students);

// In all three, `students` is the print order and `qrImages` the codes made
// earlier (made here when absent); a student without a code fails with
// RenderFailed before anything is drawn, no student with NoStudents.
// Pages of 1190 × 1684 pixels.
QList<QImage> rosterImages(const QList<StudentListItem>& students, const std::optional<QRImages>& qrImages,
                           double sideCM);
// "班级二维码_<class>_<today>.jpg", or "_1.jpg" … for several pages.
QStringList rosterImageURLs(const QList<StudentListItem>& students, const std::optional<QRImages>& qrImages,
                            double sideCM);
// One A4 page of 595 × 842 points per sheet page, the codes as 1-bit images.
QString rosterPDFURL(const QList<StudentListItem>& students, const std::optional<QRImages>& qrImages,
                     double sideCM);

} // namespace StudentQRExport
