#pragma once

class QWidget;

namespace sk {

class DesktopSeam;

// "Discard changes?": the question a page with unsaved edits asks through the desktop seam before
// they are lost. "Cancel" (and Escape) keeps the edits; "Discard Changes", filled in the error
// colour, lets them go. Cancel is the default, so Enter keeps the edits too. True only when the
// teacher chose "Discard Changes".
bool askDiscardChanges(DesktopSeam& desktop, QWidget* parent);

}  // namespace sk
