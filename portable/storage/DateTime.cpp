/*
 * Converts between stored day-count doubles and calendar parts, and between those parts and text.
 * encodeDateTime checks the parts and counts days from 1970-01-01, then shifts that count to the
 * 1899-12-30 epoch. decodeDateTime goes back through whole milliseconds, and dateTimeToString
 * formats the decoded parts. parseDateTime splits text at blanks, reads a date word, a time word
 * or both into parts, and encodes them with the same checks as encodeDateTime.
 */
#include "portable/storage/DateTime.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kelvo {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Moving January and February into the previous year makes March the first month, so a leap
    // day falls at the end of the computed year.
    y -= m <= 2;
    // era is the 400-year cycle; for negative years, subtracting 399 first makes the division
    // round down instead of toward zero.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // doy counts from March 1 (March 1 is 0), and (153*mp+2)/5 is the number of days before month
    // mp of that March-based year.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080, and 584388+135080-719468
    // gives day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month, day;
};

// Inverse of daysFromCivil: splits the day count into era, year of era and March-based day of
// year, then moves January and February back into the following year.
constexpr CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), static_cast<int>(m),
            static_cast<int>(d)};
}

// Evaluates to -25569, so 1970-01-01 encodes as 25569 and 1899-12-30 as 0.
constexpr std::int64_t kEpochDays = daysFromCivil(1899, 12, 30);

bool isLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

bool isValidDate(int y, int m, int d) {
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

bool isValidTime(const DateParts& p) {
    return p.hour >= 0 && p.hour < 24 && p.minute >= 0 && p.minute < 60 && p.second >= 0 &&
           p.second < 60 && p.millisecond >= 0 && p.millisecond < 1000;
}

// 0001-01-01 is day -693593 and 9999-12-31 day 2958465.
bool isInCalendarRange(double value) {
    // Both bounds are one day past the named days, so fractional values on the first and last day
    // pass; 0001-01-01 12:00 is -693593.5.
    return std::isfinite(value) && value > -693594.0 && value < 2958466.0;
}

bool isBlank(wchar_t c) {
    // 0x3000 is the ideographic space, so full-width blanks separate words too.
    return c == L' ' || c == L'\t' || c == 0x3000;
}

// Up to `N` words separated by blanks, and how many there are (counted on
// past N): a load reads tens of thousands of dates, so nothing goes on the heap.
template <std::size_t N> struct Pieces {
    std::array<std::wstring_view, N> words;
    std::size_t count = 0;
    void add(std::wstring_view word) {
        if (count < N)
            words[count] = word;
        ++count;
    }
};

Pieces<2> splitAtBlanks(std::wstring_view text) {
    Pieces<2> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (i > start)
            words.add(text.substr(start, i - start));
    }
    return words;
}

// Numbers of 1 to `maxDigits` ASCII digits separated by `separator`; how many
// there are (counted on past 3), nothing when the word is not such a row.
struct Numbers {
    std::array<int, 3> values{};
    std::size_t count = 0;
};

std::optional<Numbers> splitNumbers(std::wstring_view word, wchar_t separator,
                                    std::size_t maxDigits) {
    Numbers numbers;
    std::size_t i = 0;
    for (;;) {
        const std::size_t start = i;
        int value = 0;
        // The digit limit ends a number early, so "12345/1/1" with a limit of 4 reads 1234 and
        // then fails on '5' as a separator. An empty word, a doubled separator or a trailing
        // separator leaves i at start and gives nothing.
        while (i < word.size() && word[i] >= L'0' && word[i] <= L'9' && i - start < maxDigits)
            value = value * 10 + (word[i++] - L'0');
        if (i == start)
            return std::nullopt;
        if (numbers.count < numbers.values.size())
            numbers.values[numbers.count] = value;
        ++numbers.count;
        if (i == word.size())
            return numbers;
        if (word[i++] != separator)
            return std::nullopt;
    }
}

bool parseDate(std::wstring_view word, DateParts& parts) {
    const auto numbers = splitNumbers(word, L'/', 4);
    // Exactly three numbers are needed. Ranges are left to encodeDateTime, so "2016/13/1" parses
    // here and is refused there.
    if (!numbers || numbers->count != 3)
        return false;
    parts.year = numbers->values[0];
    parts.month = numbers->values[1];
    parts.day = numbers->values[2];
    return true;
}

bool parseTime(std::wstring_view word, DateParts& parts) {
    const auto numbers = splitNumbers(word, L':', 2);
    if (!numbers || numbers->count < 2 || numbers->count > 3)
        return false;
    parts.hour = numbers->values[0];
    parts.minute = numbers->values[1];
    // A missing second reads as 0. Two-digit values such as 99 pass here and are refused later by
    // isValidTime.
    parts.second = numbers->count == 3 ? numbers->values[2] : 0;
    return true;
}

void appendNumber(std::wstring& text, int value, std::size_t minDigits) {
    std::wstring digits = std::to_wstring(value);
    if (digits.size() < minDigits)
        text.append(minDigits - digits.size(), L'0');
    text += digits;
}

bool looksLikeDate(std::wstring_view word) {
    return word.find(L'/') != std::wstring_view::npos;
}

} // namespace

std::optional<DateTime> encodeDateTime(const DateParts& parts) {
    if (!isValidDate(parts.year, parts.month, parts.day) || !isValidTime(parts))
        return std::nullopt;
    const auto days =
        static_cast<double>(daysFromCivil(parts.year, static_cast<unsigned>(parts.month),
                                          static_cast<unsigned>(parts.day)) -
                            kEpochDays);
    // The largest sum, 23:59:59.999, is 86,399,999 ms and fits in an int. For 1899-12-29 12:00,
    // days is -1 and time 0.5, giving -1.5 rather than -0.5.
    const double time =
        static_cast<double>(((parts.hour * 60 + parts.minute) * 60 + parts.second) * 1000 +
                            parts.millisecond) /
        static_cast<double>(kMillisecondsPerDay);
    // Before the epoch the whole part is still the day and the fraction still
    // the time of day, so the time moves away from zero.
    return days < 0 ? days - time : days + time;
}

DateParts decodeDateTime(DateTime value) {
    // A value outside the range decodes as 1899-12-30 at midnight.
    if (!isInCalendarRange(value))
        value = 0; // nothing sensible to show outside the years 1 to 9999
    // Whole milliseconds first: 7:30 computed as a sum must not come out as 7:29:59.999.
    const std::int64_t ms = std::llround(value * static_cast<double>(kMillisecondsPerDay));
    const std::int64_t days = ms / kMillisecondsPerDay; // toward zero: the day of a negative value
    // Decoding -1.5: ms is -129,600,000, days truncates to -1, and the time of day is 43,200,000
    // ms, which is 12:00 on 1899-12-29.
    const std::int64_t timeOfDay = std::llabs(ms) % kMillisecondsPerDay;
    const CivilDate date = civilFromDays(days + kEpochDays);
    DateParts parts;
    parts.year = static_cast<int>(date.year);
    parts.month = date.month;
    parts.day = date.day;
    parts.hour = static_cast<int>(timeOfDay / 3'600'000);
    parts.minute = static_cast<int>(timeOfDay / 60'000 % 60);
    parts.second = static_cast<int>(timeOfDay / 1000 % 60);
    parts.millisecond = static_cast<int>(timeOfDay % 1000);
    return parts;
}

std::wstring dateTimeToString(DateTime value) {
    const DateParts p = decodeDateTime(value);
    std::wstring text;
    appendNumber(text, p.year, 4);
    text += L'/';
    appendNumber(text, p.month, 2);
    text += L'/';
    appendNumber(text, p.day, 2);
    // Milliseconds are never shown and play no part in this test, so a time made only of
    // milliseconds shows as the date alone.
    if (p.hour != 0 || p.minute != 0 || p.second != 0) {
        text += L' ';
        appendNumber(text, p.hour, 1);
        text += L':';
        appendNumber(text, p.minute, 2);
        text += L':';
        appendNumber(text, p.second, 2);
    }
    return text;
}

std::optional<DateTime> parseDateTime(std::wstring_view text) {
    const auto pieces = splitAtBlanks(text);
    const auto& words = pieces.words;
    DateParts parts;
    bool ok = false;
    // One word containing '/' is a date at midnight. Any other single word is a time whose date
    // keeps the default 1899-12-30, so "7:30" gives 0.3125. No words, or three or more, leave ok
    // false.
    if (pieces.count == 1)
        ok = looksLikeDate(words[0]) ? parseDate(words[0], parts) : parseTime(words[0], parts);
    else if (pieces.count == 2)
        ok = parseDate(words[0], parts) && parseTime(words[1], parts);
    if (!ok)
        return std::nullopt;
    return encodeDateTime(parts);
}

} // namespace kelvo
