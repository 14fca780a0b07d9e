/*
 * Bridges the editors' character offsets and the SJIS byte offsets that the tag functions of
 * NTMMgr take. An edit encodes the text, lets the manager change the bytes and decodes them into a
 * TagEdit with the new text and a caret in characters. Positions outside the text are refused
 * before any conversion, because they are cast to unsigned.
 */
#include "wb/tmwindow/tm_tags.h"

#include <string>

#include "transmem/manager/tm_mgr.h"
#include "wb/textconv.h"
#include "wb/tmwindow/tm_helpers.h"

namespace wb::tmwindow {

namespace {

std::string sjis(const QString& text) { return String2SJIS(text).toStdString(); }
QString fromSjis(const std::string& s, std::size_t length) {
    return sjis2unicode(s.data(), qsizetype(std::min(length, s.size())));
}

}  // namespace

QString nextTagName(const QString& text) {
    // Takes the lowest n for which "<$n" occurs nowhere. The match is on a prefix: a text holding
    // only "<$12" also rules out 1, so the answer is 2.
    for (int n = 1;; ++n)
        if (!text.contains(QStringLiteral("<$%1").arg(n))) return QString::number(n);
}

bool canSetTag(const QString& text, int start, int length) {
    if (start < 0 || length <= 0 || start + length > text.size()) return false;
    const ByteRange bytes = convertCaret(text, uint32_t(start), uint32_t(length));
    return NTMMgr::CanSetTag(sjis(text), long(bytes.location), long(bytes.location + bytes.length));
}

bool isInTag(const QString& text, int position) {
    if (position < 0 || position > text.size()) return false;
    return NTMMgr::IsInTag(sjis(text), long(convertCaret(text, uint32_t(position), 0).location));
}

std::optional<TagEdit> setTag(const QString& text, int start, int length, QString* message) {
    if (start < 0 || length <= 0 || start + length > text.size()) return std::nullopt;
    const ByteRange bytes = convertCaret(text, uint32_t(start), uint32_t(length));
    std::string s = sjis(text);
    long first = long(bytes.location);
    long last = long(bytes.location + bytes.length);
    NTMMgr manager;
    if (manager.SetTag(s, first, last, sjis(nextTagName(text))) != 0) {
        if (message) *message = fromSjis(manager.GetMessage(), std::string::npos);
        return std::nullopt;
    }
    // The caret returns to the start of the selection, already a character offset, so no bytes
    // need converting.
    return TagEdit{fromSjis(s, s.size()), start};
}

std::optional<TagEdit> removeTag(const QString& text, int position) {
    if (position < 0 || position > text.size()) return std::nullopt;
    std::string s = sjis(text);
    long begin = 0;
    long end = 0;
    if (NTMMgr::RemoveTag(s, long(convertCaret(text, uint32_t(position), 0).location), &begin,
                          &end) != 0)
        return std::nullopt;
    // The caret stays 0 if the reported start lies outside the changed text.
    TagEdit edit{fromSjis(s, s.size()), 0};
    // A character offset: the characters the bytes before the tag's start decode to.
    if (begin >= 0 && std::size_t(begin) <= s.size())
        edit.caret = int(fromSjis(s, std::size_t(begin)).size());
    return edit;
}

}  // namespace wb::tmwindow
