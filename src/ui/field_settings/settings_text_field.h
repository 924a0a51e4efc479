#pragma once

class QHBoxLayout;
class QWidget;

namespace sk {

class AppTextField;
class SettingsTextController;

// The outlined text field of field settings, without texts yet (its owner sets the label and hint
// with setLabelAndHint, and again on a change of language). With a controller it is bound to it;
// a single-line field then gives up the focus on Enter, which lets the card commit it. Multi-line
// fields grow with their text from one line to three.
AppTextField* makeSettingsTextField(SettingsTextController* controller, bool multiLine, QWidget* parent);

// Two fields side by side in equal halves, 12 apart, for the owner's column.
QHBoxLayout* settingsFieldPair(QWidget* start, QWidget* end);

}  // namespace sk
