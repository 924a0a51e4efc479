/*
 * Edits one block of a page header by turning every user action into a complete new block. The
 * controls do not alter the stored block themselves: they build a changed copy and pass it to
 * emitBlock(), which keeps it, updates the card and then signals it. Blocks from outside come in
 * through showBlock(), which updates the card the same way but signals nothing. The editors for
 * the possible field types are all built once, and refresh() shows the one that fits the current
 * type. The block's position at construction settles which controls exist, so some members stay
 * null on a centre card.
 */
#include "features/builder/header_block_editor_card.h"

#include "domain/common/json_reader.h"
#include "features/builder/band_editor_parts.h"
#include "features/builder/band_image_pick.h"
#include "features/builder/custom_header_editing.h"
#include "application/assets/image_asset_store.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/field_settings/option_flag_toggle_row.h"
#include "ui/field_settings/settings_text_field.h"
#include "ui/header_footer/custom_header_texts.h"
#include "ui/header_footer/header_image_square.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/buttons/toggle_text_button.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/text/app_text_field.h"
#include "ui/widgets/text/deferred_text_sync.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

using Position = HeaderContentBlockPosition;
using FieldType = HeaderContentFieldType;
namespace opts = header_options;

constexpr int kImageSide = 120;

// Label and hint are function pointers, so retranslate() can fetch them afresh in the current
// language. A null key sends reads and writes to the block's own label and not to its options.
struct HeaderBoxRow {
    HeaderBox box;
    const char* key;  // none: the block label
    QString (*label)();
    QString (*hint)();
};

// The keys are the member names in the options JSON and need not match the enum names: defaultText
// is kept under "placeholder". They also form the boxes' object names.
const HeaderBoxRow kBoxes[] = {
    {HeaderBox::label, nullptr, &CustomHeaderTexts::blockLabel, &CustomHeaderTexts::blockLabel},
    {HeaderBox::title, "title", &CustomHeaderTexts::headerTitle, &CustomHeaderTexts::addHeaderText},
    {HeaderBox::subtitle, "subtitle", &CustomHeaderTexts::headerSubtitle, &CustomHeaderTexts::headerSubtitle},
    {HeaderBox::text, "text", &CustomHeaderTexts::sideText, &CustomHeaderTexts::addHeaderText},
    {HeaderBox::textboxName, "textboxName", &CustomHeaderTexts::textboxName, &CustomHeaderTexts::textboxNameHint},
    {HeaderBox::hintText, "hintText", &CustomHeaderTexts::hintText, &CustomHeaderTexts::hintTextHint},
    {HeaderBox::defaultText, "placeholder", &CustomHeaderTexts::defaultText, &CustomHeaderTexts::defaultTextHint},
    {HeaderBox::minLength, "minLength", &CustomHeaderTexts::minLength, &noBandText},
    {HeaderBox::maxLength, "maxLength", &CustomHeaderTexts::maxLength, &noBandText},
    {HeaderBox::regexPattern, "regexPattern", &CustomHeaderTexts::regexPattern, &CustomHeaderTexts::regexPatternHint},
    {HeaderBox::subTextboxName, "sub_textboxName", &CustomHeaderTexts::textboxName,
     &CustomHeaderTexts::textboxNameHint},
    {HeaderBox::subHintText, "sub_hintText", &CustomHeaderTexts::hintText, &CustomHeaderTexts::hintTextHint},
    {HeaderBox::subDefaultText, "sub_placeholder", &CustomHeaderTexts::defaultText,
     &CustomHeaderTexts::defaultTextHint},
};

// The enum value is the index, with no search, so kBoxes must keep the order of HeaderBox:
// minLength has the value 7 and its row is at index 7. A box added to the enum needs its row at
// the same place.
const HeaderBoxRow& headerBoxRowOf(HeaderBox box) { return kBoxes[static_cast<int>(box)]; }

// The two length boxes take their own path: digit input hints, a validator, and a separate writer
// in boxEdited().
bool isLength(HeaderBox box) { return box == HeaderBox::minLength || box == HeaderBox::maxLength; }

// Texts and tooltips by the key a toggle has in toggles_. No card has all of them: a centre card
// has no "cameraCapture" and a side card no "sub_required", and toggle() answers null for those.
const BandToggleText kToggleTexts[] = {
    {"displayLabelInExport", &CustomHeaderTexts::displayLabelInExport, &noBandText},
    {"displayDescriptionInExport", &CustomHeaderTexts::displayDescriptionInExport, &noBandText},
    {"required", &CustomHeaderTexts::requiredField, &CustomHeaderTexts::requiredField},
    {"sub_required", &CustomHeaderTexts::requiredField, &CustomHeaderTexts::requiredField},
    {"alphabetsOnly", &CustomHeaderTexts::alphabetsOnly, &CustomHeaderTexts::alphabetsOnlyTooltip},
    {"sub_alphabetsOnly", &CustomHeaderTexts::alphabetsOnly, &CustomHeaderTexts::alphabetsOnlyTooltip},
    {"numbersOnly", &CustomHeaderTexts::numbersOnly, &CustomHeaderTexts::numbersOnlyTooltip},
    {"sub_numbersOnly", &CustomHeaderTexts::numbersOnly, &CustomHeaderTexts::numbersOnlyTooltip},
    {"regexFilterEnabled", &CustomHeaderTexts::regexFilter, &noBandText},
    {"reuse", &CustomHeaderTexts::reuse, &noBandText},
    {"sub_reuse", &CustomHeaderTexts::reuse, &noBandText},
    {"allowUseGroup", &CustomHeaderTexts::allowUseGroup, &noBandText},
    {"sub_allowUseGroup", &CustomHeaderTexts::allowUseGroup, &noBandText},
    {"allowDefaultEdits", &CustomHeaderTexts::allowDefaultEdits, &CustomHeaderTexts::allowDefaultEditsTooltip},
    {"cameraCapture", &CustomHeaderTexts::allowCameraCapture, &CustomHeaderTexts::allowCameraCapture},
};

}  // namespace

// `block` is moved from here, so the body has to read block_ and not the parameter.
HeaderBlockEditorCard::HeaderBlockEditorCard(HeaderContentBlock block, const ImageAssetStore& images,
                                             QWidget* parent)
    : QWidget(parent), block_(std::move(block)), images_(images) {
    setObjectName(QStringLiteral("header-block-editor-") + block_.id);
    // A centre block has a title and a subtitle; a side block has one text and can hold an image
    // instead.
    const bool center = block_.position == Position::center;
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 12, 14, 14);
    main->setSpacing(10);
    heading_ = dialogText({}, DialogTextStyle::emphasis, this);
    main->addWidget(heading_);
    main->addWidget(addBox(HeaderBox::label, this));
    OptionFlagToggleRow* displayLabel = flagRow(this);
    toggles_.insert(QStringLiteral("displayLabelInExport"),
                    displayLabel->add(u"label", {"displayLabelInExport"}));
    main->addWidget(displayLabel);

    typeLabel_ = dialogText({}, DialogTextStyle::small, this);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("header-block-type"));
    // Each entry carries its type as item data, because the list holds just the allowed types and
    // an index need not equal the enum value. The names come later, in retranslate().
    for (const FieldType type : allowedHeaderContentFieldTypes(block_.position))
        type_->addItem({}, static_cast<int>(type));
    typeLabel_->setBuddy(type_);
    main->addWidget(typeLabel_);
    main->addWidget(type_);
    // activated() fires for a choice made by the user and not for setCurrentIndex(), so refresh()
    // can move the selection without starting an edit.
    connect(type_, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        emitBlock(withHeaderFieldType(block_, static_cast<FieldType>(type_->itemData(index).toInt())));
    });

    QVBoxLayout* layout = nullptr;
    // Each call points `layout` at the new column, so a section has to be filled before the next
    // one is begun.
    noneEditor_ = bandEditorColumn(this, &layout);
    noneNote_ = dialogText({}, DialogTextStyle::small, noneEditor_);
    layout->addWidget(noneNote_);
    main->addWidget(noneEditor_);

    labelEditor_ = bandEditorColumn(this, &layout);
    if (center) {
        layout->addWidget(addBox(HeaderBox::title, labelEditor_));
        layout->addWidget(addBox(HeaderBox::subtitle, labelEditor_, 2, 3));
        OptionFlagToggleRow* description = flagRow(labelEditor_);
        // Unlike flags given by key alone, this one brings its own writer and its own test for
        // being on.
        toggles_.insert(QStringLiteral("displayDescriptionInExport"),
                        description->add(u"description", {"displayDescriptionInExport",
                                                           [](Json& options, bool on) {
                                                               opts::writeDisplayDescription(options, on);
                                                           },
                                                           &opts::displayDescriptionOn}));
        layout->addWidget(description);
    } else {
        layout->addWidget(addBox(HeaderBox::text, labelEditor_));
    }
    main->addWidget(labelEditor_);

    textInputEditor_ = bandEditorColumn(this, &layout);
    buildTextInputEditor(layout, textInputEditor_);
    main->addWidget(textInputEditor_);

    // On a centre card imageEditor_ and the other image members stay null, which is why refresh()
    // and retranslate() test for it first.
    if (!center) {
        imageEditor_ = bandEditorColumn(this, &layout);
        buildImageEditor(layout, imageEditor_);
        main->addWidget(imageEditor_);
    }
    main->addStretch(1);

    // refresh() uses the editors, the type list and the regex box unchecked, so it can run only
    // once all of them have been built.
    refresh();
    syncBoxes();
    retranslate();
}

// The stored text goes in as the initial value before textChanged is connected, so filling a new
// box does not count as an edit. A box is registered under its HeaderBox value; adding the same
// one twice would replace the first in the map.
AppTextField* HeaderBlockEditorCard::addBox(HeaderBox which, QWidget* parent, int minLines, int maxLines) {
    AppTextField::Options options;
    options.decoration.outlined = true;
    options.initialValue = storedText(which);
    options.minLines = minLines;
    options.maxLines = maxLines;
    if (isLength(which)) {
        options.inputMethodHints = Qt::ImhDigitsOnly;
        const char* key = headerBoxRowOf(which).key;
        // Reads block_ when it runs, so a length is checked against the current options and not
        // those at construction. The captured key points into the static table and so outlives the
        // box.
        options.validator = [this, key](const QString& text) -> std::optional<QString> {
            if (opts::lengthTextIsValid(block_.field.options, key, text)) return std::nullopt;
            return CustomHeaderTexts::lengthProblem();
        };
    }
    auto* field = new AppTextField(std::move(options), parent);
    field->setObjectName(QStringLiteral("box-") +
                         (headerBoxRowOf(which).key ? QLatin1String(headerBoxRowOf(which).key) : QLatin1String("label")));
    connect(field, &AppTextField::textChanged, this, [this, which](const QString& text) { boxEdited(which, text); });
    boxes_.insert(which, field);
    return field;
}

OptionFlagToggleRow* HeaderBlockEditorCard::flagRow(QWidget* parent) {
    // The row supplies an edit of the options and this callback turns it into a new block.
    // Remembering the row in flagRows_ is what lets refresh() bring its toggles up to date.
    auto* row = new OptionFlagToggleRow(
        [this](const FieldOptionsEdit& edit, bool) { emitBlock(withHeaderOptions(block_, edit)); }, parent);
    flagRows_.append(row);
    return row;
}

void HeaderBlockEditorCard::buildTextInputEditor(QVBoxLayout* layout, QWidget* parent) {
    const bool center = block_.position == Position::center;
    const QColor muted = palette().color(QPalette::PlaceholderText);
    auto requiredToggle = [&](const QString& key) {
        auto* toggle = new ToggleTextButton(materialIcon(u"check_circle", muted), {}, {}, parent);
        toggle->setFocusPolicy(Qt::StrongFocus);
        toggles_.insert(key, toggle);
        return toggle;
    };
    if (center) {
        auto* heading = dialogText({}, DialogTextStyle::emphasis, parent);
        // Both headings end up in one list, and this property tells retranslate() which text each
        // of them gets.
        heading->setProperty("headerHeading", QStringLiteral("title"));
        headings_.append(heading);
        layout->addWidget(heading);
    }
    // This "required" is a member of the block's field, not an option, so it cannot live in a flag
    // row. The click flips the stored value, and refresh() then shows the result. The subtitle's
    // counterpart further down is an ordinary option, "sub_required".
    required_ = requiredToggle(QStringLiteral("required"));
    connect(required_, &QAbstractButton::clicked, this,
            [this] { emitBlock(withHeaderFieldRequired(block_, !block_.field.required)); });
    layout->addWidget(required_, 0, Qt::AlignLeft);
    layout->addWidget(addBox(HeaderBox::textboxName, parent));
    layout->addLayout(settingsFieldPair(addBox(HeaderBox::hintText, parent), addBox(HeaderBox::defaultText, parent)));
    // box() therefore answers null for both lengths on a centre card.
    if (!center)
        layout->addLayout(settingsFieldPair(addBox(HeaderBox::minLength, parent), addBox(HeaderBox::maxLength, parent)));

    OptionFlagToggleRow* filters = flagRow(parent);
    addFilterToggles(*filters, false);
    layout->addWidget(filters);
    // Built for either kind of card, since refresh() sets its visibility without a null check; it
    // shows while "regexFilterEnabled" is on.
    layout->addWidget(addBox(HeaderBox::regexPattern, parent));
    // What follows is the subtitle's half, which repeats the title's settings under keys starting
    // with "sub_".
    if (!center) return;

    auto* heading = dialogText({}, DialogTextStyle::emphasis, parent);
    heading->setProperty("headerHeading", QStringLiteral("subtitle"));
    headings_.append(heading);
    layout->addWidget(heading);
    OptionFlagToggleRow* subRequired = flagRow(parent);
    toggles_.insert(QStringLiteral("sub_required"), subRequired->add(u"check_circle", {"sub_required"}));
    layout->addWidget(subRequired);
    layout->addWidget(addBox(HeaderBox::subTextboxName, parent));
    layout->addLayout(
        settingsFieldPair(addBox(HeaderBox::subHintText, parent), addBox(HeaderBox::subDefaultText, parent, 1, 3)));
    OptionFlagToggleRow* subFilters = flagRow(parent);
    addFilterToggles(*subFilters, true);
    layout->addWidget(subFilters);
}

void HeaderBlockEditorCard::addFilterToggles(OptionFlagToggleRow& row, bool subtitle) {
    const QString prefix = subtitle ? QStringLiteral("sub_") : QString();
    auto add = [&](QStringView icon, OptionFlag flag) {
        toggles_.insert(QLatin1String(flag.key), row.add(icon, std::move(flag)));
    };
    // Turning one filter on erases the other's key: with "numbersOnly" stored, switching on
    // "alphabetsOnly" removes it. Turning a filter off erases nothing, so both may be off but a
    // switch made here does not leave both on.
    auto exclusive = [](const char* other) {
        return [other](Json& options, bool on) {
            if (on) options.erase(other);
        };
    };
    // The prefix is captured by value because the writer is kept in the flag and runs long after
    // this method has returned. It is empty for the title or side text and "sub_" for the
    // subtitle.
    auto useGroup = [prefix](Json& options, bool on) { opts::writeUseGroup(options, prefix, on); };
    if (subtitle) {
        add(u"text_fields", {"sub_alphabetsOnly", exclusive("sub_numbersOnly")});
        add(u"dialpad", {"sub_numbersOnly", exclusive("sub_alphabetsOnly")});
        add(u"history", {"sub_reuse"});
        add(u"groups", {"sub_allowUseGroup", useGroup});
        return;
    }
    add(u"text_fields", {"alphabetsOnly", exclusive("numbersOnly")});
    add(u"dialpad", {"numbersOnly", exclusive("alphabetsOnly")});
    add(u"code", {"regexFilterEnabled", [](Json& options, bool on) { opts::writeRegexFilter(options, on); }});
    add(u"history", {"reuse"});
    add(u"groups", {"allowUseGroup", useGroup});
}

void HeaderBlockEditorCard::buildImageEditor(QVBoxLayout* layout, QWidget* parent) {
    const QColor muted = palette().color(QPalette::PlaceholderText);
    auto* required = new ToggleTextButton(materialIcon(u"check_circle", muted), {}, {}, parent);
    required->setFocusPolicy(Qt::StrongFocus);
    // "imageRequired" is a name in the map and not an option key. A side card also has the text
    // input's "required" toggle, and using the same key would drop that one from the map. Both
    // toggles write the same field member.
    toggles_.insert(QStringLiteral("imageRequired"), required);
    connect(required, &QAbstractButton::clicked, this,
            [this] { emitBlock(withHeaderFieldRequired(block_, !block_.field.required)); });
    layout->addWidget(required, 0, Qt::AlignLeft);

    const BandImagePick image = addBandImagePick(parent, layout, kImageSide);
    imagePreview_ = image.square;
    imagePreview_->setObjectName(QStringLiteral("header-image-preview"));
    imageNote_ = image.note;
    pick_ = image.pick;
    remove_ = image.remove;
    // The card does not pick anything itself: whoever handles the signal runs the pick and reports
    // its state through showPicking(). The test keeps a second request from going out while one is
    // running.
    connect(pick_, &QPushButton::clicked, this, [this] {
        if (!picking_) Q_EMIT pickImageRequested();
    });
    // No picture handling is needed here: the new block passes through refresh(), which hides this
    // button and has showPicture() update the square.
    connect(remove_, &QPushButton::clicked, this, [this] {
        emitBlock(withHeaderOptions(block_, [](Json& options) { opts::writeImageAsset(options, std::nullopt); }));
    });

    OptionFlagToggleRow* imageFlags = flagRow(parent);
    // Reads as on unless the stored member is exactly false, so the off state has to be present in
    // the options as false.
    toggles_.insert(QStringLiteral("allowDefaultEdits"),
                    imageFlags->add(u"edit", {"allowDefaultEdits",
                                              [](Json& options, bool on) { opts::writeAllowDefaultEdits(options, on); },
                                              [](const Json& options) {
                                                  return jsonMember(options, "allowDefaultEdits") != Json(false);
                                              }}));
    toggles_.insert(QStringLiteral("cameraCapture"), imageFlags->add(u"photo_camera", {"cameraCapture"}));
    layout->addWidget(imageFlags);
}

// Null when the card has no toggle of that name; callers rely on this to skip it.
ToggleTextButton* HeaderBlockEditorCard::toggle(const QString& key) const { return toggles_.value(key); }

QString HeaderBlockEditorCard::storedText(HeaderBox which) const {
    const char* key = headerBoxRowOf(which).key;
    return key ? opts::text(block_.field.options, key) : block_.label;
}

void HeaderBlockEditorCard::boxEdited(HeaderBox which, const QString& text) {
    // The change comes from the card bringing a box to the stored text, not from typing; writing
    // it back would turn a refresh into an edit.
    if (syncing_) return;
    const char* key = headerBoxRowOf(which).key;
    // Lengths skip the comparison with the stored text below, so the box is validated on every
    // change, even when the block stays the same. validate() comes after emitBlock() because the
    // validator reads the options just stored.
    if (isLength(which)) {
        emitBlock(withHeaderOptions(block_, [key, &text](Json& options) { opts::writeLength(options, key, text); }));
        boxes_.value(which)->validate();
        return;
    }
    if (text == storedText(which)) return;
    // The block label is a member of the block, so a copy is changed directly instead of through
    // the options.
    if (!key) {
        HeaderContentBlock next = block_;
        next.label = text;
        emitBlock(next);
        return;
    }
    emitBlock(withHeaderOptions(block_, [key, &text](Json& options) { opts::writeTrimmed(options, key, text); }));
}

// An equal block is dropped, so an edit that leaves the block as it was sends no signal.
void HeaderBlockEditorCard::emitBlock(const HeaderContentBlock& next) {
    if (next == block_) return;
    block_ = next;
    refresh();
    // A change made here (a switch that removes a text with it) comes back from the editor as the
    // block already shown, so the boxes follow it now; the box being typed in is left alone.
    syncBoxes();
    // Sent last, when block_ and the controls already agree. A listener that hands the same block
    // back through showBlock() meets the equality test there, which ends the round trip.
    Q_EMIT blockChanged(block_);
}

// Expects a block of the position the card was built for: the heading, the type list and the set
// of boxes are not rebuilt here.
void HeaderBlockEditorCard::showBlock(const HeaderContentBlock& block) {
    if (block == block_) return;
    block_ = block;
    refresh();
    syncBoxes();
}

void HeaderBlockEditorCard::showPicking(bool picking) {
    // The running pick is a state of the card and not of the block, so it is shown without a
    // signal.
    picking_ = picking;
    refresh();
}

void HeaderBlockEditorCard::syncBoxes() {
    // The texts go in as a function, so they can be read from block_ at the moment of writing.
    // syncing_ goes along so that boxEdited() can tell these writes from typing.
    syncBandBoxes(this, boxes_, [this](HeaderBox which) { return storedText(which); }, syncing_);
}

// Brings everything except the box texts in line with block_ and picking_. It changes no block, so
// it can be repeated at will.
void HeaderBlockEditorCard::refresh() {
    const FieldType type = block_.field.type;
    const Json& options = block_.field.options;
    // Looked up by type and not by index; a type missing from the list gives -1, which leaves the
    // choice empty.
    type_->setCurrentIndex(type_->findData(static_cast<int>(type)));
    noneEditor_->setVisible(type == FieldType::none);
    labelEditor_->setVisible(type == FieldType::label);
    textInputEditor_->setVisible(type == FieldType::textInput);
    if (imageEditor_) imageEditor_->setVisible(type == FieldType::image);
    for (OptionFlagToggleRow* row : flagRows_) row->refresh(options);
    if (required_) required_->setSelected(block_.field.required);
    // Absent on a centre card. On a side card it mirrors the same stored value as required_.
    if (ToggleTextButton* imageRequired = toggle(QStringLiteral("imageRequired")))
        imageRequired->setSelected(block_.field.required);
    boxes_.value(HeaderBox::regexPattern)->setVisible(opts::flagOn(options, "regexFilterEnabled"));
    if (imageEditor_) {
        remove_->setVisible(opts::imageAsset(options).has_value());
        pick_->setEnabled(!picking_);
        // This text depends on the pick state as well as the language, so it is set here and
        // retranslate() calls refresh() to renew it.
        pick_->setText(picking_ ? CustomHeaderTexts::processing() : CustomHeaderTexts::pickImage());
        showPicture();
    }
}

void HeaderBlockEditorCard::showPicture() {
    const std::optional<HeaderImageAsset> asset = opts::imageAsset(block_.field.options);
    // refresh() runs on every accepted edit, each typed character included, so without this test
    // the image would be read and decoded again each time. Both sides start empty, so a block
    // without an image returns here at once.
    if (asset == shownAsset_) return;
    // Noted before the reads, so an asset whose bytes cannot be read is not tried again until a
    // different one is shown.
    shownAsset_ = asset;
    QByteArray bytes;
    // The thumbnail is tried first. With no thumbnail hash, an empty one or a failed read, `bytes`
    // stays empty and the display image is read below by the asset's own hash.
    if (asset && asset->thumbnailSha256 && !asset->thumbnailSha256->isEmpty()) {
        const auto thumbnail = images_.readThumbnailBytes(*asset->thumbnailSha256);
        if (thumbnail.isSuccess()) bytes = thumbnail.value();
    }
    if (asset && bytes.isEmpty()) {
        const auto display = images_.readDisplayBytes(asset->sha256);
        if (display.isSuccess()) bytes = display.value();
    }
    // With no asset, or when neither read succeeded, the empty bytes decode to a null QImage, and
    // that is what the square receives.
    imagePreview_->showPicture(QImage::fromData(bytes));
}

// Gives every control its text, both at the end of construction and after a language change; the
// widgets are created with empty texts.
void HeaderBlockEditorCard::retranslate() {
    const Position position = block_.position;
    heading_->setText(CustomHeaderTexts::positionLabel(position));
    typeLabel_->setText(CustomHeaderTexts::prefixed(position, CustomHeaderTexts::fieldType()));
    type_->setAccessibleName(typeLabel_->text());
    // Only the names change; the item data and the selected entry stay, so no edit results.
    for (int i = 0; i < type_->count(); ++i)
        type_->setItemText(i, CustomHeaderTexts::fieldTypeName(static_cast<FieldType>(type_->itemData(i).toInt())));
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const HeaderBoxRow& row = headerBoxRowOf(it.key());
        it.value()->setLabelAndHint(CustomHeaderTexts::prefixed(position, row.label()), row.hint());
    }
    retranslateBandToggles(kToggleTexts, [this](const QString& key) { return toggle(key); });
    // Set by hand because its map name does not occur in kToggleTexts.
    if (ToggleTextButton* imageRequired = toggle(QStringLiteral("imageRequired"))) {
        imageRequired->setText(CustomHeaderTexts::requiredField());
        imageRequired->setToolTip(CustomHeaderTexts::requiredField());
    }
    for (QLabel* heading : headings_) {
        heading->setText(heading->property("headerHeading").toString() == u"title" ? CustomHeaderTexts::headerTitle()
                                                                                   : CustomHeaderTexts::headerSubtitle());
    }
    noneNote_->setText(CustomHeaderTexts::hiddenNote());
    if (imageEditor_) {
        imageNote_->setText(CustomHeaderTexts::sideImageNote());
        imagePreview_->setPlaceholderText(CustomHeaderTexts::addSquareImage());
        remove_->setText(CustomHeaderTexts::removeImage());
        // Renews the pick button's text, which the lines above leave out.
        refresh();
    }
}

void HeaderBlockEditorCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace sk
