/*
 * Builds the colour picker and runs it modally. Swatches, the wheel and the recent colours all end
 * in pick, which stores the pending colour, updates the recent list, and then refreshes the marks
 * and the recent row. OK and Cancel only close the dialog; showAppColorPickerDialog reads the
 * pending colour afterwards, and only when the dialog was accepted.
 */
#include "ui/widgets/colour/app_color_picker_dialog.h"

#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/colour/color_swatch_button.h"
#include "ui/widgets/colour/color_wheel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace sk {
namespace {

// The Material Design 500 shades, and the A200 shades of the accent colours.
const QList<QColor>& primaryColors() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QList<QColor> colors = {
        QColor(0xF44336), QColor(0xE91E63), QColor(0x9C27B0), QColor(0x673AB7), QColor(0x3F51B5),
        QColor(0x2196F3), QColor(0x03A9F4), QColor(0x00BCD4), QColor(0x009688), QColor(0x4CAF50),
        QColor(0x8BC34A), QColor(0xCDDC39), QColor(0xFFEB3B), QColor(0xFFC107), QColor(0xFF9800),
        QColor(0xFF5722), QColor(0x795548), QColor(0x9E9E9E), QColor(0x607D8B)};
    return colors;
}

const QList<QColor>& accentColors() {
    static const QList<QColor> colors = {
        QColor(0xFF5252), QColor(0xFF4081), QColor(0xE040FB), QColor(0x7C4DFF),
        QColor(0x536DFE), QColor(0x448AFF), QColor(0x40C4FF), QColor(0x18FFFF),
        QColor(0x64FFDA), QColor(0x69F0AE), QColor(0xB2FF59), QColor(0xEEFF41),
        QColor(0xFFFF00), QColor(0xFFD740), QColor(0xFFAB40), QColor(0xFF6E40)};
    return colors;
}

const QList<QColor>& blackAndWhite() {
    static const QList<QColor> colors = {QColor(Qt::black), QColor(Qt::white)};
    return colors;
}

// Compares the 8-bit red, green, blue and alpha. QColor's own equality also looks at the colour
// model, so a wheel colour made from HSV would differ from an RGB swatch that looks the same.
bool sameColor(const QColor& a, const QColor& b) { return a.rgba() == b.rgba(); }

}  // namespace

// The start colour is pending from the beginning but does not count as tried, so the recent row
// stays empty until the first pick. Widgets made here without a parent get one when they are added
// to a tab or when the dialog's layout takes them in.
AppColorPickerDialog::AppColorPickerDialog(const QColor& start, const QString& title, QWidget* parent)
    : QDialog(parent), pending_(start), pages_(new QTabWidget), recentRow_(new QHBoxLayout) {
    setWindowTitle(title);
    setMinimumSize(320, 460);
    setMaximumWidth(360);

    auto* heading = new QLabel(title);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    heading->setFont(headingFont);
    heading->setWordWrap(true);

    pages_->addTab(swatchPage(primaryColors()), tr("Primary"));
    pages_->addTab(swatchPage(accentColors()), tr("Accent"));
    // A tab reads "&" as the mark of its shortcut letter; "&&" shows the sign itself.
    pages_->addTab(swatchPage(blackAndWhite()), tr("Black & White").replace(QLatin1Char('&'), QStringLiteral("&&")));
    auto* wheelPage = new QWidget;
    auto* wheelLayout = new QVBoxLayout(wheelPage);
    auto* wheel = new ColorWheel(kWheelDiameter);
    wheelLayout->addWidget(wheel, 0, Qt::AlignCenter);
    connect(wheel, &ColorWheel::colorPicked, this, &AppColorPickerDialog::pick);
    pages_->addTab(wheelPage, tr("Wheel"));

    recentRow_->setSpacing(8);
    // This stretch stays the last item of the row; showRecentColors counts on it.
    recentRow_->addStretch();

    // Cancel before OK, as in the program's other dialogs.
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Cancel"));
    auto* ok = new QPushButton(tr("OK"));
    cancel->setObjectName(QStringLiteral("colorPickerCancel"));
    ok->setObjectName(QStringLiteral("colorPickerOk"));
    applyButtonRole(*cancel, ButtonRole::text);
    applyButtonRole(*ok, ButtonRole::filled);
    ok->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(pages_, 1);
    layout->addLayout(recentRow_);
    layout->addLayout(buttons);
    // Has to follow the swatch pages, which fill swatches_.
    markSwatches();
}

// Each swatch also goes into swatches_, so the marks are kept across all pages and not only the
// visible one.
QWidget* AppColorPickerDialog::swatchPage(const QList<QColor>& colors) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setSpacing(8);
    constexpr int kColumns = 6;
    for (int i = 0; i < colors.size(); ++i) {
        auto* swatch = new ColorSwatchButton(colors[i], kSwatchSize);
        connect(swatch, &QAbstractButton::clicked, this, [this, swatch] { pick(swatch->color()); });
        swatches_.append(swatch);
        // With 6 columns, the 19th primary colour (i = 18) lands in row 3, column 0.
        grid->addWidget(swatch, i / kColumns, i % kColumns);
    }
    // Gives the spare height to the first row after the swatches, keeping them at the top: 19
    // colours give (19 + 5) / 6 = 4, and rows 0 to 3 are in use.
    grid->setRowStretch(int(colors.size() + kColumns - 1) / kColumns, 1);
    return page;
}

// An equal colour is removed before the new one goes in front, so a repeat moves up instead of
// showing twice: picking C from A, B, C gives C, A, B. Past six colours the oldest drops out.
void AppColorPickerDialog::pick(const QColor& color) {
    pending_ = color;
    recent_.removeIf([&](const QColor& c) { return sameColor(c, color); });
    recent_.prepend(color);
    if (recent_.size() > kMaxRecentColors) recent_.resize(kMaxRecentColors);
    markSwatches();
    showRecentColors();
}

// A click toggles a checkable swatch by itself, so clicking the marked one would clear it; setting
// every state from pending_ puts the mark back.
void AppColorPickerDialog::markSwatches() {
    for (ColorSwatchButton* swatch : swatches_) swatch->setChecked(sameColor(swatch->color(), pending_));
}

void AppColorPickerDialog::showRecentColors() {
    // A recent swatch can be the button being clicked, so it goes once its click is over.
    while (recentRow_->count() > 1) {
        // takeAt hands the item over to the caller, but the swatch is still a child of the dialog.
        // It is hidden at once, because deleteLater leaves it in place until control returns to
        // the event loop.
        QLayoutItem* item = recentRow_->takeAt(0);
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (int i = 0; i < recent_.size(); ++i) {
        // Recent swatches are 36 * 2 / 3 = 24 px wide.
        auto* swatch = new ColorSwatchButton(recent_[i], kSwatchSize * 2 / 3);
        swatch->setChecked(i == 0);
        // The colour is captured by value because the pick it starts reorders recent_.
        connect(swatch, &QAbstractButton::clicked, this, [this, color = recent_[i]] { pick(color); });
        recentRow_->insertWidget(i, swatch);
    }
}

QColor showAppColorPickerDialog(QWidget* parent, const QColor& color, const std::function<QString()>& title) {
    // An invalid colour starts from the highlight of the parent's palette, or of the default
    // palette without a parent. Pressing OK without a pick then returns that highlight.
    const QColor start =
        color.isValid() ? color : (parent ? parent->palette() : QPalette()).color(QPalette::Highlight);
    AppColorPickerDialog dialog(start, title ? title() : QString(), parent);
    return dialog.exec() == QDialog::Accepted ? dialog.pendingColor() : QColor();
}

}  // namespace sk
