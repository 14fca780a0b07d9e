#pragma once
// The translated-document format of a partner's product ("oxu_" functions): a 192-byte
// little-endian header, sentence records (original, translation, an information block, an
// extension and a tail block) and optional document blocks. The workbench reads such files as a
// source of translation-memory pairs; the writer completes the format. Layout in exchange.md.
//
// Everything read from a file is checked against its buffer and the bytes left; texts must end
// in their NUL, the information block must hold at least 4 bytes and the version be at most 3,
// else the read fails with -2002. A written file goes to a temporary file that replaces the
// target only at oxu_write_close. Functions return 1 (success) or 0 and keep their error code in
// the handle (oxu_error). One handle belongs to one thread at a time.

#include <cstddef>
#include <cstdint>

struct oxu_handle;

// Limits of one sentence record (persistent format: do not change).
inline constexpr std::size_t kOxuFixedPartMax = 8096;
inline constexpr std::size_t kOxuTextMax = 2080;
inline constexpr std::size_t kOxuBlockMax = 64000;
inline constexpr std::size_t kOxuHeaderSize = 192;

oxu_handle* oxu_new();
void oxu_release(oxu_handle* h);
// The direction a file must have to be opened: 1 English to Japanese (the default), 2 Japanese
// to English.
void oxu_set_direction(oxu_handle* h, int direction);
int oxu_error(const oxu_handle* h);

int oxu_open(oxu_handle* h, const char* path);
// Reads the next sentence. Texts go into buffers of the given capacities (counting the NUL);
// a text that does not fit gives -1002 and an empty text. `info` receives the information
// block (infoCapacity bytes at most). Tail and extension blocks go into their buffers when given.
int oxu_read_sentence(oxu_handle* h, unsigned short* flags, char* original,
                      std::size_t originalCapacity, char* translation,
                      std::size_t translationCapacity, unsigned char* info,
                      std::size_t infoCapacity, void* tail, std::size_t tailCapacity,
                      long* tailSize, void* extension, std::size_t extensionCapacity,
                      long* extensionSize);
// Reads size bytes at offset (a negative offset: the current position).
int oxu_read(oxu_handle* h, long offset, long size, void* buffer);
// The block's size after reading it, 0 when it has none, -1 when the read fails or it does not
// fit the capacity. entry: 0 dictionary, 1 option, 2 paragraph, 3 paragraph data.
long oxu_read_toc(oxu_handle* h, int entry, void* buffer, std::size_t capacity);
long oxu_read_dictionary(oxu_handle* h, void* buffer, std::size_t capacity);
long oxu_read_option(oxu_handle* h, void* buffer, std::size_t capacity);
long oxu_read_paragraph(oxu_handle* h, void* buffer, std::size_t capacity);
long oxu_read_paragdata(oxu_handle* h, void* buffer, std::size_t capacity);
long oxu_get_paragraph_size(const oxu_handle* h);
long oxu_get_paragdata_size(const oxu_handle* h);
int oxu_read_htmlinfo(oxu_handle* h, short* value1, short* value2);
int oxu_close(oxu_handle* h);

int oxu_create(oxu_handle* h, const char* path);
int oxu_write_sentence(oxu_handle* h, unsigned short flags, const char* original,
                       const char* translation, const unsigned char* info, const void* tail,
                       std::size_t tailSize, const void* extension, std::size_t extensionSize);
int oxu_write_dictionary(oxu_handle* h, const void* buffer, std::size_t size);
int oxu_write_option(oxu_handle* h, const void* buffer, std::size_t size);
int oxu_write_paragraph(oxu_handle* h, const void* buffer, std::size_t size);
int oxu_write_paragdata(oxu_handle* h, const void* buffer, std::size_t size);
int oxu_write_htmlinfo(oxu_handle* h, int flag, int value1, int value2);
int oxu_write_close(oxu_handle* h);
