/*
 * Connects one note's image controller to the widgets that show it, an add button and an area of
 * tiles. Clicks and tile gestures go to the controller, and its `changed` and `valueChanged`
 * signals come back to `refresh`, which works out tiles, tab order, button and spinner afresh from
 * the controller's state. No image list is kept here; the only state carried from one refresh to
 * the next is the spinner and whether the button is owed the focus. The controller works through
 * the dialogs held here, so the two must be torn down in that order.
 */
#include "features/fill/class_selector/class_selector_note_images.h"

#include "core/logging/log.h"
#include "features/fill/class_selector/class_selector_texts.h"
#include "state/fields/attachment_field_controller.h"
#include "state/notifications/app_notification_service.h"
#include "ui/colour/scheme_colors.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/fields/attachments/attachment_field_dialogs.h"
#include "ui/fields/attachments/attachment_field_texts.h"
#include "ui/fields/attachments/attachment_input_environment.h"
#include "ui/fields/attachments/attachment_tile_area.h"
#include "ui/fields/attachments/note_card_tiles.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QPointer>
#include <QToolButton>
#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace sk {
namespace {

constexpr int kWrapSpacing = 8;
constexpr int kAddButtonSide = 40;
constexpr int kSpinnerSide = 18;

QString trackerLabelOf(const ClassSelectorNoteImages::Owner& owner) {
    return QStringLiteral("note-image:") + owner.recordEntryId + QLatin1Char(':') + owner.fieldId;
}

AttachmentFieldConfig configOf(const ClassSelectorNoteImages::Owner& owner) {
    AttachmentFieldConfig config;
    config.kind = AttachmentFieldKind::image;
    config.recordEntryId = owner.recordEntryId;
    config.fieldId = owner.fieldId;
    config.maxCount = owner.maxCount;
    config.editable = owner.editable;
    config.trackerLabel = trackerLabelOf(owner);
    // The block hears of a new order only once it is stored.
    config.reportsMovesOnceStored = true;
    return config;
}

// Runs one add to its end; what goes wrong in it is logged, never thrown into the event loop.
QCoro::Task<> addCaught(QPointer<AttachmentFieldController> controller) {
    // The exceptions are caught inside the coroutine because `add` drops the returned task, so
    // nobody would be there to receive one that came out of the `co_await`.
    try {
        auto picking = controller->pick();
        co_await picking;
    } catch (const std::exception& error) {
        log(QStringLiteral("note image add failed"), QStringLiteral("ClassSelectorNoteImages"), LogLevel::warning,
            QString::fromUtf8(error.what()));
    } catch (...) {
        log(QStringLiteral("note image add failed"), QStringLiteral("ClassSelectorNoteImages"), LogLevel::warning);
    }
}

}  // namespace

ClassSelectorNoteImages::ClassSelectorNoteImages(Owner owner, const AttachmentInputEnvironment& attachments,
                                                 DesktopSeam& desktop, AppNotificationService& notifications,
                                                 QWidget& host)
    : QObject(&host),
      notifications_(notifications),
      dialogs_(std::make_unique<AttachmentFieldDialogs>(host, desktop, attachments.picker, attachments.viewer)),
      attachments_(attachments) {
    controller_ = new AttachmentFieldController(attachments.services, *dialogs_, configOf(owner), {}, this);
    add_ = new QToolButton(&host);
    add_->setObjectName(QStringLiteral("class-selector-note-image-add"));
    add_->setFixedSize(kAddButtonSide, kAddButtonSide);
    add_->setIconSize(QSize(22, 22));
    add_->setFocusPolicy(Qt::StrongFocus);
    applyButtonRole(*add_, ButtonRole::tonal);
    // Both factories hold a reference to the environment and are called when the area needs a
    // tile, long after this constructor has returned; that is why the environment has to outlive
    // the widgets.
    list_ = new AttachmentTileArea(
        new FlowLayout(nullptr, kWrapSpacing, kWrapSpacing),
        [&attachments](QWidget* parent) {
            return new ImageAttachmentTile(attachments.services.attachments, attachments.animation, parent);
        },
        [&attachments](QWidget* parent) { return new PendingNoteCardTile(false, attachments.animation, parent); },
        &host);
    list_->setObjectName(QStringLiteral("class-selector-note-images"));

    connect(add_, &QToolButton::clicked, this, &ClassSelectorNoteImages::add);
    connect(controller_, &AttachmentFieldController::changed, this, &ClassSelectorNoteImages::refresh);
    // Reported after each load too: the first one lets an add start.
    connect(controller_, &AttachmentFieldController::valueChanged, this, &ClassSelectorNoteImages::refresh);
    // Connected after `refresh` on the same signal: Qt calls slots in the order of their
    // connection, so whoever listens to `changed` finds the tiles and `hasImages` already up to
    // date.
    connect(controller_, &AttachmentFieldController::valueChanged, this, &ClassSelectorNoteImages::changed);
    connect(controller_, &AttachmentFieldController::notice, this, &ClassSelectorNoteImages::showNotice);
    connect(list_, &AttachmentTileArea::tapped, controller_, &AttachmentFieldController::open);
    connect(list_, &AttachmentTileArea::removeRequested, controller_, &AttachmentFieldController::remove);
    connect(list_, &AttachmentTileArea::moveRequested, controller_,
            [this](const QString& linkId, int step) { controller_->moveAttachment(linkId, step); });
    // Sets the button's icon, tooltip and enabled state and the list's visibility for the state
    // before any signal has arrived.
    refresh();
}

// Members are destroyed before the QObject base deletes its children, so a controller left to its
// parent would outlive `dialogs_`, which it holds by reference.
ClassSelectorNoteImages::~ClassSelectorNoteImages() {
    // The controller uses the dialogs: it goes first.
    delete controller_;
}

// Placeholders count too, so a note whose first image is still being prepared already has images.
bool ClassSelectorNoteImages::hasImages() const {
    const AttachmentFieldController::State& state = controller_->state();
    return !state.attachments.empty() || !state.placeholders.isEmpty();
}

// The button's enabled state dates from the last refresh, so the controller is asked again at the
// click. The coroutine starts at once and runs on by itself after its task is dropped.
void ClassSelectorNoteImages::add() {
    if (!controller_->mayAddNow()) return;
    addCaught(controller_);
}

// Safe to call at any time and as often as wanted: everything is set from the current state, and
// the spinner and the focus change only when the busy state does.
void ClassSelectorNoteImages::refresh() {
    const AttachmentFieldController& controller = *controller_;
    const AttachmentFieldController::State& state = controller.state();
    std::vector<StoredTileFacts> facts;
    for (const AttachmentWithBlob& attachment : state.attachments)
        facts.push_back({attachment, controller.config().editable, true, false, controller.canReorder()});
    list_->showTiles(facts, state.placeholders);
    list_->setVisible(!facts.empty() || !state.placeholders.isEmpty());
    // Tab goes from the add control over the images in their order.
    QWidget* previous = add_;
    // Each link needs the one before it: with tiles A and B this sets add to A, then A to B.
    for (QWidget* tile : list_->storedTiles()) {
        QWidget::setTabOrder(previous, tile);
        previous = tile;
    }

    const SchemeColors colors = SchemeColors::of(add_);
    // A read-only note counts as having room, so its disabled button keeps the plain add label
    // instead of claiming that the maximum is reached.
    const bool room = controller.offersAdd() || !controller.config().editable;
    // The add control goes off while it works; the focus it had comes back after.
    if (state.busy && add_->hasFocus()) refocus_ = true;
    // Must come after the focus check above, since disabling a widget takes its focus away, and
    // before the lines below, which read `isEnabled` for the focus and the icon's colour.
    add_->setEnabled(controller.config().editable && controller.mayAddNow());
    // The flag is tested last, so it is cleared only when the focus can really be given; while the
    // button stays disabled, the flag waits for a later refresh.
    if (!state.busy && add_->isEnabled() && std::exchange(refocus_, false)) add_->setFocus(Qt::OtherFocusReason);
    add_->setToolTip(room ? AttachmentFieldTexts::addLabel(AttachmentFieldKind::image, false)
                          : AttachmentFieldTexts::notice(AttachmentFieldKind::image,
                                                         {AttachmentFieldNoticeKind::maxReached, {}, {}},
                                                         controller.config().maxCount));
    // The button shows only an icon, so a screen reader needs the tooltip's words as its name.
    add_->setAccessibleName(add_->toolTip());
    const bool busy = state.busy;
    add_->setIcon(busy ? QIcon()
                       : materialIcon(u"add_photo_alternate", add_->isEnabled() ? buttonRoleForeground(ButtonRole::tonal)
                                                                        : colors.onSurfaceVariant));
    // Acts only when busy begins or ends: further refreshes during an add keep the same spinner,
    // and its animation is not restarted. It is centred by hand, at (40 - 18) / 2 = 11 from the
    // left and top, and needs its own `show` because its parent may already be visible.
    if (busy && !spinner_) {
        spinner_ = new MediaProcessingLoadingIndicator(kSpinnerSide, colors.primary, ClassSelectorTexts::processing(), add_,
                                                       attachments_.animation);
        spinner_->move((kAddButtonSide - kSpinnerSide) / 2, (kAddButtonSide - kSpinnerSide) / 2);
        spinner_->show();
    } else if (!busy && spinner_) {
        delete spinner_;
        spinner_ = nullptr;
    }
}

// A failed reorder gets this feature's own wording; other kinds share the attachment fields'
// texts, which take the limit for their message.
void ClassSelectorNoteImages::showNotice(const AttachmentFieldNotice& notice) {
    if (notice.kind == AttachmentFieldNoticeKind::reorderFailed)
        return notifications_.showWarning(ClassSelectorTexts::noteImagesNotReordered());
    notifications_.showWarning(AttachmentFieldTexts::notice(AttachmentFieldKind::image, notice, controller_->config().maxCount));
}

}  // namespace sk
