// The users' list "sifre", its form "sifreislem" and update routine SIFREUPD. A user is
// never deleted; the active flag turns the login away. Passwords are kept only as hashes:
// the form's password entry is masked, starts empty and, left empty on a change, keeps the
// stored hash.

#include "users.h"

#include "engine/listform.h"
#include "passwords.h"
#include "procedures.h"

namespace ogris::reference {

namespace {

struct Group {
    const char *name;
    const char *statu;
    bool noUnit;
};

// In the order the group list offers them.
const Group groups[] = {
    {"Operatör", "00", true},   {"Süper", "01", false},    {"Süper1", "02", false},  {"Yönetim", "88", true},
    {"Öğretim", "44", false},   {"Danışman", "45", false}, {"Destek", "55", false},  {"Destek1", "56", false},
    {"Sekreter", "77", false},  {"Sekreter1", "78", false}, {"İzleyici", "99", false}, {"Öğrenci", "33", false},
    {"Ekders", "98", false},
};

// The first four groups are given only by an operator.
constexpr int operatorOnlyGroups = 4;

const Group *findGroup(const QString &name)
{
    const QString n = rtrim(name);
    for (const Group &g : groups)
        if (n == QString::fromUtf8(g.name))
            return &g;
    return nullptr;
}

QString u8(const char *s) { return QString::fromUtf8(s); }

bool isOperator(const Context &c) { return c.kul.STATU == u"00"; }

// The units of the unit list: "NN-name"; a user of a unit sees only his own.
QList<engine::Choice> unitChoices(Context &c)
{
    QString sql = QStringLiteral("SELECT * FROM ogr.FAKULTE1");
    QVariantList binds;
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" WHERE BIRKODU = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY BIRKODU");
    QList<engine::Choice> out;
    db::Cursor cur = c.db->query(sql, binds);
    db::Record row(c.db->table(QStringLiteral("ogr.FAKULTE1")));
    const db::Column *held = c.db->table(QStringLiteral("ogr.KULLANICI12"))->column(QStringLiteral("BIRADI"));
    while (cur.next(row).ok()) {
        const QString text = (QStringLiteral("%1").arg(row.integer(QStringLiteral("BIRKODU")), 2, 10, QLatin1Char('0'))
                              + QLatin1Char('-') + row.text(QStringLiteral("BIRADI")))
                                 .left(53);
        out << engine::Choice{text, {text.left(held ? held->textWidth() : 49), row.integer(QStringLiteral("BIRKODU"))}};
    }
    return out;
}

} // namespace

QString statusOfGroup(const QString &group)
{
    const Group *g = findGroup(group);
    return g ? QString::fromLatin1(g->statu) : QString();
}

bool groupHasNoUnit(const QString &group)
{
    const Group *g = findGroup(group);
    return g && g->noUnit;
}

QStringList groupsFor(const QString &statu)
{
    QStringList out;
    const int from = statu == u"00" ? 0 : operatorOnlyGroups;
    for (int i = from; i < int(std::size(groups)); ++i)
        out << QString::fromUtf8(groups[i].name);
    return out;
}

void grubstatu(db::Record &row)
{
    const QString group = row.text(QStringLiteral("GRUBU"));
    row.set(QStringLiteral("STATU"), statusOfGroup(group));
    if (groupHasNoUnit(group))
        row.set(QStringLiteral("BIRKODU"), 0);
}

bool mayChangeUserRow(const QString &statu, const QString &rowGroup)
{
    if (statu == u"00")
        return true;
    if (statu != u"01")
        return false;
    // A row of a group he cannot give (an operator's among them) is not his to change.
    return !rtrim(rowGroup).isEmpty() ? groupsFor(statu).contains(rtrim(rowGroup)) : true;
}

QString passwordRuleMessage(const QString &typed)
{
    if (sifreuzunluk(typed) != 1)
        return u8("Yeni Şifreniz en az 8 an fazla 10 karakter olmakıdır...");
    if (sifrekarakter(typed) != 1)
        return u8("Şifreniz Sadece Rakam ve Harflerden Oluşmalıdır...");
    if (sifreharfrakam(typed) != 1)
        return u8("Şifrenizin tamamı Rakam veya Harflerden Oluşmamalı, her ikisinide içermelidir...");
    return {};
}

const engine::ListFormSpec &usersSpec()
{
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        using engine::Mode;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("sifre");
        s.formProcedure = QStringLiteral("sifreislem");
        s.table = QStringLiteral("ogr.KULLANICI12");
        s.list.window = QStringLiteral("SIFREIZLE");
        s.list.caption = u8("KULLANICI TANITMA İŞLEMLERİ  (sifre)");
        s.list.control = QStringLiteral("SIFRELISTE");
        s.list.columns = {{QStringLiteral("USERNAME"), 0, 0, u8("Kullanıcı")},
                     {QStringLiteral("ADI"), 0, 0, u8("Adı")},
                     {QStringLiteral("SOYADI"), 0, 0, u8("Soyadı")},
                     {QStringLiteral("GRUBU"), 0, 0, u8("Grubu")},
                     {QStringLiteral("STATU"), 0, 0, u8("Statüsü")},
                     {QStringLiteral("GOREVI"), 25, 0, u8("Görevi")},
                     {QStringLiteral("BIRKODU"), 0, 2, u8("Birim Kodu")},
                     {QStringLiteral("BIRADI"), 40, 0, u8("Birim Adı")}};
        for (const engine::ListColumn &col : s.list.columns)
            s.list.tabs << engine::SortTab{col.heading, {col.column}};
        s.list.tabs[0].caption = u8("Kullanıcı");
        s.list.tabs[4].caption = u8("Statüsü");
        s.list.counterText = u8("Kişi");
        s.list.offersDeletion = false;
        // Empty until "LİSTELE"; a user of a unit lists that unit's users only.
        s.list.search.buttonCaption = u8("LİSTELE");
        s.list.search.buttonName = QStringLiteral("LISTE");
        s.list.search.query = [](const Context &c, const QString &) -> std::optional<engine::ListQuery> {
            engine::ListQuery q{QStringLiteral("SELECT * FROM ogr.KULLANICI12"), {}};
            if (c.kul.BIRKODU > 0) {
                q.sql += QStringLiteral(" WHERE BIRKODU = ?");
                q.binds << c.kul.BIRKODU;
            }
            q.sql += QStringLiteral(" ORDER BY USRNAME");
            return q;
        };

        s.form.window = QStringLiteral("SIFREEKRAN");
        s.form.caption = QStringLiteral("KULLANICI KODLARI");
        // Who may change which field: an add opens the main fields; on a change the
        // operator has them all with the identity number, a super user all but the names
        // and the unit; everyone else only sees the row.
        const auto addOrOperator = [](const Context &c, Mode m, const db::Record &) { return m == Mode::Add || isOperator(c); };
        const auto addOrSuper = [](const Context &c, Mode m, const db::Record &) {
            return m == Mode::Add || c.kul.STATU == u"00" || c.kul.STATU == u"01";
        };
        const auto changeBySuper = [](const Context &c, Mode m, const db::Record &) {
            return m != Mode::Add && (c.kul.STATU == u"00" || c.kul.STATU == u"01");
        };
        FormField adi{u8("Adı"), {QStringLiteral("ADI")}};
        adi.help = u8("Adı Boş Geçmeyiniz...");
        adi.enabledIn = addOrOperator;
        FormField soyadi{u8("Soyadı"), {QStringLiteral("SOYADI")}};
        soyadi.help = u8("Soyadı Boş Geçmeyiniz...");
        soyadi.enabledIn = addOrOperator;
        FormField sicil{u8("Sicil No"), {QStringLiteral("SICILNO")}};
        sicil.help = u8("Sicil Noyu  Boş Geçmeyiniz...");
        sicil.enabledIn = addOrSuper;
        FormField name{u8("Kullanıcı Adı"), {QStringLiteral("USERNAME")}};
        name.help = u8("Kullanıcı Adını Boş Geçmeyiniz...");
        name.capitals = true; // kept in Turkish capitals, as the login matches them
        name.enabledIn = addOrOperator;
        FormField active{u8("Aktif"), {QStringLiteral("FLAG")}};
        active.kind = FormField::Check;
        active.options = {QStringLiteral("1"), QStringLiteral("0")};
        FormField tc{u8("Kimlik/PassNo"), {QStringLiteral("TC")}};
        tc.help = u8("Sicil Noyu  Boş Geçmeyiniz...");
        tc.enabledIn = changeBySuper;
        FormField password{u8("Şifre"), {QStringLiteral("SIFREADI")}};
        password.kind = FormField::Password;
        password.width = 10;
        password.help = u8("Şifreyi Boş Geçmeyiniz...");
        password.passwordRules = passwordRuleMessage;
        password.enabledIn = addOrSuper;
        FormField duty{u8("Görevi"), {QStringLiteral("GOREVI")}};
        duty.help = u8("Görevi Boş Geçmeyiniz...");
        duty.enabledIn = addOrSuper;
        FormField mail{u8("Eposta"), {QStringLiteral("EPOSTA")}};
        mail.help = u8("Görevi Boş Geçmeyiniz...");
        FormField group{u8("Grubu"), {QStringLiteral("GRUBU")}};
        group.kind = FormField::DropList;
        group.help = u8("Grubu Boş Geçmeyiniz...");
        group.enabledIn = addOrSuper;
        group.choices = [](Context &c) {
            QList<engine::Choice> out;
            for (const QString &g : groupsFor(c.kul.STATU))
                out << engine::Choice{g, {g}};
            return out;
        };
        FormField unit{u8("Birimi"), {QStringLiteral("BIRADI"), QStringLiteral("BIRKODU")}};
        unit.kind = FormField::DropList;
        unit.help = u8("Birimi Boş Geçmeyiniz...");
        unit.enabledIn = addOrOperator;
        unit.choices = unitChoices;
        FormField unitCode{u8("Birim Kodu"), {QStringLiteral("BIRKODU")}, 0, 2};
        unitCode.readOnly = true;
        FormField subUnit{u8("Çalıştığı Alt Birim"), {QStringLiteral("ALTBIRIM")}};
        subUnit.help = u8("Görevi Boş Geçmeyiniz...");
        s.form.fields = {adi, soyadi, sicil, name, active, tc, password, duty, mail, group, unit, unitCode, subUnit};

        // Rows of the groups a user cannot give open read-only, as every row does for a
        // user who is neither an operator nor a super user.
        s.form.hooks.viewOnly = [](const Context &c, Mode m, const db::Record &row) {
            return m != Mode::Add && !mayChangeUserRow(c.kul.STATU, row.text(QStringLiteral("GRUBU")));
        };
        s.form.unitCheck.column = QStringLiteral("BIRKODU");
        s.form.prepareNew = [](const Context &c, db::Record &row) {
            row.set(QStringLiteral("FLAG"), QStringLiteral("1"));
            if (c.kul.BIRKODU > 0)
                row.set(QStringLiteral("BIRKODU"), c.kul.BIRKODU);
        };
        s.form.hooks.validate = [](Context &, const db::Record &row, Mode) -> QString {
            const QString sicil = row.text(QStringLiteral("SICILNO")).trimmed();
            for (const QChar ch : sicil)
                if (ch < u'0' || ch > u'9')
                    return u8("Sicil numarası sayısal bir değer olarak girilmelidir...");
            if (statusOfGroup(row.text(QStringLiteral("GRUBU"))).isEmpty())
                return u8("Grubu Boş Geçmeyiniz...");
            return {};
        };

        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("sifre(SIFREUPD)");
        s.update.writerColumn = QStringLiteral("UKOD");
        // The status always follows the group, whatever was chosen after it.
        s.update.complete = [](Context &, Mode, db::Record &row) { grubstatu(row); };
        return s;
    }();
    return decl;
}

void registerUsers()
{
    procedures().add(QStringLiteral("sifre"), u8("Kullanıcı Tanıtma"),
                     [](Context &c, const QVariantList &) { engine::runList(c, usersSpec()); });
}

} // namespace ogris::reference
