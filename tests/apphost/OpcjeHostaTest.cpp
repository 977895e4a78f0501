#include "OpcjeHosta.h"
#include "host/HostContext.h"

#include <gtest/gtest.h>

TEST(OpcjeHosta, CommandLines) {
    struct Przypadek {
        QStringList argumenty;
        std::optional<int> koniec; // nullopt: the host starts
        QString dane;
        int jezyk;
        bool serwer;
    };
    const QString domyslny = host::DefaultDataFolder();
    const Przypadek przypadki[] = {
        {{}, std::nullopt, domyslny, 0, false},
        {{"--data", "/tmp/x"}, std::nullopt, "/tmp/x", 0, false},
        {{"--data=/tmp/y", "--lang", "EN"}, std::nullopt, "/tmp/y", 2, false},
        {{"--lang", "pl", "--demo"}, std::nullopt, domyslny, 1, false},
        {{"--db", "postgresql://tacho@db.local:5433/flota"}, std::nullopt, domyslny, 0, true},
        {{"--help"}, 0, {}, 0, false},
        {{"--lang", "de"}, 2, {}, 0, false},
        {{"--db", "mysql://tacho@db.local/flota"}, 2, {}, 0, false},
        {{"--db", "postgresql://tacho@db.local"}, 2, {}, 0, false},
        {{"--db", "postgresql://tacho@db.local/flota", "--demo"}, 2, {}, 0, false},
        {{"--unknown"}, 2, {}, 0, false},
        {{"plik.png"}, 2, {}, 0, false},
        {{"--data", ""}, 2, {}, 0, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(qPrintable(p.argumenty.join(' ')));
        OpcjeHosta o;
        QString tekst, bledy;
        QTextStream out(&tekst), err(&bledy);
        const std::optional<int> koniec = parsujOpcjeHosta(p.argumenty, o, out, err);
        EXPECT_EQ(koniec, p.koniec) << qPrintable(bledy);
        if (koniec == 2) {
            EXPECT_TRUE(bledy.contains("usage: tacho-host")) << qPrintable(bledy);
        }
        if (koniec == 0) {
            EXPECT_TRUE(tekst.contains("--data")) << qPrintable(tekst);
        }
        if (koniec) continue;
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
    // A refused address is named without its password.
    ASSERT_FALSE(parsujAdresBazy("postgresql://tacho:tajne@db.local", p, blad));
    EXPECT_TRUE(blad.contains("tacho@db.local")) << qPrintable(blad);
    EXPECT_FALSE(blad.contains("tajne")) << qPrintable(blad);
}
