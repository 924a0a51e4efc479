#include "features/fill/class_selector/class_selector_typing_menu.h"

#include "features/fill/class_selector/class_selector_in_place_typing.h"
#include "features/fill/class_selector/class_selector_texts.h"

#include <QMenu>

#include <utility>

namespace sk {

void popUpTypingMenu(ClassSelectorInPlaceTyping& typing, QWidget& parent, const QPoint& at) {
    auto* menu = new QMenu(&parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [&](const QString& text, QKeySequence::StandardKey edit) {
        // The key is shown beside the text, as a line edit's menu shows it, but is no shortcut of
        // the menu's: the keys reach the typing already.
        const QString key = QKeySequence(edit).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(key.isEmpty() ? text : text + u'\t' + key);
        action->setEnabled(typing.canPerform(edit));
        QObject::connect(action, &QAction::triggered, &parent, [&typing, edit] { typing.perform(edit); });
    };
    add(ClassSelectorTexts::undo(), QKeySequence::Undo);
    add(ClassSelectorTexts::redo(), QKeySequence::Redo);
    menu->addSeparator();
    add(ClassSelectorTexts::cut(), QKeySequence::Cut);
    add(ClassSelectorTexts::copy(), QKeySequence::Copy);
    add(ClassSelectorTexts::paste(), QKeySequence::Paste);
    add(ClassSelectorTexts::deleteText(), QKeySequence::Delete);
    menu->addSeparator();
    add(ClassSelectorTexts::selectAll(), QKeySequence::SelectAll);
    menu->popup(at);
}

}  // namespace sk
