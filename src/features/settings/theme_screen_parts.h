#pragma once

#include "application/settings/app_theme_settings.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

namespace sk {

// One of the three theme mode buttons: an icon of 22 over its label, outlined in the primary
// colour on the primary container when selected. Space, Enter or a click presses it, selected or not.
class ThemeModeButton final : public QAbstractButton {
    Q_OBJECT
public:
    ThemeModeButton(AppThemeMode mode, QWidget* parent = nullptr);

    AppThemeMode mode() const { return mode_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppThemeMode mode_;
    bool selected_ = false;
};

// A swatch of one colour of the active scheme, 60 high, its label centred in black or white,
// whichever reads on it.
class ThemeSwatch final : public QWidget {
    Q_OBJECT
public:
    explicit ThemeSwatch(QWidget* parent = nullptr);

    void setSwatch(const QColor& color, const QString& label);
    const QColor& color() const { return color_; }
    const QString& label() const { return label_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QString label_;
};

}  // namespace sk
