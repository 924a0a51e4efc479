#pragma once

namespace sk {

// The steps of the guided tour, in their declared order. The class and group screens name the
// step of each part they mark as a tour target.
enum class GuidedTutorialStepId {
    // creating a class
    classesCreateBasics,
    classesCreateName,
    classesCreateCode,
    classesCreateNotes,
    classesCreateColor,
    classesCreateAddStudent,
    classesCreateImportFile,
    classesCreatePasteTextList,
    // a class's page
    classDetailsOverview,
    classDetailsStudentsTab,
    classDetailsShareArchive,
    classDetailsAddStudent,
    classDetailsImportStudents,
    classDetailsPasteStudents,
    classDetailsEditStudents,
    classDetailsOverflowActions,
    classDetailsHistoryTab,
    classDetailsTabs,
    // creating a group
    groupsCreateBasics,
    groupsCreateName,
    groupsCreateCode,
    groupsCreateDescription,
    groupsCreateColor,
    groupsCreateAddItem,
    groupsCreateImportFile,
    groupsCreatePasteTextList,
    groupsItemsEditor,
    // a group's page
    groupDetailsOverview,
    groupDetailsItemsTab,
    groupDetailsUsageTab,
    groupDetailsUsage,
};

}  // namespace sk
