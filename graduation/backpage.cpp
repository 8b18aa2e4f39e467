/*
 * Gathers what the back pages of a run share, works out the values of one page and draws them as
 * report bands. BackPageSources::load has to run first and fills three hashes; backPageOf looks a
 * graduate up in them by the eleven-digit number that both ogrnoOf overloads build, and an unknown
 * number yields blanks. printBackPage reads no rows: it draws from the BackPage, whose flags and
 * blank texts decide which optional bands appear. The same form must go to all three steps, since
 * it changes the course range read, the text lengths, the pass limit and the layout.
 */
#include "graduation/backpage.h"

#include "medical/gradescale.h"

#include <QLocale>

namespace ogris::graduation {

namespace {

using report::Band;
using report::Font;

Font bookman(double pt, bool bold = false) { return Font(QStringLiteral("Bookman Old Style"), pt, bold); }

// Joins KAYYIL, BIRKOD, BOLKOD and SIRNUM, zero-padded to 4, 2, 2 and 3 digits: 2001, 5, 1 and 1
// give 20010501001. The text must equal what the cursor overload builds, because it is the key
// into the hashes of BackPageSources.
QString ogrnoOf(const db::Record &r)
{
    return QStringLiteral("%1%2%3%4")
        .arg(r.integer(QStringLiteral("KAYYIL")), 4, 10, QLatin1Char('0'))
        .arg(r.integer(QStringLiteral("BIRKOD")), 2, 10, QLatin1Char('0'))
        .arg(r.integer(QStringLiteral("BOLKOD")), 2, 10, QLatin1Char('0'))
        .arg(r.integer(QStringLiteral("SIRNUM")), 3, 10, QLatin1Char('0'));
}

// Takes the four parts by position, so a query whose rows come here must select KAYYIL, BIRKOD,
// BOLKOD and SIRNUM as its first four columns, in that order.
QString ogrnoOf(const db::Cursor &cur)
{
    return QStringLiteral("%1%2%3%4")
        .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
        .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
        .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
        .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
}

QString dotted(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// The queries call their own table x and the graduates m, so that the caller's condition on m can
// be appended to either kind of query.
const QString graduateJoin = QStringLiteral(" JOIN ogr.MEZUNKIM1 m ON m.KAYYIL = x.KAYYIL AND m.BIRKOD = x.BIRKOD"
                                            " AND m.BOLKOD = x.BOLKOD AND m.SIRNUM = x.SIRNUM");
const QString numberOrder = QStringLiteral("x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM");

// The ruled rows of the main table: lower rule of each row, labels and field.
struct TableRow {
    // Measured before any shift. A row starts where the one above ends, so the values must rise
    // from row to row.
    int bottom;
    const char *turkish;
    const char *english;
    // Picks the value in fieldValue and also becomes the name of the printed text.
    const char *field;
};
const TableRow mainRows[] = {
    {1146, "Adı ve Soyadı", "Name and Surname", "RPT:AD"},
    {1563, "Baba Adı", "Father's Name", "RPT:BABAADI"},
    {1958, "Ana Adı", "Mother's Name", "RPT:ANAADI"},
    {2385, "Doğduğu Yer ve Yılı", "Date of Birth and Place", "RPT:DOGYERAD"},
    {2802, "Nüfusa Kayıtlı Olduğu Yer / T.C. Kimlik Numarası", "Issued at / Republic of Turkey Identification Number", "RPT:IL"},
    {3219, "Diploma No.", "Diploma Number", "RPT:DIPNO"},
    {3635, "Diploma Tarihi", "Diploma  Date", "RPT:MEZTAR"},
    {4063, "Diploma Sıra No", "Diploma  Serial Number", "RPT:SERINO"},
    {4458, "Diploma Düzenleme Tarihi", "Issue Date", "RPT:GUNTAR"},
};

// The last return serves RPT:GUNTAR, the one field of mainRows without a test of its own. A field
// added to the table needs a branch here, or it would print the issue date.
QString fieldValue(const BackPage &p, const QString &field)
{
    if (field == u"RPT:AD") return p.AD;
    if (field == u"RPT:BABAADI") return p.BABAADI;
    if (field == u"RPT:ANAADI") return p.ANAADI;
    if (field == u"RPT:DOGYERAD") return p.DOGYERAD;
    if (field == u"RPT:IL") return p.IL;
    if (field == u"RPT:DIPNO") return p.DIPNO;
    if (field == u"RPT:MEZTAR") return dotted(p.MEZTAR);
    if (field == u"RPT:SERINO") return p.SERINO;
    return dotted(p.GUNTAR);
}

// The characters of the table's other texts (0: a date).
int textChars(const QString &field)
{
    if (field == u"RPT:BABAADI" || field == u"RPT:ANAADI")
        return 30;
    if (field == u"RPT:DOGYERAD")
        return 40;
    if (field == u"RPT:DIPNO" || field == u"RPT:SERINO")
        return 20;
    // Only the two dates arrive here, as mainTable deals with RPT:AD and RPT:IL before it asks for
    // a length.
    return 0;
}

// The label column is 3958 wide and the value column 4583. Labels at 438 in a box of 3900 end at
// 4338, and values at 4479 in a box of 4375 end at 8854, both short of the next rule.
constexpr double ruleLeft = 417, ruleMiddle = 4375, ruleRight = 8958;

// The three vertical rules of a band section from `top` to `bottom`, and its bottom rule.
void rules(Band &b, double top, double bottom)
{
    for (double x : {ruleLeft, ruleMiddle, ruleRight})
        b.vline(x, top, bottom - top);
    b.hline(ruleLeft, bottom, ruleRight - ruleLeft);
}

// The nine rows of the table, shifted down by `shift`.
void mainTable(Band &b, const BackPage &p, double shift)
{
    // rules draws only the bottom of a row, so the top edge of the first row is drawn here.
    b.hline(ruleLeft, 708 + shift, ruleRight - ruleLeft);
    double top = 708 + shift;
    for (const TableRow &r : mainRows) {
        const double bottom = r.bottom + shift;
        rules(b, top, bottom);
        b.text(438, top + 40, QString::fromUtf8(r.turkish)).font(bookman(9, true)).box(3900);
        b.text(438, top + 210, QString::fromUtf8(r.english)).font(bookman(8)).box(3900);
        const QString field = QString::fromLatin1(r.field);
        // The row is 2802 - 2385 = 417 high, which makes the box 392; starting 20 below the top
        // rule, it ends 5 above the bottom one.
        if (field == u"RPT:IL") // province, place and identity number: up to 50 characters on two lines
            b.text(4479, top + 20, fieldValue(p, field)).font(bookman(9)).box(4375, bottom - top - 25).wrap().chars(50).name(field);
        else if (field == u"RPT:AD") // name and surname: 50 characters, smaller when long
            b.text(4479, top + 120, fieldValue(p, field)).font(bookman(10)).box(4375).chars(50).shrinkTo(6.5).name(field);
        else if (const int n = textChars(field); n > 0) // the other texts: their characters, smaller when long
            b.text(4479, top + 120, fieldValue(p, field)).font(bookman(10)).box(4375).chars(n).shrinkTo(6.5).name(field);
        else
            b.text(4479, top + 120, fieldValue(p, field)).font(bookman(10)).box(4375).name(field);
        top = bottom;
    }
}

void title(Band &b)
{
    b.text(3448, 125, QStringLiteral("DİPLOMAYA İLİŞKİN BİLGİLER")).font(bookman(12, true)).name(QStringLiteral("TITLE"));
    b.text(3500, 354, QStringLiteral("(INFORMATION ON DIPLOMA)")).font(bookman(10, true));
}

// The positions are parameters because the single-student page sets these texts inside its one
// band, while the other forms give them a band of their own, measured from its top. x, y1 and y2
// place the labels, vx and vy MGANO, and wx, wy1 and wy2 the two longer texts.
void gradeTexts(Band &b, const BackPage &p, double x, double y1, double y2, double vx, double vy, double wx, double wy1, double wy2)
{
    b.text(x, y1, p.ST201).font(bookman(9, true)).box(3900).name(QStringLiteral("ST201"));
    b.text(x, y2, p.ST202).font(bookman(8)).box(3900).name(QStringLiteral("ST202"));
    b.text(vx, vy, p.MGANO).font(bookman(10, true)).box(490).name(QStringLiteral("RPT:MGANO"));
    b.text(wx, wy1, p.YMGANO).font(bookman(9)).box(3917).chars(50).shrinkTo(6).name(QStringLiteral("RPT:YMGANO"));
    b.text(wx, wy2, p.IYMGANO).font(bookman(9)).box(3917).chars(50).shrinkTo(6).name(QStringLiteral("RPT:IYMGANO"));
}

} // namespace

report::Paper diplomaPaper() { return report::Paper::folio(QPageLayout::Landscape); }

QString HARFBUYUT(const QString &name)
{
    static const QString lower = QStringLiteral("ıiçğöşü");
    static const QString upper = QStringLiteral("IİÇĞÖŞÜ");
    QString out = name;
    for (QChar &ch : out) {
        const qsizetype at = lower.indexOf(ch);
        if (at >= 0)
            ch = upper[at];
    }
    // Raises the letters the pairs do not cover: "çiğdem" is "ÇİĞdem" after the loop and "ÇİĞDEM"
    // here.
    return QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(out);
}

// The limits are strict, so a whole grade needs 60 or 70. Years before 2005 need 60 in each form.
// From 2005 to 2012 it is 70, and from 2013 it is 60 again, except that the second issue stays at
// 70: a 65 from 2013 passes on the general page and fails on the second issue.
bool preparatoryPasses(const Decimal &grade, int courseYear, BackPageForm form)
{
    if (courseYear < 2005)
        return grade > Decimal(59);
    if (form == BackPageForm::SecondIssue || courseYear <= 2012)
        return grade > Decimal(69);
    return grade > Decimal(59);
}

// The minor and preparatory queries all receive the same `where` and binds, so the condition's
// placeholders must remain the only ones in each statement. A failed query ends the load with its
// status, and the hashes then hold just what was read up to that point.
db::Status BackPageSources::load(Context &c, const QString &where, const QVariantList &binds, BackPageForm form)
{
    // Loading again for another selection must not keep graduates of the earlier one.
    m_minor.clear();
    m_preparatory.clear();
    m_provinces.clear();
    // Minor programmes: every pair of each graduate, the last (in code order) printed.
    {
        // The GROUP BY names each selected column, so repeated rows collapse into one. b.BOLKOD
        // comes last to show whether the LEFT JOIN found the department.
        db::Cursor cur = c.db->query(
            QStringLiteral("SELECT x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.DBIRKOD, x.DBOLKOD, b.BOLADI, b.INGDERSAD,"
                           " b.BOLKOD FROM ogr.YANDAL1 x")
                + graduateJoin
                + QStringLiteral(" LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = x.DBIRKOD AND b.BOLKOD = x.DBOLKOD WHERE ") + where
                + QStringLiteral(" GROUP BY x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.DBIRKOD, x.DBOLKOD, b.BOLADI, b.INGDERSAD, b.BOLKOD"
                                 " ORDER BY ")
                + numberOrder + QStringLiteral(", x.DBIRKOD, x.DBOLKOD"),
            binds);
        db::Status st;
        while ((st = cur.next()).ok()) {
            const bool found = !cur.value(8).isNull();
            // insert replaces an earlier value, so the sort order decides which pair stays. When
            // the last pair has no department row, its empty text replaces a name found before;
            // otherwise the result reads like "Hukuk/Law".
            m_minor.insert(ogrnoOf(cur), found ? cur.value(6).toString().trimmed() + QLatin1Char('/') + cur.value(7).toString().trimmed()
                                               : QString());
        }
        // The loop stops at the first status that is not ok; NoMoreRows is the normal end, and any
        // other code is an error for the caller.
        if (st.code != db::NoMoreRows)
            return st;
    }
    // Preparatory classes: medical graduates from their course grades, the others from
    // their course rows; the last row (by year, term and course) printed.
    const QString upper = form == BackPageForm::SecondIssue ? QString() : QStringLiteral(" AND x.DKOD < 900");
    // Both queries select the same columns in the same order, so one loop can read them. BIRKOD =
    // 1 and BIRKOD <> 1 exclude each other, so the second query cannot overwrite a graduate of the
    // first. The second issue drops the upper bound of 900 on DKOD, and only for the non-medical
    // rows.
    const struct {
        QString sql;
        bool medical;
    } sources[] = {
        {QStringLiteral("SELECT x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.AKTYIL, x.NUMBASNOT, t.DERSAD, t.INGDERSAD FROM ogr.MKOMDNOT1 x")
             + graduateJoin
             + QStringLiteral(" LEFT JOIN ogr.TIPDERS1 t ON t.DBIRKOD = x.DBIRKOD AND t.DBOLKOD = x.DBOLKOD AND t.DKOD = x.DKOD"
                              " AND t.AKTYIL = x.AKTYIL AND t.DONEM = x.DONEM WHERE m.BIRKOD = 1 AND x.DKOD > 800 AND ")
             + where,
         true},
        {QStringLiteral("SELECT x.KAYYIL, x.BIRKOD, x.BOLKOD, x.SIRNUM, x.AKTYIL, x.NUMBASNOT, t.DERSAD, t.INGDERSAD FROM ogr.MEZUNNOT1 x")
             + graduateJoin
             + QStringLiteral(" LEFT JOIN ogr.DONDERSLER1 t ON t.DBIRKOD = x.DBIRKOD AND t.DBOLKOD = x.DBOLKOD AND t.DKOD = x.DKOD"
                              " AND t.AKTYIL = x.AKTYIL AND t.DONEM = x.DONEM WHERE m.BIRKOD <> 1 AND x.DKOD > 800")
             + upper + QStringLiteral(" AND ") + where,
         false},
    };
    for (const auto &s : sources) {
        // Sorting by AKTYIL and DONEM within a student makes the latest row the last one inserted,
        // and so the one kept.
        db::Cursor cur = c.db->query(s.sql + QStringLiteral(" ORDER BY ") + numberOrder
                                         + QStringLiteral(", x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD"),
                                     binds);
        db::Status st;
        while ((st = cur.next()).ok()) {
            Preparatory p;
            p.year = cur.value(4).toInt();
            p.DERSAD = cur.value(6).toString().trimmed();
            p.INGDERSAD = cur.value(7).toString().trimmed();
            const QString stored = cur.value(5).toString().trimmed();
            if (s.medical) {
                // A grade that cannot be turned into points gets -1, which fails every limit of
                // preparatoryPasses, while the stored text is kept as the grade.
                const auto points = medical::gradeInPoints(stored, p.year);
                p.points = points.value_or(Decimal(-1));
                p.grade = points ? points->toString() : stored;
            } else {
                bool ok = false;
                p.points = Decimal::fromString(stored, &ok);
                if (!ok)
                    p.points = Decimal(-1);
                p.grade = ok ? p.points.toString() : stored;
            }
            // Replaces the row kept so far for this student, even when the earlier grade was
            // higher.
            m_preparatory.insert(ogrnoOf(cur), p);
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    // Province names: a small table, read whole.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT ILKODU, ILADI FROM ogr.ILLER1"));
    db::Status st;
    while ((st = cur.next()).ok())
        m_provinces.insert(cur.value(0).toString().trimmed(), cur.value(1).toString().trimmed());
    // Running out of rows is success here; callers need not know NoMoreRows.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// The pointer leads into the hash, so it must not be used after another load or once the sources
// are gone. It is null for a graduate without a preparatory row.
const BackPageSources::Preparatory *BackPageSources::preparatory(const QString &ogrno) const
{
    const auto it = m_preparatory.constFind(ogrno);
    return it == m_preparatory.constEnd() ? nullptr : &*it;
}

BackPage backPageOf(const db::Record &g, const db::Record &diploma, const DiplomaGrade &grade, const BackPageSources &sources,
                    const QDate &today, BackPageForm form)
{
    BackPage p;
    p.ogrno = ogrnoOf(g);
    const bool general = form == BackPageForm::General;
    const bool single = form == BackPageForm::SingleStudent;
    // Only the first name is raised; the surname prints as stored. The cut comes after joining, so
    // a long pair loses the end of the surname.
    p.AD = (HARFBUYUT(g.text(QStringLiteral("OGRADI"))) + QLatin1Char(' ') + g.text(QStringLiteral("OGRSOY"))).left(general ? 50 : 40);
    p.BABAADI = g.text(QStringLiteral("BABAADI")).left(single ? 20 : 30);
    p.ANAADI = g.text(QStringLiteral("ANAADI")).left(single ? 20 : 30);
    p.DIPNO = g.text(QStringLiteral("DIPNO")).left(single ? 10 : 20);
    p.MEZTAR = g.date(QStringLiteral("MEZTAR"));
    p.GUNTAR = today;
    p.SERINO = diploma.text(QStringLiteral("SERINO"));
    // Reads like "Beloran - 12.05.1982"; the dash stays when either part is blank.
    p.DOGYERAD = (g.text(QStringLiteral("DOGYERAD")) + QStringLiteral(" - ") + dotted(g.date(QStringLiteral("DOGTAR")))).left(40);
    // The first two characters are looked up as the province and the next two tell whether a place
    // follows: "00" leaves the place out, as does an unknown province.
    const QString kayyer = g.text(QStringLiteral("KAYYER"));
    const QString provinceName = sources.province(kayyer.left(2));
    const QString place = !provinceName.isEmpty() && kayyer.mid(2, 2) != u"00" ? g.text(QStringLiteral("KAYYERAD")) : QString();
    p.IL = (provinceName + (place.isEmpty() ? QString() : QStringLiteral(" - ") + place) + QStringLiteral(" / ")
            + g.text(QStringLiteral("TCKIMLIKNO")))
               .left(50);
    // A graduation on the cut-off day itself gets no grade band, nor does a missing date.
    p.gradeBand = p.MEZTAR.isValid() && p.MEZTAR > gradeCutOff();
    if (p.gradeBand) {
        p.ST201 = QStringLiteral("Bitirme Notu (Diploma Derecesi)");
        p.ST202 = QStringLiteral("Graduation Note / Diploma Degree");
        p.MGANO = grade.MGANO;
        p.YMGANO = grade.YMGANO;
        p.IYMGANO = grade.IYMGANO;
    }
    // The single-student page has no minor or preparatory part, so these fields stay blank and the
    // flag false.
    if (!single) {
        p.YANDALADI = sources.minor(p.ogrno).left(100);
        if (const auto *prep = sources.preparatory(p.ogrno)) {
            p.YDIL = prep->DERSAD.left(50);
            p.YDIL1 = prep->INGDERSAD.left(50);
            p.YDILNOTU = prep->grade.left(10);
            // A preparatory class whose course row is missing has no name and gets no band,
            // whatever the grade. The test uses the points, not the printed text.
            p.preparatoryBand = !p.YDIL.isEmpty() && preparatoryPasses(prep->points, prep->year, form);
        }
    }
    if (form == BackPageForm::SecondIssue)
        p.ALTYAZI = QStringLiteral("Not: Bu belge ") + today.toString(QStringLiteral("dd/MM/yyyy"))
                    + QStringLiteral(" tarihinde ikinci kez düzenlenmiştir.");
    return p;
}

void printBackPage(report::Builder &out, const BackPage &p, BackPageForm form, const QImage &image, const QString &headOfStudentAffairs)
{
    out.setSubject(p.ogrno);
    if (form == BackPageForm::SingleStudent) {
        Band b(5900);
        b.newPageBefore();
        title(b);
        // The shift of 271 moves the table to 979 through 4729, just above the grade texts that
        // start at 4750. They are drawn without asking for gradeBand, since backPageOf leaves them
        // blank when no grade is due.
        mainTable(b, p, 271);
        gradeTexts(b, p, 448, 4760, 4927, 4417, 4833, 4969, 4750, 4917);
        b.hline(ruleLeft, 5135, ruleRight - ruleLeft);
        b.text(4281, 5250, headOfStudentAffairs).font(bookman(10, true)).name(QStringLiteral("RPT:BASKAN"));
        b.text(4281, 5450, QStringLiteral("Öğrenci İşleri Daire Başkanı")).font(bookman(10));
        b.text(4281, 5650, QStringLiteral("The Director of Students' Affairs")).font(bookman(10));
        out.print(b);
        return;
    }
    // Only this band starts a page; those after it follow on below. The last rule of the table at
    // 4458 just fits into its height.
    Band main(4479);
    main.newPageBefore();
    title(main);
    mainTable(main, p, 0);
    out.print(main);
    if (p.gradeBand) {
        Band g(615);
        // The rules run the full height of the band, so that the columns of the table carry on
        // through the optional bands, whichever of them are printed.
        rules(g, 0, 615);
        gradeTexts(g, p, 438, 94, 260, 4479, 167, 5010, 83, 250);
        out.print(g);
    }
    if (!p.YANDALADI.isEmpty()) {
        Band m(615);
        rules(m, 0, 615);
        m.text(438, 52, QStringLiteral("Başarı Belgesi Almaya Hak Kazandığı Yan Dal")).font(bookman(9, true)).box(3900);
        m.text(438, 219, QStringLiteral("The Minor programme On Which He/She Has Gained ")).font(bookman(8)).box(3900);
        m.text(438, 396, QStringLiteral("The Right To Be Awarded A Certificate Of Achievement İs")).font(bookman(8)).box(3900);
        m.text(4479, 177, p.YANDALADI).font(bookman(9)).box(4375, 420).wrap().chars(100).shrinkTo(6).name(QStringLiteral("RPT:YANDALADI"));
        out.print(m);
    }
    if (p.preparatoryBand) {
        Band y(604);
        rules(y, 0, 604);
        y.text(438, 94, QStringLiteral("Okuduğu Yabancı Dil Hazırlık Sınıfı; Y.Dili / Başarı Notu")).font(bookman(9, true)).box(3900);
        y.text(438, 240, QStringLiteral("The Foreign Language Preparatory Course")).font(bookman(8)).box(3900);
        y.text(438, 406, QStringLiteral("Which He/She Attended; Foreign Language/Grade")).font(bookman(8)).box(3900);
        // This box ends at 4479 + 3750 = 8229, which leaves room for the grade at 8271 on the same
        // row.
        y.text(4479, 73, p.YDIL).font(bookman(9)).box(3750).chars(50).shrinkTo(6).name(QStringLiteral("RPT:YDIL"));
        y.text(4479, 323, p.YDIL1).font(bookman(9)).box(3750).chars(50).shrinkTo(6).name(QStringLiteral("RPT:YDIL1"));
        y.text(8271, 125, p.YDILNOTU).font(bookman(10, true)).box(490).name(QStringLiteral("RPT:YDILNOTU"));
        out.print(y);
    }
    // The second issue places its image under the note and returns, so the seal band below belongs
    // to the general form alone.
    if (form == BackPageForm::SecondIssue) {
        Band n(1750);
        n.text(427, 60, p.ALTYAZI).font(bookman(10)).box(8448, 350).wrap().chars(100).shrinkTo(7).name(QStringLiteral("RPT:ALTYAZI"));
        if (!image.isNull())
            n.image(4500, 417, 2760, 1292, image);
        out.print(n);
        return;
    }
    // The band is printed even without an image, which keeps its space on the page.
    Band seal(2042);
    if (!image.isNull())
        seal.image(4583, 0, 2542, 1979, image);
    out.print(seal);
}

} // namespace ogris::graduation
