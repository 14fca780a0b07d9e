#pragma once
// The record decoders: a UdRecord printed back as registration source (headword, pattern and
// translation lines) or as one line per translation. Output goes into growable strings; the
// C functions copy it into the caller's buffer and answer -1002 when it does not fit.

#include <cstdio>
#include <string>

#include "wb/dicje/ud.h"

extern "C" {

// 0 none, else the quote character a text needs.
int is_need_quote(const char* text);
// 1, -1 for an entry, pattern or translation that does not exist, -1002 for too little room.
int ud_decode_pos(const UdRecord* rec, int entry, char* out, int size);
int ud_decode_patt(const UdRecord* rec, int entry, int pattern, char* out, int size);
int ud_decode_yaku(const UdRecord* rec, int entry, int pattern, int translation, char* out, int size);
int ud_decode_all(const UdRecord* rec);
typedef int (*DeconePrinter)(FILE* fp, ...);
// 0 one-line source (default), 1 tab-separated, 2 comma-separated table; the table printer.
DeconePrinter set_decone_output_type(int type);
// One line per translation; the number of lines. A line whose words cannot be quoted (both
// quote characters) is left out.
int decone(const UdRecord* rec, FILE* fp);
int decone_buffer(const UdRecord* rec, char* buffer, int size);

}  // extern "C"

namespace wb::dicje {
std::string decodePos(const UdRecord* rec, int entry);
std::string decodePatt(const UdRecord* rec, int entry, int pattern);
// false when the pattern or translation does not exist.
bool decodeYaku(const UdRecord* rec, int entry, int pattern, int translation, std::string& out);
// The one-line parts; false when a word cannot be quoted.
bool decodePosForDecone(const UdRecord* rec, int entry, std::string& out);
std::string decodePattForDecone(const UdRecord* rec, int entry, int pattern);
bool decodeYakuForDecone(const UdRecord* rec, int entry, int pattern, int translation, std::string& out);
std::string decodeSlashCode(int code);
std::string convShortList(const UdRecord* rec, const UdList& list);
}  // namespace wb::dicje
