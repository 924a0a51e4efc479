#pragma once

#include "ui/widgets/desktop/desktop_seam.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace sk::test {

// The desktop of a test: it answers every question with the answer it was given ahead, in order,
// and keeps what each call asked. A call nobody answered fails the test and is cancelled. The
// clipboard is its own, in memory.
class RecordingDesktop final : public DesktopSeam {
public:
    struct Asked {
        QString call;  // "openFiles", "pickImage", "saveFile", "runModal" or "openUrl"
        QString title;  // of openUrl: the address, fully encoded
        QStringList nameFilters;
        QString suggestedName;
        bool many = false;
        QString dialogClass;  // of runModal's dialog

        bool operator==(const Asked&) const = default;
    };

    // Answers of the file calls; an empty list or none is a cancel.
    void answerOpenFiles(QStringList paths) { files_.push_back(std::move(paths)); }
    void answerPickImage(std::optional<QString> path) { images_.push_back(std::move(path)); }
    void answerSaveFile(std::optional<QString> path) { saves_.push_back(std::move(path)); }
    // The next modal dialog: `act` may work its controls, then gives its result code.
    void answerModal(std::function<int(QDialog&)> act) { modals_.push_back(std::move(act)); }
    void answerModal(int result) {
        modals_.push_back([result](QDialog&) { return result; });
    }

    // The next address to open: whether the desktop takes it, or what it does (it may throw).
    void answerOpenUrl(bool opens) {
        urls_.push_back([opens](const QUrl&) { return opens; });
    }
    void answerOpenUrlBy(std::function<bool(const QUrl&)> act) { urls_.push_back(std::move(act)); }

    const std::vector<Asked>& asked() const { return asked_; }
    // The addresses openUrl was given, fully encoded, in order.
    QStringList openedUrls() const {
        QStringList urls;
        for (const Asked& asked : asked_)
            if (asked.call == "openUrl") urls << asked.title;
        return urls;
    }

    QStringList openFiles(QWidget*, const FileDialogRequest& request, bool many) override {
        asked_.push_back({"openFiles", request.title, request.nameFilters, {}, many, {}});
        return next(files_, QStringList());
    }
    std::optional<QString> pickImage(QWidget*, const QString& title) override {
        asked_.push_back({"pickImage", title, {pictureNameFilter()}, {}, false, {}});
        return next(images_, std::optional<QString>());
    }
    std::optional<QString> saveFile(QWidget*, const SaveFileRequest& request) override {
        asked_.push_back({"saveFile", request.dialog.title, request.dialog.nameFilters, request.suggestedName, false, {}});
        return next(saves_, std::optional<QString>());
    }
    QString clipboardText() const override { return text_; }
    void setClipboardText(const QString& text) override { text_ = text; }
    QImage clipboardImage() const override { return image_; }
    void setClipboardImage(const QImage& image) override { image_ = image; }
    int runModal(QDialog& dialog) override {
        asked_.push_back({"runModal", dialog.windowTitle(), {}, {}, false, dialog.metaObject()->className()});
        const auto act = next(modals_, std::function<int(QDialog&)>());
        return act ? act(dialog) : int(QDialog::Rejected);
    }
    bool openUrl(const QUrl& address) override {
        asked_.push_back({"openUrl", QString::fromUtf8(address.toEncoded()), {}, {}, false, {}});
        const auto act = next(urls_, std::function<bool(const QUrl&)>());
        return act && act(address);
    }

private:
    template <class T>
    T next(std::deque<T>& answers, T cancelled) {
        if (answers.empty()) {
            ADD_FAILURE() << "the desktop was asked " << asked_.back().call.toStdString() << " without an answer";
            return cancelled;
        }
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }

    std::deque<QStringList> files_;
    std::deque<std::optional<QString>> images_;
    std::deque<std::optional<QString>> saves_;
    std::deque<std::function<int(QDialog&)>> modals_;
    std::deque<std::function<bool(const QUrl&)>> urls_;
    std::vector<Asked> asked_;
    QString text_;
    QImage image_;
};

inline void PrintTo(const RecordingDesktop::Asked& asked, std::ostream* out) {
    *out << asked.call.toStdString() << "(" << asked.title.toStdString() << ", "
         << asked.nameFilters.join(";").toStdString() << ", " << asked.suggestedName.toStdString() << ", "
         << asked.dialogClass.toStdString() << ")";
}

}  // namespace sk::test
