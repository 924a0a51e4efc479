#pragma once

#include "application/catalog/template_catalog_entry.h"
#include "domain/entities/form_template.h"
#include "ui/dialogs/bottom_sheet_dialog.h"
#include "ui/widgets/scroll/frame_ticker.h"

#include <QHash>

#include <optional>

class QPushButton;

namespace sk {

class ClassSelectorRecordsCompilerService;
class FormInfoDrawerShell;
class SharedFormBody;
class TemplateInstallButton;
struct FieldInputEnvironment;

// What the preview sheet shows, as it was when the sheet opened.
struct TemplatePreviewSheetArgs {
    TemplateCatalogEntry entry;
    int installedCount = 0;
    bool installing = false;
};

// A catalog entry before it is installed: the badge (36), title and description, the chips and
// a bundle's contents, the entry's primary form as a fillable form with sample values (nothing
// typed is kept: the sheet holds the values and goes with them, and with no record entry the
// attachment fields add nothing), then "View timeline" and the install button. From 1,080 px wide
// the "Form Info" panel (332 wide) stands beside the form; narrower, the "Form Info" button opens
// it as a drawer from the right edge, which Escape closes. Opens at 86 % of the window's height,
// dragged between 45 % and 96 %. Both actions close the sheet; its opener reads which was chosen.
class TemplatePreviewSheet final : public BottomSheetDialog {
    Q_OBJECT
public:
    static constexpr BottomSheetStops kStops{0.86, 0.45, 0.96, false, 1 << 20};
    static constexpr int kSidePanelFrom = 1080;
    static constexpr int kPanelWidth = 332;

    enum class Choice { none, install, timeline };

    TemplatePreviewSheet(TemplatePreviewSheetArgs args, const FieldInputEnvironment& environment,
                         const ClassSelectorRecordsCompilerService& compiler, QWidget* parent,
                         const AnimationSeams& animation = AnimationSeams::system());

    const FormTemplate& previewTemplate() const { return template_; }
    SharedFormBody* body() const { return body_; }
    FormInfoDrawerShell* infoPanel() const { return info_; }
    // Shown only in the narrow layout.
    QPushButton* formInfoButton() const { return formInfo_; }
    QPushButton* timelineButton() const { return timeline_; }
    TemplateInstallButton* installButton() const { return install_; }
    bool showsSidePanel() const { return sidePanel_; }
    Choice choice() const { return choice_; }
    bool drawerOpen() const;
    void openDrawer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildContent(const FieldInputEnvironment& environment, const ClassSelectorRecordsCompilerService& compiler,
                          const AnimationSeams& animation);
    void buildInfoPanel();
    void placeInfoPanel();
    void closeWith(Choice choice);

    TemplatePreviewSheetArgs args_;
    FormTemplate template_;
    QHash<QString, std::optional<Json>> values_;  // what the teacher typed, for this sheet only
    QWidget* row_ = nullptr;
    SharedFormBody* body_ = nullptr;
    FormInfoDrawerShell* info_ = nullptr;
    QPushButton* formInfo_ = nullptr;
    QPushButton* timeline_ = nullptr;
    TemplateInstallButton* install_ = nullptr;
    bool sidePanel_ = false;
    Choice choice_ = Choice::none;
};

}  // namespace sk
