/*
 * Inserts checklist entries, profiles and ratings straight into an open database with
 * parameterised SQL. Keys link the calls: the key returned for an entry serves as the parent of
 * later entries, and a profile key together with an entry key places a rating, so parents and
 * profiles have to be written before whatever refers to them.
 */
#pragma once

#include "core/ProfileTypes.h"
#include "store/Database.h"

#include <QString>

namespace aw::test {

// Writes checklist rows into a project file for a test: each add returns the new key.
class ChecklistBuilder {
public:
    explicit ChecklistBuilder(store::Database& db) : m_db(db) {}

    // Parent 0 puts the entry at the top level; order is its place among the siblings.
    qint64 add(qint64 parent, int order, int typ, const QString& text, const QString& memo = QString()) {
        store::Statement st = m_db.prepare("INSERT INTO Katalog (ToKeyKatalog, KatReihenfolge, KatTyp, "
                                           "KatBezeichnung, KatMemo) VALUES (?1, ?2, ?3, ?4, ?5)");
        st.bind(1, parent).bind(2, order).bind(3, typ).bind(4, text);
        // Tests for null, not for empty: a memo left out is a null QString and becomes SQL NULL,
        // while an empty but non-null text is stored as text.
        if (memo.isNull()) {
            st.bindNull(5);
        } else {
            st.bind(5, memo);
        }
        st.exec();
        // Read directly after the insert, because the next insert on this connection replaces the
        // value.
        return m_db.lastInsertId();
    }

    qint64 requirementProfile(const QString& name) {
        store::Statement st = m_db.prepare("INSERT INTO AnforderungBezeichnung (AnfBezeichnung) VALUES (?1)");
        st.bind(1, name).exec();
        return m_db.lastInsertId();
    }

    qint64 performanceProfile(const QString& name, int anbTyp = core::VendorProfile) {
        store::Statement st =
            m_db.prepare("INSERT INTO AnbieterBezeichnung (AnbBezeichnung, AnbTyp) VALUES (?1, ?2)");
        st.bind(1, name).bind(2, anbTyp).exec();
        return m_db.lastInsertId();
    }

    void requirement(qint64 profile, qint64 entry, const QString& rating, const QString& remark = QString()) {
        store::Statement st =
            m_db.prepare("INSERT INTO Anforderung (ToKeyAnforderungBez, ToKeyKatalog, AnfBewertung, "
                         "AnfBemerkung) VALUES (?1, ?2, ?3, ?4)");
        st.bind(1, profile).bind(2, entry).bind(3, rating).bind(4, remark).exec();
    }

    void performance(qint64 profile, qint64 entry, const QString& rating, const QString& remark = QString()) {
        store::Statement st =
            m_db.prepare("INSERT INTO Anbieter (ToKeyAnbieterBez, ToKeyKatalog, AnbBewertung, "
                         "AnbBemerkung) VALUES (?1, ?2, ?3, ?4)");
        st.bind(1, profile).bind(2, entry).bind(3, rating).bind(4, remark).exec();
    }

private:
    // Only a reference, so the database has to outlive the builder.
    store::Database& m_db;
};

} // namespace aw::test
