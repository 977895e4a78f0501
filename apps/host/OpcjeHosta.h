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
#include <QTextStream>

#include <optional>

struct OpcjeHosta {
    QString dane;                // data folder
    bool serwer = false;         // --db given
    host::ConnectionParams baza; // the server when serwer is set
    int jezyk = 0;               // 0: the stored setting; 1 Polish, 2 English
    bool demo = false;           // --demo
};

// Parses the arguments (without the program name). Returns the exit status when the program
// is done already: 0 after --help or --version (text on out), 2 for a command line it cannot
// use (the message and the usage line on err). nullopt: go on with wynik.
std::optional<int> parsujOpcjeHosta(const QStringList& argumenty, OpcjeHosta& wynik,
                                    QTextStream& out, QTextStream& err);

// "postgresql://user[:password]@host[:port]/db" as connection parameters.
bool parsujAdresBazy(const QString& adres, host::ConnectionParams& wynik, QString& blad);
