#include "transcripts/courselist.h"

#include "grading/average.h"
#include "report/pictures.h"

#include <QSet>
#include <algorithm>

namespace ogris::transcripts {

QString termLabel(int dkod, bool preparatory)
{
    const int term = dkod % 2 != 0 ? 1 : 2;
    if (preparatory)
        return QStringLiteral("0%1").arg(term);
    // The first digit of the number as printed without leading zeros.
    return QString::number(dkod).left(1) + QString::number(term);
}

QVector<CourseEntry> courseList(const grading::StudentHistory &h)
{
    // Attempts by course, then year and term: the first of a code is its first attempt,
    // the last its latest.
    QVector<int> order;
    order.reserve(h.rows.size());
    for (int i = 0; i < h.rows.size(); ++i)
        if (h.rows[i].offered && i < h.printed.size())
            order.append(i);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const grading::CourseAttempt &a = h.rows[x], &b = h.rows[y];
        return std::pair(a.ders.packed(), a.term()) < std::pair(b.ders.packed(), b.term());
    });
    QVector<CourseEntry> list;
    list.reserve(order.size());
    for (int i : order) {
        const grading::CourseAttempt &a = h.rows[i];
        const grading::PrintedColumns &p = h.printed[i];
        const bool same = !list.isEmpty() && list.last().ders.packed() == a.ders.packed();
        if (!same) {
            CourseEntry e;
            e.AKTYIL = a.AKTYIL;
            e.ders = a.ders;
            e.HAZIRLIK = p.HAZIRLIK;
            e.DONBUL = termLabel(a.ders.DKOD, p.HAZIRLIK == 1);
            e.DERSAD = p.DERSAD.left(40);
            e.INGDERSAD = p.INGDERSAD.left(40);
            list.append(e);
        }
        CourseEntry &e = list.last();
        e.DERSKRE = a.DERSKRE;
        e.ECTS = p.ECTS;
        e.DEGSEK = a.DEGSEK;
        e.TRANSFLAG = p.TRANSFLAG;
        e.KAYITDUR = p.KAYITDUR;
        e.NUMBASNOT = a.NUMBASNOT;
        e.SONUC = p.SONUC;
        e.SONDUR = p.SONDUR;
    }
    // By term label, then code (the label compared in place, never copied into a pair).
    std::stable_sort(list.begin(), list.end(), [](const CourseEntry &x, const CourseEntry &y) {
        if (x.DONBUL != y.DONBUL)
            return x.DONBUL < y.DONBUL;
        return x.ders.packed() < y.ders.packed();
    });
    return list;
}

void markEquivalents(QVector<CourseEntry> *list, const QVector<grading::EquivalenceRow> &rows, EquivalenceRule rule)
{
    QSet<quint32> taken;
    for (const CourseEntry &e : *list)
        taken.insert(e.ders.packed());
    for (CourseEntry &e : *list) {
        if (e.passedOrExempt())
            continue;
        const quint32 code = e.ders.packed();
        auto first = std::find_if(rows.begin(), rows.end(), [&](const grading::EquivalenceRow &r) { return r.course.packed() == code; });
        auto end = std::find_if(first, rows.end(), [&](const grading::EquivalenceRow &r) { return r.course.packed() != code; });
        if (first == end)
            continue;
        if (rule == EquivalenceRule::LastRowAfterFirstYear) {
            const grading::EquivalenceRow &last = *(end - 1);
            e.YILDIZ = e.AKTYIL < last.AKTYIL && taken.contains(last.equivalent.packed());
        } else {
            e.YILDIZ = std::any_of(first, end, [&](const grading::EquivalenceRow &r) { return taken.contains(r.equivalent.packed()); });
        }
    }
}

QString honoursLine(const Decimal &average, int failed)
{
    if (failed != 0)
        return QStringLiteral(" ");
    if (average >= Decimal(75) && average < Decimal(85))
        return QStringLiteral("(*) Onur öğrencisidir.");
    if (average >= Decimal(85) && average <= Decimal(100))
        return QStringLiteral("(*) Yüksek Onur öğrencisidir.");
    return QStringLiteral(" ");
}

Transcript100 layOut(const QVector<CourseEntry> &list, const QHash<quint32, QString> &electiveNames)
{
    Transcript100 t;
    const QString dash = QStringLiteral(" - ");
    for (const CourseEntry &e : list) {
        if (e.YILDIZ)
            continue;
        if (e.preparatory() && !e.passedOrExempt())
            continue;
        if (t.terms.isEmpty() || t.terms.last().DONBUL != e.DONBUL) {
            PrintedTerm term;
            term.DONBUL = e.DONBUL;
            if (e.preparatory()) {
                term.heading = QStringLiteral("HAZIRLIK");
            } else {
                term.heading = e.DONBUL.left(1) + QStringLiteral(".YIL");
                term.termHeading = e.DONBUL.mid(1, 1) + QStringLiteral(".YARIYIL");
                term.newPage = e.DONBUL == u"21" || e.DONBUL == u"31" || e.DONBUL == u"41";
            }
            t.terms.append(term);
        }
        PrintedTerm &term = t.terms.last();
        PrintedCourse row;
        row.DERSKOD = e.DERSKOD();
        row.DERSAD = electiveNames.value(e.ders.packed(), e.DERSAD).left(40);
        row.DERSKRE = report::picture(e.DERSKRE, u"n6.2");
        row.SONUC = e.SONUC.startsWith(u'A') ? QStringLiteral("ALAMADI") : e.SONUC;
        if (!e.passedOrExempt() && e.TRANSFLAG != 1)
            ++t.failed;
        bool counted = false;
        if (e.DEGSEK == 2) {
            row.DERSKRE = dash;
            if (e.passedOrExempt())
                row.NUMBASNOT = QStringLiteral("BAŞARILI");
            else if (e.SONUC.startsWith(u'K'))
                row.NUMBASNOT = QStringLiteral("BAŞARISIZ");
        } else if (e.DEGSEK == 1) {
            row.NUMBASNOT = QString::number(e.NUMBASNOT.toLongLong());
            if (e.SONUC.startsWith(u'M')) {
                counted = e.KAYITDUR == u"M";
                if (!counted)
                    row.DERSKRE = row.NUMBASNOT = dash;
            } else {
                counted = e.TRANSFLAG != 1;
            }
        }
        if (counted) {
            const Decimal product = e.DERSKRE * e.NUMBASNOT;
            term.KRETOP += e.DERSKRE;
            term.sum += product;
            t.GENKRETOP += e.DERSKRE;
            t.sum += product;
        }
        term.rows.append(row);
    }
    for (PrintedTerm &term : t.terms)
        term.YYORT = grading::average(term.sum, term.KRETOP);
    t.GENYYORT = grading::average(t.sum, t.GENKRETOP);
    t.YAZI = honoursLine(t.GENYYORT, t.failed);
    return t;
}

namespace {

// Reads elective names from a cursor over KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD,
// DKOD, DERSADI into a map by student.
db::Status readElectives(db::Cursor &cur, QHash<qint64, QHash<quint32, QString>> *out)
{
    db::Status st;
    while ((st = cur.next()).ok()) {
        const grading::StudentNo no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        const CourseCode code{cur.value(4).toInt(), cur.value(5).toInt(), cur.value(6).toInt()};
        const QString name = cur.value(7).toString().trimmed();
        if (!name.isEmpty())
            (*out)[no.packed()].insert(code.packed(), name.left(40));
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

const QString electiveColumns = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD, DERSADI FROM ogr.SECADI1 ");

} // namespace

db::Status electiveNames(Context &c, const grading::StudentNo &ogr, QHash<quint32, QString> *out)
{
    out->clear();
    db::Cursor cur = c.db->query(electiveColumns + QStringLiteral("WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
                                 {ogr.KAYYIL, ogr.BIRKOD, ogr.BOLKOD, ogr.SIRNUM});
    QHash<qint64, QHash<quint32, QString>> all;
    const db::Status st = readElectives(cur, &all);
    *out = all.value(ogr.packed());
    return st;
}

db::Status electiveNames(Context &c, int birkod, int bolkod, QHash<qint64, QHash<quint32, QString>> *out)
{
    out->clear();
    db::Cursor cur = c.db->query(electiveColumns + QStringLiteral("WHERE BIRKOD = ? AND BOLKOD = ?"), {birkod, bolkod});
    return readElectives(cur, out);
}

} // namespace ogris::transcripts
