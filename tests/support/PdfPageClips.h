#pragma once

#include <QFile>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QtEndian>
#include <vector>

namespace qm::test {

// The clips a PDF file written by Qt sets, page by page: the bounds of each path that a page's
// content makes its clip ("W n" or "W* n"), in the printer's pixels, the unit Qt writes paths in
// under the page's scaling. Qt writes a page's content as one compressed stream that starts by
// setting that scaling (" cm"); fonts and pictures are streams without it.
inline std::vector<std::vector<QRectF>> PdfPageClips(const QString& path) {
    std::vector<std::vector<QRectF>> pages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return pages;
    const QByteArray pdf = file.readAll();
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
        const qsizetype start = at + 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        at = end + 9;  // past "endstream", which ends in "stream" too
        // qUncompress reads a zlib stream behind a hint of its length.
        QByteArray packed(4, '\0');
        qToBigEndian<quint32>(1 << 20, packed.data());
        const QString content = QString::fromLatin1(qUncompress(packed + pdf.mid(start, end - start)));
        if (!content.contains(" cm\n")) continue;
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

}  // namespace qm::test
