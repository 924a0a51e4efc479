#include "ui/widgets/buttons/button_role.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractButton>
#include <QEvent>

namespace sk {
namespace {

QString cssArgb(const QColor& color) { return color.name(QColor::HexArgb); }

QString styleSheetFor(ButtonRole role, bool toolButton) {
    const ColorScheme s = installedColorScheme();
    QColor fill, text, border;
    switch (role) {
    case ButtonRole::filled: fill = s.primary, text = s.onPrimary, border = s.primary; break;
    case ButtonRole::danger: fill = s.error, text = s.onError, border = s.error; break;
    case ButtonRole::tonal: fill = s.secondaryContainer, text = s.onSecondaryContainer, border = s.secondaryContainer; break;
    case ButtonRole::outlined: fill = Qt::transparent, text = s.primary, border = s.outline; break;
    case ButtonRole::text: fill = Qt::transparent, text = s.primary, border = Qt::transparent; break;
    case ButtonRole::dangerText: fill = Qt::transparent, text = s.error, border = Qt::transparent; break;
    case ButtonRole::dangerOutlined: fill = Qt::transparent, text = s.error, border = s.error; break;
    }
    const QColor hover = fill.alpha() == 0 ? withOpacity(text, 0.08) : blendOver(text, 0.08, fill);
    const QColor disabledFill = fill.alpha() == 0 ? QColor(Qt::transparent) : withOpacity(s.onSurface, 0.12);
    // The focus ring is the button's edge: on a filled button one in the fill's colour would not show.
    const QColor focusRing = fill.alpha() == 0 ? s.primary : s.onSurface;
    const QColor disabledText = withOpacity(s.onSurface, 0.38);
    const QColor disabledBorder = role == ButtonRole::outlined || role == ButtonRole::dangerOutlined ? withOpacity(s.onSurface, 0.12) : disabledFill;
    const QString type = toolButton ? QStringLiteral("QToolButton") : QStringLiteral("QPushButton");
    return QStringLiteral("%1 { background-color: %2; color: %3; border: 1px solid %4; border-radius: %9px;"
                          " padding: %10; min-height: 20px; }\n"
                          "%1:hover { background-color: %5; }\n"
                          "%1:focus { border: 2px solid %6; }\n"
                          "%1:disabled { background-color: %7; color: %8; border-color: %11; }\n")
        .arg(type, cssArgb(fill), cssArgb(text), cssArgb(border), cssArgb(hover), cssArgb(focusRing), cssArgb(disabledFill),
             cssArgb(disabledText), toolButton ? QStringLiteral("8") : QStringLiteral("18"))
        .arg(toolButton ? QStringLiteral("4px") : QStringLiteral("8px 18px"), cssArgb(disabledBorder));
}

// Re-applies the role when the application's look changes. A new theme reaches a button with a
// style sheet of its own as a palette change (the application-wide one stops at the sheet), and
// setting a sheet changes the palette again: an unchanged sheet is left alone to end there.
class ButtonRoleKeeper final : public QObject {
public:
    ButtonRoleKeeper(QAbstractButton& button, ButtonRole role) : QObject(&button), role_(role) {
        setObjectName(kName);
        button.installEventFilter(this);
    }
    static constexpr const char* kName = "ButtonRoleKeeper";
    ButtonRole role_;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
            apply(*static_cast<QAbstractButton*>(watched), role_);
        return false;
    }

    static void apply(QAbstractButton& button, ButtonRole role) {
        const QString sheet = styleSheetFor(role, button.inherits("QToolButton"));
        if (button.styleSheet() != sheet) button.setStyleSheet(sheet);
    }
};

}  // namespace

void applyButtonRole(QAbstractButton& button, ButtonRole role) {
    if (auto* found = button.findChild<QObject*>(ButtonRoleKeeper::kName, Qt::FindDirectChildrenOnly)) {
        static_cast<ButtonRoleKeeper*>(found)->role_ = role;
    } else {
        new ButtonRoleKeeper(button, role);
    }
    ButtonRoleKeeper::apply(button, role);
}

}  // namespace sk
