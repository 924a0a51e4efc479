#pragma once

#include <QColor>
#include <QStringView>

class QToolButton;
class QWidget;

namespace sk {

// The builder's option buttons (the layout options' "Style", "Preview" and "Pinned", the "Form
// Style" dialog's modes): an icon beside the text, at least 36 px high.
QToolButton* builderOptionButton(QWidget* parent);
// Its look: the icon (`iconSize` px) and text in `foreground` on `background`, corners 8, padding
// 10 by 8.
void paintBuilderOption(QToolButton& button, QStringView icon, int iconSize, const QColor& foreground,
                        const QColor& background);

}  // namespace sk
