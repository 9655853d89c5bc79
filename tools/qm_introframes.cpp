// Build tool: draws the frames of the splash's introduction video from the program's art and
// writes them to standard output as raw 24-bit RGB, for tools/make-intro-video.sh to encode.
// Usage: qm-introframes DATA_FOLDER > frames.rgb
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The splash's picture; the window shows only its top-left part, inside its border, so
// everything that matters is drawn inside kShown.
constexpr QSize kPicture(352, 321);
constexpr QRectF kShown(0, 0, 320, 238);
constexpr int kFramesPerSecond = 25;
constexpr double kSeconds = 10;

const QColor kInk(0x24, 0x57, 0x7f);

// 0 before `from`, 1 after `to`, eased in between.
double Ramp(double t, double from, double to) {
    const double x = std::clamp((t - from) / (to - from), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// Fades in over `fade` seconds from `from` and out again over `fade` seconds before `to`.
double Shown(double t, double from, double to, double fade = 0.4) {
    return Ramp(t, from, from + fade) * (1 - Ramp(t, to - fade, to));
}

struct Art {
    QSvgRenderer marsh;  // the about box's picture: its sky, sun, water, reeds and quill
    QSvgRenderer wren;   // the assistant character, pose by pose
};

// One named part of an art file, drawn in the art's own units.
void DrawPart(QPainter& painter, QSvgRenderer& art, const char* part) {
    art.render(&painter, part, art.boundsOnElement(part));
}

// The marsh's units on the picture: its top-left corner cut off (it is rounded) and enlarged
// to fill the part the window shows.
constexpr double kMarshScale = 1.8;
constexpr QPointF kMarshOrigin(-8 * kMarshScale, -6 * kMarshScale);

// `text` centred across the shown part, its middle at `centreY`.
QPainterPath TextPath(const QString& text, const QFont& font, double centreY) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    path.translate(kShown.center().x() - box.center().x(), centreY - box.center().y());
    return path;
}

// Ink letters with a pale halo, so they read over the sky and the reeds alike.
void DrawText(QPainter& painter, const QPainterPath& text, double opacity) {
    if (opacity <= 0) return;
    painter.save();
    painter.setOpacity(opacity);
    painter.strokePath(text, QPen(QColor(255, 250, 236, 210), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(text, kInk);
    painter.restore();
}

void DrawLine(QPainter& painter, const QString& text, const QFont& font, double centreY, double opacity) {
    DrawText(painter, TextPath(text, font, centreY), opacity);
}

// Dawn over the marsh: the sun climbs out of the water while ripples run over it.
void DrawMarsh(QPainter& painter, Art& art, double t) {
    painter.fillRect(QRect(QPoint(0, 0), kPicture), QColor(0x9f, 0xc6, 0xe6));
    painter.save();
    painter.translate(kMarshOrigin);
    painter.scale(kMarshScale, kMarshScale);
    DrawPart(painter, art.marsh, "sky");
    painter.save();
    painter.translate(0, 56 * (1 - Ramp(t, 0, 7)));
    DrawPart(painter, art.marsh, "sun");
    painter.restore();
    DrawPart(painter, art.marsh, "water");
    DrawPart(painter, art.marsh, "reeds");
    painter.restore();
    painter.save();
    painter.setPen(QPen(QColor(0xbf, 0xdc, 0xef, 160), 1.5));
    for (int row = 0; row < 3; ++row) {
        const double y = 196 + row * 16;
        const double shift = std::fmod(t * (12 + 6 * row) + row * 37, 80.0);
        for (double x = -80 + shift; x < kShown.width(); x += 80) painter.drawLine(QPointF(x, y), QPointF(x + 24, y));
    }
    painter.restore();
}

// The marsh's quill writes the program's name from left to right; the line below it follows.
void DrawTitle(QPainter& painter, Art& art, double t) {
    const double opacity = Shown(t, 2.6, 6.0);
    if (opacity <= 0) return;
    const QPainterPath title = TextPath("Quillmarsh", QFont("DejaVu Serif", 28, QFont::Bold), 72);
    const QRectF box = title.boundingRect();
    const double nibX = box.left() + Ramp(t, 2.8, 4.1) * box.width();
    painter.save();
    painter.setClipRect(QRectF(0, 0, nibX, kPicture.height()));
    DrawText(painter, title, opacity);
    painter.restore();
    // The pen, its nib on the writing, bobbing with the letters.
    painter.save();
    painter.setOpacity(Shown(t, 2.7, 4.4, 0.25));
    painter.translate(nibX, box.bottom() - 4 + 5 * std::sin(t * 19));
    painter.scale(0.55, 0.55);
    painter.translate(-70, -132);  // the quill's nib in the marsh's units
    DrawPart(painter, art.marsh, "quill");
    painter.restore();
    DrawLine(painter, "Software project management training", QFont("DejaVu Sans", 10, QFont::Bold), 110,
             opacity * Ramp(t, 4.0, 4.5));
}

// The course's setting, a line at a time.
void DrawSetting(QPainter& painter, double t) {
    const char* const lines[] = {"You are the project manager.", "Plan the work, staff the team,",
                                 "keep the customer on side,", "and bring the project in, week by week."};
    const QFont font("DejaVu Sans", 10, QFont::Bold);
    for (int i = 0; i < 4; ++i) DrawLine(painter, lines[i], font, 36 + 26 * i, Shown(t, 5.9 + 0.7 * i, 9.6));
}

// The assistant flies in over the water and greets the learner, who meets it next.
void DrawWren(QPainter& painter, Art& art, double t) {
    const double arrived = Ramp(t, 7.0, 8.0);
    if (arrived <= 0) return;
    const QRectF place(330 - 96 * arrived, 150 - 30 * std::sin(arrived * M_PI), 72, 72);
    const char* const pose = arrived >= 1 && std::fmod(t, 0.5) < 0.25 ? "wave" : "greet";
    // The body and the pose drawn over it, each at its place in the art's own units.
    painter.save();
    painter.translate(place.topLeft());
    painter.scale(place.width() / art.wren.viewBoxF().width(), place.height() / art.wren.viewBoxF().height());
    DrawPart(painter, art.wren, "body");
    DrawPart(painter, art.wren, pose);
    painter.restore();
}

QImage Frame(Art& art, double t) {
    QImage frame(kPicture, QImage::Format_RGB888);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawMarsh(painter, art, t);
    DrawLine(painter, "Corvath", QFont("DejaVu Serif", 18, QFont::Bold), 80, Shown(t, 0.6, 2.6));
    DrawLine(painter, "presents", QFont("DejaVu Serif", 11, QFont::StyleItalic), 108, Shown(t, 1.0, 2.6));
    DrawTitle(painter, art, t);
    DrawSetting(painter, t);
    DrawWren(painter, art, t);
    // From black at the start and back to black at the end.
    const double dark = 1 - Shown(t, 0, kSeconds, 0.8);
    if (dark > 0) painter.fillRect(frame.rect(), QColor(0, 0, 0, int(255 * dark)));
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm-introframes DATA_FOLDER > frames.rgb\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    Art art;
    const bool loaded = art.marsh.load(data + "/Art/about.svg") && art.wren.load(data + "/Chars/Wren.svg");
    if (!loaded) {
        std::fprintf(stderr, "qm-introframes: the art in %s could not be read\n", argv[1]);
        return 3;
    }
    const int frames = int(kSeconds * kFramesPerSecond);
    for (int i = 0; i < frames; ++i) {
        const QImage frame = Frame(art, double(i) / kFramesPerSecond);
        for (int y = 0; y < frame.height(); ++y)
            std::fwrite(frame.constScanLine(y), 3, size_t(frame.width()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
