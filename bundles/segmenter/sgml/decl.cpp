#include "decl.h"

#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "tag_table.h"

namespace fendrel {

namespace {

// Nested groups deeper than this are not looked into when next tags are sought; the grammar's
// stack limit keeps real models far below it.
constexpr int kModelDepth = 256;

bool repeats(char occurrence) { return occurrence == '*' || occurrence == '+'; }

// Whether a model token may match nothing: '?' and '*', a choice with such a member, a
// sequence of such members.
bool nullable(const SGML_GROUP* m, int depth) {
    if (m->occurrence == '?' || m->occurrence == '*') return true;
    if (m->type != kGrpGroup) return m->type != kGrpName;
    if (depth >= kModelDepth) return false;
    const SGML_GROUP* first = m->group();
    if (!first) return true;
    const bool choice = first->connector == '|';
    for (const SGML_GROUP* c = first; c; c = c->next) {
        const bool n = nullable(c, depth + 1);
        if (choice && n) return true;
        if (!choice && !n) return false;
    }
    return !choice;
}

void firstSet(CStrPtrContainer& next, const SGML_GROUP* chain, int depth) {
    for (const SGML_GROUP* m = chain; m; m = m->next) {
        if (m->type == kGrpGroup) {
            if (depth < kModelDepth) firstSet(next, m->group(), depth + 1);
        } else if (m->type == kGrpName) {
            next.add(m->text());
        } else {
            continue;  // keywords, references and data tag groups do not decide
        }
        // In a sequence a token that may match nothing lets the next one come first too
        // (TBODY after an absent CAPTION, COLs and THEAD).
        if (m->connector != '|' && !(m->connector && nullable(m, depth))) return;
    }
}

const SGML_GROUP* parentModel(const SGML_GROUP* member, const SGML_GROUP* group, int depth) {
    if (!group || group->type != kGrpGroup || depth > kModelDepth) return nullptr;
    for (const SGML_GROUP* m = group->group(); m; m = m->next) {
        if (m == member) return group;
        if (m->type == kGrpGroup && m->group() && m->group()->type == kGrpGroup) {
            if (const SGML_GROUP* found = parentModel(member, m->group(), depth + 1)) return found;
        }
    }
    return nullptr;
}

}  // namespace

int nameBank(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A';
    return 26;
}

namespace {

// The seed of the name hashes, drawn once per process.
uint32_t nameSeed() {
    static const uint32_t seed = [] {
        std::random_device device;
        return static_cast<uint32_t>(device());
    }();
    return seed;
}

// Whether the length bytes at a and b are the same name (ASCII case ignored).
bool sameBytes(const char* a, const char* b, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (CSpObj::upperByte(static_cast<unsigned char>(a[i])) !=
            CSpObj::upperByte(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

uint32_t CNameStrMgr::hashOf(const char* name, std::size_t length) {
    // FNV-1a over the upper-cased bytes, from a seeded start, with a final mix of the high bits.
    uint64_t h = 14695981039346656037ull ^ nameSeed();
    for (std::size_t i = 0; i < length; ++i) {
        h = (h ^ CSpObj::upperByte(static_cast<unsigned char>(name[i]))) * 1099511628211ull;
    }
    h ^= h >> 32;
    return static_cast<uint32_t>(h);
}

std::size_t CNameStrMgr::slotOf(const char* name, std::size_t length, uint32_t hash) const {
    std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = m_slots[i];
        if (!slot.text) return i;
        if (slot.hash == hash && slot.length == length && sameBytes(slot.text, name, length)) return i;
    }
}

void CNameStrMgr::grow() {
    std::vector<Slot> old(m_slots.empty() ? 64 : m_slots.size() * 2);
    old.swap(m_slots);
    std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.text) continue;
        std::size_t i = slot.hash & mask;
        while (m_slots[i].text) i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

const char* CNameStrMgr::setName(const char* name, std::size_t length) {
    if (length > UINT32_MAX) return nullptr;
    if ((m_count + 1) * 2 > m_slots.size()) grow();
    uint32_t hash = hashOf(name, length);
    std::size_t i = slotOf(name, length, hash);
    if (m_slots[i].text) return m_slots[i].text;
    char* copy = static_cast<char*>(m_arena.allocate(length + 1, kPoolNames));
    if (!copy) return nullptr;
    std::memcpy(copy, name, length);
    copy[length] = '\0';
    m_slots[i] = Slot{copy, hash, static_cast<uint32_t>(length)};
    ++m_count;
    return copy;
}

const char* CNameStrMgr::find(const char* name) const {
    if (m_count == 0 || !name) return nullptr;
    std::size_t length = std::strlen(name);
    return m_slots[slotOf(name, length, hashOf(name, length))].text;
}

void CNameStrMgr::clear() {
    m_slots.clear();
    m_count = 0;
    m_arena.release(kPoolNames);
}

namespace {

// Walks a model depth first with an explicit stack (a model may nest as deep as the grammar
// lets it); visit sees every member, head tells whether it heads its chain.
template <typename Visit>
void walkModel(const SGML_GROUP* chain, Visit visit) {
    std::vector<std::pair<const SGML_GROUP*, bool>> pending;
    if (chain) pending.emplace_back(chain, true);
    while (!pending.empty()) {
        auto [m, head] = pending.back();
        pending.pop_back();
        for (; m; m = m->next, head = false) {
            visit(m, head);
            if (m->type == kGrpGroup && m->group()) {
                if (m->next) pending.emplace_back(m->next, false);
                pending.emplace_back(m->group(), true);
                break;
            }
        }
    }
}

}  // namespace

void CModelindex::make(const SGML_GROUP* chain, const CNameStrMgr* names) {
    if (!chain) return;
    if (names) m_names = names;
    m_chains.push_back(chain);
    m_built = false;
    walkModel(chain, [&](const SGML_GROUP* m, bool head) {
        if (head && m->next && m->connector == ',') sequence = true;
    });
}

void CModelindex::build() const {
    m_built = true;
    m_byAddress.clear();
    m_unstored.clear();
    for (const SGML_GROUP* chain : m_chains) {
        walkModel(chain, [&](const SGML_GROUP* m, bool) {
            if ((m->type != kGrpName && m->type != kGrpKeyword) || !m->text()) return;
            // The first occurrence of a name stays. The names the store holds now keep their
            // address in it for the life of the declarations; the others are compared as text.
            if (const char* stored = m_names ? m_names->find(m->text()) : nullptr) {
                m_byAddress.insert(stored, m);
                return;
            }
            for (const SGML_GROUP* u : m_unstored) {
                if (CSpObj::namecmp(u->text(), m->text(), 1) == 0) return;
            }
            m_unstored.push_back(m);
        });
    }
}

const SGML_GROUP* CModelindex::find(const char* name) const {
    if (const SGML_GROUP* found = findStored(name)) return found;
    // A name given as text: its stored form, when the store holds one, is the key. (A member
    // is either a key or compared as text, never both, so the order of the two looks is free.)
    const char* stored = name && !m_byAddress.empty() && m_names ? m_names->find(name) : nullptr;
    if (stored && stored != name) {
        if (const SGML_GROUP* const* found = m_byAddress.find(stored)) return *found;
    }
    return nullptr;
}

const SGML_GROUP* CModelindex::findStored(const char* name) const {
    if (!m_built) build();
    if (!name) return nullptr;
    // A stored name is the store's only form of that name: when the name was stored as the
    // index was made, its address is a key; otherwise only a member compared as text can match.
    if (const SGML_GROUP* const* found = m_byAddress.find(name)) return *found;
    for (const SGML_GROUP* u : m_unstored) {
        if (CSpObj::namecmp(u->text(), name, 1) == 0) return u;
    }
    return nullptr;
}

CSgmlElement::CSgmlElement(const char* storedName, const char* omission, ELMCON_TYPE contentKind,
                           const void* content, const CNameStrMgr* names)
    : name(storedName), stago(omission[0]), etago(omission[1]), kind(contentKind) {
    if (kind == kElmDeclared) {
        declared = content ? *static_cast<const long*>(content) : 0;
        return;
    }
    model = static_cast<const SGML_GROUP*>(content);
    modelIndex.make(model, names);
    if (model && model->exceptions) {
        inclusions.make(model->exceptions->inclusions, names);
        exclusions.make(model->exceptions->exclusions, names);
    }
}

void CSgmlElement::set_ext_flag(const CSpExtTagTbl* translate, const CSpExtTagTbl* ignore) {
    if (translate && translate->find(name)) flags |= kTranslate;
    if (ignore && ignore->find(name)) flags |= kIgnore;
}

void CSgmlElement::find_next_tag(CStrPtrContainer& next, const SGML_GROUP* chain) {
    firstSet(next, chain, 0);
}

const SGML_GROUP* CSgmlElement::find_parent_model(const SGML_GROUP* member,
                                                  const SGML_GROUP* group) {
    return parentModel(member, group, 0);
}

void CSgmlElement::find_next_tag(CStrPtrContainer& next, const char* previous) const {
    next.clear();
    if (kind != kElmModel || !model) return;
    if (!previous) {
        const SGML_GROUP* start = model;
        if (!start->next && start->type == kGrpGroup) start = start->group();
        firstSet(next, start, 0);
        return;
    }
    const SGML_GROUP* found = modelIndex.find(previous);
    if (!found) return;
    if (repeats(found->occurrence) && found->type == kGrpName) next.add(found->text());
    if (found->next) {
        firstSet(next, found->next, 0);
        return;
    }
    if (model->type != kGrpGroup) return;
    const SGML_GROUP* holder = nullptr;
    for (const SGML_GROUP* m = model->group(); m && !holder; m = m->next) {
        if (m == found) {
            holder = model;
        } else if (m->type == kGrpGroup) {
            holder = find_parent_model(found, m->group());
        }
    }
    if (holder && repeats(holder->occurrence)) firstSet(next, holder, 0);
}

CSgmlElmMgr::~CSgmlElmMgr() { clear(); }

long CSgmlElmMgr::add(const SGML_GROUP* types, TK_OTAG_KIND minimization, ELMCON_TYPE kind,
                      const void* content) {
    if (!types) return 0;
    const SGML_GROUP* chain = types->type == kGrpGroup ? types->group() : types;
    static constexpr char omissions[5][2] = {{0, 0}, {'-', '-'}, {'o', '-'}, {'-', 'o'}, {'o', 'o'}};
    const char* omission = minimization >= 1 && minimization <= 4 ? omissions[minimization]
                                                                   : omissions[0];
    for (const SGML_GROUP* m = chain; m; m = m->next) {
        if (m->type != kGrpName || !m->text()) continue;
        const char* name = m_names.set(m->text());
        if (!name) return -1;
        if (m_elements.find(name)) return -1;
        CSgmlElement* element =
            m_pools.make<CSgmlElement>(kCountElement, name, omission, kind, content, &m_names);
        if (!element) return -1;
        m_elements.insert(name, element);
        element->set_ext_flag(m_translate, m_ignore);
    }
    return 0;
}

CSgmlElement* CSgmlElmMgr::find(const char* name) const {
    if (!name || m_elements.empty()) return nullptr;
    // Mostly a stored name already; any other text is looked up in the store first.
    if (CSgmlElement* const* found = m_elements.find(name)) return *found;
    const char* stored = m_names.find(name);
    if (!stored || stored == name) return nullptr;
    CSgmlElement* const* found = m_elements.find(stored);
    return found ? *found : nullptr;
}

void CSgmlElmMgr::clear_elements() {
    m_elements.forEach([&](const char*, CSgmlElement* element) { m_pools.destroy(kCountElement, element); });
    m_elements.clear();
}

void CSgmlElmMgr::clear() {
    clear_elements();
    clear_ext_tagtbl();
}

void CSgmlElmMgr::set_ext_tagtbl(const char* translatePath, const char* ignorePath) {
    clear_ext_tagtbl();
    if (translatePath) m_translate = new CSpExtTagTbl(translatePath);
    if (ignorePath) m_ignore = new CSpExtTagTbl(ignorePath);
}

void CSgmlElmMgr::clear_ext_tagtbl() {
    delete m_translate;
    delete m_ignore;
    m_translate = m_ignore = nullptr;
}

uint32_t CSgmlElmMgr::tableFlags(const char* name) const {
    uint32_t flags = 0;
    if (m_translate && m_translate->find(name)) flags |= CSgmlElement::kTranslate;
    if (m_ignore && m_ignore->find(name)) flags |= CSgmlElement::kIgnore;
    return flags;
}

std::size_t CSgmlElmMgr::size() const { return m_elements.size(); }

long CSgmlEntMgr::add(ENT_TYPE type, const char* name, ENTTXT_TYPE textType, const char* text) {
    if ((type != kEntParameter && type != kEntGeneral) || !name) return -1;
    const char* stored = m_names.set(name);
    if (!stored) return -1;
    auto& bank = m_banks[type - 1][nameBank(static_cast<unsigned char>(stored[0]))];
    if (bank.count(stored)) return -1;
    CSgmlEntity* entity = m_pools.make<CSgmlEntity>(kCountEntity, CSgmlEntity{stored, text, type, textType});
    if (!entity) return -1;
    bank.emplace(stored, entity);
    return 0;
}

const CSgmlEntity* CSgmlEntMgr::find(ENT_TYPE type, const char* name) const {
    if ((type != kEntParameter && type != kEntGeneral) || !name) return nullptr;
    const auto& bank = m_banks[type - 1][nameBank(static_cast<unsigned char>(name[0]))];
    auto found = bank.find(name);
    return found == bank.end() ? nullptr : found->second;
}

const char* CSgmlEntMgr::find_param_lit(const char* reference, ENTTXT_TYPE* textType) {
    if (!reference || !reference[0]) return nullptr;
    std::string name(reference + 1);
    if (!name.empty() && (name.back() == ';' || name.back() == '\n')) name.pop_back();
    if (name.empty()) return nullptr;
    m_names.set(name.c_str());
    const CSgmlEntity* entity = find(kEntParameter, name.c_str());
    if (!entity) return nullptr;
    if (textType) *textType = entity->textType;
    return entity->text;
}

const char* CSgmlEntMgr::find_param_lit(const char* reference, ENTTXT_TYPE wanted) {
    ENTTXT_TYPE type = kEntNone;
    const char* text = find_param_lit(reference, &type);
    return text && type == wanted ? text : nullptr;
}

void CSgmlEntMgr::clear() {
    for (auto& kind : m_banks) {
        for (auto& bank : kind) {
            for (auto& [name, entity] : bank) m_pools.destroy(kCountEntity, entity);
            bank.clear();
        }
    }
}

}  // namespace fendrel
