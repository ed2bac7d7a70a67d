#pragma once

// A PNG file that announces a huge picture in its header but holds no pixel data: enough for a
// reader that judges the size from the header, without building the picture in the test.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

namespace HugePng {

inline quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline QByteArray chunk(const char* type, const QByteArray& data) {
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray result(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), result.data());
    result += body;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(body), crc.data());
    return result + crc;
}

inline bool write(const QString& path, quint32 width, quint32 height) {
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A reader stops at the first data chunk once it knows the size; the data is only begun.
    file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
               chunk("IDAT", QByteArray("\x78\x9c", 2)) + chunk("IEND", QByteArray()));
    return true;
}

} // namespace HugePng
