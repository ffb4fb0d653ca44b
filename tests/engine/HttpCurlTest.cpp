// The libcurl client against a real server on 127.0.0.1: what it sends, what it hands back on the
// main queue, and every way it must refuse or give up.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <signal.h>
#include <sys/wait.h>

#include "engine/Backends.h"
#include "engine/MainQueue.h"
#include "support/LoopbackServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::HttpResult;

// An empty result means the callback never ran, which a test can tell apart from a request that
// was answered with ok set to false.
struct Outcome {
    std::optional<HttpResult> result;
    double seconds = 0;
};

// Sends one GET and drains the queue (as the main loop would) until the result arrives.
Outcome fetch(engine::HttpService& http, engine::MainQueue& queue, const std::string& url,
              std::map<std::string, std::string> headers = {{"Content-Type", "application/json"}},
              double maxSeconds = 15) {
    Outcome out;
    const auto start = Clock::now();
    http.get(url, headers, [&](HttpResult r) { out.result = std::move(r); });
    // The callback runs inside drain(), on this thread, so out needs no lock. The time limit turns
    // a result that never comes into a failed assertion instead of a test that hangs.
    while (!out.result && std::chrono::duration<double>(Clock::now() - start).count() < maxSeconds) {
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return out;
}

class HttpCurlTest : public ::testing::Test {
protected:
    // The queue must be declared before the client: members are built in this order and destroyed
    // in reverse, so the queue exists when makeCurlHttp takes it and outlives the client that
    // posts to it.
    engine::MainQueue queue;
    std::unique_ptr<engine::HttpService> http = engine::makeCurlHttp(queue);
};

TEST_F(HttpCurlTest, GetsTheBodyWithTheHeaderAndDeliversItOnTheQueue) {
    LoopbackServer server(LoopbackServer::ok("\"1.0.6\""));
    bool ranEarly = false;
    http->get(server.url(), {{"Content-Type", "application/json"}}, [&](HttpResult) { ranEarly = true; });
    // Nothing drains the queue during this pause, so even a reply that has long arrived must not
    // have reached the callback.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(ranEarly) << "the result must wait for the main thread's drain";

    // This fetch drains the same queue, so the first request's callback may run here as well. That
    // is harmless, because ranEarly has already been checked.
    auto out = fetch(*http, queue, server.url());
    ASSERT_TRUE(out.result);
    EXPECT_TRUE(out.result->ok) << out.result->error;
    EXPECT_EQ(out.result->status, 200);
    EXPECT_EQ(out.result->body, "\"1.0.6\"");
    ASSERT_GE(server.requests().size(), 1u);
    // The server has seen the earlier request too, so the last one recorded is taken.
    const std::string req = server.requests().back();
    // rfind with position 0 matches only at the very start, which makes this a "starts with" check
    // on the request line.
    EXPECT_EQ(req.rfind("GET /version.json HTTP/1.1\r\n", 0), 0u) << req;
    // The line break on either side makes sure the header is a whole line of its own and not part
    // of a longer one.
    EXPECT_NE(req.find("\r\nContent-Type: application/json\r\n"), std::string::npos) << req;
}

TEST_F(HttpCurlTest, LocalhostByNameIsAllowed) {
    LoopbackServer server(LoopbackServer::ok("1"));
    auto out = fetch(*http, queue, "http://localhost:" + std::to_string(server.port()) + "/v");
    ASSERT_TRUE(out.result);
    EXPECT_TRUE(out.result->ok) << out.result->error;
    EXPECT_EQ(out.result->body, "1");
}

TEST_F(HttpCurlTest, AnErrorStatusStillReportsTheResponse) {
    LoopbackServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
    auto out = fetch(*http, queue, server.url());
    ASSERT_TRUE(out.result);
    // ok says that a response came back, not that the server was pleased with the request. A
    // caller that needs success must look at status as well.
    EXPECT_TRUE(out.result->ok);
    EXPECT_EQ(out.result->status, 404);
}

TEST_F(HttpCurlTest, BodiesAreCappedAt64KiB) {
    // The cap itself is allowed: 65536 bytes pass and 65537 fail.
    const std::string atCap(64 * 1024, 'x');
    const std::string farOver(1024 * 1024, 'x');
    struct Case {
        const char* what;
        std::string reply;
        bool ok;
    } cases[] = {
        {"exactly the cap", LoopbackServer::ok(atCap), true},
        {"one byte over, announced", LoopbackServer::ok(atCap + "x"), false},
        {"far over, announced", LoopbackServer::ok(farOver), false},
        // No length given: the cap must hold while reading, not only on the announcement.
        {"far over, unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + farOver, false},
    };
    for (const auto& c : cases) {
        LoopbackServer server(c.reply);
        auto out = fetch(*http, queue, server.url());
        ASSERT_TRUE(out.result) << c.what;
        EXPECT_EQ(out.result->ok, c.ok) << c.what << ": " << out.result->error;
        // A body over the cap is dropped whole. A caller never gets the first 64 KiB as if they
        // were the complete answer.
        if (c.ok) EXPECT_EQ(out.result->body.size(), atCap.size());
        else EXPECT_TRUE(out.result->body.empty()) << c.what;
    }
}

TEST_F(HttpCurlTest, ARefusedConnectionFailsQuickly) {
    auto out = fetch(*http, queue, "http://127.0.0.1:" + std::to_string(LoopbackServer::refusedPort()) + "/v");
    ASSERT_TRUE(out.result);
    EXPECT_FALSE(out.result->ok);
    EXPECT_FALSE(out.result->error.empty());
    EXPECT_LT(out.seconds, 2.0);
}

TEST_F(HttpCurlTest, AServerThatNeverAnswersIsGivenUpWithinTheTimeout) {
    LoopbackServer server("", LoopbackServer::Mode::Silent);
    // A separate client with short limits, so the test need not wait for the defaults. The lower
    // bound of 0.35 s lies above the 200 ms connect limit and a little under the 400 ms total, so
    // it shows which of the two ended the request and leaves some room for timer error.
    auto quick = engine::makeCurlHttp(queue, {.connectTimeoutMs = 200, .totalTimeoutMs = 400});
    auto out = fetch(*quick, queue, server.url());
    ASSERT_TRUE(out.result);
    EXPECT_FALSE(out.result->ok);
    EXPECT_GT(out.seconds, 0.35);  // the total timeout, not an instant failure
    EXPECT_LT(out.seconds, 3.0);
}

TEST_F(HttpCurlTest, OfflineItReachesOnlyAddressesOnThisMachine) {
    // The server is up the whole time and one of the names below carries its real port, so an
    // empty request list means the client refused, not that there was nobody to reach.
    LoopbackServer server(LoopbackServer::ok("1"));
    auto offline = engine::makeCurlHttp(queue, {.loopbackOnly = true});
    const std::string names[] = {"https://example.com/v.json", "https://localhost:1/v",
                                 "http://localhost:" + std::to_string(server.port())};
    for (const auto& url : names) {
        auto out = fetch(*offline, queue, url);
        ASSERT_TRUE(out.result) << url;
        EXPECT_FALSE(out.result->ok) << url;
        // The word "offline" tells this refusal from an ordinary network error. The localhost:1
        // address would most likely fail anyway, so ok being false proves little there.
        EXPECT_NE(out.result->error.find("offline"), std::string::npos) << url << ": " << out.result->error;
        EXPECT_LT(out.seconds, 1.0) << url << " must fail before any lookup";
    }
    EXPECT_TRUE(server.requests().empty());
    // The same client and the same server, now by the server's own address: this goes through, so
    // the refusals above come from the form of the address.
    auto out = fetch(*offline, queue, server.url());
    ASSERT_TRUE(out.result);
    EXPECT_TRUE(out.result->ok) << out.result->error;
}

TEST_F(HttpCurlTest, RefusesUnsafeAddressesWithoutSendingAnything) {
    LoopbackServer server(LoopbackServer::ok("1"));
    const std::string port = std::to_string(server.port());
    // The ftp and gopher entries carry the live server's port, so a client that tried them would
    // leave a trace in requests(). Malformed and empty addresses must still deliver a failed
    // result, because a caller waiting for its callback would otherwise wait forever.
    const std::string refused[] = {
        "http://example.com/version.json",        // plain http off this machine
        "http://127.0.0.1.example.com:" + port,   // looks local, is not
        "http://10.0.0.1:" + port + "/",
        "ftp://127.0.0.1:" + port + "/",
        "file:///etc/passwd",
        "gopher://127.0.0.1:" + port + "/",
        "not an address",
        "",
    };
    for (const auto& url : refused) {
        auto out = fetch(*http, queue, url);
        ASSERT_TRUE(out.result) << url;
        EXPECT_FALSE(out.result->ok) << url;
        EXPECT_LT(out.seconds, 1.0) << url;
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpCurlTest, HeadersWithLineBreaksAreRefused) {
    LoopbackServer server(LoopbackServer::ok("1"));
    // Passed on as it is, the line break would end the Content-Type header and start a second one,
    // X-Injected, that the caller never named.
    auto out = fetch(*http, queue, server.url(), {{"Content-Type", "application/json\r\nX-Injected: 1"}});
    ASSERT_TRUE(out.result);
    EXPECT_FALSE(out.result->ok);
    // A colon ends the name in a header line, so "Bad:Name" would arrive as a header "Bad" with a
    // different value.
    out = fetch(*http, queue, server.url(), {{"Bad:Name", "x"}});
    ASSERT_TRUE(out.result);
    EXPECT_FALSE(out.result->ok);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpCurlTest, RedirectsToPlainHttpAreNotFollowed) {
    // The target is ready to answer, so its empty request list shows that the redirect was not
    // followed rather than that it led nowhere.
    LoopbackServer target(LoopbackServer::ok("\"9.9.9\""));
    LoopbackServer redirector("HTTP/1.1 302 Found\r\nLocation: " + target.url() +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    auto out = fetch(*http, queue, redirector.url());
    ASSERT_TRUE(out.result);
    // Unlike the 404 above, which is handed back as a response, a redirect the client will not
    // follow counts as a failure.
    EXPECT_FALSE(out.result->ok);
    EXPECT_TRUE(target.requests().empty());
}

TEST_F(HttpCurlTest, RequestsAreServedInOrder) {
    LoopbackServer a(LoopbackServer::ok("\"a\"")), b(LoopbackServer::ok("\"b\""));
    std::vector<std::string> got;
    // Both callbacks run in the drain() below, on this thread, so they can append to one vector
    // without a lock, and its order is the order of delivery.
    http->get(a.url(), {}, [&](HttpResult r) { got.push_back(r.body); });
    http->get(b.url(), {}, [&](HttpResult r) { got.push_back(r.body); });
    const auto start = Clock::now();
    while (got.size() < 2 && Clock::now() - start < std::chrono::seconds(10)) {
        queue.drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(got, (std::vector<std::string>{"\"a\"", "\"b\""}));
}

// A TLS server whose certificate no authority signed: the client must refuse to talk to it.
TEST_F(HttpCurlTest, HttpsWithAnUntrustedCertificateFails) {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl";
    char tmpl[] = "/tmp/otipele-tls-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable array, and dir may be
    // copied from it only after the call.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    // -x509 makes the certificate sign itself, so no authority vouches for it. -nodes leaves the
    // key without a passphrase, which the server would otherwise stop to ask for.
    const std::string made = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + dir +
                             "/key.pem -out " + dir + "/cert.pem >/dev/null 2>&1";
    ASSERT_EQ(std::system(made.c_str()), 0);
    const int port = LoopbackServer::refusedPort();
    pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        const std::string accept = "127.0.0.1:" + std::to_string(port);
        execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
               (dir + "/cert.pem").c_str(), "-key", (dir + "/key.pem").c_str(), nullptr);
        // Reached only if execlp fails. _exit ends the child at once, without running the exit
        // handlers and buffer flushes it copied from the test process.
        _exit(127);
    }
    // Wait until it listens.
    bool up = false;
    for (int i = 0; i < 200 && !up; ++i) {
        // Each try gets a new socket, since one whose connect failed cannot be counted on for
        // another attempt. 200 tries with pauses of 20 ms give openssl about four seconds to
        // start.
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        up = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        close(fd);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (up) {
        auto out = fetch(*http, queue, "https://127.0.0.1:" + std::to_string(port) + "/");
        ASSERT_TRUE(out.result);
        EXPECT_FALSE(out.result->ok);
        // The message must name the certificate, so that a dropped connection or a timeout does
        // not pass for the refusal meant here.
        EXPECT_NE(out.result->error.find("certificate"), std::string::npos) << out.result->error;
    }
    kill(pid, SIGKILL);
    // Collects the killed child, which would otherwise stay behind as a zombie while the tests run
    // on.
    waitpid(pid, nullptr, 0);
    std::system(("rm -rf " + dir).c_str());
    // Checked last because a failed ASSERT leaves the test at once: any earlier, a server that did
    // not start would leave its process and the temporary directory behind.
    ASSERT_TRUE(up) << "openssl s_server did not start";
}

TEST(HttpCurlShutdown, DestroyingTheClientMidTransferIsPromptAndPostsNothing) {
    LoopbackServer server("", LoopbackServer::Mode::Silent);
    engine::MainQueue queue;
    auto http = engine::makeCurlHttp(queue);
    bool called = false;
    http->get(server.url(), {}, [&](HttpResult) { called = true; });
    http->get(server.url(), {}, [&](HttpResult) { called = true; });  // still queued
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Exactly one request at the server shows both halves of the setup: the first was sent, and
    // the second waits behind it because the client handles one at a time.
    ASSERT_EQ(server.requests().size(), 1u);  // the first is in flight
    const auto start = Clock::now();
    http.reset();
    // The server never answers, so a destructor that waited for the transfer to end by itself
    // would take as long as the client's timeout.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 2.5);
    // Anything the client had posted, for either request, would run now. The callbacks must stay
    // silent because their owner may be gone by the time a client is destroyed.
    queue.drain();
    EXPECT_FALSE(called);
}

}  // namespace
