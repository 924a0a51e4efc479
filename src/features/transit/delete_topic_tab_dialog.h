#pragma once

#include "ui/dialogs/question_dialog.h"

#include <QStringList>

#include <memory>

namespace sk {

// "Delete topic tab?" with the lines that say what goes, "Cancel" and the filled "Delete", which
// accepts. Escape, Enter and Cancel answer no: what cannot be undone is not one Enter away.
std::unique_ptr<QuestionDialog> deleteTopicTabQuestion(const QStringList& lines, QWidget* parent = nullptr);

}  // namespace sk
