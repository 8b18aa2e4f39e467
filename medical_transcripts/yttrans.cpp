/*
 * Prints a letter for each identity of a student, followed by a two-column transcript. The report
 * definition collects the entries and names the hooks; build() then reads those entries by field
 * name, so the names in both places must agree. Letters are composed from the purpose, the
 * identity and the unit row. The loaded history becomes lines, the lines are distributed into
 * blocks, and the blocks are printed with the same column options that distributed them.
 */
#include "medical_transcripts/yttrans.h"
#include "medical_transcripts/windowfields.h"

#include "report/documents.h"
#include "report/pagerange.h"

namespace ogris::medical_transcripts {

namespace {

// Committee rows after 2004 are the year's medical courses as a whole.
constexpr int lastCommitteeYear = 2004;

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const TableSet tables = TableSet::students();
    // The parsed number is used without a test, so a number that does not parse must be turned
    // away before build() runs; the definition sets studentNumberCheck as its check hook.
    const StudentNumber n = *StudentNumber::parse(run.values.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    const int workingYear = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    // Any value but 2 selects the dean, including 0 from a missing entry.
    const bool dean = run.values.value(QStringLiteral("SCR:YETKILI")).toInt() != 2;
    const int p = run.values.value(QStringLiteral("SEC:SECIM")).toInt();

    twoColumnSheet(run);
    report::UnitRow unit;
    db::Status st = report::readUnit(c, n.BIRKOD, &unit);
    if (!st.ok())
        return st;
    QVector<LetterIdentity> ids;
    if (!(st = readLetterIdentities(c, tables.identity, n, &ids)).ok())
        return st;
    // Outside 1-3 no letter is printed, but the transcript still follows. The test also keeps the
    // conversion to Purpose within the known numbers.
    if (p >= 1 && p <= 3) {
        for (const LetterIdentity &id : ids) {
            Letter letter = yttransLetter(Purpose(p), id, run.values.value(QStringLiteral("SCR:KURUM")).toString().trimmed(),
                                          run.values.value(QStringLiteral("SCR:IL")).toString().trimmed());
            // Without a unit row the number and the signatory's name stay empty, while the title
            // is still printed.
            letter.SAYI = unit.found ? unit.number : QString();
            letter.DEKMUD = unit.found ? (dean ? unit.head : unit.secretary) : QString();
            letter.UNVAN = dean ? QStringLiteral("DEKAN") : QStringLiteral("Fakülte Sekreteri");
            run.out.print(letterHeading(c.settings, letter));
            run.countPerson();
        }
    }

    MedicalHistory h;
    if (!(st = KURULYUKLE(c, tables, n, workingYear, c.kul.BIRKODU, &h, LoadOptions{true})).ok())
        return st;
    const Transcript t = transcriptLines(h, yttransLineOptions(), [&run] { run.step(); });
    const ColumnOptions o = yttransColumnOptions();
    for (const Block &b : SUTUNDAGIT(t.lines, o))
        SUTUNBAS(run.out, b, o);
    return db::Status::success();
}

} // namespace

LineOptions yttransLineOptions()
{
    LineOptions o;
    o.grouping = LineOptions::Grouping::ByYear;
    o.form = WordForm{true, true};
    // Committee 3 of 2004 reads "3.DERS KURULU NOTU :", but in 2005 the text is "   TIP DERSLERİ
    // :". The three leading spaces matter, because the bold rule in yttransColumnOptions looks for
    // them.
    o.committeeText = [](const CommitteeEntry &e) {
        return e.AKTYIL <= lastCommitteeYear ? QString::number(e.KOMNO) + QStringLiteral(".DERS KURULU NOTU :")
                                             : QStringLiteral("   TIP DERSLERİ :");
    };
    o.generalText.clear();
    return o;
}

ColumnOptions yttransColumnOptions()
{
    ColumnOptions o;
    o.order = ColumnOptions::Order::YearThenCreation;
    o.byYearAndPhase = true;
    o.dropYearZero = true;
    // Either side may be null when a column has no line there. A medical courses line on one side
    // makes both sides bold; otherwise each side is bold just for its own DÖNEM line.
    o.bold = [](const TranscriptLine *l, const TranscriptLine *r) {
        auto starts = [](const TranscriptLine *x, const QString &s) { return x && x->BILGI.startsWith(s); };
        if (starts(l, QStringLiteral("   TIP")) || starts(r, QStringLiteral("   TIP")))
            return qMakePair(true, true);
        return qMakePair(starts(l, QStringLiteral("DÖNEM")), starts(r, QStringLiteral("DÖNEM")));
    };
    o.clinical = [](const QVector<TranscriptLine> &column) {
        return !column.isEmpty() && column.last().DONEM == 3 && column.last().AKTYIL == 2004;
    };
    return o;
}

// Fills in what depends on the purpose; build() adds the number and signatory afterwards. Transfer
// leaves the closing and text name at their defaults, and scholarship does the same with the
// subject.
Letter yttransLetter(Purpose p, const LetterIdentity &id, const QString &kurum, const QString &il)
{
    Letter l;
    l.TEXT = purposeSentence(p, id);
    switch (p) {
    case Purpose::Transfer:
        l.subject = QStringLiteral("Konu : Yatay Geçişler Hakkında");
        // The lengths 50 and 15 match the limits of the two entry fields in yttransDef.
        l.addressee = {{QStringLiteral("RPT:KURUM"), kurum, true, 50}, {QStringLiteral("RPT:IL"), il, false, 15}};
        break;
    case Purpose::Scholarship:
        l.addressee = {{QStringLiteral("MAKAM"), QStringLiteral("İLGİLİ MAKAMA"), true}};
        l.textName = QStringLiteral("RPT:TEXT1");
        l.closing = QStringLiteral("          Bilgilerinize arz ve rica ederim.");
        break;
    default:
        l.subject = QStringLiteral("Konu : ");
        l.addressee = {{QStringLiteral("MAKAM"), QStringLiteral("İLGİLİ MAKAMA"), true}};
        l.textName = QStringLiteral("RPT:TEXT2");
        l.closing = QStringLiteral("          Bilgilerinize arz ve rica olunur.");
        break;
    }
    return l;
}

report::ReportDef yttransDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("YTTRANS");
    def.title = QStringLiteral("DİĞER TRANSKRİPTLER");
    def.paper.choice = true;
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QString(), purposeChoices(false)).initially([](Context &) { return QVariant(1); }),
        studentNumberField(),
        workingYearField(),
        Field::text(QStringLiteral("SCR:KURUM"), QStringLiteral("Kurum Adı"), 50),
        Field::text(QStringLiteral("SCR:IL"), QStringLiteral(" İl Adı"), 15),
        signatoryField(QStringLiteral(" Yetkili")),
    };
    def.hooks.onOpen = openOnEveryPage;
    def.hooks.check = studentNumberCheck;
    def.hooks.build = build;
    return def;
}

void YTTRANS(Context &c) { report::runReportWindow(c, yttransDef()); }

} // namespace ogris::medical_transcripts
