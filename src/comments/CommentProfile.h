#pragma once

#include "comments/CommentTag.h"

#include <QString>
#include <QStringList>

struct StudentCommentProfile;

// What a student's profile says for comment writing.
namespace CommentProfile {

// Which bank sentences suit the student: a score band (or no scores), a trend
// when there are two scores, the behaviour, homework and attendance facts.
// Never `notice`.
CommentTagSet tags(const StudentCommentProfile& profile);

// "百分制均分 86.5（良好）  ·  较上次 ↑3  ·  表扬 2  ·  纪律 0  ·  作业问题 1  ·  近期出勤异常 0".
QString summaryLine(const StudentCommentProfile& profile);
// The pieces of summaryLine(), each a label with its number.
QStringList summaryPieces(const StudentCommentProfile& profile);
// What summaryLine() puts between its pieces.
QString summarySeparator();

} // namespace CommentProfile
