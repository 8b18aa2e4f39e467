/*
 * Makes folders and files that only their owner can open, giving the mode at creation and setting
 * it again afterwards. Failures go through fail(), so a caller may leave out `error`. Only
 * writePrivateFile() narrows a path it finds already there; the other two accept it as it is.
 */
#include "privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace ogris::db {

namespace {
constexpr QFile::Permissions ownerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions ownerFile = QFile::ReadOwner | QFile::WriteOwner;

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

bool makePrivateFolder(const QString &path, QString *error)
{
    QString p = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs to the nearest existing folder; prepending puts the outermost first, so that each
    // mkdir finds its parent. With only /a there, /a/b/c gives /a/b, then /a/b/c.
    while (!QFileInfo::exists(p)) {
        missing.prepend(p);
        const QString up = QFileInfo(p).path();
        // The root is its own parent, so the climb ends there.
        if (up == p)
            break;
        p = up;
    }
    for (const QString &folder : std::as_const(missing)) {
        // The mode given to mkdir is narrowed by the umask only; setting it afterwards
        // makes it exact.
        if (!QDir().mkdir(folder, ownerFolder) && !QFileInfo(folder).isDir())
            return fail(error, QStringLiteral("cannot create the folder %1").arg(folder));
        QFile::setPermissions(folder, ownerFolder);
    }
    return true;
}

bool makePrivateFile(const QString &path, QString *error)
{
    if (QFileInfo::exists(path))
        return true;
    QFile f(path);
    // NewOnly refuses a file made since the check above; such a file counts as success and is not
    // emptied.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerFile))
        return QFileInfo::exists(path) || fail(error, QStringLiteral("%1: %2").arg(path, f.errorString()));
    f.setPermissions(ownerFile);
    return true;
}

bool writePrivateFile(const QString &path, const QByteArray &text, QString *error)
{
    // A new file is made 0600 from the start; an old one is first narrowed, then replaced.
    if (QFileInfo::exists(path) && !QFile::setPermissions(path, ownerFile))
        return fail(error, QStringLiteral("%1: cannot set its permissions").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerFile))
        return fail(error, QStringLiteral("%1: %2").arg(path, f.errorString()));
    f.setPermissions(ownerFile);
    // flush() brings out a write error that the buffer would otherwise hide until closing.
    if (f.write(text) != text.size() || !f.flush())
        return fail(error, QStringLiteral("%1: %2").arg(path, f.errorString()));
    return true;
}

} // namespace ogris::db
