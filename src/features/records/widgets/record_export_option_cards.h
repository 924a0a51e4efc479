#pragma once

#include <QWidget>

class QLabel;

namespace sk {

class AppTextField;
class ContentCard;
class RecordExportController;
class SwitchButton;

// One option of a format: a title with a line under it and, at the end of the row, its switch. A
// click on the row toggles the switch; Space toggles it from the keyboard.
class ExportOptionSwitch final : public QWidget {
    Q_OBJECT
public:
    explicit ExportOptionSwitch(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& subtitle);
    // Shows the value without reporting it back.
    void setChecked(bool on);
    SwitchButton* toggle() const { return switch_; }

signals:
    void toggled(bool on);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
    SwitchButton* switch_;
};

// The options of the chosen format as the controller holds them: "PDF Options" (the summary page
// and the organisation name, both for two records or more, so the card shows only then) for PDF, "Excel Options" (header styling,
// one sheet per template for two templates or more, the summary sheet for two records or more)
// for XLSX, nothing for the others. Changes go to the controller.
class RecordExportOptionsView final : public QWidget {
    Q_OBJECT
public:
    RecordExportOptionsView(RecordExportController& controller, QWidget* parent = nullptr);

    // Shows the controller's state.
    void refresh();

    QWidget* pdfCard() const;
    QWidget* xlsxCard() const;
    ExportOptionSwitch* summaryPageSwitch() const { return summaryPage_; }
    AppTextField* organizationField() const { return organization_; }
    ExportOptionSwitch* headerStylingSwitch() const { return headerStyling_; }
    ExportOptionSwitch* sheetPerTemplateSwitch() const { return sheetPerTemplate_; }
    ExportOptionSwitch* summarySheetSwitch() const { return summarySheet_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    ContentCard* buildPdfCard();
    ContentCard* buildXlsxCard();
    void retranslate();

    RecordExportController& controller_;
    ContentCard* pdf_;
    ContentCard* xlsx_;
    QLabel* pdfTitle_;
    QLabel* xlsxTitle_;
    ExportOptionSwitch* summaryPage_;
    AppTextField* organization_;
    ExportOptionSwitch* headerStyling_;
    ExportOptionSwitch* sheetPerTemplate_;
    ExportOptionSwitch* summarySheet_;
};

}  // namespace sk
