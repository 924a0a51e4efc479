#pragma once

#include "domain/schema/class_selector/star_choices.h"

#include <QList>

namespace sk::test {

// `count` options "o1", "o2"... with the symbols "1", "2"... and the values "Mark 1", "Mark 2"...;
// every third one has its own outline colour.
inline QList<ClassSelectorStarChoiceOption> numberedStarChoices(int count) {
    QList<ClassSelectorStarChoiceOption> options;
    for (int i = 1; i <= count; ++i) {
        ClassSelectorStarChoiceOption option;
        option.id = QStringLiteral("o%1").arg(i);
        option.symbol = QString::number(i);
        option.value = QStringLiteral("Mark %1").arg(i);
        if (i % 3 == 0) option.outlineColorValue = 0xFF2E7D32u;
        options.append(option);
    }
    return options;
}

}  // namespace sk::test
