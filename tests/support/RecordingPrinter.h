#pragma once

#include <QImage>
#include <QPaintEngine>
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
            pictures.push_back({image.copy(source.toRect()), painter()->combinedTransform().mapRect(r)});
        }
        // Lines, shapes and tiles are not read by the tests.
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}

        std::vector<Text> texts;
        std::vector<RecordingPrinter::Box> boxes;
        std::vector<RecordingPrinter::Picture> pictures;
        int page = 1;
    };

    mutable Engine engine_;
};

}  // namespace qm::test
