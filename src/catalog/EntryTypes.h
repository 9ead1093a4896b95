#pragma once

#include <QString>

#include <vector>

namespace aw::catalog {

enum class EntryClass { Chapter, Feature, Value };

// One entry type as checklist management presents it. Name and info are German source texts marked
// for translation in the context "EntryTypes"; they are shown through QCoreApplication::translate.
struct EntryType {
    int code;
    EntryClass entryClass;
    const char* name;
    int icon;
    const char* info;
};

// The class of a type code: chapters up to 1 (every code below 6 counts as a chapter in the trees),
// features 6 to 9, feature values 10 and 11.
EntryClass classOf(int code);
// The types of a class in the order the type tree shows them.
std::vector<EntryType> typesOf(EntryClass entryClass);
const EntryType* typeOf(int code);
// The closed image of an entry type in the trees; the open or selected image is the next number. A
// code the table does not list shows like a rated chapter.
int closedImageOf(int code);
// The caption of the action frame for a class: "Kapitel", "Merkmal/Frage", "Merkmal/Antwort".
QString actionCaption(EntryClass entryClass);

} // namespace aw::catalog
