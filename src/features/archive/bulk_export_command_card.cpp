/*
 * Shows the selection tools of a bulk export: how much is selected, select all, clear, the record
 * format and the export button. The selection, format and export state live in the controller;
 * clicks are passed to it, and refresh redraws the card from it. Nothing here listens to the
 * controller, so the card's owner has to call refresh with the ids now visible after a change. The
 * export button only emits exportRequested and leaves the export to whoever is connected.
 */
#include "features/archive/bulk_export_command_card.h"

#include "features/archive/archive_texts.h"
#include "state/archive/archive_bulk_export_controller.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/popover/app_anchor_dropdown_field.h"
#include "ui/theme/sized_font.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sk {
namespace {

constexpr int kWideCard = 760;
constexpr int kFormatWidth = 260;

// The kind's description, the same in both languages.
QString descriptionOf(ArchivePackageKind kind, bool manualHistory) {
    switch (kind) {
        case ArchivePackageKind::forms:
            return QStringLiteral("Search and select the form templates you want to package into .kfrm archives.");
        case ArchivePackageKind::classes:
            return QStringLiteral("Search and select the classes you want to package into .kcls archives.");
        case ArchivePackageKind::groups:
            return QStringLiteral("Search and select the groups you want to package into .kgrp archives.");
        case ArchivePackageKind::records:
            // manualHistory changes the wording for records alone; the other kinds ignore it.
            return manualHistory ? QStringLiteral("Search and select history records to export in the format you need.")
                                 : QStringLiteral("Search and select saved records to export in the format you need.");
        case ArchivePackageKind::profile:
            return QStringLiteral("Use Data Management to export a .kapp package for your theme, home personalization, "
                                  "and other personal app preferences.");
        case ArchivePackageKind::master: return QStringLiteral("Select the data you want to export.");
    }
    // Reached only by a value that no case covers. As the switch has no default, a compiler can
    // warn when a new kind is left out.
    return {};
}

// Each option carries its ExportFormat as an int in a QVariant. The change callback casts it back,
// and the field's value is set as the same int, so all three must keep to that form.
std::vector<AppAnchorDropdownOption> formatChoices() {
    return {{QVariant::fromValue(int(ExportFormat::vasorec)), ArchiveTexts::tr("Record Archive (.krcd)")},
            {QVariant::fromValue(int(ExportFormat::csv)), QStringLiteral("CSV (.csv)")},
            {QVariant::fromValue(int(ExportFormat::xlsx)), QStringLiteral("Excel (.xlsx)")},
            {QVariant::fromValue(int(ExportFormat::pdf)), QStringLiteral("PDF (.pdf)")}};
}

}  // namespace

BulkExportCommandCard::BulkExportCommandCard(ArchiveBulkExportController& controller, bool manualHistory,
                                             QWidget* parent)
    : QWidget(parent), controller_(controller), manualHistory_(manualHistory) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(6);
    title_ = new QLabel(this);
    title_->setFont(sizedFont(font(), 16, QFont::DemiBold));
    // Set once and not again in retranslate, because this text doesn't change with the language.
    description_ = new QLabel(descriptionOf(controller.kind(), manualHistory), this);
    description_->setWordWrap(true);
    description_->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(title_);
    column->addWidget(description_);

    auto* controls = new QWidget(this);
    auto* flow = new FlowLayout(controls, 8, 8);
    flow->setContentsMargins(0, 6, 0, 0);
    selected_ = new DialogPill(QString(), controls);
    selectAll_ = new QPushButton(controls);
    applyButtonRole(*selectAll_, ButtonRole::outlined);
    clear_ = new QPushButton(controls);
    applyButtonRole(*clear_, ButtonRole::text);
    export_ = new QPushButton(controls);
    applyButtonRole(*export_, ButtonRole::filled);
    export_->setIcon(materialIcon(u"archive", buttonRoleForeground(ButtonRole::filled)));
    flow->addWidget(selected_);
    flow->addWidget(selectAll_);
    flow->addWidget(clear_);
    // Only records offer a choice of format. For other kinds no field is made, which is why every
    // later use tests format_ first.
    if (controller.kind() == ArchivePackageKind::records) {
        format_ = new AppAnchorDropdownField(formatChoices(), int(controller.recordFormat()), {}, controls);
        format_->setOnChanged([this](const QVariant& value) {
            controller_.setRecordFormat(static_cast<ExportFormat>(value.toInt()));
        });
        flow->addWidget(format_);
    }
    flow->addWidget(export_);
    column->addWidget(controls);

    // Reads visibleIds_ at the moment of the click, so it acts on the ids of the latest refresh
    // and not on those known when the card was built.
    connect(selectAll_, &QPushButton::clicked, this, [this] { controller_.toggleAll(visibleIds_); });
    connect(clear_, &QPushButton::clicked, this, [this] { controller_.clearSelection(); });
    connect(export_, &QPushButton::clicked, this, &BulkExportCommandCard::exportRequested);
    // Comes last because it fills in texts on the widgets made above and ends in refresh. No ids
    // are known yet, so Select All stays disabled until the owner passes some.
    retranslate();
}

QString BulkExportCommandCard::selectedText() const { return selected_->text(); }

void BulkExportCommandCard::refresh(const QStringList& visibleIds) {
    // Kept for the Select All click and for retranslate, which has no list of its own and passes
    // this one back in.
    visibleIds_ = visibleIds;
    // Counts the whole selection, not just the visible part: with 5 ids selected and 2 of them
    // visible, the pill still says 5.
    selected_->setText(ArchiveTexts::tr("Selected") + QStringLiteral("  ") +
                       QString::number(controller_.selectedIds().size()));
    // The label and icon depend on the visible ids alone, whereas Clear below depends on the whole
    // selection. A search can therefore show Select All and Clear together.
    const bool untick = controller_.allSelected(visibleIds);
    selectAll_->setText(untick ? ArchiveTexts::tr("Deselect All") : ArchiveTexts::tr("Select All"));
    selectAll_->setIcon(materialIcon(untick ? u"remove_done" : u"done_all", buttonRoleForeground(ButtonRole::outlined)));
    selectAll_->setEnabled(!visibleIds.isEmpty());
    clear_->setVisible(!controller_.selectedIds().isEmpty());
    // Brings the field in line with the controller, which holds the chosen format, also when it
    // was set by other means than this field.
    if (format_) format_->setValue(int(controller_.recordFormat()));
    export_->setText(controller_.isExporting() ? ArchiveTexts::tr("Exporting...") : ArchiveTexts::tr("Export Selected"));
    export_->setEnabled(controller_.canExport());
}

void BulkExportCommandCard::retranslate() {
    title_->setText(ArchiveTexts::tr("Selection Tools"));
    clear_->setText(ArchiveTexts::tr("Clear selection"));
    if (format_) {
        // The labels are translated, so the choices are built again; the refresh below then sets
        // the controller's format on the new list.
        format_->setChoices(formatChoices());
        format_->setLabelAndHint(ArchiveTexts::tr("Export format"), QString());
    }
    refresh(visibleIds_);
}

void BulkExportCommandCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void BulkExportCommandCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The comparison is strict: a card 761 wide gives the field 260, while one exactly 760 wide
    // gives it the full 760.
    if (format_) format_->setFixedWidth(width() > kWideCard ? kFormatWidth : width());
}

}  // namespace sk
