#pragma once
// Conversions between the engine's byte positions in Shift-JIS text and the interface's
// character (UTF-16) positions, and between a translation with its phrase table and the
// attributed text the pair shows, one attribute "TRPhraseLevel<n>Key" per marked phrase
// (n = how deeply it is nested, its value the phrase's level).
//
// Texts are NUL-terminated Shift-JIS; positions are converted through the offset map of the
// conversion that decodes the text, so they agree with the text the interface shows.
// Positions that fall inside a character or beyond the text do not convert. Safe on any
// thread.

#include <QList>
#include <QString>

#include "wb/attributed_text.h"
#include "wb/trbuffers.h"

// The character range of a byte range of text. A start or end inside a character or beyond
// the text counts as 0; an end before the start gives length 0.
void textrange_to_nsrange(const char* text, EG_TEXT_RANGE_T range, wb::TextRange* out);

// The phrase table with character positions: start and end (inclusive) of each entry become
// character indexes, the level is copied when the end converts; an entry with a negative
// start or end becomes {0, 0, 0}. The count is copied (at most 32).
void phrase_sjis_to_utf8_ex(const char* text, const TRPhrase* in, TRPhrase* out);
// The same conversion under the name the verify bundle's code uses.
void phrase_sjis_to_utf8(const char* text, const TRPhrase* in, TRPhrase* out);

// The inverse: character positions to byte positions of the Shift-JIS text. An end becomes
// the last byte of its character. Entries that do not convert (a negative position, an end
// before the start, a position inside a character or beyond the text) are left out, the others
// sorted by start (stably); the count read is taken as 0 to 32.
void phrase_utf8_to_sjis(const char* text, const TRPhrase* in, TRPhrase* out);

// The character location and length of a byte range; 0 for a position that does not convert.
void rangeCnv(const char* text, int byteStart, int byteLength, int* location, int* length);
// Each entry converted with rangeCnv: start = location, end = location + length - 1.
void phrase_sjis_to_utf8_ex2(const char* text, const TRPhrase* in, TRPhrase* out);

// "TRPhraseLevel<n>" where n is 1 + the number of ranges in earlier that contain range.
QString phrase_level(const QList<wb::TextRange>& earlier, const wb::TextRange& range);

// The decoded text with one attribute per phrase entry that holds a phrase (start and end
// not negative, start not after end): name phrase_level of the ranges added so far plus
// "Key", value the entry's level. Entries whose positions do not convert are left out.
wb::AttributedText trandata_to_attrstring_ex(const char* text, const TRPhrase* phrase);
// The same, except that an entry whose end does not convert (it lies beyond the text or inside
// a character) runs from its start to the second-to-last character; an entry whose start does
// not convert, or whose range lies outside the text, is still left out.
wb::AttributedText trandata_to_attrstring(const char* text, const TRPhrase* phrase);

// The inverse over the attributes "TRPhraseLevel1Key" to "TRPhraseLevel4Key", read level by
// level until a level no stretch carries: text receives the Shift-JIS form (cut at a
// character boundary to fit a TRText), phrase one entry per stretch of each attribute (byte
// start, byte end inclusive, level = the value as an unsigned 16-bit number), sorted by start
// with outer phrases before the ones inside them, at most 32.
void attrstring_to_trandata(const wb::AttributedText& attributed, TRText text, TRPhrase* phrase);
// The same over the whole text, without the TRText limit: the Shift-JIS bytes followed by one
// NUL, which size() counts. (Phrase entries whose byte positions exceed 16 bits are left out.)
QByteArray attrstring_to_trandata(const wb::AttributedText& attributed, TRPhrase* phrase);
