#pragma once

class QAbstractButton;

// A button that removes its own row or tile in place (a period's ⊖, a
// photo's ×) answers single clicks only. The row below moves up under the
// pointer once one is removed, so the second click of a double click (and the
// third of a triple click) would land on the next row's button and remove
// that one too, unasked: a burst of clicks on one spot removes one thing. A
// click on it takes no keys either: they stay where she was as its row goes,
// while Tab still reaches it.
namespace SingleClickRemoval {

void guard(QAbstractButton* button);

} // namespace SingleClickRemoval
