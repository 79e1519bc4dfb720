#ifndef CATDlgUtility_h
#define CATDlgUtility_h
// Style bits of the dialog toolkit's windows and message boxes, and the
// values of visibility and sensitivity.
//
// A style is a set of bits; several are combined with "|". So far the bits of
// the message boxes (CATDlgNotify.h) and the modal window bit.

typedef unsigned long long CATDlgStyle;
typedef unsigned long CATULong;

// Visibility (CATDialog::SetVisibility) and sensitivity (SetSensitivity).
const CATULong CATDlgShow = 2;
const CATULong CATDlgHide = 4;
const CATULong CATDlgEnable = 0x8;
const CATULong CATDlgDisable = 0x10;

// The window keeps the rest of the application waiting while it is open.
const CATDlgStyle CATDlgWndModal = 0x200ULL;

// Buttons of a message box. A box without a button bit has the toolkit's
// default button, OK.
const CATDlgStyle CATDlgNfyOK = 0x100000ULL;
const CATDlgStyle CATDlgNfyOKCancel = 0x200000ULL;
const CATDlgStyle CATDlgNfyYesNo = 0x400000ULL;
const CATDlgStyle CATDlgNfyYesNoCancel = 0x800000ULL;

// Icons of a message box (none: no icon).
const CATDlgStyle CATDlgNfyQuestion = 0x2000000ULL;
const CATDlgStyle CATDlgNfyInformation = 0x4000000ULL;
const CATDlgStyle CATDlgNfyWarning = 0x8000000ULL;
const CATDlgStyle CATDlgNfyError = 0x10000000ULL;

#endif
