#pragma once
// The page translator's sentence callback: each sentence of a web page goes through the
// translation memory (when asked) and the engine of the document that the page is translated
// for, and comes back in the page translator's per-sentence record.
//
//   auto core = std::make_unique<TRCorvelCore>();
//   core->setTranManager(owner.tranManager());   // for each page
//   TranslateHTML html; html.translator = core.get();
//
// Thread safety: one page-translation thread at a time uses a core; the manager takes the
// engine lock itself.

#include <cstdint>
#include <memory>

#include "wb/corvel.h"

namespace wb::webaids::web {

// What the callback asks of a document's translation manager; Shift-JIS texts of 4,096
// bytes, phrase tables in place.
class TRCorvelTranslator {
public:
    virtual ~TRCorvelTranslator() = default;
    // The translation memory's answer for orig: 0 or more with a pattern in pttn (and maybe a
    // translation in tran), negative when the memory has none.
    virtual int tmTranslateOrigText(const char* orig, char* tran, char* pttn,
                                    TRPhrase* origPhrase, TRPhrase* tranPhrase,
                                    uint16_t* status) = 0;
    // The engine's translation of orig completing pttn (empty: none): 0 done, else its code.
    virtual int translateSimple(const char* orig, const char* pttn, int hint, char* tran,
                                TRPhrase* origPhrase, TRPhrase* tranPhrase) = 0;
};

class TRCorvelCore : public CorvelProtocol {
public:
    // The longest sentence given to the engine, in bytes.
    static constexpr std::size_t kMaxSentenceLength = 2048;

    // Held for the pages translated with it; null: every sentence is refused.
    void setTranManager(std::shared_ptr<TRCorvelTranslator> manager) {
        manager_ = std::move(manager);
    }
    const std::shared_ptr<TRCorvelTranslator>& tranManager() const { return manager_; }
    // Whether sentences go through the translation memory first (a snapshot of the
    // preference, taken when the page starts).
    void setUseTranslationMemory(bool use) { useMemory_ = use; }

    // 0 with out->ok 1 when out->text holds the translation; otherwise out->ok 0 and -1 or
    // the manager's code. A translation that does not fit out->text is refused (ok 0).
    long translateSimple(const char* sentence, CorvelOutParam* out,
                         TRSgmlIntfProtocol* parser) override;

    // Replaces the quotation-mark references (&#8216; &lsquo; &#8217; &rsquo; &#8220; &ldquo;
    // &#8221; &rdquo;) of the NUL-terminated text (a 4,096-byte buffer) by the Shift-JIS marks
    // 0x8165..0x8168; phrase places after each one move 5 bytes back. Nothing with a null
    // pointer.
    static void convertEscapeText(char* text, TRPhrase* phrase);

private:
    std::shared_ptr<TRCorvelTranslator> manager_;
    bool useMemory_ = false;
};

}  // namespace wb::webaids::web
