#pragma once
// Control ids of the settings dialog and of its colour page, shared by the
// dialog's code and the end-to-end tests, which find the controls by them.

#define IDC_SETTEI_TABS 1001
#define IDM_SETTEI_HELP 1002
#define IDM_SETTEI_VERSION 1003

// The colour page numbers the controls of launcher N's column from
// IDC_SETTEI_COLUMN_BASE * N; the offsets below are added.
#define IDC_SETTEI_COLUMN_BASE 100
#define IDO_PICTURE 1
#define IDO_NAME 2
#define IDO_PREVIEW 3
#define IDO_SHOWN 4
#define IDO_TRANSPARENT 5
#define IDO_OUTLINE 6
#define IDO_NAME_COLOR 7
#define IDO_NAME_BACK_COLOR 8
#define IDO_ITEM_BACK_COLOR 9
#define IDO_ITEM_TEXT_COLOR 10
#define IDO_SORT_GROUP 11
#define IDO_SORT_BY_COUNT 12
#define IDO_SORT_BY_NAME 13
#define IDO_SORT_BY_HAND 14
#define IDO_ALPHA 15
#define IDO_ALPHA_CAPTION 16
#define IDO_ALPHA_MORE 17
#define IDO_ALPHA_LESS 18
#define IDO_COLOR_CAPTION 19 // four captions from here

#define IDC_SETTEI_CHANGE_FONT 10
#define IDC_SETTEI_FONT_NAME 11
#define IDC_SETTEI_FONT_SIZE 12
