#pragma once

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QTextItem>
#include <vector>

namespace qm::test {

// A PDF printer whose drawing is recorded instead of written: its page size and resolution are
// the PDF printer's, and each text, box and picture painted on it is kept with its place in the
// printer's pixels and the page it is on (the first is 1), so that a test reads where printing
// put them without rasterizing a file.
class RecordingPrinter : public QPrinter {
public:
    struct Text {
        QString text;
        double left = 0;      // where the text starts
        double baseline = 0;  // the height of its baseline
        double width = 0;     // as drawn, after the painter's scaling
        int page = 1;
        double Right() const { return left + width; }
    };
    struct Box {
        QRectF place;
        int page = 1;
    };
    struct Picture {
        QImage image;
        QRectF place;
        int page = 1;
    };
    // A line or outline drawn with a pen: where it lies and the pen.
    struct Stroke {
        QPen pen;
        QRectF place;
        int page = 1;
    };

    RecordingPrinter() : QPrinter(QPrinter::HighResolution) { setOutputFormat(QPrinter::PdfFormat); }

    QPaintEngine* paintEngine() const override { return &engine_; }
    bool newPage() override {
        ++engine_.page;
        return true;
    }

    const std::vector<Text>& Texts() const { return engine_.texts; }
    const std::vector<Box>& Boxes() const { return engine_.boxes; }
    const std::vector<Picture>& Pictures() const { return engine_.pictures; }
    const std::vector<Stroke>& Strokes() const { return engine_.strokes; }
    // The first text drawn as the given one; nullptr when none was.
    const Text* Find(const QString& text) const {
        for (const Text& drawn : engine_.texts)
            if (drawn.text == text) return &drawn;
        return nullptr;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return QPaintEngine::User; }

        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QTransform toDevice = painter()->combinedTransform();
            const QPointF at = toDevice.map(p);
            texts.push_back({item.text(), at.x(), at.y(), item.width() * toDevice.m11(), page});
        }
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i) boxes.push_back({painter()->combinedTransform().mapRect(rects[i]), page});
        }
        void drawRects(const QRect* rects, int count) override {
            for (int i = 0; i < count; ++i) boxes.push_back({painter()->combinedTransform().mapRect(QRectF(rects[i])), page});
        }
        void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
            drawImage(r, pixmap.toImage(), source, Qt::AutoColor);
        }
        void drawImage(const QRectF& r, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
            pictures.push_back({image.copy(source.toRect()), painter()->combinedTransform().mapRect(r), page});
        }
        // Lines, paths and outlines, with the pen they are drawn in.
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
            Stroked(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
        }
        void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
            QPolygonF polygon;
            for (int i = 0; i < count; ++i) polygon << points[i];
            drawPolygon(polygon.constData(), count, mode);
        }
        void drawPath(const QPainterPath& path) override { Stroked(path.boundingRect()); }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) Stroked(QRectF(lines[i].p1(), lines[i].p2()).normalized());
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i) Stroked(QRectF(QPointF(lines[i].p1()), QPointF(lines[i].p2())).normalized());
        }
        void Stroked(const QRectF& place) {
            if (painter()->pen().style() != Qt::NoPen) strokes.push_back({painter()->pen(), painter()->combinedTransform().mapRect(place), page});
        }
        // Shapes and tiles are not read by the tests.
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

        std::vector<Text> texts;
        std::vector<RecordingPrinter::Box> boxes;
        std::vector<RecordingPrinter::Picture> pictures;
        std::vector<RecordingPrinter::Stroke> strokes;
        int page = 1;
    };

    mutable Engine engine_;
};

}  // namespace qm::test
