/*
 * Fills pages from top to bottom with whole lines, splitting only those taller than an empty page,
 * then sets the page heights. PageFiller holds the open page and its running height; paginate and
 * placeTallLine add to it and close it when the next part does not fit. Heights come last because
 * the footer room depends on the final page count.
 */
#include "platform/ExportPagination.h"

#include <QtMath>
#include <optional>

namespace ExportPagination {

namespace {

class PageFiller {
public:
    QList<Page> pages;

    bool isEmpty() const { return current_.pieces.isEmpty(); }
    // An empty page has 1244 - 36 = 1208.
    qreal room() const { return breakHeight - running_; }

    void add(const Piece& piece)
    {
        current_.pieces.append(piece);
        running_ += piece.extent();
    }

    void closePage()
    {
        pages.append(current_);
        current_ = {};
        running_ = inset;
    }

    void finish()
    {
        if (!isEmpty()) {
            closePage();
        }
    }

private:
    Page current_;
    qreal running_ = inset;
};

// The farthest break after `top` whose part still fits in `room`.
std::optional<qreal> farthestFittingBreak(const Line& line, qreal top, qreal room)
{
    std::optional<qreal> cut;
    for (const qreal at : line.breaks) {
        if (at > top && at - top <= room) {
            cut = at;
        }
    }
    return cut;
}

std::optional<qreal> nextBreak(const Line& line, qreal top)
{
    for (const qreal at : line.breaks) {
        if (at > top) {
            return at;
        }
    }
    return std::nullopt;
}

// Starts in the room left on the open page and takes as many wrapped lines as fit there, then goes
// on over new pages. Every pass places a part or closes a page that has content, so the loop ends.
void placeTallLine(PageFiller& filler, const Line& line, qsizetype index)
{
    qreal top = 0;
    while (true) {
        const Piece rest{index, top, line.height, line.spacing};
        if (rest.extent() <= filler.room()) {
            filler.add(rest);
            return;
        }
        std::optional<qreal> cut = farthestFittingBreak(line, top, filler.room());
        if (!cut && filler.isEmpty()) {
            // Not even one wrapped line fits a whole page: it takes the page alone.
            cut = nextBreak(line, top);
            if (!cut) {
                filler.add(rest);
                return;
            }
        }
        if (cut) {
            // Spacing is 0 because the line continues; only its last part carries the line's
            // spacing.
            filler.add({index, top, *cut, 0});
            top = *cut;
        }
        filler.closePage();
    }
}

} // namespace

QList<Page> paginate(const QList<Line>& lines)
{
    PageFiller filler;
    const qreal wholePage = breakHeight - inset;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        const Piece whole{i, 0, line.height, line.spacing};
        // A line too tall but without breaks is not split: it goes whole onto a page of its own
        // start, and that page grows past the usual height.
        if (whole.extent() > wholePage && !line.breaks.isEmpty()) {
            placeTallLine(filler, line, i);
            continue;
        }
        if (!filler.isEmpty() && whole.extent() > filler.room()) {
            filler.closePage();
        }
        filler.add(whole);
    }
    filler.finish();

    // One page with 100 of content needs 36 + 100 + 36 + 8 = 180 and gets the minimum of 520.
    const qreal footerRoom = filler.pages.size() > 1 ? footerRoomSeveralPages : footerRoomSinglePage;
    for (Page& page : filler.pages) {
        qreal content = 0;
        for (const Piece& piece : page.pieces) {
            content += piece.extent();
        }
        page.height = qMax(minimumPageHeight, qreal(qCeil(inset + content + inset + footerRoom)));
    }
    return filler.pages;
}

} // namespace ExportPagination
