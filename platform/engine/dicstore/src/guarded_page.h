#pragma once
// Read-only shared mappings of a file's first page that survive the file being cut under them.
//
// Touching a mapped page that lies wholly past the end of its file raises SIGBUS. A process-wide
// handler (installed with the first mapping, chaining to whatever handler was there before for
// every other fault) looks the faulting address up in a fixed table of the pages mapped here;
// when it is one of them, it puts a private zero page in its place and the faulting load runs
// again and reads zeros. The owner then learns from guardedPageLost() that the page no longer
// shows the file and maps it again once it has checked the file.
//
// The table has a fixed number of places. When all are taken, mapGuardedPage() maps nothing and
// answers nullptr: the caller then reads the file with system calls instead.

#include <cstddef>

namespace wb::dicstore {

// Maps the first length bytes (at most a page) of fd, read-only and shared; nullptr when it
// cannot.
void* mapGuardedPage(int fd, std::size_t length);
// Unmaps a page mapGuardedPage gave (nullptr: nothing to do) and frees its place in the table.
void unmapGuardedPage(void* page, std::size_t length);
// True once a fault replaced the page by zeros: it no longer shows the file.
bool guardedPageLost(const void* page);
// The pages mapped now (tests check that closing frees their places).
std::size_t guardedPageCount();

}  // namespace wb::dicstore
