// Renders the icon sources in svg/ to the PNG files the program embeds, so the build and the
// installed program need no SVG support. Run render-icons.sh after changing an SVG.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render-icons SVGDIR PNGDIR\n");
        return 2;
    }
    const QDir in(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QList<int> toolSizes{16, 24, 32, 48};
    const QList<int> appSizes{16, 24, 32, 48, 64, 128, 256};
    for (const QString& name : in.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
        QSvgRenderer svg(in.filePath(name));
        if (!svg.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QString base = name.chopped(4);
        for (int size : base == QLatin1String("trovix") ? appSizes : toolSizes) {
            QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            svg.render(&painter);
            painter.end();
            const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(base).arg(size));
            if (!image.save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
