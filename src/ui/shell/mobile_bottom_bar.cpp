/*
 * Builds and paints the row of navigation buttons at the foot of a narrow window. bottomItemLook
 * ties each item to its icons and, except for Menu, to a section; the bar uses that section both
 * to pick the signal a click emits and to fetch the label. Clicking does not move the highlight by
 * itself: the bar reports the request, and the highlight changes when setCurrent is called.
 * Colours come from the installed scheme at each paint.
 */
#include "ui/shell/mobile_bottom_bar.h"

#include "ui/shell/shell_bar_decoration.h"
#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/icons/icons8_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace sk {

namespace {

// What an item draws and where it leads. An empty destination is what marks Menu for the click
// handler and for the label lookup.
struct BottomItemLook {
    QString glyph;
    QString selectedGlyph;
    std::optional<QString> asset;
    std::optional<NavDestination> destination;  // none for Menu
};

BottomItemLook bottomItemLook(MobileBottomBarDestination item) {
    // Section items borrow their look from the shared navigation table, so a change there reaches
    // this bar as well.
    const auto section = [](NavDestination destination) {
        const NavDestinationLook look = navDestinationLook(destination);
        return BottomItemLook{look.glyph, look.selectedGlyph, look.asset, destination};
    };
    switch (item) {
        case MobileBottomBarDestination::menu:
            return {QStringLiteral("menu_rounded"), QStringLiteral("menu_open_rounded"), std::nullopt, std::nullopt};
        case MobileBottomBarDestination::forms: return section(NavDestination::forms);
        case MobileBottomBarDestination::home: return section(NavDestination::home);
        case MobileBottomBarDestination::classes: return section(NavDestination::classes);
        case MobileBottomBarDestination::records: return section(NavDestination::records);
    }
    // Reached only by a value outside the enumerators; the result has no glyph and no destination.
    return {};
}

}  // namespace

MobileBottomBarItem::MobileBottomBarItem(MobileBottomBarDestination item, QWidget* parent)
    : QAbstractButton(parent), item_(item) {
    setObjectName(QStringLiteral("mobile-shell-bottom-item-") + mobileBottomBarId(item));
    // The checked state stores the selection. Because nextCheckState is overridden to do nothing,
    // a click emits clicked without toggling it, and setSelected remains the way to change it.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MobileBottomBarItem::setSelected(bool selected) {
    setChecked(selected);
    update();
}

void MobileBottomBarItem::setLabel(const QString& label) {
    setText(label);
    setAccessibleName(label);
}

void MobileBottomBarItem::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = installedColorScheme();
    const bool selected = isChecked();
    const QColor color = selected ? scheme.primary : colorOr(scheme.onSurfaceVariant, scheme.onSurface);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 pixel inset on each side leaves a 4 pixel gap between the highlights of neighbouring
    // items, as the layout itself has no spacing.
    const QRectF box = QRectF(rect()).adjusted(2, 0, -2, 0);
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colorOr(scheme.primaryContainer, scheme.primary), 0.24));
        painter.drawRoundedRect(box, 16, 16);
    }
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(scheme.primary, 0.6), 1));
        // The half pixel inset puts the 1 pixel outline on whole pixels and keeps it inside the
        // highlight's edge.
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
    const BottomItemLook look = bottomItemLook(item_);
    const QPixmap icon =
        buildIcons8Icon(look.asset, selected ? look.selectedGlyph : look.glyph, 22, color, devicePixelRatioF());
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(selected ? QFont::Bold : QFont::DemiBold);
    const QFontMetrics metrics(font);
    const QSizeF iconSize = icon.deviceIndependentSize();
    // Icon, a 2 pixel gap and one text line are centred as a block. In an item 60 high, with an
    // icon of 22 and a text line of 13, the block is 37 and starts at 11.5.
    const double contentHeight = iconSize.height() + 2 + metrics.height();
    const double top = (height() - contentHeight) / 2.0;
    painter.drawPixmap(QPointF((width() - iconSize.width()) / 2.0, top), icon);
    painter.setFont(font);
    painter.setPen(color);
    const QRect label(4, qRound(top + iconSize.height() + 2), width() - 8, metrics.height());
    painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(text(), Qt::ElideRight, label.width()));
}

MobileBottomBar::MobileBottomBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("mobile-shell-bottom-bar"));
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    for (MobileBottomBarDestination each : kMobileBottomBarDestinations) {
        auto* button = new MobileBottomBarItem(each);
        // The enumerator's value is the slot, and item() reads it back the same way, so the values
        // must run from 0 up to the list's size less one.
        items_[static_cast<std::size_t>(each)] = button;
        layout->addWidget(button, 1);
        // Captured by value below, since this local is gone by the time a click arrives.
        const std::optional<NavDestination> destination = bottomItemLook(each).destination;
        connect(button, &QAbstractButton::clicked, this, [this, destination] {
            if (destination) {
                Q_EMIT destinationSelected(*destination);
            } else {
                Q_EMIT menuPressed();
            }
        });
    }
    // Labels are set through item(), so this has to follow the loop that fills items_.
    retranslate();
}

// Several sections can resolve to one item. Every item is told its state, which clears the earlier
// selection without having to remember it.
void MobileBottomBar::setCurrent(NavDestination destination) {
    const MobileBottomBarDestination selected = resolveMobileBottomBarDestination(destination);
    for (MobileBottomBarDestination each : kMobileBottomBarDestinations) item(each)->setSelected(each == selected);
}

void MobileBottomBar::retranslate() {
    for (MobileBottomBarDestination each : kMobileBottomBarDestinations) {
        const std::optional<NavDestination> destination = bottomItemLook(each).destination;
        item(each)->setLabel(destination ? localizedDestinationLabel(*destination) : tr("Menu"));
    }
}

void MobileBottomBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintShellBarSurface(painter, rect(), ShellBarEdge::top);
}

void MobileBottomBar::changeEvent(QEvent* event) {
    // Qt sends this event when a translator is installed or removed, which keeps the labels in
    // step with the language while the bar is open.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
