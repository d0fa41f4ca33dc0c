/*
 * Checks the Convert helpers. Val reads the leading number of a text, and CByte and CInt round
 * halves to even and throw ConversionError out of range. NumberText writes up to 15 significant
 * digits, IncByte stops at 255, and SameCode compares codes typed with mixed digit scripts. Each
 * test is a table of inputs and expected results, with the input printed on failure.
 */
#include <gtest/gtest.h>

#include "platform/Convert.h"

using namespace Convert;

TEST(Convert, NumberValueReadsTheLeadingNumber) {
    // Val reads as far as a number goes: '1.5.3' stops at the second point and gives 1.5, and
    // '3e2' takes the exponent for 300. Text with no leading number, such as 'x2' or '-', gives 0.
    const std::vector<std::pair<QString, double>> cases = {
        {"20", 20},   {"  40", 40}, {"2x", 2},     {"", 0},      {"x2", 0},  {"0.25", 0.25},
        {"-1", -1},   {"1.5.3", 1.5}, {".5", 0.5}, {"3e2", 300}, {"12 34", 12}, {"-", 0},
    };
    for (const auto &[text, value] : cases)
        EXPECT_DOUBLE_EQ(Val(text), value) << text.toStdString();
}

TEST(Convert, ByteAndIntegerRoundHalvesToEvenAndRefuseOverflow) {
    // Halves go to the even neighbour, so 0.5 gives 0 and both 1.5 and 2.5 give 2.
    const std::vector<std::pair<double, int>> cases = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {10.75, 11}, {255.4, 255}};
    for (const auto &[value, expected] : cases) {
        EXPECT_EQ(CByte(value), expected) << value;
        EXPECT_EQ(CInt(value), expected) << value;
    }
    EXPECT_EQ(CInt(-1.5), -2);
    EXPECT_THROW(CByte(256.0), ConversionError);
    EXPECT_THROW(CByte(-1.0), ConversionError);
    // CInt spans -32768 to 32767, so 32768 throws while -32768 is kept; CByte spans 0 to 255.
    EXPECT_THROW(CInt(32768.0), ConversionError);
    EXPECT_EQ(CInt(-32768.0), -32768);
}

TEST(Convert, ByteFromTextNeedsAWholeNumberText) {
    EXPECT_EQ(CByte(QStringLiteral(" 20 ")), 20);
    // Text that is empty, blank or not wholly a number is a TypeMismatch, while a number out of
    // range such as 300 is an Overflow.
    for (const char *bad : {"", "  ", "abc", "2x", "-"}) {
        try {
            CByte(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted " << bad;
        } catch (const ConversionError &e) {
            EXPECT_EQ(e.kind(), ConversionError::TypeMismatch) << bad;
        }
    }
    try {
        CByte(QStringLiteral("300"));
        ADD_FAILURE() << "accepted 300";
    } catch (const ConversionError &e) {
        EXPECT_EQ(e.kind(), ConversionError::Overflow);
    }
}

TEST(Convert, GeneralNumberTextHasFifteenDigitsAndNoTrailingZeros) {
    // 20*40/60 is 13.333..., written as 2 integer digits and 13 decimals to make 15 significant
    // digits. In 0.333333333333333 the leading zero does not count, which leaves 15 threes.
    EXPECT_EQ(NumberText(20.0 * 40 / 60), "13.3333333333333");
    EXPECT_EQ(NumberText(25.0 * 40 / 60), "16.6666666666667");
    EXPECT_EQ(NumberText(20.0 * 30 / 60), "10");
    EXPECT_EQ(NumberText(1.0 * 20 / 60), "0.333333333333333");
    EXPECT_EQ(NumberText(0), "0");
}

TEST(Convert, ByteCounterStopsAt255) {
    uint8_t counter = 254;
    IncByte(counter);
    EXPECT_EQ(counter, 255);
    IncByte(counter);
    EXPECT_EQ(counter, 255);
}

// Digits written in ASCII, Extended Arabic-Indic or Arabic-Indic form name the same number,
// leading zeros are ignored, and long codes compare without overflowing. Any text that is not
// those digits alone must match exactly, so an empty code differs from 0.
TEST(Convert, CodesOfDigitsAreTheSameWhenTheyNameTheSameNumber) {
    const struct {
        const char16_t *typed, *stored;
        bool same;
    } cases[] = {
        {u"12345678", u"12345678", true},
        {u"0012345678", u"12345678", true},
        {u"12345678", u"0012345678", true},
        {u"۰۰۱۲۳۴۵۶۷۸", u"12345678", true},
        {u"١٢٣٤٥٦٧٨", u"12345678", true},
        {u"۰۰12٣٤۵۶78", u"12345678", true}, // the keyboard switched while typing
        {u"000", u"0", true},
        {u"123456789012345678901234567890", u"0123456789012345678901234567890", true}, // no overflow
        {u"123456789012345678901234567890", u"123456789012345678901234567891", false},
        {u"۱۲۳۴۵۶۷۹", u"12345678", false},
        {u"1234567", u"12345678", false},
        {u"12345678 ", u"12345678", false},
        {u" 12345678", u"12345678", false},
        {u"+12345678", u"12345678", false},
        {u"12345678.0", u"12345678", false},
        {u"१२३", u"123", false},    // other scripts' digits are no digits here
        {u"１２３", u"123", false}, // nor are full-width ones
        {u"", u"0", false},
        {u"", u"", true},
        {u"AB1234", u"AB1234", true},
        {u"ab1234", u"AB1234", false},
        {u"12 ", u"12 ", true}, // not digits alone: the same text
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromUtf16(c.typed), stored = QString::fromUtf16(c.stored);
        EXPECT_EQ(SameCode(typed, stored), c.same) << typed.toStdString() << " / " << stored.toStdString();
    }
}
