#pragma once
// One parse of an SGML or HTML page against its DTD files. Everything a parse needs (its arena,
// names, declarations, scanner and grammar state, error log) lives in its CSgmlCtrl, so parses
// on different threads share nothing.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "arena.h"
#include "content.h"
#include "decl.h"
#include "sgml_types.h"

namespace fendrel {

struct SGMLFileSet {
    const char* document = nullptr;  // null: no document pass
    const char* dtd[16] = {};        // read in order up to the first null, at most 15
    const char* errorLog = nullptr;  // null or empty: messages go to standard error
};

// A fatal scanner fault (condition stack overflow and the like): the parse of the page fails.
struct SgmlScanError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The parse-error log: "error: %s" and "warning: %s" lines, in Shift-JIS to the log file, in
// UTF-8 to standard error when there is none.
class CSpErrorMgr {
public:
    CSpErrorMgr() = default;
    CSpErrorMgr(const CSpErrorMgr&) = delete;
    CSpErrorMgr& operator=(const CSpErrorMgr&) = delete;
    ~CSpErrorMgr() { close(); }

    bool open(const char* path);
    void close();
    // Counts and writes an error; message is UTF-8, detail (quoted as it is) Shift-JIS.
    void error(const std::string& message);
    void warning(const std::string& message);
    // Writes a line given in both codes.
    void write(const char* kind, const std::string& sjis, const std::string& utf8);

    std::FILE* log = nullptr;
    std::string path;
    long errors = 0;
    long warnings = 0;
    bool quiet = false;  // nothing to standard error (tests and fuzzing)
};

// Limits on parameter entities: how deep they nest, how long one expanded literal may grow,
// how much entity text one parse expands, and how large an external entity file may be.
struct SgmlEntityLimits {
    int nesting = 15;
    std::size_t literal = 1u << 20;
    std::size_t total = 8u << 20;
    std::size_t file = 1u << 20;
};

class CSegMgrBase;

class CSgmlCtrl {
public:
    enum SGML_Error { kSyntaxErrors = 1, kStructureWarnings = 2 };
    enum SGML_PARSEMODE { kParseDtd = 0, kParseInstance = 1 };
    using ErrorCallback = void (*)(SGML_Error, void* data);

    CSgmlCtrl();
    CSgmlCtrl(const CSgmlCtrl&) = delete;
    CSgmlCtrl& operator=(const CSgmlCtrl&) = delete;
    ~CSgmlCtrl();

    // The whole pipeline: the page's own prolog, the DTD files, then the instance.
    int parse(const SGMLFileSet& files, ErrorCallback callback, void* data, bool checkOnly);
    // One file holding its own prolog and, when withInstance, its instance.
    int parse(const char* path, int withInstance, bool checkOnly);
    // One grammar run over one file from offset.
    int parse(SGML_PARSEMODE mode, const char* path, long offset);
    void error_check(ErrorCallback callback, void* data);
    // Cuts the parsed text into sentence segments: text is the page in memory (length bytes).
    int segment(CSegMgrBase& segmenter, const char*& text, unsigned long length);
    // The same, reading the stretches from the page file.
    int segment(CSegMgrBase& segmenter, const char*& path);
    // The stretches of the page that are cut into sentences, in order.
    std::vector<CSgmlPos*> dataPositions();
    // Releases everything the parse made.
    void clear();
    // Releases the DTD's declarations and names; the tag tables stay.
    void clear_dtd_data();
    // Releases what the instance pass made (tree, positions); the declarations stay.
    void clear_instance();

    // The state of the running parse, reached by its scanners, grammars and builders.
    YYMemMgr arena;
    CountedPools pools{arena};
    CNameStrMgr names{arena};
    CSgmlEntMgr entities{pools, names};
    CSgmlElmMgr elements{pools, names};
    CSpErrorMgr errors;
    CContentMgr content{&errors, pools, names};
    SgmlEntityLimits limits;

    char doctype[256] = {};
    const char* doctypeId = nullptr;  // the DOCTYPE's system identifier; never opened
    std::string g_cur_fname;          // shown in syntax-error lines
    bool g_inst_dtd = false;          // the DTD grammar reads the page's own prolog
    long doc_pos = -1;                // where the instance starts; -1 none
    long lineno = 1;                  // the scanners' line counter
    bool checkOnly = false;
    bool running = false;  // a grammar runs: builders work only then
    std::string dtdFolder;  // the real folder of the DTD file read; external entities stay in it
    std::size_t expanded = 0;  // entity text expanded by this parse
    // The scanner's last token, for error lines: its text in the scanner's buffer, valid until
    // the scanner reads on (an error is reported before it does).
    const char* lastToken = nullptr;
    std::size_t lastTokenLength = 0;
    std::FILE* input = nullptr;
    // A document held in memory: a parse of the path documentName reads this text instead of
    // a file.
    const std::string* documentText = nullptr;
    std::string documentName;
    std::vector<void*> grammarStacks;  // stacks the grammar grew, freed if a fault unwinds it
    // Whether the instance scanner takes its commonest tokens without the automaton (tests turn
    // it off to compare).
    bool scannerFastPaths = true;

    // Builders and log routines of the grammars.
    void parse_error(const std::string& message);
    void parse_warning(const std::string& message);
    void syntax_error(const char* grammarMessage);
    bool building() const { return running && !checkOnly; }

private:
    int runDtd(std::FILE* file);
    ErrorCallback m_callback = nullptr;
    void* m_callbackData = nullptr;
};

// Reports that no memory is left for a token position; null.
TOKEN_POS* noTokenMemory(CSgmlCtrl* ctrl);

// Builders of the DTD grammar (null and nothing done in check-only mode or outside a parse).
char* create_str(CSgmlCtrl* ctrl, const char* text);
SGML_LITSTR* create_SGML_LITSTR(CSgmlCtrl* ctrl, long kind, const char* text);
SGML_LITSTR* chain_SGML_LITSTR(SGML_LITSTR* chain, SGML_LITSTR* piece);
SGML_GROUP* create_SGML_GROUP(CSgmlCtrl* ctrl, long cls, long type, void* content, long rank,
                              char connector, char occurrence, SGML_GRP_EXCEPT* exceptions);
SGML_GROUP* chain_SGML_GROUP(SGML_GROUP* first, char connector, SGML_GROUP* second);
SGML_GRP_DTAG* create_SGML_GRP_DTAG(CSgmlCtrl* ctrl, const char* name, SGML_GROUP* pattern);
SGML_GRP_EXCEPT* create_SGML_GRP_EXCEPT(CSgmlCtrl* ctrl, SGML_GROUP* exclusions,
                                        SGML_GROUP* inclusions);
SGML_ENT_TEXT* create_SGML_ENT_TEXT(CSgmlCtrl* ctrl, long type, const char* text);
char* lit_expand(CSgmlCtrl* ctrl, SGML_LITSTR* pieces);
const char* register_name(CSgmlCtrl* ctrl, const char* name);
void register_SGML_ELEMENT(CSgmlCtrl* ctrl, SGML_GROUP* types, long minimization, long kind,
                           void* content);
void register_SGML_ENTITY(CSgmlCtrl* ctrl, long type, const char* name, SGML_ENT_TEXT* text);
void set_doctype(CSgmlCtrl* ctrl, const char* name, const char* externalId);
const char* find_param_lit(CSgmlCtrl* ctrl, const char* reference, ENTTXT_TYPE* type);

// Token positions of the instance grammar (pool 1; null in check-only mode or outside a parse).
// Inline: the scanner makes one for every token.
inline TOKEN_POS* create_TOKEN_POS(CSgmlCtrl* ctrl, long offset, long length, long kind, long value) {
    if (!ctrl || !ctrl->building()) return nullptr;
    void* memory = ctrl->arena.allocate(sizeof(TOKEN_POS), kPoolTokens);
    if (!memory) return noTokenMemory(ctrl);
    TOKEN_POS* pos = static_cast<TOKEN_POS*>(memory);
    *pos = TOKEN_POS{nullptr, nullptr, nullptr, offset, length, kind, value};
    return pos;
}
// A position spanning both chains.
TOKEN_POS* create_pos(CSgmlCtrl* ctrl, TOKEN_POS* first, TOKEN_POS* second, long kind, long value);
// The smallest offset and the largest end over the chains given.
void multisum_TOKEN_POS(long* offset, long* length, int count, TOKEN_POS* const* chains);
void getpos(long* start, long* end, const TOKEN_POS* chain);
void stack_pos_data(CSgmlCtrl* ctrl, const TOKEN_POS* piece);
void make_elmtree(CSgmlCtrl* ctrl);

// The keyword table of the DTD scanner: column 0 keywords, 1 reserved names after '#', 2
// declarations after "<!".
int get_kwtoken(const char* text, int column, bool skipToUpper);
int sgm_kwtoken(const char* text);
int sgm_rnitoken(const char* text);
int sgm_mdtoken(const char* text);

// Grammar stacks, tracked by the parse.
void* grammarStackAlloc(CSgmlCtrl* ctrl, std::size_t bytes);
void grammarStackFree(CSgmlCtrl* ctrl, void* stack);

// The grammar and its scanner.
int dtd_zzparse(CSgmlCtrl* ctrl, void* scanner);
int dtd_scan_run(CSgmlCtrl* ctrl, std::FILE* file);
int doc_scan_run(CSgmlCtrl* ctrl, std::FILE* file, long offset);

}  // namespace fendrel

// C entries: one file (its prolog and, with withInstance, its instance) parsed by a process-wide
// controller behind a lock; 0 or -1.
extern "C" long sgml_parse(const char* path, int withInstance);
extern "C" long sgml_include_parse(const char* path);
