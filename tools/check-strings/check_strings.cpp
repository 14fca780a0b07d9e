// check-strings: every (table, key) pair the sources look up with literal names must be in the
// shipped string tables, or the user sees the bare key.
//
//   check-strings [-v] <source folder> <tables folder>...
//
// Reads the C++ files below <source folder>/{app,platform,bundles,lib} (tests excepted) and
// the tables (<name>.plist or <name>.strings, XML property lists) of the tables folders. A
// lookup is a call of wb::localizedString(table, key), localizedStringForClass(bundle, key,
// table) or wb::resourceString(table, key, fallback), or of a function whose body passes its
// own parameters (or fixed names) to one of these, such as a file's
// `QString message(const char* key) { return localizedString("Message", key); }`. An argument
// counts when it is a string literal (bare, in QStringLiteral, QLatin1String, ...), a constant
// of the file or of a header initialised with one, "cond ? a : b" of two such, an element of an
// array of literals, or a call of a function whose every return is one of these (all of its
// values are checked). Keys built at run time cannot be checked here.
//
// Prints one line per missing pair and exits 1 when there is any, 0 otherwise; 2 on bad use.
// With -v it also lists the lookups whose table or key is not a literal.

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "wb/plist_xml.h"

namespace {

// ---- Source text ----

// A function definition: its name, parameter list and body (with a constructor's
// initializer list) as offsets into the code.
struct FunctionDef {
    std::string name;
    std::string params;
    std::size_t start = 0;      // of the name
    std::size_t paramsEnd = 0;  // the closing parenthesis
    std::size_t open = 0;       // the body's opening brace
    std::size_t close = 0;      // just past the body's closing brace
};

struct SourceFile {
    QString path;      // relative to the source folder
    std::string code;  // comments blanked out, string literals kept, same offsets as the file
    bool header = false;
    std::set<std::string> called;   // names written before "(" somewhere in the code
    std::vector<FunctionDef> defs;  // filled once, by functionsOf()
};

// Blanks comments (keeping line feeds so that offsets give line numbers).
std::string withoutComments(const std::string& s) {
    std::string out = s;
    enum class State { Code, Line, Block, String, Char } st = State::Code;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        const char n = i + 1 < s.size() ? s[i + 1] : '\0';
        switch (st) {
            case State::Code:
                if (c == '/' && n == '/') {
                    st = State::Line;
                    out[i] = ' ';
                } else if (c == '/' && n == '*') {
                    st = State::Block;
                    out[i] = ' ';
                    out[++i] = ' ';
                } else if (c == '"') {
                    st = State::String;
                } else if (c == '\'') {
                    // A digit separator (1'000) is no character literal.
                    if (i == 0 || !std::isxdigit(static_cast<unsigned char>(s[i - 1])))
                        st = State::Char;
                }
                break;
            case State::Line:
                if (c == '\n')
                    st = State::Code;
                else
                    out[i] = ' ';
                break;
            case State::Block:
                if (c == '*' && n == '/') {
                    out[i] = ' ';
                    out[++i] = ' ';
                    st = State::Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case State::String:
            case State::Char:
                if (c == '\\')
                    ++i;
                else if ((st == State::String && c == '"') || (st == State::Char && c == '\''))
                    st = State::Code;
                break;
        }
    }
    return out;
}

int lineOf(const std::string& s, std::size_t pos) {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < s.size(); ++i) line += s[i] == '\n';
    return line;
}

// One character per byte, so that offsets of matches are offsets into the bytes.
QString latin1(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

bool isIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The index just past the bracket that closes the one at `open`, or npos. Skips literals.
std::size_t matching(const std::string& s, std::size_t open) {
    const char o = s[open];
    const char c = o == '(' ? ')' : o == '{' ? '}' : ']';
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '"' ||
            (ch == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            for (++i; i < s.size() && s[i] != ch; ++i) {
                if (s[i] == '\\') ++i;
            }
            continue;
        }
        if (ch == o)
            ++depth;
        else if (ch == c && --depth == 0)
            return i + 1;
    }
    return std::string::npos;
}

// Splits at the top-level occurrences of `sep` (outside brackets and literals).
std::vector<std::string> splitTop(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    int depth = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '"' || ch == '\'') {
            const std::size_t start = i;
            for (++i; i < s.size() && s[i] != ch; ++i) {
                if (s[i] == '\\') ++i;
            }
            cur += s.substr(start, i - start + 1);
            continue;
        }
        if (ch == '(' || ch == '{' || ch == '[') ++depth;
        if (ch == ')' || ch == '}' || ch == ']') --depth;
        if (ch == sep && depth == 0) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    parts.push_back(cur);
    return parts;
}

// The text of one or more adjacent string literals ("a" "b", u"a", u8"a"), unescaped; nullopt
// when `e` is anything else.
std::optional<std::string> stringLiteral(const std::string& e) {
    std::string out;
    std::size_t i = 0;
    bool any = false;
    while (true) {
        while (i < e.size() && std::isspace(static_cast<unsigned char>(e[i]))) ++i;
        if (i == e.size()) break;
        if (e.compare(i, 2, "u8") == 0 && i + 2 < e.size() && e[i + 2] == '"')
            i += 2;
        else if ((e[i] == 'u' || e[i] == 'U' || e[i] == 'L') && i + 1 < e.size() && e[i + 1] == '"')
            ++i;
        if (i >= e.size() || e[i] != '"') return std::nullopt;
        for (++i; i < e.size() && e[i] != '"'; ++i) {
            if (e[i] != '\\') {
                out += e[i];
                continue;
            }
            if (++i == e.size()) return std::nullopt;
            const char c = e[i];
            switch (c) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case '0':
                case '1':
                case '2':
                case '3':
                case '4':
                case '5':
                case '6':
                case '7': {
                    int v = 0, k = 0;
                    for (; k < 3 && i < e.size() && e[i] >= '0' && e[i] <= '7'; ++k, ++i)
                        v = v * 8 + (e[i] - '0');
                    --i;
                    out += static_cast<char>(v);
                    break;
                }
                case 'x': {
                    int v = 0;
                    while (i + 1 < e.size() &&
                           std::isxdigit(static_cast<unsigned char>(e[i + 1]))) {
                        v = v * 16 + std::stoi(std::string(1, e[++i]), nullptr, 16);
                    }
                    out += static_cast<char>(v);
                    break;
                }
                default:
                    out += c;
            }
        }
        if (i == e.size()) return std::nullopt;
        ++i;
        any = true;
        // A user-defined literal suffix (_s, _L1) belongs to the literal.
        while (i < e.size() && (isIdent(e[i]))) ++i;
    }
    if (!any) return std::nullopt;
    return out;
}

// Calls that only change the type of the text they are given.
const char* const kConversions[] = {
    "QStringLiteral",      "QLatin1String",     "QLatin1StringView",
    "QString::fromLatin1", "QString::fromUtf8", "QString",
    "QStringView",         "QByteArrayLiteral", "QLatin1StringView"};

// `e` without the conversion calls around it.
std::string unwrapped(std::string e) {
    e = trimmed(e);
    for (bool again = true; again;) {
        again = false;
        for (const char* conv : kConversions) {
            const std::string name(conv);
            if (e.compare(0, name.size(), name) != 0) continue;
            std::size_t p = name.size();
            while (p < e.size() && std::isspace(static_cast<unsigned char>(e[p]))) ++p;
            if (p >= e.size() || e[p] != '(') continue;
            if (matching(e, p) != e.size()) continue;
            e = trimmed(e.substr(p + 1, e.size() - p - 2));
            again = true;
            break;
        }
    }
    return e;
}

bool isIdentifier(const std::string& e) {
    if (e.empty() || std::isdigit(static_cast<unsigned char>(e[0]))) return false;
    for (char c : e) {
        if (!isIdent(c) && c != ':') return false;
    }
    return true;
}

std::string lastName(const std::string& qualified) {
    const std::size_t p = qualified.rfind("::");
    return p == std::string::npos ? qualified : qualified.substr(p + 2);
}

// ---- Constants ----

struct Constant {
    std::size_t pos;
    std::string value;  // a constant's initializer; an array's element
};

// Declarations `const/constexpr <type> NAME[] = <init>;` (or `{<init>}`) of a file, by name,
// in file order.
std::map<std::string, std::vector<Constant>> constantsOf(const std::string& code) {
    static const QRegularExpression decl(QStringLiteral(
        R"((?:\bconst|\bconstexpr)\b[\w:<>\s\*&]*?\b([A-Za-z_]\w*)\s*(?:\[\s*\])?\s*(=\s*|\{|\()([^;]*);)"));
    std::map<std::string, std::vector<Constant>> out;
    const QString text = latin1(code);
    auto it = decl.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        std::string init = m.captured(2).startsWith(u'=')
                               ? m.captured(3).toLatin1().toStdString()
                               : (m.captured(2) + m.captured(3)).toLatin1().toStdString();
        init = trimmed(init);
        if (!init.empty() && (init.front() == '{' || init.front() == '(')) {
            const std::size_t end = matching(init, 0);
            if (end != init.size()) continue;
            init = init.substr(1, init.size() - 2);
        }
        out[m.captured(1).toLatin1().toStdString()].push_back(
            {std::size_t(m.capturedStart()), init});
    }
    return out;
}

// Arrays and lists initialised with literals only (`const char* const names[] = {"a", "b"}`,
// `static const QStringList keys = {QStringLiteral("a"), ...}`), by name, in file order.
std::map<std::string, std::vector<Constant>> arraysOf(const std::string& code) {
    static const QRegularExpression decl(
        QStringLiteral(R"(\b([A-Za-z_]\w*)\s*(?:\[\s*\d*\s*\])?\s*=\s*\{)"));
    std::map<std::string, std::vector<Constant>> out;
    auto it = decl.globalMatch(latin1(code));
    while (it.hasNext()) {
        const auto m = it.next();
        const std::size_t open = std::size_t(m.capturedEnd()) - 1;
        const std::size_t close = matching(code, open);
        if (close == std::string::npos) continue;
        const auto items = splitTop(code.substr(open + 1, close - open - 2), ',');
        std::vector<std::string> values;
        for (const std::string& item : items) {
            if (trimmed(item).empty()) continue;
            const auto v = stringLiteral(unwrapped(item));
            if (!v) {
                values.clear();
                break;
            }
            values.push_back(*v);
        }
        if (values.size() < 2) continue;
        for (const std::string& v : values)
            out[m.captured(1).toLatin1().toStdString()].push_back({open, v});
    }
    return out;
}

// ---- Lookups ----

// Where a lookup function takes the table and the key: a parameter (with its default, if
// any) or a fixed name.
struct Arg {
    int param = -1;                       // index into the call's arguments, or -1
    std::optional<std::string> fixed;     // when param < 0
    std::optional<std::string> fallback;  // the parameter's default value, when a literal
};

struct Lookup {
    Arg table;
    Arg key;
    QString file;  // empty: callable from any file; else only from this file
};

struct Pair {
    std::string table;
    std::string key;
    QString where;
};

struct Context {
    std::vector<SourceFile> files;
    std::map<QString, std::map<std::string, std::vector<Constant>>> constants;  // by file
    std::map<std::string, std::vector<std::string>> globalConstants;            // from headers
    std::map<QString, std::map<std::string, std::vector<Constant>>> arrays;     // by file
    // Functions that answer one of a few literal keys (`QString kindKey(int)`), by name.
    std::map<std::string, std::vector<std::string>> keyFunctions;
    std::multimap<std::string, Lookup> lookups;  // by function name
    std::vector<Pair> pairs;
    std::vector<QString> unresolved;
};

// The values `expr` may have at `pos` of `file`: literals, constants, "c ? a : b".
std::optional<std::vector<std::string>> valuesOf(const Context& ctx, const SourceFile& file,
                                                 std::size_t pos, const std::string& expr,
                                                 int depth = 0) {
    const std::string e = unwrapped(expr);
    if (auto v = stringLiteral(e)) return std::vector<std::string>{*v};
    const auto q = splitTop(e, '?');
    if (q.size() == 2) {
        const auto branches = splitTop(q[1], ':');
        // "a ? b : c" splits at "::" too; only a plain two-way split is taken.
        if (branches.size() == 2) {
            auto a = valuesOf(ctx, file, pos, branches[0], depth + 1);
            auto b = valuesOf(ctx, file, pos, branches[1], depth + 1);
            if (a && b) {
                a->insert(a->end(), b->begin(), b->end());
                return a;
            }
        }
        return std::nullopt;
    }
    // An element of an array of literals: any of them.
    static const QRegularExpression element(
        QStringLiteral(R"(^([\w:]+)\s*(?:\[.*\]|\.(?:at|value)\(.*\))$)"));
    if (const auto m = element.match(latin1(e)); m.hasMatch()) {
        const auto& arrays = ctx.arrays.at(file.path);
        if (auto it = arrays.find(lastName(m.captured(1).toLatin1().toStdString()));
            it != arrays.end()) {
            std::vector<std::string> values;
            std::size_t at = 0;
            for (const Constant& c : it->second) {
                if (c.pos < pos && c.pos >= at) {
                    if (c.pos > at) values.clear();
                    at = c.pos;
                    values.push_back(c.value);
                }
            }
            if (!values.empty()) return values;
        }
        return std::nullopt;
    }
    // A function that answers literal keys: any of them.
    static const QRegularExpression call(QStringLiteral(R"(^([\w:]+)\s*\(.*\)$)"));
    if (const auto m = call.match(latin1(e)); m.hasMatch()) {
        if (auto it = ctx.keyFunctions.find(lastName(m.captured(1).toLatin1().toStdString()));
            it != ctx.keyFunctions.end()) {
            return it->second;
        }
        return std::nullopt;
    }
    if (!isIdentifier(e)) return std::nullopt;
    const std::string name = lastName(e);
    // The nearest declaration before the use in this file, else one of a header.
    const auto& local = ctx.constants.at(file.path);
    if (auto it = local.find(name); it != local.end()) {
        const Constant* best = nullptr;
        for (const Constant& c : it->second) {
            if (c.pos < pos) best = &c;
        }
        // A parameter of that name declared after the constant hides it.
        const QRegularExpression param(
            QStringLiteral(R"([&*]\s*%1\s*[,)=])").arg(QString::fromStdString(name)));
        if (best && depth < 8 &&
            !param.match(latin1(file.code.substr(best->pos + 1, pos - best->pos - 1))).hasMatch()) {
            return valuesOf(ctx, file, best->pos, best->value, depth + 1);
        }
    }
    if (auto it = ctx.globalConstants.find(name);
        it != ctx.globalConstants.end() && it->second.size() == 1) {
        if (auto v = stringLiteral(unwrapped(it->second.front())))
            return std::vector<std::string>{*v};
    }
    return std::nullopt;
}

// The call sites of `name` in `code`: the offset of the name and the argument texts. Member
// calls (x.name, x->name, X::name other than wb::name) and declarations are not calls of a
// free function, and are left out.
struct Call {
    std::size_t pos;
    std::vector<std::string> args;
};

std::vector<Call> callsOf(const std::string& code, const std::string& name) {
    std::vector<Call> calls;
    for (std::size_t pos = code.find(name); pos != std::string::npos;
         pos = code.find(name, pos + 1)) {
        if (pos > 0 && isIdent(code[pos - 1])) continue;
        std::size_t p = pos + name.size();
        if (p < code.size() && isIdent(code[p])) continue;
        while (p < code.size() && std::isspace(static_cast<unsigned char>(code[p]))) ++p;
        if (p >= code.size() || code[p] != '(') continue;
        std::size_t b = pos;
        if (b >= 4 && code.compare(b - 4, 4, "wb::") == 0) b -= 4;
        while (b > 0 && std::isspace(static_cast<unsigned char>(code[b - 1]))) --b;
        if (b > 0 && (code[b - 1] == '.' || (b > 1 && code.compare(b - 2, 2, "->") == 0) ||
                      (b > 1 && code.compare(b - 2, 2, "::") == 0))) {
            continue;
        }
        // A declaration or definition: a type name right before the function's name.
        if (b > 0 && (isIdent(code[b - 1]) || code[b - 1] == '&' || code[b - 1] == '*')) {
            std::size_t w = b;
            while (w > 0 && isIdent(code[w - 1])) --w;
            const std::string word = code.substr(w, b - w);
            if (word != "return" && word != "case" && word != "else" && word != "new") continue;
        }
        const std::size_t end = matching(code, p);
        if (end == std::string::npos) continue;
        std::vector<std::string> args;
        const std::string inner = code.substr(p + 1, end - p - 2);
        if (!trimmed(inner).empty()) {
            for (auto& a : splitTop(inner, ',')) args.push_back(trimmed(a));
        }
        calls.push_back({pos, args});
    }
    return calls;
}

// Whether `pos` lies inside an anonymous namespace of `code`.
bool inAnonymousNamespace(const std::string& code, std::size_t pos) {
    static const QRegularExpression anon(QStringLiteral(R"(\bnamespace\s*\{)"));
    const QString text = latin1(code);
    auto it = anon.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const std::size_t open = code.find('{', std::size_t(m.capturedStart()));
        if (open == std::string::npos || open > pos) break;
        const std::size_t close = matching(code, open);
        if (close != std::string::npos && pos < close) return true;
    }
    return false;
}

struct Param {
    std::string name;
    std::optional<std::string> fallback;
};

// Finds functions whose bodies pass their parameters to a known lookup, and adds them as
// lookups. Returns whether any was added.
std::vector<FunctionDef> functionsOf(const std::string& code) {
    static const QRegularExpression header(QStringLiteral(
        R"(\b([A-Za-z_]\w*)\s*\(((?:[^(){};]|\((?:[^()]|\([^()]*\))*\))*)\)\s*(?:const\s*)?(?:noexcept\s*)?(?:override\s*)?(?::\s*(?:[\w:<>]+\s*(?:\((?:[^()]|\([^()]*\))*\)|\{[^{}]*\})\s*,?\s*)+)?\{)"));
    static const std::set<std::string> keywords = {"if",     "for",   "while",
                                                   "switch", "catch", "return"};
    std::vector<FunctionDef> defs;
    auto it = header.globalMatch(latin1(code));
    while (it.hasNext()) {
        const auto m = it.next();
        FunctionDef d;
        d.name = m.captured(1).toLatin1().toStdString();
        if (keywords.count(d.name)) continue;
        d.open = std::size_t(m.capturedEnd()) - 1;
        if (d.open >= code.size() || code[d.open] != '{') continue;
        d.close = matching(code, d.open);
        if (d.close == std::string::npos) continue;
        d.params = m.captured(2).toLatin1().toStdString();
        d.start = std::size_t(m.capturedStart());
        d.paramsEnd = std::size_t(m.capturedEnd(2));
        defs.push_back(std::move(d));
    }
    return defs;
}

bool findWrappers(Context& ctx) {
    bool added = false;
    for (const SourceFile& f : ctx.files) {
        for (const FunctionDef& def : f.defs) {
            const std::string& fname = def.name;
            bool known = false;
            for (auto [l, e] = ctx.lookups.equal_range(fname); l != e; ++l) {
                known = known || l->second.file.isEmpty() || l->second.file == f.path;
            }
            if (known) continue;
            const std::size_t open = def.open;
            const std::size_t close = def.close;
            std::vector<Param> params;
            const std::string& plist = def.params;
            if (!trimmed(plist).empty()) {
                for (const std::string& p : splitTop(plist, ',')) {
                    const auto eq = splitTop(p, '=');
                    std::string decl = trimmed(eq[0]);
                    while (!decl.empty() && (decl.back() == ']' || decl.back() == '['))
                        decl.pop_back();
                    std::size_t s = decl.size();
                    while (s > 0 && isIdent(decl[s - 1])) --s;
                    Param param{decl.substr(s), std::nullopt};
                    if (eq.size() == 2) param.fallback = stringLiteral(unwrapped(eq[1]));
                    params.push_back(param);
                }
            }
            if (params.empty()) continue;
            // The body, with a constructor's initializer list before it.
            const std::string body = f.code.substr(def.paramsEnd, close - def.paramsEnd);
            auto paramArg = [&](const std::string& expr) -> std::optional<Arg> {
                const std::string e = unwrapped(expr);
                for (std::size_t i = 0; i < params.size(); ++i) {
                    if (e == params[i].name) return Arg{int(i), std::nullopt, params[i].fallback};
                }
                if (auto v = stringLiteral(e)) return Arg{-1, *v, std::nullopt};
                return std::nullopt;
            };
            for (const auto& [lname, lookup] : ctx.lookups) {
                if (!lookup.file.isEmpty() && lookup.file != f.path) continue;
                if (!f.called.count(lname) || body.find(lname) == std::string::npos) continue;
                for (const Call& call : callsOf(body, lname)) {
                    auto argAt = [&](const Arg& where) -> std::optional<Arg> {
                        if (where.param < 0) return Arg{-1, where.fixed, std::nullopt};
                        if (where.param < int(call.args.size()))
                            return paramArg(call.args[where.param]);
                        if (where.fallback) return Arg{-1, where.fallback, std::nullopt};
                        return std::nullopt;
                    };
                    const auto table = argAt(lookup.table);
                    const auto key = argAt(lookup.key);
                    if (!table || !key || (table->param < 0 && key->param < 0)) continue;
                    const std::size_t start = def.start;
                    const std::size_t lineStart = f.code.rfind('\n', start) + 1;  // npos + 1 is 0
                    // Members (X::name) are called from their own file; free functions in an
                    // anonymous namespace or static likewise.
                    // A constructor (X::X) is called wherever its class is used.
                    const bool member =
                        start >= 2 && f.code.compare(start - 2, 2, "::") == 0 &&
                        !(start >= 2 + fname.size() &&
                          f.code.compare(start - 2 - fname.size(), fname.size(), fname) == 0);
                    const bool local =
                        !f.header && (member || inAnonymousNamespace(f.code, open) ||
                                      f.code.substr(lineStart, start - lineStart).find("static") !=
                                          std::string::npos);
                    ctx.lookups.insert({fname, Lookup{*table, *key, local ? f.path : QString()}});
                    added = true;
                    goto nextFunction;
                }
            }
        nextFunction:;
        }
    }
    return added;
}

// Functions whose every return is a literal (or an element of an array of literals), and
// at least one not empty.
void findKeyFunctions(Context& ctx) {
    static const QRegularExpression header(QStringLiteral(
        R"(\bQString\s+(?:[\w:]+::)?([A-Za-z_]\w*)\s*\([^(){};]*\)\s*(?:const\s*)?\{)"));
    static const QRegularExpression ret(QStringLiteral(R"(\breturn\b([^;]*);)"));
    for (const SourceFile& f : ctx.files) {
        auto it = header.globalMatch(latin1(f.code));
        while (it.hasNext()) {
            const auto m = it.next();
            const std::size_t open = std::size_t(m.capturedEnd()) - 1;
            const std::size_t close = matching(f.code, open);
            if (close == std::string::npos) continue;
            const std::string body = f.code.substr(open, close - open);
            std::vector<std::string> values;
            bool keys = true;
            auto r = ret.globalMatch(latin1(body));
            while (keys && r.hasNext()) {
                const auto rm = r.next();
                const std::string expr = trimmed(rm.captured(1).toLatin1().toStdString());
                if (expr == "{}" || expr == "QString()" || expr == "QString{}") continue;
                const auto v = valuesOf(ctx, f, open + std::size_t(rm.capturedStart()), expr);
                if (!v)
                    keys = false;
                else
                    values.insert(values.end(), v->begin(), v->end());
            }
            if (keys && !values.empty())
                ctx.keyFunctions[m.captured(1).toLatin1().toStdString()] = values;
        }
    }
}

void collectPairs(Context& ctx) {
    for (const SourceFile& f : ctx.files) {
        for (const auto& [name, lookup] : ctx.lookups) {
            if (!lookup.file.isEmpty() && lookup.file != f.path) continue;
            if (!f.called.count(name)) continue;
            for (const Call& call : callsOf(f.code, name)) {
                const QString where =
                    QStringLiteral("%1:%2").arg(f.path).arg(lineOf(f.code, call.pos));
                auto values = [&](const Arg& where) -> std::optional<std::vector<std::string>> {
                    if (where.param < 0) return std::vector<std::string>{*where.fixed};
                    if (where.param < int(call.args.size()))
                        return valuesOf(ctx, f, call.pos, call.args[where.param]);
                    if (where.fallback) return std::vector<std::string>{*where.fallback};
                    return std::nullopt;
                };
                const auto tables = values(lookup.table);
                const auto keys = values(lookup.key);
                if (!tables || !keys) {
                    // A wrapper's own body forwards its parameters: nothing to check there.
                    ctx.unresolved.push_back(where + QStringLiteral(": ") +
                                             QString::fromStdString(name) +
                                             QStringLiteral("(...)"));
                    continue;
                }
                for (const auto& t : *tables) {
                    for (const auto& k : *keys) ctx.pairs.push_back({t, k, where});
                }
            }
        }
    }
}

std::vector<SourceFile> readSources(const QString& root) {
    std::vector<SourceFile> files;
    for (const char* top : {"app", "platform", "bundles", "lib"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(top),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString rel = QDir(root).relativeFilePath(path);
            if (rel.contains(QLatin1String("/tests/"))) continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QByteArray bytes = file.readAll();
            SourceFile f{rel,
                         withoutComments(bytes.toStdString()),
                         path.endsWith(QLatin1String(".h")),
                         {},
                         {}};
            for (std::size_t i = 0; i < f.code.size(); ++i) {
                if (f.code[i] != '(') continue;
                std::size_t e = i;
                while (e > 0 && std::isspace(static_cast<unsigned char>(f.code[e - 1]))) --e;
                std::size_t b = e;
                while (b > 0 && isIdent(f.code[b - 1])) --b;
                if (b < e) f.called.insert(f.code.substr(b, e - b));
            }
            f.defs = functionsOf(f.code);
            files.push_back(std::move(f));
        }
    }
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool verbose = args.removeAll(QStringLiteral("-v")) > 0;
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: check-strings [-v] <source folder> <tables folder>...\n");
        return 2;
    }

    // The tables: name -> its keys.
    std::map<std::string, std::set<std::string>> tables;
    for (const QString& folder : args.mid(1)) {
        const QDir dir(folder);
        if (!dir.exists()) {
            std::fprintf(stderr, "check-strings: no folder %s\n", qPrintable(folder));
            return 2;
        }
        for (const QFileInfo& info : dir.entryInfoList(
                 {QStringLiteral("*.plist"), QStringLiteral("*.strings")}, QDir::Files)) {
            QString error;
            const wb::PlistValue root = wb::readPlistFile(info.filePath(), &error);
            if (!root.isDict()) {
                std::fprintf(stderr, "%s: not a table: %s\n", qPrintable(info.filePath()),
                             qPrintable(error));
                return 1;
            }
            auto& keys = tables[info.completeBaseName().toStdString()];
            for (const QString& key : root.toDict().keys()) keys.insert(key.toStdString());
        }
    }

    Context ctx;
    ctx.files = readSources(args.at(0));
    if (ctx.files.empty()) {
        std::fprintf(stderr, "check-strings: no sources below %s\n", qPrintable(args.at(0)));
        return 2;
    }
    for (const SourceFile& f : ctx.files) {
        ctx.constants[f.path] = constantsOf(f.code);
        ctx.arrays[f.path] = arraysOf(f.code);
        if (!f.header) continue;
        for (const auto& [name, list] : ctx.constants[f.path]) {
            for (const Constant& c : list) ctx.globalConstants[name].push_back(c.value);
        }
    }
    ctx.lookups.insert({"localizedString", Lookup{Arg{0, {}, {}}, Arg{1, {}, {}}, {}}});
    ctx.lookups.insert({"localizedStringForClass", Lookup{Arg{2, {}, {}}, Arg{1, {}, {}}, {}}});
    ctx.lookups.insert({"resourceString", Lookup{Arg{0, {}, {}}, Arg{1, {}, {}}, {}}});
    findKeyFunctions(ctx);
    while (findWrappers(ctx)) {
    }
    collectPairs(ctx);

    int missing = 0;
    std::set<std::string> reported;
    for (const Pair& p : ctx.pairs) {
        // An empty table name is no lookup (callers pass it to show a text as it is).
        if (p.table.empty()) continue;
        const auto t = tables.find(p.table);
        if (t != tables.end() && t->second.count(p.key)) continue;
        ++missing;
        std::printf("%s: %s \"%s\" in table \"%s\"\n", qPrintable(p.where),
                    t == tables.end() ? "no table for" : "no key", p.key.c_str(), p.table.c_str());
    }
    if (verbose) {
        std::printf("%zu lookups checked\n", ctx.pairs.size());
        for (const QString& u : ctx.unresolved) std::printf("not a literal: %s\n", qPrintable(u));
    }
    return missing == 0 ? 0 : 1;
}
