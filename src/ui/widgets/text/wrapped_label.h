#pragma once

#include "ui/widgets/text/kept_for_widths.h"

#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>

namespace sk {

// A word-wrapped label that keeps the heights it measured for the widths asked. A layout asks a
// wrapped label's height for a handful of widths, over and over, while a page is laid out (through
// every stack and box above it), and a plain QLabel lays its text out anew for each ask. The
// heights are kept for as long as the text, font, margins and indent stay the same; it draws as
// a QLabel does.
class WrappedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit WrappedLabel(QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

private:
    // What the heights were measured for.
    struct Measured {
        QString text;
        QFont font;
        QMargins margins;
        int margin = 0;
        int indent = 0;
        bool operator==(const Measured&) const = default;
    };
    mutable Measured measured_;
    mutable KeptForWidths<int> kept_;  // heights
};

}  // namespace sk
