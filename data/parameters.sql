-- The parameter database: program settings and the list of recently opened projects.
CREATE TABLE Para (
    ParaID INTEGER PRIMARY KEY,
    ParaText TEXT
);

CREATE TABLE ProjektDB (
    KeyProjektDB SMALLINT PRIMARY KEY,
    ProjektDBName TEXT NOT NULL
);

INSERT INTO Para (ParaID, ParaText) VALUES
    -- The page with further checklists (menu "?" and the new/open dialog).
    (11, 'https://www.auswahlwerk.de/checklisten'),
    -- Text colours of the requirement options in the evaluation (red in the low byte).
    (200, '8421504'),   -- unwichtig: grey
    (201, '32768'),     -- nice to have: green
    (202, '8388608'),   -- wichtig: dark blue
    (203, '16711680'),  -- sehr wichtig: blue
    (204, '255'),       -- muss (KO): red
    -- Value ranges of the fulfilment degree: "Erfüllungsgrad in % ab" and their symbols.
    (300, '0'),
    (301, '25'),
    (302, '50'),
    (303, '75'),
    (304, '95'),
    (305, ''),
    (306, ''),
    (307, ''),
    (308, ''),
    (309, ''),
    (310, 'Symbol0.png'),
    (311, 'Symbol1.png'),
    (312, 'Symbol2.png'),
    (313, 'Symbol3.png'),
    (314, 'Symbol4.png'),
    (315, ''),
    (316, ''),
    (317, ''),
    (318, ''),
    (319, ''),
    (320, 'SymbolKO.png'),
    -- Rating systems: default points (400+k), labels with access keys (450+k), further lists (500+k).
    (400, '10'),
    (401, '1|0'),
    (402, '2|1|0'),
    (403, '2|1|0|0'),
    (404, '5|4|3|2|1|0'),
    (405, '5|3|2|1|0'),
    (450, '&Punkte'),
    (451, '&ja|&nein'),
    (452, '&ja|ja, &mit Einschränkung|&nein'),
    (453, '&++|&+|&-|-&-'),
    (454, '&1 sehr gut|&2 gut|&3 befriedigend|&4 ausreichend|&5 mangelhaft|&6 ungenügend'),
    (455, 'Bezeichnung &1|Bezeichnung &2|Bezeichnung &3|Bezeichnung &4|Bezeichnung &5'),
    (500, 'PUNKTE'),
    (501, 'JA|NEIN'),
    (502, 'JA|JA, MIT EINSCHRÄNKUNG|NEIN'),
    (503, '++|+|-|--'),
    (504, '1|2|3|4|5|6'),
    (505, 'BEZEICHNUNG 1|BEZEICHNUNG 2|BEZEICHNUNG 3|BEZEICHNUNG 4|BEZEICHNUNG 5');
