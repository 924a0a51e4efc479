/*
 * Builds the pieces the student dialogs share: the photo buttons, the text and colour fields, the
 * captions and the scrolling part. StudentPhotoButtons makes its buttons once, and showState then
 * switches them all together from the values passed in, so its owner must call it whenever busy,
 * photo or camera changes. The free functions each make one configured widget, and
 * studentDialogScroll must come last, on content that is already filled.
 */
#include "features/students/widgets/student_dialog_parts.h"

#include "ui/loading/media_processing_loading_indicator.h"
#include "ui/theme/theme_installer.h"
#include "ui/widgets/buttons/button_role.h"
#include "ui/widgets/colour/app_color_picker_field.h"
#include "ui/widgets/icons/material_icon.h"
#include "ui/widgets/layout/flow_layout.h"
#include "ui/widgets/scroll/app_silky_single_child_scroll_view.h"
#include "ui/widgets/text/app_text_field.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <QPushButton>

namespace sk {
namespace {

QPushButton* photoButton(const QString& text, ButtonRole role, QStringView icon, const QColor& iconColor,
                         QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    applyButtonRole(*button, role);
    // Buttons in a QDialog are auto-default, so without this Enter in a text field could press a
    // photo button.
    button->setAutoDefault(false);
    button->setIcon(materialIcon(icon, iconColor));
    button->setIconSize(QSize(18, 18));
    return button;
}

}  // namespace

StudentPhotoButtons::StudentPhotoButtons(bool withCapture, QString busyLabel, QWidget* parent)
    : QWidget(parent), busyLabel_(std::move(busyLabel)) {
    const ColorScheme scheme = installedColorScheme();
    // The buttons wrap to a second row where a language's labels do not fit one.
    auto* row = new FlowLayout(this, 8, 8);
    row->setContentsMargins(0, 0, 0, 0);
    addImage_ = photoButton(tr("Add Image"), ButtonRole::tonal, u"photo_library", scheme.onSecondaryContainer, this);
    row->addWidget(addImage_);
    // Without capture `capture_` stays null, which showState checks before using it.
    if (withCapture) {
        capture_ = photoButton(tr("Capture Image"), ButtonRole::outlined, u"photo_camera", scheme.primary, this);
        row->addWidget(capture_);
    }
    remove_ = photoButton(tr("Remove Image"), ButtonRole::outlined, u"delete", scheme.primary, this);
    row->addWidget(remove_);
    // Over the gallery icon while busy.
    busy_ = new MediaProcessingLoadingIndicator(16, scheme.onSecondaryContainer, busyLabel_, addImage_);
    // A child of the gallery button, so it moves and hides with it. It is placed in showState,
    // since the button has no laid-out height yet.
    busy_->hide();
}

void StudentPhotoButtons::showState(bool busy, bool hasImage, bool cameraOffered) {
    addImage_->setEnabled(!busy);
    if (capture_) capture_->setEnabled(!busy && cameraOffered);
    remove_->setVisible(hasImage);
    remove_->setEnabled(!busy);
    addImage_->setIcon(busy ? QIcon() : materialIcon(u"photo_library", installedColorScheme().onSecondaryContainer));
    // With an empty `busyLabel_` the button reads "Add Image" in both states, and just the
    // indicator shows that work is running.
    if (!busyLabel_.isEmpty()) addImage_->setText(busy ? busyLabel_ : tr("Add Image"));
    if (busy) {
        // Where the icon was: the text keeps its place, so the button keeps its width.
        addImage_->setIcon(materialIcon(u"photo_library", Qt::transparent));
        // Centred from the current height on each call: a button 40 pixels high with an indicator
        // of 16 gives y = 12.
        busy_->move(14, (addImage_->height() - busy_->height()) / 2);
    }
    busy_->setVisible(busy);
}

// Qt reports a widget as visible when its ancestors are shown too, so this is false before the
// window is shown, even after a busy showState.
bool StudentPhotoButtons::showsBusy() const { return busy_->isVisible(); }

AppTextField* studentTextField(const QString& label, const QString& hint, const QString& value, bool autofocus,
                               QWidget* parent) {
    AppTextField::Options options;
    options.initialValue = value;
    options.decoration.labelText = label;
    options.decoration.hintText = hint;
    options.decoration.outlined = true;
    options.autofocus = autofocus;
    return new AppTextField(std::move(options), parent);
}

// A free function has no tr() of its own, so the texts are translated in the context of
// StudentPhotoButtons. Moving them to another context would lose their translations.
AppTextField* studentCodeField(const QString& code, QWidget* parent) {
    return studentTextField(StudentPhotoButtons::tr("Student Code (Optional)"), StudentPhotoButtons::tr("e.g., STU001"),
                            code, false, parent);
}

AppColorPickerField* studentColorField(const QColor& color, QWidget* parent) {
    AppColorPickerField::Options options;
    // The title is a function, so its text is looked up when it is called; the two labels below
    // are fixed when the field is made.
    options.title = [] { return StudentPhotoButtons::tr("Student Color"); };
    options.noneLabel = StudentPhotoButtons::tr("Default");
    options.chooseLabel = StudentPhotoButtons::tr("Select Color");
    return new AppColorPickerField(color, std::move(options), parent);
}

// `content` must already have its layout, and `dialog` its minimum width, because both are
// measured here.
QWidget* studentDialogScroll(QWidget* content, QWidget* dialog) {
    auto* scroll = new AppSilkySingleChildScrollView(content, {}, dialog);
    scroll->setFrameShape(QFrame::NoFrame);
    const QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // The 200 pixels are kept for what lies outside the scrolling part; 800 stands in for the
    // height when there is no screen at all.
    const int room = (screen ? screen->availableSize().height() : 800) - 200;
    const int width = dialog->minimumWidth() - 48;
    // Wrapping captions and button rows grow taller as they get narrower, so the height is asked
    // for the real width: a dialog of 420 leaves 372.
    const int height = content->layout()->hasHeightForWidth() ? content->layout()->totalHeightForWidth(width)
                                                              : content->sizeHint().height();
    // With 1040 pixels available `room` is 840: content of 600 gets 600, content of 1200 gets 840
    // and scrolls. With 300 available `room` is 100, and the inner max lifts the upper bound to
    // 120, since std::clamp needs it no lower than the lower one.
    scroll->setMinimumHeight(std::clamp(height, 120, std::max(120, room)));
    return scroll;
}

QLabel* studentDialogCaption(const QString& text, bool small, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Keeps markup in a text from being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = label->font();
    font.setPixelSize(small ? 12 : 14);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, installedColorScheme().onSurfaceVariant);
    label->setPalette(palette);
    return label;
}

}  // namespace sk
