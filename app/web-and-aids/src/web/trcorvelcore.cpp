#include "wb/webaids/web/trcorvelcore.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "wb/system_log.h"

namespace wb::webaids::web {
namespace {

// Inline tags that touch (one ends where the next starts) make one phrase: every phrase that
// ended with the first ends with the second.
void joinAdjoiningPhrases(TRPhrase& phrase) {
    const int count = std::clamp<int>(phrase.count, 0, int(kTRPhraseMax));
    for (int i = 1; i < count; ++i) {
        const int16_t previousEnd = phrase.entries[i - 1].end;
        if (phrase.entries[i].start != previousEnd + 1) continue;
        for (int k = 0; k < i; ++k)
            if (phrase.entries[k].end == previousEnd) phrase.entries[k].end = phrase.entries[i].end;
    }
}

}  // namespace

void TRCorvelCore::convertEscapeText(char* text, TRPhrase* phrase) {
    if (!text || !phrase) return;
    struct Reference {
        const char* text;
        unsigned char lead;
        unsigned char trail;
    };
    static const Reference kReferences[] = {
        {"&#8216;", 0x81, 0x65}, {"&lsquo;", 0x81, 0x65}, {"&#8217;", 0x81, 0x66},
        {"&rsquo;", 0x81, 0x66}, {"&#8220;", 0x81, 0x67}, {"&ldquo;", 0x81, 0x67},
        {"&#8221;", 0x81, 0x68}, {"&rdquo;", 0x81, 0x68}};
    const int count = std::clamp<int>(phrase->count, 0, int(kTRPhraseMax));
    for (const Reference& ref : kReferences) {
        const std::size_t refLength = std::strlen(ref.text);
        const auto shrink = int16_t(refLength - 2);
        std::size_t length = strnlen(text, kTRTextSize - 1);
        for (std::size_t pos = 0; length - pos >= refLength && length >= refLength;) {
            if (std::memcmp(text + pos, ref.text, refLength) != 0) {
                ++pos;
                continue;
            }
            text[pos] = char(ref.lead);
            text[pos + 1] = char(ref.trail);
            std::memmove(text + pos + 2, text + pos + refLength, length - pos - refLength + 1);
            length -= std::size_t(shrink);
            for (int k = 0; k < count; ++k) {
                TRPhraseEntry& entry = phrase->entries[k];
                if (entry.start > int(pos)) entry.start = int16_t(entry.start - shrink);
                if (entry.end > int(pos)) entry.end = int16_t(entry.end - shrink);
            }
            pos += 2;
        }
    }
}

long TRCorvelCore::translateSimple(const char* sentence, CorvelOutParam* out,
                                   TRSgmlIntfProtocol* parser) {
    if (!out) return -1;
    out->ok = 0;
    if (!manager_ || !sentence) return -1;
    const std::size_t length = strnlen(sentence, kMaxSentenceLength + 1);
    if (length > kMaxSentenceLength) return -1;

    // The texts are NUL-terminated; the rest of each buffer is never read, so it is not
    // cleared for every sentence (12 KiB a sentence, and the processor's cache with it).
    char orig[kTRTextSize];
    std::memcpy(orig, sentence, length + 1);  // at most 2,048 bytes and its NUL
    TRPhrase origPhrase{};
    TRPhrase tranPhrase{};
    if (out->origPhrase) origPhrase = *out->origPhrase;
    if (out->tranPhrase) tranPhrase = *out->tranPhrase;
    char tran[kTRTextSize];
    char pattern[kTRTextSize];
    tran[0] = pattern[0] = '\0';
    tran[kTRTextSize - 1] = '\0';

    joinAdjoiningPhrases(origPhrase);

    if (useMemory_) {
        convertEscapeText(orig, &origPhrase);
        uint16_t status = 0;
        if (manager_->tmTranslateOrigText(orig, tran, pattern, &origPhrase, &tranPhrase,
                                          &status) < 0) {
            std::memcpy(orig, sentence, length + 1);
            origPhrase = out->origPhrase ? *out->origPhrase : TRPhrase{};
            tranPhrase = out->tranPhrase ? *out->tranPhrase : TRPhrase{};
            tran[0] = '\0';
            pattern[0] = '\0';
        } else {
            wb::systemLog(QStringLiteral("TMDB Matched !!"));
        }
    }

    const int result =
        manager_->translateSimple(orig, pattern, out->hint, tran, &origPhrase, &tranPhrase);
    if (result != 0) return result;

    std::string converted(tran, strnlen(tran, sizeof tran));
    if (parser) parser->ConvertBracket(converted);
    // The record holds 4,095 bytes and its NUL: a longer translation is not cut in the middle
    // of a character or a reference, it is refused.
    if (converted.size() >= sizeof out->text) return result;
    if (out->tranPhrase) *out->tranPhrase = tranPhrase;
    std::memcpy(out->text, converted.c_str(), converted.size() + 1);
    out->ok = 1;
    return result;
}

}  // namespace wb::webaids::web
