#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QToolButton;

namespace sk {

class AppTextField;
class ClassSelectorNoteImages;
class ClassSelectorStudentNoteRow;
class FieldsListBlockController;
class FieldsListRowPanel;
class PlaceholderNoteImageRow;
struct FieldInputEnvironment;

// The editor of a row's label while it is relabelled, under the row's line: an outlined field of
// one to three lines holding the label, a check button that confirms and a close button that
// cancels. Enter confirms, Shift+Enter starts a new line, Escape cancels.
class FieldsListLabelEditor final : public QWidget {
    Q_OBJECT
public:
    explicit FieldsListLabelEditor(QWidget* parent = nullptr);

    void start(const QString& label);
    AppTextField* field() const { return field_; }
    QToolButton* confirmButton() const { return confirm_; }
    QToolButton* cancelButton() const { return cancel_; }

signals:
    void confirmed(const QString& text);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    AppTextField* field_;
    QToolButton* confirm_;
    QToolButton* cancel_;
};

// What shows under a fields list row's line in its table: the label editor while the row is
// relabelled, and its note while it is open (the note's field, with the images beside and under
// it when the rows take images: placeholders in the builder, the record's images elsewhere, given
// a record). One panel per row, made when first needed and kept while the block lives, so a
// half-typed note is never lost.
class FieldsListOpenRows final : public QObject {
    Q_OBJECT
public:
    // `environment` must outlive it.
    FieldsListOpenRows(FieldsListBlockController& controller, const FieldInputEnvironment& environment,
                       QObject* parent = nullptr);
    ~FieldsListOpenRows() override;

    // The panel a row shows, brought up to date; none when it shows nothing.
    QWidget* openRow(const QString& itemId, const QColor& color);
    // Once the row's note (or its label editor) shows, the focus goes into it.
    void focusWhenShown(const QString& itemId);

    ClassSelectorStudentNoteRow* noteOf(const QString& itemId) const;
    FieldsListLabelEditor* labelEditorOf(const QString& itemId) const;
    ClassSelectorNoteImages* imagesOf(const QString& itemId) const;
    PlaceholderNoteImageRow* placeholdersOf(const QString& itemId) const;
    // Whether the row's note has stored images (its note then has content).
    bool hasImages(const QString& itemId) const;

signals:
    // A row's images changed: the marks may have.
    void imagesChanged();
    // A row's stored images changed.
    void storedImagesChanged();

private:
    FieldsListRowPanel* panelFor(const QString& itemId);
    ClassSelectorStudentNoteRow* noteFor(FieldsListRowPanel& panel, const QString& itemId);

    FieldsListBlockController& controller_;
    const FieldInputEnvironment& environment_;
    QHash<QString, QPointer<FieldsListRowPanel>> panels_;
    QString focusPending_;
};

}  // namespace sk
