#pragma once
// Speech of the grid's texts: a Speaker interface over Qt TextToSpeech (a null speaker where
// no engine is available, and in tests), and the text the speak command reads.
//
// Thread safety: main thread only.

#include <QString>
#include <QStringList>
#include <memory>

namespace wb::editor {

class TUSpeaker {
public:
    virtual ~TUSpeaker() = default;
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    virtual bool isSpeaking() const = 0;
};

// Speaks nothing; remembers the last text (tests read it).
class TUNullSpeaker : public TUSpeaker {
public:
    QString lastText;
    bool speaking = false;
    void speak(const QString& text) override {
        lastText = text;
        speaking = true;
    }
    void stop() override { speaking = false; }
    bool isSpeaking() const override { return speaking; }
};

// The system's default voice (Qt TextToSpeech); a null speaker when no engine loads.
std::unique_ptr<TUSpeaker> TUMakeSystemSpeaker();

// The texts of the rows to speak, each followed by two line feeds.
QString TUSpeechText(const QStringList& rowTexts);

}  // namespace wb::editor
