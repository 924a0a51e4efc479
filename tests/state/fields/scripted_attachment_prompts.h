#pragma once

#include "state/fields/attachment_field_prompts.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <utility>

namespace sk::test {

// The bytes a picked file reads as.
inline QCoro::Task<std::optional<QByteArray>> readyBytes(std::optional<QByteArray> bytes) { co_return bytes; }

inline PickedAttachmentFile pickedFile(const QString& name, std::optional<QByteArray> bytes) {
    return {name, [bytes = std::move(bytes)] { return readyBytes(bytes); }};
}

// An attachment input's prompts answered ahead by the test, in order; each call is written into
// `asked` ("pick many", "crop <title> <ratio> <max> hint", "caption new", "caption edit <initial>",
// "remove", "view <title>", "details <title> <size> <bytes>"). A question nobody answered fails
// the test and is cancelled.
class ScriptedAttachmentPrompts final : public AttachmentFieldPrompts {
public:
    std::deque<std::vector<PickedAttachmentFile>> picks;
    std::deque<std::optional<QByteArray>> crops;
    std::deque<std::optional<QString>> captions;
    std::deque<bool> removals;
    // The next caption dialog fails with this error instead of answering.
    std::optional<std::string> captionFailure;
    QStringList asked;
    std::vector<AttachmentFileDetails> details;

    std::vector<PickedAttachmentFile> pickFiles(AttachmentFieldKind, bool many) override {
        asked << (many ? "pick many" : "pick one");
        return next(picks, {});
    }
    std::optional<QByteArray> cropImage(const QByteArray&, const AttachmentCropRequest& request) override {
        asked << QStringLiteral("crop %1 %2 %3%4")
                     .arg(request.title)
                     .arg(request.aspectRatio)
                     .arg(request.maxOutputDimension)
                     .arg(request.squareHint ? " hint" : "");
        return next(crops, std::optional<QByteArray>());
    }
    std::optional<QString> askCaption(const QByteArray&, bool isNew, const std::optional<QString>& initial) override {
        asked << (isNew ? QStringLiteral("caption new") : "caption edit " + initial.value_or("(none)"));
        if (captionFailure) throw std::runtime_error(*std::exchange(captionFailure, std::nullopt));
        return next(captions, std::optional<QString>());
    }
    bool confirmRemove(AttachmentFieldKind) override {
        asked << "remove";
        return next(removals, false);
    }
    void viewImage(const QByteArray&, const std::optional<QString>& fileName) override {
        asked << "view " + fileName.value_or("(none)");
    }
    void showFileDetails(AttachmentFieldKind, const AttachmentFileDetails& shown) override {
        asked << QStringLiteral("details %1 %2 %3")
                     .arg(shown.fileName.value_or("(none)"), shown.formattedSize)
                     .arg(shown.storedBytes);
        details.push_back(shown);
    }

private:
    template <class T>
    T next(std::deque<T>& answers, T cancelled) {
        if (answers.empty()) {
            ADD_FAILURE() << "asked " << asked.back().toStdString() << " without an answer";
            return cancelled;
        }
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

}  // namespace sk::test
