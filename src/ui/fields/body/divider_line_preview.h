#pragma once

#include "domain/entities/form_field.h"

#include <QColor>
#include <QStringView>
#include <QWidget>

#include <optional>

namespace sk {

// Where a divider's line lies across `width`: the full width when `length` is none, not above 0
// or not below the width; otherwise "left" keeps the free space at the end, "right" at the start
// and anything else splits it equally.
struct DividerLineSpan {
    double start = 0;
    double end = 0;
    bool operator==(const DividerLineSpan&) const = default;
};
DividerLineSpan dividerLineSpan(double width, std::optional<double> length, QStringView alignment);

// The line a divider field draws, as its options give it: "thickness" (1 when not a number, held
// to 0..24 px when drawn; the stored value is left alone), "color" (parseFieldColorArgb; the
// theme's divider colour when it does not read), "length" and "alignment". As high as the line.
class DividerLinePreview final : public QWidget {
    Q_OBJECT
public:
    explicit DividerLinePreview(const FormField& field, QWidget* parent = nullptr);

    double thickness() const { return thickness_; }
    // The colour from "color"; invalid when the line takes the theme's.
    QColor ownColor() const { return color_; }
    // The line's colour as drawn now.
    QColor drawnColor() const;
    DividerLineSpan span() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double thickness_;
    QColor color_;
    std::optional<double> length_;
    QString alignment_;
};

}  // namespace sk
