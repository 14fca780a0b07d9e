#include "guarded_page.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace wb::dicstore {

namespace {

// The pages mapped here: each place holds a page's address, with kLostBit set once a fault
// replaced the page by zeros; 0 is a free place. The signal handler reads the table, so it is
// a fixed array of lock-free atomics: no lock, no allocation.
constexpr std::size_t kPlaces = 1024;
constexpr std::uintptr_t kLostBit = 1;
std::atomic<std::uintptr_t> gPlaces[kPlaces];
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);

std::size_t gPageSize = 4096;
struct sigaction gPrevious {};

bool sentByProcess(const siginfo_t* info) { return info->si_code <= 0; }

// A fault that is not ours goes where it would have gone without us: the handler that was
// installed before, or the default action.
void chain(int sig, siginfo_t* info, void* context) {
    const auto handler = gPrevious.sa_handler;
    if (handler == SIG_IGN && sentByProcess(info)) return;  // a fault cannot be ignored
    if (handler != SIG_DFL && handler != SIG_IGN) {
        if (gPrevious.sa_flags & SA_SIGINFO)
            gPrevious.sa_sigaction(sig, info, context);
        else
            handler(sig);
        return;
    }
    // The default action: put it back. A fault comes again as the load runs again; a signal
    // sent by a process is sent again (it stays pending until this handler returns).
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    if (sentByProcess(info)) ::raise(sig);
}

void onBusError(int sig, siginfo_t* info, void* context) {
    if (!sentByProcess(info)) {
        const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
        for (auto& place : gPlaces) {
            const std::uintptr_t page = place.load(std::memory_order_acquire) & ~kLostBit;
            if (page == 0 || at - page >= gPageSize) continue;
            // The file was cut below this page: zeros take its place (mmap is safe in a
            // signal handler) and the load that faulted runs again.
            const int saved = errno;
            void* zeros = ::mmap(reinterpret_cast<void*>(page), gPageSize, PROT_READ,
                                 MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            errno = saved;
            if (zeros != reinterpret_cast<void*>(page)) break;
            place.store(page | kLostBit, std::memory_order_release);
            return;
        }
    }
    chain(sig, info, context);
}

bool installHandler() {
    const long size = ::sysconf(_SC_PAGESIZE);
    if (size > 0) gPageSize = static_cast<std::size_t>(size);
    struct sigaction sa {};
    sa.sa_sigaction = onBusError;
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&sa.sa_mask);
    return ::sigaction(SIGBUS, &sa, &gPrevious) == 0;
}

std::atomic<std::uintptr_t>* placeOf(const void* page) {
    const auto at = reinterpret_cast<std::uintptr_t>(page);
    for (auto& place : gPlaces)
        if ((place.load(std::memory_order_acquire) & ~kLostBit) == at) return &place;
    return nullptr;
}

}  // namespace

void* mapGuardedPage(int fd, std::size_t length) {
    static const bool installed = installHandler();
    if (!installed || length == 0 || length > gPageSize) return nullptr;
    void* m = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED) return nullptr;
    const auto page = reinterpret_cast<std::uintptr_t>(m);
    for (auto& place : gPlaces) {
        std::uintptr_t free = 0;
        if (place.compare_exchange_strong(free, page, std::memory_order_acq_rel)) return m;
    }
    ::munmap(m, length);
    return nullptr;
}

void unmapGuardedPage(void* page, std::size_t length) {
    if (!page) return;
    // The place is freed first: once the page is unmapped, its address may be mapped again by
    // anyone, and the handler must not touch it.
    if (auto* place = placeOf(page)) place->store(0, std::memory_order_release);
    ::munmap(page, length);
}

bool guardedPageLost(const void* page) {
    const auto* place = page ? placeOf(page) : nullptr;
    return place && (place->load(std::memory_order_acquire) & kLostBit) != 0;
}

std::size_t guardedPageCount() {
    std::size_t n = 0;
    for (const auto& place : gPlaces)
        if (place.load(std::memory_order_acquire) != 0) ++n;
    return n;
}

}  // namespace wb::dicstore
