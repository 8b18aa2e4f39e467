/*
 * Builds and prints the English transcript for students and for graduates from one code path,
 * steered by a single graduates flag. A report definition collects the student number and the
 * working year, and its build hook prints an identity band or an office letter first. It then
 * loads the history, turns it into lines, spreads them over two columns and prints block after
 * block. The line options decide what the lines say and what counts in the averages, while the
 * column options decide how they look. The two must agree, because bold type is chosen by how a
 * line's text begins.
 */
#include "medical_transcripts/inttrans.h"
#include "medical_transcripts/windowfields.h"

#include "report/documents.h"
#include "medical_transcripts/purposes.h"
#include "report/images.h"
#include "report/pagerange.h"
#include "report/pictures.h"
#include "transcripts/fourpointprint.h"

namespace ogris::medical_transcripts {

namespace {

using report::Band;
using report::Font;

Font times(double pt, bool bold = false) { return Font::times(pt, bold); }

// The phase whose appearance in a block brings out the standing on a graduate's transcript.
constexpr int sixthPhase = 6;

// What the identity band of a graduate shows.
struct Identity {
    // Each member is finished text, already cut and formatted, so the band only places it. An
    // empty string leaves its place blank.
    QString OGRNO, AD, SOYAD, BIRADI, BOLADI, DOGYERAD, DOGYIL, BABAADI, YABDILADI, KAYTAR, MEZTAR;
};

// The characters of the identity's texts.
const QHash<QString, int> identityChars = {
    {QStringLiteral("RPT:AD"), 14},     {QStringLiteral("RPT:SOYAD"), 16},   {QStringLiteral("RPT:BIRADI"), 40},   {QStringLiteral("RPT:BOLADI"), 40},
    {QStringLiteral("RPT:DOGYERAD"), 15}, {QStringLiteral("RPT:BABAADI"), 14}, {QStringLiteral("RPT:YABDILADI"), 15},
};

// Draws the emblem and two centred titles, then a table of labels with one or two values each.
// Field names travel with the values, because the width rules are looked up by name.
Band identityBand(const Settings &s, const Identity &id)
{
    Band b(2300);
    b.setFont(times(10));
    b.image(1021, 100, 469, 438, report::emblem(s));
    b.text(0, 120, QStringLiteral("BELORAN UNIVERSITY")).font(times(12, true)).box(11365).center();
    b.text(0, 360, QStringLiteral("Transcript of Records")).font(times(12, true)).box(11365).center();
    struct Row {
        QString label;
        QList<QPair<QString, QString>> fields; // name, value
    };
    const QList<Row> rows = {
        {QStringLiteral("ID Number"), {{QStringLiteral("RPT:OGRNO"), id.OGRNO}}},
        {QStringLiteral("Name/Surname"), {{QStringLiteral("RPT:AD"), id.AD}, {QStringLiteral("RPT:SOYAD"), id.SOYAD}}},
        {QStringLiteral("Faculty/High School"), {{QStringLiteral("RPT:BIRADI"), id.BIRADI}}},
        {QStringLiteral("Department/Program"), {{QStringLiteral("RPT:BOLADI"), id.BOLADI}}},
        {QStringLiteral("Place/Date of Birth"), {{QStringLiteral("RPT:DOGYERAD"), id.DOGYERAD}, {QStringLiteral("RPT:DOGYIL"), id.DOGYIL}}},
        {QStringLiteral("Father's name"), {{QStringLiteral("RPT:BABAADI"), id.BABAADI}}},
        {QStringLiteral("Foreign Language"), {{QStringLiteral("RPT:YABDILADI"), id.YABDILADI}}},
        {QStringLiteral("Entry Date"), {{QStringLiteral("RPT:KAYTAR"), id.KAYTAR}}},
        {QStringLiteral("Date of Graduation"), {{QStringLiteral("RPT:MEZTAR"), id.MEZTAR}}},
    };
    // Nine rows 175 apart run from 700 to 2100, inside the band's height of 2300. A tenth would
    // start at 2275, so adding a row means raising the height too.
    double y = 700;
    for (const Row &r : rows) {
        b.text(646, y, r.label).font(times(10, true)).box(1900);
        double x = 2600;
        for (const auto &f : r.fields) {
            // A value followed by another on its row stops 50 before it.
            const bool first = r.fields.size() > 1 && &f == &r.fields.first();
            report::TextSpec &t = b.text(x, y, f.second).box(first ? 1450 : 3600).name(f.first);
            // The texts hold their fields' characters: a long one prints smaller.
            if (const int n = identityChars.value(f.first); n > 0)
                t.chars(n).shrinkTo(7);
            // The second value of a row therefore starts at 4100, while the box of the first ends
            // at 2600 + 1450 = 4050.
            x += 1500;
        }
        y += 175;
    }
    return b;
}

// The longer standing text has 33 characters and fits the 40 allowed here. For an average without
// a standing the text is empty and the band prints as blank space.
Band standingBand(const QString &text)
{
    Band b(300);
    b.text(333, 60, text).font(times(10, true)).box(6000).chars(40).name(QStringLiteral("RPT:BASARI"));
    return b;
}

// Trims before cutting, so that leading blanks do not use up the room of the n characters.
QString fitted(const QString &s, int n) { return s.trimmed().left(n); }

// Runs in the order of the page: sheet, identity or letter, history, lines, columns. Each failed
// read returns its status at once, and what was printed before it stays in the run's output.
db::Status build(report::ReportRun &run, bool graduates)
{
    Context &c = run.ctx;
    const TableSet tables = graduates ? TableSet::graduates() : TableSet::students();
    // A field that is missing or not a number gives 0, which for the working year means no limit
    // when the history is loaded.
    const auto typed = [&run](const char *name) { return run.values.value(QString::fromLatin1(name)).toInt(); };
    // The four typed parts reach the queries as bound numbers.
    const StudentNumber n{typed("SCR:KAYYIL"), typed("SCR:BIRKOD"), typed("SCR:BOLKOD"), typed("SCR:SIRNUM")};
    const int workingYear = typed("SCR:AKTYIL");

    twoColumnSheet(run, graduates ? FooterLabels::english() : FooterLabels{});
    report::UnitRow unit;
    db::Status st = report::readUnit(c, n.BIRKOD, &unit);
    if (!st.ok())
        return st;

    if (graduates) {
        report::DepartmentRow dept;
        if (!(st = report::readDepartment(c, n.BIRKOD, n.BOLKOD, &dept)).ok())
            return st;
        db::Cursor cur = identityRows(c, tables.identity, n);
        db::Record r(c.db->table(tables.identity));
        while ((st = cur.next(r)).ok()) {
            Identity id;
            id.OGRNO = StudentNumber::fromRecord(r).text();
            // The cuts here and below equal the character counts in identityChars. Change both
            // together, or the printed field and its text no longer fit each other.
            id.AD = fitted(r.text(QStringLiteral("OGRADI")), 14);
            id.SOYAD = fitted(r.text(QStringLiteral("OGRSOY")), 16);
            // English names on the English document; a missing row prints blank.
            id.BIRADI = unit.found ? fitted(unit.english, 40) : QString();
            id.BOLADI = dept.found ? fitted(dept.english, 40) : QString();
            id.DOGYERAD = fitted(r.text(QStringLiteral("DOGYERAD")), 15);
            const QDate born = r.date(QStringLiteral("DOGTAR"));
            // Only the year of birth is printed; an invalid date gives an empty text instead of a
            // year of 0.
            id.DOGYIL = born.isValid() ? QString::number(born.year()) : QString();
            id.BABAADI = fitted(r.text(QStringLiteral("BABAADI")), 14);
            id.YABDILADI = transcripts::fourpointprint::languageWord(r.text(QStringLiteral("YABDIL1")), true).left(15);
            id.KAYTAR = report::dateText(r.date(QStringLiteral("KAYTAR")));
            id.MEZTAR = report::dateText(r.date(QStringLiteral("MEZTAR")));
            run.out.print(identityBand(c.settings, id));
            run.countPerson();
        }
        // Running out of rows is the normal end of the loop, so any other code is a real read
        // failure.
        if (st.code != db::NoMoreRows)
            return st;
    } else {
        // Students get one office letter per identity row, with the unit's number and head left
        // blank when the unit was not found.
        QVector<LetterIdentity> ids;
        if (!(st = readLetterIdentities(c, tables.identity, n, &ids)).ok())
            return st;
        for (const LetterIdentity &id : ids) {
            Letter letter;
            letter.SAYI = unit.found ? unit.number : QString();
            letter.DEKMUD = unit.found ? unit.head : QString();
            letter.UNVAN = QStringLiteral("DEKAN");
            letter.TEXT = purposeSentence(Purpose::Graduation, id);
            run.out.print(letterHeading(c.settings, letter));
            run.countPerson();
        }
    }

    // The user's own unit narrows the history as well; a unit of 0 sets no such limit. The unit in
    // the student number is a separate condition.
    MedicalHistory h;
    if (!(st = KURULYUKLE(c, tables, n, workingYear, c.kul.BIRKODU, &h)).ok())
        return st;
    // The step callback is called once per course line, which moves the progress display while the
    // lines are made.
    const Transcript t = transcriptLines(h, englishLineOptions(graduates), [&run] { run.step(); });
    ColumnOptions o = englishColumnOptions(graduates);
    // The general average is filled only when the line options carry a text for it, and
    // englishLineOptions sets one for graduates. Without that text the standing would be judged on
    // an unset average.
    if (graduates) {
        // The block that reaches the sixth phase ends with the standing, without a page end.
        const QString text = standing(t.generalAverage);
        o.closing = [text](report::Builder &out, const Block &b) {
            // Each column is judged by its last line, and either one is enough, since the sixth
            // phase may stand on the left or on the right. An empty column is skipped before
            // last() is called, which needs an element.
            const bool sixth = (!b.left.isEmpty() && b.left.last().DONEM == sixthPhase)
                || (!b.right.isEmpty() && b.right.last().DONEM == sixthPhase);
            if (sixth)
                out.print(standingBand(text));
            return sixth;
        };
    }
    for (const Block &b : SUTUNDAGIT(t.lines, o))
        SUTUNBAS(run.out, b, o);
    return db::Status::success();
}

} // namespace

// Both variants use English course names and list a phase's courses after its average, where they
// do not count. Only graduates get English texts for the committee, phase and general lines.
LineOptions englishLineOptions(bool graduates)
{
    LineOptions o;
    o.form = WordForm::graduation();
    o.english = true;
    o.coursesAfterAverage = true;
    o.preparatoryYear = false;
    // Replaces the figure on the average line of a sixth phase that has courses but no committees.
    // The average is still calculated and stored.
    o.sixthPhaseWord = QStringLiteral("SUCCESSFUL");
    if (graduates) {
        // Committee 3 prints as "3.LECTURE COMMITTEE GRADE :".
        o.committeeText = [](const CommitteeEntry &e) { return QString::number(e.KOMNO) + QStringLiteral(".LECTURE COMMITTEE GRADE :"); };
        // The bold rule in englishColumnOptions looks for lines starting with ANNUAL and CGPA.
        // Rewording this text or the next one means changing that list too.
        o.phaseText = QStringLiteral("ANNUAL ACADEMIC STANDING : ");
        o.generalText = QStringLiteral("CGPA :");
    }
    return o;
}

// Sets the look of the two columns. The lambdas capture by value, because the options are returned
// and used after this function has ended.
ColumnOptions englishColumnOptions(bool graduates)
{
    ColumnOptions o;
    o.order = ColumnOptions::Order::PhaseThenYear;
    o.dropLeadingPhaseZero = true;
    o.nameTitle = QStringLiteral("COURSE NAME");
    o.gradeTitle = graduates ? QStringLiteral("GRADE") : QStringLiteral("ALDIĞI NOT");
    if (graduates)
        o.heading = [](const TranscriptLine &l) { return QString::number(l.AKTYIL) + QStringLiteral(" YEAR TERM ") + QString::number(l.DONEM); };
    else
        o.heading = [](const TranscriptLine &l) { return QString::number(l.AKTYIL) + QStringLiteral(" YILI DÖNEM ") + QString::number(l.DONEM); };
    const QStringList boldStarts = graduates ? QStringList{QStringLiteral("ANNUAL"), QStringLiteral("CGPA")}
                                             : QStringList{QStringLiteral("DÖNEM"), QStringLiteral("GENEL")};
    // Judges left and right separately, so a bold average can stand beside a plain course. Either
    // pointer may be null when one column is shorter, and a null line is not bold.
    o.bold = [boldStarts](const TranscriptLine *l, const TranscriptLine *r) {
        auto isBold = [&](const TranscriptLine *x) {
            return x && std::any_of(boldStarts.begin(), boldStarts.end(), [x](const QString &s) { return x->BILGI.startsWith(s); });
        };
        return qMakePair(isBold(l), isBold(r));
    };
    // Changes a copy, so the transcript keeps its stored result letters and only the print shows
    // words.
    o.shown = [graduates](const TranscriptLine &l) {
        TranscriptLine s = l;
        const QChar first = l.SONUC.isEmpty() ? QLatin1Char(' ') : l.SONUC.at(0);
        s.SONUC = first == u'G' ? QStringLiteral("PASS") : first == u'K' ? QStringLiteral("FAIL") : first == u'M' ? QStringLiteral("EXEMPT") : QString();
        // An exempt course of a graduate prints no grade. Otherwise a transferred course whose
        // grade is a letter would show the 0 that letter is read as.
        if (graduates && first == u'M')
            s.NOTU.clear();
        return s;
    };
    o.clinical = nullptr;
    // Just wide enough for EXEMPT, the longest of the result words.
    o.resultChars = 6;
    if (graduates) {
        o.wordsColumn = false;
        o.gradeChars = 10;
    }
    return o;
}

// An average of 85 fails the first test, which stops below 85, and passes the second, so the two
// ranges meet without a gap or an overlap.
QString standing(const Decimal &cgpa)
{
    if (cgpa >= Decimal(75) && cgpa < Decimal(85))
        return QStringLiteral("(*) Standing : Honors Degree");
    if (cgpa >= Decimal(85) && cgpa <= Decimal(100))
        return QStringLiteral("(*) Standing : High Honors Degree");
    return {};
}

// One definition serves both reports; the flag is copied into the build hook, because the
// definition outlives this call. The field names must stay equal to those build reads, since a
// name it cannot find silently becomes 0.
report::ReportDef inttransDef(bool graduates)
{
    using report::Field;
    report::ReportDef def;
    def.name = graduates ? QStringLiteral("MINTTRA") : QStringLiteral("INTTRANS");
    def.title = QStringLiteral("MEZUNİYET TRANSKRİPTİ");
    def.paper.choice = true;
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    auto zero = [](Context &) { return QVariant(0); };
    def.fields = {
        Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Öğrenci Numarası"), 4).initially(zero),
        Field::number(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim"), 2).initially(zero),
        Field::number(QStringLiteral("SCR:BOLKOD"), QStringLiteral("Bölüm"), 2).initially(zero),
        Field::number(QStringLiteral("SCR:SIRNUM"), QStringLiteral("Sıra"), 3).initially(zero),
        workingYearField(),
    };
    def.hooks.onOpen = openOnEveryPage;
    def.hooks.build = [graduates](report::ReportRun &run) { return build(run, graduates); };
    return def;
}

void INTTRANS(Context &c) { report::runReportWindow(c, inttransDef(false)); }
void MINTTRA(Context &c) { report::runReportWindow(c, inttransDef(true)); }

} // namespace ogris::medical_transcripts
