#pragma once
// The host application's command line:
//   tacho-host [--data DIR] [--db postgresql://user[:password]@host[:port]/db] [--lang pl|en]
//              [--demo]
// --data is the data folder (settings, images, and the SQLite database unless --db names a
// server); default "tacho" under the user's XDG data folder. --lang overrides the language
// setting (it is stored as the setting). A new SQLite database gets the demo fleet and charts;
// --demo also adds the demo charts to a database that holds no chart yet (the command-line
// demo's database).

#include "host/db/Connection.h"

#include <QString>
#include <QStringList>

struct OpcjeHosta {
    QString dane;                // data folder
    bool serwer = false;         // --db given
    host::ConnectionParams baza; // the server when serwer is set
    int jezyk = 0;               // 0: the stored setting; 1 Polish, 2 English
    bool demo = false;           // --demo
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
