-- The template project: the tables of an empty selection project and its default settings.
CREATE TABLE Katalog (
    KeyKatalog INTEGER PRIMARY KEY AUTOINCREMENT,
    ToKeyKatalog INTEGER NOT NULL DEFAULT 0,
    KatReihenfolge INTEGER NOT NULL DEFAULT 0,
    KatTyp SMALLINT NOT NULL DEFAULT 0,
    KatBezeichnung TEXT,
    KatMemo TEXT
);
CREATE INDEX KatalogHierarchie ON Katalog(ToKeyKatalog, KatReihenfolge);

CREATE TABLE AnforderungBezeichnung (
    KeyAnforderungBez INTEGER PRIMARY KEY AUTOINCREMENT,
    AnfBezeichnung VARCHAR(250),
    AnfZusatz INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Anforderung (
    KeyAnforderung INTEGER PRIMARY KEY AUTOINCREMENT,
    ToKeyAnforderungBez INTEGER NOT NULL
        REFERENCES AnforderungBezeichnung(KeyAnforderungBez) ON DELETE CASCADE,
    ToKeyKatalog INTEGER NOT NULL REFERENCES Katalog(KeyKatalog) ON DELETE CASCADE,
    AnfBewertung TEXT,
    AnfBemerkung TEXT,
    UNIQUE (ToKeyAnforderungBez, ToKeyKatalog)
);
CREATE INDEX AnforderungKatalog ON Anforderung(ToKeyKatalog);

CREATE TABLE AnbieterBezeichnung (
    KeyAnbieterBez INTEGER PRIMARY KEY AUTOINCREMENT,
    AnbBezeichnung VARCHAR(250),
    AnbTyp SMALLINT NOT NULL DEFAULT 0
);

CREATE TABLE Anbieter (
    KeyAnbieter INTEGER PRIMARY KEY AUTOINCREMENT,
    ToKeyAnbieterBez INTEGER NOT NULL
        REFERENCES AnbieterBezeichnung(KeyAnbieterBez) ON DELETE CASCADE,
    ToKeyKatalog INTEGER NOT NULL REFERENCES Katalog(KeyKatalog) ON DELETE CASCADE,
    AnbBewertung TEXT,
    AnbBemerkung TEXT,
    UNIQUE (ToKeyAnbieterBez, ToKeyKatalog)
);
CREATE INDEX AnbieterKatalog ON Anbieter(ToKeyKatalog);

CREATE TABLE ProjektParameter (
    KeyParameter INTEGER PRIMARY KEY,
    ParameterWert TEXT
);

CREATE TABLE Systemanbieter (
    KeySystemanbieter INTEGER PRIMARY KEY AUTOINCREMENT,
    SystemanbieterFirma VARCHAR(100),
    SystemanbieterSystem VARCHAR(100),
    SystemanbieterAnschrift VARCHAR(250),
    SystemanbieterAnsprechpartner VARCHAR(250),
    SystemanbieterTelefon VARCHAR(50),
    SystemanbieterFax VARCHAR(50),
    SystemanbieterEMail VARCHAR(100),
    SystemanbieterWebseite VARCHAR(100),
    SystemanbieterBemerkungen TEXT
);
CREATE INDEX SystemanbieterFirma ON Systemanbieter(SystemanbieterFirma);
CREATE INDEX SystemanbieterSystem ON Systemanbieter(SystemanbieterSystem);

CREATE TABLE BildObjekte (
    KeyBildObjekt INTEGER,
    Teil INTEGER,
    Daten BLOB
);

INSERT INTO ProjektParameter (KeyParameter, ParameterWert) VALUES
    (1, '1'),
    (2, 'Neues Projekt'),
    (112, ''),
    (113, ''),
    (114, '2'),
    (115, '1'),
    (405, '5|3|2|1|0'),
    (505, 'Bezeichnung 1|Bezeichnung 2|Bezeichnung 3|Bezeichnung 4|Bezeichnung 5'),
    (600, '3'),
    (601, 'false');
