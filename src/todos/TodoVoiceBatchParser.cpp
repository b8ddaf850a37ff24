#include "todos/TodoVoiceBatchParser.h"

#include "platform/ClockOnDay.h"
#include "storage/TextCleanup.h"
#include "todos/SpokenText.h"
#include "todos/TodoKindStore.h"
#include "todos/TodoVoiceTimeParser.h"

#include <algorithm>

namespace {

using TodoVoiceBatchParser::Draft;
namespace Parser = TodoVoiceTimeParser;

// Single characters, since stripJoiners and splitByKindAnd compare and skip exactly one QChar at a
// time.
const QString joiners = QStringLiteral("和跟与");

// Order matters: inferKind takes the first row found anywhere in the title, not the word spoken
// first. "通知家长开会" holds both 通知家长 and 开会 and becomes notifyParent, because that row stands
// earlier.
const QList<std::pair<QString, QString>>& kindTable()
{
    static const QList<std::pair<QString, QString>> table{
        {"批改作业", "markHomework"}, {"通知家长", "notifyParent"}, {"收作业", "collect"}, {"收材料", "collect"},
        {"公开课", "openClass"},      {"家访", "visit"},            {"谈话", "visit"},     {"教研", "meeting"},
        {"开会", "meeting"},          {"会议", "meeting"},          {"备课", "prepare"},   {"值班", "duty"},
        {"批改", "markHomework"},
    };
    return table;
}

int lengthOf(const QString& text)
{
    return TextCleanup::characterCount(text);
}

// The stored kinds a title may name: titles longer than one character other than 其他, longest first.
QList<TodoKindItem> nameableKinds()
{
    QList<TodoKindItem> kinds;
    for (const TodoKindItem& kind : TodoKindStore::all()) {
        if (lengthOf(kind.title) > 1 && kind.title != QStringLiteral("其他")) {
            kinds.append(kind);
        }
    }
    // Where one title contains another, the longer must be tried first or the shorter would hide
    // it. The stable sort keeps the store's order among titles of equal length.
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const TodoKindItem& a, const TodoKindItem& b) { return lengthOf(a.title) > lengthOf(b.title); });
    return kinds;
}

// Joins the built-in words with the stored titles, so that a stored kind can also stand at either
// side of a cut in splitByKindAnd. 其他 and one-character titles are left out, as they would match
// in ordinary speech.
QStringList kindKeywords()
{
    QStringList keywords;
    for (const auto& [keyword, kind] : kindTable()) {
        keywords.append(keyword);
    }
    for (const TodoKindItem& kind : TodoKindStore::all()) {
        if (lengthOf(kind.title) > 1 && kind.title != QStringLiteral("其他")) {
            keywords.append(kind.title);
        }
    }
    keywords.removeDuplicates();
    std::stable_sort(keywords.begin(), keywords.end(),
                     [](const QString& a, const QString& b) { return lengthOf(a) > lengthOf(b); });
    return keywords;
}

// Trims joiners at both ends only; one inside the text stays. A piece made of nothing but joiners
// comes back empty, which keptPieces relies on to drop it.
QString stripJoiners(QString text)
{
    while (!text.isEmpty() && joiners.contains(text.front())) {
        text.remove(0, 1);
    }
    while (!text.isEmpty() && joiners.contains(text.back())) {
        text.chop(1);
    }
    return text.trimmed();
}

// A cut counts only if at least two pieces survive the stripping. Otherwise the whole text comes
// back uncut, so a cut that would merely peel off a joiner changes nothing.
QStringList keptPieces(const QStringList& pieces, const QString& whole)
{
    QStringList kept;
    for (const QString& piece : pieces) {
        if (const QString stripped = stripJoiners(piece); !stripped.isEmpty()) {
            kept.append(stripped);
        }
    }
    return kept.size() > 1 ? kept : QStringList{whole};
}

QStringList splitSeparators(const QString& text)
{
    // 还有 before an amount of time is not a separator: "还有30分钟开会" stays whole, while "还有开会" is cut.
    // 还有一个 stands before plain 还有, so that 一个 is consumed with it.
    static const QRegularExpression separators = SpokenText::pattern(QStringLiteral(
        "另外|还有一个|然后|以及|接着|第[一二三四五六七八九十\\d]+(?:条|项|个)|"
        "还有(?![零〇一二三四五六七八九十两\\d]+(?:分钟|小时|天|分))|[，,。；;、\\n]"));
    QStringList pieces;
    qsizetype cursor = 0;
    QRegularExpressionMatchIterator matches = separators.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Separators in a row leave no empty piece. In "备课，另外值班" the comma ends at 3 and 另外 starts
        // at 3, so nothing is added between them.
        if (match.capturedStart() > cursor) {
            pieces.append(text.mid(cursor, match.capturedStart() - cursor));
        }
        cursor = match.capturedEnd();
    }
    if (cursor < text.size()) {
        pieces.append(text.mid(cursor));
    }
    QStringList kept;
    for (const QString& piece : pieces) {
        if (const QString trimmed = piece.trimmed(); !trimmed.isEmpty()) {
            kept.append(trimmed);
        }
    }
    // Text made only of separators is handed on as it is, so the result is never empty; makeDraft
    // decides whether anything usable is in it.
    return kept.isEmpty() ? QStringList{text} : kept;
}

// Cuts before each chosen clock start; the first start marks the first piece.
QStringList split(const QString& text, const QList<qsizetype>& starts)
{
    if (starts.size() < 2) {
        return {text};
    }
    QStringList pieces;
    // The first start is replaced by 0, so words ahead of the first clock stay with it. Starts {2,
    // 6} in a text of length 10 give bounds {0, 6, 10} and the pieces 0–6 and 6–10.
    QList<qsizetype> bounds = starts.mid(1);
    bounds.prepend(0);
    bounds.append(text.size());
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
        if (bounds[i] < bounds[i + 1]) {
            pieces.append(text.mid(bounds[i], bounds[i + 1] - bounds[i]));
        }
    }
    return keptPieces(pieces, text);
}

// Looks at the text between each clock and the one before it. Something said in between starts a
// new piece at the later clock, while an empty gap or one beginning with 到 or 至 is a time span:
// "三点到四点开会" stays one piece.
QStringList splitByClocks(const QString& text)
{
    const auto ranges = Parser::clockRanges(text);
    if (ranges.size() < 2) {
        return {text};
    }
    QList<qsizetype> starts{ranges.first().first};
    for (qsizetype i = 1; i < ranges.size(); ++i) {
        const qsizetype gapStart = ranges[i - 1].first + ranges[i - 1].second;
        const qsizetype gapEnd = ranges[i].first;
        // Overlapping hits have no gap to judge, and the length passed to mid below would be
        // negative.
        if (gapEnd < gapStart) {
            continue;
        }
        QString gap = text.mid(gapStart, gapEnd - gapStart);
        // 从 is removed before the test, so that it neither counts as content between two clocks
        // nor hides a following 到 or 至.
        gap.remove(QStringLiteral("从"));
        if (!gap.isEmpty() && !gap.startsWith(u'到') && !gap.startsWith(u'至')) {
            starts.append(gapEnd);
        }
    }
    return split(text, starts);
}

// Cuts at a joiner only when a keyword ends right before it and another starts right after it.
// "备课和值班" is cut at index 2, while "和家长谈话" stays whole because nothing stands before its 和.
QStringList splitByKindAnd(const QString& text)
{
    const QStringList keywords = kindKeywords();
    auto endsWithKeyword = [&](const QString& part) {
        return std::any_of(keywords.begin(), keywords.end(), [&](const QString& k) { return part.endsWith(k); });
    };
    auto startsWithKeyword = [&](const QString& part) {
        return std::any_of(keywords.begin(), keywords.end(), [&](const QString& k) { return part.startsWith(k); });
    };
    QList<qsizetype> cuts;
    for (const QChar joiner : joiners) {
        for (qsizetype at = text.indexOf(joiner); at >= 0; at = text.indexOf(joiner, at + 1)) {
            if (endsWithKeyword(text.left(at)) && startsWithKeyword(text.mid(at + 1))) {
                cuts.append(at);
            }
        }
    }
    if (cuts.isEmpty()) {
        return {text};
    }
    // The cuts were gathered joiner by joiner, so they are not yet in text order, which the
    // slicing below needs.
    std::sort(cuts.begin(), cuts.end());
    QStringList pieces;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        if (cut > from) {
            pieces.append(text.mid(from, cut - from));
        }
        // Skips the joiner itself, which belongs to neither piece.
        from = cut + 1;
    }
    if (from < text.size()) {
        pieces.append(text.mid(from));
    }
    return keptPieces(pieces, text);
}

QString stripFiller(QString text)
{
    static const QStringList prefixes{"请帮我", "帮我记一下", "帮我", "请", "记一下", "记下",
                                      "添加",   "加一条",     "加一个", "提醒我", "待办"};
    // Fillers can be stacked in an order the list does not follow, so passes repeat until one
    // removes nothing. "提醒我帮我备课" loses 提醒我 in the first pass and 帮我 in the second.
    bool removed = true;
    while (removed) {
        removed = false;
        for (const QString& prefix : prefixes) {
            if (text.startsWith(prefix)) {
                text.remove(0, prefix.size());
                removed = true;
            }
        }
    }
    static const QRegularExpression ordinal =
        SpokenText::pattern(QStringLiteral("^第[一二三四五六七八九十\\d]+(?:条|项|个)"));
    text.remove(ordinal);
    return stripJoiners(text);
}

// The built-in words win over stored titles, and "other" is the answer when neither matches.
// Built-in words give a fixed kind name, stored titles the id of their kind.
QString inferKind(const QString& text)
{
    for (const auto& [keyword, kind] : kindTable()) {
        if (text.contains(keyword)) {
            return kind;
        }
    }
    for (const TodoKindItem& kind : nameableKinds()) {
        if (text.contains(kind.title)) {
            return kind.id;
        }
    }
    return QStringLiteral("other");
}

bool onlyPunctuation(const QString& text)
{
    // Judged by code points, so that a character stored as a surrogate pair is tested once rather
    // than as two halves. An empty text would count as punctuation; makeDraft tests for that
    // separately.
    const QList<uint> scalars = text.toUcs4();
    return std::all_of(scalars.begin(), scalars.end(), [](uint scalar) { return QChar::isPunct(char32_t(scalar)); });
}

// Gives nothing for a piece that is only filler or punctuation, and parse skips it. Kind, urgency,
// students and time are all read from the cleaned title.
std::optional<Draft> makeDraft(const QString& piece, const QDateTime& now)
{
    const QString title = stripFiller(piece).trimmed();
    if (title.isEmpty() || onlyPunctuation(title)) {
        return std::nullopt;
    }
    Draft draft;
    draft.title = title;
    draft.kindRaw = inferKind(title);
    draft.isUrgent = title.contains(QStringLiteral("紧急")) || title.contains(QStringLiteral("赶紧"));
    draft.studentIds = Parser::matchStudents(title);
    const Parser::TimeParse time = Parser::parseTime(title, now);
    // A passed time ends the draft here, without a due or a repeat. The callers recognise it by
    // timeError.
    if (time.kind == Parser::TimeParse::Kind::Past) {
        draft.timeError = time.message;
        return draft;
    }
    // A title without a time may still repeat: an empty clockDue lets firstDue choose a start for
    // a repeating rule and leaves a single to-do undated.
    const std::optional<QDateTime> clockDue =
        time.kind == Parser::TimeParse::Kind::Due ? std::optional(time.due) : std::nullopt;
    draft.repeatRule = Parser::parseRepeat(title);
    draft.dueAt = Parser::firstDue(draft.repeatRule, clockDue, now, Parser::weeklyWeekday(title));
    draft.remind = draft.dueAt ? TodoRemind::AtDue : TodoRemind::None;
    return draft;
}

// A piece naming no day of its own takes the day (or the whole due) of the last dated piece.
void borrowDay(Draft& draft, const QDateTime& anchor)
{
    // With no time of its own the piece takes date and clock together: in "明天十点备课，带电脑" both are
    // due tomorrow at 10:00.
    if (!draft.dueAt) {
        draft.dueAt = anchor;
        draft.remind = TodoRemind::AtDue;
        return;
    }
    // Only the date is replaced; the piece keeps its own clock. With an anchor of tomorrow 10:00,
    // a piece parsed as today 15:00 becomes tomorrow 15:00. If no such time can be made on that
    // day, the due stays as parsed.
    const QTime clock = draft.dueAt->toLocalTime().time();
    if (const auto moved = ClockOnDay::at(anchor.toLocalTime().date(), clock.hour(), clock.minute(), 0)) {
        draft.dueAt = moved;
        draft.remind = TodoRemind::AtDue;
    }
}

// Each pass works inside the pieces of the one before, so clocks on two sides of a separator are
// never compared with each other.
QStringList cutPieces(const QString& text)
{
    QStringList byClocks;
    for (const QString& piece : splitSeparators(text)) {
        byClocks.append(splitByClocks(piece));
    }
    QStringList pieces;
    for (const QString& piece : byClocks) {
        pieces.append(splitByKindAnd(piece));
    }
    return pieces;
}

} // namespace

namespace TodoVoiceBatchParser {

QList<Draft> parse(const QString& text, const QDateTime& now)
{
    const QString normalized = Parser::normalize(text);
    if (normalized.isEmpty()) {
        return {};
    }
    QList<Draft> drafts;
    std::optional<QDateTime> anchor;
    for (const QString& piece : cutPieces(normalized)) {
        std::optional<Draft> draft = makeDraft(piece, now);
        if (!draft) {
            continue;
        }
        // The day word is looked for in the uncleaned piece. A piece whose time has passed borrows
        // nothing, so its message is not contradicted by a due.
        if (!draft->timeError && anchor && !Parser::dateWordPresent(piece)) {
            borrowDay(*draft, *anchor);
        }
        // The anchor moves on with each dated draft, borrowed dates included, so a day said once
        // carries through the pieces that follow. A piece with a passed time has no due and leaves
        // the anchor alone.
        if (draft->dueAt) {
            anchor = draft->dueAt;
        }
        drafts.append(*draft);
    }
    // When no piece gave a draft, the uncut text gets one more try.
    if (drafts.isEmpty()) {
        if (std::optional<Draft> whole = makeDraft(normalized, now)) {
            return {*whole};
        }
        return {};
    }
    // Drafts beyond the limit are dropped from the end without notice.
    return drafts.mid(0, maximumDrafts);
}

} // namespace TodoVoiceBatchParser
