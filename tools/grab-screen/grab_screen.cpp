// wb-grab-screen [--wait SECONDS] <out.png>
// Saves the whole screen of $DISPLAY as a PNG and prints its size and how many colours it holds
// (a blank screen has one). With --wait, first waits up to SECONDS for the screen to show
// something other than one colour, then a moment more for painting to finish (and again while
// the screen has gone blank meanwhile). Used by
// tools/screenshot under Xvfb.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <cstring>

namespace {

qsizetype colourCount(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

}  // namespace

int main(int argc, char** argv) {
    double waitSeconds = 0;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wait") == 0 && i + 1 < argc) {
            waitSeconds = std::atof(argv[++i]);
        } else {
            out = argv[i];
        }
    }
    if (!out) {
        std::fprintf(stderr, "usage: wb-grab-screen [--wait SECONDS] <out.png>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "wb-grab-screen: no screen\n");
        return 1;
    }
    QImage image = screen->grabWindow(0).toImage();
    if (waitSeconds > 0) {
        QElapsedTimer clock;
        clock.start();
        while (colourCount(image) <= 1 && clock.elapsed() < waitSeconds * 1000) {
            QThread::msleep(200);
            image = screen->grabWindow(0).toImage();
        }
        // Let the first paint finish. A busy machine can show a passing window (a progress
        // panel) and then a blank screen before the real window paints: wait on for that too.
        do {
            QThread::msleep(500);
            image = screen->grabWindow(0).toImage();
        } while (colourCount(image) <= 1 && clock.elapsed() < waitSeconds * 1000);
    }
    if (image.isNull() || !image.save(QString::fromLocal8Bit(out), "PNG")) {
        std::fprintf(stderr, "wb-grab-screen: cannot grab or save the screen\n");
        return 1;
    }
    std::printf("screen: %dx%d, colours: %lld\n", image.width(), image.height(),
                static_cast<long long>(colourCount(image)));
    return 0;
}
