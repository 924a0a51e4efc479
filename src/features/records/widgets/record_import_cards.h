#pragma once

#include "application/import/import_service.h"
#include <QWidget>

#include <QStringList>

#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QVBoxLayout;

namespace sk {

// "Validation Results": how many records the package holds, how many exist here already and
// how many errors were found, with the first five errors listed and "...and N more errors".
class RecordImportResultsCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListedErrors = 5;

    explicit RecordImportResultsCard(QWidget* parent = nullptr);

    void setFound(int recordCount, int duplicateCount, const QStringList& errors);
    QLabel* recordsRow() const { return records_; }
    QLabel* duplicatesRow() const { return duplicates_; }
    QLabel* errorsRow() const { return errorCount_; }
    // The listed errors, then the line for the rest (hidden when there is none).
    QStringList listedErrors() const;
    QLabel* moreErrorsLine() const { return more_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    int recordCount_ = 0;
    int duplicateCount_ = 0;
    QStringList errors_;
    QLabel* headIcon_;
    QLabel* title_;
    QLabel* records_;
    QWidget* duplicatesLine_;
    QLabel* duplicates_;
    QWidget* errorsLine_;
    QLabel* errorCount_;
    QWidget* errorList_;
    QLabel* errorHeading_;
    std::array<QLabel*, kListedErrors> listed_{};
    QLabel* more_;
};

// "Duplicate Handling": what becomes of the records that exist here already, as three options
// (skip, replace, copies) that the arrow keys move between.
class RecordImportDuplicateCard final : public QWidget {
    Q_OBJECT
public:
    explicit RecordImportDuplicateCard(QWidget* parent = nullptr);

    void setMode(DuplicateMode mode);
    QRadioButton* option(DuplicateMode mode) const { return options_[static_cast<std::size_t>(mode)]; }

signals:
    void modeChosen(DuplicateMode mode);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QLabel* title_;
    QLabel* question_;
    QButtonGroup* group_;
    std::array<QRadioButton*, 3> options_{};
    std::array<QLabel*, 3> descriptions_{};
};

}  // namespace sk
