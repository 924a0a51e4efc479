/*
 * Builds a modal dialog with one pressable row per sort option and hands back the value of the row
 * pressed. A click stores that row's own copy of the value in chosen_ and then accepts the dialog,
 * so choose() can read chosen() once the modal run reports Accepted. Rows look up the installed
 * colour scheme each time they paint, while the heading and window title are set again on a
 * language change.
 */
#include "ui/lists/modular_sort_sheet.h"

#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/desktop/desktop_seam.h"
#include "ui/widgets/icons/material_icon.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace sk {
namespace {

// One choice: its icon, its label and, when chosen, a check mark; a row you tab to and press.
class SortSheetRow final : public QAbstractButton {
public:
    SortSheetRow(ToolbarSortOption option, bool selected, QWidget* parent)
        : QAbstractButton(parent), option_(std::move(option)), selected_(selected) {
        setText(option_.label);
        setAccessibleName(option_.label);
        // The chosen look comes from selected_, fixed for the row's life, so a press only reports
        // clicked and toggles no checked state.
        setCheckable(false);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(48);
    }
    QSize sizeHint() const override { return {280, 48}; }

protected:
    void paintEvent(QPaintEvent*) override {
        const ColorScheme scheme = installedColorScheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (hasFocus() || underMouse()) {
            QColor hover = scheme.onSurface;
            // Focus wins over hover: a row with both gets the stronger 0.12 tint.
            hover.setAlphaF(hasFocus() ? 0.12 : 0.06);
            painter.fillRect(rect(), hover);
        }
        const QRectF icon(16, height() / 2.0 - 12, 24, 24);
        paintMaterialIcon(painter, option_.icon, icon, selected_ ? scheme.primary : scheme.onSurfaceVariant);
        painter.setFont(sizedFont(font(), 15, selected_ ? QFont::DemiBold : QFont::Normal));
        painter.setPen(selected_ ? scheme.primary : scheme.onSurface);
        // The label starts at 56, 16 past the icon that ends at 40, and stops 48 short of the
        // right edge to clear the check mark. In a row 280 wide the text has 176, ending at 232,
        // and the check mark covers 240 to 264.
        painter.drawText(QRect(56, 0, width() - 56 - 48, height()), Qt::AlignLeft | Qt::AlignVCenter, option_.label);
        if (selected_) paintMaterialIcon(painter, QStringLiteral("check"), QRectF(width() - 40, height() / 2.0 - 12, 24, 24), scheme.primary);
    }

private:
    ToolbarSortOption option_;
    bool selected_;
};

}  // namespace

ModularSortSheet::ModularSortSheet(std::vector<ToolbarSortOption> options, QVariant selected, QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(0);
    heading_ = new QLabel(this);
    heading_->setFont(sizedFont(heading_->font(), 16, QFont::DemiBold));
    heading_->setContentsMargins(16, 0, 16, 12);
    column->addWidget(heading_);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    // The sheet lives only while it is asked, so the theme's divider colour is read once.
    QPalette dividerColors = divider->palette();
    dividerColors.setColor(QPalette::WindowText, installedColorScheme().outlineVariant);
    divider->setPalette(dividerColors);
    column->addWidget(divider);
    column->addSpacing(8);
    for (ToolbarSortOption& option : options) {
        // Copied before the option is moved into the row, since the comparison and the click
        // handler both still need the value afterwards.
        const QVariant value = option.value;
        auto* row = new SortSheetRow(std::move(option), value == selected, this);
        connect(row, &QAbstractButton::clicked, this, [this, value] {
            // Set before accept(), which ends the modal run that choose() waits on.
            chosen_ = value;
            accept();
        });
        column->addWidget(row);
        rows_.push_back(row);
    }
    // Without options there is no row to focus; otherwise the first row gets it, whichever one is
    // selected.
    if (!rows_.empty()) rows_.front()->setFocus();
    retranslate();
}

std::optional<QVariant> ModularSortSheet::choose(DesktopSeam& desktop, QWidget* parent,
                                                 std::vector<ToolbarSortOption> options, const QVariant& selected) {
    ModularSortSheet sheet(std::move(options), selected, parent);
    // Nullopt stands for a sheet closed without a choice, so it stays distinct from a chosen
    // option whose QVariant is itself invalid.
    if (desktop.runModal(sheet) != QDialog::Accepted) return std::nullopt;
    return sheet.chosen();
}

void ModularSortSheet::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void ModularSortSheet::retranslate() {
    setWindowTitle(tr("Sort"));
    heading_->setText(tr("Sort"));
}

}  // namespace sk
