#ifndef CATListValKDNListDialogCheckBoxSetting_h
#define CATListValKDNListDialogCheckBoxSetting_h
// Value list of the product-node list dialog's lines (CATListVal.h): each
// element a copy of its own; Locate, RemoveValue, RemoveDuplicates and list
// equality compare the lines' node check buttons.

#include "CATListVal.h"
#include "KDNListDialogCheckBoxSetting.h"

CATLISTV_DECLARE(KDNListDialogCheckBoxSetting)

#endif
