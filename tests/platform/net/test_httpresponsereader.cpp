// The response reader on whole and cut-off responses of every framing, with the bytes arriving at
// once, one by one and split at every place: a body is complete only when its framing says so.
#include "platform/net/httpresponsereader.h"

#include <gtest/gtest.h>

namespace {

using State = THttpResponseReader::State;

// One response and what the reader must make of it. A response that breaks off keeps the state it
// stopped in, Head or Body; the status stays 0 as long as the head is incomplete.
struct Case {
    const char* name;
    QByteArray bytes;
    State state; // after the connection ended
    int status;
    QByteArray body;
};

// Feeds `bytes` in the pieces that `cuts` marks, then ends the connection.
State read(const QByteArray& bytes, const QList<qsizetype>& cuts, THttpResponseReader& reader,
           QByteArray& body) {
    // Start of the next piece. The cuts must ascend and lie inside the bytes: "hallo" with the
    // single cut 2 is fed as "ha" and "llo".
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        reader.feed(bytes.mid(from, cut - from), body);
        from = cut;
    }
    reader.feed(bytes.mid(from), body);
    // Only the end of the connection completes a body without a length or chunks, so the state is
    // taken from here and not after the last piece.
    return reader.end();
}

} // namespace

TEST(HttpResponseReader, BodyIsCompleteOnlyWhenItsFramingSaysSo) {
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 3f announces 63 bytes, of which 13 arrive, so the reader stays
    // in Body. An extension such as ";x=y" is skipped, and a chunked body is complete only after
    // the empty line that ends the trailer.
    const Case cases[] = {
        {"chunks with an extension and a trailer",
         chunked + "4;x=y\r\nWiki\r\n5\r\npedia\r\n0\r\nX-T: 1\r\n\r\n", State::Complete, 200, "Wikipedia"},
        {"chunk cut inside its data", chunked + "3f\r\nabgeschnitten", State::Body, 200, "abgeschnitten"},
        {"last chunk missing", chunked + "4\r\nWiki\r\n", State::Body, 200, "Wiki"},
        {"trailer not ended", chunked + "4\r\nWiki\r\n0\r\n", State::Body, 200, "Wiki"},
        {"bad chunk size", chunked + "zz\r\nWiki\r\n0\r\n\r\n", State::Malformed, 200, ""},
        {"announced length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhallo", State::Complete, 200,
         "hallo"},
        {"bytes behind the announced length are not the body",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokmehr", State::Complete, 200, "ok"},
        {"shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 102\r\n\r\nzu kurz", State::Body, 200,
         "zu kurz"},
        {"bad length", "HTTP/1.1 200 OK\r\nContent-Length: -3\r\n\r\nabc", State::Malformed, 200, ""},
        {"body up to the end of the connection", "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nbis zum Ende",
         State::Complete, 200, "bis zum Ende"},
        {"interim response before the real one",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nweg!",
         State::Complete, 404, "weg!"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", State::Complete, 204, ""},
        {"lines ended by LF alone", "HTTP/1.1 302 Found\nLocation: /a\nContent-Length: 0\n\n",
         State::Complete, 302, ""},
        {"head cut off", "HTTP/1.1 200 OK\r\nContent-Le", State::Head, 0, ""},
        {"nothing at all", "", State::Head, 0, ""},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", State::Malformed, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one empty list of cuts, which feeds the whole response at once.
        QList<QList<qsizetype>> splits = {{}};
        QList<qsizetype> single;
        // A response of n bytes is cut once at each of its n-1 inner places; with the whole and
        // the byte-by-byte run, 5 bytes are read in 6 ways. The empty response gets no cuts.
        for (qsizetype i = 1; i < c.bytes.size(); ++i) {
            splits.append(QList<qsizetype>{i});
            single.append(i);
        }
        splits.append(single);
        for (const QList<qsizetype>& cuts : splits) {
            THttpResponseReader reader;
            QByteArray body;
            const State state = read(c.bytes, cuts, reader, body);
            // Stops at the first wrong state and names the cuts; value(0) gives 0 when there are
            // none.
            ASSERT_EQ(state, c.state)
                << "pieces cut at " << cuts.size() << " places, first " << cuts.value(0);
            // For a malformed response only the state counts; the status and body in the table are
            // not compared.
            if (state == State::Malformed)
                continue;
            EXPECT_EQ(reader.status(), c.status);
            EXPECT_EQ(body, c.body);
        }
    }
}

TEST(HttpResponseReader, HeadersAreFoundByAnyCase) {
    THttpResponseReader reader;
    QByteArray body;
    reader.feed(
        "HTTP/1.1 301 Moved\r\nlocation:  /neu?a=1 \r\nContent-Type: text/plain\r\nContent-Length: 0\r\n\r\n",
        body);
    // Complete without a call to end(), because a length of 0 finishes the response with its head.
    EXPECT_EQ(reader.state(), State::Complete);
    // The name matches although it was sent in lower case, and the spaces around the value are
    // gone.
    EXPECT_EQ(reader.header("Location"), QByteArray("/neu?a=1"));
    EXPECT_EQ(reader.header("content-type"), QByteArray("text/plain"));
    EXPECT_TRUE(reader.header("Set-Cookie").isEmpty());
}
