// Connect test against loopback ports (listening, closed, full), reachability skip, system proxy.
#include "common/settings/internetprocs.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <vector>

namespace {

// A loopback TCP socket bound to a free port; listening when `backlog` >= 0.
struct LoopbackPort {
    int fd = -1;
    int port = 0;
    explicit LoopbackPort(int backlog) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        if (backlog >= 0)
            ::listen(fd, backlog);
    }
    ~LoopbackPort() { ::close(fd); }
};

} // namespace

TEST(InternetProcs, ListeningPortAnswersWithoutError) {
    LoopbackPort server(8);
    QString error = "old";
    EXPECT_TRUE(VerbindungTesten("127.0.0.1", server.port, 2000, &error));
    EXPECT_TRUE(error.isEmpty());
}

TEST(InternetProcs, ClosedPortIsARefusalNamedInTheErrorText) {
    int port;
    {
        LoopbackPort gone(-1); // bound, never listening: connects to it are refused
        port = gone.port;
    }
    QString error;
    EXPECT_TRUE(VerbindungTesten("127.0.0.1", port, 2000, &error)); // a refusal is an answer
    EXPECT_EQ(error, QString("Connect - Error no.%1").arg(ECONNREFUSED));
}

TEST(InternetProcs, HostThatIsNoAddressFails) {
    QString error;
    EXPECT_FALSE(VerbindungTesten("not.an.address", 80, 500, &error));
    EXPECT_TRUE(error.startsWith("Connect - Error no."));
    EXPECT_FALSE(VerbindungTesten("127.0.0.1", 70000, 500, &error));
}

TEST(InternetProcs, ConnectThatHangsEndsAtTheTimeLimit) {
    // A listener whose accept queue is full drops further connection requests, so the next
    // connect neither completes nor fails by itself.
    LoopbackPort server(0);
    std::vector<int> fillers;
    QString error;
    for (int i = 0; i < 4; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(server.port);
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(fd);
    }
    // The first request fills the queue once its connection is made; wait for that.
    pollfd erster{fillers.front(), POLLOUT, 0};
    ASSERT_EQ(::poll(&erster, 1, 60000), 1);
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(VerbindungTesten("127.0.0.1", server.port, 300, &error));
    const qint64 ms = t.elapsed();
    for (int fd : fillers)
        ::close(fd);
    if (error.isEmpty())
        GTEST_SKIP() << "this kernel accepted the connection despite the full queue";
    EXPECT_EQ(error, QString("Connect - Error no.%1").arg(ETIMEDOUT));
    // Ended by the limit of 300 ms, not by the system's own (two minutes of retries), however busy
    // the machine.
    EXPECT_GE(ms, 250);
    EXPECT_LT(ms, 60000);
}

TEST(InternetProcs, ReachabilityIsNotTestedInAnIntranet) {
    SetReachabilityAddress("0.0.0.0"); // would fail if it were tried
    EXPECT_TRUE(InternetErreichbar(true));
}

TEST(InternetProcs, SystemProxyComesFromTheEnvironment) {
    const char* names[] = {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY"};
    for (const char* n : names)
        qunsetenv(n);
    QString proxy;
    QStringList bypass;
    EXPECT_FALSE(QuerySystemProxy(proxy, bypass));
    EXPECT_TRUE(proxy.isEmpty());

    qputenv("http_proxy", "http://user:secret@proxy.local:3128/");
    qputenv("no_proxy", "localhost, .intern");
    EXPECT_TRUE(QuerySystemProxy(proxy, bypass));
    EXPECT_EQ(proxy, "proxy.local:3128");
    EXPECT_EQ(bypass, QStringList({"localhost", ".intern"}));

    qputenv("HTTPS_PROXY", "secure.local:8443");
    EXPECT_TRUE(QuerySystemProxy(proxy, bypass));
    EXPECT_EQ(proxy, "secure.local:8443");
    for (const char* n : names)
        qunsetenv(n);
}
