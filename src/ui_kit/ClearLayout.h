#pragma once

class QLayout;

// Empties `layout` before its rows are made again. Its widgets leave the
// screen at once, hidden and out of the widget tree so that no name finds
// them, and are deleted later: the click that asked for new rows may still be
// running in one of them. Nested layouts are emptied the same way.
void clearLayout(QLayout* layout);
