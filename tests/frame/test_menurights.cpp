// The frame's rights without windows: which items a login name, status and unit reach,
// the hot keys, the rights check of the procedure registry, and the registration of the
// entry procedures.

#include "menuprocedures.h"
#include "menurights.h"
#include "menutable.h"
#include "procedures.h"
#include "testkit.h"

#include <QSet>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

namespace {

// Builds login values without a Context. Only userName loses its trailing blanks, so "Q  " keeps
// them in loginName and becomes "Q" in userName. The two special names match those that
// initTestCase puts in the settings, so rights built either way know the same N1 and N2.
FrameLogin login(const QString &name, const QString &status, int unit)
{
    FrameLogin l;
    l.loginName = name;
    l.userName = rtrim(name);
    l.status = status;
    l.unit = unit;
    l.n1 = QStringLiteral("NBIR");
    l.n2 = QStringLiteral("NIKI");
    return l;
}

// Items whose state the rules change, with a few that no rule touches.
const QStringList probe = {
    "KELVO", "VER", "AKTARMA", "YKAY", "ESDBOL", "FAK23", "BYH", "YZK", "YAZOKDIS", "DERSNOT", "BBAGDEG",
    "BSTJDEG", "KULLANICI", "OGRKULLANICI", "SIFREDEG", "RESIM", "ETIKET", "MEZUN", "DIPLOMA", "ODIPDOK",
    "DERSYUK1", "DIP", "ABD", "ABD1", "BELGEDOK", "BELGEDOK1", "TIPDERS", "TMEZUN", "MKOMNOT", "TIPISLEMLER",
    "YK", "KAYIT22", "TRANS", "TRANS2", "T1", "T6", "WEBDERS", "MEZTRANS", "SINAV", "AYRNOT", "PPARAM", "T7",
    "CIKIS",
};

} // namespace

// Checks the rights on two levels. Most table tests build a MenuRights directly from login() and
// ask it about items or procedures, pressing a hot key first where the row says so. The later
// tests call through procedures(), which judges by the session rights of the installed ctx and
// answers a refused or pending call with a notice in rec. Registered procedures and declared
// callers outlive a single test, so a replacement made by one slot is still there for the slots
// after it.
class TestMenuRights : public QObject {
    Q_OBJECT
    Context ctx;
    Recorder rec;

    // Also drops the session rights, so a hot key pressed in an earlier test cannot leak into the
    // next registry call.
    void setLogin(const QString &name, const QString &status, int unit)
    {
        ctx.kul.GIRISADI = name;
        ctx.kul.USERNAME = name;
        ctx.kul.STATU = status;
        ctx.kul.BIRKODU = unit;
        MenuRights::resetSession(ctx);
    }

private Q_SLOTS:
    void initTestCase()
    {
        Context::install(&ctx);
        Interaction::install(&rec);
        // The names must equal those in login(), otherwise N1 and N2 would be privileged in the
        // table tests but not in calls through the registry.
        ctx.settings.specialLoginN1 = QStringLiteral("NBIR");
        ctx.settings.specialLoginN2 = QStringLiteral("NIKI");
        registerFrameProcedures();
    }
    void cleanupTestCase()
    {
        Interaction::install(nullptr);
        Context::install(nullptr);
    }
    // The login is not reset here, so each test that calls a procedure sets its own first.
    void init() { rec.clear(); }

    // The declarations hang together: unique names, parents that are menus, and the
    // office-only list names items that call the procedures it says.
    void declarations()
    {
        QSet<QString> names;
        for (const FrameItem &i : frameItems()) {
            if (i.kind == ItemKind::Separator)
                continue;
            QVERIFY2(!names.contains(i.objectName()), i.name);
            names.insert(i.objectName());
            const bool top = i.kind == ItemKind::Menu || i.kind == ItemKind::Button;
            // Menus and buttons stand at the top and must have no parent; submenus and items must
            // name one. Wrapping the pointer in a QByteArray treats a null parent like an empty
            // one.
            QCOMPARE(QByteArray(i.parent).isEmpty(), top);
            if (!top) {
                // The parent must exist in the same table and be able to hold entries, so an item
                // placed under a button or under a misspelt name fails here.
                const FrameItem *p = frameItem(QString::fromLatin1(i.parent));
                QVERIFY2(p && (p->kind == ItemKind::Menu || p->kind == ItemKind::Submenu), i.name);
            }
        }
        // Separators are not counted. Adding or removing any other entry means changing this
        // number.
        QCOMPARE(names.size(), 197); // every menu, submenu, item and button has its field
    }

    // Each row lists exactly the probe items that must be out of reach. An item left out is
    // required to be reachable, so a change to the rules usually means editing several rows.
    void rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("unreachable");

        // The unit is 0, so the medical items TIPDERS, TMEZUN, MKOMNOT and TIPISLEMLER are not
        // listed and must be reachable.
        QTest::newRow("operator 00") << "OPER" << "00" << 0
            << QStringList{"KELVO", "VER", "AKTARMA", "YKAY", "ESDBOL", "FAK23", "BYH", "YZK", "YAZOKDIS", "BBAGDEG", "BSTJDEG", "PPARAM"};
        // KELVO, VER, AKTARMA and YKAY are missing from this list because Q reaches them; in this
        // table the rows for other names keep them closed.
        QTest::newRow("Q, super 01") << "Q" << "01" << 0
            << QStringList{"FAK23", "BYH", "BSTJDEG", "RESIM", "ETIKET", "MEZUN", "DIPLOMA", "ODIPDOK", "TRANS", "TRANS2",
                           "T6", "SINAV", "AYRNOT", "PPARAM"};
        QTest::newRow("super 01, unit 11") << "AYSE" << "01" << 11
            << QStringList{"KELVO", "VER", "AKTARMA", "YKAY", "FAK23", "BYH", "BBAGDEG", "RESIM", "ETIKET", "MEZUN",
                           "DIPLOMA", "ODIPDOK", "TIPDERS", "TMEZUN", "MKOMNOT", "TIPISLEMLER", "TRANS", "TRANS2", "T6",
                           "SINAV", "AYRNOT", "PPARAM"};
        // Same name and status as the row for unit 11, and the lists differ by one entry: BSTJDEG
        // is reachable in unit 11 but not in unit 13.
        QTest::newRow("super 01, unit 13") << "AYSE" << "01" << 13
            << QStringList{"KELVO", "VER", "AKTARMA", "YKAY", "FAK23", "BYH", "BBAGDEG", "BSTJDEG", "RESIM", "ETIKET",
                           "MEZUN", "DIPLOMA", "ODIPDOK", "TIPDERS", "TMEZUN", "MKOMNOT", "TIPISLEMLER", "TRANS", "TRANS2",
                           "T6", "SINAV", "AYRNOT", "PPARAM"};
        // DIP, ABD and BELGEDOK are closed while ABD1 and BELGEDOK1 must stay reachable, so the
        // similar names cannot be treated as one item.
        QTest::newRow("super1 02") << "SUPER1" << "02" << 0
            << QStringList{"KELVO", "VER", "AKTARMA", "YKAY", "ESDBOL", "FAK23", "BYH", "YZK", "YAZOKDIS", "DERSNOT",
                           "BBAGDEG", "BSTJDEG", "RESIM", "ETIKET", "MEZUN", "DIPLOMA", "ODIPDOK", "DIP", "ABD",
                           "BELGEDOK", "TRANS", "TRANS2", "T6", "SINAV", "AYRNOT", "PPARAM"};
        // KULLANICI is listed but OGRKULLANICI is not: support keeps the student accounts and
        // loses the general ones. Unit 5 also closes the four medical items of the probe.
        QTest::newRow("support 55, unit 5") << "DESTEK" << "55" << 5
            << QStringList{"KELVO", "VER", "AKTARMA", "YKAY", "ESDBOL", "FAK23", "BYH", "YZK", "YAZOKDIS", "BBAGDEG",
                           "BSTJDEG", "KULLANICI", "RESIM", "ETIKET", "MEZUN", "DIPLOMA", "ODIPDOK", "DERSYUK1", "DIP",
                           "ABD", "BELGEDOK", "TIPDERS", "TMEZUN", "MKOMNOT", "TIPISLEMLER", "TRANS", "TRANS2", "T6",
                           "SINAV", "AYRNOT", "PPARAM"};
        // Apart from the student, this is the one login here that loses T1, WEBDERS and MEZTRANS.
        // Unit 1 keeps the medical items open.
        QTest::newRow("secretary1 78, unit 1") << "SEKRETER" << "78" << 1
            << QStringList{"KELVO", "VER", "AKTARMA", "YKAY", "ESDBOL", "FAK23", "BYH", "YZK", "YAZOKDIS", "DERSNOT",
                           "BBAGDEG", "BSTJDEG", "KULLANICI", "OGRKULLANICI", "RESIM", "ETIKET", "MEZUN", "DIPLOMA",
                           "ODIPDOK", "DERSYUK1", "DIP", "ABD", "BELGEDOK", "YK", "KAYIT22", "TRANS", "TRANS2", "T1",
                           "T6", "WEBDERS", "MEZTRANS", "SINAV", "AYRNOT", "PPARAM"};
        // The special name leaves ESDBOL, YZK, YAZOKDIS and BBAGDEG reachable, while DERSNOT stays
        // closed as long as no hot key is pressed.
        QTest::newRow("N1, instructor 44, unit 42") << "NBIR" << "44" << 42
            << QStringList{"KELVO", "VER", "AKTARMA", "YKAY", "FAK23", "BYH", "DERSNOT", "BSTJDEG", "KULLANICI",
                           "OGRKULLANICI", "RESIM", "ETIKET", "MEZUN", "DIPLOMA", "ODIPDOK", "DERSYUK1", "DIP", "ABD",
                           "BELGEDOK", "YK", "KAYIT22", "TRANS", "TRANS2", "T6", "SINAV", "AYRNOT", "PPARAM"};
        // Shows that the name is compared without its trailing blanks: KELVO, VER, AKTARMA and
        // YKAY are open here just as they are for a plain Q.
        QTest::newRow("Q with trailing blanks, viewer 99") << "Q  " << "99" << 0
            << QStringList{"FAK23", "BYH", "BSTJDEG", "KULLANICI", "OGRKULLANICI", "RESIM", "ETIKET", "MEZUN", "DIPLOMA",
                           "ODIPDOK", "DERSYUK1", "DIP", "ABD", "BELGEDOK", "YK", "KAYIT22", "TRANS", "TRANS2", "T6",
                           "SINAV", "AYRNOT", "PPARAM"};
        // Passing the whole probe list demands that not a single item of it is reachable.
        QTest::newRow("student 33 reaches nothing") << "OGRENCI" << "33" << 0 << probe;
    }
    void rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(int, unit);
        QFETCH(QStringList, unreachable);
        // An item missing from probe would never be looked at below, so a misspelt name in a row
        // has to fail here instead of testing nothing.
        for (const QString &u : unreachable)
            QVERIFY2(probe.contains(u), qPrintable(u));
        const MenuRights r(login(name, status, unit));
        // Checks both directions for each probe item: a listed one must be closed and an unlisted
        // one open.
        for (const QString &item : probe)
            QVERIFY2(r.reachable(item) == !unreachable.contains(item),
                     qPrintable(QStringLiteral("%1 should be %2").arg(item, unreachable.contains(item) ? "unreachable" : "reachable")));
    }

    // Rules that show or enable an item without making it reachable, and the medical items
    // of the units that keep them.
    void ownStateAndMedicalUnits()
    {
        const MenuRights q(login(QStringLiteral("Q"), QStringLiteral("01"), 0));
        // Enabled and visible are separate states and an item needs both to be reachable. FAK23 is
        // enabled for Q but hidden, which is why the rules table lists it as unreachable for that
        // login.
        QVERIFY(q.enabled(QStringLiteral("FAK23")));
        QVERIFY(!q.visible(QStringLiteral("FAK23")));
        const MenuRights support(login(QStringLiteral("DESTEK"), QStringLiteral("55"), 0));
        // The security menu has to stay reachable although KULLANICI inside it is hidden, since
        // support still needs the student accounts there.
        QVERIFY(support.reachable(QStringLiteral("GUVENLIK")));
        QVERIFY(!support.visible(QStringLiteral("KULLANICI")));
        for (int unit : {0, 1, 42, 5, 51}) {
            const MenuRights r(login(QStringLiteral("AYSE"), QStringLiteral("77"), unit));
            // Units 0, 1 and 42 keep these items; 5 and 51 must lose each of them. Name and status
            // stay the same, so only the unit can make the difference.
            const bool medical = unit == 0 || unit == 1 || unit == 42;
            for (const char *i : {"TSNFLST", "STAJLST", "DERSOGRT", "TMEZBEL1", "D3KARNE", "MINTTRA", "YTTRANS05", "YTMEZ", "MKOMDNOT"})
                QVERIFY2(r.reachable(QString::fromLatin1(i)) == medical, i);
        }
    }

    // `opened` lists items the key must make reachable, `stayClosed` items it must leave alone.
    // The key travels as an int, so the enum needs no registration as a column type.
    void hotKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("stayClosed");
        QTest::newRow("T by anyone") << "AYSE" << "44" << int(HotKey::CtrlAltT) << QStringList{"BBAGDEG"} << QStringList{"DERSNOT"};
        // Status 01 alone does not make Ctrl+Alt+S work; the name decides. Compare the N2 row,
        // which has the same status and does open the items.
        QTest::newRow("S by an ordinary name") << "AYSE" << "01" << int(HotKey::CtrlAltS) << QStringList{}
                                               << QStringList{"SINAV", "AYRNOT", "BBAGDEG", "PPARAM"};
        QTest::newRow("S by Q") << "Q" << "44" << int(HotKey::CtrlAltS) << QStringList{"SINAV", "AYRNOT", "PPARAM"}
                                << QStringList{"KULLANICI"}; // its menu stays hidden for status 44
        QTest::newRow("S by N2") << "NIKI" << "01" << int(HotKey::CtrlAltS) << QStringList{"SINAV", "AYRNOT", "PPARAM"} << QStringList{};
        QTest::newRow("D by Q") << "Q" << "44" << int(HotKey::CtrlAltD) << QStringList{"DERSNOT"} << QStringList{};
        // Ctrl+Alt+D opens BBAGDEG even for an ordinary name, but DERSNOT only for a privileged
        // one such as Q.
        QTest::newRow("D by an ordinary name") << "AYSE" << "44" << int(HotKey::CtrlAltD) << QStringList{"BBAGDEG"}
                                               << QStringList{"DERSNOT"};
    }
    void hotKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(int, key);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, stayClosed);
        MenuRights r(login(name, status, 0));
        // Both lists must be closed before the key is pressed; otherwise an item that was open
        // from the start would pass as opened by the key.
        for (const QString &i : opened + stayClosed)
            QVERIFY2(!r.reachable(i), qPrintable(i));
        r.hotKey(HotKey(key));
        for (const QString &i : opened)
            QVERIFY2(r.reachable(i), qPrintable(i));
        for (const QString &i : stayClosed)
            QVERIFY2(!r.reachable(i), qPrintable(i));
    }

    void procedureRights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("only item in a hidden menu") << "AYSE" << "44" << 3 << "OLIST" << false;
        QTest::newRow("both items hidden") << "AYSE" << "44" << 3 << "KAYIT1" << false;
        // One reachable item is enough to allow its procedure. In the row above both items that
        // call KAYIT1 are hidden, so that procedure is refused.
        QTest::newRow("one of two items reachable") << "AYSE" << "44" << 3 << "ABD" << true;
        QTest::newRow("disabled button") << "AYSE" << "44" << 3 << "tnottum" << false;
        QTest::newRow("medical hub outside units 0, 1, 42") << "AYSE" << "44" << 3 << "TOISLEM" << false;
        QTest::newRow("medical hub in unit 42") << "AYSE" << "44" << 42 << "TOISLEM" << true;
        // A name that no item calls and no window declares is refused even for status 00, so a new
        // inner window has to be declared with addCaller before it can be opened.
        QTest::newRow("unknown to the frame and to every window") << "OPER" << "00" << 0 << "ICPENCERE" << false;
        QTest::newRow("office-only item, status 00") << "OPER" << "00" << 0 << "WSINAV" << true;
        // Same procedure and unit as the row above, but status 01 is refused: an office-only item
        // does not open its procedure to this status.
        QTest::newRow("office-only item, status 01") << "AYSE" << "01" << 0 << "WSINAV" << false;
        // Empty login values must give no rights at all to ABD, which an ordinary status 44 may
        // call.
        QTest::newRow("no login values") << "" << "" << 0 << "ABD" << false;
        QTest::newRow("status 33") << "OGRENCI" << "33" << 0 << "ICPENCERE" << false;
        // ALTPENCERE gets its rights from TOISLEM, its declared caller. Unit 1 may open the
        // medical hub and so this window too; unit 3 in the next row may open neither.
        QTest::newRow("opened by an allowed window") << "AYSE" << "01" << 1 << "ALTPENCERE" << true;
        QTest::newRow("opened by a hidden window") << "AYSE" << "01" << 3 << "ALTPENCERE" << false;
    }
    void procedureRights()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(int, unit);
        QFETCH(QString, procedure);
        QFETCH(bool, allowed);
        // Callers are kept for the whole class and not per MenuRights object, so the declaration
        // comes before the rights are asked. It is repeated for each data row.
        MenuRights::addCaller(QStringLiteral("ALTPENCERE"), QStringLiteral("TOISLEM"));
        QCOMPARE(MenuRights(login(name, status, unit)).allows(procedure), allowed);
    }

    // The term parameters open only to the privileged names after Ctrl+Alt+S, never to a
    // status merely because it sees the system menu; user administration stays with the
    // statuses that see it (its window checks the group itself); the classroom printout
    // follows the classroom list that opens it.
    void rightsOfGuardedItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("ctrlAltS");
        QTest::addColumn<bool>("parameters"); // SYSPAR
        QTest::addColumn<bool>("users");      // sifre
        QTest::addColumn<bool>("printout");   // DERSLIKDOKUM
        QTest::newRow("operator 00") << "OPER" << "00" << 0 << false << false << true << true;
        // The hot key makes no difference for an ordinary name: the expected values equal those of
        // the row above. For Q, the same key turns `parameters` from false to true.
        QTest::newRow("operator 00, Ctrl+Alt+S") << "OPER" << "00" << 0 << true << false << true << true;
        QTest::newRow("super 01, Ctrl+Alt+S") << "AYSE" << "01" << 0 << true << false << true << true;
        QTest::newRow("support 55") << "DESTEK" << "55" << 5 << false << false << false << true;
        QTest::newRow("support 55, Ctrl+Alt+S") << "DESTEK" << "55" << 5 << true << false << false << true;
        QTest::newRow("viewer 99") << "IZLE" << "99" << 0 << false << false << false << true;
        QTest::newRow("Q 01") << "Q" << "01" << 0 << false << false << true << true;
        QTest::newRow("Q 01, Ctrl+Alt+S") << "Q" << "01" << 0 << true << true << true << true;
        // The special name gains the term parameters through the key, but status 44 still keeps it
        // out of user administration, so the two rights are independent.
        QTest::newRow("N1 44, Ctrl+Alt+S") << "NBIR" << "44" << 42 << true << true << false << true;
        QTest::newRow("N2 55, Ctrl+Alt+S") << "NIKI" << "55" << 5 << true << true << false << true;
        // For status 33 and for an empty login the key must open nothing.
        QTest::newRow("student 33, Ctrl+Alt+S") << "OGRENCI" << "33" << 0 << true << false << false << false;
        QTest::newRow("no login values") << "" << "" << 0 << true << false << false << false;
    }
    void rightsOfGuardedItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(int, unit);
        QFETCH(bool, ctrlAltS);
        QFETCH(bool, parameters);
        QFETCH(bool, users);
        QFETCH(bool, printout);
        MenuRights::addCaller(QStringLiteral("DERSLIKDOKUM"), QStringLiteral("YENI")); // as the classroom module declares
        MenuRights r(login(name, status, unit));
        // The key acts on this object's state, so it has to come before the checks below.
        if (ctrlAltS)
            r.hotKey(HotKey::CtrlAltS);
        QCOMPARE(r.allows(QStringLiteral("SYSPAR")), parameters);
        // The procedure and its menu item must agree: if SYSPAR were allowed while PPARAM stayed
        // closed, or the reverse, the window and the registry would contradict each other.
        QCOMPARE(r.reachable(QStringLiteral("PPARAM")), parameters);
        QCOMPARE(r.allows(QStringLiteral("sifre")), users);
        QCOMPARE(r.allows(QStringLiteral("DERSLIKDOKUM")), printout);
        // Compared with the same column as DERSLIKDOKUM, because the printout has to be open
        // exactly when the list that declares it is.
        QCOMPARE(r.allows(QStringLiteral("YENI")), printout);
    }

    // A procedure opened only from another window follows that window's rights: the
    // identity list stays open to a user who sees the medical hub even with its own
    // menu items hidden.
    void callersOfTheNeighbours()
    {
        // Tests for membership, not equality, so further callers may be declared without breaking
        // this. The caller is what lets rights to TOISLEM carry over to KIMLIKANA, as the
        // ALTPENCERE rows show.
        QVERIFY(MenuRights::callersOf(QStringLiteral("KIMLIKANA")).contains(QStringLiteral("TOISLEM")));
        QVERIFY(MenuRights::callersOf(QStringLiteral("DISBELGE")).contains(QStringLiteral("DISIPLIN")));
        QVERIFY(MenuRights::callersOf(QStringLiteral("KISLLST")).contains(QStringLiteral("kislem")));
    }

    void everyEntryProcedureIsRegistered()
    {
        // Entry procedures the neighbouring subsystems provide to the frame and its windows.
        const QStringList neighbours = {
            "DAFVER", "DERSALDK", "DERSNOT", "EKLESIL", "WEBDERS", "yaktar", "tnottum", "WSINAV", "YAZOKULU", "yzkdis",
            "YDSINAVGIR", "CHANOT", "KOMDERS", "KOMITE", "TIPDERS", "KOMNOT", "KOMDNOT", "KOMSIN", "KOMDSIN", "MKOMNOT",
            "MKOMDNOT", "SLISTE", "STAJ", "STAJLST", "TSNFLST", "TBASLST", "TNOTAKT", "TOISLEM", "KIMLIKANA", "kislem",
            "MEZISL", "MEZKIM", "MEZNOT", "MEZUN", "MEZLST", "MEZDERS", "DIPLOMA", "DIPDOK", "IDIPDOK", "ODIPDOK",
            "DIPEKI", "ITRANS2YDIKEY", "ITRANS2Y", "IBNC2", "IBNC3", "KARNE4", "MEZTRAN1", "MEZTRANS", "MINGTRAN",
            "TRANS", "KARNE", "INGTRANS", "INGKARNE", "TTRANS", "MTTRANS", "TIPTDOK", "TIPTDOK1", "INTTRANS", "MINTTRA",
            "YTTRANS", "YTMEZ", "YTTRANS05", "OGRBELGE", "ASKERFRM", "USTYAZI", "SEVK", "DISBELGE", "DIPBELGE",
            "ILSKESME", "MEZBELG1", "MEZBELGE", "TMEZBEL", "TMEZBEL1", "BELGEDOK", "KIMDOK", "KIMKART", "D3KARNE",
            "DERSLST1", "KISLLST", "ADRDOK", "BASARI", "BASLST", "BOLBAS", "DAFLST", "DERSLST", "DERSTES", "DERSVER",
            "DERSYUK1", "ETIKET", "ETIKET1", "GSNFLST", "HATALST", "ISTCINS", "ISTYAB", "ISTYAS", "KAYKONT", "KAYKONT1",
            "KAYSIL1DOK", "KAYSILDOK", "KAYYAP", "KIMLST", "KRETOP", "MEZBAS", "MEZDAG", "MEZLISE", "OGRSAY",
            "RESIMBUL", "SNFBAS", "SNFLST", "SORGU", "SOSGUV", "SOYLST", "TESLST",
        };
        // The names the neighbours rely on are written out here instead of being read from the
        // code, so dropping one from the registration is noticed. A name that occurs in both lists
        // is simply checked twice.
        for (const QString &p : neighbours + frameProcedures())
            QVERIFY2(procedures().has(p), qPrintable(p));
        // This count has to be changed together with the list of frame procedures.
        QCOMPARE(frameProcedures().size(), 161);
        // The titles matter beyond the menus, because the notice for a pending procedure is built
        // from them.
        QCOMPARE(procedures().title(QStringLiteral("DERSNOT")), QStringLiteral("Ders ve Not İşlemleri"));
        QCOMPARE(procedures().title(QStringLiteral("ABD")), QStringLiteral("Anabilim Dalları"));
        QCOMPARE(procedures().title(QStringLiteral("tnottum")), QStringLiteral("Bağıl Değerlendir"));
        QCOMPARE(procedures().title(QStringLiteral("ITRANS2Y")), QStringLiteral("Yatay Transkript Dökümü"));
        // This one has a real implementation, while a placeholder such as DERSNOT is registered
        // but answers a call with a notice.
        QVERIFY(procedures().isAvailable(QStringLiteral("asciigoster")));
        // Each office-only pair must match the menu table. If its item no longer called the
        // procedure, the restriction would refer to a link that does not exist.
        for (const auto &[item, procedure] : officeOnlyItems)
            QVERIFY2(itemsCalling(QString::fromLatin1(procedure)).contains(QString::fromLatin1(item)), item);
    }

    // Registering again keeps a real procedure that replaced its placeholder.
    void registeringAgainKeepsRealProcedures()
    {
        // Status 00 may call ABD, so a failure further down can only come from the registration
        // and not from the rights.
        setLogin(QStringLiteral("OPER"), QStringLiteral("00"), 0);
        int runs = 0;
        procedures().add(QStringLiteral("ABD"), QStringLiteral("Anabilim Dalları"), [&](Context &, const QVariantList &) { ++runs; });
        registerFrameProcedures();
        QVERIFY(procedures().isAvailable(QStringLiteral("ABD")));
        // Had the second registration put the placeholder back, this call would return false,
        // leave runs at 0 and record a notice.
        QVERIFY(procedures().call(QStringLiteral("ABD")));
        QCOMPARE(runs, 1);
        QVERIFY(rec.texts().isEmpty());
    }

    void refusedCallDoesNotRun()
    {
        int runs = 0;
        procedures().add(QStringLiteral("OLIST"), QStringLiteral("Öğrenci Listesi"), [&](Context &, const QVariantList &) { ++runs; });
        setLogin(QStringLiteral("AYSE"), QStringLiteral("44"), 3);
        // Status 44 in unit 3 has no reachable item for OLIST. The call must return false before
        // the procedure starts, so runs stays 0 and the notice is the only trace.
        QVERIFY(!procedures().call(QStringLiteral("OLIST")));
        QCOMPARE(runs, 0);
        QCOMPARE(rec.texts(), QStringList{notAllowedNotice()});
        rec.clear();
        setLogin(QStringLiteral("OPER"), QStringLiteral("00"), 0);
        // The same procedure now runs for status 00, which shows that the refusal came from the
        // login and not from the registration.
        QVERIFY(procedures().call(QStringLiteral("OLIST")));
        QCOMPARE(runs, 1);
        QVERIFY(rec.texts().isEmpty());
    }

    void pendingCallShowsTheNotice()
    {
        setLogin(QStringLiteral("OPER"), QStringLiteral("00"), 0);
        // A pending call returns false just as a refused one does; only the recorded text tells
        // the two apart.
        QVERIFY(!procedures().call(QStringLiteral("DERSNOT")));
        QCOMPARE(rec.texts(), QStringList{notAvailableNotice(QStringLiteral("Ders ve Not İşlemleri"))});
    }

    // The session's rights follow the hot keys until the frame opens again.
    void sessionKeepsHotKeysUntilReset()
    {
        setLogin(QStringLiteral("AYSE"), QStringLiteral("44"), 3);
        QVERIFY(!MenuRights::session(ctx).allows(QStringLiteral("tnottum")));
        // session() hands out the shared rights themselves and not a copy, so the key pressed here
        // also counts for the registry call that follows.
        MenuRights::session(ctx).hotKey(HotKey::CtrlAltT);
        QVERIFY(!procedures().call(QStringLiteral("tnottum"))); // allowed, but not built yet
        // The notice for a pending procedure, not the one for a refusal, proves that the rights
        // check was passed.
        QCOMPARE(rec.texts(), QStringList{notAvailableNotice(QStringLiteral("Bağıl Değerlendir"))});
        // Set directly and not through setLogin, so resetSession is not called. The session must
        // notice by itself that the unit went from 3 to 4 and forget the hot key.
        ctx.kul.BIRKODU = 4; // other login values make fresh rights
        QVERIFY(!MenuRights::session(ctx).allows(QStringLiteral("tnottum")));
    }
};

QTEST_MAIN(TestMenuRights)
#include "test_menurights.moc"
