#pragma once
// NTaiyakuMultiDB: the translation-memory databases open at one time, in ascending priority
// (equal priorities in the order opened, one node per path). One search runs over all of them
// and GetOneTaiyaku hands the hits back best first, merging the databases' sorted lists.
// A database is known to callers by its ID, the address of its NTaiyakuDB.
// One thread at a time (NTMMgr puts a lock around it).

#include <list>
#include <memory>
#include <string>

#include "transmem/database/taiyaku_db.h"

class NTaiyakuMultiDB {
public:
    using DBID = const NTaiyakuDB*;
    using Sentence = NTaiyakuDB::Sentence;
    using Taiyaku = NTaiyakuDB::Taiyaku;
    using HeaderInfo = NTaiyakuDB::HeaderInfo;
    using Mode = NTaiyakuDB::Mode;

    // One request of SetDBControl.
    struct DBControl {
        std::string path;  // base path, without ".ty2"
        int priority = 0;
        int operation = 0;  // 1 open for registering, 3 open for searching, 4 close
        DBID ID = nullptr;
        int result = 0;
    };

    class DBList {
    public:
        struct Node {
            std::unique_ptr<NTaiyakuDB> db;
            std::string path;
            int priority = 0;
            Taiyaku* cache = nullptr;  // taken from the database, not yet handed out
            DBID ID() const { return db.get(); }
            void DropCache() {
                Taiyaku::Dispose(cache);
                cache = nullptr;
            }
            ~Node() { DropCache(); }
        };
        using Nodes = std::list<std::unique_ptr<Node>>;

        class Iterator {
        public:
            explicit Iterator(Nodes& nodes) : nodes_(&nodes), at_(nodes.begin()) {}
            Iterator(Nodes& nodes, Nodes::iterator at) : nodes_(&nodes), at_(at) {}
            bool More() const { return at_ != nodes_->end(); }
            void Next() { ++at_; }
            bool Found() const { return More(); }
            Node& operator*() const { return **at_; }
            Node* operator->() const { return at_->get(); }
            Nodes::iterator Position() const { return at_; }

        private:
            Nodes* nodes_;
            Nodes::iterator at_;
        };

        Iterator Begin() { return Iterator(nodes_); }
        Iterator Find(DBID id);
        Iterator FindPath(const std::string& path);
        // In front of the first node of a greater priority.
        void Insert(std::unique_ptr<Node> node);
        void Erase(const Iterator& it) { nodes_.erase(it.Position()); }
        bool Empty() const { return nodes_.empty(); }
        std::size_t Size() const { return nodes_.size(); }

    private:
        Nodes nodes_;
    };

    NTaiyakuMultiDB() = default;
    NTaiyakuMultiDB(const NTaiyakuMultiDB&) = delete;
    NTaiyakuMultiDB& operator=(const NTaiyakuMultiDB&) = delete;
    ~NTaiyakuMultiDB() { CloseAll(); }

    int Open(const char* path, int operation, int priority, DBID* id);
    int Close(DBID id);
    // Performs every request in order; the last negative result, else 0.
    int SetDBControl(DBControl* controls, int n);
    int CloseAll();

    // Over all databases: the number of groups; a stop ends the loop after that database.
    int ExactSearch(const Sentence& q) { return SearchAll([&](NTaiyakuDB& db) { return db.ExactSearch(q); }); }
    int PatternSearch(const Sentence& q) { return SearchAll([&](NTaiyakuDB& db) { return db.PatternSearch(q); }); }
    int KeywordSearch(const Sentence& q) { return SearchAll([&](NTaiyakuDB& db) { return db.KeywordSearch(q); }); }
    int WildcardSearch(const Sentence& q) { return SearchAll([&](NTaiyakuDB& db) { return db.WildcardSearch(q); }); }
    int LooseSearch(const Sentence& q) { return SearchAll([&](NTaiyakuDB& db) { return db.LooseSearch(q, 4); }); }
    // The next hit of all databases, best first (equal points: the nearer the head wins), with
    // its database's ID set; freed with Taiyaku::Dispose. Null at the end.
    Taiyaku* GetOneTaiyaku();

    // On one database.
    int ExactSearch(DBID id, const Sentence& q) { return SearchOne(id, [&](NTaiyakuDB& db) { return db.ExactSearch(q); }); }
    int PatternSearch(DBID id, const Sentence& q) { return SearchOne(id, [&](NTaiyakuDB& db) { return db.PatternSearch(q); }); }
    int KeywordSearch(DBID id, const Sentence& q) { return SearchOne(id, [&](NTaiyakuDB& db) { return db.KeywordSearch(q); }); }
    int WildcardSearch(DBID id, const Sentence& q) { return SearchOne(id, [&](NTaiyakuDB& db) { return db.WildcardSearch(q); }); }
    int LooseSearch(DBID id, const Sentence& q) { return SearchOne(id, [&](NTaiyakuDB& db) { return db.LooseSearch(q, 4); }); }
    int HasSameData(DBID id, const Sentence& a, const Sentence& b) {
        return SearchOne(id, [&](NTaiyakuDB& db) { return db.HasSameData(a, b); });
    }

    int Enter(DBID id, const NTaiyakuDB::TaiyakuInput& input);
    int Remove(DBID id, long recordOrGroupId);
    Taiyaku* GetOneTaiyakuByID(DBID id, long recordOrGroupId);
    int SetUpForContinuousEnter(DBID id);
    int EndOfContinuousEnter(DBID id);
    int SetUpForEachTaiyaku(DBID id);
    Taiyaku* GetEachTaiyaku(DBID id);
    int GetHeaderInfo(DBID id, HeaderInfo* header);
    int SetHeaderInfo(DBID id, const HeaderInfo& header);

    int GetHeaderInfo(const char* path, HeaderInfo* header);
    int SetHeaderInfo(const char* path, const HeaderInfo& header, int flag);
    DBID GetDBID(const char* path);
    const char* GetPath(DBID id);

    int SetMaximumResults(int n);
    int SetCutOffPoint(int p);
    void SetSearchMode(const Mode& mode);
    Mode GetSearchMode() const { return searchMode_; }
    void SetStopCallBack(NTaiyakuDB::StopCallBack fn);
    static const char* GetRecordFileExtension() { return ".ty2"; }

protected:
    NTaiyakuDB* Find(DBID id);
    void ClearCaches();
    DBList dbList;

private:
    template <class F>
    int SearchAll(F&& search);
    template <class F>
    int SearchOne(DBID id, F&& search);

    Mode searchMode_;
};

template <class F>
int NTaiyakuMultiDB::SearchAll(F&& search) {
    ClearCaches();
    for (auto it = dbList.Begin(); it.More(); it.Next()) it->db->ClearSearchResult();
    int total = 0;
    for (auto it = dbList.Begin(); it.More(); it.Next()) {
        const int n = search(*it->db);
        if (n < 0) return n;
        total += n;
        if (it->db->IsStopped()) break;
    }
    return total;
}

template <class F>
int NTaiyakuMultiDB::SearchOne(DBID id, F&& search) {
    ClearCaches();
    NTaiyakuDB* db = Find(id);
    if (db == nullptr) return -1001;
    return search(*db);
}
