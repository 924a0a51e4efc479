#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace sk {

class AppTextField;

// The four labels of a Class Selector or a Fields List, in two rows of two: the number column's
// and the name column's headings, then the answer's and the note's. Each reports every change as
// typed; show() brings them to stored texts, leaving alone the one being typed in. The owner sets
// their labels and hints, and again on a change of language.
class SlotLabelInputs final : public QWidget {
    Q_OBJECT
public:
    enum class Label { number, name, field, note };
    struct Texts {
        QString number, name, field, note;
    };

    explicit SlotLabelInputs(std::function<void(Label, const QString&)> onTyped, QWidget* parent = nullptr);

    void show(const Texts& texts);
    AppTextField* field(Label label) const;

private:
    AppTextField* number_;
    AppTextField* name_;
    AppTextField* field_;
    AppTextField* note_;
};

// Shows `text` in a field that its section writes from, unless the teacher is typing in it (its
// input has the focus) or it shows that text already. The change is not reported as typing.
void showUnlessTyping(AppTextField& field, const QString& text);

}  // namespace sk
