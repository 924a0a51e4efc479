#pragma once

#include "application/assets/form_note_asset_service.h"
#include "application/data_layer_fixture.h"
#include "application/images/attachment_processing_service.h"
#include "application/images/image_compression_service.h"
#include "application/links/connection_link_document.h"
#include "application/templates/form_template_service.h"
#include "application/templates/refusing_settings_store.h"
#include "domain/entities/form_template_json.h"

#include <gtest/gtest.h>

namespace sk::test {

// The template service over the stored data with every collaborator: Link IDs (over a settings
// store that can refuse the Link-ID document), the header and note image stores under the data
// folder, and the usage statistics. Groups "g1" (two items) and "empty" (none) are stored.
class FormTemplateServiceFixture : public DataLayerFixture {
protected:
    FormTemplateServiceFixture()
        : linkSettings(layer->appSettings()),
          links(linkSettings, layer->formTemplates(), layer->groups(), clock),
          service(layer->formTemplates(), layer->groups(), *outbox, ids, clock,
                  {&links, &headerImages, &noteImages, usage.get(), &layer->savedRecords()}) {
        storeGroup("g1", {"Apple", "Banana"});
        storeGroup("empty", {});
    }

    void storeGroup(const QString& id, const QStringList& items) {
        Group group;
        group.id = id;
        group.name = "Group " + id;
        for (const QString& item : items) group.items.append(GroupItem{id + '-' + item, item});
        ASSERT_TRUE(layer->groups().create(group).isSuccess());
    }

    static CreateFormTemplateInput inputTitled(const QString& title) {
        CreateFormTemplateInput input;
        input.title = title;
        return input;
    }

    FormTemplate created(const CreateFormTemplateInput& input) {
        const auto result = service.createFormTemplate(input);
        EXPECT_TRUE(result.isSuccess()) << toText(result.error()).toStdString();
        return result.isSuccess() ? result.value() : FormTemplate{};
    }

    // The builder's save of the stored template as it stands: title, code, description and
    // fields given, nothing else.
    static UpdateFormTemplateInput unchanged(const FormTemplate& stored) {
        UpdateFormTemplateInput input;
        input.id = stored.id;
        input.title = stored.title;
        input.code = stored.code;
        input.fields = stored.fields;
        return input;
    }

    // A template in the form it is stored in: header and footer settings sanitised, as every read
    // gives them back.
    static Json storedForm(const FormTemplate& formTemplate) { return formTemplateToJson(formTemplate); }

    qsizetype storedTemplateCount() { return layer->formTemplates().getAllIncludingArchived().value().size(); }

    QString dataFolder() const { return platform.support; }

    RefusingSettingsStore linkSettings;
    ConnectionLinkService links;
    ImageCompressionService images;
    AttachmentProcessingService processing{images};
    CustomHeaderAssetService headerImages{dataFolder(), processing};
    FormNoteAssetService noteImages{dataFolder()};
    FormTemplateService service;
};

}  // namespace sk::test
