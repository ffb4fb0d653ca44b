// Crash test driver for the record store. `crash DIR ROUNDS SEED` forks a writer that rewrites one
// key in a loop and kills it with SIGKILL after a random delay, ROUNDS times; after every kill the
// key must hold the last value the writer reported as written or the one after it, never missing or
// damaged. `--unsafe` makes the writer replace the file by delete-then-create instead, to show that
// the check does catch a store that can lose its value.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/RecordStore.h"

namespace {

constexpr const char* kKey = "stampsLocationsAndType";
constexpr int kStickers = 300;  // a record of several KiB, so a write takes more than one syscall

engine::Value recordFor(int64_t n) {
    engine::ValueList stickers;
    for (int i = 0; i < kStickers; ++i) {
        engine::Value s;
        s.set("textureStamp", "stamp" + std::to_string(i % 23));
        s.set("stampX", n);
        s.set("stampY", int64_t(i));
        stickers.push_back(std::move(s));
    }
    return engine::Value(std::move(stickers));
}

// The generation number stored, -1 when the key is missing, -2 when it is there but not whole.
int64_t generationOf(const std::optional<engine::Value>& v) {
    if (!v) return -1;
    const auto& list = v->asList();
    if (!v->isList() || list.size() != size_t(kStickers)) return -2;
    const int64_t n = list[0]["stampX"].asInt(-2);
    for (int i = 0; i < kStickers; ++i)
        if (list[i]["stampX"].asInt(-3) != n || list[i]["stampY"].asInt(-3) != i) return -2;
    return n;
}

// Removes the temporaries ".tmp-KEY.PID.*" a killed writer left; whether there were any.
bool removeTemporariesOf(const std::string& dir, pid_t pid) {
    const std::string prefix = std::string(".tmp-") + kKey + "." + std::to_string(pid) + ".";
    bool any = false;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) != 0) continue;
            any = true;
            ::unlink((dir + "/" + e->d_name).c_str());
        }
        ::closedir(d);
    }
    return any;
}

void unsafeWrite(const std::string& dir, const engine::Value& value) {
    engine::Value record;
    record.set("value", value);
    const std::string bytes = record.toJson();
    const std::string path = dir + "/" + kKey;
    ::unlink(path.c_str());
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    // Two halves, as a buffered stream would flush them.
    ssize_t a = ::write(fd, bytes.data(), bytes.size() / 2);
    ssize_t b = ::write(fd, bytes.data() + bytes.size() / 2, bytes.size() - bytes.size() / 2);
    (void)a, (void)b;
    ::close(fd);
}

// Child: writes start+1, start+2, ... and reports each generation on the pipe once it is written.
[[noreturn]] void writer(const std::string& dir, int64_t start, int report, bool unsafe) {
    engine::RecordStore store(dir);
    for (int64_t n = start + 1;; ++n) {
        if (unsafe) unsafeWrite(dir, recordFor(n));
        else if (!store.write(kKey, recordFor(n))) _exit(3);
        if (::write(report, &n, sizeof n) != sizeof n) _exit(4);
    }
}

int crash(const std::string& dir, long rounds, unsigned seed, bool unsafe) {
    engine::RecordStore store(dir);
    if (!store.write(kKey, recordFor(0))) {
        std::fprintf(stderr, "cannot write into %s\n", dir.c_str());
        return 2;
    }
    std::mt19937 rng(seed);
    // Delays from nothing (killed while starting) to several writes long.
    std::uniform_int_distribution<int> delayUs(0, 4000);
    int64_t last = 0;
    long sawOld = 0, sawNew = 0, strayTemp = 0, failures = 0;
    for (long round = 0; round < rounds; ++round) {
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            ::close(fds[0]);
            writer(dir, last, fds[1], unsafe);
        }
        ::close(fds[1]);
        ::usleep(useconds_t(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "round %ld: the writer stopped by itself (status %d)\n", round, status);
            return 2;
        }
        int64_t n;
        while (::read(fds[0], &n, sizeof n) == sizeof n) last = n;
        ::close(fds[0]);

        // A temporary left behind means this kill landed inside a write; remove it so the next
        // round's count is its own.
        if (removeTemporariesOf(dir, pid)) ++strayTemp;
        const int64_t got = generationOf(engine::RecordStore(dir).read(kKey));
        if (got == last) {
            ++sawOld;
        } else if (got == last + 1) {
            ++sawNew;  // written, killed before it could report
            last = got;
        } else {
            ++failures;
            if (failures <= 5)
                std::fprintf(stderr, "round %ld: expected %lld or %lld, read %s\n", round, (long long)last,
                             (long long)last + 1,
                             got == -1 ? "missing" : got == -2 ? "damaged" : std::to_string(got).c_str());
            // Carry on from what is there so later rounds still test something.
            if (got >= 0) last = got;
            else if (!store.write(kKey, recordFor(last))) return 2;
        }
    }
    std::printf("{\"kills\":%ld,\"readOld\":%ld,\"readNew\":%ld,\"killedMidWrite\":%ld,\"generations\":%lld,"
                "\"failures\":%ld}\n",
                rounds, sawOld, sawNew, strayTemp, (long long)last, failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool unsafe = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unsafe") == 0) unsafe = true;
        else args.emplace_back(argv[i]);
    }
    if (args.size() != 4 || args[0] != "crash") {
        std::fprintf(stderr, "usage: storage_writer [--unsafe] crash DIR ROUNDS SEED\n");
        return 2;
    }
    return crash(args[1], std::atol(args[2].c_str()), unsigned(std::atol(args[3].c_str())), unsafe);
}
