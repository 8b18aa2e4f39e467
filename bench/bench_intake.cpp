// The intake of new students on the generated university, each side in a fresh process:
//  - a placement file of 20,000 lines imported in "YER" mode (the file read and checked,
//    one sort per programme, one prepared insert in one transaction) against a bare
//    program doing the same: the file read and cut at its positions, the same reads of the
//    programme codes, the year's sequences and placed students, the same inserts in one
//    transaction;
//  - a "Birime Göre" transfer of 3,000 web rows (each student's control and identity rows
//    in a transaction of their own) against a bare read of the web rows and, per student,
//    bare inserts of the control and identity rows in a transaction of their own: a
//    transfer must commit each student alone, so both sides pay one commit per student
//    and the ratio measures what the program adds to that.
// The rows written are deleted after each run, outside the measured time.

#include "benchkit.h"
#include "identitynumber.h"
#include "students/exchange/osym06.h"
#include "students/kayit1.h"
#include "students/kimlik.h"
#include "students/ogrkay.h"
#include "textfile.h"

#include <QFileInfo>
#include <QSqlDriver>

#include <map>
#include <numeric>

using namespace ogris;
using namespace ogris::students;
using bench::Sample;
using bench::Side;

namespace {

// cleanUp() deletes by this year alone, whoever wrote the rows, so the value must stay a year
// whose rows may all be thrown away.
constexpr int Year = 2031;       // an entry year without students
constexpr int FileLines = 20000;
constexpr int WebRows = 3000;

// Built from the temp path on each call and kept in no variable, so the prepare and run functions
// agree on the place even when they run in different processes.
QString folder() { return QDir(QDir::tempPath()).filePath(QStringLiteral("ogris-bench-intake")); }

// Called before the data is prepared and again after each measured run, so both sides start from
// empty target tables and number their students from the same point. It leaves ogr.WEBKIM alone,
// because those rows are the input that each transfer run reads again.
void cleanUp(db::Database &database)
{
    database.exec(QStringLiteral("DELETE FROM ogr.ORCLOSYM WHERE KAYYIL = ?"), {Year});
    database.exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE KAYYIL = ?"), {Year});
    // This delete goes by the student number, not by a year column: it relies on the number's text
    // beginning with the entry year, as in 2031 followed by the rest.
    database.exec(QStringLiteral("DELETE FROM ogr.KAYITKONTROL WHERE OGRNO LIKE ?"), {QString::number(Year) + QLatin1Char('%')});
}

// The file: the students spread over every programme code of the university, scores
// written with and without their point.
QStringList prepareFile(db::Database &database)
{
    cleanUp(database);
    QStringList codes;
    // The list must not come back empty, since its size is the divisor that spreads the lines over
    // the programmes below.
    db::Cursor cur = database.query(QStringLiteral("SELECT OSKODU FROM ogr.BOLUM1 WHERE OSKODU IS NOT NULL AND OSKODU <> '' ORDER BY BIRKOD, BOLKOD"));
    while (cur.next().ok())
        codes << cur.value(0).toString().trimmed();
    QByteArray bytes;
    for (int i = 0; i < FileLines; ++i) {
        const int score = 200000 + (i * 7919) % 300000;
        const QString s = i % 2 ? QStringLiteral("%1").arg(score, 7, 10, QLatin1Char('0')) : QString::number(score / 1000.0, 'f', 3);
        // Each line gets an identity number of its own, because the import skips numbers already
        // placed. The programme codes are dealt out in turn, so departments differ by one line at
        // most if no code repeats.
        bytes += textfile::encodeCp1254(osym06::record({{QStringLiteral("TCKIMLIKNO"), identityNumberOf(700000000 + i)},
                                                        {QStringLiteral("KADI"), QStringLiteral("ÖĞRENCİ")},
                                                        {QStringLiteral("KSOY"), QStringLiteral("ŞAHİN %1").arg(i)},
                                                        {QStringLiteral("KADR1"), QStringLiteral("Çınar Sok. No %1").arg(i % 90)},
                                                        {QStringLiteral("KSAY"), s},
                                                        {QStringLiteral("KYPUANI"), s},
                                                        {QStringLiteral("KGBKD"), codes.value(i % codes.size())}}))
            + "\r\n";
    }
    QDir().mkpath(folder());
    textfile::writeWhole(folder(), QStringLiteral("OSYMBENCH.TXT"), bytes);
    // No parameters are handed on: both sides of runImport use the fixed file name.
    return {};
}

// A placement file of students of programmes the university does not have (50 MB), and
// one of ten.
QStringList otherProgrammesFile(db::Database &database)
{
    cleanUp(database);
    // A single encoded record is enough, as the lines may all be alike: its programme code belongs
    // to no department, so no line gets as far as being numbered.
    const QByteArray line = textfile::encodeCp1254(osym06::record({{QStringLiteral("TCKIMLIKNO"), identityNumberOf(700000001)},
                                                                   {QStringLiteral("KADI"), QStringLiteral("ÖĞRENCİ")},
                                                                   {QStringLiteral("KSOY"), QStringLiteral("ŞAHİN")},
                                                                   {QStringLiteral("KYPUANI"), QStringLiteral("456.789")},
                                                                   {QStringLiteral("KGBKD"), QStringLiteral("XXXXXXX")}}))
                            + "\r\n";
    const QStringList paths = bench::largeAndSmallFile(folder(), QStringLiteral("OSYMOTHER.TXT"), line);
    // The import takes its folder from the settings and a bare file name from the request, so the
    // paths are cut down to names. The large file comes first and the small one second, the order
    // otherProgrammes() indexes by.
    return {QFileInfo(paths.value(0)).fileName(), QFileInfo(paths.value(1)).fileName()};
}

// The import of 50 MB of lines of other programmes, nothing written; the bare side is the
// same import of a file of ten such lines.
Sample otherProgrammes(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const bench::ServerCpu server(database);
    Context c;
    bench::installContext(c, database, QStringLiteral("00"));
    c.settings.placementFileFolder = folder();
    PlacementImport in;
    // Both sides run the same import and differ only in this file, so a difference between them
    // comes from the length of the file and not from other code.
    in.fileName = p.value(side == Side::Ours ? 0 : 1);
    in.scoreType = QStringLiteral("YER");
    in.year = QString::number(Year);
    // Declared outside the measured lambda so that the counts are still there for the note, which
    // is put together after the clock has stopped.
    PlacementOutcome o;
    const Sample s = bench::measure(server, [&] { o = importPlacementFile(c, in); });
    *note = QStringLiteral("%1 read, %2 of other programmes, %3 numbered").arg(o.read).arg(o.otherProgrammes).arg(o.numbered);
    // The context is a local object, so it is uninstalled before it goes out of scope.
    Context::install(nullptr);
    return s;
}

// Both sides read the same prepared file and write to ogr.ORCLOSYM. What can be worked out
// beforehand, such as the context or the insert text and column sources, stays outside the
// measured lambda; reading, sorting and writing are inside it.
Sample runImport(db::Database &database, Side side, const QStringList &, QString *note)
{
    const bench::ServerCpu server(database);
    Sample s;
    if (side == Side::Ours) {
        Context c;
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
        c.kul.STATU = QStringLiteral("00");
        c.settings.placementFileFolder = folder();
        Context::install(&c);
        PlacementImport in;
        in.fileName = QStringLiteral("OSYMBENCH.TXT");
        in.scoreType = QStringLiteral("YER");
        in.year = QString::number(Year);
        PlacementOutcome o;
        s = bench::measure(server, [&] { o = importPlacementFile(c, in); });
        *note = QStringLiteral("%1 numbered").arg(o.numbered);
        Context::install(nullptr);
    } else {
        // The same work by hand: the file read and cut at the layout's positions, the
        // programme codes, the year's highest sequences and placed students read, the rows
        // numbered per department in descending score, one prepared insert, one transaction.
        const db::TableDef *t = database.table(QStringLiteral("ogr.ORCLOSYM"));
        const QList<osym06::Field> &layout = osym06::fields();
        QStringList cols, marks;
        // Tells where the value of one table column comes from. The field index has a meaning only
        // with Field; the other kinds are computed while the row is bound.
        struct Source {
            enum { Field, Zero, Year, Unit, Department, Sequence, Number } what = Zero;
            int field = -1;
        };
        // Runs parallel to t->columns and to the question marks of the insert, so one index serves
        // all three when values are bound.
        QList<Source> sources;
        for (const db::Column &col : t->columns) {
            cols << col.dbName;
            marks << QStringLiteral("?");
            Source src;
            // KILILCE is the one column filled from a file field of another name. The key columns
            // are tested before f is looked at, so a computed value wins even if the layout has a
            // field of the same name.
            const int f = osym06::indexOf(col.name == u"KILILCE" ? QStringLiteral("KKAYYER") : col.name);
            if (col.name == u"KAYYIL") src.what = Source::Year;
            else if (col.name == u"BIRKOD") src.what = Source::Unit;
            else if (col.name == u"BOLKOD") src.what = Source::Department;
            else if (col.name == u"SIRNUM") src.what = Source::Sequence;
            else if (col.name == u"OGRNUM") src.what = Source::Number;
            else if (f >= 0) src = {Source::Field, f};
            sources << src;
        }
        const QString sql = QStringLiteral("INSERT INTO ogr.ORCLOSYM (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        const int codeField = osym06::indexOf(QStringLiteral("KGBKD")), scoreField = osym06::indexOf(QStringLiteral("KYPUANI"));
        const int idField = osym06::indexOf(QStringLiteral("TCKIMLIKNO"));
        qsizetype inserted = 0;
        s = bench::measure(server, [&] {
            QFile file(QDir(folder()).filePath(QStringLiteral("OSYMBENCH.TXT")));
            file.open(QIODevice::ReadOnly);
            const QByteArray bytes = file.readAll();
            // The lines as read; a field is cut when it is written.
            const auto field = [&](const QString &line, int i) {
                const osym06::Field &f = layout[i];
                QString x = line.mid(f.position - 1, f.width).trimmed();
                if (f.kind == osym06::Kind::Score && !x.contains(QLatin1Char('.')))
                    x = x.isEmpty() ? QStringLiteral("0") : QString::number(x.toLongLong() / 1000.0, 'f', 3);
                else if (f.kind == osym06::Kind::Whole && x.isEmpty())
                    x = QStringLiteral("0");
                return x;
            };
            QList<QString> lines;
            QList<double> scores;
            // Cuts at line feeds, drops a carriage return before them and skips empty lines. With
            // AB, CR, LF, CD the first pass finds end 3 and stop 2, giving AB; the second starts
            // at 4, finds no line feed, takes the size 6 as its end and gives CD; at is then 7 and
            // the loop ends.
            for (qsizetype at = 0; at < bytes.size();) {
                qsizetype end = bytes.indexOf('\n', at);
                if (end < 0)
                    end = bytes.size();
                const qsizetype stop = end > at && bytes[end - 1] == '\r' ? end - 1 : end;
                if (stop > at) {
                    // The raw data is wrapped without a copy, which holds only while bytes is
                    // alive and unchanged. lines and scores grow together here, so one index
                    // addresses both.
                    lines << textfile::decodeCp1254(QByteArray::fromRawData(bytes.constData() + at, stop - at));
                    scores << field(lines.last(), scoreField).toDouble();
                }
                at = end + 1;
            }
            QSqlDatabase conn = database.connection();
            // Opened before the reads, so the sequences and placed students are read in the same
            // transaction that writes the new rows.
            conn.transaction();
            QSqlQuery q(conn);
            // Maps a trimmed programme code to its unit and department. If two departments shared
            // a code, the one read last would stay.
            QHash<QString, QPair<int, int>> byCode;
            q.exec(QStringLiteral("SELECT OSKODU, BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE OSKODU IS NOT NULL AND OSKODU <> ''"));
            while (q.next())
                byCode.insert(q.value(0).toString().trimmed(), {q.value(1).toInt(), q.value(2).toInt()});
            QHash<int, int> highest;
            // A sequence may be in use in any of these four tables, so all are asked. UNION ALL
            // can return up to four rows for a department; the loop below reduces them to one
            // maximum.
            q.prepare(QStringLiteral("SELECT BIRKOD, BOLKOD, MAX(SIRNUM) FROM ogr.KIMLIK1 WHERE KAYYIL = ? GROUP BY BIRKOD, BOLKOD UNION ALL "
                                     "SELECT BIRKOD, BOLKOD, MAX(SIRNUM) FROM ogr.ORCLOSYM WHERE KAYYIL = ? GROUP BY BIRKOD, BOLKOD UNION ALL "
                                     "SELECT BIRKOD, BOLKOD, MAX(SIRNUM) FROM ogr.ORCLOSYM1 WHERE KAYYIL = ? GROUP BY BIRKOD, BOLKOD UNION ALL "
                                     "SELECT BIRKOD, BOLKOD, MAX(SIRNUM) FROM ogr.MEZUNKIM1 WHERE KAYYIL = ? GROUP BY BIRKOD, BOLKOD"));
            for (int i = 0; i < 4; ++i)
                q.bindValue(i, Year);
            q.exec();
            while (q.next()) {
                // Unit and department are packed into one key, 3 and 7 giving 307, and taken apart
                // later with / 100 and % 100. This needs department codes below 100.
                const int k = q.value(0).toInt() * 100 + q.value(1).toInt();
                highest[k] = std::max(highest.value(k), q.value(2).toInt());
            }
            // Holds the students already in the table for the year. It is filled once and not
            // extended while lines are chosen.
            QSet<QString> placed;
            q.prepare(QStringLiteral("SELECT TCKIMLIKNO FROM ogr.ORCLOSYM WHERE KAYYIL = ?"));
            q.bindValue(0, Year);
            q.exec();
            while (q.next())
                placed.insert(q.value(0).toString().trimmed());
            QList<int> order(lines.size());
            std::iota(order.begin(), order.end(), 0);
            // Sorts indexes rather than the lines themselves. Equal scores keep their file order
            // because the sort is stable.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[b] < scores[a]; });
            // One sort over the whole file is enough: lines are appended in descending score, so
            // each department's list is already in order. The map then walks the departments by
            // unit and department code.
            std::map<int, QList<int>> perDepartment;
            for (int i : order) {
                // An unknown programme code yields the pair -1, -1, which the test below drops.
                const auto d = byCode.value(field(lines[i], codeField), {-1, -1});
                if (d.first >= 0 && !placed.contains(field(lines[i], idField)))
                    perDepartment[d.first * 100 + d.second].append(i);
            }
            // Reuses the query object of the reads, so it has to come after the last of their rows
            // has been fetched. Prepared once, it is then executed for each student.
            q.prepare(sql);
            for (const auto &[k, list] : perDepartment) {
                // Numbering goes on from the highest sequence in use: with 12 found, the best
                // score gets 13 and the next 14. A department without students is missing from the
                // hash, which then gives 0, so it starts at 1.
                int sequence = highest.value(k);
                for (int i : list) {
                    ++sequence;
                    for (int c = 0; c < sources.size(); ++c) {
                        const Source &src = sources[c];
                        switch (src.what) {
                        case Source::Field: q.bindValue(c, field(lines[i], src.field)); break;
                        // Columns with no source get 0 if they are decimal and null otherwise.
                        case Source::Zero: q.bindValue(c, t->columns[c].type == db::ColumnType::Decimal ? QVariant(0) : QVariant()); break;
                        case Source::Year: q.bindValue(c, Year); break;
                        case Source::Unit: q.bindValue(c, k / 100); break;
                        case Source::Department: q.bindValue(c, k % 100); break;
                        case Source::Sequence: q.bindValue(c, sequence); break;
                        case Source::Number: q.bindValue(c, StudentNumber{Year, k / 100, k % 100, sequence}.text()); break;
                        }
                    }
                    q.exec();
                    ++inserted;
                }
            }
            conn.commit();
        });
        *note = QStringLiteral("%1 inserted").arg(inserted);
    }
    // Runs after measure() has returned, so the deletes are not part of the sample.
    cleanUp(database);
    return s;
}

// 3,000 web rows in the unit with the most departments, none confirmed yet.
QStringList prepareWeb(db::Database &database)
{
    cleanUp(database);
    // cleanUp() does not touch this table, so rows left by an earlier preparation are removed
    // here; otherwise the same student numbers would be inserted again.
    database.exec(QStringLiteral("DELETE FROM ogr.WEBKIM WHERE KAYYIL = ?"), {Year});
    QList<int> depts;
    int unit = 0;
    // Units with equally many departments are ordered by their code, so the same unit is picked on
    // each preparation of the same database. Only the first row is used.
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, COUNT(*) FROM ogr.BOLUM1 WHERE OSKODU IS NOT NULL AND OSKODU <> ''"
                                                   " GROUP BY BIRKOD ORDER BY 2 DESC, 1"));
    if (cur.next().ok())
        unit = cur.value(0).toInt();
    cur = database.query(QStringLiteral("SELECT BOLKOD FROM ogr.BOLUM1 WHERE BIRKOD = ? AND OSKODU IS NOT NULL AND OSKODU <> '' ORDER BY BOLKOD"), {unit});
    while (cur.next().ok())
        depts << cur.value(0).toInt();
    // Here one transaction holds all the rows, as this is preparation and not measured; the commit
    // per student matters only in the transfer.
    db::Transaction tx(database);
    tx.begin();
    db::Record w(database.table(QStringLiteral("ogr.WEBKIM")));
    for (int i = 0; i < WebRows; ++i) {
        // Students are dealt out over the departments in turn, and the sequence rises after each
        // full round. With 8 departments, row 7 is sequence 1 of the last one and row 8 is
        // sequence 2 of the first, so no number occurs twice.
        const StudentNumber n{Year, unit, depts.value(i % depts.size()), 1 + i / int(depts.size())};
        // The record is reused for all rows, so it is emptied before the next student's values go
        // in.
        w.clear();
        n.into(w);
        w.set(QStringLiteral("OGRNUM"), n.text()).set(QStringLiteral("TCKIMLIKNO"), identityNumberOf(710000000 + i))
            .set(QStringLiteral("OGRADI"), QStringLiteral("ÖĞRENCİ")).set(QStringLiteral("OGRSOY"), QStringLiteral("ŞAHİN %1").arg(i))
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("OGRSNF"), 1).set(QStringLiteral("YARIYIL"), 1)
            .set(QStringLiteral("DOGTAR"), QStringLiteral("01.02.1994")).set(QStringLiteral("KARDES"), QStringLiteral("2"))
            .set(QStringLiteral("MEMADR1"), QStringLiteral("Çınar Sok. No %1").arg(i % 90)).set(QStringLiteral("HAZIRLIK"), i % 10 ? QString() : QStringLiteral("E"));
        database.insert(w);
    }
    tx.commit();
    // The unit travels as text because parameters are a string list; runTransfer() turns it back
    // into a number.
    return {QString::number(unit)};
}

// The program's side transfers through transferWebRows(), the bare side with two prepared inserts.
// Both read the web rows left by prepareWeb(), which survive the run, and cleanUp() removes what
// was written to the control and identity tables.
Sample runTransfer(db::Database &database, Side side, const QStringList &params, QString *note)
{
    const bench::ServerCpu server(database);
    const int unit = params.value(0).toInt();
    Sample s;
    if (side == Side::Ours) {
        Context c;
        c.db = &database;
        c.kul.USERNAME = c.kul.GIRISADI = QStringLiteral("Q");
        c.kul.STATU = QStringLiteral("00");
        // The user is placed in the prepared unit, the same one the bare side selects by.
        c.kul.BIRKODU = unit;
        Context::install(&c);
        WebTransferOutcome o;
        s = bench::measure(server, [&] { o = transferWebRows(c, WebTransfer{1, 2, QString()}); });
        *note = QStringLiteral("%1 transferred").arg(o.transferred);
        Context::install(nullptr);
    } else {
        const db::TableDef *t = database.table(QStringLiteral("ogr.KIMLIK1"));
        // Only these columns are carried over from the web row; the remaining columns of
        // ogr.KIMLIK1 are bound as null.
        const QStringList copied = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
                                    QStringLiteral("TCKIMLIKNO"), QStringLiteral("OGRADI"), QStringLiteral("OGRSOY"), QStringLiteral("OGRSTA"),
                                    QStringLiteral("OGRSNF"), QStringLiteral("YARIYIL"), QStringLiteral("MEMADR1"), QStringLiteral("HAZIRLIK")};
        QStringList cols, marks;
        for (const db::Column &col : t->columns) {
            cols << col.dbName;
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO ogr.KIMLIK1 (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        const QString control = QStringLiteral("INSERT INTO ogr.KAYITKONTROL (OGRNO, USRNAME, OGRADI, OGRSOY) VALUES (?, ?, ?, ?)");
        // Positions in the identity table's column order, which is also the order of each buffered
        // row, so the control row can take both names from there.
        const int ogradi = t->columnIndex(QStringLiteral("OGRADI")), ogrsoy = t->columnIndex(QStringLiteral("OGRSOY"));
        long long rows = 0;
        s = bench::measure(server, [&] {
            QSqlDatabase conn = database.connection();
            QSqlQuery read(conn);
            bench::bareMode(read, database);
            read.prepare(QStringLiteral("SELECT * FROM ogr.WEBKIM WHERE BIRKOD = ?"));
            read.addBindValue(unit);
            read.exec();
            // The web rows are buffered in full before the first insert, so no result set is open
            // while the transactions below begin and commit.
            QList<QVariantList> values;
            QStringList numbers;
            // The places of the copied columns in the web row, found once.
            const QSqlRecord web = read.record();
            const int ogrnum = web.indexOf(QStringLiteral("OGRNUM"));
            // One entry for each identity column: its place in the web row, or -1 if it is not
            // copied. Name lookups are thus done once and not for each of the 3,000 rows.
            QList<int> from;
            for (const db::Column &col : t->columns)
                from << (copied.contains(col.name) ? web.indexOf(col.dbName) : -1);
            while (read.next()) {
                QVariantList v;
                v.reserve(from.size());
                for (int i : std::as_const(from))
                    v << (i < 0 ? QVariant() : read.value(i));
                values << v;
                numbers << read.value(ogrnum).toString();
            }
            read.finish();
            // Two query objects, so that both statements stay prepared over the whole loop instead
            // of being prepared again for each student.
            QSqlQuery q(conn), k(conn);
            q.prepare(insert);
            k.prepare(control);
            for (qsizetype r = 0; r < values.size(); ++r) {
                const QVariantList &v = values[r];
                // Begin and commit sit inside the loop on purpose: 3,000 students make 3,000
                // commits, the cost the transfer has too. Moving them out would make the bare side
                // much cheaper and the ratio meaningless.
                conn.transaction();
                k.bindValue(0, numbers[r]);
                k.bindValue(1, QStringLiteral("Q"));
                k.bindValue(2, v[ogradi]);
                k.bindValue(3, v[ogrsoy]);
                k.exec();
                for (int i = 0; i < v.size(); ++i)
                    q.bindValue(i, v[i]);
                q.exec();
                conn.commit();
            }
            rows = values.size();
        });
        *note = QStringLiteral("%1 written").arg(rows);
    }
    cleanUp(database);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // Each entry pairs a prepare function with the run function that understands its result: the
    // string list returned by the first is what the second receives as parameters. They have to be
    // changed together.
    const QList<bench::Path> paths = {
        {QStringLiteral("other"), QStringLiteral("placement file, 50 MB of other programmes, YER"), 5000, otherProgrammesFile, otherProgrammes,
         QStringLiteral("the same import of ten such lines (compare the peak memory)")},
        {QStringLiteral("import"), QStringLiteral("placement file of 20,000 lines, YER"), 2.0, prepareFile, runImport,
         QStringLiteral("file cut at its positions; the same reads; numbered per department by score; inserts in one transaction")},
        {QStringLiteral("transfer"), QStringLiteral("web transfer of 3,000 rows by unit"), 3.0, prepareWeb, runTransfer,
         QStringLiteral("read of the web rows, inserts per student in its own transaction")},
    };
    return bench::runPaths(argc, argv, paths, false);
}
