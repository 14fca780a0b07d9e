#include "wb/engine/je/lexshift_slots.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "wb/dicje/decode.h"
#include "wb/dicje/md.h"
#include "wb/dicje/uijd.h"
#include "wb/engine/common/sjis_text.h"

namespace wb::engine::je {

namespace {

// One decoded source line: "*headword/POS/[type/] [+pattern] =translation ..." where a word
// of the translation may carry "/codes/" and slot numbers stand for the case elements.
LexshiftSlots::Entry readLine(const std::string& line) {
    LexshiftSlots::Entry e;
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) {
        const std::size_t end = line.find('/', slash + 1);
        e.pos = line.substr(slash + 1, end == std::string::npos ? std::string::npos
                                                               : end - slash - 1);
    }
    const std::size_t eq = line.find(" =");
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

}  // namespace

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

void LexshiftSlots::close(int slot) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(open_.begin(), open_.end(),
                                 [&](const auto& o) { return o.second == slot; });
    if (it == open_.end()) return;
    md_close1(slot);
    open_.erase(it);
}

std::vector<LexshiftSlots::Entry> LexshiftSlots::read(int slot, const std::string& headword) {
    std::vector<Entry> out;
    const std::string key = toSjis(headword);
    if (key.empty() || key.size() > 200) return out;
    std::lock_guard lock(mutex_);
    std::unique_ptr<UdRecord, void (*)(UdRecord*)> rec(ud_alloc(), ud_free);
    if (!rec || uijd_read(slot, key.c_str(), rec.get()) != 1) return out;
    std::string buffer(64000, '\0');
    set_decone_output_type(0);
    if (decone_buffer(rec.get(), buffer.data(), int(buffer.size())) < 0) return out;
    buffer.resize(std::strlen(buffer.c_str()));
    std::size_t at = 0;
    while (at < buffer.size()) {
        std::size_t nl = buffer.find('\n', at);
        if (nl == std::string::npos) nl = buffer.size();
        Entry e = readLine(toUtf8(buffer.substr(at, nl - at)));
        at = nl + 1;
        if (e.translations.empty()) continue;
        auto same = std::find_if(out.begin(), out.end(), [&](const Entry& o) { return o.pos == e.pos; });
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
