#pragma once

#include <QListView>
#include <QStringList>

class QStringListModel;

namespace sk {

// The rows of a text input's suggestion popover: one per suggestion, in order, with 8 px around
// them. The reserved entry kCreateNewClassSuggestion shows an add icon and "Create New Class";
// every other row a subdirectory arrow and its text, plain, on at most two lines. It never takes
// the focus: the text field keeps it and hands Up, Down and Enter on (handleKey).
class TextSuggestionList final : public QListView {
    Q_OBJECT
public:
    explicit TextSuggestionList(QWidget* parent = nullptr);

    void setSuggestions(const QStringList& suggestions);
    QStringList suggestions() const;
    // Up and Down move the highlighted row; Enter and Return choose it. True when the key was used.
    bool handleKey(int key);

    QSize sizeHint() const override;

signals:
    // A row was clicked or chosen from the keyboard.
    void suggestionChosen(const QString& suggestion);

private:
    QStringListModel* model_;
};

// The tallest the suggestion popover grows.
inline constexpr int kSuggestionPopoverMaxHeight = 320;

// Stands for "Create New Class" in a suggestion list; never written into a field.
inline const QString kCreateNewClassSuggestion = QStringLiteral("__create_new_class__");

}  // namespace sk
