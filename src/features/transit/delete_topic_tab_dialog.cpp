#include "features/transit/delete_topic_tab_dialog.h"

#include "features/transit/transit_texts.h"

#include <QPushButton>

namespace sk {

std::unique_ptr<QuestionDialog> deleteTopicTabQuestion(const QStringList& lines, QWidget* parent) {
    // The title and the lines read the same in both languages.
    auto dialog = std::make_unique<QuestionDialog>(
        QuestionDialogTexts{QStringLiteral("Delete topic tab?"), lines.join(QLatin1Char('\n')), TransitTexts::cancel(),
                            TransitTexts::deleteAction()},
        parent);
    dialog->confirmButton()->setDefault(false);
    dialog->confirmButton()->setAutoDefault(false);
    dialog->cancelButton()->setDefault(true);
    return dialog;
}

}  // namespace sk
