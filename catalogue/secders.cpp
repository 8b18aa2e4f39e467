// Electives offered to departments ogr.SECDERS1: the list SECDERS (SECDERSIZLE) with its
// searches, the form SECDERSEKRAN and its routine SECUPD, and the transfer window that
// fills a department's offer of a new year from a source department's term courses
// (SECDERSAKTAR).

#include "catalogue/courserel.h"
#include "catalogue/dersler.h"

#include "engine/entries.h"
#include "keys/keys.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ogris::catalogue {

namespace {

// The duplicate count in transferElectives spells this table name out inside its SQL text, so a
// change here has to be made there as well.
const QString table = QStringLiteral("ogr.SECDERS1");
// The order is that of the course code: unit, department, course number. The list tab and the
// form's code field both rely on it.
const QStringList courseColumns = {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")};

// Reads BOLUM1 by its two-part key. A failed read, whether for a missing row or a database error,
// gives an empty name; a found one is cut to the 40 characters the form's field takes.
QString departmentName(Context &c, long long unit, long long dept)
{
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept);
    return c.db->get(r).ok() ? r.text(QStringLiteral("BOLADI")).left(40) : QString();
}

// Hook of the form's two-part department field. It waits for BOLKOD, the second part, because the
// lookup needs both; accepting BIRKOD alone changes nothing.
void departmentCheck(Context &c, engine::FormAccess &form, const QString &accepted)
{
    if (accepted != u"BOLKOD")
        return;
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    r.set(QStringLiteral("BIRKOD"), wholeNumber(form.value(QStringLiteral("BIRKOD")))).set(QStringLiteral("BOLKOD"), wholeNumber(form.value(QStringLiteral("BOLKOD"))));
    const bool found = c.db->get(r).ok();
    // Written in both cases, so that the name of a previously entered department doesn't stay
    // beside a code that was not found.
    form.setValue(QStringLiteral("BOLADI"), found ? r.text(QStringLiteral("BOLADI")).left(40) : QString());
    if (!found) {
        ui().message(QStringLiteral("Bölüm Bulunamamıştır"));
        // The selection goes back to the unit, the first half of the key, since either half may be
        // the wrong one.
        form.select(QStringLiteral("BIRKOD"));
    }
}

// Hook of the course code field, acting when DKOD, its last part, is accepted. The lookup also
// takes the year and the term from the form, so the same code may be found in term 1 and refused
// in term 2.
void courseCheck(Context &c, engine::FormAccess &form, const QString &accepted)
{
    if (accepted != u"DKOD")
        return;
    auto n = [&](const char *col) { return wholeNumber(form.value(QString::fromLatin1(col))); };
    const auto name = termCourseName(c, n("DBIRKOD"), n("DBOLKOD"), n("DKOD"), n("AKTYIL"), n("DONEM"));
    if (!name) {
        ui().message(QStringLiteral("Dönemlik Derslerde Bulunamamıştır"));
        form.select(QStringLiteral("DBIRKOD"));
        return;
    }
    // Reached only with a found course, so typing a code replaces DERSAD by the name from the term
    // courses, and a refused code leaves the field as it was.
    form.setValue(QStringLiteral("DERSAD"), name->left(40));
}

} // namespace

// ------------------------------------------------------------------ transfer

ElectiveTransfer transferElectives(Context &c, const QString &source, int sourceYear, const QString &target, int newYear)
{
    // Works in two passes inside one transaction: the source courses are read to the end and
    // turned into new rows, then the rows are inserted. Any failure returns before the commit,
    // with the reason in out.status.
    ElectiveTransfer out;
    // The window disables its save button by the same test; repeating it here, ahead of the
    // transaction, covers a caller that doesn't come through the window.
    if (engine::isReadOnlyStatus(c.kul.STATU)) {
        out.status = db::Status::error(db::DriverError, QStringLiteral("read-only status"));
        return out;
    }
    // The texts are items of the department lists and must begin with the four characters of the
    // code: from "0312..." the unit is taken from "03" and the department from "12".
    const int su = int(codeNumber(QStringView(source).left(2))), sd = int(codeNumber(QStringView(source).mid(2, 2)));
    const int tu = int(codeNumber(QStringView(target).left(2))), td = int(codeNumber(QStringView(target).mid(2, 2)));
    db::Transaction tx(*c.db);
    db::Status st = tx.begin();
    if (!st.ok()) {
        out.status = st;
        return out;
    }
    // Every term of the source year; a course the target already has in that term is left
    // out by the query itself, so that any failure left is a real one.
    const QString sql = QStringLiteral(
        "SELECT D.DBIRKOD, D.DBOLKOD, D.DKOD, D.DONEM, D.DERSAD, "
        "(SELECT COUNT(*) FROM ogr.SECDERS1 S WHERE S.BIRKOD = ? AND S.BOLKOD = ? AND S.AKTYIL = ? AND S.DONEM = D.DONEM "
        "AND S.DBIRKOD = D.DBIRKOD AND S.DBOLKOD = D.DBOLKOD AND S.DKOD = D.DKOD) AS VAR "
        "FROM ogr.DONDERSLER1 D WHERE D.AKTYIL = ? AND D.DBIRKOD = ? AND D.DBOLKOD = ? ORDER BY D.DKOD, D.DONEM");
    // The rows are gathered here, and the block below ends the cursor's life, so that the read is
    // closed before the first insert into the table it counts in.
    QList<db::Record> rows;
    {
        // The values follow the order of the question marks: target unit, target department and
        // new year for the inner count, then source year, unit and department for the outer query.
        // All six are plain integers, so a swap would go unnoticed by the compiler.
        db::Cursor cur = c.db->query(sql, {tu, td, newYear, sourceYear, su, sd});
        while ((st = cur.next()).ok()) {
            // VAR is counted per term. If a course is given in terms 1 and 2 and the target has it
            // in term 1, skipped grows by one and the row of term 2 is still queued.
            if (cur.value(QStringLiteral("VAR")).toInt() > 0) {
                ++out.skipped;
                continue;
            }
            db::Record r(c.db->table(table));
            // Department and year are the target's, while the term and the three parts of the
            // course code stay those of the source row: the target offers the source department's
            // courses, not copies under its own code.
            r.set(QStringLiteral("BIRKOD"), tu).set(QStringLiteral("BOLKOD"), td).set(QStringLiteral("AKTYIL"), newYear)
                .set(QStringLiteral("DONEM"), cur.value(QStringLiteral("DONEM")))
                .set(QStringLiteral("DBIRKOD"), cur.value(QStringLiteral("DBIRKOD")))
                .set(QStringLiteral("DBOLKOD"), cur.value(QStringLiteral("DBOLKOD")))
                .set(QStringLiteral("DKOD"), cur.value(QStringLiteral("DKOD")))
                .set(QStringLiteral("DERSAD"), rtrim(cur.value(QStringLiteral("DERSAD")).toString()).left(40));
            // Stamped before it is queued, because the insert loop below writes the rows just as
            // they are.
            engine::stamp(r, c, QLatin1Char('E'), QStringLiteral("SECDERS(SECDERSAKTAR)"));
            rows << r;
        }
    }
    // NoMoreRows is the normal end of the loop. Any other code means the read broke off, and
    // inserting the rows gathered so far would pass a part of the courses off as the whole.
    if (st.code != db::NoMoreRows) {
        out.status = st;
        return out;
    }
    for (db::Record &r : rows) {
        if (!(st = c.db->insert(r)).ok()) {
            out.status = st; // the whole transfer rolls back
            out.skipped = 0;
            return out;
        }
        // The window takes this text apart at fixed places: seven characters of code, one blank,
        // then the name. A change of the layout has to be made in both.
        out.last = CourseCode::fromRecord(r).text()
                   + QLatin1Char(' ') + r.text(QStringLiteral("DERSAD"));
    }
    if (!(st = tx.commit()).ok()) {
        out.status = st;
        return out;
    }
    // Set after the commit, so it counts rows that are really stored. An insert that failed has
    // already returned, hence the size of the list is the number added.
    out.added = int(rows.size());
    return out;
}

// Both figures count a course once for each term it is given in. With 12 added and 3 skipped the
// text starts "12 ders aktarıldı, 3 ders".
QString transferSummary(const ElectiveTransfer &t)
{
    return QStringLiteral("%1 ders aktarıldı, %2 ders hedef bölümde zaten vardı.").arg(t.added).arg(t.skipped);
}

namespace {

// Saving doesn't close the window, so several transfers can be made one after another; the cancel
// button ends it through reject. It keeps a reference to the Context, which therefore has to
// outlive it.
class TransferWindow : public QDialog {
public:
    explicit TransferWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("EKRAN"));
        setWindowTitle(QStringLiteral("SEÇMELİ DERSLERİ AKTARMA "));
        // The target list first: BOLSECQ is left holding the source list.
        if (c.kul.BIRKODU > 0)
            bolumqdoldur(c, c.kul.BIRKODU);
        else
            bolumqdoldur(c, 0);
        // Taken as a separate list now, because the next call refills the queue that bolsecqTexts
        // reads. Swapping the two steps would offer the source departments as targets.
        const QStringList targets = bolsecqTexts(c);
        bolsecqByUnitWithCommon(c);
        m_source = combo(QStringLiteral("SCR:BOLUM"), bolsecqTexts(c));
        m_target = combo(QStringLiteral("SCR:ABOLUM"), targets);
        m_year = engine::newEntry(this, QStringLiteral("SCR:AKTYIL"), engine::digitsRule(4), QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."));
        m_year->setText(QString::number(c.scr.AKTYIL));
        m_newYear = engine::newEntry(this, QStringLiteral("SCR:YAKTYIL"), engine::digitsRule(4), QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."));
        // Proposes the year after the working year: with 2010 in the source field, 2011 appears
        // here. Both can be overtyped.
        m_newYear->setText(QString::number(c.scr.AKTYIL + 1));
        // This field and the name below take no input; they show the last course the transfer
        // inserted.
        m_course = engine::newEntry(this, QStringLiteral("SCR:DERSKOD"), engine::textRule(7));
        m_course->setReadOnly(true);
        m_name = engine::newEntry(this, QStringLiteral("SCR:DERSAD"), engine::textRule(40));
        m_name->setReadOnly(true);
        auto *form = new QFormLayout;
        form->addRow(QStringLiteral("Bölüm Kodu"), m_source);
        form->addRow(QStringLiteral("Aktarma Yapılacak Bölüm Kodu"), m_target);
        form->addRow(QStringLiteral("Aktif Yıl"), m_year);
        form->addRow(QStringLiteral("Yeni Aktif Yıl"), m_newYear);
        form->addRow(QStringLiteral("Ders Kodu"), m_course);
        form->addRow(QStringLiteral("Ders Adı"), m_name);
        auto *save = new QPushButton(QStringLiteral("Kayıt"), this);
        save->setObjectName(QStringLiteral("BKABUL"));
        // Every read-only status is refused, as in the forms.
        save->setEnabled(!engine::isReadOnlyStatus(c.kul.STATU));
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("BIPTAL"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(save);
        buttons->addWidget(cancel);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(form);
        lay->addLayout(buttons);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(save, &QPushButton::clicked, this, [this, save] {
            if (!save->isEnabled())
                return;
            // A list without items has the index -1, so a missing department is caught here
            // together with a blank year, under the same message.
            if (m_source->currentIndex() < 0 || m_target->currentIndex() < 0 || m_year->text().trimmed().isEmpty()
                || m_newYear->text().trimmed().isEmpty()) {
                ui().message(QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."));
                return;
            }
            const ElectiveTransfer t = transferElectives(m_c, m_source->currentText(), m_year->text().toInt(), m_target->currentText(),
                                                         m_newYear->text().toInt());
            // From "0312101 Ad" the first seven characters give the code and the text from
            // position 8 the name, leaving out the blank at position 7. If nothing was inserted,
            // both fields are cleared.
            m_course->setText(t.last.left(7));
            m_name->setText(t.last.mid(8));
            if (!t.status.ok())
                showFailure(QStringLiteral("Hatalı İşlem Yaptınız !!!"), t.status);
            else
                ui().message(transferSummary(t));
        });
    }

private:
    QComboBox *combo(const QString &name, const QStringList &items)
    {
        auto *b = new QComboBox(this);
        b->setObjectName(name);
        b->addItems(items);
        b->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return b;
    }
    Context &m_c;
    // Children of the dialog, like the entries below, so Qt deletes them with it and no destructor
    // is needed.
    QComboBox *m_source, *m_target;
    QLineEdit *m_year, *m_newYear, *m_course, *m_name;
};

} // namespace

// The description is built once, on the first call, and shared by later ones. Whatever depends on
// the user or the working year must therefore sit in a hook that is handed the Context, not in a
// value set here.
const engine::ListFormSpec &secdersSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("SECDERS");
        s.formProcedure = QStringLiteral("SECDERSISLEM");
        s.table = table;
        s.list.window = QStringLiteral("SECDERSIZLE");
        s.list.caption = QStringLiteral("SEÇMELİ DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("SECDERSLISTE");
        s.list.columns = {{QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("D.Birim")},
                     {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("D.Bölüm")},
                     {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
                     {QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Aktyıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                     {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")}};
        s.list.tabs = {{QStringLiteral("Bölüm Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")}},
                  {QStringLiteral("Seç.Ders"), courseColumns},
                  {QStringLiteral("Aktyıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}}};
        s.list.progressCycle = 70;
        // The department search is by the department the electives are offered to.
        CourseColumns offeredTo;
        offeredTo.table = table;
        offeredTo.unit = QStringLiteral("BIRKOD");
        offeredTo.dept = QStringLiteral("BOLKOD");
        CourseColumns course;
        // Unit and department are left at the defaults of CourseColumns. That sets this search, by
        // the course itself, apart from the one above, by the receiving department.
        course.table = table;
        s.list.searches = {groupSearch(offeredTo, QStringLiteral("AKTYIL,DONEM,DBIRKOD,DBOLKOD,DKOD")),
                      courseSearch(course, QStringLiteral("AKTYIL,DONEM,DBIRKOD,DBOLKOD,DKOD"))};
        engine::ListButton transfer;
        transfer.caption = QStringLiteral("Aktarma Yap");
        transfer.objectName = QStringLiteral("AKTAR");
        // The list's queue and row are ignored, since the window asks for its own departments and
        // years. It lives on the stack, so runModal has to return before this scope ends.
        transfer.action = [](Context &c, const engine::ListQueue &, int) {
            TransferWindow w(c);
            ui().runModal(&w);
        };
        s.list.buttons = {transfer};

        s.form.window = QStringLiteral("SECDERSEKRAN");
        s.form.caption = QStringLiteral("SEÇMELİ DERSLER");
        engine::FormField dept = entryField(QStringLiteral("Bölüm Kodu"), {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD")}, 0, 0,
                                            QStringLiteral("Ders Kodunu Boş Geçmeyiniz..."));
        // One field covers two columns here, so the digits are given for each column: two for the
        // unit and two for the department.
        dept.columnDigits = {2, 2};
        dept.onAccepted = departmentCheck;
        engine::FormField deptName = entryField(QStringLiteral("Bölüm Adı"), {QStringLiteral("BOLADI")}, 40, 0, QStringLiteral("Ders Adını Boş Geçmeyiniz..."));
        deptName.readOnly = true;
        // Serves rows already stored, working the name out from the row's two codes; while a code
        // is being typed, departmentCheck fills the same field.
        deptName.display = [](Context &c, const db::Record &row) {
            return departmentName(c, row.integer(QStringLiteral("BIRKOD")), row.integer(QStringLiteral("BOLKOD")));
        };
        engine::FormField code = codeField(QStringLiteral("Seçmeli Ders Kodu"), courseColumns, QStringLiteral("Eşdeğer Ders Kodunu Boş Geçmeyiniz..."));
        code.onAccepted = courseCheck;
        // Year and term stand before the course code because courseCheck looks the course up in
        // exactly that year and term.
        s.form.fields = {entryField(QStringLiteral("Aktif Yıl"), {QStringLiteral("AKTYIL")}, 0, 4, QStringLiteral("Aktif Yılı Boş Geçmeyiniz...")),
                    optionField(QStringLiteral("Yarıyıl"), QStringLiteral("DONEM"), {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")}),
                    dept,
                    deptName,
                    code,
                    entryField(QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}, 40, 0, QStringLiteral("Eşdeğer Ders Adını Boş Geçmeyiniz..."))};
        // A new row starts in the working year and in term 1, the first of the two options of
        // DONEM.
        s.form.prepareNew = [](const Context &c, db::Record &row) {
            row.set(QStringLiteral("AKTYIL"), c.scr.AKTYIL).set(QStringLiteral("DONEM"), 1);
        };
        // The unit check is by the elective course's department's equivalence code.
        s.form.unitCheck.unitOf = courseUnit;
        s.update.table = table;
        s.update.auditPath = QStringLiteral("SECDERS(SECUPD)");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

} // namespace ogris::catalogue
