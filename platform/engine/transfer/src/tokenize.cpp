#include "tokenize.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "text_util.h"

namespace wb::engine {

namespace {

// Abbreviations whose final period belongs to the word.
constexpr std::array<std::string_view, 24> kAbbreviations{
    "mr", "mrs",  "ms", "dr",  "prof", "st",     "jr",   "sr",  "vs",  "etc", "inc",  "ltd",
    "co", "corp", "no", "vol", "fig",  "approx", "dept", "jan", "feb", "aug", "sept", "oct"};

bool isAbbreviation(std::string_view lowerWord) {
    return std::find(kAbbreviations.begin(), kAbbreviations.end(), lowerWord) !=
           kAbbreviations.end();
}

bool isApostrophe(std::string_view s, size_t i, size_t* len) {
    if (s[i] == '\'') {
        *len = 1;
        return true;
    }
    // U+2019 RIGHT SINGLE QUOTATION MARK (its lead byte first: asked of every letter)
    if (s[i] == '\xE2' && s.compare(i, 3, "\xE2\x80\x99") == 0) {
        *len = 3;
        return true;
    }
    return false;
}

void push(std::vector<Token>& out, std::string_view text, size_t start, size_t end, TokenKind kind,
          std::string norm) {
    Token t;
    t.start = static_cast<uint32_t>(start);
    t.end = static_cast<uint32_t>(end);
    t.kind = kind;
    t.surface = std::string(text.substr(start, end - start));
    t.norm = std::move(norm);
    out.push_back(std::move(t));
}

// Emits a word, splitting off contractions and the possessive.
void pushWord(std::vector<Token>& out, std::string_view text, size_t start, size_t end) {
    std::string_view w = text.substr(start, end - start);
    std::string lw = text::lower(w);
    // Find the apostrophe form (ASCII or typographic) inside the word.
    size_t apos = std::string::npos, aposLen = 0;
    for (size_t i = 1; i < w.size(); ++i) {
        size_t len;
        if (isApostrophe(w, i, &len)) {
            apos = i;
            aposLen = len;
            break;
        }
    }
    if (apos != std::string::npos) {
        std::string tail = text::lower(w.substr(apos + aposLen));
        std::string head = lw.substr(0, apos);
        if (tail == "t" && text::endsWith(head, "n") && head.size() >= 2) {
            // don't, can't, won't, isn't ... : "n't" is the negation.
            size_t split = start + apos - 1;
            std::string base = head.substr(0, head.size() - 1);
            if (base == "ca") base = "can";
            if (base == "wo") base = "will";
            if (base == "sha") base = "shall";
            if (head == "can") base = "can";  // "cann't" is not English; keep it whole-ish
            push(out, text, start, split, TokenKind::Word, base);
            push(out, text, split, end, TokenKind::Word, "not");
            return;
        }
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTails{
            {{"m", "am"},
             {"re", "are"},
             {"ve", "have"},
             {"ll", "will"},
             {"d", "would"},
             {"s", "'s"}}};
        for (const auto& [t, norm] : kTails) {
            if (tail != t) continue;
            push(out, text, start, start + apos, TokenKind::Word, head);
            push(out, text, start + apos, end, TokenKind::Word, std::string(norm));
            return;
        }
    }
    // Plural possessive: "students'" keeps the word, the apostrophe is a possessive mark.
    push(out, text, start, end, TokenKind::Word, lw);
}

}  // namespace

namespace {

bool isUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }

// The end of a postal address starting at i, or i when none starts there: digits, up to five
// capitalised words closed by a word of streets, then parts after ", " whose words open with
// a capital or a digit ("Fifth Floor", "Boston", "MA 02110-1301 USA").
size_t postalAddressEnd(std::string_view text, size_t i) {
    const size_t n = text.size();
    size_t j = i;
    while (j < n && text::isAsciiDigit(text[j])) ++j;
    if (j == i || j >= n || text[j] != ' ') return i;
    size_t k = j + 1;
    bool street = false;
    for (int words = 0; words < 5 && k < n && isUpperAscii(text[k]); ++words) {
        size_t e = k;
        while (e < n && text::isAsciiAlpha(text[e])) ++e;
        const std::string_view w = text.substr(k, e - k);
        if (words > 0 && (w == "Street" || w == "St" || w == "Place" || w == "Avenue" ||
                          w == "Ave" || w == "Road" || w == "Rd" || w == "Boulevard" ||
                          w == "Drive" || w == "Lane" || w == "Square" || w == "Court")) {
            street = true;
            k = e;
            if (k < n && text[k] == '.' && k + 1 < n && text[k + 1] == ',') ++k;
            break;
        }
        if (e < n && text[e] == ' ') k = e + 1;
        else break;
    }
    if (!street) return i;
    size_t end = k;
    while (end + 2 < n && text[end] == ',' && text[end + 1] == ' ') {
        size_t q = end + 2;
        bool part = false;
        while (q < n && (isUpperAscii(text[q]) || text::isAsciiDigit(text[q]))) {
            size_t e = q;
            while (e < n && (text::isAsciiAlpha(text[e]) || text::isAsciiDigit(text[e]) || text[e] == '-'))
                ++e;
            part = true;
            if (e + 1 < n && text[e] == ' ' &&
                (isUpperAscii(text[e + 1]) || text::isAsciiDigit(text[e + 1]))) {
                q = e + 1;
            } else {
                q = e;
                break;
            }
        }
        if (!part) break;
        end = q;
    }
    return end;
}

// Whether the letters and digits from i end in a mark none of the forms of code below goes on
// with (a space, a comma, an apostrophe, the end): such a word is none of them, and is not
// scanned once for each.
bool plainWord(std::string_view text, size_t i) {
    const size_t n = text.size();
    if (!text::isAsciiAlpha(text[i]) && !text::isAsciiDigit(text[i])) return false;
    size_t k = i + 1;
    while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]))) ++k;
    return k >= n || std::string_view("=_-/.@%+:(").find(text[k]) == std::string_view::npos;
}

}  // namespace

std::vector<Token> tokenize(std::string_view text, const std::vector<ProtectedUnit>& units) {
    std::vector<Token> out;
    out.reserve(text.size() / 4 + 4);  // about a token in five letters: seldom grown
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        // A protected unit is one token.
        auto unit = std::find_if(units.begin(), units.end(), [&](const ProtectedUnit& u) {
            return u.start == i && u.end > u.start && u.end <= n;
        });
        if (unit != units.end()) {
            push(out, text, unit->start, unit->end, TokenKind::Other,
                 std::string(text.substr(unit->start, unit->end - unit->start)));
            i = unit->end;
            continue;
        }
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        // A postal address, kept whole as written: "51 Franklin Street, Fifth Floor, Boston,
        // MA 02110-1301 USA" (a number, a street's name and the parts after its commas).
        if (text::isAsciiDigit(text[i]) && (i == 0 || text[i - 1] == ' ')) {
            const size_t end = postalAddressEnd(text, i);
            if (end > i) {
                push(out, text, i, end, TokenKind::Other, std::string(text.substr(i, end - i)));
                i = end;
                continue;
            }
        }
        // An address in angle brackets, kept whole with them: "<bug-make@gnu.org>",
        // "<https://www.gnu.org/licenses/>".
        if (c == '<') {
            size_t j = i + 1;
            while (j < n && j < i + 200 && text[j] != '>' &&
                   !std::isspace(static_cast<unsigned char>(text[j])))
                ++j;
            const std::string_view inside = text.substr(i + 1, j > i ? j - i - 1 : 0);
            // (So is a placeholder for what the user gives, "<path>", "<refname>": a word of
            // letters, digits and hyphens in angle brackets.)
            const bool placeholder =
                !inside.empty() && inside.size() <= 40 && text::isAsciiAlpha(inside[0]) &&
                std::all_of(inside.begin(), inside.end(), [](char ch) {
                    return text::isAsciiAlpha(ch) || text::isAsciiDigit(ch) || ch == '-' ||
                           ch == '_' || ch == '.';
                });
            if (j < n && text[j] == '>' &&
                (inside.find('@') != std::string_view::npos ||
                 inside.find("://") != std::string_view::npos || placeholder)) {
                push(out, text, i, j + 1, TokenKind::Other, std::string(text.substr(i, j + 1 - i)));
                i = j + 1;
                continue;
            }
        }
        // An empty pair of brackets ("between [ ] marks") is a mark named, one token as written.
        if (c == '[') {
            size_t j = i + 1;
            while (j < n && j < i + 4 && text[j] == ' ') ++j;
            if (j < n && text[j] == ']') {
                push(out, text, i, j + 1, TokenKind::Other, std::string(text.substr(i, j + 1 - i)));
                i = j + 1;
                continue;
            }
        }
        // A character class of a pattern ("[:lower:]", "[:space:]") is one token kept as written.
        if (c == '[' && i + 3 < n && text[i + 1] == ':') {
            size_t j = i + 2;
            while (j < n && j < i + 16 && text::isAsciiAlpha(text[j])) ++j;
            if (j > i + 2 && j + 1 < n && text[j] == ':' && text[j + 1] == ']') {
                push(out, text, i, j + 2, TokenKind::Other, std::string(text.substr(i, j + 2 - i)));
                i = j + 2;
                continue;
            }
        }
        // Code kept as written, one token each: a URL, an absolute path, a command-line option
        // ("--recursive", "-i") at the start of a word.
        {
            const bool wordStart = (i == 0 || std::string_view(" \t\n(['\"`,<").find(text[i - 1]) !=
                                                  std::string_view::npos) &&
                                   !plainWord(text, i);
            auto startsWith = [&](std::string_view p) {
                return text[i] == p[0] && text.compare(i, p.size(), p) == 0;
            };
            // (a shell variable, "$HOME", "${XDG_CONFIG_HOME}": where it ends, or 0)
            auto variableEnd = [&]() -> size_t {
                if (text[i] != '$' || i + 1 >= n) return 0;
                const bool braced = text[i + 1] == '{';
                size_t k = i + (braced ? 2 : 1);
                if (k >= n || !(text::isAsciiAlpha(text[k]) || text[k] == '_')) return 0;
                while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                 text[k] == '_'))
                    ++k;
                if (!braced) return k;
                return k < n && text[k] == '}' ? k + 1 : 0;
            };
            // (a path from a home folder, "~/.bashrc", "~user/.profile"; the tilde may come
            // as the overline the JIS code page puts in its place)
            auto homePath = [&]() {
                size_t k = i + 1;
                if (startsWith("\xE2\x80\xBE")) k = i + 3;
                else if (text[i] != '~') return false;
                while (k < n && text[k] >= 'a' && text[k] <= 'z') ++k;
                return k + 1 < n && text[k] == '/' &&
                       (text::isAsciiAlpha(text[k + 1]) || text[k + 1] == '.');
            };
            const size_t variable = wordStart ? variableEnd() : 0;
            size_t j = i;
            if (variable > 0 && (variable >= n || text[variable] != '/')) {
                j = variable;
            } else if (wordStart && (variable > 0 || homePath() || startsWith("http://") ||
                              startsWith("https://") ||
                              startsWith("ftp://") || startsWith("www.") ||
                              (text[i] == '/' && i + 1 < n && text::isAsciiAlpha(text[i + 1])) ||
                              // (a path from the current folder: "./configure", "../lib")
                              ((startsWith("./") || startsWith("../")) &&
                               i + (text[i + 1] == '/' ? 2 : 3) < n &&
                               text::isAsciiAlpha(text[i + (text[i + 1] == '/' ? 2 : 3)])))) {
                while (j < n && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != '>')
                    ++j;
                while (j > i + 1 && std::string_view(".,;:)]\"'").find(text[j - 1]) !=
                                        std::string_view::npos)
                    --j;
            } else if (wordStart && text[i] == '-' && i + 1 < n && text::isAsciiDigit(text[i + 1])) {
                // ("the number -1", "a value of -1": a negative number, or an option of
                // digits, kept whole as written.)
                j = i + 1;
                while (j < n && text::isAsciiDigit(text[j])) ++j;
                if (j < n && text::isAsciiAlpha(text[j])) j = i;
            } else if (wordStart && text[i] == '-') {
                size_t k = i + 1;
                if (k < n && text[k] == '-') ++k;
                if (k < n && text::isAsciiAlpha(text[k])) {
                    j = k;
                    while (j < n && (text::isAsciiAlpha(text[j]) || text::isAsciiDigit(text[j]) ||
                                     text[j] == '-' || text[j] == '_' || text[j] == '='))
                        ++j;
                    // ("--reflink[=always]", "--color[=WHEN]": its optional argument in
                    // brackets written onto it is part of it.)
                    if (j + 1 < n && text[j] == '[' && text[j + 1] == '=') {
                        size_t e = j + 2;
                        while (e < n && e < j + 40 && text[e] != ']' &&
                               !std::isspace(static_cast<unsigned char>(text[e])))
                            ++e;
                        if (e < n && text[e] == ']') j = e + 1;
                    }
                }
                // ("-1, --fast": a digit's option opening an option list's item, before the
                // comma and the next name; elsewhere "-1" stays a number.)
                size_t lead = 0;
                while (lead < i && std::isspace(static_cast<unsigned char>(text[lead]))) ++lead;
                if (j == i && lead == i && k == i + 1 && k < n && text::isAsciiDigit(text[k]) &&
                    k + 1 < n && text[k + 1] == ',') {
                    size_t e = k + 2;
                    while (e < n && text[e] == ' ') ++e;
                    if (e < n && text[e] == '-') j = k + 1;
                }
            }
            // A setting written as name=value ("data=journal", "LC_ALL=C") is one token.
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                size_t k = i;
                while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                 text[k] == '_' || text[k] == '-'))
                    ++k;
                if (k + 1 < n && text[k] == '=' &&
                    (text::isAsciiAlpha(text[k + 1]) || text::isAsciiDigit(text[k + 1]) ||
                     text[k + 1] == '/')) {
                    size_t e = k + 1;
                    while (e < n && !std::isspace(static_cast<unsigned char>(text[e])) &&
                           std::string_view(",;)]\"'`").find(text[e]) == std::string_view::npos)
                        ++e;
                    while (e > k + 1 && std::string_view(".:").find(text[e - 1]) != std::string_view::npos)
                        --e;
                    j = e;
                }
            }
            // A file name with its extension ("config.h", "sources.list", "foo.tar.gz",
            // "8859-1.txt"); not single letters joined by periods ("e.g.").
            if (j == i && wordStart &&
                (text::isAsciiAlpha(text[i]) || text::isAsciiDigit(text[i]))) {
                // (a path relative to a folder, "googletest/README.md", is one name too)
                auto nameChar = [&](size_t k) {
                    return k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                     text[k] == '_' || text[k] == '-' ||
                                     (text[k] == '/' && k > i && k + 1 < n &&
                                      (text::isAsciiAlpha(text[k + 1]) || text::isAsciiDigit(text[k + 1]))));
                };
                size_t k = i, name = 0, ext = 0;
                bool letter = false;
                while (nameChar(k)) {
                    letter = letter || text::isAsciiAlpha(text[k]);
                    ++k;
                }
                name = k - i;
                size_t end = 0;
                // (a part in figures only after a name with a letter: "file.0",
                // "libreadline.so.8", "v5.15"; a number such as "3.5" stays a number)
                while (k + 1 < n && text[k] == '.' &&
                       (text::isAsciiAlpha(text[k + 1]) ||
                        (letter && text::isAsciiDigit(text[k + 1])))) {
                    size_t e = k + 1;
                    bool lower = true;
                    while (e < n && (text::isAsciiAlpha(text[e]) || text::isAsciiDigit(text[e]))) {
                        lower = lower && !(text[e] >= 'A' && text[e] <= 'Z');
                        ++e;
                    }
                    ext = e - k - 1;
                    // (a longer one in lower case: "make.texinfo", "cron.service"; a setting's
                    // key in camel case after its section: "stash.showIncludeUntracked")
                    const bool camel = !lower && text[k + 1] >= 'a' && text[k + 1] <= 'z';
                    if (!camel && (ext > 8 || (ext > 5 && !lower))) break;
                    k = e;
                    end = e;
                }
                const bool closed =
                    end > 0 &&
                    (end >= n || text[end] == '.' ||
                     std::string_view(" \t\n,;:)]\"'`").find(text[end]) != std::string_view::npos);
                // (a period followed by more than a space: the name goes on past a part too
                // long to be an extension)
                const bool goesOn = end > 0 && end < n && text[end] == '.' && end + 1 < n &&
                                    !std::isspace(static_cast<unsigned char>(text[end + 1]));
                if (closed && !goesOn && (name >= 2 || ext >= 2)) j = end;
            }
            // An e-mail address ("bug-make@gnu.org").
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                auto local = [&](size_t k) {
                    return k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                     std::string_view("._%+-").find(text[k]) != std::string_view::npos);
                };
                size_t k = i;
                while (local(k)) ++k;
                if (k < n && text[k] == '@' && k + 1 < n && text::isAsciiAlpha(text[k + 1])) {
                    size_t e = k + 1;
                    while (e < n && (text::isAsciiAlpha(text[e]) || text::isAsciiDigit(text[e]) ||
                                     text[e] == '-' ||
                                     (text[e] == '.' && e + 1 < n && text::isAsciiAlpha(text[e + 1]))))
                        ++e;
                    if (std::string_view(text.substr(k + 1, e - k - 1)).find('.') != std::string_view::npos)
                        j = e;
                }
            }
            // A path relative to a folder without an extension is one name: three parts or more
            // ("debian/source/format"), or a folder and a file named in capitals
            // ("tests/COPYING") or a file of the packaging folder ("debian/control"); two words
            // joined by a slash ("and/or", "read/write") stay two words.
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                size_t k = i, slashes = 0, lastPart = i;
                while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                 text[k] == '_' || text[k] == '-' ||
                                 (text[k] == '/' && k + 1 < n && k > i && text[k - 1] != '/' &&
                                  (text::isAsciiAlpha(text[k + 1]) || text::isAsciiDigit(text[k + 1]))))) {
                    if (text[k] == '/') {
                        ++slashes;
                        lastPart = k + 1;
                    }
                    ++k;
                }
                bool capitals = k - lastPart >= 3;
                for (size_t e = lastPart; capitals && e < k; ++e)
                    capitals = text[e] >= 'A' && text[e] <= 'Z';
                // ("refs/heads/*", "src/*.c": a last part that is a pattern of names makes a
                // path too, kept whole; a period after it ends the sentence.)
                bool pattern = false;
                if (k > i && k + 1 < n && text[k] == '/' && text[k + 1] == '*') {
                    ++slashes;
                    pattern = true;
                    k += 2;
                    while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                     std::string_view("*._-").find(text[k]) != std::string_view::npos))
                        ++k;
                    while (text[k - 1] == '.') --k;
                }
                const bool closed = k >= n || std::string_view(" \t\n.,;:)]\"'`").find(text[k]) !=
                                                  std::string_view::npos;
                if (closed && (slashes >= 2 || pattern ||
                               (slashes == 1 && (capitals || text.compare(i, 7, "debian/") == 0))))
                    j = k;
            }
            // A name joined by underscores ("CAP_LINUX_IMMUTABLE", "LD_LIBRARY_PATH", "max_size")
            // is one name.
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                size_t k = i;
                bool joined = false;
                while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                 (text[k] == '_' && k + 1 < n &&
                                  (text::isAsciiAlpha(text[k + 1]) || text::isAsciiDigit(text[k + 1]))))) {
                    joined = joined || text[k] == '_';
                    ++k;
                }
                if (joined && (k >= n || std::string_view(" \t\n.,;:)]\"'`").find(text[k]) !=
                                             std::string_view::npos))
                    j = k;
            }
            // A name qualified with :: ("Text::Tabs", "std::vector", "Getopt::Long") is one
            // name, written as it is; so is one with hyphens in its parts
            // ("Dir::Ignore-Files-Silently").
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                size_t k = i;
                bool joined = false;
                while (k < n) {
                    if (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                        text[k] == '_' ||
                        (text[k] == '-' && k > i && text::isAsciiAlpha(text[k - 1]) && k + 1 < n &&
                         text::isAsciiAlpha(text[k + 1]))) {
                        ++k;
                    } else if (text[k] == ':' && k + 2 < n && text[k + 1] == ':' &&
                               (text::isAsciiAlpha(text[k + 2]) || text[k + 2] == '_')) {
                        joined = true;
                        k += 2;
                    } else {
                        break;
                    }
                }
                if (joined && (k >= n || std::string_view(" \t\n.,;:)]\"'`(").find(text[k]) !=
                                             std::string_view::npos))
                    j = k;
            }
            // A name with its version after a hyphen ("readline-4.2a", "gcc-12").
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                size_t k = i;
                while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]))) ++k;
                if (k + 1 < n && text[k] == '-' && text::isAsciiDigit(text[k + 1])) {
                    size_t e = k + 1;
                    while (e < n && (text::isAsciiAlpha(text[e]) || text::isAsciiDigit(text[e]) ||
                                     (text[e] == '.' && e + 1 < n && text::isAsciiDigit(text[e + 1]))))
                        ++e;
                    if (e >= n || std::string_view(" \t\n.,;:)]\"'`").find(text[e]) !=
                                      std::string_view::npos)
                        j = e;
                }
            }
            // A language or a compiler named with ++ and its standard ("C++11", "g++").
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                size_t k = i;
                while (k < n && text::isAsciiAlpha(text[k])) ++k;
                if (k - i <= 3 && k + 1 < n && text[k] == '+' && text[k + 1] == '+') {
                    size_t e = k + 2;
                    while (e < n && text::isAsciiDigit(text[e])) ++e;
                    if (e >= n || std::string_view(" \t\n.,;:)]\"'`/").find(text[e]) !=
                                      std::string_view::npos)
                        j = e;
                }
            }
            // A manual page named with its section ("chattr(1)", "isatty(3)") is one name.
            if (j == i && wordStart && text::isAsciiAlpha(text[i])) {
                size_t k = i;
                while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]) ||
                                 text[k] == '_' || text[k] == '-' ||
                                 (text[k] == '.' && k + 1 < n && text::isAsciiAlpha(text[k + 1]))))
                    ++k;
                // (So is a function named with its empty brackets: "fsync()", "malloc()".)
                if (k + 1 < n && text[k] == '(' && text[k + 1] == ')' &&
                    (k + 2 >= n || std::string_view(" \t\n.,;:)]\"'`").find(text[k + 2]) !=
                                       std::string_view::npos))
                    j = k + 2;
                else if (k + 2 < n && text[k] == '(' && text::isAsciiDigit(text[k + 1])) {
                    size_t e = k + 2;
                    while (e < n && (text::isAsciiAlpha(text[e]) || text::isAsciiDigit(text[e]))) ++e;
                    if (e < n && text[e] == ')' &&
                        (e + 1 >= n || std::string_view(" \t\n.,;:)]\"'`").find(text[e + 1]) !=
                                           std::string_view::npos))
                        j = e + 1;
                }
            }
            // Capitals joined by a slash ("I/O", "TCP/IP") are one name, not "I" and "O"; so
            // is a capitalised word after them ("X/Open").
            if (j == i && wordStart && text[i] >= 'A' && text[i] <= 'Z') {
                auto upperRun = [&](size_t& k) {
                    const size_t from = k;
                    while (k < n && ((text[k] >= 'A' && text[k] <= 'Z') || text::isAsciiDigit(text[k])))
                        ++k;
                    return k > from;
                };
                size_t k = i;
                upperRun(k);
                int parts = 1;
                while (k + 1 < n && text[k] == '/' && text[k + 1] >= 'A' && text[k + 1] <= 'Z') {
                    ++k;
                    upperRun(k);
                    while (k < n && text[k] >= 'a' && text[k] <= 'z') ++k;
                    ++parts;
                }
                if (parts >= 2 && (k >= n || !text::isAsciiAlpha(text[k]))) j = k;
            }
            // A file suffix standing alone (".xz", ".tar.gz"): a period at the start of a word
            // before a letter begins no sentence.
            if (j == i && wordStart && text[i] == '.' && i + 1 < n &&
                text::isAsciiAlpha(text[i + 1])) {
                size_t e = i + 1;
                while (e < n && (text::isAsciiAlpha(text[e]) || text::isAsciiDigit(text[e]) ||
                                 (text[e] == '.' && e + 1 < n && text::isAsciiAlpha(text[e + 1]))))
                    ++e;
                j = e;
            }
            if (j > i) {
                push(out, text, i, j, TokenKind::Other, std::string(text.substr(i, j - i)));
                i = j;
                continue;
            }
        }
        // A hexadecimal number ("0x1F", "0xff") is one token kept as written, not the number 0
        // and a word "x1F"; so is its prefix written alone ("an initial '0x'").
        if (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            (i + 2 >= n || std::isxdigit(static_cast<unsigned char>(text[i + 2])) ||
             !(text::isAsciiAlpha(text[i + 2]) || text::isAsciiDigit(text[i + 2])))) {
            size_t j = i + 2;
            while (j < n && std::isxdigit(static_cast<unsigned char>(text[j]))) ++j;
            if (j >= n || !(text::isAsciiAlpha(text[j]) || text[j] == '_')) {
                push(out, text, i, j, TokenKind::Other, std::string(text.substr(i, j - i)));
                i = j;
                continue;
            }
        }
        // A name numbered after '#' ("PKCS#11") is one token kept as written.
        if (isUpperAscii(text[i]) &&
            (i == 0 || !(text::isAsciiAlpha(text[i - 1]) || text::isAsciiDigit(text[i - 1])))) {
            size_t k = i;
            while (k < n && (text::isAsciiAlpha(text[k]) || text::isAsciiDigit(text[k]))) ++k;
            if (k + 1 < n && text[k] == '#' && text::isAsciiDigit(text[k + 1])) {
                size_t e = k + 1;
                while (e < n && text::isAsciiDigit(text[e])) ++e;
                if (e >= n || !text::isAsciiAlpha(text[e])) {
                    push(out, text, i, e, TokenKind::Other, std::string(text.substr(i, e - i)));
                    i = e;
                    continue;
                }
            }
        }
        if (text::isAsciiDigit(text[i])) {
            size_t j = i;
            while (j < n &&
                   (text::isAsciiDigit(text[j]) || ((text[j] == ',' || text[j] == '.') &&
                                                    j + 1 < n && text::isAsciiDigit(text[j + 1]))))
                ++j;
            // "3rd", "10th", "5kg": letters glued to a number stay with it when ordinal.
            size_t k = j;
            while (k < n && text::isAsciiAlpha(text[k])) ++k;
            std::string suffix = text::lower(text.substr(j, k - j));
            if (suffix == "st" || suffix == "nd" || suffix == "rd" || suffix == "th") j = k;
            // ("1K blocks", "512M": a size with the letter of its unit glued to it is one
            // token kept as written, 1Kブロック; the letter is no word of its own.)
            if (k == j + 1 && (text[j] == 'K' || text[j] == 'M' || text[j] == 'G' ||
                               text[j] == 'T') &&
                (k >= n || !(text[k] == '_' || text[k] == '-' || text::isAsciiDigit(text[k]) ||
                             (text[k] == '.' && k + 1 < n && text::isAsciiAlpha(text[k + 1]))))) {
                push(out, text, i, k, TokenKind::Other, std::string(text.substr(i, k - i)));
                i = k;
                continue;
            }
            // ("the 1003.2 and 1003.2a specifications": a version number with a letter glued to
            // it is one name; the letter is no article.)
            if (k == j + 1 && text[j] >= 'a' && text[j] <= 'z' &&
                text.substr(i, j - i).find('.') != std::string_view::npos &&
                (k >= n || !(text[k] == '_' || text[k] == '-' || text::isAsciiDigit(text[k]) ||
                             (text[k] == '.' && k + 1 < n && text::isAsciiAlpha(text[k + 1]))))) {
                push(out, text, i, k, TokenKind::Other, std::string(text.substr(i, k - i)));
                i = k;
                continue;
            }
            std::string norm;
            for (size_t p = i; p < j; ++p)
                if (text[p] != ',') norm += text[p];
            push(out, text, i, j, TokenKind::Number, norm);
            i = j;
            continue;
        }
        if (text::isAsciiAlpha(text[i])) {
            size_t j = i;
            bool abbreviated = false;
            for (;;) {
                while (j < n && (text::isAsciiAlpha(text[j]) || text::isAsciiDigit(text[j]))) ++j;
                size_t len;
                if (j + 1 < n && text[j] == '-' && text::isAsciiAlpha(text[j + 1])) {
                    ++j;
                    continue;
                }
                if (j < n && isApostrophe(text, j, &len) && j + len < n &&
                    text::isAsciiAlpha(text[j + len])) {
                    j += len;
                    continue;
                }
                // "U.S.", "e.g.": single letters joined by periods. ("e.g:", "i.e,": the same
                // abbreviation with its last period left out before a colon or a comma.)
                if (j + 1 < n && text[j] == '.' && j - i == 1 && text::isAsciiAlpha(text[j + 1]) &&
                    j + 2 < n && (text[j + 2] == ':' || text[j + 2] == ',')) {
                    push(out, text, i, j + 2, TokenKind::Word,
                         text::lower(text.substr(i, j + 2 - i)) + ".");
                    abbreviated = true;
                    break;
                }
                if (j + 1 < n && text[j] == '.' && j - i >= 1 && text::isAsciiAlpha(text[j + 1]) &&
                    (j + 2 >= n || text[j + 2] == '.')) {
                    j += 2;
                    if (j < n && text[j] == '.') ++j;
                    if (j < n && text::isAsciiAlpha(text[j])) continue;
                    break;
                }
                break;
            }
            if (abbreviated) {
                i = j + 2;
                continue;
            }
            if (j < n && text[j] == '.' && isAbbreviation(text::lower(text.substr(i, j - i))) &&
                !(j + 1 >= n))
                ++j;
            pushWord(out, text, i, j);
            // ("Unicode, Inc.'s prior written consent": the possessive written after an
            // abbreviation's period.)
            if (size_t len = 0; j < n && text[j - 1] == '.' && isApostrophe(text, j, &len) &&
                                j + len < n && (text[j + len] == 's' || text[j + len] == 'S') &&
                                (j + len + 1 >= n || !text::isAsciiAlpha(text[j + len + 1]))) {
                push(out, text, j, j + len + 1, TokenKind::Word, "'s");
                i = j + len + 1;
                continue;
            }
            // "FILE(s)", "DIRECTORY(ies)": the plural in brackets written onto the word is part
            // of it, the word's own norm unchanged.
            for (std::string_view plural : {"(s)", "(es)", "(ies)"})
                if (j < n && text[j] == '(' && text.compare(j, plural.size(), plural) == 0 &&
                    (j + plural.size() >= n || !text::isAsciiAlpha(text[j + plural.size()])) &&
                    out.back().end == j && out.back().kind == TokenKind::Word) {
                    out.back().end = static_cast<uint32_t>(j + plural.size());
                    out.back().surface += plural;
                    j += plural.size();
                    break;
                }
            // Plural possessive: "students'" -> the apostrophe is the possessive; but not the
            // quote closing a word or two quoted ("a replacement for 'compress'").
            size_t len;
            bool closesQuote = false;
            for (size_t back = 0; back < 5 && back < out.size(); ++back) {
                const Token& t = out[out.size() - 1 - back];
                if (t.kind == TokenKind::Punct && t.norm == "'") {
                    closesQuote = t.start == 0 || text[t.start - 1] == ' ' || text[t.start - 1] == '(';
                    break;
                }
                if (t.kind == TokenKind::Punct || t.norm == "'s") break;
            }
            if (j < n && isApostrophe(text, j, &len) && text[j - 1] == 's' && !closesQuote &&
                (j + len >= n || !text::isAsciiAlpha(text[j + len]))) {
                push(out, text, j, j + len, TokenKind::Word, "'s");
                j += len;
            }
            i = j;
            continue;
        }
        if (c < 0x80) {
            TokenKind kind =
                std::string_view(".,;:!?\"'`()[]-").find(text[i]) != std::string_view::npos
                    ? TokenKind::Punct
                    : TokenKind::Symbol;
            size_t j = i + 1;
            if (text[i] == '.' || text[i] == '-')
                while (j < n && text[j] == text[i]) ++j;  // "..." and "--" stay whole
            // "when FILE is -,": a lone hyphen said to be a value (standard input) is a name.
            if (text[i] == '-' && j == i + 1 && !out.empty() &&
                (out.back().norm == "is" || out.back().norm == "be") &&
                (j == n || std::string_view(",.;)").find(text[j]) != std::string_view::npos))
                kind = TokenKind::Other;
            // ("A FILE argument string of - is handled specially": so is one named after of.)
            if (text[i] == '-' && j == i + 1 && !out.empty() && out.back().norm == "of" &&
                i > 0 && text[i - 1] == ' ' &&
                (j == n || std::string_view(" ,.;)").find(text[j]) != std::string_view::npos))
                kind = TokenKind::Other;
            // ("Any filename after -- is ...": the double hyphen that ends the options, named
            // after a preposition, is a name too.)
            if (text[i] == '-' && j == i + 2 && !out.empty() &&
                (out.back().norm == "after" || out.back().norm == "before") && i > 0 &&
                text[i - 1] == ' ' &&
                (j == n || std::string_view(" ,.;)").find(text[j]) != std::string_view::npos))
                kind = TokenKind::Other;
            // "a name that starts with a '-'": a hyphen or dots alone in quotes are written
            // as they are, a name; so is a sign alone ("lines that begin with \"#\"", "implies
            // ':'"), a quote mark excepted.
            if (text[i] != '\'' && text[i] != '"' && text[i] != '`' && i > 0 && j < n &&
                (text[i - 1] == '\'' || text[i - 1] == '"') && text[j] == text[i - 1])
                kind = TokenKind::Other;
            push(out, text, i, j, kind, std::string(text.substr(i, j - i)));
            i = j;
            continue;
        }
        // Non-ASCII: a run of non-space, non-ASCII characters stays as it is.
        size_t j = i;
        while (j < n && static_cast<unsigned char>(text[j]) >= 0x80) {
            if (text.compare(j, 3, "\xE2\x80\x99") == 0 ||
                text.compare(j, 3, "\xE2\x80\x9C") == 0 || text.compare(j, 3, "\xE2\x80\x9D") == 0)
                break;
            size_t k = j;
            text::decode(text, k);
            j = k;
        }
        if (j == i) {
            j = i + 3;  // a typographic quote
            push(out, text, i, j, TokenKind::Punct, std::string(text.substr(i, 3)));
        } else {
            push(out, text, i, j, TokenKind::Other, std::string(text.substr(i, j - i)));
        }
        i = j;
    }
    return out;
}

}  // namespace wb::engine
