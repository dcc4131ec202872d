// Reads an HTTP/1.x response from the bytes of its connection as they come: the status line and
// headers (interim 1xx responses skipped), then the body by its framing: chunks up to the last
// chunk and its trailer, else the announced Content-Length, else everything up to the end of the
// connection. A connection that ends before the framing says the body is complete leaves the
// response incomplete, however much of it came.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>

class THttpResponseReader {
public:
    enum class State { Head, Body, Complete, Malformed };

    // Takes the next bytes of the connection and appends the body bytes among them to `body`.
    // Returns the state after them; bytes after a complete response are ignored.
    State feed(const QByteArray& bytes, QByteArray& body);
    // The connection ended. Returns the final state: Complete only when the response was whole
    // (or its body is the kind that runs to the end of the connection).
    State end();

    State state() const { return state_; }
    // After the head: the status code and the value of a header (first of that name, any case).
    int status() const { return status_; }
    QByteArray header(const QByteArray& name) const;
    // The body length the head announced; -1 when it announced none (chunks, or up to the end).
    qint64 contentLength() const { return framing_ == Framing::Length ? announced_ : -1; }

private:
    enum class Framing { None, Length, Chunked, UntilClose };
    enum class ChunkStep { Size, Data, DataEnd, Trailer };

    bool parseHead(const QByteArray& head);
    void bodyBytes(QByteArray& bytes, QByteArray& body);

    State state_ = State::Head;
    QByteArray pending_; // bytes not yet consumed (head, or a chunk line)
    int status_ = 0;
    QList<QPair<QByteArray, QByteArray>> headers_;
    Framing framing_ = Framing::None;
    qint64 remaining_ = 0; // of the body (Length) or of the current chunk (Chunked)
    qint64 announced_ = 0; // the body length of a Content-Length
    ChunkStep chunkStep_ = ChunkStep::Size;
};
