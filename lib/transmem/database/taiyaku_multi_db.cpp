/*
 * Keeps the open databases in one priority-ordered list and passes each request to one of them or
 * to all in turn. Calls by ID look the node up first and give -1001 or null when it is not listed.
 * A search leaves its hits inside the databases; GetOneTaiyaku then draws them out through a cache
 * of one group per node. Erasing a node destroys its database and any cached group, which ends the
 * life of its ID.
 */
#include "transmem/database/taiyaku_multi_db.h"

#include <new>

// The ID is compared as an address and not dereferenced. On a miss the iterator stands at the end,
// which Found reports as false.
NTaiyakuMultiDB::DBList::Iterator NTaiyakuMultiDB::DBList::Find(DBID id) {
    auto it = Begin();
    while (it.More() && it->ID() != id) it.Next();
    return it;
}

NTaiyakuMultiDB::DBList::Iterator NTaiyakuMultiDB::DBList::FindPath(const std::string& path) {
    auto it = Begin();
    while (it.More() && it->path != path) it.Next();
    return it;
}

// Stepping past equal priorities keeps them in opening order: with 1, 2, 2 listed, a new 2 goes
// last and a new 1 goes second.
void NTaiyakuMultiDB::DBList::Insert(std::unique_ptr<Node> node) {
    auto at = nodes_.begin();
    while (at != nodes_.end() && (*at)->priority <= node->priority) ++at;
    nodes_.insert(at, std::move(node));
}

NTaiyakuDB* NTaiyakuMultiDB::Find(DBID id) {
    auto it = dbList.Find(id);
    return it.Found() ? it->db.get() : nullptr;
}

void NTaiyakuMultiDB::ClearCaches() {
    for (auto it = dbList.Begin(); it.More(); it.Next()) it->DropCache();
}

// A path that is already listed is closed and opened afresh, so its earlier ID stops being valid.
// If that close fails the old node stays listed; if the later open fails, the old node is already
// gone.
int NTaiyakuMultiDB::Open(const char* path, int operation, int priority, DBID* id) {
    if (path == nullptr) return -1001;
    auto same = dbList.FindPath(path);
    if (same.Found()) {
        int result = same->db->Close();
        if (result < 0) return result;
        dbList.Erase(same);
    }
    std::unique_ptr<DBList::Node> node;
    try {
        node = std::make_unique<DBList::Node>();
        node->db = std::make_unique<NTaiyakuDB>();
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    int result = node->db->Open(path, operation);
    if (result < 0) return result;
    node->path = node->db->GetDBPath();
    node->priority = priority;
    // The ID must be taken before the node is moved into the list, as the pointer is null
    // afterwards.
    if (id) *id = node->ID();
    dbList.Insert(std::move(node));
    return 0;
}

int NTaiyakuMultiDB::Close(DBID id) {
    auto it = dbList.Find(id);
    if (!it.Found()) return -1001;
    // The result is saved first because Erase destroys the database; the node goes even when
    // closing fails.
    int result = it->db->Close();
    dbList.Erase(it);
    return result;
}

// A failed request does not stop the ones after it, and a later success does not clear the
// failure: results -1001, 0 return -1001. Opening fills in the control's ID, while closing reads
// it.
int NTaiyakuMultiDB::SetDBControl(DBControl* controls, int n) {
    int last = 0;
    for (int i = 0; i < n; ++i) {
        DBControl& c = controls[i];
        if (c.operation == 1 || c.operation == 3)
            c.result = Open(c.path.c_str(), c.operation, c.priority, &c.ID);
        else if (c.operation == 4)
            c.result = Close(c.ID);
        else
            c.result = -1001;
        if (c.result < 0) last = c.result;
    }
    return last;
}

int NTaiyakuMultiDB::CloseAll() {
    int last = 0;
    while (!dbList.Empty()) {
        auto it = dbList.Begin();
        int result = it->db->Close();
        if (result < 0) last = result;
        dbList.Erase(it);
    }
    return last;
}

// Merges by comparing one waiting group per database. With 90, 95 and 95 waiting, the second
// database's group is returned, and the next call refills only that cache while the others keep
// theirs. This gives the best order only if each database hands out its own groups best first.
NTaiyakuMultiDB::Taiyaku* NTaiyakuMultiDB::GetOneTaiyaku() {
    DBList::Node* best = nullptr;
    for (auto it = dbList.Begin(); it.More(); it.Next()) {
        if (it->cache == nullptr) {
            it->cache = it->db->GetOneTaiyaku();
            if (it->cache == nullptr) continue;
            it->cache->SetDBID(it->ID());
        }
        // The strict comparison leaves a tie with the node nearer the head.
        if (best == nullptr || it->cache->GetPoint() > best->cache->GetPoint()) best = &*it;
    }
    if (best == nullptr) return nullptr;
    Taiyaku* group = best->cache;
    // Ownership passes to the caller here; a pointer left in the cache would be disposed of a
    // second time by DropCache.
    best->cache = nullptr;
    return group;
}

int NTaiyakuMultiDB::Enter(DBID id, const NTaiyakuDB::TaiyakuInput& input) {
    NTaiyakuDB* db = Find(id);
    return db ? db->Enter(input) : -1001;
}

int NTaiyakuMultiDB::Remove(DBID id, long recordOrGroupId) {
    NTaiyakuDB* db = Find(id);
    return db ? db->Remove(recordOrGroupId) : -1001;
}

NTaiyakuMultiDB::Taiyaku* NTaiyakuMultiDB::GetOneTaiyakuByID(DBID id, long recordOrGroupId) {
    NTaiyakuDB* db = Find(id);
    return db ? db->GetOneTaiyakuByID(recordOrGroupId) : nullptr;
}

int NTaiyakuMultiDB::SetUpForContinuousEnter(DBID id) {
    NTaiyakuDB* db = Find(id);
    return db ? db->SetUpForContinuousEnter() : -1001;
}

int NTaiyakuMultiDB::EndOfContinuousEnter(DBID id) {
    NTaiyakuDB* db = Find(id);
    return db ? db->EndOfContinuousEnter() : -1001;
}

int NTaiyakuMultiDB::SetUpForEachTaiyaku(DBID id) {
    NTaiyakuDB* db = Find(id);
    return db ? db->SetUpForEachTaiyaku() : -1001;
}

NTaiyakuMultiDB::Taiyaku* NTaiyakuMultiDB::GetEachTaiyaku(DBID id) {
    NTaiyakuDB* db = Find(id);
    if (db == nullptr) return nullptr;
    Taiyaku* group = db->GetEachTaiyaku();
    if (group) group->SetDBID(id);
    return group;
}

int NTaiyakuMultiDB::GetHeaderInfo(DBID id, HeaderInfo* header) {
    NTaiyakuDB* db = Find(id);
    return db ? db->GetHeaderInfo(header) : -1001;
}

int NTaiyakuMultiDB::SetHeaderInfo(DBID id, const HeaderInfo& header) {
    NTaiyakuDB* db = Find(id);
    return db ? db->SetHeaderInfo(header) : -1001;
}

int NTaiyakuMultiDB::GetHeaderInfo(const char* path, HeaderInfo* header) {
    if (path == nullptr) return -1001;
    auto it = dbList.FindPath(path);
    if (it.Found()) return it->db->GetHeaderInfo(header);
    return NTaiyakuDB::GetHeaderInfoOtherDB(path, header);
}

// The flag matters only for a database that is not in the list; an open one is written through its
// own object.
int NTaiyakuMultiDB::SetHeaderInfo(const char* path, const HeaderInfo& header, int flag) {
    if (path == nullptr) return -1001;
    auto it = dbList.FindPath(path);
    if (it.Found()) return it->db->SetHeaderInfo(header);
    return NTaiyakuDB::SetHeaderInfoOtherDB(path, header, flag);
}

NTaiyakuMultiDB::DBID NTaiyakuMultiDB::GetDBID(const char* path) {
    if (path == nullptr) return nullptr;
    auto it = dbList.FindPath(path);
    return it.Found() ? it->ID() : nullptr;
}

// The pointer belongs to the node's string and lasts only while that database stays in the list.
const char* NTaiyakuMultiDB::GetPath(DBID id) {
    auto it = dbList.Find(id);
    return it.Found() ? it->path.c_str() : nullptr;
}

// A failure in one database does not keep the rest from getting the value; the last negative
// result is returned.
int NTaiyakuMultiDB::SetMaximumResults(int n) {
    int last = 0;
    for (auto it = dbList.Begin(); it.More(); it.Next())
        if (int r = it->db->SetMaximumResults(n); r < 0) last = r;
    return last;
}

int NTaiyakuMultiDB::SetCutOffPoint(int p) {
    int last = 0;
    for (auto it = dbList.Begin(); it.More(); it.Next())
        if (int r = it->db->SetCutOffPoint(p); r < 0) last = r;
    return last;
}

void NTaiyakuMultiDB::SetSearchMode(const Mode& mode) {
    searchMode_ = mode;
    for (auto it = dbList.Begin(); it.More(); it.Next()) it->db->SetSearchMode(mode);
}

void NTaiyakuMultiDB::SetStopCallBack(NTaiyakuDB::StopCallBack fn) {
    for (auto it = dbList.Begin(); it.More(); it.Next()) it->db->SetStopCallBack(fn);
}
