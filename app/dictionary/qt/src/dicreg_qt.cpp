/*
 * Turns Shift-JIS text and message numbers into alerts, and Qt strings into Shift-JIS bytes. The
 * variadic dialogs format their title with vformat, then pass it through show, which converts it
 * to a QString and hands it to wb::showAlert. DialogMessagef picks the format and the kind of
 * dialog, and SrvErrMessage either builds its own alert for a parse code or falls back to
 * DialogMessagef. The validator measures text with the same converter, whose closing zero byte it
 * has to count.
 */
#include "wb/dictionary/dicreg_qt.h"

#include <cstdarg>
#include <cstdio>

#include "wb/alert.h"
#include "wb/dictionary/text_helpers.h"
#include "wb/edition.h"
#include "wb/string_tables.h"
#include "wb/textconv.h"

namespace {

// Formats in two passes, the first only to learn the length. That pass uses up its va_list, so it
// works on a copy and args stays fresh for the second. For "%s" with "run", n is 3, four bytes are
// reserved for the text and its NUL, and the string is then cut back to 3. A null format or a
// formatting error gives an empty string.
std::string vformat(const char* format, va_list args) {
    if (!format) return {};
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

QString dicReg(const char* key) { return wb::localizedString(QStringLiteral("DicReg"), QString::fromLatin1(key)); }

// Returns the answer of showAlert, which AnswerDialog compares with 0, the position of its OK
// button.
int show(const std::string& title, QStringList buttons) {
    wb::Alert alert;
    alert.message = NSStringWithStdString(title);
    alert.buttons = std::move(buttons);
    return wb::showAlert(alert);
}

}  // namespace

QByteArray SJISString(const QString& text) {
    QByteArray bytes = unicode2sjis(text);
    bytes.append('\0');
    return bytes;
}

std::string StdStringWithNSString(const QString& text) {
    const QByteArray bytes = unicode2sjis(text);
    return std::string(bytes.constData());
}

QString NSStringWithCString(const char* bytes) {
    if (!bytes) return {};
    QString text = sjis2unicode(bytes, static_cast<qsizetype>(std::strlen(bytes)));
    // The replacement is made on the converted text, not on the bytes, because 0x5C can also be
    // the second byte of a double-byte character such as ソ.
    text.replace(QChar(0x5C), QChar(0xA5));
    return text;
}

QString NSStringWithStdString(const std::string& bytes) { return NSStringWithCString(bytes.c_str()); }

void AlertDialog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    show(text, {dicReg("OK")});
}

bool AnswerDialog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    return show(text, {dicReg("OK"), dicReg("Cancel")}) == 0;
}

void ErrorDialog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = vformat(format, args);
    va_end(args);
    // The second of three buttons carries the title; the others are blank.
    show(text, {QString(), dicReg("OK"), QString()});
}

// The chosen format receives exactly one string, so a table text may hold no more than one %s and
// no other conversion that takes an argument. The argument itself is never used as the format, so
// a percent sign in it is shown as it stands.
bool DialogMessagef(int kind, int table, int n, const char* argument) {
    const char* arg = argument ? argument : "";
    std::string format;
    if (table == 0 && wb::Edition::current() == wb::EditionKind::JE) {
        format = "%s";
    } else {
        format = wb::dictionary::messageFormat(table, n);
    }
    switch (kind) {
    case 0:
    case 1:
        AlertDialog(format.c_str(), arg);
        return false;
    case 2:
    case 3:
        return AnswerDialog(format.c_str(), arg);
    default:
        return false;
    }
}

bool DialogMessagef(int kind, int table, int n) { return DialogMessagef(kind, table, n, ""); }

void SrvErrMessage(int code, int kind, int table, int n) {
    // The bound is exclusive: -9999 still goes to the message table, while -10000 and below are
    // handled here.
    if (code < -9999) {
        const char* key = code == -10014   ? "This index word can not be registed."
                          : code == -10015 ? "There in no translated word in the text field."
                                           : "An error occurred.";
        wb::Alert alert;
        alert.message = dicReg(key);
        alert.buttons = {dicReg("OK")};
        wb::showAlert(alert);
        return;
    }
    DialogMessagef(kind, table, n);
}

TRTextLimitFormatter::TRTextLimitFormatter(int limit, QObject* parent)
    : QValidator(parent), length_(limit + 1) {}

TRTextLimitFormatter* TRTextLimitFormatter::textLimitformatterWithLength(int limit, QObject* parent) {
    return new TRTextLimitFormatter(limit, parent);
}

// Never rejects an edit: text that is too long is shortened in place and then accepted. With a
// limit of 4, three double-byte characters take 7 bytes with the closing zero, more than the 5
// allowed, so one is cut and a cursor at 3 moves to 2.
QValidator::State TRTextLimitFormatter::validate(QString& input, int& pos) const {
    // The converter's bytes end in a zero byte, so the limit plus one is what fits.
    if (unicode2sjis(input).size() <= length_) return Acceptable;
    fixup(input);
    if (pos > input.size()) pos = static_cast<int>(input.size());
    return Acceptable;
}

void TRTextLimitFormatter::fixup(QString& input) const {
    while (!input.isEmpty() && unicode2sjis(input).size() > length_) input.chop(1);
}
