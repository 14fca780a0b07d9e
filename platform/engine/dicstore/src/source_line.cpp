/*
 * Reads and checks dictionary source lines in Shift-JIS, such as cat(n):[ANM]neko:N:[ON]{no}, and
 * escapes text for them. sourceLines cuts a text into logical lines, parseSourceLine turns one
 * into a SourceLine or an error code, and checkEntryText uses both to accept new lines beside
 * those already held. Separators are found with realPos, which passes over escaped bytes and
 * second bytes of two-byte characters. Fields stay escaped until they have been split and trimmed,
 * because removing the backslashes earlier would turn literal characters into separators.
 */
#include "wb/dicstore/source_line.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace wb::dicstore {

namespace {

// Limits in bytes, applied to fields once they are unescaped. The first three added up, 16385,
// also cap the whole line before it is split.
constexpr size_t kHeadwordMax = 4096;
constexpr size_t kTranslationMax = 4096;
constexpr size_t kFormsMax = 8193;
constexpr size_t kSmallField = 255;

// Only the one-byte space and TAB count; a full-width space is a two-byte character and stays as
// text.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into s, so the string behind it has to stay alive.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    // A blank right after an escaping backslash belongs to the text, and so does one that is
    // the second byte of a two-byte character.
    while (!s.empty() && isBlank(s.back())) {
        // last becomes the start of the final character. If that is not the final byte, the blank
        // is the second half of a two-byte character and trimming stops.
        size_t last = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            last = i;
            if (isSjisLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ++i;
        }
        if (last != s.size() - 1) break;
        size_t slashes = 0;
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            const auto c = static_cast<unsigned char>(s[i]);
            // The pair must end before the final byte, which is the blank under test. Skipping it
            // whole keeps a second byte of 0x5C from counting as a backslash.
            if (isSjisLead(c) && i + 2 < s.size()) {
                ++i;
                slashes = 0;
            } else if (c == '\\') {
                ++slashes;
            } else {
                slashes = 0;
            }
        }
        if (slashes % 2 == 1) break;
        s.remove_suffix(1);
    }
    return s;
}

// The logical line with its continuations (backslash LF) removed and a final CR dropped.
std::string joinContinuations(std::string_view line) {
    // Without a line end there is nothing to join or drop (most lines).
    if (line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos)
        return std::string(line);
    std::string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // Two-byte characters are copied whole, so a second byte equal to the backslash does not
        // join lines.
        const auto c = static_cast<unsigned char>(line[i]);
        if (isSjisLead(c) && i + 1 < line.size()) {
            out.push_back(line[i]);
            out.push_back(line[++i]);
        } else if (c == '\\' && i + 1 < line.size()) {
            if (line[i + 1] == '\n') {
                ++i;
            } else if (line[i + 1] == '\r' && i + 2 < line.size() && line[i + 2] == '\n') {
                i += 2;
            } else {
                // Other escapes are copied as a pair and resolved later. It also means that in two
                // backslashes before an LF the second one is already used up and does not continue
                // the line.
                out.push_back(line[i]);
                out.push_back(line[++i]);
            }
        } else if (c == '\n' || (c == '\r' && (i + 1 == line.size() || line[i + 1] == '\n'))) {
            // line ends (a CR only before an LF or at the end) are not part of the line
        } else {
            out.push_back(line[i]);
        }
    }
    return out;
}

// These are the nine names tagIndex numbers; one added only here would be stored in records as tag
// 0.
bool validTag(std::string_view tag) {
    static constexpr const char* kTags[] = {"n", "v", "vt", "vi", "a", "adv", "conj", "prep", "unit"};
    for (const char* t : kTags)
        if (tag == t) return true;
    return false;
}

bool isVerbTag(std::string_view tag) { return tag == "v" || tag == "vt" || tag == "vi"; }

// Forms a tag inflects: noun 1, verb 4, adjective and adverb 2, others none.
size_t formCount(std::string_view tag) {
    if (tag == "n") return 1;
    if (isVerbTag(tag)) return 4;
    if (tag == "a" || tag == "adv") return 2;
    return 0;
}

// Splits s at each unescaped c.
std::vector<std::string_view> splitUnescaped(std::string_view s, char c) {
    // There is at least one part, even for an empty s, and neighbouring separators give empty
    // parts: "a,,b" splits into three. parseSourceLine counts on this when it reads parts[0].
    std::vector<std::string_view> parts;
    size_t at = 0;
    for (;;) {
        const size_t p = realPos(s, c, at);
        if (p == std::string_view::npos) {
            parts.push_back(s.substr(at));
            return parts;
        }
        parts.push_back(s.substr(at, p - at));
        at = p + 1;
    }
}

// Matches the first two bytes only; checkItem hands the rest to validFeatures, so "ONX" passes
// here and is refused there.
bool knownItemCode(std::string_view code) {
    static constexpr const char* kCodes[] = {"ON", "QN", "CN", "-N", "-V", "PV", "OV", "CV", "OG",
                                             "CA", "CM", "OC", "OW", "=N", "VV"};
    for (const char* k : kCodes)
        if (code.substr(0, 2) == k) return true;
    return false;
}

// Checks "<A,B>" features inside an item code after its first bytes.
bool validFeatures(std::string_view rest) {
    rest = trim(rest);
    if (rest.empty()) return true;
    // Once both tests pass, the first and last byte differ, so there are at least two bytes and
    // size() - 2 cannot wrap. "<>" is still refused, as its one part is empty.
    if (rest.front() != '<' || rest.back() != '>') return false;
    rest = rest.substr(1, rest.size() - 2);
    size_t count = 0;
    for (std::string_view f : splitUnescaped(rest, ',')) {
        f = trim(f);
        if (f.empty()) return false;
        for (char c : f)
            if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
                return false;
        ++count;
    }
    return count >= 1 && count <= 5;
}

// Returns 0 or the error code parseSourceLine passes on. Three shapes are accepted: P(words)N with
// optional features, D(text)D, and a known two-byte code with optional features.
int checkItem(std::string_view code) {
    code = trim(code);
    if (code.size() >= 2 && code[0] == 'P' && code[1] == '(') {
        const size_t close = code.find(')');
        // In order: no closing parenthesis, nothing between the two, nothing after the second, or
        // something other than N there.
        if (close == std::string_view::npos || close == 2 || close + 1 >= code.size() || code[close + 1] != 'N')
            return kParsePrep;
        for (size_t i = 2; i < close; ++i)
            if (!std::isalpha(static_cast<unsigned char>(code[i])) && code[i] != ' ' && code[i] != '-')
                return kParsePrep;
        return validFeatures(code.substr(close + 2)) ? 0 : kParseFeature;
    }
    if (code.size() >= 2 && code[0] == 'D' && code[1] == '(') {
        // The last parenthesis is the closing one, so the text inside may hold others. For "D(a)D"
        // it is at 3, and 3 + 2 matches the size of 5.
        const size_t close = code.rfind(')');
        if (close == std::string_view::npos || close + 2 != code.size() || code[close + 1] != 'D')
            return kParseMark;
        return 0;
    }
    if (!knownItemCode(code)) return kParseItems;
    return validFeatures(code.substr(2)) ? 0 : kParseFeature;
}

// A backslash before the first byte of a two-byte character, or a character cut at the end,
// makes text whose unescaped form reads differently: written wrongly.
bool wellFormed(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (isSjisLead(b)) {
            if (i + 1 >= s.size()) return false;
            ++i;
        } else if (b == '\\' && i + 1 < s.size()) {
            // removeBackslash would take only the lead byte as escaped and read the second byte
            // alone. After an escaped 0x95, a following 0x5C would then act as a backslash and
            // swallow the next byte.
            if (isSjisLead(static_cast<unsigned char>(s[i + 1]))) return false;
            ++i;
        }
    }
    return true;
}

}  // namespace

// Finds the first c at or after from that is a character of its own and not escaped: in a\(b( the
// search for a parenthesis gives 4. npos when there is none.
size_t realPos(std::string_view s, char c, size_t from) {
    // The scan starts at 0 even when from is larger, because what a byte means depends on the
    // bytes before it; starting at from could land inside a character or just after a backslash.
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (isSjisLead(b) && i + 1 < s.size()) {
            ++i;  // the second byte is never a separator or a backslash
            continue;
        }
        if (b == '\\') {
            ++i;  // the escaped byte (a lead byte escaped takes its own byte only)
            continue;
        }
        if (i >= from && s[i] == c) return i;
    }
    return std::string_view::npos;
}

// Drops each escaping backslash and keeps the byte after it, so a\:b becomes a:b. A lone backslash
// at the very end has nothing to escape and stays.
std::string removeBackslash(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (isSjisLead(b) && i + 1 < s.size()) {
            out.push_back(s[i]);
            out.push_back(s[++i]);
        } else if (b == '\\' && i + 1 < s.size()) {
            out.push_back(s[++i]);
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Puts a backslash before each one-byte character listed in special. For removeBackslash to give
// the text back, special has to include the backslash itself.
std::string insertBackslash(std::string_view s, std::string_view special) {
    bool escaped[256] = {};
    for (char c : special) escaped[static_cast<unsigned char>(c)] = true;
    std::string out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (isSjisLead(b) && i + 1 < s.size()) {
            out.push_back(s[i]);
            out.push_back(s[++i]);
            continue;
        }
        if (escaped[b]) out.push_back('\\');
        out.push_back(s[i]);
    }
    return out;
}

std::string escapeText(std::string_view text, std::string_view special) {
    std::string out = insertBackslash(text, special);
    // The last byte is a character of its own only when the scan from the start ends on it.
    size_t last = 0;
    // Walks by characters for the same reason as trim: a final byte that is the second half of a
    // pair must not get a backslash in front of it.
    for (size_t i = 0; i < out.size(); ++i) {
        last = i;
        if (isSjisLead(static_cast<unsigned char>(out[i])) && i + 1 < out.size()) ++i;
    }
    if (!out.empty() && last == out.size() - 1 && (out.back() == ' ' || out.back() == '\t'))
        out.insert(out.size() - 1, 1, '\\');
    // The end is handled first, so a text of one blank already starts with a backslash here and is
    // not escaped twice.
    if (!out.empty() && (out.front() == ' ' || out.front() == '\t')) out.insert(0, 1, '\\');
    return out;
}

// The views point into text and keep their continuations; parseSourceLine removes those. Empty
// lines are dropped, but comment lines and lines of blanks are returned, and so take a number from
// callers that count.
std::vector<std::string_view> sourceLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A lead byte right before an LF is a character cut short. The LF still ends the line, so
        // the damage stays in that line, where wellFormed refuses it.
        if (isSjisLead(b) && i + 1 < text.size() && text[i + 1] != '\n') {
            ++i;
            continue;
        }
        if (b == '\\' && i + 1 < text.size()) {
            ++i;  // an escaped byte, or a continued line when it is the LF
            continue;
        }
        if (b == '\n') {
            std::string_view line = text.substr(start, i - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!line.empty()) lines.push_back(line);
            start = i + 1;
        }
    }
    // The last line needs no LF.
    std::string_view last = text.substr(start);
    if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
    if (!last.empty()) lines.push_back(last);
    return lines;
}

// Compares parsed fields, not source text, so two lines that differ only in a continuation or in a
// needless escape in the headword are the same. Items must agree in order, and an empty {} differs
// from no particle.
bool sameLine(const SourceLine& a, const SourceLine& b) {
    auto itemsEqual = [](const SourceItem& x, const SourceItem& y) {
        return x.code == y.code && x.form == y.form && x.particle == y.particle &&
               x.hasParticle == y.hasParticle;
    };
    if (a.items.size() != b.items.size()) return false;
    for (size_t i = 0; i < a.items.size(); ++i)
        if (!itemsEqual(a.items[i], b.items[i])) return false;
    return a.headword == b.headword && a.tag == b.tag && a.inflFlags == b.inflFlags &&
           a.forms == b.forms && a.features == b.features && a.translation == b.translation &&
           a.conjType == b.conjType && a.flags == b.flags;
}

// Gives two lines the same key exactly when sameLine holds, so it must cover the same fields. Each
// is written with its length in front: "ab", "c" becomes 2:ab1:c and "a", "bc" becomes 1:a2:bc, so
// they cannot run together.
std::string lineKey(const SourceLine& l) {
    std::string k;
    size_t size = 0;
    for (const std::string* f : {&l.headword, &l.tag, &l.inflFlags, &l.forms, &l.features, &l.translation,
                                 &l.conjType, &l.flags})
        size += f->size() + 6;
    for (const SourceItem& item : l.items) size += item.code.size() + item.form.size() + item.particle.size() + 19;
    k.reserve(size);
    auto add = [&](const std::string& f) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, f.size()).ptr;
        k.append(digits, end);
        k.push_back(':');
        k += f;
    };
    for (const std::string* f : {&l.headword, &l.tag, &l.inflFlags, &l.forms, &l.features, &l.translation,
                                 &l.conjType, &l.flags})
        add(*f);
    for (const SourceItem& item : l.items) {
        add(item.code);
        add(item.form);
        add(item.particle);
        k.push_back(item.hasParticle ? '1' : '0');
    }
    return k;
}

// Appends the accepted lines to out, behind what it already holds, and returns 0; on the first bad
// line out goes back to its starting length. headwordOut is written only on success.
int checkEntryText(std::string_view headword, std::string_view existing, std::string_view text,
                   std::string& out, int* badLine, std::string* headwordOut) {
    std::vector<SourceLine> held;
    std::string name(headword);
    for (std::string_view line : sourceLines(existing)) {
        SourceLine parsed;
        // Held lines that do not parse are passed over without an error; they just cannot count as
        // duplicates.
        if (parseSourceLine(line, parsed) == 0) held.push_back(std::move(parsed));
    }
    const size_t start = out.size();
    int number = 0;
    for (std::string_view line : sourceLines(text)) {
        SourceLine parsed;
        int rc = parseSourceLine(line, parsed);
        // Comments are not copied to out but do take a number. With a comment, a good line and a
        // bad one, badLine becomes 2.
        if (rc == kParseComment) {
            ++number;
            continue;
        }
        // Without a given headword the first line that parses sets it, and the later ones must
        // match it.
        if (rc == 0 && name.empty()) name = parsed.headword;
        if (rc == 0 && parsed.headword != name) rc = kParseHeadword;
        if (rc == 0) {
            for (const SourceLine& h : held)
                if (sameLine(h, parsed)) rc = kParseDuplicate;
        }
        if (rc != 0) {
            out.resize(start);
            if (badLine) *badLine = number;
            return rc;
        }
        out.append(line);
        out.push_back('\n');
        // Accepted lines join the held ones, so a repeat within the new text is refused as well.
        held.push_back(std::move(parsed));
        ++number;
    }
    // Reached with nothing appended when the text is empty or holds only comments.
    if (out.size() == start) {
        if (badLine) *badLine = 0;
        return kParseNoTranslation;
    }
    if (headwordOut) *headwordOut = name;
    return 0;
}

// Accepts the 23 letters that have a row in Ktypes; a letter allowed here without one would be
// stored as type 0.
bool isConjLetter(char letter) {
    return letter >= 'A' && letter <= 'Z' && letter != 'F' && letter != 'H' && letter != 'J';
}

// Returns 0 or the code of the first error met. out is reset at the start and filled field by
// field, so after an error it holds what was read up to there; encodeRecords uses the tag of such
// lines.
int parseSourceLine(std::string_view rawLine, SourceLine& out) {
    out = SourceLine{};
    const std::string joined = joinContinuations(rawLine);
    std::string_view line = trim(joined);
    // Tested before the other checks, so a comment may contain bytes that a normal line may not.
    if (!line.empty() && line.front() == ';') return kParseComment;
    // Escapes work on characters: a backslash before the first byte of a two-byte character,
    // or a character cut at the end, would read differently once unescaped.
    if (!wellFormed(line)) return kParseWrong;
    // Control characters other than TAB have no place in a line (they would not survive
    // being written back).
    for (char c : line)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) return kParseWrong;
    if (line.empty()) return kParseHeadword;
    if (line.size() > kHeadwordMax + kTranslationMax + kFormsMax) return kParseTooLong;

    // The first unescaped parenthesis ends the headword; one that belongs to it is written with a
    // backslash.
    const size_t open = realPos(line, '(');
    if (open == std::string_view::npos) return kParseNoDivision;
    const std::string_view rawHead = trim(line.substr(0, open));
    if (rawHead.empty()) return kParseHeadword;
    if (!wellFormed(rawHead)) return kParseWrong;
    out.headword = removeBackslash(rawHead);
    if (out.headword.size() > kHeadwordMax) return kParseTooLong;
    // Control characters have no place in a headword (records refuse them).
    for (char c : out.headword)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return kParseHeadword;

    const size_t close = realPos(line, ')', open + 1);
    if (close == std::string_view::npos) return kParseNoDivision;
    const std::string_view group = line.substr(open + 1, close - open - 1);
    const size_t comma = realPos(group, ',');
    // Without a comma the position is npos and the whole group is the tag.
    out.tag = std::string(trim(group.substr(0, comma)));
    if (!validTag(out.tag)) return kParsePos;
    const size_t forms = formCount(out.tag);
    if (comma != std::string_view::npos) {
        if (forms == 0) return kParseInflection;
        std::vector<std::string_view> parts = splitUnescaped(group.substr(comma + 1), ',');
        // The first part holds the digits and the rest the spelled forms. (v,0099,ran,run) gives
        // the flags 0099 and the forms ran,run.
        const std::string_view digits = trim(parts[0]);
        if (digits == "*") {
            if (parts.size() != 1) return kParseInflection;
            out.inflFlags = "*";
        } else if (!digits.empty() || parts.size() > 1) {
            size_t spelled = 0;
            for (char d : digits) {
                if (!std::isdigit(static_cast<unsigned char>(d))) return kParseInflection;
                if (d == '9') ++spelled;
            }
            if (digits.size() > forms) return kParseInflection;
            // Each 9 stands for one spelled form, so their number must match the parts after the
            // digits. Fewer digits than the tag has forms are accepted.
            if (spelled != parts.size() - 1) return kParseIrregular;
            out.inflFlags = std::string(digits);
            for (size_t i = 1; i < parts.size(); ++i) {
                const std::string_view f = trim(parts[i]);
                if (f.empty()) return kParseIrregular;
                // Forms are kept and stored ","-separated: a comma inside one (escaped in the
                // line) would split it in two once stored, so such a form is refused.
                const std::string form = removeBackslash(f);
                if (form.find(',') != std::string::npos) return kParseIrregular;
                if (i > 1) out.forms.push_back(',');
                out.forms += form;
            }
            if (out.forms.size() > kFormsMax) return kParseTooLong;
        }
    }

    size_t at = close + 1;
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at >= line.size() || line[at] != ':') return kParseNoDivision;
    std::string_view body = line.substr(at + 1);
    while (!body.empty() && isBlank(body.front())) body.remove_prefix(1);

    // A bracket directly after the colon opens the feature list, which only nouns may have; a
    // translation that starts with one must escape it.
    if (!body.empty() && body.front() == '[') {
        if (out.tag != "n") return kParseFeature;
        const size_t end = realPos(body, ']');
        if (end == std::string_view::npos) return kParseFeature;
        std::string_view codes = body.substr(1, end - 1);
        for (std::string_view f : splitUnescaped(codes, ',')) {
            f = trim(f);
            if (f.empty()) return kParseFeature;
            for (char c : f)
                if (!std::isupper(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
                    return kParseFeature;
            // Stored without the blanks around the commas, so "[ A , B ]" and "[A,B]" compare
            // equal.
            if (!out.features.empty()) out.features.push_back(',');
            out.features += std::string(f);
        }
        if (out.features.size() > kSmallField) return kParseTooLong;
        body.remove_prefix(end + 1);
    }

    const size_t colon = realPos(body, ':');
    std::string_view trans = trim(body.substr(0, colon));
    const size_t paren = realPos(trans, '(');
    if (paren != std::string_view::npos) {
        const std::string_view code = trans.substr(paren);
        // An unescaped parenthesis is allowed only as a closing (X) of three bytes: neko(R) gives
        // the translation neko and the letter R. A blank in place of the letter means none.
        if (code.size() != 3 || code[2] != ')') return kParseWrong;
        if (code[1] != ' ') {
            if (!isConjLetter(code[1])) return kParseConjType;
            out.conjType = std::string(1, code[1]);
        }
        trans = trim(trans.substr(0, paren));
    }
    // These characters must be escaped to be part of a translation.
    for (char special : std::string_view("[{<|"))
        if (realPos(trans, special) != std::string_view::npos) return kParseWrong;
    if (!wellFormed(trans)) return kParseWrong;
    out.translation = removeBackslash(trans);
    if (out.translation.size() > kTranslationMax) return kParseTooLong;

    if (colon != std::string_view::npos) {
        std::string_view rest = body.substr(colon + 1);
        const size_t second = realPos(rest, ':');
        const std::string_view flags = trim(rest.substr(0, second));
        // Nouns, adjectives and adverbs take N and verbs take P; for the other tags the field must
        // be empty. An empty field is fine for every tag.
        const char allowed = (out.tag == "n" || out.tag == "a" || out.tag == "adv") ? 'N'
                             : isVerbTag(out.tag)                                    ? 'P'
                                                                                     : '\0';
        for (char f : flags)
            if (f != allowed || allowed == '\0') return kParseFlag;
        out.flags = std::string(flags);
        std::string_view items = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
        // Each round takes one bracketed code with its optional form letter and braces, until only
        // blanks remain.
        for (;;) {
            while (!items.empty() && isBlank(items.front())) items.remove_prefix(1);
            if (items.empty()) break;
            if (items.front() != '[') return kParseItems;
            const size_t end = realPos(items, ']');
            if (end == std::string_view::npos) return kParseItems;
            SourceItem item;
            item.code = std::string(items.substr(1, end - 1));
            if (const int rc = checkItem(item.code); rc != 0) return rc;
            items.remove_prefix(end + 1);
            while (!items.empty() && isBlank(items.front())) items.remove_prefix(1);
            // strchr also finds the terminating NUL of its string, hence the separate test for it.
            // A form letter is valid only with braces after it.
            if (!items.empty() && std::strchr("MYSTKO", items.front()) && items.front() != '\0') {
                item.form = std::string(1, items.front());
                items.remove_prefix(1);
                while (!items.empty() && isBlank(items.front())) items.remove_prefix(1);
                if (items.empty() || items.front() != '{') return kParseConjForm;
            }
            if (!items.empty() && items.front() == '{') {
                const size_t brace = realPos(items, '}');
                if (brace == std::string_view::npos) return kParseItems;
                item.particle = removeBackslash(items.substr(1, brace - 1));
                // Set for an empty {} too, which the particle text alone could not tell from
                // missing braces.
                item.hasParticle = true;
                items.remove_prefix(brace + 1);
            }
            out.items.push_back(std::move(item));
        }
    }
    // A conjunction may leave its translation empty and give it as the particle of a VV item:
    // and(conj):::[VV]{to} yields "to". With several such items the last one counts.
    if (out.tag == "conj" && out.translation.empty()) {
        for (const SourceItem& item : out.items)
            if (item.code == "VV" && item.hasParticle) out.translation = item.particle;
    }
    if (out.translation.empty()) return kParseNoTranslation;
    return 0;
}

}  // namespace wb::dicstore
