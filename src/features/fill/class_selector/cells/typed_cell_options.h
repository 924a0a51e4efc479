#pragma once

#include "domain/common/json.h"

#include <QMargins>
#include <QString>
#include <QValidator>

#include <functional>
#include <memory>
#include <optional>

namespace sk {

// How a typed answer (a number or a text) is edited, whether in the table's own cell or in a box.
struct TypedCellOptions {
    QString text;  // what the edit starts with
    QString hintText;
    std::optional<int> maxLength;
    bool multiline = false;  // up to 3 lines; Shift+Enter starts a new line
    // Where the text goes inside the cell's box (the cell paints its outline, label, prefix and
    // suffix around it).
    QMargins textMargins;
    // Refuses or filters what may be typed; null lets everything in.
    std::unique_ptr<QValidator> inputFilter;
    // The value the text stands for, reported after every change of it.
    std::function<Json(const QString&)> valueOf;
};

}  // namespace sk
