#pragma once
// Shift-JIS helpers of the parser: a lead byte (0x81-0x9F, 0xE0-0xFC) followed by a non-zero
// byte is one two-byte character; any other byte is a one-byte character.

namespace sjis {

// A one-byte character that is C-locale white space, or the ideographic space 0x81 0x40.
bool isWhitespace(const char* position);
// Changes the one-byte characters of text in place, stepping over two-byte ones.
char* toLower(char* text);
char* toUpper(char* text);
// The first byte of the character that ends just before position; null when position is not
// after start or no character ends exactly there.
const char* prev(const char* position, const char* start);
// The first character at or after position that is not white space (maybe the NUL); null for
// null.
const char* skipWhitespace(const char* position);
// From the character at position backwards, the first that is not white space; null when
// either pointer is null or everything down to start is white space.
const char* skipWhitespaceRev(const char* position, const char* start);
// Where the trailing white space of text begins: null when text is null, empty or ends in no
// white space; text itself when all of it is white space.
const char* trimRight(const char* text);

}  // namespace sjis
