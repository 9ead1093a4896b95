-- The demo project "Auswahl eines CRM-Systems": its settings, profiles and contacts. The build
-- runs this script on a new project made from template.sql and then adds the checklist with the
-- weights and answers of demo-checkliste.txt (whose answer columns follow the profile keys here).
-- Every company, product and person is invented; telephone numbers come from ranges that are
-- kept free for examples.

INSERT OR REPLACE INTO ProjektParameter (KeyParameter, ParameterWert) VALUES
    (2, 'CRM-Auswahl Talbach Industrieservice (Demo)'),
    (100, 'Morgenau Auswahlberatung GmbH'),
    (101, 'Am Kornspeicher 7, 37281 Hagenstedt'),
    (102, 'Katrin Vossberg'),
    (103, '069 90009 120'),
    (104, 'k.vossberg@morgenau-beratung.example'),
    (112, 'Auswahl eines CRM-Systems'),
    (113, 'Talbach Industrieservice GmbH – Demoprojekt'),
    -- Schulnoten: the vendors were graded after their presentations and test installations.
    (114, '4'),
    (115, '1');

-- Requirement profiles: the columns of the weights in demo-checkliste.txt, in key order.
INSERT INTO AnforderungBezeichnung (KeyAnforderungBez, AnfBezeichnung, AnfZusatz) VALUES
    (1, 'Fachbereich Vertrieb und Service', 0),
    (2, 'Geschäftsführung und IT', 0);

-- Performance profiles: the vendors (AnbTyp 0) and the two actual-state profiles, in key order
-- the columns of the answers in demo-checkliste.txt.
INSERT INTO AnbieterBezeichnung (KeyAnbieterBez, AnbBezeichnung, AnbTyp) VALUES
    (1, 'Corvanta CRM', 0),
    (2, 'Serviqo 8', 0),
    (3, 'Tellmar CRM', 0),
    (4, 'Nimbrel Cloud', 0),
    (5, 'Kundaro Basis', 0),
    (6, 'Ist-Zustand Kundenkartei (Altsystem)', 11),
    (7, 'Ist-Zustand Organisation', 10);

INSERT INTO Systemanbieter (SystemanbieterFirma, SystemanbieterSystem, SystemanbieterAnschrift,
        SystemanbieterAnsprechpartner, SystemanbieterTelefon, SystemanbieterFax, SystemanbieterEMail,
        SystemanbieterWebseite, SystemanbieterBemerkungen) VALUES
    ('Hallberg Informationssysteme GmbH', 'Corvanta CRM',
        'Mühlgrabenweg 14, 29614 Lindental',
        'Jana Petersen-Kroll (Vertrieb Mittelstand)', '030 23125 101', '030 23125 199',
        'j.petersen-kroll@hallberg-is.example', 'https://www.hallberg-is.example',
        'Präsentation am 14. Mai vor Ort. Referenzbesuch bei einem Anlagenbauer angeboten.' || char(13, 10) ||
        'Einführung auf Wunsch durch den Partner Sandau Consulting.'),
    ('Ostrander Software AG', 'Serviqo 8',
        'Uferstraße 3, 34519 Oberweiler',
        'Dr. Malte Weyrich (Leiter Branchenlösungen)', '040 66969 230', '040 66969 239',
        'malte.weyrich@ostrander.example', 'https://www.ostrander.example',
        'Stark im Service: Wartungsverträge, Anlagen und Außendienst aus einer Hand.'),
    ('Brückner & Lenz IT GmbH', 'Tellmar CRM',
        'Kesselbrunner Ring 40, 71139 Kesselbrunn',
        'Sibylle Arndt', '089 99998 410', '',
        'sibylle.arndt@brueckner-lenz.example', 'https://www.tellmar.example',
        'Schwerpunkt Vertrieb; Servicemodul erst seit der letzten Version.'),
    ('Nimbrel Solutions GmbH', 'Nimbrel Cloud',
        'Hafenkante 9, 26382 Falkenried',
        'Tobias Kranefeld (Key Account)', '0221 4710 560', '',
        'tobias.kranefeld@nimbrel.example', 'https://www.nimbrel.example',
        'Deutsche Vertriebsniederlassung. Die Rechenzentren stehen außerhalb der EU;' || char(13, 10) ||
        'eine europäische Region ist angekündigt, aber ohne Termin.'),
    ('Quendel Datensysteme KG', 'Kundaro Basis',
        'Marktplatz 2, 37284 Hagenstedt',
        'Ilka Dornbusch (Geschäftsführerin)', '069 90009 340', '069 90009 349',
        'dornbusch@quendel.example', 'https://www.kundaro.example',
        'Kleiner Anbieter aus der Region, günstig; Funktionsumfang deutlich schmaler.'),
    ('Sandau Consulting GmbH', 'Corvanta CRM (Einführungspartner)',
        'Lindentaler Straße 88, 29614 Lindental',
        'Henrik Sandau', '030 23125 170', '',
        'h.sandau@sandau-consulting.example', 'https://www.sandau-consulting.example',
        'Zertifizierter Partner von Hallberg; würde Datenübernahme und Schulung übernehmen.');
