/*
 * Keeps one optional colour and shows it as a chip state, a button icon and a hexadecimal text.
 * The "none" chip and the picker both go through setColor, which stores the colour, refreshes the
 * row and reports a real change. Only an answer from the picker is also announced by colorPicked.
 */
#include "ui/widgets/colour/app_color_picker_field.h"

#include "ui/colour/color_values.h"
#include "ui/widgets/colour/app_color_picker_dialog.h"
#include "ui/widgets/icons/painted_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace sk {
namespace {

// A round swatch of the colour with a thin rim.
QIcon colorPreview(const QColor& color, const QPalette& palette) {
    const QColor rim = palette.color(QPalette::Mid);
    return paintedIcon(QStringLiteral("swatch:") + color.name(QColor::HexArgb),
                       [color, rim](QPainter& painter, const QRectF& rect, QIcon::Mode) {
                           // The rim grows with the icon: 1 px at a width of 16. An invalid colour
                           // leaves just the rim.
                           painter.setPen(QPen(rim, rect.width() / 16));
                           painter.setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush));
                           painter.drawEllipse(rect.adjusted(0.5, 0.5, -0.5, -0.5));
                       });
}

}  // namespace

AppColorPickerField::AppColorPickerField(QColor color, Options options, QWidget* parent)
    : QWidget(parent), color_(color), options_(std::move(options)) {
    if (!options_.picker) options_.picker = showAppColorPickerDialog;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(12);
    if (options_.allowNone) {
        noneChip_ = new QPushButton(options_.noneLabel);
        noneChip_->setCheckable(true);
        connect(noneChip_, &QPushButton::clicked, this, [this] { setColor({}); });
        row->addWidget(noneChip_, 0, Qt::AlignVCenter);
    }
    chooseButton_ = new QPushButton(options_.chooseLabel);
    connect(chooseButton_, &QPushButton::clicked, this, &AppColorPickerField::choose);
    row->addWidget(chooseButton_, 0, Qt::AlignVCenter);
    hexLabel_ = new QLabel;
    QFont small = hexLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    hexLabel_->setFont(small);
    hexLabel_->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(hexLabel_, 0, Qt::AlignVCenter);
    row->addStretch();
    // Needs the button and the label to exist, so it comes last.
    showColor();
}

// Validity is compared as well because an invalid QColor has the rgba of opaque black; without it,
// going from black to none would not count as a change. The row is refreshed even when nothing
// changed, which checks the chip again after a click on it has toggled it off.
void AppColorPickerField::setColor(const QColor& color) {
    const bool changed = color.isValid() != color_.isValid() || color.rgba() != color_.rgba();
    color_ = color;
    showColor();
    if (changed) Q_EMIT colorChanged(color_);
}

void AppColorPickerField::choose() {
    // The picker runs its own event loop; the field may be closed before it returns.
    QPointer<AppColorPickerField> self(this);
    const QColor chosen = options_.picker(this, color_, options_.title);
    if (!self || !chosen.isValid()) return;
    setColor(chosen);
    // A colorChanged handler may delete the field, so the pointer is tested a second time.
    if (self) Q_EMIT colorPicked(chosen);
}

void AppColorPickerField::showColor() {
    // setChecked does not emit clicked, so this does not lead back into setColor.
    if (noneChip_) noneChip_->setChecked(!color_.isValid());
    chooseButton_->setIcon(colorPreview(color_, palette()));
    hexLabel_->setVisible(color_.isValid());
    hexLabel_->setText(formatColorHex(color_));
}

}  // namespace sk
