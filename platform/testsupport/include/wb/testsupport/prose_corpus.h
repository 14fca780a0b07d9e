#pragma once
// English prose already on the machine (licences, manual pages, copyright files), cut into
// distinct sentences, for the benchmarks and generators that measure on real text. Every
// machine with the same packages gives the same sentences in the same order.

#include <cstddef>
#include <string>
#include <vector>

namespace wb::testsupport {

struct ProseOptions {
    std::size_t wanted = 10000;    // stop after this many sentences
    int minWords = 10;             // sentence length in words, both ends included
    int maxWords = 30;
    bool manSection7 = false;      // also /usr/share/man/man7
    bool copyrightFiles = false;   // also /usr/share/doc/*/copyright
    std::size_t maxWordLength = 0; // longest word a sentence may hold; 0: any
};

// Sentences of printable ASCII (no backslash or tilde), each once, at most `wanted`.
std::vector<std::string> proseSentences(const ProseOptions& options);

// The whole of a gzip file (empty when it cannot be read).
std::string readGzipFile(const std::string& path);

// Plain text of a manual page: request lines dropped, font and character escapes removed.
std::string manPageText(const std::string& troff);

// Running English prose of printable ASCII (other bytes become blanks), each file once and in
// paragraphs as written: the licences, the copyright files, then the manual pages, until at
// least `wanted` bytes or the files run out.
std::string englishProse(std::size_t wanted);

// Running Japanese prose in UTF-8, each paragraph once: the Japanese manual pages, then the
// Japanese messages of the installed programs (their gettext catalogues), one paragraph each.
std::string japaneseProse();

}  // namespace wb::testsupport
