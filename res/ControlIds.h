// SPDX-License-Identifier: GPL-3.0-or-later
// The control ids of the dialog templates, declared once for the templates that place the controls
// and the windows that reach them.
#pragma once

// The About box (template 100).
enum AboutControl { IDC_ABOUT_ICON = 1200 };

// The main window (template 102).
enum MainDlgControl {
    IDC_START_JOBS = 1001,
    IDC_JOB_LIST = 1002,
    IDC_ADD_JOB = 1004,
    IDC_CLEAR_JOBS = 1005,
    IDC_MINIMIZE = 1006,
    IDC_CLOSE = 1007,
    IDC_LEVEL_FAST = 1008,
    IDC_LEVEL_PROFESSIONAL = 1009,
    IDC_LEVEL_GOVERNMENT = 1010,
    IDC_EXPRESS_DELETE = 1011,
    IDC_EXPRESS_FILE = 1012,
    IDC_BROWSE = 1013,
    IDC_INFO = 1014,
    IDC_OPTIONS = 1015,
    IDC_TRACESWEEP = 1016,
    IDC_EXPRESS_STATUS = 1020,
    IDC_TASK_STATUS = 1021,
    IDC_LEVEL_METER = 1040,
};

// The Express progress window (template 138) and the queue window (template 144), which shares
// the ids of the common fields.
enum ProgressControl {
    IDC_PROGRESS_BAR = 1016,
    IDC_ACCEPT = 1018,
    IDC_STATUS = 1019,
    IDC_ABORT = 1020,
    IDC_FILE_NAME = 1027,
    IDC_SPINNER = 1028,
    IDC_CURRENT_JOB = 1029,
    IDC_JOB_COUNT = 1030,
    IDC_COMPLETED = 1031,
};

// The info window (template 139).
enum InfoControl {
    IDC_INFO_WALKTHROUGH = 1021,
    IDC_INFO_UPDATES = 1022,
    IDC_INFO_DISCLAIMER = 1025,
};

// The Add Job window (template 145).
enum AddJobControl {
    IDC_ADDJOB_LEVEL_FAST = 1008,
    IDC_ADDJOB_LEVEL_PROFESSIONAL = 1009,
    IDC_ADDJOB_LEVEL_GOVERNMENT = 1010,
    IDC_ADDJOB_BROWSE = 1013,
    IDC_ADDJOB_TITLE = 1030,
    IDC_ADDJOB_FILE = 1031,
    IDC_ADDJOB_FOLDER = 1032,
    IDC_ADDJOB_TARGET = 1033,
    IDC_ADDJOB_SCRATCH = 1038,
    IDC_ADDJOB_LEVEL_METER = 1040,
};

// The TraceSweep wizard (template 157).
enum TraceSweepControl {
    IDC_TS_LEVEL_FAST = 1008,
    IDC_TS_LEVEL_PROFESSIONAL = 1009,
    IDC_TS_LEVEL_GOVERNMENT = 1010,
    IDC_TS_PROFILES = 1038,
    IDC_TS_LEVEL_METER = 1040,
    IDC_TS_CACHE_LIST = 1041,
    IDC_TS_BROWSER = 1044,
    IDC_TS_COOKIES = 1045,
    IDC_TS_CACHE = 1046,
    IDC_TS_SITE_HISTORY = 1047,
    IDC_TS_FORM_INFO = 1048,
    IDC_TS_CACHE_PICTURE = 1049,
    IDC_TS_COOKIES_PICTURE = 1050,
    IDC_TS_FORM_INFO_PICTURE = 1051,
    IDC_TS_SITE_HISTORY_PICTURE = 1052,
};

// The error log (template 170).
enum ErrorLogControl { IDC_ERROR_TEXT = 1053, IDC_WARNING_TEXT = 1054 };

// The right-click menu settings (template 196).
enum RightClickControl {
    IDC_RC_FAST = 1015,
    IDC_RC_PROFESSIONAL = 1016,
    IDC_RC_GOVERNMENT = 1017,
    IDC_RC_LEVEL_METER = 1040,
    IDC_RC_DELETION_TYPE = 1068,
    IDC_RC_DISABLE = 1073,
    IDC_RC_ENABLE = 1074,
};

// The splash window (template 171): a hidden button that takes Enter.
enum SplashControl { IDC_SPLASH_DEFAULT = 1056 };
