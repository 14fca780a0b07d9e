// Builders of the DTD grammar, literal expansion and the keyword table of the DTD scanner.
#include <algorithm>
#include <cstring>
#include <string>

#include "sgml_ctrl.h"

namespace fendrel {

namespace {

// Takes a zeroed record from the DTD pool, or null when nothing is being built or memory is out.
// The zeroing matters: chain() relies on next and tail being null in a fresh record. Records are
// not freed singly but go with the pool in clear_dtd_data().
template <typename T>
T* record(CSgmlCtrl* ctrl) {
    if (!ctrl || !ctrl->building()) return nullptr;
    void* memory = ctrl->arena.allocate(sizeof(T), kPoolDtd);
    if (!memory) return nullptr;
    std::memset(memory, 0, sizeof(T));
    return static_cast<T*>(memory);
}

struct Keyword {
    const char* name;
    // A 0 means that the word is no keyword in that place. NOTATION has all three: 311 alone, 336
    // after '#', 350 after "<!".
    short token[3];  // keyword, after '#', after "<!"
};

// Sorted by name for the binary search.
constexpr Keyword kKeywords[] = {
    {"ANY", {289, 0, 0}},        {"ATTLIST", {290, 0, 343}},  {"CDATA", {291, 0, 0}},
    {"CONREF", {0, 329, 0}},     {"CURRENT", {0, 330, 0}},    {"DEFAULT", {0, 331, 0}},
    {"DOCTYPE", {0, 0, 344}},    {"ELEMENT", {0, 0, 345}},    {"EMPTY", {292, 332, 0}},
    {"ENDTAG", {293, 0, 0}},     {"ENTITIES", {294, 0, 0}},   {"ENTITY", {295, 0, 346}},
    {"FIXED", {0, 333, 0}},      {"ID", {296, 0, 0}},         {"IDLINK", {297, 0, 347}},
    {"IDREF", {298, 0, 0}},      {"IDREFS", {299, 0, 0}},     {"IGNORE", {300, 0, 0}},
    {"IMPLIED", {0, 334, 0}},    {"INCLUDE", {301, 0, 0}},    {"INITIAL", {0, 335, 0}},
    {"LINK", {302, 0, 348}},     {"LINKTYPE", {303, 0, 349}}, {"MD", {304, 0, 0}},
    {"NAME", {306, 0, 0}},       {"NAMES", {307, 0, 0}},      {"NDATA", {308, 0, 0}},
    {"NMTOKEN", {309, 0, 0}},    {"NMTOKENS", {310, 0, 0}},   {"NOTATION", {311, 336, 350}},
    {"NUMBER", {312, 0, 0}},     {"NUMBERS", {313, 0, 0}},    {"NUTOKEN", {314, 0, 0}},
    {"NUTOKENS", {315, 0, 0}},   {"O", {316, 0, 0}},          {"PCDATA", {0, 337, 0}},
    {"PI", {317, 0, 0}},         {"POSTLINK", {0, 338, 0}},   {"PUBLIC", {318, 0, 0}},
    {"RCDATA", {319, 0, 0}},     {"REQUIRED", {0, 339, 0}},   {"RESTORE", {0, 340, 0}},
    {"SDATA", {320, 0, 0}},      {"SHORTREF", {321, 0, 351}}, {"SHORTTAG", {322, 0, 0}},
    {"SIMPLE", {323, 341, 0}},   {"STARTTAG", {324, 0, 0}},   {"SUBDOC", {325, 0, 0}},
    {"SYSTEM", {326, 0, 0}},     {"TEMP", {327, 0, 0}},       {"USELINK", {328, 342, 352}},
    {"USEMAP", {0, 0, 353}},
};
// A new keyword needs this count raised, and a place in strcmp() order, or the binary search can
// miss it and its neighbours.
static_assert(sizeof kKeywords / sizeof kKeywords[0] == 52);

}  // namespace

// Looks up one word in one column. The match is exact and case-sensitive, and a word whose entry
// in that column is 0 counts as not found. Null or empty text and a column outside 0 to 2 give
// kDtdOther.
int get_kwtoken(const char* text, int column, bool skipToUpper) {
    if (!text || !*text || column < 0 || column > 2) return kDtdOther;
    // Steps over the lead-in, so "#PCDATA" is looked up as "PCDATA". Text without a capital letter
    // has nothing to look up.
    if (skipToUpper) {
        while (*text && !(*text >= 'A' && *text <= 'Z')) ++text;
        if (!*text) return kDtdOther;
    }
    const Keyword* begin = kKeywords;
    const Keyword* end = kKeywords + sizeof kKeywords / sizeof kKeywords[0];
    const Keyword* hit = std::lower_bound(begin, end, text, [](const Keyword& k, const char* t) {
        return std::strcmp(k.name, t) < 0;
    });
    if (hit != end && std::strcmp(hit->name, text) == 0 && hit->token[column] != 0) {
        return hit->token[column];
    }
    // An unknown word in column 0 is an ordinary name. DOCTYPE, whose column 0 is 0, also ends
    // here as kDtdName.
    return column == 0 ? kDtdName : kDtdOther;
}

int sgm_kwtoken(const char* text) { return get_kwtoken(text, 0, false); }
int sgm_rnitoken(const char* text) { return get_kwtoken(text, 1, true); }

// Folds to upper case in a local copy, since the table holds capitals and the scanner's text must
// stay unchanged: "<!element" becomes "<!ELEMENT" and gives 345. The limit of 31 characters leaves
// room for the terminator in the 32 bytes.
int sgm_mdtoken(const char* text) {
    if (!text || std::strlen(text) > 31) return kDtdOther;
    char upper[32];
    std::strcpy(upper, text);
    CSpObj::upper(upper);
    return get_kwtoken(upper, 2, true);
}

// The copy lies in the DTD pool and is valid until clear_dtd_data().
char* create_str(CSgmlCtrl* ctrl, const char* text) {
    if (!text || !ctrl || !ctrl->building()) return nullptr;
    std::size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(ctrl->arena.allocate(n, kPoolDtd));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

// Keeps the pointer without copying, so the text must live at least as long as the piece. The same
// holds for the names and texts given to the other create functions below, create_SGML_GROUP()'s
// content included.
SGML_LITSTR* create_SGML_LITSTR(CSgmlCtrl* ctrl, long kind, const char* text) {
    SGML_LITSTR* piece = record<SGML_LITSTR>(ctrl);
    if (!piece) return nullptr;
    piece->kind = kind;
    piece->text = const_cast<char*>(text);
    return piece;
}

namespace {

// Joins two lists and returns the head; a null side gives the other list. The head's tail
// remembers the last record, so appending need not walk the list from the start: after a and b,
// a->tail is b, and adding c links b to c and moves a->tail to c. Only the head's tail is brought
// up to date, so callers must pass heads.
template <typename T>
T* chain(T* first, T* second) {
    if (!first) return second;
    if (!second) return first;
    T* tail = first->tail ? first->tail : first;
    while (tail->next) tail = tail->next;
    tail->next = second;
    T* last = second->tail ? second->tail : second;
    while (last->next) last = last->next;
    first->tail = last;
    return first;
}

}  // namespace

SGML_LITSTR* chain_SGML_LITSTR(SGML_LITSTR* first, SGML_LITSTR* piece) { return chain(first, piece); }

SGML_GROUP* create_SGML_GROUP(CSgmlCtrl* ctrl, long cls, long type, void* content, long rank,
                              char connector, char occurrence, SGML_GRP_EXCEPT* exceptions) {
    SGML_GROUP* g = record<SGML_GROUP>(ctrl);
    if (!g) return nullptr;
    g->cls = cls;
    g->type = type;
    g->content = content;
    g->rank = rank;
    g->connector = connector;
    g->occurrence = occurrence;
    g->exceptions = exceptions;
    return g;
}

SGML_GROUP* chain_SGML_GROUP(SGML_GROUP* first, char connector, SGML_GROUP* second) {
    if (first && second) {
        SGML_GROUP* tail = first->tail ? first->tail : first;
        while (tail->next) tail = tail->next;
        // The connector is stored on the record to its left: joining a and b with ',' puts ',' on
        // a, while b keeps its own. It must be set before chain() runs, as the last record of the
        // first list is no longer the end afterwards.
        tail->connector = connector;
    }
    return chain(first, second);
}

SGML_GRP_DTAG* create_SGML_GRP_DTAG(CSgmlCtrl* ctrl, const char* name, SGML_GROUP* pattern) {
    SGML_GRP_DTAG* d = record<SGML_GRP_DTAG>(ctrl);
    if (d) *d = SGML_GRP_DTAG{name, pattern};
    return d;
}

SGML_GRP_EXCEPT* create_SGML_GRP_EXCEPT(CSgmlCtrl* ctrl, SGML_GROUP* exclusions,
                                        SGML_GROUP* inclusions) {
    SGML_GRP_EXCEPT* e = record<SGML_GRP_EXCEPT>(ctrl);
    if (e) *e = SGML_GRP_EXCEPT{exclusions, inclusions};
    return e;
}

SGML_ENT_TEXT* create_SGML_ENT_TEXT(CSgmlCtrl* ctrl, long type, const char* text) {
    SGML_ENT_TEXT* t = record<SGML_ENT_TEXT>(ctrl);
    if (t) *t = SGML_ENT_TEXT{type, const_cast<char*>(text)};
    return t;
}

// Joins the pieces into one string in the literal pool, which clear_dtd_data() leaves in place. A
// piece of kind 1 is a parameter entity reference and is replaced by the entity's text if that is
// internal; if it is undeclared or of another type, the reference's own text goes in.
char* lit_expand(CSgmlCtrl* ctrl, SGML_LITSTR* pieces) {
    if (!ctrl || !ctrl->building()) return nullptr;
    std::string text;
    for (SGML_LITSTR* p = pieces; p; p = p->next) {
        if (!p->text) continue;
        if (p->kind == 1) {
            const char* entity = find_param_lit(ctrl, p->text, nullptr);
            ENTTXT_TYPE type = kEntNone;
            if (entity) find_param_lit(ctrl, p->text, &type);
            if (entity && type == kEntInternal) {
                std::size_t n = std::strlen(entity);
                // Limits against entities that multiply: one literal, and all a parse expands.
                if (text.size() + n > ctrl->limits.literal ||
                    ctrl->expanded + n > ctrl->limits.total) {
                    // With the default literal limit of 1,048,576 bytes, an entity of 60,000 bytes
                    // after 1,000,000 bytes of text is refused. Its reference text is put in
                    // instead and the expanded total is not charged.
                    ctrl->parse_error(std::string("実体の展開が上限を超えました (") + p->text + ")");
                    text += p->text;
                    continue;
                }
                ctrl->expanded += n;
                text += entity;
                continue;
            }
        }
        text += p->text;
    }
    // Plain pieces and unexpanded references are not measured in the loop, so the sum is checked
    // once more here and cut to the limit.
    if (text.size() > ctrl->limits.literal) {
        ctrl->parse_error("リテラルが長すぎます");
        text.resize(ctrl->limits.literal);
    }
    char* copy = static_cast<char*>(ctrl->arena.allocate(text.size() + 1, kPoolLiterals));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Returns the pointer held by the name table, which clear_dtd_data() empties.
const char* register_name(CSgmlCtrl* ctrl, const char* name) {
    if (!ctrl || !ctrl->building() || !name) return nullptr;
    return ctrl->names.set(name);
}

// The grammar passes its codes as long, so the casts rely on them matching the enum values. A
// declaration without types or content is dropped silently.
void register_SGML_ELEMENT(CSgmlCtrl* ctrl, SGML_GROUP* types, long minimization, long kind,
                           void* content) {
    if (!ctrl || !ctrl->building() || !types || !content) return;
    ctrl->elements.add(types, static_cast<TK_OTAG_KIND>(minimization),
                       static_cast<ELMCON_TYPE>(kind), content);
}

void register_SGML_ENTITY(CSgmlCtrl* ctrl, long type, const char* name, SGML_ENT_TEXT* text) {
    if (!ctrl || !ctrl->building() || !name || !text || !text->text) return;
    ctrl->entities.add(static_cast<ENT_TYPE>(type), name, static_cast<ENTTXT_TYPE>(text->type),
                       text->text);
}

// Asks for running, not building(), so the name is stored in check-only mode too. The name is cut
// to 255 bytes to leave room for the terminator; a null name stores an empty string.
void set_doctype(CSgmlCtrl* ctrl, const char* name, const char* externalId) {
    if (!ctrl || !ctrl->running) return;
    std::size_t n = name ? std::min<std::size_t>(std::strlen(name), 255) : 0;
    if (n) std::memcpy(ctrl->doctype, name, n);
    ctrl->doctype[n] = 0;
    ctrl->doctypeId = externalId;  // stored, never opened
}

const char* find_param_lit(CSgmlCtrl* ctrl, const char* reference, ENTTXT_TYPE* type) {
    if (!ctrl || !ctrl->building()) return nullptr;
    return ctrl->entities.find_param_lit(reference, type);
}

}  // namespace fendrel
