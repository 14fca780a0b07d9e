/*
 * Turns a PDF into UTF-8 text through poppler-cpp. The file variant checks the size, reads the
 * whole file into memory and hands it to the in-memory variant, which does the parsing. Failures
 * at either level come back as an empty optional, with the reason stored if the caller passed a
 * string for it.
 */
#include "wb/pagelift.h"

#include <poppler-document.h>
#include <poppler-page.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace wb::pagelift {
namespace {

void silence(const std::string&, void*) {}

std::nullopt_t failure(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> textOfPdf(std::string_view bytes, std::string* error) {
    poppler::set_debug_error_function(silence, nullptr);
    if (bytes.size() > kMaxFileSize) return failure(error, "The file is too large.");
    // The marker may follow leading bytes, but must lie wholly within the first 1024: offset 1020
    // is the last that passes.
    if (bytes.substr(0, 1024).find("%PDF") == std::string_view::npos)
        return failure(error, "The file is not a PDF document.");
    // Poppler keeps pointing into bytes instead of copying them, so they must outlive doc.
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(bytes.data(), int(bytes.size())));
    if (!doc) return failure(error, "The PDF document cannot be read.");
    if (doc->is_locked()) return failure(error, "The PDF document is protected by a password.");
    std::string text;
    const int pages = std::min(doc->pages(), kMaxPages);
    for (int i = 0; i < pages; ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        if (!page) continue;
        const poppler::byte_array utf8 = page->text().to_utf8();
        // Separates pages by a form feed: pages A and B give "A\fB".
        if (i > 0) text += '\f';
        text.append(utf8.begin(), utf8.end());
    }
    return text;
}

std::optional<std::string> textOfPdfFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return failure(error, std::string("The file cannot be opened: ") + std::strerror(errno));
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg() answers -1 when the stream cannot be positioned.
    if (size < 0) return failure(error, "The file cannot be read.");
    if (std::size_t(size) > kMaxFileSize) return failure(error, "The file is too large.");
    std::string bytes(std::size_t(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return failure(error, "The file cannot be read.");
    return textOfPdf(bytes, error);
}

}  // namespace wb::pagelift
