#pragma once

#include "domain/entities/saved_record.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sk {

class ClassSelectorRecordsCompilerService;
class ClassSelectorSources;
class ImageAssetStore;
class SharedFormBody;
struct FieldInputEnvironment;

// What the locked form of a record reaches; everything outlives the view.
struct SavedRecordFormBodySeams {
    const FieldInputEnvironment& environment;
    const ImageAssetStore& headerImages;
    std::function<std::unique_ptr<ClassSelectorSources>()> classSelectorSources;
    const ClassSelectorRecordsCompilerService& compiler;
    AnimationSeams animation = AnimationSeams::system();
};

// A saved record's form as it was kept, in locked display: the custom header (when the snapshot
// has it on), then one card per snapshot field with the record's value: the class selector with
// the record's class, students, answers and notes; statistics counted over the record; every other
// field with its common value (the first student's, for records kept before common values).
class SavedRecordFormBody final : public QWidget {
    Q_OBJECT
public:
    SavedRecordFormBody(const SavedRecord& record, SavedRecordFormBodySeams seams, QWidget* parent = nullptr);

    SharedFormBody* body() const { return body_; }

private:
    SharedFormBody* body_;
};

}  // namespace sk
