/*
 * Paints a tint behind a single child that fills it. setColors stores the colours and asks for a
 * repaint, and paintEvent builds the decoration anew each time, so no blended colour is kept that
 * could go stale.
 */
#include "ui/widgets/decor/form_background_body.h"

#include "ui/theme/theme_installer.h"
#include "ui/widgets/decor/form_background_decoration.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sk {

FormBackgroundBody::FormBackgroundBody(QWidget* child, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FormBackgroundBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void FormBackgroundBody::setColors(std::optional<std::uint32_t> startColor, std::optional<std::uint32_t> endColor) {
    if (startColor == start_ && endColor == end_) return;
    start_ = startColor;
    end_ = endColor;
    update();
}

// The start colour alone decides, the same condition under which buildFormBackgroundDecoration
// returns a tint.
bool FormBackgroundBody::isTinted() const { return start_.has_value(); }

void FormBackgroundBody::paintEvent(QPaintEvent*) {
    const auto decoration = buildFormBackgroundDecoration(installedColorScheme(), start_, end_);
    if (!decoration) return;
    QPainter painter(this);
    decoration->paint(painter, rect());
}

}  // namespace sk
