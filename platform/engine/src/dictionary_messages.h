#pragma once
// The engine's dictionary messages over the user-dictionary store (docs/engine.md gives each
// message's answers). The engine object calls them with its lock held.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "user_dictionary.h"
#include "wb/engine/common/conj_list.h"
#include "wb/trbuffers.h"

namespace wb::engine::dictionary {

// What the messages need of the dictionary list.
struct ListView {
    struct User {
        std::string path;
        int id;
        std::shared_ptr<UserDictionaryLexicon> lexicon;
    };
    std::vector<User> users;        // list order
    std::string writable;           // the W item's path; empty when the list has none
    std::shared_ptr<const Lexicon> system;  // null when not in the list
};

int setDictDesc(const char* path, const char* description);
int getDictDesc(const char* path, uint32_t* length, char* description);
int referDict(const ListView& list, const char* headword, uint32_t* size, TRInfo* result, int referSystem);
int browseDict(const ListView& list, const char* word, uint32_t* size, unsigned char* result);
int getDict(const ListView& list, const char* key, uint32_t* size, unsigned char* result);
int getDictStep(const ListView& list, const char* key, bool strict, uint32_t* size, unsigned char* result);
int dispSrc(const char* line, uint32_t* size, unsigned char* result);
int setDict(const ListView& list, const char* dictionary, const TRInfo* data, int* lineNum);
int delDict(const ListView& list, const char* headword);
int checkSrc(const char* line);
int getDicInfo(const ListView& list, int16_t* info, int16_t* yaku);
int compile(const std::string& source, const std::string& dictionary);
int decompile(const std::string& dictionary);

}  // namespace wb::engine::dictionary
