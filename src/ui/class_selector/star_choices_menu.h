#pragma once

#include "domain/schema/class_selector/star_choices.h"
#include "ui/class_selector/star_choices_menu_geometry.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace sk {

class Clock;
class StarChoiceSquareButton;

// The radial menu of a star choices cell: a frameless popup over the cell's window in which the
// options fan out as squares on an arc to the left of the cell (StarChoicesMenuGeometry), one page
// at a time with the pager square last. It springs open in 220 ms on an ease-out-back curve, the
// squares growing out of the cell along their rays; the pager turns the page in 220 ms, the new
// page fading and sliding in from the right while the old one fades out. Both run on the frames
// and clock of the animation seams.
//
// A click on an option, or Enter or Space on it, reports picked() with its id (the chosen one
// too) and closes the menu; a click anywhere else closes it without a pick. From the keyboard the
// arrows move along the arc (Home and End to its ends), Enter or Space on the pager and Page Down
// turn to the next page (the last leads back to the first), Page Up to the one before, and Escape
// closes without a pick. The menu deletes itself when it closes.
class StarChoicesMenu final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QList<ClassSelectorStarChoiceOption> options;
        std::optional<QString> selectedValue;
        bool showAllOptions = false;
        int initialPage = 0;
    };

    // `anchorRect` is the cell's square in the coordinates of `window`.
    StarChoicesMenu(QWidget* window, const QRectF& anchorRect, Options options, const AnimationSeams& seams);
    ~StarChoicesMenu() override;

    const StarChoicesMenuGeometry& geometryInWindow() const { return geometry_; }
    int currentPage() const { return page_; }
    int pageCount() const { return pageCount_; }
    // The squares of the current page, in arc order, and their keys.
    const QList<StarChoiceSquareButton*>& squares() const { return squares_; }
    QStringList squareKeys() const;
    // Turns the page as the pager does.
    void showNextPage();

signals:
    void picked(const QString& optionId);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildPage(int page, int focusIndex);
    void turnTo(int page, bool focusPager);
    void moveFocusBy(int step);
    void focusSquare(int index);
    int focusedIndex() const;
    void step();
    void layoutSquares(const QList<StarChoiceSquareButton*>& squares, const QList<double>& angles, double slide,
                       double fade);
    double elapsedMs(qint64 sinceMicros) const;

    Options options_;
    int pageCount_;
    int page_;
    StarChoicesMenuGeometry geometry_;
    const Clock* clock_;
    std::unique_ptr<FrameTicker> ticker_;
    qint64 openedMicros_ = 0;
    std::optional<qint64> pageTurnMicros_;
    double openProgress_ = 0;  // on the spring curve: overshoots 1 a little
    QList<StarChoiceSquareButton*> squares_;
    QList<double> angles_;
    QList<StarChoiceSquareButton*> leaving_;
    QList<double> leavingAngles_;
    bool reported_ = false;
};

}  // namespace sk
