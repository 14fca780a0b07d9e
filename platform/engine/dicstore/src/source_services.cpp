// Services over single source lines: English regular forms, the checks, the compact form and
// the display form.

#include <cctype>
#include <cstring>
#include <string>

#include "wb/dicstore/dic_api.h"
#include "wb/dicstore/dic_rec.h"
#include "wb/dicstore/source_line.h"
#include "wb/dicstore/store.h"

using namespace wb::dicstore;

namespace {

bool isVowel(char c) { return std::strchr("aeiou", std::tolower(static_cast<unsigned char>(c))) && c != '\0'; }

// One syllable ending consonant-vowel-consonant (not w, x, y): the consonant doubles.
bool doubles(const std::string& w) {
    const size_t n = w.size();
    if (n < 3) return false;
    const char last = static_cast<char>(std::tolower(static_cast<unsigned char>(w[n - 1])));
    if (isVowel(last) || std::strchr("wxy", last) || !isVowel(w[n - 2]) || isVowel(w[n - 3])) return false;
    int groups = 0;
    for (size_t i = 0; i < n; ++i)
        if (isVowel(w[i]) && (i == 0 || !isVowel(w[i - 1]))) ++groups;
    return groups == 1;
}

bool endsWith(const std::string& w, const char* tail) {
    const size_t t = std::strlen(tail);
    return w.size() >= t && w.compare(w.size() - t, t, tail) == 0;
}

bool consonantY(const std::string& w) { return w.size() >= 2 && w.back() == 'y' && !isVowel(w[w.size() - 2]); }

std::string sForm(const std::string& w) {
    if (consonantY(w)) return w.substr(0, w.size() - 1) + "ies";
    if (endsWith(w, "s") || endsWith(w, "x") || endsWith(w, "z") || endsWith(w, "ch") || endsWith(w, "sh") ||
        (endsWith(w, "o") && w.size() >= 2 && !isVowel(w[w.size() - 2])))
        return w + "es";
    return w + "s";
}

std::string edForm(const std::string& w) {
    if (endsWith(w, "e")) return w + "d";
    if (consonantY(w)) return w.substr(0, w.size() - 1) + "ied";
    if (doubles(w)) return w + w.back() + "ed";
    return w + "ed";
}

std::string ingForm(const std::string& w) {
    if (endsWith(w, "ie")) return w.substr(0, w.size() - 2) + "ying";
    if (endsWith(w, "e") && !endsWith(w, "ee") && !endsWith(w, "ye") && !endsWith(w, "oe") && w.size() > 2)
        return w.substr(0, w.size() - 1) + "ing";
    if (doubles(w)) return w + w.back() + "ing";
    return w + "ing";
}

std::string erForm(const std::string& w, const char* tail) {  // tail "er" or "est"
    if (endsWith(w, "e")) return w + (tail + 1);
    if (consonantY(w)) return w.substr(0, w.size() - 1) + "i" + tail;
    if (doubles(w)) return w + w.back() + tail;
    return w + tail;
}

std::string compose(const SourceLine& l) {
    std::string out = insertBackslash(l.headword) + "(" + l.tag;
    if (l.inflFlags == "*") {
        out += ",*";
    } else if (!l.inflFlags.empty() || !l.forms.empty()) {
        out += "," + l.inflFlags;
        if (!l.forms.empty()) {
            // Forms are kept ","-separated; each one escaped as the inflection notation wants.
            size_t at = 0;
            for (;;) {
                const size_t comma = l.forms.find(',', at);
                out += "," + insertBackslash(l.forms.substr(at, comma - at), "\\:([{<,|)");
                if (comma == std::string::npos) break;
                at = comma + 1;
            }
        }
    }
    out += "):";
    if (!l.features.empty()) out += "[" + l.features + "]";
    const bool conj = l.tag == "conj";
    if (!conj) out += insertBackslash(l.translation);
    if (!l.conjType.empty()) out += " (" + l.conjType + ")";
    std::string items;
    for (const SourceItem& item : l.items) {
        items += "[" + item.code + "]" + item.form;
        if (item.hasParticle) items += "{" + insertBackslash(item.particle) + "}";
    }
    if (!items.empty())
        out += ":" + l.flags + ":" + items;
    else if (!l.flags.empty())
        out += ":" + l.flags;
    return out;
}

// ",*" and the explicit digits of all-regular forms say the same.
std::string normalFlags(const SourceLine& l) {
    if (l.inflFlags != "*") return l.inflFlags;
    const size_t n = l.tag == "n" ? 1 : (l.tag == "a" || l.tag == "adv") ? 2 : 4;
    return std::string(n, '0');
}

const char* posName(const std::string& tag) {
    // Shift-JIS: 名詞 動詞 形容詞 副詞 従属接続詞 前置詞 単位
    if (tag == "n") return "\x96\xbc\x8e\x8c";
    if (tag == "v" || tag == "vt" || tag == "vi") return "\x93\xae\x8e\x8c";
    if (tag == "a") return "\x8c\x60\x97\x65\x8e\x8c";
    if (tag == "adv") return "\x95\x9b\x8e\x8c";
    if (tag == "conj") return "\x8f\x5d\x91\xae\x90\xda\x91\xb1\x8e\x8c";
    if (tag == "prep") return "\x91\x4f\x92\x75\x8e\x8c";
    return "\x92\x50\x88\xca";
}

}  // namespace

extern "C" {

int IFX_main(char* word, int mode, int form, const char**, const char**) {
    if (!word) return kParseWrong;
    std::string w(word);
    if (w.empty()) return kParseWrong;
    const bool verb = mode == 9;
    if (!(mode == 0 || mode == 3 || mode == 6 || verb)) return -1001;
    const int forms = mode == 0 ? 1 : verb ? 4 : 2;
    if (form < 1 || form > forms) return -1001;
    // A verb phrase inflects its first word, any other phrase its last.
    size_t start = 0, end = w.size();
    if (verb) {
        end = w.find(' ');
        if (end == std::string::npos) end = w.size();
    } else {
        const size_t space = w.rfind(' ');
        if (space != std::string::npos) start = space + 1;
    }
    const std::string target = w.substr(start, end - start);
    if (target.empty()) return kParseWrong;
    std::string inflected;
    if (mode == 0)
        inflected = sForm(target);
    else if (!verb)
        inflected = erForm(target, form == 1 ? "er" : "est");
    else if (form <= 2)
        inflected = edForm(target);
    else if (form == 3)
        inflected = sForm(target);
    else
        inflected = ingForm(target);
    w = w.substr(0, start) + inflected + w.substr(end);
    std::memcpy(word, w.data(), w.size());
    word[w.size()] = '\0';
    return 0;
}

int EJS_srccheck(const char* line) {
    if (!line) return kParseHeadword;
    SourceLine l;
    const int rc = parseSourceLine(line, l);
    if (rc != 0) return rc;
    if (l.conjType.empty()) return 0;
    for (int i = 1; i < Ktypes_count; ++i) {
        if (l.conjType != Ktypes[i].letter) continue;
        const std::string_view ending = Ktypes[i].ending;
        if (ending.empty()) return 0;
        if (l.translation.size() < ending.size() ||
            l.translation.compare(l.translation.size() - ending.size(), ending.size(), ending) != 0)
            return 1;
        return 0;
    }
    return 1;
}

int EJS_reform(const char* line, char* out) {
    if (!line || !out) return kParseHeadword;
    SourceLine l;
    const int rc = parseSourceLine(line, l);
    if (rc != 0) return rc;
    const std::string text = compose(l);
    if (text.size() + 1 > kRecSize) return kErrTooSmall;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

int EJS_srccmp(const char* a, const char* b) {
    if (!a || !b) return kParseHeadword;
    SourceLine la, lb;
    int rc = parseSourceLine(a, la);
    if (rc != 0) return rc;
    rc = parseSourceLine(b, lb);
    if (rc != 0) return rc;
    la.inflFlags = normalFlags(la);
    lb.inflFlags = normalFlags(lb);
    return sameLine(la, lb) ? 0 : 1;
}

int DIC_dispsrc(const char* line, int* size, char* buffer) {
    if (!line || !size || !buffer) return kParseHeadword;
    SourceLine l;
    const int rc = parseSourceLine(line, l);
    if (rc != 0) return rc;
    // Full-width parentheses around the part of speech.
    std::string text = l.translation + "\x81\x69" + posName(l.tag) + "\x81\x6a";
    if (!l.conjType.empty()) text += "(" + l.conjType + ")";
    if (static_cast<int>(text.size()) + 1 > *size) {
        *size = static_cast<int>(text.size()) + 1;
        return kErrTooSmall;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = static_cast<int>(text.size()) + 1;
    return 0;
}

}  // extern "C"
