#include "sgml_intf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "abbrev.h"
#include "kc_code.h"
#include "plane_text_rep.h"
#include "seg_mgr.h"
#include "sgml_ctrl.h"
#include "tag_filter.h"
#include "tag_phrase.h"
#include "tag_table.h"
#include "wb/sjis_convert.h"

using fendrel::CSpObj;

namespace Tf {

namespace {

bool isLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// UTF-8 to Shift-JIS through code page 932 (0x5C stays the backslash); a character the code
// page cannot hold, or holds only as an ASCII look-alike, becomes a character reference.
std::string utf8ToPage(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size();
    bool replacing = false;
    for (std::size_t i = 0; i < n;) {
        unsigned char c = s[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            replacing = false;
            continue;
        }
        std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        bool valid = len != 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) valid = (s[i + k] & 0xC0) == 0x80;
        if (valid && ((c == 0xE0 && s[i + 1] < 0xA0) || (c == 0xED && s[i + 1] >= 0xA0) ||
                      (c == 0xF0 && s[i + 1] < 0x90) || (c == 0xF4 && s[i + 1] >= 0x90))) {
            valid = false;
        }
        if (!valid) {
            // A run of bytes that start no character stands for one replacement character.
            if (!replacing) out += "&#65533;";
            replacing = true;
            ++i;
            continue;
        }
        replacing = false;
        char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        i += len;
        if (cp < 0x10000) {
            auto bytes = wb::text::encodeCp932(std::u16string(1, static_cast<char16_t>(cp)));
            // A character beyond ASCII that comes out as one ASCII byte is a look-alike, not
            // itself: the yen sign would turn into the backslash, the overline into a tilde.
            if (bytes && !bytes->empty() && (*bytes)[0] != '\0' &&
                !(bytes->size() == 1 && static_cast<unsigned char>((*bytes)[0]) < 0x80)) {
                out += *bytes;
                continue;
            }
        }
        out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
    }
    return out;
}

bool hasJisEscape(const std::string& text) {
    for (std::size_t i = text.find('\x1b'); i != std::string::npos; i = text.find('\x1b', i + 1)) {
        std::string rest = text.substr(i + 1, 3);
        if (rest.rfind("$B", 0) == 0 || rest.rfind("$@", 0) == 0 || rest.rfind("$(B", 0) == 0 ||
            rest.rfind("(B", 0) == 0 || rest.rfind("(J", 0) == 0) {
            return true;
        }
    }
    return false;
}

// Whether text at i starts "<name" followed by the end of the name (case ignored).
bool tagAt(const std::string& text, std::size_t i, const char* name) {
    std::size_t n = std::strlen(name);
    if (i + 1 + n > text.size() || text[i] != '<') return false;
    for (std::size_t k = 0; k < n; ++k) {
        char c = text[i + 1 + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != name[k]) return false;
    }
    if (i + 1 + n == text.size()) return true;
    char after = text[i + 1 + n];
    return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '>' ||
           after == '/';
}

bool isSjisSpaceAt(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0x81 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x40) return true;
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

int16_t clamp16(long v) { return static_cast<int16_t>(std::clamp<long>(v, -32768, 32767)); }

}  // namespace

CSgmlIntf::CSgmlIntf() {
    // The folder only names the page in the parse log (the page and the filter's output stay
    // in memory); made where the session's own files go, else the shared memory folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temp = std::getenv("TMPDIR");
    for (const char* base : {runtime, "/dev/shm", temp, "/tmp"}) {
        if (!base || !*base) continue;
        std::string pattern = std::string(base) + "/fendrel-XXXXXX";
        if (mkdtemp(pattern.data())) {
            m_tempFolder = pattern;  // mkdtemp makes it 0700
            return;
        }
    }
    throw std::runtime_error("temp folder");
}

CSgmlIntf::~CSgmlIntf() {
    std::error_code ignored;
    std::filesystem::remove_all(m_tempFolder, ignored);
}

void CSgmlIntf::SetLanguage(int language) {
    if (language == -1) return;
    if (language != 0 && language != 1) throw std::invalid_argument("a_eLanguage");
    m_language = language;
}

void CSgmlIntf::SetFilterFiles(const char* inlineTable, const char* removeTable,
                               const char* ignoreTable) {
    m_inlineTable = inlineTable ? inlineTable : "";
    m_removeTable = removeTable ? removeTable : "";
    m_ignoreTable = ignoreTable ? ignoreTable : "";
}

void CSgmlIntf::SetExtraFiles(const char* nonEndAbbrev, const char* genAbbrev,
                              const char* parseErrorLog, const char* dtd) {
    if (!nonEndAbbrev) throw std::invalid_argument("a_pszNonEndAbbrevFile");
    if (!genAbbrev) throw std::invalid_argument("a_pszGenAbbrevFile");
    if (!parseErrorLog) throw std::invalid_argument("a_pszSgmlParseErrFile");
    if (!dtd) throw std::invalid_argument("a_pszSgmlDtdFile");
    m_nonEndAbbrev = nonEndAbbrev;
    m_genAbbrev = genAbbrev;
    m_errorLog = parseErrorLog;
    m_dtd = dtd;
}

std::string CSgmlIntf::LoadFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) throw std::runtime_error("fopen");
    std::string text;
    char buffer[65536];
    for (;;) {
        std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
        text.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) throw std::runtime_error("fread");
    // A page holding a NUL is not a page: refused rather than cut short.
    if (text.find('\0') != std::string::npos) throw std::runtime_error("NUL byte in file");
    return text;
}

void CSgmlIntf::SetDataFile(const char* path, bool textOnly) {
    if (!path) throw std::invalid_argument("a_pszDataFile");
    std::string text = LoadFile(path);
    Prepare(text, textOnly);
    m_text.swap(text);
}

void CSgmlIntf::SetData(const char* data, bool textOnly) {
    if (!data) throw std::invalid_argument("a_pszData");
    std::string text(data);
    Prepare(text, textOnly);
    m_text.swap(text);
}

void CSgmlIntf::SetPageData(std::string page, bool textOnly) {
    if (page.find('\0') != std::string::npos) throw std::runtime_error("NUL byte in page");
    Prepare(page, textOnly);
    m_text.swap(page);
}

void CSgmlIntf::Prepare(std::string& text, bool textOnly) {
    // A UTF-8 byte-order mark is no character of the page: kept, it would stand before the
    // DOCTYPE as a reference and break the parse.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    // Plain ASCII (no escape, no NUL) is English whatever the detection: it is read as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return b != 0 && b != 0x1B && b < 0x80;
        })) {
        m_invalidUtf8 = 0;
        OverwriteCharsetTags(text, textOnly);
        m_language = 0;
        return;
    }
    KcPageDetection page = kcDetectPageCode(text.data(), static_cast<long>(text.size()));
    m_invalidUtf8 = 0;
    if (page.code == KcPageCode::Utf8) {
        text = utf8ToPage(text);
        m_invalidUtf8 = page.invalidUtf8;
    }
    int many = 0;
    int code = kcCheckEucJisSjisCode(text.c_str(), static_cast<long>(text.size()), &many);
    int language = many;
    // JIS escapes are converted whatever their number: left in, they stop the parse.
    if (code > kKcSjis || page.code == KcPageCode::Euc || page.code == KcPageCode::Jis ||
        hasJisEscape(text)) {
        std::string converted(2 * text.size() + 1, '\0');
        int n = kcStr2Sjis(text.c_str(), converted.data());
        converted.resize(static_cast<std::size_t>(n));
        text.swap(converted);
    }
    OverwriteCharsetTags(text, textOnly);
    m_language = language;
}

void CSgmlIntf::OverwriteCharsetTags(std::string& text, bool textOnly) {
    static const std::string meta =
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=Shift_JIS\">";
    bool html = false;
    for (std::size_t i = text.find('<'); i != std::string::npos; i = text.find('<', i)) {
        if (tagAt(text, i, "/head") || tagAt(text, i, "body")) break;
        if (tagAt(text, i, "html")) html = true;
        if (tagAt(text, i, "head")) {
            std::size_t close = text.find('>', i);
            if (close == std::string::npos) throw std::runtime_error("sgml");
            text.insert(close + 1, meta);
            i = close + 1 + meta.size();
            continue;
        }
        if (tagAt(text, i, "meta")) {
            std::size_t close = text.find('>', i);
            if (close == std::string::npos) throw std::runtime_error("sgml");
            text.erase(i, close + 1 - i);
            continue;
        }
        ++i;
    }
    if (html) return;
    if (textOnly) {
        text.insert(0, "<plaintext>");
    } else {
        // The wrapper goes after the prolog (XML declaration, DOCTYPE, comments): before it,
        // the DOCTYPE would stand inside the document.
        text.insert(prologEnd(text), "<html>");
        text += "</html>";
    }
}

std::size_t CSgmlIntf::prologEnd(const std::string& text) {
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (text.compare(i, 4, "<!--") == 0) {
            const std::size_t close = text.find("-->", i + 4);
            if (close == std::string::npos) return i;
            i = close + 3;
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            const std::size_t close = text.find('>', i);
            if (close == std::string::npos) return i;
            i = close + 1;
        } else {
            return i;
        }
    }
}

std::size_t CSgmlIntf::structuralTailStart(const std::string& text, std::size_t start,
                                           std::size_t end) const {
    const fendrel::CExtTagSet& tags = tagSet();
    if (!tags.translate) return end;  // without the inline table no tag is known to be inline
    std::size_t cut = end;
    while (true) {
        std::size_t e = cut;
        while (e > start && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
        if (e < start + 4 || text[e - 1] != '>') return cut;
        const std::size_t open = text.rfind("</", e - 1);
        if (open == std::string::npos || open < start) return cut;
        std::string name = text.substr(open + 2, e - 1 - (open + 2));
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0;
            }))
            return cut;
        if (tags.translate->find(name.c_str())) return cut;
        cut = open;
    }
}

std::string CSgmlIntf::Left(const std::string& text, long n) {
    if (n < 0) n = 0;
    return text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(n), text.size()));
}

std::string CSgmlIntf::Mid(const std::string& text, long start, long length) {
    if (start < 0) start = 0;
    if (static_cast<std::size_t>(start) >= text.size()) return {};
    if (length < 0) return text.substr(static_cast<std::size_t>(start));
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

void CSgmlIntf::SGMLErrorFunc(int report, void* intf) {
    auto* self = static_cast<CSgmlIntf*>(intf);
    if (!self) return;
    if (report == 1) {
        self->s_lSgmlErrCount = self->s_lSgmlErrCount < 0 ? self->s_lSgmlErrCount - 1 : -1;
    } else if (report == 2 && self->s_lSgmlErrCount >= 0) {
        ++self->s_lSgmlErrCount;
    }
}

namespace {

// What a parsed DTD depends on: its path and state on disk, and the tag tables.
std::string dtdKey(const std::string& dtd, const std::string& inlineTable,
                   const std::string& ignoreTable) {
    std::string key = dtd + '\n' + inlineTable + '\n' + ignoreTable;
    for (const std::string* path : {&dtd, &inlineTable, &ignoreTable}) {
        struct stat st{};
        if (!path->empty() && stat(path->c_str(), &st) == 0) {
            key += '\n' + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) + '.' +
                   std::to_string(st.st_mtim.tv_nsec);
        }
    }
    return key;
}

}  // namespace

fendrel::CSgmlCtrl* CSgmlIntf::parseWithCachedDtd(const std::string& text,
                                                 const std::string& documentName) {
    auto report = [](fendrel::CSgmlCtrl::SGML_Error e, void* self) { SGMLErrorFunc(e, self); };
    // The page's own prolog first, alone: when it declares anything, the whole pipeline runs.
    fendrel::CSgmlCtrl prolog;
    prolog.documentText = &text;
    prolog.documentName = documentName;
    prolog.errors.open(m_errorLog.c_str());
    prolog.doc_pos = -1;
    prolog.g_inst_dtd = true;
    if (prolog.parse(fendrel::CSgmlCtrl::kParseDtd, documentName.c_str(), 0) != 0) return nullptr;
    bool declares = prolog.elements.size() != 0 || prolog.entities.size() != 0 ||
                    prolog.errors.errors != 0 || prolog.errors.warnings != 0;
    if (declares) {
        prolog.errors.close();
        return nullptr;  // the log is written again by the whole pipeline
    }
    std::string key = dtdKey(m_dtd, m_inlineTable, m_ignoreTable);
    if (!m_dtdCache || m_dtdCacheKey != key || m_dtdCache->names.size() > 200000) {
        m_dtdCache.reset();
        auto cache = std::make_unique<fendrel::CSgmlCtrl>();
        cache->errors.quiet = true;
        cache->elements.set_ext_tagtbl(m_inlineTable.empty() ? nullptr : m_inlineTable.c_str(),
                                       m_ignoreTable.empty() ? nullptr : m_ignoreTable.c_str());
        cache->g_inst_dtd = false;
        if (cache->parse(fendrel::CSgmlCtrl::kParseDtd, m_dtd.c_str(), 0) != 0 ||
            cache->errors.errors != 0 || cache->errors.warnings != 0) {
            prolog.errors.close();
            return nullptr;  // a DTD that reports anything is read with each page
        }
        cache->errors.quiet = false;
        m_dtdCache = std::move(cache);
        m_dtdCacheKey = key;
    }
    // The instance pass on the cached declarations, its messages after the prolog's.
    fendrel::CSgmlCtrl& ctrl = *m_dtdCache;
    ctrl.documentText = &text;
    ctrl.documentName = documentName;
    std::memcpy(ctrl.doctype, prolog.doctype, sizeof ctrl.doctype);
    ctrl.doctypeId = nullptr;
    ctrl.errors.errors = ctrl.errors.warnings = 0;
    ctrl.errors.close();
    // The log the prolog opened goes on (one file opened a page, not two).
    ctrl.errors.log = std::exchange(prolog.errors.log, nullptr);
    if (!ctrl.errors.log && !m_errorLog.empty()) {
        ctrl.errors.log = std::fopen(m_errorLog.c_str(), "ab");
    }
    if (prolog.doc_pos != -1) {
        ctrl.doc_pos = prolog.doc_pos;
        ctrl.lineno = prolog.lineno;
        ctrl.g_inst_dtd = false;
        try {
            ctrl.parse(fendrel::CSgmlCtrl::kParseInstance, documentName.c_str(), prolog.doc_pos);
        } catch (...) {
            // Nothing of a failed page may reach the next one.
            ctrl.errors.close();
            m_dtdCache.reset();
            throw;
        }
        ctrl.error_check(report, this);
    }
    ctrl.errors.close();
    return &ctrl;
}

void CSgmlIntf::Parse(std::vector<std::string>& lines) {
    if (m_text.empty()) throw std::logic_error("Parse() called before SetData()");
    if (m_nonEndAbbrev.empty() || m_genAbbrev.empty() || m_errorLog.empty() || m_dtd.empty()) {
        throw std::logic_error("Parse() called before SetFiles()");
    }
    // lines keeps its strings for reuse, and is left empty when the parse fails.
    struct EmptyOnThrow {
        std::vector<std::string>& lines;
        int before = std::uncaught_exceptions();
        ~EmptyOnThrow() {
            if (std::uncaught_exceptions() > before) lines.clear();
        }
    } emptyOnThrow{lines};
    std::unique_ptr<fendrel::CSegMgrBase> manager;
    if (m_language == 1) {
        manager = std::make_unique<fendrel::CSegmentMgr_J>();
    } else {
        manager = std::make_unique<fendrel::CSegmentMgr_E>(m_nonEndAbbrev.c_str(),
                                                           m_genAbbrev.c_str());
    }
    // The page as loaded, or as the filter left it.
    std::string filtered;
    const std::string* page = &m_text;
    if (!m_removeTable.empty()) {
        // The remove table is read once per change of its path, as the tag tables are.
        if (!m_removeFilter || m_removeFilterPath != m_removeTable) {
            auto filter = std::make_shared<fendrel::CTagFilter>();
            filter->set_data(m_removeTable.c_str());  // an unreadable table is empty
            m_removeFilter = std::move(filter);
            m_removeFilterPath = m_removeTable;
        }
        // Most pages hold no listed tag: they are parsed as they are, without the copy.
        if (m_removeFilter->mayChange(m_text) && m_removeFilter->filterLoaded(filtered, m_text) == 0)
            page = &filtered;
    }
    const std::string& text = *page;
    // The parser reads the page from memory, under a name of the private folder.
    const std::string documentName = m_tempFolder + "/~nsi-page.htm";
    auto report = [](fendrel::CSgmlCtrl::SGML_Error e, void* self) { SGMLErrorFunc(e, self); };
    std::unique_ptr<fendrel::CSgmlCtrl> own;
    fendrel::CSgmlCtrl* ctrl = parseWithCachedDtd(text, documentName);
    if (!ctrl) {
        own = std::make_unique<fendrel::CSgmlCtrl>();
        ctrl = own.get();
        ctrl->documentText = &text;
        ctrl->documentName = documentName;
        ctrl->elements.set_ext_tagtbl(m_inlineTable.empty() ? nullptr : m_inlineTable.c_str(),
                                      m_ignoreTable.empty() ? nullptr : m_ignoreTable.c_str());
        fendrel::SGMLFileSet files;
        files.document = documentName.c_str();
        files.dtd[0] = m_dtd.c_str();
        files.errorLog = m_errorLog.c_str();
        ctrl->parse(files, report, this, false);
    }
    // The cached parse keeps its DTD for the next page, and drops this page's tree after use.
    struct ClearInstance {
        fendrel::CSgmlCtrl* ctrl;
        bool cached;
        ~ClearInstance() {
            if (cached) ctrl->clear_instance();
        }
    } clearInstance{ctrl, !own};
    if (m_invalidUtf8 > 0) {
        // The page was read as UTF-8 all the same: the log says where its text was mended.
        if (std::FILE* log = std::fopen(m_errorLog.c_str(), "ab")) {
            std::fprintf(log, "warning: the UTF-8 page holds %ld runs of bytes that start no character; each was replaced by U+FFFD\r\n",
                         m_invalidUtf8);
            std::fclose(log);
        }
    }
    manager->m_mode = 1;
    const char* data = text.c_str();
    ctrl->segment(*manager, data, text.size());
    // The lines are written over the strings lines holds already, reusing their memory.
    std::size_t count = 0;
    auto add = [&](const char* kind, std::size_t start, std::size_t length) {
        if (count == lines.size()) lines.emplace_back();
        std::string& line = lines[count++];
        line.assign(kind, 2);
        line.append(text, start, length);
    };
    std::size_t p = 0;
    for (int i = 0; i < manager->count(); ++i) {
        const fendrel::CSegPos& seg = (*manager)[i];
        if (seg.start < p || seg.start + static_cast<std::size_t>(seg.length) > text.size()) break;
        if (seg.start > p) add("I.", p, seg.start - p);
        const char* kind = (seg.flags & fendrel::kSegTitle)    ? "T."
                           : (seg.flags & fendrel::kSegLine)   ? "L."
                           : (seg.flags & fendrel::kSegIgnore) ? "I."
                                                               : "A.";
        // End tags of elements that are not inline close the line: they are kept as they
        // are, never sent with the sentence ("Third.</body></html>").
        const std::size_t end = seg.start + static_cast<std::size_t>(seg.length);
        const std::size_t cut = kind[0] == 'I' ? end : structuralTailStart(text, seg.start, end);
        if (cut > seg.start) add(kind, seg.start, cut - seg.start);
        if (cut < end) add("I.", cut, end - cut);
        p = end;
    }
    if (p < text.size()) add("I.", p, std::string::npos);
    lines.resize(count);
}

void SortTags(std::vector<CSgmlTagInfo>& tags) {
    std::stable_sort(tags.begin(), tags.end(), [](const CSgmlTagInfo& a, const CSgmlTagInfo& b) {
        if (a.start != b.start) return a.start < b.start;
        return a.end > b.end;
    });
}

std::string TrimTags(const char* text, std::vector<CSgmlTagInfo>& tags) {
    if (!text) throw std::invalid_argument("a_pszText");
    std::string s(text);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        CSgmlTagInfo& t = tags[i];
        int startAt = t.start;
        if (startAt < 0 || static_cast<std::size_t>(startAt) > s.size()) continue;
        s.erase(static_cast<std::size_t>(startAt), static_cast<std::size_t>(t.startLength));
        t.end -= t.startLength;
        int endAt = t.end;
        if (endAt >= 0 && static_cast<std::size_t>(endAt) <= s.size()) {
            s.erase(static_cast<std::size_t>(endAt), static_cast<std::size_t>(t.endLength));
        }
        for (std::size_t j = 0; j < tags.size(); ++j) {
            if (j == i) continue;
            CSgmlTagInfo& o = tags[j];
            if (o.start <= t.start && o.end >= t.end && o.contentLength > 0) {
                o.contentLength = std::max(0, o.contentLength - t.startLength - t.endLength);
            }
            if (o.start > startAt) o.start -= t.startLength;
            if (o.end > startAt) o.end -= t.startLength;
            if (t.endLength > 0) {
                if (o.start > endAt) o.start -= t.endLength;
                if (o.end > endAt) o.end -= t.endLength;
            }
        }
    }
    return s;
}

const fendrel::CExtTagSet& CSgmlIntf::tagSet() const {
    // The key is the two paths joined by a line feed, compared without building it: this is
    // asked for every sentence.
    const std::size_t split = m_inlineTable.size();
    const bool same = m_tagSetKey.size() == split + 1 + m_ignoreTable.size() &&
                      m_tagSetKey.compare(0, split, m_inlineTable) == 0 &&
                      m_tagSetKey[split] == '\n' &&
                      m_tagSetKey.compare(split + 1, std::string::npos, m_ignoreTable) == 0;
    if (!m_tagSet || !same) {
        std::string key = m_inlineTable + '\n' + m_ignoreTable;
        m_tagSet = std::make_shared<fendrel::CExtTagSet>(
            m_inlineTable.empty() ? nullptr : m_inlineTable.c_str(),
            m_ignoreTable.empty() ? nullptr : m_ignoreTable.c_str());
        m_tagSetKey = key;
    }
    return *m_tagSet;
}

std::string CSgmlIntf::TagToPhrase(const char* sentence, TRPhrase* phrase) {
    if (!sentence) throw std::invalid_argument("a_pszText");
    std::size_t length = std::strlen(sentence);
    if (length > 32767) return {};
    // Without a '<' the sentence holds no tag (most sentences): nothing to read for phrases.
    if (!std::memchr(sentence, '<', length)) {
        m_tags.clear();
        if (phrase) phrase->count = 0;
        return std::string(sentence, length);
    }
    fendrel::CTagPhraseInfo info(sentence, length, tagSet());
    const auto& phrases = info.phrases();
    // More tags than a phrase table holds, or places it cannot hold: nothing is changed.
    if (phrases.size() > static_cast<std::size_t>(kMaxTags) || length > 32767) return {};
    std::vector<CSgmlTagInfo> tags;
    auto offset = [&](const fendrel::CPosData& p) { return static_cast<int>(p.text - sentence); };
    for (const fendrel::CTagPhrase& ph : phrases) {
        CSgmlTagInfo t;
        if (!ph.opening.empty()) {
            t.startTag.assign(ph.opening.text, ph.opening.length);
            t.start = offset(ph.opening);
            t.startLength = static_cast<int>(ph.opening.length);
            t.end = t.start + t.startLength;
        }
        if (!ph.text.empty()) {
            t.contentLength = static_cast<int>(ph.text.length);
            if (t.start == -1) t.start = offset(ph.text);
            t.end = offset(ph.text) + static_cast<int>(ph.text.length);
        }
        if (!ph.closing.empty()) {
            t.endTag.assign(ph.closing.text, ph.closing.length);
            t.endLength = static_cast<int>(ph.closing.length);
            t.end = offset(ph.closing);
            if (t.start == -1) t.start = t.end;
        }
        t.kind = 5;
        tags.push_back(std::move(t));
    }
    SortTags(tags);
    std::string trimmed = TrimTags(sentence, tags);
    m_tags = std::move(tags);
    if (phrase) {
        phrase->count = static_cast<int16_t>(m_tags.size());
        for (std::size_t k = 0; k < m_tags.size(); ++k) {
            const CSgmlTagInfo& t = m_tags[k];
            int last = t.end > t.start ? t.end - 1 : t.end;
            phrase->entries[k] = TRPhraseEntry{static_cast<int16_t>(t.kind), clamp16(t.start),
                                               clamp16(last)};
        }
    }
    return trimmed;
}

void CSgmlIntf::TrimLeftRight(std::string& sentence, TRPhrase* phrase) const {
    int count = phrase ? std::clamp<int>(phrase->count, 0, kTRPhraseMax) : 0;
    // The end of the last character that is not white space, stepping Shift-JIS-wise.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < sentence.size();) {
        std::size_t width =
            isLead(static_cast<unsigned char>(sentence[i])) && i + 1 < sentence.size() ? 2 : 1;
        if (!isSjisSpaceAt(sentence, i)) keep = i + width;
        i += width;
    }
    sentence.resize(keep);
    long n = static_cast<long>(keep);
    for (int k = 0; k < count; ++k) {
        TRPhraseEntry& e = phrase->entries[k];
        // A phrase in the cut tail stays at the end of the sentence (not at its start, which
        // would move its tags in front of everything).
        if (e.start >= n) {
            e.start = e.end = clamp16(n);
            continue;
        }
        if (e.end >= n) e.end = clamp16(std::max<long>(n - 1, 0));
        if (e.start > e.end) e.start = e.end;
    }
    std::size_t lead = sentence.find_first_not_of("\r\n");
    if (lead == std::string::npos || lead == 0) return;
    sentence.erase(0, lead);
    for (int k = 0; k < count; ++k) {
        TRPhraseEntry& e = phrase->entries[k];
        e.start = clamp16(std::max<long>(e.start - static_cast<long>(lead), 0));
        e.end = clamp16(std::max<long>(e.end - static_cast<long>(lead), 0));
    }
}

std::string CSgmlIntf::AddTagsToTran(const char* translation, TRPhrase* phrase) const {
    if (!translation) throw std::invalid_argument("a_pszTran");
    if (!phrase) throw std::invalid_argument("a_pnPhTrn");
    std::string result(translation);
    // The translator's table is not trusted: at most 32 entries, and no more than the tags
    // remembered; entries outside the translation or ending before they start are skipped.
    int count = std::clamp<int>(phrase->count, 0, kTRPhraseMax);
    count = std::min<int>(count, static_cast<int>(m_tags.size()));
    for (int k = count - 1; k >= 0; --k) {
        const TRPhraseEntry& e = phrase->entries[k];
        const CSgmlTagInfo& t = m_tags[static_cast<std::size_t>(k)];
        long s = e.start;
        // start == end is an empty element, or a phrase of one byte: the remembered tag knows.
        long end = e.start == e.end && t.contentLength == 0 ? s : e.end + 1L;
        if (s < 0 || end < s || static_cast<std::size_t>(s) > result.size()) continue;
        end = std::min<long>(end, static_cast<long>(result.size()));
        result = result.substr(0, static_cast<std::size_t>(s)) + t.startTag +
                 result.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(end - s)) +
                 t.endTag + result.substr(static_cast<std::size_t>(end));
        long sl = static_cast<long>(t.startTag.size());
        long el = static_cast<long>(t.endTag.size());
        // The earlier entries, as ranges [from, to) of the text before this insertion, move
        // over the inserted tags: an entry that starts at S holds them (it is the outer one),
        // an entry that ends at S is before them, and one that ends at E holds the end tag.
        for (int j = 0; j < k; ++j) {
            TRPhraseEntry& o = phrase->entries[j];
            const CSgmlTagInfo& ot = m_tags[static_cast<std::size_t>(j)];
            bool empty = o.start == o.end && ot.contentLength == 0;
            long from = o.start;
            long to = empty ? from : o.end + 1L;
            long newFrom = from + (from > s ? sl : 0) + (from > end ? el : 0);
            long newTo = to + (to > s ? sl : 0) + ((to > end || (to == end && to > from)) ? el : 0);
            o.start = clamp16(newFrom);
            o.end = clamp16(empty ? newFrom : newTo - 1);
        }
    }
    return result;
}

void CSgmlIntf::ConvertBracket(std::string& text) const {
    // Nothing to escape and no tag to keep (most translations): the text stays as it is.
    if (text.find_first_of("<>") == std::string::npos) return;
    const fendrel::CExtTagSet& set = tagSet();
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '>') {
            out += "&gt;";
            ++i;
            continue;
        }
        if (c != '<') {
            out.push_back(c);
            ++i;
            continue;
        }
        std::size_t close = i + 2 <= text.size() ? text.find('>', i + 2) : std::string::npos;
        if (close == std::string::npos) {
            out += "&lt;";
            ++i;
            continue;
        }
        std::string inner = text.substr(i + 1, close - i - 1);
        if (inner.size() <= 4096) {
            std::string name = inner.substr(0, inner.find(' '));
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            CSpObj::upper(name.data());
            bool known = name == "TD" || (set.translate && set.translate->find(name.c_str())) ||
                         (set.ignore && set.ignore->find(name.c_str()));
            if (known) {
                out.append(text, i, close + 1 - i);
                i = close + 1;
                continue;
            }
        }
        out += "&lt;";
        ++i;
    }
    text.swap(out);
}

}  // namespace Tf

TRSgmlIntfProtocol* TRPlaneTextRep::sgmlIntf() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_sgmlIntf) m_sgmlIntf = std::make_unique<TRSgmlIntf>();
    return m_sgmlIntf.get();
}
