#include "students/ogrkay.h"

#include "db/rowupdate.h"
#include "interaction.h"
#include "keys/unitwall.h"
#include "students/kimlik.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace ogris::students {

const QStringList &scoreTypes()
{
    static const QStringList t = {QStringLiteral("SOZ"), QStringLiteral("SAY"), QStringLiteral("EA"), QStringLiteral("DIL"), QStringLiteral("YER")};
    return t;
}

namespace {

bool isDigits(const QString &s, int n)
{
    if (s.size() != n)
        return false;
    for (QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

PlacementOutcome refusal(const QString &message, const QString &focus)
{
    PlacementOutcome o;
    o.result = PlacementOutcome::Refused;
    o.message = message;
    o.focus = focus;
    return o;
}

// The score a type sorts by.
QString scoreField(const QString &type)
{
    if (type == u"SOZ")
        return QStringLiteral("KSOZ");
    if (type == u"SAY")
        return QStringLiteral("KSAY");
    if (type == u"EA")
        return QStringLiteral("KEA");
    if (type == u"DIL")
        return QStringLiteral("KDIL");
    return QStringLiteral("KYPUANI");
}

struct Department {
    int birkod = 0;
    int bolkod = 0;
    QString name;
    QString code() const { return QStringLiteral("%1/%2").arg(birkod, 2, 10, QLatin1Char('0')).arg(bolkod, 2, 10, QLatin1Char('0')); }
};

int key(int birkod, int bolkod) { return birkod * 100 + bolkod; }

// The highest sequence number of the entry year per department over every table a
// number of that year may stand in.
db::Status highestSequences(Context &c, int year, QHash<int, int> *highest)
{
    QString sql;
    QVariantList binds;
    for (const char *t : {"ogr.KIMLIK1", "ogr.ORCLOSYM", "ogr.ORCLOSYM1", "ogr.MEZUNKIM1"}) {
        if (!sql.isEmpty())
            sql += QStringLiteral(" UNION ALL ");
        sql += QStringLiteral("SELECT BIRKOD, BOLKOD, MAX(SIRNUM) FROM %1 WHERE KAYYIL = ? GROUP BY BIRKOD, BOLKOD").arg(QLatin1String(t));
        binds << year;
    }
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        const int k = key(cur.value(0).toInt(), cur.value(1).toInt());
        highest->insert(k, std::max(highest->value(k), cur.value(2).toInt()));
    }
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// The identity numbers that have a first-placement row of the entry year.
db::Status placedBefore(Context &c, int year, QSet<QString> *numbers)
{
    db::Cursor cur = c.db->query(QStringLiteral("SELECT TCKIMLIKNO FROM ogr.ORCLOSYM WHERE KAYYIL = ?"), {year});
    db::Status st;
    while ((st = cur.next()).ok()) {
        const QString n = cur.value(0).toString().trimmed();
        if (!n.isEmpty())
            numbers->insert(n);
    }
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// The departments of the placement programme codes the file names, "YER": every
// department of the user's reach with a programme code.
db::Status programmeDepartments(Context &c, QHash<QString, QList<Department>> *byCode)
{
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, OSKODU, BOLADI FROM ogr.BOLUM1 ORDER BY BIRKOD, BOLKOD"));
    db::Status st;
    while ((st = cur.next()).ok()) {
        const int birkod = cur.value(0).toInt();
        if (!reachesUnit(c, birkod))
            continue;
        const QString code = cur.value(2).toString().trimmed();
        if (code.isEmpty())
            continue; // no programme code: nobody is placed there
        (*byCode)[code].append({birkod, cur.value(1).toInt(), cur.value(3).toString().trimmed()});
    }
    return st.code == db::NoMoreRows ? db::Status() : st;
}

// The copy of an entry into a row of ogr.ORCLOSYM, by column position, worked out once
// per run: the fields of the same name, KKAYYER into KILILCE, unfilled score columns 0.
class RowFiller {
public:
    explicit RowFiller(const db::TableDef *t) : m_table(t)
    {
        static const QStringList texts = {
            QStringLiteral("TCKIMLIKNO"), QStringLiteral("KADI"),      QStringLiteral("KSOY"),      QStringLiteral("KBABAADI"),
            QStringLiteral("KDGG"),       QStringLiteral("KDAA"),      QStringLiteral("KDYY"),      QStringLiteral("KCNS"),
            QStringLiteral("KUYR"),       QStringLiteral("KDOGYER"),   QStringLiteral("KOKOD"),     QStringLiteral("KOTUR"),
            QStringLiteral("KOKOL"),      QStringLiteral("KODUR"),     QStringLiteral("KBYIL"),     QStringLiteral("MLATK"),
            QStringLiteral("MLM"),        QStringLiteral("KYDIL"),     QStringLiteral("KATKREDUR"), QStringLiteral("OGRKREDUR"),
            QStringLiteral("KADR1"),      QStringLiteral("KADR2"),     QStringLiteral("KADR3"),     QStringLiteral("KPOSTA"),
            QStringLiteral("KOIL"),       QStringLiteral("KOBIR"),     QStringLiteral("KGBKD"),     QStringLiteral("KGBTS"),
            QStringLiteral("KYTURU"),     QStringLiteral("KGKN"),      QStringLiteral("ANAADI"),    QStringLiteral("KAYIL"),
            QStringLiteral("TELKOD"),     QStringLiteral("TELNO")};
        static const QStringList numbers = {QStringLiteral("MSGBP"), QStringLiteral("KSOZ"),     QStringLiteral("KSAY"),
                                            QStringLiteral("KEA"),   QStringLiteral("KDIL"),     QStringLiteral("KYPUANI"),
                                            QStringLiteral("BKYPUANI"), QStringLiteral("PKYPUANI")};
        for (const QString &f : texts)
            m_texts.append({t->columnIndex(f), osym06::indexOf(f)});
        m_texts.append({t->columnIndex(QStringLiteral("KILILCE")), osym06::indexOf(QStringLiteral("KKAYYER"))});
        for (const QString &f : numbers)
            m_numbers.append({t->columnIndex(f), osym06::indexOf(f)});
        for (int i = 0; i < t->columns.size(); ++i)
            if (t->columns[i].type == db::ColumnType::Decimal)
                m_decimals.append(i);
        m_ogrnum = t->columnIndex(QStringLiteral("OGRNUM"));
    }

    void fill(db::Record &row, const osym06::Entry &e, const StudentNumber &n) const
    {
        row.clear();
        const QVariant zero = QVariant::fromValue(Decimal());
        for (int i : m_decimals)
            row.set(i, zero);
        n.into(row);
        for (const auto &[column, field] : m_texts)
            row.set(column, e.text(field));
        for (const auto &[column, field] : m_numbers)
            row.set(column, QVariant::fromValue(e.number(field)));
        row.set(m_ogrnum, n.text());
    }

private:
    const db::TableDef *m_table;
    QList<QPair<int, int>> m_texts, m_numbers; // column, field
    QList<int> m_decimals;
    int m_ogrnum = -1;
};

} // namespace

namespace {

// The typed fields, checked before any file is read.
struct Fields {
    PlacementOutcome refusal;
    bool ok = false;
    int year = 0;
    bool byPlacement = false;
    QString type;
    QString programme;
    Department typed;
};

Fields checkFields(Context &c, const PlacementImport &in)
{
    Fields f;
    f.type = in.scoreType.trimmed();
    if (!scoreTypes().contains(f.type)) {
        f.refusal = refusal(QStringLiteral("Puan Türünü Seçiniz..."), QStringLiteral("SEC:SECIM"));
        return f;
    }
    const QString yearText = in.year.trimmed();
    if (!isDigits(yearText, 4) || yearText.toInt() == 0) {
        f.refusal = refusal(QStringLiteral("Kayıt Yılını 4 Hane Olacak Şekilde Giriniz..."), QStringLiteral("SCR:KAYYIL"));
        return f;
    }
    f.year = yearText.toInt();
    f.byPlacement = f.type == u"YER";
    if (!f.byPlacement) {
        f.programme = in.programme.trimmed();
        if (f.programme.size() != 7) {
            f.refusal = refusal(QStringLiteral("Program Kodunu 7 Karakter Olacak Şekilde Giriniz..."), QStringLiteral("SCR:GBKD"));
            return f;
        }
        const QString u = in.unit.trimmed(), d = in.department.trimmed();
        if (!isDigits(u.rightJustified(2, u'0'), 2) || u.isEmpty()) {
            f.refusal = refusal(QStringLiteral("Birim Kodunu Boş Geçmeyiniz..."), QStringLiteral("SCR:BIRKOD"));
            return f;
        }
        if (!isDigits(d.rightJustified(2, u'0'), 2) || d.isEmpty()) {
            f.refusal = refusal(QStringLiteral("Bölüm Kodunu Boş Geçmeyiniz..."), QStringLiteral("SCR:BOLKOD"));
            return f;
        }
        f.typed.birkod = u.toInt();
        f.typed.bolkod = d.toInt();
        if (!reachesUnit(c, f.typed.birkod)) {
            f.refusal = refusal(unitCodeMessage(), QStringLiteral("SCR:BIRKOD"));
            return f;
        }
        if (!departmentExists(c, f.typed.birkod, f.typed.bolkod)) {
            f.refusal = refusal(QStringLiteral("%1 kodlu bölüm yok...").arg(f.typed.code()), QStringLiteral("SCR:BOLKOD"));
            return f;
        }
    }
    f.ok = true;
    return f;
}

} // namespace

namespace {

// Hands the entries of a file or of a list, in the file's order, to `take`; answers why the
// file was refused (empty when it is sound) and counts the lines read.
using EntrySource = std::function<QString(const std::function<void(osym06::Entry &&)> &take, int *read)>;

PlacementOutcome numberFrom(Context &c, const Fields &f, const EntrySource &source, const PlacementProgress &progress);

} // namespace

PlacementOutcome importPlacementFile(Context &c, const PlacementImport &in, const PlacementProgress &progress)
{
    // The typed fields first, so that a wrong field costs no reading of the file.
    const QString name = in.fileName.trimmed();
    if (name.isEmpty())
        return refusal(QStringLiteral("Dosya Adını Boş Geçmeyiniz..."), QStringLiteral("DOSYA00"));
    if (!textfile::isPlainFileName(name))
        return refusal(QStringLiteral("\"%1\" bir dosya adı değil: dosya adı klasör içeremez.").arg(name), QStringLiteral("DOSYA00"));
    const Fields f = checkFields(c, in);
    if (!f.ok)
        return f.refusal;
    return numberFrom(
        c, f,
        [&](const std::function<void(osym06::Entry &&)> &take, int *read) {
            const osym06::Parsed p = osym06::read(c.settings.placementFileFolder, name, take);
            *read = p.lines;
            return p.error;
        },
        progress);
}

PlacementOutcome numberPlacements(Context &c, const PlacementImport &in, const QList<osym06::Entry> &entries,
                                  const PlacementProgress &progress)
{
    const Fields f = checkFields(c, in);
    if (!f.ok)
        return f.refusal;
    return numberFrom(
        c, f,
        [&](const std::function<void(osym06::Entry &&)> &take, int *read) {
            for (osym06::Entry e : entries)
                take(std::move(e));
            *read = int(entries.size());
            return QString();
        },
        progress);
}

namespace {

PlacementOutcome numberFrom(Context &c, const Fields &f, const EntrySource &source, const PlacementProgress &progress)
{
    const QString &type = f.type;
    const int year = f.year;
    const bool byPlacement = f.byPlacement;
    const Department &typed = f.typed;
    const QString &programme = f.programme;

    PlacementOutcome o;
    o.result = PlacementOutcome::Refused;

    // One transaction from the first reading to the last row, holding the placement table's
    // write lock: a second workstation numbering at the same time waits for this run (and
    // gives up after the wait) instead of reading the same highest sequence; a row the
    // database refuses leaves nothing stored.
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (st.ok()) {
        const QString lock = c.db->dialect().lockForWrite(QStringLiteral("ogr.ORCLOSYM"));
        if (!lock.isEmpty())
            st = c.db->exec(lock);
    }
    if (!st.ok()) {
        tx.rollback();
        o.result = PlacementOutcome::Failed;
        o.message = failureText(QStringLiteral("Yerleştirme kayıtları eklenemedi; hiçbir kayıt saklanmadı."), st);
        return o;
    }

    // Which department each programme code numbers for.
    QHash<QString, QList<Department>> byCode;
    if (byPlacement)
        st = programmeDepartments(c, &byCode);
    else
        byCode[programme].append(typed);
    const auto readFailed = [&](const db::Status &failure) {
        tx.rollback();
        o.result = PlacementOutcome::Failed;
        o.message = failureText(QStringLiteral("Yerleştirme bilgileri okunamadı."), failure);
        return o;
    };
    if (!st.ok())
        return readFailed(st);
    // What the entry year already holds is read when the file first names a chosen
    // programme, and the highest sequences only once there is someone to number: a file of
    // other programmes reads neither. The placement table stays locked from here to the end,
    // so the numbers read at that line are those there before the file; the highest
    // sequences, read just before the rows are added, are as recent as they can be.
    QSet<QString> placed;
    bool placedRead = false;

    // The file is read here, streamed, and only the students to be numbered are kept: those
    // of the chosen programmes without a row of the entry year, one per identity number. Of
    // the lines of one identity number the one numbered is the first in numbering order
    // (departments in the order of their codes, then descending by score, equal scores in
    // the order of the file); the others count as numbered before.
    const int scoreIndex = osym06::indexOf(scoreField(type));
    const int codeIndex = osym06::indexOf(QStringLiteral("KGBKD"));
    const int idIndex = osym06::indexOf(QStringLiteral("TCKIMLIKNO"));
    QList<osym06::Entry> entries;
    QList<int> departmentOf; // the department key of each kept entry
    QHash<QString, qsizetype> byId;
    QHash<int, Department> departments;
    struct TwoDepartments {
        bool any = false;
        Decimal score;
        QString code;
    } twoDepartments; // the first line in score order whose programme code names two departments
    const QString refused = source(
        [&](osym06::Entry &&e) {
            const QString code = e.text(codeIndex).trimmed();
            const auto it = byCode.constFind(code);
            if (it == byCode.constEnd()) {
                ++o.otherProgrammes;
                return;
            }
            const Decimal score = e.number(scoreIndex);
            if (it->size() > 1) {
                if (!twoDepartments.any || twoDepartments.score < score)
                    twoDepartments = {true, score, code};
                return;
            }
            if (!placedRead) {
                placedRead = true;
                st = placedBefore(c, year, &placed);
            }
            if (!st.ok())
                return; // the rest of the file is only counted; the failure is reported below
            const QString id = e.text(idIndex);
            if (!id.isEmpty() && placed.contains(id)) {
                ++o.alreadyNumbered;
                return;
            }
            const Department &d = it->first();
            const int k = key(d.birkod, d.bolkod);
            departments.insert(k, d);
            if (!id.isEmpty()) {
                const auto seen = byId.constFind(id);
                if (seen != byId.constEnd()) {
                    ++o.alreadyNumbered;
                    const qsizetype at = *seen;
                    if (k < departmentOf[at] || (k == departmentOf[at] && entries[at].number(scoreIndex) < score)) {
                        entries[at] = std::move(e);
                        departmentOf[at] = k;
                    }
                    return;
                }
                byId.insert(id, entries.size());
            }
            entries.append(std::move(e));
            departmentOf.append(k);
        },
        &o.read);
    if (progress.reading)
        progress.reading(o.read);
    if (!refused.isEmpty()) {
        tx.rollback();
        return refusal(refused, QStringLiteral("DOSYA00"));
    }
    if (!st.ok())
        return readFailed(st);
    if (twoDepartments.any) {
        const QList<Department> &two = byCode[twoDepartments.code];
        o.message = QStringLiteral("%1 program kodu iki bölümde kayıtlı: %2 %3 ve %4 %5. Numara verilmedi.")
                        .arg(twoDepartments.code, two.at(0).code(), two.at(0).name, two.at(1).code(), two.at(1).name);
        return o;
    }

    // Descending by score, equal scores in the order of the file.
    QVector<int> order(entries.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    QVector<Decimal> scores(entries.size());
    for (int i = 0; i < scores.size(); ++i)
        scores[i] = entries[i].number(scoreIndex);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[b] < scores[a]; });

    // Numbers per department, departments in the order of their codes.
    std::map<int, QList<int>> perDepartment; // department key -> entries in numbering order
    for (int i : order)
        perDepartment[departmentOf[i]].append(i);

    QHash<int, int> highest;
    if (!perDepartment.empty() && !(st = highestSequences(c, year, &highest)).ok())
        return readFailed(st);
    QList<QPair<int, StudentNumber>> rows;
    for (const auto &[k, list] : perDepartment) {
        const Department &d = departments[k];
        int sequence = highest.value(k);
        for (int i : list) {
            if (++sequence > 999) {
                o.message = QStringLiteral("%1 bölümünde %2 yılının sıra numaraları 999'u aşıyor. Numara verilmedi.").arg(d.code()).arg(year);
                return o;
            }
            rows.append({i, StudentNumber{year, d.birkod, d.bolkod, sequence}});
        }
    }

    {
        // The rows added through one statement for the run, prepared once.
        db::Record row(c.db->table(QStringLiteral("ogr.ORCLOSYM")));
        db::RowUpdate add(*c.db, db::RowUpdate::Insert, QStringLiteral("ogr.ORCLOSYM"));
        const RowFiller filler(row.table());
        for (const auto &[i, number] : rows) {
            const osym06::Entry &e = entries[i];
            if (progress.numbering)
                progress.numbering(e.text(QStringLiteral("KADI")).left(14), e.text(QStringLiteral("KSOY")).left(16));
            filler.fill(row, e, number);
            bool written = false;
            if (!(st = add.write(row, &written)).ok())
                break;
        }
        if (st.ok())
            st = tx.commit();
    }
    if (!st.ok()) {
        tx.rollback();
        o.result = PlacementOutcome::Failed;
        o.message = failureText(QStringLiteral("Yerleştirme kayıtları eklenemedi; hiçbir kayıt saklanmadı."), st);
        return o;
    }
    o.result = PlacementOutcome::Done;
    o.numbered = int(rows.size());
    o.message = QStringLiteral("tamam");
    if (o.otherProgrammes > 0)
        o.message += QStringLiteral("\n\n%1 satır okundu: %2 öğrenci numaralandı, %3 öğrencinin program kodu seçilen programlarda değil.")
                         .arg(o.read)
                         .arg(o.numbered)
                         .arg(o.otherProgrammes);
    if (o.alreadyNumbered > 0)
        o.message += QStringLiteral("\n\nBu kayıt yılında daha önce numara verilmiş %1 öğrenci yeniden numaralandırılmadı.").arg(o.alreadyNumbered);
    return o;
}

} // namespace

} // namespace ogris::students
