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

// Picture files, whole-picture operations, scanner and camera, and the layer transform.
#define IDM_EXPORT 32865
#define IDM_INSERT_PICTURE 32866
#define IDM_CANVAS_SIZE 32867
#define IDM_IMAGE_SIZE 32868
#define IDM_FLIP_VERTICAL 32869
#define IDM_FLIP_HORIZONTAL 32870
#define IDM_ROTATE_90 32871
#define IDM_ROTATE_180 32872
#define IDM_SELECT_SCANNER 32873
#define IDM_SELECT_CAMERA 32874
#define IDM_SCAN 32875
#define IDM_CAMERA 32876
#define IDM_TRANSFORM_LAYER 32877
#define IDM_APPLY_TRANSFORM 32878
#define IDM_CANCEL_TRANSFORM 32879

// The Open dialog's preview (template "OPENFILE").
#define IDC_PREVIEW_FRAME 2001
#define IDC_PREVIEW_PICTURE 2002
#define IDC_PREVIEW_SIZE 2003
