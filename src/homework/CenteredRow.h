#pragma once

class QHBoxLayout;
class QWidget;

namespace CenteredRow {

// A row that gives `widget` all the width it may take (up to its maximum
// width) and centres it in what is left.
QHBoxLayout* around(QWidget* widget);

} // namespace CenteredRow
