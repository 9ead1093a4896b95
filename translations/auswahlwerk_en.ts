<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Application</name>
    <message>
        <source>Die Checkliste wurde erfolgreich in %1 exportiert.</source>
        <translation>The checklist was exported successfully to %1.</translation>
    </message>
    <message>
        <source>&amp;Weitere Checklisten (Download von %1)</source>
        <translation>&amp;More Checklists (Download from %1)</translation>
    </message>
    <message>
        <source>Herleitung anzeigen…</source>
        <translation>Show Derivation…</translation>
    </message>
    <message>
        <source>Die Sensitivität gibt es für die Gesamtauswertung komprimiert der Vergleichsanalyse.</source>
        <translation>The sensitivity is available for the compressed overall evaluation of the comparison analysis.</translation>
    </message>
</context>
<context>
    <name>CatalogModel</name>
    <message>
        <source>Die Checkliste der Datei ist beschädigt: Der Eintrag %1 kommt mehrfach vor.</source>
        <translation>The checklist of the file is damaged: the entry %1 occurs more than once.</translation>
    </message>
    <message>
        <source>Zeiger Merkmal zu Merkmalstyp konnte nicht aufgelöst werden. ToKeyKatalog=%1</source>
        <translation>The link from feature to feature type could not be resolved. ToKeyKatalog=%1</translation>
    </message>
    <message>
        <source>Katalogeintrag nicht gefunden, KeyKatalog=%1</source>
        <translation>Checklist entry not found, KeyKatalog=%1</translation>
    </message>
    <message>
        <source>ToKeyKatalog im Speicher nicht gefunden: %1</source>
        <translation>ToKeyKatalog not found in memory: %1</translation>
    </message>
</context>
<context>
    <name>ChecklistEditor</name>
    <message>
        <source>Schlüssel in mstrVerwaltung nicht gefunden: %1</source>
        <translation>Key not found in mstrVerwaltung: %1</translation>
    </message>
    <message>
        <source>Ungültiger Schlüssel, K oder N fehlt: %1</source>
        <translation>Invalid key, K or N missing: %1</translation>
    </message>
    <message>
        <source>Satz in Katalog nicht gefunden, Schlüssel: %1</source>
        <translation>Record not found in the checklist, key: %1</translation>
    </message>
    <message>
        <source>Kapitel</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>Erläuterung: </source>
        <translation>Explanation: </translation>
    </message>
    <message>
        <source>Einfügen</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>Bitte geben Sie die Anzahl (1 bis 5) der Kapitelebenen ein. Diese Anzahl wird durchgängig in der gesamten Checkliste verwendet und kann nachträglich nicht geändert werden. Wir empfehlen mit Haupt- und Unterkapitel (=ein bis zwei Ebenen) zu arbeiten.</source>
        <translation>Please enter the number of chapter levels (1 to 5). This number is used throughout the entire checklist and cannot be changed later. We recommend working with main chapters and subchapters (= one to two levels).</translation>
    </message>
    <message>
        <source>Anzahl der Kapitelebenen</source>
        <translation>Number of chapter levels</translation>
    </message>
    <message>
        <source>Eingegebener Wert ist ungültig.</source>
        <translation>The value entered is invalid.</translation>
    </message>
    <message>
        <source>Bitte markieren Sie vorher ein Element.</source>
        <translation>Please select an element first.</translation>
    </message>
    <message>
        <source>Interner Fehler: mintVerwaltungPosition = -1</source>
        <translation>Internal error: mintVerwaltungPosition = -1</translation>
    </message>
    <message>
        <source>Interner Fehler: intEbenen=-1 oder &gt;mintKapitelEbenen-1, intEbenen=%1</source>
        <translation>Internal error: intEbenen=-1 or &gt;mintKapitelEbenen-1, intEbenen=%1</translation>
    </message>
    <message>
        <source>Eine Strukturänderung ist nicht möglich: Es existieren bereits Leistungs- bzw. Anforderungsprofile. Wenn Sie eine Strukturänderung durchführen möchten, müssen Sie zuerst bestehende Leistungs- bzw. Anforderungsprofile löschen.</source>
        <translation>The structure cannot be changed: performance or requirement profiles already exist. To change the structure, you must first delete the existing performance or requirement profiles.</translation>
    </message>
    <message>
        <source>Struktur</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Es existieren noch keine Ebenen.</source>
        <translation>There are no levels yet.</translation>
    </message>
    <message>
        <source>Entfernen</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Die oberste Ebene kann nicht gelöscht werden.</source>
        <translation>The top level cannot be deleted.</translation>
    </message>
    <message>
        <source>Der letzte Eintrag auf der Ebene kann nicht gelöscht werden. Sie müssen die übergeordnete Ebene löschen.</source>
        <translation>The last entry on a level cannot be deleted. You must delete the parent level.</translation>
    </message>
    <message>
        <source>Möchten Sie den ausgewählten Eintrag und alle abhängigen Einträge wirklich löschen?</source>
        <translation>Do you really want to delete the selected entry and all entries below it?</translation>
    </message>
    <message>
        <source>Bei den Kapitelüberschriften ist keine Zeilenschaltung zugelassen.</source>
        <translation>Line breaks are not allowed in chapter headings.</translation>
    </message>
    <message>
        <source>Bei den Kapitelüberschriften ist keine Zeilenschaltung zugelassen. Die eingegebene Zeilenschaltung wird durch Leerzeichen ersetzt.</source>
        <translation>Line breaks are not allowed in chapter headings. The line break entered is replaced by a space.</translation>
    </message>
    <message>
        <source>Typänderung</source>
        <translation>Type change</translation>
    </message>
    <message>
        <source>Interner Fehler: Typ ungültig: %1</source>
        <translation>Internal error: invalid type: %1</translation>
    </message>
    <message>
        <source>Die Änderung des Kapiteltyps wird auch bei den darunterliegenden Ebenen durchgeführt. Möchten Sie fortfahren?</source>
        <translation>The chapter type will also be changed on the levels below. Do you want to continue?</translation>
    </message>
    <message>
        <source>Hinweis: Änderungen des Kapiteltyps sind nur auf oberster Ebene zugelassen.</source>
        <translation>Note: the chapter type can only be changed on the top level.</translation>
    </message>
    <message>
        <source>Aktion für Kapitelüberschrift, Merkmal/Frage, Merkmalsausprägung</source>
        <translation>Action for chapter heading, feature/question, feature value</translation>
    </message>
    <message>
        <source>Eingabe</source>
        <translation>Entry</translation>
    </message>
</context>
<context>
    <name>ComparisonAnalysis</name>
    <message>
        <source>Die Auswertung wurde abgebrochen; die Tabelle ist unvollständig.</source>
        <translation>The evaluation was cancelled; the table is incomplete.</translation>
    </message>
    <message>
        <source>Die Gewichte werden in eine Kopie des Anforderungsprofils &quot;%1&quot; übertragen: Jede Gewichtung eines Kapitels wird mit seinem Faktor multipliziert und auf die nächste Gewichtung gerundet; KO-Kriterien bleiben. Das Anforderungsprofil selbst bleibt, wie es ist. Fortfahren?</source>
        <translation>The weights are transferred into a copy of the requirement profile &quot;%1&quot;: every weighting of a chapter is multiplied by its factor and rounded to the nearest weighting; knock-out criteria stay. The requirement profile itself stays as it is. Continue?</translation>
    </message>
    <message>
        <source>Das Anforderungsprofil &quot;%1&quot; wurde angelegt.</source>
        <translation>The requirement profile &quot;%1&quot; was created.</translation>
    </message>
</context>
<context>
    <name>Contacts</name>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Angebot/Produkt</source>
        <translation>Offering/product</translation>
    </message>
    <message>
        <source>Anschrift</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Ansprechpartner</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Webseite</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Bemerkungen</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Ungültiger Kontaktschlüssel &quot;%1&quot;.</source>
        <translation>Invalid contact key &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Die Datei &apos;%1&apos; kann nicht geöffnet werden: keine Berechtigung oder schreibgeschützt.</source>
        <translation>The file &apos;%1&apos; cannot be opened: no permission or write-protected.</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; wurde nicht gefunden.</source>
        <translation>The file &apos;%1&apos; was not found.</translation>
    </message>
    <message>
        <source>Die Datei &apos;%1&apos; kann nicht geöffnet werden: keine Berechtigung.</source>
        <translation>The file &apos;%1&apos; cannot be opened: no permission.</translation>
    </message>
    <message>
        <source>Die Datenbank &apos;%1&apos; ist bereits vorhanden.</source>
        <translation>The database &apos;%1&apos; already exists.</translation>
    </message>
</context>
<context>
    <name>DialogParts</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Farbe wählen…</source>
        <translation>Choose Colour…</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>EngineError</name>
    <message>
        <source>Die Datei%1 wird bereits von einem anderen Programm verwendet.</source>
        <translation>The file%1 is already in use by another program.</translation>
    </message>
    <message>
        <source>Die Datei ist schreibgeschützt. Die Änderungen wurden nicht gespeichert.</source>
        <translation>The file is write-protected. The changes were not saved.</translation>
    </message>
    <message>
        <source>Die Datei%1 kann nicht geöffnet werden: keine Berechtigung oder schreibgeschützt.</source>
        <translation>The file%1 cannot be opened: no permission or write-protected.</translation>
    </message>
    <message>
        <source>Die Datei%1 ist keine gültige Datenbank oder ist beschädigt.</source>
        <translation>The file%1 is not a valid database or is damaged.</translation>
    </message>
    <message>
        <source>Ein zugehöriger Datensatz fehlt, der Datensatz kann nicht gespeichert werden.</source>
        <translation>A related record is missing; the record cannot be saved.</translation>
    </message>
    <message>
        <source>Der Datenträger ist voll.</source>
        <translation>The disk is full.</translation>
    </message>
    <message>
        <source>Die Datei%1 kann nicht gelesen oder geschrieben werden (Ein-/Ausgabefehler).</source>
        <translation>The file%1 cannot be read or written (input/output error).</translation>
    </message>
    <message>
        <source>Die Tabelle &apos;%1&apos; wurde nicht gefunden.</source>
        <translation>The table &apos;%1&apos; was not found.</translation>
    </message>
    <message>
        <source>Datenbankfehler: %1</source>
        <translation>Database error: %1</translation>
    </message>
</context>
<context>
    <name>EntryGrid</name>
    <message>
        <source>Interner Fehler: intNoShow&gt;0 nur bei gintmodus=4 erlaubt</source>
        <translation>Internal error: intNoShow&gt;0 is only allowed with gintmodus=4</translation>
    </message>
    <message>
        <source>Interner Fehler: A fehlt bei Key</source>
        <translation>Internal error: A missing in key</translation>
    </message>
    <message>
        <source>Interner Fehler: K fehlt bei Key</source>
        <translation>Internal error: K missing in key</translation>
    </message>
    <message>
        <source>Definitionsfehler: Kein Merkmal gefunden für ToKeyKatalog %1</source>
        <translation>Definition error: no feature found for ToKeyKatalog %1</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Merkmal/Frage</source>
        <translation>Feature/question</translation>
    </message>
    <message>
        <source>Bemerkung</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>Details/Bemerkung</source>
        <translation>Details/remark</translation>
    </message>
    <message>
        <source>Eingabe</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Maximalwert (%1) überschritten.</source>
        <translation>Maximum value (%1) exceeded.</translation>
    </message>
</context>
<context>
    <name>EntryTypes</name>
    <message>
        <source>Kapitelüberschrift für auswertbares Kapitel</source>
        <translation>Chapter heading for an evaluated chapter</translation>
    </message>
    <message>
        <source>Erläuterung: Das Kapitel wird immer angezeigt und ausgewertet.</source>
        <translation>Explanation: The chapter is always shown and evaluated.</translation>
    </message>
    <message>
        <source>Kapitelüberschrift für nicht auswertbares Kapitel</source>
        <translation>Chapter heading for a non-evaluated chapter</translation>
    </message>
    <message>
        <source>Erläuterung: Das Kapitel erscheint nicht im Anforderungsprofil und wird auch nicht ausgewertet (z.B. das Kapitel mit allgemeinen Angaben zum Softwareanbieter wie Adressangaben etc.).</source>
        <translation>Explanation: The chapter does not appear in the requirement profile and is not evaluated (e.g. the chapter with general information about the software vendor such as address details etc.).</translation>
    </message>
    <message>
        <source>Standard-Merkmal/-Frage</source>
        <translation>Standard feature/question</translation>
    </message>
    <message>
        <source>Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Die Bewertung erfolgt gemäß aktivem Bewertungssystem.</source>
        <translation>Explanation: Features always require at least one sub-item (= feature/answer). The rating follows the active rating scale.</translation>
    </message>
    <message>
        <source>Ja/nein-Merkmal/-Frage</source>
        <translation>Yes/no feature/question</translation>
    </message>
    <message>
        <source>Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Die Bewertung erfolgt gemäß von &apos;Ja/Nein&apos; Antworten.</source>
        <translation>Explanation: Features always require at least one sub-item (= feature/answer). The rating is based on &apos;Yes/No&apos; answers.</translation>
    </message>
    <message>
        <source>Alternativ-Merkmal/-Frage</source>
        <translation>Alternative feature/question</translation>
    </message>
    <message>
        <source>Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Es darf nur eine Antwort mit &apos;Ja&apos; beantwortet werden.</source>
        <translation>Explanation: Features always require at least one sub-item (= feature/answer). Only one answer may be answered with &apos;Yes&apos;.</translation>
    </message>
    <message>
        <source>Steigerungs-Merkmal/-Frage</source>
        <translation>Incremental feature/question</translation>
    </message>
    <message>
        <source>Erläuterung: Merkmale erfordern immer zumindest einen Unterpunkt (=Merkmal/Antwort). Eine Antwort mit &apos;Ja&apos; stellt automatisch die darüberliegenden Antworten ebenfalls auf &apos;Ja&apos;.</source>
        <translation>Explanation: Features always require at least one sub-item (= feature/answer). Answering &apos;Yes&apos; automatically sets the answers above it to &apos;Yes&apos; as well.</translation>
    </message>
    <message>
        <source>Merkmal/Antwort mit Bewertung</source>
        <translation>Feature/answer with rating</translation>
    </message>
    <message>
        <source>Erläuterung: Unterste Ebene auf der die Beantwortung bzw. Bearbeitung erfolgt. Die Antworten werden ausgewertet.</source>
        <translation>Explanation: The lowest level, on which questions are answered or edited. The answers are evaluated.</translation>
    </message>
    <message>
        <source>Merkmal/Antwort ohne Bewertung (Textmerkmal)</source>
        <translation>Feature/answer without rating (text feature)</translation>
    </message>
    <message>
        <source>Erläuterung: Unterste Ebene auf der die Beantwortung bzw. Bearbeitung erfolgt. &apos;Merkmal/Antwort ohne Bewertung (Textmerkmal)&apos; hat Informationscharakter. Die Antworten werden nicht ausgewertet.</source>
        <translation>Explanation: The lowest level, on which questions are answered or edited. &apos;Feature/answer without rating (text feature)&apos; is for information only. The answers are not evaluated.</translation>
    </message>
    <message>
        <source>Kapitel</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>Merkmal/Frage</source>
        <translation>Feature/question</translation>
    </message>
    <message>
        <source>Merkmal/Antwort</source>
        <translation>Feature/answer</translation>
    </message>
</context>
<context>
    <name>ErrorService</name>
    <message>
        <source>Fehlerinformationen wurden in den Zwischenspeicher kopiert. Sie können diese jetzt in z.B. Word, Notepad oder ein E-Mail-Programm einfügen.</source>
        <translation>The error information has been copied to the clipboard. You can now paste it into, for example, Word, Notepad or an e-mail program.</translation>
    </message>
</context>
<context>
    <name>EvaluationViews</name>
    <message>
        <source>Anforderung</source>
        <translation>Requirement</translation>
    </message>
    <message>
        <source>Bewertung</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>GAP-Analyse - %1</source>
        <translation>GAP analysis - %1</translation>
    </message>
    <message>
        <source>Erfüllungsgrad in %</source>
        <translation>Fulfilment degree in %</translation>
    </message>
    <message>
        <source>Anbieter</source>
        <translation>Vendor</translation>
    </message>
    <message>
        <source>[KO] – K.-o.-Kriterium nicht erfüllt</source>
        <translation>[KO] – knock-out criterion not met</translation>
    </message>
</context>
<context>
    <name>ExcelExport</name>
    <message>
        <source>Es sind nur 702 Spalten zum Excel Export erlaubt.</source>
        <translation>The Excel export allows no more than 702 columns.</translation>
    </message>
    <message>
        <source>Es ist keine Erfassung oder Auswertung aktiv.</source>
        <translation>No data entry or evaluation is active.</translation>
    </message>
    <message>
        <source>Diese Daten können nicht zu Excel exportiert werden.</source>
        <translation>This data cannot be exported to Excel.</translation>
    </message>
    <message>
        <source>Die Auswertung mit Grafiken oder Symbolen kann nicht zu Excel exportiert werden.
Bitte wählen Sie zum Export die Tabellendarstellung.</source>
        <translation>The evaluation with charts or symbols cannot be exported to Excel.
Please choose the table view for the export.</translation>
    </message>
    <message>
        <source>Bitte wählen Sie zum Excel-Export einen Bereich (z.B. Gesamtauswertung) aus.</source>
        <translation>Please select an area for the Excel export (e.g. overall evaluation).</translation>
    </message>
</context>
<context>
    <name>ExcelImport</name>
    <message>
        <source>Zusammenfassung des Excel Import</source>
        <translation>Excel Import Summary</translation>
    </message>
    <message>
        <source>Es sind folgende Fehler aufgetreten:</source>
        <translation>The following errors occurred:</translation>
    </message>
    <message>
        <source>Der Import wurde erfolgreich durchgeführt.</source>
        <translation>The import was completed successfully.</translation>
    </message>
    <message>
        <source>Die Excel Datei passt nicht zur ausgewählten Checkliste.</source>
        <translation>The Excel file does not match the selected checklist.</translation>
    </message>
    <message>
        <source>Keine Excel-Datei ausgewählt</source>
        <translation>No Excel file selected</translation>
    </message>
    <message>
        <source>Bezeichnung des Tabellenblattes stimmt nicht mit der Kapitelüberschrift &apos;%1&apos; überein</source>
        <translation>The name of the worksheet does not match the chapter heading &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Bezeichnung der Merkmalsausprägung unterschiedlich in Excel Tabellenblatt &apos;%1&apos;, Zeile %2</source>
        <translation>Different feature value name in Excel worksheet &apos;%1&apos;, row %2</translation>
    </message>
    <message>
        <source>Falsches Bewertungssystem</source>
        <translation>Wrong rating scale</translation>
    </message>
    <message>
        <source>Fehler in GetDataFromExcel</source>
        <translation>Error in GetDataFromExcel</translation>
    </message>
    <message>
        <source>Die Daten an der Stelle: Kapitel: %1; Zeile: %2; Merkmalsname: %3 müssen in die Bemerkungsspalte eingetragen werden (Textmerkmal).</source>
        <translation>The data at position: chapter: %1; row: %2; feature name: %3 must be entered in the remarks column (text feature).</translation>
    </message>
    <message>
        <source>Die Daten an der Stelle: Kapitel: %1; Zeile: %2; Merkmalsname: %3 passen nicht zueinander oder ungültige Bewertung!</source>
        <translation>The data at position: chapter: %1; row: %2; feature name: %3 do not match or the rating is invalid!</translation>
    </message>
    <message>
        <source>Merkmal %1 &apos;%2&apos; (Alternativ-Merkmal): Mehr als eine Ausprägung ist mit &apos;%3&apos; beantwortet. Übernommen wurde die erste, die übrigen wurden auf &apos;%4&apos; gesetzt.</source>
        <translation>Feature %1 &apos;%2&apos; (alternative feature): more than one value is answered with &apos;%3&apos;. The first was taken, the others were set to &apos;%4&apos;.</translation>
    </message>
    <message>
        <source>Merkmal %1 &apos;%2&apos; (Steigerungs-Merkmal): Eine Ausprägung ist mit &apos;%3&apos; beantwortet, eine darüber nicht. Alle Ausprägungen über der untersten mit &apos;%3&apos; wurden auf &apos;%3&apos; gesetzt.</source>
        <translation>Feature %1 &apos;%2&apos; (incremental feature): a value is answered with &apos;%3&apos;, one above it is not. Every value above the lowest one answered with &apos;%3&apos; was set to &apos;%3&apos;.</translation>
    </message>
</context>
<context>
    <name>Explanation</name>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Merkmal/Frage</source>
        <translation>Feature/question</translation>
    </message>
    <message>
        <source>Merkmalsausprägung</source>
        <translation>Feature value</translation>
    </message>
    <message>
        <source>Gewichtung</source>
        <translation>Weighting</translation>
    </message>
    <message>
        <source>Faktor</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>Antwort</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Gewichtet</source>
        <translation>Weighted</translation>
    </message>
    <message>
        <source>Max. gewichtet</source>
        <translation>Max. weighted</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Alternative: nur das größte Maximum zählt</source>
        <translation>Alternative: only the largest maximum counts</translation>
    </message>
    <message>
        <source>KO-Kriterium nicht erfüllt</source>
        <translation>Knock-out criterion not met</translation>
    </message>
    <message>
        <source>Summe</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>[KO]</source>
        <translation>[KO]</translation>
    </message>
    <message>
        <source>keine Angabe</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>%1 – %2: %3 von %4 Punkten</source>
        <translation>%1 – %2: %3 of %4 points</translation>
    </message>
    <message>
        <source>(KO-Kriterium nicht erfüllt)</source>
        <translation>(knock-out criterion not met)</translation>
    </message>
    <message>
        <source>Herleitung: %1</source>
        <translation>Derivation: %1</translation>
    </message>
</context>
<context>
    <name>FileAssociation</name>
    <message>
        <source>Der Benutzerordner für Programmdaten ist unbekannt.</source>
        <translation>The user&apos;s folder for program data is unknown.</translation>
    </message>
    <message>
        <source>Der Ordner &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geschrieben werden (%2).</source>
        <translation>The file &quot;%1&quot; cannot be written (%2).</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden (%2).</source>
        <translation>The file &quot;%1&quot; cannot be read (%2).</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Auswahlwerk Projekt (*.awx)</source>
        <translation>Auswahlwerk Project (*.awx)</translation>
    </message>
    <message>
        <source>Microsoft Office Excel-Arbeitsmappe (*.xlsx)</source>
        <translation>Microsoft Office Excel Workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>Arbeitsmappe (*.xlsx *.xls *.ods)</source>
        <translation>Workbook (*.xlsx *.xls *.ods)</translation>
    </message>
    <message>
        <source>Datei auswählen</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>Datei speichern unter</source>
        <translation>Save File As</translation>
    </message>
    <message>
        <source>Datei für Anbieter speichern unter</source>
        <translation>Save File for Vendor As</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>Excel für Anbieter speichern unter</source>
        <translation>Save Excel File for Vendor As</translation>
    </message>
    <message>
        <source>Excel-Datei auswählen zum importieren</source>
        <translation>Select Excel File to Import</translation>
    </message>
    <message>
        <source>Weitere Dateien...</source>
        <translation>More files...</translation>
    </message>
    <message>
        <source>Vorlage für neues Projekt konnte im Programmverzeichnis nicht gefunden werden. Möchten Sie eine andere Vorlage auswählen?</source>
        <translation>The template for a new project could not be found in the program folder. Would you like to select another template?</translation>
    </message>
    <message>
        <source>Fehler: Die Vorlagen-Datenbank kann nicht verwendet werden: %1<byte value="xd"/>
Erstellen Sie eine leere Datei mit der Auswahl &apos;Neues Projekt&apos;.</source>
        <translation>Error: The template database cannot be used: %1</translation>
    </message>
    <message>
        <source>Datenbank wurde unter %1 gespeichert. Im folgenden Dialog können Sie die Projekteigenschaften definieren.</source>
        <translation>The database was saved as %1. In the following dialog you can define the project properties.</translation>
    </message>
    <message>
        <source>Fehler beim Erstellen aufgetreten.</source>
        <translation>An error occurred during creation.</translation>
    </message>
</context>
<context>
    <name>GridButtons</name>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Mehr als %1 Erläuterungen oder Links auf diesem Bildschirmausschnitt</source>
        <translation>More than %1 explanations or links in this part of the screen</translation>
    </message>
    <message>
        <source>Erläuterung</source>
        <translation>Explanation</translation>
    </message>
</context>
<context>
    <name>Guard</name>
    <message>
        <source>Nicht genügend Arbeitsspeicher.</source>
        <translation>Not enough memory.</translation>
    </message>
</context>
<context>
    <name>Icons</name>
    <message>
        <source>weight-unwichtig</source>
        <comment>picture file</comment>
        <translation>weight-unwichtig-en</translation>
    </message>
    <message>
        <source>weight-normal</source>
        <comment>picture file</comment>
        <translation>weight-normal</translation>
    </message>
    <message>
        <source>weight-wichtig</source>
        <comment>picture file</comment>
        <translation>weight-wichtig-en</translation>
    </message>
    <message>
        <source>weight-sehrwichtig</source>
        <comment>picture file</comment>
        <translation>weight-sehrwichtig-en</translation>
    </message>
    <message>
        <source>weight-komerkmal</source>
        <comment>picture file</comment>
        <translation>weight-komerkmal-en</translation>
    </message>
</context>
<context>
    <name>InstallData</name>
    <message>
        <source>Die Datei %1 kann nicht nach %2 kopiert werden.</source>
        <translation>The file %1 cannot be copied to %2.</translation>
    </message>
</context>
<context>
    <name>LinkOpener</name>
    <message>
        <source>Kein Link angegeben.</source>
        <translation>No link specified.</translation>
    </message>
</context>
<context>
    <name>MainCommands</name>
    <message>
        <source>Fehler beim Speichern aufgetreten.</source>
        <translation>An error occurred while saving.</translation>
    </message>
    <message>
        <source>Datenbank wurde unter %1 gespeichert. Möchten Sie nun mit der neuen Datenbank arbeiten?</source>
        <translation>The database was saved as %1. Would you like to work with the new database now?</translation>
    </message>
    <message>
        <source>Hinweis: Sie arbeiten noch mit der ursprünglichen Datenbank: %1</source>
        <translation>Note: You are still working with the original database: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Neue Datei</source>
        <translation>New file</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Datei öffnen</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Datei speichern</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Excel-Export</source>
        <translation>Excel Export</translation>
    </message>
    <message>
        <source>Export zu Excel</source>
        <translation>Export to Excel</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Checkliste</source>
        <translation>Checklist</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Vergl.-Analyse</source>
        <translation>Comp. Analysis</translation>
    </message>
    <message>
        <source>Vergleichsanalyse</source>
        <translation>Comparison analysis</translation>
    </message>
    <message>
        <source>GAP-Analyse</source>
        <translation>GAP Analysis</translation>
    </message>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>NodeCopy</name>
    <message>
        <source>Interner Fehler: mintVerwaltungPosition = -1</source>
        <translation>Internal error: mintVerwaltungPosition = -1</translation>
    </message>
</context>
<context>
    <name>NodeTree</name>
    <message>
        <source>Der Schlüssel ist bereits vorhanden: %1</source>
        <translation>The key already exists: %1</translation>
    </message>
    <message>
        <source>Element nicht gefunden: %1</source>
        <translation>Element not found: %1</translation>
    </message>
</context>
<context>
    <name>OdsReading</name>
    <message>
        <source>Sie enthält mehr als %1 gefüllte Zellen</source>
        <translation>It contains more than %1 filled cells</translation>
    </message>
</context>
<context>
    <name>PdfExport</name>
    <message>
        <source>Die PDF-Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The PDF file %1 could not be written.</translation>
    </message>
</context>
<context>
    <name>PermissionsForm</name>
    <message>
        <source>Änderung des &amp;Projektnamens nicht zulässig</source>
        <translation>Changing the &amp;project name not allowed</translation>
    </message>
    <message>
        <source>Änderung der &amp;Kurzbezeichnung nicht zulässig</source>
        <translation>Changing the short &amp;name not allowed</translation>
    </message>
    <message>
        <source>Änderung des &amp;Untertitels nicht zulässig</source>
        <translation>Changing the &amp;subtitle not allowed</translation>
    </message>
    <message>
        <source>Verwalten von &amp;Leistungsprofilen nicht zulässig</source>
        <translation>Managing pe&amp;rformance profiles not allowed</translation>
    </message>
    <message>
        <source>Verwalten der &amp;Checkliste nicht zulässig</source>
        <translation>Managing the &amp;checklist not allowed</translation>
    </message>
    <message>
        <source>Änderung der &amp;Bilder nicht zulässig</source>
        <translation>Changing the p&amp;ictures not allowed</translation>
    </message>
    <message>
        <source>Das Kennwort muss mit der Kennwortwiederholung identisch sein. Bitte wiederholen Sie Ihre Eingabe.</source>
        <translation>The password and the repeated password must be identical. Please enter them again.</translation>
    </message>
    <message>
        <source>Bitte geben Sie ein Kennwort ein und wiederholen Sie es.</source>
        <translation>Please enter a password and repeat it.</translation>
    </message>
</context>
<context>
    <name>Pictures</name>
    <message>
        <source>Fehler beim Zugriff auf Pfad/Datei: %1 (%2)</source>
        <translation>Error accessing path/file: %1 (%2)</translation>
    </message>
    <message>
        <source>Datei nicht gefunden: %1</source>
        <translation>File not found: %1</translation>
    </message>
</context>
<context>
    <name>PointsForm</name>
    <message>
        <source>Bitte geben Sie als Punkte nur Zahlen ab 0 ein: &quot;%1&quot;</source>
        <translation>Please enter only numbers from 0 upwards as points: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Es muss mindestens ein Wert mit 0 vorbelegt werden.</source>
        <translation>At least one value must be set to 0.</translation>
    </message>
</context>
<context>
    <name>ProfileManager</name>
    <message>
        <source>Profile verwalten</source>
        <translation>Manage Profiles</translation>
    </message>
    <message>
        <source>&amp;GAP-Profil 1</source>
        <translation>&amp;GAP profile 1</translation>
    </message>
    <message>
        <source>GAP-&amp;Profil 2</source>
        <translation>GAP &amp;profile 2</translation>
    </message>
    <message>
        <source>&amp;Erstellen</source>
        <translation>&amp;Create</translation>
    </message>
    <message>
        <source>An&amp;sehen</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Umbenennen</source>
        <translation>Re&amp;name</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>C&amp;opy</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Abbruch</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Falscher Wert für mintModus.</source>
        <translation>Wrong value for mintModus.</translation>
    </message>
    <message>
        <source>Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr Anforderungsprofil.</source>
        <translation>Enter a meaningful name for your requirement profile here.</translation>
    </message>
    <message>
        <source>Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr Profil.</source>
        <translation>Enter a meaningful name for your profile here.</translation>
    </message>
    <message>
        <source>Geben Sie hier den Produktnamen, ggf. Firmennamen an.</source>
        <translation>Enter the product name here, and the company name if applicable.</translation>
    </message>
    <message>
        <source>Sie müssen eine Bezeichnung angeben.</source>
        <translation>You must enter a name.</translation>
    </message>
    <message>
        <source>Maximale Länge von 250 überschritten. Die Bezeichnung wird entsprechend gekürzt.</source>
        <translation>Maximum length of 250 exceeded. The name will be shortened accordingly.</translation>
    </message>
    <message>
        <source>Satz nicht gefunden</source>
        <translation>Record not found</translation>
    </message>
    <message>
        <source>Bitte geben Sie eine neue Bezeichnung ein: </source>
        <translation>Please enter a new name: </translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Bitte geben Sie eine Bezeichnung für das neue Profil ein: </source>
        <translation>Please enter a name for the new profile: </translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Anforderung zum Löschen: Sind Sie sicher?</source>
        <translation>Request to delete: Are you sure?</translation>
    </message>
    <message>
        <source>An&amp;forderungsprofile</source>
        <translation>&amp;Requirement profiles</translation>
    </message>
    <message>
        <source>Leis&amp;tungsprofile</source>
        <translation>Per&amp;formance profiles</translation>
    </message>
</context>
<context>
    <name>ProfileSelection</name>
    <message>
        <source>Zur Auswahl bitte die Leistungsprofile einzeln anklicken oder &quot;Alle auswählen&quot;.</source>
        <translation>To select, please click the performance profiles one by one or use &quot;Select all&quot;.</translation>
    </message>
    <message>
        <source>Falscher Wert für mintModus.</source>
        <translation>Wrong value for mintModus.</translation>
    </message>
    <message>
        <source>&amp;Erstellen</source>
        <translation>&amp;Create</translation>
    </message>
    <message>
        <source>Auswahl des Anforderungsprofils</source>
        <translation>Select Requirement Profile</translation>
    </message>
    <message>
        <source>Leistungsprofil importieren</source>
        <translation>Import Performance Profile</translation>
    </message>
    <message>
        <source>Anforderungsprofil für die Anbieterversion</source>
        <translation>Requirement Profile for the Vendor Version</translation>
    </message>
    <message>
        <source>Leistungsprofil für die Anbieterversion</source>
        <translation>Performance Profile for the Vendor Version</translation>
    </message>
    <message>
        <source>Auswahl der Leistungsprofile</source>
        <translation>Select Performance Profiles</translation>
    </message>
    <message>
        <source>Leistungsprofil Importieren</source>
        <translation>Import Performance Profile</translation>
    </message>
    <message>
        <source>Vergeben Sie hier eine aussagekräftige Bezeichnung für Ihr Leistungsprofil.</source>
        <translation>Enter a meaningful name for your performance profile here.</translation>
    </message>
    <message>
        <source>&amp;Importieren</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>Sie müssen eine Bezeichnung angeben.</source>
        <translation>You must enter a name.</translation>
    </message>
</context>
<context>
    <name>ProgramParameterForm</name>
    <message>
        <source>Ungültig</source>
        <translation>Invalid</translation>
    </message>
    <message>
        <source>Beispiel</source>
        <translation>Example</translation>
    </message>
</context>
<context>
    <name>ProgramParameters</name>
    <message>
        <source>Fehlende Symboldatei: %1</source>
        <translation>Missing symbol file: %1</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Bitte warten...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Bitte warten...(%1%)</source>
        <translation>Please wait...(%1%)</translation>
    </message>
</context>
<context>
    <name>ProjectCopy</name>
    <message>
        <source>Die Datei &apos;%1&apos; kann nicht geschrieben werden.</source>
        <translation>The file &apos;%1&apos; cannot be written.</translation>
    </message>
    <message>
        <source>Fehler: Ziel- und Quelldatenbankname sind identisch: %1</source>
        <translation>Error: the target and source database names are identical: %1</translation>
    </message>
    <message>
        <source>ACHTUNG: Datenbank %1 ist bereits vorhanden. Soll sie überschrieben werden?</source>
        <translation>WARNING: The database %1 already exists. Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>(Quelldatei: %1 Zieldatei: %2)</source>
        <translation>(Source file: %1 Target file: %2)</translation>
    </message>
    <message>
        <source>Fehler: Die Vorlagen-Datenbank kann nicht als Ziel verwendet werden: %1</source>
        <translation>Error: the template database cannot be used as the target: %1</translation>
    </message>
</context>
<context>
    <name>ProjectOpener</name>
    <message>
        <source>Die Datei ist bereits geöffnet und kann nicht erneut verwendet werden: %1</source>
        <translation>The file is already open and cannot be used again: %1</translation>
    </message>
    <message>
        <source>Die ausgewählte Datei ist nicht mehr vorhanden!</source>
        <translation>The selected file no longer exists!</translation>
    </message>
    <message>
        <source>Die Datenbank %1 ist keine Auswahlwerk-Projekt-Datenbank oder kann nicht verwendet werden.</source>
        <translation>The database %1 is not an Auswahlwerk project database or cannot be used.</translation>
    </message>
</context>
<context>
    <name>ProjectOptions</name>
    <message>
        <source>Punkte</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>ja / nein</source>
        <translation>yes / no</translation>
    </message>
    <message>
        <source>ja / nein mit Einschränkung</source>
        <translation>yes / no with restriction</translation>
    </message>
    <message>
        <source>Schulnoten</source>
        <translation>School grades</translation>
    </message>
    <message>
        <source>eigenes Bewertungssystem definieren</source>
        <translation>define your own rating scale</translation>
    </message>
    <message>
        <source>Start- / Hintergrundbild</source>
        <translation>Start / background picture</translation>
    </message>
    <message>
        <source>Sie haben noch kein Bewertungssystem für Ihre Checkliste gewählt. Das Bewertungssystem kann nach der Erstellung der Checkliste noch geändert werden. Sobald jedoch ein Anforderungsprofil oder Leistungsprofil erstellt wurde, ist eine Änderung des Bewertungssystems nicht mehr möglich.</source>
        <translation>You have not chosen a rating scale for your checklist yet. The rating scale can still be changed after the checklist has been created. However, once a requirement profile or performance profile has been created, the rating scale can no longer be changed.</translation>
    </message>
    <message>
        <source>Bitte Bewertungspunkte und Bewertungsbezeichnungen bearbeiten</source>
        <translation>Please edit the rating points and rating labels</translation>
    </message>
    <message>
        <source>ACHTUNG: Ungültiger Wert für das Bewertungssystem. Ggf. wurde das Projekt mit einer neueren Version erstellt. Es wird das Punktesystem angenommen.</source>
        <translation>WARNING: Invalid value for the rating scale. The project may have been created with a newer version. The points scale is assumed.</translation>
    </message>
    <message>
        <source>Beispiel - Vorgabe</source>
        <translation>Example - default</translation>
    </message>
    <message>
        <source>Beispiel - Projektspezifisch</source>
        <translation>Example - project-specific</translation>
    </message>
    <message>
        <source>Ungültig - Programmvorgabe wird verwendet</source>
        <translation>Invalid - the program default is used</translation>
    </message>
    <message>
        <source>Bewertungssystem &quot;%1&quot;</source>
        <translation>Rating Scale &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Ggf. bitte die Vorbelegung der maximal möglichen Punktzahl für die Bewertung ändern:</source>
        <translation>If necessary, please change the preset maximum number of points for the rating:</translation>
    </message>
    <message>
        <source>Die Punkte werden später im Rahmen der Leistungsprofilverwaltung je Merkmal vergeben.</source>
        <translation>The points are awarded per feature later, when the performance profiles are managed.</translation>
    </message>
    <message>
        <source>Bitte ggf. die Anzahl der Bewertungsstufen, die jeweilige Punktzahl und die Bezeichnung für die Bewertung ändern:</source>
        <translation>If necessary, please change the number of rating levels, the points of each level and the label of each rating:</translation>
    </message>
    <message>
        <source>Ggf. bitte die Vorbelegung der jeweiligen Punktzahl für die Bewertung ändern:</source>
        <translation>If necessary, please change the preset points of each rating:</translation>
    </message>
    <message>
        <source>Die Punkte werden später im Rahmen der Leistungsprofilverwaltung aufgrund der Bewertung je Merkmal herangezogen.</source>
        <translation>The points are used later, when the performance profiles are managed, according to the rating of each feature.</translation>
    </message>
    <message>
        <source>Bild-Datei auswählen</source>
        <translation>Select Picture File</translation>
    </message>
    <message>
        <source>Bild-Dateien (*.bmp *.gif *.jpg *.jpeg *.png)</source>
        <translation>Picture files (*.bmp *.gif *.jpg *.jpeg *.png)</translation>
    </message>
    <message>
        <source>Sind Sie sicher, dass Sie die Bildinformation löschen möchten?</source>
        <translation>Are you sure you want to delete the picture?</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; ist kein Bild im Format BMP, GIF, JPEG oder PNG.</source>
        <translation>The file &quot;%1&quot; is not a picture in BMP, GIF, JPEG or PNG format.</translation>
    </message>
    <message>
        <source>Fehler beim Speichern des Bildes.</source>
        <translation>Error while saving the picture.</translation>
    </message>
</context>
<context>
    <name>ProjectQueries</name>
    <message>
        <source>Die Tabelle Anbieter der Datei &apos;%1&apos; hat keine Spalte ToKeyKatalog.</source>
        <translation>The table Anbieter of the file &apos;%1&apos; has no column ToKeyKatalog.</translation>
    </message>
</context>
<context>
    <name>ProjectSecurity</name>
    <message>
        <source>Bitte geben Sie das Kennwort zum Ändern der Berechtigungen ein:</source>
        <translation>Please enter the password for changing the permissions:</translation>
    </message>
    <message>
        <source>Kennwort erforderlich</source>
        <translation>Password Required</translation>
    </message>
    <message>
        <source>Das Kennwort ist falsch. Bitte beachten Sie ggf., dass Groß- und Kleinschreibung unterschieden werden.</source>
        <translation>The password is incorrect. Please note that passwords are case-sensitive.</translation>
    </message>
</context>
<context>
    <name>QtUserInterface</name>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>RatingSystems</name>
    <message>
        <source>Unbekanntes Bewertungssystem %1 (Standard wird verwendet).</source>
        <translation>Unknown rating scale %1 (the default is used).</translation>
    </message>
    <message>
        <source>Ungleiche Anzahl an Punktdefinitionen (Standard wird verwendet), Bewertungssystem: %1</source>
        <translation>Mismatched number of point definitions (the default is used), rating scale: %1</translation>
    </message>
    <message>
        <source>Ungleiche Anzahl an Punktdefinitionen und Texten. Projekt kann nicht geladen werden, Bewertungssystem: %1</source>
        <translation>The numbers of point definitions and texts do not match. The project cannot be loaded, rating scale: %1</translation>
    </message>
</context>
<context>
    <name>Release</name>
    <message>
        <source>Version %1.%2</source>
        <translation>Version %1.%2</translation>
    </message>
</context>
<context>
    <name>ReportPrinter</name>
    <message>
        <source>Die Auswertung mit Grafiken oder Symbolen kann nicht ausgedruckt werden.
Bitte wählen Sie zum Ausdruck die Tabellendarstellung.</source>
        <translation>The evaluation with charts or symbols cannot be printed.
Please choose the table view for printing.</translation>
    </message>
    <message>
        <source>Es ist keine Erfassung oder Auswertung aktiv.</source>
        <translation>No data entry or evaluation is active.</translation>
    </message>
    <message>
        <source>Das Drucken aus der Checklisten - Verwaltung ist nicht möglich, bitte wählen Sie zuerst eine Checklisten - Vorschau</source>
        <translation>Printing from the checklist management is not possible; please choose a checklist preview first</translation>
    </message>
    <message>
        <source>Bitte selektieren Sie zuvor, welche Auswertung Sie drucken möchten.</source>
        <translation>Please first select the evaluation you want to print.</translation>
    </message>
    <message>
        <source>Schwerer Ausnahmefehler in VorbereitungDatenANDDummyFormat, drucken nicht möglich</source>
        <translation>Severe exception in VorbereitungDatenANDDummyFormat, printing not possible</translation>
    </message>
    <message>
        <source>Schwerer Ausnahmefehler</source>
        <translation>Severe Exception</translation>
    </message>
</context>
<context>
    <name>Sensitivity</name>
    <message>
        <source>Stabilität des Ergebnisses</source>
        <translation>Stability of the result</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Kapitel</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>Gewicht von</source>
        <translation>Weight from</translation>
    </message>
    <message>
        <source>Gewicht bis</source>
        <translation>Weight to</translation>
    </message>
    <message>
        <source>Gewinner außerhalb</source>
        <translation>Winner outside</translation>
    </message>
    <message>
        <source>stabil</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>darunter: %1</source>
        <translation>below: %1</translation>
    </message>
    <message>
        <source>darüber: %1</source>
        <translation>above: %1</translation>
    </message>
</context>
<context>
    <name>ShellOpen</name>
    <message>
        <source>Fehler - %1: %2</source>
        <translation>Error - %1: %2</translation>
    </message>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Pfad nicht gefunden</source>
        <translation>Path not found</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Ungültige exe-Datei</source>
        <translation>Invalid executable file</translation>
    </message>
    <message>
        <source>The file name association is incomplete or invalid</source>
        <translation>The file name association is incomplete or invalid</translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because the request timed out</source>
        <translation>The DDE transaction could not be completed because the request timed out</translation>
    </message>
    <message>
        <source>The DDE transaction failed</source>
        <translation>The DDE transaction failed</translation>
    </message>
    <message>
        <source>The DDE transaction could not be completed because other DDE transactions were being processed</source>
        <translation>The DDE transaction could not be completed because other DDE transactions were being processed</translation>
    </message>
    <message>
        <source>Es gibt kein Programm, welches diesem Dateityp zugeordnet wurde. Bitte installieren Sie die entsprechende Anwendung oder weisen Sie ihr den Dateityp zu</source>
        <translation>There is no program associated with this file type. Please install the appropriate application or associate the file type with it</translation>
    </message>
    <message>
        <source>The specified dynamic-link library was not found</source>
        <translation>The specified dynamic-link library was not found</translation>
    </message>
    <message>
        <source>There was not enough memory to complete the operation</source>
        <translation>There was not enough memory to complete the operation</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Möchten Sie die Dateiendung .awx diesem Programm zuweisen?</source>
        <translation>Would you like to associate the file extension .awx with this program?</translation>
    </message>
    <message>
        <source>Sie müssen eine Datei auswählen. Möchten Sie das Programm beenden?</source>
        <translation>You must select a file. Would you like to exit the program?</translation>
    </message>
</context>
<context>
    <name>StructureChange</name>
    <message>
        <source>Strukturänderungen können nur auf der aktuellen Ebene erfolgen. Ziehen Sie die entsprechenden Einträge von links aus der bestehenden Struktur nach rechts in die neue Struktur. 
Alle abhängigen Kapitel, Fragen und Merkmalsausprägungen werden übernommen und Kapitelnummern werden 
nach Abschluss der Arbeiten automatisch korrigiert.
Um Einträge zu entfernen, ziehen Sie diese von rechts nach links.
</source>
        <translation>The structure can only be changed on the current level. Drag the entries from the existing structure on the left to the new structure on the right. 
All dependent chapters, questions and feature values are taken along, and chapter numbers are 
corrected automatically when you have finished.
To remove entries, drag them from right to left.
</translation>
    </message>
    <message>
        <source>Sind Sie sicher, dass Sie die Änderungen verwerfen möchten?</source>
        <translation>Are you sure you want to discard the changes?</translation>
    </message>
    <message>
        <source>Element nicht gefunden: %1</source>
        <translation>Element not found: %1</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Letzte Änderung</source>
        <translation>Last change</translation>
    </message>
</context>
<context>
    <name>VendorFiles</name>
    <message>
        <source>Möchten Sie die Anbieterversion ohne Anforderungsprofile speichern?</source>
        <translation>Do you want to save the vendor version without requirement profiles?</translation>
    </message>
    <message>
        <source>Möchten Sie die Anbieterversion ohne Leistungsprofile speichern?</source>
        <translation>Do you want to save the vendor version without performance profiles?</translation>
    </message>
    <message>
        <source>Fehler beim Speichern aufgetreten.</source>
        <translation>An error occurred while saving.</translation>
    </message>
    <message>
        <source>Anbieterversion wurde unter %1 gespeichert.</source>
        <translation>The vendor version was saved as %1.</translation>
    </message>
    <message>
        <source>Es wurden keine Daten importiert.</source>
        <translation>No data was imported.</translation>
    </message>
    <message>
        <source>Warnung: Die Checklisten sind nicht identisch. Möchten Sie trotzdem fortfahren?</source>
        <translation>Warning: The checklists are not identical. Do you want to continue anyway?</translation>
    </message>
    <message>
        <source>Schlüssel nicht gefunden: KeyAnbieterBez=%1</source>
        <translation>Key not found: KeyAnbieterBez=%1</translation>
    </message>
    <message>
        <source>Import des Leistungsprofils &apos;%1&apos; abgeschlossen.</source>
        <translation>Import of the performance profile &apos;%1&apos; completed.</translation>
    </message>
    <message>
        <source>WARNUNG: Es sind %1 Fehler beim Import aufgetreten. Bitte kontrollieren Sie das Ergebnis.</source>
        <translation>WARNING: %1 errors occurred during the import. Please check the result.</translation>
    </message>
    <message>
        <source>Der Name &apos;%1&apos; ist bereits vergeben; das importierte Leistungsprofil heißt &apos;%2&apos;.</source>
        <translation>The name &apos;%1&apos; is already taken; the imported performance profile is named &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>Weights</name>
    <message>
        <source>unwichtig</source>
        <translation>unimportant</translation>
    </message>
    <message>
        <source>nice to have</source>
        <translation>nice to have</translation>
    </message>
    <message>
        <source>wichtig</source>
        <translation>important</translation>
    </message>
    <message>
        <source>sehr wichtig</source>
        <translation>very important</translation>
    </message>
    <message>
        <source>muss (KO)</source>
        <translation>must (KO)</translation>
    </message>
</context>
<context>
    <name>WorkbookReader</name>
    <message>
        <source>Das Tabellenblatt „%1“ hat Zellen außerhalb des Bereichs A1:XFD1048576</source>
        <translation>the worksheet “%1” has cells outside the range A1:XFD1048576</translation>
    </message>
    <message>
        <source>Ein Text ist länger als %1 Zeichen</source>
        <translation>a text is longer than %1 characters</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht geöffnet werden.</source>
        <translation>The file %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Die Excel-Datei %1 kann nicht gelesen werden: %2.</source>
        <translation>The Excel file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist keine Excel-Arbeitsmappe.</source>
        <translation>The file %1 is not an Excel workbook.</translation>
    </message>
</context>
<context>
    <name>XlsReading</name>
    <message>
        <source>Die Arbeitsmappe im Format Excel 97-2003 ist beschädigt</source>
        <translation>the workbook in Excel 97-2003 format is damaged</translation>
    </message>
    <message>
        <source>Die Arbeitsmappe enthält kein Tabellenblatt</source>
        <translation>the workbook contains no worksheet</translation>
    </message>
</context>
<context>
    <name>XlsxReading</name>
    <message>
        <source>Sie ist kein gültiges ZIP-Archiv</source>
        <translation>it is not a valid ZIP archive</translation>
    </message>
    <message>
        <source>Sie enthält mehr als %1 Teile</source>
        <translation>it contains more than %1 parts</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv ist beschädigt</source>
        <translation>the ZIP archive is damaged</translation>
    </message>
    <message>
        <source>Sie ist entpackt größer als %1 MB</source>
        <translation>it is larger than %1 MB when unpacked</translation>
    </message>
    <message>
        <source>Der Teil %1 ist stärker als %2:1 komprimiert</source>
        <translation>the part %1 is compressed more than %2:1</translation>
    </message>
    <message>
        <source>Der Teil für das Tabellenblatt „%1“ ist nicht angegeben</source>
        <translation>the part for the worksheet “%1” is not specified</translation>
    </message>
    <message>
        <source>Die Arbeitsmappe enthält kein Tabellenblatt</source>
        <translation>the workbook contains no worksheet</translation>
    </message>
    <message>
        <source>Der Teil %1 fehlt</source>
        <translation>the part %1 is missing</translation>
    </message>
    <message>
        <source>Der Teil %1 kann nicht entpackt werden</source>
        <translation>the part %1 cannot be unpacked</translation>
    </message>
    <message>
        <source>Der Teil %1 ist größer, als das ZIP-Archiv angibt</source>
        <translation>the part %1 is larger than the ZIP archive states</translation>
    </message>
    <message>
        <source>Der Teil %1 ist beschädigt</source>
        <translation>the part %1 is damaged</translation>
    </message>
    <message>
        <source>Der Teil %1 enthält eine Dokumenttyp- oder Entity-Deklaration, die nicht erlaubt ist</source>
        <translation>the part %1 contains a document type or entity declaration, which is not allowed</translation>
    </message>
    <message>
        <source>Der Teil %1 ist kein gültiges XML (Zeile %2, Spalte %3)</source>
        <translation>the part %1 is not valid XML (line %2, column %3)</translation>
    </message>
    <message>
        <source>Das Tabellenblatt „%1“ enthält den ungültigen Zellbezug „%2“</source>
        <translation>the worksheet “%1” contains the invalid cell reference “%2”</translation>
    </message>
    <message>
        <source>Die Zelle in Zeile %1, Spalte %2 des Tabellenblatts „%3“ %4</source>
        <translation>the cell in row %1, column %2 of the worksheet “%3” %4</translation>
    </message>
    <message>
        <source>verweist auf einen fehlenden Text</source>
        <translation>refers to a missing text</translation>
    </message>
    <message>
        <source>enthält keine gültige Zahl</source>
        <translation>does not contain a valid number</translation>
    </message>
</context>
<context>
    <name>XlsxWriter</name>
    <message>
        <source>Der Name des Tabellenblatts „%1“ ist länger als 31 Zeichen.</source>
        <translation>The worksheet name “%1” is longer than 31 characters.</translation>
    </message>
    <message>
        <source>Der Name des Tabellenblatts „%1“ enthält eines der Zeichen [ ] : * ? / \.</source>
        <translation>The worksheet name “%1” contains one of the characters [ ] : * ? / \.</translation>
    </message>
    <message>
        <source>Der Name des Tabellenblatts „%1“ beginnt oder endet mit einem Apostroph.</source>
        <translation>The worksheet name “%1” begins or ends with an apostrophe.</translation>
    </message>
    <message>
        <source>Der Name des Tabellenblatts „%1“ kommt mehrfach vor.</source>
        <translation>The worksheet name “%1” occurs more than once.</translation>
    </message>
    <message>
        <source>Der Name des Tabellenblatts „%1“ ist ungültig.</source>
        <translation>The worksheet name “%1” is invalid.</translation>
    </message>
    <message>
        <source>Ein Tabellenblatt hat keinen Namen.</source>
        <translation>A worksheet has no name.</translation>
    </message>
    <message>
        <source>Die Excel-Datei %1 konnte nicht geschrieben werden.</source>
        <translation>The Excel file %1 could not be written.</translation>
    </message>
    <message>
        <source>Im Ordner %1 kann keine Datei angelegt werden.</source>
        <translation>No file can be created in the folder %1.</translation>
    </message>
</context>
<context>
    <name>XmlScanner</name>
    <message>
        <source>Der Teil %1 ist kein gültiges XML (Zeile %2, Spalte %3)</source>
        <translation>the part %1 is not valid XML (line %2, column %3)</translation>
    </message>
    <message>
        <source>Der Teil %1 enthält eine Dokumenttyp- oder Entity-Deklaration, die nicht erlaubt ist</source>
        <translation>the part %1 contains a document type or entity declaration, which is not allowed</translation>
    </message>
</context>
<context>
    <name>aw::catalog::LinkEditor</name>
    <message>
        <source>Neuer Link</source>
        <translation>New link</translation>
    </message>
    <message>
        <source>Bitte markieren Sie zuerst einen Link in der Liste</source>
        <translation>Please select a link in the list first</translation>
    </message>
    <message>
        <source>Link entfernen</source>
        <translation>Remove link</translation>
    </message>
</context>
<context>
    <name>aw::contacts::ContactsMode</name>
    <message>
        <source>Die Zeile %1 der Kontaktliste enthält keinen Kontakt.</source>
        <translation>Row %1 of the contact list contains no contact.</translation>
    </message>
    <message>
        <source>Der Kontakt wurde nicht gefunden; er wurde möglicherweise gelöscht.</source>
        <translation>The contact was not found; it may have been deleted.</translation>
    </message>
    <message>
        <source>Möchten Sie die Firma %1 wirklich löschen?</source>
        <translation>Do you really want to delete the company %1?</translation>
    </message>
    <message>
        <source>Systemanbieter löschen</source>
        <translation>Delete Vendor</translation>
    </message>
</context>
<context>
    <name>aw::session::ProjectSession</name>
    <message>
        <source>Es ist kein Projekt geöffnet.</source>
        <translation>No project is open.</translation>
    </message>
    <message>
        <source>Die Parameterdatenbank ist nicht geöffnet.</source>
        <translation>The parameter database is not open.</translation>
    </message>
</context>
<context>
    <name>aw::ui::AboutBox</name>
    <message>
        <source>Info über Auswahlwerk</source>
        <translation>About Auswahlwerk</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>aw::ui::ChecklistEditFrame</name>
    <message>
        <source>Einfügen &amp;vor</source>
        <translation>Insert &amp;before</translation>
    </message>
    <message>
        <source>Einfügen &amp;nach</source>
        <translation>Insert &amp;after</translation>
    </message>
    <message>
        <source>Ent&amp;fernen</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Aktueller &amp;Typ / Änderung</source>
        <translation>Current &amp;type / change</translation>
    </message>
    <message>
        <source>Kapitelüberschrift, Merkmal/Frage, Merkmalsausprägung (Nummern werden autom. erzeugt)</source>
        <translation>Chapter heading, feature/question, feature value (numbers are generated automatically)</translation>
    </message>
    <message>
        <source>&amp;Links</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>Str&amp;uktur</source>
        <translation>Str&amp;ucture</translation>
    </message>
    <message>
        <source>Be&amp;zeichnung</source>
        <translation>Te&amp;xt</translation>
    </message>
    <message>
        <source>E&amp;rläuterung</source>
        <translation>Explanat&amp;ion</translation>
    </message>
</context>
<context>
    <name>aw::ui::ContactFrames</name>
    <message>
        <source>Kontaktdaten zu Leistungsprofilen</source>
        <translation>Contact details for performance profiles</translation>
    </message>
    <message>
        <source>Funktionen</source>
        <translation>Functions</translation>
    </message>
    <message>
        <source>Kontakt &amp;löschen</source>
        <translation>&amp;Delete contact</translation>
    </message>
    <message>
        <source>Kontakt erstellen</source>
        <translation>Create contact</translation>
    </message>
    <message>
        <source>Kontakt e&amp;rstellen</source>
        <translation>C&amp;reate contact</translation>
    </message>
</context>
<context>
    <name>aw::ui::ErrorDialog</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Fehler:</source>
        <translation>Error:</translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>Prg. &amp;beenden</source>
        <translation>&amp;Exit Program</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorieren</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>aw::ui::EvaluationChart</name>
    <message>
        <source>Ist-Profil Organisation</source>
        <translation>Actual-State Profile Organisation</translation>
    </message>
    <message>
        <source>Ist-Profil System</source>
        <translation>Actual-State Profile System</translation>
    </message>
    <message>
        <source>Interner Fehler: Wertebereich ist ungültig.</source>
        <translation>Internal error: the value range is invalid.</translation>
    </message>
    <message>
        <source>Testmodus: Die gesamte Grafik sollte jetzt ausgefüllt sein. Wichtig für die Berechnung der Position ist die Höhe.</source>
        <translation>Test mode: the whole chart should now be filled. The height is what matters for calculating the position.</translation>
    </message>
</context>
<context>
    <name>aw::ui::ExplanationTab</name>
    <message>
        <source>Erläuterungen (erscheinen in einem separaten Fenster)</source>
        <translation>Explanations (shown in a separate window)</translation>
    </message>
</context>
<context>
    <name>aw::ui::ExplanationWindow</name>
    <message>
        <source>Herleitung</source>
        <translation>Derivation</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Drucken…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>&amp;Excel-Export</source>
        <translation>&amp;Excel Export</translation>
    </message>
</context>
<context>
    <name>aw::ui::HelpWindow</name>
    <message>
        <source>Auswahlwerk - Hilfe</source>
        <translation>Auswahlwerk - Help</translation>
    </message>
    <message>
        <source>&amp;Inhalt</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>&amp;Suchen:</source>
        <translation>&amp;Search:</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation>&amp;Previous</translation>
    </message>
    <message>
        <source>Nicht gefunden</source>
        <translation>Not found</translation>
    </message>
</context>
<context>
    <name>aw::ui::ImportSummaryDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>aw::ui::LinkTab</name>
    <message>
        <source>Links zu Dokumenten oder Verzeichnissen</source>
        <translation>Links to documents or folders</translation>
    </message>
    <message>
        <source>Be&amp;schreibung</source>
        <translation>&amp;Description</translation>
    </message>
    <message>
        <source>L&amp;ink</source>
        <translation>Lin&amp;k</translation>
    </message>
    <message>
        <source>Liste der Links</source>
        <translation>List of links</translation>
    </message>
    <message>
        <source>Ne&amp;u</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Entfe&amp;rnen</source>
        <translation>Re&amp;move</translation>
    </message>
</context>
<context>
    <name>aw::ui::LinkWindow</name>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>&amp;Öffnen</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Abbruch</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>aw::ui::MainWindow</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Öffnen</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>&amp;Speichern</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Speichern &amp;unter</source>
        <translation>Save &amp;As</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Export zu Excel</source>
        <translation>&amp;Export to Excel</translation>
    </message>
    <message>
        <source>Datei für &amp;Anbieter speichern</source>
        <translation>Save File for &amp;Vendor</translation>
    </message>
    <message>
        <source>Nur Checkliste (Excel-Format)</source>
        <translation>Checklist Only (Excel Format)</translation>
    </message>
    <message>
        <source>&amp;Nur Checkliste (Auswahlwerk-Format)</source>
        <translation>Checklist &amp;Only (Auswahlwerk Format)</translation>
    </message>
    <message>
        <source>Mit &amp;Leistungsprofil (Auswahlwerk-Format)</source>
        <translation>With &amp;Performance Profile (Auswahlwerk Format)</translation>
    </message>
    <message>
        <source>&amp;Mit Anforderungs- und Leistungsprofil (Auswahlwerk-Format)</source>
        <translation>With &amp;Requirement and Performance Profile (Auswahlwerk Format)</translation>
    </message>
    <message>
        <source>Datei von Anbieter &amp;importieren</source>
        <translation>&amp;Import File from Vendor</translation>
    </message>
    <message>
        <source>&amp;Leistungsprofil (Excel-Format)</source>
        <translation>&amp;Performance Profile (Excel Format)</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Kontakte verwalten</source>
        <translation>Manage &amp;Contacts</translation>
    </message>
    <message>
        <source>&amp;Checkliste</source>
        <translation>&amp;Checklist</translation>
    </message>
    <message>
        <source>&amp;Checkliste verwalten</source>
        <translation>&amp;Manage Checklist</translation>
    </message>
    <message>
        <source>&amp;Profile</source>
        <translation>&amp;Profiles</translation>
    </message>
    <message>
        <source>&amp;Anforderungsprofile</source>
        <translation>&amp;Requirement Profiles</translation>
    </message>
    <message>
        <source>&amp;Leistungsprofile-Anbieter</source>
        <translation>&amp;Vendor Performance Profiles</translation>
    </message>
    <message>
        <source>&amp;Verwalten</source>
        <translation>&amp;Manage</translation>
    </message>
    <message>
        <source>&amp;Ansehen</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;GAP-Profil 1</source>
        <translation>&amp;GAP Profile 1</translation>
    </message>
    <message>
        <source>GAP-&amp;Profil 2</source>
        <translation>GAP &amp;Profile 2</translation>
    </message>
    <message>
        <source>&amp;Auswertung</source>
        <translation>E&amp;valuation</translation>
    </message>
    <message>
        <source>&amp;Vergleichsanalyse</source>
        <translation>&amp;Comparison Analysis</translation>
    </message>
    <message>
        <source>&amp;GAP-Analyse</source>
        <translation>&amp;GAP Analysis</translation>
    </message>
    <message>
        <source>&amp;Extras</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Bewertungssystem</source>
        <translation>&amp;Rating Scale</translation>
    </message>
    <message>
        <source>&amp;Kontaktdaten</source>
        <translation>&amp;Contact Details</translation>
    </message>
    <message>
        <source>&amp;Programmparameter</source>
        <translation>&amp;Program Parameters</translation>
    </message>
    <message>
        <source>&amp;Systemverwaltung</source>
        <translation>&amp;Administration</translation>
    </message>
    <message>
        <source>&amp;Berechtigungen</source>
        <translation>&amp;Permissions</translation>
    </message>
    <message>
        <source>B&amp;ildverwaltung</source>
        <translation>P&amp;icture Management</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Startassistent</source>
        <translation>&amp;Start Assistant</translation>
    </message>
    <message>
        <source>&amp;Info über Auswahlwerk</source>
        <translation>&amp;About Auswahlwerk</translation>
    </message>
    <message>
        <source>Leistungsprofil (&amp;Auswahlwerk-Format)</source>
        <translation>Performance Profile (&amp;Auswahlwerk Format)</translation>
    </message>
</context>
<context>
    <name>aw::ui::MemoWindow</name>
    <message>
        <source>Erläuterung</source>
        <translation>Explanation</translation>
    </message>
</context>
<context>
    <name>aw::ui::NewOpenDialog</name>
    <message>
        <source>Neues Projekt</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>&amp;Neues Projekt mit neuer Checkliste erstellen</source>
        <translation>Create a &amp;new project with a new checklist</translation>
    </message>
    <message>
        <source>&amp;Checkliste aus bestehendem Projekt übernehmen</source>
        <translation>Reuse the checklist of an existing &amp;project</translation>
    </message>
    <message>
        <source>(Projekt bitte unten auswählen)</source>
        <translation>(please select the project below)</translation>
    </message>
    <message>
        <source>Weitere Checklisten</source>
        <translation>More Checklists</translation>
    </message>
    <message>
        <source>&amp;Öffnen einer bestehenden Datei</source>
        <translation>Open an e&amp;xisting file</translation>
    </message>
    <message>
        <source>&amp;Vorhandenes Projekt</source>
        <translation>&amp;Existing Project</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>aw::ui::PermissionsDialog</name>
    <message>
        <source>Berechtigungen verwalten</source>
        <translation>Manage Permissions</translation>
    </message>
    <message>
        <source>Kennwort zum Ändern von Berechtigungen &amp;erforderlich</source>
        <translation>Pass&amp;word required to change permissions</translation>
    </message>
    <message>
        <source>Kennwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Kennwortwiederholung</source>
        <translation>Repeat password</translation>
    </message>
    <message>
        <source>Leer lassen, um das gespeicherte Kennwort beizubehalten.</source>
        <translation>Leave empty to keep the stored password.</translation>
    </message>
</context>
<context>
    <name>aw::ui::PrintPreview</name>
    <message>
        <source>Seitenbreite</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>50 %</source>
        <translation>50%</translation>
    </message>
    <message>
        <source>75 %</source>
        <translation>75%</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>150 %</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>200 %</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>400 %</source>
        <translation>400%</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Drucken…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Als PDF speichern…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Erste Seite</source>
        <translation>First Page</translation>
    </message>
    <message>
        <source>Vorherige Seite</source>
        <translation>Previous Page</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Nächste Seite</source>
        <translation>Next Page</translation>
    </message>
    <message>
        <source>Letzte Seite</source>
        <translation>Last Page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source> von %1</source>
        <translation> of %1</translation>
    </message>
    <message>
        <source>Der Bericht kann nicht gedruckt werden.</source>
        <translation>The report cannot be printed.</translation>
    </message>
    <message>
        <source>Die Datei %1 kann nicht geschrieben werden.</source>
        <translation>The file %1 cannot be written.</translation>
    </message>
    <message>
        <source>Als PDF speichern</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>PDF-Dateien (*.pdf)</source>
        <translation>PDF Files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>aw::ui::ProfileSelectionDialog</name>
    <message>
        <source>All&amp;e auswählen</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Import</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Abbruch</source>
        <translation>Ca&amp;ncel</translation>
    </message>
</context>
<context>
    <name>aw::ui::ProgramParameterDialog</name>
    <message>
        <source>Programmparameter</source>
        <translation>Program Parameters</translation>
    </message>
    <message>
        <source>&amp;Symbole</source>
        <translation>&amp;Symbols</translation>
    </message>
    <message>
        <source>&amp;Farbvorgaben</source>
        <translation>Default &amp;colours</translation>
    </message>
    <message>
        <source>&amp;Abbruch</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Wertebereiche in der Auswertung und zugeordnete Symbole</source>
        <translation>Value ranges in the evaluation and their symbols</translation>
    </message>
    <message>
        <source>Erfüllungsgrad in % ab</source>
        <translation>Fulfilment degree in % from</translation>
    </message>
    <message>
        <source>Symboldatei im Prg.-Verzeichnis (z.B. Symbol1.png)</source>
        <translation>Symbol file in the program folder (e.g. Symbol1.png)</translation>
    </message>
    <message>
        <source>bei [KO]:</source>
        <translation>for [KO]:</translation>
    </message>
    <message>
        <source>in aufsteigender Reihenfolge</source>
        <translation>in ascending order</translation>
    </message>
    <message>
        <source>Zur Übernahme der Änderungen muss das Programm neu gestartet werden.</source>
        <translation>The program must be restarted for the changes to take effect.</translation>
    </message>
    <message>
        <source>Textfarben der Anforderungsoptionen bei der Auswertung</source>
        <translation>Text colours of the requirement options in the evaluation</translation>
    </message>
</context>
<context>
    <name>aw::ui::ProjectOptionsDialog</name>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Bewertungssystem</source>
        <translation>&amp;Rating scale</translation>
    </message>
    <message>
        <source>&amp;Kontakt</source>
        <translation>C&amp;ontact</translation>
    </message>
    <message>
        <source>&amp;Farben</source>
        <translation>Colo&amp;urs</translation>
    </message>
    <message>
        <source>Bild&amp;verwaltung</source>
        <translation>Picture &amp;management</translation>
    </message>
    <message>
        <source>&amp;Dateiname</source>
        <translation>&amp;File name</translation>
    </message>
    <message>
        <source>Projekt&amp;name (erscheint in der Taskleiste)</source>
        <translation>Project &amp;name (shown in the taskbar)</translation>
    </message>
    <message>
        <source>Titel (erscheint im Startbild)</source>
        <translation>Title (shown on the start screen)</translation>
    </message>
    <message>
        <source>Untertitel, z.B. Firma, Ersteller (erscheint im Startbild)</source>
        <translation>Subtitle, e.g. company, author (shown on the start screen)</translation>
    </message>
    <message>
        <source>Bewertungssystem</source>
        <translation>Rating scale</translation>
    </message>
    <message>
        <source>&amp;Punkte definieren</source>
        <translation>&amp;Define points</translation>
    </message>
    <message>
        <source>Anzahl Nachkommastellen</source>
        <translation>Number of decimal places</translation>
    </message>
    <message>
        <source>Kontaktdaten des Checklistenerstellers</source>
        <translation>Contact details of the checklist author</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Anschrift</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Ansprechpartner</source>
        <translation>Contact person</translation>
    </message>
    <message>
        <source>Telefon</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>Textfarben der Anforderungsoptionen bei der Auswertung</source>
        <translation>Text colours of the requirement options in the evaluation</translation>
    </message>
    <message>
        <source>Bild &amp;laden / ändern</source>
        <translation>&amp;Load / change picture</translation>
    </message>
    <message>
        <source>All&amp;gemeines</source>
        <translation>&amp;General</translation>
    </message>
    <message>
        <source>Al&amp;ternative Bilder und Vorschau</source>
        <translation>&amp;Alternative pictures and preview</translation>
    </message>
</context>
<context>
    <name>aw::ui::RatingPointsDialog</name>
    <message>
        <source>Erläuterung:</source>
        <translation>Explanation:</translation>
    </message>
    <message>
        <source>Anzahl der Bewertungsstufen:</source>
        <translation>Number of rating levels:</translation>
    </message>
</context>
<context>
    <name>aw::ui::SensitivityView</name>
    <message>
        <source>Die Sensitivität gibt es für die Gesamtauswertung komprimiert der Vergleichsanalyse.</source>
        <translation>The sensitivity is available for the compressed overall evaluation of the comparison analysis.</translation>
    </message>
    <message>
        <source>Alle auf &amp;100 %</source>
        <translation>All to &amp;100 %</translation>
    </message>
    <message>
        <source>Auf Anforderungsprofil &amp;übertragen…</source>
        <translation>&amp;Transfer to Requirement Profile…</translation>
    </message>
    <message>
        <source>Gewicht der Kapitel</source>
        <translation>Weight of the chapters</translation>
    </message>
    <message>
        <source>Rangfolge</source>
        <translation>Ranking</translation>
    </message>
    <message>
        <source>Stabilität des Ergebnisses</source>
        <translation>Stability of the result</translation>
    </message>
    <message>
        <source>Platz</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Anbieter</source>
        <translation>Vendor</translation>
    </message>
    <message>
        <source>Punktzahl</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Platz bei 100 %</source>
        <translation>Place at 100 %</translation>
    </message>
    <message>
        <source>Nr.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Kapitel</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>Gewicht</source>
        <translation>Weight</translation>
    </message>
</context>
<context>
    <name>aw::ui::StartAssistant</name>
    <message>
        <source>Auswahlwerk starten</source>
        <translation>Start Auswahlwerk</translation>
    </message>
    <message>
        <source>Methode verstehen</source>
        <translation>Understand the method</translation>
    </message>
    <message>
        <source>Funktionen kennenlernen</source>
        <translation>Explore the features</translation>
    </message>
    <message>
        <source>Tools überblicken</source>
        <translation>Overview of the tools</translation>
    </message>
    <message>
        <source>Checklisten downloaden</source>
        <translation>Download checklists</translation>
    </message>
    <message>
        <source>Beim Start nicht mehr anzeigen</source>
        <translation>Do not show again at startup</translation>
    </message>
</context>
<context>
    <name>aw::ui::StructureChangeDialog</name>
    <message>
        <source>Strukturänderung mit Kopieren, Verschieben und Löschen</source>
        <translation>Change structure by copying, moving and deleting</translation>
    </message>
    <message>
        <source>Bestehende Struktur</source>
        <translation>Existing structure</translation>
    </message>
    <message>
        <source>Neue Struktur</source>
        <translation>New structure</translation>
    </message>
    <message>
        <source>Hinweise</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>aw::ui::WaitWindow</name>
    <message>
        <source>Bitte warten...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>aw::ui::WorkspaceWindow</name>
    <message>
        <source>Arbeitsbereich</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Grafik</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Symbole</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>Tabelle</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>V&amp;orschau</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Ver&amp;waltung</source>
        <translation>&amp;Management</translation>
    </message>
    <message>
        <source>Sensitivität</source>
        <translation>Sensitivity</translation>
    </message>
</context>
<context>
    <name>aw::workspace::GridModel</name>
    <message>
        <source>Ungültiger Zeilenwert</source>
        <translation>Invalid row value</translation>
    </message>
    <message>
        <source>Ungültiger Spaltenwert</source>
        <translation>Invalid column value</translation>
    </message>
    <message>
        <source>Zu viele verschiedene Bilder im Raster</source>
        <translation>Too many different pictures in the grid</translation>
    </message>
</context>
<context>
    <name>aw::workspace::Workspace</name>
    <message>
        <source>Katalog speichern?</source>
        <translation>Save checklist?</translation>
    </message>
    <message>
        <source>Kontakt speichern?</source>
        <translation>Save contact?</translation>
    </message>
    <message>
        <source>Die Änderungen konnten nicht gespeichert werden. Programm trotzdem beenden? Die Änderungen gehen dann verloren.</source>
        <translation>The changes could not be saved. Exit the program anyway? The changes will then be lost.</translation>
    </message>
    <message>
        <source>Die Änderungen konnten nicht gespeichert werden. Fenster trotzdem schließen? Die Änderungen gehen dann verloren.</source>
        <translation>The changes could not be saved. Close the window anyway? The changes will then be lost.</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Kapitel</source>
        <translation>Chapter</translation>
    </message>
    <message>
        <source>Ungültiger Wert in gintmodus</source>
        <translation>Invalid value in gintmodus</translation>
    </message>
    <message>
        <source>Interner Fehler: mintVerwaltungPosition = -1</source>
        <translation>Internal error: mintVerwaltungPosition = -1</translation>
    </message>
    <message>
        <source>Anforderungsprofil</source>
        <translation>Requirement profile</translation>
    </message>
    <message>
        <source>Leistungsprofil</source>
        <translation>Performance profile</translation>
    </message>
    <message>
        <source>Ist-Profil</source>
        <translation>Actual-state profile</translation>
    </message>
    <message>
        <source>Checkliste</source>
        <translation>Checklist</translation>
    </message>
    <message>
        <source>Leistungsprofile</source>
        <translation>Performance profiles</translation>
    </message>
    <message>
        <source>Vergleichsanalyse</source>
        <translation>Comparison analysis</translation>
    </message>
    <message>
        <source>GAP-Analyse</source>
        <translation>GAP analysis</translation>
    </message>
    <message>
        <source>Kontakte</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Arbeitsbereich</source>
        <translation>Workspace</translation>
    </message>
    <message>
        <source>Anforderungsprofil - %1</source>
        <translation>Requirement profile - %1</translation>
    </message>
    <message>
        <source>Leistungsprofilverwaltung - %1</source>
        <translation>Performance profiles - %1</translation>
    </message>
    <message>
        <source>Auswertung - %1</source>
        <translation>Evaluation - %1</translation>
    </message>
    <message>
        <source>Gesamtauswertung komprimiert</source>
        <translation>Overall evaluation, compressed</translation>
    </message>
    <message>
        <source>Gesamtauswertung detailliert</source>
        <translation>Overall evaluation, detailed</translation>
    </message>
    <message>
        <source>Einzelauswertung</source>
        <translation>Evaluation by chapter</translation>
    </message>
</context>
</TS>
