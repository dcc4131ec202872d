// Reply handling and address rules of the client that need no server.
#include "common/dsp/dspconnect.h"
#include "common/base/htmlurl.h"
#include "common/base/textfile.h"

#include <gtest/gtest.h>

// Feeds fixed replies, addresses and settings to the client's text and address functions and
// compares the results, without opening a connection. Tables supply the inputs, and the tests that
// depend on earlier calls or stored state set it anew for each row. The last test has no literal
// results: it holds the streaming line counter against decoding and splitting the whole reply.
TEST(DspReplies, ReplyLogCutsAtBreaksAndDropsTags) {
    struct Case {
        QString reply;
        // Includes the "M" put in beforehand, so a row also shows that older entries survive. A
        // lone < or > stays as text, a <br> inside another tag makes no new line, and both a real
        // line break and the two characters \n vanish.
        QStringList log;
    } cases[] = {
        {"a -> <b>fett</b><br>zweite", {"M", "a -> fett", "zweite"}},
        {"x > y <b>z</b>", {"M", "x > y z"}},
        {"kein < Ende", {"M", "kein < Ende"}},
        {"eins\\nzwei\r\ndrei", {"M", "einszweidrei"}},
        {"Tag <über<br>zwei> Zeilen", {"M", "Tag  Zeilen"}},
    };
    for (const Case& c : cases) {
        TDSPConnect client;
        client.loged << "M";
        client.AppendReplyToLog(c.reply);
        EXPECT_EQ(client.loged, c.log) << c.reply.toStdString();
    }
}

TEST(DspReplies, VersionTanListAndUrlHelpers) {
    EXPECT_EQ(DspVersionFromReply("OK"), QString("6.0.?"));
    EXPECT_EQ(DspVersionFromReply("OK Ver:6.4"), QString("6.4"));
    EXPECT_EQ(DspVersionFromReply("DSP: OK Ver:7.1"), QString("7.1"));
    EXPECT_EQ(DspVersionFromReply(""), QString());
    // A reply without a known form is not turned into an empty string: here the text after the
    // first blank comes back.
    EXPECT_EQ(DspVersionFromReply("keine Ahnung 1.2"), QString("Ahnung 1.2"));

    EXPECT_EQ(TanListFromReply("tans tan\nA1;;;;x\nohne\nB2;;;;+y\n"), QString("A1\r\nB2\r\n"));
    // The heading alone is a valid empty list; only a reply without it gives "-error-", so callers
    // can tell the two apart.
    EXPECT_EQ(TanListFromReply("tans tan"), QString());
    EXPECT_EQ(TanListFromReply("Fehler\nA1;;;;x"), QString("-error-"));

    EXPECT_EQ(TDSPConnect::MakeUrlStr2("http://h/s.php", {}), QString("http://h/s.php"));
    EXPECT_EQ(TDSPConnect::MakeUrlStr2("http://h/s.php", {{"a", "1"}, {"b", "2"}}), QString("http://h/s.php?a=1&b=2"));
    EXPECT_TRUE(IsHttpUrl("https://dsp.example/edit/x"));
    EXPECT_FALSE(IsHttpUrl("javascript:alert(1)"));
    EXPECT_FALSE(IsHttpUrl("file:///etc/passwd"));
}

TEST(DspReplies, ConnectUrlAndScriptBaseFollowTheTlsSwitch) {
    struct Case {
        QString address;
        bool withoutTls;
        QString connect;
        QString phpIn;
        QString phpOut;
    } cases[] = {
        {"https://dsp.example/o/", true, "http://dsp.example/o/", "http://dsp.example/o/", "http://dsp.example/o/"},
        {"https://dsp.example/o/", false, "https://dsp.example/o/", "http://dsp.example/o/", "https://dsp.example/o/"},
        {"http://dsp.example/o/", true, "http://dsp.example/o/", "http://dsp.example/o/", "http://dsp.example/o/"},
        {"http://dsp.example/o/", false, "http://dsp.example/o/", "http://dsp.example/o/", "http://dsp.example/o/"},
    };
    for (const Case& c : cases) {
        TDSPConnect client;
        client.setSSLconnect(c.withoutTls);
        // Must come before SetPHPUrl: it stores the address that SetPHPUrl goes by. Rows two and
        // four differ only in that address, and the same http script base becomes https in row two
        // but stays http in row four.
        EXPECT_EQ(client.getConnectUrl(c.address), c.connect);
        // The stored address keeps its https even when the connection uses http.
        EXPECT_EQ(client.DSPInfo4().ServerAdresse, c.address);
        client.SetPHPUrl(c.phpIn);
        EXPECT_EQ(client.PHPUrl(), c.phpOut);
    }
}

TEST(DspReplies, FormImagesAndPictureTarget) {
    TDSPConnect client;
    struct Case {
        QString serverClass;
        bool tan;
        int replay;
        QString target;
    } cases[] = {{"z", false, 1, "data"}, {"v", false, 1, "web"}, {"v", true, 1, "data"},
                 {"v", false, 0, "data"}, {"p", true, 0, "web"},  {"", false, 0, "web"}};
    // One client serves all rows, so all three inputs are set each time. Class "v" gives "web"
    // only without TAN and with replay protection 1.
    for (const Case& c : cases) {
        client.DSPInfo4().selserverclass = c.serverClass;
        client.DSPInfo4().useTan = c.tan;
        client.DSPInfo4().replayprotect = c.replay;
        EXPECT_EQ(client.PictureTarget(), c.target) << c.serverClass.toStdString();
    }
}

// The registration check counts a reply's lines as it streams in; in whatever pieces it comes, the
// count and the first line are those of the whole reply decoded and split.
TEST(DspReplies, StreamedLineCountMatchesTheDecodedReply) {
    const QByteArray replies[] = {
        "",
        "nur eine Zeile",
        "! Speichern Sie\r\n1;2\r\n3;4\r\n",
        "Bitte Speichern%0A1\n2\n3",
        "kopf%0d%0Aa\r%0Ab%0Dc\n\n",
        "100%25 sicher%0Aa%0",
        "%%0Ax%zz%0",
        "erste %C3%A4 Zeile\rzweite\r\n",
    };
    for (const QByteArray& reply : replies) {
        const QStringList soll = SplitLines(UrlDecodePlus(QString::fromUtf8(reply)));
        // Small pieces split escapes and line ends between calls: in steps of 2, the first \r\n of
        // "! Speichern Sie\r\n1;2" falls apart, as 15 characters precede it. The size plus 1
        // delivers the reply whole.
        for (const qsizetype stueck : {qsizetype(1), qsizetype(2), qsizetype(5), reply.size() + 1}) {
            TReplyLineCounter z;
            for (qsizetype i = 0; i < reply.size(); i += stueck)
                z.take(reply.mid(i, stueck));
            EXPECT_EQ(z.lines(), soll.size()) << reply.constData() << " in pieces of " << stueck;
            // firstLine() is still encoded and is decoded only here, so a character such as %C3%A4
            // may arrive in pieces. value(0) yields an empty string if there is no line.
            EXPECT_EQ(UrlDecodePlus(QString::fromUtf8(z.firstLine())), soll.value(0)) << reply.constData();
        }
    }
}
