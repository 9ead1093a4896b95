/*
 * Describes the entry types in one fixed table and answers questions about type codes. typeOf
 * looks a code up, closedImageOf adds a fallback to that lookup, and typesOf filters the rows by
 * class. classOf does not consult the table but relies on the code tests in core, so it gives a
 * class even for a code without a row. Names and infos leave here untranslated, whereas
 * actionCaption returns translated text.
 */
#include "catalog/EntryTypes.h"

#include "core/EntryCodes.h"

#include <QCoreApplication>

namespace aw::catalog {

namespace {

// Row order matters within a class, since typesOf keeps it for the type tree. QT_TRANSLATE_NOOP
// only marks the texts for extraction, so whoever shows them must translate them in the context
// "EntryTypes". The icon numbers are all odd because the number after each one is the open image:
// a rated chapter uses 1 closed and 2 open. A new type therefore needs a free pair, not just a
// free number.
const EntryType allTypes[] = {
    {core::EntryCode::RatedChapter, EntryClass::Chapter,
     QT_TRANSLATE_NOOP("EntryTypes", "Kapitelüberschrift für auswertbares Kapitel"), 1,
     QT_TRANSLATE_NOOP("EntryTypes", "Erläuterung: Das Kapitel wird immer angezeigt und ausgewertet.")},
    {core::EntryCode::UnratedChapter, EntryClass::Chapter,
     QT_TRANSLATE_NOOP("EntryTypes", "Kapitelüberschrift für nicht auswertbares Kapitel"), 3,
     QT_TRANSLATE_NOOP("EntryTypes",
                       "Erläuterung: Das Kapitel erscheint nicht im Anforderungsprofil und wird auch nicht "
                       "ausgewertet (z.B. "
                       "das "
                       "Kapitel mit allgemeinen Angaben zum Softwareanbieter wie Adressangaben etc.).")},
    {core::EntryCode::StandardFeature, EntryClass::Feature,
     QT_TRANSLATE_NOOP("EntryTypes", "Standard-Merkmal/-Frage"), 5,
     QT_TRANSLATE_NOOP(
         "EntryTypes",
         "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Die Bewertung "
         "erfolgt "
         "gemäß aktivem Bewertungssystem.")},
    {core::EntryCode::YesNoFeature, EntryClass::Feature,
     QT_TRANSLATE_NOOP("EntryTypes", "Ja/nein-Merkmal/-Frage"), 13,
     QT_TRANSLATE_NOOP(
         "EntryTypes",
         "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Die Bewertung "
         "erfolgt "
         "gemäß von 'Ja/Nein' Antworten.")},
    {core::EntryCode::AlternativeFeature, EntryClass::Feature,
     QT_TRANSLATE_NOOP("EntryTypes", "Alternativ-Merkmal/-Frage"), 11,
     QT_TRANSLATE_NOOP("EntryTypes", "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt "
                                     "(=Merkmal/Antwort). Es darf nur eine "
                                     "Antwort mit 'Ja' beantwortet werden.")},
    {core::EntryCode::IncrementalFeature, EntryClass::Feature,
     QT_TRANSLATE_NOOP("EntryTypes", "Steigerungs-Merkmal/-Frage"), 15,
     QT_TRANSLATE_NOOP("EntryTypes",
                       "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). "
                       "Eine Antwort mit "
                       "'Ja' "
                       "stellt automatisch die darüberliegenden Antworten ebenfalls auf 'Ja'.")},
    {core::EntryCode::RatedValue, EntryClass::Value,
     QT_TRANSLATE_NOOP("EntryTypes", "Merkmal/Antwort mit Bewertung"), 9,
     QT_TRANSLATE_NOOP("EntryTypes", "Erläuterung: Unterste Ebene auf der die Beantwortung bzw. Bearbeitung "
                                     "erfolgt. Die Antworten werden "
                                     "ausgewertet.")},
    {core::EntryCode::TextValue, EntryClass::Value,
     QT_TRANSLATE_NOOP("EntryTypes", "Merkmal/Antwort ohne Bewertung (Textmerkmal)"), 7,
     QT_TRANSLATE_NOOP(
         "EntryTypes",
         "Erläuterung: Unterste Ebene auf der die Beantwortung bzw. Bearbeitung erfolgt. 'Merkmal/Antwort "
         "ohne "
         "Bewertung (Textmerkmal)' hat Informationscharakter. Die Antworten werden nicht ausgewertet.")},
};

} // namespace

// Chapter is the remainder: a code that passes neither test lands there, so the function never
// reports an unknown code. By the ranges in the header, 10 gives Value, 7 gives Feature and 3
// gives Chapter.
EntryClass classOf(int code) {
    if (core::isValueCode(code)) {
        return EntryClass::Value;
    }
    if (core::isFeatureCode(code)) {
        return EntryClass::Feature;
    }
    return EntryClass::Chapter;
}

// Returns copies of the rows, whose text pointers refer to string literals and so stay valid for
// the whole run. Chapter yields two types, Feature four and Value two.
std::vector<EntryType> typesOf(EntryClass entryClass) {
    std::vector<EntryType> result;
    for (const EntryType& t : allTypes) {
        if (t.entryClass == entryClass) {
            result.push_back(t);
        }
    }
    return result;
}

// The result points into the static table: it is not owned by the caller and never expires. It is
// null for a code without a row, so callers have to test it.
const EntryType* typeOf(int code) {
    for (const EntryType& t : allTypes) {
        if (t.code == code) {
            // t is a reference, so this is the address of the table row itself; a loop copy would
            // leave the pointer dangling.
            return &t;
        }
    }
    return nullptr;
}

int closedImageOf(int code) {
    const EntryType* type = typeOf(code);
    // The fallback lookup is dereferenced without a test, so the RatedChapter row must stay in the
    // table. A TextValue gives 7, an unlisted code gives 1.
    return (type ? type : typeOf(core::EntryCode::RatedChapter))->icon;
}

QString actionCaption(EntryClass entryClass) {
    switch (entryClass) {
    case EntryClass::Chapter:
        return QCoreApplication::translate("EntryTypes", "Kapitel");
    case EntryClass::Feature:
        return QCoreApplication::translate("EntryTypes", "Merkmal/Frage");
    case EntryClass::Value:
        return QCoreApplication::translate("EntryTypes", "Merkmal/Antwort");
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new class lacks its caption.
    return {};
}

} // namespace aw::catalog
