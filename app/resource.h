// Numbers of the program's resources.
#pragma once

#define IDS_TITLE 1
#define IDS_WARNING 2
#define IDS_PROMPT 5
#define IDS_ASK_SAVE 6
#define IDS_DAMAGED 62
#define IDS_NO_INPUT_DEVICE 84
#define IDS_SPLASH_NAME 183
#define IDS_TIPS 208
#define IDS_SHOW_TIPS 209
#define IDS_HIGHER_VERSION 390
#define IDS_TEXT_LAYER_TRANSFORM 434

#define IDP_PROGRAM_PALETTE 1
#define IDP_GREY_PALETTE 2

// Picture files, whole-picture operations, scanner and camera, and the layer transform (33100 on).
#define IDM_EXPORT 33100
#define IDM_INSERT_PICTURE 33101
#define IDM_CANVAS_SIZE 33102
#define IDM_IMAGE_SIZE 33103
#define IDM_FLIP_VERTICAL 33104
#define IDM_FLIP_HORIZONTAL 33105
#define IDM_ROTATE_90 33106
#define IDM_ROTATE_180 33107
#define IDM_SELECT_SCANNER 33108
#define IDM_SELECT_CAMERA 33109
#define IDM_SCAN 33110
#define IDM_CAMERA 33111
#define IDM_TRANSFORM_LAYER 33112
#define IDM_APPLY_TRANSFORM 33113
#define IDM_CANCEL_TRANSFORM 33114

// The Open dialog's preview (template "OPENFILE").
#define IDC_PREVIEW_FRAME 2001
#define IDC_PREVIEW_PICTURE 2002
#define IDC_PREVIEW_SIZE 2003
