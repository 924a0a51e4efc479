/*
 * Shows the PDF and Excel option cards of the export sheet and connects them to the
 * RecordExportController. User changes go from the switches and the text field straight to the
 * controller's setters, and refresh() carries the controller's state back to visibility and switch
 * positions. Switches are set silently on the way back, so a refresh is not taken for a user's
 * choice. Both cards exist from the start and are only shown or hidden.
 */
#include "features/records/widgets/record_export_option_cards.h"

#include "features/records/widgets/record_export_controller.h"
#include "ui/cards/content_card.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/widgets/buttons/switch_button.h"
#include "ui/widgets/text/app_text_field.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace sk {

namespace {

constexpr QMargins kOptionsCardPadding(16, 14, 16, 14);

// A card with its title above `rows`.
ContentCard* optionsCard(QLabel*& title, std::initializer_list<QWidget*> rows, QWidget* parent) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    title = dialogText({}, DialogTextStyle::entryTitle, content);
    column->addWidget(title);
    for (QWidget* row : rows) column->addWidget(row);
    return new ContentCard(content, kOptionsCardPadding, parent);
}

}  // namespace

// The whole row acts as the switch, hence the hand cursor on all of it. The inner switch's toggled
// signal is passed on as the row's own, so users of the row need not know the button inside.
ExportOptionSwitch::ExportOptionSwitch(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = dialogText({}, DialogTextStyle::body, this);
    subtitle_ = dialogText({}, DialogTextStyle::small, this);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    switch_ = new SwitchButton(QString(), this);
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
    connect(switch_, &SwitchButton::toggled, this, &ExportOptionSwitch::toggled);
}

void ExportOptionSwitch::setTexts(const QString& title, const QString& subtitle) {
    title_->setText(title);
    subtitle_->setText(subtitle);
    // The switch is created with an empty label, so the row's texts are also given to it as
    // accessible name and description; otherwise assistive tools would have no words for it.
    switch_->setAccessibleName(title);
    switch_->setAccessibleDescription(subtitle);
}

void ExportOptionSwitch::setChecked(bool on) {
    // Blocks the switch's signals until the function returns, so a value set from code does not
    // come back as toggled and reach the controller's setter.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(on);
}

void ExportOptionSwitch::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only inside the row, so dragging out before letting go leaves the switch
    // alone. Other buttons and outside releases get the default handling.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // Uses click() rather than setChecked() above, since this is a user action and toggled
        // must be emitted.
        switch_->click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

RecordExportOptionsView::RecordExportOptionsView(RecordExportController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    pdf_ = buildPdfCard();
    xlsx_ = buildXlsxCard();
    column->addWidget(pdf_);
    column->addWidget(xlsx_);
    // Both cards must be built before these two calls, which use the widgets of either card. The
    // state is read once here; the constructor does not connect to the controller's changed
    // signal.
    retranslate();
    refresh();
}

ContentCard* RecordExportOptionsView::buildPdfCard() {
    summaryPage_ = new ExportOptionSwitch;
    AppTextField::Options field;
    field.decoration.outlined = true;
    field.decoration.dense = true;
    organization_ = new AppTextField(std::move(field));
    connect(summaryPage_, &ExportOptionSwitch::toggled, &controller_, &RecordExportController::setIncludeSummaryPage);
    // The text goes one way only: refresh() never writes the name back into the field, so the
    // typing position is not disturbed.
    connect(organization_, &AppTextField::textChanged, &controller_, &RecordExportController::setOrganizationName);
    ContentCard* card = optionsCard(pdfTitle_, {summaryPage_, organization_}, this);
    card->setObjectName(QStringLiteral("PdfOptionsCard"));
    return card;
}

ContentCard* RecordExportOptionsView::buildXlsxCard() {
    headerStyling_ = new ExportOptionSwitch;
    sheetPerTemplate_ = new ExportOptionSwitch;
    summarySheet_ = new ExportOptionSwitch;
    connect(headerStyling_, &ExportOptionSwitch::toggled, &controller_, &RecordExportController::setIncludeHeaderStyling);
    connect(sheetPerTemplate_, &ExportOptionSwitch::toggled, &controller_, &RecordExportController::setSheetPerTemplate);
    connect(summarySheet_, &ExportOptionSwitch::toggled, &controller_, &RecordExportController::setIncludeSummarySheet);
    ContentCard* card = optionsCard(xlsxTitle_, {headerStyling_, sheetPerTemplate_, summarySheet_}, this);
    card->setObjectName(QStringLiteral("XlsxOptionsCard"));
    return card;
}

QWidget* RecordExportOptionsView::pdfCard() const { return pdf_; }
QWidget* RecordExportOptionsView::xlsxCard() const { return xlsx_; }

void RecordExportOptionsView::refresh() {
    const RecordExportController::State& state = controller_.state();
    const bool batch = controller_.offersBatchOptions();
    // A single record's PDF has no option of its own: the card would be empty.
    const bool showsPdf = state.selectedFormat == ExportFormat::pdf && batch;
    const bool showsXlsx = state.selectedFormat == ExportFormat::xlsx;
    pdf_->setVisible(showsPdf);
    xlsx_->setVisible(showsXlsx);
    // Hides the view itself when neither card applies, as for CSV, or for a PDF of one record.
    setVisible(showsPdf || showsXlsx);
    summaryPage_->setVisible(batch);
    summaryPage_->setChecked(state.includeSummaryPage);
    organization_->setVisible(batch);
    headerStyling_->setChecked(state.includeHeaderStyling);
    // Depends on distinct titles, not on the number of records: three records of one template show
    // the summary sheet switch but not this one. Hidden switches are still kept in step with the
    // state.
    sheetPerTemplate_->setVisible(controller_.offersSheetPerTemplate());
    sheetPerTemplate_->setChecked(state.sheetPerTemplate);
    summarySheet_->setVisible(batch);
    summarySheet_->setChecked(state.includeSummarySheet);
}

void RecordExportOptionsView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

// Sets every text of both cards, at construction and again on each language change. Switch
// positions and the typed name are left as they are.
void RecordExportOptionsView::retranslate() {
    pdfTitle_->setText(tr("PDF Options"));
    summaryPage_->setTexts(tr("Include Summary Page"), tr("Add overview page for batch exports"));
    organization_->setLabelAndHint(tr("Organization Name"), tr("School or organization name (optional)"));
    xlsxTitle_->setText(tr("Excel Options"));
    headerStyling_->setTexts(tr("Include Header Styling"), tr("Bold headers with colored background"));
    sheetPerTemplate_->setTexts(tr("Separate Sheet per Template"),
                                tr("Group records by template on different sheets"));
    summarySheet_->setTexts(tr("Include Summary Sheet"), tr("Add overview sheet for batch exports"));
}

}  // namespace sk
