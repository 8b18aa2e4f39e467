/*
 * Finds, lists, checks and saves the identity rows of students and graduates, two books that share
 * most of the code but have their own tables. A search checks the user's reach, builds one query
 * and turns its narrow rows into queue entries, which IdentityQueue holds, shows and sorts. For a
 * number or a department the reach is settled before the query; for a surname or identity number
 * it is settled row by row. A save passes the unit check, the field checks and the number checks
 * before engine::write, whose alsoWrite hook keeps the account and graduate-school rows in step.
 * After that, a student with a leaving status may be moved to the graduate tables.
 */
#include "students/kimlik.h"

#include "identitynumber.h"
#include "interaction.h"
#include "keys/keys.h"
#include "keys/unitwall.h"
#include "lookups.h"
#include "engine/entries.h"
#include "engine/listform.h"
#include "passwords.h"
#include "report/pictures.h"
#include "students/graduatemove.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <tuple>

namespace ogris::students {

namespace {

// The first three tables are read by the four parts of the student number; the account table is
// read by the number as one text, in OGRNO.
const QString studentsTable = QStringLiteral("ogr.KIMLIK1");
const QString graduateTable = QStringLiteral("ogr.MEZUNKIM1");
const QString graduateSchoolTable = QStringLiteral("ogr.ENSTITU1");
const QString accountTable = QStringLiteral("ogr.OGRKULLANICI1");

// Accepts the ASCII digits alone, unlike QChar::isDigit, which also takes digits of other scripts.
// An empty text is not a number and gives false.
bool allDigits(const QString &s)
{
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return !s.isEmpty();
}

// The columns the list shows, read instead of the whole row.
const QString listColumns = QStringLiteral("KAYYIL,BIRKOD,BOLKOD,SIRNUM,OGRADI,OGRSOY,OGRSTA,OGRSNF,OGRCINS,DOGTAR");
// Starts with a blank because it is appended directly to a finished condition or table name.
const QString listOrder = QStringLiteral(" ORDER BY BIRKOD,BOLKOD,KAYYIL,SIRNUM");

// Those columns of the identity table as a table of their own (in the order above), so
// that a listed row is read without the hundred columns the list does not show.
const db::TableDef *listTable(const db::TableDef *identity)
{
    // One narrow definition is made per identity table and kept for the life of the program, so
    // the returned pointer stays valid for the records built on it. The shared_ptr keeps the
    // definition at its address when the hash grows.
    static QHash<const db::TableDef *, std::shared_ptr<db::TableDef>> made;
    std::shared_ptr<db::TableDef> &t = made[identity];
    if (!t) {
        t = std::make_shared<db::TableDef>();
        t->schema = identity->schema;
        t->name = identity->name;
        t->prefix = identity->prefix;
        // Each name must be a column of the identity table, as the result of column() is
        // dereferenced untested.
        for (const QString &name : listColumns.split(QLatin1Char(','))) {
            // The index is taken before the column is appended, so it equals the column's
            // position: KAYYIL gets 0 and DOGTAR, the tenth name, gets 9.
            t->index.insert(name, int(t->columns.size()));
            t->columns << *identity->column(name);
        }
    }
    return t.get();
}

// The queue entry of a row of listTable().
QueEntry listedEntry(const db::Record &row)
{
    // Reads by position, not by name, which spares a lookup per cell in long lists. The positions
    // are those of listColumns, so a change of order there must be repeated here.
    QueEntry e;
    e.number.KAYYIL = int(row.value(0).toLongLong());
    e.number.BIRKOD = int(row.value(1).toLongLong());
    e.number.BOLKOD = int(row.value(2).toLongLong());
    e.number.SIRNUM = int(row.value(3).toLongLong());
    e.OGRADI = row.value(4).toString().left(20);
    e.OGRSOY = row.value(5).toString().left(16);
    e.OGRSTA = row.value(6).toString().left(1);
    const QVariant snf = row.value(7);
    // The class can arrive as a Decimal, which is unwrapped with its own conversion; other types
    // go through toInt, which gives 0 for a null.
    e.OGRSNF = snf.metaType() == QMetaType::fromType<Decimal>() ? int(snf.value<Decimal>().toLongLong()) : snf.toInt();
    e.OGRCINS = row.value(8).toString().left(1);
    e.DOGTAR = row.value(9).toDate();
    return e;
}

} // namespace

// ---------------------------------------------------------------- student number

namespace {
// The common path of the three reads below. When the read fails, *row becomes a fresh row of the
// same table, so a caller does not get a record holding just the number it asked for. The status
// tells a missing row from a failed read.
db::Status readByNumber(Context &c, const QString &table, const StudentNumber &n, db::Record *row)
{
    db::Record r(c.db->table(table));
    n.into(r);
    const db::Status st = c.db->get(r);
    *row = st.ok() ? r : db::Record(c.db->table(table));
    return st;
}
} // namespace

db::Status readStudent(Context &c, const StudentNumber &n, db::Record *row) { return readByNumber(c, studentsTable, n, row); }

QString identityTable(IdentityBook book) { return book == IdentityBook::Graduates ? graduateTable : studentsTable; }

db::Status readIdentity(Context &c, IdentityBook book, const StudentNumber &n, db::Record *row)
{
    return readByNumber(c, identityTable(book), n, row);
}

db::Status readGraduateSchool(Context &c, const StudentNumber &n, db::Record *row)
{
    return readByNumber(c, graduateSchoolTable, n, row);
}

// D, Y and T are the doctorate and the two master's values of the HAZIRLIK choices in
// identityOptions. H and an empty value keep no graduate-school row.
bool keepsGraduateSchoolRow(const QString &hazirlik)
{
    const QString h = hazirlik.trimmed();
    return h == u"D" || h == u"Y" || h == u"T";
}

// Of the status choices these are S (Silinmiş), M (Mezun) and A (Kendi İst. Ayrıldı). saveIdentity
// offers the move to the graduate tables on this answer.
bool isLeavingStatus(const QString &ogrsta)
{
    const QString s = ogrsta.trimmed();
    return s == u"S" || s == u"M" || s == u"A";
}

// Gives the texts of a drop list; what is stored is the part that optionValue cuts out of them, so
// the two functions must agree on the format.
QStringList identityOptions(const QString &column, IdentityBook book)
{
    // The graduates' statuses are the first seven of the students' list, K to A, without C and P.
    // A status inserted before A would push A out of the graduates' form. Columns not named here
    // fall through to the common table.
    if (book == IdentityBook::Graduates) {
        // The graduates' form offers seven statuses, the university's own language exam
        // by its full name and the titles in their own order (the empty title fourth).
        if (column == u"OGRSTA")
            return identityOptions(column).mid(0, 7);
        if (column == u"YD")
            return {QStringLiteral("KPDS"), QStringLiteral("ÜDS"), QStringLiteral("BÜYD (BELORAN Üniversitesi Yabancı Dil Sınavı)"),
                    QStringLiteral("TOFEL"), QStringLiteral("Diğer")};
        if (column == u"UNV")
            return {QStringLiteral("(M.A.)"), QStringLiteral("(E.M.B.A.)"), QStringLiteral("(PhD)"), QStringLiteral("Boş"),
                    QStringLiteral("(M.B.A.)"), QStringLiteral("(M.S.)")};
    }
    // Built once, at the first call that gets here, and shared by all later ones.
    static const QHash<QString, QStringList> options = {
        {QStringLiteral("OGRSTA"), {QStringLiteral("K:Kayıtlı"), QStringLiteral("D:Dondurmuş"), QStringLiteral("S:Silinmiş"), QStringLiteral("M:Mezun"),
                                    QStringLiteral("B:Belirsiz"), QStringLiteral("E:Beklemeli"), QStringLiteral("A:Kendi İst. Ayrıldı"),
                                    QStringLiteral("C:Cezalı"), QStringLiteral("P:Pasif")}},
        {QStringLiteral("OGRCINS"), {QStringLiteral("K:Kız"), QStringLiteral("E:Erkek")}},
        {QStringLiteral("OGRUYR"), {QStringLiteral("1:T.C."), QStringLiteral("2:Yabancı"), QStringLiteral("3:KKTC")}},
        {QStringLiteral("YABDIL1"), {QStringLiteral("1:Almanca"), QStringLiteral("2:Fransızca"), QStringLiteral("3:İngilizce"), QStringLiteral("4:Diğer")}},
        {QStringLiteral("YABDIL2"), {QStringLiteral("1: II.Öğr.Yatay Geçiş"), QStringLiteral("2:  4 Yıllık Okul Mezunu"),
                                     QStringLiteral("3: %10 'a Giren II. Öğretim Öğrencileri"),
                                     QStringLiteral("4: II.Öğretim-Tezsiz Yüksek Lisans Öğrencileri")}},
        {QStringLiteral("KAYSEK"), {QStringLiteral("0:Değişim Öğrencileri"), QStringLiteral("1:OSYM"), QStringLiteral("2:On Kayit"), QStringLiteral("3:Yatay"),
                                    QStringLiteral("4:Dikey"), QStringLiteral("5:Af"), QStringLiteral("6:Goc"), QStringLiteral("7:Diger"),
                                    QStringLiteral("8:44. Madde")}},
        {QStringLiteral("MEDHALI"), {QStringLiteral("1:Bekar"), QStringLiteral("2:Evli"), QStringLiteral("3:Dul")}},
        {QStringLiteral("KANGRB"), {QStringLiteral("1:A+"), QStringLiteral("2:A-"), QStringLiteral("3:B+"), QStringLiteral("4:B-"), QStringLiteral("5:AB+"),
                                    QStringLiteral("6:AB-"), QStringLiteral("7:0+"), QStringLiteral("8:0-"), QStringLiteral("9:Diğer")}},
        {QStringLiteral("ASKDUR"), {QStringLiteral("1:Yapti"), QStringLiteral("2:Muaf"), QStringLiteral("3:Cagri Gelmedi"), QStringLiteral("4:Tecilli")}},
        {QStringLiteral("SOSGUV"), {QStringLiteral("1:Emekli Sandigi"), QStringLiteral("2:SSK"), QStringLiteral("3:Bagkur"),
                                    QStringLiteral("4:Anne ve Baba Sosyal Güvenceli"), QStringLiteral("5:Yok")}},
        {QStringLiteral("KARSAY"), {QStringLiteral("A:Yok"), QStringLiteral("B:1-2"), QStringLiteral("C:3-4"), QStringLiteral("D:5-6"), QStringLiteral("E:7+")}},
        {QStringLiteral("EKODUR"), {QStringLiteral("1:Cok Dusuk"), QStringLiteral("2:Dusuk"), QStringLiteral("3:Orta"), QStringLiteral("4:Iyi"),
                                    QStringLiteral("5:Cok Iyi")}},
        {QStringLiteral("HAZIRLIK"), {QStringLiteral("H:Hazırlık"), QStringLiteral("Y:Yüksek Lisans"), QStringLiteral("D:Doktora"),
                                      QStringLiteral("T:Tezsiz Yüksek Lisans")}},
        {QStringLiteral("OGRKRE"), {QStringLiteral("1.Alıyor"), QStringLiteral("2.Almıyor")}},
        {QStringLiteral("HARCKRE"), {QStringLiteral("1.Alıyor"), QStringLiteral("2.Almıyor")}},
        {QStringLiteral("BURSDUR"), {QStringLiteral("1.Alıyor"), QStringLiteral("2.Almıyor")}},
        {QStringLiteral("YD"), {QStringLiteral("KPDS"), QStringLiteral("ÜDS"), QStringLiteral("BLYD"), QStringLiteral("TOFEL"), QStringLiteral("Diğer")}},
        {QStringLiteral("UNV"), {QStringLiteral("(M.A.)"), QStringLiteral("(E.M.B.A.)"), QStringLiteral("(PhD)"), QStringLiteral("(M.B.A.)"),
                                 QStringLiteral("(M.S.)"), QStringLiteral("Boş")}},
    };
    // A column without choices gives an empty list.
    return options.value(column);
}

// Cuts the stored value out of a choice: "K:Kayıtlı" gives "K". A full stop counts just as the
// second character, so "1.Alıyor" gives "1" while "(M.A.)", with its first stop in third place,
// comes back whole. In "A:Kendi İst. Ayrıldı" the colon is met first.
QString optionValue(const QString &optionText)
{
    for (int i = 0; i < optionText.size(); ++i)
        if (optionText[i] == u':' || (optionText[i] == u'.' && i == 1))
            return optionText.left(i).trimmed();
    // "BÜYD (long name)": the value is the word before its explanation.
    if (const qsizetype paren = optionText.indexOf(QStringLiteral(" (")); paren > 0)
        return optionText.left(paren);
    return optionText;
}

// ---------------------------------------------------------------- unit rule

bool inUsersUnit(Context &c, int birkod, int bolkod) { return reachesDepartment(c, birkod, bolkod); }

// Status "00" reaches every department; for anyone else the department rule decides.
bool mayReachDepartment(Context &c, int birkod, int bolkod)
{
    return c.kul.STATU == u"00" || reachesDepartment(c, birkod, bolkod);
}

// The unit of a graduate depends on the graduation date as well as on the department, so MEZTAR is
// handed over too.
int graduateUnit(Context &c, const db::Record &graduate)
{
    return ogris::graduateUnit(c, int(graduate.integer(QStringLiteral("BIRKOD"))), int(graduate.integer(QStringLiteral("BOLKOD"))),
                               graduate.date(QStringLiteral("MEZTAR")));
}

bool mayReachGraduate(Context &c, const db::Record &graduate) { return reachesGraduate(c, graduate); }

// The graduates' unit rule as SQL. A graduation before UYGTAR counts for the unit in the
// graduate's own number, a later one for the first two digits of ESDBLKD. Missing dates are named
// in both branches because a comparison with NULL is not true, and such a row would otherwise
// match neither. The query must provide the aliases k, e and b.
QString graduateUnitCondition()
{
    return QStringLiteral("((k.MEZTAR IS NOT NULL AND e.UYGTAR IS NOT NULL AND k.MEZTAR < e.UYGTAR AND k.BIRKOD = ?)"
                          " OR ((k.MEZTAR IS NULL OR e.UYGTAR IS NULL OR k.MEZTAR >= e.UYGTAR) AND SUBSTR(b.ESDBLKD, 1, 2) = ?))");
}

// Two values in the order of the question marks above: the unit as a number for BIRKOD and as
// two-digit text for the start of ESDBLKD, so 5 gives 5 and "05".
QVariantList graduateUnitBinds(int unit) { return {unit, report::zeroPadded(unit, 2)}; }

// Appends four values to binds in the order of the question marks, so the caller must add the
// values of earlier conditions before this call and those of later ones after it.
QString surnamePrefixCondition(const QString &column, const QString &prefix, QVariantList *binds)
{
    // Every text that starts with the prefix lies between the prefix itself and the prefix
    // followed by the last code point, in code point order (SQLite's own, and that of a
    // PostgreSQL database in the C or C.UTF-8 locale).
    *binds << prefix << prefix + QString::fromUcs4(U"\U0010FFFF") << int(prefix.size()) << prefix;
    // For "KAR" this asks for a text from "KAR" up to "KAR" with the last code point, whose first
    // 3 characters are "KAR". The range lets an index on the column help; the SUBSTR test makes
    // the match exact. The column name goes into the text itself, so it must come from the code
    // and not from input.
    return QStringLiteral("%1 >= ? AND %1 < ? AND SUBSTR(%1, 1, ?) = ?").arg(column);
}

QString studentRefusal(const Context &c) { return rtrim(c.kul.GIRISADI) + QStringLiteral(" Bu öğrenciye erişemezsiniz."); }
QString listedStudentRefusal(const Context &c) { return rtrim(c.kul.GIRISADI) + QStringLiteral("Bu öğrenciye erişemezsiniz."); }
QString departmentRefusal(const Context &c) { return rtrim(c.kul.GIRISADI) + QStringLiteral(" Bu bölüme erişemezsiniz."); }

// ---------------------------------------------------------------- identity list

std::optional<SearchQuery> searchQuery(const SearchInput &in)
{
    // Builds the query without asking about access, which is the work of searchStudents. Nothing
    // is returned for a number that cannot be parsed or for a department of 0 and 0. The selected
    // columns follow listColumns in each case, as listedEntry needs.
    SearchQuery q;
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(listColumns, studentsTable);
    switch (in.kind) {
    case SearchKind::Number: {
        const std::optional<StudentNumber> n = StudentNumber::parse(in.number);
        if (!n)
            return std::nullopt;
        q.sql = select + QStringLiteral(" WHERE ") + StudentNumber::condition() + listOrder;
        q.binds = n->binds();
        return q;
    }
    case SearchKind::Surname: {
        // A prefix of the surname, compared exactly (no wildcard in what was typed counts).
        const QString s = rtrim(in.surname);
        // An empty surname is no condition at all: the whole table is listed.
        if (s.isEmpty()) {
            q.sql = select + listOrder;
            return q;
        }
        q.sql = select + QStringLiteral(" WHERE ") + surnamePrefixCondition(QStringLiteral("OGRSOY"), s, &q.binds) + listOrder;
        return q;
    }
    case SearchKind::IdentityNumber:
        // An exact match on the identity number; trailing blanks of the input are dropped and
        // nothing else is changed.
        q.sql = select + QStringLiteral(" WHERE TCKIMLIKNO = ?") + listOrder;
        q.binds = {rtrim(in.identityNumber)};
        return q;
    case SearchKind::Department: {
        if (in.birkod == 0 && in.bolkod == 0)
            return std::nullopt;
        // Every department of the chosen equivalence group, in one read.
        QStringList cols;
        // The columns need the alias because BOLUM1 has BIRKOD and BOLKOD too, and the bare names
        // would be ambiguous in the join.
        for (const QString &col : listColumns.split(QLatin1Char(',')))
            cols << QStringLiteral("k.") + col;
        q.sql = QStringLiteral("SELECT %1 FROM %2 k, ogr.BOLUM1 b WHERE b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD AND b.ESDBLKD = ?"
                               " ORDER BY k.BIRKOD,k.BOLKOD,k.KAYYIL,k.SIRNUM")
                    .arg(cols.join(QLatin1Char(',')), studentsTable);
        // Unit 5 and department 2 are joined to "0502", the four-digit form in which ESDBLKD is
        // compared.
        q.binds = {report::zeroPadded(in.birkod, 2) + report::zeroPadded(in.bolkod, 2)};
        return q;
    }
    }
    return std::nullopt;
}

// Makes the same entry as listedEntry, but from a record read by column names. The cuts (20, 16, 1
// and 1 characters) must stay the same in both, or a row would look different after it is saved.
QueEntry queEntry(const db::Record &row)
{
    QueEntry e;
    e.number = StudentNumber::fromRecord(row);
    e.OGRADI = row.text(QStringLiteral("OGRADI")).left(20);
    e.OGRSOY = row.text(QStringLiteral("OGRSOY")).left(16);
    e.OGRSTA = row.text(QStringLiteral("OGRSTA")).left(1);
    e.OGRSNF = int(row.integer(QStringLiteral("OGRSNF")));
    e.OGRCINS = row.text(QStringLiteral("OGRCINS")).left(1);
    e.DOGTAR = row.date(QStringLiteral("DOGTAR"));
    return e;
}

// Refusals come back in the result as text and nothing is shown here. A refusal returns before the
// list is cleared, so the entries of the previous search stay. When a read breaks off, the entries
// so far remain in the list and the status of the result carries the failure.
SearchResult searchStudents(Context &c, const SearchInput &in, QVector<QueEntry> *out, const std::function<void(int, int)> &progress)
{
    SearchResult r;
    auto refuse = [&](const QString &text) {
        r.refused = true;
        r.message = text;
        return r;
    };
    // A number or a department names its unit in the input, so access can be decided here before
    // anything is read. A surname or an identity number may match students of several units and is
    // sorted out in the loop.
    switch (in.kind) {
    case SearchKind::Number: {
        const std::optional<StudentNumber> n = StudentNumber::parse(in.number);
        if (!n)
            return refuse(QStringLiteral("ÖĞRENCİ NUMARASI HATALI..."));
        if (!mayReachDepartment(c, n->BIRKOD, n->BOLKOD))
            return refuse(studentRefusal(c));
        break;
    }
    case SearchKind::Department:
        if (in.birkod == 0 && in.bolkod == 0)
            return refuse(QStringLiteral("Bölüm Kodunu Girin Lütfen..."));
        if (!mayReachDepartment(c, in.birkod, in.bolkod))
            return refuse(departmentRefusal(c));
        break;
    case SearchKind::Surname:
    case SearchKind::IdentityNumber:
        break;
    }
    // The conditions under which searchQuery gives nothing for a number or a department were
    // already refused above with their messages; the two places must be kept in step.
    const std::optional<SearchQuery> q = searchQuery(in);
    if (!q)
        return refuse(QString());
    out->clear();
    // A user with unit 0 sees everything, so nothing is tested per row. The other two kinds of
    // search were already checked as a whole.
    const bool filtered = c.kul.BIRKODU != 0 && (in.kind == SearchKind::Surname || in.kind == SearchKind::IdentityNumber);
    QHash<int, bool> unitOfDepartment; // the unit rule's answer per department, asked once
    db::Cursor cur = c.db->query(q->sql, q->binds);
    // The size is used to reserve space and for nothing else; the loop ends on NoMoreRows, so a
    // cursor that does not know its size works as well.
    if (const int size = cur.size(); size > 0)
        out->reserve(size);
    // One record over the narrow table is reused for each row, and its columns lie in the order
    // the query selects them.
    db::Record row(listTable(c.db->table(studentsTable)));
    int count = 0, bar = 0;
    for (;;) {
        const db::Status st = cur.next(row);
        if (st.code == db::NoMoreRows)
            break;
        if (!st.ok()) {
            r.status = st;
            break;
        }
        QueEntry e = listedEntry(row);
        if (filtered) {
            // Unit 5 and department 2 make the key 502. Codes of two digits cannot collide here.
            const int dept = e.number.BIRKOD * 100 + e.number.BOLKOD;
            auto it = unitOfDepartment.constFind(dept);
            if (it == unitOfDepartment.cend())
                it = unitOfDepartment.insert(dept, inUsersUnit(c, e.number.BIRKOD, e.number.BOLKOD));
            // A student of another unit is left out. A surname search does so silently, since a
            // list of matches is expected; a search for one identity number adds a refusal, so
            // that the user does not take the empty list for a missing student.
            if (!*it) {
                if (in.kind == SearchKind::IdentityNumber)
                    r.refusals << QStringLiteral("BU ÖĞRENCİYE ERİŞİM HAKKINIZ YOK.");
                continue;
            }
        }
        out->append(std::move(e));
        ++count;
        // The bar position runs 1 to 59 and is 0 again at the 60th entry, while count goes on
        // growing. Rows that were filtered out move neither.
        if (++bar == 60)
            bar = 0;
        if (progress)
            progress(count, bar);
    }
    return r;
}

// IdentityQueue

int IdentityQueue::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }
// The model is flat, so an entry has no children and a valid parent gives 0. The 7 must match the
// cases of text() and the headings.
int IdentityQueue::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 7; }

// Expects a valid position and does not test it; data() does so before calling. A column beyond
// the seven gives an empty text.
QString IdentityQueue::text(int position, int column) const
{
    const QueEntry &e = m_rows[position];
    switch (column) {
    case 0: return e.number.text();
    case 1: return e.OGRADI;
    case 2: return e.OGRSOY;
    case 3: return e.OGRSTA;
    case 4: return QString::number(e.OGRSNF);
    case 5: return e.OGRCINS;
    case 6: return e.DOGTAR.isValid() ? e.DOGTAR.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    return {};
}

QVariant IdentityQueue::data(const QModelIndex &index, int role) const
{
    // A view may still ask with an index from before entries were removed, so the row is compared
    // with the present size.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    return {};
}

QVariant IdentityQueue::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The headings hold Turkish letters as UTF-8 bytes and are therefore converted with fromUtf8.
    // The test of the section below keeps the access inside the array.
    static const char *headings[] = {"Öğrenci No", "Adı", "Soyadı", "Statü", "Sınıf", "Cinsiyet", "Doğ.Tar."};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 7)
        return QString::fromUtf8(headings[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void IdentityQueue::setEntries(QVector<QueEntry> entries)
{
    // The reset tells the views to drop what they know of the old rows, including the selection.
    // The entries must be exchanged between the two calls.
    beginResetModel();
    m_rows = std::move(entries);
    endResetModel();
}

void IdentityQueue::append(const QueEntry &e)
{
    // The new entry gets the position equal to the old size, so the first and the last inserted
    // row are both n. The model must be told before the list grows.
    const int n = int(m_rows.size());
    beginInsertRows({}, n, n);
    m_rows << e;
    endInsertRows();
}

// Replaces one entry in place and announces the whole row as changed. A position outside the list
// is ignored, so the -1 of find() can be passed in directly.
void IdentityQueue::put(int position, const QueEntry &e)
{
    if (position < 0 || position >= m_rows.size())
        return;
    m_rows[position] = e;
    Q_EMIT dataChanged(index(position, 0), index(position, columnCount() - 1));
}

// As in put(), a position outside the list does nothing.
void IdentityQueue::removeAt(int position)
{
    if (position < 0 || position >= m_rows.size())
        return;
    beginRemoveRows({}, position, position);
    m_rows.removeAt(position);
    endRemoveRows();
}

// Compares the whole student number from the top and gives the first match, or -1. The result
// holds until the next sort, insertion or removal.
int IdentityQueue::find(const StudentNumber &n) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].number == n)
            return i;
    return -1;
}

void IdentityQueue::sortBy(SortTab tab)
{
    // Orders texts by the Turkish alphabet, where for example Ç follows C; comparing code points
    // would put it after Z.
    QCollator coll(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Texts are compared through their collation keys, made once per entry.
    QVector<QCollatorSortKey> keys;
    const bool byText = tab == ByName || tab == BySurname || tab == ByStatus || tab == BySex;
    // Positions are sorted instead of the entries themselves, because keys[i] belongs to
    // m_rows[i]. Moving the entries during the sort would part them from their keys.
    QVector<int> order(m_rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    if (byText) {
        keys.reserve(m_rows.size());
        for (const QueEntry &e : std::as_const(m_rows))
            keys << coll.sortKey(tab == ByName ? e.OGRADI : tab == BySurname ? e.OGRSOY : tab == ByStatus ? e.OGRSTA : e.OGRCINS);
    }
    // Breaks every tie, so equal surnames come in the order of year, unit, department and serial
    // number. For a tab that is not handled in the comparison below it is the whole order. It
    // starts with the year, unlike listOrder, which starts with the unit.
    auto numberLess = [](const QueEntry &a, const QueEntry &b) {
        return std::tie(a.number.KAYYIL, a.number.BIRKOD, a.number.BOLKOD, a.number.SIRNUM)
             < std::tie(b.number.KAYYIL, b.number.BIRKOD, b.number.BOLKOD, b.number.SIRNUM);
    };
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const QueEntry &a = m_rows[x], &b = m_rows[y];
        // Stays 0 when the compared fields are equal. Entries without a birth date come first
        // under ByBirthDate, because an invalid QDate is less than a valid one.
        int cmp = 0;
        if (byText)
            cmp = keys[x].compare(keys[y]);
        else if (tab == ByClass)
            cmp = a.OGRSNF < b.OGRSNF ? -1 : a.OGRSNF > b.OGRSNF ? 1 : 0;
        else if (tab == ByBirthDate)
            cmp = a.DOGTAR < b.DOGTAR ? -1 : b.DOGTAR < a.DOGTAR ? 1 : 0;
        if (cmp != 0)
            return cmp < 0;
        return numberLess(a, b);
    });
    // The new order is put in place between the two layout signals, so that the views read the
    // rows again afterwards. The number of rows does not change.
    Q_EMIT layoutAboutToBeChanged();
    QVector<QueEntry> sorted;
    sorted.reserve(m_rows.size());
    for (int i : order)
        sorted << m_rows[i];
    m_rows = std::move(sorted);
    Q_EMIT layoutChanged();
}

// ---------------------------------------------------------------- identity form

bool unitExists(Context &c, int birkod)
{
    // Just a successful read counts: a missing row and a failed read both give false.
    db::Record r(c.db->table(QStringLiteral("ogr.FAKULTE1")));
    r.set(QStringLiteral("BIRKODU"), birkod);
    return c.db->get(r).ok();
}

bool departmentExists(Context &c, int birkod, int bolkod)
{
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    // Both codes are set because department numbers are counted within a unit; the answer follows
    // the same rule as in unitExists.
    r.set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod);
    return c.db->get(r).ok();
}

// Gives nothing for a blank code, for "0000" and when no name could be read, so the caller can
// tell these from a district whose name is empty.
std::optional<QString> districtName(Context &c, const QString &code, int kayyil)
{
    const QString k = code.trimmed();
    if (k.isEmpty() || k == u"0000")
        return std::nullopt;
    // The registration year decides which set of codes applies: 1992 looks in ILCKODU, 1991 and
    // earlier in KODOLD. The column is one of these two fixed names, while the code itself is
    // bound.
    const QString column = kayyil > 1991 ? QStringLiteral("ILCKODU") : QStringLiteral("KODOLD");
    QVariant name;
    const db::Status st = c.db->scalar(QStringLiteral("SELECT ILCADI FROM ogr.ILCELER1 WHERE %1 = ?").arg(column), {k}, &name);
    if (!st.ok())
        return std::nullopt;
    return rtrim(name.toString());
}

// Works as districtName does, but with one set of codes for all years.
std::optional<QString> provinceName(Context &c, const QString &code)
{
    const QString k = code.trimmed();
    if (k.isEmpty())
        return std::nullopt;
    QVariant name;
    if (!c.db->scalar(QStringLiteral("SELECT ILADI FROM ogr.ILLER1 WHERE ILKODU = ?"), {k}, &name).ok())
        return std::nullopt;
    return rtrim(name.toString());
}

// The texts for the division drop list. A user with a unit gets the divisions of that unit, a user
// with BIRKODU 0 gets all of them.
QStringList divisionChoices(Context &c)
{
    QString sql = QStringLiteral("SELECT * FROM ogr.ABD1");
    QVariantList binds;
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" WHERE BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY BIRKOD,BOLKOD,ABDKOD");
    QStringList out;
    db::Cursor cur = c.db->query(sql, binds);
    db::Record r(c.db->table(QStringLiteral("ogr.ABD1")));
    // Each text starts with three two-digit codes: unit 5, department 2 and division 3 give
    // "050203/" and then the name. findDivision relies on these six leading digits.
    while (cur.next(r).ok())
        out << (report::zeroPadded(r.integer(QStringLiteral("BIRKOD")), 2) + report::zeroPadded(r.integer(QStringLiteral("BOLKOD")), 2) + report::zeroPadded(r.integer(QStringLiteral("ABDKOD")), 2)
                + QLatin1Char('/') + r.text(QStringLiteral("ABDADI")))
                   .left(57);
    return out;
}

// Takes a text picked from divisionChoices as well as six typed digits, because nothing after the
// sixth character is looked at.
std::optional<Division> findDivision(Context &c, const QString &typed)
{
    const QString codes = typed.left(6);
    // Fewer than six characters, or one that is not a digit, end the search before the database is
    // asked. The check also makes the three toInt calls below certain to succeed.
    if (codes.size() != 6 || !allDigits(codes))
        return std::nullopt;
    QString sql = QStringLiteral("SELECT * FROM ogr.ABD1 WHERE");
    QVariantList binds;
    if (c.kul.BIRKODU > 0) {
        // The user's own unit is an extra condition beside the typed one. A user of unit 5 who
        // types "070101" asks for a BIRKOD that is 5 and 7 at once and finds nothing.
        sql += QStringLiteral(" BIRKOD = ? AND");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" BIRKOD = ? AND BOLKOD = ? AND ABDKOD = ?");
    binds << codes.mid(0, 2).toInt() << codes.mid(2, 2).toInt() << codes.mid(4, 2).toInt();
    db::Cursor cur = c.db->query(sql, binds);
    db::Record r(c.db->table(QStringLiteral("ogr.ABD1")));
    if (!cur.next(r).ok())
        return std::nullopt;
    Division d;
    // The text is put together from the row found and not from what was typed. The codes and the
    // slash take 7 of the 56 characters, which leaves 49 for the name.
    d.ABD = (report::zeroPadded(r.integer(QStringLiteral("BIRKOD")), 2) + report::zeroPadded(r.integer(QStringLiteral("BOLKOD")), 2) + report::zeroPadded(r.integer(QStringLiteral("ABDKOD")), 2)
             + QLatin1Char('/') + r.text(QStringLiteral("ABDADI")))
                .left(56);
    d.INGABD = r.text(QStringLiteral("INGABDADI")).left(50);
    return d;
}

// Unit 30 and above get "Ana Bilim Dalı", units up to 29 "STAJ DURUMU".
QString divisionLabel(int birkod) { return birkod > 29 ? QStringLiteral("Ana Bilim Dalı") : QStringLiteral("STAJ DURUMU"); }

// Gives the absolute path of the student's photo, or an empty text when the folder is not set or
// holds no such file.
QString photoFile(const QString &folder, const StudentNumber &n)
{
    if (folder.isEmpty())
        return {};
    // Photos lie in one subfolder per registration year, written with four digits.
    const QDir dir(QDir(folder).filePath(QStringLiteral("%1").arg(n.KAYYIL, 4, 10, QLatin1Char('0'))));
    // The digits have no case: only the extension's three letters can differ, so its eight
    // spellings are looked up by name (".JPG" first) and nothing of the folder is listed.
    const QString number = n.text();
    // Each of the three bits stands for one letter of the extension. 0 leaves ".JPG", 5 has bits 0
    // and 2 set and gives ".jPg", and 7 gives ".jpg".
    for (int lower = 0; lower < 8; ++lower) {
        QString name = number + QStringLiteral(".JPG");
        for (int i = 0; i < 3; ++i)
            if (lower & (1 << i))
                name[number.size() + 1 + i] = name[number.size() + 1 + i].toLower();
        // isFile passes over a directory that happens to have the name.
        if (QFileInfo(dir.filePath(name)).isFile())
            return dir.absoluteFilePath(name);
    }
    return {};
}

// A failed read gives false as well, so the answer means that an account row was read and not that
// its absence is certain.
bool hasStudentAccount(Context &c, const StudentNumber &n)
{
    db::Record r(c.db->table(accountTable));
    r.set(QStringLiteral("OGRNO"), n.text());
    return c.db->get(r).ok();
}

// Asked again in refreshAccount at the moment of writing, so a password handed over by a user
// without this right is not stored.
bool maySetStudentPassword(const Context &c) { return rtrim(c.kul.USERNAME) == u"Q" || c.kul.STATU == u"00"; }
// Saving is open to statuses "00" and "01", deleting to "00" alone.
bool maySaveIdentity(const Context &c) { return c.kul.STATU == u"00" || c.kul.STATU == u"01"; }
bool mayDeleteIdentity(const Context &c) { return c.kul.STATU == u"00"; }
bool seesGraduateSchoolTabs(const Context &c) { return c.kul.STATU == u"00"; }
bool maySaveGraduate(const Context &c) { return !engine::isReadOnlyStatus(c.kul.STATU); }

// ---------------------------------------------------------------- KIMUPD

engine::UpdateSpec kimupdSpec(IdentityBook book)
{
    // The two books differ in table, audit path and texts, and the students' book alone sets
    // logUserIsTypedName. The additional rows to write are not part of this description:
    // saveIdentity adds them, as they depend on the single save.
    engine::UpdateSpec s;
    if (book == IdentityBook::Graduates) {
        s.table = graduateTable;
        s.auditPath = QStringLiteral("mezkim(KIMUPD)");
        s.deletionLabel = QStringLiteral("MKIMFILE");
        s.deletionText = [](const db::Record &r) {
            return StudentNumber::fromRecord(r).text() + QLatin1Char('-') + r.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + r.text(QStringLiteral("OGRSOY"));
        };
        s.errorText = QStringLiteral("Hatalı İşlem Yaptınız !!!");
        return s;
    }
    s.table = studentsTable;
    s.auditPath = QStringLiteral("KIMLIK(KIMUPD)");
    s.logUserIsTypedName = true;
    s.deletionLabel = QStringLiteral("KIMLFILE");
    s.deletionText = [](const db::Record &r) {
        return StudentNumber::fromRecord(r).text() + QLatin1Char('-') + r.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + r.text(QStringLiteral("OGRSOY"));
    };
    s.errorText = QStringLiteral("Hatalı İşlem Yaptınız");
    return s;
}

namespace {

// The student-account row kept in step: the identity number and, when given, a new
// password (stored as its hash). A student without an account row has nothing to keep.
db::Status refreshAccount(Context &c, const db::Record &student, const QString &newPassword)
{
    // The account is read whole before it is changed, so that the update puts back the columns not
    // set here with their present values.
    db::Record acc(c.db->table(accountTable));
    acc.set(QStringLiteral("OGRNO"), StudentNumber::fromRecord(student).text());
    db::Status st = c.db->get(acc);
    // A student without an account is a normal case and counts as success, so that it does not
    // fail the save of the identity row.
    if (st.code == db::RecordNotFound)
        return {};
    if (!st.ok())
        return st;
    // The identity number is kept in the account's BABAADI column, cut to 14 characters. It is
    // written at each save, with or without a new password.
    acc.set(QStringLiteral("BABAADI"), student.text(QStringLiteral("TCKIMLIKNO")).left(14));
    acc.set(QStringLiteral("LOG"), engine::auditText(c, QStringLiteral("SINAV(PUTUPD)")));
    // A blank password means that the old one stays. The test trims, but the hash is made from the
    // text as it was typed.
    if (!newPassword.trimmed().isEmpty() && maySetStudentPassword(c)) {
        // The clock is read once, so that TARIH and SAAT belong to the same moment even at
        // midnight. The time is rebuilt from hour, minute and second to drop the milliseconds.
        const QDateTime now = c.clock.now();
        acc.set(QStringLiteral("SIFREADI"), hashPassword(newPassword))
            .set(QStringLiteral("UKOD"), rtrim(c.kul.USERNAME))
            .set(QStringLiteral("TARIH"), now.date())
            .set(QStringLiteral("SAAT"), QTime(now.time().hour(), now.time().minute(), now.time().second()))
            .set(QStringLiteral("ISLEM"), QStringLiteral("D"));
    }
    return c.db->update(acc);
}

// ENSUPD: the graduate-school row of a student of a graduate programme (`always`: of
// every graduate, as the graduates' form keeps it). `original` is the identity row as it
// was read: a change puts the row found by its number, so a corrected number takes the
// row along.
db::Status saveGraduateSchool(Context &c, engine::Mode mode, const db::Record &student, const db::Record &original,
                              const db::Record &scr1, bool always = false)
{
    // For a student whose HAZIRLIK is not D, Y or T this is a success without touching the table.
    if (!always && !keepsGraduateSchoolRow(student.text(QStringLiteral("HAZIRLIK"))))
        return {};
    db::Record ens(c.db->table(graduateSchoolTable));
    ens.assignFrom(scr1);
    // The number is set after the form's fields are copied, so it comes from the identity row
    // whatever the form's record holds.
    StudentNumber::fromRecord(student).into(ens);
    switch (mode) {
    case engine::Mode::Add:
        engine::stamp(ens, c, QLatin1Char('E'), QString());
        return c.db->insert(ens);
    case engine::Mode::Change: {
        engine::stamp(ens, c, QLatin1Char('D'), QString());
        // The record `was` carries the old number as the key to look for, and ens the new content.
        // When no row stood under the old number, the change becomes an insertion, so the student
        // has a row afterwards either way.
        db::Record was(ens.table());
        StudentNumber::fromRecord(original).into(was);
        const db::Status st = c.db->update(was, ens, nullptr);
        return st.code == db::RecordNotFound ? c.db->insert(ens) : st;
    }
    case engine::Mode::Delete: {
        // Many students have no row here, so a missing one is not an error when deleting.
        const db::Status st = c.db->remove(ens);
        return st.code == db::RecordNotFound ? db::Status() : st;
    }
    }
    return {};
}

// Shows the message at once and returns the matching result, so a check can be written as one
// return and its caller must not show the text again.
IdentitySaveResult invalid(const QString &message, const QString &focus)
{
    IdentitySaveResult r;
    r.outcome = IdentitySaveResult::Invalid;
    r.message = message;
    r.focus = focus;
    ui().message(message);
    return r;
}

// Whether eleven digits are a national identity number: no leading zero and both check
// digits right.
bool identityNumberHolds(const QString &number)
{
    // The digits are tested before the conversion below, which would otherwise give 0 for a text
    // it cannot read.
    if (number.size() != 11 || number.front() == u'0')
        return false;
    for (QChar ch : number)
        if (ch < u'0' || ch > u'9')
            return false;
    // The first nine digits determine the last two: the full number is built anew from them and
    // must equal the one given.
    return identityNumberOf(number.left(9).toLongLong()) == number;
}

// The identity number empty or eleven digits (check digits that do not hold are a warning
// the user may pass, for a foreign student's number); status, sex and nationality chosen.
IdentitySaveResult completionCheck(Context &c, const db::Record &scr)
{
    Q_UNUSED(c)
    const QString tc = scr.text(QStringLiteral("TCKIMLIKNO")).trimmed();
    // An empty number is accepted. A number that is given must have eleven digits, and this cannot
    // be passed by an answer, unlike the check digits below.
    if (!tc.isEmpty()) {
        const bool digits = std::all_of(tc.begin(), tc.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
        if (tc.size() != 11 || !digits)
            return invalid(QStringLiteral("T.C. Kimlik No 11 Haneli Olmalıdır..."), QStringLiteral("TCKIMLIKNO"));
        // The question comes up just when the check digits do not hold. After a No the result is
        // built by hand instead of with invalid(), because the user has already read the text and
        // needs no second message.
        if (!identityNumberHolds(tc)
            && !ui().questionNoDefault(QStringLiteral("T.C. Kimlik No'nun kontrol haneleri tutmuyor. Yabancı uyruklu bir öğrencinin "
                                                      "numarası ise yine de kaydedilsin mi?"),
                                       QStringLiteral("Dikkat"))) {
            IdentitySaveResult r;
            r.outcome = IdentitySaveResult::Invalid;
            r.focus = QStringLiteral("TCKIMLIKNO");
            return r;
        }
    }
    // The fields are tested in this order and the first empty one ends the check, so the user gets
    // one message at a time with the cursor in the right field.
    for (const auto &[col, prompt] : {std::pair{"OGRSTA", "Statü"}, std::pair{"OGRCINS", "Cinsiyet"}, std::pair{"OGRUYR", "Uyruk"}})
        if (scr.text(QString::fromLatin1(col)).trimmed().isEmpty())
            return invalid(engine::emptyMessage(QString::fromUtf8(prompt), {}), QString::fromLatin1(col));
    // The class is typed, never taken as 0 for an empty field: the documents print class 0
    // as the preparatory class ("Hazırlık").
    if (scr.value(QStringLiteral("OGRSNF")).isNull())
        return invalid(QStringLiteral("Sınıfı Boş Geçmeyiniz... (Hazırlık sınıfı için 0 giriniz)"), QStringLiteral("OGRSNF"));
    // A default result is not Invalid, which saveIdentity takes as the sign to go on.
    return {};
}

// What stands under a student's number besides the identity row: course rows,
// registration operations and the web account, as a clerk reads it ("12 ders kaydı").
QString recordsUnderNumber(Context &c, const StudentNumber &n)
{
    // An empty result means that nothing was found under the number, and saveIdentity then lets it
    // be changed. Otherwise the parts are joined into one text such as "12 ders kaydı, 1 kayıt
    // işlemi, web hesabı".
    QStringList kept;
    // The table name goes into the statement text and must be one of the fixed names below; the
    // number is bound. A count of 0 is left out of the list.
    const auto count = [&](const QString &table, const QString &what) {
        QVariant v;
        if (c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(table) + StudentNumber::condition(), n.binds(), &v).ok() && v.toInt() > 0)
            kept << QStringLiteral("%1 %2").arg(v.toInt()).arg(what);
    };
    count(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("ders kaydı"));
    count(QStringLiteral("ogr.KAYITISLEM1"), QStringLiteral("kayıt işlemi"));
    if (hasStudentAccount(c, n))
        kept << QStringLiteral("web hesabı");
    return kept.join(QStringLiteral(", "));
}

} // namespace

// The order of the steps matters: access first, then the fields, then the number, then the write
// and last the offer to move. Messages are shown here as they arise, and the result tells the form
// where to put the cursor and what to do with its list.
IdentitySaveResult saveIdentity(Context &c, IdentitySave &s)
{
    IdentitySaveResult r;
    // A reference and not a copy: fields cleared or set on the way to the write show in the
    // caller's record too.
    db::Record &scr = s.SCR;
    const bool graduates = s.book == IdentityBook::Graduates;
    const int birkod = int(scr.integer(QStringLiteral("BIRKOD")));
    const int bolkod = int(scr.integer(QStringLiteral("BOLKOD")));
    // The unit check, on the equivalence code of the row's department (for a graduate, the
    // rule by which the graduates' list finds the row, so every listed graduate can be
    // saved, and none of another unit).
    const bool reached = graduates ? mayReachGraduate(c, scr) && (s.mode == engine::Mode::Add || mayReachGraduate(c, s.original))
                                   : c.kul.BIRKODU == 0 || codeNumber(esdblkdbul(c, birkod, bolkod).left(2)) == c.kul.BIRKODU;
    if (graduates && !maySaveGraduate(c))
        return r; // a read-only status saves nothing
    // A graduate being changed or deleted must be within reach both as typed and as read, so a row
    // can be neither pulled out of another unit nor pushed into one. For a student the equivalence
    // code decides: with "0502" the unit is 5, which must be the user's, while BIRKODU 0 passes.
    if (!reached) {
        r.outcome = IdentitySaveResult::Refused;
        r.message = QStringLiteral("Birim Koduna Dikkat Ediniz");
        ui().message(r.message);
        return r;
    }
    // A deletion skips all the checks, so an incomplete row, or one whose department no longer
    // exists, can still be removed.
    if (s.mode != engine::Mode::Delete) {
        // The four parts of the number share this one text; the focus shows which part is meant.
        const QString yearText = QStringLiteral("Yılı Boş Geçmeyiniz...");
        const long long year = scr.integer(QStringLiteral("KAYYIL"));
        // The year must have four digits, the width it takes in the student number: 999 is refused
        // and 1000 passes.
        if (year < 1000 || year > 9999)
            return invalid(yearText, QStringLiteral("KAYYIL"));
        for (const char *col : {"BIRKOD", "BOLKOD", "SIRNUM"})
            if (scr.integer(QString::fromLatin1(col)) <= 0)
                return invalid(yearText, QString::fromLatin1(col));
        if (scr.text(QStringLiteral("OGRADI")).trimmed().isEmpty())
            return invalid(QStringLiteral("Adı Boş Geçmeyiniz..."), QStringLiteral("OGRADI"));
        if (scr.text(QStringLiteral("OGRSOY")).trimmed().isEmpty())
            return invalid(QStringLiteral("Soyadı Boş Geçmeyiniz"), QStringLiteral("OGRSOY"));
        // The tests that need the database come after the plain ones. The unit is looked up before
        // the department, so a wrong unit is not reported as a wrong department.
        if (!unitExists(c, birkod))
            return invalid(QStringLiteral("BU KODA AİT FAKÜLTE BULUNAMADI..!"), QStringLiteral("BIRKOD"));
        if (!departmentExists(c, birkod, bolkod))
            return invalid(QStringLiteral("BU KODA AİT BÖLÜM/PROGRAM BULUNAMADI..!"), QStringLiteral("BOLKOD"));
        if (!graduates) {
            // A record an office can print from: the identity number, the status, the sex
            // and the nationality.
            const IdentitySaveResult incomplete = completionCheck(c, scr);
            // completionCheck has already shown its message or question, so the result is just
            // passed on.
            if (incomplete.outcome == IdentitySaveResult::Invalid)
                return incomplete;
        }
        // Another student under the number: named, never only "Hatalı İşlem Yaptınız".
        const StudentNumber number = StudentNumber::fromRecord(scr);
        // Asked for a new row or a changed number and not otherwise: a change that keeps its
        // number would find its own row and refuse itself.
        if (s.mode == engine::Mode::Add || !(number == StudentNumber::fromRecord(s.original))) {
            db::Record other;
            // Looks in the table of the same book alone, so a graduate under the same number does
            // not stop a student from being saved.
            const db::Status found = readIdentity(c, s.book, number, &other);
            if (found.ok())
                return invalid(QStringLiteral("%1 Numaralı Öğrenci Zaten Kayıtlı: %2 %3")
                                   .arg(number.text(), rtrim(other.text(QStringLiteral("OGRADI"))), rtrim(other.text(QStringLiteral("OGRSOY")))),
                               QStringLiteral("SIRNUM"));
        }
        // A number changed while the student's records stand under the old one would part
        // the student from them: refused, naming them.
        if (!graduates && s.mode == engine::Mode::Change && !(number == StudentNumber::fromRecord(s.original))) {
            // Looks under the old number, since that is where the dependent rows would be left
            // behind.
            const QString kept = recordsUnderNumber(c, StudentNumber::fromRecord(s.original));
            if (!kept.isEmpty())
                return invalid(QStringLiteral("Öğrenci numarası değiştirilemez: %1 numarasında %2 var.")
                                   .arg(StudentNumber::fromRecord(s.original).text(), kept),
                               QStringLiteral("KAYYIL"));
        }
    }
    // A female student has no military-service branch.
    if (!graduates && scr.text(QStringLiteral("OGRCINS")) == u"K")
        scr.set(QStringLiteral("ASKSUB"), QString()).set(QStringLiteral("ASKSUBAD"), QString());

    // A fresh description is made for each save, because the hook added below carries the values
    // of this one save.
    engine::UpdateSpec decl = kimupdSpec(s.book);
    // The hook captures copies of the graduate-school record and the password, so it does not
    // depend on `s` while the write runs.
    const db::Record scr1 = s.SCR1;
    const QString password = s.newPassword;
    // For a graduate the graduate-school row is kept whatever HAZIRLIK says, hence the true at the
    // end, and the student account is left alone.
    if (graduates)
        decl.alsoWrite = [scr1](Context &ctx, engine::Mode mode, const db::Record &row, const db::Record &original) {
            return saveGraduateSchool(ctx, mode, row, original, scr1, true);
        };
    else
        decl.alsoWrite = [scr1, password](Context &ctx, engine::Mode mode, const db::Record &row, const db::Record &original) {
            // A deletion passes an empty password, so the account does not get a new one on that
            // way.
            db::Status st = refreshAccount(ctx, row, mode == engine::Mode::Delete ? QString() : password);
            // The first failure is returned and the second write is then not tried.
            if (st.ok())
                st = saveGraduateSchool(ctx, mode, row, original, scr1);
            return st;
        };
    const engine::WriteResult w = engine::write(c, decl, s.mode, scr, s.original);
    if (!w.saved()) {
        // A failure keeps both the status and the message in the result; a message is shown just
        // when there is one.
        r.outcome = IdentitySaveResult::Failed;
        r.status = w.status;
        r.message = w.message;
        if (!w.message.isEmpty())
            ui().message(w.message);
        return r;
    }
    r.outcome = IdentitySaveResult::Saved;
    // Taken after the write, so anything that engine::write sets in the record is included.
    r.row = scr;
    // Tells the caller how to bring its list up to date without a new search: append the entry,
    // replace it or take it out.
    r.list = s.mode == engine::Mode::Add ? IdentitySaveResult::Add
           : s.mode == engine::Mode::Change ? IdentitySaveResult::Put
                                            : IdentitySaveResult::Remove;
    // A student who leaves is offered the move to the graduate tables; the list entry
    // goes whatever the answer.
    if (!graduates && s.mode != engine::Mode::Delete && birkod != 1 && isLeavingStatus(scr.text(QStringLiteral("OGRSTA")))) {
        // Records that the question was asked, not how it was answered. Unit 1 is left out by the
        // condition above and keeps the student in the list.
        r.moveOffered = true;
        r.list = IdentitySaveResult::Remove;
        if (ui().question(QStringLiteral("Bu öğrenci Mezunlar/Ayrılanlar Dosyasına Aktarılacaktır. Aktarılsın mı?"), QStringLiteral("Dikkat"))) {
            // The move works from the number and not from the record here. It can ask back through
            // the callback, which puts the cuts it is given before the user and returns the
            // answer.
            const MoveResult m = moveToGraduates(c, StudentNumber::fromRecord(scr), [](const QStringList &cuts) {
                return ui().question(cutsQuestion(MoveDirection::ToGraduates, cuts), QStringLiteral("Dikkat"));
            });
            // Whatever the move reports, the outcome stays Saved, because the identity row was
            // already written before the question.
            for (const QString &text : m.messages)
                ui().message(text);
            // Another desk moved or deleted the student since this save.
            if (m.outcome == MoveResult::NotFound)
                ui().message(db::rowChangedText());
        }
    }
    return r;
}

} // namespace ogris::students
