/*
 * Turns a student's course attempts into one entry per course and lays those entries out as a
 * 4-point sheet of class years. The list is built first, by folding the attempts in time order and
 * then marking superseded courses. The layout relies on those marks and on the list's order, since
 * it filters the entries and puts them into columns without sorting again. Column totals are built
 * from the entries' decimal values, not from the printed cell texts, and the cumulative average
 * comes from the summed totals. The list tab's headings and rows come from the same entries,
 * including those the sheet leaves out.
 */
#include "transcripts/fourpoint.h"

#include "grading/average.h"
#include "grading/gradelookups.h"
#include "report/pictures.h"
#include "transcripts/courselist.h"

#include <algorithm>

namespace ogris::transcripts {

namespace {

QString plain(const Decimal &v) { return v.toString(2); }

} // namespace

// Works in four steps: choose the rows of taken terms, order them by time, fold them into one
// entry per course code, then sort and mark. A course taken in 2019 and again in 2020 gives one
// entry with AKTYIL 2019 and EAYIL 2020.
QVector<FourPointEntry> fourPointList(const grading::StudentHistory &h, const FourPointTerms &terms, bool english)
{
    // The taken terms: registered ("K" or "Y") and let through by the lock code.
    QHash<int, bool> taken;
    // The answer is kept per term because many rows share one, so the letter callback runs at most
    // once for a term. An unset callback counts as an empty letter.
    auto takes = [&](int year, int term) {
        const int key = termNumber(year, term);
        auto it = taken.find(key);
        if (it == taken.end()) {
            const bool ok = terms.everyTerm
                || (year >= terms.entryYear && year <= terms.workingYear && (term == 1 || term == 2)
                    && grading::isRegisteredLetter(terms.letter ? terms.letter(year, term) : QString())
                    && grading::lockAllowsTerm(terms.lock, year, term, terms.workingYear));
            it = taken.insert(key, ok);
        }
        return *it;
    };
    // The rows of the taken terms, term by term and by course within a term: the first of
    // a code is its first attempt, the last its latest.
    QVector<int> order;
    // Row indexes are collected instead of copies, because the printed columns are looked up by
    // the same index as the rows.
    for (int i = 0; i < h.rows.size(); ++i)
        if (takes(h.rows[i].AKTYIL, h.rows[i].DONEM))
            order << i;
    // Stability matters: two rows of the same course in the same term keep their order in the
    // history, so the later one counts as the latest attempt.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const grading::CourseAttempt &x = h.rows[a], &y = h.rows[b];
        if (x.term() != y.term())
            return x.term() < y.term();
        return x.ders < y.ders;
    });
    QVector<FourPointEntry> list;
    QHash<quint32, int> at;
    for (int i : order) {
        const grading::CourseAttempt &a = h.rows[i];
        const grading::PrintedColumns &p = h.printed.value(i);
        auto it = at.find(a.ders.packed());
        if (it == at.end()) {
            FourPointEntry e;
            e.AKTYIL = a.AKTYIL;
            e.DONEM = a.DONEM;
            // Without an offer the course is treated as not preparatory, so its label comes from
            // the number alone: 203 gives "21", where a preparatory offer would give "02".
            e.HAZIRLIK = a.offered ? p.HAZIRLIK : 0;
            e.DONBUL = termLabel(a.ders.DKOD, e.HAZIRLIK == 1);
            e.ders = a.ders;
            // A row without its term offer: the name the shared lookups answer, no credit.
            e.DERSAD = a.offered ? (english ? p.INGDERSAD : p.DERSAD).left(40) : QStringLiteral("?");
            e.NUMBASNOT = a.NUMBASNOT;
            it = at.insert(a.ders.packed(), int(list.size()));
            list.append(e);
        }
        // Runs for the first attempt too, so a course taken once is filled completely. The
        // reference is taken after the append, which may move the list's storage.
        FourPointEntry &e = list[*it];
        // A latest attempt without an offer resets the credit to zero even if an earlier attempt
        // had one, and the course then prints as one without credit.
        e.DERSKRE = a.offered ? a.DERSKRE : Decimal();
        e.DEGSEK = a.offered ? a.DEGSEK : 0;
        e.TRANSFLAG = a.offered ? p.TRANSFLAG : 0;
        e.KAYITDUR = p.KAYITDUR;
        e.SONDUR = p.SONDUR;
        e.SONUC = p.SONUC;
        e.EAYIL = a.AKTYIL;
        e.EDONEM = a.DONEM;
        // The value and the letter of one result: the one that counts for the attempt
        // (single-course exam, summer school, make-up, else the row's own).
        const grading::EffectiveGrade g = a.effective();
        e.NOT4 = g.GECNOT4;
        e.HARFNOT = g.GECHARF.trimmed();
    }
    // Codes are unique here, so no ties arise. From this sort on, the positions stored in `at` no
    // longer match the list; only its keys may be used, as the marking below does.
    std::sort(list.begin(), list.end(), [](const FourPointEntry &a, const FourPointEntry &b) {
        if (a.DONBUL != b.DONBUL)
            return a.DONBUL < b.DONBUL;
        return a.ders < b.ders;
    });
    // Superseded: any equivalence of the course names a course that is in the list.
    for (FourPointEntry &e : list)
        for (quint32 eq : h.equivalentsOf(e.ders.packed()))
            if (at.contains(eq))
                e.YILDIZ = true;
    return list;
}

// Builds the list with the real lock and, only if that is empty, again with "00", the code treated
// here as no lock. A student without rows in either case gives false.
bool lockLeavesEveryRowOut(const grading::StudentHistory &h, const FourPointTerms &terms)
{
    if (terms.everyTerm || terms.lock == QLatin1String("00"))
        return false;
    FourPointTerms open = terms;
    open.lock = QStringLiteral("00");
    return fourPointList(h, terms, false).isEmpty() && !fourPointList(h, open, false).isEmpty();
}

// The order must match the cells of fourPointRows one for one; a column added or moved here has to
// change there as well.
QStringList fourPointHeaders()
{
    return {QStringLiteral("Yıl"),          QStringLiteral("Dönem"),        QStringLiteral("Yarıyıl"),     QStringLiteral("Ders Kodu"),
            QStringLiteral("Ders Adı"),     QStringLiteral("Kredi"),        QStringLiteral("Değerlendirme"), QStringLiteral("Ortalamaya Etkisi"),
            QStringLiteral("Kayıt Durumu"), QStringLiteral("Dörtlük Not"),  QStringLiteral("Harf Notu"),   QStringLiteral("Son Durum"),
            QStringLiteral("Eşdeğeri Var"), QStringLiteral("Hazırlık"),     QStringLiteral("Sonuç"),       QStringLiteral("Başarı Notu"),
            QStringLiteral("Ders Birimi"),  QStringLiteral("Ders Bölümü"),  QStringLiteral("Ders No"),     QStringLiteral("Son Yıl"),
            QStringLiteral("Son Dönem")};
}

QList<QStringList> fourPointRows(const QVector<FourPointEntry> &list)
{
    NumberTexts number;
    const QString star = QStringLiteral("*");
    QList<QStringList> rows;
    rows.reserve(list.size());
    for (const FourPointEntry &e : list)
        rows << QStringList{number(e.AKTYIL), number(e.DONEM), e.DONBUL, e.DERSKOD(), e.DERSAD,
                            plain(e.DERSKRE), number(e.DEGSEK), number(e.TRANSFLAG), e.KAYITDUR,
                            plain(e.NOT4), e.HARFNOT, e.SONDUR, e.YILDIZ ? star : QString(),
                            number(e.HAZIRLIK), e.SONUC, e.NUMBASNOT.toString(0), number(e.ders.DBIRKOD),
                            number(e.ders.DBOLKOD), number(e.ders.DKOD), number(e.EAYIL), number(e.EDONEM)};
    return rows;
}

// The bounds are exclusive and written for two decimals: 3.00 passes "> 2.99" and 3.49 passes "<
// 3.5". A finer value such as 3.495 meets both tests, and the first one wins.
QString fourPointHonours(const Decimal &gano, bool english)
{
    if (gano > Decimal::fromString(u"2.99") && gano < Decimal::fromString(u"3.5"))
        return english ? QStringLiteral("(*) Standing : Honour") : QStringLiteral("(*) Onur öğrencisidir.");
    if (gano > Decimal::fromString(u"3.49") && gano < Decimal::fromString(u"4.01"))
        return english ? QStringLiteral("(*) Standing : High Honour") : QStringLiteral("(*) Yüksek Onur öğrencisidir.");
    return QStringLiteral(" ");
}

bool fourPointPrints(const FourPointEntry &e)
{
    if (e.YILDIZ)
        return false;
    // Letters are compared as text: "AA" to "CC" sort up to the limit, "DC" and "FF" after it, and
    // an empty letter before it.
    return !e.DONBUL.startsWith(u'0') || e.HARFNOT.trimmed() <= QLatin1String("CC");
}

FourPointCell fourPointCell(const FourPointEntry &e, const QHash<quint32, QString> &electiveNames)
{
    FourPointCell cell;
    cell.DERSKOD = e.DERSKOD();
    // The elective name is cut to 40 characters, the same limit the list applies to offer names.
    cell.DERSAD = electiveNames.contains(e.ders.packed()) ? electiveNames.value(e.ders.packed()).left(40) : e.DERSAD;
    cell.DERSKRE = plain(e.DERSKRE);
    // A zero grade prints as a dash, yet the course's credit still enters the totals.
    cell.NOT4 = e.NOT4.isZero() ? QStringLiteral(" - ") : plain(e.NOT4);
    cell.HARFNOT = e.HARFNOT;
    // Only the cell's texts change. With any other result the entry's own letter stays.
    if (e.DERSKRE.isZero()) {
        // A course without credit: its result decides the letter shown.
        cell.DERSKRE = QStringLiteral(" - ");
        cell.NOT4 = QStringLiteral(" - ");
        if (e.SONUC == u"GEÇTİ")
            cell.HARFNOT = QStringLiteral("BB");
        else if (e.SONUC == u"KALDI")
            cell.HARFNOT = QStringLiteral("FF");
    }
    return cell;
}

FourPointWording FourPointWording::standard(bool english)
{
    FourPointWording w;
    w.leftSemester = english ? QStringLiteral("1st SEMESTER") : QStringLiteral("1.YARIYIL");
    w.rightSemester = english ? QStringLiteral("2nd SEMESTER") : QStringLiteral("2.YARIYIL");
    w.credit = english ? QStringLiteral("Total Credit: ") : QStringLiteral("Kredi Toplamı: ");
    w.leftPoints = w.rightPoints = english ? QStringLiteral("Cumulative GPA: ") : QStringLiteral("Ağırlıklı Not Toplamı: ");
    w.average = english ? QStringLiteral("Semester GPA: ") : QStringLiteral("Dönemsel Ağırlıklı Not Ortalaması: ");
    return w;
}

FourPointSheet layOutFourPoint(const QVector<FourPointEntry> &list, const QHash<quint32, QString> &electiveNames, bool english)
{
    return layOutFourPoint(list, electiveNames, english, FourPointWording::standard(english));
}

FourPointSheet layOutFourPoint(const QVector<FourPointEntry> &list, const QHash<quint32, QString> &electiveNames, bool english,
                               const FourPointWording &w)
{
    FourPointSheet s;
    // The printed entries of each term label ("k1", "k2" for class k), in the list's order.
    QVector<int> printed[10][2];
    for (int i = 0; i < list.size(); ++i) {
        const QString &key = list[i].DONBUL;
        // This test also guards the array indexes below. "21" goes to class 2, left, and "22" to
        // class 2, right; a label such as "03" is dropped.
        if (key.size() != 2 || key[0] < u'0' || key[0] > u'9' || (key[1] != u'1' && key[1] != u'2') || !fourPointPrints(list[i]))
            continue;
        printed[key[0].unicode() - u'0'][key[1] == u'2' ? 1 : 0].append(i);
    }
    for (int k = 0; k <= 9; ++k) {
        if (printed[k][0].isEmpty() && printed[k][1].isEmpty())
            continue;
        FourPointPair pair;
        pair.sinif = k;
        const bool preparatory = k == 0;
        pair.DONBUL = preparatory ? (english ? QStringLiteral("PREPARATION") : QStringLiteral("HAZIRLIK"))
                                  : QString::number(k) + (english ? QStringLiteral(".YEAR") : QStringLiteral(".YIL"));
        auto fill = [&](FourPointColumn &col, bool isLeft) {
            for (int i : printed[k][isLeft ? 0 : 1]) {
                const FourPointEntry &e = list[i];
                col.cells << fourPointCell(e, electiveNames);
                // Preparatory courses are listed but add nothing, so their totals stay zero and do
                // not affect the cumulative figures.
                if (!preparatory) {
                    col.KRETOP = col.KRETOP + e.DERSKRE;
                    // Credits 3 and 4 with grades 3.50 and 2.00 give 7 credits and 18.50 points,
                    // an average of about 2.64.
                    col.AOTOP = col.AOTOP + e.DERSKRE * e.NOT4;
                }
            }
            if (preparatory)
                return;
            if (col.cells.isEmpty()) {
                if (isLeft && w.bareLabels) { // the left column of a pair holds the bare labels
                    col.WKTOP = w.credit;
                    col.WAO = w.leftPoints;
                    col.WORT = w.average;
                }
                return;
            }
            col.YYAZ = isLeft ? w.leftSemester : w.rightSemester;
            col.WKTOP = w.credit + report::picture(col.KRETOP, u"n6.2");
            col.WAO = (isLeft ? w.leftPoints : w.rightPoints) + report::picture(col.AOTOP, u"n10.2");
            // No average without a counted credit.
            col.WORT = w.average + (col.KRETOP.isZero() ? QString() : report::picture(grading::average(col.AOTOP, col.KRETOP), u"n4.2"));
        };
        fill(pair.left, true);
        fill(pair.right, false);
        pair.newPage = (k == 3 || k == 5 || k == 8) && !pair.left.cells.isEmpty();
        // Both columns must be filled before this. Summing credits and points weights each
        // semester by its credits: 18.50 points on 7 credits plus 8.00 on 2 give 26.50 / 9, about
        // 2.94, not the mean of 2.64 and 4.00.
        s.KRETOP = s.KRETOP + pair.left.KRETOP + pair.right.KRETOP;
        s.AOTOP = s.AOTOP + pair.left.AOTOP + pair.right.AOTOP;
        s.pairs << pair;
    }
    // Callers should check this flag before using GANO. Without counted credit the average line
    // keeps only its label and the honours line is a single space.
    s.hasAverage = !s.KRETOP.isZero();
    s.GANO = grading::average(s.AOTOP, s.KRETOP);
    const QString label = english ? QStringLiteral("Cumulative GPA: ") : QStringLiteral("Genel Ağırlıklı Not Ortalaması: ");
    s.WGAO = label + (s.hasAverage ? report::picture(s.GANO, u"n6.2") : QString());
    s.YAZI = s.hasAverage ? fourPointHonours(s.GANO, english) : QStringLiteral(" ");
    return s;
}

} // namespace ogris::transcripts
