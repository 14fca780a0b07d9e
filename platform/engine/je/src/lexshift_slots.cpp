#include "wb/engine/je/lexshift_slots.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "wb/dicje/code.h"
#include "wb/dicje/decode.h"
#include "wb/dicje/jd.h"
#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"
#include "wb/engine/common/sjis_text.h"

namespace wb::engine::je {

namespace {

// One decoded source line: "*headword/POS/[type/] [+pattern] =translation ..." where a word
// of the translation may carry "/codes/" and slot numbers stand for the case elements.
LexshiftSlots::Entry readLine(const std::string& line) {
    LexshiftSlots::Entry e;
    const std::size_t eq = line.find(" =");
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) {
        const std::size_t end = line.find('/', slash + 1);
        e.pos = line.substr(slash + 1, end == std::string::npos ? std::string::npos
                                                               : end - slash - 1);
        // The conjugation type, when the head has one ("/V/UL/").
        const std::size_t next = end == std::string::npos ? end : line.find('/', end + 1);
        if (next != std::string::npos && next < eq) {
            const std::string type = line.substr(end + 1, next - end - 1);
            if (type.find(' ') == std::string::npos) e.type = type;
        }
    }
    // The case frame, when the line has one ("+1/が 2/を").
    if (const std::size_t plus = line.find(" +"); plus != std::string::npos && plus < eq) {
        e.frame = line.substr(plus + 2, eq - plus - 2);
        e.frame.erase(0, e.frame.find_first_not_of(' '));
    }
    if (eq == std::string::npos) return e;
    std::string words;
    std::size_t at = eq + 2;
    while (at < line.size()) {
        std::size_t next = line.find(' ', at);
        // A quoted text may hold blanks: it ends at its closing quote.
        if ((line[at] == '"' || line[at] == '\'') && line.find(line[at], at + 1) != std::string::npos)
            next = line.find(' ', line.find(line[at], at + 1));
        if (next == std::string::npos) next = line.size();
        std::string token = line.substr(at, next - at);
        at = next + 1;
        if (token.empty()) continue;
        if (token[0] == '"' || token[0] == '\'') {  // a quoted text stands as written
            const std::size_t close = token.find(token[0], 1);
            token = token.substr(1, close == std::string::npos ? std::string::npos : close - 1);
        } else {
            token = token.substr(0, token.find('/'));
        }
        std::erase_if(token, [](char c) { return c == '(' || c == ')'; });
        if (token.empty() || std::all_of(token.begin(), token.end(),
                                         [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (!words.empty()) words += ' ';
        words += token;
    }
    // An adjective's entry reads "1 be happy": the grammar supplies the verb.
    if (e.pos == "A" && words.rfind("be ", 0) == 0) words = words.substr(3);
    if (!words.empty()) e.translations.push_back(words);
    return e;
}

bool sameWord(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// The dictionary form's ending (UTF-8) a conjugation type adds to the stem a record stores.
const char* dictionaryEnding(const char* type) {
    static const std::pair<const char*, const char*> kEndings[] = {
        {"UL", "る"}, {"K5", "く"}, {"G5", "ぐ"}, {"S5", "す"}, {"T5", "つ"}, {"N5", "ぬ"},
        {"B5", "ぶ"}, {"M5", "む"}, {"R5", "る"}, {"RR", "る"}, {"W5", "う"}, {"K1", "く"},
        {"K2", "る"}, {"K3", "る"}, {"S1", "する"}, {"Z1", "ずる"}, {"A1", "い"}, {"AX", "い"}};
    if (type)
        for (const auto& [t, e] : kEndings)
            if (std::strcmp(t, type) == 0) return e;
    return "";
}

// Every record's stem and type; with a word, only the records one of whose texts equals it.
struct RevScan {
    std::string word;  // Shift-JIS (ASCII); empty: every record
    std::vector<std::pair<std::string, std::string>> found;  // stem (Shift-JIS), type name
};

void visitRecord(JdRecord* r, void* context) {
    auto& scan = *static_cast<RevScan*>(context);
    constexpr unsigned kFixed = 16;  // the record's fixed part; texts follow it
    if (!r || r->len <= kFixed) return;
    const unsigned off = r->bytes[8];
    if (off < kFixed || off >= r->len || !std::memchr(r->bytes + off, '\0', r->len - off)) return;
    const std::string stem = reinterpret_cast<const char*>(r->bytes + off);
    int value = 0;
    char text[2048];
    bool match = scan.word.empty();
    for (int guard = 0; guard < 4096 && !match; ++guard) {
        const int type = jdr_get_val_2k(r, &value, text);
        if (type == JD_END || type < 0) break;
        if (type == JD_BLOCK) match = sameWord(std::string(text, std::size_t(std::max(value, 0))), scan.word);
    }
    if (!match) return;
    const int it = jdr_cc(r, r->bytes[6]);
    const char* typeName = it ? cd_get_name_bycode(it) : nullptr;
    scan.found.emplace_back(stem, typeName ? typeName : "");
}

}  // namespace

std::vector<std::string> LexshiftSlots::headwordsTranslatedAs(int slot, const std::string& word) {
    if (word.empty() || word.size() > 250) return {};
    return rebuiltHeadwords(slot, word);
}

std::vector<std::string> LexshiftSlots::headwords(int slot) { return rebuiltHeadwords(slot, {}); }

std::vector<std::string> LexshiftSlots::rebuiltHeadwords(int slot, const std::string& word) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    std::lock_guard lock(mutex_);
    JdFile* file = md_jdfile(slot);
    if (!file) return out;
    RevScan scan{word, {}};
    md_new_session();
    jd_ex_data(file, visitRecord, &scan);
    for (const auto& [stem, type] : scan.found) {
        // A record stores a conjugating word's stem: its dictionary form adds the type's ending.
        const std::string headword = toUtf8(stem) + dictionaryEnding(type.c_str());
        if (!seen.insert(headword).second) continue;
        // Kept only when a normal look-up of the headword finds its entries (giving the word
        // back, when one is asked for).
        bool back = false;
        for (const auto& e : read(slot, headword))
            for (const auto& t : e.translations) back = back || word.empty() || sameWord(t, word);
        if (back) out.push_back(headword);
    }
    return out;
}

SlotUse::SlotUse(const std::string& base, bool create) {
    auto& slots = LexshiftSlots::shared();
    if (base.empty()) return;
    slot_ = slots.find(base);
    if (slot_ >= 0) return;
    slot_ = slots.open(base);
    if (slot_ < 0 && create) {
        std::error_code ec;
        // Only where nothing exists: another file or a folder is never replaced.
        if (!std::filesystem::exists(base + ".jdc", ec) && !ec && uijd_create(base.c_str(), 0) == 0)
            slot_ = slots.open(base);
    }
    owned_ = slot_ >= 0;
}

SlotUse::~SlotUse() {
    if (owned_) LexshiftSlots::shared().close(slot_);
}

LexshiftSlots& LexshiftSlots::shared() {
    static LexshiftSlots* slots = new LexshiftSlots;
    return *slots;
}

int LexshiftSlots::open(const std::string& base) {
    std::lock_guard lock(mutex_);
    for (const auto& [b, slot] : open_)
        if (b == base) return slot;
    const int slot = md_open1(base.c_str());
    if (slot >= 0) open_.emplace_back(base, slot);
    return slot;
}

int LexshiftSlots::find(const std::string& base) {
    std::lock_guard lock(mutex_);
    for (const auto& [b, slot] : open_)
        if (b == base) return slot;
    return -1;
}

void LexshiftSlots::close(int slot) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(open_.begin(), open_.end(),
                                 [&](const auto& o) { return o.second == slot; });
    if (it == open_.end()) return;
    md_close1(slot);
    open_.erase(it);
}

void LexshiftSlots::RecordFree::operator()(UdRecord* record) const { ud_free(record); }

std::vector<LexshiftSlots::Entry> LexshiftSlots::read(int slot, const std::string& headword) {
    std::vector<Entry> out;
    const std::string key = toSjis(headword);
    if (key.empty() || key.size() > 200) return out;
    std::lock_guard lock(mutex_);
    // One record and one text buffer serve every look-up: a read clears the record, and the
    // lock keeps both to one caller at a time.
    if (!record_) record_.reset(ud_alloc());
    if (!record_ || uijd_read(slot, key.c_str(), record_.get()) != 1) return out;
    decoded_.resize(kDecodedSize);
    decoded_[0] = '\0';
    set_decone_output_type(0);
    if (decone_buffer(record_.get(), decoded_.data(), int(decoded_.size())) < 0) return out;
    const std::string buffer(decoded_.data(), strnlen(decoded_.data(), decoded_.size()));
    std::size_t at = 0;
    while (at < buffer.size()) {
        std::size_t nl = buffer.find('\n', at);
        if (nl == std::string::npos) nl = buffer.size();
        Entry e = readLine(toUtf8(buffer.substr(at, nl - at)));
        at = nl + 1;
        if (e.translations.empty()) continue;
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const Entry& o) { return o.pos == e.pos && o.type == e.type; });
        if (same == out.end()) {
            out.push_back(std::move(e));
        } else if (std::find(same->translations.begin(), same->translations.end(),
                             e.translations.front()) == same->translations.end()) {
            same->translations.push_back(e.translations.front());
        }
    }
    return out;
}

}  // namespace wb::engine::je
