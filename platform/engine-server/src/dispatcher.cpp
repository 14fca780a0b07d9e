/*
 * Serves several clients from one translation engine, a request frame at a time. handle() decides
 * whether a frame must wait for another client's lock; dispatch() then reads its arguments, calls
 * the engine and builds the answer. A connection has to greet first and register next. A frame
 * that breaks this order or the wire form is refused, while an engine error goes back as an
 * ordinary result code. Since the engine is shared, some settings of each client are kept here and
 * sent to the engine again when the client being served changes. lockOwner_ and lastServed_ hold a
 * client number, 0 meaning nobody.
 */
#include "wb/engine_server/dispatcher.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "wb/engine_server/wire.h"
#include "wb/system_log.h"

namespace wb::engine_server {

namespace {

// A zeroed output buffer of a capacity the client asked for, within the server's limit.
struct Out {
    // The smaller of the two sizes wins: a client asking for 70,000 bytes under a limit of 64,000
    // gets a cap of 64,000 and 64,001 zeroed bytes. The engine must be told cap, not the size of
    // bytes, or the last NUL is no longer spare.
    explicit Out(uint32_t asked, uint32_t limit)
        : cap(std::min(asked, limit)), bytes(std::size_t(cap) + 1, '\0') {}
    uint32_t cap;
    std::vector<char> bytes;  // one more NUL than the capacity, whatever the engine writes
    char* data() { return bytes.data(); }
    unsigned char* udata() { return reinterpret_cast<unsigned char*>(bytes.data()); }
};

// length goes in as the capacity the engine may fill, at most kTRInfoSize. The record lives on the
// heap because its data part alone is 64,000 bytes.
std::unique_ptr<TRInfo> freshInfo(uint32_t asked) {
    auto info = std::make_unique<TRInfo>();
    info->length = std::min<uint32_t>(asked, kTRInfoSize);
    return info;
}

}  // namespace

Dispatcher::Dispatcher(TRTranSrv& engine, Log log) : engine_(engine), log_(std::move(log)) {
    // An empty log is replaced here, so the calls of log_ further down need no test of their own.
    if (!log_) log_ = [](const QString& line) { wb::systemLog(line); };
}

// Numbers come from a rising counter and a dropped client's number is not handed out again. 0 must
// not be given to a client, since lockOwner_ and lastServed_ use it for nobody.
int Dispatcher::newClient() {
    const int id = nextId_++;
    clients_[id] = Client{};
    return id;
}

// Does nothing unless this client holds the lock, so it can be called for a client in any state.
// Both leaving paths use it: unregistering and losing the connection.
void Dispatcher::release(int id) {
    if (lockOwner_ == id) {
        engine_.TS_unlock();
        lockOwner_ = 0;
    }
}

// The lock goes first. If the client were erased while lockOwner_ still named it, the engine
// messages of every other client would wait for a holder that can no longer unlock. lastServed_
// keeps the old number, so the next client served counts as a change.
void Dispatcher::dropClient(int client) {
    release(client);
    clients_.erase(client);
}

// Makes the engine this client's before one of its messages runs. If client 1 sets a mode and
// client 2 is then served, client 1's next engine message first sends client 1's mode, word
// choices and dictionary list again. The results of these repeated calls are not looked at.
void Dispatcher::switchTo(int id, const Client& c) {
    if (lastServed_ == id) return;
    const bool before = lastServed_ != 0;
    lastServed_ = id;
    // The first client ever served has nothing to restore: no other client has come between it and
    // the engine, and its own settings reach the engine as they are made.
    if (!before) return;
    if (c.hasMode) engine_.TS_setmode(id, c.mode.c_str());
    for (const auto& y : c.yakuModes)
        engine_.TS_setYakuMode(y[0].c_str(), y[1].c_str(), y[2].c_str(), y[3].c_str());
    if (c.hasDicts) engine_.TS_setDictName(id, c.dicts.c_str());
    // The cache is cleared on each change of client, and only after that client's remembered
    // settings are back in place.
    engine_.TS_clearCache(id);
}

// A Wait changes nothing in the client's record, so the same frame can be handed in again once the
// lock is free. A connection that has not greeted yet skips the lock test and goes straight to
// dispatch().
Dispatcher::Result Dispatcher::handle(int client, const QByteArray& frame) {
    auto it = clients_.find(client);
    if (it == clients_.end()) return {Outcome::Refuse, {}, "unknown connection"};
    if (lockOwner_ != 0 && lockOwner_ != client && it->second.greeted) {
        // Only the engine's messages wait for its holder; the greeting and the client's
        // registration go through.
        WireReader peek(frame);
        // Only looks at the message number through a reader of its own; dispatch() reads the frame
        // again from the start. Messages 1 to 3 pass, so Init (4) from client 3 waits while client
        // 2 holds the lock. A frame too short to hold a number waits as well and is refused when
        // its turn comes.
        const uint16_t m = peek.u16();
        if (!peek.ok() || m > uint16_t(Message::ClientIDPublisher) ||
            m < uint16_t(Message::RegisterClient))
            return {Outcome::Wait, {}, {}};
    }
    return dispatch(client, it->second, frame);
}

// Each case follows one order: read the arguments in wire order, check them, call the engine,
// write the answer. The order of the in and out calls is the protocol itself, so a change here has
// to be matched in RemoteTranSrv.
Dispatcher::Result Dispatcher::dispatch(int id, Client& c, const QByteArray& frame) {
    WireReader in(frame);
    WireWriter out;
    auto refuse = [](std::string why) { return Result{Outcome::Refuse, {}, std::move(why)}; };

    // The greeting has no message number: it is exactly 6 bytes, the 32-bit magic and the 16-bit
    // version. A shorter or longer frame is refused as no greeting at all before the version is
    // looked at.
    if (!c.greeted) {
        const uint32_t magic = in.u32();
        const uint16_t version = in.u16();
        if (!in.ok() || !in.atEnd() || magic != kProtocolMagic) return refuse("not a greeting");
        if (version != kProtocolVersion)
            return refuse("protocol version " + std::to_string(version));
        c.greeted = true;
        out.i32(0);
        out.u16(kProtocolVersion);
        return {Outcome::Reply, out.bytes(), {}};
    }

    const uint16_t raw = in.u16();
    if (!in.ok()) return refuse(in.error());
    // The message values run without a gap from 1 to Last (43), so this range test is enough for
    // the cast below; 0 and 44 are refused.
    if (raw < uint16_t(Message::RegisterClient) || raw > uint16_t(Message::Last))
        return refuse("unknown message " + std::to_string(raw));
    const auto m = Message(raw);
    // Unregistering clears the flag too, so after it the connection has to register again, under
    // the same number, before anything else is accepted.
    if (!c.registered && m != Message::RegisterClient) return refuse("message before registerClient");

    // Reads the client ID a message carries; it must be the connection's own.
    bool foreignId = false;
    // A wrong ID is only noted here and reading goes on, so that argumentsRead() can report a
    // damaged frame ahead of a foreign ID.
    auto clientId = [&] {
        const int32_t v = in.i32();
        if (in.ok() && v != id) foreignId = true;
        return v;
    };
    // Every argument read and nothing left over; then the engine is this client's.
    auto argumentsRead = [&]() -> std::string {
        // An empty string means the arguments are in order. The reader's error is tested first,
        // because after a failed read neither the remaining bytes nor the ID mean anything.
        if (!in.ok()) return in.error();
        if (!in.atEnd()) return "bytes after the arguments";
        if (foreignId) return "another client's ID";
        return {};
    };
// Returns from dispatch() itself on a bad frame. It belongs after the last read of a case and
// before the first change of state or engine call, so that a refused frame leaves no trace.
#define WB_ARGS_DONE                                   \
    do {                                               \
        const std::string bad = argumentsRead();       \
        if (!bad.empty()) return refuse(bad);          \
    } while (0)
// For the messages that need the engine set up for this client. switchTo() comes after the check,
// so a malformed frame does not make the engine change clients.
#define WB_ENGINE_ARGS_DONE \
    WB_ARGS_DONE;           \
    switchTo(id, c)

    switch (m) {
        case Message::RegisterClient:
            WB_ARGS_DONE;
            c.registered = true;
            log_(QStringLiteral("TranSrv : client %1 registered").arg(id));
            out.i32(0);
            break;
        // Gives up the lock if the client still holds it. The record with its mode, word choices
        // and dictionary list stays until dropClient().
        case Message::UnregisterClient:
            WB_ARGS_DONE;
            release(id);
            c.registered = false;
            log_(QStringLiteral("TranSrv : client %1 unregistered").arg(id));
            out.i32(0);
            break;
        // The answer is the number that later messages must carry as their client ID; clientId()
        // compares it with the connection's own.
        case Message::ClientIDPublisher:
            WB_ARGS_DONE;
            out.i32(id);
            break;
        case Message::Init: {
            const std::string home = in.text(kLongTextMax);
            WB_ARGS_DONE;
            // The engine is initialised once for all clients. A second client naming the same home
            // gets 0 without an engine call, and one naming another home gets an error code but
            // keeps its connection.
            if (initialised_) {
                if (home == home_) {
                    out.i32(0);
                } else {
                    log_(QStringLiteral("TranSrv : TS_init with %1 refused: the engine runs on %2")
                             .arg(QString::fromStdString(home), QString::fromStdString(home_)));
                    out.i32(kTSErrArgument);
                }
                break;
            }
            const int r = engine_.TS_init(home);
            // Only a successful start is remembered, so after a failure the next Init tries the
            // engine again.
            if (r >= 0) {
                initialised_ = true;
                home_ = home;
            }
            out.i32(r);
            break;
        }
        case Message::Lock: {
            clientId();
            WB_ARGS_DONE;
            // Locks are not counted: a holder that locks twice gets 0 the second time, and a
            // single unlock frees the engine. A lock held by someone else does not get this far,
            // as handle() has already answered Wait.
            if (lockOwner_ == id) {
                out.i32(0);
                break;
            }
            const int r = engine_.TS_lock(id);
            if (r >= 0) lockOwner_ = id;
            // The client's settings are restored after the lock is taken, and also when the engine
            // refused it.
            switchTo(id, c);
            out.i32(r);
            break;
        }
        case Message::Unlock:
            WB_ARGS_DONE;
            // Unlocking without holding the lock breaks the protocol and is refused, not answered
            // with an error code.
            if (lockOwner_ != id) return refuse("TS_unlock without TS_lock");
            lockOwner_ = 0;
            out.i32(engine_.TS_unlock());
            break;
        case Message::Version: {
            Out o(in.u32(), kTRTextSize);
            WB_ENGINE_ARGS_DONE;
            // length enters as the capacity and comes back as whatever the engine reports. The
            // whole buffer is then passed on, since buffer() drops the trailing zeros by itself.
            uint32_t length = o.cap;
            out.i32(engine_.TS_version(&length, o.data()));
            out.u32(length);
            out.buffer(o.data(), o.cap);
            break;
        }
        case Message::TranslateSimple:
        case Message::TranslateSimpleInfo: {
            // The second also answers the analysis data of the translation.
            const bool withInfo = m == Message::TranslateSimpleInfo;
            clientId();
            const uint16_t kind = in.u16();
            const std::string orig = in.text(kTRTextSize);
            const std::string pattern = in.text(kTRTextSize);
            // The capacity is read from the frame while the buffer is built, so this line must
            // stay between the texts and the phrases. The two phrases are input and output: the
            // engine may change them and they go back in the answer.
            Out o(in.u32(), kTRTextSize);
            TRPhrase op{}, tp{};
            in.phrase(&op);
            in.phrase(&tp);
            const uint32_t asked = withInfo ? in.u32() : 0;
            WB_ENGINE_ARGS_DONE;
            uint32_t length = o.cap;
            const int translated = engine_.TS_translateSimple(id, kind, orig.c_str(),
                                                              pattern.c_str(), &length, o.data(),
                                                              &op, &tp);
            out.i32(translated);
            out.u32(length);
            out.buffer(o.data(), o.cap);
            out.phrase(op);
            out.phrase(tp);
            if (!withInfo) break;
            // The analysis data of that translation; none after a failed one.
            auto info = freshInfo(asked);
            uint32_t infoLength = info->length;
            TRPhrase a{}, b{};
            // After a failed translation the analysis half repeats its error code and carries an
            // empty record. The fields are still all written, because the client reads the same
            // layout in both cases.
            int described = translated;
            if (translated >= 0) {
                described = engine_.TS_getInfo(id, &infoLength, info.get(), &a, &b);
            } else {
                infoLength = 0;
                info->length = 0;
            }
            out.i32(described);
            out.u32(infoLength);
            out.info(*info);
            out.phrase(a);
            out.phrase(b);
            break;
        }
        case Message::GetInfo: {
            clientId();
            const uint32_t asked = in.u32();
            WB_ENGINE_ARGS_DONE;
            auto info = freshInfo(asked);
            uint32_t length = info->length;
            TRPhrase a{}, b{};
            // The answer has the same field order as the second half of a TranslateSimpleInfo
            // answer, and the client reads both with one piece of code.
            out.i32(engine_.TS_getInfo(id, &length, info.get(), &a, &b));
            out.u32(length);
            out.info(*info);
            out.phrase(a);
            out.phrase(b);
            break;
        }
        case Message::Translate: {
            clientId();
            const int32_t maximum = in.i32();
            const uint16_t kind = in.u16();
            const std::string orig = in.text(kTRTextSize);
            const uint32_t asked = in.u32();
            TRPhrase op{};
            in.phrase(&op);
            WB_ENGINE_ARGS_DONE;
            auto info = freshInfo(asked);
            uint32_t length = info->length;
            int count = 0;
            out.i32(engine_.TS_translate(id, maximum, kind, orig.c_str(), &count, &length,
                                         info.get(), &op));
            out.i32(count);
            out.u32(length);
            out.info(*info);
            out.phrase(op);
            break;
        }
        case Message::SetTran: {
            clientId();
            const int32_t index = in.i32();
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_setTran(id, index));
            break;
        }
        case Message::GetTrnTxt: {
            clientId();
            Out o(in.u32(), kTRTextSize);
            WB_ENGINE_ARGS_DONE;
            uint32_t length = o.cap;
            out.i32(engine_.TS_getTrnTxt(id, &length, o.data()));
            out.u32(length);
            out.buffer(o.data(), o.cap);
            break;
        }
        case Message::SetMode: {
            clientId();
            const std::string mode = in.text(kTRTextSize);
            WB_ENGINE_ARGS_DONE;
            // The mode is stored after switchTo(), so a change of client replays the former mode
            // and the new one follows directly. It is stored whatever the engine answers.
            c.hasMode = true;
            c.mode = mode;
            out.i32(engine_.TS_setmode(id, mode.c_str()));
            break;
        }
        case Message::SetYakuMode: {
            std::array<std::string, 4> y;
            // This message carries no client ID; the connection alone tells whose choice it is. A
            // second choice with the same first two texts overwrites the first in its place, so
            // the list grows only with new pairs.
            for (auto& s : y) s = in.text(kTRTextSize);
            WB_ENGINE_ARGS_DONE;
            // The latest choice per word and part of speech.
            auto same = std::find_if(c.yakuModes.begin(), c.yakuModes.end(), [&](const auto& e) {
                return e[0] == y[0] && e[1] == y[1];
            });
            if (same != c.yakuModes.end()) *same = y;
            else c.yakuModes.push_back(y);
            out.i32(engine_.TS_setYakuMode(y[0].c_str(), y[1].c_str(), y[2].c_str(), y[3].c_str()));
            break;
        }
        case Message::ClearCache:
            clientId();
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_clearCache(id));
            break;
        case Message::SetDictName: {
            clientId();
            const std::string list = in.text(kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            // Kept for switchTo() in the same way as the mode.
            c.hasDicts = true;
            c.dicts = list;
            out.i32(engine_.TS_setDictName(id, list.c_str()));
            break;
        }
        case Message::SetInfo: {
            clientId();
            const std::string orig = in.text(kTRTextSize);
            const std::string tran = in.text(kTRTextSize);
            auto info = std::make_unique<TRInfo>();
            in.info(info.get());
            TRPhrase op{}, tp{};
            in.phrase(&op);
            in.phrase(&tp);
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_setInfo(id, orig.c_str(), tran.c_str(), info->length, info->data,
                                       &op, &tp));
            break;
        }
        case Message::GetEquiv: {
            clientId();
            const int32_t which = in.i32();
            const int32_t position = in.i32();
            const uint32_t asked = in.u32();
            WB_ENGINE_ARGS_DONE;
            TRRangeList ranges{};
            int wordNum = 0;
            // The capacity told to the engine is cut to the size of one TRRangeList, however much
            // was asked for. The list goes back whole, whatever length says.
            uint32_t length = std::min<uint32_t>(asked, sizeof(TRRangeList));
            out.i32(engine_.TS_getEquiv(id, which, position, &wordNum, &length, &ranges));
            out.i32(wordNum);
            out.u32(length);
            out.rangeList(ranges);
            break;
        }
        case Message::GetHinshi: {
            clientId();
            const int32_t wordNum = in.i32();
            Out o(in.u32(), kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            uint32_t length = o.cap;
            int count = 0;
            out.i32(engine_.TS_getHinshi(id, wordNum, &count, &length, o.data()));
            out.i32(count);
            out.u32(length);
            out.buffer(o.data(), o.cap);
            break;
        }
        // Both messages carry an ID and two numbers, so they share the reading and differ only in
        // the engine call.
        case Message::SetHinshi:
        case Message::SetWord: {
            clientId();
            const int32_t a = in.i32();
            const int32_t b = in.i32();
            WB_ENGINE_ARGS_DONE;
            out.i32(m == Message::SetHinshi ? engine_.TS_setHinshi(id, a, b)
                                            : engine_.TS_setWord(id, a, b));
            break;
        }
        case Message::GetWord: {
            clientId();
            const int32_t wordNum = in.i32();
            const uint32_t asked = in.u32();
            const int32_t showAll = in.i32();
            WB_ENGINE_ARGS_DONE;
            auto info = freshInfo(asked);
            uint32_t length = info->length;
            int count = 0;
            out.i32(engine_.TS_getWord(id, wordNum, &count, &length, info.get(), showAll));
            out.i32(count);
            out.u32(length);
            out.info(*info);
            break;
        }
        case Message::CanLearn: {
            clientId();
            WB_ENGINE_ARGS_DONE;
            int flag = 0;
            out.i32(engine_.TS_canLearn(id, &flag));
            out.i32(flag);
            break;
        }
        case Message::SetLearn: {
            clientId();
            const int32_t on = in.i32();
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_setLearn(id, on));
            break;
        }
        case Message::DelLearn: {
            clientId();
            const std::string word = in.text(kTRTextSize);
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_delLearn(id, word.c_str()));
            break;
        }
        case Message::SearchUnreg: {
            clientId();
            const std::string text = in.text(kTRTextSize);
            uint16_t start = in.u16();
            uint16_t length = in.u16();
            WB_ENGINE_ARGS_DONE;
            TRText word{};
            int r = engine_.TS_searchUnreg(id, text.c_str(), &start, &length, word);
            // The last byte is forced to NUL so that strlen() stays inside the array.
            word[kTRTextSize - 1] = '\0';
            // The client reads at most kWordMax bytes with the NUL: 255 characters just fit, while
            // 256 turn into kTSErrTooSmall. With a result of 0 or below an empty word is sent, so
            // the answer keeps its shape.
            if (r > 0 && std::strlen(word) >= kWordMax) r = kTSErrTooSmall;
            out.i32(r);
            out.u16(start);
            out.u16(length);
            out.text(r > 0 ? word : "");
            break;
        }
        case Message::SetDictDesc: {
            const std::string path = in.text(kLongTextMax);
            const std::string desc = in.text(kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_setDictDesc(path.c_str(), desc.c_str()));
            break;
        }
        case Message::GetDictDesc: {
            const std::string path = in.text(kLongTextMax);
            Out o(in.u32(), kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            uint32_t length = o.cap;
            out.i32(engine_.TS_getDictDesc(path.c_str(), &length, o.data()));
            out.u32(length);
            out.buffer(o.data(), o.cap);
            break;
        }
        case Message::GetDicKind: {
            clientId();
            const std::string path = in.text(kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_getDicKind(id, path.c_str()));
            break;
        }
        case Message::ReferDict: {
            const std::string headword = in.text(kTRTextSize);
            const uint32_t asked = in.u32();
            const int32_t referSys = in.i32();
            WB_ENGINE_ARGS_DONE;
            auto info = freshInfo(asked);
            uint32_t size = info->length;
            out.i32(engine_.TS_referDict(headword.c_str(), &size, info.get(), referSys));
            out.u32(size);
            out.info(*info);
            break;
        }
        // The five lookups have the same arguments and answer. The default branch of the inner
        // switch stands for BrowseDict, so a message added to this group needs a branch of its
        // own.
        case Message::GetDict:
        case Message::GetDictTop:
        case Message::GetDictNext:
        case Message::DispSrc:
        case Message::BrowseDict: {
            const std::string key = in.text(kLongTextMax);
            Out o(in.u32(), kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            uint32_t size = o.cap;
            int r = 0;
            switch (m) {
                case Message::GetDict: r = engine_.TS_getDict(key.c_str(), &size, o.udata()); break;
                case Message::GetDictTop: r = engine_.TS_getDictTop(key.c_str(), &size, o.udata()); break;
                case Message::GetDictNext: r = engine_.TS_getDictNext(key.c_str(), &size, o.udata()); break;
                case Message::DispSrc: r = engine_.TS_dispSrc(key.c_str(), &size, o.udata()); break;
                default: r = engine_.TS_browseDict(key.c_str(), &size, o.udata()); break;
            }
            out.i32(r);
            out.u32(size);
            out.buffer(o.data(), o.cap);
            break;
        }
        case Message::SetDict: {
            const std::string dictionary = in.text(kLongTextMax);
            auto info = std::make_unique<TRInfo>();
            in.info(info.get());
            WB_ENGINE_ARGS_DONE;
            int lineNum = 0;
            out.i32(engine_.TS_setDict(dictionary.c_str(), info.get(), &lineNum));
            out.i32(lineNum);
            break;
        }
        case Message::DelDict:
        case Message::CheckSrc:
        case Message::Decompile: {
            const std::string arg = in.text(kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            out.i32(m == Message::DelDict    ? engine_.TS_delDict(arg.c_str())
                    : m == Message::CheckSrc ? engine_.TS_checkSrc(arg.c_str())
                                             : engine_.TS_decompile(arg));
            break;
        }
        case Message::GetDicInfo: {
            WB_ENGINE_ARGS_DONE;
            int16_t info = 0, yaku = 0;
            out.i32(engine_.TS_getDicInfo(&info, &yaku));
            out.i16(info);
            out.i16(yaku);
            break;
        }
        case Message::GetConjList: {
            clientId();
            const std::string string = in.text(kTRTextSize);
            const std::string word = in.text(kTRTextSize);
            const uint32_t asked = in.u32();
            WB_ENGINE_ARGS_DONE;
            auto info = freshInfo(asked);
            uint32_t size = info->length;
            out.i32(engine_.TS_getConjList(id, string.c_str(), word.c_str(), &size, info.get()));
            out.u32(size);
            out.info(*info);
            break;
        }
        case Message::Compile: {
            const std::string source = in.text(kLongTextMax);
            const std::string dictionary = in.text(kLongTextMax);
            WB_ENGINE_ARGS_DONE;
            out.i32(engine_.TS_compile(source, dictionary));
            break;
        }
    }
#undef WB_ENGINE_ARGS_DONE
#undef WB_ARGS_DONE
    // Negative engine results arrive here too: they are part of the answer bytes, and the outcome
    // is still Reply.
    return {Outcome::Reply, out.bytes(), {}};
}

}  // namespace wb::engine_server
