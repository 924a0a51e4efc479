#pragma once

#include "domain/entities/saved_record.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace sk {

class ClassSelectorRecordsCompilerService;
class ClassSelectorSources;
class CustomFooterSection;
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
// field with its common value (the first student's, for records kept before common values); then
// the custom footer (when the snapshot has the footer and its custom blocks on), its drawings
// and images from the record's attachments.
class SavedRecordFormBody final : public QWidget {
    Q_OBJECT
public:
    SavedRecordFormBody(const SavedRecord& record, SavedRecordFormBodySeams seams, QWidget* parent = nullptr);

    SharedFormBody* body() const { return body_; }
    // Null without a custom footer.
    CustomFooterSection* footer() const { return footer_; }

private:
    SharedFormBody* body_;
    CustomFooterSection* footer_ = nullptr;
};

}  // namespace sk
