#pragma once
// Registering pairs into the writable user memory: the registration details the preferences
// give ("TRRegistInfo"), the date text of the registration sheet, and one pair written through
// a manager of its own (never the window's shared one), with its alerts.
//
// Main thread (the functions that alert); the date functions on any thread.

#include <QString>
#include <functional>
#include <optional>

#include "wb/edition.h"

class NTMMgr;
class TRPreference;

namespace wb::tmwindow {

// ---- The date text "YYYY/MM/DD hh:mm:ss" (19 characters; more are ignored) ----
// Whether the text names a date from 1900 on with fields in range and a local time of 0 or
// more. Numbers read as integers of their characters (leading spaces skipped, up to the first
// non-digit); a day past the month's end is normalised (30 February is 1 March).
bool strDate2timetCheck(const QString& text);
// The local time of the six fields, daylight saving decided by the system; -1 when it cannot
// be converted. Unchecked: strDate2timetCheck first.
long strDate2timet(const QString& text);
// The text of a time value in local time, and of now.
QString dateText(long time);
QString currentDateText();

// The user's full name: the first field of the account's description, else the login.
QString userFullName();

// The registration details the preferences give.
struct TMRegistInfo {
    QString dbName;      // the write memory's name (shown only)
    QString makePerson;  // translator
    QString docName;
    QString comment;
    long date = 0;
};
// The details, or nullopt without preferences or without a writable user memory (then the
// alert "Regist Title" / "Writable user memory error"). `clientTitle`: the title of the client
// editor's window, null without a client. A fixed date that is not a valid date text gives now.
// The memory's name comes from `dbName` (its header; GetDBName, which opens the memory, by
// default), else from the preferences.
using TMDataBaseNameReader = std::function<std::optional<QString>(const QString& path)>;
std::optional<TMRegistInfo> getNeedRegistinfo(const TRPreference* pref,
                                              const std::optional<QString>& clientTitle,
                                              const TMDataBaseNameReader& dbName = {});

// The path of the first memory of kind 2 in the preferences; empty without one.
QString getCurrentWriteDBPath(const TRPreference* pref);

// One pair to register.
struct TMRegistPair {
    QString original;
    QString translation;
    QString makePerson;
    QString docName;
    QString comment;
    long date = 0;
    int info = 1;  // 0 machine translation, otherwise human
};
// Registers the pair into the memory at `dbPath` on a manager of its own. With `chkExsistence`
// a pair already stored is named in a question: OK replaces it, Cancel keeps it. With
// `regOkDisp` a success is alerted ("Regist Complete"). Errors alert the library's message.
// Originals are English and translations Japanese in the English-to-Japanese edition, the
// other way round in the Japanese-to-English one. Person, document and comment are cut at a
// character boundary within 1,023 Shift-JIS bytes. Answers whether the pair was written.
bool regist(const QString& dbPath, EditionKind edition, const TMRegistPair& pair,
            bool chkExsistence, bool regOkDisp);

// Runs one library call on a manager whose register database is the memory to write: the
// call's result, or a negative result with `message` set when the manager cannot be set up.
// On a call's negative result `message` is the manager's message.
using TMRegistWriter =
    std::function<int(const std::function<int(NTMMgr&)>& call, QString& message)>;

// `regist` through `write`, which gives an open manager (the program's own, already loaded)
// instead of opening the memory for each pair. Between the question and the overwrite the
// manager is let go.
bool regist(const TMRegistWriter& write, EditionKind edition, const TMRegistPair& pair,
            bool chkExsistence, bool regOkDisp);

}  // namespace wb::tmwindow
