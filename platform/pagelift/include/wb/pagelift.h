#pragma once
// The PDF text filter "Pagelift": the text of a PDF file through poppler-cpp. Poppler runs on
// files from anywhere, so the programs never call this themselves: they run the helper program
// "Pagelift" (src/pagelift_main.cpp) as a child with a time limit and an output cap
// (TRPagelift in app/core/app), so that a file that crashes or hangs poppler costs only the child.
//
// Plain C++ (no Qt). Thread safety: the functions keep no state of their own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace wb::pagelift {

// Pages beyond this are not read: a text document of more pages is not a translation job, and
// a crafted file must not run away. Files larger than kMaxFileSize are refused.
inline constexpr int kMaxPages = 20000;
inline constexpr std::size_t kMaxFileSize = std::size_t(1) << 30;

// The UTF-8 text of every page of the PDF held in `bytes`, in order, pages separated by a form
// feed. nullopt and *error set (an English sentence) when it cannot be read: not a PDF,
// damaged, protected by a password.
std::optional<std::string> textOfPdf(std::string_view bytes, std::string* error);

// The same for the file at `path` (read whole; at most kMaxFileSize bytes).
std::optional<std::string> textOfPdfFile(const std::string& path, std::string* error);

}  // namespace wb::pagelift
