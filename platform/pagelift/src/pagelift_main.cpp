// The helper program "Pagelift": `Pagelift <file>` writes the UTF-8 text of the PDF file to
// standard output and exits 0; when the file cannot be read, it writes the reason instead and
// exits 1; a wrong command line exits 2. TRPagelift runs it as a child.
#include <cstdio>
#include <string>

#include "wb/pagelift.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: Pagelift <PDF file>\n", stderr);
        return 2;
    }
    std::string error;
    const std::optional<std::string> text = wb::pagelift::textOfPdfFile(argv[1], &error);
    const std::string& out = text ? *text : error;
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return 3;
    return text ? 0 : 1;
}
