/*
 * Makes a horizontal line from a plain QFrame, which draws in the WindowText colour, so the
 * palette's Mid colour is put in that role.
 */
#include "ui/widgets/layout/form_divider.h"

#include <QFrame>

namespace sk {

QFrame* formDivider(QWidget* parent) {
    auto* divider = new QFrame(parent);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    QPalette colors = divider->palette();
    colors.setColor(QPalette::WindowText, colors.color(QPalette::Mid));
    divider->setPalette(colors);
    return divider;
}

}  // namespace sk
