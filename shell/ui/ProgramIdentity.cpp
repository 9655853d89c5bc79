#include "shell/ui/ProgramIdentity.h"

#include <QApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace qm {

namespace {

// Drawn with the SVG renderer itself, so the pictures do not depend on an image plug-in.
QPixmap Draw(const QString& resource, QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

}  // namespace

void SetProgramIdentity() {
    QCoreApplication::setOrganizationName("Corvath");
    QCoreApplication::setApplicationName("Quillmarsh");
    // QM_VERSION is the project's version, given by the build.
    QCoreApplication::setApplicationVersion(QM_VERSION);
    QApplication::setWindowIcon(ProgramIcon());
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128}) icon.addPixmap(Draw(":/art/quillmarsh.svg", QSize(side, side)));
    return icon;
}

QPixmap AboutArtwork(QSize size) { return Draw(":/art/about.svg", size); }

}  // namespace qm
