#pragma once
// Resource and control ids of the about window, shared by its template and its
// code. The template is resource 200: the program's icon is resource 1.
#define IDD_VERSION_FORM 200

#define IDC_VERSION_LABEL1 1001
#define IDC_VERSION_LABEL2 1002
#define IDC_VERSION_IMAGE1 1003
#define IDC_VERSION_IMAGE2 1004
#define IDC_VERSION_LBLURL 1005
#define IDC_VERSION_LABEL3 1006
#define IDC_VERSION_IMGCLOSE 1007
