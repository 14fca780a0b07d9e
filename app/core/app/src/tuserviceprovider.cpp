/*
 * Translates one string at a time in the shared ghost document and answers through a reply
 * callback. start() loads the string and sets up a repeating zero-interval timer;
 * translationTask() then handles one pair per tick, and the tick after the last pair passes the
 * translation to the output and then to the reply. A request that comes while another runs or
 * waits takes its place after a short delay. timer_ and reprepareTimer_ hold this state: when both
 * are empty, a new request starts at once.
 */
#include "wb/app/tuserviceprovider.h"

#include <QHash>
#include <QTimer>

#include "wb/notification_center.h"
#include "wb/string_tables.h"
#include "wb/trstylemanager.h"
#include "wb/tudocument.h"
#include "wb/tudocument_context.h"
#include "wb/tudocument_divide.h"
#include "wb/tudocument_export.h"

namespace wb {

namespace {

QString text(const char* key) {
    return localizedString(QStringLiteral("Localizable"), QString::fromLatin1(key));
}

// The hint that makes a pair use its own.
constexpr uint16_t kOwnHint = 0xFFFF;

// Owns its QTimers by id. Ids count up from 1, so stopping one that has already fired or been
// stopped finds no entry and does nothing.
class QtServiceTimers : public TUServiceTimers {
public:
    // Deletes the timers at once; their connections go with them, so no callback that captured
    // this can run later.
    ~QtServiceTimers() override { qDeleteAll(timers_); }
    Id start(int intervalMs, bool repeating, std::function<void()> fire) override {
        auto* timer = new QTimer;
        timer->setSingleShot(!repeating);
        timer->setInterval(intervalMs);
        const Id id = ++last_;
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, repeating, fire] {
            // A one-shot timer is done before its work runs (which may start another).
            if (!repeating) stop(id);
            fire();
        });
        timers_.insert(id, timer);
        timer->start();
        return id;
    }
    void stop(Id id) override {
        if (QTimer* timer = timers_.take(id)) {
            timer->stop();
            timer->deleteLater();  // may be stopped from inside its own firing
        }
    }

private:
    QHash<Id, QTimer*> timers_;
    Id last_ = 0;
};

}  // namespace

std::unique_ptr<TUServiceTimers> TUMakeQtServiceTimers() { return std::make_unique<QtServiceTimers>(); }

// Modes -1 and 0 mean English, and 2 to 6 index the table after subtracting 2, so 4 gives Spanish.
// Other modes, 1 included, give an empty string. JE puts Japanese first, otherwise it comes
// second.
QString TRServiceDirectionLine(int editMode, EditionKind edition) {
    static const char* const kLanguages[] = {"French", "German", "Spanish", "Portuguese", "Italian"};
    QString language;
    if (editMode == -1 || editMode == 0) language = text("English");
    else if (editMode >= 2 && editMode <= 6) language = text(kLanguages[editMode - 2]);
    else return QString();
    const QString japanese = text("Japanese");
    // The format's two "%@" in turn (never printf).
    QString format = text("Translation Mode:%@-%@");
    // Numbers the places for QString::arg: "%@-%@" becomes "%1-%2". A third "%@" would stay as it
    // is.
    int place = 1;
    for (qsizetype at = format.indexOf(QLatin1String("%@")); at >= 0 && place <= 2;
         at = format.indexOf(QLatin1String("%@")))
        format.replace(at, 2, QLatin1Char('%') + QString::number(place++));
    return edition == EditionKind::JE ? format.arg(japanese, language) : format.arg(language, japanese);
}

// Timers and output are kept by reference and must outlive the provider, whose destructor still
// uses the timers.
TUServiceProvider::TUServiceProvider(TUServiceTimers& timers, TUServiceOutput& output, Loader loader)
    : timers_(timers), output_(output), loader_(std::move(loader)) {
    if (!loader_) loader_ = [](TUDocument& document, const QString& s) { return loadString(document, s); };
}

TUServiceProvider::~TUServiceProvider() {
    if (timer_) timers_.stop(*timer_);
    if (reprepareTimer_) timers_.stop(*reprepareTimer_);
}

// Only a missing string is refused here; an empty one goes on. A nullopt result means that the
// request was taken, and its outcome comes through the reply.
std::optional<QString> TUServiceProvider::onTranslateAndDisplay(
    const std::optional<QString>& pasteboardString, Reply reply) {
    if (!pasteboardString) {
        const QString error = text("Error: Pasteboard doesn't contain a string.");
        if (reply) reply(false, error);
        return error;
    }
    editMode_ = 0;
    displayResult_ = true;
    prepareTranslation(*pasteboardString, std::move(reply));
    return std::nullopt;
}

void TUServiceProvider::prepareTranslation(const QString& string, Reply reply) {
    if (timer_ || reprepareTimer_) {
        // The newest request wins: the running one (or one still waiting) answers that it was
        // replaced, and this one starts a moment later.
        cancelRunning();
        if (pendingReply_) pendingReply_(false, text("A newer request replaced this one."));
        pendingText_ = string;
        pendingReply_ = std::move(reply);
        // A waiting timer is kept, not restarted, so a stream of requests cannot postpone the
        // start for ever; it picks up whichever text was stored last.
        if (!reprepareTimer_) {
            reprepareTimer_ = timers_.start(kReprepareDelayMs, false, [this] {
                reprepareTimer_.reset();
                Reply r = std::move(pendingReply_);
                pendingReply_ = {};
                start(pendingText_, std::move(r));
            });
        }
        return;
    }
    start(string, std::move(reply));
}

void TUServiceProvider::cancelRunning() {
    if (!timer_) return;
    timers_.stop(*timer_);
    timer_.reset();
    if (reply_) reply_(false, text("A newer request replaced this one."));
    reply_ = {};
}

void TUServiceProvider::start(const QString& string, Reply reply) {
    reply_ = std::move(reply);
    TUDocument& ghost = TUDocument::ghostDocument();
    TUDocument::setForceEditMode(editMode_);
    ghost.initEditMode();
    ghost.clearDocument();
    const bool loaded = loader_(ghost, string);
    // The forced mode is static, so it is lifted right after loading and before the failure check;
    // otherwise a failed load would leave it set for other documents.
    TUDocument::setForceEditMode(-1);
    ghost.styleManager().applyCurrentStyleTemplate();
    ghost.setModeAndDict();
    if (!loaded) {
        // The program keeps running (its documents are the user's): the request fails.
        finish(false, text("The text could not be read for translation."));
        return;
    }
    if (TRDocumentManagerFactory* factory = TUDocumentContext::instance().managerFactory) {
        if (TRDocumentTransMem* memory = factory->transMemController()) {
            NotificationCenter::defaultCenter().post(
                QString::fromLatin1(kTRSetTransMemControllerNotification), memory->notificationObject());
            memory->doSearchKindSetting(false);
            memory->doSearchSetting();
        }
    }
    numOfPairs_ = ghost.pairs().size();
    indexOfPairs_ = 0;
    // Translating one pair per tick lets the event loop run in between. Three pairs take four
    // ticks, the fourth delivering; with no pairs the first tick delivers an empty run.
    timer_ = timers_.start(0, true, [this] { translationTask(); });
}

void TUServiceProvider::translationTask() {
    if (!timer_) return;
    TUDocument& ghost = TUDocument::ghostDocument();
    if (indexOfPairs_ < numOfPairs_) {
        // Pairs are counted with the ignored ones; an index past the displayed ones translates
        // nothing.
        const int code = indexOfPairs_ < ghost.numOfPairs() ? ghost.translate(indexOfPairs_, kOwnHint) : 0;
        if (code != 0) {
            timers_.stop(*timer_);
            timer_.reset();
            // Reported, not dropped: the requester learns which pair failed.
            finish(false, text("Pair %1 could not be translated (error %2).")
                              .arg(indexOfPairs_ + 1)
                              .arg(code));
            return;
        }
        ++indexOfPairs_;
        return;
    }
    // The timer is cleared before the answer goes out, so a reply that sends a new request finds
    // the provider idle.
    timers_.stop(*timer_);
    timer_.reset();
    const QString translation = makeTranText(ghost);
    output_.deliver(translation, editMode_, displayResult_);
    finish(true, translation);
}

// The reply is moved out before it is called: it runs once, and a request made from inside it can
// store its own reply without losing it.
void TUServiceProvider::finish(bool ok, const QString& answer) {
    Reply reply = std::move(reply_);
    reply_ = {};
    if (reply) reply(ok, answer);
}

}  // namespace wb
