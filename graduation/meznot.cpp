// The graduates' course rows and elective names: the domain of MEZNOT, MEZNOTISLEM and
// SECADIISLEM (the windows are in meznot_window.cpp).

#include "graduation/meznot.h"

#include "engine/update.h"
#include "keys/unitwall.h"
#include "students/kimlik.h"

namespace ogris::graduation {

namespace {

const QString electiveTable = QStringLiteral("ogr.SECADI1");

db::Record electiveRow(Context &c, const StudentNumber &ogr, const CourseCode &ders)
{
    // Sets the seven key columns only: four of the student number and three of the course code.
    // That is enough for get() and remove(); a caller that writes must add DERSADI and LOG itself.
    db::Record r(c.db->table(electiveTable));
    r.set(QStringLiteral("KAYYIL"), ogr.KAYYIL).set(QStringLiteral("BIRKOD"), ogr.BIRKOD).set(QStringLiteral("BOLKOD"), ogr.BOLKOD)
        .set(QStringLiteral("SIRNUM"), ogr.SIRNUM).set(QStringLiteral("DBIRKOD"), ders.DBIRKOD).set(QStringLiteral("DBOLKOD"), ders.DBOLKOD)
        .set(QStringLiteral("DKOD"), ders.DKOD);
    return r;
}

} // namespace

GraduateName graduateName(Context &c, const QString &ogrno)
{
    GraduateName g;
    const std::optional<StudentNumber> n = StudentNumber::parse(ogrno);
    if (!n)
        return g;
    db::Record r;
    // Another unit's graduate is not named (nor is his graduation date shown to steer the list).
    if (!students::readIdentity(c, students::IdentityBook::Graduates, *n, &r).ok() || !reachesGraduate(c, r))
        return g;
    // Reached only by a graduate who was read and whom the user may see. A malformed number, a
    // missing row and a foreign unit all return the same blank answer, so the caller cannot tell
    // them apart.
    g.found = true;
    g.name = (r.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + r.text(QStringLiteral("OGRSOY"))).left(40);
    g.MEZTAR = r.date(QStringLiteral("MEZTAR"));
    return g;
}

MeznotSearch graduateCourseLines(Context &c, const QString &ogrno, const QDate &graduated, QVector<enrolment::CourseLine> *out,
                                 const std::function<void(int bar)> &progress)
{
    MeznotSearch s;
    // toLongLong() gives 0 for text that is not a number as well, so letters are refused with the
    // same message as an empty entry or zeros.
    if (rtrim(ogrno).isEmpty() || rtrim(ogrno).toLongLong() == 0) {
        s.message = QStringLiteral("Öğrenci Numarasını Boş Geçmeyiniz...");
        return s;
    }
    enrolment::ListRequest req;
    // Short numbers are filled with zeros on the left to eleven digits: "123" becomes
    // "00000000123".
    req.ogrno = rtrim(ogrno).rightJustified(11, QLatin1Char('0'));
    req.selection = 1;
    req.rows = grading::CourseRows::Graduate;
    req.graduated = graduated;
    s.status = enrolment::loadCourseLines(c, req, out, progress);
    return s;
}

enrolment::DnotCheck checkMeznotForm(const Context &c, enrolment::DnotForm &form)
{
    const db::Record &r = form.row;
    // The checks run in order and the first failure is returned with the entry to focus, so the
    // user sees one message at a time.
    if (!reachesUnit(c, int(r.integer(QStringLiteral("BIRKOD")))))
        return {unitCodeMessage(), QStringLiteral("BIRKOD")};
    if (r.integer(QStringLiteral("AKTYIL")) <= 0)
        return {QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."), QStringLiteral("AKTYIL")};
    const QString ilk = rtrim(form.ILKDUR);
    // The status letter is required from 2006 on: a row of 2005 passes with any ILKDUR, one of
    // 2006 needs I, Y or D.
    if (r.integer(QStringLiteral("AKTYIL")) >= 2006 && ilk != u"I" && ilk != u"Y" && ilk != u"D")
        return {QStringLiteral("Derse Kayıt Durumu İçin (I:Ilk, Y:Yükseltme, D:Devamsiz) harflerinden birini giriniz"), QStringLiteral("ILKDUR")};
    // This is why the form is not const: the end status is derived here, after the checks have
    // passed, and overwrites whatever SONDUR held.
    form.SONDUR = enrolment::endStatusOf(r, form.notResponsible);
    return {};
}

engine::WriteResult MNOTUPD(Context &c, engine::Mode mode, const enrolment::DnotForm &form, const db::Record &original,
                            enrolment::CourseLine *line)
{
    return enrolment::DNOTUPD(c, mode, form, original, line);
}

QString electiveName(Context &c, const StudentNumber &ogr, const CourseCode &ders, bool *found)
{
    db::Record r = electiveRow(c, ogr, ders);
    const bool ok = c.db->get(r).ok();
    // The flag tells a missing row from a stored but empty name, since both return an empty text.
    if (found)
        *found = ok;
    return ok ? r.text(QStringLiteral("DERSADI")) : QString();
}

ElectiveSave saveElectiveName(Context &c, const StudentNumber &ogr, const CourseCode &ders, const QString &name)
{
    ElectiveSave s;
    if (!reachesUnit(c, ogr.BIRKOD)) {
        s.outcome = ElectiveSave::Refused;
        s.message = unitCodeMessage();
        return s;
    }
    if (rtrim(name).trimmed().isEmpty()) {
        s.outcome = ElectiveSave::Empty;
        s.message = QStringLiteral("SEÇMELİ DERS ADI BOŞ OLAMAZ");
        return s;
    }
    db::Record r = electiveRow(c, ogr, ders);
    // Blanks at the end go before the cut to 40 characters; blanks at the front are kept, although
    // the test above ignores them.
    r.set(QStringLiteral("DERSADI"), rtrim(name).left(40));
    r.set(QStringLiteral("LOG"), engine::auditText(c, QStringLiteral("MEZNOT(KAYIT)"), QStringLiteral("&"), true));
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (st.ok()) {
        // Added, or replacing the name stored before.
        db::Record old = electiveRow(c, ogr, ders);
        // The read decides between update and insert, and it shares their transaction.
        // RecordNotFound is the one failure that leads to a write; any other error stays in st, so
        // nothing is written or committed.
        st = c.db->get(old);
        if (st.ok())
            st = c.db->update(r);
        else if (st.code == db::RecordNotFound)
            st = c.db->insert(r);
    }
    if (st.ok())
        st = tx.commit();
    // The outcome is still Failed here, the default of ElectiveSave, so only the message has to be
    // set.
    if (!st.ok()) {
        s.message = QStringLiteral("Hatalı İşlem Yaptınız !!!");
        return s;
    }
    s.outcome = ElectiveSave::Saved;
    return s;
}

bool deleteElectiveName(Context &c, const StudentNumber &ogr, const CourseCode &ders)
{
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (st.ok())
        st = c.db->remove(electiveRow(c, ogr, ders));
    if (st.ok())
        st = tx.commit();
    // False stands both for a name that was not stored and for a failed delete or commit.
    return st.ok();
}

} // namespace ogris::graduation
