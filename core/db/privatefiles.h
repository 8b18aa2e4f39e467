#pragma once
// Folders and files the program creates for its own data (the embedded database, the
// file of generated passwords) are its user's alone: folders 0700, files 0600, whatever
// the umask. Nothing here changes the umask, so files written for other people (exports)
// keep the user's own permissions.

#include <QString>

namespace ogris::db {

// Creates the folder and every missing folder above it with mode 0700; folders that
// exist are left as they are. False (with the reason in *error) when one cannot be made.
bool makePrivateFolder(const QString &path, QString *error = nullptr);

// Creates an empty file with mode 0600 when it does not exist yet. False when it could
// not be created.
bool makePrivateFile(const QString &path, QString *error = nullptr);

// Writes the text into a new or replaced file of mode 0600: the text never sits in a
// file others could read.
bool writePrivateFile(const QString &path, const QByteArray &text, QString *error = nullptr);

} // namespace ogris::db
