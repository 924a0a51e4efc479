#pragma once

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace sk {

class HeaderImageSquare;

// The default picture of a header image block or a footer image slot as the builder edits it:
// the square of `squareSide` px, the note under it, and the pick and remove buttons in a row,
// added to `layout` in that order. Their texts, names and actions are the editor's.
struct BandImagePick {
    HeaderImageSquare* square;
    QLabel* note;
    QPushButton* pick;
    QPushButton* remove;
};

BandImagePick addBandImagePick(QWidget* parent, QVBoxLayout* layout, int squareSide);

}  // namespace sk
