/*
 * Runs searches, translation, registration, deletion, import and export over a set of open
 * translation memories. Operations that use the shared state take a Lock and then work directly or
 * through a "Locked" method, so one operation can use another's body without locking twice. A
 * search turns the sentence into a query, lets the database layer find groups, and StoreResult
 * filters each group into TaiyakuInfo entries in `results`. SetSearchDB fills dbControl, and
 * SetRegistDB then picks the entry that registration, import, export and deletion work on.
 * Deletion also depends on deleteAllowed, which searches and BeginDeleteTaiyaku set and a change
 * of register database clears. Most outcomes meant for the user are left as text in `message`.
 */
#include "transmem/manager/tm_mgr.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "transmem/manager/exchange.h"

namespace {

using ntaiyaku::Sentence;
using ntaiyaku::Taiyaku;
using ntaiyaku::TaiyakuInput;

// "登録情報：%04d/%02d/%02d %02d:%02d:%02d : "
constexpr char kRegisteredInfo[] =
    "\x93\x6F\x98\x5E\x8F\xEE\x95\xF1\x81\x46%04d/%02d/%02d %02d:%02d:%02d : ";
// The creator code "ttxt" of exported text files (kept, not used on this platform).
constexpr unsigned long kTextCreator = 0x74747874;
// "また、"
constexpr char kAlsoText[] = "\x82\xDC\x82\xBD\x81\x41";

// Both pointers must reach kPhraseTableSize shorts, however few phrases are in use. Element 0 of a
// table is the phrase count and the triples start at index 1.
void copyTable(short* to, const short* from) {
    std::copy(from, from + CPattern::kPhraseTableSize, to);
}
void zeroTable(short* table) { std::fill(table, table + CPattern::kPhraseTableSize, short{0}); }

// Cuts after the last slash: "a/b.tm" gives "b.tm", a path without a slash comes back whole, and
// one ending in a slash gives an empty name.
std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Copies a text into a caller's buffer, or leaves it empty and gives -1002.
int copyOut(const std::string& text, char* buffer, std::size_t capacity) {
    // A null buffer means the caller does not want this text, which counts as success.
    if (buffer == nullptr) return 0;
    // The terminating NUL needs room too, so a text of 5 bytes needs a capacity of 6. With a
    // capacity of 0 not even the NUL is written.
    if (text.size() + 1 > capacity) {
        if (capacity > 0) buffer[0] = '\0';
        return -1002;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

// Formats twice: the first pass only measures, the second writes into a string of exactly that
// length. The first vsnprintf uses up its argument list, so the second needs the copy made
// beforehand.
std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    // The string has n characters, and the extra byte in the size lets vsnprintf put its NUL on
    // the string's own terminator. A negative or zero n skips this and gives an empty string.
    if (n > 0) std::vsnprintf(out.data(), out.size() + 1, fmt, again);
    va_end(again);
    return out;
}

}  // namespace

// Matches whole values, not bits: 0x200 is a pattern, but a combination such as 0x600, or a
// keyword kind 0x10, ends in the default.
SentenceStatus SentenceStatusOfKind(std::uint16_t kind) {
    switch (kind) {
    case 0x100: return SentenceStatus::TMExact;
    case 0x200: return SentenceStatus::TMPattern;
    case 0x400: return SentenceStatus::TMSimilar;
    default: return SentenceStatus::MachineTranslation;
    }
}

// ---- dates --------------------------------------------------------------------------------

std::tm LocalTimeOfTMDate(std::uint32_t date) {
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm local{};
    // The _r form fills the caller's structure instead of a static one shared between threads. The
    // year counts from 1900 and the month from 0, which is why RegistLocked adds 1900 and 1 when
    // it prints a date.
    localtime_r(&t, &local);
    return local;
}

std::uint32_t TMDateOfLocalTime(std::tm local) {
    // -1 lets mktime decide whether summer time applies to that date. It also normalises the
    // structure, which the caller does not see because the parameter is a copy.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // Both a failed conversion (-1) and a time before 1970 become 0, since the stored date is
    // unsigned.
    return t < 0 ? 0 : static_cast<std::uint32_t>(t);
}

// ---- TaiyakuInfo --------------------------------------------------------------------------

void TaiyakuInfo::clear() {
    // StoreResult reuses one TaiyakuInfo for successive hits and calls this first, so a field
    // added to the type must be reset here or it leaks from one hit into the next.
    orgSent.clear();
    traSent.clear();
    author.clear();
    title.clear();
    comment.clear();
    db.clear();
    dbPath.clear();
    dataID = 0;
    date = 0;
    orgLang = traLang = point = 0;
    kind = info = 0;
    canDelete = false;
    orgSearchResult.clear();
    traSearchResult.clear();
    clear_phrase();
}

void TaiyakuInfo::clear_phrase() {
    zeroTable(orgPhrs);
    zeroTable(traPhrs);
    zeroTable(orgSearchResultPhrs);
    zeroTable(traSearchResultPhrs);
}

TaiyakuInfo::TaiyakuInfo(const TaiyakuInput& pair) {
    // The assignment below does not touch the four phrase tables, so they have to be zeroed here
    // before it runs.
    clear();
    *this = pair;
}

// Takes over what the input pair knows and resets what describes a search hit: database, point,
// kind, ID and the right to delete. The phrase tables keep their old contents, so an object that
// is reused needs clear_phrase as well.
TaiyakuInfo& TaiyakuInfo::operator=(const TaiyakuInput& pair) {
    orgSent = pair.original.text;
    orgLang = static_cast<std::int16_t>(pair.original.lang);
    traSent = pair.translated.text;
    traLang = static_cast<std::int16_t>(pair.translated.lang);
    author = pair.person;
    title = pair.filename;
    comment = pair.comment;
    date = static_cast<std::uint32_t>(pair.date);
    info = static_cast<std::uint16_t>(pair.info);
    db.clear();
    dbPath.clear();
    orgSearchResult.clear();
    traSearchResult.clear();
    dataID = 0;
    point = 0;
    kind = 0;
    canDelete = false;
    return *this;
}

// Leaves out title, date, dataID, point, kind, info and the phrase tables. StoreResult uses this
// to drop repeated hits, so two entries that differ only in title or date count as the same one.
bool TaiyakuInfo::operator==(const TaiyakuInfo& o) const {
    return orgSent == o.orgSent && traSent == o.traSent && author == o.author &&
           comment == o.comment && dbPath == o.dbPath && orgLang == o.orgLang &&
           traLang == o.traLang;
}

// Unpacks a hit into separate caller variables, each of which may be null when it is not wanted.
// The two phrase arrays, when given, must hold kPhraseTableSize shorts.
int parseTaiyakuInfo(const TaiyakuInfo& t, TextOut orgSent, TextOut traSent, TextOut author,
                     TextOut title, TextOut comment, TextOut db, TextOut dbPath, long* dataID,
                     long* date, short* orgLang, short* traLang, short* point,
                     unsigned short* kind, unsigned short* info, short* orgPhrs,
                     short* traPhrs, bool* canDelete) {
    int result = 0;
    const std::pair<const std::string*, TextOut> texts[] = {
        {&t.orgSent, orgSent}, {&t.traSent, traSent}, {&t.author, author}, {&t.title, title},
        {&t.comment, comment}, {&t.db, db},           {&t.dbPath, dbPath}};
    // One text that does not fit sets the result to -1002 but does not end the work: its buffer is
    // left empty, and the other texts and the numbers are still delivered.
    for (const auto& [text, out] : texts)
        if (copyOut(*text, out.buffer, out.capacity) < 0) result = -1002;
    if (dataID) *dataID = t.dataID;
    if (date) *date = static_cast<long>(t.date);
    if (orgLang) *orgLang = t.orgLang;
    if (traLang) *traLang = t.traLang;
    if (point) *point = t.point;
    if (kind) *kind = t.kind;
    if (info) *info = t.info;
    if (orgPhrs) copyTable(orgPhrs, t.orgPhrs);
    if (traPhrs) copyTable(traPhrs, t.traPhrs);
    if (canDelete) *canDelete = t.canDelete;
    return result;
}

int PrintTaiyaku(char* buffer, std::size_t capacity, const TaiyakuInfo& t) {
    std::string out = format("%s\n%s\nDB:%s, Auth:%s, Org:%s, Cmt:%s\nDate:%u, Lang:%d-%d, Point:%d, Kind:%d\n",
                             t.orgSent.c_str(), t.traSent.c_str(), t.db.c_str(), t.author.c_str(),
                             t.title.c_str(), t.comment.c_str(), t.date, t.orgLang, t.traLang,
                             t.point, t.kind);
    // The count comes from the table itself, so it is limited before it is used to index the
    // triples. A negative count prints no phrase lines.
    const int n = std::clamp<int>(t.orgPhrs[0], 0, CPattern::kMaxPhrases);
    // Phrase i occupies elements 1 + 3i to 3 + 3i, so the second phrase (i = 1) is read from
    // elements 4, 5 and 6. Original and translation tables are printed side by side using the
    // original's count.
    for (int i = 0; i < n; ++i)
        out += format("%d:%d:%d = %d:%d:%d\n", t.orgPhrs[1 + 3 * i], t.orgPhrs[2 + 3 * i],
                      t.orgPhrs[3 + 3 * i], t.traPhrs[1 + 3 * i], t.traPhrs[2 + 3 * i],
                      t.traPhrs[3 + 3 * i]);
    return copyOut(out, buffer, capacity);
}

int PrintTaiyaku(char* buffer, std::size_t capacity, const Taiyaku& g) {
    // "英", "日", "パターン", "一致or類似"
    static const char* const kEnglishWord = "\x89\x70";
    static const char* const kJapaneseWord = "\x93\xFA";
    // Language 1 gets the English word; any other number is printed as Japanese.
    auto word = [](int lang) { return lang == 1 ? kEnglishWord : kJapaneseWord; };
    std::string out = format("[%3d,%s,%c,%ld,%s] %s\n", g.GetPoint(), word(g.GetLang()),
                             g.IsKey() ? 'k' : 'x', g.GetID(),
                             g.IsPattern() ? "\x83\x70\x83\x5E\x81\x5B\x83\x93"
                                           : "\x88\xEA\x92\x76or\x97\xDE\x8E\x97",
                             g.GetOriginal());
    for (int i = 0; i < g.GetNTranslateds(); ++i) {
        const Taiyaku::Translated* t = g.GetTranslated(i);
        // "  [%s,%c,%c] %s\n  作者：%s, 出典ファイル：%s, コメント：%s, 日付：%d, 情報：%d, ID：%d\n"
        out += format("  [%s,%c,%c] %s\n  \x8D\xEC\x8E\xD2\x81\x46%s, \x8F\x6F\x93\x54\x83\x74\x83\x40"
                      "\x83\x43\x83\x8B\x81\x46%s, \x83\x52\x83\x81\x83\x93\x83\x67\x81\x46%s, "
                      "\x93\xFA\x95\x74\x81\x46%d, \x8F\xEE\x95\xF1\x81\x46%d, ID\x81\x46%ld\n",
                      word(t->GetLang()), t->IsKey() ? 'k' : 'x', t->WasOriginal() ? 'o' : 't',
                      t->GetTranslated(), t->GetPerson(), t->GetFilename(), t->GetComment(),
                      static_cast<int>(t->GetDate()), t->GetInfo(), t->GetID());
    }
    return copyOut(out, buffer, capacity);
}

// ---- messages -----------------------------------------------------------------------------

const char* const NTMMgr::nfErrorInfoStr[38] = {
    // 0: 
    "",
    // 1: 指定された翻訳メモリの数が多すぎます。
    "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x96\x7C\x96\xF3\x83\x81\x83\x82\x83\x8A\x82\xCC"
    "\x90\x94\x82\xAA\x91\xBD\x82\xB7\x82\xAC\x82\xDC\x82\xB7\x81\x42",
    // 2: ファイルのパス名が正しくありません。
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x83\x70\x83\x58\x96\xBC\x82\xAA\x90\xB3\x82\xB5"
    "\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81\x42",
    // 3: オープンできないファイルがありました。
    "\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x83\x74\x83\x40\x83\x43"
    "\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x81\x42",
    // 4: クローズできないファイルがありました。
    "\x83\x4E\x83\x8D\x81\x5B\x83\x59\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x83\x74\x83\x40\x83\x43"
    "\x83\x8B\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB5\x82\xBD\x81\x42",
    // 5: 翻訳メモリの設定が復元できませんでした。
    "\x96\x7C\x96\xF3\x83\x81\x83\x82\x83\x8A\x82\xCC\x90\xDD\x92\xE8\x82\xAA\x95\x9C\x8C\xB3"
    "\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42",
    // 6: ファイルをオープンできませんでした。
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xF0\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xC5\x82\xAB"
    "\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42",
    // 7: ヘッダ情報が設定できませんでした。
    "\x83\x77\x83\x62\x83\x5F\x8F\xEE\x95\xF1\x82\xAA\x90\xDD\x92\xE8\x82\xC5\x82\xAB\x82\xDC"
    "\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42",
    // 8: 読み込み専用のファイルです。
    "\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x90\xEA\x97\x70\x82\xCC\x83\x74\x83\x40\x83\x43\x83\x8B"
    "\x82\xC5\x82\xB7\x81\x42",
    // 9: タグの記述に誤りがあります。
    "\x83\x5E\x83\x4F\x82\xCC\x8B\x4C\x8F\x71\x82\xC9\x8C\xEB\x82\xE8\x82\xAA\x82\xA0\x82\xE8"
    "\x82\xDC\x82\xB7\x81\x42",
    // 10: 書き込みメモリが設定されていません。
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x81\x83\x82\x83\x8A\x82\xAA\x90\xDD\x92\xE8\x82\xB3"
    "\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81\x42",
    // 11: この範囲にタグを設定することはできません。
    "\x82\xB1\x82\xCC\x94\xCD\x88\xCD\x82\xC9\x83\x5E\x83\x4F\x82\xF0\x90\xDD\x92\xE8\x82\xB7"
    "\x82\xE9\x82\xB1\x82\xC6\x82\xCD\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42",
    // 12: 書き込みメモリにアクセスできませんでした。
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x81\x83\x82\x83\x8A\x82\xC9\x83\x41\x83\x4E\x83\x5A"
    "\x83\x58\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42",
    // 13: 書き込みメモリの書き込み準備に失敗しました。
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x81\x83\x82\x83\x8A\x82\xCC\x8F\x91\x82\xAB\x8D\x9E"
    "\x82\xDD\x8F\x80\x94\xF5\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42",
    // 14: 書き込みメモリがインポート元に指定されています。
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x81\x83\x82\x83\x8A\x82\xAA\x83\x43\x83\x93\x83\x7C"
    "\x81\x5B\x83\x67\x8C\xB3\x82\xC9\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC"
    "\x82\xB7\x81\x42",
    // 15: 翻訳メモリからの読み出し準備に失敗しました。
    "\x96\x7C\x96\xF3\x83\x81\x83\x82\x83\x8A\x82\xA9\x82\xE7\x82\xCC\x93\xC7\x82\xDD\x8F\x6F"
    "\x82\xB5\x8F\x80\x94\xF5\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42",
    // 16: 削除しました。
    "\x8D\xED\x8F\x9C\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42",
    // 17: 削除できませんでした。
    "\x8D\xED\x8F\x9C\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42",
    // 18: ファイルが指定されていません。
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xAA\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2"
    "\x82\xDC\x82\xB9\x82\xF1\x81\x42",
    // 19: 既に同じ対訳の登録があります。上書きしますか？
    "\x8A\xF9\x82\xC9\x93\xAF\x82\xB6\x91\xCE\x96\xF3\x82\xCC\x93\x6F\x98\x5E\x82\xAA\x82\xA0"
    "\x82\xE8\x82\xDC\x82\xB7\x81\x42\x8F\xE3\x8F\x91\x82\xAB\x82\xB5\x82\xDC\x82\xB7\x82\xA9"
    "\x81\x48",
    // 20: 登録しました。
    "\x93\x6F\x98\x5E\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42",
    // 21: エラーのため作業が中止されました。
    "\x83\x47\x83\x89\x81\x5B\x82\xCC\x82\xBD\x82\xDF\x8D\xEC\x8B\xC6\x82\xAA\x92\x86\x8E\x7E"
    "\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81\x42",
    // 22: インポートが終了しました。
    "\x83\x43\x83\x93\x83\x7C\x81\x5B\x83\x67\x82\xAA\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81\x42",
    // 23: エクスポートが終了しました。
    "\x83\x47\x83\x4E\x83\x58\x83\x7C\x81\x5B\x83\x67\x82\xAA\x8F\x49\x97\xB9\x82\xB5\x82\xDC"
    "\x82\xB5\x82\xBD\x81\x42",
    // 24: ファイル変換が終了しました。
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x95\xCF\x8A\xB7\x82\xAA\x8F\x49\x97\xB9\x82\xB5\x82\xDC"
    "\x82\xB5\x82\xBD\x81\x42",
    // 25: 翻訳メモリ設定が変更されたため削除できません。
    "\x96\x7C\x96\xF3\x83\x81\x83\x82\x83\x8A\x90\xDD\x92\xE8\x82\xAA\x95\xCF\x8D\x58\x82\xB3"
    "\x82\xEA\x82\xBD\x82\xBD\x82\xDF\x8D\xED\x8F\x9C\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1"
    "\x81\x42",
    // 26: 書き込みメモリに登録されている対訳ではないため削除できません。
    "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83\x81\x83\x82\x83\x8A\x82\xC9\x93\x6F\x98\x5E\x82\xB3"
    "\x82\xEA\x82\xC4\x82\xA2\x82\xE9\x91\xCE\x96\xF3\x82\xC5\x82\xCD\x82\xC8\x82\xA2\x82\xBD"
    "\x82\xDF\x8D\xED\x8F\x9C\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42",
    // 27: 原文・訳文ともに文字を入力して下さい。
    "\x8C\xB4\x95\xB6\x81\x45\x96\xF3\x95\xB6\x82\xC6\x82\xE0\x82\xC9\x95\xB6\x8E\x9A\x82\xF0"
    "\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42",
    // 28: ---
    "\x2D\x2D\x2D",
    // 29: ---
    "\x2D\x2D\x2D",
    // 30: 原文と訳文のタグの数が一致しません。
    "\x8C\xB4\x95\xB6\x82\xC6\x96\xF3\x95\xB6\x82\xCC\x83\x5E\x83\x4F\x82\xCC\x90\x94\x82\xAA"
    "\x88\xEA\x92\x76\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81\x42",
    // 31: タグ名が重複しています。
    "\x83\x5E\x83\x4F\x96\xBC\x82\xAA\x8F\x64\x95\xA1\x82\xB5\x82\xC4\x82\xA2\x82\xDC\x82\xB7"
    "\x81\x42",
    // 32: タグが連続して指定されています。
    "\x83\x5E\x83\x4F\x82\xAA\x98\x41\x91\xB1\x82\xB5\x82\xC4\x8E\x77\x92\xE8\x82\xB3\x82\xEA"
    "\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42",
    // 33: 対応するタグがありません。
    "\x91\xCE\x89\x9E\x82\xB7\x82\xE9\x83\x5E\x83\x4F\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1\x81\x42",
    // 34: タグ名が長過ぎます。
    "\x83\x5E\x83\x4F\x96\xBC\x82\xAA\x92\xB7\x89\xDF\x82\xAC\x82\xDC\x82\xB7\x81\x42",
    // 35: タグの中にタグが記述されています。
    "\x83\x5E\x83\x4F\x82\xCC\x92\x86\x82\xC9\x83\x5E\x83\x4F\x82\xAA\x8B\x4C\x8F\x71\x82\xB3"
    "\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42",
    // 36: 指定できるタグは最大10個です。
    "\x8E\x77\x92\xE8\x82\xC5\x82\xAB\x82\xE9\x83\x5E\x83\x4F\x82\xCD\x8D\xC5\x91\xE5\x31\x30"
    "\x8C\xC2\x82\xC5\x82\xB7\x81\x42",
    // 37: 文全体をタグで囲むことはできません。
    "\x95\xB6\x91\x53\x91\xCC\x82\xF0\x83\x5E\x83\x4F\x82\xC5\x88\xCD\x82\xDE\x82\xB1\x82\xC6"
    "\x82\xCD\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42",
};

// ---- the lock -----------------------------------------------------------------------------

// Holds the manager's mutex for one public operation. A call made from inside an operation on
// the same thread (a callback reaching back) is refused instead of deadlocking.
class NTMMgr::Lock {
public:
    // Const readers need the lock too, and locking changes the mutex and the owner, hence the
    // const_cast.
    explicit Lock(const NTMMgr& m) : m_(const_cast<NTMMgr&>(m)) {
        // The owner can be compared before the mutex is held because it equals this thread's id
        // only if this thread stored it. Another thread's change can never make the test true by
        // accident. A refused Lock converts to false and leaves the holder's mutex alone.
        if (m_.owner_.load() == std::this_thread::get_id()) {
            busy_ = true;
            return;
        }
        lock_ = std::unique_lock<std::mutex>(m_.mutex_);
        // Stored after the mutex is taken, so the value names the thread that really holds it.
        m_.owner_.store(std::this_thread::get_id());
    }
    ~Lock() {
        // The body of the destructor runs before lock_ is destroyed, so the owner is cleared while
        // the mutex is still held. In the other order, the next thread could store its id and then
        // have it wiped. A refused Lock must not clear it, as the outer operation still runs.
        if (!busy_) m_.owner_.store(std::thread::id());
    }
    explicit operator bool() const { return !busy_; }

private:
    NTMMgr& m_;
    bool busy_ = false;
    // Stays empty when the Lock was refused, so destroying it then unlocks nothing.
    std::unique_lock<std::mutex> lock_;
};

// What one search or translation fills while it stores hits.
struct NTMMgr::Work {
    // Scratch entry that StoreResult clears for each hit, fills, and copies into the result list
    // once per kept translation.
    TaiyakuInfo workInfo;
    std::string patternBackup;
    CPattern pattern;
    // Hits whose original is in another language are dropped. Both users of Work overwrite this
    // default with the language of the query.
    long sentLang = 2;
};

NTMMgr::NTMMgr() = default;

NTMMgr::~NTMMgr() {
    // Waits for an operation still running on another thread before the databases are closed. The
    // lock is a local of the body, so it is released before the mutex member is destroyed.
    Lock lock(*this);
    CloseAllLocked();
    results.clear();
    message.clear();
}

// ---- settings -----------------------------------------------------------------------------

void NTMMgr::SetTMTranKind(unsigned short kind) {
    // A call made from inside an operation on the same thread changes nothing and gets no sign of
    // it, because the setter has no result.
    if (Lock lock{*this}) tmTranKind = kind;
}

void NTMMgr::SetSentLang(long lang) {
    if (Lock lock{*this}) sentLang = lang;
}

void NTMMgr::SetDirection(TMDirection direction) {
    if (Lock lock{*this}) direction_ = direction;
}

unsigned short NTMMgr::GetTMTranKind() const {
    // The lock is not tested here: if it was refused, this thread already holds the mutex, so the
    // value can still be read. The same goes for the two getters that follow.
    Lock lock(*this);
    return tmTranKind;
}

unsigned short NTMMgr::GetSearchModeBits() const {
    Lock lock(*this);
    return searchMode;
}

long NTMMgr::GetSentLang() const {
    Lock lock(*this);
    return sentLang;
}

int NTMMgr::SetSearchMode(unsigned short mode, long nDifference) {
    Lock lock(*this);
    if (!lock) return kBusy;
    NTaiyakuDB::Mode m;
    // Bit 0x1 ignores case, 0x2 ignores spaces and 0x4 tolerates differences. A mode of 0x5 with
    // nDifference 3 therefore ignores case and allows a difference of 3, while without 0x4 the
    // number is not used.
    m.SetOrUnset(NTaiyakuDB::Mode::kIgnoreCase, mode & 0x1);
    m.SetOrUnset(NTaiyakuDB::Mode::kIgnoreSpace, mode & 0x2);
    m.SetOrUnset(NTaiyakuDB::Mode::kIgnoreSomeDifference, mode & 0x4);
    if (mode & 0x4) m.SetNDifference(static_cast<int>(nDifference));
    message.clear();
    // The low three bits are read again when tags are fitted onto words, so this copy and the mode
    // given to the databases must change together.
    searchMode = mode;  // 0x80 and other bits are kept for the caller
    NTaiyakuMultiDB::SetSearchMode(m);
    return 0;
}

int NTMMgr::SetMaximumResults(long n) {
    Lock lock(*this);
    if (!lock) return kBusy;
    message.clear();
    // The limit is kept here as well as in the databases because it also caps stored translations,
    // and one group found by a search can bring several of them.
    maxResults = static_cast<int>(n);
    return NTaiyakuMultiDB::SetMaximumResults(static_cast<int>(n));
}

int NTMMgr::SetCutOffPoint(long p) {
    Lock lock(*this);
    if (!lock) return kBusy;
    message.clear();
    cutOffPoint = static_cast<int>(p);
    return NTaiyakuMultiDB::SetCutOffPoint(static_cast<int>(p));
}

void NTMMgr::SetStopCallBack(int (*fn)()) {
    Lock lock(*this);
    if (!lock) return;
    // Null is replaced by a function of the manager, so stopCallBack_ can be handed to the
    // databases without a test. It is remembered so that a search with its own callback can put it
    // back afterwards.
    stopCallBack_ = fn ? fn : &NTMMgr::ReturnZero;
    NTaiyakuMultiDB::SetStopCallBack(stopCallBack_);
}

// ---- readers ------------------------------------------------------------------------------

std::vector<TaiyakuInfo> NTMMgr::GetAllTaiyaku() {
    Lock lock(*this);
    if (!lock) return {};
    // Hands out a copy, which a later search cannot change under the caller.
    return results;
}

int NTMMgr::GetNResults() {
    Lock lock(*this);
    return lock ? nResults : kBusy;
}

std::optional<TaiyakuInfo> NTMMgr::GetTaiyaku(long i) {
    Lock lock(*this);
    if (!lock || i < 0 || static_cast<std::size_t>(i) >= results.size()) return std::nullopt;
    return results[static_cast<std::size_t>(i)];
}

int NTMMgr::GetTaiyaku(TaiyakuInfo& out, long i) {
    Lock lock(*this);
    // Being busy and an index out of range both give 0, and `out` is then left as it was.
    if (!lock || i < 0 || static_cast<std::size_t>(i) >= results.size()) return 0;
    out = results[static_cast<std::size_t>(i)];
    return 1;
}

std::string NTMMgr::GetMessage() {
    Lock lock(*this);
    return lock ? message : std::string();
}

int NTMMgr::GetErrorInfo(char* buffer, std::size_t capacity) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return copyOut(message, buffer, capacity);
}

int NTMMgr::GetHeaderInfo(NTaiyakuDB::HeaderInfo& header, long i) {
    Lock lock(*this);
    if (!lock) return kBusy;
    // The index follows the order of the paths given to SetSearchDB. A bad index and a header that
    // cannot be read give the same -1001.
    if (i < 0 || i >= nDB) return -1001;
    return NTaiyakuMultiDB::GetHeaderInfo(dbControl[i].path.c_str(), &header) < 0 ? -1001 : 0;
}

bool NTMMgr::IsDeleteAllowed() {
    Lock lock(*this);
    return lock && deleteAllowed;
}

// ---- searches -----------------------------------------------------------------------------

int NTMMgr::TMSearch(const char* sentence, unsigned short kind) {
    Lock lock(*this);
    if (!lock) return kBusy;
    if (sentence == nullptr) return -1001;
    return TMSearchLocked(sentence, kind, sentLang);
}

int NTMMgr::TMSearch(const char* sentence, unsigned short kind, long lang, int (*stop)()) {
    Lock lock(*this);
    if (!lock) return kBusy;
    if (sentence == nullptr) return -1001;
    // The databases poll one callback; under the lock no other call sees this one.
    struct Restore {
        // Declared after the lock, so it is destroyed first: the usual callback is back in place
        // before another thread can enter, on every way out including an exception.
        NTMMgr& m;
        ~Restore() { m.NTaiyakuMultiDB::SetStopCallBack(m.stopCallBack_); }
    } restore{*this};
    // A null `stop` means no stopping for this search; it does not fall back to the callback set
    // with SetStopCallBack.
    NTaiyakuMultiDB::SetStopCallBack(stop ? stop : &NTMMgr::ReturnZero);
    return TMSearchLocked(sentence, kind, lang);
}

// Chooses the search from the bits of `kind`, then stores its hits. Keyword (0x10) goes before
// wildcard (0x20), and without either the exact search (0x100) is tried before the loose one
// (0x600). A kind of 0 stands for the kind set with SetTMTranKind. Returns the number of stored
// translations, which can exceed the number of groups found.
int NTMMgr::TMSearchLocked(const std::string& sentence, unsigned short kind, long lang) {
    nResults = 0;
    if (kind == 0) kind = tmTranKind;
    std::string query = sentence;
    CPattern parser;
    // The databases are searched with the query as ClearTags leaves it, and StoreResult gets that
    // same string, so hits are found and marked against one text.
    parser.ClearTags(query, nullptr);
    const Sentence q(query.c_str(), static_cast<int>(lang), 1);
    unsigned short storeKind = kind;
    int n = 0;
    try {
        if (kind & 0x10) {
            n = KeywordSearch(q);
            // Patterns are the fallback when the keyword search finds nothing or fails. storeKind
            // then becomes 0x200 alone, because with 0x10 still set StoreResult would label the
            // hits as keyword hits and not fit the query onto them.
            if (n <= 0 && (kind & 0x200)) {
                n = PatternSearch(q);
                storeKind = 0x200;
            }
        } else if (kind & 0x20) {
            n = WildcardSearch(q);
        } else {
            bool loose = true;
            if (kind & 0x100) {
                n = ExactSearch(q);
                storeKind = 0x100;
                // A loose search follows when the exact one gave nothing. With kind 0x700, an
                // exact hit ends the search with storeKind 0x100; otherwise storeKind becomes
                // 0x600.
                loose = n <= 0;
            }
            if (loose && (kind & 0x600)) {
                n = LooseSearch(q);
                // The 0x100 bit has to go: StoreResult tests it before 0x400 and would otherwise
                // mark similar sentences as exact.
                storeKind = kind & 0x600;
            }
        }
        if (n > 0) {
            results.clear();
            Work work;
            work.sentLang = lang;
            // i counts groups and nResults counts stored translations, so the loop can end on
            // either limit. A dropped group uses up a turn but no place in the results.
            for (int i = 0; i < n && nResults < maxResults; ++i) {
                Taiyaku* hit = GetOneTaiyaku();
                if (hit == nullptr) break;
                // StoreResult takes over the hit and disposes of it, whatever it returns, so
                // nothing is released here.
                if (StoreResult(work, query, hit, storeKind, false, results, nResults) < 0)
                    return -1000;
            }
        }
    } catch (...) {
        return -1000;
    }
    // An exact search opens deletion even when it stored nothing, for instance with kind 0x100
    // alone; the other searches need at least one stored result. DeleteTaiyaku tests this flag.
    deleteAllowed = storeKind == 0x100 || nResults > 0;
    return nResults;
}

// Filters one group and appends an entry for each translation it keeps. It owns `hit` from here
// on. A dropped hit also returns 0, so a caller that must know compares the size of `into` before
// and after; -1000 reports a failure.
int NTMMgr::StoreResult(Work& work, const std::string& query, Taiyaku* hit, unsigned short kind,
                        bool onlyFirst, std::vector<TaiyakuInfo>& into, int& count) {
    if (hit == nullptr) return 0;
    // Releases the group on each of the many returns below and when an exception passes through.
    struct Disposer {
        Taiyaku* hit;
        ~Disposer() { Taiyaku::Dispose(hit); }
    } disposer{hit};
    TaiyakuInfo& w = work.workInfo;
    w.clear();
    w.orgLang = static_cast<std::int16_t>(hit->GetLang());
    if (w.orgLang != work.sentLang) return 0;
    w.orgSent = hit->GetOriginal();
    if (hit->IsPattern()) {
        // A pattern is accepted only when 0x200 is among the wanted kinds, even for keyword and
        // wildcard searches.
        if (!(kind & 0x200)) return 0;
        // With kind 0x600 a pattern reaches the last branch and becomes 0x200, while a plain
        // sentence becomes 0x400 further down. One loose search can thus give both sorts of
        // result.
        if (kind & 0x20) {
            w.kind = 0x20;
        } else if (kind & 0x10) {
            w.kind = 0x10;
            GetPhrasesOfSameWords(w.orgSent, query, w.orgPhrs, w.orgLang);
        } else {
            w.kind = 0x200;
            work.patternBackup = w.orgSent;
            std::string fitted;
            // Fits the query onto the pattern. 0 means it does not fit and the hit is dropped; a
            // negative value ends the whole search. On success orgSent holds the fitted text in
            // place of the stored pattern, and TMTranLocked later takes that text apart again.
            const int r = work.pattern.SetTagsOntoWords(fitted, query, work.patternBackup,
                                                        searchMode & 0x1, searchMode & 0x2,
                                                        searchMode & 0x4);
            if (r == 0) return 0;
            if (r < 0) return -1000;
            w.orgSent = fitted;
        }
    } else {
        if (kind == 0x200) return 0;
        // The order of these tests decides the label when several bits are set: exact, similar,
        // keyword, wildcard.
        if (kind & 0x100) {
            w.kind = 0x100;
        } else if (kind & 0x400) {
            w.kind = 0x400;
            // The result is ignored on purpose of keeping the hit: if marking the differences
            // fails, the table stays as clear() left it, with a count of 0, and the sentence is
            // stored without marked phrases.
            GetPhrasesOfDiffWordsLocked(w.orgSent, query, w.orgPhrs);
        } else if (kind & 0x10) {
            w.kind = 0x10;
            GetPhrasesOfSameWords(w.orgSent, query, w.orgPhrs, w.orgLang);
        } else if (kind & 0x20) {
            w.kind = 0x20;
        } else {
            return 0;
        }
    }
    // The field has 16 bits. A point of 40000 is stored as 32767 instead of turning negative.
    w.point = static_cast<std::int16_t>(std::clamp(hit->GetPoint(), 0, 32767));
    const DBID id = static_cast<DBID>(hit->GetDBID());
    NTaiyakuDB::HeaderInfo header;
    const char* path = GetPath(id);
    // A hit whose database can no longer be named, or whose header cannot be read, is dropped, as
    // the entry could not tell where it came from.
    if (id == nullptr || path == nullptr || NTaiyakuMultiDB::GetHeaderInfo(id, &header) < 0) return 0;
    w.db = header.name;
    w.dbPath = path;
    // Deletion works on the register database alone, so only its hits are marked. The test for a
    // negative index must come first because the index is used right after it.
    w.canDelete = registIndex >= 0 && dbControl[registIndex].ID == id;
    try {
        // The fields set above are shared by all translations of the group; the loop replaces only
        // those that belong to a translation. `count` is the caller's, so the limit holds across
        // several hits.
        for (int i = 0; i < hit->GetNTranslateds() && count < maxResults; ++i) {
            const Taiyaku::Translated* t = hit->GetTranslated(i);
            w.traLang = static_cast<std::int16_t>(t->GetLang());
            w.traSent = t->GetTranslated();
            w.author = t->GetPerson();
            w.title = t->GetFilename();
            w.comment = t->GetComment();
            w.date = static_cast<std::uint32_t>(t->GetDate());
            w.dataID = static_cast<std::int32_t>(t->GetID());
            w.info = static_cast<std::uint16_t>(t->GetInfo());
            // Compares with the last stored entry alone, so a repeat is dropped only when it
            // follows directly. It does not count towards the limit.
            if (!into.empty() && into.back() == w) continue;
            into.push_back(w);
            ++count;
            if (onlyFirst) break;
        }
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    return 0;
}

// Marks the parts of the stored sentence that also occur in the query. Each triple is 0, the first
// byte and the last byte, with the last one included. The table must arrive zeroed, because the
// branch for language 2 writes nothing when the query is not found.
int NTMMgr::GetPhrasesOfSameWords(const std::string& stored, const std::string& query,
                                  short* phrases, int lang) {
    if (lang == 2) {
        // Language 2 is not split into words; the whole query is looked up as one run of bytes. A
        // query of 4 bytes found at offset 6 gives 6 to 9. An empty query is excluded because it
        // would match at 0 and end before it starts.
        const std::size_t p = query.empty() ? std::string::npos : stored.find(query);
        if (p != std::string::npos) {
            phrases[0] = 1;
            phrases[1] = 0;
            phrases[2] = static_cast<short>(p);
            phrases[3] = static_cast<short>(p + query.size() - 1);
        }
        return phrases[0];
    }
    // Lists the runs of ASCII letters and digits in lower case with their offsets: "TM-2 data"
    // gives "tm" at 0, "2" at 3 and "data" at 5.
    auto words = [](const std::string& s) {
        std::vector<std::pair<std::size_t, std::string>> out;
        std::size_t i = 0;
        while (i < s.size()) {
            // The cast matters: isalnum and tolower are undefined for the negative values a plain
            // char can have above 0x7F.
            if (!std::isalnum(static_cast<unsigned char>(s[i]))) {
                ++i;
                continue;
            }
            std::size_t j = i;
            std::string w;
            while (j < s.size() && std::isalnum(static_cast<unsigned char>(s[j])))
                w.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(s[j++]))));
            out.emplace_back(i, w);
            i = j;
        }
        return out;
    };
    const auto storedWords = words(stored);
    const auto queryWords = words(query);
    int n = 0;
    // Walks the stored words, since the offsets refer to the stored sentence. With "Open the file"
    // stored and "file open" as the query, "open" gives 0 to 3, "file" gives 9 to 12, and the
    // count is 2. Word order in the query plays no part.
    for (const auto& word : storedWords) {
        // Matching words beyond the size of the table stay unmarked; the count never exceeds
        // kMaxPhrases.
        if (n >= CPattern::kMaxPhrases) break;
        const std::size_t start = word.first;
        const std::string& w = word.second;
        const bool found = std::any_of(queryWords.begin(), queryWords.end(),
                                       [&](const auto& q) { return q.second == w; });
        if (!found) continue;
        phrases[1 + 3 * n] = 0;
        phrases[2 + 3 * n] = static_cast<short>(start);
        phrases[3 + 3 * n] = static_cast<short>(start + w.size() - 1);
        ++n;
    }
    phrases[0] = static_cast<short>(n);
    return n;
}

int NTMMgr::GetPhrasesOfDiffWords(const std::string& stored, const std::string& query,
                                  short* phrases) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return GetPhrasesOfDiffWordsLocked(stored, query, phrases);
}

// Finds differences by a detour: the comparison writes the stored sentence with tags into
// `tagged`, and GetPhraseOne then reads the phrase positions from those tags. A negative result
// leaves the table untouched.
int NTMMgr::GetPhrasesOfDiffWordsLocked(const std::string& stored, const std::string& query,
                                        short* phrases) {
    CPattern pattern;
    std::string tagged;
    const int n = pattern.SetDummyTagsOntoWords(tagged, stored, query, searchMode & 0x1,
                                                searchMode & 0x2, searchMode & 0x4);
    if (n < 0) return n;
    // More differences than the table holds are reported as none at all, instead of marking an
    // arbitrary part of them.
    if (n > CPattern::kMaxPhrases) {
        phrases[0] = 0;
        return 0;
    }
    std::vector<std::string> names;
    pattern.GetPhraseOne(tagged, phrases, names, true);
    return n;
}

int NTMMgr::TMTran(const char* sentence, char* translation, std::size_t capacity,
                   short* orgPhrs, short* traPhrs, unsigned short* status) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return TMTranLocked(sentence, sentLang, translation, capacity, orgPhrs, traPhrs, status);
}

int NTMMgr::TMTran(const char* sentence, long lang, char* translation, std::size_t capacity,
                   short* orgPhrs, short* traPhrs, unsigned short* status) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return TMTranLocked(sentence, lang, translation, capacity, orgPhrs, traPhrs, status);
}

// Gives one translation for a sentence: the exact hit if wanted and found, else the first usable
// pattern or similar hit. Returns 0 for an exact or similar answer, the positive result of
// GetPhraseInfo for a pattern, -1 when nothing fits and -1002 when the text is too long for the
// buffer. The kinds come from SetTMTranKind, and 0 there means no lookup.
int NTMMgr::TMTranLocked(const char* sentence, long lang, char* translation,
                         std::size_t capacity, short* orgPhrs, short* traPhrs,
                         unsigned short* status) {
    if (sentence == nullptr || translation == nullptr || orgPhrs == nullptr || traPhrs == nullptr)
        return -1001;
    if (tmTranKind == 0) return -1;
    const Sentence q(sentence, static_cast<int>(lang), 1);
    // Ends each successful lookup. It withdraws the right to delete. The status is written before
    // the copy, so the caller also gets it together with -1002; when nothing is found it is not
    // written at all.
    auto answer = [&](const std::string& text, unsigned short kind, int result) {
        deleteAllowed = false;
        if (status) *status = kind;
        return copyOut(text, translation, capacity) < 0 ? -1002 : result;
    };
    try {
        if (tmTranKind & 0x100) {
            if (ExactSearch(q) > 0) {
                Taiyaku* best = GetOneTaiyaku();
                if (best != nullptr && best->GetNTranslateds() > 0) {
                    // The text is copied out first because the group that owns it is disposed of
                    // on the next line.
                    const std::string text = best->GetTranslated(0)->GetTranslated();
                    Taiyaku::Dispose(best);
                    orgPhrs[0] = traPhrs[0] = 0;
                    return answer(text, 0x100, 0);
                }
                Taiyaku::Dispose(best);
            }
        }
        // Reached when exact hits are not wanted, were not found, or the group had no translation.
        if (tmTranKind & 0x600) {
            const int n = LooseSearch(q);
            if (n <= 0) {
                deleteAllowed = false;
                return -1;
            }
            Work work;
            work.sentLang = lang;
            std::vector<TaiyakuInfo> hits;
            // Hits are tried in the order the databases hand them out. One that is not usable
            // leads to the next, and the first that passes ends the loop.
            while (Taiyaku* hit = GetOneTaiyaku()) {
                // Starts from 0 for each hit, so the result limit applies to each one separately;
                // together with the `true` below, at most one translation is kept.
                int count = 0;
                const std::size_t before = hits.size();
                if (StoreResult(work, sentence, hit, tmTranKind & 0x600, true, hits, count) < 0)
                    return -1000;
                // An unchanged size is the sign that StoreResult dropped the hit; without this
                // test back() would show an earlier hit or read an empty list.
                if (hits.size() == before) continue;
                const TaiyakuInfo& stored = hits.back();
                if (stored.kind == 0x400) {
                    orgPhrs[0] = traPhrs[0] = 0;
                    return answer(stored.traSent, 0x400, 0);
                }
                if (stored.kind == 0x200) {
                    std::string newOrg, newTra;
                    // The tables are built locally and copied out only on acceptance, so a
                    // rejected pattern leaves no traces in the caller's tables.
                    short op[CPattern::kPhraseTableSize] = {}, tp[CPattern::kPhraseTableSize] = {};
                    const int r = GetPhraseInfoLocked(newOrg, newTra, op, tp, stored.orgSent,
                                                      stored.traSent);
                    // A pattern counts only if taking its tags out gives back the sentence byte
                    // for byte. A fit that ignored case or spaces, and so rebuilds a different
                    // text, is passed over.
                    if (r > 0 && newOrg == sentence) {
                        copyTable(orgPhrs, op);
                        copyTable(traPhrs, tp);
                        return answer(newTra, 0x200, r);
                    }
                }
            }
        }
    } catch (...) {
        return -1000;
    }
    deleteAllowed = false;
    return -1;
}

// ---- phrase tables ------------------------------------------------------------------------

int NTMMgr::GetPhraseInfo(std::string& org, std::string& tra, short* orgPhrs, short* traPhrs,
                          std::vector<std::string>& names) {
    Lock lock(*this);
    if (!lock) return kBusy;
    CPattern pattern;
    return pattern.GetPhraseInfo(org, tra, orgPhrs, traPhrs, names);
}

// Works on copies, so the tagged texts passed in are kept while newOrg and newTra receive the
// result. The tag names are dropped; the overload with `names` works in place and hands them back.
int NTMMgr::GetPhraseInfoLocked(std::string& newOrg, std::string& newTra, short* orgPhrs,
                                short* traPhrs, const std::string& org, const std::string& tra) {
    newOrg = org;
    newTra = tra;
    CPattern pattern;
    std::vector<std::string> names;
    return pattern.GetPhraseInfo(newOrg, newTra, orgPhrs, traPhrs, names);
}

int NTMMgr::GetPhraseInfo(std::string& newOrg, std::string& newTra, short* orgPhrs,
                          short* traPhrs, const std::string& org, const std::string& tra) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return GetPhraseInfoLocked(newOrg, newTra, orgPhrs, traPhrs, org, tra);
}

int NTMMgr::GetPhraseInfo(std::string& newOrg, std::string& newTra, short* orgPhrs,
                          short* traPhrs, const TaiyakuInfo& hit) {
    Lock lock(*this);
    if (!lock) return kBusy;
    // For any other kind the answer is 0 and the output strings and tables are not written.
    if (hit.kind != 0x200) return 0;
    return GetPhraseInfoLocked(newOrg, newTra, orgPhrs, traPhrs, hit.orgSent, hit.traSent);
}

// ---- databases ----------------------------------------------------------------------------

int NTMMgr::SetSearchDB(const char* const* paths, long n) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return SetSearchDBLocked(paths, n);
}

int NTMMgr::SetSearchDBLocked(const char* const* paths, long n) {
    if (n < 0 || (n > 0 && paths == nullptr)) return -1001;
    // The same paths in the same order keep the databases open, which spares loading them again.
    // The same paths in another order count as a new list, because position sets the priority.
    bool same = n == nDB;
    for (long i = 0; same && i < n; ++i) {
        const char* open = GetPath(dbControl[i].ID);
        same = paths[i] != nullptr && open != nullptr && std::strcmp(open, paths[i]) == 0;
    }
    if (same) {
        message.clear();
        reopenNeeded = false;
        return nDB;
    }
    // The old databases are closed before the new list is examined further. A list that is too
    // long, or one with a null path, therefore leaves none open and nDB at 0.
    if (CloseAllLocked() < 0) {
        SetMessage(4);
        return -2001;
    }
    if (n > kMaxDB) {
        SetMessage(1);
        return -1002;
    }
    for (long i = 0; i < n; ++i) {
        if (paths[i] == nullptr) return -1001;
        dbControl[i] = DBControl{};
        dbControl[i].path = paths[i];
        dbControl[i].priority = static_cast<int>(i);
        // 3 is the mode of a database that is not the register database; SetRegistDB gives 1 to
        // the chosen one.
        dbControl[i].operation = 3;
    }
    nDB = static_cast<int>(n);
    // nDB is already set at this point and stays set on failure, so GetDBStatus can report the
    // result of each database and the loop below can name the files that failed.
    if (SetDBControl(dbControl, nDB) < 0) {
        SetMessage(3);
        message += "\r";
        for (int i = 0; i < nDB; ++i)
            if (dbControl[i].result < 0) message += fileNameOf(dbControl[i].path) + " ";
        return -2000;
    }
    message.clear();
    return nDB;
}

int NTMMgr::CloseAll() {
    Lock lock(*this);
    if (!lock) return kBusy;
    return CloseAllLocked();
}

int NTMMgr::CloseAllLocked() {
    message.clear();
    if (nDB == 0 && dbList.Empty()) return 0;
    // The manager's own state is reset before the databases are closed, so even a failed close
    // leaves no index pointing at an old entry.
    nDB = 0;
    registIndex = -1;
    reopenNeeded = true;
    for (DBControl& c : dbControl) c = DBControl{};
    return NTaiyakuMultiDB::CloseAll();
}

int NTMMgr::GetDBStatus(long i) {
    Lock lock(*this);
    if (!lock) return kBusy;
    message.clear();
    if (i < 0 || i >= nDB) return -1;
    return dbControl[i].result;
}

long NTMMgr::GetRegistIndex() {
    Lock lock(*this);
    return lock ? registIndex : kBusy;
}

// Moves the register role to database i. On success the former holder is back in mode 3; on
// failure the former state is restored if possible. 0 means done, -2000 means the old register
// database is still in place, and -9998 means there is none any more.
int NTMMgr::SetRegistDB(long i) {
    Lock lock(*this);
    if (!lock) return kBusy;
    message.clear();
    if (i < 0 || i >= nDB) return -1001;
    // Nothing to do when i already holds the role, unless the databases were closed in the
    // meantime.
    if (!reopenNeeded && i == registIndex) return 0;
    NTaiyakuDB::HeaderInfo header;
    if (NTaiyakuMultiDB::GetHeaderInfo(dbControl[i].path.c_str(), &header) < 0) return -1001;
    // Tested before any mode is changed, so a read-only database leaves the present register
    // database in place.
    if (!header.isWritable) {
        SetMessage(8);
        return -1;
    }
    // Remembers who held mode 1 and takes it away, so that no more than one entry has it after the
    // next assignment. It stays -1 when there was no holder.
    int previous = -1;
    for (int k = 0; k < nDB; ++k) {
        if (dbControl[k].operation == 1) {
            previous = k;
            dbControl[k].operation = 3;
        }
    }
    dbControl[i].operation = 1;
    // Only the databases whose mode changes are opened again; the others keep what they
    // loaded (opening a large memory reads its whole index).
    const auto reopenChanged = [&] {
        int last = 0;
        // The former holder is skipped when it is i itself, which would otherwise be opened twice.
        if (previous >= 0 && previous != i && SetDBControl(&dbControl[previous], 1) < 0)
            last = -1;
        if (SetDBControl(&dbControl[i], 1) < 0) last = -1;
        return last;
    };
    if (reopenChanged() < 0) {
        // Roll back to the previous register database.
        dbControl[i].operation = 3;
        // Comes after entry i was set to 3, so that i gets its 1 back when it was the former
        // holder. With previous 0 and i 2, the first attempt set 0 to mode 3 and 2 to mode 1; this
        // swaps them back, and reopenChanged applies it to the same two entries.
        if (previous >= 0) dbControl[previous].operation = 1;
        if (reopenChanged() < 0) {
            SetMessage(5);
            registIndex = -1;
            return -9998;
        }
        // May be -1 when there was no register database before the call.
        registIndex = previous;
        return -2000;
    }
    registIndex = static_cast<int>(i);
    // Stored hits carry a canDelete worked out for the former register database, so deletion has
    // to be opened anew.
    deleteAllowed = false;
    reopenNeeded = false;
    return 0;
}

int NTMMgr::ReopenRegDB(long i, int op, bool clearMessage) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return ReopenRegDBLocked(i, op, clearMessage);
}

// Closes one database and opens it in mode `op`, making it the register database. Deletion uses it
// with 1 at the beginning and 3 at the end. An index of -1, meaning no register database, is
// refused with -1001.
int NTMMgr::ReopenRegDBLocked(long i, int op, bool clearMessage) {
    if (clearMessage) message.clear();
    if (i < 0 || i >= nDB) return -1001;
    NTaiyakuDB::HeaderInfo header;
    if (NTaiyakuMultiDB::GetHeaderInfo(dbControl[i].path.c_str(), &header) < 0) return -1001;
    if (!header.isWritable) {
        SetMessage(8);
        return -1;
    }
    if (dbControl[i].ID != nullptr) Close(dbControl[i].ID);
    // The closed handle is dropped before SetDBControl gets the entry. The ID can differ
    // afterwards, so later calls read it from dbControl again.
    dbControl[i].ID = nullptr;
    dbControl[i].operation = op;
    if (SetDBControl(&dbControl[i], 1) < 0) return -2000;
    registIndex = static_cast<int>(i);
    deleteAllowed = false;
    return 0;
}

// Opens the database at `path` for writing, sets its header and closes it again. It is not added
// to the search list; SetSearchDB has to do that.
int NTMMgr::CreateDB(const char* path, const NTaiyakuDB::HeaderInfo* header, unsigned long,
                     unsigned long) {
    Lock lock(*this);
    if (!lock) return kBusy;
    if (path == nullptr) {
        SetMessage(18);
        return -1001;
    }
    const std::string file = NTaiyakuDB::GetRecordFileFullPath(path);
    std::error_code ec;
    // Has to be found out before Open, after which a new file can no longer be told from an old
    // one. It decides whether a failure may delete the files.
    const bool existed = std::filesystem::exists(file, ec);
    NTaiyakuDB db;
    if (db.Open(path, 1) < 0) {
        SetMessage(6);
        return -2000;
    }
    auto removeIfNew = [&] {
        if (existed) return;
        // Removes the record file with its index and unit files, for both languages. The
        // error_code form keeps a file that was never made from raising an exception.
        for (const std::string& p : {file, file + ".en.idx", file + ".ja.idx", file + ".en.units", file + ".ja.units"})
            std::filesystem::remove(p, ec);
    };
    if (header != nullptr && db.SetHeaderInfo(*header) < 0) {
        SetMessage(7);
        // Closed before the files are removed. If closing fails too, the message names both
        // failures and the result is -2001 instead of -2004.
        const int closed = db.Close();
        removeIfNew();
        if (closed < 0) {
            message += "\r";
            message += kAlsoText;
            message += nfErrorInfoStr[5];
            return -2001;
        }
        return -2004;
    }
    if (db.Close() < 0) {
        SetMessage(5);
        return -2001;
    }
    message.clear();
    return 0;
}

// ---- registration and deletion ------------------------------------------------------------

bool NTMMgr::IsStringEmpty(const char* text) { return CPattern::IsStringEmpty(text); }

// True when nothing but spaces and closing marks is left, so an empty text gives true while null
// gives false. ". " gives true and ".a" gives false.
bool NTMMgr::IsSentenceEnd(const char* text) {
    if (text == nullptr) return false;
    static const char* const marks[] = {"\x81\x40", "\x81\x42", "\x81\x41", "\x81\x48", "\x81\x49"};
    const std::string s = text;
    for (std::size_t i = 0; i < s.size();) {
        // strchr also matches the NUL that ends its list, which the second test excludes.
        if (std::strchr(" \t\r\n,.;:?!", s[i]) != nullptr && s[i] != 0) {
            ++i;
            continue;
        }
        // The two-byte marks are compared as pairs and skipped as pairs, so the scan never goes on
        // from the middle of a double-byte character.
        if (i + 1 < s.size() &&
            std::any_of(std::begin(marks), std::end(marks), [&](const char* m) { return s.compare(i, 2, m) == 0; })) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

int NTMMgr::CheckRegTags(const TaiyakuInput& pair) {
    Lock lock(*this);
    if (!lock) return kBusy;
    CPattern pattern;
    // Leaves `message` alone; GetTagCheckError turns a negative code into text.
    return pattern.CheckRegTags(pair.original.text.c_str(), pair.translated.text.c_str());
}

int NTMMgr::RegistTaiyaku(const TaiyakuInput& pair, bool checkSame) {
    Lock lock(*this);
    if (!lock) return kBusy;
    return RegistLocked(pair, checkSame);
}

// Stores a pair in the register database. Returns 1 when it was entered, 0 when the same pair
// exists and checkSame asked to be told, and -1 when it was refused. After a 0, calling again with
// checkSame false overwrites.
int NTMMgr::RegistLocked(const TaiyakuInput& pair, bool checkSame) {
    if (registIndex < 0) {
        SetMessage(10);
        return -1;
    }
    const DBID id = dbControl[registIndex].ID;
    NTaiyakuDB* db = Find(id);
    if (db == nullptr) {
        SetMessage(12);
        return -1;
    }
    if (IsStringEmpty(pair.original.text.c_str()) || IsStringEmpty(pair.translated.text.c_str())) {
        SetMessage(27);
        return -1;
    }
    CPattern pattern;
    const int r = pattern.CheckRegTags(pair.original.text.c_str(), pair.translated.text.c_str());
    if (r < 0) {
        message.clear();
        AppendTagCheckError(r);
        return -1;
    }
    if (r == 1) {
        auto wholeSentence = [](const std::string& s) {
            // A text counts as wholly tagged when it starts with "<" and nothing but closing marks
            // follows its last ">". "<$a=word>." is refused, while "<$a=word> is" passes.
            const std::size_t close = s.rfind('>');
            return !s.empty() && s[0] == '<' && close != std::string::npos &&
                   IsSentenceEnd(s.c_str() + close + 1);
        };
        if (wholeSentence(pair.original.text) || wholeSentence(pair.translated.text)) {
            SetMessage(37);
            return -1;
        }
    }
    // Besides answering, this makes the matching group available to the GetOneTaiyaku call below,
    // so no other search may come between them.
    const int found = NTaiyakuMultiDB::HasSameData(id, pair.original, pair.translated);
    if (found < 0) {
        SetMessage(12);
        return -1;
    }
    if (found > 0) {
        Taiyaku* same = db->GetOneTaiyaku();
        if (same == nullptr) {
            SetMessage(12);
            return -1;
        }
        if (checkSame) {
            const Taiyaku::Translated* t = same->GetTranslated(0);
            SetMessage(19);
            if (t != nullptr) {
                const std::tm d = LocalTimeOfTMDate(static_cast<std::uint32_t>(t->GetDate()));
                message += format(kRegisteredInfo, d.tm_year + 1900, d.tm_mon + 1, d.tm_mday,
                                  d.tm_hour, d.tm_min, d.tm_sec);
                // Person, file name and comment follow the date, and the last letter is H when the
                // info value is not 0, else M. The caller can show the message as the question
                // whether to overwrite.
                message += std::string(t->GetPerson()) + " : " + t->GetFilename() + " : " +
                           t->GetComment() + " : " + (t->GetInfo() ? "H" : "M");
            }
            Taiyaku::Dispose(same);
            return 0;
        }
        // The overwrite: every stored translation of the pair goes first.
        for (int i = 0; i < same->GetNTranslateds(); ++i) {
            // Removal works on IDs of single translations, so the group is needed until the loop
            // is through.
            if (db->Remove(same->GetTranslated(i)->GetID()) < 0) {
                Taiyaku::Dispose(same);
                SetMessage(17);
                return -1;
            }
        }
        Taiyaku::Dispose(same);
    }
    if (db->Enter(pair) < 0) {
        SetMessage(12);
        return -1;
    }
    SetMessage(20);
    return 1;
}

// Opens deletion on the register database. With a hit it also reports whether the pair is stored
// there (the result of HasSameData); without one it returns 0. EndDeleteTaiyaku closes what this
// opens.
int NTMMgr::BeginDeleteTaiyaku(const TaiyakuInfo* hit) {
    Lock lock(*this);
    if (!lock) return kBusy;
    int result = ReopenRegDBLocked(registIndex, 1, true);
    if (result < 0) return result;
    // Must follow the reopening, which clears the flag.
    deleteAllowed = true;
    if (hit == nullptr) return 0;
    const bool ej = direction_ == TMDirection::EJ;
    const int first = ej ? 1 : 2;
    // HasSameData gets the pair in the order of the direction, not of the hit. For EJ, a hit with
    // orgLang 2 passes its translation first, as language 1, and its original second, as language
    // 2.
    const std::string& firstText = hit->orgLang == first ? hit->orgSent : hit->traSent;
    const std::string& secondText = hit->orgLang == first ? hit->traSent : hit->orgSent;
    const Sentence a(firstText.c_str(), first, 1), b(secondText.c_str(), ej ? 2 : 1, 1);
    return NTaiyakuMultiDB::HasSameData(dbControl[registIndex].ID, a, b);
}

int NTMMgr::DeleteTaiyaku(const TaiyakuInfo& hit) {
    Lock lock(*this);
    if (!lock) return kBusy;
    // The flag is not used up by a deletion, so several hits can be deleted between one beginning
    // and one end.
    if (!deleteAllowed) {
        SetMessage(25);
        return -1;
    }
    if (!hit.canDelete) {
        SetMessage(26);
        return -1;
    }
    if (registIndex < 0) {
        SetMessage(10);
        return -1;
    }
    // Deletes the one translation with this ID. IDs belong to a database, which is why canDelete
    // is required above: the ID of a hit from elsewhere could name an unrelated entry here.
    if (NTaiyakuMultiDB::Remove(dbControl[registIndex].ID, hit.dataID) < 0) {
        SetMessage(17);
        return -1;
    }
    SetMessage(16);
    return 0;
}

int NTMMgr::EndDeleteTaiyaku() {
    Lock lock(*this);
    if (!lock) return kBusy;
    // Passing false keeps the message of the deletion readable after this call.
    const int result = ReopenRegDBLocked(registIndex, 3, false);
    deleteAllowed = false;
    return result;
}

// ---- tags ---------------------------------------------------------------------------------

bool NTMMgr::IsInTag(const std::string& s, long pos) {
    // True when pos lies inside a tag, from the "$" to the closing ">". In "ab<$n=cd>ef" the
    // positions 3 to 8 are inside; position 2, the "<" itself, is outside, and so is 9. None of
    // the tag bytes can be the second half of a Shift-JIS character, as those start at 0x40.
    if (pos < 0 || static_cast<std::size_t>(pos) > s.size()) return false;
    const std::size_t p = static_cast<std::size_t>(pos);
    const std::size_t a = s.find('>', p);
    const std::size_t b = s.find("<$", p);
    const std::size_t c = s.rfind("<$", p);
    // Needs a ">" ahead, no new "<$" before it, and a "<$" behind. At the "<" itself, b equals pos
    // and so comes before the ">", which is why that position is outside.
    if (a == std::string::npos || (b != std::string::npos && b < a) || c == std::string::npos)
        return false;
    const std::size_t d = s.find('=', c);
    return d != std::string::npos && d <= a;
}

bool NTMMgr::CanSetTag(const std::string& s, long start, long end) {
    if (start < 0 || end < start) return false;
    // Neither end may lie in a tag, and the next line also refuses a range with a whole tag
    // between its ends. In "ab<$n=cd>ef" the range 0 to 1 is allowed, but 0 to 10 is not, as a tag
    // opens at 2.
    if (IsInTag(s, start) || IsInTag(s, end)) return false;
    const std::size_t open = s.find("<$", static_cast<std::size_t>(start));
    return open == std::string::npos || open >= static_cast<std::size_t>(end);
}

int NTMMgr::RemoveTag(std::string& s, long pos, long* newStart, long* newEnd) {
    if (!IsInTag(s, pos)) return -1;
    const std::size_t p = static_cast<std::size_t>(pos);
    const std::size_t a = s.find('>', p);
    const std::size_t c = s.rfind("<$", p);
    const std::size_t d = s.find('=', c);
    // The ">" goes first: it lies behind the opening part, so the offsets c and d still hold for
    // the second erase.
    s.erase(a, 1);
    s.erase(c, d - c + 1);
    if (newStart) *newStart = static_cast<long>(c);
    // The last byte of the freed text, included. For "ab<$n=cd>ef", a is 8, c is 2 and d is 5,
    // which gives 3: the text is now "abcdef" and "cd" stands at 2 to 3.
    if (newEnd) *newEnd = static_cast<long>(a) + static_cast<long>(c) - static_cast<long>(d) - 2;
    return 0;
}

// Puts a tag around the bytes from start to end, with end included, and widens end to cover the
// tag. On refusal the text and both positions stay as they were.
int NTMMgr::SetTag(std::string& s, long& start, long& end, const std::string& name) {
    Lock lock(*this);
    if (!lock) return kBusy;
    if (start < 0 || end < start || static_cast<std::size_t>(end) >= s.size()) {
        SetMessage(11);
        return -1;
    }
    std::string copy = s;
    // The closing part is inserted first, because inserting at start would shift the position of
    // the end.
    copy.insert(static_cast<std::size_t>(end) + 1, ">");
    copy.insert(static_cast<std::size_t>(start), "<$" + name + "=");
    CPattern pattern;
    std::string lastName;
    std::vector<std::string> names;
    const int r = pattern.CheckRegTagsOne(copy, lastName, names);
    // A name used twice is tolerated at this point; other negative codes are refused with their
    // message.
    if (r >= 0 || r == CPattern::kTagNameTwice) {
        s = std::move(copy);
        // The tag adds "<$", the name, "=" and ">", which is the name's length plus 4. Tagging 2
        // to 3 in "abcdef" with "n" gives "ab<$n=cd>ef" and end becomes 8, the position of the
        // ">".
        end += static_cast<long>(name.size()) + 4;
        message.clear();
        return 0;
    }
    message.clear();
    AppendTagCheckError(r);
    return -1;
}

int NTMMgr::SetPhraseTags(std::string& s, const short* phrases, const std::vector<std::string>& names) {
    Lock lock(*this);
    if (!lock) return kBusy;
    CPattern pattern;
    return pattern.SetPhraseTags(s, phrases, names);
}

int NTMMgr::SetPhraseTagsFromOrg(const std::string& org, std::string& tra, const short* orgPhrs,
                                 short* traPhrs, const std::vector<std::string>& names) {
    Lock lock(*this);
    if (!lock) return kBusy;
    CPattern pattern;
    return pattern.SetPhraseTagsFromOrg(org, tra, orgPhrs, traPhrs, names);
}

void NTMMgr::GetTagCheckError(long code) {
    Lock lock(*this);
    if (lock) AppendTagCheckError(code);
}

void NTMMgr::AppendTagCheckError(long code) {
    // Maps -1 to entry 30 and -7 to entry 36; other codes add nothing. The text is appended, so
    // callers that want it alone clear the message first.
    if (code >= -7 && code <= -1) message += nfErrorInfoStr[29 - code];
}

// ---- exchange ---------------------------------------------------------------------------

namespace {
//  から%d組（%d組中）\r
constexpr char kFromCounts[] = "\x20\x82\xA9\x82\xE7%d\x91\x67\x81\x69%d\x91\x67\x92\x86\x81\x6A\x0D";
// ：\r
constexpr char kColon[] = "\x81\x46\x0D";
//  へ%d組\r
constexpr char kToCount[] = "\x20\x82\xD6%d\x91\x67\x0D";
// %d組は書き出せませんでした。\r
constexpr char kSkipped[] = "%d\x91\x67\x82\xCD\x8F\x91\x82\xAB\x8F\x6F\x82\xB9\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81\x42\x0D";
}  // namespace

namespace {
// The direction byte of a translated document of the edition's direction.
int documentDirection(TMDirection direction) { return direction == TMDirection::JE ? 2 : 1; }
}  // namespace

// Enters the pairs of several sources into the register database. A source that cannot be read
// makes the result -1, but the next ones are still tried; a failure of the database itself stops
// the import. `ask` runs while the lock is held, so most calls it makes back into the manager on
// this thread are refused as busy.
int NTMMgr::Import(NFileReader* const* readers, int n, int (*ask)(const char*), int mode,
                   const char* const* names) {
    Lock lock(*this);
    if (!lock) return kBusy;
    if (readers == nullptr || n <= 0) {
        SetMessage(18);
        return -1;
    }
    if (registIndex < 0) {
        SetMessage(10);
        return -1;
    }
    NTaiyakuDB* db = Find(dbControl[registIndex].ID);
    if (db == nullptr) {
        SetMessage(12);
        return -1;
    }
    if (db->SetUpForContinuousEnter() < 0) {
        SetMessage(13);
        return -1;
    }
    // Mode 0 handles stored pairs one by one, modes 1 and 3 replace them without asking, and other
    // values enter without looking. A callback forces mode 0, because only there is it asked.
    if (ask != nullptr || mode == 2) mode = 0;
    message.clear();
    std::error_code ec;
    const auto canonical = [&](const std::string& p) {
        return std::filesystem::weakly_canonical(p, ec).string();
    };
    // Both paths are brought to one form, so another spelling or a link to the register database
    // is still recognised. Importing it into itself is refused, but the remaining sources go on.
    const std::string registFile = canonical(NTaiyakuDB::GetRecordFileFullPath(db->GetDBPath()));
    enum class Answer { Ask, SkipAll, ReplaceAll };
    // Lives outside the loop over the sources, so an answer for all pairs also covers the files
    // that follow.
    Answer standing = Answer::Ask;
    int result = 0;
    bool stop = false;
    for (int i = 0; i < n && !stop; ++i) {
        NFileReader* reader = readers[i];
        if (names && names[i]) message += names[i];
        if (reader == nullptr) continue;
        reader->SetDirection(documentDirection(direction_));
        if (reader->GetKind() == 1 && canonical(reader->GetDatabaseFile()) == registFile) {
            message += kColon;
            message += nfErrorInfoStr[14];
            message += "\r";
            result = -1;
            continue;
        }
        if (reader->BeginReading() < 0) {
            message += kColon;
            message += reader->GetInfo();
            message += "\r";
            reader->EndReading();
            result = -1;
            continue;
        }
        int read = 0, entered = 0;
        ntaiyaku::TaiyakuInput pair;
        for (;;) {
            const int got = reader->GetNextPair(pair);
            if (got == 0) break;
            if (got < 0) {
                // A reader that fails mid-file is an error, not the end.
                message += kColon;
                message += reader->GetInfo();
                message += "\r";
                result = -1;
                break;
            }
            // Counts each pair delivered, including those passed over below. With 10 read and 3
            // passed over, the message shows 7 and 10.
            ++read;
            // The limits are in bytes: a text of 1024 is taken, one of 1025 is passed over. Such
            // pairs do not make the import fail.
            if (IsStringEmpty(pair.original.text.c_str()) || IsStringEmpty(pair.translated.text.c_str()) ||
                pair.original.text.size() > 1024 || pair.translated.text.size() > 1024 ||
                pair.person.size() > 255 || pair.filename.size() > 255 || pair.comment.size() > 255)
                continue;
            CPattern pattern;
            if (pattern.CheckRegTags(pair.original.text.c_str(), pair.translated.text.c_str()) < 0)
                continue;
            bool replace = false;
            if (mode == 1 || mode == 3) {
                replace = true;
            } else if (mode == 0) {
                const int same = db->HasSameData(pair.original, pair.translated);
                if (same < 0) {
                    result = -1;
                    stop = true;
                    break;
                }
                if (same > 0) {
                    // Without a callback a pair that is already stored is left as it is.
                    if (ask == nullptr || standing == Answer::SkipAll) continue;
                    if (standing == Answer::ReplaceAll) {
                        replace = true;
                    } else {
                        const std::string question = pair.original.text + "\r" + pair.translated.text;
                        // 0 skips this pair and later repeats, 1 replaces this and later ones, 2
                        // skips and 3 replaces this one only. `continue` goes on with the next
                        // pair of the source, while `break` only leaves the switch and so leads on
                        // to entering the pair.
                        switch (ask(question.c_str())) {
                        case 0: standing = Answer::SkipAll; continue;
                        case 1: standing = Answer::ReplaceAll; replace = true; break;
                        case 2: continue;
                        case 3: replace = true; break;
                        default: break;  // entered beside the stored pair
                        }
                    }
                }
            }
            // Asked again even after the check above: modes 1 and 3 come here without one, and it
            // is this call that provides the group for GetOneTaiyaku.
            if (replace && db->HasSameData(pair.original, pair.translated) > 0) {
                Taiyaku* same = db->GetOneTaiyaku();
                bool removed = same != nullptr;
                for (int k = 0; same && k < same->GetNTranslateds() && removed; ++k)
                    removed = db->Remove(same->GetTranslated(k)->GetID()) >= 0;
                Taiyaku::Dispose(same);
                if (!removed) {
                    SetMessage(21);
                    result = -1;
                    stop = true;
                    break;
                }
            }
            if (db->Enter(pair) < 0) {
                result = -1;
                stop = true;
                break;
            }
            ++entered;
        }
        // Reached after the normal end and after each break, so a source that was opened is closed
        // and its counts are reported even when it failed halfway.
        reader->EndReading();
        message += format(kFromCounts, entered, read);
    }
    // Ends what SetUpForContinuousEnter began. Later failures leave the loops instead of
    // returning, so that this line is reached.
    db->EndOfContinuousEnter();
    message += nfErrorInfoStr[result < 0 ? 21 : 22];
    return result;
}

// Copies pairs from one file to another without using the open databases. The result starts as -1
// and turns 0 only when the reader reports its end, so a failed start, read or write needs no code
// of its own.
int NTMMgr::Convert(const char* src, int srcKind, const char* dst, int dstKind,
                    unsigned long creator) {
    Lock lock(*this);
    if (!lock) return kBusy;
    NFileReader reader;
    reader.SetDirection(documentDirection(direction_));
    NFileWriter writer;
    int result = -1;
    if (reader.SetSrcFile(src, "", srcKind, "", "", 0, 1) == 0 &&
        writer.SetSrcFile(dst, dstKind, creator) == 0) {
        // Carries the description of the source over to the new file.
        char description[64] = "";
        if (reader.BeginReading(description, sizeof description) == 0 &&
            writer.BeginWriting(description) == 0) {
            ntaiyaku::TaiyakuInput pair;
            for (;;) {
                const int got = reader.GetNextPair(pair);
                if (got <= 0) {
                    result = got == 0 ? 0 : -1;
                    break;
                }
                if (writer.WriteTaiyaku(pair) < 0) break;
            }
            // Also called after a failed write, and its own failure turns a good result into -1.
            if (writer.EndWriting() < 0) result = -1;
        }
        reader.EndReading();
    }
    SetMessage(result == 0 ? 24 : 21);
    // The number of pairs left out is put in front of the final message, and does not change the
    // result.
    if (writer.GetSkipped() > 0) message = format(kSkipped, writer.GetSkipped()) + message;
    return result;
}

// Writes the whole register database to one file, group by group.
int NTMMgr::Export(const char* path, int kind) {
    Lock lock(*this);
    if (!lock) return kBusy;
    if (registIndex < 0) {
        SetMessage(10);
        return -1;
    }
    NFileWriter writer;
    if (writer.SetSrcFile(path, kind, kTextCreator) < 0) {
        message = writer.GetInfo();
        return -1;
    }
    NTaiyakuDB* db = Find(dbControl[registIndex].ID);
    if (db == nullptr) {
        SetMessage(12);
        return -1;
    }
    if (db->SetUpForEachTaiyaku() < 0) {
        SetMessage(15);
        return -1;
    }
    NTaiyakuDB::HeaderInfo header;
    db->GetHeaderInfo(&header);
    if (writer.BeginWriting(header.name) < 0) {
        message = writer.GetInfo();
        message += nfErrorInfoStr[21];
        return -1;
    }
    int written = 0, last = 0;
    // Each group belongs to this loop and is disposed of before the result is judged, so leaving
    // the loop loses nothing.
    while (Taiyaku* group = db->GetEachTaiyaku()) {
        last = writer.WriteTaiyaku(group);
        Taiyaku::Dispose(group);
        if (last < 0) break;
        written += last;
    }
    // The walk ends with null both at the end and on an error, so the error has to be asked for;
    // otherwise a broken database would pass as a short one.
    const bool walkFailed = db->GetWalkError() < 0;
    // EndWriting stands first in the condition so that it runs in any case, also when a write or
    // the walk has failed.
    if (writer.EndWriting() < 0 || last < 0 || walkFailed) {
        message = writer.GetInfo();
        message += nfErrorInfoStr[21];
        return -1;
    }
    message = writer.GetFileName() + format(kToCount, written);
    if (writer.GetSkipped() > 0) message += format(kSkipped, writer.GetSkipped());
    message += nfErrorInfoStr[23];
    return last;
}
