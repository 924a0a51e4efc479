/*
 * Keeps the insets in a QObject that is a child of the scope widget, so a lookup needs only a walk
 * up the parents from the asking widget.
 */
#include "ui/views/shell_popover_viewport_padding.h"

#include <QWidget>

namespace sk {

ShellPopoverViewportPadding::ShellPopoverViewportPadding(QWidget* scope, QMargins insets)
    : QObject(scope), insets_(insets) {}

void ShellPopoverViewportPadding::setInsets(QMargins insets) {
    if (insets == insets_) return;
    insets_ = insets;
    Q_EMIT changed();
}

ShellPopoverViewportPadding* ShellPopoverViewportPadding::nearest(const QWidget* context) {
    for (const QWidget* widget = context; widget; widget = widget->parentWidget()) {
        // Direct children only, so that a padding attached deeper down, in another branch, does
        // not answer for this widget.
        if (auto* padding = widget->findChild<ShellPopoverViewportPadding*>(QString(), Qt::FindDirectChildrenOnly))
            return padding;
        // Checked after the search, so a padding on the window itself still counts.
        if (widget->isWindow()) break;
    }
    return nullptr;
}

QMargins ShellPopoverViewportPadding::of(const QWidget* context) {
    const ShellPopoverViewportPadding* padding = nearest(context);
    return padding ? padding->insets() : QMargins();
}

QMargins shellPopoverViewportPaddingForWidth(bool secondaryPanelExpanded, int shellWidth) {
    if (shellWidth < 600) return {};
    if (shellWidth >= 900) return {352, 0, 0, 0};
    return secondaryPanelExpanded ? QMargins(320, 0, 0, 0) : QMargins();
}

}  // namespace sk
