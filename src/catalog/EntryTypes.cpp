#include "catalog/EntryTypes.h"

#include "core/EntryCodes.h"

namespace aw::catalog {

namespace {

const EntryType allTypes[] = {
    {core::EntryCode::RatedChapter, EntryClass::Chapter, "Kapitelüberschrift für auswertbares Kapitel", 1,
     "Erläuterung: Das Kapitel wird immer angezeigt und ausgewertet."},
    {core::EntryCode::UnratedChapter, EntryClass::Chapter,
     "Kapitelüberschrift für nicht auswertbares Kapitel", 3,
     "Erläuterung: Das Kapitel erscheint nicht im Anforderungsprofil und wird auch nicht ausgewertet (z.B. "
     "das "
     "Kapitel mit allgemeinen Angaben zum Softwareanbieter wie Adressangaben etc.)."},
    {core::EntryCode::StandardFeature, EntryClass::Feature, "Standard-Merkmal/-Frage", 5,
     "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Die Bewertung "
     "erfolgt "
     "gemäß aktivem Bewertungssystem."},
    {core::EntryCode::YesNoFeature, EntryClass::Feature, "Ja/nein-Merkmal/-Frage", 13,
     "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Die Bewertung "
     "erfolgt "
     "gemäß von 'Ja/Nein' Antworten."},
    {core::EntryCode::AlternativeFeature, EntryClass::Feature, "Alternativ-Merkmal/-Frage", 11,
     "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Es darf nur eine "
     "Antwort mit 'Ja' beantwortet werden."},
    {core::EntryCode::IncrementalFeature, EntryClass::Feature, "Steigerungs-Merkmal/-Frage", 15,
     "Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Eine Antwort mit "
     "'Ja' "
     "stellt automatisch die darüberliegenden Antworten ebenfalls auf 'Ja'."},
    {core::EntryCode::RatedValue, EntryClass::Value, "Merkmal/Antwort mit Bewertung", 9,
     "Erläuterung: Unterste Ebene auf der die Beantwortung bzw. Bearbeitung erfolgt. Die Antworten werden "
     "ausgewertet."},
    {core::EntryCode::TextValue, EntryClass::Value, "Merkmal/Antwort ohne Bewertung (Textmerkmal)", 7,
     "Erläuterung: Unterste Ebene auf der die Beantwortung bzw. Bearbeitung erfolgt. 'Merkmal/Antwort ohne "
     "Bewertung (Textmerkmal)' hat Informationscharakter. Die Antworten werden nicht ausgewertet."},
};

} // namespace

EntryClass classOf(int code) {
    if (core::isValueCode(code)) {
        return EntryClass::Value;
    }
    if (core::isFeatureCode(code)) {
        return EntryClass::Feature;
    }
    return EntryClass::Chapter;
}

std::vector<EntryType> typesOf(EntryClass entryClass) {
    std::vector<EntryType> result;
    for (const EntryType& t : allTypes) {
        if (t.entryClass == entryClass) {
            result.push_back(t);
        }
    }
    return result;
}

const EntryType* typeOf(int code) {
    for (const EntryType& t : allTypes) {
        if (t.code == code) {
            return &t;
        }
    }
    return nullptr;
}

int closedImageOf(int code) {
    const EntryType* type = typeOf(code);
    return (type ? type : typeOf(core::EntryCode::RatedChapter))->icon;
}

QString actionCaption(EntryClass entryClass) {
    switch (entryClass) {
    case EntryClass::Chapter:
        return QStringLiteral("Kapitel");
    case EntryClass::Feature:
        return QStringLiteral("Merkmal/Frage");
    case EntryClass::Value:
        return QStringLiteral("Merkmal/Antwort");
    }
    return {};
}

} // namespace aw::catalog
