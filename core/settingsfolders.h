#pragma once
// The folders of the settings (bank, export, photos, placement files ...) are made as the
// program makes its data folder: each and every missing folder above it 0700
// (db::makePrivateFolder); a folder that exists is left as it is. The folder of removable
// media is never made: it is there when the medium is.

#include "settings.h"

#include <QStringList>

namespace ogris {

// Makes the missing folders of `s`. Answers the folders that could not be made, each with
// its reason; the runs that need one of them still say that it is missing.
QStringList makeSettingsFolders(const Settings &s);

} // namespace ogris
