#pragma once
// Control ids of the schedule dialog and of its six tab pages, shared by the
// dialog's code and the end-to-end tests, which find the controls by them.
// Each page numbers its controls from a base of its own, so that every
// control of the dialog has an id no other control has.

#define IDC_SCHEDULE_ITEMS_CAPTION 1101
#define IDC_SCHEDULE_ITEM_NAME 1102
#define IDC_SCHEDULE_START_TABS 1103
#define IDC_SCHEDULE_END_TABS 1104
#define IDC_SCHEDULE_USE 1105

// Page k (0 .. 2) of the start side numbers from 2000 + 100 k, of the end
// side from 3000 + 100 k; the offsets below are added.
#define IDC_SCHEDULE_PAGE_START_BASE 2000
#define IDC_SCHEDULE_PAGE_END_BASE 3000
#define IDC_SCHEDULE_PAGE_STRIDE 100

#define IDO_TIME_LABEL 0
#define IDO_HOUR 1
#define IDO_HOUR_LABEL 2
#define IDO_MINUTE 3
#define IDO_MINUTE_LABEL 4
#define IDO_SECOND 5
#define IDO_SECOND_LABEL 6
#define IDO_MODE_GROUP 7
#define IDO_MODE_FIRST 8     // 毎週, 毎日, 1日だけ, 毎月: 8 .. 11
#define IDO_WEEKDAY_FIRST 12 // 日 .. 土: 12 .. 18
#define IDO_ONCE_MONTH 19
#define IDO_ONCE_MONTH_LABEL 20
#define IDO_ONCE_DAY 21
#define IDO_ONCE_DAY_LABEL 22
#define IDO_DAY_LIST 23
#define IDO_DAY_LIST_LABEL 24
#define IDO_MONTH_END 25
#define IDO_HOLIDAY 26
#define IDO_EXCEPT_GROUP 27
#define IDO_EXCEPT 28
#define IDO_EXCEPT_WEEKDAY_FIRST 29 // 日 .. 土: 29 .. 35
#define IDO_EXCEPT_DAY_LIST 36
#define IDO_EXCEPT_DAY_LIST_LABEL 37
#define IDO_EXCEPT_MONTH_END 38
#define IDO_EXCEPT_HOLIDAY 39
#define IDO_REDUME 40      // start pages
#define IDO_CPU_LIMITED 40 // end pages
#define IDO_CPU_PERCENT 41
#define IDO_CPU_PERCENT_LABEL 42
