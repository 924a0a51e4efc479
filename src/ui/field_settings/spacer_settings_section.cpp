/*
 * Puts a spacer field's height on a slider with a pixel readout and writes slider moves back to
 * the field's options. refresh passes the stored height through the sanitizer and sets the slider
 * with its signals blocked, so showing a value does not count as editing it. Both directions end
 * in showHeight, which keeps the label, tooltip and accessible description on the same number.
 */
#include "ui/field_settings/spacer_settings_section.h"

#include "domain/schema/layout_sanitizers.h"
#include "ui/dialogs/dialog_parts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cstdint>

namespace sk {
namespace {

constexpr int kLowest = 5;
constexpr int kHighest = 35;

int shownHeight(const Json& options) {
    return sanitizeSpacerHeightPx(options.contains("height") ? options["height"] : Json());
}

QString pixelsText(int pixels) { return QString::number(pixels) + QStringLiteral(" px"); }

}  // namespace

SpacerSettingsSection::SpacerSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      caption_(dialogText({}, DialogTextStyle::body, this)),
      height_(dialogText({}, DialogTextStyle::entryTitle, this)),
      slider_(new QSlider(Qt::Horizontal, this)),
      note_(dialogText({}, DialogTextStyle::small, this)) {
    height_->setWordWrap(false);
    // Raising the minimum to 5 lifts the slider's initial 0 and emits valueChanged, so this must
    // precede the connect below, or building the section would already write a height.
    slider_->setRange(kLowest, kHighest);
    slider_->setSingleStep(1);
    slider_->setPageStep(5);
    slider_->setFocusPolicy(Qt::StrongFocus);
    const FieldOptionsUpdate update = inputs.onOptionsChanged;
    connect(slider_, &QSlider::valueChanged, this, [this, update](int pixels) {
        showHeight(pixels);
        update([pixels](Json& options) { options["height"] = std::int64_t(pixels); }, true);
    });

    auto* heading = new QHBoxLayout;
    heading->addWidget(caption_, 1);
    heading->addWidget(height_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(heading);
    column->addWidget(slider_);
    column->addWidget(note_);
    refresh(inputs);
    retranslate();
}

void SpacerSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    const int pixels = shownHeight(inputs.options);
    // Unblocked, setValue would write the sanitized height back: a stored 50 would become 35 just
    // by being shown. The blocked signal is also why showHeight is called by hand.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(pixels);
    showHeight(pixels);
}

void SpacerSettingsSection::showHeight(int pixels) {
    height_->setText(pixelsText(pixels));
    slider_->setToolTip(pixelsText(pixels));
    slider_->setAccessibleDescription(pixelsText(pixels));
}

void SpacerSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void SpacerSettingsSection::retranslate() {
    caption_->setText(tr("Spacer Height"));
    slider_->setAccessibleName(caption_->text());
    note_->setText(tr("This spacer stays compact in the app and only adds real space in exported or previewed PDFs."));
}

}  // namespace sk
