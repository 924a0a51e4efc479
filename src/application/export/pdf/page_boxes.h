#pragma once

#include <QByteArray>
#include <QSizeF>

#include <vector>

namespace sk::pdf {

// QPdfWriter writes each page's size in whole points, so A4 (595.28 x 841.89) would come out as
// 595 x 842. This sets the media box of page i of `pdf`, a file QPdfWriter has just written, to
// exactly `sizes[i]`, top edge kept (the writer draws from the top), in place and without
// changing any byte offset: the new box is never longer than the old and is padded with spaces.
// Pages whose box cannot be found are left as they are.
void setExactPageSizes(QByteArray& pdf, const std::vector<QSizeF>& sizes);

}  // namespace sk::pdf
