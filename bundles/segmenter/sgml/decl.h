#pragma once
// What a DTD declares, as the content-tree builder asks for it: elements with their omitted-tag
// minimization, content and exceptions; entities; and the store of names. Everything belongs to
// one parse (its arena and managers); nothing is shared between parses.

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "arena.h"
#include "sgml_types.h"
#include "sp_obj.h"

namespace fendrel {

class CSpExtTagTbl;

// Orders names as upper-cased ASCII.
struct CaseLess {
    bool operator()(const char* a, const char* b) const { return CSpObj::namecmp(a, b, 1) < 0; }
};

// The bank of a name: its first byte upper-cased, 'A' to 'Z' 0 to 25, anything else 26.
int nameBank(unsigned char c);

// Objects of the counted classes come from their pool of the arena; the pool is released when
// the last of them is destroyed (pool 6 when both tags and text positions are gone).
enum CountedClass : int { kCountEntity = 0, kCountElement = 1, kCountPos = 2, kCountTag = 3 };

class CountedPools {
public:
    explicit CountedPools(YYMemMgr& arena) : m_arena(arena) {}

    template <typename T, typename... Args>
    T* make(CountedClass cls, Args&&... args) {
        void* memory = m_arena.allocate(sizeof(T), poolOf(cls));
        if (!memory) return nullptr;
        ++m_refCount[cls];
        return new (memory) T(static_cast<Args&&>(args)...);
    }
    template <typename T>
    void destroy(CountedClass cls, T* object) {
        if (!object) return;
        object->~T();
        if (--m_refCount[cls] > 0) return;
        if (cls == kCountPos || cls == kCountTag) {
            if (m_refCount[kCountPos] == 0 && m_refCount[kCountTag] == 0) m_arena.release(kPoolTags);
        } else {
            m_arena.release(poolOf(cls));
        }
    }
    long ref_cnt(CountedClass cls) const { return m_refCount[cls]; }
    YYMemMgr& arena() { return m_arena; }

private:
    static int poolOf(CountedClass cls) {
        static constexpr int pools[] = {kPoolEntities, kPoolElements, kPoolTags, kPoolTags};
        return pools[cls];
    }
    YYMemMgr& m_arena;
    long m_refCount[4] = {};
};

// A map from the address of a stored name to a value, by open addressing: the parser's hot
// look-ups go by the name store's addresses, which are the same for every form of a name.
template <typename V>
class NamePtrMap {
public:
    // The value of key, or null.
    V* find(const char* key) {
        if (m_count == 0) return nullptr;
        for (std::size_t i = slotOf(key);; i = (i + 1) & (m_slots.size() - 1)) {
            if (m_slots[i].key == key) return &m_slots[i].value;
            if (!m_slots[i].key) return nullptr;
        }
    }
    const V* find(const char* key) const { return const_cast<NamePtrMap*>(this)->find(key); }
    // Adds key with value unless key is there already (that value stays); true when added.
    bool insert(const char* key, V value) {
        if (find(key)) return false;
        if ((m_count + 1) * 2 > m_slots.size()) grow();
        std::size_t i = slotOf(key);
        while (m_slots[i].key) i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = Slot{key, value};
        ++m_count;
        return true;
    }
    template <typename F>
    void forEach(F visit) {
        for (Slot& slot : m_slots) {
            if (slot.key) visit(slot.key, slot.value);
        }
    }
    void clear() {
        m_slots.clear();
        m_count = 0;
    }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

private:
    struct Slot {
        const char* key = nullptr;
        V value{};
    };
    std::size_t slotOf(const char* key) const {
        auto bits = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
    }
    void grow() {
        std::vector<Slot> old(m_slots.empty() ? 16 : m_slots.size() * 2);
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (!slot.key) continue;
            std::size_t i = slotOf(slot.key);
            while (m_slots[i].key) i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = slot;
        }
    }
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};

// The store of names: each name once, in the form first given; later forms that differ only in
// case answer that one, so two stored names are the same name exactly when their addresses are.
// A hash table over the upper-cased bytes, seeded per process so that no page can choose names
// that collide: names in any order cost the same.
class CNameStrMgr {
public:
    explicit CNameStrMgr(YYMemMgr& arena) : m_arena(arena) {}
    // The stored text of name, stored first when new; null when no memory is left.
    const char* set(const char* name) { return set(name, std::strlen(name)); }
    // The same for the name of length bytes at name (up to a NUL among them).
    const char* set(const char* name, std::size_t length) { return setName(name, strnlen(name, length)); }
    // The same for length bytes that hold no NUL.
    const char* setName(const char* name, std::size_t length);
    // The stored text of name, or null when it is not stored; stores nothing.
    const char* find(const char* name) const;
    // Forgets every name and releases them.
    void clear();
    std::size_t size() const { return m_count; }

private:
    struct Slot {
        const char* text = nullptr;
        uint32_t hash = 0;
        uint32_t length = 0;
    };
    static uint32_t hashOf(const char* name, std::size_t length);
    // The slot holding the name, or the empty slot where it would go.
    std::size_t slotOf(const char* name, std::size_t length, uint32_t hash) const;
    void grow();

    YYMemMgr& m_arena;
    std::vector<Slot> m_slots;  // a power of two of slots, at most half of them used
    std::size_t m_count = 0;
};

// The names of a content model (and keywords such as #PCDATA) at any depth, each at its first
// occurrence in depth-first order.
class CModelindex {
public:
    // Notes the chain and whether it is a sequence; the index itself is made on first use, as
    // a page uses few of the elements a DTD declares. Names are looked up in names' store.
    void make(const SGML_GROUP* chain, const CNameStrMgr* names = nullptr);
    const SGML_GROUP* find(const char* name) const;
    // The same for a name the store gave out (its address in names' store).
    const SGML_GROUP* findStored(const char* storedName) const;
    // Whether no name is found in it.
    bool empty() const {
        if (!m_built) build();
        return m_byAddress.empty() && m_unstored.empty();
    }
    bool sequence = false;  // a chain of the model begins with a ',' connector

private:
    void build() const;
    std::vector<const SGML_GROUP*> m_chains;
    const CNameStrMgr* m_names = nullptr;
    mutable bool m_built = false;
    // The first member of each name, by the store's address of the name: the names of tags
    // are stored in the same store, so look-ups compare no text.
    mutable NamePtrMap<const SGML_GROUP*> m_byAddress;
    // Members whose name the store did not hold when the index was made (keywords such as
    // #PCDATA), compared as text.
    mutable std::vector<const SGML_GROUP*> m_unstored;
};

// Names that may come next, in the order added, each once (case ignored). Borrows the names.
class CStrPtrContainer {
public:
    void add(const char* name) {
        if (m_set.insert(name).second) m_order.push_back(name);
    }
    void clear() {
        m_set.clear();
        m_order.clear();
    }
    bool contains(const char* name) const { return m_set.count(name) != 0; }
    const std::vector<const char*>& names() const { return m_order; }
    std::size_t size() const { return m_order.size(); }

private:
    std::set<const char*, CaseLess> m_set;
    std::vector<const char*> m_order;
};

class CSgmlElement {
public:
    enum Flags : uint32_t { kTranslate = 1, kIgnore = 16 };

    CSgmlElement(const char* storedName, const char* omission, ELMCON_TYPE kind, const void* content,
                 const CNameStrMgr* names = nullptr);

    void set_ext_flag(const CSpExtTagTbl* translate, const CSpExtTagTbl* ignore);
    // The names that may open the content (previous null) or follow the child previous.
    void find_next_tag(CStrPtrContainer& next, const char* previous) const;
    // Adds the first set of a member chain.
    static void find_next_tag(CStrPtrContainer& next, const SGML_GROUP* chain);
    // The group node whose chain holds member, or null.
    static const SGML_GROUP* find_parent_model(const SGML_GROUP* member, const SGML_GROUP* group);

    const char* name;
    char stago;  // '-' required, 'o' omissible, 0 not given
    char etago;
    ELMCON_TYPE kind;
    long declared = 0;                  // kConCdata, kConRcdata, kConEmpty for declared content
    const SGML_GROUP* model = nullptr;  // the content model
    CModelindex modelIndex;
    CModelindex inclusions;
    CModelindex exclusions;
    uint32_t flags = 0;
};

class CSgmlElmMgr {
public:
    CSgmlElmMgr(CountedPools& pools, CNameStrMgr& names) : m_pools(pools), m_names(names) {}
    CSgmlElmMgr(const CSgmlElmMgr&) = delete;
    CSgmlElmMgr& operator=(const CSgmlElmMgr&) = delete;
    ~CSgmlElmMgr();

    // Registers the names of types (a name or a name group): 0, or -1 when a name was
    // declared already (the earlier declaration stays; the rest of the group is not registered).
    long add(const SGML_GROUP* types, TK_OTAG_KIND minimization, ELMCON_TYPE kind,
             const void* content);
    CSgmlElement* find(const char* name) const;
    // Destroys every element; the tag tables stay (clear_ext_tagtbl removes them).
    void clear_elements();
    // Destroys every element and both tag tables.
    void clear();
    void set_ext_tagtbl(const char* translatePath, const char* ignorePath);
    void clear_ext_tagtbl();
    const CSpExtTagTbl* translateTable() const { return m_translate; }
    const CSpExtTagTbl* ignoreTable() const { return m_ignore; }
    // The tag-table flags of a name, whether or not it is declared.
    uint32_t tableFlags(const char* name) const;
    std::size_t size() const;

private:
    CountedPools& m_pools;
    CNameStrMgr& m_names;
    NamePtrMap<CSgmlElement*> m_elements;  // by the stored name
    CSpExtTagTbl* m_translate = nullptr;
    CSpExtTagTbl* m_ignore = nullptr;
};

struct CSgmlEntity {
    const char* name;
    const char* text;
    ENT_TYPE type;
    ENTTXT_TYPE textType;
};

class CSgmlEntMgr {
public:
    CSgmlEntMgr(CountedPools& pools, CNameStrMgr& names) : m_pools(pools), m_names(names) {}
    CSgmlEntMgr(const CSgmlEntMgr&) = delete;
    CSgmlEntMgr& operator=(const CSgmlEntMgr&) = delete;
    ~CSgmlEntMgr() { clear(); }

    // 0 registered; -1 when the name is declared already (the first stays) or type is unknown.
    long add(ENT_TYPE type, const char* name, ENTTXT_TYPE textType, const char* text);
    // The text of the parameter entity of a reference ("%name;", "%name", "%name\n"), its type
    // through textType; null when there is none.
    const char* find_param_lit(const char* reference, ENTTXT_TYPE* textType);
    // The same, only when its type is wanted.
    const char* find_param_lit(const char* reference, ENTTXT_TYPE wanted);
    const CSgmlEntity* find(ENT_TYPE type, const char* name) const;
    std::size_t size() const {
        std::size_t n = 0;
        for (const auto& kind : m_banks) {
            for (const auto& bank : kind) n += bank.size();
        }
        return n;
    }
    void clear();

private:
    CountedPools& m_pools;
    CNameStrMgr& m_names;
    std::map<const char*, CSgmlEntity*, CaseLess> m_banks[2][27];
};

}  // namespace fendrel
