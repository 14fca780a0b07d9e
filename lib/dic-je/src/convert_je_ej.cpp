// convert_dictionary_source_je_to_ej: every translation of every pattern of a JE source entry
// becomes one EJ source line (the English words as headword, the Japanese headword as
// translation).
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "srctool_internal.h"
#include "wb/dicje/code.h"
#include "wb/dicje/convert.h"
#include "wb/dicje/feat.h"
#include "wb/dicje/je_source.h"
#include "wb/dicje/srctool.h"
#include "wb/dicstore/source_line.h"

namespace {

enum {
    kOpenFailed = -2000,
    kIllegalControl = -2017,
    kNoMemory = -1000,
    kWriteFailed = -2004,
    kStopped = -3001,
    kMaxCases = 9,  // an EJ case frame names cases 1 to 9
};

// The run's state; the tool lock is held for the whole conversion.
struct Run {
    DicProcCallback stop = nullptr;
    // JE entries converted, not EJ lines written: one entry can give several lines.
    int entries = 0;
    bool writeFailed = false;
};
// Global because the parser's callback has no parameter for user data. convert resets it before
// and after each run.
Run gRun;

// Inverse of the type letters read by the EJ-to-JE converter. VAL_D1 gives V and not U, since U
// would add another な on the way back. A type without a letter gives 0, which verbLine writes as a
// blank.
char infLetter(int it) {
    static const struct {
        int code;
        char letter;
    } table[] = {{VAL_UL, 'I'}, {VAL_K5, 'K'}, {VAL_G5, 'G'}, {VAL_S5, 'S'}, {VAL_T5, 'T'},
                 {VAL_N5, 'N'}, {VAL_B5, 'B'}, {VAL_M5, 'M'}, {VAL_R5, 'R'}, {VAL_W5, 'W'},
                 {VAL_K1, 'C'}, {VAL_K2, 'D'}, {VAL_K3, 'E'}, {VAL_S1, 'X'}, {VAL_S2, 'Y'},
                 {VAL_Z1, 'Z'}, {VAL_A1, 'A'}, {VAL_DN, 'O'}, {VAL_D1, 'V'}, {VAL_D3, 'L'}};
    for (const auto& t : table)
        if (t.code == it) return t.letter;
    return 0;
}

// Text id 0 stands for "no text". It and a failed lookup both come back as an empty string, so
// callers need no null check.
std::string text(const UdRecord* rec, int id) {
    const char* t = id ? ud_text(rec, id) : nullptr;
    return t ? t : "";
}

// The EJ names of a JE feature list, joined by ",".
std::string ejFeatures(const UdRecord* rec, const UdList& list) {
    std::vector<uint16_t> codes;
    for (int k = 0; k < list.count; ++k) codes.push_back(uint16_t(ud_get_short(rec, &list, k)));
    // Reserves 32 bytes for each feature name and separator, plus a margin that keeps the buffer
    // non-empty when the list is.
    std::vector<char> out(codes.size() * 32 + 16);
    wb::dicje::featStr(codes.data(), int(codes.size()), out.data(), int(out.size()));
    return out.data();
}

// Collects the pool indexes of a linked list in order. Index 0 ends a list, so the element at 0 is
// never a member, and the count bounds the walk even if the links run on.
template <typename T>
std::vector<int> members(const T* pool, const UdList& list) {
    std::vector<int> out;
    for (int i = list.head, k = 0; i > 0 && k < list.count; i = pool[i].link, ++k) out.push_back(i);
    return out;
}

bool isAdj(int epos) { return epos == VAL_E_A || epos == VAL_E_DM || epos == VAL_E_QA; }

// What verbLine needs to know about one case of a pattern. The position in the vector is the case
// number.
struct Slot {
    int count = 0;
    std::string features;
    std::string particle;
};

// The form of position k of a word: its own irregular form when it has one, else the word.
std::string formOf(const UdRecord* rec, const UdElement& el, const std::string& word, int k, bool own) {
    // Words that don't inflect pass own as false and repeat unchanged, so "give up" with a stored
    // "gave" yields "gave up". A missing form also falls back to the word.
    if (own && el.einfo) {
        const std::string f = text(rec, rec->einfos[el.einfo].w[k]);
        if (!f.empty()) return f;
    }
    return word;
}

// Drops the space that stands in front of text built by appending " " and a word. Empty text stays
// empty.
std::string lead(const std::string& s) { return s.empty() ? s : s.substr(1); }

// The texts of an EJ line escaped as the EJ source parser reads them back: the headword (one
// that starts with ";" would read as a comment), the translation, an inflected form and a case
// particle.
std::string ejHeadword(const std::string& s) {
    std::string out = wb::dicstore::escapeText(s);
    // Done after escapeText, so that this backslash is not itself escaped.
    if (!out.empty() && out[0] == ';') out.insert(0, 1, '\\');
    return out;
}
std::string ejTranslation(const std::string& s) { return wb::dicstore::escapeText(s); }
// A form ends at a comma or the closing parenthesis, so these are in the set of characters to
// escape. For the particle below, the closing brace takes the place of the parenthesis.
std::string ejForm(const std::string& s) { return wb::dicstore::escapeText(s, "\\:([{<,|)"); }
std::string ejParticle(const std::string& s) { return wb::dicstore::escapeText(s, "\\:([{<,|}"); }

// The line of a noun or adverb translation; empty when it has no word.
std::string nounLine(const UdRecord* rec, const UdPosEntry& e, const std::vector<int>& els,
                     const std::string& pattFeat, const std::string& entryFeat) {
    std::string words, f1, f2;
    for (int x : els) {
        const UdElement& el = rec->elements[x];
        const std::string w = text(rec, el.word);
        // Elements without a word add nothing, not even a space in the headword.
        if (!el.word || w.empty()) continue;
        if (!words.empty()) words += ' ';
        words += w;
        const UdEnglishInfo* ei = el.einfo ? &rec->einfos[el.einfo] : nullptr;
        if (!ei) continue;
        // Nouns use one stored form and adverbs two. Forms of words of another class are ignored,
        // as they are not forms of this entry.
        if (e.pos == VAL_N && el.epos == VAL_E_N && ei->w[0]) {
            f1 += " " + text(rec, ei->w[0]);
        } else if (e.pos == VAL_D && (el.epos == VAL_E_D || el.epos == VAL_E_QD)) {
            if (ei->w[0]) f1 += " " + text(rec, ei->w[0]);
            if (ei->w[1]) f2 += " " + text(rec, ei->w[1]);
        }
    }
    if (words.empty()) return {};
    std::string line = ejHeadword(words) + "(" + (e.pos == VAL_N ? "n" : "adv") + ",";
    // The number of nines equals the number of forms that follow. For "mouse" with the stored form
    // "mice" the line begins "mouse(n,9,mice) : ", and without a form it begins "mouse(n,*) : ".
    if (!f2.empty()) line += "99," + ejForm(lead(f1)) + "," + ejForm(lead(f2));
    else if (!f1.empty()) line += "9," + ejForm(lead(f1));
    else line += "*";
    line += ") : ";
    // Features of the pattern replace those of the entry; the two are not merged.
    const std::string& feat = !pattFeat.empty() ? pattFeat : entryFeat;
    if (!feat.empty()) line += "[" + feat + "] ";
    return line + ejTranslation(text(rec, e.headword)) + "\n";
}

// Goes through the elements twice. The first pass settles whether the line is an adjective and
// whether it is irregular, and the second needs both answers to collect the headword, its forms
// and the prepositions.
std::string verbLine(const UdRecord* rec, const UdPosEntry& e, const std::vector<int>& els,
                     const std::vector<Slot>& slots, int maxCase) {
    // Classify: "be" first and an adjective word make an EJ adjective.
    bool adjective = false, firstBe = false, hasAdj = false, verbIrr = false, adjIrr = false;
    bool first = true;
    for (int x : els) {
        const UdElement& el = rec->elements[x];
        if (!el.word) continue;
        const std::string w = text(rec, el.word);
        // Tested on the first element that has a word. A later "be" doesn't make the line an
        // adjective.
        if (first) firstBe = w == "be" && el.epos == VAL_E_V;
        first = false;
        // The first stored form decides whether a word counts as irregular.
        const bool irr = el.einfo && rec->einfos[el.einfo].w[0];
        if (isAdj(el.epos)) {
            hasAdj = true;
            if (irr) adjIrr = true;
        }
        if (el.epos == VAL_E_V && irr) verbIrr = true;
    }
    adjective = firstBe && hasAdj;
    // For an adjective the forms of "be" don't count, since "be" is not part of the EJ headword.
    const bool irregular = adjective ? adjIrr : verbIrr;
    std::string main, forms[4];
    std::vector<std::string> preps(slots.size());
    std::vector<bool> used(slots.size(), false);
    for (int x : els) {
        const UdElement& el = rec->elements[x];
        const std::string w = text(rec, el.word);
        if (!el.word) {
            // A case number without a word is a plain object. Marking it used while its
            // preposition stays empty makes it come out as [ON].
            if (el.caseNo > 0 && size_t(el.caseNo) < used.size()) used[size_t(el.caseNo)] = true;
            continue;
        }
        // "be" is left out of the headword because the EJ adjective implies it: "be" and "good"
        // give just "good".
        if (w.empty() || (w == "be" && el.epos == VAL_E_V)) continue;
        // A word that carries a case number is the preposition of that case, so it goes into the
        // frame and not into the headword.
        if (el.caseNo >= 1 && size_t(el.caseNo) < preps.size()) {
            preps[size_t(el.caseNo)] += " " + w;
            used[size_t(el.caseNo)] = true;
            continue;
        }
        main += " " + w;
        // Each headword word is added to all the forms, inflected or not, so that every form is a
        // complete phrase.
        if (irregular && !adjective)
            for (int k = 0; k < 4; ++k) forms[k] += " " + formOf(rec, el, w, k, el.epos == VAL_E_V);
        if (irregular && adjective)
            for (int k = 0; k < 2; ++k) forms[k] += " " + formOf(rec, el, w, k, isAdj(el.epos));
    }
    std::string line = (main.empty() ? std::string("????") : ejHeadword(lead(main))) + "(" + (adjective ? "a" : "v") + ",";
    if (irregular && !adjective) {
        // Forms 3 and 2 are written in exchanged order because JE and EJ sources order the last
        // two verb forms differently. The EJ-to-JE converter makes the same exchange, so a round
        // trip restores the order.
        if (forms[0].empty() && forms[1].empty() && forms[2].empty() && forms[3].empty()) line += "*";
        else line += "9999," + ejForm(lead(forms[0])) + "," + ejForm(lead(forms[1])) + "," + ejForm(lead(forms[3])) +
                     "," + ejForm(lead(forms[2]));
    } else if (irregular && adjective && (!forms[0].empty() || !forms[1].empty())) {
        line += "99," + ejForm(lead(forms[0])) + "," + ejForm(lead(forms[1]));
    } else {
        line += "*";
    }
    line += ") : " + ejTranslation(text(rec, e.headword));
    const char letter = infLetter(e.it);
    line += letter ? std::string("(") + letter + ")" : std::string("( )");
    // Just verb entries get a case frame. The line of a JE adjective ends after the type letter.
    if (e.pos == VAL_V) {
        bool any = false;
        // Case 1 is not written to the frame, and neither is a case that no element refers to.
        for (int n = 2; n <= maxCase && size_t(n) < slots.size(); ++n) {
            if (!used[size_t(n)]) continue;
            if (!any) line += " ::";
            any = true;
            // With "look" as headword, "at" as the word of case 2 and に as its particle, the frame
            // is " :: [P(at)N] {に}". A plain object with を gives " :: [ON] {を}".
            line += preps[size_t(n)].empty() ? " [ON" : " [P(" + lead(preps[size_t(n)]) + ")N";
            if (!slots[size_t(n)].features.empty()) line += "<" + slots[size_t(n)].features + ">";
            line += "]";
            if (!slots[size_t(n)].particle.empty()) line += " {" + ejParticle(slots[size_t(n)].particle) + "}";
        }
    }
    return line + "\n";
}

}  // namespace

extern "C" int je_to_ej_call_back(UdRecord* rec, int, DicProcInfo_t* info, int failed) {
    // A record that failed to parse is not converted, but the stop callback below still runs for
    // it.
    if (!failed && rec) {
        for (int i = 0; i < rec->nEntries; ++i) {
            const UdPosEntry& e = rec->entries[i];
            if (e.pos != VAL_N && e.pos != VAL_D && e.pos != VAL_V && e.pos != VAL_A) {
                output_err(13, 1);
                continue;
            }
            const std::string entryFeat = e.pos == VAL_V ? std::string() : ejFeatures(rec, e.info.feat);
            // Lines are gathered for the whole entry and written at the end, so an entry given up
            // halfway leaves nothing in the output.
            std::string lines;
            bool skip = false;
            for (int p : members(rec->patterns, e.patterns)) {
                const UdPattern& pt = rec->patterns[p];
                const std::vector<int> cases = members(rec->cases, pt.cases);
                if (int(cases.size()) > kMaxCases) {
                    // An EJ case frame has room for nine cases: the entry cannot be written.
                    output_err(1, 1);
                    // Ends this entry alone. The loop goes on with the next entry of the record.
                    skip = true;
                    break;
                }
                // One slot more than the limit, so that case numbers 1 to 9 serve directly as
                // indexes and slot 0 stays unused.
                std::vector<Slot> slots(size_t(kMaxCases) + 1);
                const std::string pattFeat = e.pos == VAL_V ? std::string() : ejFeatures(rec, pt.info.feat);
                int maxCase = 0;
                for (size_t k = 0; k < cases.size(); ++k) {
                    const UdCase& c = rec->cases[cases[k]];
                    // Cases are numbered by their position in the pattern, starting at 1.
                    Slot& s = slots[k + 1];
                    s.particle = text(rec, c.particle);
                    if (c.extraKind == 1) s.features = ejFeatures(rec, c.feat);
                    ++s.count;
                    maxCase = int(k + 1);
                }
                // One EJ line for each translation. A pattern with three translations adds three
                // lines that differ in their English side.
                for (int t : members(rec->translations, pt.translations)) {
                    const std::vector<int> els = members(rec->elements, rec->translations[t].elements);
                    // Adjective entries go to verbLine too, because their English side is built
                    // around a verb, usually "be".
                    if (e.pos == VAL_N || e.pos == VAL_D) lines += nounLine(rec, e, els, pattFeat, entryFeat);
                    else lines += verbLine(rec, e, els, slots, maxCase);
                }
            }
            if (skip) continue;
            // The failure is remembered and not returned, so parsing continues and convert reports
            // kWriteFailed at the end.
            if (!lines.empty() && tool_out("%s", lines.c_str()) < 0) gRun.writeFailed = true;
            ++gRun.entries;
        }
    }
    // The return value is the caller's stop decision; without a stop callback it is 0.
    return gRun.stop ? gRun.stop(info) : 0;
}

namespace {

int convert(const char* src, const char* dst, const char* log, DicProcCallback stop, int* entries,
            int* errors, int* warnings) {
    // The lock also guards gRun, so it must be taken before gRun is touched and held until the
    // final reset.
    std::lock_guard lock(wb::dicje::toolMutex());
    if (!src || !dst) return kOpenFailed;
    FILE* in = std::fopen(src, "r");
    if (!in) return kOpenFailed;
    // Comes before the destination is opened, so a rejected source leaves an existing destination
    // untouched.
    if (has_illegal_control_code(in)) {
        std::fclose(in);
        return kIllegalControl;
    }
    FILE* out = std::fopen(dst, "w");
    FILE* lg = nullptr;
    if (out && log) lg = std::fopen(log, "a");
    if (!out || (log && !lg)) {
        if (out) std::fclose(out);
        std::fclose(in);
        return kOpenFailed;
    }
    UdRecord* rec = ud_alloc();
    if (!rec) {
        std::fclose(out);
        if (lg) std::fclose(lg);
        std::fclose(in);
        return kNoMemory;
    }
    init_dst_environment(out);
    // Clears the count and failure flag of the previous run. Both this and the output target must
    // be set before the parser starts, since its callback uses them.
    gRun = Run{};
    gRun.stop = stop;
    DicProcInfo_t info{};
    // The parser drives the conversion: it fills rec and hands it to je_to_ej_call_back, which
    // writes the lines. One record is reused throughout, so nothing may keep pointers into it
    // between calls.
    int result = je_parse_dictionary_source(src, in, lg, -1, rec, je_to_ej_call_back, 1, &info);
    // The target is withdrawn before the file is closed, so the tools never hold a closed file.
    init_dst_environment(nullptr);
    if (result == 0 && (gRun.writeFailed || std::ferror(out))) result = kWriteFailed;
    // Closing flushes the buffered lines and can fail by itself. An earlier result is kept, as it
    // names the first cause.
    if (std::fclose(out) != 0 && result == 0) result = kWriteFailed;
    if (entries) *entries = gRun.entries;
    if (errors) *errors = info.errors;
    if (warnings) *warnings = info.warnings;
    DicProcInfo_t trailer = info;
    // The log trailer reports the entries converted here in place of the parser's own count.
    trailer.headwords = gRun.entries;
    trailer.translations = -1;
    fprint_DicProcInfo(lg, &trailer);
    if (lg) std::fclose(lg);
    std::fclose(in);
    ud_free(rec);
    gRun = Run{};
    return result;
}

}  // namespace

extern "C" int convert_dictionary_source_je_to_ej(const char* src, const char* dst, const char* log,
                                                  DicProcCallback stop, int* entries, int* errors,
                                                  int* warnings) {
    // Exceptions must not cross the C interface. The handlers withdraw the output target, because
    // the normal path that does so was skipped.
    try {
        return convert(src, dst, log, stop, entries, errors, warnings);
    } catch (const std::bad_alloc&) {
        init_dst_environment(nullptr);
        return kNoMemory;
    } catch (...) {
        init_dst_environment(nullptr);
        return kWriteFailed;
    }
}
