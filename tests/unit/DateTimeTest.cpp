/*
 * Tests DateTime, a double that counts days from 1899/12/30 with the time of day in the fraction.
 * encodeDateTime turns parts into a value and decodeDateTime takes one apart. dateTimeToString and
 * parseDateTime convert to and from yyyy/mm/dd text with an optional h:mm:ss. Negative values keep
 * the day in the whole part and the time in the fraction's size, so -1.5 is noon on 1899/12/29,
 * not midnight on 12/28.
 */
#include "portable/storage/DateTime.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// value() throws if the parts are invalid, so a bad literal in a table fails the test at once.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return encodeDateTime({y, mo, d, h, mi, s, 0}).value();
}

// The month and day are padded to two digits and the hour is not. A value with no time of day
// prints the date alone. The cases one unit of 1e-10 days below 7:30 expect the time rounded back
// to 7:30:00 rather than cut to 7:29:59.
TEST(DateTimeTest, FormatsAsTheJapaneseShortDateAndLongTime) {
    const struct {
        DateTime value;
        const wchar_t* text;
    } cases[] = {
        {0.0, L"1899/12/30"},
        {0.5, L"1899/12/30 12:00:00"},
        {-1.0, L"1899/12/29"},
        {-1.5, L"1899/12/29 12:00:00"},
        {1.0, L"1899/12/31"},
        {at(2016, 5, 6, 7, 30), L"2016/05/06 7:30:00"},
        {at(2016, 5, 6), L"2016/05/06"},
        {at(2000, 2, 29, 23, 59, 59), L"2000/02/29 23:59:59"},
        {at(2016, 12, 31, 0, 0, 1), L"2016/12/31 0:00:01"},
        {at(1, 1, 1), L"0001/01/01"},
        {at(9999, 12, 31, 23, 59, 59), L"9999/12/31 23:59:59"},
        // 7:30 built from fractions lies a hair below 7:30 as a double.
        {at(2016, 5, 6) + 7.0 / 24 + 30.0 / 1440, L"2016/05/06 7:30:00"},
        {at(2016, 5, 6, 7, 30) - 1e-10, L"2016/05/06 7:30:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(dateTimeToString(c.value), c.text);
    }
}

// Padding is optional, seconds may be left out, and spaces or tabs around and between the parts
// are skipped. A time alone gives a value on day 0, so 6:00:00 is exactly 0.25.
TEST(DateTimeTest, ParsesDatesTimesAndBoth) {
    const struct {
        const wchar_t* text;
        DateTime value;
    } cases[] = {
        {L"2016/05/06 7:30:00", at(2016, 5, 6, 7, 30)},
        {L"2016/5/6 07:30", at(2016, 5, 6, 7, 30)},
        {L"  2016/5/6 \t 7:30:05  ", at(2016, 5, 6, 7, 30, 5)},
        {L"2016/05/06", at(2016, 5, 6)},
        {L"1899/12/29", -1.0},
        {L"1899/12/29 12:00:00", -1.5},
        {L"12:00", 0.5},
        {L"6:00:00", 0.25},
        {L"0:00", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        const auto parsed = parseDateTime(c.text);
        ASSERT_TRUE(parsed.has_value());
        // The comparison is exact, so parsing must reach the same double as encodeDateTime does
        // for the same parts.
        EXPECT_EQ(*parsed, c.value);
    }
}

// Rejected input covers impossible dates, including 2015/02/29 in a non-leap year, and year 0. It
// also covers 24:00, minute or second 60, an hour alone, the time before the date, trailing words,
// signs, dashes and full-width digits.
TEST(DateTimeTest, RejectsTextThatIsNoDateOrTime) {
    const wchar_t* cases[] = {
        L"",
        L"   ",
        L"abc",
        L"2016/13/01",
        L"2015/02/29",
        L"2016/04/31",
        L"0/1/1",
        L"2016/5",
        L"2016/5/6/7",
        L"2016-05-06",
        L"24:00",
        L"7:60",
        L"7:30:60",
        L"7",
        L"7:30:00:00",
        L"7:30 2016/5/6",
        L"2016/5/6 7:30 x",
        L"2016/5/6 7",
        L"+7:30",
        L"２０１６/5/6",
    };
    for (const wchar_t* text : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        EXPECT_FALSE(parseDateTime(text).has_value());
    }
}

TEST(DateTimeTest, TextRoundTripKeepsTheValue) {
    const DateTime values[] = {0.0,
                               0.5,
                               -1.0,
                               -1.5,
                               at(2016, 5, 6, 7, 30),
                               at(2016, 5, 6),
                               at(1899, 1, 1, 18, 45, 30),
                               at(2100, 3, 1, 0, 0, 1)};
    for (const DateTime value : values) {
        SCOPED_TRACE(value);
        // Needs whole seconds, since the text keeps no milliseconds. Negative values and years
        // before 1900 or after 2099 must survive as well.
        EXPECT_EQ(parseDateTime(dateTimeToString(value)), value);
    }
}

// Months run from 1 and years from 1, and milliseconds must stay below 1000. 2016/02/29
// 23:59:59.999 is valid because 2016 is a leap year.
TEST(DateTimeTest, EncodesOnlyValidParts) {
    EXPECT_FALSE(encodeDateTime({2016, 2, 30, 0, 0, 0, 0}));
    EXPECT_FALSE(encodeDateTime({2016, 0, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(encodeDateTime({0, 1, 1, 0, 0, 0, 0}));
    EXPECT_FALSE(encodeDateTime({2016, 1, 1, 0, 0, 0, 1000}));
    EXPECT_TRUE(encodeDateTime({2016, 2, 29, 23, 59, 59, 999}));
}

TEST(DateTimeTest, DecodesTheDayAndTimeOfNegativeValues) {
    // -1.25 is day -1 with a quarter day of time, which is 06:00 on 1899/12/29.
    const DateParts p = decodeDateTime(-1.25);
    EXPECT_EQ(p.year, 1899);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(p.minute, 0);
}

} // namespace
} // namespace kelvo
