#pragma once

#include "ui/widgets/icons/line_glyph.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace sk {

enum class EmptyStateVariant { centered, card, contentCard };

// What a list with nothing to show says: a large faded icon over a title and a message, with an
// optional "+" action button (and, in a modular list, an optional upload button below it), framed
// by the variant: `centered` inset 24; `card` inside a card inset 24 both inside and around it;
// `contentCard` inside a content card with 24 inside. A plain empty state in a content card never
// shows its action; a modular one does. A modular state that fills the viewport sits in the middle
// of the space it is given, 9 in from the sides.
class EmptyState final : public QWidget {
    Q_OBJECT
public:
    struct Action {
        QString label;
        std::function<void()> run;
        bool isComplete() const { return !label.isEmpty() && run; }
    };
    struct Options {
        LineGlyph icon = LineGlyph::folderOpen;
        QString title;
        QString message;
        Action action;
        EmptyStateVariant variant = EmptyStateVariant::centered;
        bool modular = false;
        bool fillsViewport = false;  // modular only
        Action secondaryAction;      // modular only
        QString materialIcon;        // a Material icon's name shown instead of `icon`; empty: `icon`
        LineGlyph actionIcon = LineGlyph::plus;
    };

    explicit EmptyState(Options options, QWidget* parent = nullptr);

    // Whether the state shows a button for the primary (the secondary) action.
    static bool showsAction(const Options& options);
    static bool showsSecondaryAction(const Options& options);

    QPushButton* actionButton() const { return action_; }
    QString message() const;
    void setMessage(const QString& message);
    QPushButton* secondaryActionButton() const { return secondary_; }

private:
    QWidget* buildColumn(const Options& options);

    QLabel* message_ = nullptr;
    QPushButton* action_ = nullptr;
    QPushButton* secondary_ = nullptr;
};

// The state of a searched list that the search leaves empty: `title`, what the search holds (set
// with showSearchMiss) and a "Clear Search" button that runs `clearSearch`. So a search typed long
// ago, or one that a delete left with nothing to find, says why the list is empty.
EmptyState::Options searchMissOptions(QString title, std::function<void()> clearSearch);
void showSearchMiss(EmptyState& state, const QString& search);

// Puts `made` into the stack where `slot` was (at the end when there was none), shown when `slot`
// was, and lets the old state go: for states rebuilt in a new language.
void replaceEmptyState(QStackedWidget& stack, EmptyState*& slot, EmptyState* made);

}  // namespace sk
