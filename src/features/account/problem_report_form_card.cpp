/*
 * Presents the problem report form as a card with two halves, one asking the user to sign in and
 * one for writing and sending a report. Input goes to the controller, and showState() copies its
 * state back into the widgets. The text field and buttons last as long as the card, while the
 * image area and the message panels are rebuilt by showAttachments() and showPanels(), each of
 * which remembers what it last showed and returns early if nothing changed. Pointers into a
 * rebuilt part must be reset with it.
 */
#include "features/account/problem_report_form_card.h"

#include "features/account/problem_report_attachment_tile.h"
#include "features/account/problem_report_parts.h"
#include "features/settings/settings_page_parts.h"
#include "state/account/problem_report_controller.h"
#include "ui/cards/content_card.h"
#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/box_look.h"
#include "ui/theme/sized_font.h"
#include "ui/theme/theme_installer.h"
#include "ui/views/adaptive_info_panel.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/text/app_text_field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

// The rounded area that picks images while none are held; a click, Space or Enter picks.
class EvidencePickArea final : public QWidget {
public:
    // picking is fixed for the life of the area: it decides between spinner and glyph and whether
    // input is accepted. The card creates a new area when the state changes.
    EvidencePickArea(bool picking, std::function<void()> onPick, QWidget* parent)
        : QWidget(parent), picking_(picking), onPick_(std::move(onPick)) {
        setObjectName(QStringLiteral("ProblemReportPickArea"));
        // While picking, the area cannot take focus, which showAttachments() checks before it
        // moves focus here.
        setFocusPolicy(picking ? Qt::NoFocus : Qt::StrongFocus);
        if (!picking) setCursor(Qt::PointingHandCursor);
        const ColorScheme scheme = installedColorScheme();
        setBoxLook(*this, {Qt::transparent, scheme.outlineVariant, 16});
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 16, 16, 16);
        row->setSpacing(12);
        if (picking) {
            row->addWidget(new MediaProcessingLoadingIndicator(24, {}, {}, this), 0, Qt::AlignVCenter);
        } else {
            auto* glyph = new QLabel(this);
            glyph->setPixmap(materialIcon(u"add_photo_alternate_outlined", scheme.primary).pixmap(28, 28));
            row->addWidget(glyph, 0, Qt::AlignVCenter);
        }
        QLabel* text = settingsCardText(14, false, this);
        text->setText(
            picking ? ProblemReportTexts::tr("Processing...")
                    : ProblemReportTexts::tr("Tap here to add PNG or JPEG screenshots or photos. Evidence "
                                             "images are optional."));
        // A plain QWidget has no text of its own for assistive tools, so the visible sentence also
        // serves as its name.
        setAccessibleName(text->text());
        row->addWidget(text, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The release must fall inside the area, so dragging off it before letting go cancels the
        // click.
        if (!picking_ && rect().contains(event->position().toPoint())) onPick_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool activates =
            event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (activates && !picking_) {
            onPick_();
            return;
        }
        // Other keys, and the activating ones while picking, go to the base class, which leaves
        // them to the parent widget.
        QWidget::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(installedColorScheme().primary, 2));
        // The inset of 1 keeps the whole 2 wide line inside the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 15, 15);
    }

private:
    bool picking_;
    std::function<void()> onPick_;
};

// "Processing..." beside a small spinner.
QWidget* processingRow(QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(new MediaProcessingLoadingIndicator(18, {}, {}, row));
    QLabel* text = settingsCardText(14, true, row);
    text->setText(ProblemReportTexts::tr("Processing..."));
    line->addWidget(text, 1);
    return row;
}

}  // namespace

// Both halves are built whatever the sign-in state and showState() chooses the visible one, so
// signing in or out does not rebuild the text field.
ProblemReportFormCard::ProblemReportFormCard(ProblemReportController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ProblemReportFormCard"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    QLabel* title = problemReportTitle(16, content);
    title->setText(ProblemReportTexts::tr("Send problem report"));
    column->addWidget(title);
    column->addSpacing(8);
    QLabel* explanation = settingsCardText(14, true, content);
    explanation->setText(
        ProblemReportTexts::tr("Describe what went wrong, what you expected instead, and add screenshots if "
                               "they help. Keep one report "
                               "focused on one problem so support can close it cleanly."));
    column->addWidget(explanation);
    column->addSpacing(16);
    signedOut_ = buildSignedOut();
    column->addWidget(signedOut_);
    signedIn_ = buildSignedIn();
    column->addWidget(signedIn_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ContentCard(content));
    // Has to come last, since it uses the description, counter, send button and both columns made
    // by the build methods.
    showState();
}

QWidget* ProblemReportFormCard::buildSignedOut() {
    // Created without a parent; the constructor adds it to the content's layout, which gives it
    // one.
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(problemReportPanel(
        u"lock_outline", ProblemReportTexts::tr("Sign in first"),
        ProblemReportTexts::tr("Problem reports are tied to a signed-in account so support can "
                               "review the right user and close the issue later."),
        part));
    signIn_ = problemReportButton(QStringLiteral("login"), ButtonRole::filled, part);
    signIn_->setObjectName(QStringLiteral("ProblemReportSignInButton"));
    signIn_->setText(ProblemReportTexts::tr("Go to sign in"));
    connect(signIn_, &QPushButton::clicked, this, &ProblemReportFormCard::signInRequested);
    column->addWidget(signIn_, 0, Qt::AlignLeft);
    return part;
}

// Builds the lasting parts of the form. The images and panels are left out here and only get empty
// columns, which showState() fills.
QWidget* ProblemReportFormCard::buildSignedIn() {
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    AppTextField::Options field;
    // Starts from the state's text, so a new card over an existing controller shows the
    // description already written, and the first showState() finds nothing to replace.
    field.initialValue = controller_.state().description;
    field.decoration.outlined = true;
    field.decoration.alignLabelWithHint = true;
    field.decoration.labelText = ProblemReportTexts::tr("What problem are you seeing?");
    field.decoration.hintText = ProblemReportTexts::tr(
        "Explain the bug, the screen involved, what you expected, and what happened instead.");
    field.minLines = 6;
    field.maxLines = 10;
    field.inputMethodHints = Qt::ImhMultiLine;
    description_ = new AppTextField(std::move(field), part);
    description_->setObjectName(QStringLiteral("ProblemReportDescription"));
    // Tab moves on to the images and buttons, as everywhere else on the page.
    description_->plainTextEdit()->setTabChangesFocus(true);
    // Sends each edit to the controller, which holds the description that showState() compares
    // with the field.
    connect(description_, &AppTextField::textChanged, this,
            [this](const QString& text) { controller_.setDescription(text); });
    column->addWidget(description_);
    column->addSpacing(16);

    auto* heading = new QHBoxLayout;
    auto* images = new QLabel(ProblemReportTexts::tr("Evidence images"), part);
    images->setFont(sizedFont(images->font(), 14, QFont::DemiBold));
    heading->addWidget(images, 1);
    counter_ = new QLabel(part);
    counter_->setObjectName(QStringLiteral("ProblemReportCounter"));
    heading->addWidget(counter_);
    column->addLayout(heading);
    column->addSpacing(8);
    // This column holds one widget at a time, the current attachments_; the one after it holds the
    // panels, so each can be replaced without disturbing the rest of the form.
    attachmentsColumn_ = new QVBoxLayout;
    attachmentsColumn_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(attachmentsColumn_);
    panelsColumn_ = new QVBoxLayout;
    panelsColumn_->setContentsMargins(0, 0, 0, 0);
    panelsColumn_->setSpacing(0);
    column->addLayout(panelsColumn_);
    column->addSpacing(16);

    auto* buttons = new QWidget(part);
    // A flow layout lets the buttons wrap onto another line when the card is narrow.
    auto* flow = new FlowLayout(buttons, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    send_ = problemReportButton(QStringLiteral("bug_report_outlined"), ButtonRole::filled, buttons);
    send_->setObjectName(QStringLiteral("ProblemReportSendButton"));
    connect(send_, &QPushButton::clicked, this, [this] { controller_.submitReport(); });
    flow->addWidget(send_);
    auto* bottomAdd = problemReportButton(QStringLiteral("image_outlined"), ButtonRole::outlined, buttons);
    bottomAdd->setObjectName(QStringLiteral("ProblemReportBottomAddButton"));
    bottomAdd->setText(ProblemReportTexts::tr("Add"));
    connect(bottomAdd, &QPushButton::clicked, this, &ProblemReportFormCard::pick);
    flow->addWidget(bottomAdd);
    column->addWidget(buttons);
    return part;
}

void ProblemReportFormCard::pick() { controller_.pickAttachments(); }

// The tiles sit one level deeper, inside a flow container, which the recursive findChildren()
// reaches. The list is empty while no image is held, and its pointers are valid only until the
// next rebuild.
QList<ProblemReportAttachmentTile*> ProblemReportFormCard::tiles() const {
    return attachments_ ? attachments_->findChildren<ProblemReportAttachmentTile*>()
                        : QList<ProblemReportAttachmentTile*>();
}

void ProblemReportFormCard::showState() {
    const ProblemReportPageState& state = controller_.state();
    signedOut_->setVisible(!state.signedIn);
    signedIn_->setVisible(state.signedIn);
    // Typed text has already gone to the controller, so it normally equals the state and the field
    // is left alone. Only a text that differs is written, which avoids resetting the field under
    // the user's cursor.
    if (description_->text() != state.description) description_->setText(state.description);
    // Reads as held/allowed; two drafts give "2/" followed by the limit.
    counter_->setText(QString::number(state.drafts.size()) + QLatin1Char('/') +
                      QString::number(kProblemReportAttachmentLimit));
    send_->setEnabled(state.sendEnabled());
    send_->setText(state.submitting ? ProblemReportTexts::tr("Sending report...")
                                    : ProblemReportTexts::tr("Send report"));
    showAttachments();
    showPanels();
}

// Replaces the whole image area when the drafts or the picking flag have changed. Edits to the
// description alone stop at the comparison, so typing does not recreate the tiles or decode their
// pictures again.
void ProblemReportFormCard::showAttachments() {
    const ProblemReportPageState& state = controller_.state();
    ShownAttachments next{state.drafts, state.picking};
    if (shownAttachments_ == next) return;
    shownAttachments_ = std::move(next);
    // Has to be asked before the delete, since the focused widget may be one of those about to go.
    // With no focus widget the answer is false.
    const bool hadFocus = attachments_ && attachments_->isAncestorOf(QApplication::focusWidget());
    delete attachments_;
    // Both pointed into the widget just deleted, and only one of them is set again below: the
    // empty area without drafts, the add button with them.
    emptyArea_ = nullptr;
    add_ = nullptr;
    attachments_ = new QWidget(signedIn_);
    auto* column = new QVBoxLayout(attachments_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QWidget* focusNext = nullptr;
    if (state.drafts.isEmpty()) {
        emptyArea_ = new EvidencePickArea(
            state.picking, [this] { pick(); }, attachments_);
        column->addWidget(emptyArea_);
        focusNext = emptyArea_;
    } else {
        auto* tiles = new QWidget(attachments_);
        auto* flow = new FlowLayout(tiles, 12, 12);
        flow->setContentsMargins(0, 0, 0, 0);
        for (int index = 0; index < state.drafts.size(); ++index) {
            auto* tile = new ProblemReportAttachmentTile(state.drafts[index], state.picking, tiles);
            // The index is fixed when the tile is made and holds only for this list of drafts.
            // After draft 0 of three is removed, the rebuild gives the remaining two new tiles
            // with indexes 0 and 1.
            connect(tile, &ProblemReportAttachmentTile::viewRequested, this,
                    [this, index] { Q_EMIT viewRequested(index); });
            connect(tile, &ProblemReportAttachmentTile::removeRequested, this,
                    [this, index] { controller_.removeAttachment(index); });
            flow->addWidget(tile);
        }
        column->addWidget(tiles);
        // With images already held, the tiles stay visible during a pick and this row reports the
        // progress; without any, the empty area shows its own spinner.
        if (state.picking) column->addWidget(processingRow(attachments_));
        add_ = problemReportButton(QStringLiteral("add_photo_alternate_outlined"), ButtonRole::outlined,
                                   attachments_);
        add_->setObjectName(QStringLiteral("ProblemReportAddButton"));
        add_->setText(state.picking ? ProblemReportTexts::tr("Processing...")
                                    : ProblemReportTexts::tr("Add"));
        add_->setEnabled(!state.picking);
        connect(add_, &QPushButton::clicked, this, &ProblemReportFormCard::pick);
        column->addWidget(add_, 0, Qt::AlignLeft);
        focusNext = add_;
    }
    attachmentsColumn_->addWidget(attachments_);
    // Returns keyboard focus to the area if it was there before the rebuild. During a pick neither
    // candidate qualifies: the empty area has no focus policy and the add button is disabled.
    if (hadFocus && focusNext && focusNext->focusPolicy() != Qt::NoFocus && focusNext->isEnabled())
        focusNext->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the message panels when the limit flag or the validation text has changed; either, both
// or neither may be shown.
void ProblemReportFormCard::showPanels() {
    const ProblemReportPageState& state = controller_.state();
    const bool limit = state.openLimitReached();
    // The finished message is kept and compared, not the error code, so the same error in another
    // language also counts as a change.
    const std::optional<QString> validation = state.validationError
                                                  ? std::optional<QString>(problemReportValidationMessage(
                                                        *state.validationError, controller_.malayTexts()))
                                                  : std::nullopt;
    // panelsShown_ lets the first call through even if the values happen to equal the initial
    // ones.
    if (panelsShown_ && limit == shownLimit_ && validation == shownValidation_) return;
    panelsShown_ = true;
    shownLimit_ = limit;
    shownValidation_ = validation;
    // takeAt() hands over the item, and a layout does not own its widgets, so both are deleted.
    // Spacing items have no widget, and deleting null does nothing. With both panels shown the
    // loop runs four times: spacing, panel, spacing, panel.
    while (QLayoutItem* item = panelsColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old panels are gone, and a panel that is not needed now must leave its pointer null.
    limitPanel_ = nullptr;
    validationPanel_ = nullptr;
    if (limit) {
        // The gap is added with the panel and not to the form itself, so an empty column takes no
        // extra space.
        panelsColumn_->addSpacing(16);
        limitPanel_ = problemReportPanel(
            u"hourglass_disabled_outlined", ProblemReportTexts::tr("Open report limit reached"),
            ProblemReportTexts::tr("This account already has two open problem reports. Wait for "
                                   "support to close one before sending another."),
            signedIn_);
        limitPanel_->setObjectName(QStringLiteral("ProblemReportLimitPanel"));
        panelsColumn_->addWidget(limitPanel_);
    }
    // Independent of the limit check, so this panel comes below the limit panel when both apply.
    if (validation) {
        panelsColumn_->addSpacing(16);
        validationPanel_ = problemReportPanel(u"info_outline", ProblemReportTexts::tr("Before sending"),
                                              *validation, signedIn_);
        validationPanel_->setObjectName(QStringLiteral("ProblemReportValidationPanel"));
        panelsColumn_->addWidget(validationPanel_);
    }
}

}  // namespace sk
