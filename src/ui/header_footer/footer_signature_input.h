#pragma once

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QStackedLayout;

namespace sk {

class MediaProcessingLoadingIndicator;
class SignaturePad;
struct FieldInputEnvironment;

// The drawing pad of a footer drawing slot while a form is filled. Its box (180 px, outlined)
// shows "Processing..." while a load, a save or a clear runs, else the pad while the teacher
// draws, else the stored drawing. "Save" stores the drawing as the field's one attachment on the
// record (prepared as a JPEG on white, named "signature-" + field id + ".jpg") and reports its
// SHA-256 as the value; the new drawing is added first and only then are the field's other links
// removed, so a failure keeps the earlier drawing ("Failed to save footer drawing"). The save is
// tracked as "signature:" + record id + ":" + field id in the fill's scope ("record-fill:" +
// record id), so the fill waits for it. "Edit" clears the pad and keeps the stored drawing;
// "Clear" removes every link of the field and reports the empty value once that succeeded. New
// inputs (record, field or value) reload the stored drawing. Every button is reached with Tab.
class FooterSignatureInput final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxHeight = 180;

    // `environment` (its attachment work and notifications) outlives the input.
    explicit FooterSignatureInput(const FieldInputEnvironment& environment, QWidget* parent = nullptr);

    void showInputs(const QString& recordId, const QString& fieldId, const QStringList& value,
                    std::function<void(const QStringList&)> onChanged);

    QCoro::Task<> save();
    QCoro::Task<> clear();
    void edit();

    bool isBusy() const { return busy_; }
    bool isEditing() const { return editing_; }
    bool showsStoredDrawing() const { return !busy_ && !editing_; }
    const QImage& storedDrawing() const { return stored_; }
    SignaturePad* pad() const { return pad_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* editButton() const { return edit_; }
    QPushButton* clearButton() const { return clear_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void load();
    void setBusy(bool busy);
    void refresh();
    void retranslate();
    void notifyFailure();
    // The save after its first steps, tracked.
    QCoro::Task<> storeDrawing(QByteArray png);

    const FieldInputEnvironment& environment_;
    QString recordId_;
    QString fieldId_;
    QString valueKey_;
    std::function<void(const QStringList&)> onChanged_;
    bool shown_ = false;
    bool busy_ = false;
    bool editing_ = true;
    QImage stored_;
    QWidget* box_;
    QStackedLayout* stack_;
    MediaProcessingLoadingIndicator* busyIndicator_;
    SignaturePad* pad_;
    QLabel* drawing_;
    QPushButton* save_;
    QPushButton* edit_;
    QPushButton* clear_;
};

}  // namespace sk
