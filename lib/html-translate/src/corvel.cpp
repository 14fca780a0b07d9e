#include "wb/corvel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

namespace {

bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The width of the character at i: 2 for a lead byte followed by a byte, else 1.
std::size_t charWidth(const std::string& s, std::size_t i) {
    return isLead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() && s[i + 1] != '\0' ? 2 : 1;
}

// The first '<' of s, stepping Shift-JIS-wise; npos when there is none.
std::size_t firstTagOpen(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); i += charWidth(s, i)) {
        if (s[i] == '<') return i;
    }
    return std::string::npos;
}

// The paragraph tags of a page. The end tag of a block ends its paragraph too, so that a
// bilingual page writes the translations inside the block ("<li>Item</li>Text" keeps the
// item's translation in the item).
bool isParagraphTagByTable(const std::string& name) {
    // Blocks that are no paragraph tags themselves.
    static const char* const blockEnds[] = {"/address", "/blockquote", "/body", "/caption", "/div"};
    if (name == "br") return false;
    if (IsParag(name.c_str())) return true;
    if (name.size() < 2 || name[0] != '/') return false;
    if (IsParag(name.c_str() + 1)) return true;
    return std::any_of(std::begin(blockEnds), std::end(blockEnds),
                       [&](const char* tag) { return name == tag; });
}

// The same answer, looked up: every tag of the page is asked. The names that answer yes are
// short, so any longer name is no paragraph tag.
bool isParagraphTag(const std::string& name) {
    static const std::unordered_set<std::string> yes = [] {
        static const char* const candidates[] = {
            "base", "center", "dd", "dl", "dt", "form", "frame", "frameset", "h1", "h2", "h3",
            "h4", "h5", "h6", "head", "hr", "html", "li", "menu", "nobr", "ol", "p", "pre",
            "table", "td", "th", "tr", "ul", "address", "blockquote", "body", "caption", "div"};
        std::unordered_set<std::string> names;
        for (const char* c : candidates) {
            const std::string name = c;
            for (const std::string& n : {name, "/" + name, "//" + name})
                if (isParagraphTagByTable(n)) names.insert(n);
        }
        return names;
    }();
    static const std::size_t longest = [] {
        std::size_t n = 0;
        for (const std::string& name : yes) n = std::max(n, name.size());
        return n;
    }();
    if (name.find('\0') != std::string::npos) return isParagraphTagByTable(name);
    return name.size() <= longest && yes.count(name) != 0;
}

struct ScanFlags {
    bool title = false;
    bool headEnded = false;
    bool paragraph = false;
    bool doubleBreak = false;
    bool lineBreak = false;
};

// The tag scan of one line: sets the flags and lower-cases the tag names in place.
void scanTags(std::string& text, ScanFlags& f) {
    bool previousBreak = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            i += charWidth(text, i);
            continue;
        }
        std::size_t close = text.find('>', i);
        if (close == std::string::npos) return;
        std::size_t nameEnd = i + 1;
        while (nameEnd < text.size() && text[nameEnd] != ' ' && text[nameEnd] != '>') {
            nameEnd += charWidth(text, nameEnd);
        }
        nameEnd = std::min(nameEnd, text.size());
        for (std::size_t k = i + 1; k < nameEnd; k += charWidth(text, k)) {
            if (text[k] >= 'A' && text[k] <= 'Z') text[k] = static_cast<char>(text[k] - 'A' + 'a');
        }
        std::string name = text.substr(i + 1, nameEnd - i - 1);
        if (name == "br") {
            if (previousBreak) {
                f.paragraph = f.doubleBreak = f.lineBreak = true;
            } else {
                f.paragraph = f.lineBreak = true;
                previousBreak = true;
            }
        } else {
            previousBreak = false;
            if (name == "title") f.title = true;
            if (name == "/head" || name == "body") f.headEnded = true;
            if (isParagraphTag(name)) f.paragraph = true;
        }
        i = nameEnd;
    }
}

// A base URL as an attribute value.
std::string escapeAttribute(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out.push_back(c);
        }
    }
    return out;
}

}  // namespace

void TranslateHTML::SetInputFile(const char* path, const char* base, int32_t a_nFlags) {
    if (static_cast<uint32_t>(a_nFlags) >= 32) throw std::invalid_argument("a_nFlags");
    flags = a_nFlags;
    if (!path || !*path) throw std::invalid_argument("input file");
    std::FILE* file = std::fopen(path, "rb");
    if (!file) throw std::invalid_argument("input file");
    std::fclose(file);
    if (!sgmlParser) throw std::logic_error("no parser");
    inputPath = path;
    if (base && *base) baseHref = base;
    sgmlParser->SetDataFile(path, (flags & kTextOnly) != 0);
}

void TranslateHTML::SetInputData(std::string page, const char* base, int32_t a_nFlags) {
    if (static_cast<uint32_t>(a_nFlags) >= 32) throw std::invalid_argument("a_nFlags");
    flags = a_nFlags;
    if (!sgmlParser) throw std::logic_error("no parser");
    inputPath.clear();
    if (base && *base) baseHref = base;
    sgmlParser->SetPageData(std::move(page), (flags & kTextOnly) != 0);
}

void TranslateHTML::SetOutputFile(const char* path) {
    if (!path || !*path) throw std::invalid_argument("output file");
    std::FILE* file = std::fopen(path, "w");
    if (!file) throw std::invalid_argument("output file");
    std::fclose(file);
    outputPath = path;
}

int TranslateHTML::Translate() {
    if (!sgmlParser) throw std::logic_error("no parser");
    std::string page;
    if (TranslateToText(page) == 0) return 0;
    std::FILE* file = std::fopen(outputPath.c_str(), "w");
    if (!file) throw std::runtime_error("file error");
    bool ok = std::fwrite(page.data(), 1, page.size(), file) == page.size();
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) throw std::runtime_error("file error");
    return 1;
}

int TranslateHTML::TranslateToText(std::string& page) {
    if (!sgmlParser) throw std::logic_error("no parser");
    lines.clear();
    sgmlParser->Parse(lines);
    const int n = static_cast<int>(lines.size());
    const bool bilingual = flags & kBilingual;
    char font[64];
    std::snprintf(font, sizeof font, "<font color=\"#%02x%02x%02x\">", red & 0xff, green & 0xff,
                  blue & 0xff);
    const std::string fontOpen = font;
    const std::string fontClose = "</font>";
    std::string spanOpen, spanClose;
    if (flags & kSpan) {
        spanOpen = sgmlParser->GetLanguage() == 0 ? "<span class=\"WQ_LOCAL_TRANS_EJ\">"
                                                  : "<span class=\"WQ_LOCAL_TRANS_JE\">";
        spanClose = "</span>";
    }
    std::string origBlock, tranBlock, pending, out;
    // The page grows in place: a bilingual page holds about twice its original.
    std::size_t inputSize = 0;
    for (const std::string& line : lines) inputSize += line.size();
    out.reserve(inputSize * (bilingual ? 2 : 1) + inputSize / 2 + 1024);
    // The base-URL line goes first (and out again should the page open with one of its own),
    // rather than in front of the whole page at the end.
    std::string baseLine;
    if (!(flags & kNoBase) && !baseHref.empty()) {
        baseLine = "<BASE HREF=\"" + escapeAttribute(baseHref) + "\">\n";
        out += baseLine;
    }
    ScanFlags f;
    bool cancelled = false;
    TRPhrase orig{}, tran{};
    CorvelOutParam param;
    std::string text, sentence, tr;  // of each line, their memory kept from line to line
    for (int i = 0; i < n; ++i) {
        if (progress) {
            if (!progress->isContinue()) {
                cancelled = true;
                break;
            }
            if (i % 8 == 0) progress->updateProgress(i, n);
        }
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (line.size() < 2 || line[1] != '.') throw std::runtime_error("invalid data");
        int hint = -1;
        switch (line[0]) {
            case 'A': hint = (flags & kSkipA) ? -1 : 0; break;
            case 'T': hint = 1; break;
            case 'L': hint = 2; break;
            case 'I': break;
            default: throw std::runtime_error("invalid data");
        }
        text.assign(line, 2);
        scanTags(text, f);
        bool translated = false;
        sentence.clear();
        if (hint >= 0) {
            orig = TRPhrase{};
            tran = TRPhrase{};
            sentence = sgmlParser->TagToPhrase(text.c_str(), &orig);
            sgmlParser->TrimLeftRight(sentence, &orig);
            if (!sentence.empty()) {
                param.language = sgmlParser->GetLanguage();
                param.hint = hint;
                param.reserved = 1;
                param.ok = 0;
                param.origPhrase = &orig;
                param.tranPhrase = &tran;
                if (translator) translator->translateSimple(sentence.c_str(), &param, sgmlParser);
                // A translation counts only when it ends within its buffer.
                translated = param.ok != 0 && std::memchr(param.text, 0, sizeof param.text) != nullptr;
            }
        }
        if (translated) {
            tr.assign(param.text);
            if (bilingual) {
                origBlock += sgmlParser->AddTagsToTran(sentence.c_str(), &orig);
                if (f.title) {
                    tranBlock += tr;
                } else {
                    // The text before the first tag in colour (and span), the rest as it is.
                    const std::size_t cut = std::min(firstTagOpen(tr), tr.size());
                    const bool span = cut > 0;
                    if (span) tranBlock += spanOpen;
                    tranBlock += fontOpen;
                    tranBlock.append(tr, 0, cut);
                    tranBlock += fontClose;
                    if (span) tranBlock += spanClose;
                    tranBlock.append(tr, cut, std::string::npos);
                }
            } else if ((flags & kSpan) && !tr.empty()) {
                // The span wraps the translation's text; each phrase's tags must nest with it.
                // A phrase over the whole text keeps its tags outside the span (its start
                // before the span, its end after it); every other phrase lies inside, so its
                // places move by the span's opening tag alone.
                const long last = static_cast<long>(tr.size()) - 1;
                const long open = static_cast<long>(spanOpen.size());
                const long close = static_cast<long>(spanClose.size());
                int count = std::clamp<int>(tran.count, 0, kTRPhraseMax);
                auto clamp16 = [](long v) { return static_cast<int16_t>(std::min<long>(v, 32767)); };
                for (int k = 0; k < count; ++k) {
                    TRPhraseEntry& e = tran.entries[k];
                    if (e.start < 0) continue;  // refused by AddTagsToTran as it stands
                    if (e.start == 0 && e.end >= last && e.end > e.start) {
                        e.end = clamp16(e.end + open + close);
                    } else {
                        e.start = clamp16(e.start + open);
                        e.end = clamp16(e.end + open);
                    }
                }
                tranBlock += sgmlParser->AddTagsToTran((spanOpen + tr + spanClose).c_str(), &tran);
            } else {
                tranBlock += sgmlParser->AddTagsToTran(tr.c_str(), &tran);
            }
            if (sgmlParser->GetLanguage() == 1) tranBlock += "  ";
        } else {
            if (!origBlock.empty()) {
                out += origBlock;
                if (f.title) out += " - ";
                origBlock.clear();
            }
            if (!tranBlock.empty()) {
                if (f.title) {
                    out += tranBlock;
                } else if (bilingual) {
                    pending += tranBlock;
                    bool hasBreak = text.find("<BR>") != std::string::npos ||
                                    text.find("<br>") != std::string::npos;
                    if (hasBreak && !f.lineBreak && !f.doubleBreak) pending += "<br>";
                } else {
                    out += tranBlock;
                }
                tranBlock.clear();
            }
            if (bilingual) {
                if (flags & kTextOnly) {
                    out += "\n" + pending;
                    pending.clear();
                } else if (f.paragraph && !f.title) {
                    // A break only before translations: written before the page's first tag
                    // (its DOCTYPE) it would put browsers in quirks mode.
                    if (!pending.empty()) out += "<br>" + pending;
                    pending.clear();
                }
            }
            out += text;
            f.paragraph = f.doubleBreak = f.lineBreak = false;
        }
        if (f.headEnded) f.title = false;
    }
    if (n % 8 != 0 && progress) progress->updateProgress(n, n);
    if (cancelled) return 0;
    if (!origBlock.empty()) out += origBlock + "<br>";
    out += tranBlock;
    // Translations still waiting for a paragraph end are not lost at the end of the page.
    if (!pending.empty()) out += "<br>" + pending;

    if (!baseLine.empty() && out.compare(baseLine.size(), 11, "<BASE HREF=") == 0)
        out.erase(0, baseLine.size());
    page.swap(out);
    return 1;
}
