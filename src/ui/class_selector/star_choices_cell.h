#pragma once

#include "domain/schema/class_selector/star_choices.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>

namespace sk {

class StarChoiceSquareButton;
class StarChoicesMenu;

// The answer cell of a star-choices slot: a 50 px square (as wide as it is laid out with
// `fullWidth`) showing the chosen option's symbol in its outline colour, or a star outline in the
// empty colour when nothing (or nothing known) is chosen. A click, Space, Enter or F4 opens the
// radial menu of the options (StarChoicesMenu), on the chosen option's page with
// `openOnSelectedPage`, and picked() reports the id picked there, once per pick and never
// otherwise (the chosen one again too). Closing the menu gives the focus back to the cell.
// Without options the cell is shown but inert and announced as disabled.
class StarChoicesCell final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QList<ClassSelectorStarChoiceOption> options;
        std::optional<QString> value;  // the chosen option's id
        std::optional<std::uint32_t> emptyOutlineColorValue;  // none: the theme's outline-variant colour
        bool showAllOptions = false;
        bool openOnSelectedPage = false;
        bool fullWidth = false;
    };

    explicit StarChoicesCell(Options options, QWidget* parent = nullptr,
                             const AnimationSeams& seams = AnimationSeams::system());
    ~StarChoicesCell() override;

    void setValue(const std::optional<QString>& value);
    void setOptions(const QList<ClassSelectorStarChoiceOption>& options);
    const std::optional<QString>& value() const { return options_.value; }

    StarChoiceSquareButton* square() const { return square_; }
    // The open menu; null while it is closed.
    StarChoicesMenu* menu() const;
    void openMenu();

signals:
    void picked(const QString& optionId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    Options options_;
    AnimationSeams seams_;
    StarChoiceSquareButton* square_;
    QPointer<StarChoicesMenu> menu_;
};

}  // namespace sk
