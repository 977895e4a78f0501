#include "OpcjeHosta.h"

#include <gtest/gtest.h>

TEST(OpcjeHosta, CommandLines) {
    struct Przypadek {
        QStringList argumenty;
        bool ok;
        QString dane;
        int jezyk;
        bool serwer;
    };
    const QString domyslny = domyslnyFolderDanych();
    const Przypadek przypadki[] = {
        {{}, true, domyslny, 0, false},
        {{"--data", "/tmp/x"}, true, "/tmp/x", 0, false},
        {{"--data=/tmp/y", "--lang", "EN"}, true, "/tmp/y", 2, false},
        {{"--lang", "pl", "--demo"}, true, domyslny, 1, false},
        {{"--lang", "de"}, false, {}, 0, false},
        {{"--db", "postgresql://tacho@db.local:5433/flota"}, true, domyslny, 0, true},
        {{"--db", "mysql://tacho@db.local/flota"}, false, {}, 0, false},
        {{"--db", "postgresql://tacho@db.local"}, false, {}, 0, false},
        {{"--unknown"}, false, {}, 0, false},
        {{"plik.png"}, false, {}, 0, false},
        {{"--data", ""}, false, {}, 0, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(qPrintable(p.argumenty.join(' ')));
        OpcjeHosta o;
        QString blad;
        const bool ok = parsujOpcjeHosta(QStringList{"tacho-host"} + p.argumenty, o, blad);
        EXPECT_EQ(ok, p.ok) << qPrintable(blad);
        if (!ok) {
            EXPECT_FALSE(blad.isEmpty());
            continue;
        }
        EXPECT_EQ(o.dane, p.dane);
        EXPECT_EQ(o.jezyk, p.jezyk);
        EXPECT_EQ(o.serwer, p.serwer);
        EXPECT_EQ(o.demo, p.argumenty.contains(QStringLiteral("--demo")));
    }
}

TEST(OpcjeHosta, ServerAddress) {
    host::ConnectionParams p;
    QString blad;
    ASSERT_TRUE(parsujAdresBazy("postgresql://tacho:tajne@db.local:5433/flota", p, blad));
    EXPECT_EQ(p.backend, host::Backend::PostgreSQL);
    EXPECT_EQ(p.host, "db.local");
    EXPECT_EQ(p.port, 5433);
    EXPECT_EQ(p.user, "tacho");
    EXPECT_EQ(p.password, "tajne");
    EXPECT_EQ(p.database, "flota");
    ASSERT_TRUE(parsujAdresBazy("postgresql://tacho@127.0.0.1/flota", p, blad));
    EXPECT_EQ(p.port, 5432);
}
