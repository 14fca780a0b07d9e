/*
 * Collects what a pair is registered with, writes it to the user's memory, and converts dates
 * between text and seconds. The target is the first numbered preference entry of kind 2;
 * getNeedRegistinfo adds translator, document, comment and date. The regist that takes a path
 * supplies a writer around a manager to the other regist, which encodes the pair as Shift-JIS,
 * calls the writer and asks the user when a checked write returns 0. Date text has fixed positions
 * and local time, shared by the check, the parser and dateText.
 */
#include "wb/tmwindow/tm_registration.h"

#include <pwd.h>
#include <unistd.h>

#include <QDateTime>
#include <ctime>
#include <string>

#include "transmem/manager/tm_mgr.h"
#include "wb/alert.h"
#include "wb/sjis_convert.h"
#include "wb/string_tables.h"
#include "wb/system_log.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"
#include "wb/trpreference.h"

namespace wb::tmwindow {

namespace {

const QString kDataBase = QStringLiteral("TRDataBase");
const QString kRegistInfo = QStringLiteral("TRRegistInfo");

QString localized(const char* key) {
    return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

// The integer of text[from, from + n): leading spaces skipped, up to the first non-digit.
int fieldValue(const QString& text, int from, int n) {
    // A field of a space and a 7 gives 7, 1x gives 1, and a field without digits gives 0. The text
    // must reach to from + n, because nothing here tests its length.
    int i = from;
    const int end = from + n;
    while (i < end && text.at(i) == u' ') ++i;
    int value = 0;
    for (; i < end && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return value;
}

// Reads YYYY/MM/DD hh:mm:ss by position, so the text needs at least 19 characters; both callers
// test that first. std::tm counts years from 1900 and months from 0, which turns 2024/03 into 124
// and 2.
std::tm fields(const QString& text) {
    std::tm t{};
    t.tm_year = fieldValue(text, 0, 4) - 1900;
    t.tm_mon = fieldValue(text, 5, 2) - 1;
    t.tm_mday = fieldValue(text, 8, 2);
    t.tm_hour = fieldValue(text, 11, 2);
    t.tm_min = fieldValue(text, 14, 2);
    t.tm_sec = fieldValue(text, 17, 2);
    t.tm_isdst = -1;  // a summer date is not an hour off
    return t;
}

// Shift-JIS with unconvertible characters replaced, cut at a character boundary.
std::string sjisCut(const QString& text, std::size_t max) {
    const QByteArray bytes = String2SJIS(text);
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    // The limit is in bytes, so a two-byte character that straddles it is dropped whole instead of
    // leaving half of itself at the end.
    return std::string(view.substr(0, wb::text::sjisPrefixLength(view, max)));
}

void alertRegist(const QString& message) {
    Alert alert;
    alert.message = localized("Regist Title");
    alert.informativeText = message;
    alert.buttons = {localized("OK")};
    showAlert(alert);
}

}  // namespace

// Tests the numbers by range and the separators by position, then the converted time. 2024/13/01
// fails on the month; a date in 1950 passes the year range but fails at the end, where its seconds
// are negative. Characters after the 19th are not looked at.
bool strDate2timetCheck(const QString& text) {
    if (text.size() < 19) return false;
    const auto in = [&](int from, int n, int low, int high) {
        const int v = fieldValue(text, from, n);
        return v >= low && v <= high;
    };
    if (!in(0, 4, 1900, 9999) || text.at(4) != u'/') return false;
    if (!in(5, 2, 1, 12) || text.at(7) != u'/') return false;
    if (!in(8, 2, 1, 31) || text.at(10) != u' ') return false;
    if (!in(11, 2, 0, 23) || text.at(13) != u':') return false;
    if (!in(14, 2, 0, 59) || text.at(16) != u':') return false;
    if (!in(17, 2, 0, 59)) return false;
    return strDate2timet(text) >= 0;
}

// Reads the text as local time. Just the length is tested here, so text typed by a user goes
// through strDate2timetCheck first. Minus one stands both for text that is too short and for a
// time mktime cannot express.
long strDate2timet(const QString& text) {
    if (text.size() < 19) return -1;
    std::tm t = fields(text);
    return long(std::mktime(&t));
}

// The counterpart of strDate2timet in the same time zone. Single digits are padded with zeros,
// which keeps the separators at the positions the parser expects.
QString dateText(long time) {
    const std::time_t t = time;
    std::tm local{};
    localtime_r(&t, &local);
    return QString::asprintf("%4d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900,
                             local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                             local.tm_sec);
}

QString currentDateText() { return dateText(long(std::time(nullptr))); }

// Takes the account's gecos text up to the first comma, so Full Name,Room 4 gives Full Name. If
// that is empty the login name is used, and without an account entry the USER variable.
QString userFullName() {
    if (const passwd* pw = getpwuid(getuid())) {
        const QString gecos =
            QString::fromLocal8Bit(pw->pw_gecos ? pw->pw_gecos : "").section(u',', 0, 0);
        if (!gecos.isEmpty()) return gecos;
        if (pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    }
    return qEnvironmentVariable("USER");
}

// Walks the numbered entries from 0 and returns the path of the first one of kind 2. An entry
// without a path ends the list, so entries after a gap are not seen. Null preferences, or no such
// entry, give an empty string.
QString getCurrentWriteDBPath(const TRPreference* pref) {
    if (!pref) return {};
    for (int n = 0;; ++n) {
        const PlistValue path = pref->objectForSection(
            kDataBase, TRPreference::numberedEntry(QStringLiteral("TRDataBaseItemPath"), n));
        if (path.isNull()) return {};
        if (pref->intForSection(kDataBase, TRPreference::numberedEntry(
                                               QStringLiteral("TRDataBaseItemKind"), n)) == 2)
            return path.toString();
    }
}

// Gives no value without preferences or without a writable memory; the second case is also
// reported to the user.
std::optional<TMRegistInfo> getNeedRegistinfo(const TRPreference* pref,
                                              const std::optional<QString>& clientTitle,
                                              const TMDataBaseNameReader& dbName) {
    if (!pref) return std::nullopt;
    // The same search as in getCurrentWriteDBPath, but keeping the number, since path and name are
    // read from that entry below. With kinds 1, 2, 2 it stops at entry 1.
    int entry = -1;
    for (int n = 0; entry < 0; ++n) {
        if (pref->objectForSection(kDataBase, TRPreference::numberedEntry(
                                                  QStringLiteral("TRDataBaseItemPath"), n))
                .isNull())
            break;
        if (pref->intForSection(kDataBase, TRPreference::numberedEntry(
                                               QStringLiteral("TRDataBaseItemKind"), n)) == 2)
            entry = n;
    }
    if (entry < 0) {
        Alert alert;
        alert.message = localized("Regist Title");
        alert.informativeText = localized("Writable user memory error");
        alert.buttons = {localized("OK")};
        showAlert(alert);
        return std::nullopt;
    }
    TMRegistInfo info;
    const QString path = pref->stringForSection(
        kDataBase, TRPreference::numberedEntry(QStringLiteral("TRDataBaseItemPath"), entry));
    // The given reader supplies the name, or GetDBName when there is no reader. If that yields
    // none, the name kept in the preferences is used.
    if (const std::optional<QString> name = dbName ? dbName(path) : GetDBName(path))
        info.dbName = *name;
    else
        info.dbName = pref->stringForSection(
            kDataBase, TRPreference::numberedEntry(QStringLiteral("TRDataBaseItemName"), entry));
    const auto flag = [&](const char* key) {
        return pref->boolForSection(kRegistInfo, QString::fromLatin1(key));
    };
    const auto text = [&](const char* key) {
        return pref->stringForSection(kRegistInfo, QString::fromLatin1(key));
    };
    info.makePerson = flag("TRMakePersonChkBtn") ? userFullName() : text("TRMakePersonEdit");
    // The client's title needs both the checkbox and a title to be there; otherwise the typed
    // document name is taken.
    info.docName = flag("TRDocNameChkBtn") && clientTitle ? *clientTitle : text("TRDocNameEdit");
    info.comment = text("TRCommentEdit");
    // A fixed date that is not a date text (or none) registers now, never a wrong date.
    const QString fixed = text("TRDateEdit");
    const QString date = !flag("TRDateChkBtn") && strDate2timetCheck(fixed) ? fixed
                                                                              : currentDateText();
    info.date = strDate2timet(date);
    return info;
}

// Writes one pair through the writer. A result of 1 is success, 0 from a checked write is put to
// the user as a question, and the rest is shown as an error. Declining the question returns false
// without a further message.
bool regist(const TMRegistWriter& write, EditionKind edition, const TMRegistPair& pair,
            bool chkExsistence, bool regOkDisp) {
    // An edition other than JE is taken as English to Japanese.
    const bool je = edition == EditionKind::JE;
    const int orgLang = je ? ntaiyaku::kJapanese : ntaiyaku::kEnglish;
    const int traLang = je ? ntaiyaku::kEnglish : ntaiyaku::kJapanese;
    ntaiyaku::TaiyakuInput input;
    input.original = ntaiyaku::Sentence(String2SJIS(pair.original).constData(), orgLang, 1);
    input.translated = ntaiyaku::Sentence(String2SJIS(pair.translation).constData(), traLang, 1);
    input.person = sjisCut(pair.makePerson, 1023);
    input.filename = sjisCut(pair.docName, 1023);
    input.comment = sjisCut(pair.comment, 1023);
    input.date = std::int32_t(pair.date);
    input.info = pair.info;

    QString message;
    // The writer lends its manager to the inner call. For a result of 0 or more the message is
    // fetched there, while the manager is at hand; for a negative one, filling in message is left
    // to the writer.
    const auto registTaiyaku = [&](bool check) {
        const int result = write(
            [&](NTMMgr& manager) {
                const int r = manager.RegistTaiyaku(input, check);
                if (r >= 0) message = sjis2unicode(QByteArray::fromStdString(manager.GetMessage()));
                return r;
            },
            message);
        systemLog(QStringLiteral("resultRegistTaiyaku = %1").arg(result));
        return result;
    };
    int result = registTaiyaku(chkExsistence);
    if (result == 0 && chkExsistence) {
        Alert question;
        question.message = localized("Regist Title");
        question.informativeText = message;
        question.buttons = {localized("OK"), localized("Cancel")};
        // Button 0 is OK. The second write leaves the check off, since with it on the same
        // question could come up again.
        if (showAlert(question) != 0) return false;
        result = registTaiyaku(false);
    }
    // A 0 from an unchecked write ends here as well, with the manager's message.
    if (result != 1) {
        alertRegist(message);
        return false;
    }
    if (regOkDisp) alertRegist(localized("Regist Complete"));
    return true;
}

// Opens the memory at the first write, keeps the same manager for a second write after the
// question, and closes it once the other regist has returned, whether it succeeded or not.
bool regist(const QString& dbPath, EditionKind edition, const TMRegistPair& pair,
            bool chkExsistence, bool regOkDisp) {
    NTMMgr manager;
    bool ready = false;
    const TMRegistWriter write = [&](const std::function<int(NTMMgr&)>& call, QString& message) {
        // Serves opening errors and failed calls alike, so that the other regist has a message to
        // show for a negative result.
        const auto fail = [&] {
            message = sjis2unicode(QByteArray::fromStdString(manager.GetMessage()));
            return -1;
        };
        if (!ready) {
            // Held in a local because list points into its bytes while the manager reads them.
            const QByteArray base = databasePathForManager(dbPath);
            const char* list[] = {base.constData()};
            if (manager.SetSearchDB(list, 1) < 0 || manager.SetRegistDB(0) < 0) return fail();
            ready = true;
        }
        const int result = call(manager);
        if (result < 0) return fail();
        return result;
    };
    const bool written = regist(write, edition, pair, chkExsistence, regOkDisp);
    manager.CloseAll();
    return written;
}

}  // namespace wb::tmwindow
