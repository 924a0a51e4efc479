#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace sk {

// Shows the widget's own text (a label's, a button's, an editor's) in `colour`, in every state.
inline void setTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Lets what is behind an editor show through it: its background (the palette's Base) is
// transparent, for an editor inside a box that something else draws.
inline void setSeeThroughBase(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    widget.setPalette(palette);
}

}  // namespace sk
