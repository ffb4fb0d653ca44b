// HTTP GET on libcurl. One worker thread takes requests in order; each result is posted to the
// MainQueue. The peer is checked: HTTPS with certificate and host name verification, plain HTTP only
// to a loopback address (checked on the address actually connected to, not just the name), no
// redirect to anything but HTTPS, connect and total timeouts, and a body cap. The destructor aborts
// a transfer in progress and joins the worker, and nothing is posted after it returns.
#include <arpa/inet.h>
#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/Backends.h"
#include "engine/MainQueue.h"

namespace engine {
namespace {

constexpr size_t kMaxBody = 64 * 1024;
constexpr long kMaxRedirects = 3;

bool loopbackAddress(const std::string& ip) {
    in_addr v4{};
    if (inet_pton(AF_INET, ip.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, ip.c_str(), &v6) == 1) {
        static const unsigned char one[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        if (std::memcmp(v6.s6_addr, one, 16) == 0) return true;
        // ::ffff:127.x.x.x
        static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        return std::memcmp(v6.s6_addr, mapped, 12) == 0 && v6.s6_addr[12] == 127;
    }
    return false;
}

bool loopbackHost(std::string host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    for (auto& c : host) c = char(std::tolower(static_cast<unsigned char>(c)));
    return host == "localhost" || loopbackAddress(host);
}

// The scheme is https, or http to a loopback host; anything else is refused before connecting.
// With loopbackOnly the host must also be a loopback address written out, never a name.
bool allowedUrl(const std::string& url, bool loopbackOnly, bool& plain, std::string& why) {
    CURLU* u = curl_url();
    if (!u) return why = "out of memory", false;
    bool ok = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "bad address";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? scheme : "", h = host ? host : "";
        curl_free(scheme);
        curl_free(host);
        std::string bare = h.size() > 2 && h.front() == '[' && h.back() == ']' ? h.substr(1, h.size() - 2) : h;
        if (loopbackOnly && !loopbackAddress(bare)) {
            why = "offline: only addresses on this machine";
        } else if (s == "https") {
            ok = true;
            plain = false;
        } else if (s == "http" && loopbackHost(h)) {
            ok = true;
            plain = true;
        } else {
            why = "only https, or http to this machine";
        }
    }
    curl_url_cleanup(u);
    return ok;
}

bool cleanHeaderPart(const std::string& s) {
    for (char c : s)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

struct Request {
    std::string url;
    std::map<std::string, std::string> headers;
    std::function<void(HttpResult)> onDone;
};

struct Transfer {
    std::string body;
    bool tooLarge = false;
    bool plain = false;
    bool peerRefused = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > kMaxBody) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

// Runs once the connection is made, before the request is sent: plain HTTP must have reached a
// loopback address ("localhost" is not trusted to resolve to one).
int onConnected(void* user, char* primaryIp, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    if (t->plain && !loopbackAddress(primaryIp ? primaryIp : "")) {
        t->peerRefused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

HttpResult perform(const Request& r, const HttpLimits& limits, const std::atomic<bool>& stopping) {
    HttpResult result;
    Transfer t;
    t.stopping = &stopping;
    if (!allowedUrl(r.url, limits.loopbackOnly, t.plain, result.error)) return result;

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : r.headers) {
        if (name.empty() || !cleanHeaderPart(name) || !cleanHeaderPart(value) || name.find(':') != std::string::npos) {
            curl_slist_free_all(headers);
            result.error = "bad request header";
            return result;
        }
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    }

    CURL* c = curl_easy_init();
    if (!c) {
        curl_slist_free_all(headers);
        result.error = "out of memory";
        return result;
    }
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(kMaxBody));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, &t);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "otipele");

    CURLcode rc = curl_easy_perform(c);
    if (rc == CURLE_OK) {
        result.ok = true;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(t.body);
    } else if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        result.error = "body over 64 KiB";
    } else if (t.peerRefused) {
        result.error = "plain http to an address that is not this machine";
    } else {
        result.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    }
    curl_easy_cleanup(c);
    curl_slist_free_all(headers);
    return result;
}

class CurlHttp : public HttpService {
public:
    CurlHttp(MainQueue& queue, HttpLimits limits) : queue_(queue), limits_(limits) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        worker_ = std::thread([this] { run(); });
    }

    ~CurlHttp() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void get(const std::string& url, const std::map<std::string, std::string>& headers,
             std::function<void(HttpResult)> onDone) override {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back({url, headers, std::move(onDone)});
        }
        wake_.notify_one();
    }

private:
    void run() {
        for (;;) {
            Request r;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_.load() || !requests_.empty(); });
                if (stopping_) return;
                r = std::move(requests_.front());
                requests_.pop_front();
            }
            HttpResult result = perform(r, limits_, stopping_);
            // Checked under the lock so that no post can start once the destructor has begun.
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            if (r.onDone)
                queue_.post([done = std::move(r.onDone), result = std::move(result)]() mutable {
                    done(std::move(result));
                });
        }
    }

    MainQueue& queue_;
    const HttpLimits limits_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpService> makeCurlHttp(MainQueue& queue, HttpLimits limits) {
    return std::make_unique<CurlHttp>(queue, limits);
}

}  // namespace engine
