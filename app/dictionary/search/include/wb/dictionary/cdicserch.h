#pragma once
// What the pair editor uses of user-dictionary registration and look-up: the registration
// notification and the look-up object of the dictionary pane.
//
//   auto search = CDicSerch::make(document.tranManager());   // may be null
//   auto buffer = std::make_unique<char[]>(CDicSerch::kBufferSize);
//   search->Init(buffer.get());
//   search->DicSerch(buffer.get(), sjisWord);          // a NUL-terminated Shift-JIS text, or ""
//
// Without an installed maker the look-up answers the explanatory text "DicSearchUnsupported"
// of table "DicSearch". CDicSerchEngine::install() (library wb_dicsearch, which links the
// engine) makes it go through the engine's dictionary reference (user dictionaries of the
// document's list, then the system dictionary). The result never fills the last byte of the
// buffer: it always ends in a NUL.
//
// Thread safety: main thread only (the engine call takes the engine lock itself).

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

class TRDocumentTranManager;
class TRTranManager;

// Posted with the object {"TRWord": headword, "TRHinshi": part-of-speech index}: the
// application opens the registration dialog prefilled with them.
inline constexpr char kTRDicRegNotification[] = "TRDicRegNotification";
inline constexpr char kTRDicRegWordKey[] = "TRWord";
inline constexpr char kTRDicRegHinshiKey[] = "TRHinshi";

class CDicSerch {
public:
    // The caller's result buffer is this many bytes.
    static constexpr std::size_t kBufferSize = 65536;

    virtual ~CDicSerch() = default;
    // Clears the result buffer.
    virtual void Init(char* buffer);
    // Looks the Shift-JIS word up and leaves a NUL-terminated Shift-JIS text in the buffer; an
    // empty text when nothing was found.
    virtual void DicSerch(char* buffer, const char* word) = 0;

    // The document's translation manager (may be null).
    using Maker = std::function<std::unique_ptr<CDicSerch>(TRDocumentTranManager*)>;
    // The installed maker's object, else one that only explains that no look-up exists.
    static std::unique_ptr<CDicSerch> make(TRDocumentTranManager* manager);
    // Empty restores the explaining stand-in.
    static void setMaker(Maker maker);
    // Writes the explanatory text into the buffer.
    static void explainUnsupported(char* buffer);
};

// The engine look-up: the dictionary reference of the manager's client (user dictionaries and
// the system dictionary). Nothing found or an error: an empty text. An engine without a
// dictionary reference (-20), or no manager: the explanatory text "DicSearchUnsupported" of
// table "DicSearch".
class CDicSerchEngine : public CDicSerch {
public:
    using Refer = std::function<int(const char* word, uint32_t* size, unsigned char* result)>;
    explicit CDicSerchEngine(TRTranManager* manager);
    // Tests: a scripted reference call.
    explicit CDicSerchEngine(Refer refer) : refer_(std::move(refer)) {}
    void DicSerch(char* buffer, const char* word) override;
    // Installs the maker of engine look-ups over the document's engine translation manager.
    static void install();

private:
    Refer refer_;
};
