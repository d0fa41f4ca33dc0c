/*
 * Tests the Persian date routines against worked cases and against Qt's Jalali calendar. Day
 * counts from Epoch become year, month and day. Dates are written in four text formats, and typed
 * text is checked and read back into dates. Several tests walk every day across decades. They
 * compare with Qt only up to 29 Esfand 1436, where the two leap rules part. After that they check
 * that each text leads back to the date it came from.
 */
#include <gtest/gtest.h>

#include <QCalendar>
#include <QDate>

#include "shell/PersianCalendar.h"

using namespace Module1;
using namespace Qt::StringLiterals;

namespace {

// Day 0 of the count that DaysToPersianDate reads; IsPersianLeapYear likewise takes years since
// 1332.
const QDate Epoch(1953, 3, 21); // 1 Farvardin 1332

// One expected conversion: days after Epoch and the Persian year, month and day they must give.
struct DayCase {
    qint64 days;
    int year, month, day;
};

// format is PersianDate's second argument; only 0 to 3 give text, as UnknownFormatGivesNothing
// checks.
struct FormatCase {
    QDate date;
    int format;
    QString text;
};

// bad is the expected IsBadPersianDate result; why is printed when a case fails.
struct TextCase {
    QString text;
    bool bad;
    const char *why;
};

// gtest streams std::string, so texts are converted before they go into failure messages.
std::string fmt(const QString &s) { return s.toStdString(); }

// Qt's Jalali reading of a date, written like our format 0.
QString qtJalali(const QDate &date) {
    // Qt's Jalali calendar supplies year, month and day with no use of the code under test.
    const QCalendar::YearMonthDay ymd = QCalendar(QCalendar::System::Jalali).partsFromDate(date);
    // Month and day are padded to two digits, so 5 Mehr 1393 reads "1393/07/05", matching
    // PersianDate format 0.
    return u"%1/%2/%3"_s.arg(ymd.year).arg(ymd.month, 2, 10, QChar(u'0')).arg(ymd.day, 2, 10, QChar(u'0'));
}

} // namespace

TEST(PersianCalendar, DayCountToDate) {
    // The first six months have 31 days, so day 185 (6 × 31 − 1) is the 31st of month 6. The next
    // five have 30, so 186 + 150 + 29 − 1 = 364 ends a common year.
    const DayCase cases[] = {
        {0, 1332, 1, 1},
        {185, 1332, 6, 31},  // last day of the 31-day months
        {186, 1332, 7, 1},
        {364, 1332, 12, 29}, // 1332 is a common year
        {365, 1333, 1, 1},
        {365 + 185, 1333, 6, 31},
        {365 + 186, 1333, 7, 1},
        {365 + 365, 1333, 12, 30}, // 1333 is leap: Esfand gets its 30th
        {365 + 366, 1334, 1, 1},
    };
    for (const DayCase &c : cases) {
        // Outputs start at 0, so a call that writes nothing fails against every case.
        int y = 0, m = 0, d = 0;
        DaysToPersianDate(c.days, y, m, d);
        EXPECT_EQ(y, c.year) << "days " << c.days;
        EXPECT_EQ(m, c.month) << "days " << c.days;
        EXPECT_EQ(d, c.day) << "days " << c.days;
    }
}

// Sentinel values show that a negative count returns without touching the outputs.
TEST(PersianCalendar, NegativeDayCountLeavesOutputsAlone) {
    int y = -7, m = -8, d = -9;
    DaysToPersianDate(-1, y, m, d);
    EXPECT_EQ(y, -7);
    EXPECT_EQ(m, -8);
    EXPECT_EQ(d, -9);
}

TEST(PersianCalendar, Formats) {
    // 27 September 2014 is a Saturday (شنبه) and 5 Mehr 1393, reused across formats 0 to 3.
    const QDate sat(2014, 9, 27);
    // Format 0 pads to two digits, format 2 does not, and format 3 joins its words with double
    // spaces.
    const FormatCase cases[] = {
        {Epoch, 0, u"1332/01/01"_s},
        {QDate(1953, 9, 22), 0, u"1332/06/31"_s},
        {QDate(1953, 9, 23), 0, u"1332/07/01"_s},
        {QDate(1954, 3, 20), 0, u"1332/12/29"_s},
        {QDate(1954, 3, 21), 0, u"1333/01/01"_s},
        {QDate(2015, 1, 10), 0, u"1393/10/20"_s}, // two digits get no extra zero
        {sat, 0, u"1393/07/05"_s},
        {sat, 1, u"5 مهر 1393"_s},
        {sat, 2, u"شنبه 5/7/1393"_s},
        {sat, 3, u"شنبه  5  مهر  1393"_s},
    };
    for (const FormatCase &c : cases) {
        // ASSERT ends the test on an empty result, so the dereference below only runs on a value.
        const std::optional<QString> text = PersianDate(c.date, c.format);
        ASSERT_TRUE(text.has_value()) << fmt(c.date.toString(Qt::ISODate)) << " format " << c.format;
        EXPECT_EQ(*text, c.text) << fmt(c.date.toString(Qt::ISODate)) << " format " << c.format;
    }
}

TEST(PersianCalendar, DefaultFormatIsNumeric) { EXPECT_EQ(PersianDate(QDate(2014, 9, 27)), u"1393/07/05"_s); }

TEST(PersianCalendar, UnknownFormatGivesNothing) {
    for (int format : {-1, 4, 100})
        EXPECT_EQ(PersianDate(QDate(2014, 9, 27), format), std::nullopt) << "format " << format;
}

// One week, Sunday to Saturday, so every weekday name sits at its own day.
TEST(PersianCalendar, WeekdayNames) {
    // Format 2 is used because it puts the weekday next to the day number.
    const FormatCase cases[] = {
        {QDate(2014, 9, 28), 2, u"يکشنبه 6/7/1393"_s},
        {QDate(2014, 9, 29), 2, u"دوشنبه 7/7/1393"_s},
        {QDate(2014, 9, 30), 2, u"سه شنبه 8/7/1393"_s},
        {QDate(2014, 10, 1), 2, u"چهارشنبه 9/7/1393"_s},
        {QDate(2014, 10, 2), 2, u"پنجشنبه 10/7/1393"_s},
        {QDate(2014, 10, 3), 2, u"جمعه 11/7/1393"_s},
        {QDate(2014, 10, 4), 2, u"شنبه 12/7/1393"_s},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(PersianDate(c.date, c.format), c.text) << fmt(c.date.toString(Qt::ISODate));
}

TEST(PersianCalendar, LeapYearsUpTo1420) {
    // 1420 follows from the rule as well (t = 111: 15 - 3 = 12).
    const QList<int> leap = {1333, 1337, 1342, 1346, 1350, 1354, 1358, 1362, 1366, 1370, 1375,
                             1379, 1383, 1387, 1391, 1395, 1399, 1403, 1408, 1412, 1416, 1420};
    // IsPersianLeapYear takes years since 1332. Leap years come every four years except the
    // five-year gaps 1370–1375 and 1403–1408.
    for (int year = 1332; year <= 1420; ++year)
        EXPECT_EQ(IsPersianLeapYear(year - 1332), leap.contains(year)) << "year " << year;
}

// With t = year - 1309, (t mod 32) - (t div 32) is negative early in each 32-year run from t = 32 on;
// the remainder then keeps the sign, so only exact multiples of 4 count.
TEST(PersianCalendar, LeapRuleWithNegativeDifference) {
    // Worked cases where the difference comes out negative.
    const struct {
        int year;
        bool leap;
    } cases[] = {
        {1373, false}, // t = 64: 0 - 2 = -2
        {1436, true},  // t = 127: 31 - 3 = 28
        {1437, true},  // t = 128: 0 - 4 = -4, right after another leap year
        {1438, false}, // t = 129: 1 - 4 = -3
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsPersianLeapYear(c.year - 1332), c.leap) << "year " << c.year;
}

TEST(PersianCalendar, TypedDateCheck) {
    // The check reads characters at fixed places, not parts split at slashes. "1393/07/3" passes
    // because its lone 3 is the tens digit of day 30. "1393/07/5" fails because its 5 makes the
    // tens digit above 3. Month lengths are never consulted.
    const TextCase cases[] = {
        {u"1393/07/05"_s, false, "well formed"},
        {u"1393/7/5"_s, true, "c7 is the slash"},
        {u"0393/07/05"_s, true, "year starts with 0"},
        {u"1393-07-05"_s, true, "c5 is not the slash"},
        {u"1393/13/01"_s, true, "month above 12"},
        {u"1393/20/01"_s, true, "month tens digit above 1"},
        {u"1393/00/10"_s, true, "month 00"},
        {u"1393/07/00"_s, true, "day 00"},
        {u"1393/07/32"_s, true, "day above 31"},
        {u"1393/07/40"_s, true, "day tens digit above 3"},
        {u"1393/12/31"_s, false, "month lengths are not checked"},
        {u"1393/07/3"_s, false, "nine characters are enough"},
        {u"1393/07/5"_s, true, "a lone day digit is read as the tens digit"},
        {u"1393/07/05 and more"_s, false, "nothing past the tenth character counts"},
        {u"abcd/ef/gh"_s, false, "letters count as 0"},
        {QString(), true, "empty: c5 is not the slash"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(IsBadPersianDate(c.text), c.bad) << fmt(c.text) << ": " << c.why;
}

// Qt's Jalali calendar is an independent reference. Our arithmetic makes both 1436 and 1437 leap
// where Qt has only 1437, so the two agree up to 29 Esfand 1436 (19 March 2058).
TEST(PersianCalendar, AgreesWithQtJalaliUntil1436) {
    // 29 Esfand 1436; the next day Qt starts 1437 while the code under test gives Esfand 30.
    const QDate last(2058, 3, 19);
    // ASSERT stops at the first day that differs instead of reporting every later one.
    for (QDate date = Epoch; date <= last; date = date.addDays(1))
        ASSERT_EQ(PersianDate(date), qtJalali(date)) << fmt(date.toString(Qt::ISODate));
}

// From 20 March 2058, which Qt calls 1 Farvardin 1437, our dates run one day behind.
TEST(PersianCalendar, RunsOneDayBehindQtJalaliFrom1437) {
    // Both dates fall one day after Qt's new year, where the code under test still shows Esfand
    // 30.
    const struct {
        QDate date;
        QString ours, qt;
    } cases[] = {
        {QDate(2058, 3, 20), u"1436/12/30"_s, u"1437/01/01"_s},
        {QDate(2059, 3, 21), u"1437/12/30"_s, u"1438/01/01"_s},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(qtJalali(c.date), c.qt) << fmt(c.date.toString(Qt::ISODate));
        EXPECT_EQ(PersianDate(c.date), c.ours) << fmt(c.date.toString(Qt::ISODate));
    }
}

// Qt's Jalali calendar checks the way back from a Persian date to the calendar date over the years
// where the two agree; every day there must come back to the date it was made from.
TEST(PersianCalendar, PersianDateBackToTheCalendarDate) {
    const QCalendar jalali(QCalendar::System::Jalali);
    // Qt's parts feed PersianToDate, and the format-0 text feeds PersianTextToDate. Both must land
    // back on the same day.
    for (QDate date = Epoch; date <= QDate(2058, 3, 19); date = date.addDays(1)) {
        const QCalendar::YearMonthDay ymd = jalali.partsFromDate(date);
        ASSERT_EQ(PersianToDate(ymd.year, ymd.month, ymd.day), date) << fmt(date.toString(Qt::ISODate));
        ASSERT_EQ(PersianTextToDate(*PersianDate(date)), date) << fmt(date.toString(Qt::ISODate));
    }
}

// Beyond the years that Qt agrees on, the way back still undoes our own day count.
TEST(PersianCalendar, PersianDateBackPastTheAgreedYears) {
    // The range starts before the 1436/1437 split and runs twelve years past it, with no outside
    // reference.
    for (QDate date(2058, 3, 1); date <= QDate(2070, 3, 31); date = date.addDays(1))
        ASSERT_EQ(PersianTextToDate(*PersianDate(date)), date) << fmt(date.toString(Qt::ISODate));
}

// Unlike IsBadPersianDate, this reader checks month lengths and leap years. It also accepts dates
// before Epoch, as "1331/12/29" shows.
TEST(PersianCalendar, TypedDateToCalendarDate) {
    const struct {
        QString text;
        std::optional<QDate> date;
        const char *why;
    } cases[] = {
        {u"1393/07/05"_s, QDate(2014, 9, 27), "a plain date"},
        {u"1332/01/01"_s, Epoch, "the first day of the count"},
        {u"1331/12/29"_s, QDate(1953, 3, 20), "the day before it"},
        {u"1393/12/29"_s, QDate(2015, 3, 20), "the last day of a common year"},
        {u"1395/12/30"_s, QDate(2017, 3, 20), "Esfand 30 of a leap year"},
        {u"1393/7/5"_s, QDate(2014, 9, 27), "single digits"},
        {u"1393/12/30"_s, std::nullopt, "Esfand 30 of a common year"},
        {u"1393/07/31"_s, std::nullopt, "Mehr has 30 days"},
        {u"1393/06/32"_s, std::nullopt, "past Shahrivar's 31"},
        {u"1393/13/01"_s, std::nullopt, "month 13"},
        {u"1393/00/10"_s, std::nullopt, "month 0"},
        {u"1393/07/00"_s, std::nullopt, "day 0"},
        {u"abcd/ef/gh"_s, std::nullopt, "letters"},
        {u"1393/07/05/"_s, std::nullopt, "a fourth part"},
        {u"1393//05"_s, std::nullopt, "an empty part"},
        {u"1393/07/0 5"_s, std::nullopt, "a space inside"},
        {u"۱۳۹۳/۰۷/۰۵"_s, std::nullopt, "Persian digits are not read as numbers elsewhere either"},
        {QString(), std::nullopt, "empty"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PersianTextToDate(c.text), c.date) << fmt(c.text) << ": " << c.why;
}

// Every text PersianDate writes names its own day again, in each format.
TEST(PersianCalendar, EachFormatOfADateNamesItsDayAgain) {
    // Every day of fifteen years, in all four formats, must come back through DateOfPersianDate.
    for (QDate date(2012, 1, 1); date <= QDate(2026, 12, 31); date = date.addDays(1))
        for (const int format : {0, 1, 2, 3})
            ASSERT_EQ(DateOfPersianDate(*PersianDate(date, format)), date)
                << fmt(date.toString(Qt::ISODate)) << " format " << format;
}

// DateOfPersianDate accepts blanks of any width and two-word weekdays. It ignores which weekday is
// named, but needs a blank between the weekday and the day.
TEST(PersianCalendar, DateTextsAndTheDaysTheyName) {
    const struct {
        QString text;
        std::optional<QDate> date;
        const char *why;
    } cases[] = {
        {u"شنبه  5  مهر  1393"_s, QDate(2014, 9, 27), "as the exam stores it"},
        {u" سه شنبه 21   فروردين  1403 "_s, QDate(2024, 4, 9), "blanks of any width, a weekday of two words"},
        {u"5  مهر  1393"_s, QDate(2014, 9, 27), "without the weekday"},
        {u"جمعه  5  مهر  1393"_s, QDate(2014, 9, 27), "the day named, whatever the weekday"},
        {u"شنبه 5/7/1393"_s, QDate(2014, 9, 27), "the weekday, then day/month/year"},
        {u"1393/07/05"_s, QDate(2014, 9, 27), "year/month/day"},
        {u"شنبه  31  مهر  1393"_s, std::nullopt, "Mehr has 30 days"},
        {u"شنبه  30  اسفند  1393"_s, std::nullopt, "Esfand 30 of a common year"},
        {u"شنبه  5  Mehr  1393"_s, std::nullopt, "no month of the calendar"},
        {u"شنبه  ۵  مهر  ۱۳۹۳"_s, std::nullopt, "Persian digits are not read as numbers elsewhere either"},
        {u"شنبه  5  مهر"_s, std::nullopt, "no year"},
        {u"شنبه5  مهر  1393"_s, std::nullopt, "the weekday run into the day"},
        {u"شنبه"_s, std::nullopt, "the weekday alone"},
        {u"1393/07/05/01"_s, std::nullopt, "a fourth part"},
        {u"نامعلوم"_s, std::nullopt, "a word"},
        {QString(), std::nullopt, "empty"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DateOfPersianDate(c.text), c.date) << fmt(c.text) << ": " << c.why;
}
