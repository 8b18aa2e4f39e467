/*
 * Copies a department's term courses into another year and term, and runs the modal window that
 * asks for the two terms. The window's save handler fills a TermCopy and passes it to
 * DONDERSAKTAR, which reads the source rows first and then adds their changed copies in one
 * transaction. On the way each row goes back to the window through a callback, and a progress
 * object decides when its code and name are drawn. The handler reads only success or failure from
 * the result and shows one fixed text for a failure.
 */
#include "catalogue/aktarma.h"

#include "catalogue/groupheads.h"
#include "engine/entries.h"
#include "engine/workingvalues.h"
#include "engine/listform.h"
#include "engine/progress.h"
#include "engine/update.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ogris::catalogue {

namespace {
// Used for the table definition only; the SELECT in DONDERSAKTAR spells the name out again, so
// both must change together.
const QString table = QStringLiteral("ogr.DONDERSLER1");
const QString failText = QStringLiteral("Hatalı İşlem Yaptınız !!!");
}

// A source term without courses is no error: the loop runs zero times, the empty transaction is
// committed and the result is ok with copied = 0.
TermCopyResult DONDERSAKTAR(Context &c, const TermCopy &copy, const std::function<void(const db::Record &)> &shown)
{
    TermCopyResult result;
    db::Database &db = *c.db;
    const db::TableDef *t = db.table(table);

    // The source rows are read in full before the first add.
    QList<db::Record> rows;
    {
        // All columns are read because the same record is later inserted: whatever is not reset
        // below passes unchanged into the new term.
        db::Cursor cur = db.query(QStringLiteral("SELECT * FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND DONEM = ? "
                                                 "AND DBIRKOD = ? AND DBOLKOD = ? ORDER BY DKOD"),
                                  {copy.AKTYIL, copy.DONEM, unitOf(copy.BOLUM), departmentOf(copy.BOLUM)});
        db::Record r(t);
        db::Status st;
        while ((st = cur.next(r)).ok())
            rows << r;
        // The read loop ends on a failure as well as at the end of the rows. Only NoMoreRows means
        // the list is complete; anything else returns before a transaction is begun, so a partly
        // read term is not copied.
        if (st.code != db::NoMoreRows) {
            result.status = st;
            return result;
        }
    }

    db::Transaction tx(db);
    db::Status st = tx.begin();
    // Testing st in the condition lets a failed begin skip every row and a failed insert stop the
    // loop at that row, with its status kept for the result.
    for (int i = 0; st.ok() && i < rows.size(); ++i) {
        db::Record &r = rows[i];
        // Must come before the changes below, so that the callback sees the row with its source
        // year and term. The test is needed because the parameter defaults to an empty function,
        // and calling one throws.
        if (shown)
            shown(r);
        r.set(QStringLiteral("AKTYIL"), copy.AKTYIL1)
            .set(QStringLiteral("DONEM"), copy.DONEM1)
            .set(QStringLiteral("SNFORT"), 0.0)
            .set(QStringLiteral("DOGRSAY"), 0.0)
            .set(QStringLiteral("STDX"), 0.0);
        engine::stamp(r, c, QLatin1Char('E'), QStringLiteral("ddersler(DONDERSAKTAR)"));
        st = db.insert(r);
    }
    if (st.ok())
        st = tx.commit();
    // Reached by a failed begin, insert or commit alike. The rollback's own outcome is not stored
    // in st, so the caller gets the first failure.
    if (!st.ok()) {
        tx.rollback();
        result.status = st;
        return result;
    }
    result.copied = int(rows.size());
    return result;
}

// ------------------------------------------------------------------ window

namespace {

// An option group of the terms; "value" holds the chosen term (0: none yet).
QGroupBox *termOption(QWidget *parent, const QString &title, const QString &name)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    box->setProperty("value", 0);
    auto *lay = new QHBoxLayout(box);
    auto *group = new QButtonGroup(box);
    const QStringList texts = {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR"), QStringLiteral("3:YAZ")};
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i], box);
        // The ids start at 1 so that they equal the number in front of each text: "2:BAHAR" has id
        // 2, and 0 stays free for no choice.
        group->addButton(r, i + 1);
        lay->addWidget(r);
    }
    // A change of choice signals twice, once for the button going off and once for the one going
    // on. From 1 to 2 the pairs are (1, false) and (2, true); storing only the second kind keeps
    // the old term from being written back.
    QObject::connect(group, &QButtonGroup::idToggled, box, [box](int id, bool on) {
        if (on)
            box->setProperty("value", id);
    });
    return box;
}

QLineEdit *yearEntry(QWidget *parent, const QString &name)
{
    auto *e = engine::newEntry(parent, name, engine::digitsRule(4), QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."));
    e->setText(QStringLiteral("0"));
    return e;
}

QLineEdit *shownEntry(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

void aktarma(Context &c)
{
    QDialog w;
    w.setObjectName(QStringLiteral("EKRAN"));
    w.setWindowTitle(QStringLiteral("DÖNEMLİK DERSLER AKTARMA "));

    bolumqdoldur(c, c.kul.BIRKODU);
    auto *bolum = new QComboBox(&w);
    bolum->setObjectName(QStringLiteral("SCR:BOLUM"));
    bolum->addItems(bolsecqTexts(c));
    engine::sharesWorkingValue(bolum, &c.scr.BOLUM);

    // Names ending in 1 belong to the new term, the others to the source term; the form shows the
    // new term's choice first.
    auto *donem1 = termOption(&w, QStringLiteral("Yeni Yarıyıl"), QStringLiteral("SCR:DONEM1"));
    auto *aktyil = yearEntry(&w, QStringLiteral("SCR:AKTYIL"));
    auto *donem = termOption(&w, QStringLiteral("Yarıyıl"), QStringLiteral("SCR:DONEM"));
    auto *aktyil1 = yearEntry(&w, QStringLiteral("SCR:AKTYIL1"));
    auto *dbirkod = shownEntry(&w, QStringLiteral("SCR:DBIRKOD"));
    auto *dbolkod = shownEntry(&w, QStringLiteral("SCR:DBOLKOD"));
    auto *dkod = shownEntry(&w, QStringLiteral("SCR:DKOD"));
    auto *dersad = shownEntry(&w, QStringLiteral("SCR:DERSAD"));
    engine::setUpEntry(dbirkod, engine::digitsRule(2));
    engine::setUpEntry(dbolkod, engine::digitsRule(2));
    engine::setUpEntry(dkod, engine::digitsRule(3));
    engine::setUpEntry(dersad, engine::textRule(40));

    auto *save = new QPushButton(QStringLiteral("Kayıt"), &w);
    save->setObjectName(QStringLiteral("BKABUL"));
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &w);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    // This window leaves out statuses "45" and "78" of the read-only rule.
    static const QStringList cannotCopy = {QStringLiteral("99"), QStringLiteral("44"), QStringLiteral("88"), QStringLiteral("77")};
    if (cannotCopy.contains(c.kul.STATU))
        save->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(donem1);
    form->addRow(QStringLiteral("Bölüm Kodu"), bolum);
    form->addRow(QStringLiteral("Aktif Yıl"), aktyil);
    form->addRow(donem);
    form->addRow(QStringLiteral("Yeni Aktif Yıl"), aktyil1);
    auto *codeLine = new QHBoxLayout;
    codeLine->addWidget(dbirkod);
    codeLine->addWidget(dbolkod);
    codeLine->addWidget(dkod);
    codeLine->addStretch();
    form->addRow(QStringLiteral("Ders Kodu"), codeLine);
    form->addRow(QStringLiteral("Ders Adı"), dersad);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&w);
    lay->addLayout(form);
    lay->addLayout(buttons);

    engine::focusFirstEntry(&w);
    QObject::connect(cancel, &QPushButton::clicked, &w, &QDialog::reject);
    // The handler captures this function's local variables by reference, which holds because the
    // window is itself a local and runs modally before the function ends.
    QObject::connect(save, &QPushButton::clicked, &w, [&] {
        // Both years are needed: an empty one is never taken for year 0.
        for (QLineEdit *e : {aktyil, aktyil1})
            if (e->text().trimmed().isEmpty()) {
                ui().message(QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."));
                e->setFocus(Qt::OtherFocusReason);
                return;
            }
        TermCopy copy;
        copy.BOLUM = bolum->currentText();
        copy.AKTYIL = aktyil->text().toInt();
        copy.DONEM = donem->property("value").toInt();
        copy.AKTYIL1 = aktyil1->text().toInt();
        copy.DONEM1 = donem1->property("value").toInt();
        // The course being copied is shown now and then, and the last one at the end.
        db::Record current;
        // A count of 0 means that no row has reached current yet, so the course fields are left as
        // they are.
        engine::Progress progress(nullptr, [&](int copied) {
            if (copied == 0)
                return;
            // Pads with zeros to n digits, not always two: a DKOD of 7 is shown as "007", a
            // DBIRKOD of 3 as "03".
            const auto two = [&](const QString &col, int n) {
                return QStringLiteral("%1").arg(current.integer(col), n, 10, QLatin1Char('0'));
            };
            dbirkod->setText(two(QStringLiteral("DBIRKOD"), 2));
            dbolkod->setText(two(QStringLiteral("DBOLKOD"), 2));
            dkod->setText(two(QStringLiteral("DKOD"), 3));
            dersad->setText(current.text(QStringLiteral("DERSAD")).left(40));
        });
        int copied = 0;
        // This count is of rows shown, not rows kept: if the fifth insert fails, copied is 5 here
        // while r.copied is 0.
        const TermCopyResult r = DONDERSAKTAR(c, copy, [&](const db::Record &row) {
            current = row;
            progress.step(++copied);
        });
        // Runs after a failure too, so the fields can then show the course at which the copy
        // stopped.
        progress.finish(copied);
        // Nothing was copied when the copy failed: the user is told so.
        if (!r.ok())
            ui().message(failText);
    });
    ui().runModal(&w);
}

} // namespace ogris::catalogue
