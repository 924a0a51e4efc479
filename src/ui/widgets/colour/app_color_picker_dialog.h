#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QButtonGroup;
class QHBoxLayout;
class QTabWidget;

namespace sk {

class ColorSwatchButton;

// The program's colour picker: Material primary and accent swatches, black and white, a colour
// wheel, and the colours tried since it opened. Every pick becomes the pending choice, which OK
// returns.
class AppColorPickerDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSwatchSize = 36;  // round: the corner radius is half of it
    static constexpr int kWheelDiameter = 170;
    static constexpr int kMaxRecentColors = 6;

    AppColorPickerDialog(const QColor& start, const QString& title, QWidget* parent = nullptr);

    QColor pendingColor() const { return pending_; }
    QList<QColor> recentColors() const { return recent_; }
    QTabWidget* pages() const { return pages_; }
    // Makes a colour the pending choice, as picking it in any page does.
    void pick(const QColor& color);

private:
    QWidget* swatchPage(const QList<QColor>& colors);
    void markSwatches();
    void showRecentColors();

    QColor pending_;
    QList<QColor> recent_;
    QTabWidget* pages_;
    QList<ColorSwatchButton*> swatches_;
    QHBoxLayout* recentRow_;
};

// Opens the picker on `color` (the palette's primary colour when invalid) and returns the chosen
// colour, or an invalid colour when the user cancels, however many colours were tried.
QColor showAppColorPickerDialog(QWidget* parent, const QColor& color, const std::function<QString()>& title);

}  // namespace sk
