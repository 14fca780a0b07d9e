// Batch translation end to end: the real segmenter and the real engine translate two text
// files into translation documents and texts that open again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "../../document/tests/document_engine_fixture.h"
#include "wb/app/trdocument_controller.h"
#include "wb/app/trserial_trans.h"
#include "wb/text_decoding.h"
#include "wb/tudocument_file.h"

namespace {

// Uses the fixture with the real engine, so this test covers the whole path from source file to
// output files.
class SerialTransEngineTest : public RealEngineDocumentTest {};

TEST_F(SerialTransEngineTest, TwoTextFilesBecomeDocumentsAndTexts) {
    QTemporaryDir dir;
    const QStringList texts = {
        QStringLiteral("This is a pen. The program reads the file.\n"),
        QStringLiteral("Please save your work before you close the window.\n"),
    };
    TRDocumentController controller;
    TRSerialTrans batch(controller);
    // Scales the run's pauses down to zero, so only the translation itself takes time.
    batch.setDelayScale(0);
    for (int i = 0; i < texts.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("file%1.txt").arg(i));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texts[i].toUtf8());
        // Closing flushes the text to disk before the batch looks at the path.
        f.close();
        ASSERT_TRUE(batch.addFilePath(path));
    }
    // 737 asks for both outputs, the translation document and the plain text.
    batch.setGenerateFileTypeByTag(737);
    batch.translateAll();
    QElapsedTimer clock;
    clock.start();
    // The run advances through the event loop, so events have to be pumped here. The limit of 60
    // seconds turns a hang into a failed check.
    while (batch.isRunning() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_FALSE(batch.isRunning());

    for (const TRSerialTransRecord& r : batch.files()) {
        SCOPED_TRACE(r.source.toStdString());
        // The output paths below mean something only for a finished file, so anything else ends
        // the test with the record's own message.
        ASSERT_EQ(r.status, kTRSTFinished) << r.message.toStdString();
        QFile document(r.translateFilePath);
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        TUDocument& back = newDocument();
        // Loading the document into a new one proves that the file can be opened again, not merely
        // that it was written.
        ASSERT_TRUE(loadTranslationFileData(back, document.readAll()));
        ASSERT_GE(back.pairsOfGrid().size(), 1);
        for (const auto& p : back.pairsOfGrid()) {
            EXPECT_FALSE(p->tranString().isEmpty()) << p->origString().toStdString();
            EXPECT_TRUE(p->translated());
        }
        QFile text(r.translateTextFilePath);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        // Strict decoding returns nothing when the bytes are not valid UTF-8.
        const std::optional<QString> decoded = decodeStrict(text.readAll(), "UTF-8");
        ASSERT_TRUE(decoded);
        // The engine's exact wording is not pinned: an ideographic full stop (U+3002) or more than
        // four characters is enough.
        EXPECT_TRUE(decoded->contains(QChar(0x3002)) || decoded->size() > 4)
            << decoded->toStdString();
    }
}

}  // namespace
