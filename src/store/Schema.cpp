/*
 * Adds tables that a project file lacks and rebuilds Katalog when its KatBezeichnung column has a
 * limited type. Each function looks at the present state first and returns true only if it changed
 * the file. Errors are passed on to the caller.
 */
#include "store/Schema.h"

#include "store/Database.h"

namespace aw::store::Schema {

bool ensureSystemanbieter(Database& db) {
    if (db.tableExists(QStringLiteral("Systemanbieter"))) {
        return false;
    }
    // Table and indexes are created together or not at all; a table left without its indexes would
    // pass the check above on the next call.
    Transaction t(db);
    db.exec("CREATE TABLE Systemanbieter ("
            "KeySystemanbieter INTEGER PRIMARY KEY AUTOINCREMENT, "
            "SystemanbieterFirma VARCHAR(100), "
            "SystemanbieterSystem VARCHAR(100), "
            "SystemanbieterAnschrift VARCHAR(250), "
            "SystemanbieterAnsprechpartner VARCHAR(250), "
            "SystemanbieterTelefon VARCHAR(50), "
            "SystemanbieterFax VARCHAR(50), "
            "SystemanbieterEMail VARCHAR(100), "
            "SystemanbieterWebseite VARCHAR(100), "
            "SystemanbieterBemerkungen TEXT);"
            "CREATE INDEX SystemanbieterFirma ON Systemanbieter(SystemanbieterFirma);"
            "CREATE INDEX SystemanbieterSystem ON Systemanbieter(SystemanbieterSystem);");
    t.commit();
    return true;
}

bool ensureBildObjekte(Database& db) {
    if (db.tableExists(QStringLiteral("BildObjekte"))) {
        return false;
    }
    db.exec("CREATE TABLE BildObjekte (KeyBildObjekt INTEGER, Teil INTEGER, Daten BLOB)");
    return true;
}

bool widenKatBezeichnung(Database& db) {
    bool limited = false;
    for (const FieldInfo& f : db.fields(QStringLiteral("Katalog"))) {
        if (f.name.compare(QLatin1String("KatBezeichnung"), Qt::CaseInsensitive) == 0) {
            limited = f.type == 10;
        }
    }
    if (!limited) {
        return false;
    }
    // The engine cannot change a column's type in place: rebuild the table under the same name.
    // Relations are switched off meanwhile so that dropping the old table does not remove values.
    db.exec("PRAGMA foreign_keys=OFF");
    try {
        Transaction t(db);
        // NULLs become 0 because the new columns are NOT NULL. With a highest copied key of 100
        // and an old counter of 120, the new counter is raised to 120 and the next entry gets 121.
        // Dropping the old table takes its indexes along, so KatalogHierarchie is created again.
        db.exec("CREATE TABLE Katalog_neu ("
                "KeyKatalog INTEGER PRIMARY KEY AUTOINCREMENT, "
                "ToKeyKatalog INTEGER NOT NULL DEFAULT 0, "
                "KatReihenfolge INTEGER NOT NULL DEFAULT 0, "
                "KatTyp SMALLINT NOT NULL DEFAULT 0, "
                "KatBezeichnung TEXT, "
                "KatMemo TEXT);"
                "INSERT INTO Katalog_neu (KeyKatalog, ToKeyKatalog, KatReihenfolge, KatTyp, KatBezeichnung, "
                "KatMemo) "
                "SELECT KeyKatalog, ifnull(ToKeyKatalog, 0), ifnull(KatReihenfolge, 0), ifnull(KatTyp, 0), "
                "KatBezeichnung, KatMemo FROM Katalog;"
                // Keys of removed entries must not come back: keep the old counter when it is higher.
                "UPDATE sqlite_sequence SET seq = max(seq, (SELECT ifnull(max(seq), 0) FROM sqlite_sequence "
                "WHERE name = 'Katalog')) WHERE name = 'Katalog_neu';"
                "DROP TABLE Katalog;"
                "ALTER TABLE Katalog_neu RENAME TO Katalog;"
                "CREATE INDEX IF NOT EXISTS KatalogHierarchie ON Katalog(ToKeyKatalog, KatReihenfolge);");
        t.commit();
    } catch (...) {
        db.exec("PRAGMA foreign_keys=ON");
        throw;
    }
    db.exec("PRAGMA foreign_keys=ON");
    return true;
}

} // namespace aw::store::Schema
