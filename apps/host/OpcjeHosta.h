#pragma once
// The host application's command line:
//   tacho-host [--data DIR] [--db postgresql://user[:password]@host[:port]/db] [--lang pl|en]
// --data is the data folder (settings, images, and the SQLite database unless --db names a
// server); default "tacho" under the user's XDG data folder. --lang overrides the language
// setting for this run.

#include "host/db/Connection.h"

#include <QString>
#include <QStringList>

struct OpcjeHosta {
    QString dane;                // data folder
    bool serwer = false;         // --db given
    host::ConnectionParams baza; // the server when serwer is set
    int jezyk = 0;               // 0: the stored setting; 1 Polish, 2 English
};

// Parses arguments (argv[0] first, as QCoreApplication::arguments gives them). Returns false
// with a message for the user on a command line it cannot use; --help and --version are
// answered by the caller through pomoc.
bool parsujOpcjeHosta(const QStringList& argumenty, OpcjeHosta& wynik, QString& blad,
                      QString* pomoc = nullptr);

// "postgresql://user[:password]@host[:port]/db" as connection parameters.
bool parsujAdresBazy(const QString& adres, host::ConnectionParams& wynik, QString& blad);

// The data folder when --data is not given.
QString domyslnyFolderDanych();
