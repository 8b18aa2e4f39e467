/*
 * Makes the folders named by the settings one after another; a failure is noted with its reason
 * and does not keep the rest from being made.
 */
#include "settingsfolders.h"

#include "db/privatefiles.h"

#include <QDir>

namespace ogris {

QStringList makeSettingsFolders(const Settings &s)
{
    QStringList failed;
    for (const QString &folder : {s.bankFolder, s.exportFolder, s.photoFolder, s.placementPhotoFolder, s.placementFileFolder,
                                  s.extraPhotoFolder, s.localDataFolder, s.courseFilesFolder, s.imageFolder, s.workbookFolder}) {
        QString error;
        // A folder whose setting is empty is passed over and not reported as a failure.
        if (!folder.isEmpty() && !db::makePrivateFolder(folder, &error))
            failed << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(folder), error);
    }
    return failed;
}

} // namespace ogris
