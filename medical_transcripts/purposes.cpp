/*
 * Supplies what the letters above a transcript need: the purposes to choose from, the student's
 * identity rows and the sentence that fits the purpose. readLetterIdentities runs the query of
 * identityRows and copies each row into a LetterIdentity, which purposeSentence later turns into
 * text without going back to the database. An error of the query therefore surfaces while the rows
 * are read, not while the sentence is made.
 */
#include "medical_transcripts/purposes.h"

#include "medical_transcripts/ttrans.h"
#include "report/pictures.h"

namespace ogris::medical_transcripts {

report::Choices purposeChoices(bool graduation)
{
    report::Choices c = {{QStringLiteral("1:Yatay Geçiş"), 1}, {QStringLiteral("2:Burs"), 2}, {QStringLiteral("3:Kayıt Sildirme"), 3}};
    if (graduation)
        c.append({QStringLiteral("4:Mezuniyet"), 4});
    return c;
}

db::Cursor identityRows(Context &c, const QString &table, const StudentNumber &n)
{
    // A table name cannot be a bound value, so it is joined into the text, while the number and
    // unit are bound. The binds must stay in the order of their question marks: the number's
    // first, then BIRKOD.
    QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + StudentNumber::condition();
    QVariantList binds = n.binds();
    if (c.kul.BIRKODU != 0) {
        sql += QStringLiteral(" AND BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    return c.db->query(sql, binds);
}

db::Status readLetterIdentities(Context &c, const QString &table, const StudentNumber &n,
                                QVector<LetterIdentity> *out)
{
    // Emptied first, so a caller's earlier rows never mix with these. After a failure the list may
    // still hold the rows read before it.
    out->clear();
    db::Cursor cur = identityRows(c, table, n);
    db::Record r(c.db->table(table));
    db::Status st;
    while ((st = cur.next(r)).ok()) {
        LetterIdentity id;
        id.number = StudentNumber::fromRecord(r);
        id.OGRADI = r.text(QStringLiteral("OGRADI"));
        id.OGRSOY = r.text(QStringLiteral("OGRSOY"));
        id.DIPNO = r.text(QStringLiteral("DIPNO"));
        id.KAYTAR = r.date(QStringLiteral("KAYTAR"));
        id.KSTAR = r.date(QStringLiteral("KSTAR"));
        id.MEZTAR = r.date(QStringLiteral("MEZTAR"));
        id.OGRSNF = int(r.integer(QStringLiteral("OGRSNF")));
        out->append(id);
    }
    // The loop ends on any status that is not ok, and running out of rows is the normal end. A
    // number with no row therefore gives success and an empty list.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

QString purposeSentence(Purpose p, const LetterIdentity &id)
{
    const QString name = id.OGRADI.trimmed() + QLatin1Char(' ') + id.OGRSOY.trimmed();
    switch (p) {
    case Purpose::Transfer:
    case Purpose::Scholarship:
        return QStringLiteral("          Fakültemize ") + report::dateText(id.KAYTAR) + QStringLiteral(" tarihinde ") + id.number.text()
            + QStringLiteral(" numara ile kaydını yaptıran Dönem ") + QString::number(id.OGRSNF) + QStringLiteral(" öğrencilerinden ")
            + name + QStringLiteral("'in okuduğu dersler ve notları aşağıya çıkarılmış ")
            + QStringLiteral("olup, okuduğu süre içerisinde herhangi bir disiplin cezası almamıştır.");
    case Purpose::Deregistration:
        return QStringLiteral("          Fakültemizden ") + report::dateText(id.KSTAR) + QStringLiteral(" tarihinde kaydı silinen ")
            + id.number.text() + QStringLiteral(" numaralı ") + name
            + QStringLiteral("'in okuduğu dersler ve notları aşağıya çıkarılmıştır.");
    // Graduation leaves the switch for the shared certifying sentence below, as would a value
    // outside the enumeration.
    case Purpose::Graduation:
        break;
    }
    return certifyingSentence(id.MEZTAR, id.DIPNO, id.OGRADI, id.OGRSOY);
}

} // namespace ogris::medical_transcripts
