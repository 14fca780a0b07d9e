#pragma once
// What the pair editor uses of user-dictionary registration and look-up: the registration
// notification and the look-up object of the dictionary pane.
//
//   auto search = CDicSerch::make(document.tranManager());   // may be null
//   auto buffer = std::make_unique<char[]>(CDicSerch::kBufferSize);
//   search->Init(buffer.get());
//   search->DicSerch(buffer.get(), sjisWord);          // a NUL-terminated Shift-JIS text
//   QString text = sjis2unicode(TUDicResultText(buffer.get(), CDicSerch::kBufferSize));
//
// Without an installed maker the look-up answers the explanatory text "DicSearchUnsupported"
// of table "DicSearch". CDicSerchEngine::install() (library wb_dicsearch, which links the
// engine) makes it go through the engine's dictionary reference (user dictionaries of the
// document's list, then the system dictionary). The result never fills the last byte of the
// buffer: it always ends in a NUL. The texts are Shift-JIS: the window and the pane read them
// with TUDicResultText and sjis2unicode.
//
// Thread safety: main thread only (the engine call takes the engine lock itself).

#include <QByteArray>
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
    // Looks the Shift-JIS word up and leaves a NUL-terminated Shift-JIS text in the buffer: the
    // reference text (0), or a message (1 when it says there is nothing to show).
    virtual int DicSerch(char* buffer, const char* word) = 0;

    // The document's translation manager (may be null).
    using Maker = std::function<std::unique_ptr<CDicSerch>(TRDocumentTranManager*)>;
    // The installed maker's object, else one that only explains that no look-up exists.
    static std::unique_ptr<CDicSerch> make(TRDocumentTranManager* manager);
    // Empty restores the explaining stand-in.
    static void setMaker(Maker maker);
    // Writes the explanatory text into the buffer.
    static void explainUnsupported(char* buffer);
    // Writes the text of a key of table "DicSearch" into the buffer, as Shift-JIS.
    static void writeMessage(char* buffer, const char* key);
};

// The engine look-up: the dictionary reference of the manager's client (user dictionaries and
// the system dictionary). Texts of table "DicSearch" otherwise: "Please set" (1) for no word
// or one with half-width katakana in its first 512 bytes, without asking the engine; "No word"
// (1) when the engine knows no entry (-4016); "result" (0) for another engine error; an engine
// without a dictionary reference (-20), or no manager: "DicSearchUnsupported" (1).
// The text up to the first NUL of a look-up result, never reading past `size` bytes.
QByteArray TUDicResultText(const char* buffer, std::size_t size);

class CDicSerchEngine : public CDicSerch {
public:
    using Refer = std::function<int(const char* word, uint32_t* size, unsigned char* result)>;
    explicit CDicSerchEngine(TRTranManager* manager);
    // Tests: a scripted reference call.
    explicit CDicSerchEngine(Refer refer) : refer_(std::move(refer)) {}
    int DicSerch(char* buffer, const char* word) override;
    // Installs the maker of engine look-ups over the document's engine translation manager.
    static void install();

private:
    Refer refer_;
};
