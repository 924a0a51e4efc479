#pragma once

#include "domain/entities/form_field.h"
#include "features/fill/fields_list/fields_list_rules.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace sk {

class Clock;

// What a host hands a fields list block.
struct FieldsListBlockInputs {
    FormField field;
    std::optional<Json> value;  // the stored value (a payload's map), none when not set
    FieldDisplayMode mode = FieldDisplayMode::fill;
    // The record that owns the row notes' images; none in the builder.
    std::optional<QString> recordId;
    std::optional<int> ordinal;
};

// Where the block's changes go. Each may be empty.
struct FieldsListBlockCallbacks {
    // The new value (the payload's map) after every change outside the builder modes.
    std::function<void(const Json&)> onChanged;
    // The new options after a row was added, removed or relabelled (any mode).
    std::function<void(const Json&)> onOptionsChanged;
    // A row note's images changed.
    std::function<void()> onAttachmentsChanged;
};

// The decisions of one fields list block (see FieldsListModeRules): the rows as the field's
// options give them, the value shown, the open rows and the label being edited. In the builder
// modes the block keeps the answers as its own working value, which starts from the stored value
// brought in line with the rows and follows the rows as they change; nothing of it leaves the
// block. Elsewhere every change goes out at once through onChanged (no delay: each keystroke of a
// note) and the host's value, handed back through setInputs, is what the block shows. Main
// thread only; `clock` must outlive it.
class FieldsListBlockController final : public QObject {
    Q_OBJECT
public:
    struct State {
        FieldsListFieldConfig config;
        FieldsListValuePayload payload;
        QSet<QString> openRows;              // rows whose note shows
        QString editedLabel;              // the row whose label is being edited; empty when none
        bool operator==(const State& other) const;
    };

    FieldsListBlockController(FieldsListBlockInputs inputs, FieldsListBlockCallbacks callbacks, const Clock& clock,
                              QObject* parent = nullptr);

    // The host's field and value again. In the builder modes the working value is kept and put in
    // step with changed rows; elsewhere the given value is shown.
    void setInputs(FieldsListBlockInputs inputs);
    void setCallbacks(FieldsListBlockCallbacks callbacks) { callbacks_ = std::move(callbacks); }
    const FieldsListBlockCallbacks& callbacks() const { return callbacks_; }

    const State& state() const { return state_; }
    const FieldsListBlockInputs& inputs() const { return inputs_; }
    FieldsListModeRules rules() const { return fieldsListModeRules(inputs_.mode); }
    Json valueOf(const QString& itemId) const;
    QString noteOf(const QString& itemId) const;
    bool hasNote(const QString& itemId) const { return fieldsListItemHasNote(state_.payload, itemId); }

    // Answers and notes; nothing happens in the locked mode.
    void writeValue(const QString& itemId, const Json& value);
    void writeValues(const QList<std::pair<QString, Json>>& values);
    void writeBulk(const QStringList& itemIds, const Json& value);
    void writeNote(const QString& itemId, const QString& text);
    // Opens or closes a row's note, where rows take notes (every mode, locked included).
    void toggleRow(const QString& itemId);

    // The rows, in the builder modes only. A new row is labelled `label` ("List Item 4").
    void addRow(const QString& label);
    void startRelabel(const QString& itemId);
    void confirmRelabel(const QString& text);
    void cancelRelabel();
    void removeRow(const QString& itemId);

    // The row the keyboard goes back to once the block shows it (after a row was added, removed
    // or relabelled); a block made anew over this controller takes it too. Taken once.
    std::optional<QString> takeFocusRequest() { return std::exchange(focusRequest_, std::nullopt); }

signals:
    void changed();

private:
    void setState(State next);
    void emitPayload(FieldsListValuePayload next);
    void updateConfig(const FieldsListFieldConfig& next);

    FieldsListBlockInputs inputs_;
    FieldsListBlockCallbacks callbacks_;
    const Clock& clock_;
    State state_;
    // Every row id the block has seen: a new row never takes one of them.
    QSet<QString> seenIds_;
    std::optional<QString> focusRequest_;
};

}  // namespace sk
