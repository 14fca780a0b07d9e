// The server's frame reader and dispatcher over bytes from a client: frames are cut from the
// input and handed in turn to two clients of a recording engine (the first byte of each frame
// picks the client). Nothing may crash, read or write out of bounds.
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "wb/engine_server/dispatcher.h"
#include "wb/engine_server/wire.h"
#include "wb/testsupport/recording_transrv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wb::testsupport::RecordingTranSrv engine;
    wb::engine_server::Dispatcher d(engine, [](const QString&) {});
    int ids[2] = {d.newClient(), d.newClient()};
    wb::engine_server::FrameReader frames;
    frames.append(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QByteArray frame;
    while (frames.next(&frame) == wb::engine_server::FrameReader::State::Frame) {
        if (frame.isEmpty()) continue;
        const int which = uint8_t(frame[0]) & 1;
        const auto r = d.handle(ids[which], frame.mid(1));
        if (r.outcome == wb::engine_server::Dispatcher::Outcome::Refuse) {
            d.dropClient(ids[which]);
            ids[which] = d.newClient();
        }
    }
    return 0;
}
