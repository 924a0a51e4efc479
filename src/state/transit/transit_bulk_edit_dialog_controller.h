#pragma once

#include "domain/common/json.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace sk {

// The first choice of the bulk edit of a column: the option of the value every row holds, else
// the blank option (the first with an empty value), else none.
std::optional<QString> initialTransitBulkChoiceId(const Json& settings, const QStringList& canonicalValues);

// The bulk edit of one column while its dialog is open: one chosen value for every row (`edit`),
// or a pasted list, extracted and previewed (`import`). The values shown at first are the
// column's, canonical. Main thread only.
class TransitBulkEditDialogController final : public QObject {
    Q_OBJECT
public:
    enum class Mode { edit, import };
    enum class Step { input, preview };
    enum class MessageKind { noValues, fewerValues, moreValues, clipboardTooLarge };
    struct Message {
        MessageKind kind = MessageKind::noValues;
        qsizetype values = 0;
        qsizetype students = 0;
        bool operator==(const Message&) const = default;
    };
    struct State {
        Mode mode = Mode::edit;
        Step step = Step::input;
        QString pasteText;
        QStringList previewValues;
        std::optional<Message> message;
        bool confirmAllowed = true;
        std::optional<QString> chosenChoiceId;
        bool operator==(const State&) const = default;
    };

    // `settings` is the column's normalised document; one current value per row.
    TransitBulkEditDialogController(Json settings, const QStringList& currentValues, QObject* parent = nullptr);

    const State& state() const { return state_; }
    const Json& settings() const { return settings_; }
    qsizetype rowCount() const { return canonical_.size(); }

    void choose(const std::optional<QString>& choiceId);
    // Starts the import from the column's values, dropping what was typed before.
    void beginImport();
    // From the input step back to `edit`; from the preview back to the input step.
    void goBack();
    // The clipboard's text replaces the paste text unless it is absent or blank; a text over the
    // paste limit is refused with a message and changes nothing else.
    void paste(const std::optional<QString>& clipboardText);
    void clear();
    void editText(const QString& text);
    // Parses the paste text; goes to the preview when some value was found.
    void extract();

    // The values OK gives in `edit`: the chosen option's symbol for every row.
    QStringList chosenValues() const;
    // The values Confirm gives in the preview, as parsed; none while confirming is not allowed.
    std::optional<QStringList> previewResult() const;

signals:
    void changed();

private:
    void setState(State next);

    const Json settings_;
    QStringList canonical_;
    State state_;
};

}  // namespace sk
