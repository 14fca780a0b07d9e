// Writes the header of the VAL_ and IDX_ constants and the source of the table's
// identification text, both generated from the code table itself.
// Usage: jecode_gen <header> <source>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "code_table_data.h"

namespace {

std::string identifier(const char* name) {
    std::string s(name);
    for (char& c : s)
        if (c == '-') c = '_';
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: jecode_gen <header> <source>\n");
        return 2;
    }
    const auto& t = wb::dicje::detail::codeTable();
    std::string h =
        "#pragma once\n"
        "// Generated from the code table by jecode_gen: do not edit.\n"
        "// VAL_<code name> is the code of a value; IDX_<kind keyword> the index of a kind.\n\n"
        "#include <cstdint>\n\nextern \"C\" {\n\nenum : uint16_t {\n";
    std::set<std::string> seen;
    for (const auto& v : t.values) {
        if (!*v.name) continue;
        const std::string id = "VAL_" + identifier(v.name);
        if (!seen.insert(id).second) {
            std::fprintf(stderr, "jecode_gen: %s twice\n", id.c_str());
            return 1;
        }
        h += "    " + id + " = " + std::to_string(v.code) + ",\n";
    }
    h += "};\n\nenum : uint16_t {\n";
    for (const auto& k : t.kinds) {
        if (!*k.keyword) continue;
        const char* kw = k.keyword[0] == '-' ? k.keyword + 1 : k.keyword;
        h += "    IDX_" + identifier(kw) + " = " + std::to_string(k.index) + ",\n";
    }
    h += "};\n\n}  // extern \"C\"\n";
    const std::string c =
        "// Generated from the code table by jecode_gen: do not edit.\n"
        "#include \"wb/dicje/code.h\"\n\nextern \"C\" const char JECodeRCSID[] = \"" +
        t.rcsid + "\";\n";
    for (const auto& [path, text] : {std::pair{argv[1], h}, std::pair{argv[2], c}}) {
        // Rewritten only when changed, so dependants do not rebuild for nothing.
        std::string old;
        if (FILE* f = std::fopen(path, "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) old.append(buf, n);
            std::fclose(f);
        }
        if (old == text) continue;
        FILE* f = std::fopen(path, "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "jecode_gen: cannot write %s\n", path);
            return 1;
        }
    }
    return 0;
}
