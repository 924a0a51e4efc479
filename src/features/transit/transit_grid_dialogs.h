#pragma once

#include "ui/dialogs/question_dialog.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace sk {

// The questions the transit grid asks before it writes. Each answers through QDialog's result.

// "Calculate TP automatically?" with "Cancel" and "Confirm", which accepts.
std::unique_ptr<QuestionDialog> calculateTpQuestion(QWidget* parent = nullptr);

// "Existing TP scores found": Cancel (0), "Only Fill Empty Scores" (kOnlyFillEmpty) and the
// filled "Fill & Replace All Scores" (kFillAndReplaceAll), which Enter presses.
inline constexpr int kOnlyFillEmpty = 1;
inline constexpr int kFillAndReplaceAll = 2;
std::unique_ptr<QDialog> tpAutoFillModeDialog(QWidget* parent = nullptr);

// "Delete subtopic" with its lines, "Cancel" and the filled "Confirm"; Enter answers no.
std::unique_ptr<QuestionDialog> deleteSubtopicsQuestion(const QStringList& lines, QWidget* parent = nullptr);

// "Confirm" with "The following columns will be updated:", a "•" line for each staged column's
// label and the closing sentence; "Cancel" and the filled "Confirm", which accepts.
std::unique_ptr<QuestionDialog> bulkColumnEditsQuestion(const QStringList& labels, QWidget* parent = nullptr);

// Titled with the column's label: "Edit subtopic label" (kRenameSubtopic) and "Delete subtopic"
// in the error colour (kDeleteSubtopic); closed otherwise, 0.
inline constexpr int kRenameSubtopic = 1;
inline constexpr int kDeleteSubtopic = 2;
std::unique_ptr<QDialog> subtopicOptionsDialog(const QString& label, QWidget* parent = nullptr);

}  // namespace sk
