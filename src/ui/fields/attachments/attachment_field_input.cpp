/*
 * Joins an attachment controller to its widgets in one column: tiles, add button, counter and
 * empty text. Clicks and tile signals go to the controller; its changed signal comes back to
 * refresh, which redraws everything from the controller's state, and its valueChanged signal goes
 * to the host as a JSON list of hashes. The widgets hold no state of their own that refresh relies
 * on, so it may run at any time once the constructor has built them. New args pass through
 * reconfigure before the redraw.
 */
#include "ui/fields/attachments/attachment_field_input.h"

#include "state/notifications/app_notification_service.h"
#include "ui/fields/attachments/attachment_add_button.h"
#include "ui/fields/attachments/attachment_field_texts.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kCounterPx = 12;
constexpr int kCounterGap = 4;

// Keeps order and duplicates, so attachmentValueHashes reads the same list back.
Json hashesJson(const QStringList& hashes) {
    Json list = Json::array();
    for (const QString& hash : hashes) list.push_back(hash.toStdString());
    return list;
}

QLabel* mutedLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    useMutedText(*label, kCounterPx);
    return label;
}

}  // namespace

// Anything but an array gives an empty list, and items that are not strings are skipped: ["a", 5,
// "a"] becomes "a", "a".
QStringList attachmentValueHashes(const std::optional<Json>& value) {
    QStringList hashes;
    if (!value || !value->is_array()) return hashes;
    for (const Json& item : *value) {
        if (item.is_string()) hashes << QString::fromStdString(item.get<std::string>());
    }
    return hashes;
}

// The order of the member declarations matters here: configOf reads kind_ and recordEntryId_, and
// the controller is handed dialogs_, so those three must be declared before controller_. The
// values are read through this->args() because the parameter has already been moved into the base
// class.
AttachmentFieldInput::AttachmentFieldInput(FieldInputArgs args, const QString& key, AttachmentFieldKind kind,
                                           const QString& recordEntryId, const FieldInputEnvironment& fields,
                                           const AttachmentInputEnvironment& attachments, Look look,
                                           QWidget* parent)
    : FieldInput(std::move(args), key, parent),
      fields_(fields),
      kind_(kind),
      recordEntryId_(recordEntryId),
      dialogs_(*this, fields.desktop, attachments.picker, attachments.viewer),
      controller_(new AttachmentFieldController(attachments.services, dialogs_, configOf(this->args()),
                                                attachmentValueHashes(this->args().value), this)),
      tiles_(new AttachmentTileArea(look.layout, std::move(look.makeStored), std::move(look.makePending), this)),
      add_(new AttachmentAddButton(look.addIcon, attachments.animation, this)),
      count_(mutedLabel(this)),
      empty_(mutedLabel(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The gap lies inside the tile area rather than in the column, so it disappears together with
    // the tiles when the area is hidden.
    tiles_->layout()->setContentsMargins(0, 0, 0, look.gapBelowTiles);
    column->addWidget(tiles_);
    column->addWidget(add_, 0, Qt::AlignLeft);
    count_->setObjectName(QStringLiteral("attachment-count"));
    count_->setContentsMargins(0, kCounterGap, 0, 0);
    column->addWidget(count_);
    empty_->setObjectName(QStringLiteral("attachment-empty"));
    column->addWidget(empty_);

    connect(controller_, &AttachmentFieldController::changed, this, &AttachmentFieldInput::refresh);
    connect(controller_, &AttachmentFieldController::valueChanged, this,
            [this](const QStringList& hashes) { reportChange(hashesJson(hashes)); });
    connect(controller_, &AttachmentFieldController::notice, this, &AttachmentFieldInput::showNotice);
    connect(add_, &QPushButton::clicked, this, [this] {
        reportInteraction();
        controller_->pick();
    });
    connect(tiles_, &AttachmentTileArea::tapped, this, [this](const QString& linkId) {
        reportInteraction();
        controller_->open(linkId);
    });
    connect(tiles_, &AttachmentTileArea::removeRequested, this, [this](const QString& linkId) {
        reportInteraction();
        controller_->remove(linkId);
    });
    connect(tiles_, &AttachmentTileArea::moveRequested, this,
            [this](const QString& linkId, int step) { controller_->moveAttachment(linkId, step); });
    // The controller was built before its signals were connected, so its first state has to be
    // drawn by hand.
    refresh();
}

// As a child of this widget the controller would otherwise be deleted by the base class
// destructor, when the member dialogs_ is already gone. Deleting it here also takes it off the
// child list, so it is not freed twice.
AttachmentFieldInput::~AttachmentFieldInput() {
    // The controller goes first: it uses the dialogs, and its placeholders are cleared now.
    delete controller_;
}

AttachmentFieldConfig AttachmentFieldInput::configOf(const FieldInputArgs& args) const {
    return attachmentFieldConfigFor(args.field, kind_, recordEntryId_, args.mode == FieldDisplayMode::fill);
}

void AttachmentFieldInput::argsUpdated(const FieldInputArgs&) {
    // Config and hashes are handed over together, both from args() and not from the parameter. The
    // refresh that follows makes the redraw independent of whether reconfigure emits changed.
    controller_->reconfigure(configOf(args()), attachmentValueHashes(args().value));
    refresh();
}

void AttachmentFieldInput::refresh() {
    const AttachmentFieldController& controller = *controller_;
    const AttachmentFieldController::State& state = controller.state();
    std::vector<StoredTileFacts> facts;
    for (const AttachmentWithBlob& attachment : state.attachments) {
        facts.push_back({attachment, controller.config().editable, !controller.isLockedDefault(attachment),
                         controller.isDefault(attachment), controller.canReorder()});
    }
    tiles_->showTiles(facts, state.placeholders);
    // Placeholders alone keep the area visible, so the first files show while they are being
    // prepared.
    tiles_->setVisible(!facts.empty() || !state.placeholders.isEmpty());
    add_->setVisible(controller.offersAdd());
    // The label is set before setBusy because a new spinner is placed by the width of the current
    // text.
    add_->setText(AttachmentFieldTexts::addLabel(kind_, !state.attachments.empty()));
    add_->setBusy(state.busy);
    count_->setVisible(controller.showsCount());
    // With 3 slots used and a maximum of 10 this reads "3/10".
    count_->setText(QStringLiteral("%1/%2").arg(controller.usedSlots()).arg(controller.config().maxCount));
    empty_->setVisible(controller.showsEmptyText());
    empty_->setText(AttachmentFieldTexts::emptyText(kind_));
}

void AttachmentFieldInput::showNotice(const AttachmentFieldNotice& notice) {
    fields_.notifications.showWarning(AttachmentFieldTexts::notice(kind_, notice, controller_->config().maxCount));
}

void AttachmentFieldInput::changeEvent(QEvent* event) {
    // The texts are fetched anew on each refresh, so a redraw is enough to switch the language.
    if (event->type() == QEvent::LanguageChange) refresh();
    FieldInput::changeEvent(event);
}

}  // namespace sk
