#include "ui/widgets/buttons/button_role.h"

#include "ui/theme/color_blend.h"
#include "ui/theme/theme_installer.h"

#include <QAbstractButton>
#include <QEvent>

namespace sk {
namespace {

QString cssArgb(const QColor& color) { return color.name(QColor::HexArgb); }

struct RoleColors {
    QColor fill, text, border;
};

RoleColors roleColors(ButtonRole role, const ColorScheme& s) {
    switch (role) {
    case ButtonRole::filled: return {s.primary, s.onPrimary, s.primary};
    case ButtonRole::danger: return {s.error, s.onError, s.error};
    case ButtonRole::tonal: return {s.secondaryContainer, s.onSecondaryContainer, s.secondaryContainer};
    case ButtonRole::floating: return {s.primaryContainer, s.onPrimaryContainer, s.primaryContainer};
    case ButtonRole::outlined: return {Qt::transparent, s.primary, s.outline};
    case ButtonRole::text: return {Qt::transparent, s.primary, Qt::transparent};
    case ButtonRole::dangerText: return {Qt::transparent, s.error, Qt::transparent};
    case ButtonRole::dangerOutlined: return {Qt::transparent, s.error, s.error};
    case ButtonRole::successOutlined: {
        const QColor green(s.dark ? 0xFF81C784 : 0xFF2E7D32);
        return {Qt::transparent, green, green};
    }
    case ButtonRole::warningOutlined: {
        const QColor orange(s.dark ? 0xFFFFB74D : 0xFFB26A00);
        return {Qt::transparent, orange, orange};
    }
    }
    return {Qt::transparent, s.primary, s.outline};
}

QString styleSheetFor(ButtonRole role, bool toolButton) {
    const ColorScheme s = installedColorScheme();
    const auto [fill, text, border] = roleColors(role, s);
    const QColor hover = fill.alpha() == 0 ? withOpacity(text, 0.08) : blendOver(text, 0.08, fill);
    const bool floating = role == ButtonRole::floating;
    const QColor disabledFill = floating          ? s.surfaceContainerHighest
                                : fill.alpha() == 0 ? QColor(Qt::transparent)
                                                    : withOpacity(s.onSurface, 0.12);
    // The focus ring is the button's edge: on a filled button one in the fill's colour would not show.
    const QColor focusRing = fill.alpha() == 0 ? s.primary : s.onSurface;
    const QColor disabledText = withOpacity(s.onSurface, floating ? 0.42 : 0.38);
    // A button drawn by its outline keeps a faint one while disabled.
    const bool outlinedLook = fill.alpha() == 0 && border.alpha() != 0;
    const QColor disabledBorder = outlinedLook ? withOpacity(s.onSurface, 0.12) : disabledFill;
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

QColor buttonRoleForeground(ButtonRole role) { return roleColors(role, installedColorScheme()).text; }

void applyButtonRole(QAbstractButton& button, ButtonRole role) {
    if (auto* found = button.findChild<QObject*>(ButtonRoleKeeper::kName, Qt::FindDirectChildrenOnly)) {
        static_cast<ButtonRoleKeeper*>(found)->role_ = role;
    } else {
        new ButtonRoleKeeper(button, role);
    }
    ButtonRoleKeeper::apply(button, role);
}

}  // namespace sk
