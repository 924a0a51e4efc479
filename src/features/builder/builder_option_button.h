#pragma once

#include <QColor>
#include <QStringView>

class QToolButton;
class QWidget;

namespace sk {

// The builder's option buttons (the layout options' "Style", "Preview" and "Pinned", the "Form
// Style" dialog's modes): an icon beside the text, at least 36 px high.
QToolButton* builderOptionButton(QWidget* parent);
// The outline of an option button: its corner radius and the colour of the 2 px ring drawn while
// it has the keyboard focus (inside the same size), the scheme's primary colour when not valid.
struct BuilderOptionShape {
    int cornerRadius = 8;
    QColor focusRing;
};
// Its look: the icon (`iconSize` px) and text in `foreground` on `background`, padding 10 by 8
// with the ring.
void paintBuilderOption(QToolButton& button, QStringView icon, int iconSize, const QColor& foreground,
                        const QColor& background, const BuilderOptionShape& shape = {});

}  // namespace sk
