/*
 * Converts between text and numbers. scanNumber is the shared reader: Val takes whatever number
 * leads the text. wholeNumber, used by IsNumeric and by the text forms of CByte and CInt, also
 * requires that only blanks follow. The casts round halves to even and throw Overflow out of
 * range.
 */
#include "platform/Convert.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Convert {

ConversionError::ConversionError(Kind kind, const QString &what)
    : std::runtime_error(what.toStdString()), m_kind(kind) {}

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Reads the longest number at the start of text (after blanks). Returns the characters used.
qsizetype scanNumber(const QString &text, double &value) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    const qsizetype start = i;
    QString digits;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        digits += text[i++];
    bool any = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        digits += text[i++];
        any = true;
    }
    // A fraction counts when digits come before or after the point: ".5" gives 0.5, while "."
    // alone reads no number.
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        QString frac = QStringLiteral(".");
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            frac += text[j++];
            any = true;
        }
        if (any) {
            digits += frac;
            i = j;
        }
    }
    // With no digits the value is 0, and the count returned covers only the leading blanks, which
    // wholeNumber still refuses.
    if (!any) {
        value = 0;
        return start == 0 ? 0 : start;
    }
    // An exponent is taken only with at least one digit. "2e" reads as 2 using one character, and
    // " -12.5e3x" reads as -12500 using eight.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("e");
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exp += text[j++];
        bool expDigits = false;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) {
            exp += text[j++];
            expDigits = true;
        }
        if (expDigits) {
            digits += exp;
            i = j;
        }
    }
    value = digits.toDouble();
    return i;
}

double roundHalfEven(double v) {
    // For example, 2.5 gives 2 and 3.5 gives 4. So CByte(254.5) is 254, while CByte(255.5) rounds
    // to 256 and overflows.
    const double r = std::nearbyint(v); // the default rounding mode rounds halves to even
    return r;
}

double wholeNumber(const QString &text) {
    double v = 0;
    qsizetype used = scanNumber(text, v);
    qsizetype i = used;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // Refuses empty text, a lone sign, and anything but blanks after the number: "  7 " gives 7,
    // but "7x" throws.
    if (text.trimmed().isEmpty() || i != text.size() || used == 0 || text.trimmed() == QStringLiteral("-") ||
        text.trimmed() == QStringLiteral("+"))
        throw ConversionError(ConversionError::TypeMismatch, QStringLiteral("Type mismatch: \"%1\"").arg(text));
    return v;
}

} // namespace

double Val(const QString &text) {
    double v = 0;
    scanNumber(text, v);
    return v;
}

bool IsNumeric(const QString &text) {
    try {
        wholeNumber(text);
        return true;
    } catch (const ConversionError &) {
        return false;
    }
}

uint8_t CByte(double value) {
    const double r = roundHalfEven(value);
    // -0.4 rounds to -0, which is not below 0, so it converts to 0. NaN and the infinities fail
    // isfinite.
    if (!std::isfinite(r) || r < 0 || r > 255)
        throw ConversionError(ConversionError::Overflow, QStringLiteral("Overflow: %1 is not a byte").arg(value));
    return static_cast<uint8_t>(r);
}

int16_t CInt(double value) {
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        throw ConversionError(ConversionError::Overflow,
                              QStringLiteral("Overflow: %1 is not a 16-bit integer").arg(value));
    return static_cast<int16_t>(r);
}

uint8_t CByte(const QString &text) { return CByte(wholeNumber(text)); }
int16_t CInt(const QString &text) { return CInt(wholeNumber(text)); }

QString UCase(const QString &text) { return text.toUpper(); }

QString NumberText(double value) {
    // Zero, including negative zero since it compares equal, is written as "0" and never "-0".
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    // Qt writes large and small magnitudes with an exponent, as the general form does too ("1E+16").
    if (s.contains(u'e')) {
        qsizetype e = s.indexOf(u'e');
        QString mant = s.left(e);
        int exp = s.mid(e + 1).toInt();
        s = mant + QStringLiteral("E") + (exp < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
            QString::number(std::abs(exp)).rightJustified(2, u'0');
    }
    return s;
}

namespace {
// The number a text of digits names, written in Latin digits without leading zeros ("0" for zeros
// only); none for the empty text or one holding anything but Latin, Persian and Arabic-Indic digits.
// Kept as digits, so no length of code overflows.
std::optional<QString> digitsNumber(const QString &text) {
    if (text.isEmpty())
        return std::nullopt;
    QString digits;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        int digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'\u06F0' && u <= u'\u06F9') // Persian
            digit = u - u'\u06F0';
        else if (u >= u'\u0660' && u <= u'\u0669') // Arabic-Indic
            digit = u - u'\u0660';
        else
            return std::nullopt;
        // Leading zeros are dropped as the digits are read, so "۰۰۱۲" gives "12" and "000" gives
        // "0".
        if (digit != 0 || !digits.isEmpty())
            digits += QChar(u'0' + digit);
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}
} // namespace

bool SameCode(const QString &typed, const QString &stored) {
    const std::optional<QString> typedNumber = digitsNumber(typed);
    const std::optional<QString> storedNumber = digitsNumber(stored);
    // Typed "٠٩" and stored "9" both name 9 and match. "9 " is not all digits, so it is compared
    // as text and fails.
    if (typedNumber && storedNumber)
        return *typedNumber == *storedNumber;
    return typed == stored;
}

void IncByte(uint8_t &counter, int by) {
    const int v = int(counter) + by;
    // Clamped in int before narrowing: 250 plus 10 is 260 and stays at 255, and 3 minus 5 stays at
    // 0.
    counter = static_cast<uint8_t>(v > 255 ? 255 : (v < 0 ? 0 : v));
}

} // namespace Convert
