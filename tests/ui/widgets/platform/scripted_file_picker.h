#pragma once

#include "ui/widgets/platform/file_picker.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace sk::test {

// The file picker of a test: it answers each pick with the files it was given ahead, in order,
// and keeps what each pick asked. A pick nobody answered fails the test and is cancelled.
class ScriptedFilePicker final : public FilePicker {
public:
    void answer(std::vector<PickedFile> files) { answers_.push_back(std::move(files)); }
    const std::vector<FilePickRequest>& asked() const { return asked_; }

    std::vector<PickedFile> pickFiles(QWidget*, const FilePickRequest& request) override {
        asked_.push_back(request);
        if (answers_.empty()) {
            ADD_FAILURE() << "a file pick \"" << request.title.toStdString() << "\" without an answer";
            return {};
        }
        std::vector<PickedFile> files = std::move(answers_.front());
        answers_.pop_front();
        return files;
    }

private:
    std::deque<std::vector<PickedFile>> answers_;
    std::vector<FilePickRequest> asked_;
};

// A picked file that comes with its bytes.
inline PickedFile pickedBytes(const QString& name, const QByteArray& bytes) { return {name, {}, bytes}; }

}  // namespace sk::test
