/*
 * Drives the passes of a parse and looks after their state, error log and memory. A DTD pass
 * collects declarations and leaves in doc_pos where the instance starts; the instance pass then
 * begins there and fills the content tree. The running flag is up only during a pass, and builders
 * and error reports depend on it. Syntax errors do not fail a pass: they are counted, and
 * error_check() reports them afterwards. The C entries at the end share one controller and take a
 * lock around each parse.
 */
#include "sgml_ctrl.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "wb/sjis_convert.h"

namespace fendrel {

namespace {

// Trailing NULs are dropped because they would hide a closing newline from the test in write().
std::string toSjis(const std::string& utf8) {
    std::string s = wb::text::utf8ToSjis(utf8);
    while (!s.empty() && s.back() == '\0') s.pop_back();
    return s;
}

// The real folder of a file, or empty when it cannot be resolved.
std::string realFolder(const char* path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent path, which realpath() rejects; "." stands for the
    // current folder.
    if (folder.empty()) folder = ".";
    char resolved[PATH_MAX];
    if (!realpath(folder.c_str(), resolved)) return {};
    return resolved;
}

// Also serves as a mark: syntax_error() compares g_cur_fname with it and converts only this name
// to Shift-JIS.
const char* const kDocumentName = "文書ファイル";

}  // namespace

// Records the block in grammarStacks, so that the catch blocks can free it when an exception
// leaves the grammar before it frees its own stacks.
void* grammarStackAlloc(CSgmlCtrl* ctrl, std::size_t bytes) {
    void* p = std::malloc(bytes);
    if (p) ctrl->grammarStacks.push_back(p);
    return p;
}

void grammarStackFree(CSgmlCtrl* ctrl, void* p) {
    if (!p) return;
    auto& stacks = ctrl->grammarStacks;
    for (std::size_t i = stacks.size(); i-- > 0;) {
        if (stacks[i] == p) {
            // Taken off the list before the free, or a later fault would free the same block
            // again.
            stacks.erase(stacks.begin() + static_cast<long>(i));
            break;
        }
    }
    std::free(p);
}

// Closes any log already open. On failure log stays null, so messages go to standard error unless
// quiet is set.
bool CSpErrorMgr::open(const char* logPath) {
    close();
    if (!logPath || !*logPath) return false;
    log = std::fopen(logPath, "wb");
    if (log) path.assign(logPath, std::min<std::size_t>(std::strlen(logPath), 255));
    return log != nullptr;
}

void CSpErrorMgr::close() {
    if (log) std::fclose(log);
    log = nullptr;
}

// Writes to one target only and adds a line end only where the message has none. It does not
// count, so callers that report an error raise the count themselves.
void CSpErrorMgr::write(const char* kind, const std::string& sjis, const std::string& utf8) {
    if (log) {
        std::fprintf(log, "%s: %s", kind, sjis.c_str());
        if (sjis.empty() || sjis.back() != '\n') std::fputs("\r\n", log);
    } else if (!quiet) {
        std::fprintf(stderr, "%s: %s", kind, utf8.c_str());
        if (utf8.empty() || utf8.back() != '\n') std::fputc('\n', stderr);
    }
}

void CSpErrorMgr::error(const std::string& message) {
    ++errors;
    write("error", toSjis(message), message);
}

void CSpErrorMgr::warning(const std::string& message) { write("warning", toSjis(message), message); }

CSgmlCtrl::CSgmlCtrl() = default;

CSgmlCtrl::~CSgmlCtrl() {
    clear();
    errors.close();
}

// Outside a pass the message is dropped, neither written nor counted.
void CSgmlCtrl::parse_error(const std::string& message) {
    if (running) errors.error(message);
}

void CSgmlCtrl::parse_warning(const std::string& message) {
    if (running) errors.warning(message);
}

// Builds the line in both codes from the file name, the line number and the scanner's last token.
// The token is Shift-JIS as read, so it goes unchanged into the log line and is converted for
// standard error.
void CSgmlCtrl::syntax_error(const char* grammarMessage) {
    std::string message = grammarMessage ? grammarMessage : "";
    if (message == "syntax error") message = "parse error";
    if (message == "memory exhausted") message = "parser stack overflow";
    // The token is a stretch of the scanner's buffer, so its length decides where it ends, not a
    // terminator.
    std::string tokenText = lastToken ? std::string(lastToken, lastTokenLength) : std::string();
    if (tokenText.size() > 128) tokenText.resize(127);
    std::string name = g_cur_fname;
    std::string lineText = std::to_string(lineno);
    // The file name is shown as it is (a path, or the Japanese name of the page).
    std::string sjis = (name == kDocumentName ? toSjis(name) : name) + "(" + lineText +
                       toSjis("行目): 'エラー文字 = ") + tokenText + "': " + message + "\r\n";
    std::string utf8 = name + "(" + lineText + "行目): 'エラー文字 = " +
                       wb::text::sjisToUtf8(tokenText) + "': " + message + "\r\n";
    // Cutting a long line also removes its line end, which write() then puts back.
    if (sjis.size() > 255) sjis.resize(255);
    if (utf8.size() > 255) utf8.resize(255);
    if (!running) return;
    ++errors.errors;
    errors.write("error", sjis, utf8);
}

void CSgmlCtrl::clear_dtd_data() {
    arena.release(kPoolDtd);
    entities.clear();
    elements.clear_elements();
    names.clear();
    doctypeId = nullptr;
}

// documentText is borrowed: the pointer is dropped, not freed, and a later parse of the same path
// reads the file.
void CSgmlCtrl::clear_instance() {
    content.clear();
    arena.release(kPoolTokens);
    documentText = nullptr;
}

// Literals and the expanded total are reset here and not in clear_dtd_data(), so the total limit
// runs on over several passes until this call. Unlike clear_instance(), this leaves documentText
// set.
void CSgmlCtrl::clear() {
    clear_dtd_data();
    content.clear();
    arena.release(kPoolTokens);
    arena.release(kPoolLiterals);
    expanded = 0;
}

int CSgmlCtrl::runDtd(std::FILE* file) {
    lineno = 1;
    lastToken = nullptr;
    lastTokenLength = 0;
    running = true;
    try {
        dtd_scan_run(this, file);
    } catch (...) {
        running = false;
        // The exception skipped the grammar's own clean-up, so its remaining stacks are freed
        // here. The list must be emptied too, or the next fault would free them twice.
        for (void* p : grammarStacks) std::free(p);
        grammarStacks.clear();
        throw;
    }
    running = false;
    return 0;
}

// Returns -1 for a null path, an unknown mode, or a file that cannot be opened, positioned or
// closed. Syntax errors still give 0 and show only in errors.errors. Exceptions from the scanner
// pass through after the file is closed.
int CSgmlCtrl::parse(SGML_PARSEMODE mode, const char* path, long offset) {
    if (!path) return -1;
    if (mode == kParseDtd) {
        g_cur_fname = g_inst_dtd ? kDocumentName : path;
    } else if (mode == kParseInstance) {
        g_cur_fname = kDocumentName;
    } else {
        return -1;
    }
    std::FILE* file = nullptr;
    if (documentText && !documentText->empty() && documentName == path) {
        // The stream is opened for reading only, so the const text is not written to. An empty
        // text takes the other branch and opens the file.
        file = fmemopen(const_cast<char*>(documentText->data()), documentText->size(), "rb");
    } else {
        file = std::fopen(path, "rb");
    }
    if (!file) return -1;
    if (offset > 0 && std::fseek(file, offset, SEEK_SET) != 0) {
        std::fclose(file);
        return -1;
    }
    input = file;
    if (mode == kParseDtd) {
        // External entities are read only beside an installed DTD file, never for a page.
        dtdFolder = g_inst_dtd ? std::string() : realFolder(path);
        try {
            runDtd(file);
        } catch (...) {
            input = nullptr;
            std::fclose(file);
            throw;
        }
    } else {
        running = true;
        try {
            doc_scan_run(this, file, offset);
        } catch (...) {
            running = false;
            for (void* p : grammarStacks) std::free(p);
            grammarStacks.clear();
            input = nullptr;
            std::fclose(file);
            throw;
        }
        running = false;
        // Dropped because it points into the buffer of a scanner whose run is over.
        lastToken = nullptr;
        arena.release(kPoolTokens);  // the stock keeps what it needs of the token positions
    }
    input = nullptr;
    if (std::fclose(file) != 0) return -1;
    // A DTD pass with errors leaves nothing of what it declared; the tag tables stay.
    if (mode == kParseDtd && errors.errors != 0) clear_dtd_data();
    return 0;
}

// The callback can be called twice, first for errors and then for warnings. The counts stay as
// they are; resetting them is up to the parse functions.
void CSgmlCtrl::error_check(ErrorCallback callback, void* data) {
    if (callback) {
        if (errors.errors != 0) callback(kSyntaxErrors, data);
        if (errors.warnings != 0) callback(kStructureWarnings, data);
        return;
    }
    if (errors.quiet) return;
    if (errors.errors != 0) std::fprintf(stderr, "error: %s\n", "構文解析時にエラーが発生しました!");
    if (errors.warnings != 0) std::fprintf(stderr, "warning: %s\n", "文書構造に不整合があります。");
}

int CSgmlCtrl::parse(const SGMLFileSet& files, ErrorCallback callback, void* data, bool check) {
    checkOnly = check;
    m_callback = callback;
    m_callbackData = data;
    if (files.errorLog && *files.errorLog) errors.open(files.errorLog);
    auto fail = [&] {
        errors.close();
        return -1;
    };
    // Must be -1 before the prolog is read, since that value later means that no instance was
    // found.
    doc_pos = -1;
    g_inst_dtd = true;
    if (files.document) {
        int result = parse(kParseDtd, files.document, 0);
        error_check(callback, data);
        if (result != 0) return fail();
    }
    g_inst_dtd = false;
    long instanceStart = doc_pos;
    long instanceLine = lineno;
    for (int i = 0; i < 15 && files.dtd[i]; ++i) {
        // Each file starts from zero, because a DTD pass that ends with a nonzero error count
        // clears the declarations. An error left over from the prolog would make a faultless DTD
        // file lose them.
        errors.errors = errors.warnings = 0;
        int result = parse(kParseDtd, files.dtd[i], 0);
        error_check(callback, data);
        if (result != 0) return fail();
    }
    errors.errors = errors.warnings = 0;
    if (instanceStart != -1 && files.document) {
        doc_pos = instanceStart;
        lineno = instanceLine;
        int result = parse(kParseInstance, files.document, instanceStart);
        error_check(callback, data);
        if (result != 0) return fail();
    }
    errors.close();
    return 0;
}

// Counts are reset once, so errors of the prolog and the instance add up and are reported
// together, through the callback of the last file-set parse if there was one. lineno simply runs
// on from the prolog to the instance.
int CSgmlCtrl::parse(const char* path, int withInstance, bool check) {
    checkOnly = check;
    errors.errors = errors.warnings = 0;
    doc_pos = -1;
    g_inst_dtd = true;  // a page: its prolog opens no file
    int result = parse(kParseDtd, path, 0);
    if (result == 0 && withInstance && doc_pos != -1) {
        result = parse(kParseInstance, path, doc_pos);
    }
    error_check(m_callback, m_callbackData);
    return result;
}

}  // namespace fendrel

namespace {

std::mutex g_parseLock;
// Atomic because sgml_include_parse() reads it without the lock. Waiting for the lock there would
// hang a call made from inside the running parse.
std::atomic<bool> g_parseRunning{false};

}  // namespace

// The one process-wide controller of the C entries, kept behind a lock.
extern "C" long sgml_parse(const char* path, int withInstance) {
    // Created on the first call and kept until the process ends.
    static fendrel::CSgmlCtrl* ctrl = new fendrel::CSgmlCtrl;
    std::lock_guard<std::mutex> lock(g_parseLock);
    g_parseRunning = true;
    long result;
    try {
        result = ctrl->parse(path, withInstance, false);
    } catch (const std::exception&) {
        // A C caller cannot receive a C++ exception, so a scanner fault such as SgmlScanError
        // becomes -1.
        result = -1;
    }
    g_parseRunning = false;
    return result;
}

// Included DTD files are not read into a running parse: 0 while one runs, else -1.
extern "C" long sgml_include_parse(const char* path) {
    // The path is only tested for null; the file is not opened.
    if (!path || !g_parseRunning) return -1;
    return 0;
}
