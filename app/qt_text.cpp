/*
 * Moves texts between stored bytes and Qt strings by way of one strict check that picks the
 * reading. ToQt reports the reading it took, and FromQt needs that same answer to undo the step.
 * ShownBytes ties the two together for a text field by remembering bytes, shown text and reading
 * from Set until Get. File names bypass the check and use Qt's own file name encoding.
 */
#include "app/qt_text.h"

#include <QFile>

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Length of the sequence and the range its second byte must lie
        // in: that range excludes overlong forms, surrogates (ED A0..BF)
        // and code points above U+10FFFF (F4 90..BF).
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 could only begin overlong forms, so two-byte sequences start at C2.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end is invalid, and this test keeps the reads below within
        // bounds.
        if (n - i < length) return false;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high) return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

QString ToQt(std::string_view bytes, bool* latin1) {
    const bool utf8 = IsValidUtf8(bytes);
    if (latin1) *latin1 = !utf8;
    const auto size = static_cast<qsizetype>(bytes.size());
    return utf8 ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

std::string FromQt(const QString& text, bool latin1) {
    if (latin1) {
        bool fits = true;
        // One character above FF turns the whole text into UTF-8: E9 with a euro sign typed after
        // it returns as C3 A9 E2 82 AC.
        for (QChar c : text)
            if (c.unicode() > 0xFF) {
                fits = false;
                break;
            }
        if (fits) return text.toLatin1().toStdString();
    }
    return text.toUtf8().toStdString();
}

QString FileNameToQt(const std::string& name) {
    return QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size())));
}

std::string FileNameFromQt(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString ShownBytes::Set(const std::string& bytes) {
    bytes_ = bytes;
    shown_ = ToQt(bytes, &latin1_);
    return shown_;
}

// The texts are compared, not edits tracked, so typing something and undoing it still gives the
// original bytes.
std::string ShownBytes::Get(const QString& shown) const { return shown == shown_ ? bytes_ : FromQt(shown, latin1_); }
