// The Services channel's messages from another process: any bytes, cut where the first byte
// says (as reads arrive); every message read goes back out and in again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "wb/app/trservice_channel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const qsizetype step = data[0] % 16 + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    wb::TRServiceFrameReader reader;
    QStringList messages;
    for (qsizetype at = 0; at < bytes.size() && reader.feed(bytes.mid(at, step)); at += step)
        messages += reader.takeMessages();
    messages += reader.takeMessages();
    for (const QString& message : messages) {
        wb::TRServiceFrameReader again;
        if (!again.feed(wb::TRServiceFrame(message)) || again.takeMessages() != QStringList{message})
            std::abort();
    }
    return 0;
}
