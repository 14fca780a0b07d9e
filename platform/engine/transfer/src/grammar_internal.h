#pragma once
// The grammar's shared parts: the closed word lists it knows by form, the preposition table,
// the parse structures and the Grammar class. Its members are defined by concern:
// grammar_np.cpp (noun phrases), grammar_verbs.cpp (verb groups and what follows the verb),
// grammar_clauses.cpp (clauses and the sentence), grammar_gen.cpp (Japanese generation).
// Internal to the transfer core.

#include <algorithm>
#include <array>
#include <bitset>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "grammar.h"
#include "japanese.h"
#include "katakana.h"
#include "text_util.h"

namespace wb::engine::grammar {

using text::endsWith;

// The word norm() gives past the end of the sentence or of the part being parsed.
inline const std::string kNoWord;

// ---------------------------------------------------------------------------------------
// Closed word lists the grammar knows by form.

[[gnu::always_inline]] inline bool isOneOf(std::string_view w,
                                            std::initializer_list<std::string_view> list) {
    // (Asked millions of times a second: the length and the first letter rule out nearly
    // every entry before its letters are compared. Inlined and unrolled, each entry's length
    // and letter are constants of the code.)
#pragma GCC unroll 32
    for (std::string_view entry : list)
        if (entry.size() == w.size() && (w.empty() || entry[0] == w[0]) &&
            std::memcmp(entry.data(), w.data(), w.size()) == 0)
            return true;
    return false;
}

// A long closed word list asked of every word of a sentence, looked up by hash.
class WordSet {
public:
    WordSet(std::initializer_list<std::string_view> words) : words_(words.begin(), words.end()) {
        for (std::string_view w : words) shapes_.set(shape(w));
    }
    bool has(std::string_view w) const { return shapes_.test(shape(w)) && words_.count(w) != 0; }

private:
    // A word's length with its first and last letters: few words outside the list share
    // one with a word in it, so most are ruled out before they are hashed.
    static size_t shape(std::string_view w) {
        if (w.empty()) return 0;
        return (w.size() * 131 + static_cast<unsigned char>(w.front()) * 31 +
                static_cast<unsigned char>(w.back())) % kShapes;
    }
    static constexpr size_t kShapes = 1024;
    std::bitset<kShapes> shapes_;
    std::unordered_set<std::string_view> words_;
};

inline bool isBe(std::string_view w) {
    return isOneOf(w, {"be", "is", "am", "are", "was", "were", "been", "being", "'s"});
}
inline bool isBePast(std::string_view w) { return w == "was" || w == "were"; }
inline bool isDo(std::string_view w) { return isOneOf(w, {"do", "does", "did"}); }
inline bool isHave(std::string_view w) { return isOneOf(w, {"have", "has", "had"}); }
inline bool isModal(std::string_view w) {
    return isOneOf(w, {"can", "could", "will", "would", "shall", "should", "may", "might", "must",
                       "cannot"});
}
inline bool isWh(std::string_view w) {
    return isOneOf(w, {"what", "who", "whom", "where", "when", "why", "how", "which"});
}
inline bool isArticle(std::string_view w) { return isOneOf(w, {"the", "a", "an"}); }
inline bool isPossessivePronoun(std::string_view w) {
    return isOneOf(w, {"my", "your", "his", "her", "its", "our", "their"});
}
inline bool isSubjectPronoun(std::string_view w) {
    return isOneOf(w, {"i", "you", "he", "she", "it", "we", "they"});
}
inline bool isObjectPronoun(std::string_view w) {
    return isOneOf(w, {"me", "you", "him", "her", "it", "us", "them"});
}
inline bool isDemonstrative(std::string_view w) { return isOneOf(w, {"this", "that", "these", "those"}); }
inline bool isQuantifier(std::string_view w) {
    return isOneOf(w, {"some", "any", "every", "each", "all", "many", "much", "several", "few",
                       "no", "other", "another", "both"});
}
inline bool isTimeNoun(std::string_view w);
// Nouns naming the kind of thing a name or a file name is ("the file INSTALL", "a .c file").
inline bool isKindOfThing(std::string_view w) {
    return isOneOf(w, {"file", "files", "directory", "folder", "command", "option", "package",
                       "program", "library", "variable", "function", "archive", "script", "tool",
                       "utility", "field", "key"});
}
inline bool isTimeWord(std::string_view w) {
    // A time expression the dictionary holds as one word: "next week", "every day".
    auto space = w.find(' ');
    if (space != std::string_view::npos && w.find(' ', space + 1) == std::string_view::npos)
        return isOneOf(w.substr(0, space), {"next", "last", "this", "every"}) &&
               isTimeNoun(w.substr(space + 1));
    return isOneOf(
        w, {"yesterday", "today", "tomorrow", "now", "tonight", "then", "soon", "always", "often",
            "sometimes", "never", "usually", "already", "still", "again", "later", "seldom",
            // ("Log files are rotated daily": how often, 毎日.)
            "hourly", "daily", "nightly", "weekly", "monthly", "yearly"});
}
// Adverbs that grade an adjective, whatever else a dictionary lists them as ("very": 超).
inline bool isIntensifier(std::string_view w) {
    return isOneOf(w, {"very", "too", "quite", "rather", "really", "extremely", "pretty", "so",
                       "more", "most", "less", "least"});
}
inline bool isPlaceAdverb(std::string_view w) {
    return isOneOf(w, {"here", "there", "everywhere", "somewhere", "abroad", "upstairs",
                       "downstairs", "outside", "inside"});
}
inline bool isTimeNoun(std::string_view w) {
    return isOneOf(
        w, {"monday",  "tuesday",   "wednesday", "thursday",  "friday",  "saturday", "sunday",
            "morning", "afternoon", "evening",   "night",     "week",    "month",    "year",
            "day",     "weekend",   "january",   "february",  "march",   "april",    "may",
            "june",    "july",      "august",    "september", "october", "november", "december",
            "summer",  "winter",    "spring",    "autumn",    "time"});
}

inline constexpr std::array<std::string_view, 21> kNumberWords{
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

inline int numberWordValue(std::string_view w) {
    static constexpr std::pair<std::string_view, int> kLarge[] = {{"hundred", 100},
                                                                  {"thousand", 1000}};
    // (Asked of most words: the lengths and the first letters of all the number words, from
    // the tables when the code is compiled, rule out nearly every other word at once.)
    static constexpr std::pair<uint64_t, uint32_t> kShapes = [] {
        std::pair<uint64_t, uint32_t> shapes{0, 0};
        auto add = [&](std::string_view n) {
            shapes.first |= uint64_t{1} << n.size();
            shapes.second |= uint32_t{1} << (static_cast<unsigned char>(n[0]) & 31);
        };
        for (std::string_view n : kNumberWords) add(n);
        for (const auto& large : kLarge) add(large.first);
        return shapes;
    }();
    if (w.size() > 63 || !((kShapes.first >> w.size()) & 1) ||
        !((kShapes.second >> (static_cast<unsigned char>(w[0]) & 31)) & 1))
        return -1;
    for (size_t i = 0; i < kNumberWords.size(); ++i)
        if (kNumberWords[i].size() == w.size() && kNumberWords[i][0] == w[0] &&
            kNumberWords[i] == w)
            return static_cast<int>(i);
    for (const auto& [large, value] : kLarge)
        if (w == large) return value;
    return -1;
}

// Japanese translations that behave as units after a number (no counter, no の).
inline bool isUnitTranslation(std::string_view t) {
    return isOneOf(
        t, {"時", "営業日", "バイト", "キロバイト", "メガバイト", "ギガバイト", "テラバイト", "ピクセル", "キロ", "キログラム", "キロメートル", "メートル",   "センチ",   "グラム", "ドル",
            "円",   "時間",       "分",           "秒",         "日",       "週間",   "か月",
            "ヶ月", "年",         "歳",           "パーセント", "リットル", "マイル", "ページ",
            "回",   "倍",         "度",           "人",
            // sizes written as their symbols ("2 GB"), lines and bits counted ("10行")
            "KB", "MB", "GB", "TB", "KiB", "MiB", "GiB", "TiB", "ms", "行", "ビット", "文字", "列", "桁",
            "%"});
}

// An unnamed count said before a unit ("a few seconds": 数秒, "hundreds of megabytes": 数百
// メガバイト), or null.
inline const char* unitCount(std::string_view det) {
    if (isOneOf(det, {"a few", "few", "several"})) return "数";
    if (isOneOf(det, {"tens of", "dozens of"})) return "数十";
    if (det == "hundreds of") return "数百";
    if (det == "thousands of") return "数千";
    if (det == "millions of") return "数百万";
    return nullptr;
}

inline bool isMonth(std::string_view w) {
    return isOneOf(w, {"january", "february", "march", "april", "june", "july", "august",
                       "september", "october", "november", "december"});
}

// Units of time: a phrase of them is a duration ("wait a minute": 1分待つ).
inline bool isDurationTranslation(std::string_view t) {
    return isOneOf(t, {"時間", "分", "秒", "日", "週間", "か月", "ヶ月", "年", "日間", "年間",
                       "営業日"});
}

// Nouns that exist with いる rather than ある, and the counter they take.
inline bool isAnimateTranslation(std::string_view t) {
    return isOneOf(t, {"従業員", "社員", "ユーザー", "顧客", "お客様", "スタッフ", "管理者", "人",   "男",     "女",     "子供",     "子ども", "学生", "先生",   "友達",
                       "友人", "医者",   "猫",     "犬",       "鳥",     "魚",   "馬",     "牛",
                       "少年", "少女",   "母",     "父",       "兄",     "姉",   "弟",     "妹",
                       "家族", "男の子", "女の子", "赤ちゃん", "動物",   "人々", "警察官", "生徒",
                       "客",   "教師",   "彼",     "彼女",     "彼ら"});
}
inline bool isPersonTranslation(std::string_view t) {
    return isAnimateTranslation(t) && !isOneOf(t, {"猫", "犬", "鳥", "魚", "馬", "牛", "動物"});
}
// Nouns of people beyond those above: the roles of licences and manuals (受領者, 開発者,
// 著作権者, ユーザー, コントリビューター, ...).
// Nouns of what an act is done for, not of what a sentence is about ("for safety", "for
// greater assurance").
inline bool isPurposeNoun(std::string_view w) {
    return isOneOf(w, {"safety", "security", "assurance", "convenience", "compatibility",
                       "performance", "speed", "clarity", "simplicity", "reliability",
                       "accuracy", "efficiency", "portability", "robustness", "brevity",
                       "purpose", "purposes", "reason", "reasons", "example", "instance"});
}
// Nouns that name an act or an end rather than a thing: "for review", "for future use", "for
// installation", "for backwards compatibility" are what an act is done for (のために); "for
// the new key", "for executables" name the thing it is done to.
// (A noun in -tion or -ing read alone is most often the act, "for installation"; with a
// determiner or in the plural it is a thing as often, "for this option", "for tcp
// connections": then only the nouns below are.)
inline bool isActOrEndNoun(std::string_view w, bool bareSingular = true) {
    const std::string_view last = w.substr(w.rfind(' ') == std::string_view::npos ? 0 : w.rfind(' ') + 1);
    if (bareSingular &&
        !isOneOf(last, {"string", "thing", "setting", "binding", "mapping", "listing", "heading",
                        "warning", "building", "meaning", "ring", "utility", "entity",
                        "community", "authority", "facility", "university", "city", "identity",
                        "priority", "quantity", "option", "function", "section", "application",
                        "partition", "session", "version", "expression", "extension",
                        "permission", "dimension", "station", "collection", "location"}))
        for (std::string_view suffix : {"tion", "sion", "ment", "ance", "ence", "ing", "ity",
                                        "ness", "sal", "sis"})
            if (endsWith(last, suffix)) return true;
    return isPurposeNoun(last) ||
           isOneOf(last, {"use", "uses", "review", "reference", "backup", "backups", "sale",
                          "fun", "free", "help", "support", "access", "work", "study", "test",
                          "tests", "debug", "build", "release", "output", "input", "display",
                          "analysis", "research", "comparison", "growth", "good", "benefit",
                          "sake", "while", "now", "future", "change", "changes", "upgrade",
                          "upgrades", "update", "updates", "download", "install", "removal",
                          "approval", "proposal", "survival", "goal", "aim", "end", "need",
                          "needs", "effect", "decade", "decades", "year", "years", "day",
                          "days", "hour", "hours", "minute", "minutes", "second", "seconds",
                          "week", "weeks", "month", "months", "time", "times", "period",
                          "amount", "length", "duration", "life", "lifetime", "i/o", "io",
                          "usage", "storage", "installation", "distribution", "compression",
                          "translation", "inclusion", "evaluation", "consideration",
                          "reading", "writing", "parsing", "testing", "debugging", "packaging",
                          "development", "maintenance", "production", "existence"});
}
// Nouns that name a part or a property of what their "for" names ("the manual page for each
// command", "the archive key for this release", "the repository for freedesktop.org"): that
// thing's (そのリリースのアーカイブ鍵), not one made for its sake.
inline bool isPartOfItsFor(std::string_view head) {
    return isOneOf(head, {"page", "program", "code", "interface", "location", "colon", "date",
                          "term", "terms", "option", "entry", "name", "value", "default",
                          "setting", "header", "path", "marker", "format", "documentation",
                          "changelog", "directory", "version", "maintainer", "source", "syntax",
                          "key", "repository", "limit", "candidate", "bit", "parameter",
                          "priority", "flag", "flags", "rule", "rules", "signature", "checksum",
                          "password", "uid", "gid", "dependency", "dependencies"});
}
// Pieces of a text that can be placed after or before another ("the part after the last
// slash", "in parentheses after the name").
inline bool isPieceOfText(std::string_view w) {
    return isOneOf(w, {"part", "parts", "portion", "text", "string", "character", "characters",
                       "word", "words", "field", "fields", "parentheses", "brackets", "space",
                       "spaces", "whitespace", "comma", "colon", "prefix", "suffix", "component",
                       "components", "argument", "arguments", "line", "lines"});
}
inline bool isPeopleTranslation(std::string_view t) {
    return isPersonTranslation(t) || endsWith(t, "者") || endsWith(t, "人") ||
           endsWith(t, "人々") || endsWith(t, "員") ||
           isOneOf(t, {"ユーザー", "コントリビューター", "ライセンサー", "ライセンシー", "メンテナー",
                       "メンテナ", "プログラマー", "ベンダー", "パートナー", "メンバー", "オーナー"});
}
// People a thing can be made or written for (ユーザー向けの, 新規ユーザー用に): a kind of user
// or of expert too, not the latter or the former of things.
inline bool isAudienceTranslation(std::string_view t) {
    return (isPeopleTranslation(t) || endsWith(t, "ユーザー") ||
            (endsWith(t, "家") && t != "家")) &&
           !isOneOf(t, {"後者", "前者"});
}
inline std::string counterFor(std::string_view noun, long value) {
    if (isPersonTranslation(noun)) return "人";
    if (isOneOf(noun, {"猫", "犬", "魚", "動物"})) return "匹";
    if (isOneOf(noun, {"鳥"})) return "羽";
    if (isOneOf(noun, {"本", "書籍", "雑誌", "辞書", "ノート"})) return "冊";
    if (isOneOf(noun, {"車", "自動車", "コンピュータ", "コンピューター", "機械", "自転車"}))
        return "台";
    if (isOneOf(noun, {"手紙", "紙", "切符", "写真", "シャツ"})) return "枚";
    return value >= 1 && value <= 9 ? "つ" : "個";
}

// Words only a licence or a legal notice uses: a sentence that holds one is legal text, where
// some nouns have their legal sense.
inline bool isLegalWord(std::string_view w) {
    // (a constant table: its lengths are not measured at each call)
    static constexpr std::string_view kStems[] =
         {"licens", "licenc", "sublicens", "copyright", "warrant", "liabil", "liable",
          "contributor", "redistribut", "patent", "trademark", "indemn", "herein", "thereof",
          "notwithstanding", "derivative", "convey", "merchantab", "infring", "misrepresent",
          "disclaim", "royalt", "tort", "publicity", "endorse", "hereby", "hereunder",
          // (a notice asking for credit: "an acknowledgment in the product documentation",
          // "in your documentation or advertising materials")
          "acknowledgment", "acknowledgement", "advertising"};
    // (asked of every word of a sentence: a word is compared with the stems of its first
    // letter only)
    static const auto kByFirst = [] {
        std::array<std::vector<std::string_view>, 256> by;
        for (std::string_view stem : kStems) by[static_cast<unsigned char>(stem[0])].push_back(stem);
        return by;
    }();
    if (!w.empty())
        for (std::string_view stem : kByFirst[static_cast<unsigned char>(w[0])])
            if (w.size() >= stem.size() && std::memcmp(w.data(), stem.data(), stem.size()) == 0)
                return true;
    // ("shall" states a provision: only a licence or a contract speaks so; a notice "makes no
    // representations about the suitability of this software".)
    return isOneOf(w, {"shall", "representations", "suitability"});
}
// Words only the texts of software use (a manual, a help text, a README): a sentence that
// holds one is technical, where some nouns have their technical sense.
inline bool isTechnicalWord(std::string_view w) {
    static const WordSet words(
                      {"option", "options", "argument", "arguments", "command", "commands",
                       "directory", "directories", "variable", "variables", "stdin", "stdout",
                       "stderr", "shell", "compiler", "parameter", "parameters", "pattern",
                       "patterns", "regex", "byte", "bytes", "string", "strings", "script",
                       "scripts", "array", "arrays", "pointer", "integer", "integers",
                       "filename", "filenames", "syntax", "expression", "expressions"});
    return words.has(w);
}
// Nouns of software and its making (a README, release notes, a manual): a capitalised word no
// dictionary knows in a sentence that holds one names a program, a library or a project
// ("Bazel is the build system", "a Gherkin parser"), kept as written, not a person said in
// katakana.
inline bool isSoftwareWord(std::string_view w) {
    static const WordSet words(
                      {"software", "program", "programs", "code", "library", "libraries",
                       "package", "packages", "version", "versions", "release", "manual",
                       "tool", "tools", "build", "building", "kernel", "header", "headers",
                       "parser", "api", "plugin", "plugins", "module", "modules", "binary",
                       "binaries", "configuration", "configure", "repository", "repo", "bug",
                       "bugs", "patch", "patches", "commit", "font", "fonts", "interface",
                       "platform", "platforms", "framework", "file", "files", "binding",
                       "bindings", "format", "formats", "test", "tests", "source", "sources",
                       "compilation", "installation", "install", "database", "server",
                       "client", "protocol", "driver", "drivers", "backend", "frontend"});
    return isTechnicalWord(w) || words.has(w);
}
// Words of computing that are no software of their own: beside one a capitalised word no
// dictionary knows names a program too ("Memcheck will issue messages about memory errors",
// "the people who ported Antiword to other systems").
inline bool isComputingWord(std::string_view w) {
    static const WordSet words(
                      {"macro", "macros", "memory", "documentation", "uid", "gid", "debian",
                       "linux", "unix", "leak", "leaks", "utility", "utilities", "port",
                       "ported", "operating", "makefile", "makefiles", "shell", "shells",
                       "encoder", "decoder", "compiler", "compilers", "cpu", "ram",
                       "programming", "superblock", "nfs", "systemd", "hardware", "device",
                       "devices", "process", "processes", "terminal", "terminals", "network",
                       "download", "upload", "disk", "disks", "filesystem", "filesystems",
                       "partition", "partitions", "cache", "daemon", "daemons", "socket",
                       "sockets", "thread", "threads", "inode", "inodes", "buffer", "buffers",
                       "password", "passwords", "mount", "url", "urls", "ssh", "sftp", "ftp",
                       "algorithm", "algorithms", "encoding", "unicode", "ascii", "pipe",
                       "pipes", "boot", "reboot", "swap"});
    return words.has(w);
}
// Words of what a quantity is counted in ("byte", "1024-byte", "time").
inline bool isMeasureWord(std::string_view w) {
    for (std::string_view m : {"byte", "bytes", "bit", "bits", "block", "blocks", "second",
                               "seconds", "time", "size", "length", "sector", "sectors",
                               "character", "characters", "page", "pages", "kilobyte", "megabyte"})
        if (w == m || (w.size() > m.size() && w[w.size() - m.size() - 1] == '-' &&
                       w.substr(w.size() - m.size()) == m))
            return true;
    return false;
}
// Words of signing and encryption: a sentence that holds one speaks of keys as 鍵, not キー.
// (The agents and tools that hold keys count too, their manual section written on or not:
// "ssh-add(1)", "gpg-agent".)
inline bool isCryptoWord(std::string_view w) {
    static const WordSet words(
                      {"signature", "signatures", "sign", "signs", "signed", "signing",
                       "encrypt", "encrypts", "encrypted", "encryption", "decrypt",
                       "decryption", "gpg", "gnupg", "openpgp", "ssh", "certificate",
                       "certificates", "keyring", "fingerprint", "passphrase", "cipher",
                       "rsa", "dsa", "ecdsa", "ed25519", "pgp", "gpg-agent", "ssh-agent",
                       "ssh-add", "ssh-keygen", "fido", "cryptographic", "keyed",
                       "keyserver", "keyservers", "keyid", "keyids", "revoked",
                       "revocation", "authenticate", "authentication", "securely",
                       "trust", "untrusted"});
    if (const size_t open = w.find('('); open != std::string_view::npos && open > 0 &&
                                         w.back() == ')')
        w = w.substr(0, open);
    return words.has(w);
}
inline const char* technicalSense(std::string_view lemma, WordClass c) {
    if (c == WordClass::Verb)
        return lemma == "print"   ? "出力する"
               : lemma == "order" ? "順序付ける"
               // (what a manual uses is 使う; 使用する stays the word of licences and mail)
               : lemma == "use" ? "使う"
                                : nullptr;
    if (c != WordClass::Noun) return nullptr;
    if (lemma == "writing") return "書き込み";
    if (lemma == "order") return "順序";
    if (lemma == "job") return "ジョブ";
    if (lemma == "request") return "要求";
    if (lemma == "function") return "関数";
    if (lemma == "generation") return "生成";
    if (lemma == "call") return "呼び出し";
    if (lemma == "statement") return "文";
    if (lemma == "family") return "ファミリー";
    return nullptr;
}
inline const char* legalSense(std::string_view lemma, WordClass c = WordClass::Noun) {
    // Rights a licence keeps back are withheld (留保), not booked (予約).
    // (What a licence or a notice says of software leaving a country is its export, 輸出.)
    // (What a licence grants or implies is granted by its words or left implied, 黙示する.)
    if (c == WordClass::Verb)
        // (what a licensee is responsible for determining is judged, 判断する; elsewhere
        // what a rule or a program determines is decided, 決定する)
        return lemma == "reserve"     ? "留保する"
               : lemma == "export"    ? "輸出する"
               : lemma == "imply"     ? "黙示する"
               : lemma == "determine" ? "判断する"
                                      : nullptr;
    // (a licence hopes its program is 有用; a manual's option is 役に立つ)
    if (c != WordClass::Noun)
        return lemma == "reserved" ? "留保された"
               : lemma == "useful" ? "有用な"
               // (a licence's local laws are those where the user is, 現地の法律)
               : lemma == "local" ? "現地の"
               // (a licence's direct damages are 直接的な; a manual's direct link is 直接の)
               : lemma == "direct" ? "直接的な"
                                   : nullptr;
    if (lemma == "work") return "作品";
    // (a licence's executable is the program in its runnable form, 実行可能ファイル; a manual's
    // is the file it runs, 実行ファイル)
    if (lemma == "executable") return "実行可能ファイル";
    // (how long a licence or a term runs, 期間; elsewhere a duration is the time taken)
    if (lemma == "duration") return "期間";
    // (what a licence states is its statement, 声明; a package's is a 記述)
    if (lemma == "statement") return "声明";
    // (what a licence's wording says: "the specific language governing permissions",
    // 具体的な文言; a manual's output is in a specific language, 特定の言語)
    if (lemma == "specific language") return "具体的な文言";
    if (lemma == "term") return "条項";
    if (lemma == "party") return "当事者";
    if (lemma == "provision") return "規定";
    if (lemma == "distribution") return "配布";
    if (lemma == "omission") return "不作為";
    if (lemma == "permission") return "許可";
    if (lemma == "property") return "財産";
    if (lemma == "transfer") return "譲渡";
    if (lemma == "agent") return "代理人";
    if (lemma == "assignment") return "譲渡";
    if (lemma == "consideration") return "約因";
    if (lemma == "action") return "訴訟";
    if (lemma == "entity") return "団体";
    if (lemma == "interest") return "権益";
    if (lemma == "publisher") return "発行者";
    if (lemma == "agreement") return "契約";
    if (lemma == "exercise") return "行使";
    if (lemma == "documentation") return "文書";
    // (what goes with a distribution besides its documentation: その他の資料)
    if (lemma == "material") return "資料";
    if (lemma == "representation") return "表明";
    // (a party's ability to bring a claim is its capacity, 能力; a program's is a feature, 機能)
    if (lemma == "ability") return "能力";
    if (lemma == "any character") return "いかなる性質";
    // (the origin of a work, as a licence forbids misrepresenting it: 出所)
    if (lemma == "origin") return "出所";
    if (lemma == "export") return "輸出";
    if (lemma == "conflict") return "抵触";
    // (what a licence wants in writing is a written document, 書面; elsewhere the act of
    // writing data, 書き込み)
    if (lemma == "writing") return "書面";
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Prepositions: the particle after a noun that modifies a verb, and the one that joins the
// noun to another noun.

struct PrepRule {
    std::string_view prep;
    std::string_view verbParticle;   // "で"
    std::string_view nounParticle;   // "の"
    std::string_view placeParticle;  // with verbs of being and moving; empty = verbParticle
};

inline constexpr std::array<PrepRule, 27> kPreps{{
    {"in", "で", "の", "に"},
    {"at", "で", "の", "に"},
    {"on", "の上で", "の上の", "の上に"},
    {"to", "に", "への", ""},
    {"into", "に", "の中への", ""},
    {"as", "として", "としての", ""},
    {"from", "から", "からの", ""},
    {"with", "と", "との", ""},
    {"for", "のために", "のための", ""},
    {"by", "で", "による", ""},
    {"about", "について", "についての", ""},
    {"under", "の下で", "の下の", "の下に"},
    {"near", "の近くで", "の近くの", "の近くに"},
    {"after", "の後に", "の後の", ""},
    {"before", "の前に", "の前の", ""},
    {"during", "の間に", "の間の", ""},
    {"through", "を通って", "を通る", ""},
    {"without", "なしで", "のない", ""},
    {"between", "の間に", "の間の", "の間に"},
    {"behind", "の後ろで", "の後ろの", "の後ろに"},
    {"of", "の", "の", ""},
    {"until", "まで", "までの", ""},
    {"like", "のように", "のような", ""},
    {"around", "の周りで", "の周りの", "の周りに"},
    {"over", "の上で", "の上の", "の上に"},
    {"inside", "の中で", "の中の", "の中に"},
    {"outside", "の外で", "の外の", "の外に"},
}};

inline const PrepRule* prepRule(std::string_view w) {
    // (Asked of most words: the lengths of the rules of each first letter, made once, rule
    // out nearly every other word before the rules are compared.)
    static const std::array<uint32_t, 256> kLengths = [] {
        std::array<uint32_t, 256> lengths{};
        for (const auto& r : kPreps)
            lengths[static_cast<unsigned char>(r.prep[0])] |= 1u << std::min<size_t>(r.prep.size(), 31);
        return lengths;
    }();
    if (w.empty() ||
        !(kLengths[static_cast<unsigned char>(w[0])] >> std::min<size_t>(w.size(), 31) & 1u))
        return nullptr;
    for (const auto& r : kPreps)
        if (r.prep.size() == w.size() && r.prep[0] == w[0] && r.prep == w) return &r;
    return nullptr;
}

// Default Japanese of the modal auxiliaries, appended after the verb's dictionary form.
inline std::string defaultModal(std::string_view modal) {
    if (modal == "can" || modal == "could") return "ことができる";
    if (modal == "should") return "べきだ";
    if (modal == "may" || modal == "might") return "かもしれない";
    if (modal == "would") return "だろう";
    if (modal == "likely") return "可能性がある";
    if (modal == "unlikely") return "可能性は低い";
    if (modal == "seem") return "ようだ";
    if (modal == "tend") return "傾向がある";
    if (modal == "need") return "必要がある";
    if (modal == "about to") return "ところだ";      // "is about to exit": 終了するところだ
    if (modal == "had better") return "ほうがよい";  // "had better back up": バックアップするほうがよい
    return "";  // will, shall, must: handled by the grammar
}

// What "may" and "shall" say in a clause. Documentation and licences use "may" for what the
// reader is allowed to do (ことができる; denied, a prohibition: てはならない) and for what
// happens now and then (ことがある); "shall" states a provision (ものとする).
enum class ModalReading {
    Plain,               // the modal's default Japanese (かもしれない, だろう, ...)
    Permission,          // "You may copy": コピーすることができる
    Prohibition,         // "You may not copy", "may not be used": コピーしてはならない
    Occasion,            // "The installation may take minutes": かかることがある
    NegatedPossibility,  // "may not be available": 利用できないかもしれない
    NegatedOccasion,     // "Some programs may not know it": 知らないことがある
    Inability,           // "The option may not be used with -n": 使用できない
    Provision,           // "shall be included": 含めるものとする
    NegatedProvision     // "shall not be construed": 解釈されないものとする
};

// ---------------------------------------------------------------------------------------
// Parse structures.

struct Clause;
inline const char* subordinator(std::string_view w);

struct NounPhrase {
    int first = -1, last = -1;                // word span
    int head = -1;                            // head word; -1 for an empty (gap) phrase
    int det = -1;                             // article, demonstrative, quantifier
    int possessor = -1;                       // possessive pronoun
    int thereof = -1;                         // "any modifications thereof": its (その)
    std::unique_ptr<NounPhrase> ownerPhrase;  // "John's": the owner phrase
    int number = -1;                          // number word or digits
    int unitOr = -1;  // "the 16-digit or 8-digit keyids": the or (its count follows it)
    int label = -1;               // digits after the noun that name it ("version 3", "Section 4")
    int year = -1;                // "May 2000", "March 3, 2001": the year of a date (2000年5月)
    std::vector<int> adjectives;  // with adverbs such as "very"
    std::vector<int> nounMods;    // compound noun modifiers
    struct Pp;
    std::vector<Pp> pps;
    std::unique_ptr<Clause> relative;
    // "damages resulting from loss of use, whether ..., arising out of the use": a second
    // participle after the comma, said before the first (…に関連して生じる、…損失から生じる損害)
    std::unique_ptr<Clause> alsoRelative;
    std::unique_ptr<Clause> gerund;  // "using the option": the phrase is a verb phrase + こと
    int howWord = -1;                // "how to use it": the verb phrase + 方法
    int whClause = -1;  // "for how it is used", "from where it left off": the wh-word (a clause)
    int whatWord = -1;               // "what to do": 何を + the verb phrase + べきか
    int howMany = -1;  // "count how many files exist": the many, said as の数 after the noun
    int whichNoun = -1;  // "which information to display": the noun (どの情報を表示するか)
    int ofWhich = -1;  // "the first three of which": the "of"; the part said of そのうち
    int either = -1;   // "either X or Y": the either before the phrases it offers
    int both = -1;     // "both X and Y": XとYの両方
    int moreThan = -1;               // "more than 100", "less than 10": 100以上, 10未満
    int approx = -1;                 // "about ten minutes": 約10分
    // "about 30 % smaller files": the measure of the comparative before the noun (約30%小さい)
    int measureApprox = -1, measureNumber = -1, measureUnit = -1;
    int only = -1;                   // "only root": rootだけ
    int even = -1;                   // "even a small change", a subject: 小さな変更でも
    int neededTo = -1;  // "the extent necessary to make it": the to (…するために必要な範囲)
    int andSoOn = -1;                // "files, links and so on": the list goes on (など)
    int atLeast = -1;                // "at least some of the tools": 少なくとも, said first
    int asPossible = -1;             // "as many files as possible": the first as (できるだけ)
    int multiple = -1;               // "twice as much memory": the twice or number (2倍の)
    std::unique_ptr<NounPhrase> multipleOf;  // "... as gzip": what it is that many times of
    int allBut = -1;                 // "all but the last component": the all (…以外のすべて)
    int orMore = -1;                 // "one or more of the phrases": its "or" (1つ以上)
    int too = -1;                    // "your programs, too": プログラムにも
    int ownWord = -1;                // "Eric Young's" standing alone: the 's (…のもの)
    int ifAny = -1;                  // "its Contribution, if any": the "if" (寄与（ある場合）)
    int placed = -1;                 // "the examples below": where the text has it (以下の例)
    int self = -1;                   // "the files themselves": ファイル自体, ユーザー自身
    int nameQuote = -1;              // "the file 'fontnames'": the quote opening its name
    int quotedMod = -1;              // "the 'a' attribute": the quote opening the name before
    // "'a' and 'i' attributes", "the terms 'good' and 'bad'": the and/or before a second name
    // in quotes, and that name's opening quote
    int quotedConj = -1, quotedMod2 = -1;
    // "the 'dev', 'pidfd', and 'socket' arguments": the opening quotes of the names listed
    // by commas between the first name and the and/or
    std::vector<int> quotedMore;
    int noMore = -1;                 // "no more files": これ以上ファイル (the verb denied)
    int neither = -1;                // "neither A nor B": AもBも (the verb denied)
    // "reload the configuration, not the unit file" inside a clause of its sentence: the
    // noun it is set against, said first (ユニットファイルではなく、設定), and its "not".
    std::unique_ptr<NounPhrase> notAlt;
    int notAltWord = -1;
    int orLater = -1;                // "version 2.0 or later": the "or" (2.0以降)
    int rangeFrom = -1;  // "the range of 0 to 255": its first number (0から255の範囲)
    int ofOwn = -1;      // "a directory of its own": the "of" (独自のディレクトリ)
    int onwards = -1;                // "version 20 onwards": the "onwards" (20以降)
    int dimension = -1;              // "32 characters long": the extent measured (の長さ)
    int partOf = -1;                 // "most of the files", "some of the users"
    int notAll = -1;  // "most, but not all, files": the not (すべてではありませんが、ほとんどの)
    int conjWord = -1;               // "and"/"or" joining the next phrase
    int sharedHead = -1;  // "the password and group files": the noun the next phrase shares
    int optionAdverb = -1;  // "X, or (at your option) Y": the adverb in brackets before Y
    std::unique_ptr<NounPhrase> next;
    std::unique_ptr<NounPhrase> aside;  // "the C library (glibc)": another name in brackets
    // "damages (including, but not limited to, A; B; or C)": what the noun includes, in
    // brackets after it; the "(" (the "including" follows it).
    std::unique_ptr<NounPhrase> includes;
    int includesOpen = -1;
    // "a file whose name starts with '-', for example '-foo', ...": an example of the noun
    // between commas (ファイル、例えば「-foo」), its "for example".
    std::unique_ptr<NounPhrase> example;
    int exampleWord = -1;
    // "the most popular of these tools": the whole the superlative picks from, its "of"
    // (これらのツールの中で最も人気のあるもの); the head is the adjective.
    std::unique_ptr<NounPhrase> superWhole;
    int superOf = -1;
    int asideOpen = -1;                 // its "(" (its ")" follows the phrase)
    int asideAdverb = -1;  // "(now the default)": an adverb of time opening it (現在のデフォルト)
    // "(also called the ceiling)", "(known as a digest)": the called or known of another name
    // the aside gives it, and its also (天井とも呼ばれる)
    int asideCalled = -1, asideAlso = -1;
    int asideSee = -1;  // "a glob pattern (see fnmatch(3)) that ...": the see of a pointer
    int noMoreThan = -1;  // "no more than the cost of ...": its "no" (…以下)
    int floatQuant = -1;  // "the libraries all have ...": the all/both/each after it (すべて)
    int whatsoever = -1;  // "any damages whatsoever resulting from ...": said by いかなる alone
    bool definedName = false;
    bool asideBare = false;  // the aside follows a comma and is said without brackets  // the aside is the name a licence gives it: (the "Software")
    int relativeComma = -1;  // "an escape, which is ...": the comma before a relative clause
    // "the file (specified with -f)": the "(" of a participle phrase said in its brackets
    // after the noun (ファイル（-fで指定された）)
    int relativeBracket = -1;
    // "CBOR, the general-purpose data format": the noun named again after a comma, closing the
    // sentence (汎用のデータ形式であるCBOR), and that comma.
    std::unique_ptr<NounPhrase> appositive;
    int appositiveComma = -1;
    // "a path relative to the directory", "files larger than 10 MB": an adjective with its
    // phrase after the noun (its word, the preposition or "than", and what follows).
    int postAdj = -1, postPrep = -1;
    std::unique_ptr<NounPhrase> postObject;
    int named = -1;  // "a file named out.txt": the "named"/"called" (the name follows)
    int namedClose = -1;  // "a section entitled \"History\"": the quote closing a quoted name
    // "more bugs than stable releases": the "than" and what is compared (安定版よりも多くの).
    int thanWord = -1;
    std::unique_ptr<NounPhrase> thanObject;
    // "more input than you would expect": or a clause whose object, unsaid, is what is
    // compared (予想するよりも多くの入力).
    std::unique_ptr<Clause> thanClause;
    int thanAdverb = -1;  // "a higher ratio than expected": the comparison as one word
    std::unique_ptr<NounPhrase> examples;  // "an editor such as vi or emacs": viまたはemacsなど
    int suchAs = -1;                       // its "such" ("as" follows)
    bool wh = false;       // what/who
    bool pronoun = false;  // head is a pronoun
    bool proper = false;
    bool actHead = false;  // "font matching": the head is an -ing word naming the act (照合)
    int node = -1;
    // "extensions to and deviations from the standard": a preposition whose object comes
    // after a later one shares it; said at the first of them, as それ at the others.
    std::shared_ptr<NounPhrase> shared;
    bool sharedAgain = false;
    int company = -1;  // "Unicode, Inc.": the "Inc." after the comma (the name kept as written)
    int quoteOpen = -1, quoteClose = -1;  // "use \"make check\"": a command's name in quotes
    // "for any claim, damages or other liability, arising from ...": the participle after
    // the comma, held by the last item, describes every item of the list (said before it)
    bool listRelative = false;
};

struct NounPhrase::Pp {
    int prep = -1;
    NounPhrase object;
    int node = -1;
    bool fronted = false;  // at the start of the sentence, before the subject
    int conj = -1;         // "via X or through Y": the "or" before this second phrase of the verb
    bool has = false;      // "a script with special syntax": what the noun has (構文を持つ)
    int orOtherwise = -1;  // "in advertising or otherwise": the "or" (広告その他で)
    int state = -1;        // "with the attribute set": the participle of the state (設定された状態で)
    int stateAdverb = -1;  // "with the domains listed first": its adverb (最初に)
    int close = -1;        // "directly after a line": the adverb of closeness (行の直後の)
    // "passed in one parameter and not as several": the not/never of a second phrase of the
    // verb that is denied (複数のパラメーターとしてではなく、…)
    int notWord = -1;
    // "rather than directly in the repository", "rather than just in a file": the adverb after
    // the word that denies the phrase (直接リポジトリではなく, ファイルだけでなく)
    int notAdverb = -1;
    // "specified numerically or as a pair": the adverb a second phrase is joined to, said
    // right after it (数値で、または対として)
    int afterAdverb = -1;
    // ", both interactively and via scripts": the "both" of an adverb and a phrase said each
    // with も (対話的にも、スクリプトでも)
    int bothWord = -1;
    // "interpreted relative to the directory", "selected independent of their name": the
    // adjective whose phrase this is, said of the act (ディレクトリからの相対で, 名前に関係なく)
    int adjective = -1;
    // ", with the service manager as its parent process": the thing and the role it has
    // while the act is done (サービスマネージャーを親プロセスとして); the "as" and the role.
    int asWord = -1;
    std::unique_ptr<NounPhrase> asRole;
};

using Pp = NounPhrase::Pp;

enum class ClauseKind { Statement, Question, Imperative, Existential };

struct VerbGroup {
    std::vector<int> aux;  // auxiliaries consumed (no term of their own)
    int modal = -1;
    int neg = -1;  // the word "not"/"never"
    bool past = false;
    bool progressive = false;
    bool passive = false;
    bool perfect = false;
    bool future = false;
    int verb = -1;        // main verb
    bool copula = false;  // be as the main verb
    int copulaWord = -1;
    int invertedBe = -1;    // be before the subject of a question
    std::string modalName;  // the modal as the grammar reads it ("have to" reads "must")
    bool gerund = false;    // the verb is an -ing form used as a noun
    // "cannot or will not follow": the "or" before a second modal (and its not) that shares
    // the verb (従えない、または従わない).
    int orModal = -1;
    int orNeg = -1;
    // "may be able to download it": an ability under a modal of its own, which keeps its
    // sense (ダウンロードできるかもしれない, インストールできるはずだ).
    bool able = false;
    // "the others don't", "at least one must": the do or the modal of a verb left unsaid,
    // which the clause before has said (そうしません, そうしなければなりません).
    int elided = -1;
};

struct Clause {
    ClauseKind kind = ClauseKind::Statement;
    bool question = false;
    int first = -1, last = -1;
    std::optional<NounPhrase> subject;
    int subjectQuoteOpen = -1, subjectQuoteClose = -1;  // a term in quotes ("License" means)
    bool subjectGap = false;  // relative clause whose subject is the head noun
    bool objectGap = false;   // relative clause whose object is the head noun
    int relWord = -1;         // who/which/that
    int strandedPrep = -1;    // "the file the patch was made from": the preposition of the gap
    VerbGroup vg;
    std::optional<NounPhrase> indirect;
    std::optional<NounPhrase> object;
    // Be-complement: a noun phrase, an adjective group, or a place (prepositional phrase).
    std::optional<NounPhrase> complementNp;
    std::vector<int> complementAdj;
    int stays = -1;  // "remains valid": the "remain" of a state that lasts (有効なまま)
    std::optional<NounPhrase> than;  // "bigger than a house": 家より
    // "longer than it can handle": the clause measured against, with an empty than
    // (処理できるよりも長い).
    std::unique_ptr<Clause> thanClause;
    int outOfWord = -1;              // "is out of paper": the complement has run out
    int asWord = -1;                 // "as fast as": the first "as" (than holds the phrase)
    int asTimes = -1;                // "twice", "three times" before it
    bool enables = false;            // the infinitive says the clause ("allows you to ...")
    bool enablesAgent = false;       // ... and the object does it ("enables a program to ...")
    bool asksTo = false;             // the object is asked to do it ("asks you to choose ...")
    bool haveTo = false;             // "may have to do it": have to after a modal, said as need
    bool prevents = false;           // "prevents X from doing it": Xが…するのを防ぐ (with causes)
    int makeIt = -1;  // "make it clear that ...": the "it"; complementAdj holds the adjective
    bool followedBy = false;         // "X is followed by Y": Xの後にYが続く (no passive)
    bool precededBy = false;         // "X is preceded by Y": Xの前にYが付く (with followedBy)
    bool ownedBy = false;            // "X is owned by Y": XはYが所有する (no passive)
    bool waitFor = false;  // "wait for X to finish": the infinitive is what is waited for
    bool notRequired = false;  // "is not required to accept": no need to (必要はない)
    bool programAct = false;   // an option line says what the program does ("--help  display ...")
    bool releaseNote = false;  // "This release fixes ...": the release is where it is done (では)
    // "arising from, out of or in connection with X": the "or" and the phrase that says the
    // object a second time (Xから、またはそれに関連して生じる).
    int connectionOr = -1;
    int inConnection = -1;
    // "derived from or based on X": the first participle's preposition, whose object is the
    // second's (Xから派生した、またはそれに基づく).
    int sharedPrep = -1;
    // ("derived from or based on X": based on X, said after the participle as それに基づく.)
    int alsoConj = -1;
    std::vector<Pp> alsoPps;
    int thanWord = -1;
    // "is the same as if the option was given": the as and the condition compared with
    // (オプションが指定された場合と同じです).
    int sameAsWord = -1, sameAsSubWord = -1;
    std::unique_ptr<Clause> sameAsSub;
    // "For this option to work, the archive should be ...": a purpose with its own subject
    // opening the statement, said first (このオプションが動作するには、).
    std::unique_ptr<Clause> frontPurpose;
    int frontFor = -1, frontTo = -1;
    std::vector<Pp> pps;
    std::vector<int> adverbs;
    std::vector<int> timeWords;
    int wh = -1;  // wh-word of a question
    bool whAdverbial = false;
    int please = -1;
    int let = -1;  // "let's"
    // Verb coordination inside the clause ("sings and dances").
    int vpConj = -1;
    std::unique_ptr<Clause> vpNext;
    std::optional<NounPhrase> byAgent;
    int byWord = -1;
    // "to" and a verb phrase after the verb ("want to read", "went out to buy").
    int toWord = -1;
    std::unique_ptr<Clause> infinitive;
    // A clause said, thought or checked: "says that the file is empty", "make sure (that) ...".
    int thatWord = -1;
    std::unique_ptr<Clause> thatClause;
    // "..., and followed by itself sends ...": the participle the predicate holds under
    // (後にそれ自身が続くと、).
    std::unique_ptr<Clause> condParticiple;
    int node = -1;
    int forWord = -1;  // "the threshold for this to be true": the noun is for it (…ための)
    // "some features I think are missing": who thinks it, said after the clause with と
    // (足りないと私が思う機能).
    std::unique_ptr<Clause> thinker;
    // "more than one year after the cause of action arose": how long after (or before) the
    // clause of after/before, its bound the "more"/"less" of "more than", or -1.
    std::unique_ptr<NounPhrase> duration;
    int durationBound = -1;
    bool content = false;  // "no warranty that it will work": the noun's content (…という)
    // "words that remain after all options have been processed are ...": a subordinate
    // clause inside a relative clause, said first within it.
    std::unique_ptr<Clause> innerSub;
    int innerSubWord = -1;
    // "requires that names be entered ... if they were zipped": the clause said, shown or
    // noted is the main clause of the one inside it (its they is the names).
    bool innerSubMain = false;
    int notAll = -1;  // "if not all files are found": the not (すべて…わけではない場合)
    bool causes = false;  // "causes the lines to be removed": 行が削除されるようにする
    bool allowsDone = false;  // "allows the fonts to be used": フォントが使用されることを許可する
    bool deems = false;  // "considers the names to be equal": 名前が等しいと見なす (with allowsDone)
    bool ppsShared = false;   // its phrases came from the second of two verbs joined by "or"
    int butNot = -1;  // "suggest, but do not require, that ...": the verb denied (必要とはしない)
    bool wants = false;   // "want Wget to use it": Wgetに使わせたい (with causes)
    bool tooTo = false;   // "is too large to be uploaded": 大きすぎてアップロードできない
    int enoughThat = -1;  // "is fast enough that ...": 十分に速いので、…
    int bestDone = -1;  // "is best used with X": the "best" of the act, Xで使うのが最適
    int worth = -1;       // "is worth fixing": the act in infinitive, 修正する価値がある
    bool asIs = false;    // "as is explained in ...": what stands written, 説明されているように
    int hardly = -1;      // "there is little/few ...": ほとんどない
    int though = -1;      // "it takes time though": しかし、 before the clause
    int hereIs = -1;      // "Here are a few examples": 以下にいくつかの例を示します
    int letBe = -1;       // "Let N be the number of lines": the be, Nを行数とします
    bool easyTo = false;  // "is easy to use": 使いやすい (the verb's stem and やすい/にくい)
    bool comparedTo = false;  // "is faster to compress than X": Xより速く圧縮できる
    // "if you distribute copies or if you modify it": a second subordinate clause of the
    // same sentence, joined by "or"/"and".
    std::unique_ptr<Clause> nextSub;
    int nextSubWord = -1, nextSubConj = -1;
    int label = -1;  // "(" of an enumeration label before the clause: "that (a) you give ..."
    int objectAdj = -1;  // "keep all notices intact": the state the object is kept in
    // "make the unit part of the slice": what the object is made part of (スライスの一部にする),
    // its "part" the objectAdj.
    std::optional<NounPhrase> objectPartOf;
    // "make /etc/mtab a symlink": what the object is made into (シンボリックリンクにする).
    std::optional<NounPhrase> madeInto;
    int splitParticle = -1;  // "turn it on": the particle of a phrasal verb after its pronoun
    bool bareInfinitive = false;  // "help reduce confusion": the infinitive without to
    // "It is better to include too much than to leave something out": the act the first is
    // compared with, and its "to" (…を省くよりも、…含めるほうが良い).
    std::unique_ptr<Clause> thanAct;
    int thanTo = -1;
    // "make your program so clean that Memcheck reports no errors": the so, its that and the
    // clause saying how far the state goes (…報告しないほどきれいにする).
    int objectAdjSo = -1, objectAdjThat = -1;
    std::unique_ptr<Clause> objectAdjResult;
    // "make the utilities more robust", "makes the program very slow": the more or the
    // degree of that state
    int objectAdjMore = -1;
    // "makes your programs faster and more correct": the and/or before a second state, that
    // state and its more or degree
    int objectAdjConj = -1, objectAdj2 = -1, objectAdj2More = -1;
    int mannerAdj = -1;  // "runs faster": a comparative said as how it is done (より速く)
    int mannerDegree = -1;  // "runs much faster": the adverb grading it (はるかに速く)
    int haveDone = -1;   // "have patches applied": the participle of what is done to the object
    // "was built using the options": the means, said first in its te form (…を使用して).
    std::unique_ptr<Clause> means;
    std::optional<NounPhrase> haveDoneTo;  // "applied to them": what it is done to (それらに)
    // "is semicolon on Windows and colon on other systems": a value for each case, each
    // with its phrase (Windowsではセミコロン、その他のシステムではコロン); the first value is
    // complementNp, the later ones are held here with the "and"/"or" before them.
    struct ByCase {
        int conj = -1;
        std::optional<NounPhrase> value;
        NounPhrase::Pp when;
        int adverb = -1;  // ... or the one word that says it ("on success": 成功時に)
    };
    std::vector<ByCase> byCase;
};

// ---------------------------------------------------------------------------------------

// A set or map of words marked while a sentence is read, which only grows: each mark added
// counts in *added, so that what was worked out under fewer marks is known to be out of date
// from one number. Only what keeps that count true is offered (no erasing, no assigning).
template <class Container>
class Marks : private Container {
public:
    explicit Marks(size_t* added) : added_(added) {}
    Marks(const Marks&) = delete;
    Marks& operator=(const Marks&) = delete;
    using Container::begin;
    using Container::count;
    using Container::empty;
    using Container::end;
    using Container::find;
    using Container::size;
    using Container::upper_bound;
    auto insert(const typename Container::value_type& v) {
        auto done = Container::insert(v);
        if (done.second) ++*added_;
        return done;
    }
    auto& operator[](const typename Container::key_type& k) {
        const size_t before = Container::size();
        auto& v = Container::operator[](k);
        if (Container::size() != before) ++*added_;
        return v;
    }

private:
    size_t* added_;
};

class Grammar {
public:
    Grammar(const std::vector<Token>& tokens, std::vector<WordReadings> readings,
            const TransferOptions& options, const std::map<int, int>& overrides,
            TransferResult& r, const ReadingLookup& lookup)
        : toks_(tokens),
          readings_(std::move(readings)),
          opt_(options),
          overrides_(overrides),
          r_(r),
          lookup_(lookup) {
        polite_ = options.polite;
        auto mode = [&](char c) {
            auto it = options.modes.find(c);
            return it != options.modes.end() && it->second;
        };
        formal_ = mode('I');
        compound_ = mode('X');
        nakaguro_ = mode('K');
        keepProper_ = mode('E');
        keepCapitals_ = !mode('C');
        separate_ = mode('O');
        possessiveAlways_ = mode('Y');
        int words = 0, capitals = 0;
        for (size_t k = 0; k < tokens.size(); ++k) {
            // (A contract capitalises the name it gives itself inside a sentence: "this
            // Agreement"; also the first word of a term, "the Agreement Steward".)
            legal_ = legal_ || isLegalWord(tokens[k].norm) ||
                     (k > 0 && (tokens[k].surface == "Agreement" ||
                                tokens[k].surface.starts_with("Agreement ")));
            // (each word of a headword of several: "held liable")
            for (size_t sp = tokens[k].norm.find(' '); !legal_ && sp != std::string::npos;
                 sp = tokens[k].norm.find(' ', sp + 1))
                legal_ = isLegalWord(std::string_view(tokens[k].norm).substr(sp + 1));
            technical_ = technical_ || isTechnicalWord(tokens[k].norm);
            // (each word of a headword of several: "manual page")
            for (size_t from = 0, to = 0; !software_ && from <= tokens[k].norm.size(); from = to + 1) {
                to = std::min(tokens[k].norm.find(' ', from), tokens[k].norm.size());
                software_ = isSoftwareWord(std::string_view(tokens[k].norm).substr(from, to - from));
            }
            software_ = software_ || tokens[k].kind == TokenKind::Other;
            computing_ = computing_ || isComputingWord(tokens[k].norm);
            crypto_ = crypto_ || isCryptoWord(tokens[k].norm);
            clock_ = clock_ || tokens[k].norm.find("clock") != std::string::npos ||
                     isOneOf(tokens[k].norm, {"timestamp", "timestamps", "utc", "timezone"});
            thanks_ = thanks_ || tokens[k].norm.rfind("thank", 0) == 0;
            if (tokens[k].kind != TokenKind::Word) continue;
            ++words;
            capitals += isAllCaps(k) || tokens[k].surface == "I" || tokens[k].surface == "A";
        }
        shouted_ = capitals >= 3 && capitals * 5 >= words * 3;
        for (const auto& word : readings_)
            for (const auto& rd : word)
                if (rd.wordClass == WordClass::Verb)
                    for (const auto& [t, letter] : rd.conjugations)
                        if (auto type = ja::typeOfLetter(letter, t)) verbTypes_.emplace(t, *type);
    }

    void run();
    // How many words the last run said word by word, in no clause it understood, and those
    // runs of words as traced (with WB_EJ_TRACE_FALLBACK set; else empty).
    size_t fallbackWords() const { return fallbackWords_; }
    const std::string& fallbackTrace() const { return fallbackTrace_; }
    void butAfterClause(const Clause& c, int conjWord);

private:
    // The sentence's tokens, read as the vector they are; a word is found from the first
    // token's address kept here, with no step through the vector (asked on every look at a
    // word).
    class Tokens {
    public:
        explicit Tokens(const std::vector<Token>& tokens) : all_(&tokens), first_(tokens.data()) {}
        const Token& operator[](size_t i) const { return first_[i]; }
        size_t size() const { return all_->size(); }
        bool empty() const { return all_->empty(); }
        auto begin() const { return all_->begin(); }
        auto end() const { return all_->end(); }
        operator const std::vector<Token>&() const { return *all_; }

    private:
        const std::vector<Token>* all_;
        const Token* first_;
    };
    const Tokens toks_;
    size_t tokenCount_ = toks_.size();  // asked on every look at a word: kept, not divided out
    size_t fallbackWords_ = 0;
    std::string fallbackTrace_;
    std::vector<WordReadings> readings_;
    const TransferOptions& opt_;
    const std::map<int, int>& overrides_;
    // The readings of a dictionary key ("start+program"), through the Transfer's kept readings.
    std::vector<Reading> lookupKey(const std::string& key) const { return lookup_(key); }
    TransferResult& r_;
    const ReadingLookup& lookup_;
    bool polite_ = false, formal_ = false, compound_ = false, nakaguro_ = false;
    bool keepProper_ = false, keepCapitals_ = false, possessiveAlways_ = false;
    bool separate_ = false;
    bool bareVerb_ = false;       // the predicate being generated leaves its modal to the next
    const NounPhrase* sharedSubject_ = nullptr;  // the subject of a second verb phrase
    bool subjectInfinitive_ = false;  // parsing the infinitive of a subject's noun
    bool subjectParticiple_ = false;  // parsing the object of a participle on a subject's noun
    // "standard input, output and error": the items said as the compound they make with the
    // first item's adjective ("standard output"), by their head
    std::map<int, std::string> sharedMods_;
    std::set<int> switchStates_;  // "is on", "is off" after be: a switch's state (オン, オフ)
    // "a (relative or absolute) pathname": the opening brackets said around adjectives before
    // their noun (the noun's own words, no remark on the clause)
    std::set<int> adjectiveBrackets_;
    std::vector<int> quotedAdverbs_;  // adverbs written in quotes ('provided "as is"')
    bool usedObject_ = false;  // parsing the object of "use", "run", ... (its "to" says the purpose)
    int evenWord_ = -1;  // "even" before the subordinator being read ("even if")
    int especiallyWord_ = -1;  // "especially" before a trailing subordinator (特に…場合は)
    int onlyWord_ = -1;  // "only" before the subordinator being read ("only if")
    int onlyOfCondition_ = -1;  // the if/when whose condition an only before the verb limits
    // "just", "right" or "immediately" before the before/after being read (直前に, 直後に)
    int closeWord_ = -1;
    bool closeBefore(size_t i) const {
        return isOneOf(norm(i), {"just", "right", "immediately"}) &&
               isOneOf(norm(i + 1), {"before", "after"});
    }
    // "only sends its credentials to the host": an only before the verb that limits the
    // phrase after the object (ホストにのみ)
    std::vector<int> onlyOfPhrase_;
    // "only when A or when B": the one condition is said on the last of the two (A場合、
    // またはB場合にのみ).
    bool onlyOnLast_ = false;
    bool forSubject_ = false;  // parsing X of "for X to do": an -ing act may close it
    const NounPhrase* boundSaid_ = nullptr;  // a phrase of "no more than" being said
    const NounPhrase* quantSaid_ = nullptr;  // a phrase with its all/both/each being said
    const NounPhrase* countSaid_ = nullptr;  // a phrase of "how many" being said
    // "is affected by the option": a passive of affect with its agent, said as the agent's
    // 影響を受ける.
    bool affectedBy(const Clause& c) const {
        if (!c.vg.passive || c.vg.verb < 0 || !c.byAgent || c.byAgent->head < 0 ||
            c.byAgent->gerund || c.followedBy || c.ownedBy)
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && rd->lemma == "affect" && !rd->translations.empty() &&
               rd->translations.front() == "影響する";
    }
    const Clause* objectSaid_ = nullptr;  // a second verb whose object was said before the first
    // ("configure and build the libraries as well as GDB": the second verb's phrase of what
    // comes in addition, said with the object before the first verb.)
    const NounPhrase::Pp* ppSaid_ = nullptr;
    int alsoSaid_ = -1;  // an "also" said already with what it adds to (その場合も)
    int saidAdverb_ = -1;  // "Otherwise it waits ... before proceeding": said before the condition
    // how many times something the kept answers depend on was set: a word marked in the five
    // below, the limit of the part being parsed, subjectGerund_ (see answer())
    size_t basisChanges_ = 0;
    // lower-case words read as a command's name, kept as written
    Marks<std::set<int>> commandNames_{&basisChanges_};
    // verbs before a noun naming the act it is for (除外パターン)
    Marks<std::set<int>> verbNounMods_{&basisChanges_};
    // the quotes around such a name: opening -> closing
    Marks<std::map<int, int>> quotedNames_{&basisChanges_};
    Marks<std::map<int, int>> quoteMarks_{&basisChanges_};  // both quotes of each -> the opening one
    // the quotes around a term of several words, translated ("a \"linked worktree\""): opening -> closing
    Marks<std::map<int, int>> quotedTerms_{&basisChanges_};
    bool shouted_ = false;        // most words of the sentence are set in capitals
    bool commaList_ = false;      // the noun phrase being said follows a list's comma
    const Pp* sharedOf_ = nullptr;  // an "of" phrase said before the list it belongs to
    const NounPhrase* examplesList_ = nullptr;  // examples after "such as" or "like" being said
    bool coordinated_ = false;      // the noun phrase being said is an item of a comma list
    int sharedHeadAt_ = -1;     // "the adduser and deluser commands": the plural noun both share
    bool plainReason_ = false;  // generating a clause before ので (said plain: 書かれるので)
    const Clause* thenStep_ = nullptr;  // a step said in its te form before から (展開してから)
    const NounPhrase* clauseSubject_ = nullptr;  // the subject of the clause being generated
    const NounPhrase* clauseObject_ = nullptr;  // ... and its object
    int anyoneSubject_ = -1;  // "Everyone is permitted ...": the word said 誰でも, no particle
    // "Anyone can use it", "Everyone is permitted to copy it": whoever it is (誰でも), in a
    // statement that is not denied; everyone only where it may or can do something.
    int anyoneAt(const Clause& c) const {
        if (!c.subject || c.subject->head < 0 || !c.subject->pronoun || c.subject->next ||
            c.vg.neg >= 0 || c.question || c.kind != ClauseKind::Statement ||
            overrides_.count(c.subject->head))
            return -1;
        const std::string& w = norm(static_cast<size_t>(c.subject->head));
        if (isOneOf(w, {"anyone", "anybody"})) return c.subject->head;
        // ("Everyone is permitted to copy it": what anybody at all may do.)
        const Reading* v = c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)
                                          : nullptr;
        const bool permitted = c.vg.passive && v && isOneOf(v->lemma, {"permit", "allow"});
        if (isOneOf(w, {"everyone", "everybody"}) && (c.enables || c.vg.modal >= 0 || permitted))
            return c.subject->head;
        return -1;
    }
    const Clause* ownersInfinitive_ = nullptr;  // an infinitive said of infinitiveDoer_
    const NounPhrase* infinitiveDoer_ = nullptr;
    bool ofObject_ = false;                      // the noun phrase about to be parsed follows "of"
    bool listItem_ = false;  // ... follows a comma of a list that "and"/"or" must close
    bool ppObject_ = false;    // ... follows a preposition
    int ppPrep_ = -1;          // the preposition whose object is being parsed
    bool inListItem_ = false;  // inside an item of a list joined by commas
    bool ppOwnerInList_ = false;  // the phrase owning the preposition is such an item
    int siblingPrep_ = -1;     // the preposition of the phrase before this list item
    bool inPpObject_ = false;  // the noun phrase being parsed follows a preposition
    const Clause* sharedRelative_ = nullptr;  // a clause said before the list it describes
    bool optionDescription_ = false;  // after an option list's names: a description follows
    bool message_ = false;  // saying a program's message, its subject news (が)
    bool subjectAside_ = false;  // parsing what a subject includes, between its commas
    bool legal_ = false;          // the sentence is one of a licence (see isLegalWord)
    bool technical_ = false;      // the sentence is one of a manual (see isTechnicalWord)
    bool software_ = false;       // the sentence speaks of software (see isSoftwareWord)
    bool computing_ = false;      // ... or of computing (see isComputingWord)
    bool crypto_ = false;         // the sentence speaks of signing or encryption
    bool clock_ = false;          // the sentence speaks of clocks or timestamps
    bool thanks_ = false;         // the sentence thanks someone (names kept as written)
    bool continueForm_ = false;   // the predicate is 続ける after a verb stem ("keeps running")
    bool beginForm_ = false;      // with continueForm_: 始める ("starts to use it")
    bool wantForm_ = false;       // the predicate is たい after a verb stem ("want to read")
    bool itNecessary_ = false;    // "it is necessary to ...": the predicate is 必要がある
    size_t p_ = 0;                // parse position
    bool inSubject_ = false;      // the noun phrase being parsed comes before its verb
    bool participlePhrase_ = false;  // parsing a participle phrase after its noun
    bool whereSubject_ = false;      // parsing the subject of a where- or whose-clause
    bool relativeInSubject_ = false;  // the relative clause being parsed is on a subject's noun
    int thingWhat_ = -1;  // a "what" that is the thing its clause holds of, not a question
    bool inRelative_ = false;  // inside a relative clause after its noun
    int examplesFirst_ = -1;   // the first word of the examples after "such as" being parsed
    bool inCondition_ = false;    // the clause being parsed follows a subordinator
    // A flag the kept answers depend on: each setting counts in *changes.
    class CountedFlag {
    public:
        explicit CountedFlag(size_t* changes) : changes_(changes) {}
        CountedFlag& operator=(const CountedFlag&) = delete;  // (each setting is counted)
        CountedFlag& operator=(bool value) {
            value_ = value;
            ++*changes_;
            return *this;
        }
        operator bool() const { return value_; }

    private:
        bool value_ = false;
        size_t* changes_;
    };
    CountedFlag subjectGerund_{&basisChanges_};  // the gerund being parsed is (part of) a subject
    bool gerundObject_ = false;   // parsing what follows a gerund's verb
    bool phraseAside_ = false;    // parsing a phrase set between commas after the verb
    bool notedClause_ = false;    // parsing the clause of "Note that ..."
    bool haveObject_ = false;     // parsing the object of have
    bool keptObject_ = false;     // parsing the object of keep or leave
    bool verbObject_ = false;     // parsing a verb's object
    bool deniedObject_ = false;   // parsing the object of a denied verb ("not X nor Y")
    int embedded_ = 0;            // depth of that-clauses being parsed
    bool complementNp_ = false;   // the noun phrase being generated follows the copula
    bool inImperative_ = false;   // parsing an instruction ("Enter X and click Y")
    uint8_t firstVerbInfl_ = kInflNone;  // the inflection of the clause's verb being parsed
    bool afterBaseVerb_ = false;  // that verb is a base form (after a modal or "to")
    bool noReducedRelative_ = false;  // a pronoun after the phrase starts the clause
    bool objectGapSubject_ = false;   // parsing the subject of a relative clause's own verb
    // "The first test that succeeds causes ...": the subject's relative clause is its verb
    // alone, what follows it being the sentence's verb (set for a second try of the subject).
    bool bareRelative_ = false;
    bool stateClause_ = false;        // generating a clause checked or found out (a state)
    // "recommend that an empty directory be used": the act recommended, its passive said as
    // the act itself, the thing as its object (空のディレクトリを使用すること).
    const Clause* actDone_ = nullptr;
    // "decide which files need to be updated": a thing that needs something done to it inside
    // another clause, said as the act's object (どのファイルを更新する必要があるか).
    const Clause* needDone_ = nullptr;
    const Clause* becomes_ = nullptr;  // "This makes it easier to ...": make said as なる
    // "This avoids a certain amount of disk I/O": what "this" brings about, said of what it is
    // done to (これにより、…が避けられます)
    const Clause* broughtAbout_ = nullptr;
    const Clause* notedClauseSaid_ = nullptr;  // the clause of "Note that ..." being said
    bool stateSubordinate_ = false;   // generating a condition or a reason (if, because, ...)
    // A clause whose "not always" denies only the always: its predicate is said affirmed,
    // then とは限らない (常にマウントされているとは限らない).
    const Clause* notAlways_ = nullptr;
    bool hopeSubordinate_ = false;  // inside "in the hope that ..."
    const NounPhrase* saidAsIt_ = nullptr;  // an object said before, now それ
    // "in any medium", "in any order": whichever one, どの…でも (the phrase's object, and
    // whether its どの was said)
    const NounPhrase* anyWhichever_ = nullptr;
    bool anyWhicheverSaid_ = false;
    bool itAfterCondition_ = false;   // the main clause follows a condition on a thing
    bool itAfterJoin_ = false;        // ... or a clause on a thing joined by ", so"/", but"
    bool itAfterJoinNext_ = false;
    // the clause (and the verbs joined to it) that ends in its volitional: 接続しよう(とする),
    // not a clause inside it ("in what language the file is written": 書かれているか)
    const Clause* volitional_ = nullptr;
    const Clause* negated_ = nullptr;  // the clause whose predicate is negated ("unless")
    const Clause* beforeClause_ = nullptr;  // a clause of before or until: said without a past
    const Clause* duringClause_ = nullptr;  // "while saving ...": said as 保存中
    const Clause* alongsideClause_ = nullptr;  // "while providing ...": said as 提供しながら
    const Clause* perfectDone_ = nullptr;  // "once it has been closed": done, said present (閉じられると)
    const Clause* timeOrCondition_ = nullptr;  // the clause of if, when, unless ... generated
    const Clause* doneCondition_ = nullptr;  // a condition said as done first (指定された場合)
    const Clause* withoutAct_ = nullptr;  // "without editing": said as 編集せずに
    const Clause* evenClause_ = nullptr;  // "even if it fails": said as 失敗しても
    const Clause* meansAct_ = nullptr;    // "using X": the means, said in its te form
    const Clause* ableAct_ = nullptr;
    // A sentence that instructs or holds a modal: what it speaks of may be chosen.
    bool choiceSentence() const {
        if (toks_.empty()) return false;
        if (isCapitalised(0) && verbReading(0) && verbReading(0)->infl == kInflNone &&
            !isFunctionWord(0) &&
            (!has(0, WordClass::Noun) || isDeterminer(1) || isPossessivePronoun(norm(1)) ||
             norm(1) == "one"))
            return true;
        for (size_t k = 0; k < n(); ++k) {
            if (isModal(norm(k)) || norm(k) == "cannot") return true;
            // ("To remove such a file, use one of these commands": an instruction after the
            // comma of a purpose or a condition.)
            if (k > 0 && norm(k - 1) == "," && verbReading(k) && verbReading(k)->infl == kInflNone &&
                !isFunctionWord(k) && (isDeterminer(k + 1) || norm(k + 1) == "one"))
                return true;
        }
        return false;
    }
    // A short topic right after a phrase already set off by its comma ("If no class is
    // given, command runs ...", "In tmux, a session is ...") reads on without a second
    // comma (クラスが指定されていない場合、commandは…); a long one keeps its own.
    bool shortTopicAfterComma(size_t subjectStart) const {
        if (subjectStart > out_.size()) return false;
        size_t chars = 0;
        for (size_t k = out_.size(); k-- > 0;) {
            const std::string& t = out_[k].text;
            if (t == "。") return false;
            if (t == "、") return k < subjectStart && chars <= kShortTopicChars;
            for (unsigned char b : t) chars += (b & 0xC0) != 0x80;
        }
        return false;
    }
    static constexpr size_t kShortTopicChars = 12;
    // "Moreover, the programmer does not need ...": a single sentence adverb (and its
    // comma) is all that comes before the subject starting at first.
    bool adverbOpensSentence(int first) const {
        if (first < 1 || first > 2) return false;
        if (first == 2 && norm(1) != ",") return false;
        return has(0, WordClass::Adverb) && !has(0, WordClass::Verb) && !has(0, WordClass::Noun);
    }
    // "This document describes how to ...", "This chapter explains ...": what a text
    // describes is said of what it holds (この文書では、…を説明します).
    bool documentScene(const Clause& c) const {
        if (c.kind != ClauseKind::Statement || c.question || !c.subject || c.subject->head < 0 ||
            c.subject->pronoun || c.subject->next || c.subject->relative ||
            c.subject->possessor >= 0 || c.vg.verb < 0 || c.vg.passive || c.vg.neg >= 0 ||
            c.vg.modal >= 0 || c.vg.copula || overrides_.count(c.subject->head) ||
            (!c.object && !c.thatClause) || c.subject->det < 0 ||
            // (the text at hand; "the manual describes ..." stays its topic, は)
            !isOneOf(norm(static_cast<size_t>(c.subject->det)), {"this", "these", "those", "that"}))
            return false;
        if (!isOneOf(norm(static_cast<size_t>(c.subject->head)),
                     {"document", "chapter", "section", "manual", "guide", "instructions",
                      "appendix", "tutorial", "paragraph", "article", "page", "howto"}))
            return false;
        const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return v && isOneOf(v->lemma, {"describe", "explain", "discuss", "cover", "outline",
                                       "summarize", "summarise", "introduce", "present",
                                       "detail", "document"});
    }
    // "Support for X has been removed in this version": the version or release closing the
    // sentence is where it holds, said first (このバージョンでは、Xのサポートが削除されました).
    bool versionScene(const Clause& c, const NounPhrase::Pp& pp) const {
        if (pp.fronted || c.kind != ClauseKind::Statement || c.question || !c.subject ||
            c.subject->head < 0 || c.subject->pronoun || pp.prep <= c.subject->last ||
            pp.conj >= 0 || norm(static_cast<size_t>(pp.prep)) != "in" || pp.object.head < 0 ||
            pp.object.det < 0 || pp.object.next || !pp.object.pps.empty() ||
            pp.object.relative || norm(static_cast<size_t>(pp.object.det)) != "this" ||
            !isOneOf(norm(static_cast<size_t>(pp.object.head)), {"version", "release"}))
            return false;
        const size_t end = static_cast<size_t>(phraseEnd(pp.object)) + 1;
        return !at(end) || norm(end) == ".";
    }
    // "The option is ignored when -n is used": a when-clause written after its main clause
    // is said after that clause's topic, ときに (このオプションは、-nが使われるときに無視
    // されます); where it was said and whose topic follows it.
    struct WhenAfter {
        size_t subStart = 0, subEnd = 0;
        int subjectFirst = -1, subjectLast = -1;
        bool caseOf = false;  // what holds is a quality of use or need: 場合に (便利です)
        // the and before the second of two verbs the clause is the time of alone, said
        // right before that verb's phrase rather than after the topic; or -1
        int afterConj = -1;
        // what is said first as it is, comma and all, only put after the topic: an act
        // alongside written after the clause (ロケールを無視して、)
        bool asIs = false;
    };
    std::vector<std::pair<int, int>> defaultActs_;  // "the default is to": its head and to
    const Clause* tariAct_ = nullptr;  // the second of two acts one can do, said with たり
    // "can also compress or decompress files": the also of the first of two verbs that share
    // the ability, said by the second's (圧縮または展開することもできる), or -1.
    int pairAlso_ = -1;
    // The clause of a condition or time (if, when) being said: two clauses of their own
    // subjects joined by or in it are one case or the other (…異なるか、…指定されている場合).
    const Clause* orCondition_ = nullptr;
    std::vector<WhenAfter> whenAfter_;  // "X can be used to set Y": the act said as can (設定できる)
    // A condition or time parsed after words that made a clause of their own (or none) and
    // closing the sentence: its place in out_ [first, second), moved before those words.
    std::pair<size_t, size_t> closingSub_{0, 0};
    const Clause* mainOfSub_ = nullptr;  // the clause the subordinate clause being said leads to
    std::vector<Term> out_;
    const Clause* wantedAct_ = nullptr;  // the infinitive of "want X to ...": said causative
    const Clause* forcedAct_ = nullptr;  // the infinitive of "force X to ...": causative
    int alsoWord_ = -1;  // "too" after the phrase just emitted: its particle becomes も
    int relHead_ = -1;   // the noun whose relative clause is being said (see objectPreference)
    int gapSubject_ = -1;  // ... and the one doing what the clause says, its subject left out
    bool placedObject_ = false;  // parsing the object of a verb of putting or setting
    int floatedQuantity_ = -1;  // "there are some X": the determiner said after X and its particle
    int deniedSubject_ = -1;    // the node of the subject being said of a denied verb
    const NounPhrase::Pp* rangeEnd_ = nullptr;  // a range's "to", said after its "from" (から…まで)
    // Verb translations whose dictionary gave their conjugation ("ぽよる (I)").
    std::map<std::string, ja::PredType, std::less<>> verbTypes_;
    // How a predicate's dictionary form inflects: as its dictionary says, else by its ending.
    ja::PredType predType(std::string_view dictForm) const {
        if (auto it = verbTypes_.find(dictForm); it != verbTypes_.end()) return it->second;
        return ja::classify(dictForm);
    }

    // --- token queries -------------------------------------------------------------------
    size_t n() const { return tokenCount_; }
    bool at(size_t i) const { return i < limit_.end(); }
    // The word before which a part being parsed ends (none: the largest size_t). It keeps the
    // nearer of that word and the sentence's end too, which at() compares with alone: at() is
    // asked on every look at a word.
    class PartLimit {
    public:
        PartLimit(size_t words, size_t* changes) : words_(words), end_(words), changes_(changes) {}
        PartLimit& operator=(const PartLimit&) = delete;  // (each setting is counted)
        PartLimit& operator=(size_t limit) {
            limit_ = limit;
            end_ = std::min(limit, words_);
            ++*changes_;
            return *this;
        }
        operator size_t() const { return limit_; }
        size_t end() const { return end_; }

    private:
        size_t words_;
        size_t limit_ = static_cast<size_t>(-1);
        size_t end_;
        size_t* changes_;  // counts each setting
    };
    PartLimit limit_{tokenCount_, &basisChanges_};
    // "with the attribute set": a participle of a state closing a phrase after "with"
    // ("a file with the 'a' attribute set can ...", "with the debug flag enabled, ...").
    // ("with the most important domains listed first": any participle in -ed closing the
    // phrase, or before an adverb of order that closes it, 最初に記載された状態で.)
    // "with this notice unaltered", "with the archive intact": a thing left as it was.
    bool unchangedState(size_t i) const {
        return isOneOf(norm(i), {"unaltered", "unchanged", "unmodified", "intact", "untouched"});
    }
    bool withStateAt(const NounPhrase& np, size_t i) const {
        if (np.first <= 0 || np.head < 0 || np.pronoun ||
            norm(static_cast<size_t>(np.first) - 1) != "with")
            return false;
        auto closes = [&](size_t k) {
            return !at(k) || isPunct(k) || isModal(norm(k)) || isBe(norm(k));
        };
        if (isOneOf(norm(i), {"set", "unset", "enabled", "disabled", "cleared", "selected",
                              "checked", "specified"}) ||
            unchangedState(i))
            return closes(i + 1);
        // (Without the adverb, only after a comma: "starting with the oldest entry collected"
        // describes the entry.)
        return reading(i, WordClass::Verb, kInflEd) && endsWith(norm(i), "ed") &&
               !isFunctionWord(i) && !has(i, WordClass::Noun) &&
               ((stateAdverbAt(i + 1) && closes(i + 2)) ||
                (closes(i + 1) && np.first >= 2 && norm(static_cast<size_t>(np.first) - 2) == ","));
    }
    // "no tokens left", "no space left on the device": "left" right after a plural or bare
    // noun, closing the phrase or before where it is left, says what remains.
    bool leftAfterNoun(size_t i) const {
        return norm(i) == "left" && i > 0 && isNounLike(i - 1) && !isPronoun(i - 1) &&
               !isDeterminer(i - 1) &&
               (!at(i + 1) || isPunct(i + 1) || isBe(norm(i + 1)) ||
                isOneOf(norm(i + 1), {"on", "in", "over", "to", "after", "for"}));
    }
    bool stateAdverbAt(size_t i) const {
        return isOneOf(norm(i), {"first", "last", "automatically", "by default"});
    }
    const std::string& norm(size_t i) const { return at(i) ? toks_[i].norm : kNoWord; }
    bool isPunct(size_t i) const { return at(i) && toks_[i].kind == TokenKind::Punct; }
    bool isNumber(size_t i) const {
        return remembered(kNumber, i, [&] { return isNumberWorkedOut(i); });
    }
    bool isNumberWorkedOut(size_t i) const {
        return at(i) && (toks_[i].kind == TokenKind::Number || numberWordValue(norm(i)) >= 0);
    }
    // "only one or two are used", "two are enough": a number word standing for the things it
    // counts, as the subject of be or a modal (1つか2つ); at i, or after the first of two
    // counts joined by or/and.
    // "only one or two filters": a count after only, joined to a second count by or/and.
    bool onlyPairCount(const NounPhrase& np) const {
        return np.only >= 0 && np.head >= 0 && np.head == np.only + 1 &&
               isNumber(static_cast<size_t>(np.head)) && np.next && np.conjWord == np.head + 1 &&
               np.next->first == np.head + 2 && isNumber(static_cast<size_t>(np.next->first)) &&
               !overrides_.count(np.head);
    }
    bool countAlone(size_t i) const {
        if (!isNumber(i) || toks_[i].kind != TokenKind::Word) return false;
        // ("a status of two will be returned": a value, no count of things.)
        if (i > 0 && isPrep(i - 1) && norm(i - 1) != "only") return false;
        size_t v = i + 1;
        const bool pair = isOneOf(norm(v), {"or", "and"}) && isNumber(v + 1);
        if (pair) v += 2;
        if (i >= 2 && isOneOf(norm(i - 1), {"or", "and"}) && isNumber(i - 2) && countAlone(i - 2))
            return true;
        // ("One must work": "one" alone is anyone, unless only counts it.)
        if (norm(i) == "one" && !pair && !(i > 0 && isOneOf(norm(i - 1), {"only", "just"})))
            return false;
        return isBe(norm(v)) || isModal(norm(v));
    }
    // A word of a name of two capitalised words inside the sentence, one of which no dictionary
    // knows ("Sam Leffler", "Eric Young"), not set in capitals.
    bool personNameAt(size_t i) const {
        auto nameWord = [&](size_t k) {
            return at(k) && k != 0 && toks_[k].kind == TokenKind::Word && isCapitalised(k) &&
                   !isAllCaps(k) && toks_[k].surface.size() >= 2 && !isPunct(k - 1);
        };
        if (!nameWord(i)) return false;
        const size_t first = nameWord(i - 1) ? i - 1 : i;
        const size_t last = nameWord(first + 1) ? first + 1 : first;
        if (first == last || (first != i && last != i)) return false;
        // (A licence's defined term is no name: "Agreement Steward", "Covered Code".)
        for (size_t k : {first, last})
            if (isLegalWord(norm(k)) || legalSense(norm(k)) ||
                isOneOf(norm(k), {"software", "program", "code", "agreement", "steward",
                                  "version", "source", "object", "file", "files"}))
                return false;
        return !known(first) || !known(last);
    }
    // A count written as a placeholder in capitals ("N characters", "NUM lines").
    bool placeholderAt(size_t i) const {
        if (!at(i) || toks_[i].surface.empty() || toks_[i].surface.size() > 4) return false;
        for (char ch : toks_[i].surface)
            if (ch < 'A' || ch > 'Z') return false;
        return isNounLike(i + 1);
    }
    bool isCapitalised(size_t i) const {
        // (A word that does not open with a capital never is one: told at once.)
        if (!at(i) || toks_[i].surface.empty() || toks_[i].surface[0] < 'A' ||
            toks_[i].surface[0] > 'Z')
            return false;
        return remembered(kCapitalised, i, [&] { return isCapitalisedWorkedOut(i); });
    }
    bool isCapitalisedWorkedOut(size_t i) const {
        // In a sentence set in capitals a capital says nothing of names.
        // (Nor does a passage in capitals inside one: "WITHOUT WARRANTIES OF ANY KIND".)
        if ((shouted_ || capitalProse(i)) && !keepsCapitals(i) && isAllCaps(i)) return false;
        return at(i) && !toks_[i].surface.empty() && toks_[i].surface[0] >= 'A' &&
               toks_[i].surface[0] <= 'Z';
    }
    // A word in capitals kept as written (an acronym: GPL, USB), unless it is part of a
    // passage set in capitals ("THERE IS NO WARRANTY", "AS IS"), which is prose.
    bool keepsCapitals(size_t i) const {
        if (!keepCapitals_ || !isAllCaps(i)) return false;
        if (capitalProse(i)) return false;
        size_t a = i, b = i;
        while (a > 0 && isAllCaps(a - 1)) --a;
        while (isAllCaps(b + 1)) ++b;
        // ("MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE": one word in capitals
        // joined by or/and to a passage in capitals is part of it.)
        if (a == b && ((isOneOf(norm(b + 1), {"or", "and"}) && capitalProse(b + 2)) ||
                       (a >= 2 && isOneOf(norm(a - 1), {"or", "and"}) && capitalProse(a - 2))))
            return false;
        return true;
    }
    // A run of words in capitals holding a function word: prose ("THERE IS NO WARRANTY").
    bool capitalProse(size_t i) const {
        return remembered(kCapitalProse, i, [&] { return capitalProseWorkedOut(i); });
    }
    bool capitalProseWorkedOut(size_t i) const {
        // (The article opening a sentence is capitalised as any first word: "A FILE argument"
        // is no prose in capitals.)
        if (!isAllCaps(i) && !(at(i) && i > 0 && toks_[i].surface == "A")) return false;
        auto caps = [&](size_t k) {
            return isAllCaps(k) || (at(k) && k > 0 && toks_[k].surface == "A");
        };
        // (A headword of several words set in capitals is a phrase: "FITNESS FOR A PARTICULAR
        // PURPOSE".)
        if (norm(i).find(' ') != std::string::npos && toks_[i].kind == TokenKind::Word) return true;
        size_t a = i, b = i;
        while (a > 0 && caps(a - 1)) --a;
        while (caps(b + 1)) ++b;
        if (a == b) return false;
        for (size_t k = a; k <= b; ++k)
            if (isOneOf(norm(k), {"no", "the", "of", "as", "to", "any", "is", "are", "and", "or",
                                  "for", "without", "with", "by", "in", "not", "be", "this",
                                  "all", "there", "shall", "a"}))
                return true;
        return false;
    }
    bool isAllCaps(size_t i) const {
        if (!at(i) || toks_[i].surface.size() < 2) return false;
        std::string_view s = toks_[i].surface;
        // ("FILE(s)": the plural in brackets written onto a placeholder)
        static constexpr std::string_view kPlurals[] = {"(s)", "(es)", "(ies)"};
        for (std::string_view plural : kPlurals)
            if (s.size() > plural.size() + 1 && s.substr(s.size() - plural.size()) == plural) {
                s.remove_suffix(plural.size());
                break;
            }
        for (char c : s)
            if (c >= 'a' && c <= 'z') return false;
        return toks_[i].kind == TokenKind::Word;
    }
    // The first reading of that class; with a mask, the first whose inflection is in it.
    const Reading* reading(size_t i, WordClass c, uint8_t inflMask = 0) const {
        if (!at(i)) return nullptr;
        for (const auto& rd : readings_[i])
            if (rd.wordClass == c && (inflMask == 0 || (rd.infl & inflMask))) return &rd;
        return nullptr;
    }
    // An -ing or -ed verb before the end of the clause ("Where is he going?").
    bool hasParticipleAhead(size_t i) const {
        for (size_t k = i; at(k) && k < i + 6 && !isPunct(k); ++k)
            if (k > i && (reading(k, WordClass::Verb, kInflIng) ||
                          (reading(k, WordClass::Verb, kInflEd) && !isAdjective(k))))
                return true;
        return false;
    }
    // A capitalised word inside the sentence next to another capitalised word is part of a
    // name ("GNU Free Documentation License"), never its verb.
    bool inCapitalisedName(size_t i) const {
        return remembered(kInCapitalisedName, i, [&] { return inCapitalisedNameWorkedOut(i); });
    }
    bool inCapitalisedNameWorkedOut(size_t i) const {
        if (i == 0 || !isCapitalised(i) || isSubjectPronoun(norm(i))) return false;
        auto capital = [&](size_t k) { return at(k) && isCapitalised(k) && norm(k) != "i"; };
        return (i > 1 && capital(i - 1)) || capital(i + 1);
    }
    // "Eric Young": a given name (a name no dictionary knows or one it holds as a name) and
    // a capitalised common word after it that ends the name is a person's name, kept as
    // written rather than translated word by word. Not a name of a thing: "Debian Project",
    // "Linux Foundation".
    bool isNameShaped(size_t i) const {
        if (!at(i) || toks_[i].kind != TokenKind::Word || !isCapitalised(i)) return false;
        const std::string& w = toks_[i].surface;
        if (w.size() < 2) return false;
        for (size_t k = 1; k < w.size(); ++k)
            if (!(w[k] >= 'a' && w[k] <= 'z') && w[k] != '-') return false;
        return true;
    }
    bool isSurname(size_t i) const {
        if (i == 0 || !isNameShaped(i) || !isNameShaped(i - 1) || isNameShaped(i + 1)) return false;
        const size_t g = i - 1;
        // ("Thanks to Paul Schaub and Justus Winter": whom a sentence thanks is named as
        // written, whatever the dictionaries make of either word.)
        if (thanks_ && !isFunctionWord(g) && !isFunctionWord(i) && !isSubjectPronoun(norm(g)) &&
            norm(g).rfind("thank", 0) != 0 && !isKindOfName(norm(i)))
            return true;
        if (isFunctionWord(g) || isSubjectPronoun(norm(g)) || isTimeNoun(norm(g)) ||
            (known(g) && !isNounOnly(g)) || (known(g) && !has(g, WordClass::ProperNoun)))
            return false;
        // (A surname no dictionary holds as a common word is said like the given name, in
        // katakana: デビッドスミス.)
        if (!known(i) || has(i, WordClass::ProperNoun) || isFunctionWord(i) ||
            isTimeNoun(norm(i)) || isSubjectPronoun(norm(i)))
            return false;
        return !isKindOfName(norm(i));
    }
    // Nouns of what is not counted, said without an article ("output goes to", "support
    // includes"): no command's name.
    static bool isMassNoun(std::string_view w) {
        return isOneOf(w, {"output", "input", "support", "help", "access", "text", "time", "work",
                           "code", "space", "use", "control", "power", "damage", "progress",
                           "mail", "email", "data", "content", "documentation", "memory",
                           "software", "information", "feedback", "compression", "encryption",
                           "storage", "traffic", "water", "money", "research", "testing",
                           "logging", "debugging", "caching", "usage", "performance"});
    }
    // The words that say what kind of thing a name names ("Debian Project", "GNU C Library"):
    // translated, not part of the name as written.
    static bool isKindOfName(std::string_view w) {
        return isOneOf(w, {"license", "licence", "project", "foundation", "manual",
                                  "library", "software", "system", "systems", "group", "team",
                                  "package", "consortium", "corporation", "company", "university",
                                  "institute", "association", "society", "edition", "version",
                                  "standard", "guide", "reference", "server", "client", "kernel",
                                  "shell", "bus", "protocol", "language", "format", "mode", "file",
                                  "program", "documentation", "policy", "tools", "utilities",
                                  "council", "committee", "network", "store", "service",
                                  "services", "center", "centre", "desktop", "environment",
                                  "manager", "toolkit", "framework", "code", "source", "public",
                                  "general", "inc", "ltd", "window", "windows", "linux", "unix",
                                  "web", "project's", "specification", "api", "runtime"});
    }
    bool isGivenName(size_t i) const { return isSurname(i + 1); }
    bool functionOfCode(size_t i) const {
        // (An option, "--hctosys function", names what a command does: a feature.)
        auto identifier = [&](size_t k) {
            return at(k) && toks_[k].kind == TokenKind::Other && !toks_[k].surface.starts_with('-') &&
                   toks_[k].surface.find_first_of("_(") != std::string::npos;
        };
        auto code = [&](size_t k) {
            return identifier(k) || (at(k) && toks_[k].kind == TokenKind::Word && !known(k) &&
                                     !isCapitalised(k) && !toks_[k].surface.starts_with('-'));
        };
        if (code(i + 1) || (i > 0 && (code(i - 1) || isOneOf(norm(i - 1), {"library", "api"}))))
            return true;
        // ("calling these low-level functions", "the functions have a regular interface":
        // functions that are called, or that have an interface, are a program's; so are those
        // of a sentence that speaks of what they return, their arguments, their headers or
        // data types, or of an identifier of code: "no new decrypt functions, since
        // cbc_decrypt ..."; and those a linker relocates beside data objects, or a program
        // assembles at runtime.)
        for (size_t k = 0; at(k); ++k)
            if (isOneOf(norm(k), {"call", "calls", "calling", "caller", "callers", "interface",
                                  "low-level", "arithmetic", "assembly", "pointer", "pointers",
                                  "return value", "returns", "argument", "arguments", "headers",
                                  "data type", "data types", "prototype", "prototypes",
                                  "macro", "macros", "signature", "relocation", "relocations",
                                  "data object", "data objects", "runtime", "at runtime"}) ||
                (k != i && identifier(k)) || toks_[k].surface == "C")
                return true;
        return false;
    }
    // "review these limits and tune them": the things "them" stands for are named before it
    // in the sentence (a plural noun or nouns joined by and), so Japanese can leave it
    // unsaid; without them it names what the last sentence spoke of ("The variable can be
    // used to suppress them": それらを抑制する).
    // A noun only in the plural at i, which a "that" before it cannot be the determiner of
    // ("assume that partitions of type 82 are ..."); one that may be a verb in -s too only
    // before a phrase, be or a modal ("that works" may be a clause of its own).
    bool pluralNounAfterThat(size_t i) const {
        if (!at(i) || toks_[i].kind != TokenKind::Word || !endsWith(norm(i), "s") ||
            !reading(i, WordClass::Noun, kInflS) || isFunctionWord(i))
            return false;
        for (const auto& rd : readings_[i])
            if (rd.wordClass == WordClass::Noun && rd.infl == kInflNone) return false;
        return !reading(i, WordClass::Verb, kInflS) ||
               (isPrep(i + 1) && norm(i + 1) != "to") || isBe(norm(i + 1)) ||
               isModal(norm(i + 1));
    }
    // A base form right after a plural noun in -s ("log files need space"): no compound puts
    // a plural before its noun, so the base form is the plural's verb.
    bool pluralBeforeBase(size_t i) const {
        if (i == 0 || !at(i) || endsWith(norm(i), "s") || isFunctionWord(i)) return false;
        const Reading* base = verbReading(i);
        const Reading* plural = reading(i - 1, WordClass::Noun, kInflS);
        return base && base->infl == kInflNone && plural && plural->lemma != norm(i - 1) &&
               endsWith(norm(i - 1), "s") && !isFunctionWord(i - 1) && !isCapitalised(i - 1);
    }
    bool pluralBefore(size_t i) const {
        for (size_t k = 0; k < i && at(k); ++k)
            if (toks_[k].kind == TokenKind::Word &&
                (reading(k, WordClass::Noun, kInflS) || norm(k) == "and" ||
                 isOneOf(norm(k), {"these", "those", "both", "all"})))
                return true;
        return false;
    }
    // "Write down your password and keep it safe", "Remove the file before opening it": an
    // object named by a verb earlier in the sentence is what a later "it" stands for, so
    // Japanese leaves it unsaid; without one "it" names what an earlier sentence spoke of,
    // said as それを ("You can apply it to your programs": それを適用できます). An object
    // that holds the "it" ("bear the risk of using it") is not one before it.
    bool objectBefore(int it) const {
        for (const Node& nd : r_.nodes) {
            if (nd.code != static_cast<int>(NodeCode::NounPhrase) || nd.lastWord >= it ||
                nd.firstWord <= 0 || nd.parent < 0 ||
                (r_.nodes[static_cast<size_t>(nd.parent)].code != static_cast<int>(NodeCode::Clause) &&
                 r_.nodes[static_cast<size_t>(nd.parent)].code != static_cast<int>(NodeCode::VerbPhrase)))
                continue;
            const size_t v = static_cast<size_t>(nd.firstWord - 1);
            if (reading(v, WordClass::Verb) && !isBe(norm(v)) && !isModal(norm(v))) return true;
            // (So is what there is: "There is a lot of information in each message; read it
            // carefully.")
            if (isBe(norm(v)) && v > 0 && norm(v - 1) == "there") return true;
        }
        return false;
    }
    // The object "it" said as それを: it names no object before it in the sentence, nor the
    // object two verbs share ("change and redistribute it", "copy it and modify it"), nor the
    // thing given a state ("make it bigger"), nor the owner of what a verb's Japanese holds
    // ("rename it": 名前を変更する).
    bool itSaidAsIt(const Clause& c) {
        const int it = c.object->head;
        if (objectBefore(it) || c.objectAdj >= 0 || c.makeIt >= 0) return false;
        if (it >= 2 && reading(static_cast<size_t>(it - 1), WordClass::Verb) &&
            isOneOf(norm(static_cast<size_t>(it - 2)), {"and", "or", "and/or"}))
            return false;
        if (c.vpNext && c.vpNext->object && c.vpNext->object->head >= 0 &&
            norm(static_cast<size_t>(c.vpNext->object->head)) == "it")
            return false;
        if (c.vg.verb >= 0 && known(static_cast<size_t>(c.vg.verb)) &&
            verbTranslation(c).find("を") != std::string::npos)
            return false;
        return true;
    }
    // "GTest Runner", "a Gherkin DSL parser": a capitalised common word inside a sentence,
    // after a name in mixed case or capitals or before capitals and the noun they describe, is
    // a word of that name, kept as written.
    bool isMixedCase(size_t i) const {
        if (!at(i) || toks_[i].kind != TokenKind::Word) return false;
        const std::string& w = toks_[i].surface;
        if (w.find(' ') != std::string::npos) return false;  // (a headword of several words)
        // ("GTK-specific": a name joined to a word that says how it relates, GTK固有の.)
        if (w.find('-') != std::string::npos && !hyphenCompound(i).empty()) return false;
        bool lower = false, innerUpper = false;
        size_t lowers = 0;
        for (size_t k = 0; k < w.size(); ++k) {
            lower = lower || (w[k] >= 'a' && w[k] <= 'z');
            lowers += w[k] >= 'a' && w[k] <= 'z';
            innerUpper = innerUpper || (k > 0 && w[k] >= 'A' && w[k] <= 'Z');
        }
        // (not the plural of capitals: "PDFs", "URLs")
        if (lowers == 1 && w.back() == 's') return false;
        return lower && innerUpper;
    }
    bool inCodeName(size_t i) const {
        if (i == 0 || !isNameShaped(i) || !known(i) || isPunct(i - 1) || isFunctionWord(i) ||
            isKindOfName(norm(i)) || has(i, WordClass::ProperNoun))
            return false;
        return isMixedCase(i - 1) ||
               (keepsCapitals(i + 1) && isNounLike(i + 2) && !isCapitalised(i + 2));
    }
    // "a Bats test file", "the Ninja build system": a capitalised common noun right after a
    // determiner, before a lower-case noun, names a program or a project (kept as written).
    // (A licence capitalises the terms it defines: "the Contributor".)
    bool nameAfterDeterminer(size_t i) const {
        return !legal_ && i > 0 && isArticle(norm(i - 1)) && isNameShaped(i) && known(i) &&
               has(i + 1, WordClass::Noun) && !isAdverb(i + 1) &&
               has(i, WordClass::Noun) && !has(i, WordClass::Adjective) &&
               !has(i, WordClass::ProperNoun) && isNounLike(i + 1) && !isCapitalised(i + 1) &&
               !isFunctionWord(i + 1) && !isPunct(i + 1);
    }
    // "any Word macros", "a version of Word", "the Used values", "section Bugs": outside a
    // licence, a capitalised common word alone inside a sentence of running prose names a
    // program, a format, a field or a section, kept as written. Not a word English always
    // capitalises (a language or a people, a day, the Internet), one that counts what follows
    // ("Section 3", "Version 2"), nor one opening the sentence, a quotation or a list item.
    bool nameInProse(size_t i) const {
        if (legal_ || shouted_ || i == 0 || !isNameShaped(i) || inCapitalisedName(i) ||
            !known(i) || has(i, WordClass::ProperNoun) || has(i, WordClass::Adjective) ||
            isFunctionWord(i) || isSubjectPronoun(norm(i)) || isTimeNoun(norm(i)) ||
            norm(i).find(' ') != std::string::npos)
            return false;
        if (isPunct(i - 1) && !isOneOf(norm(i - 1), {",", ";"})) return false;
        if (at(i + 1) && toks_[i + 1].kind == TokenKind::Number) return false;
        if (afterEnumerationLabel(i) || afterOptionNames(i)) return false;
        if (isOneOf(norm(i), {"internet", "earth", "god", "mr", "mrs", "ms", "dr"})) return false;
        if (const Reading* n = reading(i, WordClass::Noun); n && !n->translations.empty()) {
            // (a language or a people: 英語, ドイツ語, 日本人; not a common word in 語: 単語)
            const std::string& t = n->translations.front();
            for (std::string_view end : {"語", "人"})
                if (text::endsWith(t, end)) {
                    const std::string stem = t.substr(0, t.size() - end.size());
                    if (isOneOf(stem, {"英", "日本", "中国", "韓国"}) || isKatakanaTerm(stem))
                        return false;
                }
        }
        if (i > 0 && isOneOf(norm(i - 1), {"the", "this", "that", "these", "those", "such",
                                           "your", "our", "its", "their"}))
            return false;  // ("this Package", "the Software": a term a licence defines)
        return true;
    }
    bool isCapitalisedName(size_t i) const {
        return isCapitalised(i) && (has(i, WordClass::ProperNoun) || !known(i));
    }
    bool has(size_t i, WordClass c) const { return reading(i, c) != nullptr; }
    // A letter, a small roman numeral or a number that labels an item of a list: "(a)", "(ii)".
    bool isEnumerationLabel(size_t i) const {
        if (!at(i)) return false;
        if (toks_[i].kind == TokenKind::Number) return true;
        const std::string& w = toks_[i].surface;
        return toks_[i].kind == TokenKind::Word &&
               (w.size() == 1 ||
                isOneOf(w, {"ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x"}));
    }
    // A noun reading from a dictionary consulted before the one that knows the word as a
    // name: a user's "Tokyo(n):..." wins over the system dictionary's proper noun.
    bool nounBeforeProper(size_t i) const {
        const Reading* proper = reading(i, WordClass::ProperNoun);
        const Reading* noun = reading(i, WordClass::Noun);
        return proper && noun && noun < proper && noun->dictId != proper->dictId;
    }
    bool known(size_t i) const { return at(i) && !readings_[i].empty(); }
    // The name of a month ("in June", "3 March"); "May" only written so beside the number of
    // a day or a year ("In May 2000", "on 3 May"), else it is the modal.
    bool monthAt(size_t i) const {
        if (!at(i) || !has(i, WordClass::ProperNoun)) return false;
        if (isMonth(norm(i))) return true;
        if (norm(i) != "may" || !isCapitalised(i)) return false;
        return (at(i + 1) && toks_[i + 1].kind == TokenKind::Number) ||
               (i > 0 && toks_[i - 1].kind == TokenKind::Number);
    }
    // A number that can be a day of a month (1 to 31) or a year (four digits).
    bool dayAt(size_t i) const {
        if (!at(i) || toks_[i].kind != TokenKind::Number || toks_[i].norm.size() > 2) return false;
        const long v = std::strtol(toks_[i].norm.c_str(), nullptr, 10);
        return v >= 1 && v <= 31;
    }
    bool yearAt(size_t i) const {
        if (!at(i) || toks_[i].kind != TokenKind::Number || toks_[i].norm.size() != 4) return false;
        const long v = std::strtol(toks_[i].norm.c_str(), nullptr, 10);
        return v >= 1000 && v <= 2199;
    }
    // A capitalised word inside the sentence that names a control or a key of the interface
    // ("click Save", "press Enter", "the Apply button"): kept in its Latin letters as a noun.
    // Names of days, months and places are not labels.
    bool isLabel(size_t i) const {
        return remembered(kLabel, i, [&] { return isLabelWorkedOut(i); });
    }
    bool isLabelWorkedOut(size_t i) const {
        if (!at(i) || i == 0 || !isCapitalised(i) || toks_[i].kind != TokenKind::Word) return false;
        const std::string& w = norm(i);
        if (w == "i" || w.find(' ') != std::string::npos || isFunctionWord(i) ||
            isSubjectPronoun(w) || isTimeNoun(w) || has(i, WordClass::ProperNoun))
            return false;
        if (isPunct(i - 1) && isOneOf(norm(i - 1), {".", "!", "?", ":", "\""})) return false;
        if (afterEnumerationLabel(i)) return false;  // "(a) Convey the object code"
        if (afterOptionNames(i)) return false;       // "-V, --version Show the version"
        const std::string& before = norm(i - 1);
        // ("You may Distribute verbatim copies", "and Distribute the aggregation": a term a
        // licence defines with a capital is still the verb after a modal, or after and/or
        // before the thing it is done to.)
        if (isModal(before) || (before == "not" && i > 1 && isModal(norm(i - 2))) ||
            (isOneOf(before, {"and", "or"}) && at(i + 1) && isArticle(norm(i + 1))))
            return false;
        const bool afterAction = isOneOf(before, {"click", "press", "select", "choose", "tap",
                                                  "double-click", "right-click", "hit"});
        const bool beforeControl =
            at(i + 1) && isOneOf(norm(i + 1), {"button", "key", "menu", "tab", "dialog", "box",
                                               "field", "option", "command", "icon", "window",
                                               "bar", "panel", "list", "link", "page", "pane"});
        return (known(i) && !has(i, WordClass::Noun)) || afterAction || beforeControl;
    }
    const Reading* verbReading(size_t i) const {
        if (!at(i)) return nullptr;
        if (const signed char known = answer(kVerbReading, i); known >= 0)
            return known == 0 ? nullptr : &readings_[i][static_cast<size_t>(known - 1)];
        const size_t trials = trialParses_;
        const Reading* rd = verbReadingWorkedOut(i);
        const std::ptrdiff_t index = rd ? rd - readings_[i].data() : -1;
        if (index < 126 && trialParses_ == trials)
            answer(kVerbReading, i) = static_cast<signed char>(index + 1);
        return rd;
    }
    // "... and associated data structures", "deleted refs": among words not understood, a
    // word in -ed before a noun is the participle that describes it (関連付けられたデータ構造),
    // not a past with its object (データ構造を関連付けました): a past needs a subject.
    bool participleBeforeNoun(size_t i) const {
        const Reading* v = verbReading(i);
        return v && v->infl == kInflEd && endsWith(norm(i), "ed") && at(i + 1) &&
               has(i + 1, WordClass::Noun) && !isFunctionWord(i + 1) && !isPrep(i + 1) &&
               !isDeterminer(i + 1) && !isPronoun(i + 1) && !verbReading(i + 1);
    }
    const Reading* verbReadingWorkedOut(size_t i) const {
        if (!at(i)) return nullptr;
        if (isBe(norm(i)) || isModal(norm(i))) return nullptr;
        if (commandNames_.count(static_cast<int>(i))) return nullptr;
        if (inCapitalisedName(i) || isLabel(i)) return nullptr;
        // ("the file COPYING": a word in capitals inside the sentence is a name.)
        if (i > 0 && keepsCapitals(i)) return nullptr;
        // A file is filed (a verb) only as a report is: "file bugs", "file a report"; "a tar
        // file called X", "file permissions change", "files that are not readable" name files.
        // (After a verb, a past participle ("any split files") or a plural's verb ("users
        // edit files"), the phrases already read it as the noun it is.)
        if (isOneOf(norm(i), {"file", "files"}) && !filesAReport(i) &&
            !(i > 0 && (reading(i - 1, WordClass::Verb, kInflEd) ||
                        (i > 1 && reading(i - 1, WordClass::Verb, kInflNone) &&
                         reading(i - 2, WordClass::Noun, kInflS)))))
            return nullptr;
        return reading(i, WordClass::Verb);
    }
    // A "then" after the clause of an if or a when before it in the sentence: what follows
    // from the condition.
    bool thenOfCondition(size_t i) const {
        if (norm(i) != "then" || i == 0) return false;
        for (size_t k = 0; k + 1 < i; ++k)
            if (isOneOf(norm(k), {"if", "when", "whenever", "unless", "once"})) return true;
        return false;
    }
    bool filesAReport(size_t i) const {
        const std::string& next = norm(i + 1);
        if (isOneOf(next, {"bug", "bugs", "report", "reports", "issue", "issues", "ticket",
                           "tickets", "complaint", "complaints", "claim", "claims", "patent",
                           "patents", "suit", "lawsuit", "request", "requests"}))
            return true;
        return isOneOf(next, {"a", "an", "the", "your", "it", "them"}) &&
               (i == 0 || isModal(norm(i - 1)) ||
                isOneOf(norm(i - 1), {"to", "please", "and", "or", "then", "you", "we", "they",
                                      "he", "she", "should", ",", "(", ":"}));
    }
    // A preposition opening a second phrase of the verb: its noun phrase follows ("to the
    // key", not "to use it"), and no clause starts there.
    bool secondPhraseAt(size_t i) const {
        return isPrep(i) && canStartNp(i + 1) && !startsSubordinate(i) &&
               !isOneOf(norm(i), {"of", "like"}) &&
               (norm(i) != "to" || isDeterminer(i + 1) || !verbReading(i + 1));
    }
    // "slowly", "internally", "numerically": an adverb of how something is done.
    // ("on a best-effort basis", "in parallel": a phrase the dictionaries hold as an adverb.)
    bool mannerAdverb(size_t i) const {
        const std::string& w = norm(i);
        if (const size_t sp = w.find(' '); sp != std::string::npos)
            return isOneOf(w.substr(0, sp), {"on", "in", "at", "with", "via", "through"}) &&
                   w.find(',') == std::string::npos;
        return endsWith(norm(i), "ly") && norm(i).size() > 4 &&
               !isOneOf(norm(i), {"only", "early", "really", "usually", "normally", "currently",
                                  "typically", "generally", "probably", "actually",
                                  "mostly", "finally", "recently", "simply", "merely",
                                  "likely", "especially", "previously", "initially",
                                  "eventually", "additionally", "optionally", "rarely",
                                  "frequently", "occasionally", "certainly", "clearly",
                                  "obviously", "apparently", "unfortunately", "hopefully"});
    }
    // After the last phrase of a clause, "and not" / ", and not" / "and never" / "but not"
    // and a second phrase of the verb: where that phrase starts, else i.
    size_t deniedPhraseAt(const Clause& c, size_t i) const {
        // (or the object of a verb that holds its preposition: "applies to the user")
        const bool afterPp = !c.pps.empty() && !c.pps.back().fronted &&
                             c.pps.back().object.last + 1 == static_cast<int>(i);
        const bool afterObject = c.pps.empty() && c.object && c.object->last + 1 == static_cast<int>(i) &&
                                 c.vg.verb >= 0 && norm(static_cast<size_t>(c.vg.verb)).find(' ') != std::string::npos &&
                                 isPrep(static_cast<size_t>(c.vg.verb) + 1) == false &&
                                 prepRule(std::string_view(norm(static_cast<size_t>(c.vg.verb)))
                                              .substr(norm(static_cast<size_t>(c.vg.verb)).rfind(' ') + 1));
        if (!afterPp && !afterObject) return i;
        size_t k = i;
        if (norm(k) == ",") ++k;
        if (!isOneOf(norm(k), {"and", "but"})) return i;
        ++k;
        if (!isOneOf(norm(k), {"not", "never"})) return i;
        return secondPhraseAt(k + 1) ? k + 1 : i;
    }
    bool isPrep(size_t i) const {
        return remembered(kPrep, i, [&] { return isPrepWorkedOut(i); });
    }
    bool isPrepWorkedOut(size_t i) const {
        // ("inside"/"outside" with nothing after them are where one is: "Stay inside".)
        if (isOneOf(norm(i), {"inside", "outside"}) && (!at(i + 1) || isPunct(i + 1)))
            return false;
        return at(i) && (prepRule(norm(i)) != nullptr || has(i, WordClass::Preposition)) &&
               norm(i) != "that";
    }
    bool isAdjective(size_t i) const {
        return remembered(kAdjective, i, [&] { return isAdjectiveWorkedOut(i); });
    }
    bool isAdjectiveWorkedOut(size_t i) const {
        // "only" is one only before its noun ("the only rights"; "only in the courts" is not).
        if (norm(i) == "only" && (!canStartNp(i + 1) || isPrep(i + 1))) return false;
        // (A number word is a figure, whatever adjective a dictionary lists: "zero": 0.)
        // (A name kept as written is none: "the -e quiet qualifier".)
        return at(i) && !isIntensifier(norm(i)) && numberWordValue(norm(i)) < 0 &&
               !commandNames_.count(static_cast<int>(i)) &&
               ((has(i, WordClass::Adjective) && !isArticle(norm(i)) &&
                 !isPossessivePronoun(norm(i))) ||
                (isParticiple(i) && isNounLike(i + 1) && !isPrep(i + 1) &&
                 !isTimeWord(norm(i + 1))) ||
                // ("the requested new size": after an article, before an adjective and its
                // noun; "with reduced per-block overhead": so after a preposition.)
                // ("Newly created local refs", "the newly created local refs": so after an
                // adverb in -ly that opens the sentence or follows the article.)
                (i > 0 &&
                 (isArticle(norm(i - 1)) || (isPrep(i - 1) && norm(i - 1) != "to") ||
                  (endsWith(norm(i - 1), "ly") && isAdverb(i - 1) &&
                   !has(i - 1, WordClass::Adjective) && !has(i - 1, WordClass::Noun) &&
                   (i == 1 || isArticle(norm(i - 2)) ||
                    (isPrep(i - 2) && norm(i - 2) != "to")))) &&
                 isParticiple(i) &&
                 has(i + 1, WordClass::Adjective) && !isPrep(i + 1) && isNounLike(i + 2) &&
                 !isPrep(i + 2) && !isTimeWord(norm(i + 2))));
    }
    // "as good or bad", "as shared" after a verb: the state words from k, one or two joined by
    // or/and, closing the phrase; the index past them, or k when there are none.
    bool stateWordAt(size_t i) const {
        return at(i) && toks_[i].kind == TokenKind::Word && !isCapitalised(i) &&
               !isFunctionWord(i) && !isDeterminer(i) && !isPronoun(i) && !isPrep(i) &&
               numberWordValue(norm(i)) < 0 &&
               (has(i, WordClass::Adjective) ||
                (reading(i, WordClass::Verb, kInflEd) && endsWith(norm(i), "ed")));
    }
    size_t statesAfterAs(size_t k) const {
        if (!stateWordAt(k)) return k;
        size_t j = k + 1;
        if (isOneOf(norm(j), {"or", "and"}) && stateWordAt(j + 1)) j += 2;
        const bool closes = !at(j) || isPunct(j) || (isPrep(j) && canStartNp(j + 1)) ||
                            startsSubordinate(j);
        return closes ? j : k;
    }
    // An -ing or -ed form only ("underlying", "modified"): before a noun it modifies it.
    bool isParticiple(size_t i) const {
        if (!known(i) || isFunctionWord(i)) return false;
        for (const auto& rd : readings_[i])
            if (rd.wordClass != WordClass::Verb || !(rd.infl & (kInflIng | kInflEd))) return false;
        return true;
    }
    bool isAdverb(size_t i) const {
        return at(i) && has(i, WordClass::Adverb) && !isPrep(i) && !isNounOnly(i);
    }
    // A word the lexicon says in Latin letters as it is written ("make check").
    bool keptAsWritten(size_t i) const {
        const Reading* rd = reading(i, WordClass::Noun);
        if (!rd || rd->translations.empty()) return false;
        const std::string& t = rd->translations.front();
        return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    bool isNounOnly(size_t i) const {
        if (!known(i)) return false;
        for (const auto& rd : readings_[i])
            if (rd.wordClass != WordClass::Noun && rd.wordClass != WordClass::ProperNoun)
                return false;
        return true;
    }
    bool isNounLike(size_t i) const {
        return remembered(kNounLike, i, [&] { return isNounLikeWorkedOut(i); });
    }
    bool isNounLikeWorkedOut(size_t i) const {
        // ("the 'pack' encoder": the quotes of a command's name inside a noun run.)
        if (auto mark = quoteMarks_.find(static_cast<int>(i)); mark != quoteMarks_.end()) {
            const size_t open = static_cast<size_t>(mark->second);
            if (open > 0 && (isDeterminer(open - 1) || isNounOnly(open - 1)) && !isPrep(open - 1))
                return true;
        }
        if (!at(i) || toks_[i].kind == TokenKind::Punct) return false;
        if (commandNames_.count(static_cast<int>(i)) || verbNounMods_.count(static_cast<int>(i)))
            return true;
        if (toks_[i].kind == TokenKind::Other || toks_[i].kind == TokenKind::Symbol) return true;
        if (toks_[i].kind == TokenKind::Number) return true;
        if (norm(i) == "may" && monthAt(i)) return true;  // "In May 2000"
        // Grammar words are never nouns here, whatever else a dictionary lists ("are", "can").
        if ((isFunctionWord(i) && !isPrep(i)) || isIntensifier(norm(i))) return false;
        // ("only" limits a phrase; whatever noun a dictionary lists, it never heads one.)
        if (norm(i) == "only") return false;
        // ("give the option twice": how many times the step is done, 2回, never a noun.)
        if (norm(i) == "twice") return false;
        if (norm(i) == "even" && subordinator(norm(i + 1))) return false;  // "even if"
        if (isLabel(i)) return true;
        // A time expression of several words after a preposition: "until next week".
        if (norm(i).find(' ') != std::string::npos && isTimeWord(norm(i))) return true;
        if (inCapitalisedName(i)) return true;
        if (has(i, WordClass::Noun) || has(i, WordClass::ProperNoun)) return true;
        // An unknown word is taken as a name.
        return !known(i) && !isFunctionWord(i);
    }
    // "rather than directly in ...", "rather than just in ...": an adverb between the word
    // that denies a phrase and its preposition; the second kind limits it (だけでなく).
    bool notPhraseAdverb(size_t i) const {
        return isOneOf(norm(i), {"directly", "just", "only", "simply", "merely", "solely",
                                 "explicitly", "manually", "automatically"});
    }
    bool notOnlyAdverb(size_t i) const {
        return isOneOf(norm(i), {"just", "only", "simply", "merely", "solely"});
    }
    bool functionWordText(const std::string& w) const {
        return isBe(w) || isDo(w) || isHave(w) || isModal(w) || isWh(w) || isArticle(w) ||
               w == "not" || w == "and" || w == "or" || w == "but" || w == "to" || w == "there" ||
               w == "than" || w == "whose" || prepRule(w) != nullptr;
    }
    // Asked many times for each word while a sentence is parsed; the answer depends on the
    // word alone, so it is worked out once per word.
    bool isFunctionWord(size_t i) const {
        if (!at(i)) return functionWordText(norm(i));
        if (functionWords_.size() != n()) functionWords_.assign(n(), -1);
        signed char& known = functionWords_[i];
        if (known < 0) known = functionWordText(toks_[i].norm) ? 1 : 0;
        return known == 1;
    }
    mutable std::vector<signed char> functionWords_;
    // Other answers asked many times for each word while a sentence is parsed, worked out once
    // per word. Besides the words, their readings and the sentence's settings they depend on
    // the end of the part being parsed (limit_), on the names and quotes marked so far, which
    // only grow, and on subjectGerund_: when one of these changes, they are all worked out
    // again. A question kept here must read nothing else that changes during the parse; an
    // answer that took a trial parse (gerundSubjectAt) depends on all of it and is not kept.
    enum Question : uint8_t {
        kNumber, kCapitalised, kCapitalProse, kInCapitalisedName, kLabel, kPrep, kNounLike,
        kPronoun, kDeterminer, kVerbReading, kCanStartNp, kAdjective, kGerundStart, kClauseAt,
        kClauseJoinedAt, kQuestions
    };
    struct Answers {
        std::vector<signed char> known;  // per word and question; -1: not worked out yet
        // what they were worked out under: the limit, the marks added, subjectGerund_ (none
        // at first: no count of marks is -1)
        std::array<size_t, 3> basis{0, static_cast<size_t>(-1), 0};
        // basisStamp() when they were last taken up (none at first)
        size_t stamp = static_cast<size_t>(-1);
    };
    mutable Answers answers_;
    // A part is parsed with its limit and the limit is lifted again: the answers worked out
    // under the last few other bases are kept too, taken up again when one comes back (the
    // names and quotes only grow, so a basis seen again means the same state).
    mutable std::array<Answers, 3> keptAnswers_;
    mutable size_t oldestKept_ = 0;
    size_t trialParses_ = 0;  // parses tried and undone so far
    // A number that grows whenever the basis may have changed: while it stays the same, so
    // does the basis (one comparison on every look-up, not three).
    size_t basisStamp() const { return basisChanges_; }
    // The words marked so far (the marks only grow: none is ever taken back).
    size_t marksAdded() const {
        return commandNames_.size() + verbNounMods_.size() + quotedNames_.size() + quoteMarks_.size() +
               quotedTerms_.size();
    }
    [[gnu::always_inline]] signed char& answer(Question q, size_t i) const {
        if (basisStamp() != answers_.stamp) switchAnswers();
        return answers_.known[i * kQuestions + q];
    }
    [[gnu::noinline]] void switchAnswers() const {
        // (The names and quotes only grow: how many were marked tells their state.)
        const std::array<size_t, 3> basis{limit_, marksAdded(), subjectGerund_ ? 1u : 0u};
        const size_t stamp = basisStamp();
        if (!answers_.known.empty() && answers_.basis == basis) {  // set again as it was
            answers_.stamp = stamp;
            return;
        }
        for (Answers& kept : keptAnswers_)
            if (!kept.known.empty() && kept.basis == basis) {
                std::swap(kept, answers_);
                answers_.stamp = stamp;
                return;
            }
        std::swap(keptAnswers_[oldestKept_], answers_);
        oldestKept_ = (oldestKept_ + 1) % keptAnswers_.size();
        answers_.known.assign(n() * kQuestions, -1);
        answers_.basis = basis;
        answers_.stamp = stamp;
    }
    // The answer kept is looked up inline; working one out is a call of its own, so that the
    // look-up needs none of the registers the work does.
    template <class Work>
    bool remembered(Question q, size_t i, Work work) const {
        if (at(i))
            if (const signed char known = answer(q, i); known >= 0) return known == 1;
        return workedOut(q, i, work);
    }
    template <class Work>
    [[gnu::noinline]] bool workedOut(Question q, size_t i, Work work) const {
        if (!at(i)) return work();
        const size_t trials = trialParses_;
        const bool value = work();
        if (trialParses_ == trials) answer(q, i) = value ? 1 : 0;
        return value;
    }
    bool isPronoun(size_t i) const {
        return remembered(kPronoun, i, [&] { return isPronounWorkedOut(i); });
    }
    bool isPronounWorkedOut(size_t i) const {
        // ("one archive": a number before its noun.)
        if (norm(i) == "one" && isNounLike(i + 1) && !isPrep(i + 1) && !isFunctionWord(i + 1))
            return false;
        return at(i) && (isSubjectPronoun(norm(i)) || isObjectPronoun(norm(i)) ||
                         (has(i, WordClass::Pronoun) && !isPossessivePronoun(norm(i)) &&
                          !isWh(norm(i)) && !isDemonstrative(norm(i))));
    }
    // "they", "them", "their" stand for what a pronoun of the same kind before them in the
    // sentence stands for, else for the nearest plural noun before them (a verb's -s before
    // its object is no noun; "others" and "people" are people). Of things they are それら;
    // with nothing before them, the people meant.
    bool pronounOfThings(size_t i) const {
        for (size_t k = i; k-- > 0;)
            if (isOneOf(norm(k), {"they", "them", "their"})) return pronounOfThings(k);
        for (size_t k = i; k-- > 0;) {
            if (isOneOf(norm(k), {"others", "people"})) return false;
            if (isFunctionWord(k) || isPunct(k)) continue;
            const Reading* rd = reading(k, WordClass::Noun, kInflS);
            if (!rd || rd->translations.empty() || norm(k) == rd->lemma) continue;
            if (reading(k, WordClass::Verb, kInflS) && at(k + 1) &&
                (isDeterminer(k + 1) || isPronoun(k + 1)))
                continue;
            return !isPeopleTranslation(rd->translations.front());
        }
        // ("Removing them might cause ...", "copy them to the disk": what is removed, copied
        // or installed is things, whoever reads.)
        if (!legal_ && norm(i) == "them" && i > 0 && verbReading(i - 1) &&
            isOneOf(verbReading(i - 1)->lemma,
                    {"remove", "delete", "install", "uninstall", "copy", "move", "edit", "save",
                     "load", "compile", "build", "execute", "enable", "disable", "rename",
                     "sort", "print", "display", "modify", "configure", "open", "close",
                     "mount", "unmount", "download", "upload", "overwrite", "purge",
                     "extract", "compress"}))
            return true;
        // ("Some of them are optional", "remove each of them": with nothing named before it,
        // a part of "them" is a part of the things spoken of; people are rarely counted so
        // outside a licence.)
        if (!legal_ && norm(i) == "them" && i >= 2 && norm(i - 1) == "of" &&
            isOneOf(norm(i - 2), {"some", "most", "many", "each", "all", "none", "any", "one",
                                  "several", "both", "few", "either", "neither"}))
            return true;
        // (With nothing named before it, in a manual's sentence it is the things the manual
        // speaks of: "They are not required for building ..."; so is an object in a
        // sentence of software: "used to suppress them".)
        // (Whom one shows, gives or tells something are people: "Show them the files".)
        // ("They are executed in the order given", "By default they are treated as normal":
        // what is done to them, in the passive, is done to things; people are asked,
        // allowed or encouraged.)
        if (!legal_ && norm(i) == "they" && at(i + 1) && isOneOf(norm(i + 1), {"are", "were"})) {
            size_t k = i + 2;
            if (isOneOf(norm(k), {"not", "then", "also", "only", "usually", "normally", "always"}))
                ++k;
            const Reading* done = reading(k, WordClass::Verb, kInflEd);
            // ("They are not required for building": what is required for a thing, not
            // whom it is required of, "they are required to ...".)
            const bool thingRequired = done && isOneOf(done->lemma, {"require", "need"}) &&
                                       norm(k + 1) != "to";
            if (thingRequired) return true;
            if (done && !isAdjective(k) && !isPrep(k) &&
                (!isOneOf(done->lemma, {"ask", "allow", "permit", "encourage", "expect", "advise",
                                        "invite", "require", "urge", "tell", "request", "inform",
                                        "welcome", "grant", "give", "offer", "pay", "employ",
                                        "entitle", "oblige", "force", "bind"})))
                return true;
        }
        // ("Since they represent exclusions, they are applied ...", "If they depend on a
        // flavour of emacs": outside a licence, a they with nothing named before it, in a sentence
        // that speaks to no one, that does what things do (represents, depends, contains) is
        // the things the text is about; not the one person named before it, "warns the user
        // if they ...".)
        if (!legal_ && norm(i) == "they" && [&] {
                for (size_t k = 0; at(k); ++k) {
                    if (isOneOf(norm(k), {"you", "your", "we", "us", "our", "i", "me", "my"}))
                        return false;
                    const Reading* one = k < i ? reading(k, WordClass::Noun) : nullptr;
                    if (one && !one->translations.empty() && !isFunctionWord(k) &&
                        (isPeopleTranslation(one->translations.front()) ||
                         isPersonTranslation(one->translations.front())))
                        return false;
                }
                size_t v = i + 1;
                while (at(v) && (isOneOf(norm(v), {"also", "then", "only", "too", "can", "may",
                                                  "might", "must", "should", "will", "would",
                                                  "could", "do", "not", "don't", "cannot"}) ||
                                 isPunct(v)))
                    ++v;
                const Reading* verb = at(v) ? reading(v, WordClass::Verb) : nullptr;
                // (the verb alone of a phrasal one: "depend on")
                return verb && isOneOf(verb->lemma.substr(0, verb->lemma.find(' ')),
                                       {"represent", "depend", "contain", "match",
                                        "override", "exist", "differ", "belong", "refer",
                                        "consist", "correspond", "apply", "occur", "expire",
                                        "conflict", "default"});
            }())
            return true;
        return (technical_ ||
                (software_ && norm(i) == "them" &&
                 !(i > 0 && reading(i - 1, WordClass::Verb) &&
                   isOneOf(reading(i - 1, WordClass::Verb)->lemma,
                           {"show", "give", "tell", "send", "ask", "let", "offer", "help",
                            "teach"})))) &&
               !legal_;
    }
    bool isDeterminer(size_t i) const {
        return remembered(kDeterminer, i, [&] { return isDeterminerWorkedOut(i); });
    }
    bool isDeterminerWorkedOut(size_t i) const {
        const auto& w = norm(i);
        // ("whatever interpreter you are using": whatever before the noun.)
        return isArticle(w) || isDemonstrative(w) || isQuantifier(w) ||
               (has(i, WordClass::Determiner) && !isPossessivePronoun(w)) ||
               (w == "whatever" && isNounLike(i + 1) && !isPrep(i + 1));
    }
    // "Reading large files takes time", "Centralizing font configuration will simplify ...":
    // an -ing word opening the sentence that is no adjective, before a plain noun phrase and
    // a verb of one thing (a modal, is, has, a verb in -s) is the act, the sentence's subject;
    // "Missing files are reported" keeps its participle before a plural verb.
    bool plainGerundSubjectAt(size_t i) const {
        if (i != 0 || !endsWith(norm(i), "ing") || has(i, WordClass::Adjective) ||
            !reading(i, WordClass::Verb, kInflIng) || isFunctionWord(i))
            return false;
        size_t k = i + 1;
        bool plural = false;
        for (; at(k) && k < i + 6; ++k) {
            // ("Removing files is dangerous", "Setting hostname will not affect it": the
            // act; what is done to something is done to a thing, "Debugging information is
            // read", デバッグ情報.)
            if (isModal(norm(k)) || isOneOf(norm(k), {"is", "was", "has", "does"})) {
                size_t v = k + 1;
                while (at(v) && (norm(v) == "not" || (isAdverb(v) && endsWith(norm(v), "ly")))) ++v;
                if (norm(v) == "be" ||
                    (isBe(norm(k)) && reading(v, WordClass::Verb, kInflEd) && !isAdjective(v)))
                    return false;
                break;
            }
            // ("Setting hostname or domainname will not ...": two things it is done to.)
            if (k > i + 1 && isOneOf(norm(k), {"and", "or"}) && isNounLike(k + 1) &&
                !isDeterminer(k + 1) && !isPronoun(k + 1) && !isFunctionWord(k + 1))
                continue;
            if (isPrep(k) || isFunctionWord(k) || isDeterminer(k) || isPunct(k)) return false;
            if (k > i + 1 && plural && reading(k, WordClass::Verb, kInflS) && !isCapitalised(k))
                break;
            if (!isAdjective(k) && !isNounLike(k)) return false;
            plural = reading(k, WordClass::Noun, kInflS) != nullptr;
        }
        return k > i + 1 && at(k) && k < i + 6;
    }
    // An -ing verb followed by what it governs: a gerund phrase ("using the option").
    bool isGerundStart(size_t i) const {
        return remembered(kGerundStart, i, [&] { return isGerundStartWorkedOut(i); });
    }
    bool isGerundStartWorkedOut(size_t i) const {
        return reading(i, WordClass::Verb, kInflIng) && !isFunctionWord(i) &&
               (isDeterminer(i + 1) || isPossessivePronoun(norm(i + 1)) || isPronoun(i + 1) ||
                // ("finding \"too many links\" problems": a term in quotes is its object.)
                quotedTerms_.count(static_cast<int>(i + 1)) ||
                // ("by running 'readlink /bin/sh'": so is a command or a name in quotes.)
                // (Not one before a noun it names: "names containing '..' components".)
                (quotedNames_.count(static_cast<int>(i + 1)) && endsWith(norm(i), "ing") &&
                 !isNounLike(static_cast<size_t>(quotedNames_.find(static_cast<int>(i + 1))->second) + 1)) ||
                // ("will reject loading shared objects", "supports reading files": after a
                // verb whose object is an act, an -ing word before a bare noun is that act
                // and its object, not a kind of the noun.)
                (i > 0 && endsWith(norm(i), "ing") && verbReading(i - 1) &&
                 isOneOf(verbReading(i - 1)->lemma,
                         {"avoid", "reject", "refuse", "support", "allow", "permit", "prevent",
                          "stop", "start", "begin", "finish", "skip", "suppress", "disable",
                          "enable", "continue", "resume", "consider", "recommend"}) &&
                 isNounLike(i + 1) && !isPrep(i + 1) && !isFunctionWord(i + 1) &&
                 (!verbReading(i + 1) || reading(i + 1, WordClass::Noun, kInflS))) ||
                // ("switch to using autoload", "is limited to reading files", "limits it to
                // searching for files": so after to, which no infinitive in -ing follows,
                // whether a preposition or a verb's; one that describes no noun opens the act.)
                (i > 0 && gerundAfterTo(i - 1) && !has(i, WordClass::Adjective) &&
                 at(i + 1) && !isPunct(i + 1) && !isBe(norm(i + 1)) && !isModal(norm(i + 1))) ||
                // ("writing such a tool")
                (norm(i + 1) == "such" && isArticle(norm(i + 2))) || plainGerundSubjectAt(i) ||
                // ("set during parsing are added": after a preposition, an -ing word that
                // is only a verb, alone before the clause's verb or its end, is the act.)
                (i > 0 && isPrep(i - 1) && endsWith(norm(i), "ing") &&
                 !has(i, WordClass::Noun) && !has(i, WordClass::Adjective) &&
                 (!at(i + 1) || isOneOf(norm(i + 1), {".", ",", ";"}) ||
                  ((isBe(norm(i + 1)) || isModal(norm(i + 1))) && !canStartNp(i + 1)))) ||
                // (", so fiddling with apt-key is only needed ...": after a comma and a
                // conjunction of clauses, a word that is only a verb in -ing before its phrase
                // opens the act that is the next clause's subject.)
                (i > 1 && norm(i - 2) == "," && isOneOf(norm(i - 1), {"so", "and", "but"}) &&
                 endsWith(norm(i), "ing") && !has(i, WordClass::Noun) &&
                 !has(i, WordClass::Adjective) && isPrep(i + 1) && canStartNp(i + 2)) ||
                // ("at the expense of taking much more time": after a preposition of several
                // words ending in "of", a word that is only a verb in -ing opens the act.)
                (i > 0 && isPrep(i - 1) && endsWith(norm(i - 1), " of") &&
                 endsWith(norm(i), "ing") && !has(i, WordClass::Noun) &&
                 !has(i, WordClass::Adjective) && at(i + 1) && !isPunct(i + 1)) ||
                // ("by using only the name", "by specifying just the index")
                (isOneOf(norm(i + 1), {"only", "just"}) &&
                 (isDeterminer(i + 2) || isPossessivePronoun(norm(i + 2)))) ||
                (isParticiple(i) && isPrep(i + 1)) ||
                // "writing such a tool": such and its article open the object
                (norm(i + 1) == "such" && isOneOf(norm(i + 2), {"a", "an"})) ||
                // "Producing PDF output directly needs perl": opening the sentence, a word
                // that is only a verb in -ing before a singular noun is the act, the subject
                // (also after an opening adverb and its comma).
                ((i == 0 || (i == 2 && norm(1) == "," && isAdverb(0))) && !has(i, WordClass::Adjective) && !has(i, WordClass::Noun) &&
                 isNounLike(i + 1) && !isPrep(i + 1) && !isFunctionWord(i + 1) &&
                 !reading(i + 1, WordClass::Noun, kInflS) &&
                 (!verbReading(i + 1) || has(i + 1, WordClass::Noun))) ||
                gerundBeforeNameAt(i) ||
                // ("the problems of using small inode sizes", "without affecting preloading
                // performed ...": after a preposition, a word in -ing that is nothing but a
                // verb, neither noun nor adjective, can only open the act, whatever follows.)
                // (Not after with, where such a word rather describes the things, "with
                // conforming systems"; nor before a participle alone, "getting started".)
                // (An adverb of the act may stand between: "by always preferring a task".)
                (i > 0 && isPrep(i - 1 - adverbOfAct(i - 1)) &&
                 norm(i - 1 - adverbOfAct(i - 1)) != "with" &&
                 !endsWith(norm(i - 1 - adverbOfAct(i - 1)), " with") && endsWith(norm(i), "ing") &&
                 !has(i, WordClass::Noun) && !has(i, WordClass::Adjective) &&
                 !isNounLike(i) && !isPunct(i - 1) &&
                 !(reading(i + 1, WordClass::Verb, kInflEd) && !isNounLike(i + 1) &&
                   (!at(i + 2) || isPunct(i + 2) || isPrep(i + 2)))) ||
                // ("Building with other make programs is untested": opening the sentence, an
                // -ing word before what the act is done with is that act, noun or not.)
                (i == 0 && endsWith(norm(i), "ing") && isOneOf(norm(i + 1), {"with", "without"}) &&
                 canStartNp(i + 2)) ||
                // "using or redistributing the Work": two gerunds sharing what follows
                (isOneOf(norm(i + 1), {"and", "or"}) && isGerundStart(i + 2)) ||
                // ("using, distributing, or modifying the Project": a list of them)
                (norm(i + 1) == "," && gerundListAt(i + 1)) ||
                // "variables set during parsing are added": after a preposition of time or
                // purpose, an -ing verb alone before the sentence's verb or its end is the act.
                (i > 0 && isOneOf(norm(i - 1), {"during", "for", "by", "before", "after",
                                                "without", "instead of", "rather than"}) &&
                 !has(i, WordClass::Adjective) && !has(i, WordClass::Noun) &&
                 (!at(i + 1) || isPunct(i + 1) || isBe(norm(i + 1)) || isModal(norm(i + 1)) ||
                  // ("instead of terminating when ...": or before a clause of its own time)
                  (isOneOf(norm(i - 1), {"instead of", "rather than"}) &&
                   isOneOf(norm(i + 1), {"when", "if", "while"})))) ||
                // "not required for building from a tarball": after a preposition of purpose
                // or means, an -ing verb before a phrase of its own is the act.
                (i > 0 &&
                 isOneOf(norm(i - 1),
                         {"for", "by", "before", "after", "without", "instead of", "rather than"}) &&
                 !has(i, WordClass::Adjective) && isPrep(i + 1) &&
                 !isOneOf(norm(i + 1), {"of", "and", "or"}) && canStartNp(i + 2)) ||
                // "tools for searching and managing packages": after a preposition of
                // purpose or means, an -ing verb before a plain noun is a gerund.
                (i > 0 && isOneOf(norm(i - 1), {"for", "by", "before", "after", "without"}) &&
                 (gerundBeforePlainNoun(i) ||
                  (isOneOf(norm(i + 1), {"and", "or"}) && gerundBeforePlainNoun(i + 2) &&
                   gerundBeforePlainNoun(i, true)))) ||
                // ("without using extra disk space": after without, by, before or after, a
                // word that is only a verb in -ing opens the act before any noun phrase.)
                (i > 0 &&
                 isOneOf(norm(i - 1),
                         {"without", "by", "before", "after", "instead of", "rather than"}) &&
                 endsWith(norm(i), "ing") && !has(i, WordClass::Adjective) &&
                 !has(i, WordClass::Noun) && !isPrep(i + 1) && canStartNp(i + 1)) ||
                // ("instead of reading standard input": after instead of, an -ing word before
                // a noun phrase is the act, whatever noun the word also is; so after rather
                // than, "rather than overwriting existing copies".)
                (i > 0 && isOneOf(norm(i - 1), {"instead of", "rather than"}) &&
                 endsWith(norm(i), "ing") &&
                 !has(i, WordClass::Adjective) && !isPrep(i + 1) && canStartNp(i + 1)) ||
                // "for creating users", "by caching previous compilations": after a
                // preposition, before a plain noun or an adjective and its noun
                (i > 0 &&
                 (isOneOf(norm(i - 1), {"for", "by", "of", "without", "after", "before"}) ||
                  // ("for creating and removing users")
                  (i > 2 && isOneOf(norm(i - 1), {"and", "or"}) &&
                   reading(i - 2, WordClass::Verb, kInflIng) &&
                   isOneOf(norm(i - 3), {"for", "by", "of", "without", "after", "before"}))) &&
                 !has(i, WordClass::Adjective) && !isPrep(i + 1) &&
                 (reading(i + 1, WordClass::Noun, kInflS) ||
                  (isAdjective(i + 1) && reading(i + 2, WordClass::Noun, kInflS)) ||
                  // ("by processing untrusted remote data": two adjectives)
                  (isAdjective(i + 1) && !isNounLike(i + 1) && isAdjective(i + 2) &&
                   reading(i + 3, WordClass::Noun, kInflS)))));
    }
    // "Building libpipeline now requires ...": opening the sentence, an -ing verb before a
    // name (no word of the dictionary, or a proper noun) and the sentence's verb of one thing
    // is the act, the subject, even where the -ing word is also a noun.
    bool gerundBeforeNameAt(size_t i) const {
        // ("Setting 'a' and 'i' attributes will not affect ...": so before a name in quotes.)
        if (i == 0 && endsWith(norm(i), "ing") && reading(i, WordClass::Verb, kInflIng) &&
            !isFunctionWord(i) && quotedNames_.count(static_cast<int>(i + 1)))
            return true;
        if (i != 0 || !endsWith(norm(i), "ing") || !reading(i, WordClass::Verb, kInflIng) ||
            isFunctionWord(i) || !at(i + 1) || toks_[i + 1].kind != TokenKind::Word ||
            (known(i + 1) && !has(i + 1, WordClass::ProperNoun)) || isPrep(i + 1))
            return false;
        size_t k = i + 2;
        if (at(k) && isAdverb(k) && !isNounLike(k) && !isModal(norm(k))) ++k;
        return at(k) && (isModal(norm(k)) || isOneOf(norm(k), {"is", "was", "has", "does"}) ||
                         (reading(k, WordClass::Verb, kInflS) && !has(k, WordClass::Noun)));
    }
    // An -ing verb read first as a verb, before a plain noun (or, with andFollows, before
    // "and"/"or" and a second such verb).
    bool gerundBeforePlainNoun(size_t i, bool andFollows = false) const {
        if (!reading(i, WordClass::Verb, kInflIng) || isFunctionWord(i)) return false;
        // (After "for" a word in -ing that is first a noun or an adjective describes the noun
        // after it: "for testing purposes"; after by, before, after or without it is the act.)
        size_t p = i - 1;
        while (p > 0 && isOneOf(norm(p), {"and", "or"})) p -= 2;
        if (norm(p) == "for" && (has(i, WordClass::Adjective) ||
                                 readings_[i].front().wordClass != WordClass::Verb))
            return false;
        if (andFollows) return true;
        return isNounLike(i + 1) && !isPrep(i + 1) && !isPunct(i + 1) &&
               (!verbReading(i + 1) || has(i + 1, WordClass::Noun)) && !isFunctionWord(i + 1);
    }
    // ("before being able to use it", "in the process of being changed", "moved to being a
    // conffile": after a preposition, being before what it is or what is done to it.)
    bool beingActAt(size_t i) const {
        return i > 0 && isPrep(i - 1) && norm(i) == "being" &&
               !isOneOf(norm(i - 1), {"before", "after", "while", "when"}) &&
               ((isAdjective(i + 1) && !isNounLike(i + 1)) ||
                (reading(i + 1, WordClass::Verb, kInflEd) && !isNounLike(i + 1)) ||
                isArticle(norm(i + 1)));
    }
    // "by first doing a request": an adverb before a gerund after a preposition.
    bool adverbBeforeGerund(size_t i) const {
        return i > 0 && isPrep(i - 1) && adverbOfAct(i) && isGerundStart(i + 1);
    }
    // (1 when the word at i is an adverb that may stand before an act, "first", "always",
    // "additionally"; else 0.)
    size_t adverbOfAct(size_t i) const {
        return i > 0 && isAdverb(i) &&
                       (isOneOf(norm(i), {"first", "then", "also", "always", "never"}) ||
                        (endsWith(norm(i), "ly") && !has(i, WordClass::Adjective)))
                   ? 1
                   : 0;
    }
    // ("Newly generated keys are stored ...": an adverb of how or when before a participle and
    // its noun opens the phrase, 新しく生成された鍵; so does one of how often, "Rarely used
    // options", まれに使われるオプション; not one that speaks of the whole statement,
    // "Usually ...".)
    bool adverbOpensParticipleNp(size_t i) const {
        const std::string& w = norm(i);
        return endsWith(w, "ly") && w.size() > 4 && isAdverb(i) && !has(i, WordClass::Adjective) &&
               !has(i, WordClass::Noun) &&
               !isOneOf(w, {"only", "early", "really", "usually", "normally", "currently",
                            "typically", "generally", "probably", "actually", "mostly", "finally",
                            "simply", "merely", "likely", "especially", "initially", "eventually",
                            "additionally", "optionally", "certainly", "clearly", "obviously",
                            "apparently", "unfortunately", "hopefully", "consequently",
                            "alternatively", "similarly", "fortunately", "basically",
                            "essentially", "ultimately", "accordingly"}) &&
               reading(i + 1, WordClass::Verb, kInflEd) && !isFunctionWord(i + 1) && at(i + 2) &&
               // ("Newly created local refs will be pushed": an adjective before the noun.)
               [&] {
                   // ("lists recently added or modified devices": a second participle
                   // joined to the first.)
                   const size_t j = isOneOf(norm(i + 2), {"and", "or"}) &&
                                            reading(i + 3, WordClass::Verb, kInflEd) &&
                                            endsWith(norm(i + 3), "ed") && !isNounLike(i + 3)
                                        ? i + 4
                                        : i + 2;
                   const size_t k = j + (isAdjective(j) && !isNounLike(j) && !verbReading(j) &&
                                         !isFunctionWord(j) && at(j + 1));
                   return isNounLike(k) && !isPrep(k) && !isDeterminer(k) && !isPronoun(k) &&
                          !reading(k, WordClass::Verb, kInflEd);
               }();
    }
    // Whether the words before a clause at i, after their comma, are of a sentence that opened
    // on a noun phrase, its subject (not on a condition, a phrase, an adverb or an instruction).
    // (With no comma, a verb group left after a clause, "ensure that very long lines do not
    // occur", is no request whatever came before it.)
    bool openedOnSubject(size_t i) const {
        if (i < 2) return false;
        const bool comma = norm(i - 1) == ",";
        if (!comma && (isPunct(i - 1) || isOneOf(norm(i - 1), {"and", "or", "but", "then", "so"})))
            return false;
        size_t s = i - 1;
        while (s > 0 && !isOneOf(norm(s - 1), {".", "!", "?", ";", ":"})) --s;
        if (!(s + 1 < i - 1 && canStartNp(s) && !isPrep(s) && !isAdverb(s) &&
              !startsSubordinate(s) && !startsInstruction(s) && !verbReading(s) &&
              !isOneOf(norm(s), {"please", "note", "also", "then", "otherwise"})))
            return false;
        // (Only where no verb before could have ended that subject's statement: after "is" or
        // "stops" a verb with no subject is a request, "X is deprecated, use Y instead".)
        for (size_t k = s; comma && k + 1 < i; ++k) {
            const std::string& w = norm(k);
            if (isBe(w) || isHave(w) || isDo(w) || isModal(w) ||
                ((reading(k, WordClass::Verb, kInflS) || reading(k, WordClass::Verb, kInflEd)) &&
                 (!has(k, WordClass::Noun) || (k > s && has(k - 1, WordClass::Noun) &&
                                               !isDeterminer(k - 1) && !isPunct(k - 1)))))
                return false;
        }
        return true;
    }
    // "even a small change", "even the root user": even before a noun phrase.
    bool evenSubjectAt(size_t i) const {
        return norm(i) == "even" && at(i + 2) &&
               (isArticle(norm(i + 1)) || isDemonstrative(norm(i + 1)) ||
                (isNounLike(i + 1) && !isPrep(i + 1) && !isPronoun(i + 1)) ||
                (isAdjective(i + 1) && isNounLike(i + 2) && !isPrep(i + 2))) &&
               !isOneOf(norm(i + 1), {"more", "less", "so", "though", "then"}) &&
               !subordinator(norm(i + 1)) && !has(i + 1, WordClass::Verb);
    }
    // "both on the command line and in the file": "both" before a phrase of a preposition
    // and, later in the clause, "and" and a second one.
    bool bothPhrasesAt(size_t i) const {
        if (norm(i) != "both" || !isPrep(i + 1) || norm(i + 1) == "of" || !canStartNp(i + 2))
            return false;
        for (size_t k = i + 2; at(k) && k < i + 16 && !isPunct(k); ++k)
            if (norm(k) == "and") return isPrep(k + 1) && norm(k + 1) != "to";
        return false;
    }
    bool canStartNp(size_t i) const {
        return remembered(kCanStartNp, i, [&] { return canStartNpWorkedOut(i); });
    }
    // "twice as much memory", "three times as many files": a quantity that many times another
    // (2倍のメモリ), at i: the index of its "much" or "many", or 0.
    size_t multipleAsMuchAt(size_t i) const {
        size_t as = 0;
        if (norm(i) == "twice")
            as = i + 1;
        else if (isNumber(i) && norm(i + 1) == "times")
            as = i + 2;
        if (!as || norm(as) != "as" || !isOneOf(norm(as + 1), {"much", "many"})) return 0;
        if (!(isNounLike(as + 2) || isAdjective(as + 2)) || isPrep(as + 2)) return 0;
        return as + 1;
    }
    // The closing "as" of such a quantity compared with another ("twice as much memory as
    // gzip"), or 0.
    size_t multipleAsOf(size_t much) const {
        for (size_t k = much + 1; at(k) && k < much + 7 && !isPunct(k); ++k)
            if (norm(k) == "as") return canStartNp(k + 1) && !isPrep(k + 1) ? k : 0;
        return 0;
    }
    // "as many applications as possible", "as much memory as needed": the second "as" of a
    // quantity said as large as may be, or 0.
    size_t asManyAsPossibleAt(size_t i) const {
        if (norm(i) != "as" || !isOneOf(norm(i + 1), {"many", "much"})) return 0;
        // ("as much permission to work with it as possible": the noun's infinitive comes
        // before the closing "as possible".)
        bool infinitive = false;
        for (size_t k = i + 2; at(k) && k < (infinitive ? i + 14 : i + 7); ++k) {
            if (infinitive) {
                if (isPunct(k)) return 0;
                if (norm(k) == "as" && norm(k + 1) == "possible") return k;
                continue;
            }
            if (norm(k) == "to" && k > i + 2 && isNounLike(k - 1) && verbReading(k + 1)) {
                infinitive = true;
                continue;
            }
            if (isOneOf(norm(k), {"as needed", "as necessary", "as required"}))
                return k > i + 2 ? k : 0;
            if (norm(k) == "as")
                return k > i + 2 &&
                               isOneOf(norm(k + 1), {"possible", "needed", "necessary", "required"})
                           ? k
                           : 0;
            if (isPunct(k) || isPrep(k) || isDeterminer(k) || !(isNounLike(k) || isAdjective(k)))
                return 0;
        }
        return 0;
    }
    // "essentially any properties", "basically all the settings", "exactly one value": an
    // adverb in -ly that grades the quantity after it (基本的に任意のプロパティ), at i.
    bool degreeBeforeQuantityAt(size_t i) const {
        const auto& w = norm(i);
        return at(i + 1) && endsWith(w, "ly") && w != "only" && isAdverb(i) &&
               !has(i, WordClass::Adjective) && !has(i, WordClass::Noun) && !verbReading(i) &&
               (isOneOf(norm(i + 1), {"any", "all", "every"}) ||
                (isNumber(i + 1) && isOneOf(w, {"exactly", "roughly", "precisely"})));
    }
    // "either the packages differ or the option is given": either before two clauses joined by
    // or, which already says the choice (異なるか、…指定されている).
    bool eitherClausesAt(size_t i) const {
        if (norm(i) != "either" || !looksLikeClauseAt(i + 1)) return false;
        for (size_t k = i + 2; at(k) && k < i + 30; ++k) {
            if (isOneOf(norm(k), {",", ";", ":", ".", "!", "?"})) return false;
            if (norm(k) == "or") return looksLikeClauseAt(k + 1);
        }
        return false;
    }
    // "most, but not all, Python releases": a part, and between commas that it is not the
    // whole, before the noun.
    bool notAllAt(size_t i) const {
        return isOneOf(norm(i), {"most", "many", "some"}) && norm(i + 1) == "," &&
               norm(i + 2) == "but" && norm(i + 3) == "not" && norm(i + 4) == "all" &&
               norm(i + 5) == "," && isNounLike(i + 6) && !isPrep(i + 6) &&
               !isDeterminer(i + 6) && !isPronoun(i + 6);
    }
    // "uses very few resources", "needs very little memory": a degree of the quantity before
    // its noun, at i.
    bool quantityDegreeAt(size_t i) const {
        return isOneOf(norm(i), {"very", "extremely"}) &&
               isOneOf(norm(i + 1), {"few", "many", "little", "much"}) && isNounLike(i + 2) &&
               !isPrep(i + 2) && !isPronoun(i + 2) && !isDeterminer(i + 2);
    }
    bool canStartNpWorkedOut(size_t i) const {
        if (quotedNames_.count(static_cast<int>(i)) || quotedTerms_.count(static_cast<int>(i)))
            return true;
        if (!at(i) || isPunct(i)) return false;
        if (commandNames_.count(static_cast<int>(i))) return true;  // "less does not ..."
        if (isGerundStart(i) || adverbBeforeGerund(i) || ofWhichAt(i) || beingActAt(i)) return true;
        if (isPrep(i - 1) && (startsWhTo(i) || startsWhClause(i))) return true;
        if (norm(i) == "most" && isNounLike(i + 1) && !has(i + 1, WordClass::Adjective) &&
            !isPrep(i + 1) && !isDeterminer(i + 1) && !isPronoun(i + 1))
            return true;
        if (notAllAt(i)) return true;
        if (asManyAsPossibleAt(i) || multipleAsMuchAt(i)) return true;
        const auto& w = norm(i);
        // ("Even a small change breaks it": the subject opening the sentence with its even)
        if (i == 0 && evenSubjectAt(i)) return true;
        // "more than 100 megabytes", "more information"
        if (isOneOf(w, {"up to", "at least", "at most"}) && isNumber(i + 1)) return true;
        // ("need at least some of the tools": 少なくとも before the phrase)
        if (w == "at least" && (isDeterminer(i + 1) || isQuantifier(norm(i + 1))) &&
            canStartNp(i + 1) && !isPronoun(i + 1))
            return true;
        if (isOneOf(w, {"most", "some", "all", "many", "several", "none", "each", "both", "any"}) &&
            norm(i + 1) == "of" && canStartNp(i + 2))
            return true;
        // ("more than one of these options")
        if (((w == "more than" && norm(i + 1) == "one" && norm(i + 2) == "of") ||
             (w == "more" && norm(i + 1) == "than" && norm(i + 2) == "one" && norm(i + 3) == "of")))
            return true;
        if (isOneOf(w, {"about", "around", "approximately", "nearly", "almost"}) &&
            isNumber(i + 1))
            return true;
        if (isOneOf(w, {"nearly", "almost"}) && isOneOf(norm(i + 1), {"all", "every"}) &&
            canStartNp(i + 1))
            return true;
        if (degreeBeforeQuantityAt(i) && canStartNp(i + 1) && !isPronoun(i + 1)) return true;
        if (quantityDegreeAt(i)) return true;
        // ("even more problems")
        if (w == "even" && norm(i + 1) == "more" && isNounLike(i + 2) && !isPrep(i + 2))
            return true;
        if (w.find(' ') != std::string::npos && isTimeWord(w)) return true;
        // ("by specifying just the index": only.)
        // ("instead of just one commit", "to just the directory": so after a preposition.)
        if (w == "just" && i > 0 &&
            (reading(i - 1, WordClass::Verb, kInflIng) || (isPrep(i - 1) && !isPronoun(i - 1))) &&
            (isArticle(norm(i + 1)) ||
             (isNumber(i + 1) && isNounLike(i + 2) && !isPrep(i + 2))))
            return true;
        if (isOneOf(w, {"more", "less", "fewer"}) &&
            ((norm(i + 1) == "than" && isNumber(i + 2)) ||
             (isOneOf(w, {"more", "less"}) && isNounLike(i + 1) && !isAdjective(i + 1) &&
              !isPrep(i + 1))))
            return true;
        if (adverbOpensParticipleNp(i)) return true;
        // ("supported or unsupported versions": a participle joined to an adjective before
        // their noun; "deleted or renamed files": or to another participle.)
        if (reading(i, WordClass::Verb, kInflEd) && endsWith(w, "ed") && !isFunctionWord(i) &&
            !isNounLike(i) && isOneOf(norm(i + 1), {"and", "or"}) && isAdjective(i + 2) &&
            !isNounLike(i + 2) &&
            (!verbReading(i + 2) || (isParticiple(i + 2) && endsWith(norm(i + 2), "ed"))) &&
            isNounLike(i + 3) && !isPrep(i + 3))
            return true;
        // ("for not allowing other entries": a denied gerund after a preposition.)
        if (w == "not" && i > 0 && isPrep(i - 1) && isGerundStart(i + 1)) return true;
        if (w == "not" || w == "and" || w == "or" || w == "but" || w == "to") return false;
        // ("both on the command line and in the file": two phrases, no noun.)
        if (bothPhrasesAt(i)) return false;
        if (w == "may" && monthAt(i)) return true;
        if (isBe(w) || isModal(w) || isDo(w)) return false;
        if (w == "there") return false;
        // ("wait a little": a determiner of several words with no noun after it is an adverb.)
        if (w.find(' ') != std::string::npos && has(i, WordClass::Determiner) &&
            has(i, WordClass::Adverb) && !has(i, WordClass::Noun) &&
            !(at(i + 1) && (isNounLike(i + 1) || isAdjective(i + 1)) && !isPrep(i + 1)))
            return false;
        // ("whatever is left", "whatever the user types": the thing the clause holds of.)
        if (w == "whatever" &&
            ((canStartVerbGroup(i + 1) && !canStartNp(i + 1)) ||
             (canStartNp(i + 1) && !isPrep(i + 1) && looksLikeClauseAt(i + 1))))
            return true;
        if (isWh(w))
            return w == "what" || w == "who" || w == "whom" ||
                   (w == "which" && has(i, WordClass::Determiner) &&
                    (isNounLike(i + 1) ||
                     // ("which actual file is used": an adjective before the noun)
                     (isAdjective(i + 1) && !isFunctionWord(i + 1) && !isPrep(i + 1) &&
                      isNounLike(i + 2) && !isPrep(i + 2)))) ||
                   whichOfAt(i);
        if (isPossessivePronoun(w) || isPronoun(i) || isDeterminer(i) || isNumber(i)) return true;
        if (isPrep(i) && !has(i, WordClass::Noun)) return false;
        // ("reads past the end of the file": a preposition that is also a noun is the
        // preposition before an article.)
        if (isPrep(i) && isArticle(norm(i + 1))) return false;
        if (isAdjective(i)) return true;
        // ("on very badly corrupted file systems": two adverbs before the adjective)
        // (A month the dictionaries also give as an adverb, "in June", is still its name.)
        if (isAdverb(i) && !has(i, WordClass::Noun) && !monthAt(i))
            return isAdjective(i + 1) ||
                   (isIntensifier(norm(i)) && endsWith(norm(i + 1), "ly") && isAdverb(i + 1) &&
                    !has(i + 1, WordClass::Noun) && isAdjective(i + 2));
        return isNounLike(i);
    }
    // "which of the files", "which of those commits": the one asked for among them.
    // "Once in interactive mode, ...", "When in insert mode, ...": a subordinator opening the
    // sentence with a phrase of where alone, then the comma (i is the subordinator).
    bool stateInPhraseAt(size_t i) const {
        if (i != 0 || !isOneOf(norm(i), {"when", "once", "while", "if", "unless"}) ||
            !isOneOf(norm(i + 1), {"in", "on", "inside", "within", "under"}) ||
            !canStartNp(i + 2) || isPronoun(i + 2) || looksLikeClauseAt(i + 1))
            return false;
        size_t k = i + 2;
        while (at(k) && k < i + 7 && !isPunct(k) &&
               (isDeterminer(k) || isAdjective(k) || isNounLike(k)) && !isPrep(k) &&
               !isFunctionWord(k))
            ++k;
        return k > i + 2 && norm(k) == "," && isNounLike(k - 1);
    }
    // "writes to", "prints a message": a verb in -s, also a noun, before a phrase or an object
    // of its own (i is the verb).
    bool verbAfterObjectGap(size_t i) const {
        return at(i) && reading(i, WordClass::Verb, kInflS) && !isNounOnly(i) &&
               !isFunctionWord(i) && !isOneOf(norm(i), {"is", "has", "does"}) &&
               (isDeterminer(i + 1) || isPossessivePronoun(norm(i + 1)) ||
                (isPrep(i + 1) && !subordinator(norm(i + 1)) && canStartNp(i + 2)));
    }
    // "which version is installed", "which actual file is used", "which of the files need
    // ...": which asking for one thing, then the clause it opens (i is the "which").
    bool whichQuestionAt(size_t i) const {
        return (isNounLike(i + 1) || whichOfAt(i) ||
                (isAdjective(i + 1) && !isFunctionWord(i + 1) && isNounLike(i + 2) &&
                 !isPrep(i + 2))) &&
               looksLikeClauseAt(i);
    }
    bool whichOfAt(size_t i) const {
        return norm(i) == "which" && norm(i + 1) == "of" &&
               (isDeterminer(i + 2) || isPossessivePronoun(norm(i + 2))) && isNounLike(i + 3);
    }
    // ", which may cause an extra round trip", ", which means that ...": after a comma, a
    // which-clause whose verb says a consequence speaks of the whole clause before it, not of
    // its last noun (i is the "which").
    // ("..., which speeds up the build", "..., which allows the user to ...": what a statement
    // makes easier, harder or possible, これにより、….)
    bool whichBringsAbout(size_t i) const {
        if (norm(i) != "which") return false;
        const Reading* v = verbReading(isModal(norm(i + 1)) ? i + 2 : i + 1);
        return v && !(v->infl & kInflEd && !(v->infl & kInflS)) &&
               isOneOf(v->lemma, {"allow", "allow for", "let", "enable", "speed up",
                                  "slow down", "mess up", "prevent", "avoid", "simplify",
                                  "improve"});
    }
    bool whichOfTheClause(size_t i) const {
        if (norm(i) != "which") return false;
        size_t k = i + 1;
        if (isModal(norm(k))) ++k;
        const Reading* v = verbReading(k);
        return whichBringsAbout(i) ||
               (v && !(v->infl & kInflEd && !(v->infl & kInflS)) &&
               (isOneOf(v->lemma, {"cause", "mean", "result", "result in", "lead", "lead to"}) ||
                // ("..., which makes it possible to find ...": what the clause brings about.)
                (v->lemma == "make" && norm(k + 1) == "it" &&
                 isOneOf(norm(k + 2), {"possible", "easier", "easy", "harder", "difficult",
                                       "impossible"}))));
    }
    // "setpriv neither uses PAM, nor does it prompt ...": at i a neither that denies the verb
    // after it, the second verb after a later nor.
    bool neitherVerbAt(size_t i) const {
        if (!at(i) || norm(i) != "neither" || !verbReading(i + 1) || isNounOnly(i + 1) ||
            isDeterminer(i + 1) || isPronoun(i + 1))
            return false;
        for (size_t k = i + 2; at(k) && k < i + 16; ++k)
            if (norm(k) == "nor") return true;
            else if (isOneOf(norm(k), {".", ";", ":", "!", "?"})) return false;
        return false;
    }
    // "is the case", "is not aware of": a verb of several words opened by a form of be.
    bool beHeadwordAt(size_t i) const {
        if (!at(i)) return false;
        const std::string& v = norm(i);
        const size_t space = v.find(' ');
        return space != std::string::npos && isBe(std::string_view(v).substr(0, space)) &&
               verbReading(i);
    }
    // "This limits editing": a singular demonstrative before a plural noun's form that is also
    // a verb in -s (and not before be or a modal, "this limits is ..."): the verb.
    bool demonstrativeBeforeVerb(size_t i) const {
        if (!isOneOf(norm(i), {"this", "that"}) || !at(i + 2)) return false;
        const Reading* v = reading(i + 1, WordClass::Verb, kInflS);
        const Reading* noun = reading(i + 1, WordClass::Noun);
        // ("that needs to be done", "this seems to work": a verb in -s and its infinitive.)
        if (v && !(v->infl & kInflIrregular) && norm(i + 2) == "to" &&
            (isBe(norm(i + 3)) || (verbReading(i + 3) && !isNounOnly(i + 3))))
            return true;
        // ("if this fails, ...", "when this happens": "this" never comes before a plural, so
        // a word in -s after it that is no singular noun is its verb, whatever follows; so
        // after "that" opening a clause of if, when, ....)
        if (v && !(v->infl & kInflIrregular) && !isCapitalised(i + 1) &&
            (norm(i) == "this" || (i > 0 && subordinator(norm(i - 1)))) &&
            std::none_of(readings_[i + 1].begin(), readings_[i + 1].end(), [](const Reading& rd) {
                return rd.wordClass == WordClass::Noun && !(rd.infl & kInflS);
            }) &&
            !isBe(norm(i + 2)) && !isModal(norm(i + 2)))
            return true;
        return v && !(v->infl & kInflIrregular) && noun && noun->lemma != norm(i + 1) &&
               endsWith(norm(i + 1), "s") && !isPunct(i + 2) && !isBe(norm(i + 2)) &&
               !isModal(norm(i + 2)) && !isPrep(i + 2);
    }
    bool canStartVerbGroup(size_t i) const {
        if (!at(i)) return false;
        const auto& w = norm(i);
        return isBe(w) || isModal(w) || isDo(w) || isHave(w) || verbReading(i) != nullptr ||
               (w == "ought" && norm(i + 1) == "to") ||
               ((w == "never" || w == "always" || w == "often" || w == "usually" ||
                 w == "sometimes" || w == "also" || w == "already" || w == "still" || w == "seldom" ||
                 // ("devices which no longer exist")
                 w == "no longer" ||
                 // ("if you just want to ...", "if you only need ...")
                 w == "just" || w == "only" ||
                 // "if it automatically restarts": an adverb in -ly that is nothing else
                 (endsWith(w, "ly") && w != "only" && isAdverb(i) &&
                  !has(i, WordClass::Adjective) && !has(i, WordClass::Noun)) ||
                 // ("which more closely mimics gzip": the adverb's comparative)
                 ((w == "more" || w == "less") && endsWith(norm(i + 1), "ly") &&
                  norm(i + 1) != "only" && isAdverb(i + 1) && !has(i + 1, WordClass::Adjective))) &&
                canStartVerbGroup(i + 1));
    }
    // "how large the file is": how and an adjective said of the subject after it, the clause
    // asking how far the quality holds (ファイルがどれほど大きいか); not "how various systems
    // interpret it", the adjective on a noun.
    bool howFarAt(size_t i) const {
        if (norm(i) != "how" || !isAdjective(i + 1) || isNounLike(i + 1)) return false;
        // ("no matter how awful,": the quality alone)
        if (i > 0 && isOneOf(norm(i - 1), {"no matter", "regardless of", "irrespective of"}) &&
            (!at(i + 2) || isOneOf(norm(i + 2), {",", ".", ";", ")"})))
            return true;
        return (isDeterminer(i + 2) || isSubjectPronoun(norm(i + 2)) ||
                isPossessivePronoun(norm(i + 2))) &&
               looksLikeClauseAt(i + 2);
    }
    // "should rarely be necessary", "will seldom fail": rarely or seldom after a modal denies
    // the act with how seldom it happens (めったに…ないはずだ), where まれに with the modal
    // would turn it into a duty or a plan of doing it now and then. (Without a modal, "is
    // rarely used", まれに says it.)
    bool rareDenial(size_t i) const {
        return isOneOf(norm(i), {"rarely", "seldom"}) && i > 0 && isModal(norm(i - 1)) &&
               at(i + 1) && !isOneOf(norm(i + 1), {"if", "ever", "not", "never"}) &&
               canStartVerbGroup(i + 1);
    }
    // A word whose verb readings are all -ing forms, or -ed forms before a noun: not the verb
    // of a subject before it ("Print debugging information", "Print selected parts").
    bool onlyParticiple(size_t i) const {
        if (!at(i) || isBe(norm(i)) || isModal(norm(i)) || isDo(norm(i)) || isHave(norm(i)))
            return false;
        // "Print selected parts": an -ed form right before a noun modifies it.
        const bool ed = isNounLike(i + 1) && !isDeterminer(i + 1) &&
                        !isPronoun(i + 1) && !isPossessivePronoun(norm(i + 1));
        bool any = false;
        for (const auto& rd : readings_[i]) {
            if (rd.wordClass != WordClass::Verb) continue;
            if (!(rd.infl & kInflIng) && !endsWith(norm(i), "ing") && !(ed && (rd.infl & kInflEd)))
                return false;
            any = true;
        }
        return any;
    }
    bool takesWhether(const Clause& c) const {
        if (c.vg.verb < 0) return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && isOneOf(rd->lemma, {"know", "ask", "check", "wonder", "see", "decide",
                                         "find out", "figure out", "confirm", "verify", "determine", "tell",
                                         "test", "doubt", "make sure", "indicate", "specify",
                                         "consider", "report", "show", "choose", "identify"});
    }
    // Verbs that take a question only after whether, an if after them being a condition
    // ("controls whether the file is kept", "sets whether it is enabled"; "is set if ...").
    bool takesWhetherOnly(const Clause& c) const {
        if (c.vg.verb < 0) return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && isOneOf(rd->lemma, {"control", "set", "select", "configure", "define",
                                         "detect", "display", "print", "record", "examine",
                                         "inspect", "query", "review", "include"});
    }
    // Verbs that take what is done as a question ("know what you are doing", "describes what
    // the program does").
    bool takesWhatClause(const Clause& c) const {
        if (c.vg.verb < 0) return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && isOneOf(rd->lemma, {"know", "describe", "explain", "show", "see", "decide",
                                         "understand", "determine", "specify", "check", "tell",
                                         "find out", "learn", "choose", "control", "define",
                                         "depend on", "rely on", "predict", "guess", "discover",
                                         "notice", "remember", "forget", "ask", "wonder",
                                         "verify", "confirm", "indicate", "report", "document",
                                         "display", "print", "affect", "change"});
    }
    // Verbs whose object may be a gerund ("likes reading books").
    bool takesGerund(const Clause& c) const {
        if (c.vg.verb < 0) return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && isOneOf(rd->lemma, {"like", "love", "enjoy", "hate", "prefer", "start",
                                         "begin", "stop", "finish", "continue", "keep", "avoid",
                                         "mind", "consider", "suggest", "recommend", "practice",
                                         "try", "quit", "miss", "risk", "imagine", "remember",
                                         "forget", "need"});
    }
    // "The connection was lost": a thing's -ed form whose adjective is itself a verb's past
    // (失った) says what happened to it, a passive, not a state of a person ("I am tired").
    // A participle after be that is a passive whatever adjective a dictionary lists for it:
    // followed by its agent ("is caused by") or a purpose ("are used to sign"), or one of the
    // participles of documentation whose adjective sense misleads ("used": 中古, "given":
    // 所定).
    // "are described below", "as shown above": a passive, or a participle without its
    // subject, whose below/above says where the text does it (以下で).
    // "listed in those files", "listed in the release notes", "not listed below": what a
    // text lists is written there (記載された), not shown by a program.
    bool listedWhereWritten(size_t i) const {
        if (norm(i) != "listed") return false;
        if (isOneOf(norm(i + 1), {"above", "below"})) return true;
        if (norm(i + 1) != "in") return false;
        size_t d = i + 2;
        if (isOneOf(norm(d), {"the", "this", "these", "those", "that", "a", "your", "each"})) ++d;
        if (at(d) && toks_[d].kind == TokenKind::Other) return true;
        for (size_t k = d; k < d + 3 && at(k); ++k) {
            const std::string& w = norm(k);
            const std::string last = w.substr(w.rfind(' ') == std::string::npos ? 0 : w.rfind(' ') + 1);
            if (isOneOf(last, {"file", "files", "section", "sections", "table", "manual",
                               "document", "documentation", "page", "chapter", "appendix",
                               "notes", "readme", "faq"}))
                return true;
            if (!isNounLike(k) || isPrep(k)) break;
        }
        return false;
    }
    // "the packages listed in its Depends field": what a field of a control file lists is
    // enumerated there (Dependsフィールドに列挙されたパッケージ).
    bool listedInField(size_t i) const {
        if (norm(i) != "listed" || norm(i + 1) != "in") return false;
        for (size_t d = i + 2; d < i + 6 && at(d) && !isPunct(d); ++d)
            if (isOneOf(norm(d), {"field", "fields"})) return true;
        return false;
    }
    // "make the program available": to provide it (提供する); what a licence says must be made
    // available stays made usable (利用可能にしなければならない).
    bool madeAvailable(const Clause& c) const {
        if (c.objectAdj < 0 || c.objectAdjMore >= 0 || c.objectAdjResult || c.infinitive ||
            (c.vg.passive && isOneOf(c.vg.modalName, {"must", "shall", "should"})) ||
            c.vg.verb < 0 || overrides_.count(c.vg.verb) || overrides_.count(c.objectAdj) ||
            norm(static_cast<size_t>(c.objectAdj)) != "available")
            return false;
        return isOneOf(norm(static_cast<size_t>(c.vg.verb)), {"make", "makes", "made", "making"});
    }
    // "Turn it on", "look them up in the manual": a particle after the verb's pronoun object
    // that makes a phrasal verb with it, the sentence's or a phrase's end after it.
    bool splitParticleAt(const Clause& c, size_t k) const {
        if (c.vg.verb < 0 || !at(k) ||
            !isOneOf(norm(k), {"on", "off", "up", "out", "down", "back", "away", "over",
                               "around"}) ||
            !(!at(k + 1) || isPunct(k + 1) || (isPrep(k + 1) && canStartNp(k + 2)) ||
              isOneOf(norm(k + 1), {"and", "or", "again", "first", "now", "later", "before",
                                    "after", "when", "if", "until"})))
            return false;
        const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        if (!v) return false;
        const auto found = lookupKey(v->lemma + " " + norm(k));
        return std::any_of(found.begin(), found.end(), [](const Reading& rd) {
            return rd.wordClass == WordClass::Verb && !rd.translations.empty();
        });
    }
    // "may cause grep to run out of memory", "can cause the repository to lose commits":
    // what a thing may bring about, said as what it may be the cause of (grepがメモリを
    // 使い果たす原因になることがある), not what it sets out to make happen.
    bool causeOfWhatMayHappen(const Clause& c) const {
        if (!c.causes || c.wants || c.prevents || c.vg.verb < 0 || c.vg.neg >= 0 ||
            c.vg.passive || !c.infinitive || c.infinitive->vg.passive ||
            !isOneOf(c.vg.modalName, {"may", "might", "can", "could"}) ||
            overrides_.count(c.vg.verb))
            return false;
        const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return v && v->lemma == "cause";
    }
    // The verb whose object starts at first: the word before it, or the verb before the
    // adverbs and the particle of a phrasal verb set apart ("depends heavily on X").
    const Reading* verbBeforeObject(int first) const {
        if (first <= 0) return nullptr;
        size_t k = static_cast<size_t>(first) - 1;
        if (r_.words[k].wordClass == WordClass::Particle && isPrep(k)) {
            while (k > 0 && endsWith(norm(k - 1), "ly") && isAdverb(k - 1)) --k;
            if (k + 1 == static_cast<size_t>(first) || k == 0) return verbReading(first - 1);
            --k;
        }
        return verbReading(k);
    }
    // "depends heavily on", "points directly to": the preposition after the verb's adverbs
    // (one or two) when the verb and it make a phrasal verb; 0 when there is none.
    size_t phrasalPrepAfterAdverb(const Clause& c, size_t k) const {
        const Reading* v =
            c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
        if (!v) return 0;
        const size_t first = k;
        while (k < first + 2 && isAdverb(k) && !isFunctionWord(k) && !verbReading(k) &&
               endsWith(norm(k), "ly"))
            ++k;
        if (k == first || !isPrep(k) || !canStartNp(k + 1) || isPrep(k + 1)) return 0;
        const auto found = lookupKey(v->lemma + " " + norm(k));
        return std::any_of(found.begin(), found.end(),
                           [](const Reading& rd) {
                               return rd.wordClass == WordClass::Verb && !rd.translations.empty();
                           })
                   ? k
                   : 0;
    }
    // An adverb of place said with で or に; where the text described or listed something
    // before is its place above, 上 (上で説明したように), not the 上記 that names what was
    // said there (上記で付与された許可).
    std::string placeInText(int a, std::string_view verb) {
        std::string t = translation(a, WordClass::Adverb);
        if (t == "上記" && norm(static_cast<size_t>(a)) == "above" && !overrides_.count(a) &&
            !opt_.choices.count("above") &&
            isOneOf(verb, {"describe", "list", "outline", "explain", "mention", "show",
                           "discuss", "note", "document", "illustrate"}))
            t = choose(a, "上");
        return t;
    }
    bool describedWhere(const Clause& c) const {
        return c.vg.passive ||
               (c.vg.verb >= 0 && !c.subject && endsWith(norm(static_cast<size_t>(c.vg.verb)), "ed") &&
                reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd));
    }
    bool passiveByContext(size_t k) const {
        const Reading* v = reading(k, WordClass::Verb, kInflEd);
        if (!v || v->lemma == "do") return false;  // "is done": 済み, not a passive of する
        return (norm(k + 1) == "by" && canStartNp(k + 2)) ||
               (norm(k + 1) == "to" && verbReading(k + 2) && !isNounOnly(k + 2)) ||
               (norm(k + 1) == "to" && norm(k + 2) == "be") ||
               // ("are described below", "is shown above": where the text does it)
               // ("are described below in the options section": and the part of the text)
               (isOneOf(norm(k + 1), {"below", "above"}) &&
                (!at(k + 2) || isPunct(k + 2) || placedBeforePrep(k + 1))) ||
               isOneOf(norm(k), {"used", "given", "provided", "specified", "applied"}) ||
               // ("is applied to files": a participle that holds its preposition is done to
               // the thing, 適用される; no quality before a noun, 適用されたファイル.)
               (norm(k).find(' ') != std::string::npos &&
                v->lemma.find(' ') != std::string::npos) ||
               // ("is created first", "are displayed last", "is created here": the order or
               // the place it is done in closing the clause, 最初に作成される; no second
               // quality, 作成して最初.)
               (isOneOf(norm(k + 1), {"first", "last", "here"}) &&
                (!at(k + 2) || isPunct(k + 2) || isOneOf(norm(k + 2), {"and", "or"}) ||
                 startsSubordinate(k + 2))) ||
               // ("is considered secret", "is deemed modified": the state it is judged in
               // follows.)
               (isOneOf(v->lemma, {"consider", "deem"}) && at(k + 1) && !isFunctionWord(k + 1) &&
                (isAdjective(k + 1) ||
                 (reading(k + 1, WordClass::Verb, kInflEd) && endsWith(norm(k + 1), "ed")))) ||
               // ("no rights will be implied from the distribution": what is read out of it.)
               (norm(k) == "implied" && norm(k + 1) == "from") ||
               // ("is left unchanged": what it is left as, not the side it is on.)
               // ("is left in all copies": where it stays.)
               (norm(k) == "left" && v->lemma == "leave" &&
                ((isAdjective(k + 1) && !isNounLike(k + 1)) ||
                 isOneOf(norm(k + 1), {"in", "on", "at", "behind", "alone", "over"})));
    }
    // "is done by the installer", "can be done with the config command", "is done
    // automatically": what is done to a thing, with how or by whom, is a passive (行われる);
    // alone after be, or of a person ("I am done"), "done" is finished (済み).
    bool doneToAThing(const Clause& c, size_t k) const {
        const Reading* v = reading(k, WordClass::Verb, kInflEd);
        if (!v || v->lemma != "do" || norm(k) != "done") return false;
        if (c.subject && c.subject->head >= 0 &&
            ((c.subject->pronoun &&
              isOneOf(norm(static_cast<size_t>(c.subject->head)), {"i", "we", "you", "he", "she", "they"})) ||
             (reading(static_cast<size_t>(c.subject->head), WordClass::Noun) &&
              !reading(static_cast<size_t>(c.subject->head), WordClass::Noun)->translations.empty() &&
              isAnimateTranslation(
                  reading(static_cast<size_t>(c.subject->head), WordClass::Noun)->translations.front()))))
            return false;
        if (c.vg.modal >= 0) return true;
        // ("needs to be done", "has to be done": what is to be carried out.)
        if (k >= 2 && norm(k - 1) == "be" && norm(k - 2) == "to") return true;
        return at(k + 1) && !isPunct(k + 1) && !isOneOf(norm(k + 1), {"and", "or", "with"});
    }
    // Verbs whose passive leaves a lasting state: what is installed, stored, described or
    // maintained stays so (インストールされている, 説明されている).
    bool lastingResult(const Clause& c) const {
        if (c.vg.verb < 0) return false;
        if (knownTo(c)) return true;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd);
        if (!rd || (!isOneOf(rd->lemma, {"maintain", "explain", "describe", "document", "define",
                                         "configure", "install", "preserve", "license",
                                         "locate", "design", "threaten", "support", "protect",
                                         "intend", "deprecate", "store", "contain",
                                         "connect", "permit", "allow",
                                         // (a limit, a supply or a translation that stands:
                                         // 制限されています, 翻訳されています)
                                         "limit", "reduce", "supply", "supersede", "indicate",
                                         "attribute", "encrypt", "own", "split", "translate",
                                         "correct", "fix", "base", "hardcode", "hard-code",
                                         "keep", "enable", "disable",
                                         // (a mark, a reference or a rule that stands: マーク
                                         // されています, 参照されています, 実装されています)
                                         "mark", "reference", "restrict", "implement", "embed",
                                         "mandate"}) &&
                // ("It is assumed that ...": what is taken as given, 想定されています; what a
                // value is assumed to be is said each time, 1と見なされます.)
                !(rd->lemma == "assume" && c.thatClause)) ||
            // (what is kept in a state stays so: 最新に保たれている; a thing kept is kept)
            (rd->lemma == "keep" && c.objectAdj < 0))
            return false;
        // What is done at a moment is an event: "is installed automatically when you restart".
        for (int a : c.adverbs)
            if (a >= 0 && isOneOf(norm(static_cast<size_t>(a)),
                                  {"automatically", "immediately", "now", "again", "first"}))
                return false;
        if (!c.timeWords.empty()) return false;
        for (size_t k = 0; k < n(); ++k)
            if (isOneOf(norm(k), {"when", "after", "before", "once", "until", "each time",
                                  "every time", "whenever", "as soon as"}))
                return false;
        return true;
    }
    // "keep all notices intact", "make it enforceable": an adjective closing the phrase after
    // the object of keep/leave/make is the state the object is kept or made in.
    bool stateAfterObject(const Clause& c, size_t i, const NounPhrase* object = nullptr) const {
        if (!object && c.object) object = &*c.object;
        const Reading* v =
            c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
        // ("makes it ideal for ...": after it or them a word that is also a noun is the
        // state; "makes the file sparse in-place": an adverb may close the phrase.)
        const bool pronounObject = object && object->pronoun && object->head >= 0 &&
                                   isOneOf(norm(static_cast<size_t>(object->head)), {"it", "them"});
        // ("leave this setting alone": as it is, like "untouched".)
        if (v && v->lemma == "leave" && norm(i) == "alone" && object && object->head >= 0 &&
            (!at(i + 1) || isPunct(i + 1) || isPrep(i + 1) || subordinator(norm(i + 1))))
            return true;
        // ("is created later", "is created early": when it is done, no state, 後で作成される.)
        if (isOneOf(norm(i), {"later", "earlier", "early", "late", "first", "last"})) return false;
        return v && isOneOf(v->lemma, {"keep", "leave", "make", "render", "hold", "create"}) &&
               isAdjective(i) &&
               (!isNounLike(i) || (pronounObject && v->lemma == "make" && !isNounOnly(i))) &&
               (!at(i + 1) || isPunct(i + 1) || isPrep(i + 1) ||
                isOneOf(norm(i + 1), {"and", "or"}) ||
                (v->lemma == "make" && isAdverb(i + 1) && !has(i + 1, WordClass::Noun) &&
                 !has(i + 1, WordClass::Verb) && !has(i + 1, WordClass::Adjective)));
    }
    // "is found invalid", "is deemed obsolete": after a passive of judging, the quality it is
    // judged to have (無効と判断される).
    bool judgedStateAt(const Clause& c, size_t i) const {
        const Reading* v =
            c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
        // ("is considered confidential", "will never be considered modified": after a
        // passive of judging, an adjective that is also a noun, or a participle, closing the
        // clause or before and, is the state judged.)
        const bool closes = !at(i + 1) || isPunct(i + 1) || isPrep(i + 1) ||
                            subordinator(norm(i + 1));
        const bool judgedOnly = c.vg.passive && v &&
                                isOneOf(v->lemma, {"deem", "consider", "declare"}) &&
                                !isFunctionWord(i) && !isDeterminer(i) && !isCapitalised(i) &&
                                (closes || isOneOf(norm(i + 1), {"and", "or"})) &&
                                ((isAdjective(i) && !reading(i, WordClass::Verb, kInflEd)) ||
                                 (reading(i, WordClass::Verb, kInflEd) && endsWith(norm(i), "ed") &&
                                  !has(i, WordClass::Noun)));
        return v && isOneOf(v->lemma, {"find", "judge", "deem", "consider", "determine", "declare"}) &&
               (judgedOnly ||
                (isAdjective(i) && !isNounLike(i) && !reading(i, WordClass::Verb, kInflEd) &&
                 closes));
    }
    // "applying the state can fail", "errors that can lead to crashes", "data can be lost",
    // "later errors can be caused by earlier ones": what befalls a thing, what may happen to
    // it (失敗することがある), not what it is able to do.
    bool canBefall(const Clause& c, bool negative) const {
        const VerbGroup& vg = c.vg;
        if (vg.verb < 0 || negative || c.question || c.kind == ClauseKind::Imperative ||
            vg.progressive || vg.perfect)
            return false;
        if (c.subject && c.subject->pronoun && c.subject->head >= 0 &&
            isOneOf(norm(static_cast<size_t>(c.subject->head)), {"you", "we", "i", "they", "one"}))
            return false;
        const std::string& lemma = r_.words[vg.verb].lemma;
        // ("this can take much more time": the time it may take, かかることがある.)
        if (!vg.passive && lemma == "take" && c.object && c.object->head >= 0 &&
            isOneOf(norm(static_cast<size_t>(c.object->head)),
                    {"time", "minutes", "minute", "hours", "hour", "seconds", "second", "days",
                     "while"}))
            return true;
        // ("this can produce a very large graph", "which can slow down e2fsck", "it can
        // starve other processes": what a thing can bring about befalls what it acts on,
        // now and then, 生成することがある; a person's can stays an ability.)
        if (!vg.passive && isOneOf(lemma, {"cause", "produce", "introduce", "slow", "slow down",
                                           "starve", "degrade", "corrupt", "destroy",
                                           "confuse", "delay", "interfere", "interfere with"})) {
            const NounPhrase* doer = c.subject ? &*c.subject : nullptr;
            return !doer || doer->head < 0 ||
                   (doer->pronoun ? isOneOf(norm(static_cast<size_t>(doer->head)),
                                            {"it", "this", "that", "these", "those", "which"})
                                  : !isAnimateTranslation(headTranslation(*doer)) &&
                                        !isPeopleTranslation(headTranslation(*doer)) &&
                                        // (a program's can is what it is able to do:
                                        // "the compiler can produce a listing")
                                        !agentPhrase(*doer));
        }
        if (!vg.passive)
            return isOneOf(lemma, {"fail", "crash", "hang", "happen", "occur", "lead to", "lead",
                                   "result in", "break", "block"});
        return isOneOf(lemma, {"lose", "corrupt", "damage", "break", "cause", "trigger",
                               "affect", "overwrite"});
    }
    // An adverb of several words before a participle ("is by default listed", "are at least
    // copied").
    bool severalWordAdverbBeforeParticiple(size_t i) const {
        return at(i) && norm(i).find(' ') != std::string::npos && isAdverb(i) &&
               !has(i, WordClass::Verb) && !has(i, WordClass::Noun) &&
               reading(i + 1, WordClass::Verb, kInflEd | kInflIng) && !isFunctionWord(i + 1);
    }
    // Adverbs that stand between be and what follows it ("are also maintained", "is
    // probably a better way", "is often used").
    bool isAdverbAfterBe(size_t i) const {
        return at(i) && (isOneOf(norm(i), {"also", "always", "still", "now", "already", "often",
                                          "usually", "probably", "generally", "currently",
                                          "normally", "typically", "sometimes", "never",
                                          "rarely", "seldom", "frequently", "mostly", "even", "essentially",
                                          "basically", "largely", "really", "then", "thus",
                                          "hence", "therefore", "pretty much"}) ||
               // ("is not yet implemented": the yet of the denial, before the participle)
               (norm(i) == "yet" && i > 0 && norm(i - 1) == "not") ||
               // ("is later ignored": when, before the participle; "is later than" compares)
               // (and "was last modified": when it was done the last time, 最後に変更された)
               (isOneOf(norm(i), {"later", "last"}) && reading(i + 1, WordClass::Verb, kInflEd) &&
                !isNounLike(i + 1)) ||
               // ("is primarily a bug fix release": any adverb in -ly that is nothing else)
               // (not a degree before a comparative: "is slightly larger than")
               (endsWith(norm(i), "ly") && norm(i) != "only" && isAdverb(i) &&
                !has(i, WordClass::Adjective) && !has(i, WordClass::Noun) &&
                !has(i, WordClass::Verb) && !isOneOf(norm(i + 1), {"more", "less"}) &&
                !(isAdjective(i + 1) &&
                  (endsWith(norm(i + 1), "er") || norm(i + 2) == "than"))) ||
               // ("is only supported on ...": only before a participle; "is only a tool" keeps
               // it with the noun.)
               // (so are just, merely and solely: "is just used to ...")
               (isOneOf(norm(i), {"only", "just", "merely", "solely"}) &&
                reading(i + 1, WordClass::Verb, kInflEd) && !isAdjective(i + 1)) ||
               // ("was first supported in ...": first before a participle)
               (norm(i) == "first" && reading(i + 1, WordClass::Verb, kInflEd) &&
                endsWith(norm(i + 1), "ed") && !isFunctionWord(i + 1)));
    }
    // After seem or appear, an adjective (graded or not) that describes no noun after it and
    // closes the clause: how the subject looks ("seem rather misleading").
    bool seemsAdjectiveAt(size_t i) const {
        while (at(i) && (isIntensifier(norm(i)) || isAdverbAfterBe(i)) && !isNounLike(i)) ++i;
        if (!at(i) || !has(i, WordClass::Adjective) || isArticle(norm(i)) || isPrep(i)) return false;
        return !at(i + 1) || isPunct(i + 1) || isPrep(i + 1) || norm(i + 1) == "to" ||
               isOneOf(norm(i + 1), {"and", "but", "or"}) || startsSubordinate(i + 1) ||
               // ("seem similar in some respects to ...": a phrase the dictionary holds as
               // one adverb)
               (norm(i + 1).find(' ') != std::string::npos && isAdverb(i + 1) &&
                !isNounLike(i + 1) && !verbReading(i + 1)) ||
               // ("files that seem empty are removed": the verb of the noun described)
               ((isBe(norm(i + 1)) || isModal(norm(i + 1))) && !canStartNp(i + 1));
    }
    // After be, "likely"/"unlikely" with an adverb and a "not" before it or not: its index.
    size_t likelyAfterBe(size_t i) const {
        if (isAdverbAfterBe(i) && isOneOf(norm(i + 1), {"not", "likely", "unlikely"})) ++i;
        if (norm(i) == "not") ++i;
        return i;
    }
    // "There must be no space ...", "There cannot be ...", "there might still be files":
    // the be after the modal at i of what there is, else 0.
    size_t beAfterModalAt(size_t i) const {
        if (!isModal(norm(i))) return 0;
        ++i;
        if (norm(i) == "not") ++i;
        if (isOneOf(norm(i), {"still", "also", "always", "even", "sometimes", "often", "now",
                              "usually", "already"}))
            ++i;
        return norm(i) == "be" ? i : 0;
    }
    // After be, "going to" (with "not" or an adverb before it) and a verb: the verb's index,
    // else 0.
    size_t goingToAt(size_t i) const {
        while (at(i) && (norm(i) == "not" || isAdverbAfterBe(i))) ++i;
        size_t v = norm(i) == "going to" ? i + 1 : norm(i) == "going" && norm(i + 1) == "to" ? i + 2 : 0;
        return v && at(v) && (norm(v) == "be" || (verbReading(v) && !isNounOnly(v))) ? v : 0;
    }
    // Adverbs that may stand before a clause's subject ("because otherwise the bindings will
    // not work", "Therefore the file is copied").
    bool isSentenceAdverb(size_t i) const {
        return at(i) && isAdverb(i) &&
               isOneOf(norm(i), {"otherwise", "therefore", "however", "instead", "thus",
                                 "consequently", "meanwhile", "hence", "nowadays", "as such",
                                 "in exchange"});
    }
    // "Current versions, on the other hand, build ...", "The program, by default, reads
    // ...": a linking or framing adverb of several words that may stand between commas
    // after the subject, said first as a sentence adverb is.
    bool asideAdverb(size_t i) const {
        return (at(i) && isAdverb(i) &&
                isOneOf(norm(i), {"on the other hand", "in turn", "of course", "in fact",
                                  "in general", "in practice", "in addition", "as a result",
                                  "for example", "for instance", "by default", "in particular",
                                  "in most cases", "in this case", "in that case",
                                  "in other words"})) ||
                // ("these instructions, at any time, become invalid", "the file, for some
                // reason, is missing": any adverb of several words that is nothing else, set
                // between commas)
                (i > 0 && norm(i - 1) == "," && norm(i + 1) == "," && at(i) &&
                 norm(i).find(' ') != std::string::npos && isAdverb(i) &&
                 !has(i, WordClass::Verb) && !has(i, WordClass::Noun) &&
                 !has(i, WordClass::Adjective) && !isPrep(i) && !subordinator(norm(i)) &&
                 !isFunctionWord(i));
    }
    // "are comment lines and thus ignored", "do not use streams, and are thus unaffected":
    // the "thus" (therefore, hence) of a second verb joined by "and" to the first, or -1.
    // "decompresses the files and then recompresses them": the "then" of a second act done
    // once the first is done, said with から after the first (展開してから再圧縮します), or
    // -1. (Not of a passive, a state or a denial, which keep その後; nor of steps counted from
    // a "first", 次に.)
    int thenOfNextStep(const Clause& c) const {
        if (!c.vpNext || c.vpNext->vpNext || c.vpConj < 0 ||
            norm(static_cast<size_t>(c.vpConj)) != "and" ||
            norm(static_cast<size_t>(c.vpConj) + 1) != "then" || c.vpNext->subject ||
            c.kind != ClauseKind::Statement || c.question || c.vg.verb < 0 || c.vg.copula ||
            c.vg.passive || c.vg.progressive || c.vg.neg >= 0 || c.vpNext->vg.neg >= 0 ||
            c.vpNext->vg.passive || c.vpNext->vg.verb < 0 || c.vpNext->vg.copula ||
            overrides_.count(c.vpConj + 1) ||
            std::find(c.vpNext->timeWords.begin(), c.vpNext->timeWords.end(), c.vpConj + 1) ==
                c.vpNext->timeWords.end())
            return -1;
        for (int k = c.vpConj; k-- > 0;)
            if (norm(static_cast<size_t>(k)) == "first") return -1;
        // (nor before the step's own "after that", said with it)
        for (size_t k = static_cast<size_t>(c.vpConj) + 2; at(k) && !isPunct(k); ++k)
            if (isOneOf(norm(k), {"after", "afterwards", "later"})) return -1;
        return c.vpConj + 1;
    }
    int reasonOfNextVerb(const Clause& c) const {
        if (!c.vpNext || c.vpNext->vpNext || c.vpConj < 0 || norm(static_cast<size_t>(c.vpConj)) != "and" ||
            c.vpNext->subject || c.kind != ClauseKind::Statement || c.question)
            return -1;
        for (int a : c.vpNext->adverbs)
            if (a > c.vpConj && a <= c.vpConj + 3 && !overrides_.count(a) &&
                isOneOf(norm(static_cast<size_t>(a)), {"thus", "therefore", "hence"}))
                return a;
        return -1;
    }
    // "However, the old format became popular": set against a plain fact, しかし; against
    // what may, must or should be, or holds only under a condition (a reservation), ただし.
    bool howeverOfAFact(int a) const {
        if (a < 0 || norm(static_cast<size_t>(a)) != "however" || overrides_.count(a))
            return false;
        for (size_t k = 0; at(k) && norm(k) != ";"; ++k)
            if (isModal(norm(k)) ||
                isOneOf(norm(k), {"need", "needs", "if", "unless", "only", "even", "recommend",
                                  "recommended", "note", "whether"}))
                return false;
        return true;
    }
    // "for the changes to take effect": for, a plain noun phrase, to and a verb.
    bool forInfinitiveAt(size_t i) const {
        if (norm(i) != "for") return false;
        size_t k = i + 1;
        // ("for even very expensive hardware probing to recover the data")
        if (norm(k) == "even") ++k;
        if (isDeterminer(k) || isPossessivePronoun(norm(k))) ++k;
        // ("for hwclock's drift correction to work": a name's)
        else if (at(k + 1) && norm(k + 1) == "'s" && !isPunct(k)) k += 2;
        while (at(k) && k < i + 8 &&
               (isAdjective(k) || isNounLike(k) || (isIntensifier(norm(k)) && isAdjective(k + 1)) ||
                // ("hardware probing": the act done on the noun)
                (k > i + 1 && isNounLike(k - 1) && norm(k + 1) == "to" &&
                 reading(k, WordClass::Verb, kInflIng))) &&
               !isPrep(k))
            ++k;
        return k > i + 1 && norm(k) == "to" &&
               ((verbReading(k + 1) && !isNounOnly(k + 1)) || norm(k + 1) == "be");
    }
    // A passive under should/must of a thing, in a statement with no agent.
    bool dutyOfAThing(const Clause& c, bool mainClause, bool attributive) const {
        // (So is what a licence forbids be done to it: "the origin must not be
        // misrepresented", 出所は偽ってはならない.)
        // (And "the names may not be used", "this notice may not be removed": 使用しては
        // ならない.)
        // ("Neither the name of X nor the names of its contributors may be used": 使用しては
        // ならない.)
        const bool neither = c.subject && c.subject->neither >= 0;
        // (A notice is a licence's own text, whatever words the sentence has: "This notice
        // may not be removed or altered", 削除または改変してはならない.)
        const NounPhrase* said = c.subject ? &*c.subject : sharedSubject_;
        const bool notice = said && said->head >= 0 && !said->pronoun &&
                            isOneOf(norm(static_cast<size_t>(said->head)), {"notice", "notices"});
        const bool mayNot = (legal_ || notice) && (c.vg.neg >= 0 || neither) &&
                            c.vg.modalName == "may" &&
                            modalReading(c, true) == ModalReading::Prohibition;
        // (What a licence says "shall be included" in its copies is put there: 含めるものとする.)
        const Reading* shallVerb =
            legal_ && c.vg.modalName == "shall" && c.vg.neg < 0 && c.vg.verb >= 0
                ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)
                : nullptr;
        const bool shallInclude = shallVerb && shallVerb->lemma == "include";
        if (!mainClause || attributive || c.byAgent || c.kind != ClauseKind::Statement ||
            !c.vg.passive || c.vg.perfect ||
            // (What must or should not be done to it is forbidden alike: "those files should
            // not be removed", 削除するべきではない.)
            ((c.vg.neg >= 0 || neither) &&
             !((legal_ || isOneOf(c.vg.modalName, {"must", "should"})) && !neither) && !mayNot) ||
            (!isOneOf(c.vg.modalName, {"should", "must"}) && !mayNot && !shallInclude) ||
            // (a purpose after it is fine when the licence forbids: "may not be used to
            // endorse ...", 推奨するために使用してはならない)
            (c.infinitive && !mayNot))
            return false;
        // (the second of two verbs has the first's subject: "may not be removed or altered")
        const NounPhrase* subject = c.subject ? &*c.subject : sharedSubject_;
        if (!subject || subject->head < 0) return false;
        // ("This should not be confused with ...": a thing pointed at is such a thing too,
        // これは…と混同するべきではない; any other pronoun may stand for a person or for
        // what the clause after it says.)
        // (said in the clause itself: a second verb of "this" keeps its passive)
        if (subject->pronoun)
            return c.subject && subject->first == subject->last &&
                   isOneOf(norm(static_cast<size_t>(subject->head)), {"this", "these"});
        // (What a thing undergoes is no act done to it: "should not be affected", 影響を
        // 受けない.)
        const Reading* done = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        if (done && done->lemma == "affect") return false;
        const size_t h = static_cast<size_t>(subject->head);
        const Reading* noun = reading(h, WordClass::Noun);
        return noun && !noun->translations.empty() &&
               !isAnimateTranslation(noun->translations.front()) &&
               !has(h, WordClass::ProperNoun);
    }
    // "The command should give you access", "There should be little reason": what a thing
    // should do, or what there should be, is what is expected (はずだ), not a duty (べきだ).
    bool expectedOfAThing(const Clause& c) const {
        // ("should help in getting started": what it is of use for is no act of its own.)
        if (c.vg.modalName != "should" || c.vg.perfect || c.question ||
            (c.infinitive && !(c.vg.verb >= 0 && r_.words[c.vg.verb].lemma == "help")))
            return false;
        // ("normal code should not be affected", "the docs should be quite OK": how a thing
        // is expected to fare, affected or not, fine or enough, 影響されないはずだ.)
        const auto fares = [&](const std::string& a) {
            const size_t space = a.rfind(' ');
            const std::string last = a.substr(space == std::string::npos ? 0 : space + 1);
            return isOneOf(last, {"ok", "okay", "fine", "enough", "sufficient", "harmless",
                                  "negligible"});
        };
        if (c.kind == ClauseKind::Statement && c.subject && c.subject->head >= 0 &&
            !c.subject->pronoun &&
            ((c.vg.passive && c.vg.verb >= 0 &&
              norm(static_cast<size_t>(c.vg.verb)) == "affected") ||
             (c.vg.copula && !c.complementNp && c.complementAdj.size() == 1 &&
              fares(norm(static_cast<size_t>(c.complementAdj.front())))))) {
            const Reading* noun = reading(static_cast<size_t>(c.subject->head), WordClass::Noun);
            return noun && !noun->translations.empty() &&
                   !isAnimateTranslation(noun->translations.front()) &&
                   !isPeopleTranslation(noun->translations.front());
        }
        const Reading* verb =
            c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
        // ("this should not happen": what is expected not to come about, 起こらないはずだ.)
        const bool happens = verb && isOneOf(verb->lemma, {"happen", "occur"});
        if (c.vg.passive || (c.vg.neg >= 0 && !happens)) return false;
        if (c.kind == ClauseKind::Existential) return true;
        if (c.kind != ClauseKind::Statement || c.vg.copula) return false;
        // ("programs that should help in getting started": so is what the thing a relative
        // clause is said of should do, 役立つはずのプログラム.)
        const auto aThing = [&](size_t h) {
            const Reading* noun = reading(h, WordClass::Noun);
            return noun && !noun->translations.empty() &&
                   !isAnimateTranslation(noun->translations.front()) &&
                   !isPeopleTranslation(noun->translations.front()) &&
                   !has(h, WordClass::ProperNoun);
        };
        if (!c.subject && c.subjectGap && c.relWord >= 0 && relHead_ >= 0)
            return verb &&
                   isOneOf(verb->lemma, {"work", "help", "succeed", "suffice", "improve"}) &&
                   aThing(static_cast<size_t>(relHead_));
        if (c.subject && c.subject->pronoun && c.subject->head >= 0 && !c.subject->next) {
            const std::string& who = norm(static_cast<size_t>(c.subject->head));
            // ("This should work", "it should not happen": what is expected of the thing
            // spoken of; "you should see a prompt": what the reader is expected to see.)
            return verb &&
                   ((isOneOf(who, {"this", "it", "that"}) &&
                     isOneOf(verb->lemma, {"work", "help", "succeed", "suffice", "improve",
                                           "happen", "occur"})) ||
                    (who == "you" && isOneOf(verb->lemma, {"see", "notice"})));
        }
        if (!c.subject || c.subject->head < 0 || c.subject->pronoun || c.subject->gerund)
            return false;
        // (What a thing is to be made to do stays a duty: "applications should link with
        // the library", リンクするべきだ.)
        // (What a thing should be is a requirement: "the value should be a number".)
        if (c.vg.copula ||
            !(verb && isOneOf(verb->lemma, {"work", "give", "help", "succeed", "fail", "return",
                                            "produce", "show", "appear", "behave", "happen",
                                            "contain", "match", "suffice", "result in", "print",
                                            "display", "take", "finish", "complete", "exist",
                                            "improve", "indicate", "reduce", "resolve"})))
            return false;
        return aThing(static_cast<size_t>(c.subject->head));
    }
    // After "but", a verb group of the same subject: "but does not ensure", "but take time",
    // "but differs in", "but cannot ..." (not a clause of its own, nor a noun phrase).
    bool verbAfterBut(size_t k) const {
        if (!at(k) || looksLikeClauseAt(k)) return false;
        const std::string& w = norm(k);
        // ("..., but note it can be expensive": a notice to the reader, not the subject's.)
        if (w == "note" && looksLikeClauseAt(k + 1)) return false;
        // ("..., but unfortunately breaks ...": an adverb before the verb.)
        if (((endsWith(w, "ly") && w != "only") ||
             isOneOf(w, {"still", "sometimes", "often", "rather", "instead"})) &&
            isAdverb(k) && !has(k, WordClass::Adjective) && !has(k, WordClass::Noun) &&
            !isFunctionWord(k))
            return verbAfterBut(k + 1);
        if (isModal(w) || (isDo(w) && (norm(k + 1) == "not" || verbReading(k + 1)))) return true;
        if (isBe(w) && w != "be" && w != "been" && w != "being") return true;
        const Reading* v = verbReading(k);
        return v && !isNounOnly(k) && !isFunctionWord(k) && !isCapitalised(k) &&
               (reading(k, WordClass::Verb, kInflS | kInflEd) || v->infl == kInflNone) &&
               (canStartNp(k + 1) || isPrep(k + 1) || !at(k + 1) || isPunct(k + 1) ||
                norm(k + 1) == "to");
    }
    // "..., but also available at ...", "and enabled otherwise": after a clause of be, "and"
    // or "but" (a comma before it or not), also/only/not, then an adjective or a participle
    // that ends the phrase or takes one: a second predicate of the same be.
    // ("and therefore pointless", "and very slow": an adverb before the second predicate.)
    bool sharedPredicateAdverb(size_t k) const {
        return isOneOf(norm(k), {"also", "only", "not", "never", "therefore", "thus", "hence", "very",
                                 "fully", "completely", "quite", "extremely", "otherwise"});
    }
    // A participle that can be a further predicate of the same be: one in -ed, or an
    // irregular one ("empty or unset", "created or written").
    bool sharedParticipleAt(size_t k) const {
        return reading(k, WordClass::Verb, kInflEd) &&
               (endsWith(norm(k), "ed") || reading(k, WordClass::Verb, kInflIrregular));
    }
    bool sharedBePredicateAt(size_t i) const {
        // ("is readable, writable and executable", "available to download, installable or
        // installed": a comma before the next of several predicates, the list closed by and/or.)
        // ("is removed, never copied": after the comma alone, a predicate denied.)
        const bool denied = norm(i) == "," && isOneOf(norm(i + 1), {"not", "never"});
        if (norm(i) == "," && !isOneOf(norm(i + 1), {"and", "but", "or"}) && !denied)
            return bePredicateListAt(i);
        if (norm(i) == "," && !denied) ++i;
        if (!denied && !isOneOf(norm(i), {"and", "but", "or"})) return false;
        size_t k = i + 1;
        if (looksLikeClauseAt(k)) return false;
        while (sharedPredicateAdverb(k)) ++k;
        // ("..., but a lot faster than bzip2": a degree before a comparative.)
        const bool degree = isDegreeBeforeComparative(k);
        if (degree) ++k;
        // ("is infeasible or a pure waste of time": or and a noun phrase after an adjective.)
        if (norm(i) == "or" && k == i + 1 && isArticle(norm(k)) && i > 0 &&
            isAdjective(i - 1) && !has(i - 1, WordClass::Noun) && canStartNp(k))
            return true;
        if (!at(k) || isFunctionWord(k) || isDeterminer(k) || isPronoun(k) || isCapitalised(k))
            return false;
        const bool adjective = isAdjective(k) && !has(k, WordClass::Noun);
        const bool participle = sharedParticipleAt(k);
        if (!adjective && !participle) return false;
        if (degree && !adjective) return false;
        // ("..., but deleted later": an adverb of time closing the participle.)
        if (participle && isOneOf(norm(k + 1), {"later", "again", "automatically"}) &&
            (!at(k + 2) || isPunct(k + 2)))
            return true;
        // ("..., but changed if implied by ...": or before a condition of its own.)
        return !at(k + 1) || isPunct(k + 1) || isPrep(k + 1) || norm(k + 1) == "otherwise" ||
               (adjective && norm(k + 1) == "than" && canStartNp(k + 2)) ||
               (participle && isOneOf(norm(k + 1), {"if", "when", "unless"}));
    }
    // At a comma: predicates of the same be, each an adjective or a participle that ends at
    // the next comma, the last after and/or ending the sentence or a clause.
    bool bePredicateListAt(size_t i) const {
        const auto item = [&](size_t k) {
            return at(k) && !isFunctionWord(k) && !isDeterminer(k) && !isPronoun(k) &&
                   !isCapitalised(k) && !isPrep(k) &&
                   ((isAdjective(k) && !has(k, WordClass::Noun)) || sharedParticipleAt(k));
        };
        // (The first is one too, or an adjective and its infinitive, "available to
        // download"; not a phrase, "for any purpose, private or commercial".)
        if (i == 0 || !(item(i - 1) || (i >= 3 && norm(i - 2) == "to" && item(i - 3) &&
                                          isAdjective(i - 3) && verbReading(i - 1))))
            return false;
        size_t k = i;
        for (int items = 0; items < 6 && norm(k) == "," && item(k + 1); ++items) {
            k += 2;
            if (isOneOf(norm(k), {"and", "or"})) break;
        }
        if (norm(k) == ",") ++k;
        if (k == i || !isOneOf(norm(k), {"and", "or"})) return false;
        return sharedBePredicateAt(k);
    }
    // "a lot faster", "a little slower", "much larger": a degree before a comparative.
    // "twice", "half", "three times" before a comparison: its number of words, or 0.
    size_t timesWordsAt(size_t i) const {
        if (isOneOf(norm(i), {"twice", "half"})) return 1;
        return isNumber(i) && norm(i + 1) == "times" ? 2 : 0;
    }
    // "three times faster than gzip", "twice as fast as gzip": a comparison said so many
    // times over; the number of words before the adjective, or 0.
    size_t timesComparedAt(size_t i) const {
        const size_t n = timesWordsAt(i);
        if (!n) return 0;
        const size_t k = i + n;
        if ((reading(k, WordClass::Adjective, kInflEr) || isOneOf(norm(k), {"better", "worse"})) &&
            norm(k + 1) == "than" && canStartNp(k + 2))
            return n;
        return norm(k) == "as" && isAdjective(k + 1) && norm(k + 2) == "as" && canStartNp(k + 3)
                   ? n
                   : 0;
    }
    bool isDegreeBeforeComparative(size_t i) const {
        return isDegreeAdverb(norm(i)) && at(i + 1) && isAdjective(i + 1) &&
               (endsWith(norm(i + 1), "er") || isOneOf(norm(i + 2), {"than"}));
    }
    // "much faster", "much better": a graded comparative the dictionary holds as one word.
    bool gradedComparative(size_t i) const {
        const std::string& w = norm(i);
        const size_t space = w.find(' ');
        return at(i) && space != std::string::npos && has(i, WordClass::Adjective) &&
               isDegreeAdverb(std::string_view(w).substr(0, space)) &&
               (endsWith(w, "er") || endsWith(w, "better") || endsWith(w, "worse"));
    }
    // "and to only set ...", "and to not change ...": an adverb between the "to" of a second
    // infinitive and its verb.
    bool adverbOfSecondInfinitive(size_t i) const {
        return isOneOf(norm(i), {"only", "also", "even", "not", "always", "never"}) &&
               verbReading(i + 1) != nullptr;
    }
    // The conjunction at the parse position joins a second verb phrase of the clause's
    // subject: marks it and opens the phrase after it.
    std::unique_ptr<Clause> startSecondVerb(Clause& c) {
        c.vpConj = static_cast<int>(p_++);
        setClass(c.vpConj, WordClass::Conjunction);
        auto next = std::make_unique<Clause>();
        next->kind = c.kind;
        next->first = static_cast<int>(p_);
        next->node = newNode(NodeCode::VerbPhrase, c.node, next->first);
        next->subjectGap = true;
        return next;
    }
    // "copies the file and no key": at k a "no" and its phrase close the sentence (a few
    // words, no comma), so the verb can be said again for what it is denied of.
    bool deniedItemClosesAt(size_t k) const {
        if (!at(k) || norm(k) != "no" || !canStartNp(k + 1) || looksLikeClauseAt(k)) return false;
        for (size_t j = k + 1; j < k + 12; ++j) {
            if (!at(j)) return true;
            if (isPunct(j)) return isOneOf(norm(j), {".", "!"});
            if (isOneOf(norm(j), {"and", "or", "but", "that", "which", "who"})) return false;
        }
        return false;
    }
    // The verb of `c` said again, in the phrase `next` opened by startSecondVerb, for a
    // second object that closes the sentence; when no such object follows, nothing is taken
    // (the parse goes back to `save`, its nodes from `mark` dropped) and false is returned.
    bool verbAgainForObject(Clause& c, std::unique_ptr<Clause> next, size_t save, size_t mark) {
        NounPhrase object = parseNp(next->node, false);
        // ("and then this file again", "and then the key in some cases": an adverb closing
        // the sentence after the object is the second act's.)
        while (object.head >= 0 && isAdverb(p_) && !isFunctionWord(p_) && at(p_ + 1) &&
               isOneOf(norm(p_ + 1), {".", "!", ";"}))
            next->adverbs.push_back(static_cast<int>(p_++));
        if (object.head < 0 || (at(p_) && (!isPunct(p_) || norm(p_) == ","))) {
            p_ = save;
            dropNodesFrom(mark);
            c.vpConj = -1;
            return false;
        }
        for (int a : next->adverbs) setClass(a, WordClass::Adverb);
        next->vg = c.vg;
        next->object = std::move(object);
        next->last = static_cast<int>(p_) - 1;
        closeNode(next->node, next->last);
        c.vpNext = std::move(next);
        return true;
    }
    // The second verb phrase opened by startSecondVerb: its verb group and what follows it,
    // up to the parse position.
    void parseSecondVerb(Clause& next) {
        parseVerbGroup(next, false);
        parseAfterVerb(next);
        next.last = static_cast<int>(p_) - 1;
        closeNode(next.node, next.last);
    }
    bool thingUndergoes(const Clause& c, size_t k) const {
        const Reading* adj = reading(k, WordClass::Adjective);
        if (!adj || adj->translations.empty() || !endsWith(adj->translations.front(), "た"))
            return false;
        if (!c.subject || c.subject->head < 0) return false;
        if (c.subject->pronoun)
            return isOneOf(norm(static_cast<size_t>(c.subject->head)), {"it", "this", "that"});
        const size_t h = static_cast<size_t>(c.subject->head);
        const Reading* noun = reading(h, WordClass::Noun);
        return noun && !noun->translations.empty() &&
               !isAnimateTranslation(noun->translations.front()) && !has(h, WordClass::ProperNoun);
    }
    // A second verb of the same subject after "and", in the first verb's form: "checks for
    // updates and displays a message" (3rd person), "copied the files and created" (past).
    // Quote marks at i, one or two ('as is', ``as is'', "as is"): how many.
    size_t quoteRunAt(size_t i) const {
        size_t k = 0;
        while (k < 2 && at(i + k) && (isPunct(i + k) || norm(i + k) == "`") &&
               isOneOf(norm(i + k), {"\"", "'", "`"}))
            ++k;
        return k;
    }
    // A phrase closed by ", and"/", or" and one more item ("input mode, and the name"): in
    // a participle's object after a list's comma, the last item is the outer list's.
    bool participleCommaList(const NounPhrase& np) const {
        return np.next && !np.next->next && np.conjWord > 0 &&
               isOneOf(norm(static_cast<size_t>(np.conjWord)), {"and", "or"}) &&
               norm(static_cast<size_t>(np.conjWord) - 1) == ",";
    }
    bool startsSecondVerb(size_t i) const {
        // ("print the name and size of the file": a noun before its "of" phrase.)
        if (norm(i + 1) == "of" && has(i, WordClass::Noun)) return false;
        // ("the size, and features such as sparse_super": nor before the examples of it.)
        if ((norm(i + 1) == "such as" || (norm(i + 1) == "such" && norm(i + 2) == "as")) &&
            has(i, WordClass::Noun))
            return false;
        // ("should review their scripts and check whether the default is enough", "read the
        // file and check if it exists": a verb of finding out, before whether, if or that and
        // a clause, is a second verb, whatever noun it also is.)
        if (const Reading* v = reading(i, WordClass::Verb, firstVerbInfl_);
            v && !isNounOnly(i) && !isCapitalised(i) && !isFunctionWord(i) &&
            isOneOf(v->lemma, {"check", "verify", "determine", "decide", "test", "confirm",
                               "make sure", "ensure", "find out"}) &&
            (isOneOf(norm(i + 1), {"whether", "whether or not"}) ||
             (isOneOf(norm(i + 1), {"if", "that"}) && looksLikeClauseAt(i + 2))))
            return true;
        // ("Check whether the file exists and remove it": inside an instruction, a base form
        // after a clause whose verb is in -s or the past is the instruction's next step, not
        // that clause's second verb.)
        if (inImperative_ &&
            ((firstVerbInfl_ == kInflS && !reading(i, WordClass::Verb, kInflS)) ||
             (firstVerbInfl_ == kInflEd && !reading(i, WordClass::Verb, kInflEd))))
            return false;
        if (inImperative_) return startsInstruction(i);
        // "should review these limits and tune them": a word before an object pronoun is a
        // verb, whatever noun it also is.
        if (const Reading* v = verbReading(i);
            v && v->infl == kInflNone && !isCapitalised(i) && isOneOf(norm(i + 1), {"it", "them"}))
            return true;
        // ("tries to detect errors and exit cleanly": a base form with its adverb in -ly
        // closing the clause is a second verb after an infinitive or a modal.)
        if (const Reading* v = verbReading(i);
            firstVerbInfl_ == kInflNone && v && v->infl == kInflNone && !isNounOnly(i) &&
            !isCapitalised(i) && endsWith(norm(i + 1), "ly") && isAdverb(i + 1) &&
            (!at(i + 2) || isPunct(i + 2) || isOneOf(norm(i + 2), {"and", "or", "but"})))
            return true;
        // ("need to resolve the conflicts and call git stash drop": so is one before a
        // program's name, written in lower case, that no dictionary knows as a word.)
        if (const Reading* v = verbReading(i);
            firstVerbInfl_ == kInflNone && v && v->infl == kInflNone && !isNounOnly(i) &&
            !isCapitalised(i) && !isFunctionWord(i) && at(i + 1) &&
            toks_[i + 1].kind == TokenKind::Word && !isCapitalised(i + 1) &&
            (commandNames_.count(static_cast<int>(i + 1)) || !known(i + 1) ||
             has(i + 1, WordClass::ProperNoun)))
            return true;
        // ("have to install Autotools and start by generating the files": so is one before
        // "by" or "without" and an -ing word, how it is done.)
        if (const Reading* v = verbReading(i);
            firstVerbInfl_ == kInflNone && v && v->infl == kInflNone && !isNounOnly(i) &&
            !isCapitalised(i) && !isFunctionWord(i) && isOneOf(norm(i + 1), {"by", "without"}) &&
            reading(i + 2, WordClass::Verb, kInflIng) && endsWith(norm(i + 2), "ing"))
            return true;
        // ("will configure and build all the libraries", "need to resolve the conflicts and
        // call the script": after a modal or an infinitive, a base form before a determiner
        // is a second verb with its own object; a noun could not stand before one.)
        if (const Reading* v = verbReading(i);
            firstVerbInfl_ == kInflNone && v && v->infl == kInflNone && !isNounOnly(i) &&
            !isCapitalised(i) && !isFunctionWord(i) && at(i + 1) &&
            (isArticle(norm(i + 1)) || isPossessivePronoun(norm(i + 1)) ||
             isOneOf(norm(i + 1), {"all", "any", "each", "every", "this", "these", "those"}) ||
             // ("or use 'sort -u'": so is one before a name in quotes.)
             quotedNames_.count(static_cast<int>(i + 1))))
            return true;
        // ("will stop and exit with a non-zero status", "may be aborted and exit."): so is a
        // base form read first as a verb, before a phrase, an adverb or the clause's end.
        if (const Reading* v = verbReading(i);
            afterBaseVerb_ && v && v->infl == kInflNone && !isNounOnly(i) &&
            !isCapitalised(i) && !isFunctionWord(i) && !readings_[i].empty() &&
            readings_[i].front().wordClass == WordClass::Verb &&
            (!at(i + 1) || isOneOf(norm(i + 1), {".", ";", ":"}) ||
             (isPrep(i + 1) && norm(i + 1) != "of" && canStartNp(i + 2)) ||
             (isAdverb(i + 1) && !isNounLike(i + 1) && !isAdjective(i + 1) &&
              !isFunctionWord(i + 1) && (!at(i + 2) || isPunct(i + 2)))))
            return true;
        // ("are still supported and need to be active": need and its infinitive, whatever
        // noun need also is.)
        if (isOneOf(norm(i), {"need", "needs"}) && norm(i + 1) == "to" &&
            (isBe(norm(i + 2)) || (verbReading(i + 2) && !isNounOnly(i + 2))))
            return true;
        if (firstVerbInfl_ != kInflS && firstVerbInfl_ != kInflEd) return false;
        if (!reading(i, WordClass::Verb, firstVerbInfl_) || isNounOnly(i) || isCapitalised(i))
            return false;
        // ("receives no rights or licenses to the property": after a plural noun and or/and, a
        // plural noun before its phrase is the next item of the object.)
        if (i >= 2 && isOneOf(norm(i - 1), {"and", "or"}) &&
            reading(i - 2, WordClass::Noun, kInflS) && reading(i, WordClass::Noun, kInflS) &&
            isPrep(i + 1))
            return false;
        if (canStartNp(i + 1) || isPrep(i + 1)) return true;
        // "prints the version number and exits": a verb with nothing after it, where the
        // dictionaries read the word as a verb first.
        return firstVerbInfl_ == kInflS && (!at(i + 1) || isPunct(i + 1)) &&
               !readings_[i].empty() && readings_[i].front().wordClass == WordClass::Verb;
    }
    // "then", "afterwards", "finally": an adverb of the next step between "and" and its verb.
    bool isStepAdverb(size_t i) const {
        return isOneOf(norm(i), {"then", "afterwards", "afterward", "finally"});
    }
    // "checks whether it is installed and if so, builds (and installs) it": the condition of
    // a second verb, said before it (その場合は…ビルドします); not inside a clause of its own,
    // whose "if so" is of what the outer clause found.
    bool conditionOfSecondVerbAt(size_t i) const {
        if (norm(i) != "if so" || embedded_ != 0) return false;
        const size_t k = i + (norm(i + 1) == "," ? 2 : 1);
        return startsVerbAfterThen(k) ||
               (verbReading(k) && isOneOf(norm(k + 1), {"and", "or"}) && startsVerbAfterThen(k + 2));
    }
    // "make a commit and then find a mistake": after "then" a verb in its base form is the
    // second verb of a subject whose first verb is a base form too (after "you", a modal).
    bool startsVerbAfterThen(size_t i) const {
        if (startsSecondVerb(i)) return true;
        const Reading* v = verbReading(i);
        return firstVerbInfl_ == kInflNone && v && v->infl == kInflNone && !isNounOnly(i) &&
               !isCapitalised(i) && !isFunctionWord(i) &&
               (!at(i + 1) || isPunct(i + 1) || canStartNp(i + 1) || isPrep(i + 1) ||
                isAdverb(i + 1));
    }
    // A lower-case word inside the sentence before a verb in -s that has its object (with an
    // adverb between or not): the name of a command, the subject ("..., curl only sends its
    // credentials"), not an instruction's verb.
    bool commandBeforeItsVerb(size_t i) const {
        // (a manual's sentence may open with its command in lower case: "touch changes ...")
        if ((i == 0 && !software_) || !at(i + 2) || isCapitalised(i) || toks_[i].kind != TokenKind::Word ||
            isFunctionWord(i) || isPronoun(i) || isDeterminer(i) || !reading(i, WordClass::Verb) ||
            isMassNoun(norm(i)))
            return false;
        size_t v = i + 1;
        if (isOneOf(norm(v), {"only", "also"}) || (isAdverb(v) && !has(v, WordClass::Noun))) ++v;
        // "Normally file translates unprintable characters", "file will attempt to": in a
        // sentence of software a bare singular noun that counts ("file", not "output") cannot
        // be a subject without its article, so before a verb it is the command of that name.
        if (software_ && !has(i, WordClass::Adjective) &&
            !reading(i, WordClass::Noun, kInflS)) {
            if (isOneOf(norm(v), {"will", "can", "may", "should", "must", "cannot"}) &&
                reading(v + 1, WordClass::Verb) &&
                reading(v + 1, WordClass::Verb)->infl == kInflNone)
                return true;
            const Reading* s = reading(v, WordClass::Verb, kInflS);
            if (s && !(s->infl & kInflIrregular) && !has(v, WordClass::Noun) &&
                at(v + 1) && (canStartNp(v + 1) || norm(v + 1) == "to"))
                return true;
        }
        const Reading* rd = reading(v, WordClass::Verb, kInflS);
        if (!rd || (rd->infl & kInflIrregular) || (v == i + 1 && has(v, WordClass::Noun)))
            return false;
        const std::string& next = norm(v + 1);
        return isArticle(next) || isPossessivePronoun(next) || isOneOf(next, {"it", "them"});
    }
    // "Run make in the top directory", "Type make": a verb of running a command at the start
    // and a lower-case command named like a verb in its base form; a singular noun would need
    // "makes", so it is the instruction and its command, not a subject and its verb.
    bool runsCommand(size_t i) const {
        return i == 0 && isOneOf(norm(i), {"run", "type", "invoke", "execute"}) && at(i + 1) &&
               !isCapitalised(i + 1) && toks_[i + 1].kind == TokenKind::Word &&
               !isFunctionWord(i + 1) && !isPronoun(i + 1) && !isDeterminer(i + 1) &&
               reading(i + 1, WordClass::Verb, kInflNone) && !reading(i + 1, WordClass::Verb, kInflS);
    }
    // "Report bugs to the author", "Send patches to the list": a first word in its base form
    // before a plural noun (that could also be a verb in -s) and a phrase headed by a
    // preposition is the instruction and its object; a bare singular noun seldom opens a
    // statement whose verb takes a preposition at once ("needs to be" keeps the statement).
    bool verbBeforePluralObject(size_t i) const {
        return i == 0 && reading(i + 1, WordClass::Noun, kInflS) &&
               reading(i + 1, WordClass::Verb, kInflS) && isPrep(i + 2) && norm(i + 2) != "of" &&
               at(i + 3) && (canStartNp(i + 3) || isLabel(i + 3)) && !verbReading(i + 3);
    }
    // An instruction's verb at i, after a comma or not.
    bool startsInstructionAfter(size_t i) const {
        if (norm(i) == ",") ++i;
        const Reading* v = verbReading(i);
        return v && v->infl == kInflNone && !isNounOnly(i) &&
               (canStartNp(i + 1) || isLabel(i + 1) || isPunct(i + 1) || isPrep(i + 1) ||
                // ("Then compile and test the revision": two verbs sharing the object.)
                (isOneOf(norm(i + 1), {"and", "or"}) && startsInstruction(i + 2) &&
                 !isCapitalised(i)));
    }
    // A second step of an instruction after "and": a verb in its base form that is not only
    // a noun, followed by what a verb takes ("... and click OK", "... and wait a minute").
    bool startsInstruction(size_t i) const {
        const Reading* v = verbReading(i);
        if (!v || v->infl != kInflNone || isNounOnly(i) || isCapitalised(i)) return false;
        return !at(i + 1) || isPunct(i + 1) || canStartNp(i + 1) || isLabel(i + 1) ||
               isPrep(i + 1) || isAdverb(i + 1) || norm(i + 1) == "only";
    }
    // A verb that is finite as written: past or third-person form, or base after a subject.
    bool isFiniteVerb(size_t i) const {
        const auto& w = norm(i);
        if (isBe(w) && w != "be" && w != "been" && w != "being") return true;
        if (isModal(w) || isDo(w) || isHave(w)) return true;
        return verbReading(i) != nullptr;
    }

    // --- words and terms -------------------------------------------------------------------
    // An adverb before an adjective: "too late" is あまりにも遅い, not "also late".
    std::string gradingAdverb(int i) {
        std::string t = translation(i, WordClass::Adverb);
        const std::string& w = norm(static_cast<size_t>(i));
        // ("a lot faster": ずっと速い; after a verb "a lot" is 大いに.)
        if (w == "a lot" && !overrides_.count(i)) return choose(i, "ずっと");
        // ("not yet complete": まだ, the only sense "yet" has before an adjective.)
        if (w == "yet") return choose(i, "まだ");
        // ("even larger files", "even more problems": further, さらに大きな.)
        if (w == "even" && evenBeforeComparative(static_cast<size_t>(i)) && !overrides_.count(i))
            return choose(i, "さらに");
        return w == "too" ? choose(i, "あまりにも") : t;
    }
    bool evenBeforeComparative(size_t i) const {
        return norm(i) == "even" &&
               (isOneOf(norm(i + 1), {"more", "less", "fewer"}) || degree(static_cast<int>(i) + 1) == "もっと");
    }
    // Makes text the word's chosen candidate (added when its dictionary lacks it).
    // "is held/found/considered/assumed to be X": a verb of judging in the passive with to be says
    // what the thing is judged to be; the verb's sense in that use, or "" for any other clause.
    // "The results are guaranteed to be correct", "is known to work": what is known or held
    // of the subject, its act said first (正しいことが保証されています).
    bool knownTo(const Clause& c) const {
        if (!c.vg.passive || c.vg.verb < 0 || !c.infinitive || c.toWord < 0 || c.object ||
            overrides_.count(c.vg.verb))
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && isOneOf(rd->lemma, {"know", "guarantee", "believe", "say", "report",
                                         "think", "notice", "observe"});
    }
    std::string judgedAs(const Clause& c) const {
        // ("is held invalid": the state judged with no to be, 無効と判断される)
        const bool state = c.vg.passive && c.objectAdj >= 0 && !c.infinitive &&
                           !c.objectAdjResult && c.objectAdjMore < 0;
        if (!state && (!c.vg.passive || c.vg.verb < 0 || !c.infinitive || c.toWord < 0 ||
                       norm(static_cast<size_t>(c.toWord + 1)) != "be"))
            return "";
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        if (!rd) return "";
        if (isOneOf(rd->lemma, {"hold", "find", "judge", "determine"})) return "判断する";
        if (isOneOf(rd->lemma, {"consider", "deem", "regard", "assume", "presume"})) return "見なす";
        // ("is declared invalid by a court": 無効と宣言される)
        if (rd->lemma == "declare") return "宣言する";
        return "";
    }
    std::string choose(int i, const std::string& text) {
        Word& w = r_.words[i];
        auto it = std::find(w.candidates.begin(), w.candidates.end(), text);
        if (it == w.candidates.end()) it = w.candidates.insert(w.candidates.end(), text);
        w.chosen = static_cast<int>(it - w.candidates.begin());
        return text;
    }
    // Adverbs that say by how much a comparative differs ("a lot faster", "much smaller"):
    // after one the comparative needs no もっと of its own.
    static bool isDegreeAdverb(std::string_view w) {
        return isOneOf(w, {"a lot", "a little", "a bit", "much", "far", "slightly", "even",
                           "considerably", "significantly"});
    }
    // The comparative adjective of a noun phrase ("a larger dictionary"), or -1.
    int comparedAdjective(const NounPhrase& np) const {
        // ("greater precedence than ...", "fewer options than ...": a comparative the
        // dictionaries hold as a word.)
        for (int a : np.adjectives)
            if (degree(a) == "もっと" ||
                isOneOf(norm(static_cast<size_t>(a)),
                        {"greater", "lesser", "better", "worse", "fewer"}))
                return a;
        return -1;
    }
    // The degree word of a comparative (もっと) or superlative (最も) adjective form.
    // An adverb of the clause that already says what is compared ("than expected": 予想より),
    // so the comparative takes no より or もっと of its own.
    bool comparedByAdverb(const Clause& c) const {
        for (int a : c.adverbs) {
            const Reading* rd = reading(static_cast<size_t>(a), WordClass::Adverb);
            if (rd && !rd->translations.empty() && endsWith(rd->translations.front(), "より"))
                return true;
        }
        return false;
    }
    // A comparative, or one the dictionaries hold with its degree ("much faster": はるかに速い).
    bool comparedDegreeAt(int i) const {
        if (degree(i) == "もっと") return true;
        const std::string& w = norm(static_cast<size_t>(i));
        const size_t sp = w.find(' ');
        return sp != std::string::npos && isOneOf(w.substr(0, sp), {"much", "far"}) &&
               endsWith(w, "er") && reading(static_cast<size_t>(i), WordClass::Adjective);
    }
    std::string degree(int i) const {
        const Reading* plain = reading(static_cast<size_t>(i), WordClass::Adjective);
        if (!plain || !(plain->infl & (kInflEr | kInflEst | kInflIrregular))) return "";
        const std::string& w = norm(static_cast<size_t>(i));
        return endsWith(w, "st") ? "最も" : endsWith(w, "er") ? "もっと" : "";
    }
    // Chooses a reading for the word and returns its translation (applying the user's
    // override and per-word choices); records the choice on the Word.
    // With an inflection mask, a reading of that inflection is preferred ("found" after
    // "be" is the participle of "find", not the verb "found").
    std::string translation(int i, WordClass c, uint8_t inflMask = 0) {
        Word& w = r_.words[i];
        const Reading* rd = inflMask ? reading(static_cast<size_t>(i), c, inflMask) : nullptr;
        if (!rd) rd = reading(static_cast<size_t>(i), c);
        if (!rd && at(static_cast<size_t>(i)) && !readings_[i].empty()) rd = &readings_[i].front();
        if (!rd) return toks_[i].surface;
        w.lemma = rd->lemma;
        w.wordClass = rd->wordClass;
        w.dictId = rd->dictId;
        w.candidates = rd->translations;
        auto choice = opt_.choices.find(rd->lemma);
        if (choice != opt_.choices.end() && !choice->second.empty() &&
            (rd->wordClass == WordClass::Pronoun)) {
            auto pos = std::find(w.candidates.begin(), w.candidates.end(), choice->second);
            if (pos != w.candidates.end()) w.candidates.erase(pos);
            w.candidates.insert(w.candidates.begin(), choice->second);
        }
        w.chosen = 0;
        // Chooses the sense the context calls for, where the dictionary lists it.
        const auto prefer = [&w](std::string_view sense) {
            auto pos = std::find(w.candidates.begin(), w.candidates.end(), sense);
            if (pos != w.candidates.end()) w.chosen = static_cast<int>(pos - w.candidates.begin());
        };
        // ("You are also told if a fuzz factor was used": being told whether something
        // holds is being informed of it, 知らされる.)
        if (rd->wordClass == WordClass::Verb && rd->lemma == "tell" && norm(static_cast<size_t>(i)) == "told" &&
            isOneOf(norm(static_cast<size_t>(i) + 1), {"if", "whether"}) && i > 0 &&
            (isBe(norm(static_cast<size_t>(i) - 1)) ||
             (i > 1 && isBe(norm(static_cast<size_t>(i) - 2)) && isAdverb(static_cast<size_t>(i) - 1)))) {
            // (its passive, 知らされる)
            w.candidates.insert(w.candidates.begin(), "知らす");
        }
        // ("should all be removed": all between a modal and its be is said of each of the
        // things the subject names, すべて.)
        if (rd->lemma == "all" && norm(static_cast<size_t>(i) + 1) == "be" && i > 0 &&
            (isModal(norm(static_cast<size_t>(i) - 1)) ||
             norm(static_cast<size_t>(i) - 1) == "either" ||
             // ("need not all be")
             (i > 1 && norm(static_cast<size_t>(i) - 1) == "not" &&
              (isModal(norm(static_cast<size_t>(i) - 2)) ||
               norm(static_cast<size_t>(i) - 2) == "need"))))
            w.candidates.insert(w.candidates.begin(), "すべて");
        // ("furnished to others", "writable for others": the people a thing is given to or
        // done for, 他の人; "Others are provided ...", opening the sentence, the rest, その他.)
        if (rd->wordClass == WordClass::Pronoun && norm(static_cast<size_t>(i)) == "others") {
            if (i > 0 && isOneOf(norm(static_cast<size_t>(i) - 1), {"to", "for", "by"}))
                w.candidates.insert(w.candidates.begin(), "他の人");
            else if (i == 0 && at(1) && (isBe(norm(1)) || isModal(norm(1))))
                w.candidates.insert(w.candidates.begin(), "その他");
        }
        // (What is named with no name after it, "if none is named", "is named by the
        // variable", is given, 指定される; "is named lvname.e2scrub" keeps its name, 名付ける.)
        if (rd->wordClass == WordClass::Verb && rd->lemma == "name" &&
            norm(static_cast<size_t>(i)) == "named" && i > 0 &&
            isBe(norm(static_cast<size_t>(i) - 1)) &&
            (!at(static_cast<size_t>(i) + 1) || isPunct(static_cast<size_t>(i) + 1) ||
             norm(static_cast<size_t>(i) + 1) == "by"))
            w.candidates.insert(w.candidates.begin(), "指定する");
        // ("is just used to distinguish ...": just between be and its participle limits it as
        // only does, だけ.)
        if (rd->wordClass == WordClass::Adverb && rd->lemma == "just" && i > 0 &&
            isBe(norm(static_cast<size_t>(i) - 1)) &&
            reading(static_cast<size_t>(i) + 1, WordClass::Verb, kInflEd) &&
            !isAdjective(static_cast<size_t>(i) + 1) &&
            (isPrep(static_cast<size_t>(i) + 2) || norm(static_cast<size_t>(i) + 2) == "to"))
            w.candidates.insert(w.candidates.begin(), "だけ");
        // ("takes just a few seconds", "just one file": just before a count limits it as
        // only does, 数秒だけ.)
        // (after the verb; opening the sentence it stays as it is)
        if (rd->wordClass == WordClass::Adverb && rd->lemma == "just" && i > 0 &&
            verbReading(static_cast<size_t>(i) - 1) &&
            (norm(static_cast<size_t>(i) + 1) == "a few" || isNumber(static_cast<size_t>(i) + 1)))
            w.candidates.insert(w.candidates.begin(), "だけ");
        // ("governed solely by the laws", "resolved solely in the courts": solely before the
        // phrase it limits is only, 法律にのみ; before an adjective it stays 単独で.)
        if (rd->wordClass == WordClass::Adverb && rd->lemma == "solely" &&
            isPrep(static_cast<size_t>(i) + 1) && norm(static_cast<size_t>(i) + 1) != "to")
            w.candidates.insert(w.candidates.begin(), "だけ");
        // ("is confused with the Origin": one thing taken for another, 混同する, not made
        // confused, 混乱させる.)
        if (rd->wordClass == WordClass::Verb && rd->lemma == "confuse")
            for (size_t k = static_cast<size_t>(i) + 1; at(k) && k < static_cast<size_t>(i) + 8 &&
                                                         !isPunct(k);
                 ++k)
                if (norm(k) == "with") prefer("混同する");
        // ("how large the file is": how far the quality holds, どれほど.)
        if (rd->wordClass == WordClass::Adverb && howFarAt(static_cast<size_t>(i)))
            w.candidates.insert(w.candidates.begin(), "どれほど");
        // ("should rarely be necessary": said with the denied act, めったに.)
        if (rd->wordClass == WordClass::Adverb && rareDenial(static_cast<size_t>(i)))
            prefer("めったに");
        // In a licence the dictionary's legal sense of a word is the one meant ("Work": 作品).
        if (legal_ && (rd->wordClass == WordClass::Noun || rd->wordClass == WordClass::Verb ||
                       rd->wordClass == WordClass::Adjective))
            if (const char* sense = legalSense(rd->lemma, rd->wordClass)) prefer(sense);
        // In a manual's sentence its technical sense ("the order given": 順序, not 注文); a
        // key that signs or encrypts is 鍵.
        const char* sense = nullptr;
        if (crypto_ && rd->wordClass == WordClass::Noun && rd->lemma == "key") sense = "鍵";
        // What is listed in a file or a document, above or below, is written there (記載
        // された); what is listed on the command line is given there (指定された); what a
        // program lists it shows (一覧表示する).
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "list" &&
                 norm(static_cast<size_t>(i)) == "listed") {
            const size_t k = static_cast<size_t>(i) + 1;
            if (listedWhereWritten(static_cast<size_t>(i)))
                sense = "記載する";
            else if (isOneOf(norm(k), {"on", "in"}) && isOneOf(norm(k + 1), {"the", "a"}) &&
                     norm(k + 2) == "command line")
                sense = "指定する";
            else if (listedInField(static_cast<size_t>(i)))
                sense = "列挙する";
        }
        // "at the time it returns": the moment something happens, 時点; "at the time" closing
        // the phrase is then, back when it happened, 当時.
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "time" && i >= 2 &&
                 norm(static_cast<size_t>(i)) == "time" && norm(static_cast<size_t>(i) - 1) == "the" &&
                 norm(static_cast<size_t>(i) - 2) == "at")
            sense = !at(static_cast<size_t>(i) + 1) || isPunct(static_cast<size_t>(i) + 1) ? "当時"
                                                                                           : "時点";
        // The time a clock or a timestamp holds, and the times a file keeps, are moments
        // (時刻), not spans (時間).
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "time" &&
                 (clock_ || (norm(static_cast<size_t>(i)) == "times" &&
                             norm(static_cast<size_t>(i) + 1) == "of" &&
                             i > 0 && norm(static_cast<size_t>(i) - 1) == "the")))
            sense = "時刻";
        // (A licence's instruction as a purpose, uncounted, is teaching: "works whose purpose
        // is instruction or reference", 教育; its instructions stay 指示.)
        else if (legal_ && rd->wordClass == WordClass::Noun && norm(static_cast<size_t>(i)) == "instruction")
            sense = "教育";
        // (The instructions a processor runs, or a program executes, are its machine's
        // commands: "simulates every instruction your program executes", 命令.)
        else if (!legal_ && rd->wordClass == WordClass::Noun && rd->lemma == "instruction" &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"execute", "executes", "executed", "executing",
                                             "processor", "processors", "cpu", "cpus", "opcode",
                                             "opcodes", "simulate", "simulates"});
                 }))
            sense = "命令";
        // A unit after a measure ("1024-byte units", "time unit") is what it is counted in
        // (単位); alone it is a unit of the system (ユニット).
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "unit" && i > 0 &&
                 isMeasureWord(norm(static_cast<size_t>(i) - 1)))
            sense = "単位";
        // A function named in code beside it ("the mpfr_dump function", "function clearenv",
        // "library functions") is one of a program (関数), not a feature (機能).
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "function" && !legal_ &&
                 functionOfCode(static_cast<size_t>(i)))
            sense = "関数";
        // Copying is making copies (コピー) where no licence or distribution is spoken of
        // ("resume copying"); there, 複製.
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "copying" && !legal_ &&
                 std::none_of(toks_.begin(), toks_.end(),
                              [](const Token& t) { return t.norm.starts_with("distribut"); }))
            sense = "コピー";
        // A status named by its number is the value a program returns ("a status of two":
        // ステータス2), as an exit status is.
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "status" &&
                 norm(static_cast<size_t>(i) + 1) == "of" && isNumber(static_cast<size_t>(i) + 2))
            sense = "ステータス";
        // The terms a text names in quotes are words (the terms "good" and "bad": 用語); the
        // building of software is its build (ビルド).
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "term" && !legal_ &&
                 isOneOf(norm(static_cast<size_t>(i) + 1), {"\"", "'", "`"}))
            sense = "用語";
        // (A call in a sentence of software is a program's, 呼び出し, not a telephone's.)
        // (So is one that names a kind of measure or report: "call duration", "the call
        // summary output".)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "call" && !legal_ &&
                 (software_ || technical_ || computing_ ||
                  isOneOf(norm(static_cast<size_t>(i) + 1),
                          {"duration", "summary", "count", "counts", "stack", "graph", "site",
                           "sites", "overhead", "latency", "trace", "traces", "time"}) ||
                  // ("after a successful call": one that returns, of a function)
                  (i > 0 && isOneOf(norm(static_cast<size_t>(i) - 1),
                                    {"successful", "failed", "subsequent", "blocking"})) ||
                  // ("a wait3 call": after a name of code; "a system call ... another one".)
                  (i > 0 && !known(static_cast<size_t>(i) - 1) &&
                   !isCapitalised(static_cast<size_t>(i) - 1)) ||
                  // ("a simple call to ucfr", "each call to malloc": what it runs is named
                  // after it.)
                  (norm(static_cast<size_t>(i) + 1) == "to" && at(static_cast<size_t>(i) + 2) &&
                   !known(static_cast<size_t>(i) + 2) &&
                   !isCapitalised(static_cast<size_t>(i) + 2)) ||
                  std::any_of(toks_.begin(), toks_.end(),
                              [](const Token& t) { return t.norm == "system call"; })))
            sense = "呼び出し";
        // (What software keeps it holds on to, 保持する; a thing put away in a place is
        // stored, 保管する.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "keep" &&
                 (software_ || technical_ || computing_ || clock_) && !legal_ &&
                 std::none_of(toks_.begin(), toks_.end(),
                              [](const Token& t) { return t.norm == "place"; }))
            sense = "保持する";
        // (A free program, library or licence is free software's, フリーの; free blocks are
        // unused, 空きの.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "free" &&
                 at(static_cast<size_t>(i) + 1) &&
                 isOneOf(norm(static_cast<size_t>(i) + 1),
                         {"utility", "utilities", "library", "libraries", "license", "licence",
                          "licenses", "program", "programs", "tool", "tools", "implementation",
                          "font", "fonts", "operating system", "project", "projects"}))
            sense = "フリーの";
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "free" &&
                 at(static_cast<size_t>(i) + 1) &&
                 isOneOf(norm(static_cast<size_t>(i) + 1),
                         {"block", "blocks", "inode", "inodes", "memory", "slot", "slots",
                          "entry", "entries", "sector", "sectors", "cluster", "clusters"}))
            sense = "空きの";
        // (Extra space, data or whitespace is more than is needed, 余分な; extra parameters,
        // options or information are added, 追加の.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "extra" &&
                 at(static_cast<size_t>(i) + 1) && known(static_cast<size_t>(i) + 1) &&
                 !isOneOf(norm(static_cast<size_t>(i) + 1),
                          {"space", "spaces", "whitespace", "data", "memory", "byte", "bytes",
                           "character", "characters", "disk space", "padding", "blank",
                           "blanks", "work", "cost", "costs", "overhead", "copy", "copies",
                           "load", "noise", "newline", "newlines", "line", "lines"}) &&
                 isNounLike(static_cast<size_t>(i) + 1))
            sense = "追加の";
        // (Untrusted people are not trusted, 信頼されていない; untrusted data, code or places
        // cannot be trusted, 信頼できない.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "untrusted" &&
                 at(static_cast<size_t>(i) + 1) &&
                 !isOneOf(norm(static_cast<size_t>(i) + 1),
                          {"user", "users", "person", "people", "party", "parties", "client",
                           "clients", "peer", "peers", "host", "hosts", "key", "keys"}))
            sense = "信頼できない";
        // (What a thing is useful for or in, a use or a task, it serves, 役立つ: "useful for
        // finding problems", 問題を見つけるのに役立ちます.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "useful" && !legal_ &&
                 isOneOf(norm(static_cast<size_t>(i) + 1), {"for", "in"}))
            sense = "役立つ";
        // (What one can include or contain, or sets out to include, is put in, 含める: "can
        // contain one or more values", "to include too much", "by including a copy"; what a
        // thing includes it holds, 含む.)
        else if (rd->wordClass == WordClass::Verb && isOneOf(rd->lemma, {"include", "contain"}) &&
                 i > 0 &&
                 (norm(static_cast<size_t>(i) - 1) == "can" ||
                  // (not what a thing is known or likely to hold: "known to contain")
                  (norm(static_cast<size_t>(i) - 1) == "to" &&
                   (i < 2 || !isOneOf(norm(static_cast<size_t>(i) - 2),
                                      {"known", "likely", "unlikely", "seem", "seems", "seemed",
                                       "appear", "appears", "appeared", "expected", "supposed",
                                       "guaranteed", "said", "thought", "believed", "found",
                                       "tend", "tends", "happen", "happens", "bound", "sure",
                                       "certain", "going"}))) ||
                  (norm(static_cast<size_t>(i) - 1) == "by" &&
                   norm(static_cast<size_t>(i)) == "including") ||
                  includedIn(static_cast<size_t>(i))))
            sense = "含める";
        // (What is called by a program or at a time, with no name after it, is invoked,
        // 呼び出される: "scripts are called at the appropriate times", "if called without
        // parameters"; "a tool called Memcheck", "are called \"filters\"" name it, 呼ばれる.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "call" &&
                 norm(static_cast<size_t>(i)) == "called" && i > 0 &&
                 (isBe(norm(static_cast<size_t>(i) - 1)) ||
                  isOneOf(norm(static_cast<size_t>(i) - 1), {"if", "when", "once", "unless"})) &&
                 (!at(static_cast<size_t>(i) + 1) || isPunct(static_cast<size_t>(i) + 1) ||
                  isOneOf(norm(static_cast<size_t>(i) + 1),
                          {"by", "from", "with", "without", "at", "when", "if", "before",
                           "after", "again", "for", "on", "in", "during", "once", "and", "or"})) &&
                 (!at(static_cast<size_t>(i) + 1) ||
                  !isOneOf(toks_[static_cast<size_t>(i) + 1].surface, {"\"", "'", "`", "“"})))
            sense = "呼び出す";
        // (What a program determines of a thing it has, its type, size or character set, it
        // finds out by examining it, 判定する; what it determines of what is to be done, which
        // version, the order, it decides, 決定する.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "determine" && !legal_ &&
                 [&] {
                     for (size_t k = static_cast<size_t>(i) + 1;
                          at(k) && k < static_cast<size_t>(i) + 6 && !isPunct(k); ++k) {
                         if (isOneOf(norm(k), {"type", "types", "kind", "size", "sizes",
                                               "characteristics", "character set", "charset",
                                               "encoding", "language", "format", "endianness",
                                               "length", "mime type", "file type"}))
                             return true;
                         if (isOneOf(norm(k), {"which", "what", "whether", "if", "how", "when",
                                               "where", "that"}))
                             return false;
                     }
                     return false;
                 }())
            sense = "判定する";
        // (What fsck and its kin do to a file system is to examine it for damage, 検査; other
        // checks confirm a thing, 確認.)
        else if (isOneOf(rd->lemma, {"check"}) &&
                 (rd->wordClass == WordClass::Verb || rd->wordClass == WordClass::Noun) && !legal_ &&
                 // ("checks to make sure that ...", "check whether ...": a fact confirmed)
                 !isOneOf(norm(static_cast<size_t>(i) + 1), {"to", "that", "whether", "if"}) &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"filesystem", "filesystems", "file system",
                                             "file systems", "fsck", "e2fsck"});
                 }))
            sense = rd->wordClass == WordClass::Verb ? "検査する" : "検査";
        // (Files, data or contents brought back after they were removed or overwritten are
        // restored, 復元する; a program recovers from an error, 回復する.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "recover" && !legal_ &&
                 // (what is recovered from a damaged store is brought back to health, 回復)
                 [&] {
                     for (size_t k = static_cast<size_t>(i) + 1;
                          at(k) && k < static_cast<size_t>(i) + 5; ++k)
                         if (norm(k) == "from") return false;
                     return true;
                 }() &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"file", "files", "data", "contents", "content",
                                             "copy", "copies"});
                 }))
            sense = "復元する";
        // (Permission granted or given, or to copy, use or distribute a thing, is a leave a
        // notice gives, 許可; the permissions of a file are its access rights, 権限.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "permission" && !legal_ &&
                 (std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                      return isOneOf(t.norm, {"grant", "grants", "granted", "granting"});
                  }) ||
                  (norm(static_cast<size_t>(i) + 1) == "to" &&
                   isOneOf(norm(static_cast<size_t>(i) + 2),
                           {"copy", "use", "modify", "distribute", "redistribute", "reproduce",
                            "publish", "translate", "sell"}))))
            sense = "許可";
        // (The source file of a copy, a link or a compression is the file it starts from,
        // 元のファイル, set against the target; the source files of a program are its code,
        // ソースファイル.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "source file" && !legal_ &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"target", "target file", "target files",
                                             "destination", "destination file",
                                             "destination files", "copy", "copied",
                                             "copying", "compressed", "compressing",
                                             "compression", "decompressed", "decompressing",
                                             "link", "sparse"});
                 }))
            sense = "元のファイル";
        // (What a program, a function or an option accepts, input, values, flags, it takes
        // in, 受け付ける; a person accepts a licence, its terms or a responsibility,
        // 受け入れる.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "accept" && !legal_ &&
                 std::none_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"license", "licence", "licenses", "terms",
                                             "responsibility", "responsibilities", "liability",
                                             "liabilities", "obligations", "agreement", "valid",
                                             "you", "user", "users", "invitation", "offer",
                                             "risk", "risks", "patches", "patch",
                                             "contributions", "contribution"});
                 }))
            sense = "受け付ける";
        // (A process's children are its child processes, 子プロセス: "children will have a
        // distinct set of PID mappings from their parent".)
        else if (rd->wordClass == WordClass::Noun &&
                 (rd->lemma == "child" || rd->lemma == "children") && !legal_ &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"process", "processes", "pid", "pids", "fork",
                                             "forks", "forked", "parent", "namespace",
                                             "thread", "threads", "exec", "signal", "signals",
                                             "tracee", "tracees"});
                 }))
            sense = "子プロセス";
        // (Any other child in a sentence of software is a node's or a program's, 子: "all
        // children in the dependency tree", "started as children of the agent program".)
        else if (rd->wordClass == WordClass::Noun &&
                 (rd->lemma == "child" || rd->lemma == "children") && !legal_ &&
                 (software_ || technical_ || computing_))
            sense = "子";
        // ("the hardware detection order", "sort order": the order a thing names, 順序.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "order" && !legal_ && i > 0 &&
                 isNounLike(static_cast<size_t>(i) - 1) && !isDeterminer(static_cast<size_t>(i) - 1) &&
                 !isPronoun(static_cast<size_t>(i) - 1) && !isNumber(static_cast<size_t>(i) - 1) &&
                 !isOneOf(norm(static_cast<size_t>(i) - 1), {"purchase", "mail", "money", "court"}))
            sense = "順序";
        // (A thing's initial value, state or permissions are those it starts with, 初期の;
        // the initial upload or host is the first one, 最初の.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "initial" &&
                 isOneOf(norm(static_cast<size_t>(i) + 1),
                         {"value", "values", "state", "states", "permissions", "setup",
                          "configuration", "settings", "setting", "size", "boot", "mode",
                          "directory", "contents", "position"}))
            sense = "初期の";
        // (The initial letters of a word or the initial characters of a string, or an initial
        // "0x", are those at its head, 先頭の: "abbreviated to its initial letters".)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "initial" && at(static_cast<size_t>(i) + 1) &&
                 (isOneOf(norm(static_cast<size_t>(i) + 1),
                          {"letter", "letters", "character", "characters", "digit", "digits",
                           "byte", "bytes", "dot", "dots", "slash", "dash", "hyphen", "word",
                           "words", "component", "components"}) ||
                  isOneOf(toks_[static_cast<size_t>(i) + 1].surface, {"\"", "'", "`", "“", "‘"})))
            sense = "先頭の";
        // (Work on a thing is the labour spent on it, 作業: "most of the work on Pango".)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "work" && !legal_ &&
                 norm(static_cast<size_t>(i)) == "work" && norm(static_cast<size_t>(i) + 1) == "on")
            sense = "作業";
        // (The main purpose, reason or change is the chief one, 主な; the main package,
        // program or branch is the one at the centre, written as one word with it,
        // メインパッケージ.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "main" &&
                 isOneOf(norm(static_cast<size_t>(i) + 1),
                         {"purpose", "purposes", "reason", "reasons", "goal", "goals", "aim",
                          "difference", "differences", "advantage", "advantages", "change",
                          "changes", "feature", "features", "problem", "problems", "idea",
                          "use", "uses", "benefit", "benefits", "focus", "concern"}))
            sense = "主な";
        // ("the available versions", "the list of available packages": what a package
        // manager can install, 利用可能な, as its own listings say; other available things
        // stay 利用できる.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "available" &&
                 isOneOf(norm(static_cast<size_t>(i) + 1),
                         {"version", "versions", "package", "packages", "update", "updates",
                          "bandwidth", "memory"}))
            sense = "利用可能";
        // ("the recommended setup", "a recommended method": what is recommended as the usual
        // choice, 推奨される; what one recommends to the reader stays お勧めします.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "recommend" && i > 0 &&
                 norm(static_cast<size_t>(i)) == "recommended" &&
                 isOneOf(norm(static_cast<size_t>(i) - 1), {"the", "a", "the most"}) &&
                 isNounLike(static_cast<size_t>(i) + 1) && !isPrep(static_cast<size_t>(i) + 1))
            sense = "推奨する";
        // (An entry of an archive, a directory or a cache is one record of its table,
        // エントリー; an entry of a list or a file of settings is an item, 項目.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "entry" && !legal_ &&
                 ((i > 0 && isOneOf(norm(static_cast<size_t>(i) - 1), {"directory", "cache"})) ||
                  std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                      return isOneOf(t.norm, {"archive", "archives", "zipfile", "tarball"});
                  })))
            sense = "エントリー";
        // (A previous release, version or content is an earlier one, 以前の; "the previous
        // example", "the previous two groups" is the one just before, 前の.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "previous" &&
                 (isNumber(static_cast<size_t>(i) + 1) ||
                  isOneOf(norm(static_cast<size_t>(i) + 1),
                          {"example", "examples", "section", "sections", "paragraph",
                           "paragraphs", "chapter", "step", "steps", "item", "items", "one",
                           "ones", "page", "sentence", "subsection", "point"})))
            sense = "前の";
        // ("a different directory": one other than this one, 別の; different things, or one
        // said different from another, differ, 異なる.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "different" && i > 0 &&
                 isOneOf(norm(static_cast<size_t>(i) - 1), {"a", "an"}) &&
                 [&] {
                     for (size_t k = static_cast<size_t>(i) + 1; at(k) && k < static_cast<size_t>(i) + 5; ++k)
                         if (isOneOf(norm(k), {"from", "than", "to"})) return false;
                     return true;
                 }())
            sense = "別の";
        // (What commas, spaces or newlines separate they divide, 区切る.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "separate" &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"comma", "commas", "colon", "colons", "space",
                                             "spaces", "whitespace", "tab", "tabs", "newline",
                                             "newlines", "semicolon", "semicolons", "delimiter",
                                             "delimiters", "blank", "blanks"});
                 }))
            sense = "区切る";
        // ("the given package names": what was given to the program, 指定された.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "give" &&
                 norm(static_cast<size_t>(i)) == "given" && i > 0 && !legal_ &&
                 (software_ || technical_ || computing_) &&
                 norm(static_cast<size_t>(i) - 1) == "the" &&
                 isNounLike(static_cast<size_t>(i) + 1) && !isPrep(static_cast<size_t>(i) + 1))
            sense = "指定する";
        // (What a program or a user reports is a report, 報告; a document sent is 報告書.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "report" &&
                 (software_ || technical_ || computing_) && !legal_)
            sense = "報告";
        // (What is written to a file, a directory, a terminal or an output is stored there,
        // 書き込む; a text or code is written, 書く.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "write" && !legal_ &&
                 [&] {
                     for (size_t k = static_cast<size_t>(i) + 1;
                          at(k) && k < static_cast<size_t>(i) + 7 && !isPunct(k); ++k) {
                         if (norm(k) != "to") continue;
                         // (where it goes: a file, a device, an output; "FILE", "file.0")
                         for (size_t h = k + 1; at(h) && h < k + 6 && !isPunct(h); ++h) {
                             const std::string& d = norm(h);
                             if (isOneOf(d, {"file", "files", "directory", "directories",
                                             "terminal", "terminals", "output", "stdout",
                                             "stderr", "log", "logs", "log file", "disk",
                                             "disks", "device", "devices", "pipe", "pipes",
                                             "socket", "sockets", "buffer", "buffers",
                                             "descriptor", "descriptors", "file descriptor",
                                             "file descriptors", "stream", "streams",
                                             "console", "screen", "database", "cache",
                                             "partition", "filesystem", "file system", "memory",
                                             "standard output", "standard error", "error",
                                             "image", "archive", "repository"}) ||
                                 [&] {
                                     const std::string& t = toks_[h].surface;
                                     bool lower = false, upper = false, dot = false;
                                     for (char ch : t) {
                                         lower = lower || (ch >= 'a' && ch <= 'z');
                                         upper = upper || (ch >= 'A' && ch <= 'Z');
                                         dot = dot || ch == '.';
                                         if (ch == ' ') return false;
                                     }
                                     // (a file name "file.0", or a name in capitals "FILE")
                                     return (dot && t.back() != '.' && lower && !upper) ||
                                            (t.size() > 1 && upper && !lower && !dot);
                                 }())
                                 return true;
                             if (!isDeterminer(h) && !isAdjective(h) && !isPossessivePronoun(d) &&
                                 !(isNounLike(h) && at(h + 1) && isNounLike(h + 1) &&
                                   !isPrep(h + 1)))
                                 break;
                         }
                         return false;
                     }
                     // (data written, or written out: "input is written in the same order",
                     // "write the output")
                     const size_t from = static_cast<size_t>(i) > 12 ? static_cast<size_t>(i) - 12 : 0;
                     for (size_t k = from; at(k) && k < static_cast<size_t>(i) + 4; ++k)
                         if (k != static_cast<size_t>(i) &&
                             isOneOf(norm(k), {"input", "output", "data", "bytes", "byte",
                                               "records", "record", "entries", "entry",
                                               "blocks", "block", "buffer", "buffers",
                                               "checksum", "checksums"}))
                             return true;
                     return false;
                 }())
            sense = "書き込む";
        // ("font selection", "the priority selection": the act of choosing what the noun
        // before it names, 選択; the selection alone is the text selected, 選択範囲.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "selection" && i > 0 &&
                 isNounLike(static_cast<size_t>(i) - 1) && !isDeterminer(static_cast<size_t>(i) - 1) &&
                 !isPronoun(static_cast<size_t>(i) - 1))
            sense = "選択";
        // (A request in a sentence of software is what a program asks of another, 要求; one
        // person's of another, 依頼.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "request" && !legal_ &&
                 (software_ || technical_ || computing_))
            sense = "要求";
        // (A table in a sentence of software is one of rows and columns, 表; on it one puts
        // things, テーブル.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "table" && !legal_ &&
                 (software_ || technical_ || computing_))
            sense = "表";
        // (The root of a tree or an old or a new root is the top of a hierarchy, ルート; the
        // user root stays as written: "run it as root".)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "root" && !legal_ &&
                 (norm(static_cast<size_t>(i) + 1) == "of" ||
                  (i > 0 && isOneOf(norm(static_cast<size_t>(i) - 1),
                                    {"old", "new", "original", "namespace", "cgroup"}))))
            sense = "ルート";
        // (What works in a sentence of software, or works correctly, is a thing that runs as
        // it should, 動作する; a person works, 働く.)
        // ("This should work": a thing spoken of works so too, これは動作するはずだ.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "work" && !legal_ &&
                 [&] {
                     // (the word that does the working: the one before its auxiliaries)
                     size_t k = static_cast<size_t>(i);
                     while (k > 0 &&
                            (isOneOf(toks_[k - 1].norm,
                                     {"not", "n't", "will", "would", "can", "could", "should",
                                      "must", "may", "might", "also", "only", "still", "does",
                                      "do", "did", "to", "won't", "cannot", "doesn't", "don't"}) ||
                             endsWith(toks_[k - 1].norm, "ly")))
                         --k;
                     if (k > 0 && isOneOf(toks_[k - 1].norm, {"it", "this"}) &&
                         (k == 1 || isPunct(k - 2)))
                         return true;
                     if (!(software_ || technical_ || computing_ ||
                           isOneOf(norm(static_cast<size_t>(i) + 1),
                                   {"correctly", "properly", "fine", "well", "reliably", "as"})))
                         return false;
                     return k == 0 ||
                            !isOneOf(toks_[k - 1].norm,
                                     {"i", "we", "you", "he", "she", "they", "people", "person",
                                      "user", "users", "developer", "developers", "programmer",
                                      "programmers", "team", "maintainer", "maintainers", "staff",
                                      "employee", "employees", "volunteers", "contributors"});
                 }())
            sense = "動作する";
        // (Reading in a sentence of software is a program's, 読み込み, as writing is 書き込み.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "reading" &&
                 (software_ || technical_ || computing_) && !legal_)
            sense = "読み込み";
        // (So is a program's printing, its output: "stack trace printing", 出力; a press's
        // printing is 印刷.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "printing" &&
                 (software_ || technical_ || computing_) && !legal_ &&
                 std::none_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"printer", "printers", "paper", "display", "page", "pages",
                                             "typeset", "press", "book", "books"});
                 }))
            sense = "出力";
        // (A job that a program runs, in parallel, in a queue, is a computer's, ジョブ; a
        // person's job, or one done well, is 仕事.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "job" && !legal_ &&
                 (i == 0 || !isOneOf(norm(static_cast<size_t>(i) - 1),
                                     {"good", "great", "excellent", "fine", "full-time",
                                      "part-time", "dream"})) &&
                 (software_ || technical_ || computing_ ||
                  std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                      return isOneOf(t.norm, {"run", "runs", "running", "ran", "parallel",
                                              "simultaneously", "queue", "queued", "scheduler",
                                              "batch", "spawn", "spawned", "cpu", "cpus"});
                  })))
            sense = "ジョブ";
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "building" && software_ &&
                 !legal_ && (i == 0 || !isDeterminer(static_cast<size_t>(i) - 1)))
            sense = "ビルド";
        // (What triggers a script starts it, 起動する: "the postinst call may trigger the
        // install scripts".)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "trigger" && [&] {
                     for (size_t k = static_cast<size_t>(i) + 1; k < static_cast<size_t>(i) + 5 && at(k) &&
                                                                 !isPunct(k);
                          ++k)
                         if (isOneOf(norm(k), {"script", "scripts", "hook", "hooks", "job", "jobs",
                                               "build", "builds"}))
                             return true;
                     return false;
                 }())
            sense = "起動する";
        // (A simple system, format or algorithm is plain in its make-up, 単純な; a simple way
        // or call is easy, 簡単な.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "simple" && [&] {
                     for (size_t k = static_cast<size_t>(i) + 1; k < static_cast<size_t>(i) + 5 && at(k) &&
                                                                 isNounLike(k) && !isPrep(k);
                          ++k)
                         if (isOneOf(norm(k), {"system", "systems", "format", "formats", "design",
                                               "structure", "algorithm", "algorithms", "model",
                                               "make", "protocol", "text"}))
                             return true;
                     return false;
                 }())
            sense = "単純な";
        // (A standard an ISO-like body issues is a 規格: "the ISO standards", ISO規格; a
        // language's stays 標準, POSIX標準.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "standard" && i > 0 &&
                 isOneOf(norm(static_cast<size_t>(i) - 1), {"iso", "ansi", "iec", "ieee", "jis", "din"}))
            sense = "規格";
        // (The preferences of APT are the priorities it pins packages with, 優先設定.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "preferences" &&
                 std::any_of(toks_.begin(), toks_.end(),
                             [](const Token& t) { return isOneOf(t.norm, {"apt", "apt's"}); }))
            sense = "優先設定";
        // (What is known to someone is known by them, 知られている: "not generally known to
        // the configure script"; a known thing before its noun is 既知の.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "known" && i > 0 &&
                 norm(static_cast<size_t>(i) + 1) == "to" &&
                 !reading(static_cast<size_t>(i) + 2, WordClass::Verb) &&
                 (isBe(norm(static_cast<size_t>(i) - 1)) || isAdverb(static_cast<size_t>(i) - 1)))
            sense = "知られている";
        // (What a program reads is read in, 読み込まれる: "characters are read from standard
        // input", "the arguments are read in the same order".)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "read" && !legal_ && i > 0 &&
                 norm(static_cast<size_t>(i)) == "read" &&
                 (isBe(norm(static_cast<size_t>(i) - 1)) ||
                  (i > 1 && isBe(norm(static_cast<size_t>(i) - 2)) &&
                   isAdverb(static_cast<size_t>(i) - 1) && !isNounLike(static_cast<size_t>(i) - 1))))
            sense = "読み込む";
        // (What is made available is provided, 提供される; what a licence says must be made
        // available it asks to be made usable, 利用できるようにしなければならない.)
        else if (rd->wordClass == WordClass::Verb && rd->lemma == "make available" && i >= 2 &&
                 norm(static_cast<size_t>(i) - 1) == "be" &&
                 (isOneOf(norm(static_cast<size_t>(i) - 2), {"must", "shall", "should"}) ||
                  (i >= 3 && isAdverb(static_cast<size_t>(i) - 2) &&
                   isOneOf(norm(static_cast<size_t>(i) - 3), {"must", "shall", "should"}))))
            sense = "利用できるようにする";
        // (A space between things or a single one is a blank character, 空白: "no space
        // between the integer and the suffix", "a checksum, a space, ..."; enough space is
        // room to store things, 領域.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "space" && !legal_ &&
                 norm(static_cast<size_t>(i)) == "space" &&
                 (norm(static_cast<size_t>(i) + 1) == "between" ||
                  (i > 0 && isOneOf(norm(static_cast<size_t>(i) - 1), {"a", "no", "single", "one"}) &&
                   !isOneOf(norm(static_cast<size_t>(i) + 1), {"to", "for", "left", "available", "on", "in"}))))
            sense = "空白";
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "space" && !legal_ && i > 0 &&
                 isOneOf(norm(static_cast<size_t>(i) - 1), {"enough", "sufficient", "more", "less", "much", "buffer"}))
            sense = "領域";
        // (What a program's own distribution holds is the files it ships as, 配布物: "the flex
        // distribution", "the machine-readable distribution"; a system's is a distribution of
        // packages, "the unstable distribution"; such or further distribution is the act, 配布.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "distribution" && !legal_ &&
                 norm(static_cast<size_t>(i)) == "distribution" && i > 0 &&
                 isOneOf(norm(static_cast<size_t>(i) - 1), {"such", "further", "for"}))
            sense = "配布";
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "distribution" && !legal_ &&
                 norm(static_cast<size_t>(i)) == "distribution" && i > 1 &&
                 norm(static_cast<size_t>(i) - 2) == "the" &&
                 (norm(static_cast<size_t>(i) - 1) == "machine-readable" ||
                  (!known(static_cast<size_t>(i) - 1) &&
                   toks_[static_cast<size_t>(i) - 1].kind == TokenKind::Word &&
                   !isOneOf(norm(static_cast<size_t>(i) - 1),
                            {"stable", "unstable", "testing", "oldstable", "experimental",
                             "debian", "ubuntu", "linux", "sid"}))))
            sense = "配布物";
        // (A fast thing of software, before its noun or fast enough, is 高速な: "an extremely
        // fast decoder", "fast enough that ..."; faster stays より速く.)
        else if (rd->wordClass == WordClass::Adjective && rd->lemma == "fast" &&
                 norm(static_cast<size_t>(i)) == "fast" &&
                 (norm(static_cast<size_t>(i) + 1) == "enough" ||
                  (isNounLike(static_cast<size_t>(i) + 1) && !isPrep(static_cast<size_t>(i) + 1))))
            sense = "高速な";
        // (A capability a process or a thread holds, drops or regains is one of the kernel's
        // privileges, ケーパビリティ: "the CAP_SYS_NICE capability", "drop a capability from the
        // bounding set"; what a program or the hardware can do is a feature, 機能.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "capability" && !legal_ &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return t.norm.rfind("CAP_", 0) == 0 || t.norm.rfind("cap_", 0) == 0 ||
                            isOneOf(t.norm, {"drop", "drops", "dropped", "dropping", "regain",
                                             "regains", "regaining", "bounding", "inheritable",
                                             "ambient", "setns", "uid", "gid", "thread",
                                             "threads", "privilege", "privileges"});
                 }))
            sense = "ケーパビリティ";
        // (A task the kernel schedules, runs as threads or kills is one of its processes,
        // タスク: "which task to kill", "depending on thread usage"; other work to be done is
        // a 作業.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "task" && !legal_ &&
                 std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                     return isOneOf(t.norm, {"thread", "threads", "pid", "pids", "tid", "kill",
                                             "kills", "killed", "killing", "oom", "badness",
                                             "scheduler", "scheduling", "cpu", "cpus",
                                             "affinity"});
                 }))
            sense = "タスク";
        // (The usage of a resource, memory, RAM, swap or a disk, is how much of it is taken,
        // 使用量: "RAM usage", "the current memory and swap usage"; a command's usage is how
        // to use it, 使い方.)
        else if (rd->wordClass == WordClass::Noun && rd->lemma == "usage" && i > 0 && [&] {
                     const auto resource = [](std::string_view w) {
                         return isOneOf(w, {"ram", "memory", "swap", "cpu", "disk", "space",
                                            "resource", "resources", "bandwidth", "network",
                                            "heap", "stack", "power"});
                     };
                     const size_t k = static_cast<size_t>(i);
                     return resource(norm(k - 1)) ||
                            (k > 2 && isOneOf(norm(k - 1), {"and", "or"}) && resource(norm(k - 2)));
                 }())
            sense = "使用量";
        else if (technical_ && !legal_) sense = technicalSense(rd->lemma, rd->wordClass);
        // (What the running prose of a README or a guide uses is 使う too; a licence's, a
        // notice's that grants or asks for credit, and a short help text's or message's,
        // 使用する. A shorter sentence that tells the reader to use a thing, or what one can
        // or must use, says 使う as well.)
        else if (!legal_ &&
                 (n() >= 12 ||
                  (n() >= 8 && (i == 0 || isOneOf(norm(static_cast<size_t>(i) - 1),
                                                  {"to", "can", "must", "should"})))) &&
                 rd->wordClass == WordClass::Verb &&
                 rd->lemma == "use" && !grantsOrCredits())
            sense = "使う";
        if (sense) prefer(sense);
        // "the resulting font": what comes out of the work done, 結果の; a licence's
        // "resulting litigation" keeps what arises from it.
        if (rd->lemma == "resulting" && rd->wordClass == WordClass::Adjective && i > 0 &&
            !legal_ && norm(static_cast<size_t>(i) - 1) == "the") {
            prefer("結果の");
        }
        // What may be left out of what one writes is optional as omissible (省略可能な引数,
        // メッセージの部分は省略可能です); a part of a build or an installation one may go
        // without is optional as a choice (ライブラリは任意です).
        if (rd->lemma == "optional" && rd->wordClass == WordClass::Adjective && i > 0) {
            const size_t k = static_cast<size_t>(i);
            const std::string& of = isBe(norm(k - 1)) && k >= 2 ? norm(k - 2) : norm(k + 1);
            if (isOneOf(of, {"library", "libraries", "package", "packages", "dependency",
                             "dependencies", "feature", "features", "component", "components",
                             "module", "modules", "tool", "tools", "support", "plugin",
                             "plugins", "extension", "extensions"})) {
                prefer("任意の");
            }
        }
        // "software and other kinds of works", "GPGME or other parsers": other closing a list
        // is the rest of that kind, その他の.
        if (rd->lemma == "other" && i > 0 && isOneOf(norm(static_cast<size_t>(i) - 1), {"and", "or"}) &&
            !w.candidates.empty() && w.candidates.front() == "他の") {
            w.candidates.insert(w.candidates.begin() + 1, "その他の");
            w.chosen = 1;
        }
        // "owned by user news and group mail": one of the system's own accounts named right
        // after "user" or "group", closing the phrase, is the account's name, kept as written.
        if (rd->wordClass == WordClass::Noun && i >= 1 && !legal_ &&
            isOneOf(norm(static_cast<size_t>(i) - 1), {"user", "group"}) &&
            isOneOf(norm(static_cast<size_t>(i)),
                    {"news", "mail", "games", "staff", "users", "adm", "daemon", "bin", "sys",
                     "nobody", "wheel", "audio", "video", "disk", "backup", "operator", "man",
                     "proxy", "list", "src", "tape", "shadow", "voice", "fax", "root"}) &&
            (i < 2 || !isDeterminer(static_cast<size_t>(i) - 2)) &&
            toks_[i].kind == TokenKind::Word && toks_[i].surface[0] >= 'a' && toks_[i].surface[0] <= 'z' &&
            !(rd->infl & kInflS) &&
            (!at(static_cast<size_t>(i) + 1) || isPunct(static_cast<size_t>(i) + 1) ||
             isOneOf(norm(static_cast<size_t>(i) + 1), {"and", "or"})))
            choose(i, toks_[i].surface);
        // ("It is true that ...": what is so, 本当; a condition or a test is 真.)
        if (rd->wordClass == WordClass::Adjective && rd->lemma == "true" &&
            norm(static_cast<size_t>(i) + 1) == "that" && !w.candidates.empty())
            choose(i, "本当");
        // "Any other exit code will abort": opening the sentence, the others than those just
        // spoken of (それ以外の).
        if (i == 1 && rd->lemma == "other" && norm(0) == "any" && !legal_ && !w.candidates.empty())
            choose(i, "それ以外の");
        auto ov = overrides_.find(i);
        if (ov != overrides_.end() && ov->second >= 0 &&
            ov->second < static_cast<int>(w.candidates.size()))
            w.chosen = ov->second;
        if (w.candidates.empty()) return toks_[i].surface;
        // A name the system dictionary spells as it is written ("Texinfo", "git") keeps the
        // case of the text ("Git") (a user's spelling of a name is the user's). A translation
        // all in capitals ("WE", as a style may render a pronoun) is meant as written.
        const std::string& chosen = w.candidates[w.chosen];
        // (A capital opening the sentence is not the name's: "Ccache reads": ccache.)
        if (w.dictId == kDictSystem && !chosen.empty() && text::isAsciiAlpha(chosen[0]) &&
            (i > 0 || (chosen[0] >= 'A' && chosen[0] <= 'Z')) &&
            std::any_of(chosen.begin(), chosen.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
            text::lower(chosen) == toks_[i].norm)
            return toks_[i].surface;
        return chosen;
    }
    void setClass(int i, WordClass c) {
        if (i >= 0 && r_.words[i].wordClass == WordClass::Unknown) r_.words[i].wordClass = c;
    }
    void emit(std::string text, int word) {
        if (text.empty()) return;
        if (alsoWord_ >= 0) takeAlso(text);
        // Two words kept in Latin letters stay apart ("GNU GPL"), unless the text wrote them
        // together ("100ms": a number and its unit).
        const bool written = !out_.empty() && word > 0 && out_.back().word == word - 1 &&
                             at(static_cast<size_t>(word)) &&
                             toks_[word - 1].end == toks_[word].start &&
                             toks_[word - 1].kind == TokenKind::Number;
        if (!out_.empty() && isAsciiWordChar(out_.back().text.back()) && isAsciiWordChar(text[0]) &&
            !written)
            out_.push_back(Term{" ", -1});
        // So do two tokens of a command in quotes that the text set apart: the command line
        // is kept whole ("grep --help", "ls -l /tmp"), not run together.
        else if (!out_.empty() && keptApart(out_.back(), text, word))
            out_.push_back(Term{" ", -1});
        // Join two katakana runs of one name with a middle dot when asked.
        if (nakaguro_ && word >= 0 && !out_.empty() && out_.back().word >= 0 &&
            isKatakanaTerm(out_.back().text) && isKatakanaTerm(text))
            out_.push_back(Term{"・", -1});
        out_.push_back(Term{std::move(text), word});
    }
    // "N is more than the screen size", "the size is less than the limit": a quantity
    // compared (a letter standing for one, or a noun of size, number or length).
    bool measuredAt(const Clause& c, size_t thanObject) const {
        auto measure = [&](size_t k) {
            return isOneOf(norm(k), {"size", "number", "value", "length", "limit", "count",
                                     "amount", "width", "height", "total", "maximum",
                                     "minimum", "depth", "level", "time", "timeout"});
        };
        if (c.subject && c.subject->head >= 0) {
            const size_t h = static_cast<size_t>(c.subject->head);
            if (toks_[h].surface.size() == 1 || measure(h)) return true;
        }
        for (size_t k = thanObject; at(k) && k < thanObject + 5 && !isPunct(k); ++k)
            if (measure(k)) return true;
        return false;
    }
    // The last word of a noun phrase with the phrases joined to it ("users and groups").
    static int phraseEnd(const NounPhrase& np) {
        int end = np.last;
        for (const NounPhrase* q = np.next.get(); q; q = q->next.get())
            end = std::max(end, q->last);
        return end;
    }
    // A verb in its dictionary form (ends in the u-row: 出力する, 読む), which takes the past.
    static bool endsWithDictionaryForm(const std::string& t) {
        for (const char* u : {"う", "く", "ぐ", "す", "つ", "ぬ", "ぶ", "む", "る"})
            if (endsWith(t, u)) return true;
        return false;
    }
    // "a tool for creating packages": an act's purpose is ための after the verb itself
    // (作成するためのツール), not ことのための.
    void purposeOfAct(const NounPhrase& object, std::string& particle, int prep) {
        if (object.gerund && object.howWord < 0 && object.whatWord < 0 && !out_.empty() &&
            out_.back().text == "こと" && out_.back().word < 0 &&
            (particle == "のための" || particle == "のために")) {
            out_.pop_back();
            particle = particle.substr(3);
            // ("used for allowing processes to speak to ...": what is brought about, 通信できる
            // ようにするために.)
            if (object.gerund->enables && object.gerund->vg.verb >= 0 &&
                reading(static_cast<size_t>(object.gerund->vg.verb), WordClass::Verb) &&
                isOneOf(reading(static_cast<size_t>(object.gerund->vg.verb), WordClass::Verb)->lemma,
                        {"allow", "enable", "let", "permit"}))
                particle = "ようにする" + particle;
        }
        // ("during parsing": while it is done, 解析する間に.)
        if (object.gerund && object.howWord < 0 && object.whatWord < 0 && !out_.empty() &&
            out_.back().text == "こと" && out_.back().word < 0 &&
            text::startsWith(particle, "の間")) {
            out_.pop_back();
            particle = particle.substr(3);
        }
        // ("rather than overwriting it": the act given up, 上書きするのではなく.)
        if (object.gerund && object.howWord < 0 && object.whatWord < 0 && out_.size() > 1 &&
            out_.back().text == "こと" && out_.back().word < 0 && particle == "ではなく" &&
            norm(static_cast<size_t>(prep)) == "rather than") {
            out_.back().text = "の";
            return;
        }
        // ("instead of overwriting it", "before sending it", "after printing it": the act
        // itself is what the phrase is set against, 上書きする代わりに, 送る前に, and what
        // comes after it is done, 出力した後に.)
        if (object.gerund && object.howWord < 0 && object.whatWord < 0 && out_.size() > 1 &&
            out_.back().text == "こと" && out_.back().word < 0 &&
            isOneOf(particle, {"の代わりに", "の前に", "の後に", "の後で"})) {
            const Term& verb = out_[out_.size() - 2];
            const bool after = text::startsWith(particle, "の後");
            if (after && (verb.word < 0 || !endsWithDictionaryForm(verb.text))) return;
            out_.pop_back();
            particle = choose(prep, particle.substr(3));
            // ("after first printing its contents": done first, then the rest, まず…出力して
            // から.)
            Term* first = nullptr;
            for (size_t k = out_.size() - 1; after && k-- > 0;) {
                if (out_[k].word >= 0 && out_[k].word <= prep) break;
                if (out_[k].word >= 0 && norm(static_cast<size_t>(out_[k].word)) == "first" &&
                    (out_[k].text == "最初に" || out_[k].text == "まず") &&
                    !overrides_.count(out_[k].word)) {
                    first = &out_[k];
                    break;
                }
            }
            if (first) {
                first->text = choose(first->word, "まず");
                out_.back().text =
                    ja::teForm(out_.back().text, predType(out_.back().text), false).text();
                particle = choose(prep, "から");
            } else if (after) {
                ja::Form past;
                past.past = true;
                out_.back().text =
                    ja::finite(out_.back().text, predType(out_.back().text), past).text();
            }
        }
    }
    void emitParticle(std::string_view text) {
        if (text.empty()) return;
        std::string t(text);
        if (alsoWord_ >= 0) takeAlso(t);
        out_.push_back(Term{std::move(t), -1});
    }
    // "too" after a phrase: は/が/を give way to も, other case particles take it after them
    // (にも, からも); any other word first gets も of its own, so "too" is never lost.
    void takeAlso(std::string& text) {
        int w = alsoWord_;
        alsoWord_ = -1;
        if (text == "は" || text == "が" || text == "を") {
            text = "も";
            return;
        }
        if (text == "に" || text == "で" || text == "から" || text == "へ" || text == "と" ||
            text == "には" || text == "では" || text == "まで" ||
            // (について, に対して, として: いかなる損害についても)
            (text.size() > 3 && text.compare(text.size() - 3, 3, "て") == 0)) {
            text += "も";
            return;
        }
        out_.push_back(Term{"も", w});
    }
    // Katakana, kanji, Latin letters and digits only: a word that joins a compound noun.
    static bool isCompoundPart(const std::string& s) {
        std::u32string u = text::toU32(s);
        if (u.empty()) return false;
        for (char32_t c : u)
            if (c >= 0x3040 && c <= 0x309F) return false;
        return true;
    }
    // Katakana or Latin letters: a loanword or a name as written.
    static bool hasLoanwordPart(const std::string& s) {
        for (char32_t c : text::toU32(s))
            if ((c >= 0x30A0 && c <= 0x30FF) || (c < 0x80 && text::isAsciiAlpha(static_cast<char>(c))))
                return true;
        return false;
    }
    static bool isAsciiWordChar(char c) { return text::isAsciiAlpha(c) || text::isAsciiDigit(c); }
    bool keptApart(const Term& last, const std::string& text, int word) const {
        if (word <= 0 || last.word != word - 1 || static_cast<size_t>(word) >= n()) return false;
        const Token& before = toks_[static_cast<size_t>(word) - 1];
        const Token& self = toks_[static_cast<size_t>(word)];
        // (An option after a command kept as written belongs to its command line: "cat -v",
        // "git rebase --continue".)
        if (self.kind == TokenKind::Other && self.surface.size() > 1 && self.surface[0] == '-' &&
            before.kind != TokenKind::Punct && before.end < self.start &&
            last.text == before.surface && text == self.surface)
            return true;
        // (So does a placeholder in angle brackets after a word kept as written: "git worktree
        // add <path>", "--upload-file <file>".)
        if (self.kind == TokenKind::Other && self.surface.size() > 2 && self.surface[0] == '<' &&
            self.surface.back() == '>' && before.kind != TokenKind::Punct &&
            before.end < self.start && last.text == before.surface && text == self.surface)
            return true;
        // (And so does a path after one: "git worktree add ../hotfix", "cd /tmp".)
        if (self.kind == TokenKind::Other && self.surface.size() > 1 &&
            (self.surface[0] == '/' || self.surface.starts_with("./") ||
             self.surface.starts_with("../") || self.surface.starts_with("~/")) &&
            before.kind != TokenKind::Punct && before.end < self.start &&
            last.text == before.surface && text == self.surface)
            return true;
        auto quote = quotedNames_.upper_bound(word - 1);
        if (quote == quotedNames_.begin() || (--quote)->second <= word) return false;
        return before.end < self.start && before.kind != TokenKind::Punct &&
               self.kind != TokenKind::Punct && last.text == before.surface && text == self.surface;
    }
    static bool isKatakanaTerm(const std::string& s) {
        std::u32string u = text::toU32(s);
        if (u.empty()) return false;
        for (char32_t c : u)
            if (!(c >= 0x30A0 && c <= 0x30FF)) return false;
        return true;
    }
    // A word kept in the original: names, unknown words, symbols.
    std::string keptText(int i) {
        std::string s = toks_[i].surface;
        // ("Less does not ...": the program's name is in lower case, whatever capital the
        // sentence gave it.)
        if (i == 0 && isOneOf(norm(0), {"less", "more"})) s = norm(0);
        // ("FILE(s)" names the placeholder FILE, one or several: FILE)
        for (std::string_view plural : {"(s)", "(es)", "(ies)"})
            if (s.size() > plural.size() + 1 && endsWith(s, plural) && isAllCaps(static_cast<size_t>(i))) {
                s.resize(s.size() - plural.size());
                break;
            }
        // ("the PIDs", "all FIFOs": an abbreviation in capitals with a plural s is said without
        // it, as Japanese counts no nouns: PID, FIFO.)
        if (s.size() >= 3 && s.back() == 's' && toks_[i].kind == TokenKind::Word && !known(i) &&
            std::all_of(s.begin(), s.end() - 1, [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            }) && s[0] >= 'A' && s[0] <= 'Z')
            s.pop_back();
        auto choice = opt_.choices.find("alphabet");
        if (choice != opt_.choices.end() && isFullWidth(choice->second)) s = toFullWidth(s);
        return s;
    }
    static bool isFullWidth(const std::string& sample) {
        for (char32_t c : text::toU32(sample))
            if (c >= 0xFF01 && c <= 0xFF5E) return true;
        return false;
    }
    static std::string toFullWidth(const std::string& s) {
        std::string out;
        for (char32_t c : text::toU32(s))
            text::append(out, c > 0x20 && c < 0x7F ? c - 0x21 + 0xFF01 : c);
        return out;
    }
    std::string numberText(int i) {
        std::string digits;
        int v = numberWordValue(norm(i));
        if (v >= 0)
            digits = std::to_string(v);
        else
            digits = toks_[i].norm;
        // A number spelled in words is written the Japanese way in ten thousands: 2万.
        const bool spelled = !toks_[i].surface.empty() && text::isAsciiAlpha(toks_[i].surface[0]);
        long value = spelled ? numberValue(i) : 0;
        if (spelled && value >= 10000 && value % 10000 == 0)
            return numberText(std::to_string(value / 10000)) + "万";
        return numberText(digits);
    }
    // "twice", "half", "three times": how many times over a thing is (2倍, 半分, 3倍).
    std::string timesText(int i) {
        setClass(i, WordClass::Number);
        const std::string& t = norm(static_cast<size_t>(i));
        return t == "twice" ? "2倍" : t == "half" ? "半分" : numberText(i) + "倍";
    }
    // That said for a count grading an amount or a comparative, its "times" traced to the 倍
    // (3倍のメモリ, 3倍速い).
    void emitTimes(int i) {
        emit(timesText(i), i);
        if (norm(static_cast<size_t>(i) + 1) != "times") return;
        setClass(i + 1, WordClass::Noun);
        translation(i + 1, WordClass::Noun);
        choose(i + 1, "倍");
    }
    std::string numberText(const std::string& digits) const {
        auto choice = opt_.choices.find("number");
        if (choice != opt_.choices.end()) {
            if (isFullWidth(choice->second)) return toFullWidth(digits);
            if (choice->second.find("一") != std::string::npos ||
                choice->second.find("二") != std::string::npos)
                return kanjiDigits(digits);
        }
        return digits;
    }
    static std::string kanjiDigits(const std::string& d) {
        static const char* k[] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
        std::string out;
        for (char c : d) out += (c >= '0' && c <= '9') ? k[c - '0'] : std::string(1, c);
        return out;
    }
    long numberValue(int i) const {
        int v = numberWordValue(norm(i));
        if (v >= 0) return v;
        try {
            return std::stol(toks_[i].norm);
        } catch (...) {
            return -1;
        }
    }

    int newNode(NodeCode code, int parent, int first) {
        r_.nodes.push_back(Node{static_cast<int>(code), parent, first, first});
        return static_cast<int>(r_.nodes.size()) - 1;
    }
    void closeNode(int node, int last) {
        if (node < 0) return;
        Node& nd = r_.nodes[node];
        nd.lastWord = std::max(nd.firstWord, last);
        for (int i = nd.firstWord; i <= nd.lastWord && i < static_cast<int>(r_.words.size()); ++i)
            if (r_.words[i].node < 0 || isInside(r_.words[i].node, node))
                r_.words[i].node = r_.words[i].node < 0 ? node : r_.words[i].node;
    }
    // Forgets the nodes of an analysis that was given up, and the words' links to them.
    void dropNodesFrom(size_t mark) {
        r_.nodes.resize(mark);
        for (auto& w : r_.words)
            if (w.node >= static_cast<int>(mark)) w.node = -1;
    }
    bool isInside(int inner, int outer) const {
        for (int k = inner; k >= 0; k = r_.nodes[k].parent)
            if (k == outer) return true;
        return false;
    }

    // An enumeration label in parentheses at the parse position, "(a)", "(ii)", "(3)": kept as
    // written. False when there is none.
    bool emitEnumerationLabel() {
        if (bareLabelAt(p_)) {
            setClass(static_cast<int>(p_), WordClass::Symbol);
            emit(keptText(static_cast<int>(p_)), static_cast<int>(p_));
            emit("）", static_cast<int>(p_ + 1));
            p_ += 2;
            return true;
        }
        if (!labelAt(p_)) return false;
        emitLabel(static_cast<int>(p_));
        p_ += 3;
        return true;
    }
    // "-c, --create Create a new archive.": the option names opening an item of an option
    // list, before the capitalised verb of its description. The position after them; 0 when
    // the sentence opens otherwise.
    bool isOptionName(size_t k) const {
        return at(k) && toks_[k].surface.size() > 1 && toks_[k].surface[0] == '-' &&
               (toks_[k].kind == TokenKind::Other ||
                // ("-1, --fast": a digit's option before the next name.)
                (toks_[k].kind == TokenKind::Number && norm(k + 1) == ","));
    }
    // After an option's name, the placeholder of its argument: "-i[SUFFIX]", "--output <file>".
    // The position after it (k when there is none).
    size_t optionArgumentEnd(size_t k) const {
        // ("--upload-file <file>": a placeholder in angle brackets is one word)
        if (at(k) && toks_[k].kind == TokenKind::Other && toks_[k].surface.size() > 2 &&
            toks_[k].surface.front() == '<' && toks_[k].surface.back() == '>')
            return k + 1;
        const std::string close = norm(k) == "[" ? "]" : norm(k) == "<" ? ">" : "";
        if (close.empty()) return k;
        for (size_t e = k + 1; at(e) && e < k + 5; ++e)
            if (norm(e) == close) return e + 1;
        return k;
    }
    // The names of an option opening the sentence end right before i.
    bool afterOptionNames(size_t i) const {
        if (i == 0) return false;
        size_t k = 0;
        while (k < i && (isOptionName(k) || (k > 0 && norm(k) == ","))) {
            k = isOptionName(k) ? optionArgumentEnd(k + 1) : k + 1;
        }
        return k == i && norm(i - 1) != ",";
    }
    // "-c, --create Create a new archive.": the option names opening an item of an option
    // list, before the verb of its description. The position after them; 0 when the
    // sentence opens otherwise.
    size_t optionNamesEnd(size_t i) const {
        if (i != 0) return 0;
        size_t k = i;
        while (at(k) && (isOptionName(k) || (k > i && norm(k) == ",")))
            k = isOptionName(k) ? optionArgumentEnd(k + 1) : k + 1;
        if (k == i || norm(k - 1) == "," || !at(k)) return 0;
        // ("-0, --null  items are separated by a null", "-z  line delimiter is NUL": a
        // description that is a statement of its own, its subject a noun before be.)
        if (reading(k, WordClass::Noun) && (!verbReading(k) || isNounLike(k + 1)) &&
            !isCapitalised(k) && !isDeterminer(k)) {
            for (size_t e = k + 1; at(e) && e < k + 6; ++e) {
                if (isOneOf(norm(e), {"are", "is"})) return k;
                if (isPunct(e) || !(isPrep(e) || isNounLike(e) || isDeterminer(e))) break;
            }
        }
        // ("-q, --quiet  never print headers", "-d, --repeated  only print duplicate lines":
        // an adverb before the description's verb.)
        if (isOneOf(norm(k), {"never", "always", "only", "also", "just"}) &&
            verbReading(k + 1) && verbReading(k + 1)->infl == kInflNone && !isNounOnly(k + 1) &&
            !isCapitalised(k))
            return k;
        // ("-c, --no-create  do not create any files")
        if (isDo(norm(k)) && norm(k + 1) == "not") {
            const size_t v = isAdverb(k + 2) && !verbReading(k + 2) ? k + 3 : k + 2;
            if (verbReading(v) && verbReading(v)->infl == kInflNone) return k;
        }
        // ("--help  display this help and exit": in lower case the verb's base form, not a
        // verb the option is the subject of, "--force overrides the check".)
        if (verbReading(k) &&
            (isCapitalised(k) ? (verbReading(k)->infl & ~kInflS) == 0
                              : !(verbReading(k)->infl != kInflNone || isNounOnly(k) ||
                                  isFunctionWord(k) || isBe(norm(k)) || isModal(norm(k)) ||
                                  isHave(norm(k)) || isDo(norm(k)) || norm(k) == "like")))
            return k;
        return optionPhraseAt(k) ? k : 0;
    }
    // "-s, --silent  Silent mode", "-v, --verbose  verbose mode": a description that is a
    // noun phrase, with no verb the option could be the subject of ("--force option", "-v
    // prints ...", "--all is ...").
    bool optionPhraseAt(size_t k) const {
        if (verbReading(k) || !(has(k, WordClass::Adjective) || has(k, WordClass::Noun)) ||
            isFunctionWord(k) ||
            isOneOf(norm(k), {"option", "options", "flag", "flags", "switch", "argument",
                              "arguments", "parameter"}))
            return false;
        for (size_t e = k; at(e); ++e)
            if (isBe(norm(e)) || isModal(norm(e)) || isHave(norm(e)) || isDo(norm(e)) ||
                (reading(e, WordClass::Verb, kInflS) && !has(e, WordClass::Noun)))
                return false;
        return true;
    }
    bool emitOptionNames() {
        const size_t e = optionNamesEnd(p_);
        if (e == 0) return false;
        for (size_t k = p_; k < e; ++k) {
            const int t = static_cast<int>(k);
            setClass(t, norm(k) == "," ? WordClass::Punctuation : WordClass::Symbol);
            emit(norm(k) == "," ? std::string("、") : keptText(t), t);
        }
        emitParticle("：");
        p_ = e;
        optionDescription_ = true;
        return true;
    }
    bool labelAt(size_t i) const {
        return norm(i) == "(" && norm(i + 2) == ")" && isEnumerationLabel(i + 1);
    }
    // "a) Convey ...": a label with its closing bracket alone, opening the sentence.
    bool bareLabelAt(size_t i) const {
        return i == 0 && norm(i + 1) == ")" && isEnumerationLabel(i) && at(i + 2);
    }
    // The word right after an enumeration label starts its item as a sentence does.
    bool afterEnumerationLabel(size_t i) const {
        return i >= 2 && norm(i - 1) == ")" &&
               ((i >= 3 && labelAt(i - 3)) || bareLabelAt(i - 2));
    }
    void emitLabel(int open) {
        emit("（", open);
        setClass(open + 1, WordClass::Symbol);
        emit(keptText(open + 1), open + 1);
        emit("）", open + 2);
    }

    // --- parsing -----------------------------------------------------------------------
    NounPhrase parseNp(int parent, bool inSubject);
    void parseNpCore(NounPhrase& np);
    void parseToo(NounPhrase& np);
    bool parseRelative(NounPhrase& np, int parent);
    std::unique_ptr<Clause> parseThanClause(int parent);
    void genThanClause(const Clause& c, int thanWord);
    bool compoundHead(const NounPhrase& np, size_t i) const;
    bool postAdjectiveAt(size_t i) const;
    // An act named by its noun ("interpretation", "use", "access"), with no phrase but of
    // what it acts on: its doer may follow after by.
    bool actByItsDoer(const NounPhrase& np) const {
        if (np.head < 0 || np.pronoun || toks_[static_cast<size_t>(np.head)].kind != TokenKind::Word)
            return false;
        for (const auto& pp : np.pps)
            if (norm(static_cast<size_t>(pp.prep)) != "of") return false;
        const std::string& h = norm(static_cast<size_t>(np.head));
        return endsWith(h, "tion") || endsWith(h, "sion") || endsWith(h, "ment") ||
               isOneOf(h, {"use", "access", "handling", "processing"});
    }
    // A noun of what acts, a program or a person, after by and its determiner (an adjective
    // between): "by the shell", "by other users".
    bool doerNounAt(size_t i) const {
        if (at(i) && isAdjective(i) && !isNounLike(i)) ++i;
        return at(i) && isOneOf(norm(i), {"shell", "kernel", "compiler", "program", "programs",
                                          "process", "processes", "application", "applications",
                                          "user", "users", "server", "client", "administrator"});
    }
    // "read-only" after a verb: the state a thing is mounted, opened or used in.
    bool usedInState(size_t i) const {
        return isOneOf(norm(i), {"read-only", "readonly", "writable", "writeable"}) &&
               has(i, WordClass::Adjective);
    }
    // "none of -a nor -b": neither of the things named (AもBも…ない).
    bool noneOfNorAt(size_t i) const {
        if (norm(i) != "none" || norm(i + 1) != "of" || !canStartNp(i + 2)) return false;
        for (size_t j = i + 3; at(j) && j < i + 8 && !isPunct(j); ++j)
            if (norm(j) == "nor") return canStartNp(j + 1);
        return false;
    }
    bool deniedAny(const NounPhrase& np) const;
    bool noBefore(size_t first) const;
    bool deniedBefore(size_t first) const;
    bool midwayPrep(const NounPhrase::Pp& pp) const {
        return norm(static_cast<size_t>(pp.prep)) == "in the process of";
    }
    // "Include protocol headers in the output": what one includes in a thing one puts in it
    // (出力に…を含める), no holding.
    bool includedIn(size_t i) const {
        if (!isOneOf(norm(i), {"include", "includes"}) || (i > 0 && isBe(norm(i - 1)))) return false;
        for (size_t k = i + 1; at(k) && k < i + 10; ++k) {
            if (isPunct(k) || isOneOf(norm(k), {"that", "which", "when", "if", "and", "or"}))
                return false;
            if (isOneOf(norm(k), {"in", "into"}))
                return k > i + 1 && isDeterminer(k + 1) &&
                       !isOneOf(norm(k + 1), {"which", "what", "whose"});
        }
        return false;
    }
    // "The group is in automatic mode": the mode or state a thing is in is what it is
    // (自動モードです), no place.
    // "due to the disk being full", "in case of the limit being reached": a phrase of cause
    // or case whose object may be a thing and what it is or has done, one act.
    bool causeOrCaseAt(size_t w) const {
        return isOneOf(norm(w), {"due to", "because of", "owing to", "in case of"});
    }
    // The act of such a phrase with its own subject (ディスクがいっぱいであるため).
    bool actOfCauseOrCase(const NounPhrase& np) const {
        return np.gerund && np.gerund->subject && np.first > 0 &&
               causeOrCaseAt(static_cast<size_t>(np.first) - 1);
    }
    bool causePrep(const NounPhrase::Pp& pp) const {
        return isOneOf(norm(static_cast<size_t>(pp.prep)), {"due to", "because of", "owing to"});
    }
    const NounPhrase::Pp* modeOfBe(const Clause& c) const {
        if (!c.vg.copula || c.complementNp || !c.complementAdj.empty() || c.pps.size() != 1 ||
            c.kind != ClauseKind::Statement)
            return nullptr;
        const NounPhrase::Pp& pp = c.pps.front();
        if (pp.fronted || pp.conj >= 0 || pp.object.head < 0 || pp.object.next ||
            overrides_.count(pp.prep))
            return nullptr;
        // ("are of the same type", "must be of the form KEY=VALUE": the kind a thing is of is
        // what it is, 同じ種類です, KEY=VALUEの形式でなければなりません; not a thing's worth,
        // "of interest", "of little use".)
        if (norm(static_cast<size_t>(pp.prep)) == "of") {
            const auto kind = [&](int w) {
                const std::string& l = r_.words[w].lemma.empty() ? norm(static_cast<size_t>(w))
                                                                 : r_.words[w].lemma;
                return isOneOf(l.substr(l.rfind(' ') == std::string::npos ? 0 : l.rfind(' ') + 1),
                               {"type", "kind", "sort", "form", "format", "size", "length",
                                "version", "class", "shape", "order", "style", "width", "depth",
                                "category", "structure", "syntax", "origin", "release"});
            };
            // ("of type int": the kind said before the name of it.)
            return kind(pp.object.head) ||
                           (pp.object.nounMods.size() == 1 && kind(pp.object.nounMods[0]))
                       ? &pp
                       : nullptr;
        }
        if (c.vg.modal >= 0) return nullptr;
        // ("is in the process of restarting": the act it is midway through, 再開の途中です)
        if (midwayPrep(pp)) return c.adverbs.empty() ? &pp : nullptr;
        // ("it is due to a memory limit": the cause is what it is, メモリ制限のためです, no
        // place it is in.)
        if (causePrep(pp)) return &pp;
        if (norm(static_cast<size_t>(pp.prep)) != "in") return nullptr;
        const std::string& l = r_.words[pp.object.head].lemma.empty()
                                   ? norm(static_cast<size_t>(pp.object.head))
                                   : r_.words[pp.object.head].lemma;
        const std::string last = l.substr(l.rfind(' ') == std::string::npos ? 0 : l.rfind(' ') + 1);
        return isOneOf(last, {"mode", "state"}) ? &pp : nullptr;
    }
    // "if -k is not present too", "the file is large too": a "too" closing a clause of be
    // with no object is said of its subject (-kも存在しない).
    int subjectToo(const Clause& c) const {
        // (after a phrase, "mandatory for short options too", the phrase takes it: にも)
        if (!c.subject || c.subject->head < 0 || c.subject->too >= 0 || c.object ||
            c.vg.verb >= 0 || !c.vg.copula || c.kind != ClauseKind::Statement || !c.pps.empty())
            return -1;
        for (int a : c.adverbs)
            if (a >= 0 && norm(static_cast<size_t>(a)) == "too" && a == c.last &&
                !overrides_.count(a) && choiceFor("too", "", "").empty())
                return a;
        return -1;
    }
    // An option named as written ("-p", "--color=auto") or a noun of one ("the -p flag").
    bool optionLike(const NounPhrase& np) const {
        if (np.head < 0) return false;
        const Token& t = toks_[static_cast<size_t>(np.head)];
        if (t.kind == TokenKind::Other && t.surface.size() > 1 && t.surface[0] == '-') return true;
        return isOneOf(norm(static_cast<size_t>(np.head)), {"option", "flag", "switch"});
    }
    // "any" of a manual's sentence of what can or may be done, with nothing denied: any
    // one at all (任意の); a licence's "any" of a use or a copy goes unsaid.
    bool anyOneAllowed(const NounPhrase& np) const {
        // (Not a subject, "Any file ... can be described", nor one a clause describes, nor
        // an act of distributing or using: said plainly.)
        if (legal_ || np.det < 0 || np.next || np.partOf >= 0 || np.pronoun || np.head < 0 ||
            overrides_.count(np.det) || anyOtherCompared(np) || &np == clauseSubject_ ||
            np.relative || np.gerund ||
            isOneOf(norm(static_cast<size_t>(np.head)),
                    {"distribution", "redistribution", "use", "copy", "copies", "modification",
                     "modifications", "purpose", "purposes", "time", "way"}))
            return false;
        for (int a : np.adjectives)
            if (isOneOf(norm(static_cast<size_t>(a)), {"other", "such", "later", "subsequent",
                                                       "further", "additional"}))
                return false;
        bool allowed = false;
        for (size_t k = 0; k < n(); ++k) {
            const std::string& w = norm(k);
            if (isOneOf(w, {"not", "n't", "never", "no", "without", "cannot", "unless", "if"}))
                return false;
            allowed = allowed || isOneOf(w, {"can", "may", "could"});
        }
        return allowed;
    }
    // "copies may be distributed in any medium", "permission to copy in any form": whatever
    // the medium or form the act takes, いかなる媒体でも (not a noun's "redistributions in any
    // form").
    bool anyMedium(const NounPhrase& np) const {
        if (np.det < 0 || np.first < 2 || np.det != np.first || np.next || np.relative ||
            !np.pps.empty() || !np.adjectives.empty() || overrides_.count(np.det) ||
            norm(static_cast<size_t>(np.first) - 1) != "in" ||
            !isOneOf(norm(static_cast<size_t>(np.head)), {"medium", "form"}))
            return false;
        const size_t before = static_cast<size_t>(np.first) - 2;
        // (A licence's "redistributions in any form" are those of every form too, いかなる
        // 形式の再配布.)
        return isPunct(before) || reading(before, WordClass::Verb) != nullptr ||
               (legal_ && isOneOf(norm(before), {"redistribution", "redistributions",
                                                 "distribution", "distributions"}));
    }
    // The "in any form" of a noun: its particle stays (いかなる形式の再配布).
    bool anyMediumOfNoun(const NounPhrase& np) const {
        return anyMedium(np) && !isPunct(static_cast<size_t>(np.first) - 2) &&
               !reading(static_cast<size_t>(np.first) - 2, WordClass::Verb);
    }
    // "faster than any other library", "distinct from any other titles": every other one
    // it is compared with, 他のどのライブラリよりも, 他のどのタイトルとも.
    bool anyOtherCompared(const NounPhrase& np) const {
        if (np.det < 0 || np.adjectives.empty() || np.next || np.first < 1 ||
            norm(static_cast<size_t>(np.det)) != "any" ||
            norm(static_cast<size_t>(np.adjectives.front())) != "other" ||
            overrides_.count(np.det))
            return false;
        const size_t before = static_cast<size_t>(np.first) - 1;
        return norm(before) == "than" ||
               (norm(before) == "from" && before > 0 &&
                isOneOf(norm(before - 1), {"different", "distinct", "separate"}));
    }
    bool freeChoiceAny(const NounPhrase& np) const;
    bool deniedBefore(int first) const;
    const char* ownedPhrase(const NounPhrase& np, std::string_view prep) const;
    bool betweenOfNoun(const NounPhrase& np, bool ppObject) const;
    // A verb whose phrase of "in" or "on" says where the thing is put, set or shown ("save
    // the files in the directory", "install it on the system").
    static bool placingVerb(std::string_view lemma) {
        return isOneOf(lemma, {"set", "store", "save", "put", "place", "keep", "write", "display",
                               "show", "print", "include", "use", "enclose", "define", "specify",
                               "create", "install", "add", "insert", "embed", "log", "record",
                               "find", "search", "list", "output", "report", "describe",
                               "document", "mention", "change", "replace", "fix", "make", "get",
                               "have", "configure", "enable", "disable", "adjust", "modify",
                               "update", "run", "execute", "start", "leave", "copy", "move",
                               "mount", "load", "compile", "build", "test"});
    }
    // "on the system", "on a disk": a system, a disk or a machine named after "on".
    bool systemNounAfter(size_t k) const {
        size_t h = k + 1;
        while (at(h) && h < k + 4 && (isDeterminer(h) || isPossessivePronoun(norm(h)) || isAdjective(h)) &&
               !isNounOnly(h))
            ++h;
        const Reading* rd = at(h) ? reading(h, WordClass::Noun) : nullptr;
        if (!rd) return false;
        const std::string_view l = std::string_view(rd->lemma).substr(rd->lemma.rfind(' ') + 1);
        return isOneOf(l, {"system", "filesystem", "disk", "server", "machine", "host",
                           "computer"}) &&
               (!at(h + 1) || !isNounLike(h + 1) || isPunct(h + 1));
    }
    // "in the style of ls", "in one place", "in this order": a phrase saying how or where a
    // thing is done, the verb's, whatever noun comes before it.
    bool mannerPhraseAt(size_t k) const {
        for (size_t h = k + 1; at(h) && h < k + 5 && !isPunct(h) && !isPrep(h); ++h) {
            const std::string& w = norm(h);
            const std::string last = w.substr(w.rfind(' ') + 1);
            if (isOneOf(last, {"style", "way", "ways", "manner", "order", "form", "format",
                               "fashion", "place", "places", "mode", "case", "sense", "quotes",
                               "brackets", "parentheses", "language", "languages", "color",
                               "colors", "colour", "colours", "detail", "full", "general",
                               "particular", "practice", "advance", "parallel", "turn"}))
                return true;
        }
        return false;
    }
    static const char* const kVerbEndings[9];  // the last kana of a verb's dictionary form
    bool parseParticiplePhrase(NounPhrase& np, int parent, bool inSubject);
    Pp parsePp(int parent, bool inSubject);
    void joinRepeatedPrep(NounPhrase& np, int prep, int parent, bool inSubject);
    std::unique_ptr<Clause> parseVerbPhrase(int parent, bool gerund);
    bool parseForInfinitive(NounPhrase& np);
    bool parseToBeDone(NounPhrase& np);
    // Verbs that take an object and an infinitive of what it does or has done to it ("want
    // the file to be removed", "causes the lines to be removed").
    static bool takesObjectAndInfinitive(std::string_view lemma) {
        return isOneOf(lemma, {"want", "allow", "permit", "enable", "cause", "expect", "require",
                               "ask", "tell", "force", "need", "like", "wish", "configure", "set",
                               "instruct", "order", "let", "help", "get", "encourage", "mean",
                               "intend", "prefer", "assume", "consider", "believe", "declare",
                               "wait for", "make", "have", "hold", "deem"});
    }
    bool objectOfInfinitiveVerb_ = false;  // parsing the object of such a verb
    bool agentObject_ = false;  // parsing the object of allow, enable, cause, ... (X to do it)
    int allowedBe_ = -1;        // the be of "allows the file to be compressed": an act, done
    bool frontedCondition_ = false;  // parsing the clause of a condition that opens the sentence
    bool preventObject_ = false;  // parsing the object of prevent, stop, keep (from doing)
    bool itComplement_ = false;
    const Clause* purposeIt_ = nullptr;  // a purpose whose it is the main clause's object
    const Clause* purposeSub_ = nullptr;  // the clause of a purpose after "so (that)"
    const Clause* onceThen_ = nullptr;    // "Once the build is complete, run ...": 完了したら
    bool inputCase_ = false;  // "With no FILE, or when ...": a help text's case of its input
    bool lastProgramAct_ = false;  // the main clause before said what a command does
    // A subordinate clause being said (if, because, unless, until, ...): said before the
    // clause it belongs to, its it/they is what that clause names.
    const Clause* subordinateIt_ = nullptr;
    const Clause* subordinateOwner_ = nullptr;  // ... inside this clause on a noun
    const Clause* mannerRelative_ = nullptr;    // a clause on an order or a way being said
    // "uniq does not detect repeated lines unless they are adjacent": the condition, said
    // first, names the object its they stands for, and the object is then said as that
    // pronoun (繰り返された行が隣接していない限り、それらを検出しません).
    const NounPhrase* pronounNames_ = nullptr;    // the condition's subject pronoun
    const NounPhrase* namedObject_ = nullptr;     // ... the object it stands for
    const NounPhrase* objectAsPronoun_ = nullptr; // the object, named already: それ/それら
    const Clause* relativeAfter_ = nullptr;  // a relative clause said after its statement
    const NounPhrase* listItemAfterConj_ = nullptr;  // the item after a list's and/or
    // A phrase in brackets that no clause denies for it ("(no errors)"): its "no" is said on
    // the noun itself, エラーなし.
    const NounPhrase* saysNone_ = nullptr;
    // "one of -i, -f, -n": the list whose part (いずれか, 複数) is said after its last item
    const NounPhrase* partOfList_ = nullptr;
    // One thing or several: 1 or 2 (0 for a person spoken to or speaking, or not known).
    int npNumber(const NounPhrase& np) const {
        if (np.head < 0) return 0;
        if (np.next) return 2;
        const std::string& w = norm(static_cast<size_t>(np.head));
        if (np.pronoun) {
            if (isOneOf(w, {"it", "this", "that", "one"})) return 1;
            if (isOneOf(w, {"they", "them", "these", "those"})) return 2;
            return 0;
        }
        if (at(static_cast<size_t>(np.last) + 1) &&
            isOneOf(norm(static_cast<size_t>(np.last) + 1), {"or", "and"}))
            return false;
        const Reading* rd = reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS);
        return rd && rd->lemma != w ? 2 : 1;
    }
    static bool pronounObject(const NounPhrase* np) { return np && np->pronoun && np->head >= 0; }  // parsing the noun after "it is", before the infinitive it stands for
    bool secondParticiple(const Clause& c, size_t i) const;
    bool deniesSecondVerb(const Clause& c, const Clause& next) const;
    // The clause's "not" or "never" holds for its next verb too, with no modal to carry it
    // ("does not copy or move the file"; see deniesSecondVerb).
    static bool sharesDenial(const Clause& c) {
        return c.vpNext && c.vg.neg >= 0 && c.vpNext->vg.neg == c.vg.neg && c.vg.modal < 0 &&
               !c.vg.passive;
    }
    bool parseThinkerRelative(NounPhrase& np, int parent);
    void joinSecondSubordinate(Clause& first, int parent);
    bool verbListAt(size_t i) const;
    bool participleListAt(const Clause& c, size_t i) const;
    bool gerundListAt(size_t i) const;
    void parseVerbGroup(Clause& c, bool questionInverted);
    void parseAfterVerb(Clause& c);
    std::unique_ptr<Clause> parseClause(int parent);
    // The clause a note ("Note that ...") holds; with ownCondition, a condition or a reason
    // closing it is its own, said first within it (…空の場合は削除されることに).
    std::unique_ptr<Clause> parseNotedClause(int root, bool ownCondition) {
        notedClause_ = true;
        auto clause = parseClause(root);
        notedClause_ = false;
        if (ownCondition && isClause(*clause) && !clause->innerSub && startsSubordinate(p_) &&
            norm(p_) != "so")
            innerSubordinate(*clause, root, false);
        return clause;
    }
    // A clause of its own only, with no second clause joined to it (a relative clause or
    // what than compares with), parsed as a condition's clause is.
    std::unique_ptr<Clause> parseClauseAlone(int parent) {
        const bool outerCondition = inCondition_;
        inCondition_ = true;
        auto c = parseClause(parent);
        inCondition_ = outerCondition;
        return c;
    }
    // The verb group and the rest of an instruction ("Open the file").
    void parseInstruction(Clause& c) {
        c.kind = ClauseKind::Imperative;
        const bool outer = inImperative_;
        inImperative_ = true;
        parseVerbGroup(c, false);
        parseAfterVerb(c);
        inImperative_ = outer;
    }
    // (joined: after a first subject and "and", which takes the verb's plural form.)
    bool looksLikeClauseAt(size_t i, bool joined = false) const {
        return remembered(joined ? kClauseJoinedAt : kClauseAt, i,
                          [&] { return looksLikeClauseAtWorkedOut(i, joined); });
    }
    bool looksLikeClauseAtWorkedOut(size_t i, bool joined) const;
    // "the number and types of arguments used to call it", "its mirrors with the keys
    // contained in this package": after and/or, a participle with no object, right before a
    // phrase or an infinitive of purpose, describes the noun joined to the one before; it is
    // no past of a second clause (関数を呼び出すために使われる引数の種類).
    bool participleAfterJoinedNoun(size_t i, size_t k) const {
        if (i == 0 || !isOneOf(norm(i - 1), {"and", "or"}) || k <= i || !isNounLike(k - 1) ||
            reading(k, WordClass::Verb, kInflS) || !reading(k, WordClass::Verb, kInflEd) ||
            !participleForm(norm(k)) || isAdjective(k))
            return false;
        if (norm(k + 1) == "to") return verbReading(k + 2) && !isNounOnly(k + 2);
        return isOneOf(norm(k + 1), {"in", "from", "with", "on", "for", "into", "under"}) &&
               canStartNp(k + 2);
    }
    // "..., the first three of which can be obtained ...", "..., some of which are optional":
    // after a comma, a short part phrase and "of which" before a verb group open a clause of
    // their own about the things just named; the "of", or 0.
    size_t ofWhichAt(size_t i) const {
        if (i == 0 || norm(i - 1) != ",") return 0;
        for (size_t k = i; at(k) && k < i + 5; ++k) {
            if (norm(k) == "of")
                return k > i && norm(k + 1) == "which" && canStartVerbGroup(k + 2) ? k : 0;
            if (isPunct(k) || isPrep(k) || isWh(norm(k)) || isBe(norm(k)) || isModal(norm(k)))
                return 0;
        }
        return 0;
    }
    bool isClause(const Clause& c) const;
    void parseComplementClause(Clause& c);
    // "a higher priority than other distributions do", "faster than other programs did": the
    // do of the thing compared says no more than the verb already said; it goes unsaid.
    void skipComparedDo() {
        if (at(p_) && isOneOf(norm(p_), {"do", "does", "did"}) &&
            (!at(p_ + 1) || isPunct(p_ + 1) || isPrep(p_ + 1) ||
             (isAdverb(p_ + 1) && !verbReading(p_ + 1) && norm(p_ + 1) != "not")))
            setClass(static_cast<int>(p_++), WordClass::Auxiliary);
    }
    // "than other tools" at p_: what a comparative is measured against, held by the noun it
    // describes; nothing is kept when no noun follows the than.
    bool parseThanObject(NounPhrase& np, int parent) {
        const size_t save = p_;
        const size_t mark = r_.nodes.size();
        ++p_;
        auto object = std::make_unique<NounPhrase>(parseNp(parent, false));
        if (object->head < 0) {
            p_ = save;
            dropNodesFrom(mark);
            return false;
        }
        np.thanWord = static_cast<int>(save);
        np.thanObject = std::move(object);
        skipComparedDo();
        return true;
    }
    bool awareOfThat(const Clause& c) const;
    const char* sureOfThat(const Clause& c) const;
    bool parseByCase(Clause& c);
    bool nounRunBeforeBe(size_t i) const;
    bool releaseHeadline(size_t i) const;
    bool parseMessage(int root);
    bool parseValuesByCondition(int root);
    bool sayOtherChoice(int root, const Clause& c);
    // A program's message opens the sentence or follows the colon after the program's name
    // ("rm: cannot remove 'x': No such file or directory"), and closes it or the next colon.
    bool messageStart(size_t i) const { return i == 0 || norm(i - 1) == ":"; }
    // "(more than) one year after the cause of action arose", "two days before it expires":
    // a length of time before a clause of after or before. The position of after/before, or
    // 0 when there is none.
    size_t durationBeforeSubordinate(size_t i) const {
        size_t k = i;
        if (isOneOf(norm(k), {"more", "less"}) && norm(k + 1) == "than") k += 2;
        if (!isNumber(k)) return 0;
        ++k;
        if (!isOneOf(norm(k), {"year", "years", "month", "months", "week", "weeks", "day",
                               "days", "hour", "hours", "minute", "minutes", "second",
                               "seconds"}))
            return 0;
        ++k;
        return isOneOf(norm(k), {"after", "before"}) && startsSubordinate(k) ? k : 0;
    }
    // "Report bugs to: bug-tar@gnu.org": an address after a preposition and a colon, closing
    // the sentence, is the preposition's object.
    bool addressAfterColon(size_t i) const {
        return norm(i) == ":" && at(i + 1) && toks_[i + 1].kind == TokenKind::Other &&
               (!at(i + 2) || (norm(i + 2) == "." && !at(i + 3)));
    }
    bool messageEnd(size_t i) const {
        return !at(i) || norm(i) == ":" || (norm(i) == "." && !at(i + 1));
    }
    bool headlineNp() const;
    std::string hyphenCompound(size_t i) const;
    bool hyphenNouns(size_t i) const;
    // "between the packages", "between two remote hosts": a plain plural the things are
    // among (not "those two endpoints" nor "different users", a list joined by and, a name
    // or a phrase that says more of them; not one place of a list of places, "between the
    // parts or after the last part").
    bool betweenPlural(const NounPhrase& np) const {
        if (np.head < 0 || np.next || !np.pps.empty() || !np.adjectives.empty() ||
            np.relative || np.gerund ||
            np.pronoun || np.quoteOpen >= 0 || isCapitalised(static_cast<size_t>(np.head)) ||
            keepsCapitals(static_cast<size_t>(np.head)))
            return false;
        if (np.det >= 0 && norm(static_cast<size_t>(np.det)) != "the") return false;
        if (at(static_cast<size_t>(np.last) + 1) &&
            isOneOf(norm(static_cast<size_t>(np.last) + 1), {"or", "and"}))
            return false;
        const Reading* rd = reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS);
        return rd && !rd->translations.empty() && norm(static_cast<size_t>(np.head)) != rd->lemma;
    }
    const std::string& orAsWritten(int h, std::string made);
    // One or two kanji (行, 文字): a word that joins a counter without の.
    static bool isShortKanji(const std::string& t) {
        if (t.empty() || t.size() > 6 || t.size() % 3 != 0) return false;
        for (size_t k = 0; k < t.size(); k += 3) {
            const unsigned char a = static_cast<unsigned char>(t[k]);
            if (a < 0xE4 || a > 0xE9) return false;  // U+4E00..U+9FFF
        }
        return true;
    }
    // "the space available on the file system": the free space there (空き容量).
    bool spaceLeftOn(const NounPhrase& np) const {
        return np.postObject && np.head >= 0 && np.postAdj >= 0 && np.postPrep >= 0 &&
               norm(static_cast<size_t>(np.head)) == "space" && !overrides_.count(np.head) &&
               !overrides_.count(np.postAdj) &&
               norm(static_cast<size_t>(np.postAdj)) == "available" &&
               isOneOf(norm(static_cast<size_t>(np.postPrep)), {"on", "in"});
    }
    bool parallelToPp(size_t k, const NounPhrase& np) const;
    int sharedObjectChain(size_t k, bool* ownWords = nullptr) const;
    int namesSharingKind(size_t k) const;
    NounPhrase sharedGap(int at, int last);
    bool likeDoesAt(size_t i) const;
    bool likeAfterNoun(const NounPhrase& np, bool inSubject) const;
    bool endsInPrep(size_t i) const;
    bool nounsShareObject(size_t k) const {
        bool words = false;
        return sharedObjectChain(k, &words) >= 0 && words;
    }
    // The object shared by the prepositions of a chain being parsed, the first of them and
    // the last (whose object it is).
    bool headline_ = false;  // parsing a sentence that is a noun phrase alone (a headline)
    std::shared_ptr<NounPhrase> sharedObject_;
    int sharedFirst_ = -1, sharedLast_ = -1;
    // A translation ending in hiragana (空っぽ is no stem for 非).
    static bool isKanaEnding(const std::string& t) {
        if (t.size() < 3) return false;
        const unsigned char a = static_cast<unsigned char>(t[t.size() - 3]);
        const unsigned char b = static_cast<unsigned char>(t[t.size() - 2]);
        // U+3040..U+309F: E3 81 80 .. E3 82 9F
        return a == 0xE3 && (b == 0x81 || (b == 0x82 && static_cast<unsigned char>(t.back()) <= 0x9F));
    }
    // "to make, use, sell ...", "to make the copies": "to" before a verb in its base form and
    // a comma or its object is an infinitive, whatever noun the verb can also be.
    bool infinitiveAt(size_t i) const {
        if (norm(i) != "to" || !at(i + 2)) return false;
        const Reading* v = verbReading(i + 1);
        return v && v->infl == kInflNone && !isNounOnly(i + 1) && !isCapitalised(i + 1) &&
               (norm(i + 2) == "," || isDeterminer(i + 2) || isPossessivePronoun(norm(i + 2)));
    }
    void genSubordinate(const Clause& sub, int word);
    void parseSharedBePredicate(Clause& c);
    // "make it clear that ...", "make it possible to ...": the adjective said as what the
    // act is made (明らかに, 可能に).
    void emitMadeState(const Clause& c) {
        // ("make it very clear that ...": はっきりさせる, the degree in はっきり itself.)
        if (makesClear(c)) {
            for (int a : c.complementAdj) setClass(a, WordClass::Adverb);
            emit(choose(c.complementAdj.back(), "はっきり"), c.complementAdj.back());
            return;
        }
        for (int a : c.complementAdj) emitState(a);
    }
    // "make it (very) clear that ...": a fact made plain, said with はっきりさせる.
    bool makesClear(const Clause& c) const {
        return c.makeIt >= 0 && c.thatWord >= 0 && !c.complementAdj.empty() && c.vg.verb >= 0 &&
               !overrides_.count(c.complementAdj.back()) &&
               norm(static_cast<size_t>(c.complementAdj.back())) == "clear" &&
               reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
               reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "make";
    }
    // An adjective said as the state something is made or kept in (明確に, そのままに).
    // "leave X untouched", "leaves it unchanged": the object left as it is (そのままにする).
    bool leftAsItIs(const Clause& c) const {
        if (c.objectAdj < 0 || !c.object || c.vg.verb < 0 || c.objectAdjMore >= 0 ||
            c.objectAdjResult)
            return false;
        const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return v && v->lemma == "leave" &&
               isOneOf(norm(static_cast<size_t>(c.objectAdj)),
                       {"unchanged", "untouched", "intact", "unmodified", "unaltered", "alone"});
    }
    void emitState(int a) {
        if (isIntensifier(norm(static_cast<size_t>(a)))) {
            emit(gradingAdverb(a), a);
            return;
        }
        // (A participle is what was done to it, kept so: 並べ替えたままに.)
        if (!isAdjective(static_cast<size_t>(a)) &&
            reading(static_cast<size_t>(a), WordClass::Verb, kInflEd)) {
            const std::string v = translation(a, WordClass::Verb, kInflEd);
            ja::Form pastForm;
            pastForm.past = true;
            emit(ja::finite(v, predType(v), pastForm).text() + "ままに", a);
            return;
        }
        std::string t = translation(a, WordClass::Adjective);
        if (endsWith(t, "な") || endsWith(t, "の"))
            t = t.substr(0, t.size() - std::string("な").size()) + "に";
        else if (endsWith(t, "い") && predType(t) == ja::PredType::IAdjective)
            t = t.substr(0, t.size() - std::string("い").size()) + "く";
        else if (endsWith(t, "た"))
            t += "ままに";  // 開いたままに
        else if ((predType(t) == ja::PredType::Godan || predType(t) == ja::PredType::Ichidan) &&
                 endsWith(t, "る"))
            t += "ように";  // 利用できるように
        else
            t += "に";
        emit(choose(a, t), a);
    }
    bool isFormula(size_t i) const;
    // A notice's terms of use that name no licence ("Permission to use ... is granted", "you
    // must acknowledge ...", "by using it you agree to these terms"): they speak as a licence
    // does.
    bool grantsOrCredits() const {
        for (size_t k = 0; k < n(); ++k)
            if (isOneOf(norm(k), {"permission", "acknowledge", "acknowledgment",
                                  "acknowledgement", "agree", "agrees"}))
                return true;
        return false;
    }
    // "Ask the user for confirmation": ask with a person as its object and a "for" phrase.
    bool askFor(const Clause& c) {
        if (c.vg.verb < 0 || r_.words[c.vg.verb].lemma != "ask" || !c.object ||
            c.object->head < 0 || c.object->pronoun)
            return false;
        // (The person's noun before its translation is chosen: its first sense.)
        const Reading* person = reading(static_cast<size_t>(c.object->head), WordClass::Noun);
        if (!person || person->translations.empty() ||
            !isAnimateTranslation(person->translations.front()))
            return false;
        for (const auto& pp : c.pps)
            if (norm(static_cast<size_t>(pp.prep)) == "for" && pp.object.head >= 0) return true;
        return false;
    }
    // What an infinitive of purpose is said with: ために, or ように for what one is to be able
    // to do ("to be able to distribute updates": 配布できるように).
    static const char* purposeWord(const Clause& act) {
        return act.vg.modal >= 0 && act.vg.modalName == "can" ? "ように" : "ために";
    }
    // "falls back to running the preprocessor", "is equivalent to disabling it": "to" before
    // a verb in -ing is a preposition and its object the act (実行に, 無効にすることと); an
    // infinitive takes the base form.
    bool gerundAfterTo(size_t to) const {
        if ((norm(to) != "to" && !endsWith(norm(to), " to")) || !at(to + 1)) return false;
        // (the verb may be one of several words: "searching for")
        const std::string& w = norm(to + 1);
        if (!endsWith(std::string_view(w).substr(0, w.find(' ')), "ing")) return false;
        return reading(to + 1, WordClass::Verb, kInflIng) && [&] {
                   for (const auto& rd : readings_[to + 1])
                       if (rd.wordClass == WordClass::Verb && rd.infl == kInflNone) return false;
                   return true;
               }();
    }
    // "is added to lists of names", "is limited to requests": after "to" a word in -s that
    // is a plural noun and no base form of a verb is where the thing goes (一覧に), not an
    // infinitive (一覧表示するために).
    bool pluralAfterTo(size_t to) const {
        if (!at(to + 1) || !reading(to + 1, WordClass::Noun, kInflS)) return false;
        for (const auto& rd : readings_[to + 1])
            if (rd.wordClass == WordClass::Verb && rd.infl == kInflNone) return false;
        return reading(to + 1, WordClass::Verb, kInflS) != nullptr;
    }
    // "to prevent their expansion", "to be unfrozen", "to actually maintain it": "to" before
    // a verb in its base form (an adverb of it between) opens an infinitive.
    bool toVerbAt(size_t to) const {
        if (norm(to) != "to" || !at(to + 1)) return false;
        if (isOneOf(norm(to + 1), {"be", "do", "have"})) return true;
        const Reading* v = verbReading(to + 1);
        return (v && v->infl == kInflNone && !isNounOnly(to + 1) && !isCapitalised(to + 1) &&
                !isFunctionWord(to + 1)) ||
               splitInfinitiveAt(to);
    }
    // "to efficiently authenticate", "to always use": "to", an adverb and the verb in its
    // base form; the adverb is the verb's (効率的に認証する).
    bool splitInfinitiveAt(size_t to) const {
        if (norm(to) != "to" || !at(to + 2)) return false;
        // ("to not change the directory", "to no longer imply it": the denial before the verb.)
        if (isOneOf(norm(to + 1), {"not", "no longer"})) {
            const Reading* v = verbReading(to + 2);
            return v && v->infl == kInflNone && !isNounOnly(to + 2) && !isCapitalised(to + 2) &&
                   !isFunctionWord(to + 2);
        }
        // ("to more aggressively optimize": the degree and its adverb, より積極的に.)
        if (norm(to + 1) == "more" && at(to + 3) && endsWith(norm(to + 2), "ly")) ++to;
        if (!isAdverb(to + 1)) return false;
        const std::string& a = norm(to + 1);
        const bool adverb = (endsWith(a, "ly") && a != "only" && !has(to + 1, WordClass::Adjective) &&
                             !has(to + 1, WordClass::Noun)) ||
                            isOneOf(a, {"always", "never", "also", "first", "just", "only",
                                        "at least", "better", "now"});
        const Reading* v = verbReading(to + 2);
        return adverb && v && v->infl == kInflNone && !isNounOnly(to + 2) &&
               !isCapitalised(to + 2);
    }
    // "to now be accessible", "to always be removed": "to", an adverb of time or of how
    // often, and be.
    bool splitBeAt(size_t to) const {
        return norm(to) == "to" && norm(to + 2) == "be" && at(to + 3) &&
               isOneOf(norm(to + 1), {"now", "always", "never", "also", "still", "then"});
    }
    // "to be", or be after such an adverb.
    bool beAfterTo(size_t to) const { return norm(to + 1) == "be" || splitBeAt(to); }
    // An adverb before an adjective, or before a grading adverb and its adjective ("is
    // deliberately very similar").
    bool gradedAdjectiveAt(size_t i) const {
        return isAdverb(i) && (isAdjective(i + 1) || (isAdverb(i + 1) && isIntensifier(norm(i + 1)) &&
                                                      isAdjective(i + 2)));
    }
    // A word that gives the name a thing goes by after its noun ("named", "called",
    // "entitled", "titled").
    bool isNamingWord(size_t i) const {
        return at(i) && isOneOf(norm(i), {"named", "called", "entitled", "titled"});
    }
    // A sentence that opens with an adjective of likeness or use and its phrase, with no
    // subject or verb: "Same as -v.", "Equivalent to --all.", "Useful for debugging."
    bool adjectiveFragmentAt(size_t i) const {
        if (i != 0 || !at(i + 2) || !isAdjective(i) ||
            !isOneOf(norm(i), {"same", "equivalent", "identical", "similar", "useful", "valid",
                               "invalid", "compatible", "incompatible"}))
            return false;
        const std::string& next = norm(i + 1);
        if (!isOneOf(next, {"as", "to", "for", "with", "if", "in", "on"})) return false;
        // (A verb later makes it a subject: "Same options apply".)
        for (size_t k = i + 1; at(k); ++k)
            if (isBe(norm(k)) || isModal(norm(k))) return false;
        return true;
    }
    // A help text's name of an argument, written in capitals: "FILE", "SOURCE", "DEST".
    bool helpArgumentNameAt(size_t k) const {
        if (!at(k) || toks_[k].kind != TokenKind::Word || toks_[k].surface.size() < 3) return false;
        for (char ch : toks_[k].surface)
            if (ch < 'A' || ch > 'Z') return false;
        return isOneOf(norm(k), {"file", "files", "source", "dest", "directory", "dir", "command",
                                 "duration", "pattern", "string", "name", "value", "number",
                                 "size", "format", "prefix", "suffix", "mode", "owner", "group",
                                 "path", "text", "list", "key", "arg", "field", "target"});
    }
    // One before the end of the sentence or of its step.
    bool argumentNameAfter(size_t i) const {
        for (size_t k = i + 1; at(k) && k < i + 24 && !isOneOf(norm(k), {".", ";", ":"}); ++k)
            if (helpArgumentNameAt(k)) return true;
        return false;
    }
    // A sentence or main clause that opens with a verb of what a program does to its input
    // or output, "Print the first 10 lines", "Do not print any messages": a description of
    // the command, not a request to the reader.
    bool programActAt(size_t i) const {
        if (!at(i) || (i > 0 && !isPunct(i - 1))) return false;
        // ("Display values are in units of SIZE": a noun of nouns before be is a subject.)
        if (nounRunBeforeBe(i)) return false;
        if (norm(i) == "do" && norm(i + 1) == "not") i += 2;
        // ("Copy only when the source is newer", "Stash only the changes that are staged":
        // what a command limits itself to, whatever its verb.)
        const bool only = norm(i + 1) == "only" && norm(i) != "use" &&
                          ((canStartNp(i + 2) && !isPronoun(i + 2)) || startsSubordinate(i + 2));
        // ("Copy SOURCE to DEST", "Update the times of each FILE": an instruction on the
        // names a help text gives its arguments, in capitals, describes the command too.)
        const bool argumentName = argumentNameAfter(i);
        if (!only && !argumentName &&
            !isOneOf(norm(i), {"print", "display", "show", "output", "list", "write", "sort",
                               "interpret", "ignore", "suppress", "reload", "purge", "filter",
                               "append", "specify", "recognize", "operate", "freeze", "stash",
                               "limit", "discard", "reverse"}))
            return false;
        const Reading* v = verbReading(i);
        if (!v || v->infl != kInflNone || (isPronoun(i + 1) && norm(i + 1) != "one") ||
            !(only || canStartNp(i + 1) ||
              // ("Recognize and handle tail recursion": a second verb sharing the object)
              (isOneOf(norm(i + 1), {"and", "or"}) && verbReading(i + 2) &&
               verbReading(i + 2)->infl == kInflNone && canStartNp(i + 3)) ||
              // ("Operate on an existing PID"; "Output from these statements is ..." is the
              // noun)
              (isPrep(i + 1) && canStartNp(i + 2) && !has(i, WordClass::Noun))))
            return false;
        // ("Show the dialog before you close it": the reader's own step; so is printing on
        // paper, "Print this document". "a file you wish to use" only names the file.)
        for (size_t k = i + 1; at(k); ++k)
            if (norm(k) == "your" ||
                (norm(k) == "you" && (subordinator(norm(k - 1)) || isPunct(k - 1) ||
                                      isOneOf(norm(k - 1), {"and", "or", "but", "that"}))) ||
                (norm(i) == "print" && k < i + 4 &&
                 isOneOf(norm(k), {"document", "documents", "page", "pages", "copy", "copies",
                                   "photo", "photos", "form", "label", "labels", "manual"})))
                return false;
        return true;
    }
    // "If no key is given", "When --reflink is specified": a condition on what the command
    // is given (no reader's "you" in the sentence).
    bool givenCondition(const Clause& sub) const {
        if (!sub.vg.passive || sub.vg.verb < 0 || sub.vg.modal >= 0) return false;
        const Reading* v = reading(static_cast<size_t>(sub.vg.verb), WordClass::Verb, kInflEd);
        if (!v || !isOneOf(v->lemma, {"give", "specify", "set", "use", "omit", "pass", "enable",
                                      "supply"}))
            return false;
        for (size_t k = 0; at(k); ++k)
            if (isOneOf(norm(k), {"you", "your"})) return false;
        return true;
    }
    // "This release fixes several bugs", "The new version adds ...": a release named as the
    // one that makes a change to the program, in the present.
    bool releaseMakesChange(const Clause& c) const {
        if (c.kind != ClauseKind::Statement || !c.subject || c.subject->head < 0 ||
            c.subject->next || c.subject->relative || !c.subject->pps.empty() ||
            c.subject->det < 0 || c.vg.verb < 0 || c.vg.past || c.vg.perfect || c.vg.passive ||
            c.vg.progressive || c.vg.modal >= 0 || c.vg.neg >= 0 || c.vg.copula || !c.object ||
            c.question)
            return false;
        if (!isOneOf(norm(static_cast<size_t>(c.subject->head)), {"release", "version", "update"}) ||
            !(norm(static_cast<size_t>(c.subject->det)) == "this" ||
              (norm(static_cast<size_t>(c.subject->det)) == "the" &&
               !c.subject->adjectives.empty())))
            return false;
        for (const Clause* k = &c; k; k = k->vpNext.get()) {
            if (k->vg.verb < 0 || k->vg.past || k->vg.modal >= 0 || k->vg.neg >= 0) return false;
            const Reading* v = reading(static_cast<size_t>(k->vg.verb), WordClass::Verb, kInflS);
            if (!v || !isOneOf(v->lemma, {"fix", "add", "improve", "remove", "introduce",
                                          "deprecate", "drop", "change", "update", "correct",
                                          "resolve", "address", "rename", "replace", "enable",
                                          "disable", "extend", "reduce", "increase", "speed up",
                                          "bring", "make", "simplify", "rewrite", "restore"}))
                return false;
        }
        return true;
    }
    // A sentence that starts with a verb in -s and its object: the subject is the command.
    bool describesWithoutSubject(size_t i) const {
        if (!at(i) || (i > 0 && !isPunct(i - 1))) return false;
        const Reading* v = verbReading(i);
        if (!v || !(v->infl & kInflS) || (v->infl & kInflIrregular) || isFunctionWord(i))
            return false;
        // "Files that are larger ...": a plural noun and its relative clause.
        if (isOneOf(norm(i + 1), {"that", "which", "who"}) &&
            (isBe(norm(i + 2)) || isModal(norm(i + 2)) || isHave(norm(i + 2)) ||
             reading(i + 2, WordClass::Verb)))
            return false;
        // ("Programs such as grep ...", "Files larger than 10 MB ...": a plural noun and
        // what it is like.)
        if ((norm(i + 1) == "such" && norm(i + 2) == "as") || postAdjectiveAt(i + 1))
            return false;
        // ("Programs running at a lower priority get less time", "Processes waiting for input
        // are put to sleep": a plural noun and the participle describing it, the sentence's
        // own verb after them.)
        if (endsWith(std::string_view(norm(i + 1)).substr(0, norm(i + 1).find(' ')), "ing") &&
            reading(i + 1, WordClass::Verb, kInflIng) &&
            !isFunctionWord(i + 1))
            for (size_t k = i + 2; at(k) && !isPunct(k); ++k) {
                const std::string& w = norm(k);
                if (isOneOf(w, {"is", "are", "was", "were", "have", "do", "don't"}) ||
                    (isModal(w) && w != "cannot") ||
                    (verbReading(k) && verbReading(k)->infl == kInflNone && !isNounOnly(k) &&
                     !isFunctionWord(k) && has(k - 1, WordClass::Noun) && norm(k - 1) != "to" &&
                     (!has(k, WordClass::Noun) || isDeterminer(k + 1))))
                    return false;
                if (subordinator(w) || isOneOf(w, {"that", "which", "who", "and", "or"})) break;
            }
        if (isDeterminer(i + 1) || isPossessivePronoun(norm(i + 1)) ||
            (isAdjective(i + 1) && !isNounLike(i + 1)))
            return true;
        // ("Lists packages that are related to it": a plural after a plural is no noun's
        // modifier, nor a verb agreeing with it, so the first word is the verb.)
        if (norm(i) != "thanks" && reading(i + 1, WordClass::Noun, kInflS) &&
            reading(i + 1, WordClass::Noun, kInflS)->lemma != norm(i + 1) &&
            endsWith(norm(i + 1), "s") && isOneOf(norm(i + 2), {"that", "which"}))
            return true;
        // ("Prints baud rate and line discipline": bare nouns that can be nothing else, to
        // the end, are its object; a word that can be a verb may be the plural's verb.)
        if (!isNounOnly(i + 1)) return false;
        size_t k = i + 1;
        for (; at(k) && !isOneOf(norm(k), {".", ";", ":"}); ++k)
            if (!isNounOnly(k) && !isOneOf(norm(k), {",", "and", "or"})) return false;
        return !at(k) || norm(k) != ":";
    }
    // An adverb of several words whose Japanese ends in は ("by default": デフォルトでは).
    // "The fonts, however, cannot be sold": a sentence adverb between commas after the subject.
    // ("..., and as such any notices are ...", "Therefore the file is ...": one before the
    // subject is said first as well: そのため、…)
    // "Previously ...", "Before, ..." opening a release note: the time before the change
    // (以前は、).
    bool formerAdverb(int a) const {
        return a == 0 && (norm(0) == "previously" || (norm(0) == "before" && norm(1) == ","));
    }
    // "back up the data first", "must first call", "by first doing": the "first" of what is
    // done before the rest, said まず before its object (what is shown, listed or started first,
    // and what a licence's party first does, stay 最初に).
    int doneFirst(const Clause& c) const {
        if (legal_ || c.vg.passive || c.vg.verb < 0 || c.vg.copula ||
            isOneOf(r_.words[c.vg.verb].lemma,
                    {"start", "begin", "appear", "come", "show", "display", "list"}))
            return -1;
        for (int a : c.adverbs)
            if (a >= 0 && norm(static_cast<size_t>(a)) == "first" && !overrides_.count(a)) return a;
        return -1;
    }
    // "every 2 seconds": a number of units after every, no object (2秒ごとに).
    // "three times", "10 times" at i, said of how often a thing is done (3回): the phrase
    // ends there, not "three times faster" or "three times the size".
    bool countOfTimesAt(size_t i) const {
        if (!isNumber(i) || norm(i + 1) != "times") return false;
        if (!at(i + 2)) return true;
        const std::string& next = norm(i + 2);
        return isPunct(i + 2) || (isPrep(i + 2) && next != "as") ||
               isOneOf(next, {"and", "or", "if", "when", "before", "after", "until", "unless",
                              "because", "while"});
    }
    bool everyUnitAt(size_t i) const {
        return norm(i) == "every" && isNumber(i + 1) &&
               isOneOf(norm(i + 2), {"seconds", "minutes", "hours", "days", "weeks", "months",
                                     "years", "milliseconds", "lines", "bytes"});
    }
    int thenBeforeObject(const Clause& c) const {
        if (!c.object || c.object->head < 0) return -1;
        for (int a : c.adverbs)
            if (a >= 0 && a + 1 == c.object->first && norm(static_cast<size_t>(a)) == "then")
                return a;
        // ("and instead allocate users": instead before the verb goes before its object too,
        // 代わりにユーザーを割り当てる.)
        for (int a : c.adverbs)
            if (a >= 0 && c.vg.verb == a + 1 && norm(static_cast<size_t>(a)) == "instead")
                return a;
        return -1;
    }
    // "in many cases", "in this case": the cases a statement holds in.
    // ("if for some reason the file is missing": so is the reason it may hold for.)
    bool caseAdverb(size_t i) const {
        const std::string& w = norm(i);
        return ((w.rfind("in ", 0) == 0 && (endsWith(w, " case") || endsWith(w, " cases"))) ||
                isOneOf(w, {"for some reason", "for whatever reason"})) &&
               isAdverb(i);
    }
    // "... or even log in": "even" opening a second verb after and/or, an act going further
    // (さらには、), said first.
    bool evenOfASecondAct(const Clause& c, int a) const {
        return a > 0 && a == c.first && norm(static_cast<size_t>(a)) == "even" &&
               isOneOf(norm(static_cast<size_t>(a - 1)), {"or", "and"}) && !overrides_.count(a);
    }
    bool adverbAfterSubject(const Clause& c, int a) const {
        if (formerAdverb(a) && c.subject && a < c.subject->first) return true;
        if (evenOfASecondAct(c, a)) return true;
        // ("Normally file translates ...", "Usually git gc runs ...": an adverb of how things
        // stand opening the sentence is said first too, 通常、.)
        const bool opening =
            a == 0 && isOneOf(norm(0), {"normally", "usually", "typically", "generally",
                                        "naturally", "currently", "ideally", "obviously",
                                        "additionally", "alternatively", "furthermore",
                                        "moreover", "unfortunately", "fortunately",
                                        "similarly", "conversely", "likewise",
                                        // (the way just described: この方法で、)
                                        "this way", "that way"});
        // ("By default the connection is tried ...", "that by default wipefs does not ...":
        // the default opening its clause sets the scene, デフォルトでは、.)
        const bool byDefault = a >= 0 && a == c.first && norm(static_cast<size_t>(a)) == "by default" &&
                               !overrides_.count(a);
        // ("GNU MP in many cases has ...", "since in most cases the user ...": the cases a
        // statement holds in are said first, 多くの場合、.)
        if (c.subject && c.subject->head >= 0 && caseAdverb(static_cast<size_t>(a)) &&
            (a == phraseEnd(*c.subject) + 1 || (a < c.subject->first && a >= c.first)))
            return true;
        // ("In general the file is removed", "In particular the call ...": a manner of several
        // words opening the sentence without its comma, 一般に、.)
        const bool caseOpening =
            a == 0 && !overrides_.count(a) &&
            isOneOf(norm(0), {"in this case", "in that case", "in such cases", "in such a case",
                              "in general", "in practice", "in most cases", "in many cases",
                              "in some cases", "in particular", "in addition", "in fact",
                              "of course", "as a result", "on the other hand", "at present",
                              "in the future", "in future", "in both cases", "in either case",
                              "in any case"});
        return c.subject &&
               (isSentenceAdverb(static_cast<size_t>(a)) || opening || byDefault || caseOpening ||
                // (one of several words right after the subject's comma; after the verb it
                // stays the verb's)
                (asideAdverb(static_cast<size_t>(a)) &&
                 (a == phraseEnd(*c.subject) + 2 || a < c.subject->first))) &&
               ((a > c.subject->last && norm(static_cast<size_t>(a - 1)) == "," &&
                 norm(static_cast<size_t>(a + 1)) == ",") ||
                // ("It hence contains ...": what follows from what was said, said first,
                // そのため、.)
                ((a == phraseEnd(*c.subject) + 1 ||
                  // ("The file is therefore created ...": so after be or a modal.)
                  (a == phraseEnd(*c.subject) + 2 &&
                   (isBe(norm(static_cast<size_t>(a - 1))) ||
                    isModal(norm(static_cast<size_t>(a - 1)))))) &&
                 isOneOf(norm(static_cast<size_t>(a)), {"hence", "therefore", "consequently"})) ||
                (a < c.subject->first && a >= c.first &&
                 (a == 0 || isPunct(static_cast<size_t>(a - 1)) ||
                  isOneOf(norm(static_cast<size_t>(a - 1)), {"and", "but"}) ||
                  otherwiseOfAReason(a))));
    }
    // "For most purposes, however, it is ...": a sentence adverb between commas after a
    // phrase set before the subject opens the sentence (しかし、ほとんどの目的では).
    bool adverbAfterFrontedPhrase(const Clause& c, int a) const {
        if (a <= 0 || !isSentenceAdverb(static_cast<size_t>(a)) ||
            norm(static_cast<size_t>(a - 1)) != "," || norm(static_cast<size_t>(a + 1)) != ",")
            return false;
        return std::any_of(c.pps.begin(), c.pps.end(),
                           [a](const Pp& pp) { return pp.fronted && pp.prep < a; });
    }
    // "because otherwise the bindings will not work": what would happen if it were not done,
    // said first in the reason (そうしないと…ので).
    bool otherwiseOfAReason(int a) const {
        return a > 0 && norm(static_cast<size_t>(a)) == "otherwise" &&
               isOneOf(norm(static_cast<size_t>(a - 1)), {"because", "since", "as"});
    }
    // A term in quotes opening a statement before its verb: "\"License\" shall mean ...".
    // (The quotes may be single ones: "'tar' saves many files", 「tar」は.)
    static std::string closingQuote(const std::string& open) {
        return open == "\"" ? "\"" : open == "'" || open == "`" ? "'" : "";
    }
    bool quotedSubjectAt(size_t i) const {
        // ("A \"contribution\" is ...": after an article opening the sentence too.)
        const bool article = i > 0 && isOneOf(norm(i - 1), {"a", "an", "the"}) &&
                             (i == 1 || isPunct(i - 2));
        if (closingQuote(norm(i)).empty() ||
            (i > 0 && !isPunct(i - 1) && !isLabel(i - 1) && !article))
            return false;
        size_t k = i + 1;
        while (at(k) && toks_[k].kind == TokenKind::Word && k < i + 5) ++k;
        if (k == i + 1 || norm(k) != closingQuote(norm(i))) return false;
        // (A term is a noun: "\"Quit\" closes the window" names a command instead.)
        // ("\"You\" means ...": a pronoun in quotes is a term too.)
        const bool quotedPronoun = k == i + 2 && isPronoun(i + 1);
        // ("'never' will ...": a word kept as written, a value's name, is one too.)
        const auto name = quotedNames_.find(static_cast<int>(i));
        const bool keptName = k == i + 2 && name != quotedNames_.end() &&
                              name->second == static_cast<int>(k) &&
                              commandNames_.count(static_cast<int>(i + 1));
        if (!quotedPronoun && !keptName &&
            (!canStartNp(i + 1) || !(has(k - 1, WordClass::Noun) || !known(k - 1))))
            return false;
        return isModal(norm(k + 1)) || isBe(norm(k + 1)) ||
               reading(k + 1, WordClass::Verb, kInflS) || norm(k + 1) == "refers to";
    }
    // "that the file be kept": a passive in the base form, as a recommendation words the act.
    bool subjunctivePassive(const Clause& c) const {
        if (!c.vg.passive || c.vg.modal >= 0 || c.vg.perfect || c.vg.progressive || !c.subject ||
            c.subject->head < 0 || c.subject->pronoun || c.byAgent)
            return false;
        return std::any_of(c.vg.aux.begin(), c.vg.aux.end(),
                           [&](int a) { return norm(static_cast<size_t>(a)) == "be"; });
    }
    // A sentence set in the time before a change ("Previously ...", "Before, ...").
    bool formerTime() const {
        if (n() > 1 && norm(0) == "before" && norm(1) == ",") return true;
        for (size_t k = 0; k < n(); ++k)
            if (isOneOf(norm(k), {"previously", "formerly", "in the past", "previous version",
                                  "previous versions"}) ||
                // ("previous versions of tar would loop": what the old releases did)
                (k + 1 < n() && isOneOf(norm(k), {"previous", "earlier", "older", "prior"}) &&
                 isOneOf(norm(k + 1), {"version", "versions", "release", "releases"})))
                return true;
        return false;
    }
    // "In no event", "under no circumstances" opening a denied clause: the adverb, or -1.
    int neverWord(const Clause& c) const {
        if (c.vg.neg < 0 || c.adverbs.empty() || c.adverbs.front() != c.vg.neg) return -1;
        return isOneOf(norm(static_cast<size_t>(c.vg.neg)), {"in no event", "under no circumstances"})
                   ? c.vg.neg
                   : -1;
    }
    bool topicAdverb(int a) const {
        if (isPlaceAdverb(norm(static_cast<size_t>(a)))) return false;
        const Reading* rd = reading(static_cast<size_t>(a), WordClass::Adverb);
        // ("for future reference": the purpose of a set phrase, 今後の参照のために、)
        return rd && !rd->translations.empty() &&
               (endsWith(rd->translations.front(), "は") ||
                endsWith(rd->translations.front(), "のために")) &&
               norm(static_cast<size_t>(a)).find(' ') != std::string::npos;
    }
    // "For more information on X, ...", "For instructions on how to V, ...": a phrase of on
    // or about set first right after a "for" phrase or an adverb that sets the scene is what
    // that information is about, said before it (Xについての詳細は、…).
    // ("See the manual for more information about the options": so after such an adverb
    // closing the sentence, オプションについての詳細は.)
    const Pp* aboutAfter(const Clause& c, int end) const {
        const bool afterAdverb = end >= 0 && std::find(c.adverbs.begin(), c.adverbs.end(), end) !=
                                                 c.adverbs.end() && topicAdverb(end);
        for (const Pp& pp : c.pps)
            if ((pp.fronted || afterAdverb) && pp.prep == end + 1 && pp.object.head >= 0 &&
                isOneOf(norm(static_cast<size_t>(pp.prep)), {"on", "about", "regarding"}) &&
                !overrides_.count(pp.prep))
                return &pp;
        return nullptr;
    }
    bool aboutOfFronted(const Clause& c, const Pp& pp) const {
        if (!pp.fronted) {
            for (int a : c.adverbs)
                if (topicAdverb(a) && aboutAfter(c, a) == &pp) return true;
            return false;
        }
        for (int a : c.adverbs)
            if (topicAdverb(a) && aboutAfter(c, a) == &pp) return true;
        for (const Pp& f : c.pps)
            if (&f != &pp && f.fronted && norm(static_cast<size_t>(f.prep)) == "for" &&
                f.object.head >= 0 && aboutAfter(c, phraseEnd(f.object)) == &pp)
                return true;
        return false;
    }
    // What the about-phrase is about, then its の (…方法についての).
    void sayAbout(const Pp& about) {
        genNp(about.object);
        std::string particle = "について";
        purposeOfAct(about.object, particle, about.prep);
        emit(particle + "の", about.prep);
    }
    void linkInfinitive(Clause& c);
    void thingsToDo(NounPhrase& np);
    void defaultAsValue(Clause& c);
    void sayAdverbsAfterSubject(const Clause& c);
    bool genLinkedInfinitive(const Clause& c, bool mainClause, bool connective, bool attributive);
    bool sayNeedRemoved(const Clause& c, bool mainClause, bool connective, bool attributive);
    bool sayAnyWillDo(const Clause& c, bool mainClause, bool connective, bool attributive);
    bool hasQuestionMark() const {
        for (size_t k = p_; k < n(); ++k)
            if (norm(k) == "?") return true;
        return false;
    }
    // "More information can be found in the manual", "the file is found in /etc": what is
    // found in a place, not denied nor past, is there (マニュアルにある).
    bool foundThere(const Clause& c) const {
        if (!c.vg.passive || c.vg.neg >= 0 || c.vg.perfect || c.question ||
            c.vg.verb < 0 || overrides_.count(c.vg.verb))
            return false;
        const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        // (What is located in a place is there, whenever it was put there: "the file located
        // in the directory", ディレクトリにあるファイル.)
        if (!v || (v->lemma != "find" && v->lemma != "locate") ||
            (c.vg.past && v->lemma != "locate"))
            return false;
        // ("the problems found in the file system": a fault is come upon, no thing kept
        // there, ファイルシステムで見つかった問題.)
        if (v->lemma == "find" && c.subjectGap && c.vg.verb > 0) {
            std::string fault = r_.words[static_cast<size_t>(c.vg.verb) - 1].lemma;
            if (text::endsWith(fault, "ies")) fault.replace(fault.size() - 3, 3, "y");
            else if (fault.size() > 1 && fault.back() == 's') fault.pop_back();
            if (isOneOf(fault, {"problem", "bug", "error", "issue", "flaw", "defect", "fault",
                                "mistake", "vulnerability", "inconsistency", "corruption",
                                "difference"}))
                return false;
        }
        for (const Pp& pp : c.pps)
            if (!pp.fronted &&
                isOneOf(norm(static_cast<size_t>(pp.prep)), {"in", "at", "on", "under"}))
                return true;
        return false;
    }
    // The verb's translation for its object when the lexicons hold a verb-object preference
    // ("start+program": 起動する); empty when none does or the user chose a translation.
    std::string objectPreference(const Clause& c) const {
        // ("changes were made": in the passive the subject is the verb's object.)
        const NounPhrase* obj = c.object ? &*c.object
                                : c.vg.passive && c.subject && !c.subject->pronoun ? &*c.subject
                                                                                   : nullptr;
        // ("follows and resolves symbolic links": a verb joined to a later one shares its
        // object, シンボリックリンクをたどり、解決する; reading beside writing stays 読む,
        // ファイルを読み、書き込む.)
        if (!obj && !c.vg.passive && !c.vg.copula && c.pps.empty() && !c.infinitive &&
            !c.thatClause && c.vg.verb >= 0 && r_.words[c.vg.verb].lemma != "read") {
            const Clause* holder = c.vpNext.get();
            while (holder && !holder->object && holder->vpNext && holder->pps.empty())
                holder = holder->vpNext.get();
            if (holder && holder->object && !holder->subject && !holder->vg.passive &&
                !holder->vg.copula && !holder->object->pronoun)
                obj = &*holder->object;
        }
        // ("takes a minimum of 10 minutes": the verb goes with what is counted.)
        if (obj && obj->head >= 0 && obj->pps.size() == 1 &&
            isOneOf(norm(static_cast<size_t>(obj->head)), {"minimum", "maximum"}) &&
            norm(static_cast<size_t>(obj->pps[0].prep)) == "of")
            obj = &obj->pps[0].object;
        std::string t = objectPreferenceFor(c, obj);
        // ("create and start a .service or .scope unit", "windows or programs are started":
        // when the first of the joined nouns holds no preference, a later one may.)
        for (const NounPhrase* n = obj ? obj->next.get() : nullptr; t.empty() && n;
             n = n->next.get())
            t = objectPreferenceFor(c, n);
        return t;
    }
    std::string objectPreferenceFor(const Clause& c, const NounPhrase* obj) const {
        // ("identify you as the publisher": a verb with a phrase of as may take its own sense
        // there, "identify+as": 明示する.)
        if (c.vg.verb >= 0 && !overrides_.count(c.vg.verb))
            for (const Pp& pp : c.pps)
                if (!pp.fronted && pp.prep >= 0 && norm(static_cast<size_t>(pp.prep)) == "as")
                    if (const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb))
                        for (const auto& rd : lookupKey(v->lemma + "+as"))
                            if (rd.wordClass == WordClass::Verb && !rd.translations.empty())
                                return rd.translations.front();
        // A passive relative clause without its subject describes the noun it is said of.
        const int gapHead = !obj && c.vg.passive && !c.subject && c.subjectGap ? relHead_ : -1;
        if (c.vg.verb < 0 || (!obj && gapHead < 0) || (obj && obj->head < 0) ||
            (obj && obj->gerund && obj->howWord < 0) || overrides_.count(c.vg.verb))
            return {};
        const Reading* v = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        if (!v) return {};
        // ("the timer and path units are started": nouns that share a head are of its kind,
        // "start+unit".)
        const size_t h = static_cast<size_t>(!obj                   ? gapHead
                                             : obj->sharedHead >= 0 ? obj->sharedHead
                                                                    : obj->head);
        const Reading* o = reading(h, WordClass::Noun);
        // "shows how to ...": the object is "how" ("show+how": 示す).
        // An option's name or a placeholder in capitals stands for an option or an argument
        // ("if -t was given", "if no SHELL-FORMAT is given": 指定する).
        const bool optionName = !o && at(h) && toks_[h].surface.size() > 1 &&
                                toks_[h].surface[0] == '-' && toks_[h].kind != TokenKind::Word;
        // ("call fsync()": a name written with its empty brackets stands for a function.)
        const bool functionName = !o && at(h) && toks_[h].kind == TokenKind::Other &&
                                  text::endsWith(toks_[h].surface, "()");
        // (A web address stands for a page: "see <https://www.gnu.org/licenses/>": 参照する.)
        // (So does a path or a manual page one is told to see: "see tests/COPYING", "see
        // systemd.network(5)": 参照する.)
        const bool webAddress =
            !o && at(h) && toks_[h].kind == TokenKind::Other &&
            (toks_[h].surface.rfind("http", 0) == 0 || toks_[h].surface.rfind("<http", 0) == 0 ||
             toks_[h].surface.rfind("www.", 0) == 0 ||
             (v->lemma == "see" && (toks_[h].surface.find('/') != std::string::npos ||
                                    toks_[h].surface.back() == ')')));
        // (A word in capitals one is told to see is a section of the manual: "see
        // ENVIRONMENT", "see FILES": 参照する.)
        const bool sectionName = v->lemma == "see" && at(h) && !(obj && obj->pronoun) &&
                                 toks_[h].surface.size() > 1 && isAllCaps(h);
        const std::string object = obj && obj->howWord >= 0 ? std::string("how")
                                   : sectionName            ? std::string("section")
                                   : o                      ? o->lemma
                                   : optionName             ? std::string("option")
                                   : functionName           ? std::string("function")
                                   : webAddress             ? std::string("page")
                                   : !obj || !obj->pronoun ? (isAllCaps(h) && !isOneOf(norm(h), {"i", "a"})
                                                                   ? std::string("argument")
                                                                   : norm(h))
                                                            : norm(h);
        // A pronoun object is looked up as written ("call+you"); a compound by its head noun
        // too ("temporary file": "remove+file").
        const std::string head = object.substr(object.rfind(' ') == std::string::npos ? 0 : object.rfind(' ') + 1);
        for (const std::string& key : {v->lemma + "+" + (obj && obj->pronoun ? norm(h) : object),
                                       v->lemma + "+" + head, v->lemma + "+"})
            for (const auto& rd : lookupKey(key))
                if (rd.wordClass == WordClass::Verb && !rd.translations.empty())
                    return rd.translations.front();
        // A program named as written ("When tmux is started": 起動される) takes the verb's
        // sense for a program.
        const Reading* name = reading(h, WordClass::ProperNoun);
        // (So does a name of code, "calls dpkg-source", "before calling pipeline_start", but
        // not an option, a path or an address.)
        const std::string_view written = toks_[h].surface;
        const bool codeName = (!obj || !obj->pronoun) && toks_[h].kind == TokenKind::Other &&
                              !o && !written.empty() && text::isAsciiAlpha(written[0]) &&
                              written.find('/') == std::string_view::npos &&
                              written.find(':') == std::string_view::npos &&
                              written.find('@') == std::string_view::npos;
        if (codeName)
            for (const auto& rd : lookupKey(v->lemma + "+program"))
                if (rd.wordClass == WordClass::Verb && !rd.translations.empty())
                    return rd.translations.front();
        if ((!obj || !obj->pronoun) && toks_[h].kind == TokenKind::Word &&
            (commandNames_.count(static_cast<int>(h)) ||
             (!known(h) && toks_[h].surface[0] >= 'a' && toks_[h].surface[0] <= 'z') ||
             (!o && name && !name->translations.empty() && text::isAsciiAlpha(name->translations.front()[0]))))
            for (const auto& rd : lookupKey(v->lemma + "+program"))
                if (rd.wordClass == WordClass::Verb && !rd.translations.empty())
                    return rd.translations.front();
        return {};
    }
    // "This will hopefully be fixed": the hope is what is expected (修正される見込みだ); the
    // adverb, or -1.
    int hopedFuture(const Clause& c) const {
        if (c.vg.modalName != "will" || c.vg.neg >= 0 || c.question || c.vg.perfect ||
            c.vg.progressive || c.kind != ClauseKind::Statement || c.vg.copula)
            return -1;
        for (int a : c.adverbs)
            if (norm(static_cast<size_t>(a)) == "hopefully" && !overrides_.count(a)) return a;
        return -1;
    }
    // "in the future" after the verb: the clause speaks of what is planned ("in a future
    // release" only says when, 将来のリリースで削除されます).
    bool plannedFuture(const Clause& c) const {
        for (int a : c.adverbs)
            if (a > c.vg.verb && isOneOf(norm(static_cast<size_t>(a)), {"in the future", "in future"}))
                return true;
        return false;
    }
    // The translation of the clause's verb (with the inflection mask of translation()).
    // "precede each file with a header": put the header before it (各ファイルの前にヘッダーを
    // 付ける); the object is what it goes before, the phrase of with what is put.
    bool precedesWith(const Clause& c) const {
        if (c.vg.verb < 0 || c.vg.passive || !c.object || c.object->head < 0) return false;
        if (!isOneOf(r_.words[c.vg.verb].lemma, {"precede", "prefix"})) return false;
        return std::any_of(c.pps.begin(), c.pps.end(), [&](const Pp& pp) {
            return norm(static_cast<size_t>(pp.prep)) == "with" && pp.object.head >= 0;
        });
    }
    // The noun phrases after "by": the passive's agent and any phrase of by.
    std::vector<const NounPhrase*> byObjects(const Clause& c) const {
        std::vector<const NounPhrase*> out;
        if (c.byAgent && c.byAgent->head >= 0) out.push_back(&*c.byAgent);
        for (const Pp& pp : c.pps)
            if (pp.prep >= 0 && norm(static_cast<size_t>(pp.prep)) == "by" && pp.object.head >= 0)
                out.push_back(&pp.object);
        return out;
    }
    // "Setting a uid does not change capabilities", "Jumping system time will cause
    // problems": an act said as the condition (設定しても、, ジャンプすると、) does not itself
    // change or cause; what it changes or brings about is said of the thing (ケーパビリティは
    // 変わりません, 問題が起きます). What one can do keeps the act's verb (…を向上させることが
    // できます).
    const char* happensToObject(const Clause& c) const {
        if (c.vg.verb < 0 || !c.subject || !c.subject->gerund || c.subject->next ||
            c.subject->whatWord >= 0 || c.subject->howWord >= 0 || c.subject->whClause >= 0 ||
            !c.object || c.object->pronoun || c.object->head < 0 || c.vg.passive ||
            c.vg.copula || c.question || c.infinitive || c.thatClause || c.indirect ||
            c.objectAdj >= 0 || c.vg.modalName == "can" || overrides_.count(c.vg.verb))
            return nullptr;
        const std::string& lemma = r_.words[c.vg.verb].lemma;
        if (lemma == "change") return "変わる";
        if (lemma == "cause") return "起きる";
        if (lemma == "improve") return "向上する";
        if (lemma == "increase") return "増える";
        if (lemma == "decrease" || lemma == "reduce") return "減る";
        return nullptr;
    }
    std::string verbTranslation(const Clause& c, uint8_t inflMask = 0) {
        std::string t = translation(c.vg.verb, WordClass::Verb, inflMask);
        // ("turn it on": the phrasal verb's translation, オンにする.)
        if (c.splitParticle >= 0 && !overrides_.count(c.vg.verb))
            for (const auto& rd : lookupKey(r_.words[c.vg.verb].lemma + " " +
                                            norm(static_cast<size_t>(c.splitParticle))))
                if (rd.wordClass == WordClass::Verb && !rd.translations.empty())
                    return choose(c.vg.verb, rd.translations.front());
        if (precedesWith(c) && !overrides_.count(c.vg.verb)) return choose(c.vg.verb, "付ける");
        if (c.followedBy && !overrides_.count(c.vg.verb))
            return choose(c.vg.verb, c.precededBy ? "付く" : "続く");
        // ("is known to work": 知られている, the passive of 知る.)
        // ("is believed to be fair use": what is thought of it, と考えられている.)
        if (knownTo(c)) {
            const std::string& l = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma;
            if (l == "know") return choose(c.vg.verb, "知る");
            if (l == "believe" || l == "think") return choose(c.vg.verb, "考える");
            if (l == "say") return choose(c.vg.verb, "言う");
            // ("has been noticed to happen": what has been seen to be so, 確認されている.)
            if (l == "notice" || l == "observe") return choose(c.vg.verb, "確認する");
        }
        // ("Users are not aware of the problem": what one does not know of is a state not
        // reached, 問題を認識していない; bidden or due, "be aware of", it is heeded, 注意する.)
        if (r_.words[c.vg.verb].lemma == "be aware of" && c.kind == ClauseKind::Statement &&
            c.vg.modal < 0 && c.vg.neg >= 0 && !overrides_.count(c.vg.verb))
            return choose(c.vg.verb, "認識している");
        if ((c.makeIt >= 0 || c.madeInto) && !overrides_.count(c.vg.verb))
            return choose(c.vg.verb, "する");
        // ("leaves the existing user untouched": as it is, そのままにする.)
        if (leftAsItIs(c) && !overrides_.count(c.vg.verb)) return choose(c.vg.verb, "する");
        // "some terms will help to explain its operation": what a thing helps to do it is
        // of use for (説明するのに役立つ).
        if (helpsTo(c) && !overrides_.count(c.vg.verb)) return choose(c.vg.verb, "役立つ");
        // "can get quite large": the state come to, かなり大きくなる.
        if (c.objectAdj >= 0 && !c.object && !overrides_.count(c.vg.verb) &&
            isOneOf(r_.words[c.vg.verb].lemma, {"get", "grow"}))
            return choose(c.vg.verb, "なる");
        // ("keeps the list sorted": the state left as it was made, 並べ替えたままにする.)
        if (c.objectAdj >= 0 && c.object && !c.vg.passive && !overrides_.count(c.vg.verb) &&
            isOneOf(r_.words[c.vg.verb].lemma, {"keep", "leave"}) &&
            reading(static_cast<size_t>(c.objectAdj), WordClass::Verb, kInflEd)) {
            const Reading* a = reading(static_cast<size_t>(c.objectAdj), WordClass::Adjective);
            if (!a || a->translations.empty() || endsWith(a->translations.front(), "た"))
                return choose(c.vg.verb, "する");
        }
        // "keep the system up to date", "is kept up to date": a state kept (最新に保つ),
        // not a thing stored (保管する); what the lexicons give a verb for keeps it
        // (通知をそのまま保持する).
        if (c.objectAdj >= 0 && !overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "keep" &&
            objectPreference(c).empty())
            return choose(c.vg.verb, "保つ");
        // "make it enforceable": 執行可能にする.
        if (c.objectAdj >= 0 && !overrides_.count(c.vg.verb) &&
            isOneOf(r_.words[c.vg.verb].lemma, {"make", "render"}))
            return choose(c.vg.verb, "する");
        // "asks you to choose": 選ぶように求める; "ask the user for confirmation": 求める.
        // ("requires the user to enter a password": what the user is asked to do, 入力する
        // ようにユーザーに求める, not a thing needed.)
        if ((c.asksTo || askFor(c)) &&
            (r_.words[c.vg.verb].lemma == "ask" ||
             (c.asksTo && c.vg.passive && r_.words[c.vg.verb].lemma == "request") ||
             (c.asksTo && !c.vg.passive && r_.words[c.vg.verb].lemma == "require")) &&
            !overrides_.count(c.vg.verb))
            return choose(c.vg.verb, "求める");
        // What is documented, and a fact documented ("Document that ..."), is written up
        // (文書化する); a thing is documented somewhere by recording it (変更履歴に記録する).
        if (!overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "document" &&
            (c.vg.passive || c.thatClause) &&
            std::find(r_.words[c.vg.verb].candidates.begin(), r_.words[c.vg.verb].candidates.end(),
                      "文書化する") != r_.words[c.vg.verb].candidates.end())
            return choose(c.vg.verb, "文書化する");
        // "Additional laws may apply", "the file where they apply": what applies with nothing
        // after it holds (適用される), as "apply to" does.
        // ("applies only to regular files", "applies also to directories": so with only or
        // also before its to, 通常ファイルにのみ適用される.)
        if (!overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "apply" && !c.object &&
            !c.vg.passive && !c.infinitive &&
            (c.pps.empty() ||
             std::any_of(c.pps.begin(), c.pps.end(), [&](const Pp& pp) {
                 return !pp.fronted && norm(static_cast<size_t>(pp.prep)) == "to" &&
                        pp.prep > c.vg.verb + 1 &&
                        isOneOf(norm(static_cast<size_t>(pp.prep) - 1), {"only", "also"});
             })) &&
            c.kind != ClauseKind::Imperative &&
            (!c.subject || !c.subject->pronoun ||
             isOneOf(norm(static_cast<size_t>(c.subject->head)), {"they", "it", "this", "these"})))
            return choose(c.vg.verb, "適用される");
        // "We recommend ...", "We suggest ...": the writers' advice to the reader, said humbly
        // (お勧めします).
        if (polite_ && !overrides_.count(c.vg.verb) &&
            isOneOf(r_.words[c.vg.verb].lemma, {"recommend", "suggest"}) &&
            !c.vg.passive && c.subject && c.subject->pronoun && c.subject->head >= 0 &&
            isOneOf(norm(static_cast<size_t>(c.subject->head)), {"we", "i"}))
            return choose(c.vg.verb, "お勧めする");
        // ("This is required to build it": what the thing spoken of is needed for, 必要だ.)
        if (c.vg.passive && c.vg.neg < 0 && !overrides_.count(c.vg.verb) &&
            r_.words[c.vg.verb].lemma == "require" && c.subject && c.subject->pronoun &&
            c.subject->head >= 0 &&
            isOneOf(norm(static_cast<size_t>(c.subject->head)), {"this", "that", "it", "these", "those"}))
            return choose(c.vg.verb, "必要だ");
        // "set or get the value", "gets and sets the attribute": get beside set reads a
        // value back (取得する), no thing received.
        if (!overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "get" && [&] {
                const size_t v = static_cast<size_t>(c.vg.verb);
                const auto set = [&](size_t k) { return isOneOf(norm(k), {"set", "sets"}); };
                const auto conj = [&](size_t k) { return isOneOf(norm(k), {"or", "and", "and/or"}); };
                return (v >= 2 && conj(v - 1) && set(v - 2)) || (conj(v + 1) && set(v + 2));
            }())
            return choose(c.vg.verb, "取得する");
        std::string preferred = objectPreference(c);
        // (What is needed is said as 必要だ, but what is not needed stays 必要としない.)
        if (preferred == "必要だ" && c.vg.neg >= 0) preferred.clear();
        if (!preferred.empty()) return choose(c.vg.verb, preferred);
        // "if no input files are given", "the options given on the command line": what is
        // given to a program is specified (指定される); a person given a thing, or what a
        // licence gives, is given (与えられる).
        // (So is an option, an argument or information provided or supplied: "if this
        // option is provided several times", 指定された場合.)
        if (c.vg.passive && !c.object && !legal_ && !overrides_.count(c.vg.verb) &&
            isOneOf(r_.words[c.vg.verb].lemma, {"provide", "supply"}) && c.subject &&
            c.subject->head >= 0 && !c.subject->pronoun &&
            isOneOf(r_.words[c.subject->head].lemma,
                    {"option", "argument", "parameter", "flag", "filename", "file name",
                     "information", "value", "path", "key", "name", "switch"}))
            return choose(c.vg.verb, "指定する");
        // ("if no from-encoding is given": so is a name no dictionary knows, whatever the
        // sentence speaks of.)
        if (c.vg.passive && !c.object && !legal_ &&
            (software_ || technical_ || computing_ ||
             (c.subject && c.subject->head >= 0 && !c.subject->pronoun &&
              !known(static_cast<size_t>(c.subject->head)))) &&
            !overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "give" &&
            (!c.subject || (c.subject->head >= 0 &&
                            (c.subject->pronoun
                                 ? isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                           {"it", "this", "that", "these", "those", "they"})
                                 : !isAnimateTranslation(headTranslation(*c.subject))))))
            return choose(c.vg.verb, "指定する");
        // "Ensure that the cable is connected", "you must ensure that ...": what the reader is
        // to make sure of is checked (確認する); what a thing ensures it guarantees (保証する).
        if (c.thatClause && !overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "ensure" &&
            (c.kind == ClauseKind::Imperative ||
             (c.subject && c.subject->pronoun && c.subject->head >= 0 &&
              isOneOf(norm(static_cast<size_t>(c.subject->head)), {"you", "we", "i"}))))
            return choose(c.vg.verb, "確認する");
        // "Try 'cp --help' for more information": a command in quotes is tried by running it
        // (「cp --help」を実行してください).
        if (c.object && c.object->head >= 0 && !overrides_.count(c.vg.verb) &&
            r_.words[c.vg.verb].lemma == "try" &&
            (quotedNames_.count(c.object->first) || quotedNames_.count(c.object->first - 1)))
            return choose(c.vg.verb, "実行する");
        // "The meaning of a signoff depends on the project": what a quality of a thing is
        // varies with the object (プロジェクトによって異なる); a thing that needs another
        // still depends on it (依存する). A term's last word names the quality ("the output
        // format", "the buffer size").
        if (c.object && c.vg.neg < 0 && !overrides_.count(c.vg.verb) &&
            r_.words[c.vg.verb].lemma == "depend on" && c.subject && c.subject->head >= 0 &&
            !c.subject->pronoun &&
            isOneOf(r_.words[c.subject->head].lemma.empty()
                        ? norm(static_cast<size_t>(c.subject->head))
                        : std::string_view(r_.words[c.subject->head].lemma)
                              .substr(r_.words[c.subject->head].lemma.rfind(' ') + 1),
                    {"meaning", "behavior", "behaviour", "result", "outcome", "value", "format",
                     "size", "default", "effect", "answer", "choice", "speed", "performance",
                     "location", "order", "amount", "number", "time", "output", "exact",
                     "cost", "length", "precision", "accuracy", "interpretation", "availability"}))
            return choose(c.vg.verb, "によって異なる");
        // "separated by commas": what marks split apart is delimited (コンマで区切られた).
        if (!overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "separate")
            for (const NounPhrase* by : byObjects(c))
                if (isOneOf(norm(static_cast<size_t>(by->head)),
                            {"comma", "commas", "space", "spaces", "tab", "tabs", "colon", "colons",
                             "semicolon", "semicolons", "newline", "newlines", "whitespace",
                             "blank", "blanks", "line", "lines", "character", "characters",
                             "delimiter", "delimiters", "separator", "separators", "slash",
                             "slashes", "dot", "dots", "period", "periods", "hyphen", "hyphens"}))
                    return choose(c.vg.verb, "区切る");
        if (const char* happens = happensToObject(c)) return choose(c.vg.verb, happens);
        // "Its output format has slightly changed": a thing that changes by itself is
        // different now (変わる), not changing something (変更する).
        // (Not in a relative clause of its object: "rights which this license cannot change",
        // 変更できない権利.)
        if (!c.object && !c.objectGap && !c.vg.passive && !c.thatClause && !c.infinitive &&
            !overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "change" && c.subject &&
            c.subject->head >= 0 &&
            (c.subject->pronoun ? isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                          {"it", "this", "that", "these", "those"})
                                : !isAnimateTranslation(headTranslation(*c.subject))))
            return choose(c.vg.verb, "変わる");
        // "Setting a higher value increases the verbosity": what raises a quantity raises it
        // (増やす, 増やされる); a quantity that grows by itself grows (増える), and so for less
        // (減らす, 減る).
        if (!overrides_.count(c.vg.verb) && !c.thatClause && !c.infinitive &&
            isOneOf(r_.words[c.vg.verb].lemma, {"increase", "decrease"})) {
            const bool up = r_.words[c.vg.verb].lemma == "increase";
            if (c.object || c.objectGap || c.vg.passive)
                return choose(c.vg.verb, up ? "増やす" : "減らす");
            return choose(c.vg.verb, up ? "増える" : "減る");
        }
        // "This shows that you can ...": what a text or a result shows is a fact (示す), not a
        // display (表示する).
        if (c.thatClause && !c.object && !overrides_.count(c.vg.verb) &&
            r_.words[c.vg.verb].lemma == "show")
            return choose(c.vg.verb, "示す");
        // "is matched against the process name", "is checked against this key database":
        // what a thing is tested against it is collated with (プロセス名と照合される).
        if (!overrides_.count(c.vg.verb) &&
            isOneOf(r_.words[c.vg.verb].lemma, {"match", "check", "verify"}) &&
            std::any_of(c.pps.begin(), c.pps.end(), [&](const Pp& pp) {
                return norm(static_cast<size_t>(pp.prep)) == "against" && pp.object.head >= 0;
            }))
            return choose(c.vg.verb, "照合する");
        // "Include the notice in all copies", "you must include it": what the reader puts
        // into a thing is included by them (含める); what a thing includes it holds (含む).
        if (c.object && !c.vg.passive && !overrides_.count(c.vg.verb) &&
            r_.words[c.vg.verb].lemma == "include" &&
            (c.kind == ClauseKind::Imperative ||
             (c.subject && c.subject->pronoun && c.subject->head >= 0 &&
              isOneOf(norm(static_cast<size_t>(c.subject->head)), {"you", "we", "i"}))))
            return choose(c.vg.verb, "含める");
        // (So is what a licence's redistributions must contain: 含めなければならない.)
        if (c.object && !c.vg.passive && !overrides_.count(c.vg.verb) && legal_ &&
            c.vg.modalName == "must" &&
            isOneOf(r_.words[c.vg.verb].lemma, {"include", "contain"}) && c.subject &&
            c.subject->head >= 0 &&
            isOneOf(norm(static_cast<size_t>(c.subject->head)), {"redistribution", "redistributions"}))
            return choose(c.vg.verb, "含める");
        // "represents that the work is original": a party states it as fact (表明する).
        if (c.thatClause && !overrides_.count(c.vg.verb) && r_.words[c.vg.verb].lemma == "represent")
            return choose(c.vg.verb, "表明する");
        // "consider using the linker": what one considers doing is weighed (検討する), not
        // judged to be (見なす).
        if (!c.object && c.infinitive && c.infinitive->vg.gerund && !overrides_.count(c.vg.verb) &&
            r_.words[c.vg.verb].lemma == "consider")
            return choose(c.vg.verb, "検討する");
        // What a manual says "is used" is 使われる, and the means it uses 使って; 使用する
        // stays a licence's word.
        const auto& candidates = r_.words[c.vg.verb].candidates;
        if ((c.vg.passive || &c == meansAct_) && !legal_ && r_.words[c.vg.verb].lemma == "use" &&
            !overrides_.count(c.vg.verb) &&
            std::find(candidates.begin(), candidates.end(), "使う") != candidates.end())
            return choose(c.vg.verb, "使う");
        // A verb without an object has its sense for its subject, written verb<subject
        // ("work<program": 動作する, "start<program": 起動する).
        // An infinitive without a subject of its own is said of the clause's subject
        // ("the library is designed to work": 動作する).
        // (A relative clause whose subject is the noun it describes is said of that noun:
        // "features that are missing", 欠けている機能.)
        const NounPhrase* doer = c.subject                 ? &*c.subject
                                 : &c == ownersInfinitive_ ? infinitiveDoer_
                                                           : nullptr;
        const int doerHead = doer ? doer->head : c.subjectGap && c.vg.modal < 0 ? relHead_ : -1;
        if (!c.object && !c.vg.passive && doerHead >= 0 && !overrides_.count(c.vg.verb)) {
            const size_t h = static_cast<size_t>(doerHead);
            const Reading* sn = doer && doer->pronoun ? nullptr : reading(h, WordClass::Noun);
            const std::string subject = sn ? sn->lemma : norm(h);
            const std::string head = subject.substr(
                subject.rfind(' ') == std::string::npos ? 0 : subject.rfind(' ') + 1);
            for (const std::string& key : {r_.words[c.vg.verb].lemma + "<" + subject,
                                           r_.words[c.vg.verb].lemma + "<" + head})
                for (const auto& rd : lookupKey(key))
                    if (rd.wordClass == WordClass::Verb && !rd.translations.empty())
                        return choose(c.vg.verb, rd.translations.front());
        }
        // ("the name starts with a hyphen", "the range starts at the offset", "the module
        // started within the project": text, a span or a project that starts with no object
        // begins, 始まる, and goes on, 続く; a program or a service starts up, as written above or as the
        // dictionary has it.)
        // (So does whatever starts with a mark or a letter: "even if it starts with a
        // hyphen", ハイフンで始まっても.)
        const bool withMark = std::any_of(c.pps.begin(), c.pps.end(), [&](const Pp& pp) {
            return norm(static_cast<size_t>(pp.prep)) == "with" && pp.object.head >= 0 &&
                   isOneOf(r_.words[pp.object.head].lemma,
                           {"hyphen", "dash", "dot", "slash", "letter", "digit", "character",
                            "hash", "space", "prefix", "colon", "underscore", "tilde",
                            "backslash", "quote", "number sign", "plus sign", "minus sign"});
        });
        if (!c.object && !c.vg.passive && doer && doer->head >= 0 &&
            (!doer->pronoun || withMark) && !overrides_.count(c.vg.verb) &&
            isOneOf(r_.words[c.vg.verb].lemma, {"start", "begin", "continue"}) &&
            (withMark ||
             isOneOf(r_.words[doer->head].lemma,
                     {"name", "filename", "line", "string", "word", "range", "block", "field",
                      "section", "entry", "value", "path", "text", "sequence", "module",
                      "project", "list", "comment", "number", "pattern", "header", "period",
                      "chapter", "paragraph", "sentence", "argument", "option", "label",
                      "response", "reply", "message", "output", "file", "record", "url",
                      "address", "identifier", "key"})) &&
            std::find(candidates.begin(), candidates.end(),
                      r_.words[c.vg.verb].lemma == "continue" ? "続く" : "始まる") !=
                candidates.end())
            return choose(c.vg.verb, r_.words[c.vg.verb].lemma == "continue" ? "続く" : "始まる");
        return t;
    }
    bool startsWhTo(size_t i) const;
    NounPhrase parseWhTo(int parent);
    // "'dev', 'pidfd', and 'socket'": three one-word names or more in quotes from i, listed
    // by commas with and/or before the last; their opening quotes, or none.
    std::vector<int> quotedNameListAt(size_t i) const {
        std::vector<int> names;
        const auto nameAt = [&](size_t j) {
            const auto q = quotedNames_.find(static_cast<int>(j));
            return q != quotedNames_.end() && q->second == static_cast<int>(j) + 2;
        };
        for (size_t j = i; nameAt(j); j += 4) {
            names.push_back(static_cast<int>(j));
            const size_t conj = norm(j + 3) == "," ? j + 4 : j + 3;
            if (isOneOf(norm(conj), {"and", "or"}) && nameAt(conj + 1)) {
                names.push_back(static_cast<int>(conj) + 1);
                break;
            }
            if (conj == j + 3) break;
        }
        if (names.size() < 3 ||
            !isOneOf(norm(static_cast<size_t>(names.back()) - 1), {"and", "or"}))
            names.clear();
        return names;
    }
    bool startsWhClause(size_t i) const;
    bool askedSubjectAt(size_t i) const;
    size_t askedObjectAt(size_t i) const;
    bool whatSubjectAt(size_t i) const;
    // "to which you are committing", "in which the files are stored": a preposition and
    // which/whom opening a relative clause with its own subject.
    bool prepRelativeAt(size_t i) const {
        return i > 0 && isPrep(i) && !isOneOf(norm(i), {"of", "than", "as", "like"}) &&
               isOneOf(norm(i + 1), {"which", "whom"}) && !isPrep(i + 2) &&
               !isOneOf(norm(i + 2), {"case", "is", "are", "was", "were"}) &&
               (looksLikeClauseAt(i + 2) || (norm(i + 2) == "there" && isBe(norm(i + 3))));
    }
    // "the examples below for details": below/above with a phrase of another preposition after
    // it has no object of its own; it says where the text has the noun.
    bool placedBeforePrep(size_t i) const {
        if (!isOneOf(norm(i), {"below", "above"})) return false;
        // ("below for details": a phrase the dictionary holds whole, opened by a preposition)
        const std::string& next = norm(i + 1);
        if (isAdverb(i + 1) && next.find(' ') != std::string::npos &&
            isOneOf(std::string_view(next).substr(0, next.find(' ')), {"for", "in", "on", "with"}))
            return true;
        return isPrep(i + 1) && !isOneOf(next, {"of", "below", "above"}) && canStartNp(i + 2);
    }
    // (baseForms: the list may be of base forms, after a modal)
    bool predicateListClosed(size_t i, bool baseForms) const;
    bool baseVerbWithPhrase(size_t i) const;
    bool phraseBeforeVerbAt(size_t i) const;
    NounPhrase parseWhClause(int parent);
    bool joinQuestion(NounPhrase& into, int parent, bool closing);
    NounPhrase parsePrepWhClause(int parent);
    // "32 characters long": the extent the measure gives (32文字の長さ).
    void emitDimension(const NounPhrase& np) {
        if (np.dimension < 0) return;
        setClass(np.dimension, WordClass::Adjective);
        const std::string& d = norm(static_cast<size_t>(np.dimension));
        emitParticle("の");
        emit(choose(np.dimension, d == "long"   ? "長さ"
                                  : d == "wide" ? "幅"
                                  : d == "deep" ? "深さ"
                                                : "高さ"),
             np.dimension);
    }
    // "more than 10" leaves 10 out: 10を超える before a noun, 10超 standing alone (以上 would
    // count it in); "at least" is 以上, "less/fewer than" 未満, "up to" まで.
    void emitMoreThan(int word, bool alone = false) {
        setClass(word, WordClass::Adverb);
        if (at(static_cast<size_t>(word) + 1) && norm(static_cast<size_t>(word) + 1) == "than")
            setClass(word + 1, WordClass::Conjunction);
        const std::string& w = norm(static_cast<size_t>(word));
        emit(choose(word, w == "up to" ? "まで"
                          : w == "more" && word > 0 && norm(static_cast<size_t>(word) - 1) == "or"
                              ? "以上"  // "two or more"
                          : w == "more"     ? (alone ? "超" : "を超える")
                          : w == "at least" ? "以上"
                          : w == "at most"  ? "以下"
                          : w == "no"       ? (norm(static_cast<size_t>(word) + 1) == "more" ? "以下"
                                                                                            : "以上")
                                            : "未満"),
             word);
    }
    bool startsSubordinate(size_t i) const;
    // "keep the list sorted", "leaves the header hidden": a participle that closes the
    // phrase after the object of keep or leave is the state the object is kept in.
    bool keptStateAt(size_t i) const {
        return at(i) && reading(i, WordClass::Verb, kInflEd) && !isNounLike(i) &&
               !isFunctionWord(i) && !keepsCapitals(i) &&
               (!at(i + 1) || isPunct(i + 1) || startsSubordinate(i + 1));
    }
    // "Support for the old format has been removed": a noun and its phrase, then the
    // sentence's auxiliary, before any word that opens a clause of its own — the subject of
    // a statement, not an instruction ("Wait for the file that is ...").
    bool nounWithPhraseBeforeVerb(size_t i) const;
    bool compoundBeforeItsVerb(size_t i) const;
    // "Nothing in this Section shall ...", "nobody can ...": the subject denies the verb and
    // takes も (何も...ない).
    // "No party to this Agreement will bring ...": a licence denies its provision of every
    // one of them (いかなる当事者も…しません).
    bool noneUnderModal(const Clause& c) const {
        return legal_ && c.subject && c.subject->head >= 0 && c.subject->det >= 0 &&
               !c.subject->next && !c.subject->pronoun && c.vg.modal >= 0 && c.vg.neg < 0 && !c.vg.passive &&
               norm(static_cast<size_t>(c.subject->det)) == "no" &&
               opt_.choices.find("no") == opt_.choices.end();
    }
    bool deniedSubject(const NounPhrase& np) const {
        return np.head >= 0 && (np.neither >= 0 ||
                                isOneOf(norm(static_cast<size_t>(np.head)),
                                        {"nothing", "nobody", "no one", "none"}));
    }
    // A quality the dictionaries say as a denial (互換性がない, 利用できない, 空でない): ない
    // after kana, not an adjective of its own in ない (少ない, 危ない).
    static bool deniedQuality(std::string_view ja) {
        if (!endsWith(ja, "ない") || ja.size() < 9) return false;
        const std::string_view before = ja.substr(ja.size() - 9, 3);
        return before >= "ぁ" && before <= "ゖ";
    }
    // "no arguments or one argument": the first item of an or-list denied by its no, the next
    // counted by its own word; said as what is not there (引数なし), the verb not denied. (A
    // no before items without words of their own, "no file or directory", denies them all.)
    bool noneAmongOthers(const NounPhrase& np) const {
        return np.det >= 0 && norm(static_cast<size_t>(np.det)) == "no" &&
               !overrides_.count(np.det) && np.next && np.conjWord >= 0 &&
               norm(static_cast<size_t>(np.conjWord)) == "or" &&
               (np.next->det >= 0 || np.next->number >= 0);
    }
    // "Few programs use it": a subject of few denies the verb of most of them (ほとんどの…ない).
    bool fewSubject(const NounPhrase& np) const {
        // (Not "very few", "too few": a degree of few is said as counted, 非常に少しの.)
        return np.det >= 0 && isOneOf(norm(static_cast<size_t>(np.det)), {"few", "hardly any"}) &&
               !overrides_.count(np.det) &&
               !(np.det > 0 && isOneOf(norm(static_cast<size_t>(np.det) - 1),
                                       {"very", "too", "so", "relatively", "quite"}));
    }
    // "prints nothing", "does nothing": an object that denies the verb (何も出力しない).
    bool nothingObject(const NounPhrase& np) const {
        return np.head >= 0 && np.pronoun && !np.next && np.pps.empty() && !np.relative &&
               norm(static_cast<size_t>(np.head)) == "nothing";
    }
    // (Irregular participles too: "if set", "unless given", "when run", "written by".)
    static bool participleForm(std::string_view w) {
        return endsWith(w, "ed") || endsWith(w, "en") ||
               isOneOf(w, {"set", "put", "cut", "made", "built", "found", "kept", "left", "sent",
                           "held", "bound", "run", "read", "shut", "done"});
    }
    // A participle in -ed right after a subordinator, with its agent or phrase: "unless
    // required by law", "when used with this flag", "as published by".
    bool reducedPassiveAt(size_t i) const {
        // ("except as expressly provided": an adverb in -ly before the participle.)
        // ("if later resolved": an adverb of time too.)
        if (((endsWith(norm(i), "ly") && isAdverb(i) && !has(i, WordClass::Adjective)) ||
             isOneOf(norm(i), {"later", "already", "first", "once", "still"}) ||
             // ("unless otherwise noted", "if not otherwise configured")
             (norm(i) == "otherwise" && i > 0 && isOneOf(norm(i - 1), {"if", "unless", "not"}))) &&
            reading(i + 1, WordClass::Verb, kInflEd))
            ++i;
        const Reading* v = reading(i, WordClass::Verb, kInflEd);
        // (A verb of several words by its first: "even if advised of the possibility of such
        // damage", which closes the clause by itself.)
        const std::string_view w = norm(i);
        const std::string_view first = w.substr(0, w.find(' '));
        const bool phrase = first.size() < w.size();
        return v && participleForm(first) && !isFunctionWord(i) && !isCapitalised(i) &&
               (isPrep(i + 1) || norm(i + 1) == "," || (at(i + 1) && isAdverb(i + 1)) ||
                // ("copied only when modified.": the participle closes the sentence.)
                !at(i + 1) || isOneOf(norm(i + 1), {".", ";"}) ||
                // ("If specified it defines ...": the main clause's pronoun, no comma before.)
                participleBeforeSubject(i) ||
                (phrase && (!at(i + 1) || isPunct(i + 1))));
    }
    // A participle right after if/when/unless and before the main clause's it or they and
    // its verb: "If specified it defines the number of bytes".
    bool participleBeforeSubject(size_t i) const {
        return i > 0 && isOneOf(norm(i - 1), {"if", "when", "unless"}) &&
               isOneOf(norm(i + 1), {"it", "they"}) && at(i + 2) && canStartVerbGroup(i + 2) &&
               !isPrep(i + 2);
    }
    std::unique_ptr<Clause> parseSubordinate(int parent);
    void innerSubordinate(Clause& c, int root, bool beforeComma);
    void stressedInnerSubordinate(Clause& c, int root);
    void thatClauseAfterCondition(Clause& c);
    // "This is a historical use, and new applications should not ...": before ", and" and a
    // clause of its own, the copula joins as であり (歴史的な使用であり、…).
    void copulaBeforeClause(bool comma) {
        // (not after べき: 使うべきで、)
        if (comma && out_.size() >= 2 && out_.back().text == "で" &&
            !endsWith(out_[out_.size() - 2].text, "べき") &&
            (out_.back().word < 0 || (isBe(norm(static_cast<size_t>(out_.back().word))) &&
                                      !overrides_.count(out_.back().word))))
            out_.back().text = "であり";
    }
    void sayNoticed(const Clause& clause, int note, WordClass noteClass = WordClass::Verb,
                     int notAll = -1);
    void sayCauseLink(const Clause& c, const char* link);
    void caseBeforeTopic();
    void outcomeAfterCase();
    void commaAfterMeans();
    void defaultDone();
    void defaultDoneAct(int verb);
    bool deniedActPolite(size_t k);
    void sentenceAfterThatIs();
    void statementsGoOn();
    void deniedInsideCase();
    void commaAfterRemark();
    void purposeBeforeStatement(size_t from, size_t word);
    int insteadOfThePassive(const Clause& c, bool attributive) const;
    // "the file needs to be updated": the word of the thing that needs something done to it,
    // or -1.
    int thingNeedingDone(const Clause& c) const;
    bool useOrNeedWhen(const Clause& c) const;
    bool stateWhen(const Clause& w) const;
    bool sayBroughtAbout(const Clause& c, bool mainClause, bool connective, bool attributive);
    bool sayNoticedWithReason(const Clause& clause, int note, int root, WordClass noteClass);
    bool parseRemarkAfterConjunction(int root);
    bool gerundSubjectAt(size_t i);
    bool longSubjectAt(size_t i);
    bool subjunctiveAt(size_t i) const;
    // A subjunctive whose base form is denied ("users not run it", "the file not be changed").
    bool deniedSubjunctiveAt(size_t i) const {
        if (!subjunctiveAt(i)) return false;
        for (size_t k = i; at(k) && k < i + 10; ++k)
            if (norm(k) == "not") return true;
        return false;
    }
    bool mannerOfAs(const Clause& sub, int word) const;
    bool conditionDone(const Clause& sub, int word, bool* held = nullptr) const;
    // "with no arguments": a phrase of with whose object is denied by no.
    // "With more than one file, ...", "with multiple files": how many there are.
    bool withSeveral(const Pp& pp) const {
        const NounPhrase& o = pp.object;
        if (o.next || o.head < 0 || o.pronoun) return false;
        if (o.number >= 0 && o.moreThan >= 0) return true;
        return std::any_of(o.adjectives.begin(), o.adjectives.end(), [&](int a) {
            return isOneOf(norm(static_cast<size_t>(a)), {"multiple", "several"});
        });
    }
    // ("with no options and no arguments": each thing listed denied by its own no.)
    bool withNo(const Pp& pp) const {
        for (const NounPhrase* k = &pp.object; k; k = k->next.get())
            if (k->det < 0 || norm(static_cast<size_t>(k->det)) != "no") return false;
        return true;
    }
    // "With neither CONTEXT nor COMMAND, ...": both not given (CONTEXTもCOMMANDもない場合).
    bool withNeither(const Pp& pp) const {
        return pp.prep >= 0 && norm(static_cast<size_t>(pp.prep)) == "with" &&
               pp.object.neither >= 0;
    }
    // "With -p, ...", "With no arguments, ...", "With multiple files, ...": a phrase of with
    // that opens the sentence for the option given or the things there are or are not, said
    // as a case of its own (-pを指定すると, 引数がない場合は), whatever the clause's verb.
    bool withScene(const Pp& pp) const {
        if (pp.prep < 0 || norm(static_cast<size_t>(pp.prep)) != "with" || pp.object.head < 0 ||
            pp.object.pronoun || pp.object.gerund)
            return false;
        return withNo(pp) || withNeither(pp) || withSeveral(pp) ||
               (!pp.object.next && optionLike(pp.object));
    }
    // "We allow copying", "the administrator allows ...": a person's permission, not what a
    // thing makes possible.
    bool personAllows(const Clause& c) const {
        if (!c.subject || c.subject->head < 0) return false;
        if (c.subject->pronoun)
            return isOneOf(norm(static_cast<size_t>(c.subject->head)),
                           {"you", "we", "i", "they", "he", "she"});
        const Reading* n = reading(static_cast<size_t>(c.subject->head), WordClass::Noun);
        return n && !n->translations.empty() && isPeopleTranslation(n->translations.front());
    }
    // "ensures that the files are readable": a verb of what a thing brings about for certain,
    // with the result it guarantees.
    bool ensures(const Clause& c) const {
        if (c.vg.verb < 0 || !c.thatClause || !isClause(*c.thatClause) ||
            overrides_.count(c.vg.verb))
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && isOneOf(rd->lemma, {"ensure", "guarantee", "make sure"});
    }
    // Whether the last term is the copula だ, not the past ending of a verb whose stem ends
    // in ん or い (読んだ, 泳いだ), which stays as it is before ので, なら or 場合.
    bool copulaLast() const {
        if (out_.empty() || out_.back().text != "だ") return false;
        if (out_.size() < 2) return true;
        const Term& before = out_[out_.size() - 2];
        return !(before.word >= 0 && static_cast<size_t>(before.word) < r_.words.size() &&
                 r_.words[static_cast<size_t>(before.word)].wordClass == WordClass::Verb &&
                 (endsWith(before.text, "ん") || endsWith(before.text, "い")));
    }
    // The copula last, said after a noun ("in automatic mode", "the same name for a file"):
    // before 場合 or とき such a noun joins with の (自動モードの場合), never な.
    bool copulaAfterNoun() const {
        if (!copulaLast() || out_.size() < 2) return false;
        const Term& before = out_[out_.size() - 2];
        if (before.word < 0 || static_cast<size_t>(before.word) >= r_.words.size()) return false;
        const WordClass c = r_.words[static_cast<size_t>(before.word)].wordClass;
        // (so is a phrase said by a noun of its own: バグのため, 再開の途中, バグが原因)
        return ((c == WordClass::Noun || c == WordClass::ProperNoun) &&
                !endsWith(before.text, "な")) ||
               (c == WordClass::Preposition &&
                (endsWith(before.text, "のため") || endsWith(before.text, "の途中") ||
                 endsWith(before.text, "が原因")));
    }
    bool takesThatClause(const Clause& c, bool withoutThat) const;
    void genFormula(int parent);

    // --- generation --------------------------------------------------------------------
    void genNp(const NounPhrase& np);
    void sayIfAny(const NounPhrase& np);
    void genNpCore(const NounPhrase& np);
    void genWithState(const Pp& pp);
    // The participle as the state it leaves a thing in, what was done to it (記載された).
    std::string doneState(int word) {
        const std::string v = translation(word, WordClass::Verb, kInflEd);
        const ja::PredType type = predType(v);
        if (type == ja::PredType::Copula || type == ja::PredType::IAdjective) return v;
        ja::Form pastForm;
        pastForm.past = true;
        return ja::finite(ja::passive(v, type), ja::PredType::Ichidan, pastForm).text();
    }
    void genClause(const Clause& c, bool mainClause, bool connective, bool attributive);
    void genAsRequest(const Clause& c, bool mainClause);
    void genClauseBody(const Clause& c, bool mainClause, bool connective, bool attributive);
    // The subordinate clause inside a clause (innerSub), said before the clause.
    void genInnerSub(const Clause& c, bool attributive);
    void sayScene(const Pp& pp, const Clause& c);
    void sayUnsaidScene(const Clause& c, size_t start);
    void genWhichAsThis(int which, Clause& more);
    void genClosingAct(const Clause& act, bool past);
    void genPredicate(const Clause& c, bool mainClause, bool connective, bool attributive);
    std::string headText(const NounPhrase& np);
    std::string particleFor(const Pp& pp, const Clause* c);
    std::string particleOf(const Pp& pp, const Clause* c);
    // A preposition the lexicon translates as a particle and a verb ("in charge of": を担当
    // する): the particle and the verb; an empty verb for any other translation.
    static std::pair<std::string, std::string> verbalPrep(const std::string& t) {
        for (std::string_view particle : {"を", "に", "で", "と", "が"}) {
            if (t.size() > particle.size() + 6 && t.compare(0, particle.size(), particle) == 0 &&
                (endsWith(t, "する") || endsWith(t, "れる") || endsWith(t, "づく")))
                return {std::string(particle), t.substr(particle.size())};
            // ("subject to": に従い, the verb's stem; after be, に従う.)
            if (t.size() > particle.size() + 3 && t.compare(0, particle.size(), particle) == 0 &&
                (endsWith(t, "従い") || endsWith(t, "伴い")))
                return {std::string(particle),
                        t.substr(particle.size(), t.size() - particle.size() - 3) + "う"};
        }
        // ("unlike": とは異なり, the verb's stem; after be, とは異なる.)
        if (t.size() > 9 && endsWith(t, "異なり")) return {t.substr(0, t.size() - 9), "異なる"};
        // ("is in need of a maintainer": what ends as an adjective after が is said as it, メン
        // テナーが必要です.)
        if (t.size() > 9 && t.compare(0, 3, "が") == 0 && endsWith(t, "な"))
            return {"が", t.substr(3, t.size() - 6)};
        return {t, {}};
    }
    // "is subject to the terms": be and "subject to" say what covers the subject (の対象に
    // なる), not what it obeys (に従う); a choice for the phrase wins.
    bool subjectToAfterBe(const Pp& pp) const {
        return pp.prep >= 0 && norm(static_cast<size_t>(pp.prep)) == "subject to" &&
               !overrides_.count(pp.prep) && !opt_.choices.count("subject to");
    }
    // "The team is in charge of the release": be and such a preposition make the predicate.
    const Pp* verbalPredicatePp(const Clause& c) const {
        if (!c.vg.copula || c.kind == ClauseKind::Existential || c.complementNp ||
            !c.complementAdj.empty() || c.wh >= 0 || c.pps.empty())
            return nullptr;
        // ("are made up of several lines per key": a phrase of the unit after it is no
        // predicate; the one before it is.)
        size_t at = c.pps.size() - 1;
        while (at > 0 && norm(static_cast<size_t>(c.pps[at].prep)) == "per" && !c.pps[at].fronted)
            --at;
        const Pp& last = c.pps[at];
        if (last.fronted || prepRule(norm(static_cast<size_t>(last.prep))) || last.object.head < 0)
            return nullptr;
        const Reading* rd = reading(static_cast<size_t>(last.prep), WordClass::Preposition);
        return rd && !rd->translations.empty() && !verbalPrep(rd->translations.front()).second.empty()
                   ? &last
                   : nullptr;
    }
    // "The contents are for informational purposes only": what the thing serves, the purpose
    // as the predicate (情報提供のみを目的としています); the phrase of "for" that says it.
    const Pp* purposePredicatePp(const Clause& c) const {
        if (!c.vg.copula || c.vg.passive || c.kind != ClauseKind::Statement || c.complementNp ||
            !c.complementAdj.empty() || c.wh >= 0 || c.pps.size() != 1 || c.infinitive ||
            c.thatClause || !c.subject || c.subject->head < 0 || choiceFor("for", "", "") != "")
            return nullptr;
        const Pp& pp = c.pps.front();
        const NounPhrase& o = pp.object;
        if (pp.fronted || pp.notWord >= 0 || norm(static_cast<size_t>(pp.prep)) != "for" ||
            o.head < 0 || o.next || o.det >= 0 || o.possessor >= 0 || !o.pps.empty() ||
            o.relative || (o.adjectives.empty() && o.nounMods.empty()) ||
            !isOneOf(norm(static_cast<size_t>(o.head)), {"purpose", "purposes"}) ||
            overrides_.count(o.head))
            return nullptr;
        // (its kind a noun, or an adjective written with の: 情報提供の, 商用の; 歴史的な
        // purposes keep their noun)
        for (int a : o.adjectives) {
            const Reading* rd = reading(static_cast<size_t>(a), WordClass::Adjective);
            if (!rd || rd->translations.empty() || !endsWith(rd->translations.front(), "の") ||
                overrides_.count(a))
                return nullptr;
        }
        return &pp;
    }
    // "such provision", "such Contributor": a bare singular after such whose head the sentence
    // already named is that one (その), not one of its kind; "such a tool", "any such claim"
    // and "the possibility of such damage" stay a kind (そのような).
    bool suchNamedBefore(const NounPhrase& np) const {
        if (np.det < 0 || np.head <= np.det || overrides_.count(np.det) || np.next) return false;
        const size_t d = static_cast<size_t>(np.det);
        if (isArticle(norm(d + 1)) ||
            (d > 0 && isOneOf(norm(d - 1), {"any", "no", "all", "each", "every"})) ||
            (d > 1 && norm(d - 1) == "of" && norm(d - 2) == "possibility"))
            return false;
        auto key = [&](size_t k) {
            std::string w = norm(k);
            if (w.size() > 3 && w.back() == 's' && !endsWith(w, "ss")) w.pop_back();
            return w;
        };
        // (a plural names a kind again: "such characters", そのような文字)
        const std::string head = key(static_cast<size_t>(np.head));
        if (head != norm(static_cast<size_t>(np.head))) return false;
        for (size_t k = 0; k < d; ++k)
            if (key(k) == head) return true;
        return false;
    }
    // "If a URL is given, the URL is opened", "When a variable is made local, it inherits
    // ... from the variable": "the" and a noun the sentence introduced before with "a" is that
    // very one, その (そのURLは); a phrase of its own words only, the same words as before.
    bool introducedBefore(const NounPhrase& np) const {
        if (np.det < 0 || np.head < 0 || np.pronoun || np.next || np.relative ||
            !np.pps.empty() || !np.adjectives.empty() || np.possessor >= 0 ||
            np.quoteOpen >= 0 || np.nameQuote >= 0 || overrides_.count(np.det) ||
            !has(static_cast<size_t>(np.head), WordClass::Noun) || isCapitalised(static_cast<size_t>(np.head)))
            return false;
        const size_t d = static_cast<size_t>(np.det);
        const size_t h = static_cast<size_t>(np.head);
        // (Not an owner, nor what a thing is of: "the user's file", "the contents of the
        // directory" keep the noun bare.)
        if (norm(h + 1) == "'s" || (d > 0 && norm(d - 1) == "of")) return false;
        // (only nouns between the article and the head)
        for (size_t k = d + 1; k < h; ++k)
            if (std::find(np.nounMods.begin(), np.nounMods.end(), static_cast<int>(k)) ==
                np.nounMods.end())
                return false;
        // (not the head of a compound: "the product documentation")
        if (at(h + 1) && has(h + 1, WordClass::Noun) && !verbReading(h + 1) &&
            !isFunctionWord(h + 1) && !isPrep(h + 1))
            return false;
        const size_t words = h - d;  // the head and the nouns before it
        for (size_t k = d; k-- > 0;) {
            if (norm(k) != norm(h)) continue;
            if (k + 1 < d && has(k + 1, WordClass::Noun) && !verbReading(k + 1) &&
                !isFunctionWord(k + 1) && !isPrep(k + 1))
                continue;
            if (k + 1 < words) return false;
            bool same = true;
            for (size_t j = 1; j < words && same; ++j) same = norm(k - j) == norm(h - j);
            if (!same) continue;
            // back over an adjective or two to the article that introduced it
            size_t a = k + 1 - words;
            for (int skip = 0; skip < 3 && a > 0 && !isArticle(norm(a - 1)); ++skip) {
                const size_t b = a - 1;
                if (isFunctionWord(b) || isPunct(b) || isPrep(b) || isDeterminer(b)) break;
                a = b;
            }
            return a > 0 && isOneOf(norm(a - 1), {"a", "an"});
        }
        return false;
    }
    // "You must make sure that they receive the code": what one must bring about, said as
    // making it so (受け取るようにしなければならない), not as checking it.
    bool mustBringAbout(const Clause& c) const {
        if (c.vg.verb < 0 || !c.thatClause || c.object || c.vg.modalName != "must" ||
            c.vg.neg >= 0 || c.vg.passive || overrides_.count(c.vg.verb))
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && rd->lemma == "make sure";
    }
    // "The executable must be accompanied by a notice": what must go with a thing is added to
    // it (実行ファイルには、…通知を添付しなければなりません).
    bool accompaniedByMust(const Clause& c) const {
        if (!legal_ || !c.vg.passive || c.vg.verb < 0 || c.vg.modalName != "must" ||
            c.vg.neg >= 0 || !c.byAgent || c.byAgent->head < 0 || !c.subject ||
            c.subject->head < 0 || c.subject->pronoun || overrides_.count(c.vg.verb) ||
            c.kind != ClauseKind::Statement)
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd);
        return rd && rd->lemma == "accompany";
    }
    // A verb said as a noun and する (削除する): the noun, else "".
    bool actNamedAsThing(const Clause& c, const std::string& mainLemma);
    bool actAsThing(const NounPhrase& np);
    bool actAsThing(const Clause& act);
    bool ensuredState(const Clause& inf) const;
    bool comparativeAt(int k);
    // The translation chosen for a word, or null when it has none.
    const std::string* chosenCandidate(int word) const {
        if (word < 0 || r_.words[word].candidates.empty()) return nullptr;
        const Word& w = r_.words[word];
        return &w.candidates[std::max(0, w.chosen)];
    }
    std::string sahenStem(int word) const {
        const std::string* t = chosenCandidate(word);
        if (!t || !endsWith(*t, "する") || t->size() < 12) return {};
        std::string stem = t->substr(0, t->size() - 6);
        return isCompoundPart(stem) ? stem : std::string();
    }
    // A verb said as a state and にする (有効にする): the state with its に, else "".
    std::string niStem(int word) const {
        const std::string* t = chosenCandidate(word);
        if (!t || !endsWith(*t, "にする") || t->size() < 15) return {};
        std::string stem = t->substr(0, t->size() - 6);
        // (the state is a word of its own, 有効, not a phrase ending in kana: ように)
        const std::string last = stem.substr(stem.size() - 6, 3);
        if (last >= "\xE3\x81\x81" && last <= "\xE3\x82\x9F") return {};
        return stem;
    }
    std::string choiceFor(std::string_view word, std::string_view context,
                          std::string fallback) const;
    // The chosen translation of a phrase's head word (after the phrase is generated).
    // Whether the by-phrase of a passive names who or what acts (a person, a name, a program,
    // a party), said によって, not a means.
    bool agentPhrase(const NounPhrase& by) const {
        if (by.head < 0) return false;
        return by.pronoun || r_.words[by.head].wordClass == WordClass::ProperNoun ||
               isAnimateTranslation(headTranslation(by)) || !known(static_cast<size_t>(by.head)) ||
               isOneOf(r_.words[by.head].lemma,
                       {"program", "application", "system", "server", "user", "administrator",
                        "company", "process", "software", "writer", "tool", "library",
                        "script", "compiler", "kernel", "daemon", "shell",
                        // (the parties a licence names)
                        "licensor", "licensee", "contributor", "author", "copyright holder",
                        "copyright owner", "distributor", "recipient", "foundation", "project",
                        "party", "owner", "holder",
                        // (the people who keep a project going)
                        "maintainer", "developer", "member", "team", "vendor", "upstream"});
    }
    // "the exit status returned by fallocate", "the program executed by ssh-agent": a
    // participle after its noun whose by-phrase names the one that acts is said actively,
    // the doer with が (fallocateが返す終了ステータス). Only verbs of what a doer does
    // with a thing; a means stays a means ("separated by commas", "specified by the
    // option": で), and what was made keeps its maker's によって ("files created by tmux").
    bool agentActs(const Clause& c, bool attributive) const {
        // (So is a relative of be and the participle: "signals that are received by a
        // process", プロセスが受け取るシグナル.)
        const bool relativeBe = c.relWord >= 0 && c.vg.aux.size() == 1 &&
                                isOneOf(norm(static_cast<size_t>(c.vg.aux.front())),
                                        {"is", "are"});
        if (!attributive || !c.subjectGap || !c.vg.passive || c.vg.verb < 0 ||
            !(relativeBe || (c.relWord < 0 && c.vg.aux.empty())) || c.vg.neg >= 0 ||
            c.vg.modal >= 0 || c.vg.progressive || c.vg.perfect ||
            !c.byAgent || c.byAgent->head < 0 || c.byAgent->gerund || c.byAgent->next ||
            c.followedBy || c.ownedBy || c.object || c.vpNext || !agentPhrase(*c.byAgent))
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb, kInflEd);
        return rd && isOneOf(rd->lemma, {"return", "use", "provide",
                                         "supply", "support", "produce", "write", "send",
                                         "receive", "recognize", "read", "access",
                                         "run", "execute", "start", "spawn", "launch", "load",
                                         "install", "print", "output", "emit", "require",
                                         "expect", "handle", "process", "display", "store",
                                         "track", "request", "implement", "export", "invoke",
                                         "offer", "ship", "open", "own", "manage"});
    }
    std::string headTranslation(const NounPhrase& np) const {
        if (np.head < 0) return {};
        const Word& w = r_.words[np.head];
        return w.candidates.empty() ? w.surface : w.candidates[std::max(0, w.chosen)];
    }
    // "X has Y" of a thing or a group: XにはYがある (いる for people), not 持っている; "X
    // contains Y": XにはYが含まれている.
    // "X is missing Y" of a thing: what it lacks is not there, XにYが欠けている (not
    // 見逃している).
    bool possessionAsExistence(const Clause& c) const {
        if (c.vg.verb < 0 || c.vg.perfect || c.vg.passive || c.question ||
            c.kind != ClauseKind::Statement)
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        if (c.vg.progressive &&
            !(rd && rd->lemma == "miss" && c.vg.modal < 0 && c.vg.neg < 0 && c.subject &&
              !c.subject->pronoun && !isAnimateTranslation(headTranslation(*c.subject))))
            return false;
        // (What a thing will, must or should have is there too: 拡張子がなければならない; what
        // it may, might or is likely to have is there now and then or perhaps: バグがあることが
        // ある. A licence's may grants, and stays with its verb.)
        if (c.vg.modal >= 0 &&
            !(rd && rd->lemma == "have" &&
              (isOneOf(c.vg.modalName, {"will", "would", "must", "should", "might", "likely",
                                        "unlikely"}) ||
               (c.vg.modalName == "may" && !legal_))))
            return false;
        // ("Python comes with a module": what a thing comes with is there with it, Pythonには
        // モジュールが付属している; what comes with a named product or in a relative clause
        // is part of it, Debianに付属する.)
        const bool comesWith = rd && rd->lemma == "come with" && c.subject && c.object &&
                               c.object->head >= 0 &&
                               (c.object->det >= 0 ||
                                !isCapitalised(static_cast<size_t>(c.object->head)));
        if (!rd || !((rd->lemma == "have" && isHave(norm(static_cast<size_t>(c.vg.verb)))) ||
                     rd->lemma == "contain" || rd->lemma == "include" || comesWith ||
                     (rd->lemma == "miss" && c.vg.progressive)))
            return false;
        // (What the lexicons give a verb of its own for is said with it: "have+consequence",
        // 結果をもたらす.)
        if (rd->lemma == "have" && !objectPreference(c).empty()) return false;
        // ("systems which do not have a limit": a relative clause's own noun has it, 制限が
        // ないシステム.)
        if (c.object && c.object->head >= 0 && !c.object->gerund && !c.subject &&
            c.subjectGap && c.relWord >= 0 && !c.object->pronoun)
            return true;
        // (So is the has said again for what the subject has not: "has a name and no
        // value", 名前があり、値がありません.)
        const NounPhrase* subject = c.subject                                    ? &*c.subject
                                    : c.subjectGap && c.relWord < 0 && c.vg.verb < c.first
                                        ? sharedSubject_
                                        : nullptr;
        if (!c.object || c.object->head < 0 || c.object->gerund || !subject ||
            subject->head < 0 || subject->wh)
            return false;
        return !(subject->pronoun &&
                 isOneOf(norm(static_cast<size_t>(subject->head)),
                         {"i", "you", "we", "he", "she", "they", "who"}));
    }
    // "Some programs", "old systems", "running it": things of a kind spoken of
    // in general, not one thing named ("the program", "this file", "it").
    bool generalSubject(const NounPhrase& np) const {
        if (np.head < 0 || np.pronoun || np.proper || np.possessor >= 0) return false;
        if (np.det >= 0)
            return isOneOf(norm(static_cast<size_t>(np.det)),
                           {"some", "many", "most", "certain"});
        return np.gerund || endsWith(norm(static_cast<size_t>(np.head)), "s");
    }
    // "to prevent them from being allocated": a purpose of keeping a thing from being done.
    bool keptFromBeingDone(const Clause& inf) const {
        if (!inf.prevents || inf.subject || !inf.object || inf.object->head < 0 ||
            !inf.infinitive || inf.wants || inf.vpNext || inf.vg.neg >= 0 || inf.vg.verb < 0 ||
            inf.toWord < 0)
            return false;
        const Clause& done = *inf.infinitive;
        const Reading* rd = reading(static_cast<size_t>(inf.vg.verb), WordClass::Verb);
        return rd && rd->lemma == "prevent" && done.vg.passive && !done.vg.copula &&
               done.vg.neg < 0 && !done.vpNext && !done.subject;
    }
    // (asMay: the sense "may" would have in the clause, asked for another modal.)
    ModalReading modalReading(const Clause& c, bool negative, bool asMay = false) const {
        static const std::string kMay = "may";
        const std::string& modal = asMay ? kMay : c.vg.modalName;
        if (c.question || c.vg.perfect || c.kind != ClauseKind::Statement) return ModalReading::Plain;
        // ("You may be able to download it": what one may be able to do is a guess, never a
        // grant.)
        if (c.vg.able)
            return negative ? ModalReading::NegatedPossibility : ModalReading::Plain;
        if (modal == "shall")
            return negative ? ModalReading::NegatedProvision : ModalReading::Provision;
        if (modal != "may") return ModalReading::Plain;
        const NounPhrase* subject = c.subject ? &*c.subject : sharedSubject_;
        const bool you = subject && subject->pronoun && subject->head >= 0 &&
                         isOneOf(norm(static_cast<size_t>(subject->head)),
                                 {"you", "one", "anyone", "anybody", "everyone", "everybody"});
        // A licence's "may" grants or denies whatever its subject ("Only the licensor may
        // change these terms", "Such litigation may be brought only in ...").
        // So does a notice's: what may not be done to it is forbidden ("This notice may not
        // be removed": 削除してはならない).
        const bool notice = subject && subject->head >= 0 && !subject->pronoun &&
                            isOneOf(norm(static_cast<size_t>(subject->head)), {"notice", "notices"});
        // A thing as the subject: what happens now and then. A person's "may" stays a guess.
        // ("It may take longer", "GCC may combine ...": a thing spoken of, a program named in
        // a text of software, what it does now and then, 時間がかかることがある.)
        // ("Some of them may fail": a part of things just spoken of is a thing too.)
        const bool thingPronoun = subject && subject->pronoun && subject->head >= 0 &&
                                  (isOneOf(norm(static_cast<size_t>(subject->head)),
                                           {"it", "this", "that", "these", "those"}) ||
                                   (subject->partOf >= 0 &&
                                    norm(static_cast<size_t>(subject->head)) == "them"));
        // (A name written in small letters is a command's, "killall may wait forever", not a
        // person's.)
        const bool commandName = subject && subject->proper && subject->head >= 0 &&
                                 !isCapitalised(static_cast<size_t>(subject->head));
        const bool person = subject && subject->head >= 0 &&
                            ((subject->pronoun && !thingPronoun) ||
                             (subject->proper && !software_ && !commandName) ||
                             isAnimateTranslation(headTranslation(*subject)));
        // (What a thing may need, include or bring about happens now and then, even in a
        // licence: "Export of this software may require a license": 必要とすることがある.)
        const Reading* verb =
            c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
        const bool thingState = !you && !person && subject && subject->head >= 0 &&
                                !c.vg.passive && verb &&
                                isOneOf(verb->lemma, {"require", "apply", "apply to", "constitute", "include",
                                                      "contain", "involve", "affect", "differ",
                                                      "vary", "cause", "occur", "happen", "arise",
                                                      "exist", "depend", "result in", "lead to"});
        // Nobody is granted a need: "You may need to restart it" is a guess (再起動する必要が
        // あるかもしれない); "you may need these tools" happens now and then (必要なことがある).
        // ("a chain may contain up to four filters", "may contain any characters": what a
        // thing is allowed to hold, as many or any as it likes, 含むことができる.)
        if (!negative && verb && isOneOf(verb->lemma, {"contain", "include"}) && !c.vg.passive &&
            c.object && c.object->first >= 0 &&
            (norm(static_cast<size_t>(c.object->first)) == "up to" ||
             (norm(static_cast<size_t>(c.object->first)) == "up" &&
              norm(static_cast<size_t>(c.object->first) + 1) == "to") ||
             norm(static_cast<size_t>(c.object->first)) == "any" ||
             text::startsWith(norm(static_cast<size_t>(c.object->first)), "any ") ||
             (c.object->det >= 0 && norm(static_cast<size_t>(c.object->det)) == "any")))
            return ModalReading::Permission;
        if (!negative && ((verb && verb->lemma == "need") || c.haveTo))
            return needTo(c) ? ModalReading::Plain : ModalReading::Occasion;
        // ("You may have additional consumer rights under your local laws": what one may
        // hold is what may be so, 持っていることがある, not a grant.)
        if (!negative && verb && verb->lemma == "have" && c.object && !c.infinitive &&
            !c.vg.passive)
            return ModalReading::Occasion;
        // ("you may find it useful": how one may find it is a guess too, かもしれない.)
        if (!negative && verb && verb->lemma == "find" && c.makeIt >= 0) return ModalReading::Plain;
        // ("may revise this license from time to time", "you may sometimes see": what is
        // said to happen now and then does, ことがある.)
        const auto nowAndThen = [&](int a) {
            return a >= 0 && isOneOf(norm(static_cast<size_t>(a)),
                                     {"from time to time", "sometimes", "occasionally",
                                      "at times"});
        };
        if (!negative && (std::any_of(c.adverbs.begin(), c.adverbs.end(), nowAndThen) ||
                          std::any_of(c.timeWords.begin(), c.timeWords.end(), nowAndThen)))
            return ModalReading::Occasion;
        // ("may not be called OpenSSL": the name a thing is given is done to it, as a
        // passive is.)
        const bool namedAs = c.vg.copula && c.complementNp && c.complementNp->first >= 0 &&
                             c.complementNp->head > c.complementNp->first &&
                             isOneOf(norm(static_cast<size_t>(c.complementNp->first)),
                                     {"called", "named"});
        const bool grants =
            you || ((legal_ || notice ||
                     // (or one forbidden without a permission: "without prior written
                     // permission")
                     (namedAs && std::any_of(toks_.begin(), toks_.end(), [](const Token& t) {
                          return t.norm.find("permission") != std::string::npos ||
                                 t.norm.find("consent") != std::string::npos;
                      }))) &&
                    (!c.vg.copula || namedAs) && !thingState);
        // ("which may no longer be supported", "These files may no longer exist": what has
        // stopped being so is a guess, もうサポートされていないかもしれない; nothing is
        // forbidden or beyond one's power.)
        if (negative && !grants && c.vg.neg >= 0 &&
            norm(static_cast<size_t>(c.vg.neg)) == "no longer")
            return ModalReading::NegatedPossibility;
        // Denied of a thing outside a licence, "may not" and a passive say what cannot be done
        // to it ("the value may not be changed": 変更できない), not a prohibition; one used for
        // a purpose ("may not be used to endorse ...") is still forbidden.
        const bool thing = subject && subject->head >= 0 && !person;
        // (What befalls a thing is what it may now and then escape: "a cached passphrase may
        // not be evicted", 追い出されないことがある.)
        if (negative && !grants && thing && c.vg.passive && !c.infinitive && verb &&
            befallsThing(verb->lemma))
            return ModalReading::NegatedOccasion;
        if (negative && !grants && thing && c.vg.passive && !c.infinitive)
            return ModalReading::Inability;
        // ("Some programs may not know it", "Old systems may not have the library": what
        // things of a kind, spoken of in general, now and then do not do or have, 知らない
        // ことがある; what one thing may not do stays a guess, 始まらないかもしれない.)
        if (negative && !grants && thing && !c.vg.passive && !c.vg.copula && verb &&
            generalSubject(*subject))
            return ModalReading::NegatedOccasion;
        if (negative) return grants || c.vg.passive ? ModalReading::Prohibition
                                                    : ModalReading::NegatedPossibility;
        if (grants) return ModalReading::Permission;
        if (person || c.vg.copula || (c.subjectGap && !subject)) return ModalReading::Plain;
        return ModalReading::Occasion;
    }
    // "The space may be omitted", "The method may be selected with the option": what may be
    // done to a thing is what the reader can do to it (省略できる, 選択できる), not what
    // happens to it now and then; what befalls a thing or what state it may be in still
    // happens ("data may be lost": 失われることがある, "may be covered by patents").
    bool mayBeDone(const Clause& c, bool negative) const { return mayPassive(c, negative) == 1; }
    // ("The software may be covered by patents": a state it may be in, even in a licence,
    // 対象となることがある.)
    bool mayBefall(const Clause& c, bool negative) const { return mayPassive(c, negative) == 2; }
    // 0: neither, 1: done by the reader, 2: befalls the thing.
    int mayPassive(const Clause& c, bool negative) const {
        if (negative || !c.vg.passive || c.vg.progressive || c.vg.perfect || c.vg.verb < 0 ||
            needTo(c) || intendedTo(c) || supposedTo(c))
            return 0;
        const NounPhrase* subject = c.subject ? &*c.subject : sharedSubject_;
        // ("This may be changed with the switch": a demonstrative is a thing.)
        const bool thingPronoun = subject && subject->pronoun && subject->head >= 0 &&
                                  isOneOf(norm(static_cast<size_t>(subject->head)),
                                          {"it", "this", "that", "these", "those"});
        const ModalReading sense = modalReading(c, negative);
        if (sense != ModalReading::Occasion && sense != ModalReading::Permission &&
            !(thingPronoun && sense == ModalReading::Plain))
            return 0;
        if (subject && subject->head >= 0 &&
            (subject->pronoun ? !thingPronoun : isAnimateTranslation(headTranslation(*subject))))
            return 0;
        const Reading* verb = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        if (!verb) return 0;
        // ("may be removed in a future release", "may be changed without notice": what its
        // makers may do to it one day happens to it, 削除されることがある.)
        for (int k = c.vg.verb + 1; k <= c.last && at(static_cast<size_t>(k)); ++k)
            if (isOneOf(norm(static_cast<size_t>(k)), {"future", "notice", "without notice", "someday"}))
                return 2;
        return befallsThing(verb->lemma) ? 2 : 1;
    }
    // What happens to a thing rather than what someone does with it: "data may be lost",
    // "a cached passphrase may not be evicted" (失われることがある, 追い出されないことがある).
    static bool befallsThing(const std::string& lemma) {
        return isOneOf(lemma, {"lose", "damage", "corrupt", "overwrite", "truncate",
                                     "affect", "improve", "delay", "interrupt", "break",
                                     "reduce", "degrade", "kill", "destroy", "reset",
                                     "impact", "ignore", "exceed", "expose", "replace",
                                     "deprecate", "discontinue", "require", "need",
                                     "cover", "protect", "restrict", "limit", "prohibit",
                                     "consider", "deem", "hold", "know", "expect",
                                     "include", "contain", "bind", "govern", "regard",
                                     "construe", "subject", "entitle", "infringe",
                                     "claim", "patent", "trademark", "copyright", "evict",
                                     "invalidate", "truncate", "terminate", "suspend",
                                     "compromise"});
    }
    // "Configure-time options now work", "The caller can set it now": in a statement of the
    // present a now says what has come to be so (動作するようになりました); the word it is
    // said by, or -1.
    int nowCameToBe(const Clause& c, bool mainClause, bool attributive) const {
        if (!mainClause || attributive || c.question ||
            c.kind != ClauseKind::Statement ||
            // (a state after be too: "is now optional", 任意になりました)
            // (and a thing it has become: "is now 2.56", "is now the default", 2.56になりました)
            (c.vg.verb < 0 && !(c.vg.copula &&
                                ((!c.complementAdj.empty() && !c.complementNp) ||
                                 (c.complementAdj.empty() && c.complementNp &&
                                  c.complementNp->head >= 0 &&
                                  c.subject && c.subject->head >= 0 && !c.subject->pronoun)) &&
                                !c.infinitive && !c.thatClause) &&
             !(c.vg.copula && c.complementAdj.empty() && !c.complementNp &&
               verbalPredicatePp(c) && subjectToAfterBe(*verbalPredicatePp(c)))) ||
            (c.vg.copula && c.vg.verb >= 0) ||
            c.vg.past || c.vg.perfect || c.vg.progressive || c.vg.future || c.vg.neg >= 0 ||
            c.vpNext || (c.vg.modal >= 0 && c.vg.modalName != "can") ||
            opt_.choices.count("now"))
            return -1;
        // ("tar: exiting now": a program's message in -ing says what it is doing.)
        if (messageStart(static_cast<size_t>(c.vg.verb)) &&
            endsWith(norm(static_cast<size_t>(c.vg.verb)), "ing"))
            return -1;
        for (int t : c.timeWords)
            if (t >= 0 && norm(static_cast<size_t>(t)) == "now") return t;
        for (int a : c.adverbs)
            if (norm(static_cast<size_t>(a)) == "now") return a;
        return -1;
    }
    // "no longer depends on X", "will no longer do a full scan": what a thing has stopped
    // doing, the act denied and なる in the past (依存しなくなりました), the "no longer" said
    // by the change; a passive or be keeps もう (もう使われていません).
    int noLongerCameToBe(const Clause& c, bool mainClause, bool connective,
                         bool attributive) const {
        if (!mainClause || connective || attributive || c.question ||
            c.kind != ClauseKind::Statement || c.vg.neg < 0 || c.vg.verb < 0 ||
            c.vg.copula || c.vg.passive || c.vg.progressive || c.vg.perfect || c.vg.past ||
            c.vpNext || (c.vg.modal >= 0 && c.vg.modalName != "will") ||
            norm(static_cast<size_t>(c.vg.neg)) != "no longer" ||
            overrides_.count(c.vg.neg) || opt_.choices.count("no longer") ||
            // (what a thing holds is a state: もう含まれていません)
            possessionAsExistence(c))
            return -1;
        return c.vg.neg;
    }
    // "Some terms will help to explain it", "a program which helps to configure flags": help
    // and an infinitive, no one helped named (説明するのに役立つ).
    bool helpsTo(const Clause& c) const {
        return c.vg.verb >= 0 && c.infinitive && !c.object && !c.indirect &&
               (c.toWord >= 0 || c.bareInfinitive) &&
               !c.vg.passive && !c.infinitive->subject && !c.infinitive->vg.passive &&
               reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
               reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma == "help";
    }
    // "You need to restart the computer": 再起動する必要がある.
    bool needTo(const Clause& c) const {
        if (c.vg.verb < 0 || !c.infinitive || c.object || c.toWord < 0) return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        if (c.notRequired) return true;
        // ("You are not required to accept it": what one is required to do is needed too.)
        // ("You are not obligated to do so": a duty, 義務.)
        if (rd && rd->lemma == "obligate" && c.vg.passive && !c.vg.progressive) return true;
        // (Of a thing, "this", "that" or "it", it is what the thing is needed for: 許可する
        // ために必要です.)
        if (rd && rd->lemma == "require" && c.vg.passive && !c.vg.progressive)
            return c.subject && c.subject->head >= 0 &&
                   (c.subject->pronoun
                        ? !isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                   {"this", "that", "it", "these", "those"})
                        : isAnimateTranslation(headTranslation(*c.subject)));
        return c.haveTo || (rd && rd->lemma == "need");
    }
    // "shall be governed by the laws of Japan": what a law governs conforms to it (準拠する).
    bool governedByLaw(const Clause& c) const {
        if (c.vg.verb < 0 || !c.vg.passive || !c.byAgent || c.byAgent->head < 0) return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        const Reading* law = reading(static_cast<size_t>(c.byAgent->head), WordClass::Noun);
        // (a law named as a whole is one too: "the intellectual property law")
        return rd && rd->lemma == "govern" && law &&
               (law->lemma == "law" || endsWith(law->lemma, " law"));
    }
    // "is intended to limit ...", "is meant to be run by cron": the passive of intend or
    // mean with its infinitive.
    bool intendedTo(const Clause& c) const {
        if (c.vg.verb < 0 || !c.vg.passive || !c.infinitive || c.toWord < 0 || c.object)
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && isOneOf(rd->lemma, {"intend", "mean"});
    }
    // "is supposed to run as root": what is arranged (実行することになっている).
    bool supposedTo(const Clause& c) const {
        if (c.vg.verb < 0 || !c.vg.passive || !c.infinitive || c.toWord < 0 || c.object)
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && rd->lemma == "suppose";
    }
    // "if you have any questions": 質問があれば, the reader's having said as there being.
    bool youHave(const Clause& c) const {
        if (c.vg.verb < 0 || c.vg.perfect || c.vg.passive || c.vg.progressive || !c.object ||
            c.object->head < 0 || !c.subject || !c.subject->pronoun || c.subject->head < 0 ||
            norm(static_cast<size_t>(c.subject->head)) != "you")
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && rd->lemma == "have" && isHave(norm(static_cast<size_t>(c.vg.verb)));
    }
    // "How do I change my password?": the reader asks how to do it.
    bool howDo(const Clause& c) const {
        return c.question && c.wh >= 0 && norm(static_cast<size_t>(c.wh)) == "how" &&
               c.vg.verb >= 0 && !c.vg.copula && !c.vg.passive && !c.vg.past &&
               c.vg.neg < 0 && c.vg.modal < 0 && c.subject && c.subject->pronoun &&
               c.subject->head >= 0 &&
               isOneOf(norm(static_cast<size_t>(c.subject->head)), {"i", "we", "you"});
    }
    // The "you" of a subordinate or relative clause is the reader: Japanese leaves it unsaid
    // (接続する前に, コピーしたいテキスト).
    // The clause's "also", when the lexicon leaves it to the grammar ("is also important").
    int alsoOf(const Clause& c) const {
        for (int a : c.adverbs)
            if (norm(static_cast<size_t>(a)) == "also" && !overrides_.count(a) &&
                !opt_.choices.count("also"))
                return a;
        return -1;
    }
    // "If you intend to build packages": an active intend of a person and a verb, outside a
    // licence, says what one means to do (ビルドするつもりがある).
    bool intendsTo(const Clause& c) const {
        if (legal_ || !c.infinitive || c.object || c.toWord < 0 || c.vg.verb < 0 ||
            c.vg.passive || c.vg.modal >= 0 || c.vg.perfect || c.vg.progressive ||
            c.infinitive->vg.verb < 0 || c.infinitive->subject || c.infinitive->vg.copula)
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        return rd && rd->lemma == "intend" && !overrides_.count(c.vg.verb) &&
               (!c.subject || (c.subject->pronoun && c.subject->head >= 0 &&
                               isOneOf(norm(static_cast<size_t>(c.subject->head)),
                                       {"you", "we", "i"})));
    }
    // "Bison can also generate tables": one more thing it can do, said by the ability itself
    // (生成することもできる); the "also" between can and the verb, or -1.
    int alsoAbility(const Clause& c) const {
        const int a = alsoOf(c);
        if (a < 0 || c.vg.verb < 0 || c.vg.copula || c.vg.neg >= 0 || c.vg.modal < 0 ||
            !isOneOf(c.vg.modalName, {"can", "may"}) ||
            // ("also allows you to remove it": the also before what makes it possible)
            !((c.vg.modal < a || a + 1 == c.vg.modal) && a < c.vg.verb) ||
            c.question || !choiceFor(c.vg.modalName, "", "").empty())
            return -1;
        // ("Stashes may also be referenced by ...": what may be done to a thing is what one
        // can do to it, 参照することもできる; "may also fail", what happens now and then,
        // 失敗することもある; a guess, かもしれない, keeps its also.)
        if (c.vg.modalName == "may" && !mayBeDone(c, false) && !mayBefall(c, false)) {
            const ModalReading sense = modalReading(c, false);
            if (sense != ModalReading::Permission && sense != ModalReading::Occasion) return -1;
        }
        return a;
    }
    // "can also compress or decompress files": the also of an ability the next verb shares
    // (the last, with nothing more after it), said once by that verb's こともできる; or -1.
    int sharedAlso(const Clause& c) const {
        const int a = alsoAbility(c);
        if (a < 0 || !c.vpNext || c.vpNext->vpNext || c.vpNext->vg.modal != c.vg.modal ||
            c.vpNext->vg.neg >= 0 || c.vpNext->subject || c.vpNext->vg.verb < 0 ||
            c.vpConj < 0 || !isOneOf(norm(static_cast<size_t>(c.vpConj)), {"and", "or"}))
            return -1;
        return a;
    }
    // "Some programs", "several versions" as the subject of a statement: plural things,
    // not "other" ones ("some other tools": 他のツール), not what "there are" or "here
    // are" introduces.
    bool quantifiedSubject(const NounPhrase& np) const {
        if (np.det < 0 || np.head <= np.det || np.next || np.pronoun) return false;
        const size_t d = static_cast<size_t>(np.det);
        if (isOneOf(norm(d + 1), {"other", "more"})) return false;
        for (size_t k = d; k-- > 0 && k + 4 > d;)
            if (isOneOf(norm(k), {"there", "here"})) return false;
        const Reading* plural = reading(static_cast<size_t>(np.head), WordClass::Noun, kInflS);
        return plural && plural->lemma != norm(static_cast<size_t>(np.head));
    }
    // The subject is it or they alone, and no choice of the user's says the pronoun.
    bool plainItOrThey(const Clause& c) const {
        return c.subject && c.subject->pronoun && c.subject->head >= 0 && !c.subject->next &&
               c.subject->too < 0 && c.subject->only < 0 && !c.subject->aside &&
               c.subjectQuoteOpen < 0 &&
               isOneOf(norm(static_cast<size_t>(c.subject->head)), {"it", "they"}) &&
               opt_.choices.find(norm(static_cast<size_t>(c.subject->head))) == opt_.choices.end();
    }
    bool omitSubject(const Clause& c, bool mainClause) const {
        if (mainClause && howDo(c)) return true;
        // "One can use this option": anyone, left unsaid (このオプションを使用できる).
        if (c.subject && c.subject->pronoun && c.subject->head >= 0 && !c.subject->next &&
            c.subject->adjectives.empty() && c.subject->det < 0 && c.subject->ofWhich < 0 &&
            c.subject->only < 0 && norm(static_cast<size_t>(c.subject->head)) == "one" &&
            opt_.choices.find("one") == opt_.choices.end())
            return true;
        // "You may copy the file": in a polite statement the reader goes unsaid as the
        // subject (ファイルをコピーすることができます), as Japanese writes to its reader.
        if (mainClause && polite_ && !c.question && c.subject && c.subject->pronoun &&
            c.subject->head >= 0 && !c.subject->next && c.subject->too < 0 &&
            c.subjectQuoteOpen < 0 && !c.subject->aside &&
            norm(static_cast<size_t>(c.subject->head)) == "you" &&
            opt_.choices.find("you") == opt_.choices.end())
            return true;
        // "We will rename it", "We recommend ...": the writers speaking of themselves go
        // unsaid in a polite statement (名前を変更します); a licence's we who grant or disclaim
        // are said (私たちは…否認します).
        // (So are a licence's writers who only recommend: このライセンスを…勧めます.)
        if (mainClause && polite_ &&
            (!legal_ ||
             (c.vg.verb >= 0 && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
              isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                      {"recommend", "suggest"}))) &&
            !c.question && c.subject && c.subject->pronoun &&
            c.subject->head >= 0 && !c.subject->next && c.subject->too < 0 &&
            c.subjectQuoteOpen < 0 && norm(static_cast<size_t>(c.subject->head)) == "we" &&
            opt_.choices.find("we") == opt_.choices.end() &&
            !(c.vg.verb >= 0 && reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) &&
              isOneOf(reading(static_cast<size_t>(c.vg.verb), WordClass::Verb)->lemma,
                      {"permit", "grant", "disclaim", "promise", "warrant", "guarantee",
                       "allow", "encourage", "assume", "authorize", "license"})))
            return true;
        // "It is expected that the program stops": the it only holds the place of the clause
        // (プログラムが停止すると予想されます).
        if (c.subject && c.subject->pronoun && c.subject->head >= 0 && c.vg.passive &&
            c.thatClause && !c.object && norm(static_cast<size_t>(c.subject->head)) == "it" &&
            c.thatWord >= 0 && norm(static_cast<size_t>(c.thatWord)) == "that" &&
            opt_.choices.find("it") == opt_.choices.end())
            return true;
        // "BCJ2 is not included, because it requires ...", "unless they are adjacent": the it
        // or they of a condition, a reason or a time is the thing the sentence speaks of;
        // said before it, the pronoun would come ahead of what it stands for, so it goes
        // unsaid (…を必要とするので、BCJ2は含まれていません).
        if (subordinateIt_ == &c && plainItOrThey(c)) return true;
        // ("If the user likes what they see, they can ask ...", "warn the user if they
        // install a package": outside a licence the they of people is the person or people
        // the text speaks of, left unsaid as Japanese does (気に入れば、…求めることができます),
        // never 彼ら; but where the sentence has said them already as a pronoun, the two
        // stay alike ("show them these terms so they know their rights", 彼らが…彼らに), and
        // where the reader or the writers are spoken of too, they are others ("You can give
        // copies to others if they keep the notices", 彼らが…); the people a clause describes
        // are themselves (自分が何を欲しいか).)
        if (!legal_ && plainItOrThey(c) && norm(static_cast<size_t>(c.subject->head)) == "they" &&
            !pronounOfThings(static_cast<size_t>(c.subject->head)) &&
            !(gapSubject_ >= 0 && gapSubject_ < c.subject->head) && [&] {
                // (the person or people named before it in the sentence; with none, the
                // pronoun is all there is of them: 彼らは東京を訪問します)
                bool named = false;
                for (size_t k = 0; k < n(); ++k) {
                    if ((k < static_cast<size_t>(c.subject->head) && norm(k) == "them") ||
                        isOneOf(norm(k), {"you", "we"}))
                        return false;
                    const Reading* noun = k < static_cast<size_t>(c.subject->head)
                                              ? reading(k, WordClass::Noun)
                                              : nullptr;
                    if (noun && !noun->translations.empty() &&
                        (isPersonTranslation(noun->translations.front()) ||
                         isPeopleTranslation(noun->translations.front())))
                        named = true;
                }
                return named;
            }())
            return true;
        if (mannerRelative_ == &c && plainItOrThey(c) &&
            (norm(static_cast<size_t>(c.subject->head)) == "it" ||
             pronounOfThings(static_cast<size_t>(c.subject->head))))
            return true;
        // ("Note that if the file exists, it is overwritten": the it of a noted clause after
        // its condition on a thing is that thing, said there already.)
        if (c.innerSub && c.innerSub->subject && c.innerSub->subject->head >= 0 &&
            !c.innerSub->subject->pronoun && c.subject && c.subject->pronoun &&
            c.subject->head >= 0 && !c.subject->next &&
            norm(static_cast<size_t>(c.subject->head)) == "it" && !c.infinitive &&
            !c.thatClause && opt_.choices.find("it") == opt_.choices.end())
            return true;
        if (purposeIt_ == &c && c.subject && c.subject->pronoun && c.subject->head >= 0 &&
            !c.subject->next && norm(static_cast<size_t>(c.subject->head)) == "it" &&
            opt_.choices.find("it") == opt_.choices.end())
            return true;
        // "distributed in the hope that it will be useful": the it is the thing distributed
        // (有用であることを願って).
        if (hopeSubordinate_ && c.subject && c.subject->pronoun && c.subject->head >= 0 &&
            !c.subject->next && norm(static_cast<size_t>(c.subject->head)) == "it" &&
            opt_.choices.find("it") == opt_.choices.end())
            return true;
        if (mainClause && itAfterJoin_ && c.subject && c.subject->pronoun &&
            c.subject->head >= 0 && !c.subject->next && c.subject->too < 0 &&
            isOneOf(norm(static_cast<size_t>(c.subject->head)), {"it", "they"}) &&
            opt_.choices.find(norm(static_cast<size_t>(c.subject->head))) == opt_.choices.end())
            return true;
        // "It speeds up recompilation by caching ...": a sentence opening on it and a verb
        // of doing speaks of the thing the text is about, which Japanese leaves unsaid
        // (…再コンパイルを高速化します); a denial, a role it serves or what it has keeps it
        // said (それには…利点があります).
        if (mainClause && !c.question && plainItOrThey(c) && c.subject->head == 0 &&
            norm(0) == "it" && c.vg.verb >= 0 && !c.vg.copula && !c.vg.passive &&
            c.vg.neg < 0 && !c.thatClause && c.kind == ClauseKind::Statement) {
            const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
            if (rd && !isOneOf(rd->lemma, {"serve", "have"})) return true;
        }
        // "For each of those files, it issues the commands", ", but it may be useful": an it
        // that does not open the sentence is the thing just spoken of, which Japanese
        // leaves unsaid (…について、…コマンドを発行します); what it has keeps it said
        // (それには…がありません).
        if (mainClause && !c.question && plainItOrThey(c) && c.subject->head > 0 &&
            norm(static_cast<size_t>(c.subject->head)) == "it") {
            const Reading* rd =
                c.vg.verb >= 0 ? reading(static_cast<size_t>(c.vg.verb), WordClass::Verb) : nullptr;
            if (!(rd && rd->lemma == "have" && !c.vg.perfect)) return true;
        }
        // ("As XML files are plain text, they can be edited": a they after its condition
        // on things is those things, said there already.)
        if (mainClause && itAfterCondition_ && c.subject && c.subject->pronoun &&
            c.subject->head >= 0 &&
            (norm(static_cast<size_t>(c.subject->head)) == "it" || plainItOrThey(c)))
            return true;
        // (A licence names the licensee even there: あなたが配布する派生作品; not in the
        // condition or time of a sentence whose doer is the reader too: "If you distribute
        // the software, you must ...", ソフトウェアを配布する場合は、…; "Each time you convey
        // it, the recipient receives ..." keeps あなたが.)
        const bool conditionOfMain =
            mainOfSub_ && &c != mainOfSub_ && !c.objectGap && !c.subjectGap && c.relWord < 0 &&
            (!mainOfSub_->subject ||
             (mainOfSub_->subject->pronoun && mainOfSub_->subject->head >= 0 &&
              norm(static_cast<size_t>(mainOfSub_->subject->head)) == "you") ||
             // (a passive with no doer is the reader's concern too: "If you use it in a
             // product, an acknowledgment would be appreciated")
             (mainOfSub_->vg.passive && !mainOfSub_->byAgent));
        return ((!mainClause && (!legal_ || conditionOfMain)) || isRequest(c) || isOffer(c)) &&
               c.subject &&
               c.subject->pronoun && c.subject->head >= 0 &&
               norm(static_cast<size_t>(c.subject->head)) == "you" &&
               opt_.choices.find("you") == opt_.choices.end();
    }
    // "Do you want to save the changes?" asked by a program: 変更を保存しますか.
    bool isOffer(const Clause& c) const {
        if (!polite_ || !c.question || c.vg.neg >= 0 || !c.infinitive || c.object ||
            c.vg.verb < 0 || !c.subject || !c.subject->pronoun || c.subject->head < 0 ||
            norm(static_cast<size_t>(c.subject->head)) != "you")
            return false;
        const Reading* rd = reading(static_cast<size_t>(c.vg.verb), WordClass::Verb);
        // "Do you want to ...?", "Would you like to ...?"
        return rd && ((rd->lemma == "want" && c.vg.modal < 0) ||
                      (rd->lemma == "like" && c.vg.modalName == "would"));
    }
    // "Could you send me the list?": a request, 送っていただけますか.
    bool isRequest(const Clause& c) const {
        return c.question && c.vg.verb >= 0 && c.vg.neg < 0 && !isOffer(c) &&
               (c.vg.modalName == "could" || c.vg.modalName == "would") &&
               choiceFor(c.vg.modalName, "", "").empty() && c.subject && c.subject->pronoun &&
               c.subject->head >= 0 && norm(static_cast<size_t>(c.subject->head)) == "you";
    }
};


// Conjunctions that open a subordinate clause, and the Japanese that follows that clause.
inline const char* subordinator(std::string_view w) {
    if (w == "if") return "なら";
    if (w == "when" || w == "once") return "とき";
    if (w == "because" || w == "since" || w == "as") return "ので";
    if (w == "although" || w == "though" || w == "even though") return "けれども";
    if (w == "now that") return "ので";  // "Now that version 1.0 is out, ..."
    if (w == "while") return "間";
    // "whereas the second form copies ...": what is set against it (…のに対し).
    if (w == "whereas") return "のに対し";
    if (w == "after") return "後で";
    if (w == "before") return "前に";
    if (w == "until") return "まで";
    if (w == "unless") return "限り";
    if (w == "each time" || w == "every time" || w == "whenever") return "たびに";
    if (w == "the first time") return "とき";  // 初めて said before the clause
    // ("as far as we know": 私たちが知る限り.)
    if (w == "as long as" || w == "so long as" || w == "provided that" || w == "provided" ||
        w == "as far as")
        return "限り";
    if (w == "except as") return "場合を除き";  // "except as expressly provided"
    // ("highlighted if and only if the value does not match": 一致しない場合に限り.)
    if (w == "if and only if") return "場合に限り";
    // ("except when forbidden by a hook": the one case left out, フックで禁止されている場合を
    // 除き; "except that it runs once": the one way it differs, 一度実行されるという点を除いて.)
    if (w == "except when" || w == "except where" || w == "except if") return "場合を除き";
    if (w == "except that") return "という点を除いて";
    // "with the proviso that the author takes no responsibility": …という条件で.
    if (w == "with the proviso that" || w == "on condition that") return "という条件で";
    if (w == "in the hope that") return "ことを願って";
    // "collected together rather than interspersed with other output": what it is not, said
    // first (他の出力と混在するのではなく).
    if (w == "rather than") return "のではなく";
    if (w == "as soon as") return "とすぐに";
    // ("read as if they were ordinary files": what it is done like, ファイルであるかのように.)
    if (w == "as if" || w == "just as if") return "かのように";
    // "whether or not you use it, ...": what holds either way (使用するかどうかにかかわらず).
    if (w == "whether or not") return "かどうかにかかわらず";
    // A purpose ("so that they know", "... so they know"); after a comma "so" joins a result
    // instead (see startsSubordinate).
    if (w == "so that" || w == "so") return "ように";
    // ("is designed such that it can be called ...": the way it is made, 呼び出せるように.)
    if (w == "such that") return "ように";
    // ("keep a copy in case the file is lost": what it is ready for, 失われる場合に備えて.)
    if (w == "in case") return "場合に備えて";
    return nullptr;
}

}  // namespace wb::engine::grammar
