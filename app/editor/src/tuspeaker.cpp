/*
 * Gives the editor one speaking interface whether or not Qt TextToSpeech is built in. The factory
 * hands back a Qt-backed speaker if one can be started and a null speaker otherwise, so it does
 * not return a null pointer.
 */
#include "wb/editor/tuspeaker.h"

#ifdef WB_HAVE_TEXTTOSPEECH
#include <QTextToSpeech>
#endif

namespace wb::editor {

#ifdef WB_HAVE_TEXTTOSPEECH
namespace {
class QtSpeaker : public TUSpeaker {
public:
    QtSpeaker() : speech_(std::make_unique<QTextToSpeech>()) {}
    bool usable() const { return speech_->state() != QTextToSpeech::Error; }
    void speak(const QString& text) override { speech_->say(text); }
    void stop() override { speech_->stop(); }
    bool isSpeaking() const override { return speech_->state() == QTextToSpeech::Speaking; }

private:
    std::unique_ptr<QTextToSpeech> speech_;
};
}  // namespace

std::unique_ptr<TUSpeaker> TUMakeSystemSpeaker() {
    if (QTextToSpeech::availableEngines().isEmpty()) return std::make_unique<TUNullSpeaker>();
    auto speaker = std::make_unique<QtSpeaker>();
    // An engine can be listed and still fail to start; that shows only in the state of a
    // constructed object, hence this second check.
    if (!speaker->usable()) return std::make_unique<TUNullSpeaker>();
    return speaker;
}
#else
// Built without Qt TextToSpeech: nothing is spoken.
std::unique_ptr<TUSpeaker> TUMakeSystemSpeaker() { return std::make_unique<TUNullSpeaker>(); }
#endif

// Each row is followed by a blank line, the last one too: "A" and "B" give "A\n\nB\n\n".
QString TUSpeechText(const QStringList& rowTexts) {
    QString text;
    for (const QString& t : rowTexts) text += t + QStringLiteral("\n\n");
    return text;
}

}  // namespace wb::editor
