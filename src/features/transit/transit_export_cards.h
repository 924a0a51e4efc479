#pragma once

#include <QList>
#include <QStringList>

class QLabel;
class QWidget;

namespace sk {

// The parts the transit export sheets share.

// A content card headed by `title`, with one line per icon name below it (a Material icon in the
// primary colour, then the label the sheet fills). The labels are handed back.
QWidget* transitExportSummaryCard(QLabel*& title, QList<QLabel*>& lines, const QStringList& iconNames,
                                  QWidget* parent);

// The shared notice box in the error colours, whose wrapping label (handed back) the sheet fills;
// hidden at first.
QWidget* transitExportErrorCard(QLabel*& message, QWidget* parent);

}  // namespace sk
