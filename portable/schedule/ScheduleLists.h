#pragma once
// The lists of weekdays and days of the month in the schedule files, as the
// program writes them and as it reads whatever a user or an older version
// left there.
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// Lists in the files: members in increasing order joined by "," (weekdays 0..6,
// days 1..31).
std::wstring WeekdayListText(const std::vector<int>& weekdays);
std::wstring DayListText(const std::vector<int>& days);
// Elements are separated by commas or blanks and may be double-quoted. `set`
// becomes the elements in range (weekdays 0..7, days 0..31); it is empty for
// text without elements (a list the user emptied is written so) and when any
// element is not an integer. What `set` held before never counts.
void ParseWeekdayList(std::wstring_view text, std::vector<int>& set);
void ParseDayList(std::wstring_view text, std::vector<int>& set);
// The elements as the list parser separates them.
std::vector<std::wstring> SplitScheduleList(std::wstring_view text);

} // namespace kelvo
