#pragma once

#include <QByteArray>
#include <qcoro/qcorotask.h>

#include <optional>

namespace sk {

// The first page of a PDF rendered at 72 dpi, as PNG bytes, in a background worker. None when
// the PDF has no page that can be rendered; an exception prints "PDF thumbnail generation
// failed: <error>" and gives none.
QCoro::Task<std::optional<QByteArray>> renderPdfFirstPagePng(QByteArray pdf);

}  // namespace sk
