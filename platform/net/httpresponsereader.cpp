// The response reader: head, then the body by its framing.
#include "platform/net/httpresponsereader.h"

namespace {

// Turns the bytes of one connection into a status, headers and body, however the bytes are cut up
// between calls. feed collects bytes in pending_ until headEnd finds the end of the head,
// parseHead fills status_ and headers_, and feed then picks the framing and hands what follows to
// bodyBytes. During a chunked body pending_ holds the unfinished line instead, so it has to be
// empty when the head is done. Complete and Malformed are final: no method leads out of them, so
// each response needs a fresh reader.
constexpr qsizetype kMaxHead = 256 * 1024;
constexpr qsizetype kMaxLine = 8 * 1024;

// A chunk size: hexadecimal digits (an extension after ";" ignored); -1 when it is none.
qint64 chunkSize(const QByteArray& line) {
    // "1A;x=y" leaves "1A", which gives 1 * 16 + 10 = 26.
    const QByteArray digits = line.left(line.indexOf(';') < 0 ? line.size() : line.indexOf(';')).trimmed();
    // Fifteen hexadecimal digits reach at most 2^60 - 1, so the sum below cannot overflow a
    // qint64.
    if (digits.isEmpty() || digits.size() > 15)
        return -1;
    qint64 size = 0;
    for (const char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0)
            return -1;
        size = size * 16 + d;
    }
    return size;
}

// The offset just behind the empty line that ends a head in `bytes`, or -1 while there is none.
// Empty lines before the status line are passed over.
qsizetype headEnd(const QByteArray& bytes) {
    qsizetype start = 0;
    bool seenLine = false;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0)
            return -1;
        // With an empty line "\n" at offset 0 there is no byte before it, hence the test lf >
        // start. "HTTP/1.1 200 OK\r\n\r\n" gives length 15, then 0, and the result 19.
        const qsizetype length = lf - start - (lf > start && bytes.at(lf - 1) == '\r' ? 1 : 0);
        if (length == 0 && seenLine)
            return lf + 1;
        if (length > 0)
            seenLine = true;
        start = lf + 1;
    }
    return -1;
}

} // namespace

// A missing header and one with an empty value both give an empty result, so feed treats an empty
// Content-Length as none.
QByteArray THttpResponseReader::header(const QByteArray& name) const {
    for (const auto& h : headers_)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool THttpResponseReader::parseHead(const QByteArray& head) {
    // An interim response may have filled these already; the head that follows must not inherit
    // its headers.
    headers_.clear();
    status_ = 0;
    bool first = true;
    for (QByteArray line : head.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (first) {
            first = false;
            // "HTTP/1.1 200 OK"
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() < 2 || !parts.at(0).startsWith("HTTP/") || parts.at(1).size() != 3)
                return false;
            bool ok = false;
            status_ = parts.at(1).toInt(&ok);
            if (!ok || status_ < 100)
                return false;
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        headers_.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return !first;
}

THttpResponseReader::State THttpResponseReader::feed(const QByteArray& bytes, QByteArray& body) {
    QByteArray rest = bytes;
    while (!rest.isEmpty() && (state_ == State::Head || state_ == State::Body)) {
        if (state_ == State::Body) {
            bodyBytes(rest, body);
            continue;
        }
        // The end of the head may be split between two calls, so the search covers everything
        // collected so far.
        pending_ += rest;
        rest.clear();
        const qsizetype end = headEnd(pending_);
        if (end < 0) {
            if (pending_.size() > kMaxHead)
                state_ = State::Malformed;
            break;
        }
        rest = pending_.mid(end);
        const QByteArray head = pending_.left(end);
        pending_.clear();
        if (!parseHead(head)) {
            state_ = State::Malformed;
            break;
        }
        if (status_ < 200 && status_ != 101)
            continue; // an interim response: the real one follows
        // These have no body whatever their headers say, so Content-Length is not looked at.
        if (status_ == 204 || status_ == 304 || status_ == 101) {
            framing_ = Framing::None;
            state_ = State::Complete;
        } else if (header("Transfer-Encoding").toLower().trimmed().endsWith("chunked")) {
            // Tested before Content-Length, so chunks win when both are present.
            framing_ = Framing::Chunked;
            chunkStep_ = ChunkStep::Size;
            state_ = State::Body;
        } else if (const QByteArray length = header("Content-Length"); !length.isEmpty()) {
            bool ok = false;
            remaining_ = length.toLongLong(&ok);
            if (!ok || remaining_ < 0) {
                state_ = State::Malformed;
                break;
            }
            framing_ = Framing::Length;
            announced_ = remaining_;
            // A zero length completes here, because without further bytes bodyBytes would not run.
            state_ = remaining_ == 0 ? State::Complete : State::Body;
        } else {
            framing_ = Framing::UntilClose;
            state_ = State::Body;
        }
    }
    return state_;
}

// Takes in all of `bytes` and leaves it empty on each path; feed loops while bytes are left in
// state Body and would not end otherwise.
void THttpResponseReader::bodyBytes(QByteArray& bytes, QByteArray& body) {
    switch (framing_) {
    case Framing::UntilClose:
        body += bytes;
        bytes.clear();
        return;
    case Framing::Length: {
        const qsizetype n = qsizetype(qMin<qint64>(remaining_, bytes.size()));
        body += bytes.left(n);
        bytes.clear(); // anything behind the announced length is not part of the response
        remaining_ -= n;
        if (remaining_ == 0)
            state_ = State::Complete;
        return;
    }
    case Framing::Chunked:
        break;
    case Framing::None:
        bytes.clear();
        return;
    }
    // Chunks are read in place: the bytes are never copied again for each chunk.
    qsizetype pos = 0;
    while (pos < bytes.size() && state_ == State::Body) {
        if (chunkStep_ == ChunkStep::Data) {
            const qsizetype n = qsizetype(qMin<qint64>(remaining_, bytes.size() - pos));
            body.append(bytes.constData() + pos, n);
            pos += n;
            remaining_ -= n;
            if (remaining_ == 0)
                chunkStep_ = ChunkStep::DataEnd;
            continue;
        }
        const qsizetype lf = bytes.indexOf('\n', pos);
        if (lf < 0) {
            pending_.append(bytes.constData() + pos, bytes.size() - pos);
            if (pending_.size() > kMaxLine)
                state_ = State::Malformed;
            break;
        }
        // Puts a line split between calls together: "1" kept from before and "A\r\n" now give
        // "1A".
        QByteArray line = pending_ + QByteArray(bytes.constData() + pos, lf - pos);
        pending_.clear();
        pos = lf + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() > kMaxLine) {
            state_ = State::Malformed;
            break;
        }
        switch (chunkStep_) {
        case ChunkStep::Size:
            remaining_ = chunkSize(line);
            if (remaining_ < 0)
                state_ = State::Malformed;
            else
                chunkStep_ = remaining_ == 0 ? ChunkStep::Trailer : ChunkStep::Data;
            break;
        case ChunkStep::DataEnd:
            // Chunk data must be followed directly by a line end, so anything else means that size
            // and data disagree.
            if (!line.isEmpty())
                state_ = State::Malformed;
            chunkStep_ = ChunkStep::Size;
            break;
        case ChunkStep::Trailer:
            if (line.isEmpty())
                state_ = State::Complete; // the last chunk and its (possibly empty) trailer
            break;
        case ChunkStep::Data:
            break;
        }
    }
    bytes.clear(); // what follows a complete response is not part of it
}

// The end of the connection completes a body without framing; a response cut off in Head or Body
// keeps that state, which tells the caller it is not whole.
THttpResponseReader::State THttpResponseReader::end() {
    if (state_ == State::Body && framing_ == Framing::UntilClose)
        state_ = State::Complete;
    return state_;
}
