// Paints the pictures of the demo project (a night sky over hills) and writes demo.xml beside
// them. Build and run from the repository root:
//   g++ -std=c++20 -fPIC -Itests/support scripts/demo-art/make_demo_art.cpp -o /tmp/make_demo_art \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/make_demo_art resources/demo/

#include "GifWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTextStream>

#include <cmath>

namespace {

// Output folder prefix, set once in main before anything is painted; names are appended directly,
// so it needs a trailing slash.
QString gOut;

// Transparent premultiplied canvases let sprites keep soft edges and composite well with QPainter.
QImage canvas(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// With a null format, Qt picks the encoder from the file suffix; a quality of -1 uses that
// encoder's default.
void save(const QImage& image, const QString& name, int quality = -1) {
    image.save(gOut + name, nullptr, quality);
}

// Fades from inner at the centre to the same colour at alpha 0 on the rim, drawn without an
// outline.
void glow(QPainter& p, QPointF centre, qreal radius, QColor inner) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, inner);
    QColor outer = inner;
    outer.setAlpha(0);
    g.setColorAt(1, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// Builds 2 * points vertices that alternate between the outer and inner radius, each pi / points
// apart. The -pi / 2 puts the first tip straight up (y grows downwards). With points = 4, that
// gives 8 vertices 45 degrees apart.
QPainterPath starPath(QPointF c, qreal outer, qreal inner, int points, qreal turn = 0) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal r = i % 2 ? inner : outer;
        const qreal a = turn + M_PI * i / points - M_PI / 2;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

void background() {
    const int w = 720, h = 1280;
    // A portrait canvas of 720 x 1280 in RGB32, opaque because it fills the whole screen and is
    // saved as JPEG.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0x06, 0x0a, 0x24));
    sky.setColorAt(0.45, QColor(0x16, 0x1d, 0x52));
    sky.setColorAt(0.72, QColor(0x4a, 0x2f, 0x78));
    sky.setColorAt(0.86, QColor(0xc0, 0x5a, 0x6e));
    sky.setColorAt(1.0, QColor(0xf2, 0x9a, 0x5c));
    p.fillRect(image.rect(), sky);
    glow(p, QPointF(w * 0.35, h * 0.33), 420, QColor(120, 110, 220, 40)); // a soft milky way

    // A fixed seed makes every run paint the same stars and pines.
    QRandomGenerator random(20261212);
    for (int i = 0; i < 420; ++i) {
        // Stars stay in the top 80% (y below 1024), above the hills.
        const QPointF pt(random.bounded(w), random.bounded(h * 0.8));
        const qreal size = 0.5 + random.bounded(1.6);
        const int alpha = 90 + random.bounded(166);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 235, alpha));
        p.drawEllipse(pt, size, size);
        // Sizes run from 0.5 to 2.1, so only the largest stars, above 1.7, get a halo.
        if (size > 1.7)
            glow(p, pt, size * 4, QColor(200, 210, 255, 60));
    }

    // Fills from the bottom-left corner, along the sum of two sine waves sampled every 8 px, to
    // the bottom-right corner. The ridge moves at most amplitude pixels from base.
    auto hills = [&](qreal base, qreal amplitude, qreal phase, QColor colour) {
        QPainterPath path(QPointF(0, h));
        for (int x = 0; x <= w; x += 8)
            path.lineTo(x, base - amplitude * (0.6 * std::sin(x / 130.0 + phase) +
                                               0.4 * std::sin(x / 47.0 + phase * 2)));
        path.lineTo(w, h);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
    };
    // Drawn back to front, each lower and darker than the last, so nearer ridges cover farther
    // ones.
    hills(1080, 50, 0.4, QColor(0x3a, 0x22, 0x4e));
    hills(1150, 40, 2.1, QColor(0x22, 0x15, 0x33));
    hills(1210, 28, 4.0, QColor(0x12, 0x0b, 0x1c));
    p.setBrush(QColor(0x0a, 0x06, 0x10)); // pines on the nearest hill
    // Fourteen triangles about 52 px apart, each jittered by 0 to 19 px. Bases fall between 1225
    // and 1255 and heights between 60 and 130; each width is half its height.
    for (int i = 0; i < 14; ++i) {
        const qreal x = 20 + i * 52 + random.bounded(20);
        const qreal base = 1225 + random.bounded(30), height = 60 + random.bounded(70);
        p.drawPolygon(QPolygonF({{x, base - height}, {x - height / 4, base}, {x + height / 4, base}}));
    }
    // The painter must finish before the image is saved.
    p.end();
    save(image, QStringLiteral("night_sky.jpg"), 92);
}

void moon() {
    QImage image = canvas(220, 220);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(110, 110);
    glow(p, c, 108, QColor(255, 240, 190, 110));
    // The disk is painted on its own canvas so that the DestinationOut shadow cuts only the disk
    // and its craters, not the glow already on image.
    QImage disk = canvas(220, 220);
    {
        QPainter d(&disk);
        d.setRenderHint(QPainter::Antialiasing);
        QRadialGradient g(QPointF(90, 90), 80);
        g.setColorAt(0, QColor(0xff, 0xfb, 0xe8));
        g.setColorAt(1, QColor(0xe8, 0xd9, 0xa8));
        d.setPen(Qt::NoPen);
        d.setBrush(g);
        d.drawEllipse(c, 62, 62);
        d.setBrush(QColor(0xd6, 0xc4, 0x8e, 150));
        for (auto [x, y, r] : {std::tuple{88, 92, 10}, {120, 130, 14}, {105, 75, 6}, {70, 125, 7}})
            d.drawEllipse(QPointF(x, y), r, r);
        d.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        d.setBrush(Qt::black);
        // A circle of radius 58 is offset 32 px right and 18 px up from the 62 px disk, so it
        // erases all but a crescent on the lower left.
        d.drawEllipse(QPointF(142, 92), 58, 58); // the shadow that makes the crescent
    }
    p.drawImage(0, 0, disk);
    p.end();
    save(image, QStringLiteral("moon.png"));
}

void cloud() {
    QImage image = canvas(320, 130);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const struct {
        qreal x, y, rx, ry;
    } puffs[] = {{80, 80, 70, 38}, {150, 60, 80, 50}, {230, 78, 72, 40}, {160, 95, 130, 30}};
    for (const auto& puff : puffs) {
        // Moving the gradient centre up by 30% of each puff's height lights the tops and leaves
        // the lower edges dimmer.
        QRadialGradient g(QPointF(puff.x, puff.y - puff.ry * 0.3), std::max(puff.rx, puff.ry));
        g.setColorAt(0, QColor(0xe4, 0xe0, 0xf4, 235));
        g.setColorAt(0.7, QColor(0xa8, 0xa2, 0xcc, 200));
        g.setColorAt(1, QColor(0x80, 0x78, 0xb0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(puff.x, puff.y), puff.rx, puff.ry);
    }
    p.end();
    save(image, QStringLiteral("cloud.png"));
}

void comet() {
    QImage image = canvas(260, 90);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient tail(20, 45, 220, 45);
    tail.setColorAt(0, QColor(120, 180, 255, 0));
    tail.setColorAt(1, QColor(200, 230, 255, 220));
    p.setPen(Qt::NoPen);
    p.setBrush(tail);
    // The tail is 32 px tall at the left end (y 30 to 62) and narrows to 18 px at the head (y 36
    // to 54). The horizontal gradient makes it fade out towards the left.
    QPainterPath path(QPointF(10, 30));
    path.quadTo(QPointF(150, 40), QPointF(226, 36));
    path.lineTo(226, 54);
    path.quadTo(QPointF(150, 52), QPointF(10, 62));
    path.closeSubpath();
    p.drawPath(path);
    // A wide pale glow and a small white one form the head at the narrow end.
    glow(p, QPointF(228, 45), 30, QColor(210, 235, 255, 200));
    glow(p, QPointF(228, 45), 10, QColor(255, 255, 255, 255));
    p.end();
    save(image, QStringLiteral("comet.png"));
}

// scale shrinks the glow and star inside a canvas of fixed size, so frames of different scale line
// up.
QImage sparkle(int size, qreal scale, qreal turn, QColor colour) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);
    glow(p, c, size / 2.0 * scale, QColor(colour.red(), colour.green(), colour.blue(), 120));
    p.setBrush(colour);
    p.drawPath(starPath(c, size / 2.0 * scale, size / 9.0 * scale, 4, turn));
    glow(p, c, size / 10.0 * scale, Qt::white);
    return image;
}

// A palette GIF: colours are rounded to a 6-level cube, fully transparent pixels get index 0.
void twinkleGif() {
    // 1 transparent entry plus a 6 x 6 x 6 cube gives 217 colours, with levels every 51 from 0 to
    // 255.
    QList<QRgb> palette{qRgba(0, 0, 0, 0)};
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette << qRgb(r * 51, g * 51, b * 51);
    // The star grows and then shrinks over the eight frames, while turn rotates it 0.12 radians
    // further each frame.
    const qreal scales[] = {0.35, 0.55, 0.8, 1.0, 0.8, 0.55, 0.35, 0.2};
    std::vector<GifWriter::TFrame> frames;
    for (int i = 0; i < 8; ++i) {
        const QImage image =
            sparkle(64, scales[i], i * 0.12, QColor(255, 244, 200)).convertToFormat(QImage::Format_ARGB32);
        GifWriter::TFrame frame;
        frame.rect = QRect(0, 0, 64, 64);
        frame.transparentIndex = 0;
        // Disposal 2 in GIF clears the frame before the next one, so a smaller star leaves no
        // trace of a larger one.
        frame.disposal = 2;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const QRgb px = image.pixel(x, y);
                // GIF transparency is all or nothing, so pixels below alpha 96 become index 0 and
                // the rest are fully opaque.
                if (qAlpha(px) < 96) {
                    frame.indices.push_back(0);
                    continue;
                }
                // Rounds a channel to the nearest cube level: 200 gives (200 + 25) / 51 = 4. The
                // colour (255, 244, 200) maps to levels 5, 5, 4, and so to index 1 + 180 + 30 + 4
                // = 215.
                const auto level = [](int v) { return (v + 25) / 51; };
                frame.indices.push_back(uchar(1 + level(qRed(px)) * 36 + level(qGreen(px)) * 6 +
                                              level(qBlue(px))));
            }
        frames.push_back(frame);
    }
    QFile file(gOut + QStringLiteral("twinkle.gif"));
    file.open(QIODevice::WriteOnly);
    file.write(GifWriter::encode(64, 64, palette, frames));
}

void fireflies() {
    const QColor colours[] = {QColor(190, 255, 120), QColor(230, 255, 140), QColor(255, 240, 120),
                              QColor(160, 240, 110)};
    const qreal glows[] = {0.45, 0.75, 1.0, 0.7};
    // Four images, firefly1.png to firefly4.png, whose coloured glow radius is 27 px times 0.45,
    // 0.75, 1.0 and 0.7; the white core stays 7 px in each.
    for (int i = 0; i < 4; ++i) {
        QImage image = canvas(56, 56);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        glow(p, QPointF(28, 28), 27 * glows[i], QColor(colours[i].red(), colours[i].green(),
                                                       colours[i].blue(), 170));
        glow(p, QPointF(28, 28), 7, Qt::white);
        p.end();
        save(image, QStringLiteral("firefly%1.png").arg(i + 1));
    }
}

void burst() {
    QImage image = canvas(120, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(60, 60);
    const QColor colours[] = {QColor(255, 120, 160), QColor(255, 210, 90), QColor(120, 220, 255)};
    // Twenty-four rays, 15 degrees apart, start 18 px from the centre. They end alternately at 44
    // and 54 px, with a dot just beyond each end, and the three colours repeat around the circle.
    for (int i = 0; i < 24; ++i) {
        const qreal a = 2 * M_PI * i / 24;
        const QColor colour = colours[i % 3];
        p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * 18, c + dir * (44 + (i % 2) * 10));
        glow(p, c + dir * (48 + (i % 2) * 10), 5, colour);
    }
    glow(p, c, 16, QColor(255, 255, 230, 230));
    p.end();
    save(image, QStringLiteral("burst.png"));
}

void lantern() {
    QImage image = canvas(70, 96);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    glow(p, QPointF(35, 48), 34, QColor(255, 170, 60, 110));
    QLinearGradient body(0, 14, 0, 80);
    body.setColorAt(0, QColor(255, 214, 120));
    body.setColorAt(1, QColor(232, 96, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // A tapered body: straight top from x 22 to 48, curved sides bulging outwards, and a narrower
    // flat bottom at y 80.
    QPainterPath path(QPointF(22, 14));
    path.lineTo(48, 14);
    path.quadTo(QPointF(60, 50), QPointF(52, 80));
    path.lineTo(18, 80);
    path.quadTo(QPointF(10, 50), QPointF(22, 14));
    p.drawPath(path);
    glow(p, QPointF(35, 74), 8, QColor(255, 255, 200));
    p.end();
    save(image, QStringLiteral("lantern.png"));
}

void pinwheel() {
    // Writes north_star.png as one unrotated sparkle of 110 px at full scale.
    save(sparkle(110, 1.0, 0, QColor(190, 215, 255)), QStringLiteral("north_star.png"));
}

} // namespace

int main(int argc, char** argv) {
    // The QGuiApplication exists before any painting, which is why the build line runs the program
    // with the offscreen platform.
    QGuiApplication app(argc, argv);
    // A folder given as argv[1] needs its trailing slash, because save appends file names directly
    // to it.
    gOut = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/demo/");
    background();
    moon();
    cloud();
    comet();
    twinkleGif();
    fireflies();
    burst();
    lantern();
    pinwheel();
    return 0;
}
