#pragma once

#include <QMargins>

class QScrollArea;
class QVBoxLayout;

namespace sk {

// The content every smooth vertical view scrolls: a column as wide as the view (no frame, no
// horizontal scrolling) with the padding around it. The area owns the column; the returned
// layout is the column's.
QVBoxLayout* installScrollColumn(QScrollArea& area, QMargins padding);

}  // namespace sk
