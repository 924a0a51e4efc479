/*
 * Builds the settings widgets of an attachment field and keeps them in step with the field's
 * options. A widget's callback makes a small edit of the options, write() hands it to the owner's
 * callback, and refresh() sets the widgets from the options it is given. The count, the style and
 * the parsed defaults are assigned only in refresh(), so settleCount() and retranslate() work with
 * the state of the last refresh. The constructor creates the widgets first, then calls
 * retranslate() for the words and refresh() for the values.
 */
#include "ui/field_settings/attachments/attachment_field_settings_section.h"

#include "domain/schema/image_grid_presets.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/attachments/attachment_default_picker.h"
#include "ui/field_settings/attachments/attachment_option_edits.h"
#include "ui/field_settings/attachments/attachment_settings_texts.h"
#include "ui/field_settings/class_selector/settings_count_slider.h"
#include "ui/field_settings/class_selector/settings_toggle.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace sk {

// One flag of the attachment settings and how its toggle reads and flips it.
struct AttachmentToggleRow {
    // Option key in the field's JSON; toggle() also finds a button by it.
    const char* key;
    bool onUnlessFalse;  // on while absent ("allowDefaultEdits", "showFileNamesInExport")
    QStringView icon;
    // Functions instead of finished strings: the rows can be constants, and retranslate() fetches
    // the words anew in the current language.
    QString (*text)();
    QString (*tip)();  // none: no tooltip
};

namespace {

using AttachmentTexts = AttachmentSettingsTexts;

constexpr int kPreviewSize = 72;

// toggles_ and the click callbacks keep pointers to these rows, so the rows must outlive every
// section. As namespace constants they do.
const AttachmentToggleRow kCamera{"cameraCapture", false, u"photo_camera", &AttachmentTexts::allowCameraCapture,
                                   &AttachmentTexts::allowCameraCapture};
const AttachmentToggleRow kDefaultEdits{"allowDefaultEdits", true, u"edit", &AttachmentTexts::allowDefaultEdits,
                                         &AttachmentTexts::allowDefaultEditsTip};
const AttachmentToggleRow kFileNames{"showFileNamesInExport", true, u"badge", &AttachmentTexts::showFileNamesInExport,
                                      &AttachmentTexts::showFileNamesInExportTip};
const AttachmentToggleRow kFullWidth{"pdfImageFullWidth", false, u"fit_screen", &AttachmentTexts::fullWidth,
                                      &AttachmentTexts::fullWidthTip};
const AttachmentToggleRow kCaptions{"captionsEnabled", false, u"comment", &AttachmentTexts::enableImageCaptions,
                                     &AttachmentTexts::enableImageCaptions};
// The file-and-images field shows its toggles without tooltips.
const AttachmentToggleRow kMixedCamera{"cameraCapture", false, u"photo_camera", &AttachmentTexts::allowCameraCapture,
                                        nullptr};
const AttachmentToggleRow kMixedCaptions{"captionsEnabled", false, u"comment", &AttachmentTexts::enableImageCaptions,
                                          nullptr};
const AttachmentToggleRow kMixedDefaultEdits{"allowDefaultEdits", true, u"edit", &AttachmentTexts::allowDefaultEdits,
                                              nullptr};

// The order here is the order in which the buttons are laid out. Any type other than image and
// file gets the file-and-images set.
std::vector<const AttachmentToggleRow*> togglesOf(FormFieldType type) {
    switch (type) {
    case FormFieldType::image: return {&kCamera, &kDefaultEdits, &kFileNames, &kFullWidth, &kCaptions};
    case FormFieldType::file: return {&kDefaultEdits};
    default: return {&kMixedCamera, &kMixedCaptions, &kMixedDefaultEdits};
    }
}

// JSON equality also compares types, so a stored 0 is not false and a stored 1 is not true:
// "allowDefaultEdits": 0 reads as on, "cameraCapture": 1 as off. The flip functions in
// attachment_option_edits judge values the same way; the two must agree, or a click could leave
// the button as it was.
bool toggleIsOn(const AttachmentToggleRow& row, const Json& options) {
    const auto stored = options.find(row.key);
    if (stored == options.end()) return row.onUnlessFalse;
    return row.onUnlessFalse ? *stored != Json(false) : *stored == Json(true);
}

// A null with a lasting address, so refresh() can bind one reference to either this or the stored
// list without copying the list.
const Json kNoDefaults;

std::vector<AppAnchorDropdownOption> displayStyleChoices() {
    return {{QStringLiteral("grid"), AttachmentTexts::grid()}, {QStringLiteral("list"), AttachmentTexts::list()}};
}

// The presets depend on both style and count, so this list has to be built again when either
// changes.
std::vector<AppAnchorDropdownOption> gridTypeChoices(const QString& style, int count) {
    std::vector<AppAnchorDropdownOption> choices;
    for (const ImageGridTypePreset& preset : availableImageGridTypePresets(style, count))
        choices.push_back({preset.id, AttachmentTexts::gridTypeLabel(preset.id)});
    return choices;
}

}  // namespace

AttachmentFieldSettingsSection::AttachmentFieldSettingsSection(const FieldSettingsInputs& inputs, QWidget* parent)
    : FieldSettingsSection(parent),
      type_(inputs.field.type),
      onOptionsChanged_(inputs.onOptionsChanged),
      countSlider_(new SettingsCountSlider(
          kMinAttachmentCount, kMaxAttachmentCount,
          [this](int count) {
              // The edit captures plain values and not the section, so it works on whichever
              // options map the owner applies it to.
              write([type = type_, count](Json& options) { setAttachmentMaxCount(options, type, count); }, true);
          },
          this)),
      defaultsLabel_(dialogText({}, DialogTextStyle::body, this)),
      picker_(new AttachmentDefaultPicker(
          type_, kPreviewSize, [this](const FieldOptionsEdit& edit, bool rebuild) { write(edit, rebuild); },
          inputs.environment, this)) {
    connect(countSlider_->slider(), &QSlider::sliderReleased, this, &AttachmentFieldSettingsSection::settleCount);
    // A slider moved with the keyboard emits no sliderReleased, so eventFilter() watches for the
    // focus leaving it as the second sign of a settled count.
    countSlider_->slider()->installEventFilter(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(countSlider_);
    column->addWidget(defaultsLabel_);
    column->addWidget(picker_);
    // Both dropdowns are created together or not at all, which is why retranslate() tests only
    // displayStyle_.
    if (type_ == FormFieldType::image) {
        displayStyle_ = new AppAnchorDropdownField(displayStyleChoices(), {}, {}, this);
        displayStyle_->setOnChanged([this](const QVariant& chosen) {
            // An invalid variant carries no choice; writing it would store an empty string as the
            // style.
            if (!chosen.isValid()) return;
            write([style = chosen.toString()](Json& options) { setAttachmentDisplayStyle(options, style); }, false);
        });
        // Starts without choices, since they depend on the style and count that refresh() reads.
        gridType_ = new AppAnchorDropdownField({}, {}, {}, this);
        gridType_->setOnChanged([this](const QVariant& chosen) {
            if (!chosen.isValid()) return;
            write([preset = chosen.toString()](Json& options) { options["gridType"] = preset.toStdString(); }, false);
        });
        column->addWidget(displayStyle_);
        column->addWidget(gridType_);
    }
    auto* toggles = new QWidget(this);
    auto* flow = new FlowLayout(toggles, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const AttachmentToggleRow* row : togglesOf(type_)) {
        ToggleTextButton* toggle = makeSettingsToggle(
            row->icon,
            [this, row] {
                write(
                    [row](Json& options) {
                        // Flips the value found in the map at the time of the write, not the state
                        // the button shows. The kind of flag picks the rule: an absent
                        // "allowDefaultEdits" counts as on and becomes false, an absent
                        // "cameraCapture" counts as off and becomes true.
                        if (row->onUnlessFalse)
                            flipOptionOnUnlessFalse(options, row->key);
                        else
                            flipOptionOnWhenTrue(options, row->key);
                    },
                    false);
            },
            toggles);
        flow->addWidget(toggle);
        toggles_.emplace_back(row, toggle);
    }
    column->addWidget(toggles);
    retranslate();
    // Runs last because it uses the slider, the picker, the dropdowns and the toggles created
    // above.
    refresh(inputs);
}

void AttachmentFieldSettingsSection::refresh(const FieldSettingsInputs& inputs) {
    // Keeps no copy of the options: they carry the defaults' bytes, megabytes of them.
    onOptionsChanged_ = inputs.onOptionsChanged;
    const Json& options = inputs.options;
    count_ = attachmentMaxCount(options);
    style_ = attachmentDisplayStyle(options);
    countSlider_->setValue(count_);
    // The key is dereferenced unchecked, so the section must only be made for a type that has a
    // default-attachments key.
    const auto stored = options.find(*defaultAttachmentsOptionKey(type_));
    const Json& defaults = stored == options.end() ? kNoDefaults : *stored;
    // Parsing decodes the attachments, so it runs only when the stored JSON differs.
    // shownDefaults_ starts as null, so a field without defaults skips it on the first refresh
    // too.
    if (defaults != shownDefaults_) {
        shownDefaults_ = defaults;
        parsedDefaults_ = parseDefaultAttachments(defaults, type_);
        picker_->setAttachments(parsedDefaults_, count_);
    } else {
        // The same defaults may still meet a new count, which the picker needs to know.
        picker_->setMaxCount(count_);
    }
    if (type_ == FormFieldType::image) {
        displayStyle_->setValue(style_);
        gridType_->setVisible(shouldShowImageGridTypeSelector(style_, count_));
        gridType_->setChoices(gridTypeChoices(style_, count_));
        const auto gridType = options.find("gridType");
        // An absent grid type is passed as null, and the preset is resolved for the same style and
        // count as the choices above.
        gridType_->setValue(
            resolveImageGridTypePreset(gridType == options.end() ? Json() : *gridType, style_, count_).id);
    }
    for (const auto& [row, toggle] : toggles_) showSettingsToggle(*toggle, toggleIsOn(*row, options));
}

ToggleTextButton* AttachmentFieldSettingsSection::toggle(const char* key) const {
    // Compares the text of the keys, not the pointers, so callers can pass any string with the
    // same characters.
    for (const auto& [row, toggle] : toggles_)
        if (std::string_view(row->key) == key) return toggle;
    return nullptr;
}

// Callbacks come through here instead of capturing the owner's function, so they use the one given
// by the latest refresh.
void AttachmentFieldSettingsSection::write(FieldOptionsEdit edit, bool rebuild) { onOptionsChanged_(edit, rebuild); }

void AttachmentFieldSettingsSection::settleCount() {
    // Only a settled count drops defaults; nothing is written when none are beyond it or would
    // be dropped as unreadable.
    const bool unreadable = shownDefaults_.is_array() && qsizetype(shownDefaults_.size()) != parsedDefaults_.size();
    // With a count of 3 and five parsed defaults the cut is written; with five of five readable
    // and a count of 5 nothing is. If only three of four stored entries parsed, the list is
    // rewritten even at a count of 9.
    if (parsedDefaults_.size() <= count_ && !unreadable) return;
    write([type = type_](Json& options) { cutDefaultAttachmentsToMaxCount(options, type); }, true);
}

bool AttachmentFieldSettingsSection::eventFilter(QObject* watched, QEvent* event) {
    // Only observes the event: the base class still decides whether it is filtered, so the
    // slider's own focus handling goes on.
    if (watched == countSlider_->slider() && event->type() == QEvent::FocusOut) settleCount();
    return FieldSettingsSection::eventFilter(watched, event);
}

void AttachmentFieldSettingsSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    FieldSettingsSection::changeEvent(event);
}

void AttachmentFieldSettingsSection::retranslate() {
    countSlider_->setCaption(AttachmentTexts::maxCount());
    defaultsLabel_->setText(AttachmentTexts::defaultsLabel(type_));
    if (displayStyle_) {
        // The choices hold translated labels, so they are built again along with the captions.
        displayStyle_->setChoices(displayStyleChoices());
        displayStyle_->setLabelAndHint(AttachmentTexts::displayStyle(), {});
        gridType_->setLabelAndHint(AttachmentTexts::gridType(), {});
        gridType_->setChoices(gridTypeChoices(style_, count_));
    }
    for (const auto& [row, toggle] : toggles_) {
        toggle->setText(row->text());
        toggle->setToolTip(row->tip ? row->tip() : QString());
    }
}

}  // namespace sk
