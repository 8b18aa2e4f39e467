/*
 * Makes the English card out of the Turkish one. englishReportCard takes the terms that reportCard
 * lays out and replaces their words, course names and results, while englishLook holds the fixed
 * labels and their positions. The look carries englishReportCard as its card function, so passing
 * the look to buildReportCards is what joins the two. ingkarneDef copies karneDef and changes the
 * name, title and build hook; all other settings follow the Turkish card.
 */
#include "transcripts/ingkarne.h"


namespace ogris::transcripts {

namespace {

// Layout in thousandths of an inch; the print area is 7500 wide. Column left edges (those
// of the Turkish card):
constexpr double width = 7500;
// The heading boxes must end before the next edge: araX 3520 + 470 = 3990, short of yy1X at 4010,
// and sonX 6810 + 680 = 7490, inside the width.
constexpr double codeX = 0, araX = 3520, yy1X = 4010, yy2X = 4490, kreX = 4970, basX = 5460, agrX = 6230, sonX = 6810;

// Any number but 1 and 3 gives SPRING, not 2 alone.
QString termWord(int donem)
{
    if (donem == 1)
        return QStringLiteral("FALL");
    if (donem == 3)
        return QStringLiteral("SUMMER");
    return QStringLiteral("SPRING");
}

// Compares the whole stored word; any other text, an empty one included, prints as a blank.
QString resultWord(const QString &stored)
{
    if (stored == u"GEÇTİ")
        return QStringLiteral("PASS");
    if (stored == u"KALDI")
        return QStringLiteral("FAIL");
    if (stored == u"MUAF")
        return QStringLiteral("EXEMPT");
    return {};
}

const ReportCardLook &englishLook()
{
    // Built on the first call and kept, so the returned reference stays valid between runs.
    static const ReportCardLook look = [] {
        ReportCardLook l;
        l.headerHeight = 1500;
        l.aboveEmblem = {{0, 100, QStringLiteral("BELORAN UNIVERSITY"), width, 12}};
        l.title = {0, 400, QStringLiteral("Students Semester Details"), width, 12};
        l.identityTop = 850;
        l.identityStep = 160;
        l.labelWidth = 1600;
        l.identityLabels = {QStringLiteral("Faculty/High School"), QStringLiteral("Department/Program"),
                            QStringLiteral("Identification Number"), QStringLiteral("Name/Surname")};
        l.headings = {{codeX + 30, 290, QStringLiteral("Course Code  Course Name"), 3000, 8},
                      {araX, 290, QStringLiteral("Midterm"), 470, 8},
                      {yy1X, 290, QStringLiteral("I.Final"), 460, 8},
                      {yy2X, 290, QStringLiteral("II.Final"), 460, 8},
                      {kreX, 290, QStringLiteral("Credit"), 470, 8},
                      {basX, 290, QStringLiteral("Grade"), 750, 8},
                      {agrX, 270, QStringLiteral("Grade Point"), 560, 7},
                      {agrX, 390, QStringLiteral("Average"), 560, 7},
                      {sonX, 290, QStringLiteral("Result"), 680, 8}};
        l.totals = {codeX + 30, 50, QStringLiteral("Cumulative Grade Point & Average for Semester"), 4600, 8};
        l.footerHeight = 260;
        l.legend = {{0, 50, QStringLiteral("(*) Condition that they are not included in the cumulative Grade Point Average."), 6000, 7}};
        l.pageWord = QStringLiteral("Page");
        l.pageY = 50;
        l.englishNames = true;
        l.card = englishReportCard;
        return l;
    }();
    return look;
}

} // namespace

QVector<KarneTerm> englishReportCard(const grading::StudentHistory &h, int year, int term)
{
    // The English names of the term offers, by term and course (one row each).
    QHash<QPair<int, quint32>, QString> names;
    // Same key as the names, so one key per printed line finds both.
    QHash<QPair<int, quint32>, QString> results;
    for (int i = 0; i < h.rows.size(); ++i) {
        const grading::CourseAttempt &a = h.rows[i];
        const grading::PrintedColumns p = h.printed.value(i);
        const QPair<int, quint32> key(a.term(), a.ders.packed());
        // A later row with the same term and course overwrites the earlier one.
        names.insert(key, a.offered ? p.INGDERSAD : QStringLiteral("?"));
        results.insert(key, p.SONUC);
    }
    QVector<KarneTerm> terms = reportCard(h, year, term);
    for (KarneTerm &t : terms) {
        t.DONEMText = termWord(t.DONEM);
        t.newPage = false;
        for (KarneLine &l : t.lines) {
            // The line has its code as text, so it is turned back into the packed form used when
            // the maps were filled; a key that differs finds nothing and leaves name and result
            // blank.
            const QPair<int, quint32> key(termNumber(t.AKTYIL, t.DONEM), CourseCode::fromTextLenient(l.DERSKOD).packed());
            l.DERSAD = names.value(key);
            l.SONUC = resultWord(results.value(key));
            // Other grades, such as numbers, stay as reportCard wrote them.
            if (l.BASNOT == u"BAŞARILI")
                l.BASNOT = QStringLiteral("Successful");
            else if (l.BASNOT == u"BAŞARISIZ")
                l.BASNOT = QStringLiteral("Unsuccessful");
        }
    }
    return terms;
}

report::ReportDef ingkarneDef()
{
    report::ReportDef def = karneDef();
    def.name = QStringLiteral("INGKARNE");
    def.title = QStringLiteral("İNGİLİZCE KARNE DÖKÜMÜ");
    def.hooks.build = [](report::ReportRun &run) { return buildReportCards(run, englishLook()); };
    return def;
}

void INGKARNE(Context &c) { report::runReportWindow(c, ingkarneDef()); }

} // namespace ogris::transcripts
