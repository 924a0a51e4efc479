/*
 * Looks up the wording of the block's labels, buttons and messages through tr() at each call and
 * caches nothing, so a view has to ask again after a language change.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace sk {

// The texts of the fields list block, in the installed language.
class FieldsListTexts {
    // Gives this class tr() without making it a QObject. The name in the brackets is the context
    // the translations are filed under, so changing it would cut the texts off from them.
    Q_DECLARE_TR_FUNCTIONS(FieldsListTexts)
public:
    static QString listLabel() { return tr("List Label"); }
    // "List Item 4": the label of a row added as the fourth.
    static QString listItem(int number) { return tr("List Item %1").arg(number); }
    static QString addRow() { return tr("Add row"); }
    static QString editRowLabel() { return tr("Edit row label"); }
    static QString removeRow() { return tr("Remove row"); }
    static QString confirmLabel() { return tr("Confirm"); }
    static QString cancel() { return tr("Cancel"); }
    static QString rowLabel() { return tr("Row label"); }
    static QString notes() { return tr("Notes"); }
    static QString addNote() { return tr("Add note"); }
    static QString addImage() { return tr("Add Image"); }
    // The label goes in after the translation, so a translator can put %1 wherever the sentence
    // needs it.
    static QString setForAllListItems(const QString& label) { return tr("Set \"%1\" for all list items").arg(label); }
    static QString listItemsAtOnce(int count) { return tr("This will update %1 list items at once.").arg(count); }
    static QString listItemsHaveAnswers() { return tr("There are list items with answers already"); }
    static QString onlyApplyToUnanswered() { return tr("Only Apply To Unanswered List Items"); }
    static QString overwriteAllAnswers() { return tr("Overwrite All List Items' Answers"); }
};

}  // namespace sk
