// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the start-up's pictures as ready pixels in a C++ source, so the window shows them
// without looking for image plugins or decoding a file:
//   embed_pictures OUTPUT.cpp PICTURE.png...
// Each picture keeps the form Qt decodes it in, so it is drawn exactly as the file would be.
#include <QByteArray>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

std::string arrayOf(const unsigned char* bytes, qsizetype count) {
    std::string out;
    out.reserve(size_t(count) * 5);
    for (qsizetype i = 0; i < count; ++i) {
        out += std::to_string(bytes[i]);
        out += (i % 24 == 23) ? ",\n" : ",";
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: embed_pictures OUTPUT.cpp PICTURE.png...\n");
        return 2;
    }
    std::string entries, arrays;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QImage image(path);
        if (image.isNull()) {
            std::fprintf(stderr, "embed_pictures: cannot read %s\n", argv[i]);
            return 1;
        }
        const std::string id = "picture" + std::to_string(i - 2);
        // Row padding is left as the decoder found it; zeroed, the output is the same on
        // every build.
        QByteArray bytes(image.sizeInBytes(), '\0');
        const qsizetype used = (qsizetype(image.width()) * image.depth() + 7) / 8;
        for (int y = 0; y < image.height(); ++y)
            std::copy_n(image.constScanLine(y), used, bytes.data() + y * image.bytesPerLine());
        arrays += "alignas(16) const unsigned char " + id + "[] = {\n" +
                  arrayOf(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size()) +
                  "};\n";
        std::string colours = "nullptr";
        if (!image.colorTable().isEmpty()) {
            colours = id + "Colours";
            arrays += "const QRgb " + colours + "[] = {";
            for (QRgb c : image.colorTable())
                arrays += std::to_string(c) + "u,";
            arrays += "};\n";
        }
        entries += "    {\"" + QFileInfo(path).fileName().toStdString() + "\", " +
                   std::to_string(image.width()) + ", " + std::to_string(image.height()) + ", " +
                   std::to_string(image.bytesPerLine()) + ", QImage::Format(" +
                   std::to_string(int(image.format())) + "), " + id + ", " + colours + ", " +
                   std::to_string(image.colorTable().size()) + "},\n";
    }
    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "embed_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Made by embed_pictures from the artwork in assets/; not to be edited.\n"
                 "#include \"qt/widgets/Pictures.h\"\n\n"
                 "namespace telvira::pictures {\nnamespace {\n\n%s\n} // namespace\n\n"
                 "const Embedded kEmbedded[] = {\n%s};\n"
                 "const int kEmbeddedCount = %d;\n\n} // namespace telvira::pictures\n",
                 arrays.c_str(), entries.c_str(), argc - 2);
    return std::fclose(out) == 0 ? 0 : 1;
}
