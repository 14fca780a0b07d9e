// jemkidx: rebuilds the index file of a JE user dictionary.
// Usage: jemkidx [-n:<size hint>] [-system] <dictionary name>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "sjis_util.h"
#include "wb/dicje/jd.h"

namespace {

// Lets a file name be appended directly; a path that already ends in a slash stays as it is.
std::string withSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}

// The format is converted to Shift-JIS but the argument is passed as it is. One argument is always
// handed over, so messages without a value carry a %s at the end and pass an empty string.
void say(FILE* to, const char* utf8Format, const char* arg) {
    std::fprintf(to, wb::dicje::sjisOf(utf8Format).c_str(), arg);
}

}  // namespace

int main(int argc, char** argv) {
    const char* home = std::getenv("JEHOME");
    if (!home) {
        say(stderr, "環境変数 %s が定義されていません。\n", "JEHOME");
        say(stderr, "または、引数でホームディレクトリを指定してください。\n%s", "");
        return 1;
    }
    const std::string homePath = withSlash(home);
    const char* dictEnv = std::getenv("JEDICT");
    // JEDICT takes precedence over the default. With JEHOME=/opt/je and no JEDICT this gives
    // /opt/je/dict/.
    const std::string dictDir = withSlash(dictEnv ? dictEnv : homePath + "dict");
    long hint = 50000;
    bool system = false;
    const char* name = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strncmp(a, "-n:", 2) == 0) {
            hint = std::strlen(a) > 3 ? std::atol(a + 3) : 0;
        } else if (std::strncmp(a, "-system", 2) == 0) {
            system = true;
        } else if (!name) {
            name = a;
        }
    }
    if (!name) {
        say(stderr, "使用法: %s ユーザ辞書名\n", "jemkidx");
        return 1;
    }
    std::string base = name;
    // Only a bare name is looked up in the dictionary directory; one with a slash or backslash is
    // used as a path.
    if (base.find('/') == std::string::npos && base.find('\\') == std::string::npos) base = dictDir + base;
    const int kind = jdm_dickind(base.c_str());
    // Kinds 0 and 2 are refused here unless -system was given, before any file is rebuilt.
    if (!system && (kind == 0 || kind == 2)) {
        say(stderr, "システム辞書は変更できません。\n%s", "");
        return 1;
    }
    say(stdout, "辞書 %s のインデックスを作成します。\n", base.c_str());
    // Rebuilding may take a while, and buffered output would otherwise appear only afterwards.
    std::fflush(stdout);
    auto work = std::make_unique<JdFile>();
    const int rc = jd_make_idxfile(work.get(), base.c_str(), hint);
    // Damage is reported separately because an index was still made, covering the headwords before
    // the damaged place. The exit status is a failure all the same.
    if (rc == -2) {
        say(stderr, "辞書 %s は壊れています。壊れた箇所より前の見出し語だけがインデックスに入りました。\n", base.c_str());
        return -1;
    }
    if (rc != 0) {
        say(stderr, "辞書インデックスが作成できませんでした。\n%s", "");
        return -1;
    }
    return 0;
}
