#pragma once

#include <QFile>
#include <QHash>
#include <QPolygonF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTransform>
#include <QtEndian>
#include <vector>

namespace qm::test {

// Reads back the PDF files Qt writes, as far as tests look into them: their objects, the
// content of their pages, and the texts those pages draw.
class PdfFile {
public:
    // One text as one drawing of it put it on its page: where its first letter starts, in the
    // printer's pixels, the unit Qt writes paths in under the page's scaling.
    struct Text {
        QString text;
        QPointF start;
        int page = 1;
    };

    explicit PdfFile(const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) pdf_ = file.readAll();
        ReadObjects();
    }

    bool IsOpen() const { return !pdf_.isEmpty(); }
    int PageCount() const { return static_cast<int>(QString::fromLatin1(pdf_).count(QRegularExpression("/Type\\s*/Page\\b(?!s)"))); }

    // Each page's content, page by page. Qt writes a page's content as one compressed stream
    // that starts by setting the page's scaling (" cm"); fonts and pictures are streams without it.
    std::vector<QString> PageContents() const {
        std::vector<QString> pages;
        for (const Object& object : objects_) {
            const QString content = QString::fromLatin1(object.stream);
            if (object.compressed && content.contains(" cm\n")) pages.push_back(content);
        }
        return pages;
    }

    // The clips each page sets: the bounds of each path that the page's content makes its clip
    // ("W n" or "W* n"), in the printer's pixels.
    std::vector<std::vector<QRectF>> PageClips() const {
        std::vector<std::vector<QRectF>> pages;
        for (const QString& content : PageContents()) {
            std::vector<QRectF>& clips = pages.emplace_back();
            QPolygonF pathPoints;
            for (const QString& line : content.split('\n')) {
                const QStringList words = line.split(' ');
                if (words.size() == 3 && (words[2] == "m" || words[2] == "l")) {
                    if (words[2] == "m") pathPoints.clear();
                    pathPoints << QPointF(words[0].toDouble(), words[1].toDouble());
                } else if (line == "W n" || line == "W* n") {
                    clips.push_back(pathPoints.boundingRect());
                }
            }
        }
        return pages;
    }

    // Every text the pages draw, in the order drawn. Qt draws each text between "BT" and "ET",
    // a glyph at a time, each glyph moved on from the one before; its fonts tell what character
    // each glyph is.
    std::vector<Text> Texts() const {
        const QHash<QString, QHash<int, QString>> fonts = FontCharacters();
        std::vector<Text> texts;
        int page = 0;
        for (const QString& content : PageContents()) {
            ++page;
            QTransform scaling;  // from the units drawn in to the printer's pixels
            std::vector<QTransform> saved;
            bool pageScaling = true;
            const QHash<int, QString>* characters = nullptr;
            Text* text = nullptr;
            for (const QString& line : content.split('\n')) {
                const QStringList words = line.split(' ', Qt::SkipEmptyParts);
                if (words.isEmpty()) continue;
                for (const QString& word : words) {
                    if (word == "q") saved.push_back(scaling);
                    else if (word == "Q" && !saved.empty()) scaling = saved.back(), saved.pop_back();
                }
                const QString& op = words.back();
                if (op == "cm" && words.size() == 7) {
                    // The page's own scaling turns the printer's pixels into the page's points.
                    if (!pageScaling) scaling = QTransform(words[0].toDouble(), words[1].toDouble(), words[2].toDouble(),
                                                           words[3].toDouble(), words[4].toDouble(), words[5].toDouble()) * scaling;
                    pageScaling = false;
                } else if (op == "BT") {
                    text = &texts.emplace_back(Text{{}, {}, page});
                } else if (const qsizetype size = words.indexOf("Tf"); size >= 2) {
                    // "/F7 180 Tf", the text matrix may follow on the line.
                    const auto font = fonts.constFind(words[size - 2].mid(1));
                    characters = font == fonts.constEnd() ? nullptr : &*font;
                } else if (text && words.size() >= 4 && words[2] == "Td") {
                    // Text space is the drawing's upside down.
                    if (text->text.isEmpty()) text->start = scaling.map(QPointF(words[0].toDouble(), -words[1].toDouble()));
                    text->text += Decoded(line.mid(line.indexOf('<')), characters);
                } else if (op == "ET") {
                    text = nullptr;
                }
            }
        }
        return texts;
    }

private:
    struct Object {
        QByteArray dictionary;
        QByteArray stream;
        bool compressed = false;
    };

    void ReadObjects() {
        static const QRegularExpression start("(\\d+) 0 obj\\n");
        for (QRegularExpressionMatchIterator it = start.globalMatch(QString::fromLatin1(pdf_)); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const qsizetype begin = match.capturedEnd();
            const qsizetype end = pdf_.indexOf("endobj", begin);
            if (end < 0) break;
            Object object;
            object.dictionary = pdf_.mid(begin, end - begin);
            if (const qsizetype stream = object.dictionary.indexOf("stream\n"); stream >= 0) {
                const qsizetype streamEnd = object.dictionary.lastIndexOf("endstream");
                object.stream = object.dictionary.mid(stream + 7, streamEnd - stream - 7);
                object.dictionary.truncate(stream);
                object.compressed = object.dictionary.contains("/FlateDecode");
                // qUncompress reads a zlib stream behind a hint of its length.
                if (object.compressed) {
                    QByteArray packed(4, '\0');
                    qToBigEndian<quint32>(1 << 20, packed.data());
                    object.stream = qUncompress(packed + object.stream);
                }
            }
            numbers_[match.captured(1).toInt()] = static_cast<int>(objects_.size());
            objects_.push_back(object);
        }
    }

    const Object* Numbered(int number) const {
        const auto at = numbers_.constFind(number);
        return at == numbers_.constEnd() ? nullptr : &objects_[static_cast<size_t>(*at)];
    }

    // The character of each glyph, by font resource ("F7"), from the fonts' ToUnicode maps.
    QHash<QString, QHash<int, QString>> FontCharacters() const {
        QHash<QString, QHash<int, QString>> fonts;
        static const QRegularExpression resource("/(F\\d+) (\\d+) 0 R");
        static const QRegularExpression toUnicode("/ToUnicode (\\d+) 0 R");
        for (const Object& object : objects_)
            for (QRegularExpressionMatchIterator it = resource.globalMatch(QString::fromLatin1(object.dictionary)); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                const Object* font = Numbered(match.captured(2).toInt());
                if (!font || fonts.contains(match.captured(1))) continue;
                const QRegularExpressionMatch map = toUnicode.match(QString::fromLatin1(font->dictionary));
                if (const Object* cmap = map.hasMatch() ? Numbered(map.captured(1).toInt()) : nullptr)
                    fonts[match.captured(1)] = CharacterMap(QString::fromLatin1(cmap->stream));
            }
        return fonts;
    }

    // A ToUnicode map: ranges of glyphs to consecutive characters or to a list of them, and
    // single glyphs.
    static QHash<int, QString> CharacterMap(const QString& cmap) {
        QHash<int, QString> characters;
        static const QRegularExpression range("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])");
        static const QRegularExpression single("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*$");
        static const QRegularExpression hex("<([0-9A-Fa-f]+)>");
        auto section = [&](const QString& begin, const QString& end) {
            QStringList lines;
            for (qsizetype at = cmap.indexOf(begin); at >= 0; at = cmap.indexOf(begin, at)) {
                const qsizetype stop = cmap.indexOf(end, at);
                lines << cmap.mid(at + begin.size(), stop - at - begin.size()).split('\n', Qt::SkipEmptyParts);
                at = stop;
            }
            return lines;
        };
        for (const QString& line : section("beginbfrange", "endbfrange")) {
            const QRegularExpressionMatch match = range.match(line);
            if (!match.hasMatch()) continue;
            const int first = match.captured(1).toInt(nullptr, 16);
            const int last = match.captured(2).toInt(nullptr, 16);
            if (match.captured(3).startsWith('[')) {
                int glyph = first;
                for (QRegularExpressionMatchIterator it = hex.globalMatch(match.captured(3)); it.hasNext() && glyph <= last;)
                    characters[glyph++] = Utf16(it.next().captured(1));
            } else {
                const QString character = Utf16(match.captured(3).mid(1).chopped(1));
                for (int glyph = first; glyph <= last && !character.isEmpty(); ++glyph)
                    characters[glyph] = QString(QChar(character[0].unicode() + (glyph - first)));
            }
        }
        for (const QString& line : section("beginbfchar", "endbfchar")) {
            const QRegularExpressionMatch match = single.match(line);
            if (match.hasMatch()) characters[match.captured(1).toInt(nullptr, 16)] = Utf16(match.captured(2));
        }
        return characters;
    }

    static QString Utf16(const QString& hex) {
        QString text;
        for (qsizetype at = 0; at + 4 <= hex.size(); at += 4) text += QChar(static_cast<char16_t>(hex.mid(at, 4).toUShort(nullptr, 16)));
        return text;
    }

    // The characters of the glyphs in "<...>" strings; a space's glyph is also a tab's, and Qt
    // may name it by the tab. Ligatures are written out ("ﬁ" as "fi").
    static QString Decoded(const QString& strings, const QHash<int, QString>* characters) {
        QString text;
        static const QRegularExpression hex("<([0-9A-Fa-f]+)>");
        for (QRegularExpressionMatchIterator it = hex.globalMatch(strings); it.hasNext();) {
            const QString glyphs = it.next().captured(1);
            for (qsizetype at = 0; at + 4 <= glyphs.size(); at += 4)
                text += characters ? characters->value(glyphs.mid(at, 4).toInt(nullptr, 16), "?") : "?";
        }
        text.replace('\t', ' ');
        for (const auto& [ligature, letters] : {std::pair{u'\uFB00', "ff"}, {u'\uFB01', "fi"}, {u'\uFB02', "fl"}})
            text.replace(QChar(ligature), letters);
        return text;
    }

    QByteArray pdf_;
    std::vector<Object> objects_;
    QHash<int, int> numbers_;
};

}  // namespace qm::test
