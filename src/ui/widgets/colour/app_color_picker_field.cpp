#include "ui/widgets/colour/app_color_picker_field.h"

#include "ui/colour/color_values.h"
#include "ui/widgets/colour/app_color_picker_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace sk {
namespace {

QIcon colorPreview(const QColor& color, const QPalette& palette) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(color.isValid() ? QBrush(color) : QBrush(Qt::NoBrush));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    return QIcon(pixmap);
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
    showColor();
}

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
    if (self && chosen.isValid()) setColor(chosen);
}

void AppColorPickerField::showColor() {
    if (noneChip_) noneChip_->setChecked(!color_.isValid());
    chooseButton_->setIcon(colorPreview(color_, palette()));
    hexLabel_->setVisible(color_.isValid());
    hexLabel_->setText(formatColorHex(color_));
}

}  // namespace sk
