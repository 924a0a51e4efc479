#pragma once

#include "features/fill/class_selector/class_selector_block_args.h"
#include "ui/fields/body/shared_form_field_card_args.h"

#include <functional>
#include <memory>

namespace sk {

class ClassSelectorRecordsCompilerService;
class ClassSelectorSources;
class InlineFillController;
struct FieldInputEnvironment;

// The picker block's inputs on the fill of a form: the session's state and its operations (the
// class choice, every answer and pasted column, the starting answers, the note rows, the draft
// written before "Create New Class" leaves), numbered and titled as its card in the form body.
// `repair` opens the broken-source repair; it may be empty.
ClassSelectorBlockArgs fillClassSelectorArgs(
    InlineFillController& fill, int ordinal, const QString& label,
    std::function<void(const FormField&, const FormTemplate&)> repair = {});

// What a fill hands its form body as the class selector's builder: a picker block over the fill
// session, told of every change of it. `makeSources` gives each block its own sources; everything
// else must outlive the blocks.
std::function<QWidget*(const FormField&, int ordinal)> fillClassSelectorBuilder(
    InlineFillController& fill, std::function<std::unique_ptr<ClassSelectorSources>()> makeSources,
    const FieldInputEnvironment& environment, const ClassSelectorRecordsCompilerService& compiler,
    std::function<void(const FormField&, const FormTemplate&)> repair = {});

}  // namespace sk
