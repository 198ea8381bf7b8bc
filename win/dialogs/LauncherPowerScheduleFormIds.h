#pragma once
// Resource and control ids of the power schedule dialog, shared by its
// template and its code. The ids of the two pages differ, so every control
// is known by its id alone.
#define IDD_POWER_SCHEDULE_FORM 240
#define IDD_POWER_SCHEDULE_PAGE 241
#define IDD_POWER_REDUME_PAGE 242

#define IDC_POWER_PAGES 1100

// The power page.
#define IDC_POWER_SOSA_GROUP 1200
#define IDC_POWER_SOSA0 1201 // the operations 0..5 follow in order
#define IDC_POWER_SOSA5 1206
#define IDC_POWER_SCHEDULE_GROUP 1210
#define IDC_POWER_FROM_NOW 1211
#define IDC_POWER_AT_TIME 1212
#define IDC_POWER_HOUR 1213
#define IDC_POWER_MINIT 1214
#define IDC_POWER_SECOND 1215
#define IDC_POWER_HOUR1 1216
#define IDC_POWER_MINIT1 1217
#define IDC_POWER_SECOND1 1218
#define IDC_POWER_DIALOG 1220
#define IDC_POWER_CPU_CHECK 1221
#define IDC_POWER_CPU_PERCENT 1222
#define IDC_POWER_LABEL_FIRST 1230 // the unit labels beside the fields
#define IDC_POWER_LABEL_LAST 1239

// The wake-up page.
#define IDC_REDUME_NOTE 1300
#define IDC_REDUME_GROUP 1310
#define IDC_REDUME_FROM_NOW 1311
#define IDC_REDUME_AT_TIME 1312
#define IDC_REDUME_HOUR 1313
#define IDC_REDUME_MINIT 1314
#define IDC_REDUME_SECOND 1315
#define IDC_REDUME_HOUR1 1316
#define IDC_REDUME_MINIT1 1317
#define IDC_REDUME_SECOND1 1318
#define IDC_REDUME_USE_APP 1320
#define IDC_REDUME_APP_LABEL 1321
#define IDC_REDUME_APP_NAME 1322
#define IDC_REDUME_APP_BROWSE 1323
#define IDC_REDUME_LABEL_FIRST 1330
#define IDC_REDUME_LABEL_LAST 1339
